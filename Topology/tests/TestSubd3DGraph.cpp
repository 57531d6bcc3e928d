// The 3D graph, its contours and connected 3D bar sets on small hand-made
// graphs: closed rings of 3D bars (one bar per skin, a connector where two
// meet) stand for shells. Bars here have no skin (their Destroy does
// nothing), so the graph's own bookkeeping is what is tested: sets, the
// contour tree, graph volumes, the clean-up on both paths and the order of
// contours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubd3DContourMax.h"
#include "ZYLSubd3DContourMin.h"
#include "ZYLSubd3DGraph.h"
#include "ZYLSubd3DGraphVolume.h"
#include "ZYLSubd3DPath.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const TestSubd3DGraphSource = "TestSubd3DGraph";

// The fault the test doubles raise: an error the graph itself never
// raises, so that it is recognised when it comes out.
constexpr uint32_t kInjected = ZYLSubdErrInvalidStatus;

// A bar of a hand-made graph: no skin to forget it; it may fail on
// Destroy.
class SkinlessBar : public ZYLSubd3DBar {
 public:
  explicit SkinlessBar(bool boundary) {
    SetIsExternalBoundary(boundary ? ZYLSubdTrue : ZYLSubdFalse);
    SetIsInternalBoundary(boundary ? ZYLSubdFalse : ZYLSubdTrue);
    SetIsUsed(ZYLSubdFalse);
  }
  void Destroy() override {}
};

// A connector that fails when the walk starts a set from it or when it
// is destroyed.
class FaultyConnector : public ZYLSubd3DConnector {
 public:
  enum class Fault { Walk, Destroy };
  explicit FaultyConnector(Fault fault) : _fault(fault) {}
  void PropagateC3bs(ZYLSubdConnected3DBarSet* set) override {
    if (_fault == Fault::Walk) ZYLSubdInternalRaise(kInjected, TestSubd3DGraphSource, __LINE__);
    ZYLSubd3DConnector::PropagateC3bs(set);
  }
  void Destroy() override {
    ZYLSubd3DConnector::Destroy();
    if (_fault == Fault::Destroy) ZYLSubdInternalRaise(kInjected, TestSubd3DGraphSource, __LINE__);
  }

 private:
  Fault _fault;
};

// Whether the bars, connectors and paths answer what the graph asks of
// them on these graphs (they raise 0x20011 until they are written). Every
// object the probe makes is freed by the probe.
bool GraphObjectsReady() {
  try {
    ZYLSubd3DGraph scratch;
    auto bar = std::make_unique<SkinlessBar>(true);
    auto connector = std::make_unique<ZYLSubd3DConnector>();
    auto path = std::make_unique<ZYLSubd3DPath>();
    ZYLSubdConnected3DBarSet set;
    connector->SetLeft3DBar(bar.get());
    connector->SetRight3DBar(bar.get());
    path->Add3DBar(bar.get());
    path->SetAllExternal();
    set.AddBar(bar.get());
    bar->PropagateC3bs(nullptr);
    connector->Destroy();
    auto doomed = std::make_unique<ZYLSubd3DPath>();
    auto* other = new SkinlessBar(true);
    doomed->Add3DBar(other);
    try {
      doomed->Destroy3DBars();
    } catch (...) {
      delete other;
      throw;
    }
    return true;
  } catch (ZYLErrorException& e) {
    if (e.Peek() && e.Peek()->GetId() == ZYLSubdErrToDo) return false;
    throw;
  }
}

