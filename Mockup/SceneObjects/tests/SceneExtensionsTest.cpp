// The work scene's generic answers: availability of clipboard commands, the
// alias and its events, the removal with its root and camera, the event
// name SCENE_ACTIVATED.
#include "ProductScenesFixture.h"
#include "ZYLFrmInteraction.h"
#include "ZYLIContextualSubMenu.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIModelEvents.h"
#include "ZYLISpecEvents.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLPathElement.h"
#include "ZYLSceneServices.h"
#include "ZYLWorkSceneExtensions.h"

#include <algorithm>
#include <string>
#include <vector>

// A viewer object the master select/show extends, and an object above it
// that handles select/show requests, recording the paths it gets.
class SceneExtensionsTestViewerObject : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
class SceneExtensionsTestShow : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Names the plain select/show interface, unlike the master, which answers with the work scene's
  // own one.
  IID GetSelectShowIID() { return ZYLISelectShow::ClassId(); }
  int SelectShow(ZYLPathElement* iPath) {
    // A null path is recorded as -1, which no real path size can be mistaken for.
    Sizes().push_back(iPath ? iPath->GetSize() : -1);
    // An arbitrary value other than 0, so the test can tell that the master passes on this
    // handler's answer; 0 is what the master gives when no handler is found.
    return 7;
  }
  // One list shared by all instances and kept for the whole run, so a test has to clear it before
  // it counts requests.
  static std::vector<int>& Sizes() {
    static std::vector<int> sizes;
    return sizes;
  }
};
ZYLImplementClass(SceneExtensionsTestViewerObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SceneObjectsTests");
ZYLImplementClass(SceneExtensionsTestShow, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SceneObjectsTests");
// This binding makes the class a select/show handler. The viewer object class gets none, which is
// why a path with no handler above the object can be built from it.
ZYLBindInterface(ZYLISelectShow, SceneExtensionsTestShow);

namespace {
using product_scenes_test::ProductScenes;

// Runs during static initialisation, before the tests start. It attaches the master select/show to
// the viewer object class; without it the conversion to ZYLIWorkSceneSelectShow in the test below
// would give null. Only the side effect matters, hence maybe_unused.
[[maybe_unused]] const HRESULT kSceneExtensionsTestExtended =
    ZYLWorkSceneMasterSelectShow::MetaObject()->SetExtensionOf("SceneExtensionsTestViewerObject");

class SceneExtensions : public ProductScenes {
 protected:
  // Records the spec events the document's root listeners get, as "spec".
  void RecordSpecEvents() {
    ZYLBaseUnknown_var root;
    ZYLObjectsGiveRoot(_document, root);
    ZYLISpecEvents_var events(root.Get());
    ASSERT_TRUE(events);
    // The callback manager is reached through the implementation behind the root's handle, not
    // through the spec events interface, which only supplies the notification to listen for.
    auto* publisher = dynamic_cast<ZYLEventSubscriber*>(root->GetImpl(0));
    ASSERT_NE(publisher, nullptr);
    // The lambda keeps the fixture's this and writes to its log, so the publisher must not send
    // events once the test object is gone.
    publisher->GetCallbackManager()->AddCallback(
        events->GetAttrNotification(),
        [this](const char*, void*, ZYLNotification*, void*, ZYLCallback) { _log.push_back("spec"); });
  }
};

TEST_F(SceneExtensions, ClipboardCommandsFollowTheRootAndTheCurrentScene) {
  ZYLIWorkScene_var current = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var other = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var rootless = Create(ZYLBaseUnknown_var(_root.Get()));
  // A scene without a root has nothing to copy, and it refuses Cut and Delete too, even though it
  // is not the current scene.
  rootless->SetSceneRoot(NULL_var);
  Scenes()->SetCurrentScene(current);
  // Copy needs only a root; Cut and Delete also need the scene not to be the current one. Paste is
  // refused on a scene, as its container is what offers it. The lower-case "copy" shows that
  // command names are matched by case.
  const struct {
    const char* _command;
    int _current, _other, _rootless;
  } cases[] = {{"Copy", 1, 1, 0}, {"Cut", 0, 1, 0}, {"Delete", 0, 1, 0}, {"Paste", 0, 0, 0}, {"copy", 0, 0, 0},
               {"Rename", 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZYLICmdAvailabilityMng_var(current.Get())->IsAvailable(nullptr, c._command), c._current) << c._command;
    EXPECT_EQ(ZYLICmdAvailabilityMng_var(other.Get())->IsAvailable(nullptr, c._command), c._other) << c._command;
    EXPECT_EQ(ZYLICmdAvailabilityMng_var(rootless.Get())->IsAvailable(nullptr, c._command), c._rootless)
        << c._command;
  }
  // Asked of the scene that offers Copy, Cut and Delete, so the 0 can only come from the missing
  // command name.
  EXPECT_EQ(ZYLICmdAvailabilityMng_var(other.Get())->IsAvailable(nullptr, nullptr), 0);
}

TEST_F(SceneExtensions, SetAliasRenamesWithTwoSpecEventsAndOneModify) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIAlias_var alias(scene.Get());
  ASSERT_TRUE(alias);
  RecordSpecEvents();
  RecordModel(scene.Get(), "model ");
  // Drops whatever was logged while the listeners were being set up, so that the counts below
  // belong to the rename alone.
  _log.clear();
  alias->SetAlias(ZYLUnicodeString("Exploded"));
  EXPECT_EQ(Text(alias->GetAlias()), "Exploded");
  EXPECT_EQ(Text(scene->GetName()), "Exploded");
  // The scene, then its container, each with the compound container's.
  EXPECT_EQ(std::count(_log.begin(), _log.end(), "spec"), 4);
  // RecordModel's prefix stands before the event's class name, which keeps model events apart from
  // the "spec" entries in the same log.
  EXPECT_EQ(std::count(_log.begin(), _log.end(), "model ZYLModify"), 1);
}

TEST_F(SceneExtensions, RemovingASceneTellsItsContainerFirstAndTakesItsRootAndCamera) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(scene->GetSceneRoot() && scene->GetSceneCamera());
  ZYLIContainer_var products = Container("ZYLWorkSceneProdContainer");
  ASSERT_TRUE(products);
  // Counts afresh at each call, so the callback below can use it to see the container as it is at
  // the moment of the notification.
  auto count = [](const ZYLIContainer_var& iContainer, const char* iType) {
    return ZYLCameraListMembers(iContainer.Get(), iType).size();
  };
  const size_t rootsBefore = count(products, "ZYLIProduct");
  const size_t camerasBefore = count(ScenesContainer(), "ZYLICamera");
  ASSERT_GT(rootsBefore, 0u);
  // Starts at 0 while rootsBefore is known to be above 0, so the equality checked after the
  // removal also proves that the delete notification arrived.
  size_t rootsAtDelete = 0;
  ZYLIModelEvents_var containerEvents(ScenesContainer().Get());
  ASSERT_TRUE(containerEvents);
  ZYLModelDispatcher* dispatcher = containerEvents->GetDispatcher();
  // The callback holds references to locals of this test, so the removal has to happen while they
  // are in scope.
  dispatcher->GetCallbackManager()->AddCallback(
      dispatcher->GetConnexion(), [&](const char*, void*, ZYLNotification* iN, void*, ZYLCallback) {
        if (iN && iN->IsAKindOf("ZYLDelete")) rootsAtDelete = count(products, "ZYLIProduct");
      });
  LifeCycleObject_var(scene.Get())->remove(0);
  EXPECT_EQ(rootsAtDelete, rootsBefore) << "the delete notification goes before the root is removed";
  EXPECT_TRUE(SceneNames().empty());
  // Only a drop is required of the products, whereas the cameras must fall by exactly one.
  EXPECT_LT(count(products, "ZYLIProduct"), rootsBefore);
  EXPECT_EQ(count(ScenesContainer(), "ZYLICamera"), camerasBefore - 1) << "the scene's camera goes with it";
}

TEST_F(SceneExtensions, TheSubMenuIsANewChainAtEachRequest) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIContextualSubMenu_var menu(scene.Get());
  ASSERT_TRUE(menu);
  // Asked twice because a chain that was kept and extended would list six names the second time
  // instead of three.
  for (int request = 0; request < 2; ++request) {
    std::vector<std::string> names;
    for (ZYLCmdAccess* entry = menu->GetContextualSubMenu(); entry; entry = entry->GetNext()) {
      names.push_back(entry->GetName().CastToCharPtr());
      EXPECT_EQ(entry->GetAccessPersistence(), 2);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"EditScene", "Separator1", "SceneApply"}));
  }
  // Two steps along a fresh chain, past EditScene and Separator1, lead to the third entry.
  auto* apply = dynamic_cast<ZYLCmdStarter*>(menu->GetContextualSubMenu()->GetNext()->GetNext());
  ASSERT_NE(apply, nullptr);
  EXPECT_STREQ(apply->GetAccessCommand().CastToCharPtr(), "SceneApply");
}

