#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXIterators.h"
#include "ZYLCloneManager.h"
#include "ZYLEdgeCurve.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

// The unit square of the plane z = 0 (u = x, v = y) with corners c0..c3
// anticlockwise and sides s0..s3 (c_i -> c_i+1) on p-lines; a circle of
// radius 0.25 about its centre on one vertex.
class LoopAreaTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    const ZYLSurParam corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto*& c : square) c = Vertex();
    for (int i = 0; i < 4; ++i)
      sides[i] = Edge(factory.CreatePLine(plane, corners[i], corners[(i + 1) % 4]), square[i], square[(i + 1) % 4],
                      0, 1);
    ZYLCXVertex* on = Vertex();
    circle = Edge(factory.CreatePCircle(plane, ZYLSurParam(0.5, 0.5), 0.25, ZYLCrvLimits(0, ZYL2PI)), on, on, 0,
                  ZYL2PI);
    loop = body->CreateLoopInContainer(1);
  }
  // The uses hold points of the container: gone before it.
  void TearDown() override {
    loop->ClearRing();
    TriangleTest::TearDown();
  }
  ZYLCXVertex* Vertex() { return Of<ZYLCXVertex>(body->GetBodyInterface()->CreateVertex()); }
  ZYLCXEdge* Edge(ZYLCurve* curve, ZYLCXVertex* start, ZYLCXVertex* end, double t0, double t1) {
    ZYLSimCurve* edgeCurve = factory.CreateSimCurve(curve);
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(start);
    edge->SetEndVertex(end);
    edge->SetCurve(edgeCurve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(t0)),
                                       factory.CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(t1)));
    return edge;
  }
  std::vector<ZYLCXCell*> Order() const {
    std::vector<ZYLCXCell*> cells;
    for (int32_t i = 0; ZYLSubdBoundingEdge* use = loop->RetrieveEdge(i); ++i) cells.push_back(use->GetClass());
    return cells;
  }

  ZYLPlane* plane = nullptr;
  ZYLCXVertex* square[4] = {};
  ZYLCXEdge* sides[4] = {};
  ZYLCXEdge* circle = nullptr;
  ZYLCXLoop* loop = nullptr;
};

TEST_F(LoopAreaTest, AreasAndTheirSigns) {
  const struct {
    const char* name;
    std::vector<int> sides;  // indexes into sides, 4 the circle
    short orientation;
    double area;
  } rows[] = {
      {"unit square anticlockwise", {0, 1, 2, 3}, 1, 1.0},
      {"unit square clockwise", {3, 2, 1, 0}, -1, -1.0},
      {"inner circle clockwise", {4}, -1, -M_PI / 16},
      {"outer circle anticlockwise", {4}, 1, M_PI / 16},
      {"open: three sides", {0, 1, 2}, 1, 0.0},
  };
  for (const auto& row : rows) {
    loop->ClearRing();
    for (int i : row.sides) loop->InsertEdgeImpl(i == 4 ? circle : sides[i], 0, row.orientation, 1);
    EXPECT_NEAR(loop->CalcArea(), row.area, 1e-9) << row.name;
    ZYLCXBody::CheckActivation();
  }
}

