// The products of a shown scene: what a select-move in the scene moves, and
// the reset command, which puts the selected scene products and their
// children back at their counterparts' placements in the product structure.
#include "ProductScenesFixture.h"
#include "ZYLIMovable.h"
#include "ZYLISelectMove3D.h"
#include "ZYLPathElement.h"
#include "ZYLProduct.h"
#include "ZYLStateEngine.h"
#include "ZYLWorkSceneProducts.h"
#include "ZYLWorkSceneVisu.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using product_scenes_test::ProductScenes;

ZYLMathTransformation SceneProductsTestShift(double iX) {
  const double coefficients[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, iX, 0, 0};
  return ZYLMathTransformation(coefficients);
}

class SceneProducts : public ProductScenes {
 protected:
  void TearDown() override {
    ZYLStateEngine::Reset();
    ProductScenes::TearDown();
  }
  static void Place(ZYLBaseUnknown* iProduct, double iX) {
    ZYLIMovable_var movable(iProduct);
    ASSERT_TRUE(movable);
    movable->SetPosition(SceneProductsTestShift(iX), ZYLIMovable_var());
  }
  static ZYLMathTransformation Position(ZYLBaseUnknown* iProduct) {
    ZYLIMovable_var movable(iProduct);
    return movable ? movable->GetPosition(ZYLIMovable_var()) : ZYLMathTransformation();
  }
  // The scene root's child product of that name.
  static ZYLIProduct_var Child(const ZYLIWorkScene_var& iScene, const char* iName) {
    ZYLIProduct_var root(iScene->GetSceneRoot().Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(root ? root->GetChildren("ZYLIProduct") : nullptr);
    if (children)
      for (const ZYLBaseUnknown_var& child : *children)
        if (FeatureName(child.Get()) == iName) return ZYLIProduct_var(child.Get());
    return ZYLIProduct_var();
  }
  // Runs the reset command on the products of the paths selected before.
  static int Reset(const std::vector<ZYLHandler<ZYLPathElement>>& iSelected) {
    std::vector<ZYLBaseUnknown*> paths;
    for (const ZYLHandler<ZYLPathElement>& path : iSelected) paths.push_back(path.Get());
    ZYLFrameDriver::Editor()->GetCSO()->SetElements(paths);
    ZYLStateCommand* command = fctCreateZYLWorkSceneResetCmd();
    ZYLHandler<ZYLStateCommand> held(command);
    ZYLStateEngine::StartCommand(command);
    return command->GetEndType();
  }
};

TEST_F(SceneProducts, ASelectMoveInASceneMovesThePathsProduct) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLISelectMoveSelector_var selector(scene.Get());
  ASSERT_TRUE(selector);
  ZYLIProduct_var part = Child(scene, "Part1");
  ASSERT_TRUE(part);
  ZYLPathElement path(scene->GetImpl(0));
  path.AddChildElement(scene->GetSceneRoot()->GetImpl(0));
  path.AddChildElement(part->GetImpl(0));
  ZYLBaseUnknown* moved = nullptr;
  ASSERT_EQ(selector->GetObjectToMove(&path, &moved), S_OK);
  ZYLBaseUnknown_var held(moved, ZYLAdopt);
  EXPECT_EQ(held->IsEqual(part.Get()), 1);

  ZYLPathElement withoutProduct(scene->GetImpl(0));
  ZYLBaseUnknown* untouched = reinterpret_cast<ZYLBaseUnknown*>(&withoutProduct);
  EXPECT_EQ(selector->GetObjectToMove(&withoutProduct, &untouched), E_FAIL);
  EXPECT_EQ(untouched, reinterpret_cast<ZYLBaseUnknown*>(&withoutProduct));
}

TEST_F(SceneProducts, ResetPutsTheSelectedProductsAndTheirChildrenBackAndEnds) {
  Place(_root.Get(), 1.0);
  Place(_part1.Get(), 2.0);
  Place(_sub.Get(), 3.0);
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLBaseUnknown* sceneRoot = scene->GetSceneRoot()->GetImpl(0);
  ZYLIProduct_var part1 = Child(scene, "Part1");
  ZYLIProduct_var sub = Child(scene, "Sub");
  ASSERT_TRUE(part1 && sub);
  // Moved in the scene only.
  for (ZYLBaseUnknown* product : {sceneRoot, static_cast<ZYLBaseUnknown*>(part1.Get()), static_cast<ZYLBaseUnknown*>(sub.Get())})
    Place(product, 50.0);
  EXPECT_EQ(Position(_part1.Get()), SceneProductsTestShift(2.0));

  // The scene's root has no father: it takes the document root product's
  // placement, and its children their counterparts'.
  ZYLHandler<ZYLPathElement> rootPath = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
  rootPath->AddChildElement(sceneRoot);
  EXPECT_EQ(Reset({rootPath}), ZYLStateEndOK);
  EXPECT_EQ(Position(sceneRoot), SceneProductsTestShift(1.0));
  EXPECT_EQ(Position(part1.Get()), SceneProductsTestShift(2.0));
  EXPECT_EQ(Position(sub.Get()), SceneProductsTestShift(3.0));
  // The product structure is left as it was.
  EXPECT_EQ(Position(_root.Get()), SceneProductsTestShift(1.0));
  EXPECT_EQ(Position(_part2.Get()), ZYLMathTransformation());
}

