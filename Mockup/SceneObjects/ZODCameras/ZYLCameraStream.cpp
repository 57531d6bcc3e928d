/*
 * Copies the current window's viewpoint into the first camera listed in the container, then leaves
 * the writing to the base stream. The overload without arguments takes the same path and returns
 * only the area.
 */
#include "ZYLCameraStream.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCameraTools.h"
#include "ZYLI3DCamera.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLCameraStream, ZYLSpecContStream, ZYLDataExtension, "CameraStartupContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIStream, ZYLCameraStream);
ZYLBindInterface(ZYLIContainer, ZYLCameraStream);
ZYLBindInterface(LifeCycleObject, ZYLCameraStream);

ZYLCameraStream::ZYLCameraStream() = default;
ZYLCameraStream::~ZYLCameraStream() = default;

HRESULT ZYLCameraStream::Stream(ZYLStreamArea*& oArea) {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  ZYLFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  ZYLICamera_var view(window ? window->GetCamera() : nullptr, ZYLAdopt);
  if (view) {
    _SEQUENCE_ZYLBaseUnknown_ptr listed;
    ListMembersHere(ZYLIFeatCamera::ClassName(), listed);
    std::vector<ZYLBaseUnknown_var> members;
    // Every listed pointer is adopted, not just the first one used, so that all the listed
    // references are released.
    for (uint32_t i = 0; i < listed.length(); ++i) members.emplace_back(listed[i], ZYLAdopt);
    if (ZYLICamera_var camera(members.empty() ? nullptr : members.front().Get()); camera) {
      camera->CopyFrom(view.Get());
      // Set after CopyFrom, so the default name stands whatever the copy did to it.
      camera->SetName(ZYLUnicodeString(ZYLDocumentDefaultCameraName));
    }
  }
  return ZYLSpecContStream::Stream(oArea);
}

ZYLStreamArea* ZYLCameraStream::Stream() {
  // Starts as null because the HRESULT is dropped: after a failure the caller sees only what the
  // base stream left here.
  ZYLStreamArea* area = nullptr;
  Stream(area);
  return area;
}
