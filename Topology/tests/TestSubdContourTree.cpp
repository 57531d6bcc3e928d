// The contour tree of a face cut: where an outer contour is hung, which
// inclusion tests that takes, the graph faces of a tree, and the graph's
// clean-up after a build stopped part way.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "TestTopologyHelpers.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdGraphFace.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

// Contours without path whose inclusion answers come from a table and are
// counted: the tree's choices show without any geometry.
template <class Base>
class ProbeContour : public Base {
 public:
  template <class... Args>
  explicit ProbeContour(Args... args) : Base(args...) {}
  ZYLSubdBoolean Contains(ZYLSubdContourMax* contour) override {
    ++asked;
    auto answer = answers.find(contour);
    return answer == answers.end() ? ZYLSubdFalse : answer->second;
  }
  std::map<ZYLSubdContourMax*, ZYLSubdBoolean> answers;
  int asked = 0;
};
using ProbeMax = ProbeContour<ZYLSubdContourMax>;
using ProbeMin = ProbeContour<ZYLSubdContourMin>;

// Owns the contours of one test; the tree only links them.
struct ContourPool {
  template <class T, class... Args>
  T* Make(Args... args) {
    auto* contour = new T(args...);
    owned.emplace_back(contour);
    return contour;
  }
  std::vector<std::unique_ptr<ZYLSubdContour>> owned;
};

template <class Array>
std::set<void*> Members(Array* array) {
  std::set<void*> members;
  for (int32_t i = 0; i < array->GetCount(); ++i) members.insert((*array)[i]);
  return members;
}

}  // namespace

// A region whose pieces enclose no regions takes the new contour as a
// direct child, and the new contour without regions takes no sibling: no
// inclusion test at all.
TEST(SubdContourTree, RegionOfPiecesWithoutRegionsTakesContourUntested) {
  ContourPool pool;
  auto* region = pool.Make<ZYLSubdContourMin>(nullptr);
  auto* first = pool.Make<ProbeMax>();
  auto* second = pool.Make<ProbeMax>();
  auto* added = pool.Make<ProbeMax>();
  first->answers[added] = ZYLSubdTrue;
  second->answers[added] = ZYLSubdTrue;
  region->AddContour(first);
  region->AddContour(second);
  // Pieces without path have no complexity to be sorted by.
  region->SetSorted(ZYLSubdTrue);
  region->AddContour(added);
  EXPECT_EQ(Members(region->GetContourMaxs()), (std::set<void*>{first, second, added}));
  EXPECT_EQ(first->asked + second->asked + added->asked, 0);
  EXPECT_EQ(region->IsSorted(), ZYLSubdFalse);
}

// A new piece that encloses regions takes the siblings it contains, and
// only those; each goes down into its region.
TEST(SubdContourTree, PieceWithRegionsTakesTheSiblingsItContains) {
  ContourPool pool;
  auto* region = pool.Make<ZYLSubdContourMin>(nullptr);
  ProbeMax* siblings[3] = {pool.Make<ProbeMax>(), pool.Make<ProbeMax>(), pool.Make<ProbeMax>()};
  for (ProbeMax* sibling : siblings) {
    region->AddContour(sibling);
    region->SetSorted(ZYLSubdTrue);
  }
  auto* piece = pool.Make<ProbeMax>();
  auto* inside = pool.Make<ZYLSubdContourMin>(nullptr);
  piece->GetContourMins()->Add(inside);
  piece->answers[siblings[0]] = ZYLSubdTrue;
  piece->answers[siblings[2]] = ZYLSubdTrue;
  region->AddContour(piece);
  EXPECT_EQ(Members(region->GetContourMaxs()), (std::set<void*>{siblings[1], piece}));
  EXPECT_EQ(Members(inside->GetContourMaxs()), (std::set<void*>{siblings[0], siblings[2]}));
  EXPECT_EQ(piece->asked, 3);
}

// Handing a contour to a piece: its regions are tried in order, the last
// one without test; a piece without regions has nowhere to put it.
TEST(SubdContourTree, PieceHandsContourToTheRegionContainingIt) {
  ContourPool pool;
  auto* root = pool.Make<ZYLSubdContourMin>(nullptr);
  auto* piece = pool.Make<ProbeMax>();
  auto* near = pool.Make<ProbeMin>(nullptr);
  auto* far = pool.Make<ProbeMin>(nullptr);
  piece->GetContourMins()->Add(near);
  piece->GetContourMins()->Add(far);
  piece->SetSorted(ZYLSubdTrue);
  root->AddContour(piece);
  struct Case {
    const char* name;
    ZYLSubdBoolean nearAnswer;
    ZYLSubdContourMin* expected;
  };
  for (const Case& c : {Case{"in the first region", ZYLSubdTrue, near}, Case{"in the last", ZYLSubdFalse, far}}) {
    SCOPED_TRACE(c.name);
    auto* added = pool.Make<ProbeMax>();
    piece->answers[added] = ZYLSubdTrue;
    near->answers[added] = c.nearAnswer;
    near->asked = far->asked = 0;
    root->AddContour(added);
    EXPECT_EQ(Members(c.expected->GetContourMaxs()).count(added), 1u);
    EXPECT_EQ(Members(root->GetContourMaxs()), (std::set<void*>{piece}));
    EXPECT_EQ(near->asked, 1);
    EXPECT_EQ(far->asked, 0);
  }
}

