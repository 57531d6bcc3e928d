#include "ZYLPrtSweepExt.h"

#include <string>

#include "ZYLError.h"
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
#include "ZYLPrtErrors.h"
#include "ZYLPrtSweep.h"
#include "ZYLPrtTrace.h"

ZYLImplementClass(ZYLPrtSweepExt, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSweep, ZYLPrtSweepExt);
ZYLImplementClass(ZYLPrtSweepPatt, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtSweepPatt);
ZYLImplementClass(ZYLPrtSweepBehavior, ZYLBaseUnknown, ZYLDataExtension, "Sweep", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtSweepBehavior);

namespace {

const char* const ExtSource = "SolidShapingFeature\\PRTSWEEP.m\\src\\ZYLPrtSweepExt";
constexpr int StartLimitIndex = 2;
constexpr int EndLimitIndex = 1;

void ExtTrace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

[[noreturn]] void RaiseSweepInput(uint32_t iId, const char* iKey, int iLine) {
  ZYLRaise(new ZYLPrtSweepInputError(iId, iKey, ZYLPrtErrorCatalog), ExtSource, iLine);
}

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
  if (v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ() == 0.0) {
    ZYLIMfBRep_var brep(axis->GetDirReference().Get());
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
  auto* supportPlane = dynamic_cast<ZYLPlane*>(support.Get());
  if (!supportPlane) return 1;
  const ZYLMathVector normal = supportPlane->GetFirstDirection() ^ supportPlane->GetSecondDirection();
  const ZYLMathVector profileNormal(plane.GetNormal());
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
  for (const IID* iid : {&ZYLIMfBiDimResult::ClassId(), &ZYLIRSur::ClassId()}) {
    auto* alternative = new ZYLSpecBehaviors;
    alternative->Append(iid);
    oAlternatives->Append(alternative);
  }
  return S_OK;
}
