// An edge linked to the intersection edge that runs along it: the class
// goes to the edge without one (which takes the other's end points in the
// class's direction), two classes merge, orientations agree, the link is
// mutual; every refusal leaves both edges as they were.
#include <gtest/gtest.h>

#include <memory>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNJournal.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using IE = ZYLSubdIntersectionEdge;

// Two intersection edges on one curve of the triangle's plane: "mine"
// from 0 to 1, "its" from 0.25 to 0.75, so the points each ends up with
// tell whose they were.
class SubdEdgeInterLinksTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    curve = factory.CreateSimCurve(pline);
    for (int i = 0; i < 4; ++i) points[i] = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(kParams[i]));
  }
  std::unique_ptr<IE> Make(int first, int last, ZYLCXEdge* cell, short oriVsClass) {
    auto made = std::make_unique<IE>(curve, points[first], points[last]);
    if (oriVsClass != ZYLSubdUnset) made->SetOriVsClass(oriVsClass);
    if (cell) made->SetClass(cell);
    return made;
  }
  static ZYLPoint* Start(ZYLSubdEdge* edge) { return edge->GetStart()->GetSupportPoint(); }
  static ZYLPoint* End(ZYLSubdEdge* edge) { return edge->GetEnd()->GetSupportPoint(); }

  static constexpr double kParams[4] = {0, 1, 0.25, 0.75};
  ZYLPlane* plane = nullptr;
  ZYLPCurve* pline = nullptr;
  ZYLSimCurve* curve = nullptr;
  ZYLPointOnEdgeCurve* points[4] = {};
};

TEST_F(SubdEdgeInterLinksTest, ClassOrientationAndPointsFollowTheLink) {
  enum Owner { kNone, kMine, kSpare };
  struct Row {
    const char* name;
    Owner mineClass;
    short mineOri;
    Owner itsClass;
    short itsOri;
    ZYLSubdBoolean relative;
    short expectedItsOri;
    // Indices into points of the expected (start, end) of both edges.
    int mineStart, mineEnd, itsStart, itsEnd;
  } rows[] = {
      {"class on this edge only", kMine, 1, kNone, ZYLSubdUnset, ZYLSubdTrue, 1, 0, 1, 0, 1},
      {"this edge's class, reversed: the points are exchanged", kMine, 1, kNone, ZYLSubdUnset, ZYLSubdFalse, -1,
       0, 1, 1, 0},
      {"this edge reversed in its class", kMine, -1, kNone, ZYLSubdUnset, ZYLSubdTrue, -1, 0, 1, 0, 1},
      {"class on the intersection edge only", kNone, 1, kMine, 1, ZYLSubdTrue, 1, 2, 3, 2, 3},
      {"the intersection edge's class, reversed", kNone, 1, kMine, -1, ZYLSubdFalse, -1, 3, 2, 2, 3},
      {"two classes merge, the intersection edge takes the points", kMine, 1, kSpare, 1, ZYLSubdTrue, 1, 0, 1, 0,
       1},
      {"two classes, the intersection edge's turned over", kMine, 1, kSpare, 1, ZYLSubdFalse, -1, 0, 1, 1, 0},
      {"no class on either: nothing but orientations", kNone, ZYLSubdUnset, kNone, ZYLSubdUnset, ZYLSubdFalse, -1, 0,
       1, 2, 3},
  };
  for (const Row& row : rows) {
    ZYLCXEdge* const mineCell = body->CreateEdgeInContainer();
    ZYLCXEdge* const spare = body->CreateEdgeInContainer();
    auto cell = [&](Owner owner) { return owner == kMine ? mineCell : owner == kSpare ? spare : nullptr; };
    std::unique_ptr<IE> mine = Make(0, 1, cell(row.mineClass), row.mineOri);
    std::unique_ptr<IE> its = Make(2, 3, cell(row.itsClass), row.itsOri);
    ASSERT_EQ(RaisedId([&] { mine->LinkInter(its.get(), row.relative); }), 0u) << row.name;
    EXPECT_EQ(mine->GetInter(), its.get()) << row.name;
    EXPECT_EQ(its->GetInter(), mine.get()) << row.name;
    EXPECT_EQ(mine->GetOriVsClass(), row.mineOri == ZYLSubdUnset ? 1 : row.mineOri) << row.name;
    EXPECT_EQ(its->GetOriVsClass(), row.expectedItsOri) << row.name;
    EXPECT_EQ(mine->GetClass(), its->GetClass()) << row.name;
    // A merge keeps this edge's class.
    EXPECT_EQ(mine->GetClass(), cell(row.mineClass != kNone ? row.mineClass : row.itsClass)) << row.name;
    EXPECT_EQ(Start(mine.get()), points[row.mineStart]) << row.name;
    EXPECT_EQ(End(mine.get()), points[row.mineEnd]) << row.name;
    EXPECT_EQ(Start(its.get()), points[row.itsStart]) << row.name;
    EXPECT_EQ(End(its.get()), points[row.itsEnd]) << row.name;
    ZYLCXBody::CheckActivation();
    its->SetInter(nullptr);
    mine->SetInter(nullptr);
  }
}

