#include <gtest/gtest.h>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include <utility>
#include <vector>

#include "ZYLEdgeCurve.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"
#include "ZYLLine.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// An open wire a -> b -> c -> d along the x axis made of f0 (a to b, used
// along), f1 (c to b, used against) and f2 (c to d, used along).
class WireTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    for (int i = 0; i < 4; ++i) v[i] = body->CreateVertexInContainer();
    const int from[3] = {0, 2, 2}, to[3] = {1, 1, 3};
    const short use[3] = {1, -1, 1};
    wire = body->CreateWireInContainer();
    for (int i = 0; i < 3; ++i) {
      f[i] = body->CreateEdgeInContainer();
      f[i]->SetStartVertex(v[from[i]]);
      f[i]->SetEndVertex(v[to[i]]);
      ZYLSimCurve* curve = factory.CreateSimCurve(
          factory.CreateLine(ZYLMathPoint(from[i], 0, 0), ZYLMathPoint(to[i], 0, 0)));
      f[i]->SetCurve(curve, 1);
      f[i]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      uses[i] = wire->InsertEdgeImpl(f[i], 0, use[i], 1);
    }
  }
  ZYLCXVertex* v[4] = {};
  ZYLCXEdge* f[3] = {};
  ZYLSubdEdgeCurve* uses[3] = {};
  ZYLCXWire* wire = nullptr;
};

// The wire's cell uses are read after runs of ring changes with no read in
// between: they follow the ring from its first edge each time.
TEST_F(WireTest, CellUsesFollowTheRing) {
  const auto expectInStep = [&](const char* step) {
    const int32_t n = wire->GetNbRingUses();
    ASSERT_EQ(wire->GetNbCellUses(), n) << step;
    for (int32_t k = 0; k < n; ++k) {
      short orientation = 0;
      ZYLSubdBoundingEdge* use = wire->RetrieveEdge(k);
      EXPECT_EQ(wire->GetCell(k + 1, &orientation), use->GetClass()) << step << k;
      EXPECT_EQ(orientation, use->GetSide(nullptr, 0)) << step << k;
      ZYLCXLinkType link;
      EXPECT_EQ(wire->GetDownwardLink(k, link), use->GetClass()) << step << k;
      EXPECT_EQ(link.GetSubdBoundingEdge(), use) << step << k;
    }
  };
  expectInStep("built");
  ZYLCXEdge* g = body->CreateEdgeInContainer();
  g->SetStartVertex(v[3]);
  g->SetEndVertex(v[0]);
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(3, 0, 0), ZYLMathPoint(0, 0, 0)));
  g->SetCurve(curve, 1);
  ZYLSubdEdgeCurve* closing = wire->InsertEdgeImpl(g, 2, 1, 0);
  wire->Invert();
  wire->RemoveUse(uses[0]);
  expectInStep("insert, invert, remove");
  EXPECT_EQ(wire->GetPosition(closing), 2);  // u2 u1 g
  wire->SetFirstEdge(closing);
  expectInStep("first edge");
  EXPECT_EQ(wire->GetCell(1), g);
  wire->ClearRing();
  EXPECT_EQ(wire->GetNbCellUses(), 0);
}

TEST_F(WireTest, VerticesByRank) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(wire->GetVertex(k), v[k]) << k;
    EXPECT_EQ(wire->GetVertexRank(v[k]), k) << k;
  }
  EXPECT_EQ(RaisedId([&] { wire->GetVertex(4); }), ZYLTopErrOutOfRange);
  EXPECT_EQ(RaisedId([&] { wire->GetVertex(-1); }), ZYLTopErrOutOfRange);
  EXPECT_EQ(wire->GetVertexRank(vertices[0]), -1);
  EXPECT_EQ(body->CreateWireInContainer()->GetVertex(0), nullptr);
}

