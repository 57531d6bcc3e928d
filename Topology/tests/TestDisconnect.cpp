// Disconnection along imposed cuttings: a unit square cut by a cutting
// edge across it (in a shell of its own or alone) gives two pieces whose
// sides against the disconnector are opposite; a wire's pieces take their
// positions from the cut points; a wire is cut at a cutting vertex; the
// disconnection data goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "TestSubdFaceCutFixture.h"
#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLCreateEdges.h"
#include "ZYLGeoFactory.h"
#include "ZYLPlane.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const PlanarRing DisconnectSquare{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
constexpr double DisconnectAreaTolerance = 1e-9;

// A unit square with a cutting edge across it at height 0.25, its ends on
// the left and the right side.
class DisconnectFaceTest : public ::testing::Test, protected SubdFaceCutFixture {
 protected:
  void SetUp() override {
    NewFace({DisconnectSquare});
    from = factory.GetContainer()->GetNextTag();
    cuttingEdge = CuttingEdge({0, 0.25}, {1, 0.25});
    ASSERT_TRUE(OnLoop(0, 3, 0.75, cuttingEdge->GetStart()));
    ASSERT_TRUE(OnLoop(0, 1, 0.25, cuttingEdge->GetEnd()));
    cuttingClass = cuttingEdge->GetClass();
    publicFace = dynamic_cast<ZYLFace*>(face->GetClass()->GetCellInterface());
  }
  // The face alone in a shell of the body.
  ZYLShell* InShell() {
    ZYLShell* shell = faces.bodyItf->CreateShell(3);
    dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(face->GetClass(), 1);
    faces.bodyItf->AddDomain(shell);
    return shell;
  }
  static std::vector<double> Areas(ZYLFace** pieces, int count) {
    std::vector<double> areas;
    for (int i = 0; i < count; ++i) areas.push_back(std::fabs(pieces[i]->CalcArea()));
    std::sort(areas.begin(), areas.end());
    return areas;
  }

  // What a refused cut leaves on the cells goes with them, as after a run.
  void TearDown() override { ClearSubdOfCellsFrom(*factory.GetContainer(), from); }

  uint32_t from = 0;
  ZYLSubdIntersectionEdge* cuttingEdge = nullptr;
  // The concrete edge of the cutting edge (the cut consumes the latter).
  ZYLCXCell* cuttingClass = nullptr;
  ZYLFace* publicFace = nullptr;
};

// The face tests wait for the cut of the cutting edges along the face's
// boundary (the edges' disconnection of every occurrence).
TEST_F(DisconnectFaceTest, AFaceAloneIsCutInTwo) {
  ZYLTopologicalOperator op(&factory, nullptr, faces.bodyItf);
  int count = -1;
  std::unique_ptr<ZYLFace*[]> pieces(op.DisconnectFace(publicFace, count, faces.bodyItf, nullptr, 1));
  ASSERT_EQ(count, 2);
  const std::vector<double> areas = Areas(pieces.get(), count);
  EXPECT_NEAR(areas[0], 0.25, DisconnectAreaTolerance);
  EXPECT_NEAR(areas[1], 0.75, DisconnectAreaTolerance);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

TEST_F(DisconnectFaceTest, PiecesInTheShellLieOnOppositeSides) {
  ZYLShell* shell = InShell();
  ZYLTopologicalOperator op(&factory, nullptr, faces.bodyItf);
  int count = -1;
  std::unique_ptr<ZYLFace*[]> pieces(op.DisconnectFace(publicFace, count, faces.bodyItf, shell, 1));
  ASSERT_EQ(count, 2);
  // The pieces replace the face in the shell.
  auto* cxShell = dynamic_cast<ZYLCXShell*>(shell->GetImpl());
  ASSERT_EQ(cxShell->GetNbFaces(), 2);
  // The cutting edge is the disconnector's wire, in a body of its own.
  ZYLBody* wireBody = factory.CreateBody();
  ZYLWire* wire = wireBody->CreateWire();
  wire->AddCell(cuttingClass->GetCellInterface(), 1);
  wireBody->AddDomain(wire);
  std::vector<short> sides;
  for (int i = 0; i < count; ++i) {
    short position = 99;
    int found = -1;
    std::unique_ptr<ZYLFace*[]> side(
        op.PropagatePositionVsDisconnector(pieces[static_cast<size_t>(i)], found, shell, &position, wireBody, nullptr));
    // The skin stops at the cut: each side is one piece.
    EXPECT_EQ(found, 1);
    if (found == 1) {
      EXPECT_EQ(side[0], pieces[static_cast<size_t>(i)]);
    }
    sides.push_back(position);
  }
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<short>{-1, 1}));
  op.CleanDisconnectInfo(shell);
}

