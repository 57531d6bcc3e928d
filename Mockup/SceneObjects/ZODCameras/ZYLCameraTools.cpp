/*
 * Helpers that list a container's members, send frame events and notify model events. They keep no
 * state, and each tests the pointers or handlers it depends on, so a missing one skips the step
 * that needs it.
 */
#include "ZYLCameraTools.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCallbackManager.h"
#include "ZYLICamera.h"
#include "ZYLIModelEvents.h"
#include "ZYLModelNotifications.h"

std::vector<ZYLBaseUnknown_var> ZYLCameraListMembers(ZYLIContainer* iContainer, const char* iInterfaceName) {
  std::vector<ZYLBaseUnknown_var> members;
  if (!iContainer) return members;
  ZYLMembersHolder listed(iContainer->ListMembers(iInterfaceName));
  if (!listed) return members;
  members.reserve(listed->length());
  for (uint32_t i = 0; i < listed->length(); ++i) members.emplace_back((*listed)[i]);
  return members;
}

int ZYLCameraSendFrameEvent(const char* iEvent, ZYLICamera* iCamera) {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  ZYLCallbackManager* manager = layout ? layout->GetCallbackManager() : nullptr;
  if (!manager) return 0;
  manager->DispatchCallbacks(iEvent, nullptr, iCamera);
  // 1 means that the dispatch was made, not that a listener was there to receive it.
  return 1;
}

void ZYLCameraDispatchModify(ZYLBaseUnknown* iObject) {
  ZYLIModelEvents_var events(iObject);
  if (!events) return;
  ZYLModify modify(iObject->GetImpl(0), ZYLModify::ClassId(), 1);
  events->Dispatch(modify);
}

void ZYLCameraConnectAndCreate(ZYLBaseUnknown* iParent, ZYLBaseUnknown* iChild, ZYLBaseUnknown* iDispatcher) {
  if (!iParent || !iChild) return;
  // Connected before the dispatch, so iParent already listens to iChild when the creation is
  // announced.
  if (ZYLIModelEvents_var parent(iParent); parent) parent->ConnectTo(iChild);
  ZYLIModelEvents_var dispatcher(iDispatcher);
  // Without a dispatcher only the notification is skipped; the connection made above stays.
  if (!dispatcher) return;
  ZYLCreate create(iChild->GetImpl(0), iParent->GetImpl(0));
  dispatcher->Dispatch(create);
}
