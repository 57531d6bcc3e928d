/*
 * Ties the build state of the solid features to the life of their part's geometry. Each setter
 * that receives a body or a filled list first takes a shared hold on the part's geometric
 * container, then passes the value to the base class. The hold stays until the extension dies,
 * even if the bodies are cleared sooner.
 */
#include "ZYLPrtMngFeatBuildExt.h"

#include "ZYLDictionary.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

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
// Initialising this constant is what runs the registration, so no caller has to invoke it.
[[maybe_unused]] const bool zylBuiltTypesExtended = ExtendTheBuiltTypes();

}  // namespace

// The members of this class are destroyed before those of its base, so leaving the clearing to the
// base destructor would let the geometry go first.
ZYLPrtMngFeatBuildExt::~ZYLPrtMngFeatBuildExt() {
  // The bodies first, then the geometry they live in.
  ZYLPrtManageFeatBuildExt::SetBody(ZYLBody_var());
  ZYLPrtManageFeatBuildExt::SetBodyToPattern(ZYLBody_var());
  ZYLPrtManageFeatBuildExt::SetMultiBody(ZYLListValZYLBaseUnknown_var());
}

// A feature without a container or part leaves the hold empty, and the next body set tries again.
void ZYLPrtMngFeatBuildExt::HoldGeometry() {
  if (_geometry) return;
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl());
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  if (part) _geometry = part->ShareGeometricContainer();
}

void ZYLPrtMngFeatBuildExt::SetBody(ZYLBody_var iBody) {
  if (iBody) HoldGeometry();
  ZYLPrtManageFeatBuildExt::SetBody(iBody);
}

void ZYLPrtMngFeatBuildExt::SetBodyToPattern(ZYLBody_var iBody) {
  if (iBody) HoldGeometry();
  ZYLPrtManageFeatBuildExt::SetBodyToPattern(iBody);
}

void ZYLPrtMngFeatBuildExt::SetMultiBody(ZYLListValZYLBaseUnknown_var iBodies) {
  if (iBodies.Size() > 0) HoldGeometry();
  ZYLPrtManageFeatBuildExt::SetMultiBody(iBodies);
}
