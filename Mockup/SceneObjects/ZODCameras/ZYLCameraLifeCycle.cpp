/*
 * Removes a camera either silently or surrounded by notifications. The remove method picks the
 * path, and both paths take the feature out through RemoveFeature.
 */
#include "ZYLCameraLifeCycle.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCameraTools.h"
#include "ZYLI3DCamera.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIModelEvents.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLCameraLifeCycle, ZYLSpecObjectExt, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(LifeCycleObject, ZYLCameraLifeCycle);

ZYLCameraLifeCycle::ZYLCameraLifeCycle() = default;
ZYLCameraLifeCycle::~ZYLCameraLifeCycle() = default;

void ZYLCameraLifeCycle::RemoveFeature() {
  if (ZYLSpecObject* feature = GetSpecObject()) feature->remove(0, 1);
}

void ZYLCameraLifeCycle::remove(int iFlag) {
  // Holds the camera until the end, so the events carry a living pointer.
  ZYLICamera_var camera(this);
  if (iFlag != 0 || (camera && camera->GetName() == ZYLUnicodeString(ZYLDocumentDefaultCameraName))) {
    RemoveFeature();
    return;
  }
  // Fetched and held before the removal, because the container is still needed for the final
  // redraw, when the feature may no longer lead to it.
  ZYLBaseUnknown_var container = GetFeatContainer();
  if (!container) return;
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  // A null manager, from a missing layout for instance, skips only the frame events; the model
  // event, the redraws and the removal still take place.
  ZYLCallbackManager* manager = layout ? layout->GetCallbackManager() : nullptr;
  if (manager) manager->DispatchCallbacks(ZYLFrmCameraEvents::CAMERA_SELECTED(), nullptr, camera.Get());
  if (ZYLIModelEvents_var events(container.Get()); events) {
    // Dispatched while the feature still exists, so receivers can query the object being deleted.
    ZYLDelete notification(GetImpl(0));
    events->Dispatch(notification);
  }
  if (ZYLIRedrawEvent_var redraw(this); redraw) redraw->RedrawParent();
  RemoveFeature();
  if (manager) manager->DispatchCallbacks(ZYLFrmCameraEvents::CAMERA_DELETED(), nullptr, camera.Get());
  if (ZYLIRedrawEvent_var redraw(container.Get()); redraw) redraw->RedrawParent();
}
