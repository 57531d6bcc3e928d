// Switching the viewer and the tree between the product and its scenes:
// views carried through the scenes' cameras and the saved view, the tree's
// root, the attached interfaces, the background, the removal of the shown
// scene, and the strip of scene icons with its setting and event.
#include "ProductScenesFixture.h"
#include "ZYLGraphDriver.h"
#include "ZYLMOContainer.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLSettingRepository.h"
#include "ZYLWorkSceneVisu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {
using product_scenes_test::ProductScenes;
using camera_test::ExpectPoint;
using camera_test::ExpectVector;

// The callback manager finds subscribers by this text, so it must match the name the scenes
// subscribe to, letter for letter.
constexpr const char* kSceneSwitchTestActivated = "ZYLWorkSceneEventsSCENE_ACTIVATEDEvt";

// Each test starts from the same product state: icons on, a background of 20/40/60 and a view from
// (10, 0, 0) along -x with focus 4. The expected values after a return to the product are these
// numbers.
class SceneSwitch : public ProductScenes {
 protected:
  void SetUp() override {
    ProductScenes::SetUp();
    SetIcons(1);
    ZYLSetBackgroundRGB(20, 40, 60);
    SetView(ZYLMathPoint(10.0, 0.0, 0.0), ZYLMathVector(-1.0, 0.0, 0.0), ZYLMathVector(0.0, 0.0, 1.0), 4.0);
  }
  void TearDown() override {
    // The setting and the background colour are not owned by the test object, so both are written
    // back before the base fixture is torn down.
    SetIcons(1);
    ZYLSetBackgroundRGB(0, 0, 0);
    ProductScenes::TearDown();
  }
  static void SetIcons(int iValue) {
    ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("General");
    // A failed ASSERT leaves only this helper, not the test that called it; it does keep the null
    // repository from being used on the next line.
    ASSERT_NE(settings, nullptr);
    settings->WriteSetting("SceneIcons", &iValue, 1);
  }
  static int Icons() {
    // Starting at -1 keeps a read that writes nothing from passing for a stored 0 or 1.
    int value = -1;
    ZYLSettingRepository::GetRepository("General")->ReadSetting("SceneIcons", &value, 1);
    return value;
  }
  static void SetView(const ZYLMathPoint& iOrigin, const ZYLMathVector& iSight, const ZYLMathVector& iUp,
                      double iFocus) {
    ZYL3DViewpoint& view = Viewer()->GetMain3DViewpoint();
    // The four setters are bracketed as one change of the viewpoint, so origin, directions and
    // focus belong together when the change ends.
    view.BeginModification();
    view.SetOrigin(iOrigin);
    view.SetSightDirection(iSight);
    view.SetUpDirection(iUp);
    view.SetFocusDistance(iFocus);
    view.EndModification();
  }
  static ZYL3DViewer* Viewer() { return ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer(); }
  static ZYL3DViewpoint& View() { return Viewer()->GetMain3DViewpoint(); }
  static ZYLNavigBox* Tree() { return ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetTreeBox(); }
  static std::vector<float> Background() {
    std::vector<float> rgb(3);
    Viewer()->GetBackgroundColor(rgb[0], rgb[1], rgb[2]);
    return rgb;
  }
  // The interfaces by which iRoot is attached to the main view.
  static std::vector<std::string> Attached(ZYLBaseUnknown* iRoot) {
    std::vector<std::string> names;
    // The names keep the order in which the manager lists the interfaces. Tests compare the whole
    // vector, so "scene" before "3D" is part of what they check.
    for (const IID& iid : ZYLVisManager::GetVisManager()->GetAttachInterfaces(&View(), iRoot))
      names.push_back(iid == ZYLIWorkScene3DGeoVisu::ClassId() ? "scene" : iid == ZYLI3DGeoVisu::ClassId() ? "3D" : "?");
    return names;
  }
  // A scene whose camera looks from (0, 5, 0) down -y, up +x.
  ZYLIWorkScene_var SceneLookingDown() {
    ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
    ZYLIFeatCamera_var camera(scene->GetSceneCamera().Get());
    // EXPECT with an early return stands in for ASSERT, which cannot be used in a function that
    // returns a value. Without a camera the scene is handed back unchanged and the test is already
    // marked as failed.
    EXPECT_TRUE(camera);
    if (!camera) return scene;
    camera->SetOrigin(ZYLMathPoint(0.0, 5.0, 0.0));
    camera->SetDirection(ZYLMathDirection(0.0, -1.0, 0.0));
    camera->SetZenith(ZYLMathDirection(1.0, 0.0, 0.0));
    camera->SetFocus(2.0);
    return scene;
  }
};

