// The work scene's answers to the frame's generic requests:
// - ZYLWorkSceneAlias (ZYLIAlias): GetAlias is the feature's name; SetAlias
//   renames the scene, then tells the document's root listeners (the scene,
//   then its container: ZYLObjectsModifySpecEvent) and the viewers (one
//   ZYLModify through the scene's model events).
// - ZYLWorkSceneAvailability (ZYLICmdAvailabilityMng): a scene without root
//   offers nothing; "Copy" always, "Cut" and "Delete" unless the scene is
//   its document's current scene, nothing else ("Paste" neither).
// - ZYLWorkSceneLifeCycle (LifeCycleObject): remove(0) sends ZYLDelete
//   through the container's model events, redraws the scene's parent nodes,
//   removes the scene's root and camera (both belong to the scene), then the
//   feature; a scene outside any container stays. A non-zero flag removes
//   the feature alone.
// - ZYLWorkSceneModelEvents (ZYLIModelEvents of scenes and of the scenes
//   container): the adapter's.
// - ZYLWorkSceneEvents::SCENE_ACTIVATED: the name of the event whose value
//   tells whether the scene icons are shown.
//
// Lifetime: extensions without data, made on first query.
#ifndef ZYLWorkSceneExtensions_h
#define ZYLWorkSceneExtensions_h

#include "ZYLExtIModelEvents.h"
#include "ZYLNotification.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLUnicodeString.h"

class ZYLWorkSceneAlias : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void SetAlias(const ZYLUnicodeString& iAlias);
  ZYLUnicodeString GetAlias();
};

class ZYLWorkSceneAvailability : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int IsAvailable(ZYLBaseUnknown* iObject, const char* iCommandName);
};

class ZYLWorkSceneLifeCycle : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneLifeCycle();
  ~ZYLWorkSceneLifeCycle() override;
  virtual void remove(int iFlag);
};

class ZYLWorkSceneModelEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneModelEvents();
  ~ZYLWorkSceneModelEvents() override;
};

// The notification class that names the event.
class ZYLWorkSceneEventsSCENE_ACTIVATEDEvt : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneEventsSCENE_ACTIVATEDEvt() : ZYLNotification(0) {}
};

class ZYLWorkSceneEvents : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneEvents();
  ZYLWorkSceneEvents(const ZYLWorkSceneEvents&);
  ZYLWorkSceneEvents& operator=(const ZYLWorkSceneEvents&);
  ~ZYLWorkSceneEvents() override;
  // "ZYLWorkSceneEventsSCENE_ACTIVATEDEvt".
  static const char* SCENE_ACTIVATED();
};

#endif
