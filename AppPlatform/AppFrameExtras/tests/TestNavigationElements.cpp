// Tree elements on their own and application node classes: defaults of a
// node without graph object, the selection count, and an application's
// UpdateElem that sets the icon or stops the expansion below its node.
#include "ZYLApplication.h"
#include "ZYLGraphDriver.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLNodeExtension.h"
#include "ZYLTreeTestObject.h"

#include <gtest/gtest.h>

#include <cstring>

// An object of the application's own type, and the node class the
// application binds to that type's nodes ("<type>_node").
class TestAppObject : public ZYLTreeTestObject {
  ZYLDeclareClass;

 public:
  using ZYLTreeTestObject::ZYLTreeTestObject;
};
// The type adds nothing to its base but its name, which is what leads its nodes to the class bound
// to "TestAppObject_node".
ZYLImplementClass(TestAppObject, ZYLTreeTestObject, ZYLImplementation, "ZYLNull", "AppFrameExtrasTests");

class TestAppNode : public ZYLNodeExtension {
  ZYLDeclareClass;

 public:
  // Shows an icon; an object named "Stop" stops the expansion below its node.
  void UpdateElem(ZYLNavigInstance* iInstance) override {
    ++_calls;
    if (!iInstance) return;
    // Icon and mark are set through the graph interface of the object this extension belongs to;
    // when there is none, the method returns with only the call counted.
    ZYLIGraphNode_var node{GetImpl(0)};
    if (!node) return;
    node->SetActivationMark(0);
    node->SetIconName("I_TestApp");
    auto* object = dynamic_cast<ZYLTreeTestObject*>(iInstance->GetReference().Get());
    // The depth belongs to the controller, not to this node, so the change must not outlast the
    // call: the test with "Stop" and "Go" expects the old depth back and "Go" still expanded.
    if (object && object->GetName() == "Stop")
      if (ZYLNavigController* controller = GetController()) controller->SetDepth(0);
  }
  int _calls = 0;
};
ZYLImplementClass(TestAppNode, ZYLNodeExtension, ZYLDataExtension, "TestAppObject_node", "AppFrameExtrasTests");

