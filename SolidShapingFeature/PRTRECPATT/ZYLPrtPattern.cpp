#include "ZYLPrtPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLExecLog.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLEdgeCurve.h"
#include "ZYLLine.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMfBrepContainer.h"
#include "ZYLIOrientation.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLIMechanicalProperties.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSketchFeature.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfLetGoScope.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLReportMergeInfo.h"
#include "ZYLSpecChangeReference.h"
#include "ZYLSpecObject.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* PatternSource = "SolidShapingFeature\\PRTRECPATT.m\\src\\ZYLPrtPattern";
constexpr const char* ItemName = "Item";
constexpr const char* SiteName = "Site";
constexpr const char* DesignIntentName = "DesignIntent";
constexpr const char* ShapeName = "Shape";
constexpr const char* RemovePolarity = "Remove";
constexpr int TransformationOption = 1;
constexpr int QualityInput = 1;
constexpr int QualityNeutral = 0;
constexpr int StateOff = 0;
constexpr int StateNotCounted = 1;
// How far (relative to its length) an edge may stray from its chord and
// still count as straight.
constexpr double StraightnessTolerance = 1e-7;

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

ZYLISpecAttrAccess_var Access(ZYLSpecObject* iFeature) {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

ZYLISpecObject_var Handler(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)); }

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

bool IsRemove(const ZYLBaseUnknown_var& iObject) {
  ZYLIShapeFeatureProperties_var properties(iObject.Get());
  return properties && std::string(properties->GetPolarity().ConvertToChar()) == RemovePolarity;
}

// The feature a body designates: its last shape feature.
ZYLISpecObject_var DesignatedFeature(const ZYLISpecObject_var& iBody) {
  ZYLIMechanicalTool_var tool(iBody.Get());
  if (!tool) return ZYLISpecObject_var();
  ZYLSpecObject* last = tool->GetLastFeature();
  return last ? Handler(last) : ZYLISpecObject_var();
}

bool IsZero(const ZYLMathVector& iVector) {
  return iVector.GetX() == 0.0 && iVector.GetY() == 0.0 && iVector.GetZ() == 0.0;
}

// The rotation angle of a transformation about a line (the identity: 0);
// another transformation counts as a move (1).
double RotationAngle(const ZYLMathTransformation& iTransformation) {
  ZYLMathLine axis;
  double angle = 0.0;
  if (!iTransformation.IsRotation(axis, angle)) return 1.0;
  return angle;
}

ZYLMathTransformation InstanceTransformation(ZYLIPrtPattern* iPattern, const ZYLMathGridOfVectors& iGrid, int i, int j,
                                             bool& oRotated) {
  ZYLMathTransformation rotation;
  oRotated = iPattern->GetInstanceRotation(rotation, i, j) != 0;
  if (!oRotated) rotation = ZYLMathTransformation();
  return ZYLMathTransformation(iGrid.Get(i, j)) * rotation;
}

// The boxes of the instances joined so far, in a grid of cells: the
// instances whose box meets a given one.
class BoxGrid {
 public:
  explicit BoxGrid(double iCell) : _cell(iCell > 0 ? iCell : 1.0) {}
  bool Meets(const ZYLMathBox& iBox, double iGap) const {
    bool met = false;
    Visit(iBox, iGap, [&](int64_t key) {
      auto found = _cells.find(key);
      if (found == _cells.end()) return;
      for (size_t index : found->second)
        if (Overlap(_boxes[index], iBox, iGap)) met = true;
    });
    return met;
  }
  void Add(const ZYLMathBox& iBox) {
    const size_t index = _boxes.size();
    _boxes.push_back(iBox);
    Visit(iBox, 0.0, [&](int64_t key) { _cells[key].push_back(index); });
  }

 private:
  static bool Overlap(const ZYLMathBox& a, const ZYLMathBox& b, double iGap) {
    const ZYLMathPoint al = a.GetLow(), ah = a.GetHigh(), bl = b.GetLow(), bh = b.GetHigh();
    return al.GetX() <= bh.GetX() + iGap && bl.GetX() <= ah.GetX() + iGap && al.GetY() <= bh.GetY() + iGap &&
           bl.GetY() <= ah.GetY() + iGap && al.GetZ() <= bh.GetZ() + iGap && bl.GetZ() <= ah.GetZ() + iGap;
  }
  int64_t Index(double iValue) const { return static_cast<int64_t>(std::floor(iValue / _cell)); }
  template <class F>
  void Visit(const ZYLMathBox& iBox, double iGap, F iVisit) const {
    const ZYLMathPoint l = iBox.GetLow(), h = iBox.GetHigh();
    for (int64_t x = Index(l.GetX() - iGap); x <= Index(h.GetX() + iGap); ++x)
      for (int64_t y = Index(l.GetY() - iGap); y <= Index(h.GetY() + iGap); ++y)
        for (int64_t z = Index(l.GetZ() - iGap); z <= Index(h.GetZ() + iGap); ++z)
          iVisit((x * 73856093) ^ (y * 19349663) ^ (z * 83492791));
  }
  double _cell;
  std::vector<ZYLMathBox> _boxes;
  std::unordered_map<int64_t, std::vector<size_t>> _cells;
};

ZYLMathBox BoxOf(ZYLBody* iBody) {
  ZYLMathBox box;
  if (iBody) iBody->GetBoundingBox(box);
  return box;
}

// The instances interact unless their union is the mere juxtaposition of
// the two bodies.
bool Interact(ZYLBody* iFirst, ZYLBody* iSecond, ZYLBody* iUnion) {
  if (!iUnion) return true;
  int counter = iUnion->GetNbDomains();
  if (iFirst->GetNbDomains() + iSecond->GetNbDomains() != counter) return counter != 0;
  ZYLListPtrZYLCell first, second, joined;
  iFirst->GetAllCells(first, 2);
  iSecond->GetAllCells(second, 2);
  iUnion->GetAllCells(joined, 2);
  counter = joined.Size();
  if (first.Size() + second.Size() != counter) return counter != 0;
  std::vector<ZYLCell*> held(joined.begin(), joined.end());
  std::sort(held.begin(), held.end());
  for (const ZYLListPtrZYLCell* faces : {&first, &second})
    for (ZYLCell* face : *faces)
      if (std::binary_search(held.begin(), held.end(), face)) --counter;
  return counter != 0;
}

// Switches the scripting journal back on when it was switched off.
struct LogSwitch {
  bool off = false;
  void Forbid() {
    ZYLIExecLogEnv::LogForbidden();
    off = true;
  }
  void Authorize() {
    if (off) ZYLIExecLogEnv::LogAuthorized();
    off = false;
  }
  ~LogSwitch() { Authorize(); }
};

