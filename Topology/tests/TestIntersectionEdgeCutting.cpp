// Cutting intersection edges and closing their paths on the two-square
// shell: an intersection edge across face 0 along y = 0.5 from x = 0 to
// x = 1, its twin in face 1 on a p-line running the other way (against
// the class), both on one merged curve. The twin is cut at the vertices
// reported from the edge, the pieces matched in reverse.
#include <gtest/gtest.h>

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Line.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// The fixture needs the edge curves declared first.
#include "ZYLEdgeCurve.h"

#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using IE = ZYLSubdIntersectionEdge;
using IV = ZYLSubdIntersectionVertex;

int64_t IntersectionEdgeCuttingLiveEdges() { return IE::cganew.nballoc - IE::cganew.nbfree; }

class IntersectionEdgeCuttingTest : public ::testing::Test {
 protected:
  IntersectionEdgeCuttingTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    // The process-wide garbage of isolated occurrences starts empty, whatever
    // an earlier test left in it.
    ResetIsolateGarbage();
    liveEdges = IntersectionEdgeCuttingLiveEdges();
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces, lines);
    along = factory.CreatePLine(plane, ZYLSurParam(0, 0.5), ZYLSurParam(1, 0.5));
    against = factory.CreatePLine(plane, ZYLSurParam(1, 0.5), ZYLSurParam(0, 0.5));
    curve = factory.CreateMergedCurve(along, ZYLCrvParam(0), ZYLCrvParam(1), against, ZYLCrvParam(1), ZYLCrvParam(0),
                                      factory.GetResolution());
    ASSERT_NE(curve, nullptr);
  }
  void TearDown() override {
    Dispose(made);
    made.clear();
    EXPECT_EQ(IntersectionEdgeCuttingLiveEdges(), liveEdges);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }
  ZYLSubdFaceSurface* Face(int f) { return faces[f]->GetSubdFace(); }
  ZYLPointOnEdgeCurve* At(double t) { return factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)); }

  // The pair: edge along the class in face 0, twin against it in face 1,
  // one class; with ends, their concrete vertices (path indices 0, 1).
  IE* Pair(bool ends = true, bool reversed = true) {
    ZYLPointOnEdgeCurve* const start = At(0);
    ZYLPointOnEdgeCurve* const end = At(1);
    auto* edge = new IE(along, start, end);
    auto* twin = reversed ? new IE(against, end, start) : new IE(along, start, end);
    made.push_back(edge);
    made.push_back(twin);
    edge->SetOriVsClass(1);
    twin->SetOriVsClass(reversed ? -1 : 1);
    Face(0)->LinkLowerDimContent(edge);
    Face(1)->LinkLowerDimContent(twin);
    edge->SetInter(twin);
    twin->SetInter(edge);
    edge->BuildClass(curve, 1, nullptr, nullptr);
    if (ends && !reversed) {
      ZYLSubdArrayCXVertexP path(2);
      edge->CloseIntersectionPath(0, 1, &path);
    } else if (ends) {
      // The twin's start is at the edge's end: the path's vertices are
      // given crosswise by hand.
      ZYLSubdArrayCXVertexP path(2);
      path[0] = ZYLSubdVertex::BuildClass(edge->GetStart(), twin->GetEnd());
      path[1] = ZYLSubdVertex::BuildClass(edge->GetEnd(), twin->GetStart());
      static_cast<ZYLCXEdge*>(edge->GetClass())->UpdateRefToVertices(edge);
    }
    return edge;
  }
  // A cutting vertex at t of edge with its concrete vertex.
  IV* CutAt(IE* edge, double t) {
    IV* vertex = IV::CreateNonZero(At(t), along, ZYLSubdLocationInside);
    edge->LinkLowerDimContent(vertex);
    vertex->BuildClass();
    return vertex;
  }
  // Takes the pieces (and their twins) into the edges to delete.
  void Keep(ZYLSubdArrayOccurenceP& pieces) {
    for (int32_t i = 0; i < pieces.GetCount(); ++i) {
      auto* piece = static_cast<IE*>(pieces[i]);
      if (std::find(made.begin(), made.end(), piece) == made.end()) made.push_back(piece);
      if (IE* twin = piece->GetInter(); twin && std::find(made.begin(), made.end(), twin) == made.end())
        made.push_back(twin);
    }
  }
  // Every edge still alive: links dropped first, then isolated and deleted.
  static void Dispose(std::vector<IE*>& edges) {
    for (IE* edge : edges) edge->SetInter(nullptr);
    for (IE* edge : edges) {
      edge->Isolate();
      delete edge;
    }
  }
  static double Param(ZYLSubdBoundingVertex* end) {
    ZYLPointOnEdgeCurve* point = end ? end->ReturnPOEC() : nullptr;
    return point ? point->GetParam().GetParam() : -1.0;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXShell* shell = nullptr;
  ZYLCXFace* faces[2] = {};
  ZYLPCurve* lines[7] = {};
  ZYLPCurve* along = nullptr;
  ZYLPCurve* against = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  std::vector<IE*> made;
  int64_t liveEdges = 0;
  int previousCheck = 0;
};

// Two inner vertices: three pieces on each side, matched in reverse,
// chained end to start, each pair of one class, one type-24 item.
TEST_F(IntersectionEdgeCuttingTest, TwoInnerVerticesCutBothTwinsMatchedInReverse) {
  ZYLKRNJournalList journal;
  run.Get().SetJournal(&journal);
  run.Get().SetEdgeJournalling(ZYLSubdTrue);
  IE* edge = Pair();
  IE* twin = edge->GetInter();
  ZYLCXCell* const whole = edge->GetClass();
  // Laid backwards: the cut sorts them.
  CutAt(edge, 0.7);
  CutAt(edge, 0.3);
  ZYLSubdArrayOccurenceP pieces(4);
  ASSERT_EQ(edge->DisconnectInterior(&pieces), ZYLSubdStatusReplaced);
  // The cut twin is gone.
  made.erase(std::find(made.begin(), made.end(), twin));
  Keep(pieces);
  ASSERT_EQ(pieces.GetCount(), 3);
  const double cuts[4] = {0, 0.3, 0.7, 1};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* piece = static_cast<IE*>(pieces[i]);
    EXPECT_NEAR(Param(piece->GetStart()), cuts[i], 1e-12);
    EXPECT_NEAR(Param(piece->GetEnd()), cuts[i + 1], 1e-12);
    IE* its = piece->GetInter();
    ASSERT_NE(its, nullptr);
    EXPECT_EQ(its->GetInter(), piece);
    // The twin piece runs the other way over the same span.
    EXPECT_NEAR(Param(its->GetStart()), cuts[i + 1], 1e-12);
    EXPECT_NEAR(Param(its->GetEnd()), cuts[i], 1e-12);
    EXPECT_EQ(its->GetOriVsClass(), -1);
    ASSERT_NE(piece->GetClass(), nullptr);
    EXPECT_NE(piece->GetClass(), whole);
    EXPECT_EQ(its->GetClass(), piece->GetClass());
    EXPECT_EQ(its->GetContainer(), Face(1));
    // One concrete vertex per point: the piece's ends, its twin's, and the
    // concrete edge agree.
    auto* cell = static_cast<ZYLCXEdge*>(piece->GetClass());
    EXPECT_EQ(cell->GetStartVertex(), piece->GetStart()->GetClass());
    EXPECT_EQ(cell->GetEndVertex(), piece->GetEnd()->GetClass());
    EXPECT_EQ(its->GetStart()->GetClass(), piece->GetEnd()->GetClass());
    EXPECT_EQ(its->GetEnd()->GetClass(), piece->GetStart()->GetClass());
    if (i < 2) {
      EXPECT_EQ(piece->GetEnd()->GetClass(), static_cast<IE*>(pieces[i + 1])->GetStart()->GetClass());
    }
  }
  // Each new concrete edge is journalled as created (type 21), the cut
  // once (type 24), last.
  std::vector<int> types;
  for (int e = 0; e < journal.GetNumberOfEntries(); ++e) {
    ZYLKRNJournalItem* item = journal.GetEntry(e)->CastToReportItem();
    ASSERT_NE(item, nullptr);
    types.push_back(item->GetType());
  }
  EXPECT_EQ(types, (std::vector<int>{21, 21, 21, 21, 24}));
  ZYLKRNJournalItem* cut = journal.GetEntry(journal.GetNumberOfEntries() - 1)->CastToReportItem();
  EXPECT_EQ(cut->GetNewObjects().Size(), 3);
  ASSERT_EQ(cut->GetOldObjects().Size(), 1);
  EXPECT_EQ(cut->GetOldObjects()[1], whole->GetCellInterface());
  run.Get().SetJournal(nullptr);
  ZYLCXBody::CheckActivation();
}


