// Intersection vertices placed on their edge's support and reported onto
// the edges they couple with, on two unit squares of the plane z = 0
// sharing the edge from (1, 0) to (1, 1): each side of the shared edge
// (a use of it in each face) holds its own vertices. A vertex at t on the
// shared edge stands at (1, t, 0).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include "ZYLEdgeCurve.h"  // before the fixture, which makes edge curves
#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLInclusion.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdInterval.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLTopologyErrors.h"

namespace {

class VertexReportsTest : public ::testing::Test {
 protected:
  VertexReportsTest() : run(&factory) {}
  void SetUp() override {
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces, lines);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
    resolution = factory.GetResolution();
  }
  void TearDown() override {
    for (ZYLSubdOccurence* o : spare) {
      o->Isolate();
      delete o;
    }
    spare.clear();
  }

  ZYLEdgeCurve* Shared() { return edges[1]->GetCurve(nullptr); }
  ZYLPointOnEdgeCurve* At(double t) { return factory.CreatePointOnEdgeCurve(Shared(), ZYLCrvParam(t)); }
  // Isolates and deletes o now, and not at the teardown.
  void Drop(ZYLSubdOccurence* o) {
    std::erase(spare, o);
    o->Isolate();
    delete o;
  }
  // A twin pair on point (a new one at t when null) and a point of its
  // own for the twin, in a new concrete vertex on a macro point of both,
  // read on curve (the shared edge curve when null); both are deleted at
  // the teardown.
  ZYLSubdIntersectionVertex* Pair(double t, ZYLPointOnEdgeCurve* point = nullptr, ZYLCurve* curve = nullptr,
                                  ZYLPointOnEdgeCurve* twinPoint = nullptr) {
    if (!curve) curve = Shared();
    ZYLSubdIntersectionVertex* first = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        point ? point : At(t), twinPoint ? twinPoint : At(t), curve, curve, ZYLSubdLocationInside,
        ZYLSubdLocationInside);
    spare.push_back(first);
    spare.push_back(first->GetInter());
    return first;
  }
  // A vertex at t inside use, alone in a concrete vertex of its own (with
  // a macro point); the use does not own its contents, so the vertex and
  // its former twin are both deleted at the teardown.
  ZYLSubdIntersectionVertex* Vertex(double t, ZYLSubdEdge* use, ZYLCurve* curve = nullptr) {
    ZYLSubdIntersectionVertex* first = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        At(t), At(t), curve ? curve : Shared(), curve ? curve : Shared(), ZYLSubdLocationInside,
        ZYLSubdLocationInside);
    spare.push_back(first->GetInter());
    first->GetInter()->SetInter(nullptr);
    first->SetInter(nullptr);
    use->LinkLowerDimContent(first);
    spare.push_back(first);
    return first;
  }
  static ZYLMacroPoint* Macro(ZYLSubdVertex* v) {
    auto* cell = dynamic_cast<ZYLCXVertex*>(v->GetClass());
    return cell ? dynamic_cast<ZYLMacroPoint*>(cell->GetPoint()) : nullptr;
  }
  static int64_t LiveConfusions() {
    return ZYLConfusionPtOnCrvPtOnCrv::cganew.nballoc - ZYLConfusionPtOnCrvPtOnCrv::cganew.nbfree;
  }
  // The report cycle from v closes on v after exactly n members.
  static bool CycleOf(ZYLSubdIntersectionVertex* v, int n) {
    ZYLSubdIntersectionVertex* at = v;
    for (int i = 0; i < n; ++i) {
      at = at->GetReport();
      if (!at) return false;
      if (at == v) return i == n - 1;
    }
    return false;
  }
  static double Distance(ZYLSubdIntersectionVertex* v, const ZYLMathPoint& expected) {
    ZYLMathPoint at;
    v->Retrieve3DPoint(at);
    return std::sqrt(at.SquareDistanceTo(expected));
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLPCurve* lines[7] = {};
  ZYLSubdEdgeCurve* uses[2] = {};
  std::vector<ZYLSubdOccurence*> spare;
  double resolution = 0;
};

// --- location on the relimited support