// A copy of copy mode: removed, with its report, at every exit.
struct CopyHolder {
  ZYLMfReportHistory* history = nullptr;
  ZYLISpecObject_var copy;
  ~CopyHolder() { Release(); }
  void Release() {
    if (!copy) return;
    // A removed copy outlives this build (its removal can be undone): its
    // state keeps no handle on bodies that later builds free.
    if (ZYLIPrtManageFeatBuild_var state = ZYLIPrtManageFeatBuild_var(copy.Get())) {
      state->SetBodyToPattern(ZYLBody_var());
      state->SetBody(ZYLBody_var());
      state->SetMultiBody(ZYLListValZYLBaseUnknown_var());
    }
    if (history)
      if (ZYLMfProcReport* report = history->Find(NameOf(copy))) ZYLMfCloseReport(*history, report);
    if (LifeCycleObject_var life = LifeCycleObject_var(copy.Get())) life->remove(0);
    copy = ZYLISpecObject_var();
  }
};

// The item's report kept aside while the item builds for the pattern,
// put back at every exit.
struct ReportAside {
  ZYLMfReportHistory* history = nullptr;
  std::string feature;
  std::unique_ptr<ZYLMfProcReport> held;
  int index = -1;
  bool taken = false;
  void Take(ZYLMfReportHistory* iHistory, const std::string& iFeature) {
    history = iHistory;
    feature = iFeature;
    if (history) held = history->Take(iFeature, index);
    taken = true;
  }
  void PutBack() {
    if (!taken || !history) return;
    taken = false;
    int dropped = -1;
    history->Take(feature, dropped);
    history->Restore(std::move(held), index);
  }
  ~ReportAside() { PutBack(); }
};

struct PatternContext {
  ZYLISpecObject_var feature;
  ZYLIPrtContainer_var part;
  ZYLGeoFactory* factory = nullptr;
  ZYLMfReportHistory* history = nullptr;
  explicit PatternContext(ZYLSpecObject* iFeature) : feature(Handler(iFeature)) {
    part = ZYLIPrtContainer_var(iFeature ? static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()) : nullptr);
    factory = part ? part->GetGeometricContainer() : nullptr;
    history = part ? part->GetBRepContainer() : nullptr;
  }
  ZYLMfProcReport* Open(const std::vector<std::string>& iOperands, const std::vector<std::string>& iKeys) {
    return history ? history->CreateReport(NameOf(feature), iOperands, iKeys) : nullptr;
  }
  // Drops the feature's report (a failed build); its result goes with it
  // unless the build state still holds it.
  void CloseCurrent() {
    // The shape's report goes too: no report of the pattern's stands for
    // the part's solid (its body stays in the item's build state).
    if (ZYLMfProcReport* shape = history ? history->Find(ZYLPrtPattern::ShapeReportName(NameOf(feature))) : nullptr)
      ZYLMfCloseReport(*history, shape);
    ZYLMfProcReport* report = history ? history->Find(NameOf(feature)) : nullptr;
    if (!report) return;
    if (!HeldByState(report->GetResult())) history->LetGo(report->GetResult());
    ZYLMfCloseReport(*history, report);
  }
  // Whether the pattern's build state holds the body: its own, or one of
  // its instances.
  bool HeldByState(ZYLBody* iBody) const {
    ZYLIPrtManageFeatBuild_var state(feature.Get());
    if (!iBody || !state) return false;
    if (state->GetBody().Get() == iBody) return true;
    ZYLListValZYLBaseUnknown_var instances = state->GetMultiBody();
    for (int i = 1; i <= instances.Size(); ++i)
      if (dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>(instances[i])) == iBody) return true;
    return false;
  }
};

}  // namespace

ZYLTrace& GetPrtPatternTrace() {
  // Made on first use, destroyed when the library unloads.
  static ZYLTrace trace("PRTPATTERN", "Part PRTPATTERN", 0, "STDERR", 1024);
  return trace;
}

ZYLICkeParm_var ZYLPrtPattParm(ZYLSpecObject* iFeature, const char* iName) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !access->TestAttrName(iName)) return ZYLICkeParm_var();
  ZYLISpecObject_var value = access->GetSpecObject(iName, 0);
  return ZYLICkeParm_var(value.Get());
}

int ZYLPrtPattInteger(ZYLSpecObject* iFeature, const char* iName) {
  ZYLICkeParm_var parm = ZYLPrtPattParm(iFeature, iName);
  return parm ? static_cast<int>(std::lround(parm->Value())) : 0;
}

double ZYLPrtPattReal(ZYLSpecObject* iFeature, const char* iName) {
  ZYLICkeParm_var parm = ZYLPrtPattParm(iFeature, iName);
  if (!parm) return 0.0;
  if (ZYLIParmAsStored_var stored = ZYLIParmAsStored_var(parm.Get())) return stored->GetValueStored();
  return parm->Value();
}

int ZYLPrtPattBoolean(ZYLSpecObject* iFeature, const char* iName) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !access->TestAttrName(iName)) return 0;
  return access->GetBoolean(iName) ? 1 : 0;
}

void ZYLPrtPattSetBoolean(ZYLSpecObject* iFeature, const char* iName, int iValue) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !access->TestAttrName(iName)) return;
  ZYLISpecAttrKey_var key(access->GetAttrKey(iName), ZYLAdopt);
  access->SetBoolean(key.Get(), iValue ? 1 : 0);
}

ZYLISpecObject_var ZYLPrtPattFeature(ZYLSpecObject* iFeature, const char* iName) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !access->TestAttrName(iName)) return ZYLISpecObject_var();
  return access->GetSpecObject(iName, 0);
}

void ZYLPrtPattSetInteger(ZYLSpecObject* iFeature, const char* iName, int iValue) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !iFeature) return;
  if (!access->TestAttrName(iName)) iFeature->AddAttribute(ZYLUnicodeString(iName), tk_integer, QualityNeutral);
  access->SetInteger(iName, iValue);
}

int ZYLPrtPattIntegerOr(ZYLSpecObject* iFeature, const char* iName, int iMissing) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !access->TestAttrName(iName)) return iMissing;
  return access->GetInteger(iName);
}

void ZYLPrtPattSetInput(ZYLSpecObject* iFeature, const char* iName, const ZYLISpecObject_var& iValue) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !access->TestAttrName(iName)) return;
  if (!iValue) {
    ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
    ZYLISpecObject_var old = access->GetSpecObject(iName, 0);
    if (old && descendants && ZYLIMfBRep_var(old.Get())) descendants->RemoveChild(old);
    access->UnsetAttributeValue(iName);
    return;
  }
  ZYLPrtReplaceBRepInput(iFeature, iName, iValue);
}

