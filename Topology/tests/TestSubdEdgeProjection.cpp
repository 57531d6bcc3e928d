// Reports and projections between subdivision edges: two unit squares of
// the plane z = 0 sharing the edge from (1, 0) to (1, 1), each side on a
// p-line of the plane; the two uses of the shared edge are twins. Cutting
// vertices and confused edges laid on one twin are reported onto the
// other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCylinder.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLNurbsCurve.h"
#include "ZYLKnotVector.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// A face of a kind that may carry a 2D transformation of parameters onto
// the surface of the face it stands for (null: none), with a parameter
// box of its own.
class SubdEdgeProjectionTargetFace : public ZYLSubdFace {
 public:
  SubdEdgeProjectionTargetFace(ZYLSurface* surface, const ZYLSurLimits& box) : ZYLSubdFace(surface) {
    SetBox(new ZYLSubdBoundingBoxUV(box, surface));
  }
  ZYLMathTransformation2D* RetrieveTransfo2D() override { return transfo.get(); }
  std::unique_ptr<ZYLMathTransformation2D> transfo;
};

template <class Impl, class Itf>
Impl* SubdEdgeProjectionImpl(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

class SubdEdgeProjectionTest : public ::testing::Test {
 protected:
  SubdEdgeProjectionTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
  }
  void TearDown() override {
    for (ZYLSubdOccurence* o : spare) {
      o->Isolate();
      delete o;
    }
    spare.clear();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }

  ZYLEdgeCurve* Shared() { return edges[1]->GetCurve(nullptr); }
  ZYLPointOnEdgeCurve* At(double t) { return factory.CreatePointOnEdgeCurve(Shared(), ZYLCrvParam(t)); }
  // An intersection vertex at t inside the shared edge, in a concrete
  // vertex of its own (with a macro point), laid on use (which does not
  // own it); it and its former partner are deleted at the teardown.
  ZYLSubdIntersectionVertex* Vertex(double t, ZYLSubdEdge* use) {
    ZYLSubdIntersectionVertex* first = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
        At(t), At(t), Shared(), Shared(), ZYLSubdLocationInside, ZYLSubdLocationInside);
    for (ZYLSubdIntersectionVertex* v : {first, first->GetInter()})
      v->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    spare.push_back(first->GetInter());
    first->GetInter()->SetInter(nullptr);
    first->SetInter(nullptr);
    use->LinkLowerDimContent(first);
    spare.push_back(first);
    return first;
  }
  // A confused edge lying on use from t0 to t1 (limits: new cutting
  // vertices of use), in a new concrete edge, running as its class.
  ZYLSubdConfusedEdge* Confused(ZYLSubdEdge* use, double t0, double t1) {
    ZYLSubdIntersectionVertex* l0 = Vertex(t0, use);
    ZYLSubdIntersectionVertex* l1 = Vertex(t1, use);
    auto* edge = new ZYLSubdConfusedEdge();
    edge->SetFeatures(use->RetrievePCurve(), l0, l1, ZYLSubdTrue);
    use->LinkIsoDimContent(edge);
    body->CreateEdgeInContainer()->LinkOccurence(edge);
    edge->SetOriVsClass(ZYLSubdTrue);
    spare.push_back(edge);  // after its limits, which unlink its ends
    return edge;
  }
  // The limit intersection vertex at an end of a confused edge.
  static ZYLSubdIntersectionVertex* LimitOf(ZYLSubdBoundingVertex* end) {
    auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
    return limit ? limit->GetLimit() : nullptr;
  }
  // The loop's uses chain end to start (the same concrete vertex) and come
  // back to the first after as many uses as the loop counts.
  static bool LoopCloses(ZYLCXEdgeDomain* loop) {
    ZYLSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
    if (!first) return false;
    ZYLSubdBoundingEdge* use = first;
    for (int32_t i = 0; i < loop->GetNbRingUses(); ++i) {
      ZYLSubdBoundingEdge* next = use->GetNextInEdgeDomain();
      if (!next) return false;
      ZYLSubdBoundingVertex* end = use->GetOriVsEdgeDomain() == -1 ? use->GetStart() : use->GetEnd();
      ZYLSubdBoundingVertex* start = next->GetOriVsEdgeDomain() == -1 ? next->GetEnd() : next->GetStart();
      if (!end || !start || !end->GetClass() || end->GetClass() != start->GetClass()) return false;
      use = next;
    }
    return use == first;
  }
  static double ParamOf(ZYLSubdVertex* v) {
    ZYLPointOnEdgeCurve* point = v ? v->ReturnPOEC() : nullptr;
    return point ? point->GetParam().GetParam() : -1.0;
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
  ZYLSubdEdgeCurve* uses[2] = {};
  std::vector<ZYLSubdOccurence*> spare;
  int previousCheck = 0;
};

