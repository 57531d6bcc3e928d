// The splits of edges and wires: the edge that no cutting edge touches,
// the locations pointer of a wire split, a split at a parameter.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestSplitWireScene.h"
#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXDomain.h"
#include "ZYLCXInterfaces.h"
#include "ZYLEdgeCurve.h"
#include "ZYLLine.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSplitEdges.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// An open wire of three edges along the x axis, 0 -> 1 -> 2 -> 3, each on
// a line of its own, the vertices on macro points.
class SplitWireTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    _previousFactory = IsFactorySet() ? GetFactory() : nullptr;
    SetFactory(&factory);
    for (int i = 0; i < 4; ++i) {
      points[i] = body->CreateVertexInContainer();
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(i, 0, 0)));
      points[i]->SetPoint(macro);
    }
    wire = body->CreateWireInContainer();
    for (int i = 0; i < 3; ++i) {
      edges[i] = body->CreateEdgeInContainer();
      edges[i]->SetStartVertex(points[i]);
      edges[i]->SetEndVertex(points[i + 1]);
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(i, 0, 0), ZYLMathPoint(i + 1, 0, 0)));
      edges[i]->SetCurve(curve, 1);
      edges[i]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      wire->InsertEdgeImpl(edges[i], 0, 1, 1);
    }
  }
  void TearDown() override {
    SetFactory(_previousFactory);
    TriangleTest::TearDown();
  }
  static ZYLEdge* Itf(ZYLCXEdge* edge) { return dynamic_cast<ZYLEdge*>(edge->GetCellInterface()); }

  ZYLCXVertex* points[4] = {};
  ZYLCXEdge* edges[3] = {};
  ZYLCXWire* wire = nullptr;

 private:
  ZYLGeoFactory* _previousFactory = nullptr;
};

// No cutting edge touches the edge: it comes back as itself, count 1,
// location 10, and the session is closed.
TEST_F(SplitWireTest, UntouchedCuttingEdgeAnswersItself) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  int count = 0;
  short* locations = nullptr;
  std::unique_ptr<ZYLEdge*[]> result(op.SplitCuttingEdge(face->GetCellInterface() ? dynamic_cast<ZYLFace*>(face->GetCellInterface()) : nullptr,
                                                         Itf(edges[1]), count, &locations, 1));
  const std::unique_ptr<short[]> owned(locations);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(result[0], Itf(edges[1]));
  ASSERT_NE(locations, nullptr);
  EXPECT_EQ(locations[0], 10);
  EXPECT_EQ(edges[1]->GetSubdEdgesCount(), 1);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  // Without locations asked for, none is made.
  std::unique_ptr<ZYLEdge*[]> again(op.SplitCuttingEdge(nullptr, Itf(edges[1]), count, nullptr, 0));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(again[0], Itf(edges[1]));
}

// A wire split without the locations' out-pointer is refused before any
// edge is split: the wire keeps its three edges.
TEST_F(SplitWireTest, SplitWireWithoutLocationsRaisesFirst) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  int count = -1;
  auto* wireItf = dynamic_cast<ZYLWire*>(wire->GetDomainInterface());
  ASSERT_NE(wireItf, nullptr);
  EXPECT_EQ(RaisedId([&] { op.SplitWire(wireItf, dynamic_cast<ZYLFace*>(face->GetCellInterface()), count, nullptr, 0); }),
            ZYLSubdErrAbort);
  ASSERT_EQ(wire->GetNbRingUses(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wire->RetrieveEdge(i)->GetClass(), edges[i]);
    EXPECT_EQ(edges[i]->GetSubdEdgesCount(), 1);
  }
}

// The subdivision-edge queries on a wire's edge: its use is the master
// and the leader; it carries no cutting edge.
TEST_F(SplitWireTest, QueriesOnAWireEdge) {
  ZYLSubdEdge* use = dynamic_cast<ZYLSubdEdge*>(edges[0]->GetOccurence(0));
  EXPECT_EQ(GetSplitMasterSubdEdge(edges[0], nullptr), use);
  EXPECT_EQ(GetOneLeaderEdge(edges[0]), use);
  ZYLSubdArrayOccurenceP cutting(4), curves(4), inter(4);
  GetCuttingSubdEdges(edges[0], cutting);
  EXPECT_EQ(cutting.GetCount(), 0);
  GetModelisableAndCuttingSubdEdges(edges[0], curves, inter);
  EXPECT_EQ(curves.GetCount(), 1);
  EXPECT_EQ(inter.GetCount(), 0);
  ZYLSubdArrayOccurenceP vertices(4);
  GetCuttingSubdVertices(points[1], vertices);
  EXPECT_EQ(vertices.GetCount(), 0);
  ZYLCXEdge* bare = body->CreateEdgeInContainer();
  EXPECT_EQ(RaisedId([&] { GetSplitMasterSubdEdge(bare, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { GetOneLeaderEdge(bare); }), ZYLSubdErrAbort);
}

// A split at a parameter cuts the edge in two in its wire: the two pieces
// follow each other, the first from the edge's start vertex, the second
// to its end vertex (the existing vertex objects stay the ends).
TEST_F(SplitWireTest, SplitAtParameterKeepsTheEndVertices) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  int count = 0;
  std::unique_ptr<ZYLEdge*[]> result(op.SplitEdge(Itf(edges[1]), ZYLCrvParam(0.25), count));
  ASSERT_EQ(count, 2);
  auto* first = dynamic_cast<ZYLCXEdge*>(result[0]->GetImpl());
  auto* second = dynamic_cast<ZYLCXEdge*>(result[1]->GetImpl());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetStartVertex(), points[1]);
  EXPECT_EQ(second->GetEndVertex(), points[2]);
  EXPECT_EQ(first->GetEndVertex(), second->GetStartVertex());
  EXPECT_EQ(wire->GetNbRingUses(), 4);
  EXPECT_NEAR(first->CalcLength(), 0.25, 1e-9);
  EXPECT_NEAR(second->CalcLength(), 0.75, 1e-9);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

}  // namespace

