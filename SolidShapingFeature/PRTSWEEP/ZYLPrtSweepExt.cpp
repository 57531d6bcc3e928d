/*
 * Answers questions about sweep features through four extensions that keep nothing between calls.
 * Limits and the pulling direction are read as named attributes, whereas the profile, the centre
 * curve and the model resolution come from the feature's ZYLISweep. Missing inputs are met in two
 * ways: the pulling-direction check raises an input error, while the other queries that read the
 * feature give an empty object, 0 or no solutions. The dimension query gathers sketch constraints,
 * reads their geometry and, on request, replaces their elements with faces looked up in the part's
 * B-rep history.
 */
#include "ZYLPrtSweepExt.h"

#include <array>
#include <string>
#include <vector>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMathPlane.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLPlane.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDimConstraints.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtSweep.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtSweepExt, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSweep, ZYLPrtSweepExt);
ZYLImplementClass(ZYLPrtSweepPatt, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtSweepPatt);
ZYLImplementClass(ZYLPrtSweepDim, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtSweepDim);
ZYLImplementClass(ZYLPrtSweepBehavior, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtSweepBehavior);

namespace {

const char* const ExtSource = "SolidShapingFeature\\PRTSWEEP.m\\src\\ZYLPrtSweepExt";
// The start limit has the higher number, 2, and the end limit 1. ZYLPrtSweepPatt passes the same
// two numbers to ZYLISweep::GetLimit, so a change of value reaches that query as well.
constexpr int StartLimitIndex = 2;
constexpr int EndLimitIndex = 1;

void ExtTrace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

// Being noreturn, it lets callers use a pointer straight after the check that raises. iLine is the
// caller's __LINE__, so the error points at the failed check and not at this helper.
[[noreturn]] void RaiseSweepInput(uint32_t iId, const char* iKey, int iLine) {
  ZYLRaise(new ZYLPrtSweepInputError(iId, iKey, ZYLPrtErrorCatalog), ExtSource, iLine);
}

// Three cases give the same empty object: no attribute access, a failed name test or a failed
// value test. GetSpecObject is reached only when both tests pass.
ZYLISpecObject_var AttributeOf(ZYLBaseUnknown* iFeature, const char* iName) {
  ZYLISpecAttrAccess_var access(iFeature);
  if (!access || !access->TestAttrName(iName) || !access->TestAttributeValue(iName)) return ZYLISpecObject_var();
  return access->GetSpecObject(iName);
}

}  // namespace

// --- ZYLPrtSweepExt

void ZYLPrtSweepExt::GetLimit(int iIndex, ZYLISpecObject_var& oLimit) {
  ExtTrace("ZYLPrtSweepExt::GetLimit");
  oLimit = NULL_var;
  oLimit = AttributeOf(GetImpl(), iIndex == StartLimitIndex ? "StartLimit" : "EndLimit");
}

void ZYLPrtSweepExt::BuildSpineFromPullingDir() {
  ExtTrace("ZYLPrtSweepExt::BuildSpineFromPullingDir");
  ZYLIPrtAxis1_var axis(AttributeOf(GetImpl(), "Direction").Get());
  if (!axis) RaiseSweepInput(0x20001, "PrtSweepInp1", __LINE__);
  const ZYLMathVector v = axis->GetDirection();
  // The squared length is compared with exactly zero, without tolerance: (0, 0, 0.001) gives
  // 0.000001 and passes, (0, 0, 0) enters the block.
  if (v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ() == 0.0) {
    ZYLIMfBRep_var brep(axis->GetDirReference().Get());
    // The more precise error must be tried first; an absent or solvable reference falls through to
    // the general one, so a zero vector never gets past this block.
    if (brep && !brep->IsSolvable()) RaiseSweepInput(0x20005, "PrtSweepInp5", __LINE__);
    RaiseSweepInput(0x20001, "PrtSweepInp1", __LINE__);
  }
  ZYLISweep_var sweep(GetImpl());
  ZYLIPrtCenterCurve_var curve(sweep ? sweep->GetCenterCurve().Get() : nullptr);
  if (!curve) RaiseSweepInput(0x20001, "PrtSweepInp1", __LINE__);
  ZYLISpecObject_var element;
  curve->GetElement(element);
  if (!element) RaiseSweepInput(0x20001, "PrtSweepInp1", __LINE__);
}