// A list kept from one walk to the next holds only the children of the
// product last listed, in their order, whatever it held before.
TEST_F(SceneProducts, ChildFeaturesIntoAKeptListReplaceWhatItHeld) {
  ZYLListPtrZYLSpecObject kept = ZYLProduct::ChildFeatures(Feature(_root.Get()));
  ASSERT_EQ(kept.Size(), 3);
  ZYLProduct::ChildFeatures(Feature(_part1.Get()), kept);
  EXPECT_EQ(kept.Size(), 0);
  ZYLProduct::ChildFeatures(Feature(_root.Get()), kept);
  ZYLProduct::ChildFeatures(Feature(_root.Get()), kept);
  ASSERT_EQ(kept.Size(), 3);
  EXPECT_EQ(kept[1], Feature(_part1.Get()));
  EXPECT_EQ(kept[2], Feature(_part2.Get()));
  EXPECT_EQ(kept[3], Feature(_sub.Get()));
  ZYLProduct::ChildFeatures(nullptr, kept);
  EXPECT_EQ(kept.Size(), 0);
}

// Children by interface name, of the first level or of all (each product
// before its own): the products answer an interface they have; no name
// gives every child; a name that is no interface gives none.
TEST_F(SceneProducts, ChildrenByInterfaceNameAnswerThatInterfaceOrNothing) {
  ZYLIProduct_var(ZYLPrdAddProduct(_sub, "Bolt"), ZYLAdopt);
  struct Case {
    const char* _interface;
    int _allLevels;
    std::vector<std::string> _names;
  };
  const std::vector<std::string> first = {"Part1", "Part2", "Sub"};
  const std::vector<std::string> all = {"Part1", "Part2", "Sub", "Bolt"};
  const Case cases[] = {{"ZYLIProduct", 0, first}, {"ZYLIProduct", 1, all},    {nullptr, 1, all},
                        {"", 0, first},            {"ZYLNoSuchInterface", 1, {}}, {"ZYLSpecObject", 0, {}}};
  for (const Case& c : cases) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren(c._interface, c._allLevels));
    ASSERT_TRUE(children);
    std::vector<std::string> names;
    for (const ZYLBaseUnknown_var& child : *children) {
      names.push_back(FeatureName(child.Get()));
      if (c._interface && *c._interface) {
        EXPECT_TRUE(ZYLIProduct_var(child.Get())) << c._interface;
      }
    }
    EXPECT_EQ(names, c._names) << (c._interface ? c._interface : "(none)") << " " << c._allLevels;
  }
}

// Either interface handle of a product leads to its one product extension,
// whose placement is the one ZYLIMovable reads and writes; a feature, a
// scene and null lead to none (their placements go through ZYLIMovable).
TEST_F(SceneProducts, AProductsHandlesLeadToTheExtensionThatMovesIt) {
  ZYLIMovable_var movable(_part1.Get());
  ASSERT_TRUE(movable);
  ZYLProduct* product = ZYLProduct::Of(_part1.Get());
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(ZYLProduct::Of(movable.Get()), product);
  EXPECT_NE(ZYLProduct::Of(_part2.Get()), product);
  Place(movable.Get(), 4.0);
  EXPECT_EQ(product->GetPosition(ZYLIMovable_var(), nullptr, 1), SceneProductsTestShift(4.0));
  product->SetPosition(SceneProductsTestShift(-2.5), ZYLIMovable_var(), nullptr, 1);
  EXPECT_EQ(Position(_part1.Get()), SceneProductsTestShift(-2.5));
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(scene);
  for (ZYLBaseUnknown* other : {static_cast<ZYLBaseUnknown*>(Feature(_part1.Get())),
                                static_cast<ZYLBaseUnknown*>(scene.Get()), static_cast<ZYLBaseUnknown*>(nullptr)})
    EXPECT_EQ(ZYLProduct::Of(other), nullptr);
}

