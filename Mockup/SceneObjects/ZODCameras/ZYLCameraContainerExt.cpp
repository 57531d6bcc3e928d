/*
 * Gives the camera container its paste and its tree node. Both classes extend ZYLCameraContainer,
 * so they reach the container's other interfaces by building handlers on this. Paste leaves the
 * copying to the base and then works on the result, while the navigation part reads the container
 * again at each call.
 */
#include "ZYLCameraContainerExt.h"

#include "ZYLCameraTools.h"
#include "ZYLICamera.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLCameraCutAndPastable, ImplementationCCP_SPEC, ZYLDataExtension, "ZYLCameraContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLICutAndPastable, ZYLCameraCutAndPastable);
ZYLImplementClass(ZYLCameraContNavigation, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLINavigateObject, ZYLCameraContNavigation);

namespace {
constexpr const char* kCameraContainerExtCopyPrefix = "Copy of ";
}

ZYLListValZYLBaseUnknown_var ZYLCameraCutAndPastable::Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                                            ZYLListValZYLBaseUnknown_var* iTargets,
                                                            const ZYLFormat* iFormat) {
  if (!iTargets) return ImplementationCCP_SPEC::Paste(iObjects, nullptr, iFormat);
  ZYLListValZYLBaseUnknown_var pasted = ImplementationCCP_SPEC::Paste(iObjects, iTargets, iFormat);
  for (int i = 1; i <= pasted.Size(); ++i) {
    ZYLICamera_var camera(pasted[i].Get());
    // Pasted objects that are not cameras stay in the returned list untouched.
    if (!camera) continue;
    ZYLISpecObject_var feature(camera.Get());
    const ZYLUnicodeString shown = feature ? feature->GetDisplayName() : ZYLUnicodeString();
    // A camera shown as "Camera.2" becomes "Copy of Camera.2"; without a feature interface the
    // name is the bare prefix.
    camera->SetName(ZYLUnicodeString(kCameraContainerExtCopyPrefix) + shown);
    // Comes after the renaming, so the creation is dispatched for a camera that already has its
    // new name.
    ZYLCameraConnectAndCreate(this, camera.Get(), this);
    if (ZYLIRedrawEvent_var redraw(this); redraw) redraw->Redraw();
  }
  return pasted;
}

ZYLListValZYLUnicodeString* ZYLCameraContNavigation::GetIdentificators() {
  auto* texts = new ZYLListValZYLUnicodeString();
  ZYLIUserId_var id(this);
  // Without a user identifier the list still has one entry, an empty text.
  texts->Append(id ? id->GetUserId() : ZYLUnicodeString());
  return texts;
}

ZYLListValZYLBaseUnknown_var* ZYLCameraContNavigation::GetChildren() {
  ZYLIContainer_var container(this);
  if (!container) return nullptr;
  auto* children = new ZYLListValZYLBaseUnknown_var();
  // The cameras themselves: the tree names a node's type after its object.
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(container.Get(), "ZYLICamera"))
    children->Append(ZYLBaseUnknown_var(member->GetImpl(0)));
  return children;
}