// A face without cutting is left whole: no piece, and the face keeps its
// place (the engine's list of one kept face is no piece).
TEST_F(DisconnectFaceTest, AFaceWithoutCuttingGivesNoPiece) {
  NewFace({DisconnectSquare});
  auto* whole = dynamic_cast<ZYLFace*>(face->GetClass()->GetCellInterface());
  ZYLTopologicalOperator op(&factory, nullptr, faces.bodyItf);
  int count = -1;
  ZYLFace** pieces = op.DisconnectFace(whole, count, faces.bodyItf, nullptr, 1);
  EXPECT_EQ(pieces, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(dynamic_cast<ZYLCXFace*>(whole->GetImpl())->GetSubdFace(), face);
  delete[] pieces;
}

TEST_F(DisconnectFaceTest, RefusalsChangeNothing) {
  ZYLTopologicalOperator op(&factory, nullptr, faces.bodyItf);
  int count = -1;
  // A keep-twins value other than 0 or 1 is refused before the cut.
  EXPECT_EQ(RaisedId([&] { op.DisconnectFace(publicFace, count, faces.bodyItf, nullptr, 2); }), ZYLSubdErrAbort);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(face->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  // A shell is refused by another body than the creation body.
  ZYLShell* shell = InShell();
  ZYLBody* other = factory.CreateBody();
  EXPECT_EQ(RaisedId([&] { op.DisconnectShell(shell, 1, other, nullptr); }), ZYLSubdErrAbort);
  // A null shell is nothing to disconnect.
  EXPECT_EQ(RaisedId([&] { op.DisconnectShell(nullptr, 1, nullptr, nullptr); }), 0u);
}

// An open wire a -> b -> c -> d along the x axis, each edge used along.
class DisconnectWireTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      v[i] = body->CreateVertexInContainer();
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(i, 0, 0)));
      v[i]->SetPoint(macro);
    }
    wire = body->CreateWireInContainer();
    for (int i = 0; i < 3; ++i) {
      f[i] = body->CreateEdgeInContainer();
      f[i]->SetStartVertex(v[i]);
      f[i]->SetEndVertex(v[i + 1]);
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(i, 0, 0), ZYLMathPoint(i + 1, 0, 0)));
      f[i]->SetCurve(curve, 1);
      f[i]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      uses[i] = wire->InsertEdgeImpl(f[i], 0, 1, 1);
    }
    body->AddDomainImpl(wire);
    wire->Done();
  }
  void TearDown() override {
    if (wire->GetDone() == 1) wire->CleanDisconnectInfo();
    TriangleTest::TearDown();
  }
  // A cut point at the start (start true) or end of use i, holding position.
  void Cut(int i, bool start, ZYLSubdPosition position) {
    ZYLSubdBoundingVertex* vertex = start ? uses[i]->GetStart() : uses[i]->GetEnd();
    vertex->SetTwinData(new ZYLSubdTwinVertexData(vertex));
    vertex->GetTwinData()->SetPositionVs2DDisconnector(position);
  }
  ZYLSubdPosition At(int i, bool start) const {
    ZYLSubdBoundingVertex* vertex = start ? uses[i]->GetStart() : uses[i]->GetEnd();
    return vertex->GetTwinData() ? vertex->GetTwinData()->RetrievePositionVs2DDisconnector() : ZYLSubdPosUnset;
  }

  ZYLCXVertex* v[4] = {};
  ZYLCXEdge* f[3] = {};
  ZYLSubdEdgeCurve* uses[3] = {};
  ZYLCXWire* wire = nullptr;
  ZYLSubdParametersScope run{&factory};
};