// Whether the separation of bars answers (0x20011 until written): each
// operation on scratch objects the probe frees itself.
bool SeparationReady() {
  try {
    ZYLSubd3DGraph scratch;
    auto bar = std::make_unique<SkinlessBar>(true);
    auto connector = std::make_unique<ZYLSubd3DConnector>();
    std::unique_ptr<ZYLSubd3DBar> twin(bar->CreateTwin3DBar());
    ZYLSubdConnected3DBarSet set;
    connector->SetC3bs(&set);
    connector->Simplify();
    ZYLSubd3DBar* separable = nullptr;
    (void)connector->FindSeparableBar(separable);
    (void)bar->HasSingleLoneConnector();
    (void)bar->HasDelayedTwinConnector();
    bar->ResolveDelayedTwinConnectors();
    connector->AddCutting3DBar(bar.get());
    (void)connector->HasCutting3DBar(bar.get());
    connector->RemoveCutting3DBar(bar.get());
    ZYLSubdArray3DConnectorP out;
    bar->BuildTwin3DConnectors(out);
    connector->CreateTwinConnectors();
    std::unique_ptr<ZYLSubd3DConnector> left(connector->GetLeft3DConnector());
    std::unique_ptr<ZYLSubd3DConnector> right(connector->GetRight3DConnector());
    return true;
  } catch (ZYLErrorException& e) {
    if (e.Peek() && e.Peek()->GetId() == ZYLSubdErrToDo) return false;
    throw;
  }
}

#define SKIP_UNLESS_GRAPH_OBJECTS_READY() \
  if (!GraphObjectsReady()) GTEST_SKIP() << "the 3D bars, connectors and paths are not written yet"

// A closed ring of n bars standing for a shell: connector i joins bar i
// (left) and bar i + 1 (right). Boundary rings go into path (external
// boundary bars); the others are internal boundaries that the graph finds
// from their connectors. first, when given, is the ring's first
// connector.
std::vector<ZYLSubd3DBar*> AddRing(ZYLSubd3DGraph& graph, ZYLSubd3DPath* path, int n,
                                   ZYLSubd3DConnector* first = nullptr) {
  std::vector<ZYLSubd3DBar*> bars;
  for (int i = 0; i < n; ++i) {
    bars.push_back(new SkinlessBar(path != nullptr));
    if (path) path->Add3DBar(bars.back());
  }
  for (int i = 0; i < n; ++i) {
    ZYLSubd3DConnector* connector = (i == 0 && first) ? first : new ZYLSubd3DConnector();
    graph.Get3DConnectors()->Add(connector);
    connector->SetIsBoundary(ZYLSubdTrue);
    connector->SetLeft3DBar(bars[static_cast<size_t>(i)]);
    connector->SetRight3DBar(bars[static_cast<size_t>((i + 1) % n)]);
  }
  return bars;
}

// The volume road up to the graph volumes.
void RunVolumeRoad(ZYLSubd3DGraph& graph, std::unique_ptr<ZYLSubd3DPath>& path) {
  graph.CreateConnected3DBarSets(path.release());
  graph.ProcessConnected3DBarSets();
  graph.BuildContourTree();
  graph.Create3DGraphVolumes();
}

int32_t BarsOf(ZYLSubd3DContour* contour) {
  return contour && contour->GetPath() ? contour->GetPath()->Get3DBars().GetCount() : -1;
}

// Each graph volume as (bars of its outer shell, bars of each hole).
struct VolumeShape {
  int32_t outer;
  std::vector<int32_t> holes;
  bool operator==(const VolumeShape&) const = default;
};

std::vector<VolumeShape> ShapesOf(ZYLSubd3DGraph& graph) {
  std::vector<VolumeShape> shapes;
  ZYLSubdArray3DGraphVolumeP* volumes = graph.GetGraphVolumes();
  for (int32_t i = 0; i < volumes->GetCount(); ++i) {
    ZYLSubd3DGraphVolume* volume = (*volumes)[i];
    VolumeShape shape{BarsOf(volume->GetContour()), {}};
    for (int32_t k = 0; k < volume->GetContourMaxes().GetCount(); ++k)
      shape.holes.push_back(BarsOf(volume->GetContourMaxes()[k]));
    shapes.push_back(shape);
  }
  return shapes;
}