// AdaptSupport against closed form: within the resolution of an end the
// support point becomes that end (its 3D point then is the end's), the
// macro point gains it and the former point leaves the macro point and
// the factory only when nothing uses it any more; otherwise the point
// stays where it was and the parameters tell inside from outside. With
// check -1 every point not exactly at an end is inside.
TEST_F(VertexReportsTest, AdaptSupportAgainstClosedForm) {
  enum Ends { kEdge, kInner };
  enum Snap { kNone, kStart, kEnd };
  const double r = resolution;
  const struct Row {
    const char* name;
    double t;
    ZYLSubdBoolean check;
    Ends ends;
    bool twinSharesPoint;
    ZYLSubdLocationOnSupport expected;
    Snap snap;
  } rows[] = {
      {"half a resolution from the start", 0.5 * r, ZYLSubdTrue, kEdge, false, ZYLSubdLocationStart, kStart},
      {"half a resolution from the start, old point still used", 0.5 * r, ZYLSubdTrue, kEdge, true,
       ZYLSubdLocationStart, kStart},
      {"half a resolution from the end", 1 - 0.5 * r, ZYLSubdTrue, kEdge, false, ZYLSubdLocationEnd, kEnd},
      {"two resolutions from the start", 2 * r, ZYLSubdTrue, kEdge, false, ZYLSubdLocationInside, kNone},
      {"beyond the end of the support [0.2, 0.6]", 0.8, ZYLSubdTrue, kInner, false, ZYLSubdLocationOutside, kNone},
      {"before the start of the support [0.2, 0.6]", 0.1, ZYLSubdTrue, kInner, false, ZYLSubdLocationOutside,
       kNone},
      {"check -1, half a resolution from the start", 0.5 * r, ZYLSubdFalse, kEdge, false, ZYLSubdLocationInside,
       kNone},
      {"check -1, beyond the end of the support", 0.8, ZYLSubdFalse, kInner, false, ZYLSubdLocationInside, kNone},
  };
  for (const Row& row : rows) {
    ZYLPointOnEdgeCurve* start = row.ends == kEdge ? edges[1]->GetStartPointOnEdgeCurve() : At(0.2);
    ZYLPointOnEdgeCurve* end = row.ends == kEdge ? edges[1]->GetEndPointOnEdgeCurve() : At(0.6);
    ZYLPointOnEdgeCurve* old = At(row.t);
    ZYLSubdIntersectionVertex* v = Pair(row.t, old, nullptr, row.twinSharesPoint ? old : nullptr);
    ZYLMacroPoint* macro = Macro(v);
    ASSERT_NE(macro, nullptr) << row.name;
    // Held here so that its state can be read after a removal.
    old->AddReference(static_cast<ZYLKRNObject*>(nullptr));
    const int64_t live = LiveConfusions();
    EXPECT_EQ(RaisedId([&] { v->AdaptSupport(row.check, start, end); }), 0u) << row.name;
    EXPECT_EQ(LiveConfusions(), live) << row.name;
    EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), row.expected) << row.name;
    ZYLPointOnEdgeCurve* snapped = row.snap == kStart ? start : row.snap == kEnd ? end : nullptr;
    const double y = row.snap == kStart ? 0.0 : row.snap == kEnd ? 1.0 : row.t;
    EXPECT_LT(Distance(v, ZYLMathPoint(1, y, 0)), 1e-12) << row.name;
    if (snapped) {
      EXPECT_EQ(v->GetSupportPoint(), snapped) << row.name;
      EXPECT_GT(macro->Locate(snapped), 0) << row.name;
      EXPECT_EQ(v->GetContainerDimension(), 0) << row.name;
      // The former point stays (in the macro point and the factory) while
      // the twin uses it.
      EXPECT_EQ(old->IsDeleted(), row.twinSharesPoint ? 0 : 1) << row.name;
      EXPECT_EQ(macro->Locate(old) > 0, row.twinSharesPoint) << row.name;
    } else {
      EXPECT_EQ(v->GetSupportPoint(), old) << row.name;
      EXPECT_EQ(old->IsDeleted(), 0) << row.name;
    }
    old->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  }
}