// The positions of the pieces between cut points: a decided piece gives
// the others theirs, alternating across each cut point; with none decided
// the first piece is out unless it starts at a cut point.
TEST_F(DisconnectWireTest, PositionsOfAShortWire) {
  struct Case {
    const char* name;
    std::vector<ZYLSubdPosition> atB;  // end of the first use, start of the second
    std::vector<ZYLSubdPosition> atC;  // end of the second use, start of the third (empty: no cut)
    std::vector<ZYLSubdPosition> expected;  // end of use 0, start of 1, end of 1, start of 2
  };
  const std::vector<Case> cases = {
      {"one cut, both sides decided", {ZYLSubdPosIn, ZYLSubdPosOut}, {}, {ZYLSubdPosIn, ZYLSubdPosOut}},
      {"one cut, undecided: out first", {ZYLSubdPosUnknown, ZYLSubdPosUnknown}, {}, {ZYLSubdPosOut, ZYLSubdPosIn}},
      {"two cuts, the first piece decided",
       {ZYLSubdPosIn, ZYLSubdPosUnknown},
       {ZYLSubdPosUnknown, ZYLSubdPosUnknown},
       {ZYLSubdPosIn, ZYLSubdPosOut, ZYLSubdPosOut, ZYLSubdPosIn}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cut(0, false, c.atB[0]);
    Cut(1, true, c.atB[1]);
    if (!c.atC.empty()) {
      Cut(1, false, c.atC[0]);
      Cut(2, true, c.atC[1]);
    }
    wire->ComputePositions();
    std::vector<ZYLSubdPosition> got = {At(0, false), At(1, true)};
    if (!c.atC.empty()) {
      got.push_back(At(1, false));
      got.push_back(At(2, true));
    }
    EXPECT_EQ(got, c.expected);
    // The disconnection data goes; the wire can be done again.
    wire->CleanDisconnectInfo();
    EXPECT_EQ(uses[0]->GetEnd()->GetTwinData(), nullptr);
    EXPECT_EQ(wire->GetDone(), 0);
    wire->Done();
  }
}

// The run of edges between two cut points and its side.
TEST_F(DisconnectWireTest, TheRunOfAnEdgeAndItsSide) {
  Cut(0, false, ZYLSubdPosIn);
  Cut(1, true, ZYLSubdPosOut);
  ZYLSubdArrayEdgeP run(4);
  ZYLSubdPosition position = ZYLSubdPosUnset;
  wire->PropagatePositionVsDisconnector(uses[2], run, position);
  EXPECT_EQ(position, ZYLSubdPosOut);
  ASSERT_EQ(run.GetCount(), 2);
  EXPECT_EQ(run[0], uses[1]);
  EXPECT_EQ(run[1], uses[2]);
  // A list that is not empty is refused.
  EXPECT_EQ(RaisedId([&] { wire->PropagatePositionVsDisconnector(uses[0], run, position); }), ZYLSubdErrInvalidBoolean);
  // The operator hands the side out as a location: in gives -1.
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLListPtrZYLEdge edges;
  short location = 99;
  op.PropagatePositionVsDisconnector(dynamic_cast<ZYLWire*>(wire->GetDomainInterface()),
                                     dynamic_cast<ZYLEdge*>(f[0]->GetCellInterface()), edges, location);
  EXPECT_EQ(location, -1);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], f[0]->GetCellInterface());
}

// A closed wire without cut point: the walk comes back to its first vertex
// and leaves the position unknown.
TEST_F(DisconnectWireTest, AClosedWireWithoutCutPointIsUnknown) {
  wire->CleanDisconnectInfo();
  ZYLCXEdge* closing = body->CreateEdgeInContainer();
  closing->SetStartVertex(v[3]);
  closing->SetEndVertex(v[0]);
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(3, 0, 0), ZYLMathPoint(0, 0, 0)));
  closing->SetCurve(curve, 1);
  closing->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(3)));
  wire->InsertEdgeImpl(closing, 0, 1, 1);
  wire->Done();
  ZYLSubdArrayEdgeP run(4);
  ZYLSubdPosition position = ZYLSubdPosUnset;
  wire->PropagateInOneDirection(uses[1], uses[1]->GetEnd(), ZYLSubdTrue, run, position);
  EXPECT_EQ(position, ZYLSubdPosUnknown);
  EXPECT_EQ(run.GetCount(), 2);
}

