// The headless graph viewer alone: links in order, removal cascades with
// their delete events published before the removal returns, reorder lists
// checked, the node slots later libraries call.
#include "ZYLGraphDriver.h"
#include "ZYLGraphOrderedList.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIUnknown.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <string>
#include <vector>

namespace {

// Records the delete events of graph objects, with whether the object was
// still in its container when its event came.
struct DeleteLog {
  std::vector<std::string> _events;
  void Watch(ZYLGraphObject* iObject, const std::string& iName) {
    iObject->GetCallbackManager()->AddCallback(
        ZYLGraphDeleteNotification::ClassName(),
        [this, iName](const char*, void*, ZYLNotification*, void*, ZYLCallback) { _events.push_back(iName); });
  }
};

struct SmallGraph {
  ZYLHandler<ZYLGraphContainer> _graph = ZYLMake<ZYLGraphContainer>("Style", 1);
  ZYLGraphNode* Node(ZYLBaseUnknown* iFather) {
    return static_cast<ZYLGraphNode*>(_graph->CreateNode(iFather, nullptr, 0));
  }
  ZYLGraphLink* Link(ZYLBaseUnknown* iFather, ZYLBaseUnknown* iChild) {
    return static_cast<ZYLGraphLink*>(_graph->CreateLink(iFather, iChild));
  }
};

TEST(GraphViewer, RemovingANodeTakesItsSubtreeAndPublishesEachDeleteFirst) {
  SmallGraph g;
  ZYLGraphNode* root = g.Node(nullptr);
  g._graph->AddNode(root, nullptr);
  ZYLGraphNode* a = g.Node(root);
  ZYLGraphLink* ra = g.Link(root, a);
  ZYLGraphNode* a1 = g.Node(a);
  ZYLGraphLink* aa1 = g.Link(a, a1);
  ZYLGraphNode* b = g.Node(root);
  g.Link(root, b);
  ZYLGraphLink* ba1 = g.Link(b, a1);  // a1 shared by a and b
  DeleteLog log;
  log.Watch(root, "root");
  log.Watch(a, "a");
  log.Watch(ra, "root-a");
  log.Watch(a1, "a1");
  log.Watch(aa1, "a-a1");
  log.Watch(ba1, "b-a1");

  g._graph->RemoveNode(a);  // a1 stays: b still reaches it
  EXPECT_EQ(log._events, std::vector<std::string>({"a-a1", "root-a", "a"}));
  EXPECT_EQ(a1->GetParentLinkCount(), 1);
  EXPECT_EQ(root->GetChildLinkCount(), 1);
  EXPECT_EQ(g._graph->GetNodeCount(), 3);

  log._events.clear();
  g._graph->RemoveLink(ba1);  // a1 no longer reached: removed too
  EXPECT_EQ(log._events, std::vector<std::string>({"b-a1", "a1"}));
  EXPECT_EQ(g._graph->GetNodeCount(), 2);

  log._events.clear();
  g._graph->remove(0);
  EXPECT_EQ(g._graph->GetNodeCount(), 0);
  EXPECT_EQ(g._graph->GetLinkCount(), 0);
  EXPECT_EQ(log._events.back(), "root");
}

// A node's links are dropped from the end first when it is emptied; a link
// removed from the middle or the front must still take only itself.
TEST(GraphViewer, RemovingALinkKeepsTheOtherLinksInOrder) {
  SmallGraph g;
  ZYLGraphNode* root = g.Node(nullptr);
  g._graph->AddNode(root, nullptr);
  std::vector<ZYLGraphLink*> links;
  for (int i = 0; i < 4; ++i) links.push_back(g.Link(root, g.Node(root)));
  g._graph->RemoveLink(links[1]);
  g._graph->RemoveLink(links[0]);
  ASSERT_EQ(root->GetChildLinkCount(), 2);
  EXPECT_EQ(root->GetChildLink(1), links[2]);
  EXPECT_EQ(root->GetChildLink(2), links[3]);
  EXPECT_EQ(g._graph->GetLinkCount(), 2);
  g._graph->RemoveChildLinks(root);
  EXPECT_EQ(root->GetChildLinkCount(), 0);
  EXPECT_EQ(g._graph->GetNodeCount(), 1);
}

// A tree reset removes the roots from the first one, the container empties
// a node from its last link: whatever the order, the roots left and the
// parent links of a node the roots share keep their order, and a node
// added as a root twice is listed once.
TEST(GraphViewer, RootsAndSharedParentsKeepTheirOrderAsTheyGo) {
  const struct {
    const char* name;
    std::vector<int> order;  // positions of the roots, in removal order
  } cases[] = {{"first to last", {0, 1, 2, 3, 4}},
               {"last to first", {4, 3, 2, 1, 0}},
               {"middle out", {2, 1, 3, 0, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmallGraph g;
    std::vector<ZYLGraphNode*> roots;
    for (int i = 0; i < 5; ++i) {
      roots.push_back(g.Node(nullptr));
      g._graph->AddNode(roots.back(), nullptr);
    }
    g._graph->AddNode(roots[2], nullptr);
    ZYLGraphNode* shared = g.Node(roots[0]);
    for (ZYLGraphNode* root : roots) g.Link(root, shared);
    std::vector<ZYLGraphNode*> left = roots;
    for (int position : c.order) {
      ASSERT_EQ(std::vector<ZYLGraphNode*>(g._graph->Roots().begin(), g._graph->Roots().end()), left);
      ASSERT_EQ(shared->GetParentLinkCount(), static_cast<int>(left.size()));
      for (size_t k = 0; k < left.size(); ++k)
        EXPECT_EQ(shared->GetFatherNode(static_cast<int>(k) + 1), static_cast<ZYLBaseUnknown*>(left[k])) << k;
      std::erase(left, roots[static_cast<size_t>(position)]);
      g._graph->RemoveNode(roots[static_cast<size_t>(position)]);
    }
    EXPECT_TRUE(g._graph->Roots().empty());
    EXPECT_EQ(g._graph->GetNodeCount(), 0) << "the shared node goes with its last parent";
  }
}

TEST(GraphViewer, ReorderTakesOnlyAPermutation) {
  SmallGraph g;
  ZYLGraphNode* root = g.Node(nullptr);
  std::vector<ZYLGraphNode*> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(g.Node(root));
    g.Link(root, children.back());
  }
  struct Case {
    std::vector<int> _positions;
    bool _taken;
  };
  const Case cases[] = {{{2, 3, 1}, true}, {{1, 1, 2}, false}, {{1, 2}, false}, {{0, 1, 2}, false}, {{1, 2, 4}, false}};
  for (const Case& c : cases) {
    ZYLListValInt positions;
    for (int p : c._positions) positions.Append(p);
    std::vector<ZYLBaseUnknown*> before;
    for (int k = 1; k <= 3; ++k) before.push_back(root->GetChildNode(k));
    root->ReorderChildLinks(positions);
    if (c._taken) {
      // The k-th link goes to position positions[k].
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(root->GetChildNode(c._positions[k - 1]), before[k - 1]);
    } else {
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(root->GetChildNode(k), before[k - 1]);
    }
  }
  EXPECT_EQ(g._graph->GetReorders().size(), 1u);
}

TEST(GraphViewer, NodeSlotsAndInterfaces) {
  SmallGraph g;
  ZYLGraphNode* node = g.Node(nullptr);
  ZYLIGraphNode_var itf{static_cast<ZYLBaseUnknown*>(node)};
  ASSERT_TRUE(itf);
  itf->SetIconName("I_Icon");
  itf->SetActivationValue(245);
  itf->SetActivationMark(1);
  // The node keeps its own reference on the image.
  ZYLPixelImage* image = new ZYLPixelImage(2, 2);
  itf->SetPixelImage(image);
  image->Release();
  EXPECT_STREQ(itf->GetIconName().ConvertToChar(), "I_Icon");
  EXPECT_EQ(itf->GetActivationValue(), 245);
  EXPECT_EQ(itf->GetActivationMark(), 1);
  ASSERT_EQ(itf->GetPixelImage(), image);
  EXPECT_EQ(static_cast<ZYLPixelImage*>(itf->GetPixelImage())->GetWidth(), 2);
  EXPECT_EQ(itf->GetChildLink(1), nullptr);
  EXPECT_EQ(itf->GetParentLink(0), nullptr);
  itf->SetActivator(7);  // not a state: ignored
  EXPECT_EQ(itf->GetActivator(), ZYLGraphCollapsedNoActivator);

  ZYLIUnknown_var named{static_cast<ZYLBaseUnknown*>(g._graph.Get())};
  ASSERT_TRUE(named);
  EXPECT_STREQ(named->GetName(), "Style");
  ZYLINavigElementEvents_var events{static_cast<ZYLBaseUnknown*>(node)};
  ASSERT_TRUE(events);
  EXPECT_STREQ(events->GetEditNotification(), "ZYLEditNotification");
  ZYLINavigElementEvents_var containerEvents{static_cast<ZYLBaseUnknown*>(g._graph.Get())};
  EXPECT_EQ(containerEvents->GetEditNotification(), nullptr);
  // The tree's element classes extend the viewer's objects.
  EXPECT_TRUE(ZYLINavigElement_var{static_cast<ZYLBaseUnknown*>(node)});
  EXPECT_TRUE(ZYLINavigContainer_var{static_cast<ZYLBaseUnknown*>(g._graph.Get())});
  EXPECT_FALSE(ZYLINavigElement_var{static_cast<ZYLBaseUnknown*>(g._graph.Get())});
}

// A node's texts through a run of changes: every list is read back as it
// was set (the first text lies in the node itself, the others after it),
// and only a list equal to the one shown clears the node's mark.
TEST(GraphViewer, TextsAreReadBackAndOnlyUnchangedOnesClearTheMark) {
  struct Step {
    std::vector<const char*> _texts;  // empty: no list at all
    bool _unchanged;
  };
  const std::vector<Step> steps = {
      {{"A"}, false},          {{"A"}, true},       {{"A", "B", "C"}, false}, {{"A", "B", "C"}, true},
      {{"A", "B"}, false},     {{"X", "B"}, false}, {{"X"}, false},           {{}, false},
      {{}, true},              {{"", "B"}, false},  {{"", "B"}, true},
  };
  SmallGraph g;
  ZYLGraphNode* node = g.Node(nullptr);
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(k);
    const Step& step = steps[k];
    std::unique_ptr<ZYLListValZYLUnicodeString> texts;
    if (!step._texts.empty()) {
      texts = std::make_unique<ZYLListValZYLUnicodeString>();
      for (const char* text : step._texts) texts->Append(ZYLUnicodeString(text));
    }
    node->SetMarked(1);
    node->SetTexts(texts.get());
    EXPECT_EQ(node->GetMarked(), step._unchanged ? 0 : 1);
    ASSERT_EQ(node->GetTextCount(), static_cast<int>(step._texts.size()));
    for (size_t i = 0; i < step._texts.size(); ++i)
      EXPECT_STREQ(node->GetText(static_cast<int>(i) + 1).ConvertToChar(), step._texts[i]);
    EXPECT_STREQ(node->GetText(0).ConvertToChar(), "");
    EXPECT_STREQ(node->GetText(node->GetTextCount() + 1).ConvertToChar(), "");
  }
}

TEST(GraphViewer, ForeignObjectsAreRefused) {
  SmallGraph g;
  SmallGraph other;
  ZYLGraphNode* mine = g.Node(nullptr);
  ZYLGraphNode* theirs = other.Node(nullptr);
  EXPECT_EQ(g._graph->CreateLink(mine, theirs), nullptr);
  EXPECT_EQ(g._graph->CreateNode(theirs, nullptr, 0), nullptr);
  g._graph->RemoveNode(theirs);  // not its own: nothing happens
  EXPECT_EQ(other._graph->GetNodeCount(), 1);
}

}  // namespace