// A vertex on a bounding vertex redressed onto that vertex's point: the
// former point, still the point of another vertex of the class, stays in
// the macro point and in the factory.
TEST_F(VertexReportsTest, RedressedSupportKeepsAPointStillUsed) {
  ZYLSubdBoundingVertex* corner = uses[0]->GetStart();
  ZYLPointOnEdgeCurve* target = corner->ReturnPOEC();
  ASSERT_NE(target, nullptr);
  ZYLPointOnEdgeCurve* old = At(target->GetParam().GetParam());
  // The twin keeps the former point.
  ZYLSubdIntersectionVertex* v = Pair(0, old, nullptr, old);
  ZYLSubdIntersectionVertex* twin = v->GetInter();
  twin->SetInter(nullptr);
  v->SetInter(nullptr);
  v->SetLocationVsEdgeRelimitedSupport(corner->GetOriVsEdge() == ZYLSubdTrue ? ZYLSubdLocationStart
                                                                               : ZYLSubdLocationEnd);
  corner->LinkIsoDimContent(v);
  ZYLMacroPoint* macro = Macro(v);
  old->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  v->RedressSupportVsTopo();
  EXPECT_EQ(v->GetSupportPoint(), target);
  EXPECT_GT(macro->Locate(target), 0);
  EXPECT_GT(macro->Locate(old), 0);
  EXPECT_EQ(old->IsDeleted(), 0);
  old->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

// A support point that is an end gets its location without any
// confusion test; an end on another edge curve is refused, nothing
// changed.
TEST_F(VertexReportsTest, AdaptSupportAtAnEndAndOnAnotherCurve) {
  ZYLPointOnEdgeCurve* start = edges[1]->GetStartPointOnEdgeCurve();
  ZYLPointOnEdgeCurve* end = edges[1]->GetEndPointOnEdgeCurve();
  for (ZYLPointOnEdgeCurve* at : {start, end}) {
    ZYLSubdIntersectionVertex* v = Pair(0, at);
    const int64_t live = ZYLConfusionPtOnCrvPtOnCrv::cganew.nballoc;
    v->AdaptSupport(ZYLSubdTrue, start, end);
    EXPECT_EQ(ZYLConfusionPtOnCrvPtOnCrv::cganew.nballoc, live);
    EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), at == start ? ZYLSubdLocationStart : ZYLSubdLocationEnd);
    EXPECT_EQ(v->GetContainerDimension(), 0);
  }
  ZYLSubdIntersectionVertex* v = Pair(0.5 * resolution);
  ZYLPoint* before = v->GetSupportPoint();
  EXPECT_EQ(RaisedId([&] {
              v->AdaptSupport(ZYLSubdTrue, edges[0]->GetStartPointOnEdgeCurve(), edges[0]->GetEndPointOnEdgeCurve());
            }),
            ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { v->AdaptSupport(ZYLSubdTrue, start, edges[0]->GetEndPointOnEdgeCurve()); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(v->GetSupportPoint(), before);
  EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
}

TEST_F(VertexReportsTest, RetrieveLocationByTheEndFlag) {
  ZYLPointOnEdgeCurve* point = At(0.4);
  ZYLSubdIntersectionVertex* v = Pair(0.4, point);
  EXPECT_EQ(v->RetrieveLocation(point, ZYLSubdTrue), ZYLSubdLocationEnd);
  EXPECT_EQ(v->RetrieveLocation(point, ZYLSubdFalse), ZYLSubdLocationStart);
  EXPECT_EQ(RaisedId([&] { v->RetrieveLocation(point, ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationStart);
  EXPECT_EQ(v->RetrieveLocation(At(0.4), ZYLSubdTrue), ZYLSubdLocationInside);
}

// Positions and separations by an edge: a vertex at an end bounding
// vertex of the edge is on its boundary (3), any other is linked inside
// it (1); a virtual edge positions only its ends' vertices (else
// 0x20005). A separation never splits the vertex: it goes whole to the
// pieces, linked to the end it stands at; a location an edge cannot take
// raises 0x20005 before anything changes.
TEST_F(VertexReportsTest, PositionAndSeparationByAnEdge) {
  ZYLSubdIntersectionVertex* atStart = Vertex(0.3, uses[0])->IsReportedOn(uses[0]->GetStart());
  spare.push_back(atStart);  // the report made is the caller's
  EXPECT_EQ(atStart->IsPositionnedByEdgeCurve(uses[0]), ZYLSubdPosBoundary);
  EXPECT_EQ(atStart->IsPositionnedByVirtualEdge(uses[0]), ZYLSubdPosBoundary);
  ZYLSubdIntersectionVertex* loose = Pair(0.4);
  EXPECT_EQ(RaisedId([&] { loose->IsPositionnedByVirtualEdge(uses[0]); }), ZYLSubdErrInvalidLocationOnSupport);
  EXPECT_EQ(loose->GetContainer(), nullptr);
  EXPECT_EQ(loose->IsPositionnedByIntersectionEdge(uses[0]), ZYLSubdPosIn);
  EXPECT_EQ(loose->GetContainer(), uses[0]);

  const struct Row {
    const char* name;
    ZYLSubdLocationOnSupport location;
    bool virtualEdge;
    uint32_t raised;
    int linkedTo;  // 0 nothing, 1 the start, 2 the end
  } rows[] = {
      {"inside", ZYLSubdLocationInside, false, 0u, 0},
      {"at the start", ZYLSubdLocationStart, false, 0u, 1},
      {"at the end", ZYLSubdLocationEnd, false, 0u, 2},
      {"outside", ZYLSubdLocationOutside, false, ZYLSubdErrInvalidLocationOnSupport, 0},
      {"inside a virtual edge", ZYLSubdLocationInside, true, ZYLSubdErrInvalidLocationOnSupport, 0},
      {"at the start of a virtual edge", ZYLSubdLocationStart, true, 0u, 1},
  };
  for (const Row& row : rows) {
    ZYLSubdIntersectionVertex* v = ZYLSubdIntersectionVertex::CreateNonZero(At(0.5), Shared(), row.location);
    spare.push_back(v);
    ZYLSubdArrayOccurenceP pieces(2);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    EXPECT_EQ(RaisedId([&] {
                status = row.virtualEdge ? v->IsSeparatedByVirtualEdge(uses[1], &pieces)
                                         : v->IsSeparatedByEdgeCurve(uses[1], &pieces);
              }),
              row.raised)
        << row.name;
    ZYLSubdOccurence* expected = row.linkedTo == 1 ? uses[1]->GetStart() : row.linkedTo == 2 ? uses[1]->GetEnd() : nullptr;
    EXPECT_EQ(v->GetContainer(), expected) << row.name;
    if (row.raised) {
      EXPECT_EQ(pieces.GetCount(), 0) << row.name;
      continue;
    }
    EXPECT_EQ(status, ZYLSubdStatusKept) << row.name;
    ASSERT_EQ(pieces.GetCount(), 1) << row.name;
    EXPECT_EQ(pieces[0], v) << row.name;
  }
  ZYLSubdArrayOccurenceP pieces(2);
  EXPECT_EQ(loose->IsSeparatedByFaceSurface(nullptr, &pieces), ZYLSubdStatusKept);
  EXPECT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(loose->GetContainer(), uses[0]);
  // The location from the support point against the ends.
  ZYLPointOnEdgeCurve* start = At(0.1);
  ZYLSubdIntersectionVertex* v = Pair(0.1, start);
  v->SetLocation(start, At(0.9));
  EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationStart);
  v->SetLocation(At(0.1), At(0.9));
  EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
}

// --- confusion of two vertices

// The one-side confusion: the classes and containers answer first (one
// class 1; both on bounding vertices by their concrete vertex; a bounding
// vertex against an edge, or two edges, -1); on one edge the parameters
// (closer than 1e-8: 1), then the distance against the resolution. No
// operator is left behind.
TEST_F(VertexReportsTest, OneSideConfusionTable) {
  const double r = resolution;
  ZYLSubdBoundingVertex* corner = uses[0]->GetStart();
  // The end of the other use at the same concrete vertex.
  ZYLSubdBoundingVertex* facing =
      uses[1]->GetStart()->GetClass() == corner->GetClass() ? uses[1]->GetStart() : uses[1]->GetEnd();
  ASSERT_EQ(facing->GetClass(), corner->GetClass());
  ZYLSubdIntersectionVertex* a = Vertex(0.5, uses[0]);
  ZYLSubdIntersectionVertex* onCorner = Vertex(0.3, uses[0])->IsReportedOn(corner);
  ZYLSubdIntersectionVertex* onFacing = Vertex(0.7, uses[0])->IsReportedOn(facing);
  ZYLSubdIntersectionVertex* sameClass = a->IsReportedOn(corner);
  // The reports made are the caller's.
  for (ZYLSubdIntersectionVertex* made : {onCorner, onFacing, sameClass}) spare.push_back(made);
  const struct Row {
    const char* name;
    ZYLSubdIntersectionVertex* first;
    ZYLSubdIntersectionVertex* second;
    ZYLSubdBoolean expected;
  } rows[] = {
      {"parameters closer than 1e-8", a, Vertex(0.5 + 5e-9, uses[0]), ZYLSubdTrue},
      {"half a resolution apart on one edge", a, Vertex(0.5 + 0.5 * r, uses[0]), ZYLSubdTrue},
      {"two resolutions apart on one edge", a, Vertex(0.5 + 2 * r, uses[0]), ZYLSubdFalse},
      {"one point on both uses", a, Vertex(0.5, uses[1]), ZYLSubdFalse},
      {"a bounding vertex against an edge", onCorner, a, ZYLSubdFalse},
      {"an edge against a bounding vertex", a, onCorner, ZYLSubdFalse},
      {"bounding vertices of one concrete vertex", onCorner, onFacing, ZYLSubdTrue},
      {"one class, whatever the containers", a, sameClass, ZYLSubdTrue},
  };
  for (const Row& row : rows) {
    const int64_t live = LiveConfusions();
    EXPECT_EQ(row.first->ComputeOneSideConfusion(row.second), row.expected) << row.name;
    EXPECT_EQ(row.second->ComputeOneSideConfusion(row.first), row.expected) << row.name;
    EXPECT_EQ(LiveConfusions(), live) << row.name;
  }
  // Twin confusion: either pair confused.
  ZYLSubdIntersectionVertex* far = Vertex(0.9, uses[0]);
  EXPECT_EQ(a->ComputeTwinConfusion(far, onCorner, onFacing), ZYLSubdTrue);
  EXPECT_EQ(a->ComputeTwinConfusion(far, onCorner, a), ZYLSubdFalse);
  // A vertex without class is refused.
  ZYLSubdIntersectionVertex* loose = ZYLSubdIntersectionVertex::CreateNonZero(At(0.5), Shared(), ZYLSubdLocationInside);
  spare.push_back(loose);
  EXPECT_EQ(RaisedId([&] { a->ComputeOneSideConfusion(loose); }), ZYLSubdErrAbort);
}

// --- reports between the two uses of the shared edge

// The plane's vertices found from both faces, each alone in its concrete
// vertex: reported onto each other, each point ends with one concrete
// vertex, one point on edge curve and a report cycle of two; both loops
// are touched.
TEST_F(VertexReportsTest, VerticesFoundFromBothFacesEndAsOneConcreteVertexPerPoint) {
  const double params[2] = {0.25, 0.75};
  ZYLSubdIntersectionVertex* mine[2] = {};
  ZYLSubdIntersectionVertex* its[2] = {};
  for (int i = 0; i < 2; ++i) {
    mine[i] = Vertex(params[i], uses[0]);
    its[i] = Vertex(params[i], uses[1]);
  }
  ZYLSubdArrayIntersectionVertexP made(4);
  for (int i = 0; i < 2; ++i) {
    ZYLPoint* point = mine[i]->GetSupportPoint();
    ASSERT_EQ(RaisedId([&] { mine[i]->VerticesReport(its[i], uses[0], uses[1], nullptr, &made); }), 0u);
    EXPECT_EQ(mine[i]->GetClass(), its[i]->GetClass());
    EXPECT_TRUE(CycleOf(mine[i], 2));
    EXPECT_TRUE(CycleOf(its[i], 2));
    EXPECT_EQ(its[i]->GetSupportPoint(), point);
    EXPECT_GT(Macro(mine[i])->Locate(point), 0);
    EXPECT_LT(Distance(its[i], ZYLMathPoint(1, params[i], 0)), 1e-12);
  }
  EXPECT_NE(mine[0]->GetClass(), mine[1]->GetClass());
  std::set<ZYLCXCell*> classes;
  for (int i = 0; i < 2; ++i) classes.insert({mine[i]->GetClass(), its[i]->GetClass()});
  EXPECT_EQ(classes.size(), 2u);
  EXPECT_EQ(made.GetCount(), 0);
  EXPECT_TRUE(uses[0]->RetrieveEdgeDomain()->ZYLKRNObject::IsTouched());
  EXPECT_TRUE(uses[1]->RetrieveEdgeDomain()->ZYLKRNObject::IsTouched());
  ZYLCXBody::CheckActivation();
}

// Reported through the facing use's table: each vertex of face 0 is
// reported onto the other use and found there as the limit of face 1's
// vertex at its point (a query leaves the table as it was); both end
// with one concrete vertex, one point and a cycle of two.
TEST_F(VertexReportsTest, ReportOnGivenEdgeFindsTheFacingVertex) {
  const double params[2] = {0.25, 0.75};
  ZYLSubdIntersectionVertex* mine[2] = {};
  ZYLSubdIntersectionVertex* its[2] = {};
  ZYLSubdArrayIntersectionVertexP facing(4);
  for (int i = 0; i < 2; ++i) {
    mine[i] = Vertex(params[i], uses[0]);
    its[i] = Vertex(params[i], uses[1]);
    facing.Add(its[i]);
  }
  std::unique_ptr<ZYLSubdHomogenizationTable> table;
  uint32_t raised = RaisedId([&] { table = std::make_unique<ZYLSubdHomogenizationTable>(uses[1], &facing); });
  ASSERT_EQ(raised, 0u);
  ZYLSubdArrayIntersectionVertexP made(4);
  for (int i = 0; i < 2; ++i) {
    ZYLSubdIntersectionVertex* limit = nullptr;
    ZYLSubdInterval* interval = nullptr;
    ZYLSubdBoolean inserted = ZYLSubdUnset;
    ZYLPoint* point = mine[i]->GetSupportPoint();
    raised = RaisedId([&] {
      mine[i]->ReportOnGivenEdge(nullptr, uses[1], uses[0], nullptr, table.get(), &made, &limit, &interval,
                                 &inserted, ZYLSubdUndetermined);
    });
    ASSERT_EQ(raised, 0u);
    EXPECT_EQ(limit, its[i]);
    EXPECT_EQ(mine[i]->GetClass(), its[i]->GetClass());
    EXPECT_TRUE(CycleOf(mine[i], 2));
    EXPECT_EQ(its[i]->GetSupportPoint(), point);
  }
  EXPECT_NE(mine[0]->GetClass(), mine[1]->GetClass());
  ZYLCXBody::CheckActivation();
}

// The same pair reported again keeps one cycle of two. A report
// structure with one twin-report vertex only, or with a vertex without
// class, is refused before anything changes.
TEST_F(VertexReportsTest, ReportStructureRepeatedAndRefused) {
  ZYLSubdIntersectionVertex* a = Vertex(0.5, uses[0]);
  ZYLSubdIntersectionVertex* b = Vertex(0.5, uses[1]);
  a->VerticesReport(b, uses[0], uses[1], nullptr, nullptr);
  a->VerticesReport(b, uses[0], uses[1], nullptr, nullptr);
  EXPECT_TRUE(CycleOf(a, 2));
  ZYLSubdIntersectionVertex* c = Vertex(0.2, uses[0]);
  ZYLSubdIntersectionVertex* d = Vertex(0.2, uses[1]);
  ZYLCXCell* before = c->GetClass();
  ZYLPoint* point = d->GetSupportPoint();
  EXPECT_EQ(RaisedId([&] { c->CreateReportStructure(d, d, nullptr, nullptr, nullptr); }), ZYLSubdErrAbort);
  ZYLSubdIntersectionVertex* loose = ZYLSubdIntersectionVertex::CreateNonZero(At(0.2), Shared(), ZYLSubdLocationInside);
  spare.push_back(loose);
  EXPECT_EQ(RaisedId([&] { c->CreateReportStructure(loose, nullptr, nullptr, nullptr, nullptr); }),
            ZYLSubdErrLinkBroken);
  EXPECT_EQ(c->GetClass(), before);
  EXPECT_NE(d->GetClass(), before);
  EXPECT_EQ(c->GetReport(), nullptr);
  EXPECT_EQ(loose->GetReport(), nullptr);
  EXPECT_EQ(d->GetSupportPoint(), point);
}

// --- point solutions

// Two vertices of one point, one on each use (read on the shared edge's
// p-line), made a point solution: linked as twins, each with the other's
// surface and surface parameter (1, t), status 1, signs "????",
// redressed, no confusion zone left unset. Two concrete vertices are
// refused before anything changes.
TEST_F(VertexReportsTest, CreatePointSolution) {
  ZYLSubdIntersectionVertex* refusedA = Vertex(0.6, uses[0], lines[1]);
  ZYLSubdIntersectionVertex* refusedB = Vertex(0.6, uses[1], lines[1]);
  EXPECT_EQ(RaisedId([&] { refusedA->CreatePointSolution(refusedB); }), ZYLSubdErrAbort);
  for (ZYLSubdIntersectionVertex* v : {refusedA, refusedB}) {
    EXPECT_EQ(v->GetInter(), nullptr);
    EXPECT_EQ(v->GetPointSolutionData(), nullptr);
  }

  ZYLSubdIntersectionVertex* a = Vertex(0.3, uses[0], lines[1]);
  ZYLSubdIntersectionVertex* b = Vertex(0.3, uses[1], lines[1]);
  dynamic_cast<ZYLCXVertex*>(a->GetClass())->Merge(b->GetClass());
  ASSERT_EQ(RaisedId([&] { a->CreatePointSolution(b); }), 0u);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(b->GetInter(), a);
  for (ZYLSubdIntersectionVertex* v : {a, b}) {
    ZYLSubdPointSolutionData* data = v->GetPointSolutionData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSurface(), static_cast<ZYLSurface*>(plane));
    EXPECT_NEAR(data->GetParam()->GetParamU(), 1.0, 1e-12);
    EXPECT_NEAR(data->GetParam()->GetParamV(), 0.3, 1e-12);
    EXPECT_EQ(v->GetStatus(), ZYLSubdIntersectionZero);
    EXPECT_EQ(v->GetTopoStatus(), ZYLSubdTopoRedressed);
    EXPECT_EQ(v->GetBeforeVsBefore(), ZYLSubdSignUnknown);
    EXPECT_EQ(v->GetAfterVsAfter(), ZYLSubdSignUnknown);
    for (int type = 0; type < 4; ++type)
      EXPECT_EQ(v->GetConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(type)), nullptr);
    EXPECT_EQ(v->IsPointSolution(), ZYLSubdTrue);
  }
  // Cut apart again: the twin keeps its data, nobody names the other.
  a->IsolateFrom();
  EXPECT_EQ(a->GetInter(), nullptr);
  EXPECT_EQ(b->GetInter(), nullptr);
  EXPECT_NE(b->GetPointSolutionData(), nullptr);
}

// Whether a vertex stays a point solution once a side goes: with both
// sides never; with one side, only when it limits no confusion.
TEST_F(VertexReportsTest, WillBePointSolutionTable) {
  ZYLSubdIntersectionEdge edge(Shared(), At(0.1), At(0.9));
  const struct Row {
    const char* name;
    bool left, right, limits;
    bool removeLeft;
    ZYLSubdBoolean expected;
  } rows[] = {
      {"left only, removing it", true, false, false, true, ZYLSubdTrue},
      {"right only, removing it", false, true, false, false, ZYLSubdTrue},
      {"both sides, removing the left", true, true, false, true, ZYLSubdFalse},
      {"both sides, removing the right", true, true, false, false, ZYLSubdFalse},
      {"left only, limiting a confusion", true, false, true, true, ZYLSubdFalse},
  };
  for (const Row& row : rows) {
    ZYLSubdIntersectionVertex* v = Pair(0.5);
    ZYLSubdBoundingVertex left(ZYLSubdTrue), right(ZYLSubdTrue);
    ZYLSubdConfusionLimitVertex limit;
    if (row.left) {
      v->SetLeft(&left);
      left.SetInter(v);
    }
    if (row.right) {
      v->SetRight(&right);
      right.SetInter(v);
    }
    if (row.limits) v->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &limit);
    EXPECT_EQ(v->IsPointSolution(), row.left || row.right || row.limits ? ZYLSubdFalse : ZYLSubdTrue) << row.name;
    EXPECT_EQ(v->WillBePointSolution(row.removeLeft ? &left : &right, &edge), row.expected) << row.name;
    if (row.limits) v->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
    v->IsolateLeftAndRight();
    EXPECT_EQ(left.GetInter(), nullptr) << row.name;
    EXPECT_EQ(right.GetInter(), nullptr) << row.name;
  }
}

