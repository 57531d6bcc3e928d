// The 3D visualisation of cameras: ZYLCamera3DGeoVisu (late type
// ZYLCameraFeat) builds a camera's ZYLCameraRep with the aspect ratio of
// the current window's viewer (width / height of its graphic area; 1
// without a layout, window or viewer, or when the area has no height) and,
// for a camera whose "VisuMode" is 1, sets its show mode to 1 (its own,
// not passed down to its parts).
// ZYLCameraCont3DGeoVisu (late type ZYLCameraContainer) gathers in a bag
// the representations of the container's cameras present when it is built
// (members without a representation are skipped).
//
// Lifetime: extensions made once per object; the rep they build is held
// by the visualisation adapter (ZYLExtIVisu).
#ifndef ZYLCameraVisu_h
#define ZYLCameraVisu_h

#include "ZYLIVisu.h"

class ZYLCamera3DGeoVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLRep* BuildRep() override;
};

class ZYLCameraCont3DGeoVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLRep* BuildRep() override;
};

#endif