bool ZYLPrtPattIsStraight(ZYLEdge* iEdge) {
  // Whatever the kind of its curve (a line, a p-line, a seam on a cylinder,
  // a merged curve), the edge lies on its chord at inner points.
  ZYLEdgeCurve* curve = iEdge ? iEdge->GetCurve(nullptr) : nullptr;
  if (!curve) return false;
  ZYLCrvParam start, end;
  iEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
  const ZYLMathPoint a = curve->Eval(start), b = curve->Eval(end);
  const ZYLMathVector chord = b - a;
  const double length = chord.Norm();
  if (length == 0.0) return false;
  const double tolerance = StraightnessTolerance * length;
  for (double ratio : {0.25, 0.5, 0.75}) {
    ZYLCrvParam inner;
    inner.SetParam(ratio, start, end);
    const ZYLMathVector off = curve->Eval(inner) - a;
    if ((off ^ chord).Norm() / length > tolerance) return false;
  }
  return true;
}

bool ZYLPrtPattLineDirection(const ZYLISpecObject_var& iElement, ZYLMathVector& oDirection, ZYLMathPoint* oOrigin) {
  ZYLGeometry* geometry = ZYLPrtElementGeometry(iElement);
  if (auto* line = dynamic_cast<ZYLLine*>(geometry)) {
    oDirection = line->GetDirection();
    if (oOrigin) *oOrigin = line->GetOrigin();
  } else if (auto* edge = dynamic_cast<ZYLEdge*>(geometry)) {
    // A curved edge is no line (its chord is no direction of it).
    if (!ZYLPrtPattIsStraight(edge)) return false;
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    if (!start || !end || start == end) return false;
    const ZYLMathPoint a = start->GetPoint()->GetMathPoint(), b = end->GetPoint()->GetMathPoint();
    oDirection = b - a;
    if (oOrigin) *oOrigin = a;
  } else {
    return false;
  }
  const double norm = oDirection.Norm();
  if (norm == 0.0) return false;
  oDirection = oDirection / norm;
  return true;
}

int ZYLPrtPattOrientationSign(const ZYLISpecObject_var& iElement) {
  ZYLIOrientation_var orientation(iElement.Get());
  if (!orientation) return 1;
  try {
    return orientation->GetOrientation(ZYLBaseUnknown_var()) < 0 ? -1 : 1;
  } catch (ZYLErrorException& e) {
    e.Take()->Release();
  }
  return 1;
}

ZYLSpecObject* ZYLPrtPattern::Feature() const { return ZYLPrtFeatureOf(this); }

ZYLISpecObject_var ZYLPrtPattern::GetItem() { return ZYLPrtPattFeature(Feature(), ItemName); }

void ZYLPrtPattern::ModifyItem(const ZYLISpecObject_var& iItem) {
  ZYLISpecAttrAccess_var access = Access(Feature());
  if (!access || !access->TestAttrName(ItemName)) return;
  if (iItem)
    access->SetSpecObject(ItemName, iItem.Get(), 0);
  else
    access->UnsetAttributeValue(ItemName);
  if (iItem && (ZYLIMechanicalTool_var(iItem.Get()) || ZYLIPrtPattern_var(iItem.Get()))) SetDesignIntent(0);
}

int ZYLPrtPattern::GetDesignIntent() {
  ZYLSpecObject* feature = Feature();
  ZYLISpecAttrAccess_var access = Access(feature);
  if (!access || !feature) return 0;
  if (!access->TestAttrName(DesignIntentName)) {
    feature->AddAttribute(ZYLUnicodeString(DesignIntentName), tk_integer, QualityInput);
    int value = 0;
    ZYLISpecObject_var item = GetItem();
    if (!item) {
      GetDefaultValue(ZYLUnicodeString((std::string(TypeName()) + "_" + DesignIntentName).c_str()), value);
    } else if (ZYLIShapeFeatureProperties_var properties = ZYLIShapeFeatureProperties_var(item.Get());
               properties && properties->IsAFreeFormFeature()) {
      ZYLIPrtToPattern_var toPattern(item.Get());
      value = toPattern ? toPattern->SpecificPatternNecessity() : 0;
    }
    access->SetInteger(DesignIntentName, value);
  }
  return access->GetInteger(DesignIntentName);
}

int ZYLPrtPattern::SetDesignIntent(int iValue) {
  ZYLISpecAttrAccess_var access = Access(Feature());
  if (!access || !access->TestAttrName(DesignIntentName)) return 0;
  ZYLISpecAttrKey_var key(access->GetAttrKey(DesignIntentName), ZYLAdopt);
  if (access->GetQuality(key.Get()) == QualityNeutral) access->SetQuality(key.Get(), QualityInput);
  access->SetInteger(key.Get(), iValue);
  return 1;
}

int ZYLPrtPattern::Upgrade() {
  ZYLSpecObject* feature = Feature();
  ZYLISpecAttrAccess_var access = Access(feature);
  if (!access || !feature || access->TestAttrName(DesignIntentName)) return 0;
  const int value = GetDesignIntent();
  ZYLISpecAttrKey_var key(access->GetAttrKey(DesignIntentName), ZYLAdopt);
  access->SetQuality(key.Get(), QualityNeutral);
  access->SetInteger(key.Get(), value);
  return 1;
}

ZYLISpecObject_var ZYLPrtPattern::GetSite() {
  ZYLSpecObject* feature = Feature();
  ZYLISpecAttrAccess_var access = Access(feature);
  if (!access || !feature) return ZYLISpecObject_var();
  if (!access->TestAttrName(SiteName))
    feature->AddAttribute(ZYLUnicodeString(SiteName), tk_specobject, QualityInput);
  ZYLISpecObject_var site = access->GetSpecObject(SiteName, 0);
  if (site) return site;
  ZYLIPrtFactory_var factory(feature->GetFeatContainer() ? feature->GetFeatContainer()->GetImpl(0) : nullptr);
  if (!factory) return site;
  site = factory->CreateSite();
  if (!site) return site;
  access->SetSpecObject(SiteName, site.Get(), 0);
  if (ZYLIDescendants_var descendants = ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(feature)))
    descendants->AddChild(site);
  return site;
}

namespace {

int SiteState(const ZYLISpecObject_var& iSite, int i, int j) {
  ZYLIPrtSite_var site(iSite.Get());
  return site ? site->GetState(i, j) : -1;
}

// Walks the produced instances in order; iVisit (k, i, j) answers true to stop.
template <class F>
void WalkActive(ZYLPrtPattern& iPattern, ZYLIPrtPattern* iItf, F iVisit) {
  std::unique_ptr<ZYLMathGridOfVectors> grid(iPattern.GetPositions());
  if (!grid) return;
  ZYLISpecObject_var site = iPattern.GetSite();
  int k = 0;
  for (int j = 0; j < grid->GetSecondSize(); ++j)
    for (int i = 0; i < grid->GetFirstSize(); ++i) {
      ZYLMathTransformation rotation;
      if (IsZero(grid->Get(i, j)) && !(iItf ? iItf->GetInstanceRotation(rotation, i, j)
                                            : iPattern.GetInstanceRotation(rotation, i, j)))
        continue;
      if (SiteState(site, i, j) == StateNotCounted) continue;
      if (iVisit(++k, i, j)) return;
    }
}

}  // namespace

