// Navigation trees on the headless graph viewer: expansion to the
// controller's depth, children following their objects at transaction end,
// deletions, shared nodes, user actions through the test driver.
#include "ZYLApplication.h"
#include "ZYLCommand.h"
#include "ZYLDictionary.h"
#include "ZYLGraphDriver.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLNotifications.h"
#include "ZYLTreeTestObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The feature modeler's event interface, faked: the controller only asks
// whether an object answers it by name.
class ZYLISpecEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecEvents);

 public:
  virtual const char* GetCreationNotification() = 0;
};
ZYLDeclareHandler(ZYLISpecEvents);
template <class T>
class TIEZYLISpecEvents : public ZYLTie<ZYLISpecEvents, T> {
 public:
  using ZYLTie<ZYLISpecEvents, T>::ZYLTie;
  const char* GetCreationNotification() override { return this->Target()->GetCreationNotification(); }
};
ZYLDefineInterface(ZYLISpecEvents, {0x7e5d0a01, 0x1c2b, 0x4d3e, {0x8f, 0x40, 0x51, 0x62, 0x73, 0x84, 0x95, 0xa6}});

// A feature: a tree object that publishes feature events instead of data events.
class TestFeature : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  explicit TestFeature(const char* iName = "") : _Name(iName ? iName : "") {}
  ZYLListValZYLUnicodeString* GetIdentificators() {
    auto* texts = new ZYLListValZYLUnicodeString;
    texts->Append(ZYLUnicodeString(_Name.c_str()));
    return texts;
  }
  ZYLListValZYLBaseUnknown_var* GetChildren() {
    auto* children = new ZYLListValZYLBaseUnknown_var;
    for (const ZYLBaseUnknown_var& child : _Children) children->Append(child);
    return children;
  }
  const char* GetCreationNotification() { return ZYLCreationNotification::ClassName(); }
  // Publishes a feature notification, this feature as publisher.
  void Send(ZYLNotification* iNotification) {
    GetCallbackManager()->DispatchCallbacks(iNotification->IsA(), iNotification, static_cast<ZYLBaseUnknown*>(this));
  }
  std::string _Name;
  std::vector<ZYLBaseUnknown_var> _Children;
};
ZYLImplementClass(TestFeature, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull", "GraphViewerTests");
ZYLBindInterface(ZYLINavigateObject, TestFeature);
ZYLBindInterface(ZYLISpecEvents, TestFeature);

namespace {

using Object = ZYLHandler<ZYLTreeTestObject>;
using Texts = std::vector<std::string>;

// The command above the tree: records the notifications it receives.
class FatherCommand : public ZYLCommand {
 public:
  int AnalyseNotification(ZYLCommand*, ZYLNotification* iNotification) override {
    _received.push_back(iNotification->IsA());
    if (auto* edit = dynamic_cast<ZYLEditNotification*>(iNotification)) {
      _editText = edit->GetText() ? edit->GetText() : "";
      _editData = edit->GetData();
    }
    return 1;
  }
  std::vector<std::string> _received;
  std::string _editText;
  ZYLBaseUnknown_var _editData;
};

class NavigationTree : public ::testing::Test {
 protected:
  void SetUp() override {
    _father = new FatherCommand;
    _box = std::make_unique<ZYLNavigBox>(_father);
  }
  void TearDown() override {
    _box.reset();
    _father->Release();
  }
  ZYLNavigController* Controller() const { return _box->GetController(); }
  ZYLGraphContainer* Graph() const { return _box->GetGraphContainer(); }
  ZYLGraphNode* Find(const std::string& iText) const { return ZYLGraphDriver::Find(Graph(), iText); }
  static Object Make(const char* iName, std::vector<Object> iChildren = {}) {
    Object object = ZYLTreeTestObject::Make(iName);
    for (const Object& child : iChildren) object->AddChild(ZYLBaseUnknown_var(child.Get()));
    return object;
  }
  static void SetChildren(const Object& iObject, const std::vector<Object>& iChildren) {
    std::vector<ZYLBaseUnknown_var> children;
    for (const Object& child : iChildren) children.emplace_back(child.Get());
    iObject->SetChildren(children);
  }
  void EndTransaction() { _app.EndTransaction(); }

  ZYLApplication _app;
  FatherCommand* _father = nullptr;
  std::unique_ptr<ZYLNavigBox> _box;
};

TEST_F(NavigationTree, AddRootAtDepthOneShowsTheRootAloneCollapsed) {
  Object root = Make("Root", {Make("A", {Make("A1")}), Make("B")});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLGraphNode* node = Find("Root");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Graph()->GetNodeCount(), 1);
  EXPECT_EQ(node->GetChildLinkCount(), 0);
  EXPECT_EQ(node->GetActivator(), ZYLGraphCollapsedWithActivator);
  EXPECT_EQ(node->IsRoot(), 1);
  EXPECT_EQ(Controller()->GetDepth(), 1);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(
      ZYLINavigContainer_var(static_cast<ZYLBaseUnknown*>(Graph()))->GetAllRoots());
  ASSERT_TRUE(roots);
  ASSERT_EQ(roots->Size(), 1);
  EXPECT_TRUE((*roots)[1] == root.Get());
}

TEST_F(NavigationTree, AddRootAtDepthThreeShowsChildrenAndCollapsedGrandchildren) {
  Controller()->SetDepth(3);
  Object root = Make("Root", {Make("A", {Make("A1", {Make("A1x")}), Make("A2")}), Make("B")});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  EXPECT_EQ(Graph()->Print(), "Root\n  A\n    A1 [+]\n    A2\n  B\n");
  EXPECT_EQ(Graph()->GetNodeCount(), 5);
  EXPECT_EQ(Find("Root")->GetActivator(), ZYLGraphExpandedWithActivator);
  EXPECT_EQ(Find("A")->GetActivator(), ZYLGraphExpandedWithActivator);
  EXPECT_EQ(Find("B")->GetActivator(), ZYLGraphExpandedNoActivator);
  EXPECT_EQ(Find("A1")->GetActivator(), ZYLGraphCollapsedWithActivator);
  EXPECT_EQ(Find("A2")->GetActivator(), ZYLGraphCollapsedNoActivator);
  EXPECT_EQ(Controller()->GetDepth(), 3);
  // Depths of the instances: the root 0, its children -1, grandchildren -2.
  ZYLINavigElement_var a1{static_cast<ZYLBaseUnknown*>(Find("A1"))};
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1->GetAssociatedInstance()->GetDepth(), -2);
  EXPECT_EQ(a1->GetAssociatedInstance()->GetFather()->GetFather()->GetFather(), nullptr);
}