// A cutting vertex held by one twin only is projected onto the other
// before the class is cut: both twins are cut alike, each piece's class
// holding one piece of each.
TEST_F(SubdEdgeProjectionTest, CuttingVertexOfOneTwinIsReportedOntoTheOther) {
  ZYLTrace* coherence = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchClassCoherence);
  const int previous = *coherence->GetOnOffPointer();
  *coherence->GetOnOffPointer() = 1;
  GetParameters()->SetReportOnAdjacent(ZYLSubdTrue);
  std::erase(spare, Vertex(0.4, uses[0]));  // the cut takes it
  ZYLCXEdgeDomain* loop = uses[1]->RetrieveEdgeDomain();
  const int32_t before = loop->GetNbRingUses();
  ZYLSubdArrayOccurenceP pieces(4);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  EXPECT_EQ(RaisedId([&] { status = uses[0]->DisconnectClass(ZYLSubdTrue, &pieces); }), 0u);
  *coherence->GetOnOffPointer() = previous;
  GetParameters()->SetReportOnAdjacent(ZYLSubdFalse);
  EXPECT_EQ(status, ZYLSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 2);
  EXPECT_EQ(loop->GetNbRingUses(), before + 1);
  EXPECT_TRUE(LoopCloses(loop));
  auto* piece = dynamic_cast<ZYLSubdBoundingEdge*>(static_cast<ZYLSubdEdge*>(pieces[0]));
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(LoopCloses(piece->RetrieveEdgeDomain()));
  EXPECT_NE(piece->RetrieveEdgeDomain(), loop);
  ZYLCXBody::CheckActivation();
  for (int32_t i = 0; i < 2; ++i) {
    ZYLCXCell* cell = static_cast<ZYLSubdEdge*>(pieces[i])->GetClass();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetOccurences()->GetCount(), 2);
  }
  GetIsolateGarbage()->Add(uses[0]);
  GetIsolateGarbage()->Flush();
}