int ZYLPrtPattern::GetActiveInstancePosition(int k, int& oI, int& oJ) {
  int found = 0;
  WalkActive(*this, nullptr, [&](int n, int i, int j) {
    if (n != k) return false;
    oI = i, oJ = j, found = 1;
    return true;
  });
  return found;
}

int ZYLPrtPattern::GetActiveInstanceNumber(int i, int j, int& oK) {
  int found = 0;
  WalkActive(*this, nullptr, [&](int n, int a, int b) {
    if (a != i || b != j) return false;
    oK = n, found = 1;
    return true;
  });
  return found;
}

int ZYLPrtPattern::PatternBooleanType() {
  ZYLISpecObject_var item = GetItem();
  int type = ZYLDynUnion;
  if (item && IsRemove(ZYLBaseUnknown_var(item.Get()))) type = ZYLDynSubtraction;
  ZYLIMechanicalFeature_var mechanical(item.Get());
  ZYLSpecObject* owner = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  ZYLIShapeFeatureProperties_var ownerProperties(static_cast<ZYLBaseUnknown*>(owner));
  if (ownerProperties) {
    if (IsRemove(ZYLBaseUnknown_var(ownerProperties.Get())))
      type = type == ZYLDynUnion ? ZYLDynSubtraction : ZYLDynUnion;
  } else if (ZYLISpecObject_var designated = DesignatedFeature(item)) {
    type = IsRemove(ZYLBaseUnknown_var(designated.Get())) ? ZYLDynSubtraction : ZYLDynUnion;
  }
  return type;
}

ZYLBody* ZYLPrtPattern::OwnBody(const ZYLISpecObject_var& iPattern) {
  ZYLIPrtManageFeatBuild_var state(iPattern.Get());
  if (!state) return nullptr;
  if (ZYLBody* own = state->GetBody().Get()) return own;
  // Not built in this session (read back, or last only previewed): its
  // shape build again, its report kept as it is.
  ZYLSpecObject* object = iPattern->GetSpecObject();
  PatternContext context(object);
  ZYLMfProcReport* report = context.history ? context.history->Find(NameOf(iPattern)) : nullptr;
  if (!report || !report->GetResult()) return nullptr;
  ReportAside aside;
  aside.Take(context.history, NameOf(iPattern));
  // A full shape build, the state's report flag as it was afterwards.
  struct Flag {
    ZYLIPrtManageFeatBuild* state;
    bool necessary;
    ~Flag() { necessary ? state->ReportIsNecessary() : state->ReportIsNotNecessary(); }
  } flag{state.Get(), state->ReportNecessity() != 0};
  state->ReportIsNecessary();
  try {
    if (ZYLIShape_var shape = ZYLIShape_var(iPattern.Get())) shape->BuildShape();
  } catch (ZYLErrorException& e) {
    e.Take()->Release();
    return nullptr;
  }
  return state->GetBody().Get();
}

ZYLBody* ZYLPrtPattern::ItemBody(const ZYLISpecObject_var& iItem, ZYLGeoFactory* iFactory) {
  if (!iItem) return nullptr;
  if (ZYLIPrtPattern_var(iItem.Get())) return NestedPatternBody(iItem, iFactory);
  if (ZYLIMechanicalTool_var(iItem.Get())) return ZYLPrtFirstBodyOf(ZYLPrtResultFeatureOf(iItem));
  // A feature that combines its shape with its input keeps its own shape
  // in its build state; its report holds the combination.
  if (ZYLIPrtManageFeatBuild_var state = ZYLIPrtManageFeatBuild_var(iItem.Get()))
    if (ZYLBody* own = state->GetBody().Get()) return own;
  return ZYLPrtFirstBodyOf(iItem);
}

ZYLBody* ZYLPrtPattern::BuildItemOwnShape(const ZYLISpecObject_var& iItem, ZYLBody* iInput) {
  if (!iItem || ZYLIPrtPattern_var(iItem.Get()) || ZYLIMechanicalTool_var(iItem.Get())) return nullptr;
  ZYLIShapeFeatureProperties_var properties(iItem.Get());
  ZYLIPrtManageFeatBuild_var state(iItem.Get());
  ZYLIShape_var shape(iItem.Get());
  if (!properties || !properties->IsAFreeFormFeature() || !state || !shape || state->GetBody()) return nullptr;
  PatternContext context(iItem->GetSpecObject());
  if (!context.history) return nullptr;
  ReportAside aside;
  aside.Take(context.history, NameOf(iItem));
  // The state as it was on every way out: the shape step's transient
  // results forgotten (the journal lived in the report set aside), the
  // flags and the placement back.
  struct Restore {
    ZYLIPrtManageFeatBuild* state;
    ZYLMathTransformation placement;
    bool necessary;
    ~Restore() {
      state->ShapeIsNotUpToDate();
      state->SetBodyToPattern(ZYLBody_var());
      necessary ? state->ReportIsNecessary() : state->ReportIsNotNecessary();
      state->SetLocalSketchTransfo(placement);
    }
  } restore{state.Get(), state->GetLocalSketchTransfo(), state->ReportNecessity() != 0};
  state->SetBodyToPattern(ZYLBody_var(iInput));
  state->ReportIsNotNecessary();
  state->SetLocalSketchTransfo(ZYLMathTransformation());
  try {
    shape->BuildShape();
  } catch (ZYLErrorException& e) {
    e.Take()->Release();
    return nullptr;
  }
  return state->GetBody().Get();
}

void ZYLPrtPattern::LetGoItemBody(const ZYLISpecObject_var& iItem, ZYLBody* iBody) {
  if (!iBody || !ZYLIPrtPattern_var(iItem.Get())) return;
  ZYLIPrtManageFeatBuild_var nested(iItem.Get());
  ZYLMfReportHistory* history = PatternContext(iItem->GetSpecObject()).history;
  if (nested && history && nested->GetBody().Get() != iBody) history->LetGo(iBody);
}

