// The scenes of a product document: the two containers, the names of new
// scenes, their roots (instance, copy, light instance re-based on the
// product's instance), their cameras and views, the current scene, removal,
// and the calls that products added to the structure bring to the scenes
// holding their instances. Fixture: a product Root with two parts and a
// sub-product, in a frame with one window.
#include "ProductScenesFixture.h"

namespace {
using product_scenes_test::ProductScenes;
using camera_test::Text;

TEST_F(ProductScenes, ContainersAreMadeOnceAndTheSceneGetsACopyOfItsSourceAndANamedCamera) {
  ZYLIWorkScene_var first = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(first);
  ZYLIWorkScene_var second = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(second);
  EXPECT_EQ(CountContainers(ZYLWorkSceneContainerType), 1);
  EXPECT_EQ(CountContainers(ZYLWorkSceneProdContainerType), 1);
  EXPECT_EQ(Text(ZYLIUserId_var(ScenesContainer().Get())->GetUserId()), "Scenes");
  EXPECT_NE(ZYLFormat::GetRegisteredFormat(ZYLWorkSceneContainerType), nullptr);
  EXPECT_NE(ZYLFormat::GetRegisteredFormat(ZYLWorkSceneProdContainerType), nullptr);
  EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Scene1", "Scene2"}));

  // The root product is an instance of the product startup: the scene holds
  // an independent copy under the product's own name, with its children.
  ZYLILinkableObject_var root = first->GetSceneRoot();
  ASSERT_TRUE(root);
  EXPECT_NE(root->GetImpl(0), _root->GetImpl(0));
  EXPECT_EQ(FeatureName(root.Get()), "Root");
  EXPECT_EQ(Feature(root.Get())->GetReferencePtr(), Feature(_root.Get())->GetReferencePtr());
  ZYLIProduct_var copy(root.Get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetChildrenCount(), 3);
  EXPECT_EQ(Feature(root.Get())->GetFeatContainer(),
            ZYLSpecFeatContainerOf(Container(ZYLWorkSceneProdContainerType).Get()));

  ZYLISpecObject_var camera = first->GetSceneCamera();
  ASSERT_TRUE(camera);
  EXPECT_EQ(Text(camera->GetName()), "Camera Scene1");
  EXPECT_EQ(Text(second->GetSceneCamera()->GetName()), "Camera Scene2");
}

TEST_F(ProductScenes, ANewSceneTakesTheFirstFreeNumberFromTheCountOn) {
  struct Row {
    std::vector<const char*> _existing;
    const char* _next;
  } rows[] = {{{}, "Scene1"}, {{"Scene1", "Scene2", "Scene4"}, "Scene5"}, {{"Scene2", "Scene3"}, "Scene4"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row._next);
    for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(ScenesContainer().Get(), "ZYLIWorkScene"))
      Scenes()->DeleteScene(member.Get());
    ASSERT_TRUE(SceneNames().empty());
    for (const char* name : row._existing) {
      ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_part1.Get()));
      ASSERT_TRUE(scene);
      scene->SetName(ZYLUnicodeString(name));
    }
    ZYLIWorkScene_var next = Create(ZYLBaseUnknown_var(_part1.Get()));
    ASSERT_TRUE(next);
    EXPECT_EQ(Text(next->GetName()), row._next);
  }
}

TEST_F(ProductScenes, RootsOfSourcesWithoutReferenceOfScenesAndOfLightInstances) {
  // A feature without reference is instantiated under the scene's name, or
  // light-instantiated with SCENELIGHT.
  ZYLSpecObject* startup = Feature(_root.Get())->GetReferencePtr();
  ASSERT_NE(startup, nullptr);
  ZYLIWorkScene_var plain = Create(ZYLBaseUnknown_var(startup));
  ASSERT_TRUE(plain);
  ZYLSpecObject* plainRoot = Feature(plain->GetSceneRoot().Get());
  ASSERT_NE(plainRoot, nullptr);
  EXPECT_EQ(Text(plainRoot->GetName()), "Scene1");
  EXPECT_EQ(plainRoot->GetReferencePtr(), startup);
  EXPECT_FALSE(plainRoot->IsLightInstance());
  setenv("SCENELIGHT", "", 1);
  ZYLIWorkScene_var light = Create(ZYLBaseUnknown_var(startup));
  ASSERT_TRUE(light);
  ZYLSpecObject* lightRoot = Feature(light->GetSceneRoot().Get());
  ASSERT_NE(lightRoot, nullptr);
  EXPECT_EQ(Text(lightRoot->GetName()), "Scene2");
  EXPECT_TRUE(lightRoot->IsLightInstance());

  // An instance under SCENELIGHT: a light instance of it, re-based on its
  // instance under the document's root product (here the part itself).
  ZYLIWorkScene_var ofPart = Create(ZYLBaseUnknown_var(_part2.Get()));
  ASSERT_TRUE(ofPart);
  ZYLSpecObject* partRoot = Feature(ofPart->GetSceneRoot().Get());
  ASSERT_NE(partRoot, nullptr);
  EXPECT_EQ(Text(partRoot->GetName()), "Part2");
  EXPECT_TRUE(partRoot->IsLightInstance());
  EXPECT_EQ(partRoot->GetReferencePtr(), Feature(_part2.Get()));

  // From a scene: its root is the source, copied under its own name.
  unsetenv("SCENELIGHT");
  ZYLIWorkScene_var fromScene = Create(ZYLBaseUnknown_var(ofPart.Get()));
  ASSERT_TRUE(fromScene);
  ZYLSpecObject* fromRoot = Feature(fromScene->GetSceneRoot().Get());
  ASSERT_NE(fromRoot, nullptr);
  EXPECT_NE(fromRoot, partRoot);
  EXPECT_EQ(Text(fromRoot->GetName()), "Part2");
}

