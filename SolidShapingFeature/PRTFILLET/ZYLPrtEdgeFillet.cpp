/*
 * Builds an edge fillet from the ribbons listed on its feature and edits those ribbons on request.
 * Build checks that there is something to fillet, then has CreateFillet turn each ribbon into
 * operator ribbons and run one operator on the input body; errors raised on the way end in
 * AnalyseError. The editing and reading methods start from Ribbons() and derive the fillet's own
 * type, propagation and variation by combining the ribbons' values. AddObject does its checks
 * before its first change, then either makes one constant ribbon per object or groups tangent
 * objects in variable ribbons.
 */
#include "ZYLPrtEdgeFillet.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIRevol.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDressUpErrors.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClass(ZYLPrtEdgeFillet, ZYLPrtFillet, ZYLDataExtension, "EdgeFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtEdgeFillet);
ZYLBindInterface(ZYLIFillet, ZYLPrtEdgeFillet);
ZYLBindInterface(ZYLIEdgeFillet, ZYLPrtEdgeFillet);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtEdgeFillet);

namespace {

constexpr int Constant = 0;
constexpr int Variable = 1;
// Stands both for a ribbon without a value and for ribbons that disagree, so no ribbon attribute
// read through Combined may use -1 as a real value.
constexpr int Unset = -1;
constexpr int Sharp = 1;
constexpr int WithoutObjects = -99;
constexpr int Validated = 1;
constexpr int NotValidated = 0;

template <class Operation>
auto Traced(const char* iName, Operation iOperation) {
  // The operation's result is handed back as it is, so a traced method can return a value, a
  // pointer or nothing.
  return ZYLPrtFilletTraced("ZYLPrtEdgeFillet", iName, iOperation);
}

// The file and line recorded are those of this helper, whichever check called it; the id and the
// key are what tell the refusals apart.
[[noreturn]] void RaiseFillet(uint32_t iId, const char* iKey) {
  ZYLRaise(new ZYLPrtFilletInputError(iId, iKey, ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// The list belongs to the caller. A ribbon that does not answer ZYLIPrtEdgeRibbon gives an empty
// list, so callers can ask for its size without a test for null.
std::unique_ptr<ZYLPrtObjects> ObjectsOf(const ZYLISpecObject_var& iRibbon) {
  ZYLIPrtEdgeRibbon_var ribbon(iRibbon.Get());
  return std::unique_ptr<ZYLPrtObjects>(ribbon ? ribbon->GetObject() : new ZYLPrtObjects);
}

// The ribbons' common value of an integer attribute: each value replaces
// the combined one, a disagreement with a set one makes it unset (-1).
int Combined(const std::vector<ZYLISpecObject_var>& iRibbons, ZYLISpecAttrKey* (*iKey)(ZYLISpecAttrAccess*)) {
  ZYLPrtTrace().TraPutLN(("hRibbonList->GetListSize() " + std::to_string(iRibbons.size())).c_str());
  int combined = Unset;
  for (const ZYLISpecObject_var& ribbon : iRibbons) {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(ribbon);
    ZYLISpecAttrKey* key = iKey(access.Get());
    const int value = key && access->TestAttrKey(key) ? access->GetInteger(key) : Unset;
    // Values 0, 0 give 0 and values 0, 1 give -1. After a disagreement the next value is taken
    // again: 0, 1, 1 ends at 1. A result other than -1 therefore equals the last ribbon's value,
    // which GetPropagation relies on.
    combined = combined != Unset && value != combined ? Unset : value;
  }
  return combined;
}

// The titles are matched by position, so their order must follow the members of
// ZYLPrtDressUpTitles.
const ZYLPrtDressUpTitles FilletTitles = {
    "ERREUR ZYLPrtInputError DANS LA CREATION DE FILLET : ",
    "ERREUR BREP DANS LA CREATION DE FILLET : ",
    "ERREUR ZYLTopObjInternalError DANS LA CREATION DE FILLET : ",
    "ERREUR ZYLTopOpInError DANS LA CREATION DE FILLET : ",
    "ERREUR ZYLTopOpIntError DANS LA CREATION DE FILLET RElease: ",
    "================= ERREUR ============== DANS LA CREATION DE FILLET : ",
};

}  // namespace

// A snapshot: ribbons added to the feature afterwards do not appear in a vector already returned,
// which is why AddObject extends its own copy.
std::vector<ZYLISpecObject_var> ZYLPrtEdgeFillet::Ribbons() const { return ZYLPrtFilletRibbons(Feature()); }

// A feature that does not answer ZYLIPrtManageFeatBuild counts as a normal build; a preview needs
// a state that says no build is necessary.
bool ZYLPrtEdgeFillet::NormalBuild() const {
  ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(Feature()));
  return !state || state->BuildNecessity();
}

ZYLGeoFactory* ZYLPrtEdgeFillet::GeoFactory() const {
  ZYLSpecObject* feature = Feature();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  return part ? part->GetGeometricContainer() : nullptr;
}

ZYLBody* ZYLPrtEdgeFillet::CurrentSolid() const {
  const ZYLISpecObject_var handler = ZYLPrtFHandler(Feature());
  // The fillet's own result comes first; the input feature is asked when there is no result yet,
  // so objects can be checked before the first build.
  ZYLISpecObject_var carrier = GetFeatureResultOut(handler);
  if (!carrier) {
    ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(Feature()));
    if (inOut) inOut->GetInputFeature(carrier);
  }
  if (!carrier) return nullptr;
  ZYLPrtTrace().TraPutLN(" ImplValueList");
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(carrier->GetImplementationValue("ZYLBody"));
  if (!bodies || bodies->Size() == 0) return nullptr;
  ZYLPrtTrace().TraPutLN(" ImplValueList non nulle");
  // These lists count from 1, hence the test for size 0 before taking the first body.
  return dynamic_cast<ZYLBody*>((*bodies)[1].Get());
}

// Propagation 1 maps to the minimal mode and any other value to tangency, including the 0 that
// GetPropagation gives when ribbons disagree.
ZYLPrtFilletPropagation ZYLPrtEdgeFillet::ServicesPropagation() {
  return GetPropagation() == 1 ? ZYLPrtFilletMinimal : ZYLPrtFilletTangency;
}

// --- build

int ZYLPrtEdgeFillet::BuildPreviewShape() {
  // Runs the same Build as an update; whether it acts as a preview is decided by the build state
  // that NormalBuild reads, not by this entry point.
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::BuildPreviewShape");
  Build();
  return 0;
}

// Returns 0 on success or when a preview has nothing to build. Errors do not come back as a code:
// they leave through AnalyseError, which does not return.
int ZYLPrtEdgeFillet::Build() {
  if (GetSolidShapingFeatTrace().IsActive()) GetSolidShapingFeatTrace().TraPutLN("ZYLPrtEdgeFillet::Build  ");
  ZYLSpecObject* feature = Feature();
  const ZYLISpecObject_var handler = ZYLPrtFHandler(feature);
  ZYLGeoFactory* factory = GeoFactory();
  const bool normal = NormalBuild();
  // The objects are read on the body the fillet works on, also when later
  // features have built on its former result.
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  // Declared outside the try so that it also covers the catch: AnalyseError may read the objects
  // again and must see them on the same body.
  const ZYLMfBuildDecodeScope onInput(part ? part->GetBRepContainer() : nullptr,
                                      handler ? handler->GetName().ConvertToChar() : "");
  try {
    // Raised inside the try so that this failure too goes through AnalyseError, and placed before
    // the first call made on the handler.
    if (!feature || !factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    ZYLPrtTrace().TraPutLN(handler->GetDisplayName().ConvertToChar());
    std::unique_ptr<ZYLPrtObjects> objects(GetObject());
    // Decides what an empty input means: a preview gets true and Build returns 0, while a normal
    // build raises and the return after the call is not reached.
    auto nothingToBuild = [&]() -> bool {
      if (!normal) return true;
      ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    };
    if (objects->Size() == 0 && nothingToBuild()) return 0;
    // A variable fillet also needs radius places. This comes after the test for objects because
    // GetFilletType answers Variable for a fillet without ribbons.
    if (GetFilletType() == Variable) {
      std::unique_ptr<ZYLPrtObjects> places(GetVertex());
      if (places->Size() == 0 && nothingToBuild()) return 0;
      for (int i = 1; i <= places->Size(); ++i)
        if (!(*places)[i]) ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    }
    // The name is copied into a string because the list is released before the operator runs;
    // position 1 exists, the empty case having left above.
    const ZYLISpecObject_var first = (*objects)[1];
    const std::string firstName = first ? first->GetName().ConvertToChar() : "";
    objects.reset();
    // The input body is supplied to the callback, so CreateFillet works on what this service
    // chooses and does not look for the input itself.
    ZYLBody* result = ZYLPrtDressUpOnInput(feature, handler, normal, firstName, [&](ZYLBody* iInput) {
      ZYLPrtTrace().TraPutLN("Creation du Fillet");
      return CreateFillet(factory, iInput);
    });
    // A preview stops before this step and leaves the contextual result and its stored report
    // untouched.
    if (normal) UpdateContextualFeature(handler, result, ZYLMfStoreProcReport);
    return 0;
  } catch (ZYLErrorException& e) {
    AnalyseError(e.Take());
  }
}

void ZYLPrtEdgeFillet::AnalyseError(ZYLError* iError) {
  // The objects are passed as a call, not as a list, so the analysis reads them itself when it
  // needs them.
  ZYLPrtAnalyseDressUpError(iError, Feature(), NormalBuild(), [this] { return GetObject(); }, FilletTitles, true);
}

ZYLBody* ZYLPrtEdgeFillet::CreateFillet(ZYLGeoFactory* iFactory, ZYLBody* iInput) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::CreateFillet");
  BuildScope scope;
  struct Bind {
    BuildScope*& slot;
    ~Bind() { slot = nullptr; }
  } bind{_scope};
  // The shared settings live on this stack frame. Bind clears the pointer on return and on
  // exceptions alike; without it _scope would dangle after a failed build.
  _scope = &scope;
  ZYLPrtTrace().TraPutLN("lecture des attributs du feature fillet");
  const bool normal = NormalBuild();
  ZYLKRNJournalList* journal = nullptr;
  if (normal) {
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
    // The operator writes to the journal of the report filed under the feature's name. Without
    // such a report, or in a preview, it is created with a null journal.
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(ZYLPrtFHandler(Feature())->GetName().ConvertToChar());
    journal = report ? report->GetJournal() : nullptr;
  }
  // Operator ribbons, their radii and the operator go on every way out.
  struct Made {
    std::vector<std::unique_ptr<ZYLDynEdgeFilletRibbon>> ribbons;
    ~Made() {
      for (const auto& ribbon : ribbons) {
        const ZYLListPtrZYLDynFilletRadius& radii = ribbon->GetRadii();
        // Radii are deleted here, through their ribbon's list, before the ribbon itself goes; the
        // code that makes them must not delete them as well.
        for (int i = 1; i <= radii.Size(); ++i) {
          ZYLPrtFilletDetail("ListRadius[" + std::to_string(i) + "]");
          delete radii[i];
        }
        ZYLPrtFilletDetail("EdgeFilletRibbon");
      }
    }
  } made;
  // Declared after made, so it is destroyed first: the operator goes before the ribbons and radii
  // that were appended to it.
  std::unique_ptr<ZYLDynFillet> fillet(ZYLDynCreateFillet(iFactory, iInput, journal));
  ZYLBody* result = ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::CreateFillet", [&]() -> ZYLBody* {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    ZYLPrtTrace().TraPutLN(("hRibbonList->GetListSize() " + std::to_string(ribbons.size())).c_str());
    bool everyRibbonGives = !ribbons.empty();
    for (const ZYLISpecObject_var& ribbon : ribbons) {
      ZYLIPrtEdgeRibbon_var edgeRibbon(ribbon.Get());
      if (!edgeRibbon) continue;
      std::vector<ZYLDynEdgeFilletRibbon*> list;
      // Hands the raw ribbons over to made when the iteration ends, also when Append throws
      // halfway. Until then nothing else owns them.
      struct Keep {
        std::vector<ZYLDynEdgeFilletRibbon*>& list;
        Made& made;
        ~Keep() {
          for (ZYLDynEdgeFilletRibbon* one : list) made.ribbons.emplace_back(one);
        }
      } keep{list, made};
      // A type that is neither constant nor variable leaves the list empty, and is then treated
      // like a ribbon that could not be made.
      const int type = edgeRibbon->GetType();
      if (type == Constant)
        list = CreateEdgeFilletRibbon(ribbon, iInput);
      else if (type == Variable)
        list = CreateVarEdgeFilletRibbon(iFactory, ribbon, iInput);
      ZYLPrtTrace().TraPutLN(("ListEdgeRibbon.Size() " + std::to_string(list.size())).c_str());
      for (ZYLDynEdgeFilletRibbon* one : list) fillet->Append(one);
      // A ribbon left empty asks nothing; one whose objects give no
      // operator ribbon cannot be made, wherever it stands.
      if (list.empty() && ObjectsOf(ribbon)->Size() > 0) everyRibbonGives = false;
    }
    // Covers the fillet whose ribbons are all empty: none of them failed, yet the operator would
    // have nothing to do. With one ribbon giving two operator ribbons and another with objects
    // giving none, the whole fillet is refused too.
    if (made.ribbons.empty()) everyRibbonGives = false;
    if (!everyRibbonGives) {
      auto* error = new ZYLPrtFilletInputError(0x20002, "PrtFilletInp2", ZYLPrtErrorCatalog);
      if (normal) {
        // The update error takes its text from the error raised below, so both report the same
        // message. It must be attached before the raise, and a preview attaches none.
        auto* update = new ZYLMfErrUpdate();
        update->SetDiagnostic(1, error->GetNLSMessage());
        std::unique_ptr<ZYLPrtObjects> objects(GetObject());
        for (int i = 1; i <= objects->Size(); ++i) update->AddSickFeature((*objects)[i]);
        ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(Feature()))->SetUpdateError(update);
        update->Release();
      }
      ZYLRaise(error, __FILE__, __LINE__);
    }
    // The mode has to be set before Run, which does the computation.
    if (!normal) fillet->SetPreviewMode();
    fillet->Run();
    ZYLPrtFilletDetail("********************************************");
    return fillet->GetResult();
  });
  ZYLPrtTrace().TraPutLN("FR");
  return result;
}