TEST_F(SubdEdgeInterLinksTest, MultiConfusionGoesToTheIntersectionEdge) {
  std::unique_ptr<IE> mine = Make(0, 1, body->CreateEdgeInContainer(), 1);
  std::unique_ptr<IE> its = Make(2, 3, nullptr, ZYLSubdUnset);
  mine->SetMultiConfused(ZYLSubdTrue);
  mine->LinkInter(its.get(), ZYLSubdTrue);
  EXPECT_EQ(its->GetMultiConfused(), ZYLSubdTrue);
  its->SetInter(nullptr);
  mine->SetInter(nullptr);

  // An intersection edge with an edge curve on a side cannot become
  // multi-confused: refused before anything is linked.
  std::unique_ptr<IE> sided = Make(2, 3, nullptr, ZYLSubdUnset);
  auto scar = std::make_unique<ZYLSubdEdgeCurve>(ZYLSubdTrue);
  sided->SetLeft(scar.get());
  EXPECT_EQ(RaisedId([&] { mine->LinkInter(sided.get(), ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(sided->GetClass(), nullptr);
  EXPECT_EQ(sided->GetOriVsClass(), ZYLSubdUnset);
  EXPECT_EQ(sided->GetInter(), nullptr);
  sided->SetLeft(nullptr);
}

TEST_F(SubdEdgeInterLinksTest, RefusalsChangeNothing) {
  ZYLSubdEdge plain;
  struct Row {
    const char* name;
    bool plainAsker;
    bool self;
    bool null;
    short mineOri;
    short itsOri;
    ZYLSubdBoolean relative;
    uint32_t error;
  } rows[] = {
      {"no intersection edge", false, false, true, 1, ZYLSubdUnset, ZYLSubdTrue, ZYLSubdErrAbort},
      {"itself", false, true, false, 1, ZYLSubdUnset, ZYLSubdTrue, ZYLSubdErrAbort},
      {"an edge without intersection link", true, false, false, 1, ZYLSubdUnset, ZYLSubdTrue,
       ZYLSubdErrVirtualMethodCallIllegal},
      {"relative orientation 0", false, false, false, 1, ZYLSubdUnset, ZYLSubdUndetermined, ZYLSubdErrAbort},
      {"relative orientation unset", false, false, false, 1, ZYLSubdUnset, ZYLSubdUnset, ZYLSubdErrAbort},
      {"this unset, the other set", false, false, false, ZYLSubdUnset, 1, ZYLSubdTrue, ZYLSubdErrInvalidBoolean},
      {"this edge's orientation unknown", false, false, false, 0, ZYLSubdUnset, ZYLSubdTrue, ZYLSubdErrInvalidBoolean},
  };
  for (const Row& row : rows) {
    std::unique_ptr<IE> mine = Make(0, 1, body->CreateEdgeInContainer(), row.mineOri);
    std::unique_ptr<IE> its = Make(2, 3, nullptr, row.itsOri);
    ZYLSubdEdge* asker = row.plainAsker ? &plain : mine.get();
    IE* target = row.null ? nullptr : row.self ? mine.get() : its.get();
    EXPECT_EQ(RaisedId([&] { asker->LinkInter(target, row.relative); }), row.error) << row.name;
    EXPECT_EQ(mine->GetOriVsClass(), row.mineOri) << row.name;
    EXPECT_EQ(its->GetOriVsClass(), row.itsOri) << row.name;
    EXPECT_EQ(its->GetClass(), nullptr) << row.name;
    EXPECT_EQ(Start(its.get()), points[2]) << row.name;
    EXPECT_EQ(mine->GetInter(), nullptr) << row.name;
    EXPECT_EQ(its->GetInter(), nullptr) << row.name;
    ZYLCXBody::CheckActivation();
  }
}

// Two edges of one class run as their orientations against it say: a
// link asking them the other way round is refused (turning the class
// would turn both, and the relation asked would still not hold), and the
// class, the orientations and the points stay; asked as they run, the
// link is made with nothing turned.
TEST_F(SubdEdgeInterLinksTest, OneClassRefusesARelationItCannotHold) {
  for (const short itsOri : {short{1}, short{-1}}) {
    SCOPED_TRACE(itsOri);
    ZYLCXEdge* const cell = body->CreateEdgeInContainer();
    std::unique_ptr<IE> mine = Make(0, 1, cell, 1);
    std::unique_ptr<IE> its = Make(2, 3, cell, itsOri);
    const ZYLSubdBoolean held = static_cast<ZYLSubdBoolean>(itsOri);
    const ZYLSubdBoolean contrary = static_cast<ZYLSubdBoolean>(-itsOri);
    EXPECT_EQ(RaisedId([&] { mine->LinkInter(its.get(), contrary); }), ZYLSubdErrAbort);
    EXPECT_EQ(mine->GetOriVsClass(), 1);
    EXPECT_EQ(its->GetOriVsClass(), itsOri);
    EXPECT_EQ(mine->GetInter(), nullptr);
    EXPECT_EQ(Start(its.get()), points[2]);
    // The edge-to-edge link refuses it the same way.
    EXPECT_EQ(RaisedId([&] { mine->UpdateClassAndOri(its.get(), contrary); }), ZYLSubdErrAbort);
    EXPECT_EQ(its->GetOriVsClass(), itsOri);
    ASSERT_EQ(RaisedId([&] { mine->LinkInter(its.get(), held); }), 0u);
    EXPECT_EQ(mine->GetOriVsClass(), 1);
    EXPECT_EQ(its->GetOriVsClass(), itsOri);
    EXPECT_EQ(mine->GetClass(), cell);
    EXPECT_EQ(its->GetClass(), cell);
    ZYLCXBody::CheckActivation();
    its->SetInter(nullptr);
    mine->SetInter(nullptr);
  }
}

// A confusion-limit edge holds no class of its own but answers its
// limit's: linked to an edge of another class against its orientation,
// that whole class turns with it before it joins the edge's, so that
// every edge of it runs in the merged class as it ran in its own (once
// only the limit edge turned, and the others joined against their run).
TEST_F(SubdEdgeInterLinksTest, ALimitEdgeTurnsTheClassItAnswers) {
  ZYLCXEdge* const mineCell = body->CreateEdgeInContainer();
  ZYLCXEdge* const limitCell = body->CreateEdgeInContainer();
  std::unique_ptr<IE> mine = Make(0, 1, mineCell, 1);
  std::unique_ptr<IE> limit = Make(2, 3, limitCell, 1);
  std::unique_ptr<IE> reversed = Make(3, 2, limitCell, -1);  // the same run, the other way
  auto standing = std::make_unique<ZYLSubdConfusionLimitEdge>(curve, points[2], points[3]);
  standing->SetLimit(limit.get());
  standing->SetOriVsClass(1);
  ASSERT_EQ(standing->RetrieveClass(), limitCell);
  ASSERT_EQ(RaisedId([&] { mine->UpdateClassAndOri(standing.get(), ZYLSubdFalse); }), 0u);
  EXPECT_EQ(mine->GetOriVsClass(), 1);
  EXPECT_EQ(standing->GetOriVsClass(), -1);
  EXPECT_EQ(limit->GetOriVsClass(), -1);
  EXPECT_EQ(reversed->GetOriVsClass(), 1);
  EXPECT_EQ(standing->RetrieveOriVsLimit(), ZYLSubdTrue);
  EXPECT_EQ(limit->GetClass(), mineCell);
  EXPECT_EQ(reversed->GetClass(), mineCell);
  ZYLCXBody::CheckActivation();
  standing->SetLimit(nullptr);
}

}  // namespace

// An intersection vertex goes where its location on the edge says: into
// the start or end bounding vertex, or into the edge itself.
TEST_F(SubdEdgeInterLinksTest, FullLinkFollowsTheLocation) {
  struct Row {
    ZYLSubdLocationOnSupport location;
    int container;  // 0 start vertex, 1 end vertex, 2 the edge, -1 refused
  } rows[] = {{ZYLSubdLocationStart, 0},   {ZYLSubdLocationEnd, 1},         {ZYLSubdLocationInside, 2},
              {ZYLSubdLocationOutside, -1}, {ZYLSubdLocationNoGeometry, -1}};
  for (const Row& row : rows) {
    std::unique_ptr<IE> edge = Make(0, 1, nullptr, 1);
    auto vertex = std::make_unique<ZYLSubdIntersectionVertex>(points[2]);
    vertex->SetLocationVsEdgeRelimitedSupport(row.location);
    ZYLSubdOccurence* holders[3] = {edge->GetStart(), edge->GetEnd(), edge.get()};
    if (row.container < 0) {
      EXPECT_EQ(RaisedId([&] { vertex->SetFullLink(edge.get()); }), ZYLSubdErrAbort) << row.location;
      EXPECT_EQ(vertex->GetContainer(), nullptr) << row.location;
      continue;
    }
    vertex->SetFullLink(edge.get());
    EXPECT_EQ(vertex->GetContainer(), holders[row.container]) << row.location;
    if (row.container == 2) {
      EXPECT_EQ(edge->GetLowerDimContentsCount(), 1) << row.location;
      edge->UnlinkLowerDimContent(vertex.get());
    } else {
      EXPECT_EQ(holders[row.container]->GetIsoDimContentsCount(), 1) << row.location;
      holders[row.container]->UnlinkIsoDimContent(vertex.get());
    }
  }
  ZYLSubdIntersectionVertex alone(points[2]);
  alone.SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationStart);
  EXPECT_EQ(RaisedId([&] { alone.SetFullLink(nullptr); }), ZYLSubdErrAbort);
  ZYLSubdEdge bare;
  EXPECT_EQ(RaisedId([&] { alone.SetFullLink(&bare); }), ZYLSubdErrAbort);
  EXPECT_EQ(alone.GetContainer(), nullptr);
}

// An edge with material on the side of its direction.
class SubdEdgeInterLinksSided : public ZYLSubdEdge {
 public:
  using ZYLSubdEdge::ZYLSubdEdge;
  ZYLSubdBoolean RetrieveOriVsMaterial() override { return ZYLSubdTrue; }
};

// Two edges on lines of one plane that overlap from x = 1 to x = 2: asked
// from the pair of vertices at x = 1, the edge computes the common stretch
// up to its end, where a pair of vertices closes it, and two linked
// confused edges of one class stand for it. The closing vertex lies on the
// end of the edge asked, its twin inside the other edge, which goes on to
// x = 3.
TEST_F(SubdEdgeInterLinksTest, ConfusionComputedOnTheEdgeAsked) {
  ZYLSubdParametersScope run(&factory);
  run.Get().SetActiveBody(body);
  ZYLPCurve* lineA = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(2, 0));
  ZYLPCurve* lineB = factory.CreatePLine(plane, ZYLSurParam(1, 0), ZYLSurParam(3, 0));
  ZYLSimCurve* curveA = factory.CreateSimCurve(lineA);
  ZYLSimCurve* curveB = factory.CreateSimCurve(lineB);
  auto at = [&](ZYLSimCurve* c, double t) { return factory.CreatePointOnEdgeCurve(c, ZYLCrvParam(t)); };
  // Parameters run over [0, length].
  ZYLPointOnEdgeCurve* a0 = at(curveA, 1);
  ZYLPointOnEdgeCurve* a1 = at(curveA, 2);
  ZYLPointOnEdgeCurve* b0 = at(curveB, 0);
  ZYLPointOnEdgeCurve* b1 = at(curveB, 2);
  auto edgeA = std::make_unique<SubdEdgeInterLinksSided>(curveA, at(curveA, 0), a1);
  auto edgeB = std::make_unique<SubdEdgeInterLinksSided>(curveB, b0, b1);
  std::unique_ptr<ZYLSubdIntersectionVertex> start(ZYLSubdVertex::CreateNonZeroIntersectionVertices(
      a0, b0, curveA, curveB, ZYLSubdLocationInside, ZYLSubdLocationStart));
  std::unique_ptr<ZYLSubdIntersectionVertex> startTwin(start->GetInter());
  ZYLSubdIntersectionVertex* end = nullptr;
  ZYLPointOnEdgeCurve *d1 = nullptr, *d2 = nullptr;
  ZYLSubdBoolean found = ZYLSubdUnset;
  ZYLSubdBoolean answer = ZYLSubdUnset;
  const char* kind = nullptr;
  ASSERT_EQ(RaisedId(
                [&] {
                  answer = edgeA->ConfusionIsCalculatedOnEdge(edgeB.get(), a0, a1, b0, b1, start.get(),
                                                              ZYLSubdConfusionLimitMinusMinus, end, d1, d2, found);
                },
                &kind),
            0u)
      << (kind ? kind : "");
  ASSERT_EQ(answer, ZYLSubdTrue) << d1 << " " << d2;
  EXPECT_EQ(found, ZYLSubdTrue);
  ASSERT_NE(end, nullptr);
  ASSERT_NE(end->GetInter(), nullptr);
  EXPECT_EQ(end->GetContainer(), edgeA->GetEnd());
  EXPECT_EQ(end->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationEnd);
  EXPECT_EQ(end->GetInter()->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
  EXPECT_EQ(end->GetInter()->GetContainer(), edgeB.get());
  ASSERT_EQ(edgeA->GetIsoDimContentsCount(), 1);
  ASSERT_EQ(edgeB->GetIsoDimContentsCount(), 1);
  auto* k1 = dynamic_cast<ZYLSubdEdge*>((*edgeA->GetIsoDimContents())[0]);
  auto* k2 = dynamic_cast<ZYLSubdEdge*>((*edgeB->GetIsoDimContents())[0]);
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(k1->GetConfusedEdge(), k2);
  EXPECT_NE(k1->GetClass(), nullptr);
  EXPECT_EQ(k1->GetClass(), k2->GetClass());
  EXPECT_EQ(k1->RetrieveConfusionRelativeOri(), ZYLSubdTrue);
  // What the computation made is the caller's: the confused edges (the
  // first takes its partner along), then the end's twin pair.
  auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(k1);
  ASSERT_NE(confused, nullptr);
  confused->Destroy(nullptr);
  delete confused;
  for (ZYLSubdIntersectionVertex* v : {end->GetInter(), end}) {
    v->Isolate();
    delete v;
  }
}

// Two linked intersection edges along one curve of the plane, of one new
// concrete edge on the edge curve, journalled as created from the face.
TEST_F(SubdEdgeInterLinksTest, LinkedIntersectionEdgesShareANewClass) {
  ZYLSubdParametersScope run(&factory);
  run.Get().SetActiveBody(body);
  ZYLKRNJournalList journal;
  run.Get().SetJournal(&journal);
  run.Get().SetEdgeJournalling(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] {
              ZYLSubdEdge::CreateLinkedIntersectionEdges(pline, nullptr, curve, ZYLSignUnknown, ZYLSignUnknown,
                                                         ZYLCrossingUnknown, ZYLCrossingUnknown, nullptr, nullptr);
            }),
            ZYLSubdErrAbort);
  std::unique_ptr<IE> first(ZYLSubdEdge::CreateLinkedIntersectionEdges(
      pline, pline, curve, ZYLSignUnknown, ZYLSignUnknown, ZYLCrossingUnknown, ZYLCrossingUnknown, nullptr, nullptr));
  ASSERT_NE(first, nullptr);
  std::unique_ptr<IE> second(first->GetInter());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInter(), first.get());
  auto* cell = dynamic_cast<ZYLCXEdge*>(first->GetClass());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(second->GetClass(), cell);
  EXPECT_EQ(cell->GetCurve(nullptr), curve);
  EXPECT_EQ(first->GetOriVsClass(), ZYLSubdTrue);
  EXPECT_EQ(second->GetOriVsClass(), ZYLSubdTrue);
  EXPECT_EQ(first->GetTopoStatus(), ZYLSubdTopoNotRedressed);
  EXPECT_EQ(first->GetGeometricCrossing(), ZYLCrossingUnknown);
  // Both run between the same two points, the curve's limits.
  EXPECT_EQ(Start(first.get()), Start(second.get()));
  EXPECT_EQ(End(first.get()), End(second.get()));
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
  // A pair with a class cannot be given another.
  EXPECT_EQ(RaisedId([&] { first->BuildClass(curve, 1, nullptr, nullptr); }), ZYLSubdErrAbort);
  ZYLCXBody::CheckActivation();
  second->SetInter(nullptr);
  first->SetInter(nullptr);
}