TEST_F(LoopAreaTest, AreaRefusals) {
  ZYLPlane* other = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLCXEdge* onOther = Edge(factory.CreatePLine(other, ZYLSurParam(0, 1), ZYLSurParam(0, 0)), square[3], square[0], 0, 1);
  ZYLCXEdge* inSpace = Edge(factory.CreateLine(ZYLMathPoint(0, 1, 0), ZYLMathPoint(0, 0, 0)), square[3], square[0], 0, 1);
  const struct {
    const char* name;
    ZYLCXEdge* last;
    uint32_t error;
  } rows[] = {
      {"a side without p-curve", inSpace, ZYLTopErrMissingObject},
      {"a side on another surface", onOther, ZYLTopErrWrongCell},
  };
  for (const auto& row : rows) {
    loop->ClearRing();
    for (int i = 0; i < 3; ++i) loop->InsertEdgeImpl(sides[i], 0, 1, 1);
    loop->InsertEdgeImpl(row.last, 0, 1, 1);
    EXPECT_EQ(RaisedId([&] { loop->CalcArea(); }), row.error) << row.name;
  }
  // A use of unknown orientation in the loop.
  loop->ClearRing();
  for (int i = 0; i < 4; ++i) loop->InsertEdgeImpl(sides[i], 0, 1, 1);
  ZYLSubdBoundingEdge* second = loop->RetrieveEdge(1);
  second->SetOriVsEdgeDomain(2);
  EXPECT_EQ(RaisedId([&] { loop->CalcArea(); }), ZYLTopErrUnknownOrientation);
  second->SetOriVsEdgeDomain(1);
  // The loop's operations are not the wire's.
  ZYLCXWire* wire = body->CreateWireInContainer();
  EXPECT_EQ(RaisedId([&] { wire->CalcArea(); }), ZYLSubdErrAbort);
  // A wire's Done is its own: it closes the (empty) boundary and marks it.
  EXPECT_EQ(RaisedId([&] { wire->Done(); }), 0u);
  EXPECT_EQ(wire->GetDone(), 1);
  ZYLCXBody::CheckActivation();
}

TEST_F(LoopAreaTest, InsertionByRankThenDone) {
  const struct {
    int side;
    uint32_t rank;
    uint32_t error;
  } rows[] = {{0, 2, ZYLTopErrWrongCell}, {0, 0, ZYLTopErrWrongCell}, {0, 1, 0},
              {1, 2, 0},                  {2, 2, 0},                    {3, 2, 0}, {3, 6, ZYLTopErrWrongCell}};
  for (const auto& row : rows) {
    EXPECT_EQ(RaisedId([&] { loop->InsertEdge(sides[row.side], row.rank, 1); }), row.error) << row.rank;
    ZYLCXBody::CheckActivation();
  }
  // Each insertion at rank 2 put the side right after s0.
  EXPECT_EQ(Order(), (std::vector<ZYLCXCell*>{sides[0], sides[3], sides[2], sides[1]}));
  // s0 does not lead to s3: Done turns the ring round, then links the ends.
  loop->Done();
  EXPECT_EQ(Order(), (std::vector<ZYLCXCell*>{sides[0], sides[1], sides[2], sides[3]}));
  EXPECT_TRUE(loop->IsClosed());
  EXPECT_NEAR(loop->CalcArea(), 1.0, 1e-12);
  for (int32_t i = 0; i < 4; ++i) {
    ZYLSubdBoundingEdge* use = loop->RetrieveEdge(i);
    EXPECT_EQ(use->GetEndVertex()->GetAdjacentVertex(), use->GetNextInEdgeDomain()->GetStartVertex()) << i;
  }
  // Rank 1 puts the new use first.
  loop->InsertEdge(circle, 1, 1);
  EXPECT_EQ(loop->RetrieveEdge(0)->GetClass(), circle);
  // An empty loop has nothing to close.
  ZYLCXLoop* empty = body->CreateLoopInContainer(1);
  EXPECT_EQ(RaisedId([&] { empty->Done(); }), ZYLSubdErrEmptyLoop);
  ZYLCXBody::CheckActivation();
}

TEST_F(LoopAreaTest, AddingANonEdgeIsRefused) {
  for (ZYLCXCell* cell : {static_cast<ZYLCXCell*>(square[0]), static_cast<ZYLCXCell*>(face)})
    EXPECT_EQ(RaisedId([&] { loop->AddCellImpl(cell, 1); }), ZYLTopErrWrongCellKind);
  EXPECT_EQ(loop->GetNbCellUses(), 0);
  ZYLCXBody::CheckActivation();
}