// A vertex projected on an edge: on the same edge curve, the same point
// seen on the edge's curve at the vertex's place on its support; on
// another edge curve, its 3D point deposited (at the foot of the
// perpendicular).
TEST_F(SubdEdgeProjectionTest, VertexProjectedOnAnEdge) {
  ZYLSubdIntersectionVertex* onShared = Vertex(0.4, uses[0]);
  ZYLSubdArrayOccurenceP found(2);
  uses[1]->ProjectXYZ(onShared, nullptr, &found);
  ASSERT_EQ(found.GetCount(), 1);
  auto* logical = dynamic_cast<ZYLSubdIntersectionVertex*>(found[0]);
  ASSERT_NE(logical, nullptr);
  spare.push_back(logical);
  EXPECT_EQ(logical->ReturnPOEC(), onShared->ReturnPOEC());
  EXPECT_EQ(logical->RetrieveCurve(), uses[1]->RetrieveCurve());
  EXPECT_EQ(logical->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);

  // The vertex at the end (2, 0) of edge 4 lies on another edge curve than
  // edge 5's ((2, 0) to (2, 1)): its 3D point is deposited there, at the
  // start of edge 5.
  ZYLSubdEdge* five = edges[5]->GetSubdEdge(faces[1], 2);
  ZYLEdgeCurve* four = edges[4]->GetCurve(nullptr);
  std::unique_ptr<ZYLSubdIntersectionVertex> crossing(ZYLSubdIntersectionVertex::CreateNonZero(
      factory.CreatePointOnEdgeCurve(four, ZYLCrvParam(1.0)), four, ZYLSubdLocationEnd));
  found.RemoveAllFrom(0);
  five->ProjectXYZ(crossing.get(), nullptr, &found);
  ASSERT_EQ(found.GetCount(), 1);
  auto* deposited = dynamic_cast<ZYLSubdIntersectionVertex*>(found[0]);
  ASSERT_NE(deposited, nullptr);
  spare.push_back(deposited);
  EXPECT_LE(deposited->ReturnPOEC()->GetMathPoint().DistanceTo(ZYLMathPoint(2, 0, 0)), factory.GetResolution());
  EXPECT_EQ(deposited->ReturnPOEC()->GetEdgeCurve(), edges[5]->GetCurve(nullptr));

  // Multi-confused vertices give multi-confused projections.
  onShared->SetMultiConfused(ZYLSubdTrue);
  found.RemoveAllFrom(0);
  uses[1]->ProjectXYZ(onShared, nullptr, &found);
  ASSERT_EQ(found.GetCount(), 1);
  spare.push_back(found[0]);
  EXPECT_EQ(static_cast<ZYLSubdIntersectionVertex*>(found[0])->GetMultiConfused(), ZYLSubdTrue);

  // Neither point on edge curve nor point on surface: refused.
  ZYLSubdIntersectionVertex bare(nullptr);
  found.RemoveAllFrom(0);
  EXPECT_EQ(RaisedId([&] { uses[1]->ProjectXYZ(&bare, nullptr, &found); }), static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(found.GetCount(), 0);
}

// A report onto an end of an edge: a vertex at that end, in the class of
// the reported vertex, whose macro point holds the end's point.
TEST_F(SubdEdgeProjectionTest, ReportOnABoundingVertex) {
  ZYLSubdIntersectionVertex* vertex = Vertex(0.4, uses[0]);
  const struct {
    const char* name;
    ZYLSubdBoundingVertex* end;
    ZYLSubdLocationOnSupport location;
  } rows[] = {{"start", uses[1]->GetStart(), ZYLSubdLocationStart}, {"end", uses[1]->GetEnd(), ZYLSubdLocationEnd}};
  auto* macro = dynamic_cast<ZYLMacroPoint*>(static_cast<ZYLCXVertex*>(vertex->GetClass())->GetPoint());
  ASSERT_NE(macro, nullptr);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdIntersectionVertex* made = vertex->IsReportedOn(row.end);
    spare.push_back(made);
    EXPECT_EQ(made->GetClass(), vertex->GetClass());
    EXPECT_EQ(made->GetContainer(), row.end);
    EXPECT_EQ(made->GetLocationVsEdgeRelimitedSupport(), row.location);
    EXPECT_EQ(made->ReturnPOEC(), row.end->ReturnPOEC());
    EXPECT_EQ(macro->Append(row.end->ReturnPOEC()), 0) << "the end's point is in the macro point already";
  }
  // A concrete vertex without macro point, or an end without orientation,
  // refuses before anything is made.
  const int32_t held = uses[1]->GetStart()->GetIsoDimContentsCount();
  ZYLSubdIntersectionVertex* classless = Vertex(0.6, uses[0]);
  ZYLCXVertex* plain = SubdEdgeProjectionImpl<ZYLCXVertex>(itf->CreateVertex());
  plain->LinkOccurence(classless);
  EXPECT_EQ(RaisedId([&] { classless->IsReportedOn(uses[1]->GetStart()); }), static_cast<uint32_t>(ZYLSubdErrAbort));
  const ZYLSubdBoolean side = uses[1]->GetStart()->GetOriVsEdge();
  uses[1]->GetStart()->SetOriVsEdge(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { vertex->IsReportedOn(uses[1]->GetStart()); }),
            static_cast<uint32_t>(ZYLSubdErrInvalidBoolean));
  uses[1]->GetStart()->SetOriVsEdge(side);
  EXPECT_EQ(uses[1]->GetStart()->GetIsoDimContentsCount(), held);
}

