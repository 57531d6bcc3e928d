// The work scene feature: features of type ZYLWorkSceneFeat, whose startup
// comes from the startup catalog "ZYLObjectSceneStUp.feat", keep a scene's
// four values in attributes:
//   "SceneRoot"       external: the root product of the scene's copy of the
//                     product structure (unset: no root)
//   "SceneCamera"     feature: the camera of the scene
//   "SceneImage"      list of octets: the preview, as the bytes of a JPEG
//                     file (quality 75)
//   "SceneContainer"  external: the container standing for the document's
//                     compound container while the scene is current
//
// ZYLKeySetZYLObjectSceneStUp gives the attributes' keys: each is asked of
// the catalog on first use and cached in a static cell that the catalog
// empties when it closes (the next use asks again).
//
// ZYLWorkScene, the extension of ZYLWorkSceneFeat that answers
// ZYLIWorkScene, works on these attributes through the feature's
// ZYLISpecAttrAccess.
//
// Lifetime: an extension per scene feature, made by the dictionary and gone
// with it; it holds no data.
//
// Failures: see ZYLIWorkScene.h. A preview whose bytes are damaged or hostile
// reads as no image: the decoder bounds the size before it allocates and
// returns instead of ending the process.
#ifndef ZYLWorkScene_h
#define ZYLWorkScene_h

#include "ZYLIWorkScene.h"
#include "ZYLSpecObjectExt.h"

class ZYLISpecAttrAccess;
class ZYLISpecAttrKey;

// The late type of work scenes and the name of their startup catalog
// (without ".feat").
inline constexpr const char* ZYLWorkSceneFeatType = "ZYLWorkSceneFeat";
inline constexpr const char* ZYLObjectSceneStUpCatalog = "ZYLObjectSceneStUp";

class ZYLKeySetZYLObjectSceneStUp {
 public:
  // The key of the attribute (not counted for the caller), or null when the
  // feature's startup has no such attribute.
  static ZYLISpecAttrKey* GetKeyZYLWorkSceneSceneRoot(ZYLISpecAttrAccess* iAccess);
  static ZYLISpecAttrKey* GetKeyZYLWorkSceneSceneCamera(ZYLISpecAttrAccess* iAccess);
  static ZYLISpecAttrKey* GetKeyZYLWorkSceneSceneImage(ZYLISpecAttrAccess* iAccess);
  static ZYLISpecAttrKey* GetKeyZYLWorkSceneSceneContainer(ZYLISpecAttrAccess* iAccess);

 private:
  static ZYLISpecAttrKey* _keyZYLWorkSceneSceneRoot;
  static ZYLISpecAttrKey* _keyZYLWorkSceneSceneCamera;
  static ZYLISpecAttrKey* _keyZYLWorkSceneSceneImage;
  static ZYLISpecAttrKey* _keyZYLWorkSceneSceneContainer;
};

class ZYLWorkScene : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLWorkScene();
  ~ZYLWorkScene() override;
  ZYLWorkScene(const ZYLWorkScene&) = delete;
  ZYLWorkScene& operator=(const ZYLWorkScene&) = delete;

  void SetName(const ZYLUnicodeString& iName) override;
  ZYLUnicodeString GetName() override;
  using ZYLSpecObjectExt::GetName;
  virtual ZYLILinkableObject_var GetSceneRoot();
  virtual void SetSceneRoot(const ZYLBaseUnknown_var& iRoot);
  virtual ZYLISpecObject_var GetSceneCamera();
  virtual void SetSceneCamera(const ZYLBaseUnknown_var& iCamera);
  virtual ZYLIContainer_var GetSceneContainer();
  virtual void SetSceneContainer(const ZYLBaseUnknown_var& iContainer);
  virtual ZYLPixelImage* GetSceneImage();
  virtual void SetSceneImage(ZYLPixelImage* iImage);
};

#endif