ZYLBody* ZYLPrtPattern::NestedPatternBody(const ZYLISpecObject_var& iPattern, ZYLGeoFactory* iFactory) {
  ZYLBody* own = OwnBody(iPattern);
  ZYLMfReportHistory* history = iPattern ? PatternContext(iPattern->GetSpecObject()).history : nullptr;
  ZYLBody* running = own;
  try {
    ZYLIPrtPattern_var pattern(iPattern.Get());
    ZYLISpecObject_var next = pattern ? pattern->GetItem() : ZYLISpecObject_var();
    while (next && running && iFactory) {
      ZYLIPrtPattern_var nested(next.Get());
      ZYLBody* body = nested ? OwnBody(next) : ItemBody(next, iFactory);
      if (body) {
        std::unique_ptr<ZYLDynBooleanOperator> op(ZYLDynCreateBoolean(iFactory, ZYLDynUnion, running, body, nullptr));
        op->Run();
        if (ZYLBody* united = op->GetResult(); united && united != running) {
          // A union on the way is held by nothing.
          if (running != own && history) history->LetGo(running);
          running = united;
        }
      }
      next = nested ? nested->GetItem() : ZYLISpecObject_var();
    }
  } catch (ZYLErrorException& e) {
    e.Take()->Release();
    return own;
  }
  return running;
}

ZYLMathPoint ZYLPrtPattern::MeanOfEdgeEnds() {
  PatternContext context(Feature());
  ZYLISpecObject_var item = GetItem();
  ZYLBody* body = ItemBody(item, context.factory);
  if (!body) return ZYLMathPoint(0, 0, 0);
  LetGoItemBody(item, body);
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  double x = 0, y = 0, z = 0;
  int count = 0;
  for (ZYLCell* cell : edges) {
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    static_cast<ZYLEdge*>(cell)->GetVertices(&start, &end);
    for (ZYLVertex* vertex : {start, end}) {
      if (!vertex) continue;
      const ZYLMathPoint p = vertex->GetPoint()->GetMathPoint();
      x += p.GetX(), y += p.GetY(), z += p.GetZ();
      ++count;
    }
  }
  if (count == 0) {
    // No edge: the mean of the vertices, else the origin.
    ZYLListPtrZYLCell vertices;
    body->GetAllCells(vertices, 0);
    for (ZYLCell* cell : vertices) {
      const ZYLMathPoint p = static_cast<ZYLVertex*>(cell)->GetPoint()->GetMathPoint();
      x += p.GetX(), y += p.GetY(), z += p.GetZ();
      ++count;
    }
  }
  if (count == 0) return ZYLMathPoint(0, 0, 0);
  return ZYLMathPoint(x / count, y / count, z / count);
}

ZYLMathPoint ZYLPrtPattern::GetAnchorPoint() { return MeanOfEdgeEnds(); }

namespace {

// Numbers the creations of instance (i, j): each takes the merge of the
// numbers i and j, after its own information when it had one.
void NumberInstanceJournal(ZYLKRNJournalList& ioJournal, int i, int j) {
  ioJournal.Tass();
  for (ZYLKRNJournal* entry = ioJournal.Next(); entry; entry = ioJournal.Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != ZYLKRNJournalItem::Creation) continue;
    auto* instance = new ZYLReportMergeInfo(new ZYLKRNJournalInfo(i), new ZYLKRNJournalInfo(j));
    if (const ZYLKRNJournalInfo* own = item->GetInfo())
      item->SetInfo(new ZYLReportMergeInfo(own->Duplicate(), instance));
    else
      item->SetInfo(instance);
  }
}

}  // namespace

