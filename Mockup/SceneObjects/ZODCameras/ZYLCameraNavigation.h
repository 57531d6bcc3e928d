// The camera in the feature tree and in the viewer's machinery:
// - ZYLCameraNavigation (ZYLINavigateObject, ZYLIPrdNavigateObject): one
//   text, the feature's display name; no children (null).
// - ZYLCameraNode (late type ZYLCameraFeat_node; ZYLINavigModify,
//   ZYLINavigElement): UpdateElem clears the node's activation mark and
//   gives it the icon "I_ZYLCamera" (nothing for a null instance or an
//   instance without graph node).
// - ZYLCameraModelEvents (ZYLIModelEvents), bound to cameras and to camera
//   containers, so that notifications climb from a camera to its container.
// - ZYLCameraGraphicProperties (ZYLILineicGraphicProperties).
//
// Lifetime: extensions made by the dictionary on first query, gone with the
// object; GetIdentificators answers a new list the caller deletes.
#ifndef ZYLCameraNavigation_h
#define ZYLCameraNavigation_h

#include "ZYLExtILineicGraphicProperties.h"
#include "ZYLExtIModelEvents.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLNodeExtension.h"

class ZYLCameraNavigation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren() { return nullptr; }
};

class ZYLCameraNode : public ZYLNodeExtension {
  ZYLDeclareClass;

 public:
  static constexpr const char* kIconName = "I_ZYLCamera";
  ZYLCameraNode();
  ~ZYLCameraNode() override;
  void UpdateElem(ZYLNavigInstance* iInstance) override;
};

class ZYLCameraModelEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;
};

class ZYLCameraGraphicProperties : public ZYLExtILineicGraphicProperties {
  ZYLDeclareClass;
};

#endif