// A twin that carries a cutting vertex of its own would be cut into more
// pieces: refused before anything is reported or cut, both edges whole.
TEST_F(IntersectionEdgeCuttingTest, TwinCutDifferentlyIsRefusedAndStaysWhole) {
  IE* edge = Pair();
  IE* twin = edge->GetInter();
  CutAt(edge, 0.5);
  CutAt(twin, 0.25);
  ZYLSubdBoundingVertex* const twinEnds[2] = {twin->GetStart(), twin->GetEnd()};
  ZYLSubdArrayOccurenceP pieces(4);
  EXPECT_EQ(RaisedId([&] { edge->DisconnectInterior(&pieces); }), 0x20004u);
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(edge->GetInter(), twin);
  EXPECT_EQ(twin->GetInter(), edge);
  EXPECT_EQ(twin->GetStart(), twinEnds[0]);
  EXPECT_EQ(twin->GetEnd(), twinEnds[1]);
  EXPECT_EQ(twin->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
  EXPECT_NE(edge->GetStart(), nullptr);
  for (IE* e : {edge, twin}) e->DestroyContents();
}

// An edge without cutting vertex is its own piece; it is journalled only
// when its class is another one (never here).
TEST_F(IntersectionEdgeCuttingTest, EdgeWithoutVertexIsItsOwnPiece) {
  ZYLKRNJournalList journal;
  IE* edge = Pair();
  run.Get().SetJournal(&journal);
  run.Get().SetEdgeJournalling(ZYLSubdTrue);
  ZYLSubdArrayOccurenceP pieces(1);
  EXPECT_EQ(edge->DisconnectInterior(&pieces), ZYLSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], static_cast<ZYLSubdOccurence*>(edge));
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  run.Get().SetJournal(nullptr);
}

// A class for an edge whose orientation against it is unknown is refused
// before the concrete edge is made; so is a twin already in a class.
TEST_F(IntersectionEdgeCuttingTest, BuildClassChecksBeforeMaking) {
  const struct {
    const char* name;
    short edgeOri, twinOri;
    uint32_t raised;
  } rows[] = {{"edge at 2", 2, 1, ZYLSubdErrInvalidBoolean},
              {"twin at 2", 1, 2, ZYLSubdErrInvalidBoolean},
              {"edge at 0", 0, 1, ZYLSubdErrInvalidBoolean},
              {"both known", 1, -1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* edge = new IE(along, At(0), At(1));
    auto* twin = new IE(against, At(1), At(0));
    made.push_back(edge);
    made.push_back(twin);
    edge->SetInter(twin);
    twin->SetInter(edge);
    edge->SetOriVsClass(row.edgeOri);
    twin->SetOriVsClass(row.twinOri);
    // Tags are consecutive when nothing else is made in between.
    const uint32_t before = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0))->GetPersistentTag();
    ZYLCXEdge* cell = nullptr;
    EXPECT_EQ(RaisedId([&] { cell = edge->BuildClass(curve, 1, nullptr, nullptr); }), row.raised);
    const uint32_t after = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0))->GetPersistentTag();
    if (row.raised) {
      EXPECT_EQ(after, before + 1);
      EXPECT_EQ(edge->GetClass(), nullptr);
      EXPECT_EQ(twin->GetClass(), nullptr);
    } else {
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(edge->GetClass(), cell);
      EXPECT_EQ(twin->GetClass(), cell);
      EXPECT_EQ(RaisedId([&] { twin->BuildClass(curve, 1, nullptr, nullptr); }), ZYLSubdErrAbort);
    }
  }
}

// Split at 0.3: two pieces of lengths 0.3 and 0.7 on each twin, the same
// as Open CASCADE's arc length of the line between the pieces' parameters.
TEST_F(IntersectionEdgeCuttingTest, SplitAtARatioGivesTwoPiecesOfThatLength) {
  IE* edge = Pair();
  IE* twin = edge->GetInter();
  ZYLSubdArrayOccurenceP pieces(2);
  ASSERT_EQ(RaisedId([&] { edge->Split(0.3, &pieces); }), 0u);
  made.erase(std::find(made.begin(), made.end(), twin));
  Keep(pieces);
  ASSERT_EQ(pieces.GetCount(), 2);
  Handle(Geom_Line) line = new Geom_Line(gp_Pnt(0, 0.5, 0), gp_Dir(1, 0, 0));
  GeomAdaptor_Curve adaptor(line);
  const double expected[2] = {0.3, 0.7};
  for (int32_t i = 0; i < 2; ++i) {
    auto* piece = static_cast<IE*>(pieces[i]);
    const ZYLMathPoint a = piece->GetStart()->ReturnPOEC()->GetMathPoint();
    const ZYLMathPoint b = piece->GetEnd()->ReturnPOEC()->GetMathPoint();
    const double mine = a.DistanceTo(b);
    const double theirs = GCPnts_AbscissaPoint::Length(adaptor, Param(piece->GetStart()), Param(piece->GetEnd()));
    EXPECT_NEAR(mine, expected[i], 1e-12);
    EXPECT_NEAR(theirs, mine, 1e-12);
    EXPECT_NEAR(a.DistanceTo(ZYLMathPoint(Param(piece->GetStart()), 0.5, 0)), 0, 1e-12);
    // The twin's piece spans the same stretch.
    IE* its = piece->GetInter();
    ASSERT_NE(its, nullptr);
    EXPECT_EQ(its->GetClass(), piece->GetClass());
    EXPECT_NEAR(its->GetStart()->ReturnPOEC()->GetMathPoint().DistanceTo(b), 0, 1e-12);
  }
  // The split point is one concrete vertex for the four ends there.
  ZYLCXCell* middle = static_cast<IE*>(pieces[0])->GetEnd()->GetClass();
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(static_cast<IE*>(pieces[1])->GetStart()->GetClass(), middle);
  EXPECT_EQ(static_cast<IE*>(pieces[0])->GetInter()->GetStart()->GetClass(), middle);
  ZYLSubdArrayOccurenceP none(1);
  IE* lone = new IE(along, At(0), At(1));
  made.push_back(lone);
  EXPECT_EQ(RaisedId([&] { lone->Split(0.5, &none); }), ZYLSubdErrAbort);
  EXPECT_EQ(lone->GetLowerDimContentsCount(), 0);
}