// The report of a confused edge lying on one twin onto the other: its
// limits are found among the receiver's cutting vertices by class (or
// reported there), and a new confused edge of the same class joins them,
// running as the source for orientation 1 and against it for -1.
TEST_F(SubdEdgeProjectionTest, ReportIsoDimMakesOrFindsTheConfusedEdge) {
  ZYLSubdConfusedEdge* source = Confused(uses[0], 0.25, 0.75);
  ZYLSubdIntersectionVertex* first = LimitOf(source->GetStart());
  ZYLSubdIntersectionVertex* last = LimitOf(source->GetEnd());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  const struct {
    const char* name;
    ZYLSubdBoolean orientation;
    bool limitsHeld;  // the receiver holds the limits' classes already
    ZYLSubdIntersectionVertex* startLimit;
    double startParam;
  } rows[] = {
      {"same direction, limits reported", ZYLSubdTrue, false, first, 0.25},
      {"reversed partner, limits reported", ZYLSubdFalse, false, last, 0.75},
      {"same direction, limits held", ZYLSubdTrue, true, first, 0.25},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* receiver = uses[1];
    std::vector<ZYLSubdIntersectionVertex*> held;
    if (row.limitsHeld) {
      for (ZYLSubdIntersectionVertex* limit : {first, last}) {
        ZYLSubdIntersectionVertex* copy = Vertex(ParamOf(limit), receiver);
        copy->GetClass()->RemoveOccurence(copy, 1);
        copy->AbandonClass();
        limit->GetClass()->LinkOccurence(copy);
        held.push_back(copy);
      }
    }
    const int32_t cuttingBefore = receiver->GetLowerDimContentsCount();
    ZYLSubdOccurence* answer = nullptr;
    ASSERT_EQ(RaisedId([&] { answer = receiver->ReportIsoDim(source, row.orientation, 0, ZYLSubdFalse); }), 0u);
    auto* made = dynamic_cast<ZYLSubdConfusedEdge*>(answer);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClass(), source->GetClass());
    EXPECT_EQ(made->GetContainer(), receiver);
    EXPECT_EQ(made->GetOriVsClass(), row.orientation);
    EXPECT_EQ(made->GetSupportCurve(), receiver->RetrievePCurve());
    // Its limits stand on the receiver for the source's, in the new edge's
    // direction.
    ZYLSubdIntersectionVertex* start = LimitOf(made->GetStart());
    ZYLSubdIntersectionVertex* end = LimitOf(made->GetEnd());
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetClass(), row.startLimit->GetClass());
    EXPECT_EQ(end->GetClass(), (row.startLimit == first ? last : first)->GetClass());
    EXPECT_EQ(start->GetContainer(), receiver);
    EXPECT_NEAR(ParamOf(made->GetStart()), row.startParam, 1e-12);
    EXPECT_NEAR(ParamOf(made->GetEnd()), 1.0 - row.startParam, 1e-12);
    EXPECT_EQ(receiver->GetLowerDimContentsCount(), cuttingBefore + (row.limitsHeld ? 0 : 2));
    if (row.limitsHeld) {
      EXPECT_EQ(start, held[row.startLimit == first ? 0 : 1]);
    }
    // Asked again with the check, the existing report is the answer.
    const int32_t lying = receiver->GetIsoDimContentsCount();
    EXPECT_EQ(receiver->ReportIsoDim(source, row.orientation, 0, ZYLSubdTrue), made);
    EXPECT_EQ(receiver->GetIsoDimContentsCount(), lying);
    // Clean the receiver for the next row: the limits first (they unlink
    // the new edge's ends), then the new edge.
    std::vector<ZYLSubdOccurence*> limits;
    for (int32_t i = 0; i < receiver->GetLowerDimContentsCount(); ++i)
      limits.push_back((*receiver->GetLowerDimContents())[i]);
    for (ZYLSubdOccurence* limit : limits) {
      std::erase(spare, limit);
      limit->Isolate();
      delete limit;
    }
    made->Isolate();
    delete made;
    ZYLCXBody::CheckActivation();
  }
}

