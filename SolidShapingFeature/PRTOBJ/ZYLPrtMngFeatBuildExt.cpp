#include "ZYLPrtMngFeatBuildExt.h"

#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPrtMngFeatBuildExt, ZYLPrtManageFeatBuildExt, ZYLDataExtension, "Pad", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtManageFeatBuild, ZYLPrtMngFeatBuildExt);

namespace {

// The late types beside "Pad" whose features keep a build state.
bool ExtendTheBuiltTypes() {
  static const char* const types[] = {"Shaft",       "Rib",         "Stiffener",  "Pocket",           "Groove",
                                      "Slot",        "Hole",        "CircPattern", "RectPattern",     "UserPattern",
                                      "EdgeFillet",  "FaceFillet",  "TritangentFillet", "Chamfer",   "ThickSurface",
                                      "CloseSurface"};
  for (const char* type : types) ZYLPrtMngFeatBuildExt::MetaObject()->SetExtensionOf(type);
  return true;
}
[[maybe_unused]] const bool zylBuiltTypesExtended = ExtendTheBuiltTypes();

}  // namespace
