/*
 * Leads from a compact feature to the container that holds it: the extension's implementation
 * gives the feature, the feature its container, and the container's own implementation becomes the
 * returned handler.
 */
#include "ZYLEarlySpecAttrContExt.h"

#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLEarlySpecAttrContExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLEarlySpecAttr", "FeatureModeler");
ZYLBindInterface(ZYLIObjectToContainer, ZYLEarlySpecAttrContExt);

ZYLEarlySpecAttrContExt::ZYLEarlySpecAttrContExt() = default;
ZYLEarlySpecAttrContExt::~ZYLEarlySpecAttrContExt() = default;

ZYLIContainer_var ZYLEarlySpecAttrContExt::GetContainer() {
  ZYLBaseUnknown* impl = GetImpl(0);
  // GetImpl can answer the extension itself, which is no feature, so that case ends in an empty
  // handler too.
  auto* feature = impl && impl != this ? dynamic_cast<ZYLEarlySpecAttr*>(impl) : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLBaseUnknown* plug = container ? container->GetImpl(0) : nullptr;
  // A container made without entity answers the interface itself.
  return plug ? ZYLIContainer_var(plug) : ZYLIContainer_var();
}