void ExpectNothingAlive(const char* what) {
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), 0) << what;
  EXPECT_EQ(ZYLSubd3DConnector::GetLiveCount(), 0) << what;
}

// A cut skin whose bar fails when a separation splits the graph at it
// (the propagation of a new set from it).
class FaultyCutBar : public SkinlessBar {
 public:
  FaultyCutBar() : SkinlessBar(false) {}
  void PropagateC3bs(ZYLSubdConnected3DBarSet* set) override {
    if (set) ZYLSubdInternalRaise(kInjected, TestSubd3DGraphSource, __LINE__);
    ZYLSubd3DBar::PropagateC3bs(set);
  }
};

// A slab cut by n parallel skins: boundary skins S0 (bottom) .. Sn (top),
// each cut skin Pi a cutting bar of the connector between S(i-1) and Si;
// the bar of cut `faulty` (from 1, 0 for none) fails when split at.
void AddParallelCuts(ZYLSubd3DGraph& graph, ZYLSubd3DPath* path, int n, int faulty = 0) {
  std::vector<ZYLSubd3DBar*> sides;
  for (int i = 0; i <= n; ++i) {
    sides.push_back(new SkinlessBar(true));
    path->Add3DBar(sides.back());
  }
  for (int i = 1; i <= n; ++i) {
    SkinlessBar* cut = i == faulty ? new FaultyCutBar() : new SkinlessBar(false);
    cut->SetIsInternalBoundary(ZYLSubdFalse);
    auto* connector = new ZYLSubd3DConnector();
    graph.Get3DConnectors()->Add(connector);
    connector->SetIsBoundary(ZYLSubdTrue);
    connector->SetLeft3DBar(sides[static_cast<size_t>(i - 1)]);
    connector->SetRight3DBar(sides[static_cast<size_t>(i)]);
    connector->AddCutting3DBar(cut);
  }
}

// Closed rings become contours, contours graph volumes: a shell on the
// boundary path an outer shell, a ring found from its connectors a hole
// of the volume around it. Holes come in the order of their sets, which
// the graph starts from its connectors taken from the last to the first.
TEST(Subd3DGraph, ClosedRingsBecomeGraphVolumes) {
  SKIP_UNLESS_GRAPH_OBJECTS_READY();
  struct Row {
    const char* name;
    std::vector<int> outer;
    std::vector<int> holes;
    int32_t outerSets;
    std::vector<VolumeShape> volumes;
  };
  const Row rows[] = {
      {"one shell", {4}, {}, 1, {{4, {}}}},
      {"one hole", {4}, {3}, 1, {{4, {3}}}},
      {"three holes", {6}, {2, 3, 5}, 1, {{6, {5, 3, 2}}}},
      {"two lumps on one path", {4, 3}, {}, 2, {{4, {}}, {3, {}}}},
  };
  for (const Row& row : rows) {
    ZYLSubd3DGraph graph;
    auto path = std::make_unique<ZYLSubd3DPath>();
    for (int n : row.outer) AddRing(graph, path.get(), n);
    for (int n : row.holes) AddRing(graph, nullptr, n);
    ASSERT_EQ(RaisedId([&] { RunVolumeRoad(graph, path); }), 0u) << row.name;
    EXPECT_EQ(graph.GetOuterConnected3DBarSets()->GetCount(), row.outerSets) << row.name;
    EXPECT_EQ(graph.GetInnerConnected3DBarSets()->GetCount(), static_cast<int32_t>(row.holes.size())) << row.name;
    EXPECT_EQ(ShapesOf(graph), row.volumes) << row.name;
    EXPECT_EQ(RaisedId([&] { graph.Clean(); }), 0u) << row.name;
    ExpectNothingAlive(row.name);
  }
}