// A root shown two levels deep whose children change, then the transaction ends.
struct ChildrenCase {
  const char* _name;
  std::vector<std::string> _before;
  std::vector<std::string> _after;
  std::vector<int> _reorder;  // empty: no reorder call
  int _nodesAfter;
};

TEST_F(NavigationTree, UpdateChildrenMatchesChildrenByObject) {
  const ChildrenCase cases[] = {
      {"rotated", {"A", "B", "C"}, {"C", "A", "B"}, {2, 3, 1}, 4},
      {"new first", {"A", "B"}, {"X", "A", "B"}, {2, 3, 1}, 4},
      {"middle removed", {"A", "B", "C"}, {"A", "C"}, {1, 2}, 3},
      {"unchanged", {"A", "B"}, {"A", "B"}, {}, 3},
  };
  for (const ChildrenCase& c : cases) {
    SCOPED_TRACE(c._name);
    _box = std::make_unique<ZYLNavigBox>(_father);
    Controller()->SetDepth(2);
    std::vector<Object> pool;
    auto object = [&](const std::string& iName) {
      for (const Object& o : pool)
        if (o->GetName() == iName) return o;
      pool.push_back(Make(iName.c_str()));
      return pool.back();
    };
    std::vector<Object> before;
    for (const std::string& name : c._before) before.push_back(object(name));
    Object root = Make("Root", before);
    _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
    ASSERT_EQ(ZYLGraphDriver::ChildTexts(Find("Root")), Texts(c._before));
    ZYLGraphNode* nodeOfA = Find("A");
    ZYLGraphNode* nodeOfB = Find("B");
    Graph()->ClearReorders();

    std::vector<Object> after;
    for (const std::string& name : c._after) after.push_back(object(name));
    SetChildren(root, after);
    root->Modify();
    EndTransaction();

    EXPECT_EQ(ZYLGraphDriver::ChildTexts(Find("Root")), Texts(c._after));
    EXPECT_EQ(Graph()->GetNodeCount(), c._nodesAfter);
    EXPECT_EQ(Find("A"), nodeOfA);  // kept, not made again
    if (c._reorder.empty()) {
      EXPECT_TRUE(Graph()->GetReorders().empty());
    } else {
      ASSERT_EQ(Graph()->GetReorders().size(), 1u);
      EXPECT_EQ(Graph()->GetReorders()[0], c._reorder);
    }
    const bool bGone = std::find(c._after.begin(), c._after.end(), "B") == c._after.end();
    if (bGone) {
      EXPECT_EQ(Find("B"), nullptr);
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> shown(
          Controller()->GetAssociatedElements(ZYLBaseUnknown_var(object("B").Get())));
      EXPECT_EQ(shown, nullptr);  // the controller forgot B's node
    } else {
      EXPECT_EQ(Find("B"), nodeOfB);
    }
  }
}