// A cutting vertex in the middle of the second use; the engine's active
// body is the wire's.
class DisconnectWireAtVertexTest : public DisconnectWireTest {
 protected:
  void SetUp() override {
    DisconnectWireTest::SetUp();
    GetParameters()->SetActiveBody(body);
    ZYLEdgeCurve* curve = f[1]->GetCurve(nullptr);
    auto* vertex = ZYLSubdIntersectionVertex::CreateNonZero(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5)),
                                                            uses[1]->GetSupportCurve(), ZYLSubdLocationInside);
    uses[1]->LinkLowerDimContent(vertex);
    vertex->BuildClass();
    GetParameters()->SetActiveBody(nullptr);
  }
  // A cutting vertex a refused cut left goes before the session's
  // parameters do.
  void TearDown() override {
    ZYLSubdCleanIsoAndLowerDimContents(body);
    DisconnectWireTest::TearDown();
  }
  ZYLWire* Wire() const { return dynamic_cast<ZYLWire*>(wire->GetDomainInterface()); }
};

TEST_F(DisconnectWireAtVertexTest, AnEdgeIsCutAtItsCuttingVertex) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  op.DisconnectEdge(dynamic_cast<ZYLEdge*>(f[1]->GetCellInterface()));
  EXPECT_EQ(wire->GetNbRingUses(), 4);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

// The wire's edge homogenizes its cuttings and is cut at the vertex.
TEST_F(DisconnectWireAtVertexTest, AWireIsCutAtItsCuttingVertex) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  op.DisconnectWire(Wire());
  EXPECT_EQ(wire->GetNbRingUses(), 4);
  EXPECT_EQ(wire->GetDone(), 1);
  op.CleanDisconnectInfo(Wire());
  EXPECT_EQ(wire->GetDone(), 0);
  // A wire that is not done has no disconnection data to clean.
  EXPECT_EQ(RaisedId([&] { op.CleanDisconnectInfo(Wire()); }), ZYLSubdErrAbort);
}

// Edges made from geometry on the plane z = 0.
class CreateEdgeTest : public ::testing::Test {
 protected:
  CreateEdgeTest() {
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  static ZYLMathPoint PointOf(ZYLCXVertex* vertex) { return vertex->GetPoint()->GetMathPoint(); }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  ZYLPlane* plane = nullptr;
};

TEST_F(CreateEdgeTest, AnEdgeBetweenTwoParametersOfASurface) {
  ZYLEdge* made = CreateEdge(&factory, plane, ZYLSurParam(0, 0), ZYLSurParam(2, 0), nullptr);
  auto* edge = dynamic_cast<ZYLCXEdge*>(made->GetImpl());
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(edge->GetStartVertex(), nullptr);
  ASSERT_NE(edge->GetEndVertex(), nullptr);
  EXPECT_LT(PointOf(edge->GetStartVertex()).DistanceTo(ZYLMathPoint(0, 0, 0)), 1e-12);
  EXPECT_LT(PointOf(edge->GetEndVertex()).DistanceTo(ZYLMathPoint(2, 0, 0)), 1e-12);
  EXPECT_NEAR(made->CalcLength(), 2.0, 1e-12);
}

TEST_F(CreateEdgeTest, AGivenVertexKeepsItsPoint) {
  ZYLEdge* first = CreateEdge(&factory, plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0), nullptr);
  auto* firstImpl = dynamic_cast<ZYLCXEdge*>(first->GetImpl());
  ZYLCXVertex* shared = firstImpl->GetEndVertex();
  auto* macro = dynamic_cast<ZYLMacroPoint*>(shared->GetPoint());
  ASSERT_NE(macro, nullptr);
  const int before = macro->GetNumberOfPoints();
  ZYLBody* body = factory.CreateBody();
  ZYLEdge* second = CreateEdge(&factory, factory.CreateLine(ZYLMathPoint(1, 0, 0), ZYLMathPoint(1, 1, 0)), body,
                               dynamic_cast<ZYLVertex*>(shared->GetCellInterface()), nullptr);
  auto* secondImpl = dynamic_cast<ZYLCXEdge*>(second->GetImpl());
  EXPECT_EQ(secondImpl->GetStartVertex(), shared);
  EXPECT_EQ(macro->GetNumberOfPoints(), before + 1);
  EXPECT_LT(PointOf(secondImpl->GetEndVertex()).DistanceTo(ZYLMathPoint(1, 1, 0)), 1e-12);
}

