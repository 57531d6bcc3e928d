/*
 * Builds the 3D representations of single cameras and of the container that holds them. A camera's
 * representation is made from the camera and the proportions of the viewer; the container's
 * BuildRep asks each member's ZYLI3DGeoVisu for its representation and groups the results.
 */
#include "ZYLCameraVisu.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCameraRep.h"
#include "ZYLCameraTools.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLCamera3DGeoVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLCamera3DGeoVisu);
ZYLImplementClass(ZYLCameraCont3DGeoVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLCameraContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLCameraCont3DGeoVisu);

namespace {
// The visualisation mode whose camera is shown with the show mode below.
constexpr int kCameraVisuShownMode = 1;
constexpr int kCameraVisuShow = 1;
constexpr int kCameraVisuShowOwnOnly = 0;

float CameraVisuAspectRatio() {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  ZYLFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  ZYL3DViewer* viewer = window ? window->GetViewer() : nullptr;
  if (!viewer) return 1.0f;
  int width = 0, height = 0;
  viewer->GetGraphicSize(width, height);
  if (height == 0) return 1.0f;
  // The casts keep the fraction: an area of 1200 by 800 gives 1.5, where integer division would
  // give 1.
  return static_cast<float>(width) / static_cast<float>(height);
}
}  // namespace

ZYLRep* ZYLCamera3DGeoVisu::BuildRep() {
  // The ratio is that of the window current at this moment, which need not be one that shows this
  // camera.
  auto* rep = new ZYLCameraRep(ZYLI3DCamera_var(this), CameraVisuAspectRatio());
  ZYLISpecObject_var feature(this);
  if (feature) {
    ZYLISpecAttribute_var mode(feature->GetAttribute("VisuMode"), ZYLAdopt);
    if (mode && mode->GetInteger(0) == kCameraVisuShownMode) rep->SetShowMode(kCameraVisuShow, kCameraVisuShowOwnOnly);
  }
  return rep;
}

ZYLRep* ZYLCameraCont3DGeoVisu::BuildRep() {
  ZYLIContainer_var container(this);
  if (!container) return nullptr;
  // A container without members gives an empty bag; null is kept for an object that is no
  // container.
  auto* bag = new ZYL3DBagRep();
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(container.Get(), "ZYLI3DGeoVisu")) {
    ZYLI3DGeoVisu_var visu(member.Get());
    if (ZYLRep* rep = visu ? visu->GetRep() : nullptr) bag->AddChild(rep);
  }
  return bag;
}
