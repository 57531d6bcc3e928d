/*
 * Gives typed access to the stiffener's attributes and forwards the build, preview and upgrade
 * calls to one helper object. The helper does not receive the inputs as arguments: it asks the
 * feature for ZYLIStiffener and so comes back to the getters here. Their answers for missing
 * values are therefore part of the build's logic, and changing one changes the shape or the error
 * raised. The setters write the attribute first and notify afterwards, so a receiver that reads
 * the feature finds the new value.
 */
#include "ZYLPrtStiffener.h"

#include <string>

#include "ZYLError.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"

ZYLImplementClass(ZYLPrtStiffener, ZYLBaseUnknown, ZYLDataExtension, "Stiffener", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtStiffener);
// The helper and the adapters reach the getters through this binding; without it BuildShape would
// stop with "PrtInt1".
ZYLBindInterface(ZYLIStiffener, ZYLPrtStiffener);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtStiffener);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtStiffener);

namespace {

const char* const AttrProfile = "Profile";
const char* const AttrExtendedProfile = "ExtendedProfile";
const char* const AttrThickness = "ThicknessValue";
const char* const AttrThicknessDirection = "ThicknessDirection";
const char* const AttrDepthDirection = "DepthDirection";
const char* const AttrSym = "Sym";
constexpr int StiffenerBooleanType = 1;
constexpr int StiffBuild = 0;
constexpr int StiffPreview = 1;
// Has to stay different from 0: the helper compares with 0 only, so a 0 here would make a
// stiffener without "Sym" one-sided.
constexpr int SymmetryUnset = -1;

void StiffenerTrace(const char* iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtStiffener::") + iOperation).c_str());
}

// True when the attribute exists and holds a value. The name is tested before the value, and an
// empty handle answers false.
bool Valued(const ZYLISpecAttrAccess_var& iAccess, const char* iName) {
  return iAccess && iAccess->TestAttrName(iName) && iAccess->TestAttributeValue(iName);
}

}  // namespace

ZYLPrtStiffener::ZYLPrtStiffener() { _stiff = std::make_unique<ZYLPrtStiff>(this); }

ZYLPrtStiffener::~ZYLPrtStiffener() { _stiff.reset(); }

int ZYLPrtStiffener::Build() {
  StiffenerTrace("Build");
  // The helper's return value is ignored here and in the calls below, since it reports failure by
  // exception.
  _stiff->Build(StiffenerBooleanType);
  return 0;
}

int ZYLPrtStiffener::BuildShape() {
  StiffenerTrace("BuildShape");
  _stiff->BuildShape(StiffenerBooleanType, StiffBuild);
  return 0;
}

int ZYLPrtStiffener::BuildPreviewShape() {
  StiffenerTrace("BuildPreviewShape");
  _stiff->BuildShape(StiffenerBooleanType, StiffPreview);
  return 0;
}

int ZYLPrtStiffener::Upgrade() {
  StiffenerTrace("Upgrade");
  _stiff->Upgrade();
  return 0;
}

// Empty both when the attribute has no value and when its object is not a parameter, so callers
// test the handle once.
ZYLICkeParm_var ZYLPrtStiffener::ThicknessParm() {
  ZYLISpecAttrAccess_var access(GetImpl());
  if (!Valued(access, AttrThickness)) return ZYLICkeParm_var();
  return ZYLICkeParm_var(access->GetSpecObject(AttrThickness).Get());
}

void ZYLPrtStiffener::SetSymmetry(int iOn) {
  StiffenerTrace("SetSymmetry");
  ZYLISpecAttrAccess_var access(GetImpl());
  access->SetBoolean(ZYLKeySetSolidShaping::GetKeyStiffenerSym(access.Get()), iOn ? 1 : 0);
  ZYLPrtModifySymNotification sent;
  ZYLPrtDispatchModification(GetImpl(), sent);
}

// Without a thickness parameter the call does nothing. Unlike the other setters, it sends no
// notification itself.
void ZYLPrtStiffener::SetThicknessValue(double iThickness) {
  StiffenerTrace("SetThicknessValue");
  if (ZYLIParmAsStored_var stored = ZYLIParmAsStored_var(ThicknessParm().Get())) stored->SetValueStored(iThickness);
}

