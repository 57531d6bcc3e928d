// The default search of a model: the paths of the matching objects at and
// below the searched object, in walk order, cyclic trees included; a search
// from the selection; nothing found answers null, never an empty set.
#include "ZYLISearch.h"
#include "ZYLMetaClass.h"
#include "ZYLTreeTestObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TestSearchNode : public ZYLTreeTestObject {
  ZYLDeclareClass;

 public:
  using ZYLTreeTestObject::ZYLTreeTestObject;
};
ZYLImplementClass(TestSearchNode, ZYLTreeTestObject, ZYLImplementation, "TestSearchNode", "AppFrameExtrasTests");

class TestSearchLeaf : public TestSearchNode {
  ZYLDeclareClass;

 public:
  using TestSearchNode::TestSearchNode;
};
// The class extended by the search below is TestSearchNode, so a leaf answers ZYLISearch only
// through its base. The selection test depends on this when it asks leaf a for the interface.
ZYLImplementClass(TestSearchLeaf, TestSearchNode, ZYLImplementation, "TestSearchNode", "AppFrameExtrasTests");

// The search extension of the nodes: the default search, with the running
// search's criteria shown.
class TestNodeSearch : public ZYLExtISearch {
  ZYLDeclareClass;

 public:
  ZYLSearchCriteria* Criteria() const { return GetSearchCriteria(); }
};
ZYLImplementClass(TestNodeSearch, ZYLExtISearch, ZYLDataExtension, "TestSearchNode", "AppFrameExtrasTests");
ZYLBindInterface(ZYLISearch, TestNodeSearch);

namespace {

// root -> a (leaf), b; b -> c (leaf), root (a cycle back to the top).
struct Tree {
  ZYLHandler<TestSearchNode> root = ZYLMake<TestSearchNode>("root");
  ZYLHandler<TestSearchLeaf> a = ZYLMake<TestSearchLeaf>("a");
  ZYLHandler<TestSearchNode> b = ZYLMake<TestSearchNode>("b");
  ZYLHandler<TestSearchLeaf> c = ZYLMake<TestSearchLeaf>("c");
  Tree() {
    root->SetChildren({ZYLBaseUnknown_var(a.Get()), ZYLBaseUnknown_var(b.Get())});
    b->SetChildren({ZYLBaseUnknown_var(c.Get()), ZYLBaseUnknown_var(root.Get())});
  }
  // Cuts the link from b back to root before the handlers let go. With counted references in the
  // child lists, root and b would otherwise keep each other alive after the test.
  ~Tree() { b->SetChildren({}); }
};

// Turns a result set into plain names, one inner list per path in the order of the set, so that a
// whole search can be compared in one expectation.
std::vector<std::vector<std::string>> Names(ZYLSO* iSet) {
  std::vector<std::vector<std::string>> names;
  for (ZYLBaseUnknown* member : iSet->GetMembers()) {
    auto* path = dynamic_cast<ZYLPathElement*>(member);
    std::vector<std::string> elements;
    // Path positions count from 1. A member that is no path gives an empty inner list, which shows
    // up as a mismatch in the comparison.
    for (int i = 1; path && i <= path->GetSize(); ++i)
      elements.push_back(dynamic_cast<ZYLTreeTestObject*>(path->GetElement(i))->GetName());
    names.push_back(elements);
  }
  return names;
}

}  // namespace

TEST(Search, FindsTheMatchingPathsInWalkOrderThroughACycle) {
  Tree tree;
  ZYLISearch_var search(tree.root.Get());
  ASSERT_NE(search.Get(), nullptr);
  auto criteria = ZYLMake<ZYLSearchCriteria>("TestSearchLeaf");
  auto context = ZYLMake<ZYLSearchContext>();
  // An empty path, as nothing lies above root. The paths found therefore begin with root itself.
  ZYLPathElement above;
  ZYLHandler<ZYLSO> found(search->Search(above, context, criteria), ZYLAdopt);
  ASSERT_NE(found.Get(), nullptr);
  // The walk meets root, a, b, c and then root again below b. That second root is already on the
  // path and is not entered, so the search ends with the two leaves.
  EXPECT_EQ(Names(found), (std::vector<std::vector<std::string>>{{"root", "a"}, {"root", "b", "c"}}));
  ZYLHandler<ZYLPathElement> first(dynamic_cast<ZYLPathElement*>(found->GetElement(1)));
  auto adapter = ZYLMake<ZYLExtISearch>();
  // The dump gives the class of each element and not its name: root/a reads
  // TestSearchNode/TestSearchLeaf.
  EXPECT_EQ(std::string(adapter->DumpPath(first).CastToCharPtr()), "TestSearchNode/TestSearchLeaf");
  EXPECT_EQ(adapter->CreateModifiedPath(nullptr), nullptr);
}