// --- editing

void ZYLPrtEdgeFillet::ModifyRadius(double iRadius) {
  Traced("ModifyRadius", [&] {
    ZYLPrtTrace().TraPutLN(("Valuation des attributs du ribbon " + std::to_string(iRadius)).c_str());
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    if (ribbons.empty()) return;
    // Only the first ribbon is written, since it carries the radius of a constant fillet. A first
    // ribbon that is not constant is left as it is.
    if (ZYLIPrtCstEdgeRibbon_var first = ZYLIPrtCstEdgeRibbon_var(ribbons.front().Get())) first->ModifyRadius(iRadius);
  });
}

void ZYLPrtEdgeFillet::ModifyPropagation(int iPropagation) {
  Traced("ModifyPropagation", [&] {
    for (const ZYLISpecObject_var& ribbon : Ribbons())
      if (ZYLIPrtEdgeRibbon_var edge = ZYLIPrtEdgeRibbon_var(ribbon.Get())) edge->ModifyPropagation(iPropagation);
  });
}

void ZYLPrtEdgeFillet::ModifyVariation(int iVariation) {
  Traced("ModifyVariation", [&] {
    for (const ZYLISpecObject_var& ribbon : Ribbons()) {
      ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(ribbon);
      ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonVariation(access.Get());
      // Ribbons that do not pass TestAttrKey are skipped, so constant ribbons do not receive a
      // variation through this call.
      if (key && access->TestAttrKey(key)) access->SetInteger(key, iVariation);
    }
  });
}