TEST(SubdContourTree, RefusalsOfTheTree) {
  ContourPool pool;
  const char* kind = nullptr;
  auto* lonely = pool.Make<ZYLSubdContourMax>();
  auto* added = pool.Make<ProbeMax>();
  EXPECT_EQ(RaisedId([&] { lonely->AddContour(added); }, &kind), 0x20003u);
  ASSERT_NE(kind, nullptr);
  EXPECT_STREQ(kind, "ZYLSubdContourIntError");

  // An undecided inclusion, when the piece is asked and when it asks.
  auto* root = pool.Make<ZYLSubdContourMin>(nullptr);
  auto* piece = pool.Make<ProbeMax>();
  piece->GetContourMins()->Add(pool.Make<ZYLSubdContourMin>(nullptr));
  root->AddContour(piece);
  piece->answers[added] = ZYLSubdUndetermined;
  EXPECT_EQ(RaisedId([&] { root->AddContour(added); }), ZYLSubdErrInvalidBoolean);
  auto* other = pool.Make<ZYLSubdContourMin>(nullptr);
  auto* sibling = pool.Make<ProbeMax>();
  other->AddContour(sibling);
  auto* asking = pool.Make<ProbeMax>();
  asking->GetContourMins()->Add(pool.Make<ZYLSubdContourMin>(nullptr));
  asking->answers[sibling] = ZYLSubdUndetermined;
  EXPECT_EQ(RaisedId([&] { other->AddContour(asking); }), ZYLSubdErrInvalidBoolean);

  // A contour without path contains only when it contains everything.
  auto* all = pool.Make<ZYLSubdContourMax>();
  all->SetContainsAll(ZYLSubdTrue);
  EXPECT_EQ(all->Contains(added), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { lonely->Contains(added); }), ZYLSubdErrAbort);
}

// Contours that contain everything sort after every other and are never
// asked for a complexity.
TEST(SubdContourTree, ContourContainingEverythingSortsLast) {
  ZYLSubdContourMax all, other;
  all.SetContainsAll(ZYLSubdTrue);
  EXPECT_EQ(ZYLSubdContour::CompareComplexity(&all, &other), 1);
  EXPECT_EQ(ZYLSubdContour::CompareComplexity(&other, &all), -1);
  EXPECT_EQ(RaisedId([&] { ZYLSubdContour::CompareComplexity(&other, &other); }), ZYLSubdErrAbort);
}

// Root -> piece -> regions A and B; A has a hole that encloses region C.
// One graph face per region, holes only below regions.
TEST(SubdContourTree, OneGraphFacePerRegion) {
  ContourPool pool;
  auto* piece = pool.Make<ZYLSubdContourMax>();
  auto* a = pool.Make<ZYLSubdContourMin>(nullptr);
  auto* b = pool.Make<ZYLSubdContourMin>(nullptr);
  auto* hole = pool.Make<ZYLSubdContourMax>();
  auto* c = pool.Make<ZYLSubdContourMin>(nullptr);
  piece->GetContourMins()->Add(a);
  piece->GetContourMins()->Add(b);
  a->GetContourMaxs()->Add(hole);
  hole->GetContourMins()->Add(c);
  ZYLSubdArrayGraphFaceP faces;
  piece->CreateGraphFaces(&faces);
  ASSERT_EQ(faces.GetCount(), 3);
  std::map<ZYLSubdContourMin*, std::set<void*>> holes;
  for (int32_t i = 0; i < faces.GetCount(); ++i) {
    holes[faces[i]->GetContour()] = Members(faces[i]->GetHoles());
    delete faces[i];
  }
  EXPECT_EQ(holes[a], (std::set<void*>{hole}));
  EXPECT_TRUE(holes.count(b) && holes[b].empty());
  EXPECT_TRUE(holes.count(c) && holes[c].empty());
}

// A build stopped after the tree: Clean frees every contour of it (no graph
// face owns any yet) and leaves no entry behind. LeakSanitizer and ASan
// check the rest.
TEST(SubdContourTree, CleanAfterTreeWithoutFacesFreesWholeTree) {
  ZYLSubdGraph graph;
  graph.BuildContourTree();
  ZYLSubdContourMin* root = graph.GetRootContour();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetContainsAll(), ZYLSubdTrue);
  auto* piece = new ZYLSubdContourMax;
  root->GetContourMaxs()->Add(piece);
  auto* region = new ZYLSubdContourMin(nullptr);
  piece->GetContourMins()->Add(region);
  auto* hole = new ZYLSubdContourMax;
  region->GetContourMaxs()->Add(hole);
  hole->GetContourMins()->Add(new ZYLSubdContourMin(nullptr));
  graph.Clean();
  EXPECT_EQ(graph.GetRootContour(), nullptr);
  EXPECT_EQ(graph.GetGraphFaces()->GetCount(), 0);
}