// The path's concrete vertices: new ones from both starts and both ends;
// one index for both ends closes the pair on one vertex whose macro point
// holds both end points; a vertex already there takes the ends over.
TEST_F(IntersectionEdgeCuttingTest, CloseIntersectionPathOnSharedVertices) {
  {
    IE* edge = Pair(false, false);
    IE* twin = edge->GetInter();
    ZYLSubdArrayCXVertexP path(2);
    edge->CloseIntersectionPath(0, 1, &path);
    ASSERT_NE(path[0], nullptr);
    ASSERT_NE(path[1], nullptr);
    EXPECT_NE(path[0], path[1]);
    EXPECT_EQ(edge->GetStart()->GetClass(), path[0]);
    EXPECT_EQ(twin->GetStart()->GetClass(), path[0]);
    EXPECT_EQ(edge->GetEnd()->GetClass(), path[1]);
    EXPECT_EQ(twin->GetEnd()->GetClass(), path[1]);
    auto* cell = static_cast<ZYLCXEdge*>(edge->GetClass());
    EXPECT_EQ(cell->GetStartVertex(), path[0]);
    EXPECT_EQ(cell->GetEndVertex(), path[1]);
    // A second pair from the same end point takes the vertex at index 1.
    IE* next = Pair(false, false);
    const int before = static_cast<ZYLMacroPoint*>(path[1]->GetPoint())->GetNumberOfPoints();
    next->CloseIntersectionPath(1, 2, &path);
    EXPECT_EQ(next->GetStart()->GetClass(), path[1]);
    EXPECT_EQ(next->GetInter()->GetStart()->GetClass(), path[1]);
    EXPECT_EQ(static_cast<ZYLMacroPoint*>(path[1]->GetPoint())->GetNumberOfPoints(), before + 1);
    ASSERT_NE(path[2], nullptr);
    // Ends with classes are refused.
    EXPECT_EQ(RaisedId([&] { next->CloseIntersectionPath(1, 2, &path); }), ZYLSubdErrAbort);
  }
  {
    IE* edge = Pair(false, false);
    IE* twin = edge->GetInter();
    ZYLSubdArrayCXVertexP path(1);
    edge->CloseIntersectionPath(0, 0, &path);
    ZYLCXCell* const one = path[0];
    ASSERT_NE(one, nullptr);
    for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd(), twin->GetStart(), twin->GetEnd()})
      EXPECT_EQ(end->GetClass(), one);
    auto* cell = static_cast<ZYLCXEdge*>(edge->GetClass());
    EXPECT_EQ(cell->GetStartVertex(), one);
    EXPECT_EQ(cell->GetEndVertex(), one);
  }
  IE* lone = new IE(along, At(0), At(1));
  made.push_back(lone);
  ZYLSubdArrayCXVertexP path(1);
  EXPECT_EQ(RaisedId([&] { lone->CloseIntersectionPath(0, 1, &path); }), ZYLSubdErrAbort);
  EXPECT_EQ(path.GetCount(), 0);
  ZYLCXBody::CheckActivation();
}

// Orientations in a path and in a cycle from the shared vertices.
TEST_F(IntersectionEdgeCuttingTest, OrientationsInPathsAndCycles) {
  ZYLCXVertex* v[4] = {};
  for (auto& vertex : v) vertex = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
  // An edge between vertices a and b, in a class of geometry orientation
  // g, oriented ori against it.
  const auto between = [&](int a, int b, short g, short ori) {
    auto* edge = new IE(along, At(0), At(1));
    made.push_back(edge);
    edge->SetOriVsClass(ori);
    ZYLCXEdge* cell = body->CreateEdgeInContainer();
    cell->SetCurve(curve, g);
    cell->LinkOccurence(edge);
    v[a]->LinkOccurence(edge->GetStart());
    v[b]->LinkOccurence(edge->GetEnd());
    return edge;
  };
  IE* ab = between(0, 1, 1, 1);
  const struct {
    int a, b;
    short g, ori;
    int path;  // ComputeOri with orientation 1; 0: raises
    int p, q;
  } rows[] = {{1, 0, 1, 1, -1, 1, 1}, {0, 1, 1, 1, -1, 1, -1}, {0, 2, 1, 1, -1, -1, 1},
              {2, 0, 1, 1, -1, -1, -1}, {1, 2, 1, 1, 1, 1, 1}, {2, 1, 1, -1, 1, 1, 1},
              {2, 1, -1, 1, 1, 1, 1},   {2, 3, 1, 1, 0, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.a << "-" << row.b << " g " << row.g << " ori " << row.ori);
    IE* other = between(row.a, row.b, row.g, row.ori);
    ZYLSubdBoolean p = ZYLSubdUndetermined, q = ZYLSubdUndetermined;
    if (row.path == 0) {
      EXPECT_EQ(RaisedId([&] { ab->ComputeOri(other, ZYLSubdTrue); }), ZYLSubdErrAbort);
      EXPECT_EQ(RaisedId([&] { ab->ComputeCycleOri(other, p, q); }), ZYLSubdErrAbort);
      continue;
    }
    EXPECT_EQ(ab->ComputeOri(other, ZYLSubdTrue), row.path);
    EXPECT_EQ(ab->ComputeOri(other, ZYLSubdFalse), -row.path);
    ab->ComputeCycleOri(other, p, q);
    EXPECT_EQ(p, row.p);
    EXPECT_EQ(q, row.q);
  }
  // A class against its curve turns this edge's answers.
  IE* turned = between(0, 1, -1, 1);
  IE* next = between(1, 2, 1, 1);
  EXPECT_EQ(turned->ComputeOri(next, ZYLSubdTrue), ZYLSubdFalse);
  ZYLSubdBoolean p = ZYLSubdUndetermined, q = ZYLSubdUndetermined;
  turned->ComputeCycleOri(next, p, q);
  EXPECT_EQ(p, ZYLSubdFalse);
  EXPECT_EQ(q, ZYLSubdTrue);
}