int ZYLPrtPattern::RunShapeBuild() {
  Trace("ZYLPrtPattern::BuildShape");
  ZYLSpecObject* object = Feature();
  PatternContext context(object);
  ZYLIUpdateError_var updateError(context.feature.Get());
  if (updateError) updateError->UnsetUpdateError();
  ZYLIPrtManageFeatBuild_var state(context.feature.Get());
  ZYLIPrtPattern_var self(context.feature.Get());
  // What this build makes in place of the former build's bodies (its own,
  // its instances, its report's result, the item's shape built for it)
  // lets those go: they leave the part's geometry on the way out, once no
  // build state holds them and no report stores them. So do the bodies
  // this build made and keeps nowhere (the joins on the way, the union of
  // a nested chain, the instances of a build that failed before keeping
  // them).
  const ZYLMfLetGoScope letGo(context.history);
  auto LetGo = [&](ZYLBody* iBody) {
    if (context.history && iBody) context.history->LetGo(iBody);
  };
  std::vector<ZYLBody*> bodies;
  bool instancesKept = false;
  ZYLBody* chainUnion = nullptr;
  LogSwitch log;
  try {
    if (!context.factory || !context.history || !state || !self)
      ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PatternSource, __LINE__);
    ZYLGeoFactory* factory = context.factory;
    ZYLBody* formerOwn = state->GetBody().Get();
    state->SetBody(ZYLBody_var());
    const bool necessity = state->BuildNecessity() != 0;

    // 2: the input and the item.
    ZYLIShapeInOutAccess_var inOut(context.feature.Get());
    ZYLISpecObject_var input;
    ZYLBody* inputBody = nullptr;
    if (inOut) {
      inOut->GetInputFeature(input);
      if (input) inOut->GetBodyIN(inputBody);
    }
    ZYLISpecObject_var item = GetItem();
    if (!item)
      ZYLRaise(ZYLReportConnexityError::Create(ZYLReportConnexityError::Generic), PatternSource, 951);

    // 3: the body to pattern.
    ZYLBody* toPattern = nullptr;
    int copyMode = 0;
    std::unique_ptr<ZYLKRNJournalList> itemJournal;
    std::vector<std::string> itemOperands, itemKeys;
    ZYLListValZYLBaseUnknown_var itemOperandFeatures;
    ZYLIPrtToPattern_var itemToPattern(item.Get());
    ZYLIMechanicalTool_var itemTool(item.Get());
    ZYLIShapeFeatureProperties_var itemProperties(item.Get());
    if (!itemTool && itemProperties && itemProperties->IsAFreeFormFeature()) {
      ZYLIMechanicalFeature_var itemMechanical(item.Get()), ownMechanical(context.feature.Get());
      ZYLSpecObject* itemFather = itemMechanical ? itemMechanical->GetMechanicalFather() : nullptr;
      ZYLSpecObject* ownFather = ownMechanical ? ownMechanical->GetMechanicalFather() : nullptr;
      if (itemFather != ownFather && necessity)
        ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInp3", ZYLPrtErrorCatalog), PatternSource, 210);
      if (ZYLIMechanicalProperties_var mechanical = ZYLIMechanicalProperties_var(item.Get());
          mechanical && mechanical->IsInactive())
        ZYLRaise(new ZYLPrtPatternInputError(0x20005, "PrtPattInp5", ZYLPrtErrorCatalog), PatternSource, 218);
      if (itemToPattern) copyMode = GetDesignIntent();
      if (ZYLIRevol_var(item.Get())) copyMode = 0;
      if (ZYLIPrtPattern_var(item.Get())) {
        toPattern = NestedPatternBody(item, factory);
      } else if (ZYLIPrtManageFeatBuild_var itemState = ZYLIPrtManageFeatBuild_var(item.Get())) {
        ReportAside aside;
        aside.Take(context.history, NameOf(item));
        itemState->SetBodyToPattern(ZYLBody_var(inputBody));
        itemState->ReportIsNotNecessary();
        const ZYLMathTransformation placement = itemState->GetLocalSketchTransfo();
        itemState->SetLocalSketchTransfo(ZYLMathTransformation());
        struct Necessary {
          ZYLIPrtManageFeatBuild* state;
          ZYLMathTransformation placement;
          ~Necessary() {
            // The input body goes with later builds of the input: the
            // item's state keeps no handle on it.
            state->SetBodyToPattern(ZYLBody_var());
            state->ReportIsNecessary();
            state->SetLocalSketchTransfo(placement);
          }
        } necessary{itemState.Get(), placement};
        ZYLBody* formerItemShape = itemState->GetBody().Get();
        if (ZYLIShape_var shape = ZYLIShape_var(item.Get())) shape->BuildShape();
        // The body stays in the item's state: its own shape, at its place.
        toPattern = itemState->GetBody().Get();
        if (formerItemShape != toPattern) LetGo(formerItemShape);
        // How the item built it, over which operands: the pattern's shape
        // reports it (the item's report that holds it goes with the aside).
        if (ZYLKRNJournalList* made = itemState->GetCurrentJournal()) itemJournal.reset(made->Duplicate());
        ZYLListValZYLBaseUnknown_var operandList;
        ZYLListValZYLUnicodeString keyList;
        itemState->GetOperand(operandList, keyList);
        itemOperandFeatures = operandList;
        for (int o = 1; o <= operandList.Size(); ++o) {
          itemOperands.push_back(NameOf(ZYLISpecObject_var(operandList[o].Get())));
          itemKeys.push_back(o <= keyList.Size() ? std::string(keyList[o].ConvertToChar()) : std::string(MfKeyNone));
        }
        itemState->SetCurrentJournal(nullptr);
        // An item that builds no body has nothing to pattern: its report's
        // result is its shape combined with its input.
        if (!toPattern)
          ZYLRaise(ZYLReportConnexityError::Create(ZYLReportConnexityError::Generic), PatternSource, 965);
      }
      if (!toPattern) toPattern = ZYLPrtFirstBodyOf(item);
    } else if (!itemTool) {
      toPattern = ZYLPrtFirstBodyOf(item);
    } else {
      ZYLISpecObject_var designated = DesignatedFeature(item);
      if (!designated) ZYLRaise(new ZYLPrtInputError(0x20002, "PrtInp2", ZYLPrtErrorCatalog), PatternSource, 355);
      toPattern = ZYLPrtFirstBodyOf(ZYLPrtResultFeatureOf(item));
      // The body's shape feature says how its instances join (its last
      // feature when it has none).
      ZYLSpecObject* shapeFeature = ZYLMfToolShapeFeature(item->GetSpecObject());
      itemToPattern = shapeFeature ? ZYLIPrtToPattern_var(static_cast<ZYLBaseUnknown*>(shapeFeature))
                                   : ZYLIPrtToPattern_var(designated.Get());
    }
    if (!toPattern)
      ZYLRaise(ZYLReportConnexityError::Create(ZYLReportConnexityError::Generic), PatternSource, 965);
    // The pattern's shape (moved copies of a free-form item only): the
    // body to pattern as the item built it, its cells named by the item's
    // journal over the item's operands, the shape's input the item's. Its
    // report is opened with the pattern's own (step 9): a body it stored
    // before would stand for the part's solid while the inputs decode.
    const bool shapeReported = itemJournal && !copyMode && necessity;
    if (shapeReported) {
      ZYLISpecObject_var shape = ZYLPrtPattFeature(object, ShapeName);
      ZYLIShapeInOutAccess_var shapeInOut(shape.Get()), itemInOut(item.Get());
      ZYLISpecObject_var itemInput;
      if (itemInOut) itemInOut->GetInputFeature(itemInput);
      if (shapeInOut) shapeInOut->SetInputFeature(itemInput);
    }
    // The former own body is held no more (a report may still store it).
    LetGo(formerOwn);
    // The union of a nested chain is this build's alone: let go once the
    // instances are made from it.
    if (ZYLIPrtManageFeatBuild_var nestedState = ZYLIPrtPattern_var(item.Get()) ? ZYLIPrtManageFeatBuild_var(item.Get())
                                                                                : ZYLIPrtManageFeatBuild_var())
      if (toPattern != nestedState->GetBody().Get()) chainUnion = toPattern;
    ForgetAnchor();

    // 4: the site and the grid.
    ZYLISpecObject_var site = GetSite();
    std::unique_ptr<ZYLMathGridOfVectors> grid(GetPositions());
    const int n1 = grid->GetFirstSize(), n2 = grid->GetSecondSize();
    bool unionMode = true;

    // 5: the overlap test of the first neighbours; what it made goes when
    // read.
    std::unique_ptr<ZYLDynTransformationOperator> move;
    auto Moved = [&](const ZYLMathTransformation& iTransformation) {
      if (!move) {
        move.reset(ZYLDynCreateTransformation(factory, toPattern, nullptr));
        move->SetOption(TransformationOption);
      }
      move->SetTransformation(iTransformation);
      move->Run();
      return move->GetResult();
    };
    if (necessity && (n1 >= 2 || n2 >= 2)) {
      ZYLTopResultScope temporary(factory);
      bool rotated = false;
      ZYLBody* first = Moved(InstanceTransformation(self.Get(), *grid, 0, 0, rotated));
      bool touchA = false, touchB = false;
      for (auto [i, j, flag] : {std::tuple<int, int, bool*>{1, 0, &touchA}, {0, 1, &touchB}}) {
        if ((i == 1 && n1 < 2) || (j == 1 && n2 < 2)) continue;
        ZYLBody* neighbour = Moved(InstanceTransformation(self.Get(), *grid, i, j, rotated));
        std::unique_ptr<ZYLDynBooleanOperator> op(ZYLDynCreateBoolean(factory, ZYLDynUnion, first, neighbour, nullptr));
        op->Run();
        *flag = Interact(first, neighbour, op->GetResult());
      }
      if (!itemToPattern || !itemToPattern->SpecificPatternNecessity()) unionMode = touchA || touchB;
    }

    // 6: one cell only.
    if (n1 <= 1 && n2 <= 1)
      ZYLRaise(new ZYLPrtInputError(0x20006, "PrtPattInp6", ZYLPrtErrorCatalog), PatternSource, 458);

    // 7: the instances.
    ZYLListValZYLBaseUnknown_var instances;
    // The instances' journals, each numbered by its cell, in instance order.
    std::unique_ptr<ZYLKRNJournalList> patternJournal;
    if (necessity) patternJournal = std::make_unique<ZYLKRNJournalList>();
    CopyHolder holder;
    holder.history = context.history;
    for (int j = 0; j < n2; ++j)
      for (int i = 0; i < n1; ++i) {
        bool rotated = false;
        const ZYLMathTransformation placement = InstanceTransformation(self.Get(), *grid, i, j, rotated);
        if (IsZero(grid->Get(i, j)) && (!rotated || RotationAngle(placement) == 0.0)) continue;
        if (necessity && SiteState(site, i, j) == StateOff) continue;
        ZYLBody* instance = nullptr;
        std::unique_ptr<ZYLKRNJournalList> instanceJournal;
        if (copyMode && necessity) {
          log.Forbid();
          ZYLBaseUnknown* made = InstanciateForCopy(item, ZYLUnicodeString(""), ZYLHandler<ZYLIContainer>(),
                                                    "ZYLISpecObject");
          holder.copy = ZYLISpecObject_var(made);
          if (made) made->Release();
          if (!holder.copy)
            ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PatternSource, __LINE__);
          if (ZYLIShapeInOutAccess_var copyInOut = ZYLIShapeInOutAccess_var(holder.copy.Get()))
            copyInOut->SetInputFeature(input);
          ZYLIPrtManageFeatBuild_var copyState(holder.copy.Get());
          if (!copyState)
            ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PatternSource, __LINE__);
          // The copy's own sketch (its first copied element, held by it),
          // its B-rep specifications built, its sketch updated.
          ZYLISpecObject_var ownSketch;
          if (ZYLIMechanicalCCP_var ccp = ZYLIMechanicalCCP_var(holder.copy.Get())) {
            ZYLListVal<ZYLISpecObject_var> copied = ccp->GiveMeYourFavoriteSpecifications();
            if (copied.Size() > 0 && ZYLISketch_var(copied[1].Get()) && copied[1]->GetFather() &&
                copied[1]->GetFather()->GetSpecObject() == holder.copy->GetSpecObject())
              ownSketch = copied[1];
          }
          if (ZYLIShapeFeatureProperties_var copyProperties = ZYLIShapeFeatureProperties_var(holder.copy.Get())) {
            ZYLListVal<ZYLISpecObject_var> specifications;
            copyProperties->GiveMeYourBRepSpecifications(specifications);
            for (int s = 1; s <= specifications.Size(); ++s)
              if (specifications[s]) specifications[s]->Build();
          }
          copyState->ReportIsNotNecessary();
          if (ownSketch) ownSketch->Update();
          copyState->SetBodyToPattern(ZYLBody_var(inputBody));
          copyState->SetLocalSketchTransfo(placement);
          if (ZYLIShape_var shape = ZYLIShape_var(holder.copy.Get())) shape->BuildShape();
          instance = copyState->GetBody().Get();
          if (ZYLKRNJournalList* made = copyState->GetCurrentJournal()) instanceJournal.reset(made->Duplicate());
          // A copy built from a sketch of its own reports that sketch's
          // cells as made from the item's.
          if (ownSketch && instanceJournal) {
            ZYLListValZYLBaseUnknown_var copyOperands;
            ZYLListValZYLUnicodeString copyKeys;
            copyState->GetOperand(copyOperands, copyKeys);
            ZYLPrtPattPairSketches(itemOperandFeatures, copyOperands, *instanceJournal);
          }
          copyState->SetBody(ZYLBody_var());
          copyState->SetCurrentJournal(nullptr);
          holder.Release();
          log.Authorize();
        } else if (necessity) {
          instanceJournal = std::make_unique<ZYLKRNJournalList>();
          std::unique_ptr<ZYLDynTransformationOperator> moveInto(
              ZYLDynCreateTransformation(factory, toPattern, instanceJournal.get()));
          moveInto->SetOption(TransformationOption);
          moveInto->SetTransformation(placement);
          moveInto->Run();
          instance = moveInto->GetResult();
          // The instance's cells are made from the item's: creations, which
          // the numbering below tells apart by instance. (A move makes one
          // cell of each: its items are turned in place, not copied, since
          // each copy would hold the item's cells once more.)
          instanceJournal->Tass();
          for (ZYLKRNJournal* entry = instanceJournal->Next(); entry; entry = instanceJournal->Next(entry))
            if (ZYLKRNJournalItem* item = entry->CastToReportItem();
                item && item->GetType() == ZYLKRNJournalItem::Modification)
              item->ChangeType(ZYLKRNJournalItem::Creation);
        } else {
          instance = Moved(placement);
        }
        if (!instance) continue;
        if (instanceJournal) {
          NumberInstanceJournal(*instanceJournal, i, j);
          instanceJournal->Duplicate(new ZYLKRNJournalList(patternJournal.get()));
        }
        instances.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(instance)));
        bodies.push_back(instance);
      }

    LetGo(chainUnion);
    chainUnion = nullptr;

    // 9-11: the report, the instance list and the join.
    ZYLListValZYLBaseUnknown_var formerInstances = state->GetMultiBody();
    state->SetMultiBody(instances);
    instancesKept = true;
    for (int f = 1; f <= formerInstances.Size(); ++f)
      LetGo(dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>(formerInstances[f])));
    if (necessity) {
      // The report takes the former one's place even when no instance is
      // made, so that no former result stands for this build's.
      if (ZYLMfProcReport* former = context.history->Find(NameOf(context.feature))) LetGo(former->GetResult());
      std::vector<std::string> operands, keys;
      const std::string shapeName = ShapeReportName(NameOf(context.feature));
      ZYLMfProcReport* formerShape = context.history->Find(shapeName);
      if (formerShape && !shapeReported) {
        // A shape reported by an earlier build (another mode, another
        // item) stands for nothing now.
        if (formerShape->GetResult() != toPattern) LetGo(formerShape->GetResult());
        ZYLMfCloseReport(*context.history, formerShape);
      }
      if (ZYLIPrtPattern_var nested = ZYLIPrtPattern_var(item.Get())) {
        operands = {NameOf(item), NameOf(nested->GetItem())};
        keys = {MfKeyNone, MfKeyNone};
      } else if (shapeReported) {
        if (formerShape) LetGo(formerShape->GetResult());
        ZYLMfProcReport* shapeReport = context.history->CreateReport(shapeName, itemOperands, itemKeys);
        // Right before the pattern's report: never the last to store a body.
        if (ZYLMfProcReport* own = context.history->Find(NameOf(context.feature)))
          if (const int at = context.history->IndexOf(own); context.history->IndexOf(shapeReport) > at) {
            int taken = -1;
            std::unique_ptr<ZYLMfProcReport> moved = context.history->Take(shapeName, taken);
            shapeReport = moved.get();
            context.history->Restore(std::move(moved), at);
          }
        shapeReport->ReplaceJournal(std::move(itemJournal));
        shapeReport->StoreBody(toPattern);
        operands = {shapeName};
        keys = {MfKeyNone};
      } else if (copyMode && !itemOperands.empty()) {
        // Built copies: over the item's operands, so that the numbers of the
        // copies' creations read as the item's keys.
        operands = itemOperands;
        keys = itemKeys;
      } else {
        operands = {NameOf(item)};
        keys = {MfKeyNone};
      }
      ZYLMfProcReport* report = context.Open(operands, keys);
      if (bodies.empty()) return 0;
      ZYLKRNJournalList* journal = report ? report->GetJournal() : nullptr;
      if (journal) journal->InsertJournal(patternJournal.release());
      ZYLBody* result = bodies.front();
      // An instance whose box meets one joined before is united with the
      // result even off union mode: the first neighbours do not see every
      // overlap of a grid.
      const ZYLMathBox firstBox = BoxOf(result);
      const ZYLMathPoint low = firstBox.GetLow(), high = firstBox.GetHigh();
      const double extent = std::max({high.GetX() - low.GetX(), high.GetY() - low.GetY(), high.GetZ() - low.GetZ()});
      const double gap = factory->GetResolution();
      BoxGrid joined(extent);
      ZYLBody* gathered = nullptr;
      joined.Add(firstBox);
      for (size_t b = 1; b < bodies.size(); ++b) {
        ZYLBody* next = bodies[b];
        const ZYLMathBox box = BoxOf(next);
        if (unionMode || joined.Meets(box, gap)) {
          std::unique_ptr<ZYLDynBooleanOperator> op(ZYLDynCreateBoolean(factory, ZYLDynUnion, result, next, journal));
          op->Run();
          if (ZYLBody* united = op->GetResult(); united && united != result) {
            // A join on the way (not an instance) is held by nothing.
            if (result != bodies.front()) LetGo(result);
            result = united;
          }
          gathered = nullptr;
        } else {
          // The lumps join the result as they are (operator results are
          // frozen: the result is a new body holding every instance's lumps).
          if (!gathered) {
            gathered = factory->CreateBody();
            for (int d = 1; d <= result->GetNbDomains(); ++d) gathered->AddDomain(result->GetDomain(d));
            result = gathered;
          }
          for (int d = 1; d <= next->GetNbDomains(); ++d) gathered->AddDomain(next->GetDomain(d));
        }
        joined.Add(box);
      }
      result->Completed(0, "");
      result->Freeze();
      state->SetBody(ZYLBody_var(result));
      if (report) report->StoreBody(result);
      state->SetCurrentJournal(nullptr);
    }
  } catch (ZYLErrorException& e) {
    log.Authorize();
    if (!instancesKept)
      for (ZYLBody* instance : bodies) LetGo(instance);
    LetGo(chainUnion);
    context.CloseCurrent();
    CatchPrtError(updateError, e.Peek());
  }
  return 0;
}