// A loop in a face reads its ring backward while it runs against the
// face: its cells by rank, InsertEdge and AddCellImpl follow that order,
// and its area changes sign.
TEST_F(LoopAreaTest, OrderAgainstTheFace) {
  ZYLCXFace* holder = body->CreateFaceInContainer();
  holder->AddDomainImpl(loop);
  for (ZYLCXEdge* side : sides) loop->AddCellImpl(side, 1);
  const auto byRank = [&] {
    std::vector<ZYLCXCell*> cells;
    for (int32_t k = 1; k <= loop->GetNbCellUses(); ++k) cells.push_back(loop->GetCell(k));
    return cells;
  };
  // The orientation of each use by rank: inverted, the loop walks each
  // edge the other way.
  const auto orientations = [&] {
    std::vector<short> answers;
    for (int32_t k = 1; k <= loop->GetNbCellUses(); ++k) {
      short orientation = 0;
      loop->GetCell(k, &orientation);
      answers.push_back(orientation);
    }
    return answers;
  };
  EXPECT_EQ(byRank(), (std::vector<ZYLCXCell*>{sides[0], sides[1], sides[2], sides[3]}));
  EXPECT_EQ(orientations(), (std::vector<short>{1, 1, 1, 1}));
  loop->Done();
  EXPECT_NEAR(loop->CalcArea(), 1.0, 1e-12);
  loop->Invert();
  EXPECT_EQ(loop->GetOriVsFace(), -1);
  EXPECT_EQ(loop->ReadsBackward(), 1);
  EXPECT_EQ(byRank(), (std::vector<ZYLCXCell*>{sides[3], sides[2], sides[1], sides[0]}));
  EXPECT_EQ(orientations(), (std::vector<short>{-1, -1, -1, -1}));
  EXPECT_NEAR(loop->CalcArea(), -1.0, 1e-12);
  // Rank 1 in that order; the ring's first edge stays the last in it.
  loop->InsertEdge(circle, 1, 1);
  EXPECT_EQ(byRank(), (std::vector<ZYLCXCell*>{circle, sides[3], sides[2], sides[1], sides[0]}));
  EXPECT_EQ(loop->GetFirstEdge()->GetClass(), sides[0]);
  EXPECT_EQ(loop->RemoveCellImpl(circle), 1);
  // Appending follows the order too: the new use comes last.
  loop->AddCellImpl(circle, -1);
  EXPECT_EQ(byRank().back(), circle);
  EXPECT_EQ(loop->GetFirstEdge()->GetClass(), circle);
  EXPECT_EQ(loop->GetFirstEdge()->GetOriVsEdgeDomain(), 1);  // -1 against the face, -1 as given
  loop->SetOriVsFace(2);
  loop->Invert();  // unknown stays unknown
  EXPECT_EQ(loop->GetOriVsFace(), 2);
  EXPECT_EQ(loop->ReadsBackward(), 0);
  EXPECT_EQ(loop->GetConfusedLoop(), nullptr);
  ZYLCXBody::CheckActivation();
}

// What a loop refuses before it changes: an edge whose direction is not
// known, an orientation other than 1 or -1; and where its surface is.
TEST_F(LoopAreaTest, AddingRefusalsAndTheSurface) {
  EXPECT_EQ(RaisedId([&] { loop->RetrieveSurface(); }), ZYLSubdErrEmptyLoop);
  ZYLCXEdge* unknown = body->CreateEdgeInContainer();
  unknown->SetGeometryOrientation(2);
  const struct {
    const char* name;
    ZYLCXEdge* edge;
    short orientation;
    uint32_t error;
  } rows[] = {
      {"unknown direction", unknown, 1, ZYLSubdErrInvalidBoolean},
      {"orientation 0", sides[0], 0, ZYLSubdErrInvalidBoolean},
      {"orientation 2", sides[0], 2, ZYLSubdErrInvalidBoolean},
      {"null edge", nullptr, 1, ZYLTopErrMissingObject},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RaisedId([&] { loop->AddEdgeImpl(row.edge, row.orientation); }), row.error) << row.name;
    EXPECT_EQ(loop->GetNbCellUses(), 0) << row.name;
  }
  EXPECT_EQ(unknown->GetTopologyUsage(), 0u);
  EXPECT_EQ(unknown->GetNbOccurences(), 0);
  EXPECT_EQ(sides[0]->GetNbOccurences(), 0);
  // Without a face the first use's p-curve tells the surface; a face
  // without surface has none to give.
  loop->AddCellImpl(sides[0], 1);
  EXPECT_EQ(loop->RetrieveSurface(), plane);
  ZYLCXFace* holder = body->CreateFaceInContainer();
  holder->AddDomainImpl(loop);
  EXPECT_EQ(loop->RetrieveFace(), holder->GetSubdFace());
  EXPECT_EQ(RaisedId([&] { loop->RetrieveSurface(); }), ZYLSubdErrAbort);
  ZYLCXBody::CheckActivation();
}

