// The search and the UI activation of a work scene: without a current
// scene the default search; with one, the scene's own tree, a hand-over to
// another scene's own search, selection searches and empty results; the
// scene workshop's names, switches on activation and deactivation, and the
// scene's contextual menu.
#include "ProductScenesFixture.h"
#include "ZYLApplicationFrame.h"
#include "ZYLISearch.h"
#include "ZYLIUIActivate.h"
#include "ZYLWorkSceneUIActivate.h"

#include <string>
#include <vector>

namespace {
using product_scenes_test::ProductScenes;

class SceneSearch : public ProductScenes {
 protected:
  // The feature names of the paths of a search result, top first, joined
  // by "/"; "null" for no result.
  static std::vector<std::string> SceneSearchTestPaths(ZYLSO* iResult);
};

std::vector<std::string> SceneSearch::SceneSearchTestPaths(ZYLSO* iResult) {
  ZYLHandler<ZYLSO> owned(iResult, ZYLAdopt);
  if (!owned) return {"null"};
  std::vector<std::string> paths;
  for (int i = 1; i <= owned->GetSize(); ++i) {
    auto* path = dynamic_cast<ZYLPathElement*>(owned->GetElement(i));
    std::string text;
    for (int j = 1; path && j <= path->GetSize(); ++j) {
      if (j > 1) text += '/';
      const std::string name = FeatureName(path->GetElement(j));
      text += name.empty() ? "?" : name;
    }
    paths.push_back(text);
  }
  return paths;
}

TEST_F(SceneSearch, WithoutACurrentSceneItIsTheDefaultSearch) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(scene);
  ZYLISearch_var search(scene.Get());
  ASSERT_TRUE(search);
  ZYLHandler<ZYLSearchCriteria> all(new ZYLSearchCriteria(), ZYLAdopt);
  ZYLHandler<ZYLSearchContext> context(new ZYLSearchContext(), ZYLAdopt);
  ZYLPathElement path(_root.Get());
  ZYLExtISearch plain;
  // The default search on the scene: the scene is a leaf of the ordinary
  // tree, found below the given path, which is kept.
  EXPECT_EQ(SceneSearchTestPaths(search->Search(path, context, all)), (std::vector<std::string>{"Root/Scene1"}));
  EXPECT_EQ(path.GetSize(), 1);
}