TEST_F(CreateEdgeTest, Refusals) {
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  // The curve form needs its body.
  EXPECT_EQ(RaisedId([&] { CreateEdge(&factory, line, nullptr, nullptr, nullptr); }), ZYLSubdErrAbort);
  ZYLSimCurve* curve = factory.CreateSimCurve(line);
  ZYLPointOnEdgeCurve* a = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* b = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
  // An orientation other than 1 or -1.
  EXPECT_EQ(RaisedId([&] { CreateEdge(&factory, curve, 0, a, b, nullptr); }), ZYLSubdErrAbort);
  ZYLEdge* made = CreateEdge(&factory, curve, -1, a, b, nullptr);
  auto* edge = dynamic_cast<ZYLCXEdge*>(made->GetImpl());
  EXPECT_EQ(edge->GetStartVertex()->GetGeometryOnEdge(edge, 1), a);
  EXPECT_EQ(edge->GetEndVertex()->GetGeometryOnEdge(edge, -1), b);
}

// A closed wire needs no support to disconnect a shell.
TEST_F(DisconnectWireTest, AClosedWireCanDisconnectAShell) {
  wire->CleanDisconnectInfo();
  ZYLCXEdge* closing = body->CreateEdgeInContainer();
  closing->SetStartVertex(v[3]);
  closing->SetEndVertex(v[0]);
  closing->SetCurve(factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(3, 0, 0), ZYLMathPoint(0, 0, 0))), 1);
  wire->InsertEdgeImpl(closing, 0, 1, 1);
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLCell* start = f[0]->GetCellInterface();
  ZYLCell* end = f[0]->GetCellInterface();
  EXPECT_EQ(op.ShellDisconnectable(dynamic_cast<ZYLShell*>(shell->GetDomainInterface()),
                                   dynamic_cast<ZYLWire*>(wire->GetDomainInterface()), &start, &end),
            1);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
}

// Two wires whose boxes lie apart meet nothing: no result, neither touched.
TEST_F(DisconnectWireTest, WiresApartDoNotMeet) {
  wire->CleanDisconnectInfo();
  ZYLCXWire* far = body->CreateWireInContainer();
  ZYLCXVertex* ends[2] = {body->CreateVertexInContainer(), body->CreateVertexInContainer()};
  ZYLCXEdge* edge = body->CreateEdgeInContainer();
  edge->SetStartVertex(ends[0]);
  edge->SetEndVertex(ends[1]);
  ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 5, 0), ZYLMathPoint(1, 5, 0)));
  edge->SetCurve(curve, 1);
  edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  far->InsertEdgeImpl(edge, 0, 1, 1);
  wire->Hermetise();
  far->Hermetise();
  ZYLSubdArrayOccurenceP results(4);
  wire->IntersectTopology(far, &results);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_FALSE(wire->ZYLKRNObject::IsTouched());
  EXPECT_FALSE(far->ZYLKRNObject::IsTouched());
  // A wire that is not closed by its gaps is refused.
  wire->Dishermetise();
  EXPECT_EQ(RaisedId([&] { wire->IntersectTopology(far, &results); }), ZYLSubdErrAbort);
  far->Dishermetise();
}