int ZYLPrtPattern::RunBuild() {
  Trace("ZYLPrtPattern::Build");
  ZYLSpecObject* object = Feature();
  PatternContext context(object);
  ZYLIUpdateError_var updateError(context.feature.Get());
  ZYLISpecObject_var item = GetItem();
  if (updateError) updateError->UnsetUpdateError();
  if (item) RunShapeBuild();
  try {
    if (!item) ZYLRaise(ZYLReportConnexityError::Create(ZYLReportConnexityError::Generic), PatternSource, 951);
    ZYLIShapeInOutAccess_var inOut(context.feature.Get());
    ZYLISpecObject_var input;
    if (inOut) inOut->GetInputFeature(input);
    // The pattern's own body is this update's shape build's (none when it
    // made no instance: the input passes through).
    ZYLIPrtManageFeatBuild_var state(context.feature.Get());
    ZYLBody* own = state ? state->GetBody().Get() : nullptr;
    ZYLBody* result = own;
    ZYLBody* first = nullptr;
    if (input) inOut->GetBodyIN(first);
    if (!own) result = first;
    if (first && own) {
      const int type = PatternBooleanType();
      // The shape build's journal (how the instances were made) stays first
      // in the report that takes its place.
      std::unique_ptr<ZYLKRNJournalList> shapeJournal;
      if (ZYLMfProcReport* shape = context.history ? context.history->Find(NameOf(context.feature)) : nullptr)
        if (shape->GetJournal()) shapeJournal.reset(shape->GetJournal()->Duplicate());
      ZYLMfProcReport* report = context.Open({NameOf(context.feature), NameOf(input)}, {MfKeyNone, MfKeyNone});
      if (report && report->GetJournal() && shapeJournal) report->GetJournal()->InsertJournal(shapeJournal.release());
      std::unique_ptr<ZYLDynBooleanOperator> op(
          ZYLDynCreateBoolean(context.factory, type, first, own, report ? report->GetJournal() : nullptr));
      op->Run();
      result = op->GetResult();
      if (report) report->StoreBody(result);
    }
    if (ZYLIShapeFeatureBody_var body = ZYLIShapeFeatureBody_var(context.feature.Get())) body->SetBodyOUT(result);
  } catch (ZYLErrorException& e) {
    context.CloseCurrent();
    CatchPrtError(updateError, e.Peek());
  }
  return 0;
}