TEST_F(SceneSearch, ACurrentSceneIsSearchedThroughItsOwnTree) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(scene);
  Scenes()->SwitchScene(ZYLIWorkScene_var(), scene);
  ASSERT_TRUE(Scenes()->GetCurrentScene());
  ZYLISearch_var search(scene.Get());
  ZYLHandler<ZYLSearchContext> context(new ZYLSearchContext(), ZYLAdopt);
  struct Case {
    const char* kind;
    std::vector<std::string> paths;
  };
  const std::vector<Case> cases = {
      {"", {"Scene1", "Scene1/Root", "Scene1/Root/Part1", "Scene1/Root/Part2", "Scene1/Root/Sub"}},
      {"ZYLWorkSceneFeat", {"Scene1"}},
      // Nothing found answers null, never an empty set.
      {"NoSuchKind", {"null"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ZYLHandler<ZYLSearchCriteria> criteria(new ZYLSearchCriteria(c.kind), ZYLAdopt);
    ZYLPathElement path(_root.Get());
    EXPECT_EQ(SceneSearchTestPaths(search->Search(path, context, criteria)), c.paths);
    // The path the frame walked to the scene is emptied.
    EXPECT_EQ(path.GetSize(), 0);
  }
}

TEST_F(SceneSearch, ASelectedSceneHandsOverToItsOwnSearch) {
  ZYLIWorkScene_var first = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var second = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(first && second);
  Scenes()->SwitchScene(ZYLIWorkScene_var(), first);
  ZYLISearch_var search(first.Get());
  ZYLHandler<ZYLSearchCriteria> all(new ZYLSearchCriteria(), ZYLAdopt);
  // Selection Root/Scene2: the second scene matches, can be activated and
  // has its own search, which replaces it by its own tree.
  ZYLPathElement selected(_root.Get());
  selected.AddChildElement(second.Get());
  ZYLHandler<ZYLSearchContext> fromSelection(
      new ZYLSearchContext(ZYLSearchContext::kScopeSelection, &selected), ZYLAdopt);
  ZYLPathElement path;
  EXPECT_EQ(SceneSearchTestPaths(search->Search(path, fromSelection, all)),
            (std::vector<std::string>{"Scene2", "Scene2/Root", "Scene2/Root/Part1", "Scene2/Root/Part2",
                                      "Scene2/Root/Sub"}));
  // A selection search without a selection finds nothing.
  ZYLHandler<ZYLSearchContext> noSelection(new ZYLSearchContext(ZYLSearchContext::kScopeSelection), ZYLAdopt);
  EXPECT_EQ(SceneSearchTestPaths(search->Search(path, noSelection, all)), (std::vector<std::string>{"null"}));
}

using SceneActivate = ProductScenes;

TEST_F(SceneActivate, ActivationSwitchesToTheSceneAndDeactivationBackToTheProduct) {
  ZYLIWorkScene_var first = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var second = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(first && second);
  for (const ZYLIWorkScene_var& scene : {first, second}) {
    ZYLIUIActivate_var activate(scene.Get());
    ASSERT_TRUE(activate);
    EXPECT_EQ(std::string(activate->GetWorkshop().CastToCharPtr()), "ZODScene");
    EXPECT_EQ(std::string(activate->GetDefaultCommand().CastToCharPtr()), "SelectHeader");
  }
  ZYLPathElement path(_root.Get());
  path.AddChildElement(first.Get());
  ZYLIUIActivate_var(first.Get())->UIActivate(path);
  EXPECT_TRUE(Scenes()->GetCurrentScene() && Scenes()->GetCurrentScene()->IsEqual(first.Get()));
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->GetUIActiveObject().IsSamePath(path));
  // From one scene straight to another.
  ZYLIUIActivate_var(second.Get())->UIActivate(path);
  EXPECT_TRUE(Scenes()->GetCurrentScene() && Scenes()->GetCurrentScene()->IsEqual(second.Get()));
  // Deactivating a scene that is not current still returns to the product.
  ZYLIUIActivate_var(first.Get())->UIDeactivate();
  EXPECT_FALSE(Scenes()->GetCurrentScene());
  EXPECT_EQ(editor->GetUIActiveObject().GetSize(), 0);
}

// The names of a chain of entries, a sub-menu's children in brackets.
std::string SceneActivateTestChain(const ZYLCmdAccess* iEntry) {
  std::string text;
  for (; iEntry; iEntry = iEntry->GetNext()) {
    if (!text.empty()) text += ' ';
    text += iEntry->GetName().CastToCharPtr();
    if (!iEntry->GetChildren().empty()) text += "[" + SceneActivateTestChain(iEntry->GetChildren().front().get()) + "]";
    EXPECT_EQ(iEntry->GetAccessPersistence(), 2);
  }
  return text;
}

TEST_F(SceneActivate, TheContextualMenuHoldsTheRepresentationEntries) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIUIActivate_var activate(scene.Get());
  ASSERT_TRUE(activate);
  // Asked twice: the first menu goes with its chains (ASan).
  ASSERT_NE(activate->GetContextualMenu(), nullptr);
  ZYLCmdContainer* menu = activate->GetContextualMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetChildren().size(), 2u);
  const ZYLCmdAccess* properties = menu->GetChildren()[0].get();
  EXPECT_EQ(std::string(properties->GetPosition().CastToCharPtr()), "Properties");
  EXPECT_EQ(SceneActivateTestChain(properties),
            "SeparatorScene PrdMultiRep ActivationDisplay[AsmActRep AsmDesactRep AsmActRepInside AsmDesactRepInside] "
            "SeparatorScene1 InOutDisplay[InSide OutSide AllSide]");
  const ZYLCmdAccess* activation = menu->GetChildren()[1].get();
  EXPECT_EQ(std::string(activation->GetPosition().CastToCharPtr()), "UIActivation");
  EXPECT_EQ(SceneActivateTestChain(activation), "AsmActRepInside");
  auto* starter = dynamic_cast<const ZYLCmdStarter*>(activation);
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(std::string(starter->GetAccessCommand().CastToCharPtr()), "AsmActRepInside");
}

}  // namespace