// Internal skins separate the volume: n parallel cuts give n + 1 slabs,
// the two end slabs bounded by two bars, the others by three; every
// object is freed by the clean-up, and two runs give the same order.
TEST(Subd3DGraph, ParallelCutsGiveSlabs) {
  SKIP_UNLESS_GRAPH_OBJECTS_READY();
  if (!SeparationReady()) GTEST_SKIP() << "the separation of 3D bars is not written yet";
  for (int n : {1, 2, 5, 12}) {
    std::vector<VolumeShape> runs[2];
    for (auto& shapes : runs) {
      ZYLSubd3DGraph graph;
      auto path = std::make_unique<ZYLSubd3DPath>();
      AddParallelCuts(graph, path.get(), n);
      ASSERT_EQ(RaisedId([&] { RunVolumeRoad(graph, path); }), 0u) << n;
      shapes = ShapesOf(graph);
      EXPECT_EQ(RaisedId([&] { graph.Clean(); }), 0u) << n;
    }
    EXPECT_EQ(runs[0], runs[1]) << n;
    std::vector<int32_t> sizes;
    for (const VolumeShape& shape : runs[0]) {
      EXPECT_TRUE(shape.holes.empty()) << n;
      sizes.push_back(shape.outer);
    }
    std::sort(sizes.begin(), sizes.end());
    std::vector<int32_t> expected(static_cast<size_t>(n + 1), 3);
    expected[0] = expected[1] = 2;
    EXPECT_EQ(sizes, expected) << n;
    ExpectNothingAlive("after the slabs");
  }
}

// Two runs of the same graph give the same contours in the same order:
// children of equal keys keep their insertion order.
TEST(Subd3DGraph, TwoRunsGiveTheSameContourOrder) {
  SKIP_UNLESS_GRAPH_OBJECTS_READY();
  std::vector<VolumeShape> runs[2];
  for (auto& shapes : runs) {
    ZYLSubd3DGraph graph;
    auto path = std::make_unique<ZYLSubd3DPath>();
    AddRing(graph, path.get(), 4);
    for (int n = 2; n <= 9; ++n) AddRing(graph, nullptr, n);
    ASSERT_EQ(RaisedId([&] { RunVolumeRoad(graph, path); }), 0u);
    shapes = ShapesOf(graph);
    graph.Clean();
  }
  EXPECT_EQ(runs[0], runs[1]);
  const std::vector<VolumeShape> expected{{4, {9, 8, 7, 6, 5, 4, 3, 2}}};
  EXPECT_EQ(runs[0], expected);
  ExpectNothingAlive("after two runs");
}

// A fault in the graph's work comes out as itself: the clean-up of the
// error path frees what exists (contours made so far, sub-components,
// separated connectors, stray bars) and raises nothing; run as on the
// normal path, the same clean-up frees them too and reports that they had
// escaped the contours (Abort).
TEST(Subd3DGraph, FaultInTheWalkSurfacesAsItself) {
  SKIP_UNLESS_GRAPH_OBJECTS_READY();
  const bool separation = SeparationReady();
  struct Row {
    const char* name;
    int faultyCut;  // 0: the fault is in the sets' creation
    int check;
    uint32_t cleanRaises;
  };
  const Row rows[] = {{"sets, error path", 0, 0, 0u},
                      {"sets, normal path", 0, 1, ZYLSubdErrAbort},
                      {"first separation, error path", 5, 0, 0u},
                      {"nested separation, error path", 3, 0, 0u},
                      {"nested separation, normal path", 3, 1, ZYLSubdErrAbort}};
  for (const Row& row : rows) {
    if (row.faultyCut && !separation) continue;
    {
      ZYLSubd3DGraph graph;
      auto path = std::make_unique<ZYLSubd3DPath>();
      if (row.faultyCut) {
        AddParallelCuts(graph, path.get(), 5, row.faultyCut);
      } else {
        // The graph starts inner sets from its connectors taken from the
        // last: two rings get theirs before the walk meets the fault.
        AddRing(graph, path.get(), 4);
        graph.Get3DConnectors()->Add(new FaultyConnector(FaultyConnector::Fault::Walk));
        AddRing(graph, nullptr, 3);
        AddRing(graph, nullptr, 2);
      }
      uint32_t raised = 0;
      try {
        RunVolumeRoad(graph, path);
      } catch (ZYLErrorException& e) {
        raised = e.Peek() ? e.Peek()->GetId() : 0xFFFFFFFFu;
        EXPECT_EQ(RaisedId([&] { graph.Clean(row.check); }), row.cleanRaises) << row.name;
      }
      EXPECT_EQ(raised, kInjected) << row.name;
      ExpectNothingAlive(row.name);
    }
    ExpectNothingAlive(row.name);
  }
}