// Wires from cuttings take a shell or a wire: a loop is refused.
TEST_F(DisconnectWireTest, WiresFromCuttingsOfALoopAreRefused) {
  ZYLTopologicalOperator op(&factory, nullptr, body->GetBodyInterface());
  ZYLBody* result = factory.CreateBody();
  EXPECT_EQ(RaisedId([&] {
              op.CreateWiresFromCuttings(body->GetBodyInterface(), loop->GetDomainInterface(), result);
            }),
            ZYLSubdErrAbort);
}

// A wire of count collinear edges on the plane z = 0, each on a p-line.
class SimplifyWireTest : public TriangleTest {
 protected:
  void Build(int count) {
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    std::vector<ZYLCXVertex*> v(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
      v[static_cast<size_t>(i)] = body->CreateVertexInContainer();
      ZYLMacroPoint* macro = factory.CreateMacroPoint();
      macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(i, 0, 0)));
      v[static_cast<size_t>(i)]->SetPoint(macro);
    }
    wire = body->CreateWireInContainer();
    for (int i = 0; i < count; ++i) {
      ZYLCXEdge* edge = body->CreateEdgeInContainer();
      edge->SetStartVertex(v[static_cast<size_t>(i)]);
      edge->SetEndVertex(v[static_cast<size_t>(i) + 1]);
      ZYLPCurve* line = factory.CreatePLine(plane, ZYLSurParam(i, 0), ZYLSurParam(i + 1, 0));
      ZYLSimCurve* curve = factory.CreateSimCurve(line);
      edge->SetCurve(curve, 1);
      ZYLPointOnEdgeCurve* a = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
      ZYLPointOnEdgeCurve* b = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
      edge->SetVerticesPointsOnEdgeCurve(a, b);
      wire->InsertEdgeImpl(edge, 0, 1, 1);
      edge->SetGeometryOnSupport(line, 1, a, b);
    }
    body->AddDomainImpl(wire);
    wire->Done();
  }

  ZYLPlane* plane = nullptr;
  ZYLCXWire* wire = nullptr;
  ZYLSubdParametersScope run{&factory};
  ZYLKRNJournalList journal;
};

TEST_F(SimplifyWireTest, CollinearEdgesBecomeOne) {
  Build(2);
  GetParameters()->SetJournal(&journal);
  EXPECT_EQ(wire->RetrieveSupport(), plane);
  ZYLSubdBoolean changed = ZYLSubdUnset;
  ZYLCXWire* simplified = wire->Simplify(body, plane, ZYLSubdFalse, changed);
  EXPECT_EQ(changed, ZYLSubdTrue);
  ASSERT_NE(simplified, nullptr);
  EXPECT_EQ(simplified->GetNbRingUses(), 1);
  EXPECT_EQ(simplified->GetDone(), 1);
  ZYLMathPoint start = simplified->GetRingStartVertex(nullptr)->GetPoint()->GetMathPoint();
  ZYLMathPoint end = simplified->GetRingEndVertex(nullptr)->GetPoint()->GetMathPoint();
  EXPECT_LT(start.DistanceTo(ZYLMathPoint(0, 0, 0)), 1e-12);
  EXPECT_LT(end.DistanceTo(ZYLMathPoint(2, 0, 0)), 1e-12);
  // One modification of the two edges, the two ends followed.
  std::vector<int> types;
  for (int i = 0; i < journal.GetNumberOfEntries(); ++i)
    if (ZYLKRNJournalItem* item = journal.GetEntry(i)->CastToReportItem()) types.push_back(item->GetType());
  EXPECT_EQ(types, (std::vector<int>{25, 23, 23}));
}

TEST_F(SimplifyWireTest, AMinimalWireIsKept) {
  Build(1);
  GetParameters()->SetJournal(&journal);
  ZYLSubdBoolean changed = ZYLSubdUnset;
  EXPECT_EQ(wire->Simplify(body, plane, ZYLSubdFalse, changed), nullptr);
  EXPECT_EQ(changed, ZYLSubdFalse);
  // Without journal nothing is done.
  GetParameters()->SetJournal(nullptr);
  EXPECT_EQ(RaisedId([&] { wire->Simplify(body, plane, ZYLSubdFalse, changed); }), ZYLSubdErrAbort);
}

}  // namespace