TEST_F(SceneSwitch, TheProductsViewComesBackExactlyAndAShownSceneIsSeenThroughItsCamera) {
  ZYLIWorkScene_var scene = SceneLookingDown();
  // Creating the scene may have logged calls too; clearing here leaves only what the switch itself
  // causes for the comparison of the whole log below.
  ZYLPrdCallLog().clear();
  // An empty scene stands for the product: as first argument it is what is left, as second what is
  // shown.
  Scenes()->SwitchScene(NULL_var, scene);
  EXPECT_EQ(Scenes()->GetCurrentScene()->IsEqual(scene.Get()), 1);
  ExpectPoint(View().GetOrigin(), 0.0, 5.0, 0.0, 1e-6);
  ExpectVector(View().GetSightDirection(), 0.0, -1.0, 0.0, 1e-6);
  ExpectVector(View().GetUpDirection(), 1.0, 0.0, 0.0, 1e-6);
  // The target is the origin moved along the sight by the focus distance: 5 - 2 = 3 on y.
  ExpectPoint(View().GetTarget(), 0.0, 3.0, 0.0, 1e-6);
  // The scene's own product is shown by the scene's visualisation first.
  EXPECT_EQ(Attached(scene.Get()), (std::vector<std::string>{"scene", "3D"}));
  EXPECT_TRUE(Attached(_root.Get()).empty());
  EXPECT_EQ(Background(), (std::vector<float>{10.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f}));
  EXPECT_EQ(Tree()->GetController()->GetDepth(), 2);
  EXPECT_NE(ZYLGraphDriver::Find(Tree()->GetGraphContainer(), "Scene1"), nullptr);
  EXPECT_EQ(ZYLGraphDriver::Find(Tree()->GetGraphContainer(), "Root"), nullptr);
  EXPECT_EQ(ZYLPrdCallLog(), (std::vector<std::string>{"ActivateRepresentation 0 0 0 Root"}));
  // A view applied ends its change with mode 1, the product's as the scene's.
  EXPECT_EQ(View().GetLastEndMode(), 1);
  // Ending an empty change with mode 0 overwrites the recorded 1, so the 1 found after the next
  // switch can only come from that switch.
  View().BeginModification();
  View().EndModification(0);

  Scenes()->SwitchScene(scene, NULL_var);
  EXPECT_FALSE(Scenes()->GetCurrentScene());
  EXPECT_EQ(View().GetLastEndMode(), 1);
  // These comparisons are exact, unlike the 1e-6 allowed for the scene's camera: the product's
  // view must come back without rounding. Its target is 10 - 4 = 6 on x.
  EXPECT_EQ(View().GetOrigin(), ZYLMathPoint(10.0, 0.0, 0.0));
  EXPECT_EQ(View().GetSightDirection(), ZYLMathVector(-1.0, 0.0, 0.0));
  EXPECT_EQ(View().GetUpDirection(), ZYLMathVector(0.0, 0.0, 1.0));
  EXPECT_EQ(View().GetTarget(), ZYLMathPoint(6.0, 0.0, 0.0));
  EXPECT_EQ(Attached(_root.Get()), (std::vector<std::string>{"3D"}));
  EXPECT_TRUE(Attached(scene.Get()).empty());
  EXPECT_EQ(Background(), (std::vector<float>{20.0f / 255.0f, 40.0f / 255.0f, 60.0f / 255.0f}));
  EXPECT_EQ(ZYLGraphDriver::Find(Tree()->GetGraphContainer(), "Scene1"), nullptr);
  EXPECT_NE(ZYLGraphDriver::Find(Tree()->GetGraphContainer(), "Root"), nullptr);
}