// The p-curve of an edge in a face, with the edge's orientation and the
// use's ends; the parameter box of the use; what the face forms refuse.
TEST_F(LoopAreaTest, CurvesOfAnEdgeOnItsFace) {
  ZYLCXFace* holder = body->CreateFaceInContainer();
  holder->AddDomainImpl(loop);
  loop->AddCellImpl(sides[1], 1);  // (1, 0) to (1, 1)
  short orientation = 0;
  ZYLCrvParam t0, t1;
  ZYLPCurve* pcurve = sides[1]->GetGeometryOnFace(holder, 2, &orientation, &t0, &t1);
  ASSERT_NE(pcurve, nullptr);
  EXPECT_EQ(pcurve->GetSurface(), plane);
  EXPECT_EQ(orientation, 1);
  EXPECT_NEAR(t0.GetParam(), 0.0, 1e-12);
  EXPECT_NEAR(t1.GetParam(), 1.0, 1e-12);
  EXPECT_EQ(sides[1]->GetGeometryOnCell(holder, 2, &orientation), pcurve);
  const ZYLSurLimits* box = sides[1]->Get2DBoundingBox(holder);
  ASSERT_NE(box, nullptr);
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  box->GetExtremities(lowU, highU, lowV, highV);
  EXPECT_NEAR(lowU, 1.0, 1e-9);
  EXPECT_NEAR(highU, 1.0, 1e-9);
  EXPECT_NEAR(lowV, 0.0, 1e-9);
  EXPECT_NEAR(highV, 1.0, 1e-9);
  // No use in a face: null, orientation 2, no box.
  ZYLCXFace* elsewhere = body->CreateFaceInContainer();
  EXPECT_EQ(sides[1]->GetGeometryOnFace(elsewhere, 2, &orientation, nullptr, nullptr), nullptr);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(sides[1]->Get2DBoundingBox(elsewhere), nullptr);
  ZYLPCurve* stranger = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(2, 2));
  const struct {
    const char* name;
    std::function<void()> call;
    uint32_t error;
  } rows[] = {
      {"no cell", [&] { sides[1]->GetGeometryOnCell(nullptr, 2, nullptr); }, ZYLTopErrMissingObject},
      {"not a face", [&] { sides[1]->GetGeometryOnCell(sides[0], 2, nullptr); }, ZYLTopErrWrongCellKind},
      {"not a p-curve", [&] { sides[1]->SetGeometryOnCell(holder, 2, plane); }, ZYLTopErrWrongCellKind},
      {"no use there", [&] { sides[1]->SetGeometryOnFace(elsewhere, 2, pcurve, nullptr, nullptr); },
       ZYLTopErrWrongCell},
      {"not in the edge curve", [&] { sides[1]->SetGeometryOnFace(holder, 2, stranger, nullptr, nullptr); },
       ZYLTopErrInvalid},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.error) << row.name;
  sides[1]->SetGeometryOnCell(holder, 2, pcurve);  // the same p-curve again
  EXPECT_EQ(sides[1]->GetGeometryOnFace(holder, 2, nullptr, nullptr, nullptr), pcurve);
  ZYLCXBody::CheckActivation();
}

