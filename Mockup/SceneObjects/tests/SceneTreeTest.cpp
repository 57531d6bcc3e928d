// Scenes in the feature tree: a leaf named by the scene in ordinary
// trees; while shown, the scene above its own products, which leave out
// their connection and relation containers; the scene node's icon and mark;
// the property editors of a scene.
#include "ProductScenesFixture.h"
#include "ZYLGraphDriver.h"
#include "ZYLGraphNode.h"
#include "ZYLIPrdNavigate.h"
#include "ZYLIRootProperties.h"
#include "ZYLNavigBox.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLWorkSceneTree.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using product_scenes_test::ProductScenes;
using camera_test::Text;

std::vector<std::string> SceneTreeTestNames(ZYLListValZYLUnicodeString* iTexts) {
  std::unique_ptr<ZYLListValZYLUnicodeString> owned(iTexts);
  std::vector<std::string> names;
  if (!owned) return {"null"};
  for (const ZYLUnicodeString& text : *owned) names.push_back(Text(text));
  return names;
}

// The first text of each child through the scene navigation ("empty" for
// an empty entry).
std::vector<std::string> SceneTreeTestChildren(ZYLListValZYLBaseUnknown_var* iChildren) {
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> owned(iChildren);
  if (!owned) return {"null"};
  std::vector<std::string> names;
  for (const ZYLBaseUnknown_var& child : *owned) {
    ZYLIWorkSceneNavigate_var navigation(child.Get());
    std::unique_ptr<ZYLListValZYLUnicodeString> ids(navigation ? navigation->GetIdentificators() : nullptr);
    names.push_back(ids && ids->Size() ? Text((*ids)[1]) : "empty");
  }
  return names;
}

using SceneTree = ProductScenes;

TEST_F(SceneTree, AShownSceneHasItsProductsBelowItElsewhereItIsALeaf) {
  ZYLIWorkScene_var first = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(scene);
  for (ZYLBaseUnknown_var navigation :
       {ZYLBaseUnknown_var(ZYLINavigateObject_var(scene.Get()).Get()),
        ZYLBaseUnknown_var(ZYLIPrdNavigateObject_var(scene.Get()).Get())}) {
    ZYLINavigateObject* plain = dynamic_cast<ZYLINavigateObject*>(navigation.Get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(SceneTreeTestNames(plain->GetIdentificators()), (std::vector<std::string>{"Scene2"}));
    EXPECT_EQ(plain->GetChildren(), nullptr);
  }
  ZYLIWorkSceneNavigate_var shown(scene.Get());
  ASSERT_TRUE(shown);
  EXPECT_EQ(SceneTreeTestNames(shown->GetIdentificators()), (std::vector<std::string>{"Scene2"}));
  EXPECT_EQ(SceneTreeTestChildren(shown->GetChildren()), (std::vector<std::string>{"Root"}));
  // Below the scene, its own copy of the product with its children.
  ZYLIWorkSceneNavigate_var root(scene->GetSceneRoot().Get());
  ASSERT_TRUE(root);
  EXPECT_EQ(SceneTreeTestChildren(root->GetChildren()), (std::vector<std::string>{"Part1", "Part2", "Sub"}));
  // Without root: one empty entry.
  scene->SetSceneRoot(NULL_var);
  EXPECT_EQ(SceneTreeTestChildren(shown->GetChildren()), (std::vector<std::string>{"empty"}));
}

TEST_F(SceneTree, ConnectionAndRelationContainersStayOutOfAShownScene) {
  ZYLSpecObject* root = Feature(_root.Get());
  ZYLFeatContainer* features = root->GetFeatContainer();
  ZYLSpecAttribute* children = root->GetAttrKeyPtr(ZYLUnicodeString("Children"));
  ASSERT_NE(children, nullptr);
  for (const char* type : {"PrdConnectionsContainer", "RelationSet"}) {
    ZYLISpecObject_var startup(CreateStartUp(ZYLUnicodeString(type), ZYLUnicodeString(type), "ZYLISpecObject", features),
                               ZYLAdopt);
    ASSERT_TRUE(startup);
    root->SetSpecObject(children, startup->GetSpecObject()->Instanciate(ZYLUnicodeString(type), features));
  }
  ZYLIProduct_var last(ZYLPrdAddProduct(_root, "Last"), ZYLAdopt);
  ZYLIWorkSceneNavigate_var navigation(_root.Get());
  ASSERT_TRUE(navigation);
  EXPECT_EQ(SceneTreeTestChildren(navigation->GetChildren()),
            (std::vector<std::string>{"Part1", "Part2", "Sub", "Last"}));
  // The product itself keeps them.
  EXPECT_EQ(_root->GetChildrenCount(), 6);
}

TEST_F(SceneTree, TheSceneNodeShowsItsIconItsActivationMarkAndTheSceneNamesItsEditors) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLNavigBox* box = ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetTreeBox();
  box->AddRoot(ZYLBaseUnknown_var(scene->GetImpl(0)));
  ZYLGraphNode* node = ZYLGraphDriver::Find(box->GetGraphContainer(), "Scene1");
  ASSERT_NE(node, nullptr);
  ZYLGraphDriver::Expand(node);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(node), std::vector<std::string>{});
  EXPECT_EQ(Text(node->GetIconName()), "I_ReferenceScreen");
  EXPECT_EQ(node->GetActivationMark(), 0);
  // The scene UI-activated (a scene answers the UI activation): marked; the
  // mark is cleared when another scene is UI-active.
  ZYLPathElement active(_document);
  active.AddChildElement(scene->GetImpl(0));
  ZYLFrameDriver::Editor()->SetUIActiveObject(active);
  ZYLGraphDriver::Expand(node);
  EXPECT_EQ(node->GetActivationMark(), 1);
  ZYLIWorkScene_var other = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLPathElement otherActive(_document);
  otherActive.AddChildElement(other->GetImpl(0));
  ZYLFrameDriver::Editor()->SetUIActiveObject(otherActive);
  ZYLGraphDriver::Expand(node);
  EXPECT_EQ(node->GetActivationMark(), 0);

  ZYLIRootProperties_var properties(scene.Get());
  ASSERT_TRUE(properties);
  ZYLListValZYLString editors = properties->GetListOfEditors();
  ASSERT_EQ(editors.Size(), 2);
  EXPECT_STREQ(editors[1].CastToCharPtr(), "ZYLFeatPropEditor");
  EXPECT_STREQ(editors[2].CastToCharPtr(), "ZYLGraphicPropertiesEditor");
}

}  // namespace
