// The work scenes of a product document (ZYLIWorkScenePersistent on
// documents of late type ZYLProduct).
//
// Containers, found among the compound container's members by late type or
// made on first need:
//   scenes container          "ZYLWorkSceneContainer" (a "ZYLFeatCont",
//                             user id "Scenes"): the scene features and
//                             their cameras; the startup catalog
//                             "ZYLObjectSceneStUp.feat" is opened for it
//   product scenes container  "ZYLWorkSceneProdContainer" (a
//                             "ZYLProdCont"): the roots of the scenes
// Each binds its native clipboard format, of its own name, when made.
//
// CreateScene (source): a scene named "Scene<n>" (n = the count of scenes
// plus 1, raised past every name taken) from the startup ZYLWorkSceneFeat;
// its root is the source instantiated under the scene's name (a source
// without reference) or a copy of the source, or of the source scene's
// root, under its own name (SCENELIGHT set: light instances, the second
// re-based on the source's instance under the document's root product);
// its camera "Camera <scene name>" in the scenes container takes the
// viewer's current view. Model events: the scene listens to its root, the
// container to the scene, then ZYLCreate goes through the container.
//
// Added products: on the product structure's product-added and
// multi-import notifications, every instance of the new product lying in a
// scene's root gets its context refreshed and its representation loaded
// (or imported).
//
// Switching (SwitchScene): the viewer of the current window and its tree
// leave what they show (a scene with a root: a modify notice on the scene;
// the product: its view saved) and show the target: a scene with a root by
// its own product copy (attached by ZYLIWorkScene3DGeoVisu, then
// ZYLI3DGeoVisu; the tree's root the scene, depth 2; background
// (10, 100, 100)/255), else the product (ZYLI3DGeoVisu; the user's
// background); then the target's view: its camera's, or for the product
// the view saved when it was left (kept as it is before any). Switching to
// the scene already shown only applies its camera. The strip of scene
// icons is a 2D viewpoint over the viewer (anchor 9) to which the scenes
// container is attached by ZYLI2DGeoVisu; it is laid over the viewer while
// "SceneIcons" of the setting repository "General" is not 0 (missing: 1),
// and follows the event SCENE_ACTIVATED of the current layout, whose value
// it writes back to the setting.
//
// SceneStripOffset: the horizontal offset of the strip of scene thumbnails,
// process-wide; 0 at load and whenever a document's scenes are set up.
//
// State: the containers, once found, stay; the set-up of the icons and of
// the subscriptions runs once per document. The current scene changes
// only through SetCurrentScene (and the removal of the current scene,
// which empties it first: a removed scene is never left current).
//
// Failures: without a compound container or a container factory nothing is
// set up and the scene operations answer null or do nothing (the set-up is
// tried again at the next call). CreateScene answers null, leaving no
// scene behind, when the startup, the instantiation, the source feature or
// its root cannot be had.
//
// Lifetime: a data extension of the document, made on first query, gone
// with it; its subscriptions, icons viewpoint, saved view and attached path
// go with it (each switch lets the path attached before go).
#ifndef ZYLWorkScenePersistent_h
#define ZYLWorkScenePersistent_h

#include "ZYLEventSubscriber.h"
#include "ZYLIWorkScene.h"

#include <vector>

class ZYLDocument;
class ZYL2DViewpoint;
class ZYL3DViewer;
class ZYL3DViewpoint;
class ZYLNotification;
class ZYLPathElement;

// The offset of the strip of scene thumbnails.
extern float SceneStripOffset;

// The late types of the two containers.
inline constexpr const char* ZYLWorkSceneContainerType = "ZYLWorkSceneContainer";
inline constexpr const char* ZYLWorkSceneProdContainerType = "ZYLWorkSceneProdContainer";

class ZYLWorkScenePersistent : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLWorkScenePersistent();
  ~ZYLWorkScenePersistent() override;
  ZYLWorkScenePersistent(const ZYLWorkScenePersistent&) = delete;
  ZYLWorkScenePersistent& operator=(const ZYLWorkScenePersistent&) = delete;

  virtual ZYLIWorkScene* CreateScene(const ZYLBaseUnknown_var& iSource);
  virtual void DeleteScene(ZYLBaseUnknown* iScene);
  virtual ZYLBaseUnknown* GetScenesContainer();
  virtual ZYLIWorkScene_var GetCurrentScene();
  virtual void SetCurrentScene(const ZYLIWorkScene_var& iScene);
  virtual void SwitchScene(const ZYLIWorkScene_var& iFrom, const ZYLIWorkScene_var& iTo);

  // Copies the viewer's main view into the scene's camera (a view of
  // projection 1 as type 0 with its angle, one of projection 0 as type 1
  // with its zoom), or for a null scene into the saved viewpoint. Nothing
  // without a viewer, or for a scene without camera.
  virtual void SaveViewpoint(const ZYLIWorkScene_var& iScene);
  // Sets the viewer's main view from the scene's camera (origin, sight, up,
  // target), or for a null scene from the saved viewpoint. Nothing without
  // a viewer, for a scene without camera, or before any view was saved.
  virtual void ApplyViewpoint(const ZYLIWorkScene_var& iScene);

  // The name the next scene gets.
  ZYLUnicodeString ComputeSceneName();

 private:
  void InitScenes();
  void Subscribe();
  void SetUpIcons();
  void OnSceneActivated(const char* iEvent, void* iValue, ZYLNotification* iNotification, void* iClientData,
                        ZYLCallback iCallbackId);
  ZYLDocument* Document() const;
  // The root of a new scene named iName made from iSource (null when none
  // can be made).
  ZYLBaseUnknown_var MakeSceneRoot(const ZYLBaseUnknown_var& iSource, const ZYLUnicodeString& iName);
  // The two product-structure calls for every instance of iProduct under a
  // scene's root; iImport selects the multi-import call.
  void RefreshInstances(ZYLBaseUnknown* iProduct, bool iImport);
  void OnProductAdded(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                      ZYLCallback iCallbackId);
  void OnMultiImport(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                     ZYLCallback iCallbackId);

  ZYLIContainer_var _scenesContainer;
  ZYLIContainer_var _productScenesContainer;
  ZYLIWorkScene_var _currentScene;
  ZYLHandler<ZYL2DViewpoint> _iconsViewpoint;
  ZYLHandler<ZYL3DViewpoint> _savedViewpoint;
  ZYLHandler<ZYL3DViewer> _viewer;
  std::vector<IID> _iconsInterfaces;
  ZYLHandler<ZYLPathElement> _attachedPath;
  ZYLCallback _sceneActivatedCallback = 0;
  ZYLCallback _productAddedCallback = 0;
  ZYLCallback _multiImportCallback = 0;
  ZYLBaseUnknown* _sceneActivatedPublisher = nullptr;  // not counted
  bool _subscribed = false;
};

#endif