// The concrete edge of the result: the class itself when its ends agree;
// for a frozen class a new edge that takes the scar mark and the class's
// modifiable occurrences.
TEST_F(IntersectionEdgeCuttingTest, AdequateEdgeOfTheResult) {
  IE* edge = Pair();
  IE* twin = edge->GetInter();
  auto* cell = static_cast<ZYLCXEdge*>(edge->GetClass());
  EXPECT_EQ(edge->ComputeAdequatEdge(), cell);
  EXPECT_EQ(twin->ComputeAdequatEdge(), cell);
  // An occurrence of the class whose ends are the other way round.
  auto* wrong = new IE(along, At(0), At(1));
  made.push_back(wrong);
  wrong->SetOriVsClass(1);
  cell->LinkOccurence(wrong);
  cell->GetEndVertex()->LinkOccurence(wrong->GetStart());
  cell->GetStartVertex()->LinkOccurence(wrong->GetEnd());
  EXPECT_EQ(RaisedId([&] { wrong->ComputeAdequatEdge(); }), ZYLSubdErrAbort);
  wrong->Isolate();
  made.erase(std::find(made.begin(), made.end(), wrong));
  delete wrong;

  cell->SetIsScar(ZYLSubdTrue);
  cell->SetReportDone(ZYLSubdTrue);
  cell->SetFrozen(1);
  ZYLCXEdge* adequate = edge->ComputeAdequatEdge();
  ASSERT_NE(adequate, nullptr);
  EXPECT_NE(adequate, cell);
  EXPECT_EQ(adequate->GetIsScar(), ZYLSubdTrue);
  EXPECT_EQ(cell->GetIsScar(), ZYLSubdFalse);
  EXPECT_EQ(cell->GetReportDone(), ZYLSubdFalse);
  EXPECT_EQ(edge->GetClass(), adequate);
  EXPECT_EQ(adequate->GetStartVertex(), edge->GetStart()->GetClass());
  EXPECT_EQ(adequate->GetEndVertex(), edge->GetEnd()->GetClass());
  cell->SetFrozen(0);
}

// A confusion-limit edge of unknown orientation against the edge has no
// rule to pair its pieces: refused before anything is reported or cut.
TEST_F(IntersectionEdgeCuttingTest, ConfusionLimitOfUnknownOrientationIsRefusedFirst) {
  IE* edge = Pair();
  CutAt(edge, 0.5);
  ZYLSubdConfusionLimitEdge limit;
  edge->SetRightRightConfusionLimit(&limit);
  ZYLSubdArrayOccurenceP pieces(2);
  EXPECT_EQ(RaisedId([&] { edge->CutConfusionLimitsAndConfused(edge, &pieces, nullptr, nullptr); }),
            ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(limit.GetLowerDimContentsCount(), 0);
  EXPECT_NE(edge->GetStart(), nullptr);
  edge->SetRightRightConfusionLimit(nullptr);
  edge->DestroyContents();
}

// An edge along the shared edge of the squares, confused with a confused
// edge lying on face 0's use of it: cut at 0.5, each piece takes its half
// of the confused edge (relative orientation 1), which stays on the use.
TEST_F(IntersectionEdgeCuttingTest, ConfusedEdgeAlongIsCutAndMatched) {
  ZYLEdgeCurve* shared = edges[1]->GetCurve(nullptr);
  ZYLSubdBoundingEdge* use = edges[1]->GetSubdEdge(faces[0], 2);
  ASSERT_NE(use, nullptr);
  ZYLPCurve* support = use->RetrievePCurve();
  ASSERT_NE(support, nullptr);
  auto point = [&](double t) { return factory.CreatePointOnEdgeCurve(shared, ZYLCrvParam(t)); };
  auto* edge = new IE(support, point(0), point(1));
  made.push_back(edge);
  edge->SetOriVsClass(1);
  edge->BuildClass(shared, 1, nullptr, nullptr);
  vertices[1]->LinkOccurence(edge->GetStart());
  vertices[2]->LinkOccurence(edge->GetEnd());
  auto* confused = new ZYLSubdConfusedEdge();
  confused->SetFeatures(support, nullptr, nullptr, ZYLSubdTrue);
  confused->GetStart()->SetSupportPoint(point(0));
  confused->GetEnd()->SetSupportPoint(point(1));
  use->LinkIsoDimContent(confused);
  edge->LinkConfusedEdge(confused, ZYLSubdTrue);
  IV* vertex = IV::CreateNonZero(point(0.5), support, ZYLSubdLocationInside);
  edge->LinkLowerDimContent(vertex);
  vertex->BuildClass();
  ZYLSubdArrayOccurenceP pieces(2);
  const uint32_t raised = RaisedId([&] { edge->DisconnectInterior(&pieces); });
  ASSERT_EQ(raised, 0u);
  Keep(pieces);
  ASSERT_EQ(pieces.GetCount(), 2);
  std::vector<ZYLSubdEdge*> halves;
  for (int32_t i = 0; i < 2; ++i) {
    auto* piece = static_cast<IE*>(pieces[i]);
    auto* half = piece->GetConfusedEdge();
    ASSERT_NE(half, nullptr);
    halves.push_back(half);
    EXPECT_EQ(half->GetConfusedEdge(), piece);
    EXPECT_EQ(half->GetClass(), piece->GetClass());
    EXPECT_EQ(half->GetContainer(), static_cast<ZYLSubdOccurence*>(use));
    EXPECT_NEAR(Param(half->GetStart()), Param(piece->GetStart()), 1e-12);
    EXPECT_NEAR(Param(half->GetEnd()), Param(piece->GetEnd()), 1e-12);
  }
  EXPECT_NEAR(Param(static_cast<IE*>(pieces[0])->GetEnd()), 0.5, 1e-12);
  for (ZYLSubdEdge* half : halves) {
    half->Isolate();
    delete half;
  }
  use->DestroyContents();
}

// A confusion-limit edge stands for its limit's class and is in none
// itself. When it absorbs a confused edge of another class on another
// edge curve, that class takes its limit's class, and every twin it took
// (the limit and the limit's twin) ends on the kept class's curve, as the
// points of the absorbed edge are given to the whole class.
TEST_F(IntersectionEdgeCuttingTest, AbsorbingLimitMovesTheTakenTwinsOntoTheKeptCurve) {
  IE* edge = Pair();
  IE* twin = edge->GetInter();
  auto* limit = new ZYLSubdConfusionLimitEdge(along, At(0), At(1));
  limit->SetOriVsClass(ZYLSubdTrue);
  edge->LinkLeftConfusionLimit(limit, ZYLSubdTrue);
  ASSERT_EQ(limit->GetLimit(), edge);
  edge->GetStart()->GetClass()->LinkOccurence(limit->GetStart());
  edge->GetEnd()->GetClass()->LinkOccurence(limit->GetEnd());
  // The other class: a confused pair over the same span on its own curve.
  ZYLEdgeCurve* other = factory.CreateSimCurve(along);
  ZYLCXEdge* kept = body->CreateEdgeInContainer();
  kept->SetGeometry(other, 1);
  ZYLSubdConfusedEdge* pair[2] = {};
  for (ZYLSubdConfusedEdge*& confused : pair) {
    confused = new ZYLSubdConfusedEdge();
    confused->SetFeatures(along, nullptr, nullptr, ZYLSubdTrue);
    confused->GetStart()->SetSupportPoint(factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(0)));
    confused->GetEnd()->SetSupportPoint(factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(1)));
    confused->SetOriVsClass(ZYLSubdTrue);
    kept->LinkOccurence(confused);
  }
  pair[0]->LinkConfusedEdge(pair[1], ZYLSubdTrue);
  ASSERT_EQ(RaisedId([&] { limit->Absorb(pair[0]); }), 0u);
  GetIsolateGarbage()->Flush();
  EXPECT_EQ(pair[1]->GetConfusedEdge(), limit);
  for (IE* taken : {edge, twin}) {
    EXPECT_EQ(taken->GetClass(), kept);
    for (ZYLSubdBoundingVertex* end : {taken->GetStart(), taken->GetEnd()}) {
      ASSERT_NE(end->ReturnPOEC(), nullptr);
      EXPECT_EQ(end->ReturnPOEC()->GetEdgeCurve(), other);
    }
  }
  pair[1]->UnlinkConfusedEdge();
  pair[1]->Isolate();
  delete pair[1];
  limit->Isolate();
  delete limit;
}