int ZYLPrtPattPairSketches(const ZYLListValZYLBaseUnknown_var& iItemOperands,
                           const ZYLListValZYLBaseUnknown_var& iCopyOperands, ZYLKRNJournalList& ioJournal) {
  std::vector<std::pair<ZYLCell*, ZYLCell*>> pairs;
  for (int k = 1; k <= iCopyOperands.Size() && k <= iItemOperands.Size(); ++k) {
    const ZYLISpecObject_var copyOperand(iCopyOperands[k].Get()), itemOperand(iItemOperands[k].Get());
    if (!copyOperand || !itemOperand || !ZYLISketch_var(copyOperand.Get())) continue;
    if (copyOperand->GetSpecObject() == itemOperand->GetSpecObject()) continue;
    const ZYLMfBRepGraph* copyGraph = ZYLMfBRepGraphOf(copyOperand);
    const ZYLMfBRepGraph* itemGraph = ZYLMfBRepGraphOf(itemOperand);
    if (!copyGraph || !itemGraph) continue;
    const std::vector<std::pair<ZYLCell*, ZYLCell*>> made = ZYLMfPairScopes(
        itemGraph->GetScope(ZYLMfGetDiezele(itemOperand)), copyGraph->GetScope(ZYLMfGetDiezele(copyOperand)));
    for (const auto& pair : made)
      if (pair.first != pair.second) pairs.push_back(pair);
  }
  if (pairs.empty()) return 0;
  auto* journal = new ZYLKRNJournalList(&ioJournal);
  for (const auto& [itemCell, copyCell] : pairs) {
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(itemCell);
    news.Append(copyCell);
    journal->Report(ZYLKRNJournalItem::Modification, olds, news);
  }
  return static_cast<int>(pairs.size());
}