// Touch and go: a vertex with one side, or limiting a confusion, is not;
// one whose two intersection edges' partners carry no confusion is.
TEST_F(VertexReportsTest, IsTouchAndGo) {
  ZYLSubdIntersectionVertex* v = Pair(0.5);
  EXPECT_EQ(v->IsTouchAndGo(), ZYLSubdFalse);
  ZYLSubdIntersectionEdge before(Shared(), At(0.1), At(0.5));
  ZYLSubdIntersectionEdge after(Shared(), At(0.5), At(0.9));
  ZYLSubdIntersectionEdge beforeTwin(Shared(), At(0.1), At(0.5));
  ZYLSubdIntersectionEdge afterTwin(Shared(), At(0.5), At(0.9));
  before.LinkInter(&beforeTwin, ZYLSubdTrue);
  after.LinkInter(&afterTwin, ZYLSubdTrue);
  v->SetLeft(before.GetEnd());
  before.GetEnd()->SetInter(v);
  EXPECT_EQ(v->IsTouchAndGo(), ZYLSubdFalse);
  v->SetRight(after.GetStart());
  after.GetStart()->SetInter(v);
  EXPECT_EQ(v->IsTouchAndGo(), ZYLSubdTrue);
  ZYLSubdConfusionLimitVertex limit;
  v->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &limit);
  EXPECT_EQ(v->IsTouchAndGo(), ZYLSubdFalse);
  v->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
  v->IsolateLeftAndRight();
  for (ZYLSubdIntersectionEdge* e : {&before, &after, &beforeTwin, &afterTwin}) e->SetInter(nullptr);
}