// A bar in one contour and its virtual twin in another (the inverted
// boundary of a region is made of such twins): each is freed once,
// whichever contour goes first (ASan).
TEST(SubdContourTree, CleanFreesVirtualTwinsInOtherContoursOnce) {
  ZYLSubdConnector from;
  ZYLSubdConnector to;
  auto* bar = new ZYLSubdBar;
  auto* twin = new ZYLSubdBar;
  for (ZYLSubdBar* made : {bar, twin}) {
    made->SetIsExternalBoundary(ZYLSubdTrue);
    made->SetIsInternalBoundary(ZYLSubdFalse);
    made->SetIsVirtual(ZYLSubdTrue);
  }
  bar->SetStart(&from);
  bar->SetEnd(&to);
  twin->SetStart(&to);
  twin->SetEnd(&from);
  bar->LinkTwinBar(twin);
  auto* inverted = new ZYLSubdPath;
  inverted->AddBar(twin);
  auto* own = new ZYLSubdPath;
  own->AddBar(bar);
  ZYLSubdGraph graph;
  graph.BuildContourTree();
  auto* piece = new ZYLSubdContourMax(inverted, ZYLSubdTrue);
  graph.GetRootContour()->GetContourMaxs()->Add(piece);
  auto* region = new ZYLSubdContourMin(nullptr);
  piece->GetContourMins()->Add(region);
  region->GetContourMaxs()->Add(new ZYLSubdContourMax(own, ZYLSubdTrue));
  EXPECT_EQ(RaisedId([&] { graph.Clean(); }), 0u);
  EXPECT_EQ(graph.GetRootContour(), nullptr);
}

// After the graph faces: the root frees its direct pieces, each graph face
// its region and holes, and every list is empty afterwards.
TEST(SubdContourTree, CleanAfterFacesDropsEveryEntry) {
  ZYLSubdGraph graph;
  graph.BuildContourTree();
  ZYLSubdContourMin* root = graph.GetRootContour();
  auto* piece = new ZYLSubdContourMax;
  root->GetContourMaxs()->Add(piece);
  auto* region = new ZYLSubdContourMin(nullptr);
  piece->GetContourMins()->Add(region);
  auto* hole = new ZYLSubdContourMax;
  region->GetContourMaxs()->Add(hole);
  hole->GetContourMins()->Add(new ZYLSubdContourMin(nullptr));
  graph.CreateGraphFaces();
  EXPECT_EQ(graph.GetGraphFaces()->GetCount(), 2);
  graph.Clean();
  EXPECT_EQ(graph.GetRootContour(), nullptr);
  EXPECT_EQ(graph.GetGraphFaces()->GetCount(), 0);
  // Clean twice does nothing more (nothing is freed twice).
  graph.Clean();
}

// A connector leaves the list before it is destroyed and deleted, whatever
// its Destroy does.
TEST(SubdContourTree, CleanDropsConnectors) {
  ZYLSubdGraph graph;
  graph.GetConnectors()->Add(new ZYLSubdConnector);
  RaisedId([&] { graph.Clean(); });
  EXPECT_EQ(graph.GetConnectors()->GetCount(), 0);
}

// A build stopped before the tree: the contours the sets collected are
// freed by Clean and leave the sets' lists.
TEST(SubdContourTree, CleanFreesContoursOfSetsWithoutTree) {
  ZYLSubdGraph graph;
  auto* connector = new ZYLSubdConnector;
  graph.GetConnectors()->Add(connector);
  // The lone connector seeds an inner set (its flood has nothing to reach).
  RaisedId([&] { graph.CreateConnectedBarSets(); });
  ZYLSubdConnectedBarSet* set = connector->GetCbs();
  ASSERT_NE(set, nullptr);
  auto* piece = new ZYLSubdContourMax;
  auto* region = new ZYLSubdContourMin(nullptr);
  piece->GetContourMins()->Add(region);
  set->GetContourMaxs()->Add(piece);
  // Listed twice (by the set and under its piece), freed once.
  set->GetContourMins()->Add(region);
  set->GetContourMins()->Add(new ZYLSubdContourMin(nullptr));
  RaisedId([&] { graph.Clean(); });
  EXPECT_EQ(set->GetContourMaxs()->GetCount(), 0);
  EXPECT_EQ(set->GetContourMins()->GetCount(), 0);
  EXPECT_EQ(graph.GetConnectors()->GetCount(), 0);
}
