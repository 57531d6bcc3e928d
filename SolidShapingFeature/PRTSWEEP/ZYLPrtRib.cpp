/*
 * Registers the rib and the slot as features and passes their operations to one ZYLPrtSweep helper
 * made in the constructor. The shared base class holds the behaviour; the two derived classes
 * differ in the name used for traces and in the boolean type they pass to it. Each call is traced
 * first, then forwarded, so errors raised by the helper reach the caller unchanged.
 */
#include "ZYLPrtRib.h"

#include <string>

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtTrace.h"

namespace {
constexpr int RibBooleanType = 1;
constexpr int SlotBooleanType = 3;
// CreateSweep multiplies this value by 2 when it builds the flags for the profile's body, so the
// two must remain 0 and 1.
constexpr int SweepBuild = 0;
constexpr int SweepPreview = 1;
}  // namespace

ZYLImplementClass(ZYLPrtRib, ZYLBaseUnknown, ZYLDataExtension, "Rib", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtRib);
ZYLBindInterface(ZYLISweep, ZYLPrtRib);
ZYLBindInterface(ZYLIRib, ZYLPrtRib);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtRib);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtRib);
ZYLImplementClass(ZYLPrtSlot, ZYLBaseUnknown, ZYLDataExtension, "Slot", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtSlot);
ZYLBindInterface(ZYLISweep, ZYLPrtSlot);
ZYLBindInterface(ZYLISlot, ZYLPrtSlot);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtSlot);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtSlot);

ZYLPrtSweepFeature::ZYLPrtSweepFeature(const char* iClass, int iBooleanType)
    : _class(iClass), _booleanType(iBooleanType) {
  // iClass is kept as a pointer, not copied, so it must outlive the object; the two constructors
  // at the end pass string literals.
  Trace(_class);
  // The helper receives this object before its derived part is constructed, so the helper's
  // constructor must not rely on the rib or slot class.
  _sweep = std::make_unique<ZYLPrtSweep>(this);
}

ZYLPrtSweepFeature::~ZYLPrtSweepFeature() {
  Trace((std::string("~") + _class).c_str());
  // Released while this object's own members are still alive, as the helper was given a pointer to
  // it.
  _sweep.reset();
}

void ZYLPrtSweepFeature::Trace(const char* iOperation) const {
  ZYLPrtTrace().TraPutLN((std::string(_class) + "::" + iOperation).c_str());
}

int ZYLPrtSweepFeature::Build() {
  Trace("Build");
  _sweep->Build(_booleanType);
  return 0;
}

int ZYLPrtSweepFeature::BuildShape() {
  Trace("BuildShape");
  _sweep->BuildShape(_booleanType, SweepBuild);
  return 0;
}

int ZYLPrtSweepFeature::BuildPreviewShape() {
  Trace("BuildPreviewShape");
  // Differs from BuildShape by the preview flag alone: CreateSweep then makes no naming report and
  // leaves the result in the build state.
  _sweep->BuildShape(_booleanType, SweepPreview);
  return 0;
}

int ZYLPrtSweepFeature::Upgrade() {
  Trace("Upgrade");
  _sweep->Upgrade();
  return 0;
}

void ZYLPrtSweepFeature::SetProfile(ZYLISpecObject_var iProfile) {
  Trace("SetProfile");
  _sweep->SetProfile(iProfile);
}

void ZYLPrtSweepFeature::SetCenterCurve(ZYLISpecObject_var iCenterCurve) {
  Trace("SetCenterCurve");
  _sweep->SetCenterCurve(iCenterCurve);
}

void ZYLPrtSweepFeature::SetReferenceSurface(ZYLISpecObject_var iSurface) {
  Trace("SetReferenceSurface");
  _sweep->SetReferenceSurface(iSurface);
}

void ZYLPrtSweepFeature::SetLimit(int iIndex, const ZYLUnicodeString& iExtentType) {
  Trace("SetLimit");
  _sweep->SetLimit(iIndex, iExtentType);
}

void ZYLPrtSweepFeature::SetPullingDirection(ZYLISpecObject_var iReference) {
  Trace("SetPullingDirection");
  _sweep->SetPullingDirection(iReference);
}

void ZYLPrtSweepFeature::SetPullingDirection(double iX, double iY, double iZ) {
  Trace("SetPullingDirection");
  _sweep->SetPullingDirection(iX, iY, iZ);
}

void ZYLPrtSweepFeature::UnsetPullingDirection() {
  Trace("UnsetPullingDirection");
  _sweep->UnsetPullingDirection();
}

ZYLISpecObject_var ZYLPrtSweepFeature::GetProfile() {
  Trace("GetProfile");
  return _sweep->GetProfile();
}

ZYLISpecObject_var ZYLPrtSweepFeature::GetCenterCurve() {
  Trace("GetCenterCurve");
  return _sweep->GetCenterCurve();
}

ZYLISpecObject_var ZYLPrtSweepFeature::GetReferenceSurface() {
  Trace("GetReferenceSurface");
  return _sweep->GetReferenceSurface();
}

ZYLUnicodeString ZYLPrtSweepFeature::GetLimit(int iIndex) {
  Trace("GetLimit");
  return _sweep->GetLimit(iIndex);
}

void ZYLPrtSweepFeature::GetPullingDirection(ZYLISpecObject_var& oReference) {
  Trace("GetPullingDirection");
  _sweep->GetPullingDirection(oReference);
}

void ZYLPrtSweepFeature::GetPullingDirection(ZYLMathDirection& oDirection) {
  Trace("GetPullingDirection");
  _sweep->GetPullingDirection(oDirection);
}

int ZYLPrtSweepFeature::HasPullingDirection() {
  Trace("HasPullingDirection");
  return _sweep->HasPullingDirection();
}

ZYLPrtRib::ZYLPrtRib() : ZYLPrtSweepFeature("ZYLPrtRib", RibBooleanType) {}
ZYLPrtSlot::ZYLPrtSlot() : ZYLPrtSweepFeature("ZYLPrtSlot", SlotBooleanType) {}