TEST_F(NavigationTree, ModifiedThenDeletedInOneTransactionRemovesTheElements) {
  Controller()->SetDepth(2);
  auto* feature = new TestFeature("Part");
  ZYLBaseUnknown_var part(feature);
  feature->Release();
  auto* pad = new TestFeature("Pad");
  ZYLBaseUnknown_var padHandle(pad);
  pad->Release();
  feature->_Children = {padHandle, ZYLBaseUnknown_var(Make("Sketch").Get())};
  _box->AddRoot(part);
  ASSERT_EQ(Graph()->GetNodeCount(), 3);
  const int redisplays = Graph()->GetRedisplayCount();

  // The pad is modified (its path reaches the part), then deleted; the part
  // publishes both as the owner of the pad.
  ZYLModifNotification modified(padHandle);
  feature->Send(&modified);
  ZYLDeleteNotification deleted(padHandle);
  feature->Send(&deleted);
  // Deleted then modified stays deleted.
  ZYLModifNotification again(padHandle);
  feature->Send(&again);
  feature->_Children.erase(feature->_Children.begin());
  EndTransaction();

  EXPECT_EQ(Find("Pad"), nullptr);
  EXPECT_EQ(Graph()->GetNodeCount(), 2);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(Find("Part")), Texts({"Sketch"}));
  EXPECT_GT(Graph()->GetRedisplayCount(), redisplays);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> shown(Controller()->GetAssociatedElements(padHandle));
  EXPECT_EQ(shown, nullptr);
  EXPECT_EQ(Controller()->GetUpdateList(), nullptr);
}

TEST_F(NavigationTree, DeletedDataObjectLosesItsNodes) {
  Controller()->SetDepth(2);
  Object leaf = Make("Leaf");
  Object root = Make("Root", {leaf, Make("Other")});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  leaf->Modify();
  leaf->Delete();
  EndTransaction();
  EXPECT_EQ(Find("Leaf"), nullptr);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(Find("Root")), Texts({"Other"}));
}

TEST_F(NavigationTree, NoDuplicateModeGivesOneNodeTwoLinks) {
  Controller()->SetDepth(3);
  Controller()->SetNoDuplicate();
  Object shared = Make("S", {Make("S1")});
  Object root = Make("Root", {Make("A", {shared}), Make("B", {shared})});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLGraphNode* underA = ZYLGraphDriver::Child(Find("A"), 1);
  ZYLGraphNode* underB = ZYLGraphDriver::Child(Find("B"), 1);
  ASSERT_NE(underA, nullptr);
  EXPECT_EQ(underA, underB);
  EXPECT_EQ(underA->GetParentLinkCount(), 2);
  EXPECT_EQ(ZYLGraphDriver::Count(Graph(), "S"), 2);  // reached twice, one node
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> shown(
      Controller()->GetAssociatedElements(ZYLBaseUnknown_var(shared.Get())));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Size(), 1);
}

TEST_F(NavigationTree, WithoutNoDuplicateEachPlaceGetsItsNode) {
  Controller()->SetDepth(3);
  Object shared = Make("S");
  Object root = Make("Root", {Make("A", {shared}), Make("B", {shared})});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  EXPECT_NE(ZYLGraphDriver::Child(Find("A"), 1), ZYLGraphDriver::Child(Find("B"), 1));
  EXPECT_EQ(Controller()->GetFirstTwinInstance(nullptr), nullptr);
}