// An edge of no loop gets its p-curve on the support: a free use of its own,
// taken again by a second call; refusals first.
TEST_F(LoopAreaTest, CurveOnTheSupportOfAFreeEdge) {
  ZYLCXEdge* edge = sides[2];
  ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
  ZYLPCurve* pcurve = static_cast<ZYLPCurve*>(curve->GetCurve(1));
  ZYLPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
  ZYLCXEdge* bare = body->CreateEdgeInContainer();
  ZYLPCurve* stranger = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(2, 2));
  const struct {
    const char* name;
    std::function<void()> call;
    uint32_t error;
  } rows[] = {
      {"no start", [&] { edge->SetGeometryOnSupport(pcurve, 1, nullptr, p1); }, ZYLTopErrWrongCell},
      {"no edge curve yet", [&] { bare->SetGeometryOnSupport(pcurve, 1, p0, p1); }, ZYLTopErrNoEdgeCurveYet},
      {"not in the edge curve", [&] { edge->SetGeometryOnSupport(stranger, 1, p0, p1); }, ZYLSubdErrAbort},
  };
  {
    ErrorOutput quiet;
    for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.error) << row.name;
  }
  EXPECT_EQ(edge->GetSubdEdgesCount(), 0);
  edge->SetGeometryOnSupport(pcurve, 1, p0, p1);
  ASSERT_EQ(edge->GetSubdEdgesCount(), 1);
  auto* use = static_cast<ZYLSubdEdgeCurve*>(edge->GetOccurence(0));
  EXPECT_EQ(use->GetSupportCurve(), pcurve);
  EXPECT_EQ(use->GetOriVsClass(), 1);
  EXPECT_EQ(use->GetStartVertex()->GetClass(), square[2]);
  EXPECT_EQ(use->GetEndVertex()->GetClass(), square[3]);
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), p0);
  edge->SetGeometryOnSupport(pcurve, 1, p0, p1);
  EXPECT_EQ(edge->GetSubdEdgesCount(), 1);
  ZYLCXBody::CheckActivation();
}

// The loop's parameter box spans its uses' boxes and is kept until the
// ring changes or the boxes are reset; other domains compute none.
TEST_F(LoopAreaTest, ParameterBoxOfALoop) {
  for (ZYLCXEdge* side : sides) loop->AddCellImpl(side, 1);
  EXPECT_EQ(loop->HasAlreadyBox(), nullptr);
  EXPECT_EQ(loop->GetCachedBoxStatus(), ZYLCXNoCachedBox);
  ZYLSubdBoundingBox* box = loop->CalculateBoxOnSupport();
  ASSERT_NE(box, nullptr);
  ZYLSubdBoundingBoxUV* uv = box->GetUV();
  ASSERT_NE(uv, nullptr);
  EXPECT_EQ(uv->GetSurface(), plane);
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  uv->GetGeometricBox()->GetExtremities(lowU, highU, lowV, highV);
  EXPECT_NEAR(lowU, 0.0, 1e-9);
  EXPECT_NEAR(highU, 1.0, 1e-9);
  EXPECT_NEAR(lowV, 0.0, 1e-9);
  EXPECT_NEAR(highV, 1.0, 1e-9);
  EXPECT_EQ(loop->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);
  EXPECT_EQ(loop->CalculateBoxOnSupport(), box);
  EXPECT_EQ(loop->HasAlreadyBox(), box);
  loop->ResetBoundingBox();
  EXPECT_EQ(loop->HasAlreadyBox(), nullptr);
  loop->CalculateBoxOnSupport();
  // Taking a use out (kept by the caller) changes the ring: no box kept.
  ZYLSubdBoundingEdge* last = loop->RetrieveEdge(3);
  loop->RemoveEdge(last);
  EXPECT_EQ(loop->HasAlreadyBox(), nullptr);
  EXPECT_EQ(loop->GetNbCellUses(), 3);
  EXPECT_EQ(sides[3]->GetTopologyUsage(), 0u);
  EXPECT_EQ(last->RetrieveEdgeDomain(), nullptr);
  delete last;
  EXPECT_EQ(RaisedId([&] { body->CreateWireInContainer()->CalculateBoxOnSupport(); }), ZYLTopErrUnavailable);
  EXPECT_EQ(body->CreateWireInContainer()->HasAlreadyBox(), nullptr);
  ZYLCXBody::CheckActivation();
}