void ZYLPrtStiffener::SetReversedThicknessDirection(int iOn) {
  StiffenerTrace("SetReversedThicknessDirection");
  // Reduced to 0 or 1 because the helper computes 1 - 2 * flag: 0 gives 1 and 1 gives -1, whereas
  // a stored 2 would give -3 and scale the extent.
  ZYLISpecAttrAccess_var(GetImpl())->SetInteger(AttrThicknessDirection, iOn ? 1 : 0);
  ZYLPrtModifyRevNotification sent;
  ZYLPrtDispatchModification(GetImpl(), sent);
}

void ZYLPrtStiffener::SetInnerSide(int iSide) {
  StiffenerTrace("SetInnerSide");
  // Stored as given, since the sign matters: the helper reads a negative value as the other side
  // and 0 as not yet chosen.
  ZYLISpecAttrAccess_var(GetImpl())->SetInteger(AttrDepthDirection, iSide);
  ZYLPrtModifyDirectionNotification sent;
  ZYLPrtDispatchModification(GetImpl(), sent);
}

// Prefers "Profile", then takes the first sketch in "ExtendedProfile", counting from 1. For an
// edge followed by sketches A and B it answers A; with no sketch it answers empty.
ZYLISpecObject_var ZYLPrtStiffener::GetSketch() {
  StiffenerTrace("GetSketch");
  ZYLISpecAttrAccess_var access(GetImpl());
  if (Valued(access, AttrProfile)) return access->GetSpecObject(AttrProfile);
  ZYLIPrtProfile_var profile(Valued(access, AttrExtendedProfile) ? access->GetSpecObject(AttrExtendedProfile).Get()
                                                                 : nullptr);
  const int count = profile ? profile->GetElementCount() : 0;
  for (int i = 1; i <= count; ++i) {
    ZYLISpecObject_var element;
    profile->GetElement(i, element);
    if (element && ZYLISketch_var(element.Get())) return element;
  }
  return ZYLISpecObject_var();
}

// Uses the reverse order of GetSketch: "ExtendedProfile" comes first, so its elements that are not
// sketches are not lost. An error becomes an empty profile, which a build then refuses with
// "PrtSketchInp1".
ZYLISpecObject_var ZYLPrtStiffener::GetProfile() {
  StiffenerTrace("GetProfile");
  try {
    ZYLISpecAttrAccess_var access(GetImpl());
    if (Valued(access, AttrExtendedProfile)) return access->GetSpecObject(AttrExtendedProfile);
    return GetSketch();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtStiffener::GetProfile");
    return ZYLISpecObject_var();
  }
}

int ZYLPrtStiffener::GetSymmetry() {
  StiffenerTrace("GetSymmetry");
  ZYLISpecAttrAccess_var access(GetImpl());
  if (!Valued(access, AttrSym)) return SymmetryUnset;
  return access->GetBoolean(AttrSym) ? 1 : 0;
}

double ZYLPrtStiffener::GetThicknessValue() {
  StiffenerTrace("GetThicknessValue");
  ZYLIParmAsStored_var stored(ThicknessParm().Get());
  // The 0.0 given without a parameter is never built: it lies within the model resolution, so the
  // helper raises "PrtInp1".
  return stored ? stored->GetValueStored() : 0.0;
}

int ZYLPrtStiffener::IsReversedThicknessDirection() {
  StiffenerTrace("IsReversedThicknessDirection");
  ZYLISpecAttrAccess_var access(GetImpl());
  return Valued(access, AttrThicknessDirection) ? access->GetInteger(AttrThicknessDirection) : 0;
}

int ZYLPrtStiffener::GetInnerSide() {
  StiffenerTrace("GetInnerSide");
  ZYLISpecAttrAccess_var access(GetImpl());
  return Valued(access, AttrDepthDirection) ? access->GetInteger(AttrDepthDirection) : 0;
}