namespace {

// A wire of 4 unit edges on a plane, across the square face [1.5, 5] x
// [-1, 1] of that plane: split by the face, the edge crossing its boundary
// gives two pieces, the others stay whole; the locations read out, out,
// in, in, in.
class SplitByFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousFactory = IsFactorySet() ? GetFactory() : nullptr;
    SetFactory(&factory);
  }
  void TearDown() override { SetFactory(_previousFactory); }
  ZYLGeoFactoryKRN factory;

 private:
  ZYLGeoFactory* _previousFactory = nullptr;
};

// A face beside the wire, and a face that holds all of it: no boundary of
// the face crosses the wire, every edge stays whole and is located out
// (1) or in (-1).
TEST_F(SplitByFaceTest, SplitWireLocatesWholeEdgesOutOrIn) {
  const struct {
    double low, high;
    short location;
  } rows[] = {{2.5, 5, 1}, {-1, 5, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.low);
    SplitWireScene scene(factory, 2, row.low, row.high);
    ZYLTopologicalOperator op(&factory, nullptr, scene.faces.bodyItf);
    int count = 0;
    short* locations = nullptr;
    op.SplitWire(dynamic_cast<ZYLWire*>(scene.wire->GetDomainInterface()), scene.face, count, &locations, 0);
    const std::unique_ptr<short[]> owned(locations);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::vector<short>(locations, locations + count), std::vector<short>(2, row.location));
    EXPECT_EQ(scene.wire->GetNbRingUses(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(scene.wire->RetrieveEdge(i)->GetClass(), scene.edges[static_cast<size_t>(i)]);
  }
}

// A wire of four edges crossed by a face's boundary: the crossed edge is cut
// where the boundary crosses it, and each of the five pieces is located.
TEST_F(SplitByFaceTest, SplitWireLocatesEachPiece) {
  SplitWireScene scene(factory, 4, 1.5, 5);
  ZYLTopologicalOperator op(&factory, nullptr, scene.faces.bodyItf);
  int count = 0;
  short* locations = nullptr;
  op.SplitWire(dynamic_cast<ZYLWire*>(scene.wire->GetDomainInterface()), scene.face, count, &locations, 0);
  const std::unique_ptr<short[]> owned(locations);
  ASSERT_EQ(count, 5);
  const std::vector<short> expected = {1, 1, -1, -1, -1};
  EXPECT_EQ(std::vector<short>(locations, locations + count), expected);
  EXPECT_EQ(scene.wire->GetNbRingUses(), 5);
}

// The edge crossing the face is cut in two; with keep, the pieces end at
// the edge's own vertex objects.
TEST_F(SplitByFaceTest, SplitEdgeKeepsTheVertexObjects) {
  SplitWireScene scene(factory, 4, 1.5, 5);
  ZYLTopologicalOperator op(&factory, nullptr, scene.faces.bodyItf);
  int count = 0;
  short* locations = nullptr;
  ZYLCXEdge* crossing = scene.edges[1];
  std::unique_ptr<ZYLEdge*[]> result(op.SplitEdge(dynamic_cast<ZYLEdge*>(crossing->GetCellInterface()), scene.face,
                                                  count, &locations, 0, 0, 1, nullptr));
  const std::unique_ptr<short[]> owned(locations);
  ASSERT_EQ(count, 2);
  auto* first = dynamic_cast<ZYLCXEdge*>(result[0]->GetImpl());
  auto* second = dynamic_cast<ZYLCXEdge*>(result[1]->GetImpl());
  EXPECT_EQ(first->GetStartVertex(), scene.vertices[1]);
  EXPECT_EQ(second->GetEndVertex(), scene.vertices[2]);
  EXPECT_EQ(locations[0], 1);
  EXPECT_EQ(locations[1], -1);
}

// An edge in no wire, its p-line on the plane held by the free use it made
// for it, crossing the face's boundary: it is cut in two as a wire's edge
// is, and it goes with its body afterwards (the split deleted the free use
// the edge still held, which deleted it again; the piece inside was read
// after it was freed).
TEST_F(SplitByFaceTest, AnEdgeOutsideAnyWireSplitsOnItsFreeUse) {
  SplitWireScene scene(factory, 1, 1.5, 5);
  ZYLCXBody* body = scene.faces.body;
  ZYLCXVertex* ends[2] = {};
  for (int i = 0; i < 2; ++i) {
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(1 + i, 0.5, 0)));
    ends[i] = body->CreateVertexInContainer();
    ends[i]->SetPoint(macro);
  }
  ZYLPLine* line = factory.CreatePLine(scene.plane, ZYLSurParam(1, 0.5), ZYLSurParam(2, 0.5));
  ZYLSimCurve* curve = factory.CreateSimCurve(line);
  ZYLCXEdge* edge = body->CreateEdgeInContainer();
  edge->SetStartVertex(ends[0]);
  edge->SetEndVertex(ends[1]);
  edge->SetCurve(curve, 1);
  ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
  edge->SetVerticesPointsOnEdgeCurve(start, end);
  edge->SetGeometryOnSupport(line, 1, start, end);
  ASSERT_NE(edge->GetFreeUse(), nullptr);
  ZYLTopologicalOperator op(&factory, nullptr, scene.faces.bodyItf);
  int count = 0;
  short* locations = nullptr;
  std::unique_ptr<ZYLEdge*[]> result;
  const ErrorOutput errors;
  ASSERT_EQ(RaisedId([&] {
              result.reset(op.SplitEdge(dynamic_cast<ZYLEdge*>(edge->GetCellInterface()), scene.face, count,
                                        &locations, 0, 0, 1, nullptr));
            }),
            0u);
  const std::unique_ptr<short[]> owned(locations);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(locations[0], 1);
  EXPECT_EQ(locations[1], -1);
  EXPECT_EQ(errors.text.str(), "");
}

}  // namespace

