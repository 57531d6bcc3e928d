/*
 * Gives the solid feature types a feature extension whose two build calls are handed to the
 * feature's own ZYLIShape. The class macro binds it to "Prism", and a static initializer binds it
 * to the other types when this translation unit's statics are initialized.
 */
#include "ZYLPrtSpec.h"

#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIShape, {0x6c1d4e72, 0x1a2b, 0x4c3d, {0x8e, 0x9f, 0x10, 0x21, 0x32, 0x43, 0x54, 0x02}});
ZYLImplementClass(ZYLPrtSpec, ZYLMfShapeFeature, ZYLDataExtension, "Prism", "SolidShapingFeature");

namespace {

bool ExtendTheSolidTypes() {
  static const char* const types[] = {"Revol",       "Stiffener",   "Sweep",      "Hole",      "ThickSurface",
                                      "CloseSurface", "Mirror",      "RectPattern", "CircPattern", "UserPattern",
                                      "Scaling",     "Shell",       "Thickness",  "Split",     "SewSurface",
                                      "Draft",       "Chamfer",     "EdgeFillet", "FaceFillet", "TritangentFillet",
                                      "BooleanOperation"};
  // Types are matched by name, so a new solid type gets this extension only once its exact name is
  // added to the list above.
  for (const char* type : types) ZYLPrtSpec::MetaObject()->SetExtensionOf(type);
  return true;
}
// The constant is there for its initializer, which runs the loop; nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool zylSolidTypesExtended = ExtendTheSolidTypes();

}  // namespace

int ZYLPrtSpec::Build() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSpec::Build");
  ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  return shape ? shape->Build() : ZYLPrtSpecNoShape;
}

int ZYLPrtSpec::BuildShape() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSpec::BuildShape");
  ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  return shape ? shape->BuildShape() : ZYLPrtSpecNoShape;
}