namespace {

using Object = ZYLHandler<ZYLTreeTestObject>;

// Returns a handle on the base type, so that application objects and plain tree objects can stand
// in the same lists.
Object MakeApp(const char* iName) { return Object(ZYLMake<TestAppObject>(iName).Get()); }

TEST(NavigationElements, NodeWithoutGraphObjectAnswersNothing) {
  auto node = ZYLMake<ZYLNodeExtension>();
  EXPECT_EQ(node->GetMarked(), -1);
  EXPECT_EQ(node->GetAssociatedInstance(), nullptr);
  EXPECT_EQ(node->GetController(), nullptr);
  EXPECT_EQ(node->GetFatherContainer(), nullptr);
  EXPECT_EQ(node->UpdateText(), 0);
  node->Update();
  node->Dereference(2);
  EXPECT_EQ(node->GetChildCount(), -1);
  EXPECT_EQ(node->AddRefForSelect(), 1);
  EXPECT_EQ(node->AddRefForSelect(), 2);
  // The count stays within 0 and 2: three additions give 1, 2, 2, and three releases then give 1,
  // 0, 0. The third addition is not remembered, so two releases are enough to reach 0.
  EXPECT_EQ(node->AddRefForSelect(), 2);
  EXPECT_EQ(node->ReleaseForSelect(), 1);
  EXPECT_EQ(node->ReleaseForSelect(), 0);
  EXPECT_EQ(node->ReleaseForSelect(), 0);
}

TEST(NavigationElements, ApplicationNodeClassSetsItsIcon) {
  ZYLApplication app;
  ZYLNavigBox box;
  // The depth has to be set before AddRoot, which expands the tree at once; 2 levels are the root
  // and its children, so "Plain" gets a node.
  box.GetController()->SetDepth(2);
  Object root = MakeApp("Root");
  root->AddChild(ZYLBaseUnknown_var(ZYLTreeTestObject::Make("Plain").Get()));
  box.AddRoot(ZYLBaseUnknown_var(root.Get()));
  ZYLGraphNode* node = ZYLGraphDriver::Find(box.GetGraphContainer(), "Root");
  ASSERT_NE(node, nullptr);
  EXPECT_STREQ(node->IsA(), "TestAppObject_node");
  EXPECT_STREQ(node->GetIconName().ConvertToChar(), "I_TestApp");
  auto* extension = dynamic_cast<TestAppNode*>(ZYLINavigElement_var{static_cast<ZYLBaseUnknown*>(node)}->GetImpl(1));
  ASSERT_NE(extension, nullptr);  // one element object answers every navigation interface
  EXPECT_EQ(ZYLINavigNodeCtrl_var{static_cast<ZYLBaseUnknown*>(node)}->GetImpl(1), extension);
  ZYLGraphNode* plain = ZYLGraphDriver::Find(box.GetGraphContainer(), "Plain");
  ASSERT_NE(plain, nullptr);
  // A node's type name comes from its object's type. No application class is bound to this one, so
  // the icon name stays empty.
  EXPECT_STREQ(plain->IsA(), "ZYLTreeTestObject_node");
  EXPECT_EQ(plain->IsAKindOf("ZYLGraphNode"), 1);
  EXPECT_STREQ(plain->GetIconName().ConvertToChar(), "");
}

TEST(NavigationElements, UpdateElemSettingDepthZeroStopsExpansion) {
  ZYLApplication app;
  ZYLNavigBox box;
  // Three levels reach "Go.1" and "Stop.1" but not "deep", one level further down. "Stop.1" would
  // therefore be shown if UpdateElem did not cut the expansion.
  box.GetController()->SetDepth(3);
  Object root = ZYLTreeTestObject::Make("Root");
  Object stop = MakeApp("Stop");
  Object go = MakeApp("Go");
  for (const Object& o : {stop, go}) {
    Object child = ZYLTreeTestObject::Make((o->GetName() + ".1").c_str());
    child->AddChild(ZYLBaseUnknown_var(ZYLTreeTestObject::Make("deep").Get()));
    o->AddChild(ZYLBaseUnknown_var(child.Get()));
    root->AddChild(ZYLBaseUnknown_var(o.Get()));
  }
  box.AddRoot(ZYLBaseUnknown_var(root.Get()));
  EXPECT_EQ(box.GetController()->GetDepth(), 3);  // restored after each call
  ZYLGraphNode* stopNode = ZYLGraphDriver::Find(box.GetGraphContainer(), "Stop");
  ZYLGraphNode* goNode = ZYLGraphDriver::Find(box.GetGraphContainer(), "Go");
  ASSERT_NE(stopNode, nullptr);
  ASSERT_NE(goNode, nullptr);
  EXPECT_EQ(stopNode->GetChildLinkCount(), 0);
  EXPECT_EQ(stopNode->IsExpanded(), 0);
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(goNode), std::vector<std::string>({"Go.1"}));
}

TEST(NavigationElements, TwoElementsOfOneObjectShareItsSubscriptions) {
  ZYLApplication app;
  ZYLNavigBox box;
  // The shared object sits on the third level, under both A and B, so a smaller depth would show
  // no element of it.
  box.GetController()->SetDepth(3);
  Object shared = ZYLTreeTestObject::Make("S");
  Object a = ZYLTreeTestObject::Make("A");
  Object b = ZYLTreeTestObject::Make("B");
  a->AddChild(ZYLBaseUnknown_var(shared.Get()));
  b->AddChild(ZYLBaseUnknown_var(shared.Get()));
  Object root = ZYLTreeTestObject::Make("Root");
  root->SetChildren({ZYLBaseUnknown_var(a.Get()), ZYLBaseUnknown_var(b.Get())});
  box.AddRoot(ZYLBaseUnknown_var(root.Get()));
  const int subscribed = shared->GetCallbackManager()->GetCallbackCount();
  EXPECT_GT(subscribed, 0);
  // The first element goes: the object's events are still followed.
  a->SetChildren({});
  // Changing the children alters only the data; the tree follows once the object is marked
  // modified and the transaction ends.
  a->Modify();
  app.EndTransaction();
  EXPECT_EQ(ZYLGraphDriver::Count(box.GetGraphContainer(), "S"), 1);
  EXPECT_GT(shared->GetCallbackManager()->GetCallbackCount(), 0);
  // The second goes: no subscription is left on the object.
  b->SetChildren({});
  b->Modify();
  app.EndTransaction();
  EXPECT_EQ(ZYLGraphDriver::Count(box.GetGraphContainer(), "S"), 0);
  // Zero here, after a count above zero with one element left, shows that the subscriptions go
  // with the last element and not with the first.
  EXPECT_EQ(shared->GetCallbackManager()->GetCallbackCount(), 0);
}

}  // namespace