// One object shown at three places, whose elements then go one by one in
// each order: the others stay listed in the order they were made, and the
// object's events are followed until the last one goes.
class NavigationTreeOneObjectThrice : public NavigationTree, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(NavigationTreeOneObjectThrice, ElementsLeaveInAnyOrderAndTheRestKeepTheirs) {
  Controller()->SetDepth(3);
  Object shared = Make("S");
  const std::vector<Object> places = {Make("A", {shared}), Make("B", {shared}), Make("C", {shared})};
  Object root = Make("Root", places);
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  std::vector<ZYLBaseUnknown*> left;
  for (const char* place : {"A", "B", "C"}) left.push_back(ZYLGraphDriver::Child(Find(place), 1));
  const auto shown = [&] {
    std::vector<ZYLBaseUnknown*> elements;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(
        Controller()->GetAssociatedElements(ZYLBaseUnknown_var(shared.Get())));
    if (list)
      for (const ZYLBaseUnknown_var& element : *list) elements.push_back(element->GetImpl(0));
    return elements;
  };
  ASSERT_EQ(shown(), left);
  const int followed = shared->GetCallbackManager()->GetCallbackCount();
  EXPECT_GT(followed, 0);
  for (int place : GetParam()) {
    ZYLBaseUnknown* gone = ZYLGraphDriver::Child(Find(std::string(1, static_cast<char>('A' + place))), 1);
    SetChildren(places[static_cast<size_t>(place)], {});
    places[static_cast<size_t>(place)]->Modify();
    EndTransaction();
    std::erase(left, gone);
    EXPECT_EQ(shown(), left);
    EXPECT_EQ(ZYLGraphDriver::Count(Graph(), "S"), static_cast<int>(left.size()));
    EXPECT_EQ(shared->GetCallbackManager()->GetCallbackCount(), left.empty() ? 0 : followed);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, NavigationTreeOneObjectThrice,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{1, 0, 2},
                                           std::vector<int>{2, 1, 0}, std::vector<int>{1, 2, 0}));

// A feature shown as a root (its events followed) and as a child (shown
// without subscription, nothing followed): its events are followed until
// its last element goes, whichever goes first.
class NavigationTreeFeatureRootAndChild : public NavigationTree, public ::testing::WithParamInterface<bool> {};

TEST_P(NavigationTreeFeatureRootAndChild, EventsAreLeftWithTheLastElement) {
  const bool rootFirst = GetParam();
  Controller()->SetDepth(2);
  auto feature = ZYLMake<TestFeature>("F");
  auto father = ZYLMake<TestFeature>("Father");
  father->_Children.emplace_back(feature.Get());
  const ZYLBaseUnknown_var featureHandle(feature.Get());
  const ZYLBaseUnknown_var fatherHandle(father.Get());
  _box->AddRoot(featureHandle);
  const int followed = feature->GetCallbackManager()->GetCallbackCount();
  EXPECT_GT(followed, 0);
  _box->AddRoot(fatherHandle);  // shown as a child too, which follows nothing more
  EXPECT_EQ(feature->GetCallbackManager()->GetCallbackCount(), followed);
  _box->RemoveRoot(rootFirst ? featureHandle : fatherHandle);
  EXPECT_EQ(feature->GetCallbackManager()->GetCallbackCount(), followed);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> shown(Controller()->GetAssociatedElements(featureHandle));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Size(), 1);
  _box->RemoveRoot(rootFirst ? fatherHandle : featureHandle);
  EXPECT_EQ(feature->GetCallbackManager()->GetCallbackCount(), 0);
  EXPECT_EQ(Controller()->GetAssociatedElements(featureHandle), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orders, NavigationTreeFeatureRootAndChild, ::testing::Bool());

// Roots shown and removed in turns, one feature as a root (its events
// followed) and another only as the child of a third (nothing followed): the
// controller's record of each shown object holds its own elements and
// whether its events were followed, whatever object came before, and every
// removal leaves no callback on either feature.
class NavigationTreeRootsInTurns : public NavigationTree, public ::testing::WithParamInterface<bool> {};