// A lying-on edge without twin copied into the active body: a new
// concrete edge between copies of its ends' concrete vertices, shared by a
// second copy; an end intersection vertex duplicated on the same side.
TEST_F(IntersectionEdgeCuttingTest, DuplicateOfALyingOnEdge) {
  ZYLCXVertex* ends[3] = {};
  for (int e = 0; e < 3; ++e) {
    ends[e] = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
    ends[e]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(e * 0.5, 0.5, 0)), 1);
  }
  // An edge of face 0 lying on it, between concrete vertices first, last.
  const auto lyingOn = [&](int first, int last) {
    auto* edge = new IE(along, At(first * 0.5), At(last * 0.5));
    made.push_back(edge);
    edge->SetOriVsClass(1);
    edge->BuildClass(curve, 1, nullptr, nullptr);
    ends[first]->LinkOccurence(edge->GetStart());
    ends[last]->LinkOccurence(edge->GetEnd());
    Face(0)->LinkLowerDimContent(edge);
    edge->SetLyingOn(ZYLSubdTrue);
    edge->SetSigns(ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignPlus, ZYLSubdSignMinus);
    return edge;
  };
  IE* first = lyingOn(0, 1);
  IE* second = lyingOn(1, 2);
  // The start of the first edge is the right of an intersection vertex
  // lying on a bounding vertex of another edge.
  IE* holder = new IE(along, At(0), At(1));
  made.push_back(holder);
  IV* vertex = IV::CreateNonZero(At(0), along, ZYLSubdLocationStart);
  holder->GetStart()->LinkIsoDimContent(vertex);
  first->GetStart()->BecomeTwin();
  first->GetStart()->SetInter(vertex);
  vertex->SetRight(first->GetStart());

  ZYLSubdArrayCXVertexP pairs(4);
  IE* copy = first->Duplicate(&pairs);
  ASSERT_NE(copy, nullptr);
  made.push_back(copy);
  IE* next = second->Duplicate(&pairs);
  ASSERT_NE(next, nullptr);
  made.push_back(next);
  // Three concrete vertices copied once each.
  ASSERT_EQ(pairs.GetCount(), 6);
  for (int e = 0; e < 3; ++e) {
    EXPECT_EQ(pairs[2 * e], ends[e]);
    EXPECT_NE(pairs[2 * e + 1], ends[e]);
    EXPECT_EQ(pairs[2 * e + 1]->GetPoint(), ends[e]->GetPoint());
  }
  for (IE* made : {copy, next}) {
    EXPECT_EQ(made->IsLyingOn(), ZYLSubdFalse);
    EXPECT_EQ(made->GetInter(), nullptr);
    EXPECT_EQ(made->GetContainer(), static_cast<ZYLSubdOccurence*>(Face(0)));
    EXPECT_EQ(made->GetOriVsClass(), 1);
    EXPECT_EQ(made->GetAfterVsBefore(), ZYLSubdSignPlus);
    ASSERT_NE(made->GetClass(), nullptr);
    EXPECT_EQ(static_cast<ZYLCXEdge*>(made->GetClass())->GetCurve(nullptr), curve);
  }
  EXPECT_NE(copy->GetClass(), first->GetClass());
  EXPECT_EQ(copy->GetStart()->ReturnPOEC(), first->GetStart()->ReturnPOEC());
  EXPECT_EQ(copy->GetStart()->GetClass(), pairs[1]);
  EXPECT_EQ(copy->GetEnd()->GetClass(), pairs[3]);
  EXPECT_EQ(next->GetStart()->GetClass(), pairs[3]);
  auto* cell = static_cast<ZYLCXEdge*>(copy->GetClass());
  EXPECT_EQ(cell->GetStartVertex(), pairs[1]);
  EXPECT_EQ(cell->GetEndVertex(), pairs[3]);
  // The end vertex's copy: on the copy's concrete vertex, the right of the
  // copy's start, beside the original.
  IV* duplicated = copy->GetStart()->RetrieveInter();
  ASSERT_NE(duplicated, nullptr);
  EXPECT_NE(duplicated, vertex);
  EXPECT_EQ(duplicated->GetRight(), copy->GetStart());
  EXPECT_EQ(duplicated->GetLeft(), nullptr);
  EXPECT_EQ(duplicated->GetClass(), pairs[1]);
  EXPECT_EQ(duplicated->GetContainer(), holder->GetStart());
  EXPECT_EQ(duplicated->GetSupportPoint(), vertex->GetSupportPoint());
  EXPECT_EQ(duplicated->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationStart);
  EXPECT_EQ(next->GetEnd()->RetrieveInter(), nullptr);

  // Refused before anything is made: a copy (not lying on), an edge with a
  // twin.
  const int32_t count = pairs.GetCount();
  EXPECT_EQ(RaisedId([&] { copy->Duplicate(&pairs); }), ZYLSubdErrAbort);
  IE* paired = Pair();
  paired->SetLyingOn(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { paired->Duplicate(&pairs); }), ZYLSubdErrAbort);
  paired->SetLyingOn(ZYLSubdFalse);
  EXPECT_EQ(pairs.GetCount(), count);

  for (IE* edge : {first, copy}) edge->GetStart()->SetInter(nullptr);
  vertex->SetRight(nullptr);
  duplicated->SetRight(nullptr);
  holder->GetStart()->DestroyContents();
  for (IE* edge : {first, second}) edge->SetLyingOn(ZYLSubdFalse);
  ZYLCXBody::CheckActivation();
}