TEST_F(ProductScenes, TheNewCameraKeepsTheViewOnScreen) {
  struct Row {
    ZYL3DViewpoint::Projection _projection;
    int _type;
    double _angle, _zoom;
  } rows[] = {{ZYL3DViewpoint::Cylindric, 0, 42.0, 1.0}, {ZYL3DViewpoint::Conic, 1, 15.0, 2.5}};
  ZYL3DViewpoint& view = ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer()->GetMain3DViewpoint();
  for (const Row& row : rows) {
    SCOPED_TRACE(row._type);
    view.BeginModification();
    view.SetOrigin(ZYLMathPoint(10.0, 0.0, 0.0));
    view.SetSightDirection(ZYLMathVector(-2.0, 0.0, 0.0));
    view.SetUpDirection(ZYLMathVector(0.0, 0.0, 1.0));
    view.SetFocusDistance(4.0);
    view.SetProjectionType(row._projection);
    view.SetViewAngle(42.0);
    view.SetZoom(2.5);
    view.EndModification();
    ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
    ASSERT_TRUE(scene);
    ZYLIFeatCamera_var camera(scene->GetSceneCamera().Get());
    ASSERT_TRUE(camera);
    camera_test::ExpectPoint(camera->GetOrigin(), 10.0, 0.0, 0.0);
    camera_test::ExpectVector(camera->GetDirection(), -1.0, 0.0, 0.0);
    camera_test::ExpectVector(camera->GetZenith(), 0.0, 0.0, 1.0);
    camera_test::ExpectPoint(camera->GetTarget(), 6.0, 0.0, 0.0);
    EXPECT_EQ(camera->GetType(), row._type);
    EXPECT_DOUBLE_EQ(camera->GetViewAngle(), row._angle);
    EXPECT_DOUBLE_EQ(camera->GetZoom(), row._zoom);
  }
}

TEST_F(ProductScenes, WithoutTheCatalogNoSceneIsMadeAndNothingIsLeft) {
  unsetenv("ZYLGraphicPath");
  CleanLocalCatalogPath();
  EXPECT_FALSE(Create(ZYLBaseUnknown_var(_root.Get())));
  EXPECT_TRUE(SceneNames().empty());
  EXPECT_FALSE(Create(NULL_var));
}

TEST_F(ProductScenes, TheCurrentSceneNeedsARootAndARemovedSceneIsNotLeftCurrent) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(scene);
  EXPECT_FALSE(Scenes()->GetCurrentScene());
  Scenes()->SetCurrentScene(scene);
  EXPECT_EQ(Scenes()->GetCurrentScene()->IsEqual(scene.Get()), 1);
  ZYLIWorkScene_var rootless = Create(ZYLBaseUnknown_var(_root.Get()));
  rootless->SetSceneRoot(NULL_var);
  Scenes()->SetCurrentScene(rootless);
  EXPECT_FALSE(Scenes()->GetCurrentScene());
  // A scene made from a rootless scene would have no root: none is left.
  EXPECT_FALSE(Create(ZYLBaseUnknown_var(rootless.Get())));
  EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Scene1", "Scene2"}));

  Scenes()->SetCurrentScene(scene);
  Scenes()->DeleteScene(scene.Get());
  EXPECT_FALSE(Scenes()->GetCurrentScene());
  EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Scene2"}));
}

// A product added while two scenes exist, only the first holding an
// instance of it: the calls go to that instance once, none for the second
// scene.
TEST_F(ProductScenes, AnAddedProductIsRefreshedOnlyInTheScenesThatHoldItsInstance) {
  ZYLIWorkScene_var holder, other;
  // Before the scenes subscribe: an instance of the new product under the
  // first scene's root, as the product structure would make it (for a
  // multi-import, of the first new product only).
  auto instantiate = [&holder](ZYLBaseUnknown* iProduct) {
    ZYLSpecObject* created = Feature(iProduct);
    ZYLSpecObject* root = holder ? Feature(holder->GetSceneRoot().Get()) : nullptr;
    if (!created || !root) return;
    ZYLSpecObject* instance = created->Instanciate(created->GetName(), root->GetFeatContainer());
    root->SetSpecObject(root->GetAttrKeyPtr(ZYLUnicodeString("Children")), instance);
  };
  OnProductEvent(ZYLPrdProductAddedNotification::ClassName(), [&](ZYLNotification* iN) {
    instantiate(static_cast<ZYLPrdProductAddedNotification*>(iN)->GetCreatedObject());
  });
  OnProductEvent(ZYLPrdMultiImportNotif::ClassName(), [&](ZYLNotification* iN) {
    instantiate(static_cast<ZYLPrdMultiImportNotif*>(iN)->GetNewChildren()[1].Get());
  });
  holder = Create(ZYLBaseUnknown_var(_root.Get()));
  other = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(holder && other);
  ZYLPrdCallLog().clear();
  ZYLIProduct_var added(ZYLPrdAddProduct(_sub, "Added"), ZYLAdopt);
  ASSERT_TRUE(added);
  EXPECT_EQ(ZYLPrdCallLog(), (std::vector<std::string>{"RefreshContext Added", "LoadRepresentation 0 1 0 Added"}));

  ZYLPrdCallLog().clear();
  std::vector<ZYLIProduct_var> imported = ZYLPrdImportProducts(_sub, {"I1", "I2"});
  ASSERT_EQ(imported.size(), 2u);
  EXPECT_EQ(ZYLPrdCallLog(),
            (std::vector<std::string>{"RefreshContext I1", "ImportRepresentation \"\" 1 0 0 1 I1"}));
}

}  // namespace
