// A work scene as other code sees it: a named, stored state of a product
// (its own copy of the product structure, its camera, a container for its
// objects and a preview picture), kept in the attributes of a feature of
// type ZYLWorkSceneFeat. Answered by ZYLWorkScene (ZYLWorkScene.h).
//
// Lifetime: handlers carry their own references; GetSceneImage gives a new
// image to its caller.
//
// Failures: none is reported; on a scene whose attributes cannot be reached
// the getters answer empty and the setters do nothing.
#ifndef ZYLIWorkScene_h
#define ZYLIWorkScene_h

#include "ZYLDictionary.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecObject.h"
#include "ZYLUnicodeString.h"

class ZYLPixelImage;

// The operations below, in this order, are the interface's slots.
class ZYLIWorkScene : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWorkScene);

 public:
  virtual ZYLUnicodeString GetName() = 0;
  virtual void SetName(const ZYLUnicodeString& iName) = 0;
  // The root product of the scene's product structure, or null when unset.
  virtual ZYLILinkableObject_var GetSceneRoot() = 0;
  // Null unsets the root.
  virtual void SetSceneRoot(const ZYLBaseUnknown_var& iRoot) = 0;
  virtual ZYLIContainer_var GetSceneContainer() = 0;
  // Null keeps the container stored.
  virtual void SetSceneContainer(const ZYLBaseUnknown_var& iContainer) = 0;
  virtual ZYLISpecObject_var GetSceneCamera() = 0;
  // Null keeps the camera stored.
  virtual void SetSceneCamera(const ZYLBaseUnknown_var& iCamera) = 0;
  // The stored preview decoded (the caller releases it), or null when there
  // is none or its bytes are no readable JPEG image.
  virtual ZYLPixelImage* GetSceneImage() = 0;
  // Stores the image as JPEG bytes (quality 75); null keeps the stored one.
  virtual void SetSceneImage(ZYLPixelImage* iImage) = 0;
};
ZYLDeclareHandler(ZYLIWorkScene);

template <class T>
class TIEZYLIWorkScene : public ZYLTie<ZYLIWorkScene, T> {
 public:
  using ZYLTie<ZYLIWorkScene, T>::ZYLTie;
  ZYLUnicodeString GetName() override { return this->Target()->GetName(); }
  void SetName(const ZYLUnicodeString& iName) override { this->Target()->SetName(iName); }
  ZYLILinkableObject_var GetSceneRoot() override { return this->Target()->GetSceneRoot(); }
  void SetSceneRoot(const ZYLBaseUnknown_var& iRoot) override { this->Target()->SetSceneRoot(iRoot); }
  ZYLIContainer_var GetSceneContainer() override { return this->Target()->GetSceneContainer(); }
  void SetSceneContainer(const ZYLBaseUnknown_var& iContainer) override {
    this->Target()->SetSceneContainer(iContainer);
  }
  ZYLISpecObject_var GetSceneCamera() override { return this->Target()->GetSceneCamera(); }
  void SetSceneCamera(const ZYLBaseUnknown_var& iCamera) override { this->Target()->SetSceneCamera(iCamera); }
  ZYLPixelImage* GetSceneImage() override { return this->Target()->GetSceneImage(); }
  void SetSceneImage(ZYLPixelImage* iImage) override { this->Target()->SetSceneImage(iImage); }
};

// The scenes of a product document (ZYLWorkScenePersistent.h): creation
// from a product or a scene, removal, the current scene (null while the
// product itself is shown), the container of the scenes, and the switch of
// the viewer and tree between the product and its scenes. The operations
// below, in this order, are the interface's slots.
class ZYLIWorkScenePersistent : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWorkScenePersistent);

 public:
  // A new scene made from a product or a scene (one reference for the
  // caller), or null when it cannot be made.
  virtual ZYLIWorkScene* CreateScene(const ZYLBaseUnknown_var& iSource) = 0;
  virtual void DeleteScene(ZYLBaseUnknown* iScene) = 0;
  virtual ZYLIWorkScene_var GetCurrentScene() = 0;
  // A scene with a root becomes current; any other empties the current
  // scene. The viewer is not changed.
  virtual void SetCurrentScene(const ZYLIWorkScene_var& iScene) = 0;
  // The scenes container (no reference added), null without one.
  virtual ZYLBaseUnknown* GetScenesContainer() = 0;
  // Shows iTo (a null handler: the product) in the current window's viewer
  // and tree in place of iFrom (null: the product).
  virtual void SwitchScene(const ZYLIWorkScene_var& iFrom, const ZYLIWorkScene_var& iTo) = 0;
};
ZYLDeclareHandler(ZYLIWorkScenePersistent);

template <class T>
class TIEZYLIWorkScenePersistent : public ZYLTie<ZYLIWorkScenePersistent, T> {
 public:
  using ZYLTie<ZYLIWorkScenePersistent, T>::ZYLTie;
  ZYLIWorkScene* CreateScene(const ZYLBaseUnknown_var& iSource) override {
    return this->Target()->CreateScene(iSource);
  }
  void DeleteScene(ZYLBaseUnknown* iScene) override { this->Target()->DeleteScene(iScene); }
  ZYLIWorkScene_var GetCurrentScene() override { return this->Target()->GetCurrentScene(); }
  void SetCurrentScene(const ZYLIWorkScene_var& iScene) override { this->Target()->SetCurrentScene(iScene); }
  ZYLBaseUnknown* GetScenesContainer() override { return this->Target()->GetScenesContainer(); }
  void SwitchScene(const ZYLIWorkScene_var& iFrom, const ZYLIWorkScene_var& iTo) override {
    this->Target()->SwitchScene(iFrom, iTo);
  }
};

#endif