TEST_P(NavigationTreeRootsInTurns, EachShownObjectKeepsItsOwnRecord) {
  const bool followedFirst = GetParam();
  Controller()->SetDepth(2);
  auto followed = ZYLMake<TestFeature>("Followed");
  auto child = ZYLMake<TestFeature>("Child");
  auto father = ZYLMake<TestFeature>("Father");
  father->_Children.emplace_back(child.Get());
  // Shows iRoot and checks the record of iShown (one element, the node
  // named iName; its events followed or not), then removes iRoot: no
  // record and no callback are left.
  const auto showAndRemove = [&](TestFeature* iRoot, TestFeature* iShown, const char* iName, bool iFollowed) {
    const ZYLBaseUnknown_var root(iRoot);
    const ZYLBaseUnknown_var shownHandle(iShown);
    _box->AddRoot(root);
    EXPECT_EQ(iShown->GetCallbackManager()->GetCallbackCount() > 0, iFollowed);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> shown(Controller()->GetAssociatedElements(shownHandle));
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->Size(), 1);
    EXPECT_EQ((*shown)[1]->GetImpl(0), static_cast<ZYLBaseUnknown*>(Find(iName)));
    _box->RemoveRoot(root);
    for (TestFeature* feature : {followed.Get(), child.Get(), father.Get()})
      EXPECT_EQ(feature->GetCallbackManager()->GetCallbackCount(), 0);
    EXPECT_EQ(Controller()->GetAssociatedElements(shownHandle), nullptr);
  };
  for (int turn = 0; turn < 2; ++turn) {
    if (followedFirst) showAndRemove(followed.Get(), followed.Get(), "Followed", true);
    showAndRemove(father.Get(), child.Get(), "Child", false);
    if (!followedFirst) showAndRemove(followed.Get(), followed.Get(), "Followed", true);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, NavigationTreeRootsInTurns, ::testing::Bool());

// A root of more children than the tree reads ahead when it makes or
// removes them, some of them one object shown at several places: every
// place shows its child in order, and removing the root takes every node,
// link and element with it (the address sanitizer watches what is read
// ahead of each child).
struct LongListCase {
  const char* _name;
  bool _noDuplicate;
  int _nodesShown;  // the root and its distinct children
};

class NavigationTreeLongList : public NavigationTree, public ::testing::WithParamInterface<LongListCase> {};

TEST_P(NavigationTreeLongList, EveryChildIsShownInOrderAndRemovedWithTheRoot) {
  constexpr int kChildren = 23;
  constexpr int kSharedEvery = 3;  // every third place shows the one shared object
  Controller()->SetDepth(2);
  if (GetParam()._noDuplicate) Controller()->SetNoDuplicate();
  Object shared = Make("Shared");
  std::vector<Object> children;
  Texts expected;
  for (int i = 0; i < kChildren; ++i) {
    const bool isShared = i % kSharedEvery == 0;
    children.push_back(isShared ? shared : Make(("C" + std::to_string(i)).c_str()));
    expected.push_back(isShared ? "Shared" : "C" + std::to_string(i));
  }
  Object root = Make("Root", children);
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(Find("Root")), expected);
  EXPECT_EQ(Graph()->GetNodeCount(), GetParam()._nodesShown);
  EXPECT_EQ(Graph()->GetLinkCount(), kChildren);

  _box->RemoveRoot(ZYLBaseUnknown_var(root.Get()));
  EXPECT_EQ(Graph()->GetNodeCount(), 0);
  EXPECT_EQ(Graph()->GetLinkCount(), 0);
  for (const Object& child : children)
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLBaseUnknown_var>(
                  Controller()->GetAssociatedElements(ZYLBaseUnknown_var(child.Get()))),
              nullptr);
  // Shown again, the same children come back.
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(Find("Root")), expected);
}

INSTANTIATE_TEST_SUITE_P(Places, NavigationTreeLongList,
                         ::testing::Values(LongListCase{"EachPlaceItsNode", false, 1 + 23},
                                           LongListCase{"SharedObjectOneNode", true, 1 + 23 - 8 + 1}),
                         [](const ::testing::TestParamInfo<LongListCase>& iInfo) { return iInfo.param._name; });

// An element of a deleted object whose removal does not come back as a
// delete event (here a link, whose Remove does nothing) must not hold the
// end of the transaction forever.
TEST_F(NavigationTree, DrainStopsWhenARemovalDoesNotComeBack) {
  Controller()->SetDepth(2);
  Object ghost = Make("Ghost");
  Object root = Make("Root", {Make("A")});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLBaseUnknown* link = Find("Root")->GetChildLink(1);
  ASSERT_NE(link, nullptr);
  Controller()->AddElement(new ZYLNavigInstance(ZYLBaseUnknown_var(ghost.Get()), nullptr), ZYLBaseUnknown_var(link), 0);
  ghost->Delete();
  EndTransaction();  // returns
  EXPECT_EQ(Controller()->GetUpdateList(), nullptr);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(Find("Root")), Texts({"A"}));
}