namespace {

// A folder on the icon path holding "I_Icon.jpg" (a 3 x 2 image) and a
// file "I_Bad.jpg" that is no image; the path is restored afterwards.
class GraphViewerIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* kept = std::getenv("ZYLGraphicPath")) _kept = kept;
    _folder = std::filesystem::temp_directory_path() / ("gvicons_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder);
    ZYLHandler<ZYLPixelImage> image(new ZYLPixelImage(3, 2), ZYLAdopt);
    uint8_t* bytes = nullptr;
    size_t count = 0;
    ASSERT_EQ(WriteToMemoryJPEGPixelImage(image.Get(), &bytes, &count), S_OK);
    std::ofstream(_folder / "I_Icon.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    delete[] bytes;
    std::ofstream(_folder / "I_Bad.jpg") << "not an image";
    const std::string path = "/nonexistent;" + _folder.string();
    setenv("ZYLGraphicPath", path.c_str(), 1);
  }
  void TearDown() override {
    if (_kept.empty())
      unsetenv("ZYLGraphicPath");
    else
      setenv("ZYLGraphicPath", _kept.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  std::filesystem::path _folder;
  std::string _kept;
};

TEST_F(GraphViewerIcons, IconsAreFoundByPlainNameAlongThePath) {
  struct Row {
    const char* name;
    int valid;
  };
  const Row rows[] = {{"I_Icon", 1}, {"I_Bad", 1},     {"I_Missing", 0}, {"", 0},
                      {nullptr, 0},  {"../I_Icon", 0}, {"x/I_Icon", 0},  {"I Icon", 0}};
  for (const Row& row : rows) EXPECT_EQ(ZYLGraphNode::isPixmapNameValid(row.name), row.valid) << row.name;
  ZYLHandler<ZYLPixelImage> icon(ZYLGraphNode::GetPixelImageFromFile("I_Icon", 1), ZYLAdopt);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->GetWidth(), 3);
  EXPECT_EQ(icon->GetHeight(), 2);
  EXPECT_EQ(ZYLGraphNode::GetPixelImageFromFile("I_Bad", 1), nullptr);
  EXPECT_EQ(ZYLGraphNode::GetPixelImageFromFile("../I_Icon", 1), nullptr);
  unsetenv("ZYLGraphicPath");
  EXPECT_EQ(ZYLGraphNode::isPixmapNameValid("I_Icon"), 0);
}

}  // namespace

