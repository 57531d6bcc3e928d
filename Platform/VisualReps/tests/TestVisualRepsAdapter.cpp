// The visualisation adapter's operations around its rep: graphic attributes
// and their propagation down a bag's tree, highlight, rep paths, pick
// decoding, and what each answers for an object that has no rep.
#include "ZYLIVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLViewer.h"

#include <gtest/gtest.h>

// A model object whose rep is a bag: a point, and a bag holding a point.
// With _empty set it has no rep at all.
class TestVisuGroup : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Read when BuildRep runs, so a test sets it before asking for the rep.
  bool _empty = false;
};
class TestVisuGroupVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  // The fixed shape is a bag with a point at index 0 and an inner bag at index 1, whose own index
  // 0 is another point. TestVisuDeepest relies on these indices, so change both together.
  ZYLRep* BuildRep() override {
    // The unchecked cast holds because this class is declared below as an extension of
    // TestVisuGroup alone.
    if (static_cast<TestVisuGroup*>(GetImpl(0))->_empty) return nullptr;
    auto* bag = new ZYL3DBagRep();
    bag->AddChild(ZYLMake<ZYL3DPointRep>());
    auto inner = ZYLMake<ZYL3DBagRep>();
    inner->AddChild(ZYLMake<ZYL3DPointRep>());
    bag->AddChild(inner);
    // The bag's first reference goes to the caller, which is why a test calling BuildRep directly
    // adopts the result.
    return bag;
  }
};
ZYLImplementClass(TestVisuGroup, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualRepsTests");
ZYLImplementClass(TestVisuGroupVisu, ZYLExtIVisu, ZYLDataExtension, "TestVisuGroup", "VisualRepsTests");

namespace {
// The point at the bottom of the group's tree.
ZYLRep* TestVisuDeepest(ZYLRep* iRep) {
  // A null rep or another tree shape ends in null rather than a crash, as dynamic_cast of null is
  // null; callers check for that first.
  auto* bag = dynamic_cast<ZYL3DBagRep*>(iRep);
  auto* inner = bag ? dynamic_cast<ZYL3DBagRep*>(bag->GetChild(1)) : nullptr;
  return inner ? inner->GetChild(0) : nullptr;
}
}  // namespace

TEST(VisualRepsAdapter, ATwoArgumentShowModeReachesTheWholeTreeOnlyWhenAsked) {
  auto group = ZYLMake<TestVisuGroup>();
  ZYLRep* rep = ZYLI3DGeoVisu_var(group)->GetRep();
  ASSERT_NE(TestVisuDeepest(rep), nullptr);
  rep->SetShowMode(ZYLShowStateHidden, 0);
  EXPECT_EQ(rep->GetShowMode(), ZYLShowStateHidden);
  // The deepest point still has its initial mode: with 0 as second argument, only the bag itself
  // changes.
  EXPECT_EQ(TestVisuDeepest(rep)->GetShowMode(), ZYLShowStateShown);
  rep->SetShowMode(ZYLShowStateShownNoCount, 1);
  EXPECT_EQ(TestVisuDeepest(rep)->GetShowMode(), ZYLShowStateShownNoCount);
  // With one argument the children are left alone. The point keeps ShownNoCount from the step
  // before, which differs from Shown, so a mode passed down would be noticed.
  rep->SetShowMode(ZYLShowStateShown);
  EXPECT_EQ(TestVisuDeepest(rep)->GetShowMode(), ZYLShowStateShownNoCount);
}

TEST(VisualRepsAdapter, AttributesGoOnTheRepAndPropagateDownItsTree) {
  auto group = ZYLMake<TestVisuGroup>();
  ZYLI3DGeoVisu_var visu(group);
  // GetImpl(1) reaches the extension behind the interface, since the attribute operations are
  // called on ZYLExtIVisu; GetImpl(0), used in BuildRep, is the model object.
  auto* adapter = dynamic_cast<ZYLExtIVisu*>(visu->GetImpl(1));
  ASSERT_NE(adapter, nullptr);
  ZYLGraphicAttributeSet set;
  set._color = {10, 20, 30};
  set._lineType = 4;
  set._thickness = 2;
  set._show = ZYLShowStateHidden;
  ASSERT_EQ(adapter->SetGraphicAttribut(set), S_OK);
  ZYLRep* rep = visu->GiveRep();
  ASSERT_EQ(rep, visu->GetRep());
  // Only three colour components were given; the fourth reads back as 255.
  EXPECT_EQ(rep->GetColor(), (ZYLRepColor{10, 20, 30, 255}));
  EXPECT_EQ(rep->GetLineType(), 4);
  EXPECT_EQ(TestVisuDeepest(rep)->GetLineType(), 0);  // not passed down yet

  // Setting attributes touches the top rep only; this second call carries them through the inner
  // bag to the deepest point.
  ASSERT_EQ(adapter->PropagateAttribut(), S_OK);
  ZYLRep* deepest = TestVisuDeepest(rep);
  EXPECT_EQ(deepest->GetColor(), (ZYLRepColor{10, 20, 30, 255}));
  EXPECT_EQ(deepest->GetThickness(), 2);
  EXPECT_EQ(deepest->GetShowMode(), ZYLShowStateHidden);

  EXPECT_EQ(adapter->SetGraphicAttribut(nullptr, set), E_INVALIDARG);
  EXPECT_EQ(adapter->SetGraphicMaterial("Steel"), S_OK);
  EXPECT_EQ(adapter->GetGraphicMaterial(), "Steel");
  // A null name clears the material, which then reads back as an empty string, not as an error.
  EXPECT_EQ(adapter->SetGraphicMaterial(nullptr), S_OK);
  EXPECT_EQ(adapter->GetGraphicMaterial(), "");
  EXPECT_EQ(adapter->VisPropertiesMigration(), S_OK);
  EXPECT_TRUE(adapter->GetChildrenList().empty());
}

TEST(VisualRepsAdapter, BuildRepGivesANewRepAndKeepsTheHeldOne) {
  auto group = ZYLMake<TestVisuGroup>();
  ZYLI3DGeoVisu_var visu(group);
  ZYLRep* held = visu->GetRep();
  // Adopting takes over the reference BuildRep returns, so the extra tree is released at the end
  // of the test.
  ZYLHandler<ZYLRep> built(visu->BuildRep(), ZYLAdopt);
  ASSERT_NE(built.Get(), nullptr);
  EXPECT_NE(built.Get(), held);
  EXPECT_EQ(visu->GetRep(), held);
}

TEST(VisualRepsAdapter, HighlightAndRepPathFollowTheObjectsReps) {
  auto top = ZYLMake<TestVisuGroup>();
  auto middle = ZYLMake<ZYLBaseUnknown>();  // no visualisation
  auto leaf = ZYLMake<TestVisuGroup>();
  ZYLPathElement path(top.Get());
  path.AddChildElement(middle.Get());
  path.AddChildElement(leaf.Get());
  ZYLI3DGeoVisu_var visu(leaf);
  ASSERT_EQ(visu->BuildHighlightLook(2, 1), S_OK);
  EXPECT_EQ(visu->GetRep()->GetHighlightMode(), std::make_pair(2, 1));

  std::vector<ZYLRep*> reps;
  ASSERT_EQ(visu->BuildRepPath(path, reps), S_OK);
  // Three path elements give two reps, from top to leaf: the middle object has no visualisation
  // and is skipped without failing the call.
  EXPECT_EQ(reps, (std::vector<ZYLRep*>{ZYLI3DGeoVisu_var(top)->GetRep(), visu->GetRep()}));
}

TEST(VisualRepsAdapter, AnObjectWithoutARepFailsEveryRepOperation) {
  auto empty = ZYLMake<TestVisuGroup>();
  empty->_empty = true;
  ZYLI3DGeoVisu_var visu(empty);
  auto* adapter = dynamic_cast<ZYLExtIVisu*>(visu->GetImpl(1));
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(visu->GiveRep(), nullptr);
  EXPECT_EQ(visu->BuildHighlightLook(1, 0), E_FAIL);
  // Starts with one entry, so finding it empty afterwards proves that a failed BuildRepPath clears
  // the list.
  std::vector<ZYLRep*> reps{nullptr};
  EXPECT_EQ(visu->BuildRepPath(ZYLPathElement(empty.Get()), reps), E_FAIL);
  EXPECT_TRUE(reps.empty());
  EXPECT_EQ(adapter->SetGraphicAttribut(ZYLGraphicAttributeSet{}), E_FAIL);
  EXPECT_EQ(adapter->PropagateAttribut(), E_FAIL);
}

TEST(VisualRepsAdapter, APickDecodesToTheObjectOnlyWhenItHoldsIt) {
  auto picked = ZYLMake<TestVisuGroup>();
  auto other = ZYLMake<TestVisuGroup>();
  auto father = ZYLMake<ZYLBaseUnknown>();
  ZYLPickPath pick;
  pick._path = ZYLMake<ZYLPathElement>(father.Get());
  pick._path->AddChildElement(picked.Get());

  ZYLPathElement decoded;
  // The pick's path is father then picked, yet the decoded path holds one element: the object
  // itself, without its father.
  EXPECT_EQ(ZYLI3DGeoVisu_var(picked)->DecodeGraphic(pick, decoded), 1);
  ASSERT_EQ(decoded.GetSize(), 1);
  EXPECT_EQ(decoded.GetLeaf(), picked.Get());

  // Starts with one element so that a decode returning 0 can be seen to leave the caller's path as
  // it was.
  ZYLPathElement untouched(father.Get());
  EXPECT_EQ(ZYLI3DGeoVisu_var(other)->DecodeGraphic(pick, untouched), 0);
  EXPECT_EQ(untouched.GetSize(), 1);
  // A default pick, whose path was never set, is answered with 0 as well.
  EXPECT_EQ(ZYLI3DGeoVisu_var(picked)->DecodeGraphic(ZYLPickPath{}, untouched), 0);
  EXPECT_EQ(untouched.GetSize(), 1);
}