TEST_F(NavigationTree, ExpandAndCollapseThroughTheViewer) {
  Object root = Make("Root", {Make("A", {Make("A1")}), Make("B")});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLGraphNode* node = Find("Root");
  const int redisplays = Graph()->GetRedisplayCount();
  ZYLGraphDriver::Expand(node);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(node), Texts({"A", "B"}));
  EXPECT_EQ(node->GetActivator(), ZYLGraphExpandedWithActivator);
  EXPECT_EQ(Find("A")->GetActivator(), ZYLGraphCollapsedWithActivator);
  EXPECT_EQ(Graph()->GetRedisplayCount(), redisplays + 1);
  Object a = Make("unused");
  ZYLGraphDriver::Expand(node);
  EXPECT_TRUE(ZYLGraphDriver::ChildTexts(node).empty());
  EXPECT_EQ(node->GetActivator(), ZYLGraphCollapsedWithActivator);
  EXPECT_EQ(Graph()->GetNodeCount(), 1);
  ZYLGraphDriver::Action(node);  // same as expand
  EXPECT_EQ(Graph()->GetNodeCount(), 3);
}

TEST_F(NavigationTree, SelectionAndEditReachTheApplication) {
  Controller()->SetDepth(2);
  Object a = Make("A");
  Object root = Make("Root", {a, Make("B")});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLGraphDriver::Select(Find("A"));
  EXPECT_EQ(Find("A")->IsSelected(), 1);
  ZYLGraphDriver::ExtSelect(Find("B"));
  EXPECT_EQ(Find("A")->IsSelected(), 1);
  EXPECT_EQ(Find("B")->IsSelected(), 1);
  ZYLGraphDriver::Select(Find("Root"));
  EXPECT_EQ(Find("A")->IsSelected(), 0);
  EXPECT_EQ(Find("Root")->IsSelected(), 1);

  ZYLGraphDriver::Edit(Find("A"), "renamed");
  ASSERT_FALSE(_father->_received.empty());
  EXPECT_EQ(_father->_received.back(), "ZYLEditNotification");
  EXPECT_EQ(_father->_editText, "renamed");
  EXPECT_TRUE(_father->_editData == a.Get());
}

// Elements of one class answer the same events: the controller follows
// each without making it a forwarder of its own (at most the first one the
// process met has one), and every element still reaches the application.
TEST_F(NavigationTree, ElementsOfOneClassAreFollowedWithoutAForwarderEach) {
  Controller()->SetDepth(2);
  const std::vector<std::string> names = {"C1", "C2", "C3", "C4", "C5", "C6"};
  std::vector<Object> children;
  for (const std::string& name : names) children.push_back(Make(name.c_str()));
  Object root = Make("Root", children);
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLGraphNode* top = Find("Root");
  ASSERT_EQ(top->GetChildLinkCount(), static_cast<int>(names.size()));
  auto hasEventsForwarder = [](ZYLBaseUnknown* iElement) {
    for (const ZYLChainLink& link : ZYLScanExtensionChain(iElement))
      if (link._kind == 4 && dynamic_cast<ZYLINavigElementEvents*>(link._object)) return true;
    return false;
  };
  int forwarders = 0;
  for (int k = 1; k <= top->GetChildLinkCount(); ++k)
    for (ZYLBaseUnknown* element : {top->GetChildNode(k), top->GetChildLink(k)})
      forwarders += hasEventsForwarder(element) ? 1 : 0;
  EXPECT_LE(forwarders, 1);
  for (const std::string& name : names) {
    ZYLGraphDriver::Select(Find(name));
    for (const std::string& other : names) EXPECT_EQ(Find(other)->IsSelected(), other == name ? 1 : 0) << name;
  }
  ZYLGraphDriver::Edit(Find(names.back()), "last");
  ASSERT_FALSE(_father->_received.empty());
  EXPECT_EQ(_father->_received.back(), "ZYLEditNotification");
  EXPECT_EQ(_father->_editText, "last");
  EXPECT_TRUE(_father->_editData == children.back().Get());
}

TEST_F(NavigationTree, PreselectionSetAttachedBeforeStopsSelectEvents) {
  int set = 0;
  Controller()->AttachToPSO(&set);
  EXPECT_EQ(_father->_received.back(), "ZYLNavigSONotification");
  Object root = Make("Root");
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLGraphDriver::Select(Find("Root"));
  EXPECT_EQ(Find("Root")->IsSelected(), 0);
}