TEST(Search, NothingFoundOrNoCriteriaAnswersNull) {
  Tree tree;
  ZYLISearch_var search(tree.root.Get());
  ASSERT_NE(search.Get(), nullptr);
  ZYLPathElement above;
  auto none = ZYLMake<ZYLSearchCriteria>("NoSuchKind");
  EXPECT_EQ(search->Search(above, nullptr, none), nullptr);
  EXPECT_EQ(search->Search(above, nullptr, nullptr), nullptr);
  auto fromNoSelection = ZYLMake<ZYLSearchContext>(ZYLSearchContext::kScopeSelection);
  // Criteria without a type match every object, so the null below comes from the missing selection
  // and not from the criteria.
  auto every = ZYLMake<ZYLSearchCriteria>();
  EXPECT_EQ(search->Search(above, fromNoSelection, every), nullptr);
}

TEST(Search, FromTheSelectionSearchesAtAndBelowItsLeafOnly) {
  Tree tree;
  ZYLHandler<ZYLPathElement> selection(new ZYLPathElement(tree.root.Get()), ZYLAdopt);
  // The selection is now root/b, and its leaf b is where the search starts.
  selection->AddChildElement(tree.b.Get());
  auto context = ZYLMake<ZYLSearchContext>(ZYLSearchContext::kScopeSelection, selection.Get());
  auto leaves = ZYLMake<ZYLSearchCriteria>("TestSearchLeaf");
  // The search is asked of a, which has no children. Finding c shows that the start comes from the
  // context and not from the object asked.
  ZYLISearch_var search(tree.a.Get());
  ASSERT_NE(search.Get(), nullptr);
  ZYLPathElement ignored;
  ZYLHandler<ZYLSO> found(search->Search(ignored, context, leaves), ZYLAdopt);
  ASSERT_NE(found.Get(), nullptr);
  // Below b: c, while the way back to root (already on the path) is skipped.
  EXPECT_EQ(Names(found), (std::vector<std::vector<std::string>>{{"root", "b", "c"}}));
}

TEST(Search, TheSearchHoldsItsCriteriaOnlyWhileItRuns) {
  Tree tree;
  ZYLHandler<ZYLPathElement> selection(new ZYLPathElement(tree.root.Get()), ZYLAdopt);
  auto context = ZYLMake<ZYLSearchContext>(ZYLSearchContext::kScopeSelection, selection.Get());
  auto every = ZYLMake<ZYLSearchCriteria>();
  // This extension is made on its own, not reached through a node, so the selection alone supplies
  // the object to search.
  auto extension = ZYLMake<TestNodeSearch>();
  ZYLPathElement ignored;
  ZYLHandler<ZYLSO> found(extension->Search(ignored, context, every), ZYLAdopt);
  ASSERT_NE(found.Get(), nullptr);
  EXPECT_EQ(found->GetSize(), 4);  // root, a, b, c
  EXPECT_EQ(extension->Criteria(), nullptr);
  // AddRef answers the new count: 2 means that only the handler held the criteria before the call.
  // A search still holding them would give 3. The Release below undoes this extra reference.
  EXPECT_EQ(every->AddRef(), 2u);
  every->Release();
  ZYLHandler<ZYLSO> outside(new ZYLSO(0), ZYLAdopt);
  // With no search running there are no criteria to match, so even a, which the search above
  // found, is not added.
  extension->Analyse(ignored, tree.a.Get(), outside);
  EXPECT_EQ(outside->GetSize(), 0);
}