// A lying-on edge along the shared edge, confused with a confused edge on
// face 0's use of it: the copy gets a confused edge of its own on the use,
// between duplicates of the confusion's limit vertices.
TEST_F(IntersectionEdgeCuttingTest, DuplicateCopiesTheConfusedEdge) {
  ZYLEdgeCurve* shared = edges[1]->GetCurve(nullptr);
  ZYLSubdBoundingEdge* use = edges[1]->GetSubdEdge(faces[0], 2);
  ASSERT_NE(use, nullptr);
  ZYLPCurve* support = use->RetrievePCurve();
  auto point = [&](double t) { return factory.CreatePointOnEdgeCurve(shared, ZYLCrvParam(t)); };
  auto* edge = new IE(support, point(0), point(1));
  made.push_back(edge);
  edge->SetOriVsClass(1);
  edge->BuildClass(shared, 1, nullptr, nullptr);
  vertices[1]->LinkOccurence(edge->GetStart());
  vertices[2]->LinkOccurence(edge->GetEnd());
  Face(0)->LinkLowerDimContent(edge);
  edge->SetLyingOn(ZYLSubdTrue);
  // The confusion's limits lie on the use's ends.
  IV* limits[2] = {IV::CreateNonZero(point(0), support, ZYLSubdLocationStart),
                   IV::CreateNonZero(point(1), support, ZYLSubdLocationEnd)};
  use->GetStart()->LinkIsoDimContent(limits[0]);
  use->GetEnd()->LinkIsoDimContent(limits[1]);
  auto* confused = new ZYLSubdConfusedEdge();
  confused->SetFeatures(support, limits[0], limits[1], ZYLSubdTrue);
  confused->GetStart()->SetSupportPoint(point(0));
  confused->GetEnd()->SetSupportPoint(point(1));
  vertices[1]->LinkOccurence(confused->GetStart());
  vertices[2]->LinkOccurence(confused->GetEnd());
  use->LinkIsoDimContent(confused);
  edge->LinkConfusedEdge(confused, ZYLSubdTrue);

  ZYLSubdArrayCXVertexP pairs(4);
  IE* copy = nullptr;
  ASSERT_EQ(RaisedId([&] { copy = edge->Duplicate(&pairs); }), 0u);
  made.push_back(copy);
  ASSERT_EQ(pairs.GetCount(), 4);
  auto* along = dynamic_cast<ZYLSubdConfusedEdge*>(copy->GetConfusedEdge());
  ASSERT_NE(along, nullptr);
  EXPECT_NE(along, confused);
  EXPECT_EQ(along->GetConfusedEdge(), copy);
  EXPECT_EQ(along->GetContainer(), static_cast<ZYLSubdOccurence*>(use));
  EXPECT_EQ(copy->GetContainerDimension(), 0);
  EXPECT_EQ(along->GetClass(), copy->GetClass());
  EXPECT_EQ(along->GetStart()->ReturnPOEC(), confused->GetStart()->ReturnPOEC());
  EXPECT_EQ(along->GetEnd()->ReturnPOEC(), confused->GetEnd()->ReturnPOEC());
  // Its limits are duplicates of the old ones on the copies' vertices.
  for (int e = 0; e < 2; ++e) {
    SCOPED_TRACE(e);
    auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(e == 0 ? along->GetStart() : along->GetEnd());
    ASSERT_NE(limit, nullptr);
    IV* duplicated = limit->GetLimit();
    ASSERT_NE(duplicated, nullptr);
    EXPECT_NE(duplicated, limits[e]);
    EXPECT_EQ(duplicated->GetClass(), pairs[2 * e + 1]);
    EXPECT_EQ(duplicated->GetContainer(), e == 0 ? use->GetStart() : use->GetEnd());
  }
  along->UnlinkConfusedEdge();
  along->Isolate();
  delete along;
  confused->UnlinkConfusedEdge();
  confused->Isolate();
  delete confused;
  edge->SetLyingOn(ZYLSubdFalse);
  use->GetStart()->DestroyContents();
  use->GetEnd()->DestroyContents();
}

// The ends: nothing without iso-dimension contents; a vertex on the start
// is reported onto the twin's matching end (its end, the twin running
// against) and both ends are cut.
TEST_F(IntersectionEdgeCuttingTest, BoundaryDisconnectionReportsTheEndsOntoTheTwin) {
  IE* edge = Pair();
  IE* twin = edge->GetInter();
  ZYLSubdBoundingVertex* const before[2] = {edge->GetStart(), twin->GetEnd()};
  edge->DisconnectBoundary();
  EXPECT_EQ(edge->GetStart(), before[0]);
  EXPECT_EQ(twin->GetEnd(), before[1]);
  IV* vertex = IV::CreateNonZero(At(0), along, ZYLSubdLocationStart);
  edge->GetStart()->LinkIsoDimContent(vertex);
  ZYLCXCell* const cell = edge->GetStart()->GetClass();
  cell->LinkOccurence(vertex);
  ASSERT_EQ(RaisedId([&] { edge->DisconnectBoundary(); }), 0u);
  // The vertex, of the start's concrete vertex, was reported onto the
  // twin's end; cutting both ends absorbed it: the ends stay, on the one
  // concrete vertex, with nothing left on them.
  EXPECT_EQ(edge->GetStart(), before[0]);
  EXPECT_EQ(twin->GetEnd(), before[1]);
  EXPECT_EQ(edge->GetStart()->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(twin->GetEnd()->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(edge->GetStart()->GetClass(), cell);
  EXPECT_EQ(twin->GetEnd()->GetClass(), cell);
}

// --- positions

// An edge of face 0's plane between (x0, y0) and (x1, y1), no container.
class IntersectionEdgePositionTest : public IntersectionEdgeCuttingTest {
 protected:
  IE* Across(double x0, double y0, double x1, double y1) {
    ZYLPCurve* line = factory.CreatePLine(plane, ZYLSurParam(x0, y0), ZYLSurParam(x1, y1));
    ZYLSimCurve* sim = factory.CreateSimCurve(line);
    auto* edge = new IE(line, factory.CreatePointOnEdgeCurve(sim, ZYLCrvParam(0)),
                        factory.CreatePointOnEdgeCurve(sim, ZYLCrvParam(line->GetLimits().GetHigh())));
    made.push_back(edge);
    for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) end->BecomeTwin();
    return edge;
  }
  // The ends of an edge on intersection vertices lying on the two ends of
  // a holder edge, those on one concrete vertex or on two (an end without
  // its vertex unless bothEnds); all unlinked again with the scope.
  struct EndsOnCorners {
    IE* edge;
    IE* holder;
    IV first, second;
    EndsOnCorners(IntersectionEdgePositionTest& test, IE* along, bool bothEnds, ZYLCXVertex* one, ZYLCXVertex* end)
        : edge(along), holder(test.Across(0, 0, 1, 0)) {
      holder->GetStart()->LinkIsoDimContent(&first);
      holder->GetEnd()->LinkIsoDimContent(&second);
      one->LinkOccurence(holder->GetStart());
      end->LinkOccurence(holder->GetEnd());
      edge->GetStart()->SetInter(&first);
      if (bothEnds) edge->GetEnd()->SetInter(&second);
    }
    ~EndsOnCorners() {
      edge->GetStart()->SetInter(nullptr);
      edge->GetEnd()->SetInter(nullptr);
      holder->GetStart()->UnlinkIsoDimContent(&first);
      holder->GetEnd()->UnlinkIsoDimContent(&second);
    }
    EndsOnCorners(const EndsOnCorners&) = delete;
    EndsOnCorners& operator=(const EndsOnCorners&) = delete;
  };
};

// The (start, end) positions against the 2D disconnector decide; two
// unknown ends make the face compute it.
TEST_F(IntersectionEdgePositionTest, PositionByTheFaceFromTheEndsThenTheGeometry) {
  const ZYLSubdPosition in = ZYLSubdPosIn, out = ZYLSubdPosOut, unknown = ZYLSubdPosUnknown,
                        boundary = ZYLSubdPosBoundary, unset = ZYLSubdPosUnset;
  enum Where { kInside, kOutside, kOnBoundary };
  const struct {
    ZYLSubdPosition start, end;
    Where where;  // for the geometric computation
    int expected;
    uint32_t raised;
  } rows[] = {
      {in, in, kOutside, 1, 0},
      {in, unset, kOutside, 1, 0},
      {in, unknown, kOutside, 1, 0},
      {out, out, kInside, -1, 0},
      {unset, in, kOutside, 1, 0},
      {unknown, out, kInside, -1, 0},
      {in, out, kInside, 0, 0x20006},
      {out, in, kInside, 0, 0x20006},
      {in, boundary, kInside, 0, ZYLSubdErrAbort},
      {boundary, in, kInside, 0, 0x20010},
      {unknown, boundary, kInside, 0, 0x20010},
      {unset, unset, kInside, 1, 0},
      {unknown, unset, kOutside, -1, 0},
      // Along the face's boundary the face's own computation refuses
      // (InvalidPosition, after its "confusion not detected" message)
      // before it could answer 3.
      {unset, unknown, kOnBoundary, 0, ZYLSubdErrInvalidPosition},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.start << ", " << row.end << " where " << row.where);
    IE* edge = row.where == kInside    ? Across(0.25, 0.5, 0.75, 0.5)
               : row.where == kOutside ? Across(1.25, 0.5, 1.75, 0.5)
                                       : Across(0.25, 0, 0.75, 0);
    edge->GetStart()->SetPositionVs2DDisconnector(row.start);
    edge->GetEnd()->SetPositionVs2DDisconnector(row.end);
    ZYLSubdPosition position = ZYLSubdPosUnset;
    const char* kind = nullptr;
    EXPECT_EQ(RaisedId([&] { Face(0)->Position(edge, position); }, &kind), row.raised);
    if (row.raised == 0x20006) {
      EXPECT_STREQ(kind, "ZYLSubdPropagatePositionIntError");
    }
    if (row.raised) {
      EXPECT_EQ(edge->GetContainer(), nullptr);
      continue;
    }
    EXPECT_EQ(position, row.expected);
    // Inside, the face takes the edge.
    EXPECT_EQ(edge->GetContainer(), row.expected == 1 ? static_cast<ZYLSubdOccurence*>(Face(0)) : nullptr);
  }
  // Along a confused edge: on the boundary, container dimension 0.
  IE* along = Across(0.25, 0, 0.75, 0);
  ZYLSubdEdge confused;
  along->SetConfusedEdge(&confused);
  ZYLSubdPosition position = ZYLSubdPosUnset;
  Face(0)->Position(along, position);
  EXPECT_EQ(position, ZYLSubdPosBoundary);
  EXPECT_EQ(along->GetContainerDimension(), 0);
  EXPECT_EQ(along->GetContainer(), nullptr);
  along->SetConfusedEdge(nullptr);
  along->SetContainerDimension(-1);
}