TEST_F(WireTest, ExtremitiesWithTangentsAlongTheWire) {
  ZYLCXVertex* start = nullptr;
  ZYLCXVertex* end = nullptr;
  ZYLMathVector t0, t1;
  wire->GetExtremities(&start, &end, &t0, &t1);
  EXPECT_EQ(start, v[0]);
  EXPECT_EQ(end, v[3]);
  EXPECT_GT(t0.GetX(), 0.0);
  EXPECT_GT(t1.GetX(), 0.0);
  // The middle use runs against its curve: its tangent at b still points
  // along the wire once the wire starts there.
  wire->Invert();
  wire->GetExtremities(&start, &end, &t0, &t1);
  EXPECT_EQ(start, v[3]);
  EXPECT_EQ(end, v[0]);
  EXPECT_LT(t0.GetX(), 0.0);
  EXPECT_LT(t1.GetX(), 0.0);
}

TEST_F(WireTest, InvertKeepsEachUse) {
  uses[1]->SetSupportCurve(nullptr);  // stands for a p-curve of its own
  wire->Invert();
  const short expected[3] = {-1, 1, -1};
  for (int k = 0; k < 3; ++k) {
    short orientation = 0;
    EXPECT_EQ(wire->GetCell(k + 1, &orientation), f[2 - k]) << k;
    EXPECT_EQ(orientation, expected[k]) << k;
    EXPECT_EQ(wire->RetrieveEdge(k), uses[2 - k]) << k;  // the same use
    EXPECT_EQ(wire->GetVertex(k), v[3 - k]) << k;
  }
  EXPECT_EQ(uses[1]->GetSupportCurve(), nullptr);
  ZYLCXBody::CheckActivation();
}

TEST_F(WireTest, ClosureVertexOfAClosedWireOnly) {
  EXPECT_EQ(RaisedId([&] { wire->ChangeClosureVertex(v[1]); }), ZYLTopErrWrongCell);
  ZYLCXEdge* back = body->CreateEdgeInContainer();
  back->SetStartVertex(v[3]);
  back->SetEndVertex(v[0]);
  back->SetGeometryOrientation(1);
  wire->InsertEdgeImpl(back, 0, 1, 1);
  EXPECT_EQ(wire->IsClosed(), 1);
  ZYLCXVertex* start = v[1];
  wire->GetExtremities(&start, nullptr, nullptr, nullptr);
  EXPECT_EQ(start, nullptr);
  wire->ChangeClosureVertex(v[2]);
  EXPECT_EQ(wire->GetVertex(0), v[2]);
  EXPECT_EQ(wire->GetCell(1), f[2]);
  EXPECT_EQ(wire->GetVertexRank(v[2]), 0);
  EXPECT_EQ(RaisedId([&] { wire->ChangeClosureVertex(vertices[0]); }), ZYLTopErrWrongCell);
  ZYLCXBody::CheckActivation();
}

// A closed wire through b twice (a b c d b a): the new start is the first
// use starting at b in ring order from the current first edge.
TEST_F(WireTest, ClosureVertexMetTwiceTakesTheFirstInRingOrder) {
  ZYLSubdBoundingEdge* added[2] = {};
  const int from[2] = {3, 1}, to[2] = {1, 0};
  for (int i = 0; i < 2; ++i) {
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(v[from[i]]);
    edge->SetEndVertex(v[to[i]]);
    edge->SetGeometryOrientation(1);
    added[i] = wire->InsertEdgeImpl(edge, 0, 1, 1);
  }
  ASSERT_EQ(wire->IsClosed(), 1);
  wire->ChangeClosureVertex(v[1]);
  EXPECT_EQ(wire->GetFirstEdge(), uses[1]);
  wire->SetFirstEdge(added[0]);  // d b a b c
  wire->ChangeClosureVertex(v[1]);
  EXPECT_EQ(wire->GetFirstEdge(), added[1]);
  wire->ChangeClosureVertex(v[3]);  // met once
  EXPECT_EQ(wire->GetFirstEdge(), added[0]);
  EXPECT_EQ(wire->GetVertex(0), v[3]);
  ZYLCXBody::CheckActivation();
}

