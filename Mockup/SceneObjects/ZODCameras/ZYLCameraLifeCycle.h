// The removal of a camera (LifeCycleObject): besides removing the feature
// it tells the frame and the trees, in this order: CAMERA_SELECTED through
// the current layout, ZYLDelete through the container's model events, the
// redraw of the camera's parent nodes, the removal itself, CAMERA_DELETED,
// the redraw of the container's parent nodes. The frame events go only
// while the frame has a current layout.
//
// Silent removals: the camera named "* Document Default Camera" (the test
// is on the name alone) and any removal asked with a non-zero flag remove
// the feature and send nothing. A camera outside any container is left in
// place and sends nothing.
//
// Lifetime: an extension of ZYLCameraFeat without data.
#ifndef ZYLCameraLifeCycle_h
#define ZYLCameraLifeCycle_h

#include "ZYLSpecObjectExt.h"

class ZYLCameraLifeCycle : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLCameraLifeCycle();
  ~ZYLCameraLifeCycle() override;
  virtual void remove(int iFlag);

 private:
  // The feature's own removal (the feature modeler's, with flag 0).
  void RemoveFeature();
};

#endif
