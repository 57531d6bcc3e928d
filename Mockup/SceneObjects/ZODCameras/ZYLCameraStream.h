// The stream of the camera startup container (late type
// "CameraStartupContainer"): before the feature container is written, the
// document default camera (its first camera feature) takes the viewpoint of
// the current window (CopyFrom the window's camera) and keeps its name, so a
// saved document remembers the view it was saved with. Without a current
// layout, window or window camera, or without a camera feature, the
// container is written unchanged. The byte format is the feature
// container's; errors of the base stream are answered unchanged.
//
// Lifetime: the container's data extension (it answers the container's
// ZYLIStream, ZYLIContainer and LifeCycleObject, as its base does for other
// feature containers).
#ifndef ZYLCameraStream_h
#define ZYLCameraStream_h

#include "ZYLSpecContStream.h"

class ZYLCameraStream : public ZYLSpecContStream {
  ZYLDeclareClass;

 public:
  ZYLCameraStream();
  ~ZYLCameraStream() override;
  HRESULT Stream(ZYLStreamArea*& oArea);
  ZYLStreamArea* Stream();
  using ZYLSpecContStream::UnStream;
};

#endif