void ZYLPrtEdgeFillet::AddKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) {
  Traced("AddKeepEdge", [&] {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    if (ribbons.empty()) return;
    if (ZYLIPrtCstEdgeRibbon_var first = ZYLIPrtCstEdgeRibbon_var(ribbons.front().Get()))
      first->ModifyKeepEdge(std::move(iEdges));
  });
}

void ZYLPrtEdgeFillet::RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) {
  Traced("RemoveKeepEdge", [&] {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    if (ribbons.empty()) return;
    if (ZYLIPrtCstEdgeRibbon_var first = ZYLIPrtCstEdgeRibbon_var(ribbons.front().Get()))
      first->RemoveKeepEdge(std::move(iEdges));
  });
}

ZYLListVal<ZYLISpecObject_var>* ZYLPrtEdgeFillet::GetKeepEdge() {
  return Traced("GetKeepEdge", [&]() -> ZYLPrtObjects* {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    ZYLIPrtCstEdgeRibbon_var first = ribbons.empty() ? ZYLIPrtCstEdgeRibbon_var()
                                                     : ZYLIPrtCstEdgeRibbon_var(ribbons.front().Get());
    // The caller owns the list, and gets an empty one rather than null when the first ribbon is
    // missing or not constant.
    return first ? first->GetKeepEdge() : new ZYLPrtObjects;
  });
}