// No cell lies on another outside the boolean engine: a loop lies on
// nothing; a null domain is refused.
TEST_F(LoopAreaTest, LyingOnAnotherDomain) {
  for (ZYLCXEdge* side : sides) loop->AddCellImpl(side, 1);
  EXPECT_EQ(loop->IsLyingOn(this->loop->GetDomainInterface()), ZYLTopLyingOnNone);
  EXPECT_EQ(body->CreateLoopInContainer(1)->IsLyingOn(loop->GetDomainInterface()), ZYLTopLyingOnNone);
  EXPECT_EQ(RaisedId([&] { loop->IsLyingOn(nullptr); }), ZYLTopErrMissingObject);
  EXPECT_EQ(sides[0]->IsLyingOn(sides[1]->GetCellInterface()), 0);
}

// Neighbours of an edge along its loop in a face, in the loop's sense
// against the face; an open loop gives none, side 2 at its end. The uses
// of an edge by kind of domain.
TEST_F(LoopAreaTest, NeighboursAlongTheLoopAndUsesByDomain) {
  ZYLCXFace* holder = body->CreateFaceInContainer();
  holder->AddDomainImpl(loop);
  for (int i = 0; i < 3; ++i) loop->AddCellImpl(sides[i], 1);
  ZYLEdge* edge = nullptr;
  short side = 0;
  sides[2]->GetNextInLoop(2, holder, &edge, &side);
  EXPECT_EQ(edge, nullptr);
  EXPECT_EQ(side, 2);  // the chain ends here
  side = 5;
  sides[0]->GetNextInLoop(2, holder, &edge, &side);
  EXPECT_EQ(side, 5);
  loop->AddCellImpl(sides[3], 1);
  sides[1]->GetNextInLoop(2, holder, &edge, &side);
  EXPECT_EQ(edge, sides[2]->GetCellInterface());
  EXPECT_EQ(side, 1);
  sides[1]->GetPreviousInLoop(2, holder, &edge, &side);
  EXPECT_EQ(edge, sides[0]->GetCellInterface());
  loop->Invert();  // against the face: the other way, each edge walked back
  sides[1]->GetNextInLoop(2, holder, &edge, &side);
  EXPECT_EQ(edge, sides[0]->GetCellInterface());
  EXPECT_EQ(side, -1);
  edge = nullptr;
  sides[1]->GetNextInLoop(2, body->CreateFaceInContainer(), &edge, &side);  // no use there
  EXPECT_EQ(edge, nullptr);

  ZYLCXWire* wire = body->CreateWireInContainer();
  EXPECT_EQ(sides[0]->GetEdgeInWire(wire), nullptr);
  EXPECT_EQ(sides[0]->RetrieveLeaderEdge(), loop->GetFirstEdge());
  ZYLSubdEdgeCurve* inWire = wire->InsertEdgeImpl(sides[0], 0, 1, 1);
  EXPECT_EQ(sides[0]->GetEdgeInWire(wire), inWire);
  EXPECT_EQ(sides[0]->GetEdgeInWire(loop), nullptr);
  EXPECT_EQ(sides[0]->GetEdgeInWire(nullptr), nullptr);
  EXPECT_EQ(sides[0]->RetrieveNotFederatedEdge(), nullptr);
  wire->ClearRing();
  ZYLCXBody::CheckActivation();
}

}  // namespace

