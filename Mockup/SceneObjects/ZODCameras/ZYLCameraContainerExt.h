// The camera container's own behaviours (late type ZYLCameraContainer):
// - ZYLCameraCutAndPastable (ZYLICutAndPastable): the feature container's
//   copy and paste, whose paste with a target list renames each pasted
//   camera "Copy of " + its display name, connects the container's model
//   events to it, dispatches its creation (ZYLCreate, camera below the
//   container) and redraws the container's tree nodes. A paste without a
//   target list is the base paste, unchanged.
// - ZYLCameraContNavigation (ZYLINavigateObject): the container's node
//   shows its user identifier ("Camera") and has the cameras as children
//   (the camera objects, in container order).
//
// Lifetime: extensions made once per container. Lists answered are new and
// belong to the caller.
#ifndef ZYLCameraContainerExt_h
#define ZYLCameraContainerExt_h

#include "ImplementationCCP_SPEC.h"
#include "ZYLIStorageInterfaces.h"

class ZYLCameraCutAndPastable : public ImplementationCCP_SPEC {
  ZYLDeclareClass;

 public:
  using ImplementationCCP_SPEC::Paste;
  ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects, ZYLListValZYLBaseUnknown_var* iTargets,
                                     const ZYLFormat* iFormat) override;
};

class ZYLCameraContNavigation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLUnicodeString* GetIdentificators();
  // Null when the container answers no ZYLIContainer.
  ZYLListValZYLBaseUnknown_var* GetChildren();
};

#endif