int ZYLPrtEdgeFillet::GetFilletType() {
  return Traced("GetFilletType", [&] {
    // Anything but agreement on constant counts as variable: types 0, 1 combine to -1 and answer
    // Variable, and so does a fillet without ribbons.
    const int type = Combined(Ribbons(), ZYLKeySetSolidShaping::GetKeyEdgeRibbonFilletType) == Constant ? Constant
                                                                                                         : Variable;
    ZYLPrtTrace().TraPutLN(type == Constant ? "Type constant" : "Type Variable");
    return type;
  });
}

int ZYLPrtEdgeFillet::GetPropagation() {
  return Traced("GetPropagation", [&] {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    if (Combined(ribbons, ZYLKeySetSolidShaping::GetKeyEdgeRibbonPropagation) == Unset) return 0;
    // The combined value is set here, so there is at least one ribbon and back() is valid.
    ZYLIPrtEdgeRibbon_var last(ribbons.back().Get());
    return last ? last->GetPropagation() : 0;
  });
}

int ZYLPrtEdgeFillet::GetVariation() {
  return Traced("GetVariation", [&] {
    const int combined = Combined(Ribbons(), ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonVariation);
    const int variation = combined == 1 ? 1 : 0;
    ZYLPrtTrace().TraPutLN(variation == 1 ? "Variation LINEAR" : "Variation CUBIC");
    return variation;
  });
}