// The refusals of ReportIsoDim, each before anything is made; and a
// confused edge already reported answers null when asked with a flag.
TEST_F(SubdEdgeProjectionTest, ReportIsoDimRefusals) {
  ZYLSubdConfusedEdge* source = Confused(uses[0], 0.25, 0.75);
  ZYLSubdEdge* receiver = uses[1];
  const struct {
    const char* name;
    ZYLSubdBoolean orientation;
    int reported;
    ZYLSubdBoolean check;
    uint32_t error;
  } rows[] = {
      {"check neither 1 nor -1", ZYLSubdTrue, 0, ZYLSubdUnset, ZYLSubdErrInvalidBoolean},
      {"orientation neither 1 nor -1", ZYLSubdUnset, 0, ZYLSubdFalse, ZYLSubdErrInvalidBoolean},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId([&] { receiver->ReportIsoDim(source, row.orientation, row.reported, row.check); }),
              row.error);
    EXPECT_EQ(receiver->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(receiver->GetLowerDimContentsCount(), 0);
  }
  // Two cutting vertices of the limit's class: ambiguous.
  ZYLSubdIntersectionVertex* first = LimitOf(source->GetStart());
  for (int i = 0; i < 2; ++i) {
    ZYLSubdIntersectionVertex* copy = Vertex(0.25, receiver);
    copy->GetClass()->RemoveOccurence(copy, 1);
    copy->AbandonClass();
    first->GetClass()->LinkOccurence(copy);
  }
  EXPECT_EQ(RaisedId([&] { receiver->ReportIsoDim(source, ZYLSubdTrue, 0, ZYLSubdFalse); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(receiver->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(receiver->GetLowerDimContentsCount(), 2);
  // Already reported (in a report ring) and asked with a flag: null.
  ZYLSubdConfusedEdge* other = Confused(edges[0]->GetSubdEdge(faces[0], 2), 0.25, 0.75);
  source->AddReport(other);
  EXPECT_EQ(receiver->ReportIsoDim(source, ZYLSubdTrue, 1, ZYLSubdTrue), nullptr);
  source->RemoveReport();
  // A confused edge without class is refused.
  ZYLCXCell* cell = source->GetClass();
  cell->RemoveOccurence(source, 1);
  for (ZYLSubdBoundingVertex* end : {source->GetStart(), source->GetEnd()})
    end->GetClass()->RemoveOccurence(end, 1);
  source->AbandonClasses();
  EXPECT_EQ(RaisedId([&] { receiver->ReportIsoDim(source, ZYLSubdTrue, 0, ZYLSubdFalse); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(receiver->GetIsoDimContentsCount(), 0);
}

// A twin's contents reported with its confused edges: the limits are
// reported once, as cutting vertices, and the confused edge finds them.
TEST_F(SubdEdgeProjectionTest, AllContentsOfATwinReportedOnce) {
  ZYLSubdConfusedEdge* source = Confused(uses[0], 0.25, 0.75);
  uses[1]->ReportAllDimContents(uses[0], ZYLSubdTrue, 0, ZYLSubdTrue);
  EXPECT_EQ(uses[1]->GetLowerDimContentsCount(), 2);
  ASSERT_EQ(uses[1]->GetIsoDimContentsCount(), 1);
  auto* made = dynamic_cast<ZYLSubdConfusedEdge*>((*uses[1]->GetIsoDimContents())[0]);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetClass(), source->GetClass());
  EXPECT_EQ(LimitOf(made->GetStart()), (*uses[1]->GetLowerDimContents())[0]);
  // Twice: nothing more.
  uses[1]->ReportAllDimContents(uses[0], ZYLSubdTrue, 0, ZYLSubdTrue);
  EXPECT_EQ(uses[1]->GetLowerDimContentsCount(), 2);
  EXPECT_EQ(uses[1]->GetIsoDimContentsCount(), 1);
  // What the report made goes at the teardown: its limits, then the edge.
  for (int32_t i = 0; i < uses[1]->GetLowerDimContentsCount(); ++i)
    spare.push_back((*uses[1]->GetLowerDimContents())[i]);
  spare.push_back(made);
}

// The shared edge (x = 1, y from 0 to 1, on the plane z = 0) projected on
// faces of other surfaces holding it: the image is an intersection edge
// on a p-curve of the face's surface, between the ends of the shared edge
// (closed form), running as the edge; the class's curve becomes a merged curve holding
// its own curve and the image's; no operator is left.
TEST_F(SubdEdgeProjectionTest, ProjectionOnAnotherSurface) {
  const double swap[6] = {0, -1, 1, 0, 1, 0};  // (u, v) on z = 0 to (1 - v, u) on the turned plane
  const struct {
    const char* name;
    int surface;  // 0 the plane x = 1, 1 the plane z = 0 turned, 2 a cylinder
    bool canonical;
    short direction;  // of the image against the edge (p-lines keep theirs)
  } rows[] = {
      {"plane x = 1, general", 0, false, 1},
      {"plane z = 0 turned a quarter, general", 1, false, 1},
      {"plane z = 0 turned a quarter, through its 2D transformation", 1, true, 1},
      {"cylinder around y through (2, 0, 0), radius 1, general", 2, false, 1},
      {"a bounding face of the plane x = 1 (no 2D transformation)", 3, false, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLSurface* surface = nullptr;
    ZYLSurLimits box;
    if (row.surface == 0) {
      surface = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
      box = ZYLSurLimits(-1, -1, 2, 2);
    } else if (row.surface == 1) {
      surface = factory.CreatePlane(ZYLMathPoint(0, 1, 0), ZYLMathVector(0, -1, 0), ZYLMathVector(1, 0, 0));
      box = ZYLSurLimits(-1, -1, 2, 2);
    } else if (row.surface == 2) {
      surface = factory.CreateCylinder(ZYLMathPoint(2, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
                                       ZYLMathVector(-1, 0, 0), 1.0, ZYLSurLimits(1, -1, 2.2, 2));
      box = ZYLSurLimits(1, -1, 2.2, 2);  // the edge at angle pi / 2
    }
    if (row.surface == 3)
      surface = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
    SubdEdgeProjectionTargetFace target(surface, box);
    if (row.canonical) target.transfo = std::make_unique<ZYLMathTransformation2D>(swap);
    PlanarFaces planar(factory);
    ZYLSubdFace& face = row.surface == 3 ? *dynamic_cast<ZYLCXFace*>(planar.Face(static_cast<ZYLPlane*>(surface),
                                                                                  {{1, {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}}})
                                                 ->GetImpl())
                                                ->GetSubdFace()
                                          : static_cast<ZYLSubdFace&>(target);
    ZYLSubdEdgeCurve* edge = uses[0];
    ZYLEdgeCurve* own = edges[1]->GetCurve(nullptr);
    const int64_t live = ZYLProjectionCrvSur::cganew.nballoc - ZYLProjectionCrvSur::cganew.nbfree;
    const int64_t made = ZYLProjectionCrvSur::cganew.nballoc;
    ZYLSubdArrayOccurenceP results(2);
    try {
      face.ProjectXYZ(edge, nullptr, &results);
    } catch (ZYLErrorException& e) {
      FAIL() << e.Peek()->IsA() << " " << e.Peek()->GetSourceFileName() << ":" << e.Peek()->GetSourceLineNumber();
    }
    EXPECT_EQ(ZYLProjectionCrvSur::cganew.nballoc - ZYLProjectionCrvSur::cganew.nbfree, live);
    EXPECT_EQ(ZYLProjectionCrvSur::cganew.nballoc - made, row.canonical ? 0 : 1) << "a projection operator";
    ASSERT_EQ(results.GetCount(), 1);
    std::unique_ptr<ZYLSubdIntersectionEdge> image(dynamic_cast<ZYLSubdIntersectionEdge*>(results[0]));
    ASSERT_NE(image, nullptr);
    auto* pcurve = dynamic_cast<ZYLPCurve*>(image->GetSupportCurve());
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetSurface(), surface);
    EXPECT_EQ(image->GetOriVsClass(), row.direction);
    EXPECT_EQ(image->GetInter(), nullptr);
    // Its ends are the class's ends, in the image's direction.
    const ZYLMathPoint from = image->GetStart()->ReturnPOEC()->GetMathPoint();
    const ZYLMathPoint to = image->GetEnd()->ReturnPOEC()->GetMathPoint();
    const ZYLMathPoint a(1, 0, 0), b(1, 1, 0);
    EXPECT_LE(from.DistanceTo(row.direction == 1 ? a : b), 1e-9);
    EXPECT_LE(to.DistanceTo(row.direction == 1 ? b : a), 1e-9);
    // The class now carries a merged curve of its former curve and the
    // image; the edge's own ends moved onto it.
    ZYLEdgeCurve* merged = edges[1]->GetCurve(nullptr);
    ASSERT_NE(merged, own);
    EXPECT_NE(merged->GetOrientation(own), 0);
    EXPECT_NE(merged->GetOrientation(pcurve), 0);
    EXPECT_EQ(edge->GetStart()->ReturnPOEC()->GetEdgeCurve(), merged);
    for (double t : {0.0, 0.5, 1.0}) {
      const ZYLMathPoint on = pcurve->Eval(ZYLCrvParam(pcurve->GetLimits().GetLow() +
                                                       t * (pcurve->GetLimits().GetHigh() - pcurve->GetLimits().GetLow())));
      EXPECT_NEAR(on.GetX(), 1.0, 1e-9);
      EXPECT_NEAR(on.GetZ(), 0.0, 1e-9);
    }
    EXPECT_TRUE(LoopCloses(edge->RetrieveEdgeDomain()));
    ZYLCXBody::CheckActivation();
  }
}

// With the edge dump switch, the projection prints the source edge, the
// image and every curve of the merged curve with its limits' points.
TEST_F(SubdEdgeProjectionTest, ProjectionDumpsUnderTheEdgeSwitch) {
  ZYLSurface* surface = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  SubdEdgeProjectionTargetFace face(surface, ZYLSurLimits(-1, -1, 2, 2));
  ZYLTrace* dump = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchDumpEdge);
  const int previous = *dump->GetOnOffPointer();
  ZYLSubdArrayOccurenceP results(2);
  std::string said;
  {
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    OutputCapture standard(ZYLKRNOutput::GetStandardOutput());
    *dump->GetOnOffPointer() = 1;
    const uint32_t raised = RaisedId([&] { face.ProjectXYZ(uses[0], nullptr, &results); });
    *dump->GetOnOffPointer() = previous;
    EXPECT_EQ(raised, 0u);
    said = debug.text.str() + standard.text.str();
  }
  ASSERT_EQ(results.GetCount(), 1);
  std::unique_ptr<ZYLSubdOccurence> image(results[0]);
  const std::string merged = std::to_string(edges[1]->GetCurve(nullptr)->GetPersistentTag());
  for (const std::string& line : {std::string("Proj XYZ On Face - Arete Source"),
                                  std::string("Proj XYZ OnFace -  Arete Projection (MergedCurve)"),
                                  "***** Dump MergedCurve " + merged + " ***** ", std::string("   Start=0(1, 0, 0)"),
                                  std::string("Parametres Arete    Source, Start = 0, End 1")})
    EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
}

// An edge without orientation against its class is refused before the
// projection: no image, no merged curve.
TEST_F(SubdEdgeProjectionTest, ProjectionWithoutOrientationIsRefused) {
  ZYLSurface* surface = factory.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  SubdEdgeProjectionTargetFace face(surface, ZYLSurLimits(-1, -1, 2, 2));
  ZYLEdgeCurve* own = edges[1]->GetCurve(nullptr);
  const short orientation = uses[0]->GetOriVsClass();
  uses[0]->SetOriVsClass(ZYLSubdUnset);
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(RaisedId([&] { face.ProjectXYZ(uses[0], nullptr, &results); }),
            static_cast<uint32_t>(ZYLSubdErrInvalidBoolean));
  uses[0]->SetOriVsClass(orientation);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(edges[1]->GetCurve(nullptr), own);
}

// The spans an edge covers on its curve: one on a line; on a NURBS curve
// of knots 0, 1, 2, 3 one per knot interval it enters, either way along.
TEST_F(SubdEdgeProjectionTest, ComplexityCountsTheSpansCovered) {
  EXPECT_EQ(uses[0]->EvaluateComplexity(), 1);
  ZYLNurbsCurve* polyline = factory.CreateNurbsCurve(
      ZYLKnotVector(1, {0, 1, 2, 3}, {2, 1, 1, 2}),
      {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0), ZYLMathPoint(2, 1, 0), ZYLMathPoint(3, 1, 0)}, {});
  ZYLSimCurve* curve = factory.CreateSimCurve(polyline);
  const struct {
    double from, to;
    long spans;
  } rows[] = {{0.2, 0.8, 1}, {1.0, 2.0, 1}, {0.5, 2.5, 3}, {0.0, 3.0, 3}, {2.5, 0.5, 3}, {0.5, 1.0, 1}};
  for (const auto& row : rows) {
    ZYLSubdEdge edge(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(row.from)),
                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(row.to)));
    EXPECT_EQ(edge.EvaluateComplexity(), row.spans) << row.from << " to " << row.to;
  }
  ZYLSubdEdge bare;
  EXPECT_EQ(RaisedId([&] { bare.EvaluateComplexity(); }), static_cast<uint32_t>(ZYLSubdErrAbort));
}

// A relimited copy of the edge's curve: a new curve, the same points,
// limited to the edge whichever way it runs; the edge's curve unchanged.
TEST_F(SubdEdgeProjectionTest, RelimitedCurveIsACopyOverTheEdge) {
  ZYLPLine* line = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(4, 0));
  const ZYLCrvLimits whole = line->GetLimits();
  const struct {
    double from, to;
  } rows[] = {{1.0, 3.0}, {3.0, 0.5}};
  for (const auto& row : rows) {
    ZYLSimCurve* curve = factory.CreateSimCurve(line);
    ZYLSubdEdge edge(line, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(row.from)),
                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(row.to)));
    ZYLCurve* copy = edge.CreateRelimitedCurve();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, static_cast<ZYLCurve*>(line));
    EXPECT_DOUBLE_EQ(copy->GetLimits().GetLow(), std::min(row.from, row.to));
    EXPECT_DOUBLE_EQ(copy->GetLimits().GetHigh(), std::max(row.from, row.to));
    for (double t : {row.from, row.to})
      EXPECT_LE(copy->Eval(ZYLCrvParam(t)).DistanceTo(ZYLMathPoint(t, 0, 0)), 1e-12);
    EXPECT_EQ(line->GetLimits().GetLow(), whole.GetLow());
    EXPECT_EQ(line->GetLimits().GetHigh(), whole.GetHigh());
  }
  ZYLSimCurve* curve = factory.CreateSimCurve(line);
  ZYLSubdEdge point(line, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2)),
                    factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(2)));
  EXPECT_EQ(RaisedId([&] { point.CreateRelimitedCurve(); }), static_cast<uint32_t>(ZYLSubdErrAbort));
}