int ZYLPrtSweepExt::TestCrvPositionValidity() {
  ExtTrace("ZYLPrtSweepExt::TestCrvPositionValidity");
  ZYLISweep_var sweep(GetImpl());
  if (!sweep) return 0;
  ZYLIPrtProfile_var profile(sweep->GetProfile().Get());
  ZYLIPrtCenterCurve_var curve(sweep->GetCenterCurve().Get());
  if (!profile || !curve) return 0;
  ZYLMathPlane plane;
  profile->GetPlane(plane);
  ZYLGeometry_var support;
  curve->GetGeomSupport(support);
  // The cast is null both for a missing support and for one that is not a plane. There is then no
  // plane to compare, and the position counts as valid.
  auto* supportPlane = dynamic_cast<ZYLPlane*>(support.Get());
  if (!supportPlane) return 1;
  const ZYLMathVector normal = supportPlane->GetFirstDirection() ^ supportPlane->GetSecondDirection();
  const ZYLMathVector profileNormal(plane.GetNormal());
  // With a unit profile normal this is the sine of the angle between the planes: 1 when
  // perpendicular, 0 when parallel. Dividing by the support normal's length cancels the lengths of
  // its two direction vectors; the 1.0 avoids a division by zero when that normal is null.
  const double c = (profileNormal ^ normal).Norm() / (normal.Norm() > 0.0 ? normal.Norm() : 1.0);
  return sweep->GetModelResolution() > c ? 0 : 1;
}

// --- ZYLPrtSweepPatt

int ZYLPrtSweepPatt::SpecificPatternNecessity() {
  ZYLISweep_var sweep(GetImpl());
  if (!sweep) return 0;
  const ZYLUnicodeString upToNext(ZYLPrtSweepLimitUpToNext);
  return sweep->GetLimit(StartLimitIndex) == upToNext || sweep->GetLimit(EndLimitIndex) == upToNext ? 1 : 0;
}

int ZYLPrtSweepPatt::ValidForUserPattern() { return 0; }

// --- ZYLPrtSweepBehavior

ZYLPrtSweepBehavior::ZYLPrtSweepBehavior() { ExtTrace("ZYLPrtSweepBehavior::ZYLPrtSweepBehavior"); }
ZYLPrtSweepBehavior::~ZYLPrtSweepBehavior() { ExtTrace("ZYLPrtSweepBehavior::~ZYLPrtSweepBehavior"); }

HRESULT ZYLPrtSweepBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                  ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ExtTrace("ZYLPrtSweepBehavior::GetRequestedBehavior");
  if (!(iName == ZYLUnicodeString("Support"))) return E_FAIL;
  // A bi-dimensional result or a surface reference; geometric surfaces
  // carry no interface identifier here.
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  // Each identifier goes into a list of its own, so the result is two alternatives of one entry
  // each, not one alternative holding both.
  for (const IID* iid : {&ZYLIMfBiDimResult::ClassId(), &ZYLIRSur::ClassId()}) {
    auto* alternative = new ZYLSpecBehaviors;
    alternative->Append(iid);
    oAlternatives->Append(alternative);
  }
  return S_OK;
}

// --- ZYLPrtSweepDim

namespace {

// The constraints of a sketch element (appended), and the edge its first
// curve drew (null when it is no sketch or has no curve).
ZYLCell* SketchConstraints(const ZYLISpecObject_var& iElement, std::vector<ZYLIDimCst_var>& ioList) {
  ZYLISketch_var sketch(iElement.Get());
  if (!sketch) return nullptr;
  ZYLPrtAppendDimConstraints(iElement->GetSpecObject(), ioList);
  const std::vector<ZYLI2DCurve*> curves = sketch->GetCurves();
  return curves.empty() ? nullptr : sketch->GetEdgeOf(curves.front());
}

}  // namespace

void ZYLPrtSweepDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  ExtTrace("ZYLPrtSweepDim::GetDimSolutions");
  ZYLISweep_var sweep(GetImpl());
  if (!sweep) return;
  // 1: the constraints, the profile's first, and the reference curves.
  std::vector<ZYLIDimCst_var> constraints;
  ZYLCell* profileCurve = nullptr;
  bool profileHasCurve = false, centerHasCurve = false;
  size_t ofProfile = 0;
  // A constraint named by the caller bypasses the sketches. ofProfile then stays 0 and both curve
  // flags stay false, so the element step further down looks up no face and keeps the elements as
  // read.
  if (ioSolution.constraint) {
    if (ZYLIDimCst_var named = ZYLIDimCst_var(ioSolution.constraint.Get())) constraints.push_back(named);
  } else {
    ZYLIPrtProfile_var profile(sweep->GetProfile().Get());
    for (int j = 1; profile && j <= profile->GetElementCount(); ++j) {
      ZYLISpecObject_var element;
      profile->GetElement(j, element);
      if (!ZYLISketch_var(element.Get())) continue;
      profileCurve = SketchConstraints(element, constraints);
      profileHasCurve = !ZYLISketch_var(element.Get())->GetCurves().empty();
    }
    // Marks where the profile's constraints end: with 3 from the profile and 2 from the centre
    // curve, indices 0 to 2 are the profile's, 3 and 4 the centre curve's.
    ofProfile = constraints.size();
    ZYLIPrtCenterCurve_var curve(sweep->GetCenterCurve().Get());
    ZYLISpecObject_var element;
    if (curve) curve->GetElement(element);
    if (ZYLISketch_var(element.Get())) {
      SketchConstraints(element, constraints);
      centerHasCurve = !ZYLISketch_var(element.Get())->GetCurves().empty();
    }
  }
  ZYLISpecObject_var feature(GetImpl());
  ZYLSpecObject* object = feature ? feature->GetSpecObject() : nullptr;
  ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  const std::string name = feature ? feature->GetName().ConvertToChar() : std::string();
  // The first face the sweep made from a curve's edge (null when none).
  const auto sweptFrom = [&](const ZYLGeometry* iFrom) -> ZYLBaseUnknown_var {
    if (!history || !iFrom) return ZYLBaseUnknown_var();
    try {
      // The search combines the feature's name, the extruded-from key and the source geometry;
      // when several faces match, the first is taken.
      const std::vector<ZYLCell*> faces = ZYLBRepDecode(name, MfKeyExtrudedFrom, iFrom, *history);
      if (!faces.empty()) return ZYLBaseUnknown_var(faces.front());
    } catch (ZYLErrorException&) {
      // Not found on the solid: the element stays.
    }
    return ZYLBaseUnknown_var();
  };
  // 2: each constraint of a shown type.
  for (size_t k = 0; k < constraints.size(); ++k) {
    ZYLDimMath geometry;
    if (!ZYLPrtReadDimConstraint(constraints[k], geometry)) continue;
    if (!ioSolution.TestFlag(M_ELEMENTS)) {
      ioSolution.Add(geometry);
      continue;
    }
    std::array<ZYLBaseUnknown_var, 3> elements;
    constraints[k]->GetElements(elements[0], elements[1], elements[2]);
    const bool profileConstraint = k < ofProfile;
    // Taken by reference, so that a face found in the loop replaces the entry of the array that
    // SetElements receives. A null entry is passed on as null.
    for (ZYLBaseUnknown_var& element : elements) {
      if (!element) continue;
      // A profile's curve swept along the centre curve, or the profile's
      // curve swept along a centre curve's: the face from the profile's.
      ZYLBaseUnknown_var face;
      if (profileConstraint && centerHasCurve)
        face = sweptFrom(dynamic_cast<ZYLGeometry*>(element.Get()));
      else if (!profileConstraint && profileHasCurve)
        face = sweptFrom(profileCurve);
      if (face) element = face;
    }
    geometry.SetElements(ZYLBaseUnknown_var(constraints[k].Get()), elements[0], elements[1], elements[2]);
    ioSolution.Add(geometry);
  }
}