TEST_F(NavigationTree, CreationEventAddsARootOnlyWhenSubscribed) {
  Object root = Make("Root");
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  Controller()->SetDataCreateSubscribe(0);
  root->Create(ZYLBaseUnknown_var(Make("New").Get()));
  EXPECT_EQ(Graph()->Roots().size(), 1u);
  Controller()->SetDataCreateSubscribe(1);
  Object created = Make("Created");
  root->Create(ZYLBaseUnknown_var(created.Get()));
  // The publisher is shown: its node is updated, no root is added.
  EXPECT_EQ(Graph()->Roots().size(), 1u);
  // A creation published by an object not shown: the created object becomes a root.
  Object stranger = Make("Stranger");
  ZYLCreateNotification creation(ZYLBaseUnknown_var(created.Get()));
  Controller()->WakeMeOnDataCreate(creation.IsA(), static_cast<ZYLBaseUnknown*>(stranger.Get()), &creation, nullptr,
                                   0);
  ASSERT_EQ(Graph()->Roots().size(), 2u);
  EXPECT_EQ(ZYLGraphDriver::Text(Graph()->Roots()[1]), "Created");
}

TEST_F(NavigationTree, RedrawRequestsReachTheTree) {
  Controller()->SetDepth(2);
  Object a = Make("A");
  Object root = Make("Root", {a});
  _box->AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLIRedrawEvent_var redraw{static_cast<ZYLBaseUnknown*>(a.Get())};
  ASSERT_TRUE(redraw);
  a->SetName("A renamed");
  EXPECT_EQ(redraw->RedrawNodeVisu(), S_OK);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(Find("Root")), Texts({"A renamed"}));
  EXPECT_EQ(redraw->RedrawNodeVisu(), E_FAIL);  // nothing changed
  redraw->Redraw();
  EXPECT_NE(Controller()->GetUpdateList(), nullptr);
  EndTransaction();
  EXPECT_EQ(redraw->RedrawParent(), S_OK);  // Root is told to redraw
  EXPECT_NE(Controller()->GetUpdateList(), nullptr);
  EndTransaction();
  ZYLIRedrawEvent_var unknown{static_cast<ZYLBaseUnknown*>(Make("Unshown").Get())};
  EXPECT_EQ(unknown->RedrawChildren(), E_FAIL);
}

TEST(NavigationControllers, TheLastControllerDeletesTheListAndEveryElement) {
  ZYLApplication app;
  Object keep = ZYLTreeTestObject::Make("Root");
  keep->AddChild(ZYLBaseUnknown_var(ZYLTreeTestObject::Make("A").Get()));
  {
    ZYLNavigBox first;
    ZYLNavigBox second;
    first.GetController()->SetDepth(2);
    first.AddRoot(ZYLBaseUnknown_var(keep.Get()));
    second.AddRoot(ZYLBaseUnknown_var(keep.Get()));
    ASSERT_NE(ZYLNavigController::GetControllers(), nullptr);
    EXPECT_EQ(ZYLNavigController::GetControllers()->Size(), 2);
    EXPECT_EQ(app.GetSubscriptionCount(), 2);
  }
  EXPECT_EQ(ZYLNavigController::GetControllers(), nullptr);
  EXPECT_EQ(app.GetSubscriptionCount(), 0);
  ZYLIRedrawEvent_var redraw{static_cast<ZYLBaseUnknown*>(keep.Get())};
  EXPECT_EQ(redraw->RedrawParent(), E_FAIL);
  EXPECT_EQ(keep->GetCallbackManager()->GetCallbackCount(), 0);  // no subscription left
}

TEST(NavigationControllers, IntersectKeepsTheCommonStringsInOrder) {
  ZYLListValZYLUnicodeString a;
  for (const char* s : {"a", "b", "c"}) a.Append(ZYLUnicodeString(s));
  ZYLListValZYLUnicodeString b;
  for (const char* s : {"c", "a"}) b.Append(ZYLUnicodeString(s));
  ZYLNavigController::Intersect(&a, &b);
  ASSERT_EQ(a.Size(), 2);
  EXPECT_EQ(a[1], ZYLUnicodeString("a"));
  EXPECT_EQ(a[2], ZYLUnicodeString("c"));
  ZYLNavigController::Intersect(&a, nullptr);
  EXPECT_EQ(a.Size(), 2);
}

}  // namespace
