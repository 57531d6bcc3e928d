// Propagation of sharp edge chains on prisms: a box (n = 4), whose sharp
// edges meet three at a vertex, and a prism of many sides, whose top ring
// is a closed chain of sharp convex edges with smooth side edges between.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "TestPrismFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNDebug.h"
#include "ZYLPropagationEdge.h"
#include "ZYLTopSharpness.h"

namespace {

// Enough sides for the side edges to be smooth.
constexpr int PropagationEdgeRingSides = 800;

class PropagationEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  // Whether any edge of the prism carries a value under a key handed out
  // between first and last.
  static bool AnyMark(const Prism& prism, int first, int last) {
    for (const std::vector<ZYLEdge*>* ring : {&prism.top, &prism.bottom, &prism.side})
      for (ZYLEdge* edge : *ring)
        for (int key = first; key <= last; ++key) {
          int size = 0;
          if (edge->GetAttribute(key, size)) return true;
        }
    return false;
  }

  ZYLGeoFactoryKRN factory;

 private:
  int _previousCheck = 0;
};

}  // namespace

TEST_F(PropagationEdgeTest, BoxEdgeStopsAtItsVertices) {
  Prism box(factory, 4);
  ZYLPropagationEdge propagation(box.body, nullptr, box.top[0], ZYLBody::ZYLEdgePropagAuto);
  EXPECT_EQ(propagation.getShell(), box.shell);
  EXPECT_EQ(propagation.GetSharpness().GetContinuity(), 1);
  // Every box edge has one convexity; the chain takes the start edge's.
  ZYLTopSharpness other;
  box.top[1]->EvalGlobalSharpness(box.topFace.face, box.sideFaces[1].face, other, nullptr, box.shell);
  EXPECT_NE(propagation.GetSharpness().GetConvexity(), 0);
  EXPECT_EQ(propagation.GetSharpness().GetConvexity(), other.GetConvexity());
  // The top face lies on the left of the top edges.
  EXPECT_EQ((*propagation.getListOfFace1())[1], box.topFace.face);
  EXPECT_EQ((*propagation.getListOfFace2())[1], box.sideFaces[0].face);
  propagation.Run();
  // Two sharp convex edges go on from each end: no single continuation.
  EXPECT_EQ(propagation.Size(), 1);
  EXPECT_EQ(propagation.getStartVertex(), box.highVertices[0]);
  EXPECT_EQ(propagation.getEndVertex(), box.highVertices[1]);
}

TEST_F(PropagationEdgeTest, SharpRingComesBackOnceAroundWithoutMarks) {
  Prism prism(factory, PropagationEdgeRingSides);
  const int before = ZYLGiveUniqueAttributeKey();
  for (auto type : {ZYLBody::ZYLEdgePropagManual, ZYLBody::ZYLEdgePropagAuto}) {
    SCOPED_TRACE(type);
    ZYLPropagationEdge propagation(prism.body, prism.shell, prism.top[5], type);
    propagation.Run();
    ASSERT_EQ(propagation.Size(), PropagationEdgeRingSides);
    ZYLListPtrZYLEdge chain;
    propagation.GetResult(chain);
    const std::set<ZYLEdge*> distinct(chain.begin(), chain.end());
    EXPECT_EQ(distinct, std::set<ZYLEdge*>(prism.top.begin(), prism.top.end()));
    // Consecutive chain edges meet at a vertex; the chain closes.
    EXPECT_EQ(propagation.getStartVertex(), propagation.getEndVertex());
    // Face 1 stays on one side of the running direction: the top face.
    for (ZYLFace* face : *propagation.getListOfFace1()) EXPECT_EQ(face, prism.topFace.face);
  }
  const int after = ZYLGiveUniqueAttributeKey();
  EXPECT_FALSE(AnyMark(prism, before, after));
}

TEST_F(PropagationEdgeTest, StartsThatDoNotPropagate) {
  Prism prism(factory, PropagationEdgeRingSides);
  {
    // A smooth side edge: no chain grows.
    ZYLPropagationEdge smooth(prism.body, prism.shell, prism.side[3], ZYLBody::ZYLEdgePropagAuto);
    EXPECT_EQ(smooth.GetSharpness().GetContinuity(), 2);
    smooth.Run();
    EXPECT_EQ(smooth.Size(), 1);
  }
  {
    // Type 2 never goes past the start edge.
    ZYLPropagationEdge stay(prism.body, prism.shell, prism.top[0], static_cast<ZYLBody::ZYLPropagationTypePr3>(2));
    stay.Run();
    EXPECT_EQ(stay.Size(), 1);
  }
  {
    // A border edge (one face): no shell, null faces, nothing added.
    ZYLBody* open = factory.CreateBody();
    ZYLFace* face = open->CreateFace();
    face->SetSurface(prism.topFace.plane, 1);
    ZYLLoop* loop = open->CreateLoop(1);
    for (ZYLEdge* edge : prism.top) face->AddBoundingCell(edge, 1, loop);
    ZYLShell* shell = open->CreateShell(1);
    shell->AddCell(face, 1);
    open->AddDomain(shell);
    ZYLPropagationEdge border(open, nullptr, prism.top[0], ZYLBody::ZYLEdgePropagAuto);
    EXPECT_EQ(border.getShell(), nullptr);
    EXPECT_EQ((*border.getListOfFace1())[1], nullptr);
    border.Run();
    EXPECT_EQ(border.Size(), 1);
  }
}