// Degenerate: two linked vertices both become multi-confused through
// their twins; a linked vertex with one without any link marks only the
// second; two without links mark the asking one.
TEST_F(VertexReportsTest, DegenerateMarksTheMultiConfusion) {
  ZYLSubdIntersectionVertex* linked = Pair(0.3, nullptr, lines[1]);
  ZYLSubdIntersectionVertex* alone = ZYLSubdIntersectionVertex::CreateNonZero(At(0.3), Shared(), ZYLSubdLocationInside);
  spare.push_back(alone);
  linked->Degenerate(alone);
  EXPECT_EQ(alone->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_NE(linked->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_NE(linked->GetInter()->GetMultiConfused(), ZYLSubdTrue);

  ZYLSubdIntersectionVertex* first = ZYLSubdIntersectionVertex::CreateNonZero(At(0.6), Shared(), ZYLSubdLocationInside);
  ZYLSubdIntersectionVertex* second = ZYLSubdIntersectionVertex::CreateNonZero(At(0.6), Shared(), ZYLSubdLocationInside);
  spare.push_back(first);
  spare.push_back(second);
  first->Degenerate(second);
  EXPECT_EQ(first->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_NE(second->GetMultiConfused(), ZYLSubdTrue);
}

// --- missing structure

// The structure is refused before anything is made: a merged curve that
// does not hold the reference edge's p-curve (its orientation there is
// neither 1 nor -1), or a vertex without intersection edge.
TEST_F(VertexReportsTest, MissingStructureRefusedBeforeAnythingIsMade) {
  ZYLSubdIntersectionVertex* t = Vertex(0.3, uses[0]);
  ZYLSubdIntersectionVertex* v = Vertex(0.3, uses[1]);
  ZYLPCurve* along = factory.CreatePLine(plane, ZYLSurParam(1, 0), ZYLSurParam(1, 1));
  ZYLPCurve* again = factory.CreatePLine(plane, ZYLSurParam(1, 0), ZYLSurParam(1, 1));
  ZYLSubdArrayOccurenceP results(2);
  GetParameters()->SetInterTopoResult(&results);
  const struct Row {
    const char* name;
    ZYLCurve* first;
    ZYLPCurve* onSurface;
  } rows[] = {
      {"the reference p-curve is not in the merged curve", along, again},
      {"no intersection edge at the vertex", lines[1], again},
  };
  for (const Row& row : rows) {
    ZYLMergedCurve* merged =
        factory.CreateMergedCurve(row.first, ZYLCrvParam(0), ZYLCrvParam(1), row.onSurface, ZYLCrvParam(0),
                                  ZYLCrvParam(1), resolution);
    ZYLSubdEdgeCurveSurfaceData data(t, v);
    data.SetMC(merged);
    data.SetPCOnSurface(row.onSurface);
    const auto vertices = ZYLSubdIntersectionVertex::cganew.nballoc;
    const auto confused = ZYLSubdConfusedEdge::cganew.nballoc;
    const auto intersections = ZYLSubdIntersectionEdge::cganew.nballoc;
    const int32_t contents = uses[0]->GetIsoDimContentsCount() + uses[1]->GetIsoDimContentsCount();
    EXPECT_EQ(RaisedId([&] { t->CreateMissingStructure(&data, uses[0], uses[1]); }), ZYLSubdErrAbort) << row.name;
    EXPECT_EQ(ZYLSubdIntersectionVertex::cganew.nballoc, vertices) << row.name;
    EXPECT_EQ(ZYLSubdConfusedEdge::cganew.nballoc, confused) << row.name;
    EXPECT_EQ(ZYLSubdIntersectionEdge::cganew.nballoc, intersections) << row.name;
    EXPECT_EQ(uses[0]->GetIsoDimContentsCount() + uses[1]->GetIsoDimContentsCount(), contents) << row.name;
    EXPECT_EQ(t->GetReport(), nullptr) << row.name;
    EXPECT_EQ(results.GetCount(), 0) << row.name;
  }
  GetParameters()->SetInterTopoResult(nullptr);
}

// The structure two coupled vertices of the shared edge lack when a
// plane through the edge (x = 1) cuts both squares along it: T at 0.25
// inside the first use, V at 0.75 inside either use, their record
// carrying the merged curve of the edge's p-line and the plane's p-line
// and both points on it; T the end of an intersection edge whose twin
// lies in the cutting face. Made: the two reports (each point one
// concrete vertex, one cycle of two), on T's use the confused edge from
// T to V or V's report and an intersection edge along it with its twin
// in the cutting face, one concrete edge on the merged curve, and the
// confusion reported on the other use. The new intersection edge joins
// the results, its twin when the first result lies in the cutting face.
TEST_F(VertexReportsTest, MissingStructureBuiltBetweenTheCoupledPair) {
  const struct Row {
    const char* name;
    int vSide;
    bool faceFirst;
  } rows[] = {
      {"facing uses", 1, false},
      {"one use", 0, false},
      {"the first result in the cutting face", 1, true},
  };
  ZYLPlane* through = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  ZYLPCurve* cut = factory.CreatePLine(through, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
  ZYLMergedCurve* merged =
      factory.CreateMergedCurve(lines[1], ZYLCrvParam(0), ZYLCrvParam(1), cut, ZYLCrvParam(0), ZYLCrvParam(1), resolution);
  ASSERT_NE(merged, nullptr);
  const auto point = [](ZYLSubdBoundingVertex* end) {
    return end && end->GetSupportPoint() ? end->GetSupportPoint()->GetMathPoint() : ZYLMathPoint(-9, -9, -9);
  };
  const auto live = [] {
    return std::array<int64_t, 3>{
        ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree,
        ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree,
        ZYLSubdIntersectionEdge::cganew.nballoc - ZYLSubdIntersectionEdge::cganew.nbfree};
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::array<int64_t, 3> liveBefore = live();
    ZYLSubdIntersectionVertex* t = Vertex(0.25, uses[0]);
    ZYLSubdIntersectionVertex* v = Vertex(0.75, uses[row.vSide]);
    ZYLCXCell* const tClass = t->GetClass();
    ZYLCXCell* const vClass = v->GetClass();
    // T ends an intersection edge along the shared edge whose twin lies
    // in the cutting face.
    ZYLSubdBoundingFace cutting;
    ZYLSubdIntersectionEdge before(Shared(), At(0.1), At(0.25));
    ZYLSubdIntersectionEdge beforeTwin(cut, At(0.1), At(0.25));
    before.LinkInter(&beforeTwin, ZYLSubdTrue);
    cutting.LinkLowerDimContent(&beforeTwin);
    t->SetLeft(before.GetEnd());
    before.GetEnd()->SetInter(t);
    ZYLSubdArrayOccurenceP results(2);
    if (row.faceFirst) results.Add(&beforeTwin);
    GetParameters()->SetInterTopoResult(&results);
    ZYLSubdEdgeCurveSurfaceData data(t, v);
    data.SetMC(merged);
    data.SetPCOnSurface(cut);
    data.SetPOEC1OnMC(factory.CreatePointOnEdgeCurve(merged, ZYLCrvParam(0.25)));
    data.SetPOEC2OnMC(factory.CreatePointOnEdgeCurve(merged, ZYLCrvParam(0.75)));
    const int32_t isoContents[2] = {uses[0]->GetIsoDimContentsCount(), uses[1]->GetIsoDimContentsCount()};
    const auto vertices = ZYLSubdIntersectionVertex::cganew.nballoc;
    const auto confused = ZYLSubdConfusedEdge::cganew.nballoc;
    const auto intersections = ZYLSubdIntersectionEdge::cganew.nballoc;
    const auto concrete = ZYLCXEdge::cganew.nballoc;

    ASSERT_EQ(RaisedId([&] { t->CreateMissingStructure(&data, uses[0], uses[1]); }), 0u);
    EXPECT_EQ(ZYLSubdIntersectionVertex::cganew.nballoc - vertices, 2);
    EXPECT_EQ(ZYLSubdIntersectionEdge::cganew.nballoc - intersections, 2);
    EXPECT_EQ(ZYLCXEdge::cganew.nballoc - concrete, 1);
    // One confused edge on T's use, and its report on the other use.
    EXPECT_EQ(ZYLSubdConfusedEdge::cganew.nballoc - confused, 2);
    ASSERT_EQ(uses[0]->GetIsoDimContentsCount(), isoContents[0] + 1);
    ASSERT_EQ(uses[1]->GetIsoDimContentsCount(), isoContents[1] + 1);
    auto* k = dynamic_cast<ZYLSubdConfusedEdge*>((*uses[0]->GetIsoDimContents())[isoContents[0]]);
    auto* e = dynamic_cast<ZYLSubdConfusedEdge*>((*uses[1]->GetIsoDimContents())[isoContents[1]]);
    ASSERT_TRUE(k && e);
    // The reports: one concrete vertex and one cycle of two per point.
    ZYLSubdIntersectionVertex* tReport = t->GetReport();
    ZYLSubdIntersectionVertex* vReport = v->GetReport();
    ASSERT_TRUE(tReport && vReport);
    EXPECT_TRUE(CycleOf(t, 2));
    EXPECT_TRUE(CycleOf(v, 2));
    EXPECT_EQ(tReport->GetContainer(), uses[1]);
    EXPECT_EQ(vReport->GetContainer(), uses[1 - row.vSide]);
    EXPECT_EQ(tReport->GetClass(), tClass);
    EXPECT_EQ(vReport->GetClass(), vClass);
    EXPECT_EQ(t->GetClass(), tClass);
    EXPECT_EQ(v->GetClass(), vClass);
    EXPECT_LT(Distance(tReport, ZYLMathPoint(1, 0.25, 0)), 1e-12);
    EXPECT_LT(Distance(vReport, ZYLMathPoint(1, 0.75, 0)), 1e-12);
    // Each concrete vertex's macro point holds its point on the merged
    // curve.
    EXPECT_GT(Macro(t)->Locate(data.GetPOECOnMC(t)), 0);
    EXPECT_GT(Macro(v)->Locate(data.GetPOECOnMC(v)), 0);
    // The confused edge and the intersection edge along it, from T to the
    // vertex standing for V on T's use, on one new concrete edge.
    auto* i = dynamic_cast<ZYLSubdIntersectionEdge*>(k->GetConfusedEdge());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->GetConfusedEdge(), k);
    ZYLSubdIntersectionEdge* j = i->GetInter();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->GetContainer(), &cutting);
    auto* cell = dynamic_cast<ZYLCXEdge*>(i->GetClass());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetCurve(nullptr), static_cast<ZYLEdgeCurve*>(merged));
    EXPECT_EQ(k->GetClass(), cell);
    EXPECT_EQ(e->GetClass(), cell);
    EXPECT_EQ(k->GetOriVsClass(), 1);
    EXPECT_EQ(i->GetOriVsClass(), 1);
    EXPECT_LT(point(k->GetStart()).DistanceTo(ZYLMathPoint(1, 0.25, 0)), 1e-12);
    EXPECT_LT(point(k->GetEnd()).DistanceTo(ZYLMathPoint(1, 0.75, 0)), 1e-12);
    EXPECT_EQ(i->GetStart()->GetClass(), tClass);
    EXPECT_EQ(i->GetEnd()->GetClass(), vClass);
    EXPECT_EQ(j->GetStart()->GetClass(), tClass);
    EXPECT_EQ(j->GetEnd()->GetClass(), vClass);
    EXPECT_LT(point(e->GetStart()).DistanceTo(ZYLMathPoint(1, 0.25, 0)), 1e-12);
    EXPECT_LT(point(e->GetEnd()).DistanceTo(ZYLMathPoint(1, 0.75, 0)), 1e-12);
    ASSERT_EQ(results.GetCount(), row.faceFirst ? 2 : 1);
    EXPECT_EQ(results[results.GetCount() - 1], row.faceFirst ? static_cast<ZYLSubdOccurence*>(j) : i);
    EXPECT_EQ(TestTwoSquaresEuler(shell), 1);
    GetParameters()->SetInterTopoResult(nullptr);

    // Everything made goes, then what the row built.
    i->SetInter(nullptr);
    j->SetInter(nullptr);
    i->UnlinkConfusedEdge();
    for (ZYLSubdOccurence* made : std::initializer_list<ZYLSubdOccurence*>{e, k, i, j, tReport, vReport}) {
      made->Isolate();
      delete made;
    }
    t->IsolateLeftAndRight();
    before.SetInter(nullptr);
    beforeTwin.SetInter(nullptr);
    cutting.UnlinkLowerDimContent(&beforeTwin);
    for (ZYLSubdIntersectionVertex* vertex : {t, v}) Drop(vertex);
    // The two twins Vertex() keeps aside are left to the teardown.
    const std::array<int64_t, 3> liveAfter = live();
    EXPECT_EQ(liveAfter[0], liveBefore[0] + 2);
    EXPECT_EQ(liveAfter[1], liveBefore[1]);
    EXPECT_EQ(liveAfter[2], liveBefore[2]);
  }
}

}  // namespace

// Two vertices that have no class yet are not one point: the report
// refuses them before it links or touches anything.
TEST_F(VertexReportsTest, VerticesWithoutClassAreRefusedBeforeAnyLink) {
  ZYLSubdIntersectionVertex* a = ZYLSubdIntersectionVertex::CreateNonZero(At(0.5), Shared(), ZYLSubdLocationInside);
  ZYLSubdIntersectionVertex* b = ZYLSubdIntersectionVertex::CreateNonZero(At(0.5), Shared(), ZYLSubdLocationInside);
  spare.push_back(a);
  spare.push_back(b);
  ASSERT_EQ(a->GetClass(), nullptr);
  ZYLSubdArrayIntersectionVertexP made(2);
  EXPECT_EQ(RaisedId([&] { a->VerticesReport(b, uses[0], uses[1], nullptr, &made); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(a->GetReport(), nullptr);
  EXPECT_EQ(b->GetReport(), nullptr);
  EXPECT_EQ(made.GetCount(), 0);
}