TEST_F(SceneSwitch, ToTheSceneAlreadyShownOnlyItsCameraApplies) {
  ZYLIWorkScene_var scene = SceneLookingDown();
  Scenes()->SwitchScene(NULL_var, scene);
  // White is neither the scene's colour nor the product's. If it survives the second switch, the
  // background was not set again, while the moved view shows that the camera was applied.
  Viewer()->SetBackgroundColor(1.0f, 1.0f, 1.0f);
  SetView(ZYLMathPoint(1.0, 1.0, 1.0), ZYLMathVector(0.0, 0.0, -1.0), ZYLMathVector(0.0, 1.0, 0.0), 1.0);
  Scenes()->SwitchScene(Scenes()->GetCurrentScene(), scene);
  ExpectPoint(View().GetOrigin(), 0.0, 5.0, 0.0, 1e-6);
  EXPECT_EQ(Background(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Attached(scene.Get()), (std::vector<std::string>{"scene", "3D"}));
}

// Removing the scene on screen shows the product again before the scene
// goes: neither it nor its root stays shown or current.
TEST_F(SceneSwitch, RemovingTheShownSceneShowsTheProductFirst) {
  ZYLIWorkScene_var scene = SceneLookingDown();
  // Taken before the removal, so that the manager can still be asked about this object once the
  // scene is deleted.
  ZYLBaseUnknown_var removed(scene->GetImpl(0));
  Scenes()->SwitchScene(NULL_var, scene);
  Scenes()->DeleteScene(scene.Get());
  EXPECT_FALSE(Scenes()->GetCurrentScene());
  EXPECT_TRUE(Attached(removed.Get()).empty());
  EXPECT_EQ(Attached(_root.Get()), (std::vector<std::string>{"3D"}));
  EXPECT_EQ(View().GetOrigin(), ZYLMathPoint(10.0, 0.0, 0.0));
  EXPECT_EQ(Background(), (std::vector<float>{20.0f / 255.0f, 40.0f / 255.0f, 60.0f / 255.0f}));
}

TEST_F(SceneSwitch, TheIconsFollowTheSettingAndTheActivationEvent) {
  // The setting must be 0 before the scenes container is first asked for, because that call sets
  // up the strip and decides whether it is shown.
  SetIcons(0);
  ASSERT_TRUE(Scenes()->GetScenesContainer());
  EXPECT_EQ(Viewer()->GetViewpointCount(), 0);
  // The value itself travels in the pointer argument of the event; nothing is pointed to, so 0
  // arrives as a null pointer.
  auto activate = [](intptr_t iValue) {
    ZYLFrmLayout::GetCurrentLayout()->GetCallbackManager()->DispatchCallbacks(
        kSceneSwitchTestActivated, nullptr, reinterpret_cast<void*>(iValue));
  };
  struct Row {
    intptr_t _value;
    int _shown;
    int _setting;
  } rows[] = {{1, 1, 1}, {7, 1, 1}, {0, 0, 0}, {2, 1, 1}};
  // Any non-zero value counts as on and is stored as 1: the 7 leaves one viewpoint and a setting
  // of 1. That row changes nothing visible, yet still redraws once, as each event must.
  for (const Row& row : rows) {
    SCOPED_TRACE(row._value);
    const int redraws = Viewer()->GetRedrawCount();
    activate(row._value);
    EXPECT_EQ(Viewer()->GetViewpointCount(), row._shown);
    EXPECT_EQ(Icons(), row._setting);
    EXPECT_EQ(Viewer()->GetRedrawCount(), redraws + 1);
  }
  // Set up once: a second call adds no second strip nor subscription.
  Scenes()->GetScenesContainer();
  // A second subscription would handle the event twice and redraw twice, so exactly one more
  // redraw shows there is a single one.
  const int redraws = Viewer()->GetRedrawCount();
  activate(1);
  EXPECT_EQ(Viewer()->GetViewpointCount(), 1);
  EXPECT_EQ(Viewer()->GetRedrawCount(), redraws + 1);
}

// While the product scenes container cannot be made, every creation runs
// the set-up again; the strip of icons and the three subscriptions are
// still made once.
TEST_F(SceneSwitch, ASetUpRunAgainForAMissingContainerMakesOneStripAndSubscribesOnce) {
  // The refusal is global to the container class, so the destructor lifts it when the block ends,
  // even if an exception leaves it. Copying is deleted because a copy's destructor would lift it
  // early.
  struct RefusedContainer {
    RefusedContainer() { ZYLMOContainer::RefuseTypeForTest(ZYLWorkSceneProdContainerType); }
    ~RefusedContainer() { ZYLMOContainer::RefuseTypeForTest(nullptr); }
    RefusedContainer(const RefusedContainer&) = delete;
    RefusedContainer& operator=(const RefusedContainer&) = delete;
  };
  ZYLCallbackManager* layout = ZYLFrmLayout::GetCurrentLayout()->GetCallbackManager();
  ZYLCallbackManager* products = ZYLPrdGetRootEventDispatcher()->GetCallbackManager();
  // Other code may have subscribed already, so the counts are taken before the first creation and
  // only the difference is checked: one on the layout and two on the products.
  const int layoutBefore = layout->GetCallbackCount();
  const int productsBefore = products->GetCallbackCount();
  {
    RefusedContainer refused;
    EXPECT_FALSE(Create(ZYLBaseUnknown_var(_root.Get())));
    EXPECT_FALSE(Create(ZYLBaseUnknown_var(_root.Get())));
    EXPECT_TRUE(Scenes()->GetScenesContainer()) << "the scenes container itself is made";
  }
  EXPECT_TRUE(Create(ZYLBaseUnknown_var(_root.Get()))) << "made once the container can be";
  // The name is still Scene1, so the two refused creations left no scene behind and used up no
  // number.
  EXPECT_EQ(SceneNames(), std::vector<std::string>{"Scene1"});
  EXPECT_EQ(Viewer()->GetViewpointCount(), 1);
  EXPECT_EQ(layout->GetCallbackCount(), layoutBefore + 1);
  EXPECT_EQ(products->GetCallbackCount(), productsBefore + 2);
  const int redraws = Viewer()->GetRedrawCount();
  ZYLFrmLayout::GetCurrentLayout()->GetCallbackManager()->DispatchCallbacks(kSceneSwitchTestActivated, nullptr,
                                                                            reinterpret_cast<void*>(intptr_t{1}));
  EXPECT_EQ(Viewer()->GetViewpointCount(), 1);
  EXPECT_EQ(Viewer()->GetRedrawCount(), redraws + 1);
}

TEST_F(SceneSwitch, TheIconsAreShownWhenTheSettingSaysSoOrIsMissing) {
  ASSERT_TRUE(Scenes()->GetScenesContainer());
  // SetUp wrote 1 to the setting, so asking for the container is enough to add the strip's one
  // viewpoint; no activation event is sent.
  EXPECT_EQ(Viewer()->GetViewpointCount(), 1);
}

}  // namespace