TEST(SceneSelectShow, ARequestGoesToTheNearestHandlerAboveWithThePathCutAboveTheObject) {
  ZYLHandler<SceneExtensionsTestShow> handler = ZYLMake<SceneExtensionsTestShow>();
  ZYLHandler<SceneExtensionsTestViewerObject> object = ZYLMake<SceneExtensionsTestViewerObject>();
  ZYLHandler<SceneExtensionsTestViewerObject> leaf = ZYLMake<SceneExtensionsTestViewerObject>();
  ZYLIWorkSceneSelectShow_var master(object.Get());
  ASSERT_TRUE(master);
  // The master answers with its own interface and not ZYLISelectShow, the one that the handler
  // above it answers with.
  EXPECT_TRUE(master->GetSelectShowIID() == ZYLIWorkSceneSelectShow::ClassId());
  SceneExtensionsTestShow::Sizes().clear();

  // The path runs from the handler through the object to the leaf, three elements in all.
  ZYLPathElement path(handler.Get());
  path.AddChildElement(object.Get());
  path.AddChildElement(leaf.Get());
  EXPECT_EQ(master->SelectShow(&path), 7);
  // The cut drops the object and everything below it: of the three elements only the handler is
  // left, so it records a size of 1.
  EXPECT_EQ(SceneExtensionsTestShow::Sizes(), (std::vector<int>{1}));
  EXPECT_EQ(path.GetSize(), 3) << "the given path is left whole";

  // Nothing above the object handles select/show.
  ZYLPathElement alone(object.Get());
  // Here the handler stands below the object. The search goes only upwards, so it is not asked and
  // the answer is 0, the same as for a null path.
  alone.AddChildElement(handler.Get());
  EXPECT_EQ(master->SelectShow(&alone), 0);
  EXPECT_EQ(master->SelectShow(nullptr), 0);
}

TEST(SceneEvents, SceneActivatedNamesItsNotificationClass) {
  // Compares the characters, not the pointers, so the name may be built in any storage.
  EXPECT_STREQ(ZYLWorkSceneEvents::SCENE_ACTIVATED(), "ZYLWorkSceneEventsSCENE_ACTIVATEDEvt");
}

}  // namespace