// Along the face's boundary, an edge whose ends stand on one concrete
// vertex shrinks to a point: the face puts it outside; with its ends on two
// concrete vertices the confusion was missed and the face refuses.
TEST_F(IntersectionEdgePositionTest, AlongTheBoundaryADegeneratedEdgeIsOutside) {
  ZYLCXVertex* one = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
  ZYLCXVertex* other = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
  const struct {
    bool sameClass;
    ZYLSubdPosition expected;
    uint32_t raised;
  } rows[] = {{true, ZYLSubdPosOut, 0}, {false, ZYLSubdPosUnset, ZYLSubdErrInvalidPosition}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "same concrete vertex " << row.sameClass);
    const EndsOnCorners ends(*this, Across(0.25, 0, 0.75, 0), true, one, row.sameClass ? one : other);
    ZYLSubdPosition position = ZYLSubdPosUnset;
    EXPECT_EQ(RaisedId([&] { position = Face(0)->MathematicalCalculatePosition(ends.edge); }), row.raised);
    EXPECT_EQ(position, row.expected);
  }
}

// A separator that reports what it sees and answers as told.
class IntersectionEdgePositionSeparator : public ZYLSubdOccurence {
 public:
  enum Mode { kKeep, kNewVertex, kCut, kRaise };
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) override {
    seen = GetParameters()->GetConditionalEdgeIntersection();
    if (mode == kRaise) ZYLSubdInternalRaise(ZYLSubdErrToDo, "separator", 1);
    pieces->Add(other);
    if (mode == kCut) pieces->Add(other);
    if (mode == kNewVertex) static_cast<IE*>(other)->GetStart()->SetInter(vertex);
  }
  void Position(ZYLSubdOccurence*, ZYLSubdPosition& position) override {
    ++positioned;
    position = answer;
  }
  void UnlinkLowerDimContent(ZYLSubdOccurence*) override { ++unlinked; }
  Mode mode = kKeep;
  ZYLSubdPosition answer = ZYLSubdPosIn;
  ZYLSubdIntersectionVertex* vertex = nullptr;
  ZYLSubdBoolean seen = ZYLSubdUndetermined;
  int positioned = 0;
  int unlinked = 0;
};

// Repositioning: separated with conditional edge intersection on, the
// former value back on every exit; a new end vertex makes the edge be
// positioned again.
TEST_F(IntersectionEdgePositionTest, RepositioningRestoresTheConditionalSwitch) {
  using Sep = IntersectionEdgePositionSeparator;
  const struct {
    Sep::Mode mode;
    ZYLSubdPosition answer;
    int expected;
    uint32_t raised;
    int positioned;
  } rows[] = {{Sep::kKeep, ZYLSubdPosOut, 1, 0, 0},
              {Sep::kNewVertex, ZYLSubdPosOut, 2, 0, 1},
              {Sep::kNewVertex, ZYLSubdPosIn, 1, 0, 1},
              {Sep::kNewVertex, ZYLSubdPosBoundary, 0, ZYLSubdErrAbort, 1},
              {Sep::kCut, ZYLSubdPosIn, 0, ZYLSubdErrAbort, 0},
              {Sep::kRaise, ZYLSubdPosIn, 0, ZYLSubdErrToDo, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << row.mode << " answer " << row.answer);
    IE* edge = Across(0.25, 0.5, 0.75, 0.5);
    Sep separator;
    separator.mode = row.mode;
    separator.answer = row.answer;
    IV vertex;
    separator.vertex = &vertex;
    // A value that is neither on nor off, to tell a restored switch from
    // one merely set back.
    run.Get().SetConditionalEdgeIntersection(ZYLSubdUndetermined);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    EXPECT_EQ(RaisedId([&] { status = edge->IsRepositionnedBy(&separator); }), row.raised);
    EXPECT_EQ(separator.seen, ZYLSubdTrue);
    EXPECT_EQ(run.Get().GetConditionalEdgeIntersection(), ZYLSubdUndetermined);
    EXPECT_EQ(separator.positioned, row.positioned);
    if (!row.raised) {
      EXPECT_EQ(status, row.expected);
    }
    edge->GetStart()->SetInter(nullptr);
  }
  // Along a confused edge it only leaves the occurrence.
  IE* along = Across(0.25, 0, 0.75, 0);
  ZYLSubdEdge confused;
  along->SetConfusedEdge(&confused);
  Sep separator;
  EXPECT_EQ(along->IsRepositionnedBy(&separator), ZYLSubdStatusKept);
  EXPECT_EQ(separator.unlinked, 1);
  EXPECT_EQ(along->GetContainerDimension(), 0);
  along->SetConfusedEdge(nullptr);
  along->SetContainerDimension(-1);
  run.Get().SetConditionalEdgeIntersection(ZYLSubdFalse);
}

