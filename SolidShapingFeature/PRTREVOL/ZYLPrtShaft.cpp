/*
 * Puts the shaft and the groove in front of one ZYLPrtRevol helper. The constructor keeps a class
 * name for the traces and a boolean type, and the build calls trace, then hand that type to the
 * helper. The two classes here differ only in their names, boolean type and bound interfaces.
 */
#include "ZYLPrtShaft.h"

#include <string>

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIRevol.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtTrace.h"

namespace {
constexpr int ShaftBooleanType = 1;
constexpr int GrooveBooleanType = 3;
constexpr int RevolBuild = 0;
constexpr int RevolPreview = 1;
}  // namespace

ZYLImplementClass(ZYLPrtShaft, ZYLBaseUnknown, ZYLDataExtension, "Shaft", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtShaft);
ZYLBindInterface(ZYLIRevol, ZYLPrtShaft);
ZYLBindInterface(ZYLIShaft, ZYLPrtShaft);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtShaft);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtShaft);
ZYLImplementClass(ZYLPrtGroove, ZYLBaseUnknown, ZYLDataExtension, "Groove", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtGroove);
ZYLBindInterface(ZYLIRevol, ZYLPrtGroove);
ZYLBindInterface(ZYLIGroove, ZYLPrtGroove);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtGroove);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtGroove);

ZYLPrtRevolFeature::ZYLPrtRevolFeature(const char* iClass, int iBooleanType)
    : _class(iClass), _booleanType(iBooleanType) {
  Trace(_class);
  // The helper receives this while the derived object is still being constructed, so its
  // constructor cannot count on overrides from the shaft or groove.
  _revol = std::make_unique<ZYLPrtRevol>(this);
}

ZYLPrtRevolFeature::~ZYLPrtRevolFeature() {
  Trace((std::string("~") + _class).c_str());
  // Releases the helper while the feature's other members are still alive.
  _revol.reset();
}

void ZYLPrtRevolFeature::Trace(const char* iOperation) const {
  ZYLPrtTrace().TraPutLN((std::string(_class) + "::" + iOperation).c_str());
}

int ZYLPrtRevolFeature::Build() {
  Trace("Build");
  _revol->Build(_booleanType);
  // The 0 carries no verdict: a failure in the helper leaves as a raised error instead.
  return 0;
}

int ZYLPrtRevolFeature::BuildShape() {
  Trace("BuildShape");
  _revol->BuildShape(_booleanType, RevolBuild);
  return 0;
}

int ZYLPrtRevolFeature::BuildPreviewShape() {
  Trace("BuildPreviewShape");
  // The same helper call as BuildShape; only the mode differs.
  _revol->BuildShape(_booleanType, RevolPreview);
  return 0;
}

int ZYLPrtRevolFeature::Upgrade() {
  Trace("Upgrade");
  _revol->Upgrade();
  return 0;
}

ZYLPrtShaft::ZYLPrtShaft() : ZYLPrtRevolFeature("ZYLPrtShaft", ShaftBooleanType) {}
ZYLPrtGroove::ZYLPrtGroove() : ZYLPrtRevolFeature("ZYLPrtGroove", GrooveBooleanType) {}