// A failure while the normal clean-up destroys a connector goes on as
// itself; the graph's destructor frees the connectors it did not reach.
TEST(Subd3DGraph, DestructorFreesWhatAFailedCleanLeft) {
  SKIP_UNLESS_GRAPH_OBJECTS_READY();
  {
    ZYLSubd3DGraph graph;
    auto path = std::make_unique<ZYLSubd3DPath>();
    AddRing(graph, path.get(), 3);
    AddRing(graph, path.get(), 4, new FaultyConnector(FaultyConnector::Fault::Destroy));
    AddRing(graph, path.get(), 5);
    ASSERT_EQ(RaisedId([&] { RunVolumeRoad(graph, path); }), 0u);
    EXPECT_EQ(ShapesOf(graph).size(), 3u);
    EXPECT_EQ(RaisedId([&] { graph.Clean(); }), kInjected);
    EXPECT_GT(ZYLSubd3DConnector::GetLiveCount(), 0);
  }
  ExpectNothingAlive("after the destructor");
}

// Several boundary lumps and a ring inside: the grouping contours have no
// shell to test the ring against, which is refused (InvalidBoolean)
// rather than read through a missing path; the error path then frees the
// contours already made.
TEST(Subd3DGraph, UndecidableNestingIsRefused) {
  SKIP_UNLESS_GRAPH_OBJECTS_READY();
  ZYLSubd3DGraph graph;
  auto path = std::make_unique<ZYLSubd3DPath>();
  AddRing(graph, path.get(), 4);
  AddRing(graph, path.get(), 3);
  AddRing(graph, nullptr, 2);
  EXPECT_EQ(RaisedId([&] { RunVolumeRoad(graph, path); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(RaisedId([&] { graph.Clean(0); }), 0u);
  ExpectNothingAlive("after the error path's clean-up");
}

// The composite-volume road on one shell: the set's contour min and max
// share its path; the duplicate min is dropped from the tree and must not
// come back through its set when the graph is cleaned, on either path.
TEST(Subd3DGraph, DuplicateContourOfASingleShellIsFreedOnce) {
  SKIP_UNLESS_GRAPH_OBJECTS_READY();
  for (int checkLiveCounts : {1, 0}) {
    ZYLSubd3DGraph graph;
    AddRing(graph, nullptr, 3);
    ASSERT_EQ(RaisedId([&] {
                graph.CreateConnected3DBarSets(nullptr);
                graph.ProcessInnerConnected3DBarSets();
                graph.BuildSingleContourTree();
                graph.Create3DGraphVolumes();
              }),
              0u)
        << checkLiveCounts;
    ZYLSubd3DContourMin* root = graph.GetRootContour();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildren().GetCount(), 1);
    EXPECT_EQ(root->GetChildren()[0]->GetChildren().GetCount(), 0);
    EXPECT_EQ(BarsOf(root->GetChildren()[0]), 3);
    EXPECT_EQ(graph.GetGraphVolumes()->GetCount(), 0);
    EXPECT_EQ(RaisedId([&] { graph.FillCompositeVolume(nullptr); }), ZYLSubdErrAbort);
    EXPECT_EQ(RaisedId([&] { graph.Clean(checkLiveCounts); }), 0u) << checkLiveCounts;
    ExpectNothingAlive("after the composite road");
  }
}

// Contours on their own: insertion errors, and the order of children of
// equal keys.
TEST(Subd3DContours, InsertionFaults) {
  const char* cls = nullptr;
  {
    ZYLSubd3DContourMax empty(nullptr);
    ZYLSubd3DContourMax hole(nullptr);
    EXPECT_EQ(RaisedId([&] { empty.Insert(&hole); }, &cls), 0x20002u);
    EXPECT_STREQ(cls, "ZYLSubd3DContourIntError");
  }
  {
    ZYLSubd3DContourMin root(nullptr);
    ZYLSubd3DContourMin wrongKind(nullptr);
    EXPECT_EQ(RaisedId([&] { root.Insert(&wrongKind); }), ZYLSubdErrAbort);
  }
  {
    // A grouping max (no path, not the root) cannot tell what it holds.
    ZYLSubd3DContourMin root(nullptr);
    ZYLSubd3DContourMax grouping(nullptr);
    ZYLSubd3DContourMin lump(nullptr);
    grouping.GetChildren().Add(&lump);
    root.GetChildren().Add(&grouping);
    ZYLSubd3DContourMax hole(nullptr);
    EXPECT_EQ(RaisedId([&] { root.Insert(&hole); }), ZYLSubdErrInvalidBoolean);
    grouping.SetIsRoot(ZYLSubdTrue);
    EXPECT_EQ(RaisedId([&] { root.Insert(&hole); }), 0u);
    ASSERT_EQ(lump.GetChildren().GetCount(), 1);
    EXPECT_EQ(lump.GetChildren()[0], &hole);
  }
}

TEST(Subd3DContours, ChildrenOfEqualKeysKeepTheirOrder) {
  constexpr int kChildren = 40;
  ZYLSubd3DContourMin node(nullptr);
  std::vector<std::unique_ptr<ZYLSubd3DContourMax>> holes;
  for (int i = 0; i < kChildren; ++i) {
    holes.push_back(std::make_unique<ZYLSubd3DContourMax>(nullptr));
    node.Insert(holes.back().get());
  }
  ASSERT_EQ(node.GetChildren().GetCount(), kChildren);
  for (int i = 0; i < kChildren; ++i) EXPECT_EQ(node.GetChildren()[i], holes[static_cast<size_t>(i)].get()) << i;
}

// The connected set's own bookkeeping.
TEST(SubdConnected3DBarSet, CountsItsInternalBars) {
  ZYLSubdConnected3DBarSet set;
  SkinlessBar boundary(true);
  ZYLSubd3DBar internal;
  internal.SetIsExternalBoundary(ZYLSubdFalse);
  internal.SetIsInternalBoundary(ZYLSubdFalse);
  set.Add3DBar(&boundary);
  EXPECT_EQ(set.HasInternal3DBars(), ZYLSubdFalse);
  set.Add3DBar(&internal);
  EXPECT_EQ(set.HasInternal3DBars(), ZYLSubdTrue);
  EXPECT_EQ(internal.GetC3bs(), &set);
  EXPECT_EQ(set.GetAt(1), &internal);
  EXPECT_EQ(set.GetAt(2), nullptr);
  EXPECT_EQ(set.GetAt(-1), nullptr);
  set.Remove3DBar(&internal);
  EXPECT_EQ(set.HasInternal3DBars(), ZYLSubdFalse);
  EXPECT_EQ(internal.GetC3bs(), nullptr);
  EXPECT_EQ(RaisedId([&] { set.Remove3DBar(&internal); }), ZYLSubdErrAbort);
}

TEST(SubdConnected3DBarSet, ContourTreeOfASet) {
  struct Row {
    const char* name;
    ZYLSubdBoolean oriented;
    bool boundaryContours;
    uint32_t raises;
    const char* errorClass;
  };
  const Row rows[] = {
      {"outward, nothing yet", ZYLSubdTrue, false, 0u, nullptr},
      {"outward with an outer contour", ZYLSubdTrue, true, 0x20003u, "ZYLSubdC3BSIntError"},
      {"inward with its contour", ZYLSubdFalse, true, 0u, nullptr},
      {"inward without contour", ZYLSubdFalse, false, 0x20003u, "ZYLSubdC3BSIntError"},
      {"unoriented", ZYLSubdUnset, false, ZYLSubdErrInvalidBoolean, "ZYLSubdInternalError"},
  };
  for (const Row& row : rows) {
    ZYLSubdConnected3DBarSet set;
    set.SetOriented(row.oriented);
    std::unique_ptr<ZYLSubd3DContourMax> made;
    std::unique_ptr<ZYLSubd3DContourMin> inner;
    std::unique_ptr<ZYLSubd3DPath> path;
    if (row.boundaryContours) {
      made.reset(set.CreateBoundaryContours());
      inner.reset((*set.GetContourMins())[0]);
      path.reset(made->GetPath());
      EXPECT_EQ(inner->GetPath(), made->GetPath()) << row.name;
    }
    const int32_t mins = set.GetContourMins()->GetCount();
    ZYLSubd3DContourMax* outer = nullptr;
    const char* cls = nullptr;
    EXPECT_EQ(RaisedId([&] { outer = set.Build3DContoursTree(); }, &cls), row.raises) << row.name;
    if (row.errorClass) {
      EXPECT_STREQ(cls, row.errorClass) << row.name;
    }
    if (row.raises) continue;
    ASSERT_NE(outer, nullptr) << row.name;
    // The mins moved under the outer contour.
    EXPECT_EQ(outer->GetChildren().GetCount(), mins) << row.name;
    EXPECT_EQ(set.GetContourMins()->GetCount(), 0) << row.name;
    if (outer != made.get()) {
      EXPECT_EQ(outer->GetPath(), nullptr) << row.name;
      delete outer;
    }
  }
}

// A skin with free edges inside a volume cannot cut it: the input error
// "TopObInIncompleteSplit" comes out once the graph is cleaned, every bar
// and connector the cube's shell already made freed. The shell holds its
// composite as in a run: without one the cut stops at LinkBroken first.
TEST_F(CubeTest, SkinWithFreeEdgesInAVolumeIsAnIncompleteSplit) {
  ZYLSubdParametersScope run(&factory);
  run.Get().SetActiveBody(cube->body);
  ZYLSubdVolume* volume = cube->volume->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  auto* skin = new ZYLSubdIntersectionSkin();
  skin->SetHasFreeEdges(ZYLSubdTrue);
  uint32_t id = 0;
  std::string key;
  std::string catalog;
  std::string cls;
  try {
    cube->shell->CreateComposite();
    volume->LinkLowerDimContent(skin);
    ZYLSubdArrayOccurenceP pieces;
    volume->DisconnectInterior(&pieces);
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Peek()) {
      id = error->GetId();
      key = error->GetMsgId() ? error->GetMsgId() : "";
      catalog = error->GetMsgCatalog() ? error->GetMsgCatalog() : "";
      cls = error->IsA();
    }
  }
  try {
    volume->UnlinkLowerDimContent(skin);
  } catch (ZYLErrorException&) {
    // The volume emptied its contents on the way.
  }
  skin->SetContainer(nullptr);
  delete skin;
  volume->DestroyComposites(ZYLSubdFalse);
  if (id == ZYLSubdErrToDo) GTEST_SKIP() << "the volume's cut by its skins is not written yet";
  EXPECT_EQ(cls, "ZYLTopObInError");
  EXPECT_EQ(id, 16u);
  EXPECT_EQ(key, "TopObInIncompleteSplit");
  EXPECT_EQ(catalog, "BrepTopology");
  ExpectNothingAlive("after the incomplete split");
}

}  // namespace