// The wire by rank: below 1 raises, past the last answers null; an empty
// wire answers null; AddCellImpl appends an edge and refuses other cells.
TEST_F(WireTest, CellsByRankAndAppending) {
  short orientation = 0;
  EXPECT_EQ(RaisedId([&] { wire->GetCell(0); }), ZYLTopErrOutOfRange);
  EXPECT_EQ(wire->GetCell(4, &orientation), nullptr);
  EXPECT_EQ(orientation, 2);
  const short expected[3] = {1, -1, 1};
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(wire->GetCell(k, &orientation), f[k - 1]) << k;
    EXPECT_EQ(orientation, expected[k - 1]) << k;
  }
  ZYLCXWire* empty = body->CreateWireInContainer();
  EXPECT_EQ(empty->GetCell(1), nullptr);
  EXPECT_EQ(RaisedId([&] { empty->AddCellImpl(v[0], 1); }), ZYLTopErrWrongCellKind);
  empty->AddCellImpl(f[1], -1);
  ASSERT_NE(empty->GetFirstEdge(), nullptr);
  EXPECT_EQ(empty->GetFirstEdge()->GetClass(), f[1]);
  EXPECT_EQ(empty->GetCell(1, &orientation), f[1]);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(empty->GetVertex(0), v[1]);
  EXPECT_EQ(f[1]->GetTopologyUsage(), 2u);
  empty->ClearRing();
  ZYLCXBody::CheckActivation();
}

// The wire alone in a body of its own, written in every layout and read
// back: the same edges in the same order with the same orientations, the
// same vertices by rank.
TEST(WireStream, RoundTripsInEveryLayout) {
  ZYLGeoFactoryKRN factory;
  auto* body = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXVertex* v[4] = {};
  for (auto*& vertex : v) vertex = body->CreateVertexInContainer();
  ZYLCXWire* wire = body->CreateWireInContainer();
  const int from[3] = {0, 2, 2}, to[3] = {1, 1, 3};
  const short use[3] = {1, -1, 1};
  for (int i = 0; i < 3; ++i) {
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(v[from[i]]);
    edge->SetEndVertex(v[to[i]]);
    ZYLSimCurve* curve =
        factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(from[i], 0, 0), ZYLMathPoint(to[i], 0, 0)));
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    wire->InsertEdgeImpl(edge, 0, use[i], 1);
  }
  body->GetBodyInterface()->AddDomain(wire->GetDomainInterface());
  std::vector<std::pair<uint32_t, short>> cells;
  for (int32_t k = 1; k <= wire->GetNbCellUses(); ++k) {
    short o = 0;
    cells.emplace_back(wire->GetCell(k, &o)->GetPersistentTag(), o);
  }
  for (int index = 0; index < ZYLKRNVersionDefinition::Count; ++index) {
    factory.GetContainer()->SetVersion(ZYLKRNVersionDefinition::GetDefinition(index));
    ZYLKRNStream out;
    factory.GetContainer()->Save(out);
    ZYLKRNStream in(out.GetData(), out.GetSize());
    ZYLGeoFactoryKRN read;
    ASSERT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), 0u) << index;
    auto* copy = dynamic_cast<ZYLCXWire*>(read.GetContainer()->FindObjectFromTag(wire->GetPersistentTag()));
    ASSERT_NE(copy, nullptr) << index;
    ASSERT_EQ(copy->GetNbCellUses(), static_cast<int32_t>(cells.size())) << index;
    for (int32_t k = 1; k <= copy->GetNbCellUses(); ++k) {
      short o = 0;
      EXPECT_EQ(copy->GetCell(k, &o)->GetPersistentTag(), cells[static_cast<size_t>(k - 1)].first) << index << k;
      EXPECT_EQ(o, cells[static_cast<size_t>(k - 1)].second) << index << k;
    }
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(copy->GetVertex(k)->GetPersistentTag(), v[k]->GetPersistentTag()) << index << k;
  }
  factory.GetContainer()->SetVersion(nullptr);
}

}  // namespace