ZYLCkeParm* ZYLPrtEdgeFillet::GetRadiusParm() {
  return Traced("GetRadiusParm", [&]() -> ZYLCkeParm* {
    const std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    if (ribbons.empty()) return nullptr;
    if (GetFilletType() == Constant) {
      ZYLPrtTrace().TraPutLN("Type CONSTANT");
      ZYLIPrtCstEdgeRibbon_var first(ribbons.front().Get());
      return first ? first->GetRadiusParm() : nullptr;
    }
    ZYLPrtTrace().TraPutLN("Type VARIABLE");
    // A variable fillet answers with the last radius of its last ribbon. With radii 2 and 3 on the
    // first ribbon and 4 and 5 on the second, the parameter holding 5 is returned.
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(ribbons.back());
    const std::vector<ZYLISpecObject_var> radii =
        ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(access.Get()));
    if (radii.empty()) return nullptr;
    ZYLIPrtFilletRadius_var last(radii.back().Get());
    return last ? last->GetRadiusParm() : nullptr;
  });
}

double ZYLPrtEdgeFillet::GetRadius() {
  return Traced("GetRadius", [&] {
    ZYLCkeParm* parm = GetRadiusParm();
    // 0.0 means that no parameter was found, as for a fillet without ribbons.
    const double radius = parm ? parm->GetValueStored() : 0.0;
    ZYLPrtTrace().TraPutLN(("Rayon " + std::to_string(radius)).c_str());
    return radius;
  });
}

// Joins the ribbons' objects in ribbon order; the caller owns the returned list.
ZYLListVal<ZYLISpecObject_var>* ZYLPrtEdgeFillet::GetObject() {
  return Traced("GetObject", [&] {
    auto all = std::make_unique<ZYLPrtObjects>();
    for (const ZYLISpecObject_var& ribbon : Ribbons()) {
      std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbon);
      for (int i = 1; i <= objects->Size(); ++i) all->Append((*objects)[i]);
    }
    return all.release();
  });
}

