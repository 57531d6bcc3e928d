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
// - ZYLWorkSceneContextualSubMenu (ZYLIContextualSubMenu): a new chain
//   "EditScene", "Separator1", "SceneApply" at every request; the chain
//   built before is deleted then, the last one with the extension.
// - ZYLWorkSceneMasterSelectShow (ZYLIWorkSceneSelectShow of the viewer's
//   objects, "ZYL_1000_1"): hands a select/show request to the nearest
//   object above this one in the path that answers ZYLISelectShow, with the
//   path cut just above this object; 0 when there is none.
// - ZYLWorkSceneModelEvents (ZYLIModelEvents of scenes and of the scenes
//   container): the adapter's.
// - ZYLWorkSceneEvents::SCENE_ACTIVATED: the name of the event whose value
//   tells whether the scene icons are shown.
//
// Lifetime: extensions without data, made on first query.
#ifndef ZYLWorkSceneExtensions_h
#define ZYLWorkSceneExtensions_h

#include "ZYLExtIModelEvents.h"
#include "ZYLIContextualSubMenu.h"
#include "ZYLISelectShow.h"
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

// The scene workshop's select/show interface (no operation of its own).
class ZYLIWorkSceneSelectShow : public ZYLISelectShow {
  ZYLDeclareInterface(ZYLIWorkSceneSelectShow);
};
ZYLDeclareHandler(ZYLIWorkSceneSelectShow);

template <class T>
class TIEZYLIWorkSceneSelectShow : public ZYLTie<ZYLIWorkSceneSelectShow, T> {
 public:
  using ZYLTie<ZYLIWorkSceneSelectShow, T>::ZYLTie;
  IID GetSelectShowIID() override { return this->Target()->GetSelectShowIID(); }
  int SelectShow(ZYLPathElement* iPath) override { return this->Target()->SelectShow(iPath); }
};

class ZYLWorkSceneContextualSubMenu : public ZYLExtIContextualSubMenu {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneContextualSubMenu();
  ~ZYLWorkSceneContextualSubMenu() override;
  ZYLCmdAccess* GetContextualSubMenu() override;

 private:
  void DeleteMenu();
};

class ZYLWorkSceneMasterSelectShow : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  IID GetSelectShowIID();
  int SelectShow(ZYLPathElement* iPath);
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
