/*
 * Implements the pad and the pocket as one shared class that forwards its work to a prism helper.
 * The two differ in the trace name and the boolean type given to the constructor, and that type
 * also decides how a new feature is initialised.
 */
#include "ZYLPrtPad.h"

#include <string>

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtTrace.h"

namespace {
constexpr int PadBooleanType = 1;
constexpr int PocketBooleanType = 3;
// The helper also computes with these two values when it asks for the profile body, so they have
// to stay 0 and 1.
constexpr int PadNormalBuild = 0;
constexpr int PadPreviewBuild = 1;
}  // namespace

ZYLImplementClass(ZYLPrtPad, ZYLBaseUnknown, ZYLDataExtension, "Pad", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtPad);
ZYLBindInterface(ZYLIPrism, ZYLPrtPad);
ZYLBindInterface(ZYLIPad, ZYLPrtPad);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtPad);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtPad);
ZYLImplementClass(ZYLPrtPocket, ZYLBaseUnknown, ZYLDataExtension, "Pocket", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtPocket);
ZYLBindInterface(ZYLIPrism, ZYLPrtPocket);
ZYLBindInterface(ZYLIPocket, ZYLPrtPocket);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtPocket);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtPocket);

ZYLPrtPrismFeature::ZYLPrtPrismFeature(const char* iType, int iBooleanType)
    : _type(iType), _booleanType(iBooleanType), _prism(std::make_unique<ZYLPrtPrism>(this)) {}

ZYLPrtPrismFeature::~ZYLPrtPrismFeature() = default;

void ZYLPrtPrismFeature::Trace(const char* iOperation) const {
  ZYLPrtTrace().TraPutLN((std::string(_type) + "::" + iOperation).c_str());
}

void ZYLPrtPrismFeature::Initialize() {
  Trace("Initialize");
  // The helper compares this string with "Pad" and treats anything else as a pocket, so the
  // spelling matters.
  _prism->Initialize(ZYLUnicodeString(_booleanType == PadBooleanType ? "Pad" : "Pocket"));
}

int ZYLPrtPrismFeature::Build() {
  Trace("Build");
  _prism->Build(_booleanType);
  // The result is 0 whenever the call returns; failures travel as exceptions from the helper.
  return 0;
}

int ZYLPrtPrismFeature::BuildShape() {
  Trace("BuildShape");
  _prism->BuildShape(_booleanType, PadNormalBuild);
  return 0;
}

int ZYLPrtPrismFeature::BuildPreviewShape() {
  Trace("BuildPreviewShape");
  _prism->BuildShape(_booleanType, PadPreviewBuild);
  return 0;
}

int ZYLPrtPrismFeature::Upgrade() {
  Trace("Upgrade");
  _prism->Upgrade();
  return 0;
}

ZYLPrtPad::ZYLPrtPad() : ZYLPrtPrismFeature("ZYLPrtPad", PadBooleanType) {}
ZYLPrtPocket::ZYLPrtPocket() : ZYLPrtPrismFeature("ZYLPrtPocket", PocketBooleanType) {}