namespace {

// The face's boundary walked with the p-curve outputs: each side gives its
// p-line, its orientation on it and the parameters of its ends.
TEST_F(LoopAreaTest, BoundaryWithCurvesOnTheFace) {
  ZYLCXFace* holder = body->CreateFaceInContainer();
  holder->SetSurface(plane, 1);
  holder->AddDomainImpl(loop);
  for (ZYLCXEdge* side : sides) loop->AddCellImpl(side, 1);
  std::unique_ptr<ZYLBoundaryIterator> iterator(holder->CreateBoundaryIterator());
  short orientation = 0, newDomain = 0, pcurveOrientation = 0;
  ZYLDomain* domain = nullptr;
  ZYLPCurve* pcurve = nullptr;
  ZYLCrvParam start, end;
  std::vector<short> newDomains;
  int k = 0;
  while (ZYLCell* cell =
             iterator->Next(&orientation, &domain, &newDomain, &pcurve, &pcurveOrientation, &start, &end)) {
    ASSERT_LT(k, 4);
    EXPECT_EQ(cell, sides[k]->GetCellInterface());
    EXPECT_EQ(domain, loop->GetDomainInterface());
    EXPECT_EQ(pcurve, sides[k]->GetGeometryOnFace(holder, 2, nullptr, nullptr, nullptr)) << k;
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetSurface(), plane);
    EXPECT_EQ(pcurveOrientation, 1);
    EXPECT_NEAR(start.GetParam(), 0.0, 1e-12);
    EXPECT_NEAR(end.GetParam(), 1.0, 1e-12);
    newDomains.push_back(newDomain);
    ++k;
  }
  EXPECT_EQ(k, 4);
  EXPECT_EQ(newDomains, (std::vector<short>{1, 0, 0, 0}));
  iterator.reset();
  holder->RemoveDomainImpl(loop);
}

}  // namespace

namespace {

// A face bounded by the square with its p-lines, moved in place and copied
// through a translation: the uses' p-curves follow the face's surface.
class SquareFaceTest : public LoopAreaTest {
 protected:
  void SetUp() override {
    LoopAreaTest::SetUp();
    face = body->CreateFaceInContainer();
    face->SetSurface(plane, 1);
    face->AddDomainImpl(loop);
    for (ZYLCXEdge* side : sides) loop->AddCellImpl(side, 1);
  }
  void TearDown() override {
    face->RemoveDomainImpl(loop);
    LoopAreaTest::TearDown();
  }
  ZYLCXFace* face = nullptr;
  const ZYLMathVector shift{0, 0, 2};
};

TEST_F(SquareFaceTest, MovedInPlace) {
  ZYLPCurve* before = sides[0]->GetGeometryOnFace(face, 2, nullptr, nullptr, nullptr);
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(shift), 1);
  EXPECT_EQ(manager.ReadImage(face), static_cast<ZYLKRNObject*>(face));
  ZYLSurface* surface = face->GetSurface(nullptr);
  EXPECT_NE(surface, static_cast<ZYLSurface*>(plane));
  EXPECT_EQ(face->GetDomain(1), loop->GetDomainInterface());
  for (int i = 0; i < 4; ++i) {
    ZYLPCurve* pcurve = sides[i]->GetGeometryOnFace(face, 2, nullptr, nullptr, nullptr);
    ASSERT_NE(pcurve, nullptr) << i;
    EXPECT_EQ(pcurve->GetSurface(), surface) << i;
    EXPECT_LT(pcurve->Eval(ZYLCrvParam(0.5)).DistanceTo(
                  static_cast<ZYLCurve*>(sides[i]->GetCurve(nullptr))->Eval(ZYLCrvParam(0.5))),
              1e-12);
  }
  EXPECT_NE(sides[0]->GetGeometryOnFace(face, 2, nullptr, nullptr, nullptr), before);
  EXPECT_NEAR(face->CalcArea(), 1.0, 1e-9);
  ZYLCXBody::CheckActivation();
}

