// A product document in the headless frame with one window: the root
// product Root with two parts (Part1, Part2) and a sub-product (Sub), the
// scene catalog's folder in "ZYLGraphicPath", SCENELIGHT unset; helpers to
// make scenes and read the containers. Each test gets a fresh session,
// frame and document.
#pragma once

#include "CameraFixture.h"
#include "ZYLFeatContainer.h"
#include "ZYLIProduct.h"
#include "ZYLLinkServices.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLProductServices.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLViewer.h"
#include "ZYLWorkScene.h"
#include "ZYLWorkScenePersistent.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace product_scenes_test {
using camera_test::Text;

class ProductScenes : public camera_test::CameraTest {
 protected:
  void SetUp() override {
    setenv("ZYLGraphicPath", ZYL_SCENE_CATALOG_DIR, 1);
    CleanLocalCatalogPath();
    unsetenv("SCENELIGHT");
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(camera_test::kSession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _part1 = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Part1"), ZYLAdopt);
    _part2 = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Part2"), ZYLAdopt);
    _sub = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Sub"), ZYLAdopt);
    // The document's camera set makes the camera startup the scenes'
    // cameras are instances of.
    Cameras()->GetDefaultCamera();
    ZYLFrameDriver::Setup();
    ZYLFrameDriver::OpenWindow(_document);
    ZYLPrdCallLog().clear();
  }
  void TearDown() override {
    for (ZYLCallback cookie : _cookies)
      ZYLPrdGetRootEventDispatcher()->GetCallbackManager()->RemoveCallback(cookie);
    _root = NULL_var;
    _part1 = _part2 = _sub = NULL_var;
    CameraTest::TearDown();
    unsetenv("SCENELIGHT");
    unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
  }

  ZYLIWorkScenePersistent_var Scenes() const { return ZYLIWorkScenePersistent_var(_document); }
  ZYLIWorkScene_var Create(const ZYLBaseUnknown_var& iSource) {
    return ZYLIWorkScene_var(Scenes()->CreateScene(iSource), ZYLAdopt);
  }
  ZYLIContainer_var ScenesContainer() const {
    return ZYLIContainer_var(Scenes()->GetScenesContainer());
  }
  // The members of the compound container of a late type.
  int CountContainers(const char* iLateType) const {
    int count = 0;
    ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
    for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(compound.Get(), "ZYLIContainer"))
      if (member->GetImpl(0)->IsAKindOf(iLateType)) ++count;
    return count;
  }
  ZYLIContainer_var Container(const char* iLateType) const {
    ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
    for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(compound.Get(), "ZYLIContainer"))
      if (member->GetImpl(0)->IsAKindOf(iLateType)) return ZYLIContainer_var(member.Get());
    return ZYLIContainer_var();
  }
  std::vector<std::string> SceneNames() const {
    std::vector<std::string> names;
    for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(ScenesContainer().Get(), "ZYLIWorkScene"))
      names.push_back(Text(ZYLIWorkScene_var(member.Get())->GetName()));
    return names;
  }
  static ZYLSpecObject* Feature(ZYLBaseUnknown* iObject) {
    ZYLISpecObject_var feature(iObject);
    return feature ? feature->GetSpecObject() : nullptr;
  }
  static std::string FeatureName(ZYLBaseUnknown* iObject) {
    ZYLSpecObject* feature = Feature(iObject);
    return feature ? Text(feature->GetName()) : "";
  }
  // Runs iAction on every notification of the class iEvent, before the
  // scenes' own callback when subscribed before the scenes are set up.
  void OnProductEvent(const char* iEvent, std::function<void(ZYLNotification*)> iAction) {
    _cookies.push_back(ZYLPrdGetRootEventDispatcher()->GetCallbackManager()->AddCallback(
        iEvent, [iAction](const char*, void*, ZYLNotification* iN, void*, ZYLCallback) { iAction(iN); }));
  }
  ZYLIProduct_var _root, _part1, _part2, _sub;
  std::vector<ZYLCallback> _cookies;
};

}  // namespace product_scenes_test