namespace {

// A vertex whose occurrence lies in no container has no support.
TEST_F(SplitWireTest, CellWithoutContainerHasNoSupport) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  int info = -1;
  EXPECT_EQ(op.GetCellSupport(points[0]->GetCellInterface(), nullptr, info), nullptr);
  EXPECT_EQ(op.GetCellSupport(Itf(edges[0]), nullptr, info), nullptr);
}

// Faces and volumes lie in no container: their support is refused, and
// the refusal is printed before it goes on.
TEST_F(SplitWireTest, FaceSupportIsRefusedAndPrinted) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  int info = -1;
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { op.GetCellSupport(face->GetCellInterface(), nullptr, info); }), ZYLTopErrWrongCellKind);
  EXPECT_FALSE(out.text.str().empty());
}

// A face interface with no concrete face behind it: all its supports are
// refused (0x2000d), printed first.
TEST_F(SplitWireTest, AllSupportsOfAFaceWithoutConcreteFaceArePrinted) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  std::unique_ptr<ZYLCell> loose = ZYLCXMakeCellInterface(face);
  ZYLListPtrZYLCell supports;
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { op.GetAllCellSupports(loose.get(), supports, 1); }), ZYLSubdErrAbort);
  EXPECT_FALSE(out.text.str().empty());
  EXPECT_EQ(supports.Size(), 0);
}

// A creation body with no concrete body behind it is refused before the
// contents of an edge are reported.
TEST_F(SplitWireTest, ReportContentsNeedsAConcreteCreationBody) {
  std::unique_ptr<ZYLBody> loose = ZYLCXMakeBodyInterface(body);
  ZYLTopologicalOperator op(&factory, nullptr, loose.get());
  EXPECT_EQ(RaisedId([&] { op.ReportContents(Itf(edges[0])); }), ZYLSubdErrAbort);
  EXPECT_EQ(edges[0]->GetSubdEdgesCount(), 1);
}

// A point on the edge's curve beyond its end: the vertex is not placed on
// the edge (location 1) and keeps no intersection vertex.
TEST_F(SplitWireTest, VertexBeyondTheEdgeIsNotPlaced) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLCXVertex* lone = body->CreateVertexInContainer();
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(4, 0, 0)));
  lone->SetPoint(macro);
  ZYLPointOnEdgeCurve* beyond = factory.CreatePointOnEdgeCurve(edges[1]->GetCurve(nullptr), ZYLCrvParam(3));
  short location = 10;
  op.SplitVertex(body->GetBodyInterface(), Itf(edges[1]), dynamic_cast<ZYLVertex*>(lone->GetCellInterface()), beyond,
                 location);
  EXPECT_EQ(location, 1);
  EXPECT_EQ(lone->GetSubdVerticesCount(), 0);
  EXPECT_EQ(edges[1]->GetSubdEdgesCount(), 1);
}

}  // namespace