void ZYLPrtEdgeFillet::AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) {
  Traced("AddObject", [&] {
    ZYLBody* solid = CurrentSolid();
    std::unique_ptr<ZYLPrtObjects> held(GetObject());
    const ZYLISpecObject_var handler = ZYLPrtFHandler(Feature());
    // Checks first, object after object: nothing changes when one is
    // refused. Sharpness is asked only of a fillet that holds objects; an
    // object met twice, among the held ones or within the call, never
    // passes.
    ZYLPrtBRepSet met;
    // Seeding the set with the held objects lets one test catch both kinds of repeat. If A is held
    // and the call brings B, B, the second B is refused before any ribbon has changed.
    for (int k = 1; k <= held->Size(); ++k) met.Add((*held)[k]);
    for (int i = 1; i <= iObjects.Size(); ++i) {
      const ZYLISpecObject_var& object = iObjects[i];
      if (held->Size() > 0 && solid) {
        // Both variables start afresh for each object, so whatever reading one object sets in them
        // does not reach the next.
        ZYLISpecObject_var scope = GetFeatureResultOut(handler);
        ZYLBody* on = solid;
        ZYLPrtReadObjectOnInput(object, handler, scope, on);
        if (ZYLEdge* edge = ZYLPrtFirstEdge(object)) {
          if (ZYLPrtSharpnessOf(edge, on) != Sharp) RaiseFillet(0x20001, "PrtFilletInp1");
        } else if (!ZYLPrtCellsOf(object, "ZYLFace").empty()) {
          std::unique_ptr<ZYLListValZYLISpecObject_var> limits(GetLimits(object, handler, scope, 1));
          bool sharp = false;
          // The loop goes on after a sharp edge is found, and the refusal waits until it ends,
          // because each limit feature obtained for the test has to be removed.
          for (int l = 1; limits && l <= limits->Size(); ++l) {
            ZYLEdge* edge = ZYLPrtFirstEdge((*limits)[l]);
            if (edge && ZYLPrtSharpnessOf(edge, on) == Sharp) sharp = true;
            LifeCycleObject_var life((*limits)[l].Get());
            if (life) life->remove(1);
          }
          if (!sharp) RaiseFillet(0x20002, "PrtFilletInp2");
        }
      }
      if (met.Holds(object)) RaiseFillet(0x20012, "PrtFilletInp12");
      met.Add(object);
    }
    std::vector<ZYLISpecObject_var> ribbons = Ribbons();
    ZYLPrtTrace().TraPutLN(("hRibbonList->GetListSize() " + std::to_string(ribbons.size())).c_str());
    ZYLPrtTrace().TraPutLN(("ObjectInitialList->Size()" + std::to_string(held->Size())).c_str());
    const bool firstEmpty = ribbons.size() == 1 && ObjectsOf(ribbons.front())->Size() == 0;
    ZYLSpecObject* fillet = Feature();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(fillet);
    const int type = GetFilletType();
    if (type == Constant) {
      ZYLPrtTrace().TraPutLN("Fillet constant");
      // Radius and propagation are read before the loop adds ribbons: a new ribbon not yet given
      // its values would enter the combined propagation and could change it.
      const double radius = GetRadius();
      const int propagation = GetPropagation();
      ZYLIPrtFactory_var factory(fillet->GetFeatContainer()->GetImpl(0));
      ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get());
      for (int k = 1; k <= iObjects.Size(); ++k) {
        ZYLISpecObject_var ribbon;
        // The empty ribbon serves the first object alone. Three objects on an empty fillet fill
        // that ribbon and create two more; on a fillet that already holds objects they create
        // three.
        if (k == 1 && firstEmpty) {
          ZYLPrtTrace().TraPutLN("Feature EdgeFillet Vide");
          ribbon = ribbons.front();
        } else {
          ZYLPrtTrace().TraPutLN("Feature EdgeFillet non Vide");
          if (factory) ribbon = factory->CreateCstEdgeFilletRibbon();
          if (!ribbon) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
          ZYLPrtFAddDescendant(fillet, ZYLPrtFFeature(ribbon));
          access->SetSpecObject(key, ribbon.Get());
        }
        ZYLPrtTrace().TraPutLN("Valuation des attributs du ribbon");
        ZYLIPrtCstEdgeRibbon_var edition(ribbon.Get());
        edition->ModifyPropagation(propagation);
        edition->ModifyRadius(radius);
        ZYLPrtObjects one;
        one.Append(iObjects[k]);
        edition->ModifyObject(one);
      }
      return;
    }
    ZYLPrtTrace().TraPutLN("Fillet variable");
    ZYLISpecAttrKey* validationKey = ZYLKeySetSolidShaping::GetKeyEdgeFilletVarFilletValidation(access.Get());
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(fillet->GetFeatContainer()));
    // Which ribbon holds each edge the ribbons' objects designate.
    std::unordered_map<ZYLCell*, ZYLISpecObject_var> holders;
    auto index = [&](const ZYLISpecObject_var& iRibbon, const ZYLISpecObject_var& iObject) {
      // emplace keeps an entry that already exists, so an edge reached from several ribbons stays
      // with the first one indexed.
      for (ZYLCell* cell : ZYLPrtCellsOf(iObject, "ZYLEdge")) holders.emplace(cell, iRibbon);
    };
    if (solid)
      for (const ZYLISpecObject_var& ribbon : ribbons) {
        std::unique_ptr<ZYLPrtObjects> objects = ObjectsOf(ribbon);
        for (int i = 1; i <= objects->Size(); ++i) index(ribbon, (*objects)[i]);
      }
    int validation = Validated;
    // Holds a pointer to the local ribbon vector, so ribbons pushed below are seen through it. The
    // Scope guard clears _adding before that vector goes, also on an exception.
    RibbonAdding adding{&ribbons, GetPropagation(), GetVariation()};
    struct Scope {
      RibbonAdding*& slot;
      ~Scope() { slot = nullptr; }
    } scope{_adding};
    _adding = &adding;
    for (int k = 1; k <= iObjects.Size(); ++k) {
      const ZYLISpecObject_var& object = iObjects[k];
      ZYLPrtTrace().TraPutLN("hObj");
      ZYLISpecObject_var chosen;
      if (solid) {
        ZYLCell* own = ZYLPrtFirstEdge(object);
        // The leading :: is needed, as the member GetPropagation would otherwise hide the free
        // function. The chain follows tangency whatever the fillet's own propagation, because
        // tangent edges must share a ribbon.
        std::unique_ptr<ZYLListPtrZYLEdge> chain(
            ::GetPropagation(part, object, ZYLPrtFilletTangency, ZYLBody_var(solid)));
        ZYLPrtTrace().TraPutLN(("ListBrepPropagated->Size " + std::to_string(chain ? chain->Size() : 0)).c_str());
        for (int e = 1; chain && e <= chain->Size() && !chosen; ++e) {
          ZYLCell* edge = (*chain)[e];
          if (edge == own) continue;
          auto found = holders.find(edge);
          if (found != holders.end()) {
            ZYLPrtTrace().TraPutLN("insertion dans un ruban existant");
            // If the chain of E2 is E1, E2, E3 and a ribbon holds E3, E2 joins that ribbon. The
            // first held edge met along the chain decides.
            chosen = found->second;
          }
        }
      } else {
        validation = NotValidated;
      }
      if (!chosen) {
        ZYLPrtTrace().TraPutLN("Creation d'un ruban ou lecture");
        // Reuse can happen once: storing the validation below replaces -99, so a second
        // unconnected object in the same call gets a new ribbon even though firstEmpty is still
        // true.
        const bool reuse = access->GetInteger(validationKey) == WithoutObjects && firstEmpty;
        if (reuse) {
          ZYLPrtTrace().TraPutLN("On utilise le ruban vide");
          chosen = ribbons.front();
        } else if (ZYLIPrtVariableEdgeFillet_var variable =
                       ZYLIPrtVariableEdgeFillet_var(static_cast<ZYLBaseUnknown*>(fillet))) {
          variable->AddVariableEdgeFilletRibbon(chosen);
          // A new ribbon ends the list (the empty first one taken again
          // leaves it as it was).
          if (chosen && (ribbons.empty() || chosen->GetSpecObject() != ribbons.front()->GetSpecObject()))
            ribbons.push_back(chosen);
        }
        // Written when a ribbon was created or reused, not when the object joined an existing one.
        access->SetInteger(validationKey, validation);
      }
      if (!chosen) continue;
      ZYLPrtTrace().TraPutLN("Valuation des attributs du ribbon");
      if (ZYLIPrtVariableEdgeFilletRibbon_var ribbon = ZYLIPrtVariableEdgeFilletRibbon_var(chosen.Get()))
        ribbon->AddObject(object);
      // Indexed at once so that later objects of the same call can find it: two tangent edges
      // added together end up in one ribbon.
      if (solid) index(chosen, object);
    }
  });
}