// The ordered list under roots and links: any removal order leaves the
// others in their order, through the head's moves and the prefix drops,
// and a list appended to after removals from the front stays whole.
TEST(GraphViewer, OrderedListKeepsTheOrderThroughAnyRemovals) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<int> values(40);
    for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<int>(k);
    ZYLGraphOrderedList<int> list;
    std::vector<int*> expected;
    for (int& value : values) {
      list.push_back(&value);
      expected.push_back(&value);
    }
    int extra = -1;
    bool appended = false;
    while (!expected.empty()) {
      const size_t place = round % 3 == 0 ? 0 : random() % expected.size();
      int* gone = expected[place];
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(place));
      list.Drop(gone);
      list.Drop(gone);  // no longer listed: nothing happens
      if (expected.size() == 20 && !appended) {
        appended = true;
        list.push_back(&extra);
        expected.push_back(&extra);
      }
      ASSERT_EQ(std::vector<int*>(list.Items().begin(), list.Items().end()), expected) << round;
      ASSERT_EQ(list.empty(), expected.empty());
      if (!expected.empty()) {
        ASSERT_EQ(list.back(), expected.back());
      }
    }
  }
}

// Lists of a few entries, as a node's parent links mostly are: one entry
// kept in place, moved into the vector by a second, and the list emptied
// and filled again either way or replaced whole.
TEST(GraphViewer, OrderedListOfFewEntriesKeepsItsOrder) {
  int a = 0, b = 1, c = 2;
  struct Step {
    char _op;  // '+' push_back, '-' Drop, '=' Assign
    std::vector<int*> _entries;
    std::vector<int*> _after;
  };
  const std::vector<std::vector<Step>> cases = {
      {{'+', {&a}, {&a}}, {'-', {&b}, {&a}}, {'-', {&a}, {}}, {'-', {&a}, {}}, {'+', {&b}, {&b}}},
      {{'+', {&a}, {&a}}, {'+', {&b}, {&a, &b}}, {'-', {&a}, {&b}}, {'-', {&b}, {}}, {'+', {&c}, {&c}},
       {'+', {&a}, {&c, &a}}},
      {{'+', {&a}, {&a}}, {'+', {&b}, {&a, &b}}, {'-', {&b}, {&a}}, {'+', {&c}, {&a, &c}}, {'-', {&a}, {&c}},
       {'-', {&c}, {}}},
      {{'+', {&a}, {&a}}, {'=', {&b, &c}, {&b, &c}}, {'+', {&a}, {&b, &c, &a}}, {'=', {}, {}}, {'+', {&c}, {&c}},
       {'=', {&a}, {&a}}, {'-', {&a}, {}}, {'+', {&b}, {&b}}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    ZYLGraphOrderedList<int> list;
    for (size_t step = 0; step < cases[k].size(); ++step) {
      const Step& s = cases[k][step];
      if (s._op == '+') list.push_back(s._entries.front());
      if (s._op == '-') list.Drop(s._entries.front());
      if (s._op == '=') list.Assign(s._entries);
      ASSERT_EQ(std::vector<int*>(list.Items().begin(), list.Items().end()), s._after) << k << " " << step;
      ASSERT_EQ(list.size(), s._after.size());
      ASSERT_EQ(list.empty(), s._after.empty());
      for (size_t i = 0; i < s._after.size(); ++i) EXPECT_EQ(list[i], s._after[i]);
      if (!s._after.empty()) {
        EXPECT_EQ(list.back(), s._after.back());
      }
    }
  }
}