// Resets one after the other, of different scenes and products, each find
// their own counterparts (nothing listed by one is left for the next).
TEST_F(SceneProducts, ResetsOneAfterTheOtherEachTakeTheirOwnCounterparts) {
  Place(_part1.Get(), 2.0);
  Place(_part2.Get(), 4.0);
  ZYLIWorkScene_var first = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var second = Create(ZYLBaseUnknown_var(_root.Get()));
  for (const ZYLIWorkScene_var& scene : {first, second}) {
    SCOPED_TRACE(scene == first ? "first" : "second");
    ZYLIProduct_var part1 = Child(scene, "Part1");
    ZYLIProduct_var part2 = Child(scene, "Part2");
    ASSERT_TRUE(part1 && part2);
    Place(part1.Get(), 70.0);
    Place(part2.Get(), 80.0);
    ZYLHandler<ZYLPathElement> path = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
    path->AddChildElement(scene->GetSceneRoot()->GetImpl(0));
    path->AddChildElement(part2->GetImpl(0));
    EXPECT_EQ(Reset({path}), ZYLStateEndOK);
    EXPECT_EQ(Position(part2.Get()), SceneProductsTestShift(4.0));
    EXPECT_EQ(Position(part1.Get()), SceneProductsTestShift(70.0));
    ZYLHandler<ZYLPathElement> rootPath = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
    rootPath->AddChildElement(scene->GetSceneRoot()->GetImpl(0));
    EXPECT_EQ(Reset({rootPath}), ZYLStateEndOK);
    EXPECT_EQ(Position(part1.Get()), SceneProductsTestShift(2.0));
    EXPECT_EQ(Position(part2.Get()), SceneProductsTestShift(4.0));
  }
}

TEST_F(SceneProducts, ResetOfAChildTakesItsCounterpartAndLeavesTheRest) {
  Place(_sub.Get(), 3.0);
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLBaseUnknown* sceneRoot = scene->GetSceneRoot()->GetImpl(0);
  ZYLIProduct_var sub = Child(scene, "Sub");
  ZYLIProduct_var part2 = Child(scene, "Part2");
  Place(sub.Get(), 9.0);
  Place(part2.Get(), 9.0);
  Place(sceneRoot, 9.0);
  ZYLHandler<ZYLPathElement> subPath = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
  subPath->AddChildElement(sceneRoot);
  subPath->AddChildElement(sub->GetImpl(0));
  EXPECT_EQ(Reset({subPath}), ZYLStateEndOK);
  EXPECT_EQ(Position(sub.Get()), SceneProductsTestShift(3.0));
  EXPECT_EQ(Position(part2.Get()), SceneProductsTestShift(9.0));
  EXPECT_EQ(Position(sceneRoot), SceneProductsTestShift(9.0));
  // Only once: the command does not restart.
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(SceneProducts, ResetOfASubProductPutsItsChildrenAtTheirOwnCounterparts) {
  // Sub holds two children; one shares its name with a part of the root.
  ZYLIProduct_var leaf(ZYLPrdAddProduct(_sub, "Leaf"), ZYLAdopt);
  ZYLIProduct_var namesake(ZYLPrdAddProduct(_sub, "Part1"), ZYLAdopt);
  ASSERT_TRUE(leaf && namesake);
  Place(_sub.Get(), 3.0);
  Place(leaf.Get(), 4.0);
  Place(namesake.Get(), 5.0);
  Place(_part1.Get(), 6.0);
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIProduct_var sub = Child(scene, "Sub");
  ASSERT_TRUE(sub);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(sub->GetChildren("ZYLIProduct"));
  ASSERT_TRUE(children && children->Size() == 2);
  ZYLBaseUnknown* sceneLeaf = (*children)[1]->GetImpl(0);
  ZYLBaseUnknown* sceneNamesake = (*children)[2]->GetImpl(0);
  for (ZYLBaseUnknown* product : {static_cast<ZYLBaseUnknown*>(sub.Get()), sceneLeaf, sceneNamesake})
    Place(product, 50.0);
  ZYLHandler<ZYLPathElement> subPath = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
  subPath->AddChildElement(scene->GetSceneRoot()->GetImpl(0));
  subPath->AddChildElement(sub->GetImpl(0));
  EXPECT_EQ(Reset({subPath}), ZYLStateEndOK);
  EXPECT_EQ(Position(sub.Get()), SceneProductsTestShift(3.0));
  EXPECT_EQ(Position(sceneLeaf), SceneProductsTestShift(4.0));
  EXPECT_EQ(Position(sceneNamesake), SceneProductsTestShift(5.0));
}

TEST_F(SceneProducts, AScenesProductsAreDrawnThroughTheSceneVisualisation) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene3DGeoVisu_var visu(scene->GetSceneRoot().Get());
  ASSERT_TRUE(visu);
  ZYLHandler<ZYLRep> rep(visu->BuildRep(), ZYLAdopt);
  auto* bag = dynamic_cast<ZYL3DBagRep*>(rep.Get());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetOwner(), scene->GetSceneRoot()->GetImpl(0));
  EXPECT_EQ(bag->GetChildCount(), 3);
}

}  // namespace