TEST_F(PropagationEdgeTest, RollingEdgeRefusedAndNoMarkLeft) {
  Prism prism(factory, PropagationEdgeRingSides);
  ZYLListPtrZYLEdge rolling;
  rolling.Append(prism.top[1]);
  const int before = ZYLGiveUniqueAttributeKey();
  ZYLPropagationEdge propagation(prism.body, prism.shell, prism.top[0], ZYLBody::ZYLEdgePropagAuto);
  propagation.SetRollingEdges(&rolling);
  const int after = ZYLGiveUniqueAttributeKey();
  EXPECT_EQ(RaisedId([&] { propagation.Run(); }), 0x20007u);
  EXPECT_FALSE(AnyMark(prism, before, after));
  // A rolling edge cannot start or join a chain either.
  EXPECT_EQ(RaisedId([&] { propagation.AddEdge(prism.top[1], 1); }), 0x20007u);
  EXPECT_EQ(RaisedId([&] { propagation.AddFirstEdge(prism.top[1]); }), 0x20007u);
  ZYLPropagationEdge bodiless;
  EXPECT_EQ(RaisedId([&] { bodiless.AddFirstEdge(prism.top[0]); }), 0x20007u);
  EXPECT_EQ(RaisedId([&] { bodiless.GetResult(prism.body); }), 0x20007u);
}

TEST_F(PropagationEdgeTest, AddEdgeAnswersAndOrientations) {
  Prism box(factory, 4);
  ZYLPropagationEdge chain(box.body, box.shell, box.top[1], ZYLBody::ZYLEdgePropagAuto);
  struct Row {
    const char* what;
    ZYLEdge* edge;
    int type;
    int answer;
  };
  const Row rows[] = {
      {"the first edge again", box.top[1], 1, 0},
      {"a type out of range", box.top[2], 3, -1},
      {"an edge ending at the start", box.top[0], 2, 0},  // inserted first
      {"an edge starting at the end", box.top[2], 2, 1},  // appended
      {"the first edge now elsewhere", box.top[1], 1, 1},
  };
  for (const Row& row : rows) EXPECT_EQ(chain.AddEdge(row.edge, row.type), row.answer) << row.what;
  ASSERT_EQ(chain.Size(), 3);
  int index = 1;
  EXPECT_EQ(chain.getEdgeAt(&index), box.top[0]);
  EXPECT_EQ(index, 1);
  // A side edge from the chain's end vertex downwards runs against it.
  ZYLPropagationEdge down(box.body, box.shell, box.top[0], ZYLBody::ZYLEdgePropagAuto);
  EXPECT_EQ(down.AddEdge(box.side[1], 2), 1);
  index = 2;
  EXPECT_EQ(down.getEdgeAt(&index), box.side[1]);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(down.getEndVertex(), box.lowVertices[1]);
  // The copy has its own lists; the wire is made once.
  ZYLPropagationEdge copy(&down);
  EXPECT_EQ(copy.Size(), 2);
  copy.AddEdge(box.top[3], 2);
  EXPECT_EQ(down.Size(), 2);
  ZYLWire* wire = down.GetResult(box.body);
  EXPECT_EQ(wire->GetNbCellUses(), 2);
  EXPECT_EQ(down.GetResult(box.body), wire);
}

TEST_F(PropagationEdgeTest, BodyEdgePropagationListsEachEdgeOnce) {
  Prism prism(factory, PropagationEdgeRingSides);
  ZYLListPtr<ZYLEdge> start;
  start.Append(prism.top[0]);
  start.Append(prism.top[400]);
  start.Append(prism.bottom[7]);
  const ZYLListPtrZYLCell reached = prism.body->ZYLEdgePropagate(&start, ZYLBody::ZYLEdgePropagAuto, nullptr);
  EXPECT_EQ(reached.Size(), 2 * PropagationEdgeRingSides);
  EXPECT_EQ(std::set<ZYLCell*>(reached.begin(), reached.end()).size(), size_t{2} * PropagationEdgeRingSides);
}

TEST_F(PropagationEdgeTest, StartEdgeOfThreeFacesRefusedListsStayInStep) {
  Prism prism(factory, 4);
  // A third face on the top's first edge, on a shell of its own.
  ZYLFace* third = prism.body->CreateFace();
  third->SetSurface(prism.topFace.plane, 1);
  third->AddBoundingCell(prism.top[0], 1, prism.body->CreateLoop(1));
  ZYLShell* shell = prism.body->CreateShell(1);
  shell->AddCell(third, 1);
  prism.body->AddDomain(shell);
  ZYLPropagationEdge propagation(prism.body, prism.shell, prism.top[1], ZYLBody::ZYLEdgePropagAuto);
  EXPECT_EQ(RaisedId([&] { propagation.AddFirstEdge(prism.top[0]); }), 0x20007u);
  EXPECT_EQ(propagation.getShell(), prism.shell);
  const int size = propagation.Size();
  EXPECT_EQ(propagation.getListOfEdge()->Size(), size);
  EXPECT_EQ(propagation.getListOfOrientation()->Size(), size);
  EXPECT_EQ(propagation.getListOfFace1()->Size(), size);
  EXPECT_EQ(propagation.getListOfFace2()->Size(), size);
  EXPECT_EQ(propagation.getStartVertex(), nullptr);
  // The same propagation starts again from a sound edge.
  propagation.AddFirstEdge(prism.top[1]);
  EXPECT_EQ(propagation.Size(), 1);
  int index = 1;
  EXPECT_EQ(propagation.getEdgeAt(&index), prism.top[1]);
  EXPECT_EQ(index, 1);
}