TEST_F(SquareFaceTest, CopiedThroughATranslation) {
  ZYLGeoFactoryKRN target;
  ZYLTransfoManager manager(&target, ZYLMathTransformation(shift));
  auto* copy = dynamic_cast<ZYLCXFace*>(manager.ReadImage(face));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->WasModified(), 1);
  ASSERT_EQ(copy->GetNbDomains(), 1);
  auto* copiedLoop = dynamic_cast<ZYLCXEdgeDomain*>(copy->GetDomain(1)->GetImpl());
  ASSERT_NE(copiedLoop, nullptr);
  EXPECT_EQ(copiedLoop->GetNbCellUses(), 4);
  ZYLSurface* surface = copy->GetSurface(nullptr);
  for (int32_t rank = 1; rank <= 4; ++rank) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(copiedLoop->GetCellImpl(rank));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetContainer(), target.GetContainer());
    ZYLPCurve* pcurve = edge->GetGeometryOnFace(copy, 2, nullptr, nullptr, nullptr);
    ASSERT_NE(pcurve, nullptr) << rank;
    EXPECT_EQ(pcurve->GetSurface(), surface);
  }
  EXPECT_NEAR(copy->CalcArea(), face->CalcArea(), 1e-9);
  // The source keeps its own.
  EXPECT_EQ(face->GetSurface(nullptr), static_cast<ZYLSurface*>(plane));
  copiedLoop->ClearRing();
}

}  // namespace

namespace {

// A face refuses a bounding cell before it changes anything: a p-curve or
// a point on another surface, a vertex given with an orientation, a cell
// or domain of the wrong kind. The loop, the face's domains and the
// edge's uses stay as they were; the right p-curve is then taken.
TEST_F(LoopAreaTest, FaceRefusesABoundingCellBeforeAnyChange) {
  ZYLCXFace* holder = body->CreateFaceInContainer();
  holder->SetSurface(plane, 1);
  ZYLCXFace* other = body->CreateFaceInContainer();
  ZYLPlane* elsewhere = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLGeometry* wrongCurve = factory.CreatePLine(elsewhere, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
  ZYLGeometry* wrongPoint = factory.CreatePointOnSurface(elsewhere, ZYLSurParam(0.5, 0.5));
  auto* inFace = Of<ZYLCXVertexInFace>(body->GetBodyInterface()->CreateVertexInFace());
  inFace->SetLocation(2);
  ZYLCXVertex* alone = Vertex();
  const struct {
    const char* name;
    ZYLCXCell* cell;
    short orientation;
    ZYLCXDomain* domain;
    ZYLGeometry* geometry;
    uint32_t error;
  } rows[] = {
      {"p-curve on another surface", sides[0], 1, loop, wrongCurve, ZYLTopErrInvalid},
      {"point on another surface", alone, 0, inFace, wrongPoint, ZYLTopErrInvalid},
      {"vertex with an orientation", alone, 1, inFace, nullptr, ZYLTopErrUnknownOrientation},
      {"a face", other, 1, loop, nullptr, ZYLTopErrWrongCellKind},
      {"an edge into a vertex in face", sides[0], 1, inFace, nullptr, 0x20003},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RaisedId([&] { holder->AddBoundingCellImpl(row.cell, row.orientation, row.domain, row.geometry); }),
              row.error)
        << row.name;
    EXPECT_EQ(loop->GetNbCellUses(), 0) << row.name;
    EXPECT_EQ(holder->GetNbDomains(), 0) << row.name;
    EXPECT_EQ(inFace->GetVertex(), nullptr) << row.name;
    EXPECT_EQ(sides[0]->GetNbOccurences(), 0) << row.name;
  }
  auto* onPlane = dynamic_cast<ZYLPCurve*>(sides[0]->GetCurve(nullptr)->GetCurve(1));
  ASSERT_NE(onPlane, nullptr);
  holder->AddBoundingCellImpl(sides[0], 1, loop, onPlane);
  EXPECT_EQ(loop->GetNbCellUses(), 1);
  EXPECT_EQ(holder->GetNbDomains(), 1);
  ZYLCXBody::CheckActivation();
}

}  // namespace