// A vertex that refuses to be modified.
class SubdEdgeProjectionFixedVertex : public ZYLSubdIntersectionVertex {
 public:
  SubdEdgeProjectionFixedVertex() : ZYLSubdIntersectionVertex(nullptr) {}
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdFalse; }
};

// CleanContents destroys what lies on both ends and inside the edge; one
// content that may not be modified keeps every content in place.
TEST_F(SubdEdgeProjectionTest, CleanContentsDestroysWhatLiesOnTheEdge) {
  ZYLSubdEdgeCurve* edge = uses[0];
  ZYLSubdIntersectionVertex* inside[2] = {Vertex(0.3, edge), Vertex(0.6, edge)};
  ZYLSubdIntersectionVertex* atStart = Vertex(0.0, uses[1]);
  uses[1]->UnlinkLowerDimContent(atStart);
  edge->GetStart()->LinkIsoDimContent(atStart);
  SubdEdgeProjectionFixedVertex fixed;
  edge->GetEnd()->LinkIsoDimContent(&fixed);
  EXPECT_EQ(RaisedId([&] { edge->CleanContents(); }), static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 2);
  EXPECT_EQ(edge->GetStart()->GetIsoDimContentsCount(), 1);
  edge->GetEnd()->UnlinkIsoDimContent(&fixed);
  fixed.SetContainer(nullptr);
  // What lies on the edge is the cleaning's to delete now.
  for (ZYLSubdIntersectionVertex* v : {inside[0], inside[1], atStart}) std::erase(spare, v);
  edge->CleanContents();
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(edge->GetStart()->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(edge->GetEnd()->GetIsoDimContentsCount(), 0);
}

}  // namespace