// Whether the edge must be positioned again: the end vertices against
// their homologues on the twin.
TEST_F(IntersectionEdgePositionTest, NeedToBePositionedAfterRedressing) {
  const struct {
    bool v1, v2, w1, w2;
    int w2Sign;  // of the twin's end vertex
    int expected;
  } rows[] = {{false, false, true, true, 0, -1}, {true, true, true, true, 0, -1},  {true, true, true, false, 0, 1},
              {true, false, true, false, 0, -1}, {true, false, false, false, 0, 1}, {true, false, false, true, 1, -1},
              {true, false, false, true, 2, -1}, {true, false, false, true, 3, 1},  {false, true, false, false, 0, 1},
              {false, true, false, true, 0, -1}, {false, true, true, false, 3, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.v1 << row.v2 << row.w1 << row.w2 << " sign " << row.w2Sign);
    IE* edge = Pair(false, false);
    IE* twin = edge->GetInter();
    IV vertices[4];
    const bool on[4] = {row.v1, row.v2, row.w1, row.w2};
    ZYLSubdBoundingVertex* const ends[4] = {edge->GetStart(), edge->GetEnd(), twin->GetStart(), twin->GetEnd()};
    for (int k = 0; k < 4; ++k) {
      ends[k]->BecomeTwin();
      if (on[k]) ends[k]->SetInter(&vertices[k]);
    }
    vertices[1].SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(row.w2Sign));
    vertices[3].SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(row.w2Sign));
    // With V2 only, W1's sign decides: give it the same sign.
    vertices[2].SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(row.w2Sign));
    EXPECT_EQ(edge->NeedToBePositionned(), row.expected);
    for (ZYLSubdBoundingVertex* end : ends) end->SetInter(nullptr);
  }
  IE* edge = Pair(false, false);
  ZYLSubdEdge confused;
  edge->GetInter()->SetConfusedEdge(&confused);
  EXPECT_EQ(edge->NeedToBePositionned(), ZYLSubdFalse);
  edge->GetInter()->SetConfusedEdge(nullptr);
  IE* lone = Across(0.25, 0.5, 0.75, 0.5);
  EXPECT_EQ(RaisedId([&] { lone->NeedToBePositionned(); }), ZYLSubdErrAbort);
}

// Compatibility for manifold reports: one face, neighbours of one shell,
// the report off; unknown placements refused.
TEST_F(IntersectionEdgePositionTest, CompatibilityOfTwoEdges) {
  IE* a = Across(0.25, 0.5, 0.75, 0.5);
  IE* b = Across(0.25, 0.25, 0.75, 0.25);
  IE* c = Across(1.25, 0.5, 1.75, 0.5);
  // Unknown placement first.
  EXPECT_EQ(RaisedId([&] { a->IsCompatibleWith(b); }), ZYLSubdErrAbort);
  Face(0)->LinkLowerDimContent(a);
  Face(0)->LinkLowerDimContent(b);
  Face(1)->LinkLowerDimContent(c);
  EXPECT_EQ(a->IsCompatibleWith(b), ZYLSubdTrue);
  // Neighbours on two faces of one shell: nothing to report together.
  EXPECT_EQ(a->IsCompatibleWith(c), ZYLSubdFalse);
  EXPECT_EQ(c->IsCompatibleWith(a), ZYLSubdFalse);
  c->SetMultiConfused(ZYLSubdTrue);
  EXPECT_EQ(a->IsCompatibleWith(c), ZYLSubdTrue);
  c->SetMultiConfused(ZYLSubdFalse);
  run.Get().SetManifoldReport(ZYLSubdFalse);
  EXPECT_EQ(a->IsCompatibleWith(c), ZYLSubdTrue);
  run.Get().SetManifoldReport(ZYLSubdTrue);
}

// An edge along a boundary edge belongs to the boundary edge's face and to
// the face across it: along the shared edge it is compatible with edges of
// both squares, along an outer edge of square 0 not with an edge of square
// 1. Two edges along boundary edges are compatible on one concrete edge
// (the shared edge's two uses), not on two; a confused edge without its
// boundary edge is refused.
TEST_F(IntersectionEdgePositionTest, CompatibilityAlongBoundaryEdges) {
  IE* in0 = Across(0.25, 0.5, 0.75, 0.5);
  IE* in1 = Across(1.25, 0.5, 1.75, 0.5);
  Face(0)->LinkLowerDimContent(in0);
  Face(1)->LinkLowerDimContent(in1);
  enum Along { kShared0, kShared1, kOuter0, kLost };
  ZYLSubdBoundingEdge* const borders[3] = {edges[1]->GetSubdEdge(faces[0], 2), edges[1]->GetSubdEdge(faces[1], 2),
                                           edges[0]->GetSubdEdge(faces[0], 2)};
  ZYLSubdConfusedEdge confused[4];
  IE* on[4] = {};
  for (int k = 0; k < 4; ++k) {
    on[k] = Across(0.25, 0, 0.75, 0);
    if (k < 3) confused[k].SetContainer(borders[k]);
    on[k]->SetConfusedEdge(&confused[k]);
    on[k]->SetContainerDimension(0);
  }
  const struct {
    IE* first;
    IE* second;
    ZYLSubdBoolean expected;
    uint32_t raised;
  } rows[] = {
      {on[kShared0], in0, ZYLSubdTrue, 0},         {on[kShared0], in1, ZYLSubdTrue, 0},
      {on[kOuter0], in0, ZYLSubdTrue, 0},          {on[kOuter0], in1, ZYLSubdFalse, 0},
      {on[kShared0], on[kShared1], ZYLSubdTrue, 0}, {on[kShared0], on[kOuter0], ZYLSubdFalse, 0},
      {on[kShared0], on[kLost], ZYLSubdUnset, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
    // Both ways round.
    for (const auto& pair : {std::pair{row.first, row.second}, std::pair{row.second, row.first}}) {
      ZYLSubdBoolean answer = ZYLSubdUnset;
      EXPECT_EQ(RaisedId([&] { answer = pair.first->IsCompatibleWith(pair.second); }), row.raised);
      EXPECT_EQ(answer, row.expected);
    }
  }
  for (IE* edge : on) {
    edge->SetConfusedEdge(nullptr);
    edge->SetContainerDimension(-1);
  }
  for (ZYLSubdConfusedEdge& edge : confused) edge.SetContainer(nullptr);
}

// An edge degenerates when both end vertices lie on bounding vertices of
// one concrete vertex.
TEST_F(IntersectionEdgePositionTest, DegeneratedWhenBothEndsShareAConcreteVertex) {
  ZYLCXVertex* one = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
  ZYLCXVertex* other = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
  const struct {
    bool second;
    bool sameClass;
    int expected;
  } rows[] = {{true, true, 1}, {true, false, -1}, {false, true, -1}};
  for (const auto& row : rows) {
    const EndsOnCorners ends(*this, Across(0.25, 0.5, 0.75, 0.5), row.second, one, row.sameClass ? one : other);
    EXPECT_EQ(ends.edge->WillBeDegenerated(), row.expected);
  }
}

}  // namespace
