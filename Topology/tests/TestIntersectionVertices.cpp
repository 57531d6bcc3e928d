// Intersection vertices on the unit cube: hand-made twins inside and at
// the ends of the cube's edges, their signs, report cycles, confusion
// limits, life cycle, lying-on, streamed containers and macro points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCircle.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLTopologyErrors.h"

namespace {

using IV = ZYLSubdIntersectionVertex;

std::string SignsOf(const IV& v) {
  std::string text;
  for (ZYLSubdSign s : {v.GetBeforeVsBefore(), v.GetBeforeVsAfter(), v.GetAfterVsBefore(), v.GetAfterVsAfter()})
    text += ZYLSubdSignName(s);
  return text;
}

class IntersectionVertexTest : public CubeTest {
 protected:
  IntersectionVertexTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
  }
  // The use of cube edge k in the first face's loop.
  ZYLSubdBoundingEdge* Use(int k) { return cube->loops[0]->RetrieveEdge(k); }
  // A vertex inside use at parameter t of its edge's curve.
  IV* Inside(ZYLSubdBoundingEdge* use, double t) {
    auto* edge = static_cast<ZYLCXEdge*>(use->GetClass());
    ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
    IV* v = IV::CreateNonZero(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), curve, ZYLSubdLocationInside);
    use->LinkLowerDimContent(v);
    return v;
  }
  // A twin pair with geometric signs and crossing 1, both inside edges.
  void Twins(IV*& a, IV*& b, int signA, int signB) {
    a = Inside(Use(0), 0.5);
    b = Inside(Use(1), 0.5);
    a->SetInter(b);
    b->SetInter(a);
    for (IV* v : {a, b}) v->SetGeometricCrossing(ZYLCrossingTransversal);
    a->SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(signA));
    b->SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(signB));
  }
  void Delete(IV* v) {
    v->Isolate();
    delete v;
  }
  ZYLSubdParametersScope run;
};

TEST_F(IntersectionVertexTest, FreshVertexFieldsAndSixteenBitFlags) {
  IV v;
  EXPECT_EQ(v.LimitsConfusion(), ZYLSubdFalse);
  EXPECT_EQ(v.IsPointSolution(), ZYLSubdTrue);
  EXPECT_EQ(v.GetLeftLeftConfusionLimit(), run.Get().GetUnsetCLV());
  EXPECT_EQ(v.RetrieveLeftLeftConfusionLimit(), nullptr);
  EXPECT_EQ(v.GetStatus(), ZYLSubdIntersectionUnknown);
  EXPECT_EQ(SignsOf(v), "0000");
  const ZYLSubdBoolean stored[][2] = {{ZYLSubdTrue, ZYLSubdTrue},
                                      {ZYLSubdFalse, ZYLSubdFalse},
                                      {ZYLSubdUndetermined, ZYLSubdUndetermined},
                                      {static_cast<ZYLSubdBoolean>(7), ZYLSubdUnset}};
  for (const auto& s : stored) {
    v.SetMultiConfused(s[0]);
    v.SetFrom2DIntersection(s[0]);
    EXPECT_EQ(v.GetMultiConfused(), s[1]);
    EXPECT_EQ(v.GetFrom2DIntersection(), s[1]);
  }
  EXPECT_EQ(RaisedId([] { IV v; IV copy(v); }), ZYLSubdErrVirtualMethodCallIllegal);
}

TEST_F(IntersectionVertexTest, CreationSetsFeaturesOnce) {
  IV* v = Inside(Use(0), 0.25);
  EXPECT_EQ(v->GetStatus(), ZYLSubdIntersectionNonZero);
  EXPECT_EQ(v->GetTopoStatus(), ZYLSubdTopoNotRedressed);
  EXPECT_EQ(v->GetContainerDimension(), 1);
  EXPECT_EQ(v->GetIsoDimContainer(), ZYLSubdFalse);
  EXPECT_EQ(v->RetrieveContainerEdge(), Use(0));
  EXPECT_EQ(SignsOf(*v), "????");
  EXPECT_EQ(RaisedId([&] { v->SetFeatures(factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0)), nullptr,
                                          ZYLCrossingUnknown, ZYLSubdLocationInside, ZYLSubdIntersectionZero); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(v->GetStatus(), ZYLSubdIntersectionNonZero);
  // The point on the line, evaluated against the closed form.
  ZYLMathPoint p;
  v->Retrieve3DPoint(p);
  int k = 0;
  while (k < 12 && cube->edges[k] != Use(0)->GetClass()) ++k;
  ASSERT_LT(k, 12);
  const auto [a, b] = cube->ends[k];
  const ZYLMathPoint expected = Cube::Corner(a) + (Cube::Corner(b) - Cube::Corner(a)) * 0.25;
  EXPECT_NEAR((p - expected).Norm(), 0.0, 1e-12);
  Delete(v);
}

TEST_F(IntersectionVertexTest, PointOnACircleAgainstClosedForm) {
  ZYLCircle* circle = factory.CreateCircle(ZYLMathPoint(1, 2, 3), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2.0,
                                           ZYLCrvLimits(ZYLCrvParam(0), ZYLCrvParam(2 * M_PI)));
  ZYLEdgeCurve* curve = factory.CreateSimCurve(circle);
  for (double t : {0.0, M_PI / 3, 3.0}) {
    IV v;
    v.SetFeatures(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), curve, ZYLCrossingUnknown,
                  ZYLSubdLocationInside, ZYLSubdIntersectionZero);
    ZYLMathPoint p;
    v.Retrieve3DPoint(p);
    EXPECT_NEAR((p - ZYLMathPoint(1 + 2 * std::cos(t), 2 + 2 * std::sin(t), 3)).Norm(), 0.0, 1e-9) << t;
  }
}

TEST_F(IntersectionVertexTest, SignsOfTwinPairs) {
  struct Case {
    const char* name;
    int signA, signB;
    ZYLSubdBoolean redressA, redressB;
    const char* expectA;
    const char* expectB;
  };
  const Case cases[] = {
      {"interior crossing", 1, 2, ZYLSubdTrue, ZYLSubdTrue, "++++", "----"},
      {"one edge against its material", 1, 2, ZYLSubdFalse, ZYLSubdTrue, "----", "++++"},
      {"both against", 1, 2, ZYLSubdFalse, ZYLSubdFalse, "++++", "----"},
  };
  for (const Case& c : cases) {
    IV* a = nullptr;
    IV* b = nullptr;
    Twins(a, b, c.signA, c.signB);
    a->ValuateSigns();
    EXPECT_EQ(SignsOf(*a), "++++") << c.name;
    EXPECT_EQ(SignsOf(*b), "----") << c.name;
    a->RedressSignsVsTopo(c.redressA, c.redressB);
    EXPECT_EQ(SignsOf(*a), c.expectA) << c.name;
    EXPECT_EQ(SignsOf(*b), c.expectB) << c.name;
    Delete(a);
    Delete(b);
  }
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  a->ValuateSigns();
  // "+" before and after on a crossing: inside then outside.
  EXPECT_EQ(a->RetrieveBeforePosition(), ZYLSubdPosIn);
  EXPECT_EQ(a->RetrieveAfterPosition(), ZYLSubdPosOut);
  EXPECT_EQ(a->RetrieveCrossing(), ZYLSubdTrue);
  // A crossing signature has nothing to invert.
  a->InvertCrossing();
  EXPECT_EQ(SignsOf(*a), "++++");
  // A signature out of the platform's range, a stored sign out of range.
  a->SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(7));
  EXPECT_EQ(RaisedId([&] { a->ValuateSigns(); }), 0x20008u);
  EXPECT_EQ(RaisedId([&] { a->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, static_cast<ZYLSubdSign>(9),
                                       ZYLSubdSignPlus); }),
            0x20008u);
  EXPECT_EQ(SignsOf(*a), "++++");
  EXPECT_EQ(RaisedId([&] { a->RedressSignsVsTopo(ZYLSubdUnset, ZYLSubdTrue); }), ZYLSubdErrAbort);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexTest, SignsAtAnEdgeEnd) {
  // This vertex on the start bounding vertex of its edge (order -1), its
  // twin inside an edge (3): the after slots of this vertex, the slots
  // after-of-twin of the twin.
  ZYLSubdBoundingEdge* use = Use(0);
  IV* a = new IV();
  use->GetStartVertex()->LinkIsoDimContent(a);
  IV* b = Inside(Use(2), 0.5);
  a->SetInter(b);
  b->SetInter(a);
  for (IV* v : {a, b}) {
    v->SetGeometricCrossing(ZYLCrossingTransversal);
    v->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  }
  a->SetGeometricSign(ZYLPCrvSignLeftward);
  b->SetGeometricSign(ZYLPCrvSignRightward);
  const bool startOfItsEdge = use->GetStartVertex() == use->GetStartVertex()->GetEdge()->GetStartVertex();
  ASSERT_TRUE(startOfItsEdge);
  EXPECT_EQ(a->TopologicalEdgePosition(), ZYLSubdOrderAfter);
  a->ValuateSigns();
  EXPECT_EQ(SignsOf(*a), "??++");
  EXPECT_EQ(SignsOf(*b), "?-?-");
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexTest, ReadaptAndAbsorbSigns) {
  struct Case {
    const char* before;
    const char* after;  // null: refused, signs kept
  };
  const auto parse = [](const char* text, ZYLSubdSign out[4]) {
    for (int i = 0; i < 4; ++i)
      out[i] = text[i] == '+' ? ZYLSubdSignPlus : text[i] == '-' ? ZYLSubdSignMinus : text[i] == '0' ? ZYLSubdSignNone
                                                                                                      : ZYLSubdSignUnknown;
  };
  const Case cases[] = {{"?+?+", "?+++"}, {"+?0+", "++++"}, {"????", "????"}, {"00?0", "????"}, {"+-??", nullptr}};
  for (const Case& c : cases) {
    IV v;
    ZYLSubdSign s[4];
    parse(c.before, s);
    v.SetSigns(s[0], s[1], s[2], s[3]);
    const uint32_t raised = RaisedId([&] { v.ReadaptSigns(); });
    EXPECT_EQ(raised, c.after ? 0u : uint32_t{ZYLSubdErrAbort}) << c.before;
    EXPECT_EQ(SignsOf(v), c.after ? c.after : c.before) << c.before;
  }
  IV a, b;
  a.SetSigns(ZYLSubdSignUnknown, ZYLSubdSignPlus, ZYLSubdSignUnknown, ZYLSubdSignMinus);
  b.SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  a.AbsorbSigns(&b);
  EXPECT_EQ(SignsOf(a), "++?-");
  b.SetSigns(ZYLSubdSignMinus, ZYLSubdSignMinus, ZYLSubdSignMinus, ZYLSubdSignMinus);
  EXPECT_EQ(RaisedId([&] { a.AbsorbSigns(&b); }), ZYLSubdErrAbort);
  EXPECT_EQ(SignsOf(a), "++?-");
}

TEST_F(IntersectionVertexTest, ReportCyclesMergeAndLeave) {
  IV v[5];
  v[0].AddReport(&v[1]);
  EXPECT_EQ(v[0].GetReport(), &v[1]);
  EXPECT_EQ(v[1].GetReport(), &v[0]);
  v[2].AddReport(&v[3]);
  v[2].AddReport(&v[0]);  // two cycles of two become one of four
  int n = 1;
  for (IV* at = v[2].GetReport(); at != &v[2]; at = at->GetReport()) ++n;
  EXPECT_EQ(n, 4);
  v[4].AddReport(&v[3]);  // a lone vertex joins
  n = 1;
  for (IV* at = v[4].GetReport(); at != &v[4]; at = at->GetReport()) ++n;
  EXPECT_EQ(n, 5);
  EXPECT_EQ(RaisedId([&] { v[0].AddReport(&v[0]); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { v[0].SetReport(&v[0]); }), ZYLSubdErrAbort);
  for (IV& at : v) at.RemoveReport();
  for (IV& at : v) EXPECT_EQ(at.IsReported(), ZYLSubdFalse);
  IV a, b;
  a.AddReport(&b);
  b.RemoveReport();  // a cycle of two leaves both out
  EXPECT_EQ(a.IsReported(), ZYLSubdFalse);
  EXPECT_EQ(b.IsReported(), ZYLSubdFalse);
  // The report on an edge is never the vertex asked.
  IV* x = Inside(Use(0), 0.3);
  IV* y = Inside(Use(1), 0.3);
  x->AddReport(y);
  EXPECT_EQ(x->GetReport(static_cast<ZYLSubdEdge*>(Use(1))), y);
  EXPECT_EQ(x->GetReport(static_cast<ZYLSubdEdge*>(Use(0))), nullptr);
  Delete(x);
  EXPECT_EQ(y->IsReported(), ZYLSubdFalse);
  Delete(y);
}

TEST_F(IntersectionVertexTest, ConfusionLimitSlots) {
  IV v;
  ZYLSubdConfusionLimitVertex limits[4];
  const ZYLSubdConfusionLimitType expected[] = {ZYLSubdConfusionLimitMinusMinus, ZYLSubdConfusionLimitMinusPlus,
                                                ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitPlusPlus};
  for (int i = 0; i < 4; ++i) {
    const ZYLSubdConfusionLimitType free = v.FindFreeType();
    EXPECT_EQ(free, expected[i]);
    v.LinkConfusionLimitVertexFromType(free, &limits[i]);
    EXPECT_EQ(limits[i].GetLimit(), &v);
    EXPECT_EQ(v.RetrieveLimitType(&limits[i]), free);
  }
  EXPECT_EQ(v.FindFreeType(), ZYLSubdConfusionLimitUnset);
  EXPECT_EQ(v.LimitsConfusion(), ZYLSubdTrue);
  EXPECT_EQ(v.IsPointSolution(), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { v.GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitUnset); }), ZYLSubdErrAbort);
  // Absorbing a vertex whose limit lands on a held slot moves nothing.
  IV other;
  ZYLSubdConfusionLimitVertex extra[2];
  other.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &extra[0]);
  IV target;
  ZYLSubdConfusionLimitVertex held;
  target.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &held);
  other.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus, &extra[1]);
  EXPECT_EQ(target.AbsorbConfusionLimit(&other), ZYLSubdStatusKept);
  EXPECT_EQ(other.RetrieveLeftLeftConfusionLimit(), &extra[0]);
  EXPECT_EQ(other.RetrieveRightRightConfusionLimit(), &extra[1]);
  EXPECT_EQ(target.RetrieveRightRightConfusionLimit(), nullptr);
  EXPECT_EQ(extra[1].GetLimit(), &other);
  target.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
  EXPECT_EQ(target.AbsorbConfusionLimit(&other), ZYLSubdStatusReplaced);
  EXPECT_EQ(target.RetrieveLeftLeftConfusionLimit(), &extra[0]);
  EXPECT_EQ(extra[1].GetLimit(), &target);
  EXPECT_EQ(other.LimitsConfusion(), ZYLSubdFalse);
  // Redressing against one orientation exchanges left and right of the
  // first word; the limit vertex keeps its geometric type (its side on its
  // own edge).
  v.RedressConfusionLimitsVsTopo(ZYLSubdFalse, ZYLSubdTrue);
  EXPECT_EQ(v.RetrieveLeftLeftConfusionLimit(), &limits[1]);  // was RightLeft
  EXPECT_EQ(v.RetrieveLimitType(&limits[1]), ZYLSubdConfusionLimitPlusPlus);
  EXPECT_EQ(limits[1].GetGeometricType(), ZYLSubdConfusionLimitMinusPlus);
  for (int t = 0; t < 4; ++t) v.UnlinkConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t));
  target.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
  target.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus);
}

TEST_F(IntersectionVertexTest, LinkingByOrientationKeepsAGeometricTypeAndAStrangerHasNoType) {
  IV v;
  ZYLSubdConfusionLimitVertex limits[4];
  limits[0].SetGeometricType(ZYLSubdConfusionLimitMinusMinus);
  // (vertex, left or right, orientation, slot, geometric type afterwards)
  struct Case {
    bool left;
    ZYLSubdBoolean orientation;
    ZYLSubdConfusionLimitType slot;
    ZYLSubdConfusionLimitType type;
  } cases[] = {{true, ZYLSubdTrue, ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitMinusMinus},
               {true, ZYLSubdFalse, ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitPlusMinus},
               {false, ZYLSubdTrue, ZYLSubdConfusionLimitMinusPlus, ZYLSubdConfusionLimitMinusPlus},
               {false, ZYLSubdFalse, ZYLSubdConfusionLimitMinusMinus, ZYLSubdConfusionLimitMinusMinus}};
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    if (c.left)
      v.LinkLeftConfusionLimit(&limits[i], c.orientation);
    else
      v.LinkRightConfusionLimit(&limits[i], c.orientation);
    EXPECT_EQ(v.GetConfusionLimitVertexFromType(c.slot), &limits[i]) << i;
    EXPECT_EQ(limits[i].GetGeometricType(), c.type) << i;
    EXPECT_EQ(limits[i].GetLimit(), &v);
    EXPECT_EQ(v.RetrieveLimitType(&limits[i]), c.slot);
  }
  ZYLSubdConfusionLimitVertex stranger;
  EXPECT_EQ(RaisedId([&] { v.RetrieveLimitType(&stranger); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { v.RetrieveLimitType(nullptr); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { v.LinkLeftConfusionLimit(&stranger, ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(stranger.GetLimit(), nullptr);
  for (int t = 0; t < 4; ++t) v.UnlinkConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t));
  // An empty slot has nothing to unlink; no type, nothing to do.
  EXPECT_EQ(RaisedId([&] { v.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { v.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitUnset); }), 0u);
}

TEST_F(IntersectionVertexTest, GeometricalLimitsOfTheConfusionsOnTheContainerEdge) {
  IV* v = Inside(Use(0), 0.5);
  ZYLSubdEdge here, elsewhere;
  here.SetContainer(Use(0));
  elsewhere.SetContainer(Use(1));
  ZYLSubdConfusionLimitVertex limits[4];
  ZYLSubdEdge* edges[] = {&here, &here, &elsewhere, &here};
  for (int t = 0; t < 4; ++t) {
    limits[t].SetEdge(edges[t]);
    v->LinkConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t), &limits[t]);
  }
  ZYLSubdConfusionLimitVertex* first = &limits[2];
  ZYLSubdConfusionLimitVertex* second = &limits[2];
  v->RetrieveGeometricalLeftLimits(first, second);
  EXPECT_EQ(first, &limits[1]);
  EXPECT_EQ(second, &limits[0]);
  // RightLeft's confused edge lies on another edge: only RightRight counts.
  v->RetrieveGeometricalRightLimits(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, &limits[3]);
  // A limit of no geometric type on the container is an inconsistency.
  limits[3].SetOriVsEdge(ZYLSubdFalse);
  limits[3].SetGeometricType(ZYLSubdConfusionLimitUnset);
  EXPECT_EQ(RaisedId([&] { v->RetrieveGeometricalRightLimits(first, second); }), ZYLSubdErrAbort);
  for (int t = 0; t < 4; ++t) {
    v->UnlinkConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t));
    limits[t].SetEdge(nullptr);
  }
  Delete(v);
}

// An edge running against the material has its vertices' slots redressed;
// the cut of that edge still gives each piece the confused edge on its own
// side: the start of a confused edge ending on the piece before the vertex
// stays a left limit, its end a right one, whatever slot holds them.
TEST_F(IntersectionVertexTest, RedressedSlotsKeepTheSidesTheCutReads) {
  IV* v = Inside(Use(0), 0.5);
  ZYLSubdEdge here;
  here.SetContainer(Use(0));
  struct Case {
    ZYLSubdBoolean side;  // the limit vertex's orientation versus its edge
    ZYLSubdBoolean material;
    ZYLSubdBoolean twinMaterial;
    bool right;  // geometrically on the right of v
  } cases[] = {{ZYLSubdTrue, ZYLSubdFalse, ZYLSubdTrue, false},  {ZYLSubdFalse, ZYLSubdFalse, ZYLSubdTrue, true},
               {ZYLSubdTrue, ZYLSubdTrue, ZYLSubdFalse, false},  {ZYLSubdFalse, ZYLSubdTrue, ZYLSubdFalse, true},
               {ZYLSubdFalse, ZYLSubdFalse, ZYLSubdFalse, true}, {ZYLSubdTrue, ZYLSubdFalse, ZYLSubdFalse, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " material " << c.material << "/" << c.twinMaterial);
    ZYLSubdConfusionLimitVertex limit;
    limit.SetEdge(&here);
    limit.SetOriVsEdge(c.side);
    if (c.side == ZYLSubdTrue)
      v->LinkLeftConfusionLimit(&limit, ZYLSubdTrue);
    else
      v->LinkRightConfusionLimit(&limit, ZYLSubdFalse);
    const ZYLSubdConfusionLimitType type = limit.GetGeometricType();
    v->RedressConfusionLimitsVsTopo(c.material, c.twinMaterial);
    EXPECT_NE(v->RetrieveLimitType(&limit), type);
    EXPECT_EQ(limit.GetGeometricType(), type);
    ZYLSubdConfusionLimitVertex* left[2] = {};
    ZYLSubdConfusionLimitVertex* right[2] = {};
    v->RetrieveGeometricalLeftLimits(left[0], left[1]);
    v->RetrieveGeometricalRightLimits(right[0], right[1]);
    EXPECT_EQ(right[0] == &limit || right[1] == &limit, c.right);
    EXPECT_EQ(left[0] == &limit || left[1] == &limit, !c.right);
    // Redressed again the same way, the slot is back.
    v->RedressConfusionLimitsVsTopo(c.material, c.twinMaterial);
    EXPECT_EQ(v->RetrieveLimitType(&limit), type);
    v->UnlinkConfusionLimitVertexFromType(type);
    limit.SetEdge(nullptr);
  }
  Delete(v);
}

TEST_F(IntersectionVertexTest, NonZeroAbsorptionChecksEverySlotThenGivesTheConfusedEdgesTheirPoint) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  IV other;
  ZYLSubdEdge confused;
  ZYLSubdConfusionLimitVertex limit, held;
  limit.SetEdge(&confused);
  // A vertex of another status is refused.
  other.SetStatus(ZYLSubdIntersectionZero);
  EXPECT_EQ(RaisedId([&] { a->AbsorbNonZeroConfusionLimit(&other); }), ZYLSubdErrAbort);
  other.SetStatus(ZYLSubdIntersectionNonZero);
  // Nothing known on the other side: nothing to do.
  EXPECT_EQ(RaisedId([&] { a->AbsorbNonZeroConfusionLimit(&other); }), 0u);
  // A slot known to be empty there, or a slot held here, is refused.
  other.SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus, nullptr);
  EXPECT_EQ(RaisedId([&] { a->AbsorbNonZeroConfusionLimit(&other); }), ZYLSubdErrAbort);
  other.SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus, run.Get().GetUnsetCLV());
  other.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, &limit);
  a->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, &held);
  EXPECT_EQ(RaisedId([&] { a->AbsorbNonZeroConfusionLimit(&other); }), ZYLSubdErrAbort);
  a->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus);
  // A movable limit must bound a confused edge, which takes the twin's
  // point as its minimum-distance point: a plain edge moves nothing.
  a->SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, run.Get().GetUnsetCLV());
  EXPECT_EQ(RaisedId([&] { a->AbsorbNonZeroConfusionLimit(&other); }), ZYLSubdErrAbort);
  EXPECT_EQ(other.RetrieveLeftRightConfusionLimit(), &limit);
  EXPECT_EQ(limit.GetLimit(), &other);
  EXPECT_EQ(a->RetrieveLeftRightConfusionLimit(), nullptr);
  ZYLSubdConfusedEdge onEdge;
  limit.SetEdge(&onEdge);
  EXPECT_EQ(RaisedId([&] { a->AbsorbNonZeroConfusionLimit(&other); }), 0u);
  EXPECT_EQ(a->RetrieveLeftRightConfusionLimit(), &limit);
  EXPECT_EQ(limit.GetLimit(), a);
  EXPECT_EQ(other.RetrieveLeftRightConfusionLimit(), nullptr);
  EXPECT_EQ(onEdge.GetMinimumDistancePoint(), b->ReturnPOEC());
  a->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus);
  limit.SetEdge(nullptr);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexTest, AbsorptionAlongAWire) {
  ZYLSubdArrayOccurenceP results;
  ZYLSubdConfusionLimitVertex limits[2];
  IV* a = Inside(Use(0), 0.5);
  IV* at = Inside(Use(1), 0.5);
  IV* v = Inside(Use(0), 0.5);
  IV* vt = Inside(Use(1), 0.5);
  a->SetInter(at);
  at->SetInter(a);
  v->SetInter(vt);
  vt->SetInter(v);
  // Without class, or its own twin: refused, nothing changed.
  EXPECT_EQ(RaisedId([&] { a->AbsorbFromWire(v); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { a->AbsorbFromWire(at); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetInter(), at);
  for (IV* x : {a, v}) x->SetClass(cube->vertices[0]);
  a->SetSigns(ZYLSubdSignPlus, ZYLSubdSignUnknown, ZYLSubdSignPlus, ZYLSubdSignUnknown);
  at->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus);
  // Signs in conflict: refused, every sign as it was.
  v->SetSigns(ZYLSubdSignMinus, ZYLSubdSignMinus, ZYLSubdSignUnknown, ZYLSubdSignMinus);
  EXPECT_EQ(RaisedId([&] { a->AbsorbFromWire(v); }), ZYLSubdErrAbort);
  EXPECT_EQ(SignsOf(*a), "+?+?");
  EXPECT_EQ(SignsOf(*v), "--?-");
  EXPECT_NE(v->GetInter(), nullptr);
  // Other limits a confusion: this vertex takes it and leaves the results;
  // other's twin, which limits nothing, goes.
  v->SetSigns(ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignUnknown, ZYLSubdSignMinus);
  v->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus, &limits[0]);
  results.Add(a);
  results.Add(at);
  run.Get().SetInterTopoResult(&results);
  EXPECT_EQ(a->AbsorbFromWire(v), ZYLSubdStatusReplaced);
  run.Get().SetInterTopoResult(nullptr);
  EXPECT_EQ(SignsOf(*a), "+-+-");
  EXPECT_EQ(SignsOf(*at), "????");
  EXPECT_EQ(a->RetrieveRightRightConfusionLimit(), &limits[0]);
  EXPECT_EQ(limits[0].GetLimit(), a);
  EXPECT_EQ(results.Find(a), -1);
  EXPECT_EQ(results.Find(at), 0);
  EXPECT_EQ(v->GetInter(), nullptr);  // its twin was deleted (LeakSanitizer)
  EXPECT_EQ(a->GetInter(), at);
  // A conflict answers 1; a twin without partner is deleted.
  v->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus, &limits[1]);
  EXPECT_EQ(a->AbsorbFromWire(v), ZYLSubdStatusKept);
  EXPECT_EQ(limits[1].GetLimit(), v);
  EXPECT_EQ(a->GetInter(), nullptr);
  a->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus);
  v->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus);
  for (IV* x : {a, v}) {
    x->SetClass(nullptr);
    Delete(x);
  }
}

TEST_F(IntersectionVertexTest, UnlinkOppositeAndClearingOfConfusionZones) {
  ZYLSubdConfusionLimitVertex limits[3];
  ZYLSubdBoundingVertex ends[2];
  IV v;
  v.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &limits[0]);
  EXPECT_EQ(v.RetrieveOppositeConfusionLimitVertex(&limits[0]), nullptr);
  v.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus, &limits[1]);
  EXPECT_EQ(v.RetrieveOppositeConfusionLimitVertex(&limits[0]), &limits[1]);
  v.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, &limits[2]);
  EXPECT_EQ(RaisedId([&] { v.RetrieveOppositeConfusionLimitVertex(&limits[0]); }), ZYLSubdErrAbort);
  // Unlinking drops the limit and the bounding vertex on both sides.
  v.SetLeft(&ends[0]);
  ends[0].SetInter(&v);
  v.UnlinkFrom(&limits[2], &ends[0]);
  EXPECT_EQ(v.GetLeftRightConfusionLimit(), nullptr);
  EXPECT_EQ(limits[2].GetLimit(), nullptr);
  EXPECT_EQ(v.GetLeft(), nullptr);
  EXPECT_EQ(ends[0].GetInter(), nullptr);
  EXPECT_EQ(RaisedId([&] { v.UnlinkFrom(&limits[2], nullptr); }), ZYLSubdErrAbort);
  // Only unset slots become null.
  v.ResetConfusionZone();
  EXPECT_EQ(v.GetRightLeftConfusionLimit(), nullptr);
  EXPECT_EQ(v.GetLeftLeftConfusionLimit(), &limits[0]);
  for (int t : {0, 3}) v.UnlinkConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t));

  // Which slots of a vertex and of its twin a location pair clears:
  // bit t of the masks for slot t.
  struct Case {
    ZYLSubdLocationOnSupport mine, its;
    int cleared, twinCleared;
  };
  const Case cases[] = {
      {ZYLSubdLocationStart, ZYLSubdLocationInside, 0b0011, 0b0101},
      {ZYLSubdLocationEnd, ZYLSubdLocationStart, 0b0100, 0b0010},
      {ZYLSubdLocationInside, ZYLSubdLocationInside, 0b1111, 0b1111},
      {ZYLSubdLocationEnd, ZYLSubdLocationEnd, 0b1000, 0b1000},
  };
  for (const Case& c : cases) {
    IV a, b;
    a.SetLocationVsEdgeRelimitedSupport(c.mine);
    b.SetLocationVsEdgeRelimitedSupport(c.its);
    a.SetInter(&b);
    b.SetInter(&a);
    a.SetNullConfusionZone();
    for (int t = 0; t < 4; ++t) {
      const auto type = static_cast<ZYLSubdConfusionLimitType>(t);
      EXPECT_EQ(a.GetConfusionLimitVertexFromType(type) == nullptr, ((c.cleared >> t) & 1) != 0) << c.mine << c.its << t;
      EXPECT_EQ(b.GetConfusionLimitVertexFromType(type) == nullptr, ((c.twinCleared >> t) & 1) != 0)
          << c.mine << c.its << t;
    }
  }
  IV a, b;
  a.SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationOutside);
  b.SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
  EXPECT_EQ(RaisedId([&] { a.SetNullConfusionZone(); }), ZYLSubdErrAbort);  // no twin
  a.SetInter(&b);
  b.SetInter(&a);
  EXPECT_EQ(RaisedId([&] { a.SetNullConfusionZone(); }), ZYLSubdErrAbort);
  EXPECT_EQ(b.GetLeftLeftConfusionLimit(), run.Get().GetUnsetCLV());
}

TEST_F(IntersectionVertexTest, AbsorptionOfConfusionLimitsAndLinks) {
  ZYLSubdConfusionLimitVertex limits[2];
  ZYLSubdBoundingVertex ends[4];
  // Zero absorption: what the other knows (vertex or null) moves onto
  // unset slots; a slot already known here refuses before anything moves.
  IV target;
  auto* other = new IV;
  other->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus, &limits[0]);
  other->SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, nullptr);
  target.SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, nullptr);
  EXPECT_EQ(RaisedId([&] { target.AbsorbZeroConfusionLimit(other); }), ZYLSubdErrAbort);
  EXPECT_EQ(other->RetrieveRightLeftConfusionLimit(), &limits[0]);
  EXPECT_EQ(target.GetRightLeftConfusionLimit(), run.Get().GetUnsetCLV());
  target.SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, run.Get().GetUnsetCLV());
  target.AbsorbConfusionLimitAndDelete(other);  // LeakSanitizer: other is gone
  EXPECT_EQ(target.RetrieveRightLeftConfusionLimit(), &limits[0]);
  EXPECT_EQ(limits[0].GetLimit(), &target);
  EXPECT_EQ(target.GetLeftRightConfusionLimit(), nullptr);
  EXPECT_EQ(target.GetLeftLeftConfusionLimit(), run.Get().GetUnsetCLV());
  target.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus);

  // Free links taken from the other vertex: its left, else its right.
  struct Case {
    int mineLeft, mineRight, itsLeft, itsRight;  // index into ends, -1 none
    int left, right;                             // afterwards
  };
  const Case cases[] = {
      {-1, -1, 2, 3, 2, 3}, {0, -1, 2, 3, 0, 2}, {-1, 1, -1, 3, 3, 1}, {0, 1, 2, 3, 0, 1}, {-1, -1, -1, -1, -1, -1},
  };
  const auto at = [&](int k) -> ZYLSubdBoundingVertex* { return k < 0 ? nullptr : &ends[k]; };
  for (const Case& c : cases) {
    IV mine, its;
    mine.SetLeft(at(c.mineLeft));
    mine.SetRight(at(c.mineRight));
    its.SetLeft(at(c.itsLeft));
    its.SetRight(at(c.itsRight));
    for (IV* v : {&mine, &its})
      for (ZYLSubdBoundingVertex* end : {v->GetLeft(), v->GetRight()})
        if (end) end->SetInter(v);
    mine.FillFreeLinks(&its);
    EXPECT_EQ(mine.GetLeft(), at(c.left));
    EXPECT_EQ(mine.GetRight(), at(c.right));
    for (ZYLSubdBoundingVertex* end : {mine.GetLeft(), mine.GetRight()})
      if (end) { EXPECT_EQ(end->GetInter(), &mine); }
    for (ZYLSubdBoundingVertex* end : {its.GetLeft(), its.GetRight()})
      if (end) { EXPECT_EQ(end->GetInter(), &its); }
    for (ZYLSubdBoundingVertex* end : {its.GetLeft(), its.GetRight()})
      if (end) { EXPECT_TRUE(end != mine.GetLeft() && end != mine.GetRight()); }
  }
  // Replacing the links: the given-up ones forget the vertex.
  {
    IV mine, its;
    mine.SetLeft(&ends[0]);
    ends[0].SetInter(&mine);
    its.SetRight(&ends[3]);
    ends[3].SetInter(&its);
    mine.UpdateDisconnectingLinks(&its);
    EXPECT_EQ(mine.GetLeft(), nullptr);
    EXPECT_EQ(mine.GetRight(), &ends[3]);
    EXPECT_EQ(ends[3].GetInter(), &mine);
    EXPECT_EQ(ends[0].GetInter(), nullptr);
    EXPECT_EQ(its.GetRight(), nullptr);
  }
  // Absorbing a confusion also fills the free links; a vertex that takes
  // links while it has a twin leaves it (the pair is unlinked on both
  // sides; vertices of no 2D intersection give the twin no point-solution
  // data).
  {
    IV mine, its, twin;
    its.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &limits[1]);
    its.SetLeft(&ends[2]);
    ends[2].SetInter(&its);
    for (IV* v : {&mine, &twin}) v->SetFrom2DIntersection(ZYLSubdFalse);
    mine.SetInter(&twin);
    twin.SetInter(&mine);
    EXPECT_EQ(mine.AbsorbConfusionLimit(&its), ZYLSubdStatusReplaced);
    EXPECT_EQ(mine.RetrieveLeftLeftConfusionLimit(), &limits[1]);
    EXPECT_EQ(mine.GetLeft(), &ends[2]);
    EXPECT_EQ(ends[2].GetInter(), &mine);
    EXPECT_EQ(mine.GetInter(), nullptr);
    EXPECT_EQ(twin.GetInter(), nullptr);
    EXPECT_EQ(twin.GetPointSolutionData(), nullptr);
    mine.UnlinkFrom(&limits[1], &ends[2]);
  }
  // The same for links replaced; with nothing to take, the twin stays.
  {
    IV mine, its, twin, lone;
    for (IV* v : {&mine, &twin}) v->SetFrom2DIntersection(ZYLSubdFalse);
    mine.SetInter(&twin);
    twin.SetInter(&mine);
    mine.UpdateDisconnectingLinks(&lone);
    EXPECT_EQ(mine.GetInter(), &twin);
    its.SetRight(&ends[3]);
    ends[3].SetInter(&its);
    mine.UpdateDisconnectingLinks(&its);
    EXPECT_EQ(mine.GetRight(), &ends[3]);
    EXPECT_EQ(ends[3].GetInter(), &mine);
    EXPECT_EQ(mine.GetInter(), nullptr);
    EXPECT_EQ(twin.GetInter(), nullptr);
    mine.SetRight(nullptr);
    ends[3].SetInter(nullptr);
  }
}

TEST_F(IntersectionVertexTest, AbsorbingARedundantPair) {
  ZYLSubdConfusionLimitVertex limits[2];
  ZYLSubdArrayOccurenceP results;
  IV a, at, v, vt;
  a.SetInter(&at);
  at.SetInter(&a);
  v.SetInter(&vt);
  vt.SetInter(&v);
  for (IV* x : {&a, &at, &v, &vt}) x->SetFrom2DIntersection(ZYLSubdFalse);  // no masking
  a.SetSigns(ZYLSubdSignPlus, ZYLSubdSignUnknown, ZYLSubdSignPlus, ZYLSubdSignUnknown);
  v.SetSigns(ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignUnknown, ZYLSubdSignMinus);
  vt.SetSigns(ZYLSubdSignMinus, ZYLSubdSignMinus, ZYLSubdSignMinus, ZYLSubdSignMinus);
  at.SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignPlus);
  // Twins' signs in conflict refuse before this vertex's signs change.
  EXPECT_EQ(RaisedId([&] { a.Absorb(&v); }), ZYLSubdErrAbort);
  EXPECT_EQ(SignsOf(a), "+?+?");
  at.SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  v.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, &limits[0]);
  vt.LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus, &limits[1]);
  // A twin's slot already known refuses before any sign or limit moves.
  at.SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus, nullptr);
  EXPECT_EQ(RaisedId([&] { a.Absorb(&v); }), ZYLSubdErrAbort);
  EXPECT_EQ(SignsOf(a), "+?+?");
  EXPECT_EQ(limits[0].GetLimit(), &v);
  at.SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus, run.Get().GetUnsetCLV());
  results.Add(&a);
  results.Add(&at);
  run.Get().SetInterTopoResult(&results);
  a.Absorb(&v);
  run.Get().SetInterTopoResult(nullptr);
  EXPECT_EQ(SignsOf(a), "+-+-");
  EXPECT_EQ(SignsOf(at), "----");
  EXPECT_EQ(a.RetrieveLeftRightConfusionLimit(), &limits[0]);
  EXPECT_EQ(at.RetrieveRightLeftConfusionLimit(), &limits[1]);
  EXPECT_EQ(limits[1].GetLimit(), &at);
  EXPECT_EQ(v.LimitsConfusion(), ZYLSubdFalse);
  EXPECT_EQ(results.Find(&a), -1);
  EXPECT_EQ(results.Find(&at), -1);
  IV lone;
  EXPECT_EQ(RaisedId([&] { a.Absorb(&lone); }), ZYLSubdErrAbort);
  a.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus);
  at.UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus);
}

// A destroyed vertex leaves the run's result list as a search of the list
// takes its first entry out, whatever changed the list since the last
// vertex destroyed: each row puts a vertex in by one kind of change after
// enough vertices not in the list were destroyed for its members to be
// known, then that vertex and the others are destroyed one by one.
TEST_F(IntersectionVertexTest, ADestroyedVertexLeavesTheResultListWhateverPutItThere) {
  using List = ZYLSubdArrayOccurenceP;
  const struct {
    const char* change;
    std::function<void(List&, IV*)> put;
  } rows[] = {
      {"added", [](List& list, IV* x) { list.Add(x); }},
      {"added unless held", [](List& list, IV* x) { list.FindOrAdd(x); }},
      {"written in place", [](List& list, IV* x) { list[1] = x; }},
      {"written through the elements", [](List& list, IV* x) { static_cast<ZYLSubdOccurence**>(list)[2] = x; }},
      {"put first by a concatenation",
       [](List& list, IV* x) {
         List one;
         one.Add(x);
         list.ConcatBefore(one);
       }},
      {"added twice", [](List& list, IV* x) { list.Add(x), list.Add(x); }},
  };
  // The entries as addresses only (one may name a vertex destroyed).
  const auto entries = [](const List& list) {
    const ZYLSubdOccurence* const* held = list;
    return std::vector<const ZYLSubdOccurence*>(held, held + list.GetCount());
  };
  // v destroyed: the list as it was but for v's first entry.
  const auto destroy = [&entries](const List& list, IV* v, const char* change) {
    std::vector<const ZYLSubdOccurence*> expected = entries(list);
    if (const auto at = std::find(expected.begin(), expected.end(), v); at != expected.end()) expected.erase(at);
    delete v;
    EXPECT_EQ(entries(list), expected) << change;
  };
  for (const auto& row : rows) {
    List list;
    std::vector<IV*> kept;
    for (int i = 0; i < 4; ++i) list.Add(kept.emplace_back(new IV()));
    run.Get().SetInterTopoResult(&list);
    for (int i = 0; i < 8; ++i) destroy(list, new IV(), row.change);
    auto* x = new IV();
    row.put(list, x);
    ASSERT_GE(list.Find(x), 0) << row.change;
    destroy(list, x, row.change);
    // A second entry of the same vertex stays, as the search left it.
    if (list.Find(x) >= 0) list.Remove(x);
    for (IV* v : kept) destroy(list, v, row.change);
    EXPECT_EQ(list.GetCount(), 0) << row.change;
    run.Get().SetInterTopoResult(nullptr);
  }
}

TEST_F(IntersectionVertexTest, DestroyKillsTwinAndEndsIsolateDeletesNothing) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  auto* left = new ZYLSubdBoundingVertex();
  auto* right = new ZYLSubdBoundingVertex();
  a->SetLeft(left);
  a->SetRight(right);
  left->SetInter(a);
  right->SetInter(a);
  IV* lone = Inside(Use(2), 0.5);
  lone->AddReport(a);
  // A twin placed outside its edge is refused before anything changes.
  b->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationOutside);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(left->GetInter(), a);
  b->SetLocationVsEdgeRelimitedSupport(ZYLSubdLocationInside);
  // The twin, both ends and the twin's own links go; LeakSanitizer checks
  // that they were deleted. The point inside the edge leaves the factory.
  ZYLPoint* point = a->GetSupportPoint();
  point->AddReference(static_cast<ZYLKRNObject*>(nullptr));  // kept to be looked at
  a->Destroy(nullptr);
  EXPECT_TRUE(point->IsDeleted());
  point->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  EXPECT_EQ(a->GetInter(), nullptr);
  EXPECT_EQ(a->GetLeft(), nullptr);
  EXPECT_EQ(a->GetContainer(), nullptr);
  EXPECT_EQ(Use(1)->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(lone->IsReported(), ZYLSubdFalse);
  delete a;
  // Isolate keeps the vertices and clears their links both ways.
  IV* c = nullptr;
  IV* d = nullptr;
  Twins(c, d, 1, 2);
  c->Isolate();
  EXPECT_EQ(c->GetInter(), nullptr);
  EXPECT_EQ(d->GetInter(), nullptr);
  EXPECT_EQ(d->GetContainer(), Use(1));
  Delete(c);
  Delete(d);
  Delete(lone);
}

TEST_F(IntersectionVertexTest, BrokenBackLinkRaisesWithNothingChanged) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  ZYLSubdBoundingVertex stranger;
  a->SetLeft(&stranger);  // the bounding vertex does not name a
  EXPECT_EQ(RaisedId([&] { a->Isolate(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(b->GetInter(), a);
  EXPECT_EQ(a->GetContainer(), Use(0));
  EXPECT_EQ(a->GetSupportPoint() != nullptr, true);
  a->SetLeft(nullptr);
  // A bounding vertex that may not be modified stops Destroy first.
  auto* frozen = new ZYLSubdEdgeCurve();
  frozen->SetIsModifiable(ZYLSubdFalse);
  ZYLSubdBoundingVertex end;
  end.SetEdge(frozen);
  end.SetInter(a);
  a->SetRight(&end);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetInter(), b);
  a->SetRight(nullptr);
  end.SetInter(nullptr);
  end.SetEdge(nullptr);
  delete frozen;
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexTest, LyingOnHoldsTheDomainAndRefusesFirst) {
  IV loose;
  EXPECT_EQ(RaisedId([&] { loose.SetLyingOn(ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(loose.IsLyingOn(), ZYLSubdFalse);
  EXPECT_EQ(loose.RetrieveCXLyingOn(), nullptr);
  IV* v = Inside(Use(0), 0.5);
  ZYLCXLoop* loop = cube->loops[0];
  const uint32_t before = loop->GetKeepCount();
  v->SetLyingOn(ZYLSubdTrue);
  EXPECT_EQ(v->RetrieveCXLyingOn(), loop);
  EXPECT_EQ(loop->GetKeepCount(), before + 1);
  EXPECT_EQ(RaisedId([&] { v->SetLyingOn(ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(v->IsLyingOn(), ZYLSubdTrue);
  v->SetLyingOn(ZYLSubdFalse);
  EXPECT_EQ(v->RetrieveCXLyingOn(), nullptr);
  EXPECT_EQ(loop->GetKeepCount(), before);
  Delete(v);
}

TEST_F(IntersectionVertexTest, StreamedContainerFromTheDomain) {
  ZYLCXLoop* loop = cube->loops[0];
  struct Case {
    int32_t index;
    uint8_t extremity;
    uint32_t error;
  };
  const Case cases[] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, ZYLSubdErrInvalidBoolean}, {4, 0, 0x20009},
                        {-1, 0, 0x20009}};
  for (const Case& c : cases) {
    IV v;
    v.SetStreamedContainerInformation(loop, c.index, c.extremity);
    EXPECT_EQ(RaisedId([&] { v.FinishUnstream(); }), c.error) << c.index << " " << int(c.extremity);
    if (c.error) {
      EXPECT_EQ(v.GetContainer(), nullptr);
      continue;
    }
    ZYLSubdBoundingEdge* edge = loop->RetrieveEdge(c.index);
    ZYLSubdOccurence* expected = c.extremity == 0   ? static_cast<ZYLSubdOccurence*>(edge)
                                 : c.extremity == 1 ? edge->GetStartVertex()
                                                    : edge->GetEndVertex();
    EXPECT_EQ(v.GetContainer(), expected);
    v.SetContainer(nullptr);
  }
}

// The streamed domain is kept, not used: its removal goes as without the
// vertex. A domain freed with its container while a vertex still names it
// is forgotten: the vertex reads it as missing and is destroyed without
// touching freed memory (the sanitized build checks it).
TEST_F(IntersectionVertexTest, StreamedDomainFreedWhileNamed) {
  ZYLCXLoop* own = cube->loops[0];
  const uint32_t uses = own->GetUseCount();
  const uint32_t keeps = own->GetKeepCount();
  IV v;
  {
    ZYLGeoFactoryKRN elsewhere;
    auto far = std::make_unique<Cube>(elsewhere);
    v.SetStreamedContainerInformation(own, 1, 0);
    EXPECT_EQ(own->GetUseCount(), uses);
    EXPECT_EQ(own->GetKeepCount(), keeps + 1);
    v.SetStreamedContainerInformation(far->loops[0], 1, 0);
    EXPECT_EQ(own->GetKeepCount(), keeps);
    ASSERT_EQ(RaisedId([&] { v.FinishUnstream(); }), 0u);
    EXPECT_EQ(v.GetContainer(), far->loops[0]->RetrieveEdge(1));
    v.SetContainer(nullptr);
  }
  EXPECT_EQ(RaisedId([&] { v.FinishUnstream(); }), ZYLSubdErrAbort);
  EXPECT_EQ(v.GetContainer(), nullptr);
}

TEST_F(IntersectionVertexTest, MacroPointOfTwins) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  ZYLCXVertex* vertex = a->BuildClass(a->GetSupportPoint(), b->GetSupportPoint());
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(a->GetClass(), vertex);
  EXPECT_EQ(b->GetClass(), vertex);
  EXPECT_EQ(RaisedId([&] { a->BuildClass(a->GetSupportPoint(), b->GetSupportPoint()); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { b->BuildClass(); }), ZYLSubdErrAbort);  // has a class
  IV* lone = Inside(Use(2), 0.5);
  lone->SetInter(a);
  EXPECT_EQ(RaisedId([&] { lone->BuildClass(); }), ZYLSubdErrLinkBroken);
  lone->SetInter(nullptr);
  EXPECT_NE(lone->BuildClass(), nullptr);
  Delete(lone);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexTest, LinkedPairsShareOneClass) {
  ZYLEdgeCurve* c0 = static_cast<ZYLCXEdge*>(Use(0)->GetClass())->GetCurve(nullptr);
  ZYLEdgeCurve* c1 = static_cast<ZYLCXEdge*>(Use(1)->GetClass())->GetCurve(nullptr);
  ZYLPointOnEdgeCurve* p = factory.CreatePointOnEdgeCurve(c0, ZYLCrvParam(0.5));
  ZYLPointOnEdgeCurve* q = factory.CreatePointOnEdgeCurve(c1, ZYLCrvParam(0.5));
  IV* v = ZYLSubdVertex::CreateNonZeroIntersectionVertices(p, q, c0, c1, ZYLSubdLocationNoGeometry,
                                                           ZYLSubdLocationNoGeometry);
  IV* w = v->GetInter();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetInter(), v);
  ASSERT_NE(v->GetClass(), nullptr);
  EXPECT_EQ(w->GetClass(), v->GetClass());
  EXPECT_EQ(v->GetSupportPoint(), p);
  EXPECT_EQ(w->GetSupportPoint(), q);
  EXPECT_EQ(w->GetStatus(), ZYLSubdIntersectionNonZero);
  EXPECT_EQ(w->GetGeometricSign(), ZYLPCrvSignUnknown);
  EXPECT_EQ(v->RetrieveCurve(), c0);
  v->Destroy(nullptr);
  delete v;
  EXPECT_EQ(RaisedId([&] {
              ZYLSubdVertex::CreateLinkedIntersectionVertices(p, nullptr, c0, c1, ZYLSubdLocationNoGeometry,
                                                              ZYLSubdLocationNoGeometry, 5, 5, 5, 5, 1);
            }),
            ZYLSubdErrAbort);
}

// Bounding vertices with twin data, on classes of their own.
struct TwinEnds {
  ZYLSubdBoundingVertex a, b, c;
  TwinEnds() {
    for (ZYLSubdBoundingVertex* v : {&a, &b, &c}) v->SetTwinData(new ZYLSubdTwinVertexData(v));
  }
};

TEST_F(IntersectionVertexTest, TwinVertexDataLinks) {
  TwinEnds ends;
  ends.a.GetTwinData()->LinkTwin(&ends.b);
  EXPECT_EQ(ends.a.GetTwinData()->GetTwin(), &ends.b);
  EXPECT_EQ(ends.b.GetTwinData()->GetTwin(), &ends.a);
  EXPECT_EQ(ends.a.GetTwinData()->HasAdjacent(), ZYLSubdTrue);
  // A new twin takes the place; the former one is let go.
  ends.a.GetTwinData()->LinkTwin(&ends.c);
  EXPECT_EQ(ends.b.GetTwinData()->GetTwin(), nullptr);
  EXPECT_EQ(ends.c.GetTwinData()->GetTwin(), &ends.a);
  ends.a.GetTwinData()->LinkTwin(nullptr);
  EXPECT_EQ(ends.a.GetTwinData()->GetTwin(), nullptr);
  EXPECT_EQ(ends.c.GetTwinData()->GetTwin(), nullptr);
  EXPECT_EQ(ends.a.GetTwinData()->HasAdjacent(), ZYLSubdFalse);
  // Two different concrete vertices: refused, the links as they were.
  ends.a.GetTwinData()->LinkTwin(&ends.b);
  ends.c.SetClass(cube->vertices[0]);
  ends.a.SetClass(cube->vertices[1]);
  OutputCapture capture(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { ends.a.GetTwinData()->LinkTwin(&ends.c); }), ZYLSubdErrAbort);
  EXPECT_NE(capture.text.str().find("PB Merge aberrant entre"), std::string::npos);
  EXPECT_EQ(ends.a.GetTwinData()->GetTwin(), &ends.b);
  EXPECT_EQ(ends.b.GetTwinData()->GetTwin(), &ends.a);
  EXPECT_EQ(ends.c.GetTwinData()->GetTwin(), nullptr);
  // One class alone becomes the other's.
  ends.a.GetTwinData()->LinkTwin(nullptr);
  ends.b.GetTwinData()->LinkTwin(&ends.a);
  EXPECT_EQ(ends.b.GetClass(), cube->vertices[1]);
  ends.b.GetTwinData()->Isolate();
  EXPECT_EQ(ends.a.GetTwinData()->GetTwin(), nullptr);
  for (ZYLSubdBoundingVertex* v : {&ends.a, &ends.b, &ends.c}) v->SetClass(nullptr);
}

TEST_F(IntersectionVertexTest, TwinVertexDataTakesTheIntersectionLinks) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  a->BuildClass(a->GetSupportPoint(), b->GetSupportPoint());
  a->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus);
  TwinEnds ends;
  ZYLSubdTwinVertexData* data = ends.a.GetTwinData();
  // Refusals come before the class changes.
  EXPECT_EQ(RaisedId([&] { data->CopyIntersectionLinks(a, ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(ends.a.GetClass(), nullptr);
  IV classless;
  EXPECT_EQ(RaisedId([&] { data->CopyIntersectionLinks(&classless, ZYLSubdTrue); }), ZYLSubdErrAbort);
  // The features take the support point first and give it back on a
  // refusal.
  ZYLPoint* const former = ends.a.GetSupportPoint();
  classless.SetSupportPoint(a->GetSupportPoint());
  EXPECT_EQ(RaisedId([&] { data->CopyIntersectionFeatures(&classless, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(ends.a.GetSupportPoint(), former);
  classless.SetSupportPoint(nullptr);
  // As the right of a's twin.
  data->CopyIntersectionFeatures(a, ZYLSubdFalse);
  EXPECT_EQ(ends.a.GetSupportPoint(), a->GetSupportPoint());
  EXPECT_EQ(ends.a.GetClass(), a->GetClass());
  EXPECT_EQ(data->GetInter(), b);
  EXPECT_EQ(b->GetRight(), &ends.a);
  EXPECT_EQ(ends.a.GetInter(), b);
  EXPECT_EQ(data->RetrievePositionVs2DDisconnector(), ZYLSubdPosIn);
  data->Isolate();
  EXPECT_EQ(b->GetRight(), nullptr);
  EXPECT_EQ(ends.a.GetInter(), nullptr);
  ends.a.SetClass(nullptr);
  Delete(a);
  Delete(b);
}

// "+", "-", "?" and "0" of a four-character text.
void TestIntersectionVerticesSetSigns(IV& v, const char* text) {
  ZYLSubdSign s[4];
  for (int i = 0; i < 4; ++i)
    s[i] = text[i] == '+' ? ZYLSubdSignPlus : text[i] == '-' ? ZYLSubdSignMinus : text[i] == '0' ? ZYLSubdSignNone
                                                                                                    : ZYLSubdSignUnknown;
  v.SetSigns(s[0], s[1], s[2], s[3]);
}

// Where a vertex of the sign tables lies: inside a use, or at its first
// (order -1) or last (order 1) end in the direction of its material.
enum class TestIntersectionVerticesAt { Start, Inside, End };

class IntersectionVertexSignTablesTest : public IntersectionVertexTest {
 protected:
  IV* At(TestIntersectionVerticesAt at, ZYLSubdBoundingEdge* use) {
    if (at == TestIntersectionVerticesAt::Inside) return Inside(use, 0.5);
    IV* v = new IV();
    const bool along = use->RetrieveOriVsMaterial() == ZYLSubdTrue;
    const bool first = at == TestIntersectionVerticesAt::Start;
    (first == along ? use->GetStartVertex() : use->GetEndVertex())->LinkIsoDimContent(v);
    return v;
  }
  void Pair(IV*& a, IV*& b, TestIntersectionVerticesAt atA, TestIntersectionVerticesAt atB) {
    a = At(atA, Use(0));
    b = At(atB, Use(2));
    a->SetInter(b);
    b->SetInter(a);
  }
};

TEST_F(IntersectionVertexSignTablesTest, MaskThenCompleteByOrders) {
  using At = TestIntersectionVerticesAt;
  struct Case {
    At a, b;
    const char* maskedA;
    const char* maskedB;
    const char* completedA;  // null: this vertex inside its edge, refused
    const char* completedB;
  };
  // Both start as "+-+-" and "-+-+".
  const Case cases[] = {
      {At::Start, At::Inside, "??+-", "?+?+", "--+-", "++++"},
      {At::End, At::Start, "?-??", "?" "?-?", "?-?-", "?" "?--"},
      {At::End, At::End, "+???", "-???", "+?+?", "--??"},
      {At::Inside, At::End, "+?+?", "-+??", nullptr, nullptr},
      {At::Inside, At::Inside, "+-+-", "-+-+", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    IV* a = nullptr;
    IV* b = nullptr;
    Pair(a, b, c.a, c.b);
    TestIntersectionVerticesSetSigns(*a, "+-+-");
    TestIntersectionVerticesSetSigns(*b, "-+-+");
    a->MaskSigns();
    EXPECT_EQ(SignsOf(*a), c.maskedA) << c.maskedA;
    EXPECT_EQ(SignsOf(*b), c.maskedB) << c.maskedA;
    EXPECT_EQ(RaisedId([&] { a->CompleteSigns(); }), c.completedA ? 0u : uint32_t{ZYLSubdErrAbort}) << c.maskedA;
    EXPECT_EQ(SignsOf(*a), c.completedA ? c.completedA : c.maskedA) << c.maskedA;
    EXPECT_EQ(SignsOf(*b), c.completedB ? c.completedB : c.maskedB) << c.maskedA;
    Delete(a);
    Delete(b);
  }
}

TEST_F(IntersectionVertexSignTablesTest, PointSolutionsAreNotMasked) {
  IV* a = nullptr;
  IV* b = nullptr;
  Pair(a, b, TestIntersectionVerticesAt::Start, TestIntersectionVerticesAt::Inside);
  TestIntersectionVerticesSetSigns(*a, "+-+-");
  TestIntersectionVerticesSetSigns(*b, "-+-+");
  // Only the twin is a point solution: refused, nothing unset.
  b->SetPointSolutionData(new ZYLSubdPointSolutionData(nullptr, ZYLSurParam(), ZYLSubdTrue));
  for (auto op : {&IV::MaskSigns, &IV::CompleteSigns, &IV::DegenerateSigns})
    EXPECT_EQ(RaisedId([&] { (a->*op)(); }), ZYLSubdErrAbort);
  // Both are: nothing to do.
  a->SetPointSolutionData(new ZYLSubdPointSolutionData(nullptr, ZYLSurParam(), ZYLSubdTrue));
  a->MaskSigns();
  a->CompleteSigns();
  a->DegenerateSigns();
  EXPECT_EQ(SignsOf(*a), "+-+-");
  EXPECT_EQ(SignsOf(*b), "-+-+");
  b->SetInter(nullptr);
  EXPECT_EQ(RaisedId([&] { b->MaskSigns(); }), ZYLSubdErrAbort);
  b->SetInter(a);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexSignTablesTest, DegenerateSignsOfTwoDimensionalIntersections) {
  using At = TestIntersectionVerticesAt;
  struct Case {
    At b;
    ZYLSubdBoolean from2D;
    const char* signsB;
    const char* expectA;
    const char* expectB;
  };
  const Case cases[] = {
      {At::Start, ZYLSubdTrue, "-+-+", "????", "????"},
      {At::Inside, ZYLSubdTrue, "-+-+", "+-+-", "????"},
      {At::Inside, ZYLSubdTrue, "----", "+-+-", "----"},
      {At::Start, ZYLSubdFalse, "-+-+", "+-+-", "-+-+"},
  };
  for (const Case& c : cases) {
    IV* a = nullptr;
    IV* b = nullptr;
    Pair(a, b, At::Inside, c.b);
    a->SetFrom2DIntersection(c.from2D);
    TestIntersectionVerticesSetSigns(*a, "+-+-");
    TestIntersectionVerticesSetSigns(*b, c.signsB);
    a->DegenerateSigns();
    EXPECT_EQ(SignsOf(*a), c.expectA) << c.signsB;
    EXPECT_EQ(SignsOf(*b), c.expectB) << c.signsB;
    Delete(a);
    Delete(b);
  }
}

TEST_F(IntersectionVertexSignTablesTest, SignsFromTheWireEdge) {
  using At = TestIntersectionVerticesAt;
  struct Case {
    ZYLSubdLocationOnSupport location;
    const char* expectA;  // null: refused
    const char* expectB;
  };
  // On the start vertex of the use; the location names the end of the
  // wire edge it stands for.
  const Case cases[] = {{ZYLSubdLocationStart, "??++", "?-?-"},
                        {ZYLSubdLocationEnd, "++??", "-?-?"},
                        {ZYLSubdLocationOutside, nullptr, nullptr}};
  for (const Case& c : cases) {
    IV* a = nullptr;
    IV* b = nullptr;
    Pair(a, b, At::Start, At::Inside);
    a->SetLocationVsEdgeRelimitedSupport(c.location);
    for (IV* v : {a, b}) {
      v->SetGeometricCrossing(ZYLCrossingTransversal);
      TestIntersectionVerticesSetSigns(*v, "????");
    }
    a->SetGeometricSign(ZYLPCrvSignLeftward);
    b->SetGeometricSign(ZYLPCrvSignRightward);
    EXPECT_EQ(RaisedId([&] { a->ValuateSignsFromWire(Use(0)); }), c.expectA ? 0u : uint32_t{ZYLSubdErrAbort});
    EXPECT_EQ(SignsOf(*a), c.expectA ? c.expectA : "????");
    EXPECT_EQ(SignsOf(*b), c.expectB ? c.expectB : "????");
    Delete(a);
    Delete(b);
  }
  // Inside an edge: from the geometry, then redressed by the edge's and the
  // face's orientations against material (a product -1 inverts both).
  const ZYLSubdBoolean edge = Use(0)->RetrieveOriVsMaterial();
  ASSERT_TRUE(edge == ZYLSubdTrue || edge == ZYLSubdFalse);
  for (ZYLSubdBoolean faceOri : {ZYLSubdTrue, ZYLSubdFalse}) {
    IV* a = nullptr;
    IV* b = nullptr;
    Twins(a, b, 1, 2);
    // A face in one shell: as its left shell the material is on its side,
    // as its right one against it.
    ZYLSubdBoundingFace face;
    ZYLCXShell* shell = cube->body->CreateShellInContainer(1);
    if (faceOri == ZYLSubdTrue) face.SetShells(shell, nullptr);
    else face.SetShells(nullptr, shell);
    a->RedressSignsVsWire(&face, Use(0));
    const bool inverted = edge * faceOri == -1;
    EXPECT_EQ(SignsOf(*a), inverted ? "----" : "++++");
    EXPECT_EQ(SignsOf(*b), inverted ? "++++" : "----");
    Delete(a);
    Delete(b);
  }
}

TEST_F(IntersectionVertexSignTablesTest, TouchedMarksAroundTheVertex) {
  ZYLCXLoop* loop = cube->loops[0];
  ZYLCXCell* own = Use(0)->GetClass();
  // The corner at the start of the use, joined to the use before it.
  // The use before runs against the loop or along it: its corner is the
  // end it reaches in the loop's direction.
  ZYLSubdBoundingEdge* before = Use(0)->GetPreviousInEdgeDomain();
  ZYLSubdBoundingVertex* adjacent = before->GetOriVsEdgeDomain() == -1 ? before->GetStartVertex() : before->GetEndVertex();
  if (adjacent == (before->GetOriVsEdgeDomain() == -1 ? before->GetEndVertex() : before->GetStartVertex())) FAIL();
  Use(0)->GetStartVertex()->LinkAdjacentVertex(adjacent);
  ZYLCXCell* previous = adjacent->GetEdge()->GetClass();
  ASSERT_NE(previous, own);
  const auto clear = [&] {
    for (ZYLKRNObject* o : {static_cast<ZYLKRNObject*>(loop), static_cast<ZYLKRNObject*>(own),
                            static_cast<ZYLKRNObject*>(previous)})
      o->SetTouched(0);
  };
  clear();
  IV* inside = Inside(Use(0), 0.5);
  inside->ManageTouched(ZYLSubdTrue);
  EXPECT_EQ(own->IsTouched(), 1);
  EXPECT_EQ(loop->IsTouched(), 1);
  EXPECT_EQ(previous->IsTouched(), 0);
  inside->ManageTouched(ZYLSubdFalse);
  EXPECT_EQ(own->IsTouched(), 0);
  EXPECT_EQ(loop->IsTouched(), 0);
  // At the start vertex the edge before it is marked too.
  IV* corner = At(TestIntersectionVerticesAt::Start, Use(0));
  corner->ManageTouched(ZYLSubdTrue);
  EXPECT_EQ(previous->IsTouched(), 1);
  EXPECT_EQ(own->IsTouched(), 1);
  corner->SetInter(inside);
  inside->SetInter(corner);
  corner->CleanTouched();
  EXPECT_EQ(previous->IsTouched(), 0);
  EXPECT_EQ(own->IsTouched(), 0);
  EXPECT_EQ(loop->IsTouched(), 0);
  // A value out of range marks nothing; a vertex in no container neither.
  EXPECT_EQ(RaisedId([&] { corner->ManageTouched(ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(own->IsTouched(), 0);
  IV loose;
  EXPECT_EQ(RaisedId([&] { loose.ManageTouched(ZYLSubdTrue); }), ZYLSubdErrAbort);
  Delete(corner);
  Delete(inside);
  Use(0)->GetStartVertex()->LinkAdjacentVertex(nullptr);
  clear();
}

TEST_F(IntersectionVertexSignTablesTest, RedressFromTheContainerEdgesOnce) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  b->SetTopoStatus(ZYLSubdTopoRedressed);
  EXPECT_EQ(RaisedId([&] { a->RedressGeomVsTopo(); }), ZYLSubdErrAbort);
  EXPECT_EQ(SignsOf(*a), "????");
  b->SetTopoStatus(ZYLSubdTopoNotRedressed);
  EXPECT_EQ(a->RedressGeomVsTopo(nullptr, nullptr), ZYLSubdStatusKept);
  EXPECT_EQ(a->GetTopoStatus(), ZYLSubdTopoRedressed);
  EXPECT_EQ(b->GetTopoStatus(), ZYLSubdTopoRedressed);
  const bool inverted = Use(0)->RetrieveOriVsMaterial() * Use(1)->RetrieveOriVsMaterial() == -1;
  EXPECT_EQ(SignsOf(*a), inverted ? "----" : "++++");
  // Redressed signs are not redressed again.
  TestIntersectionVerticesSetSigns(*a, "+-+-");
  a->RedressGeomVsTopo();
  EXPECT_EQ(SignsOf(*a), "+-+-");
  Delete(a);
  Delete(b);
}

// A piece of edge along a cube edge's curve, running with its material,
// whose confusion with another edge is answered as told and recorded.
class TestIntersectionVerticesStubEdge : public ZYLSubdEdge {
 public:
  TestIntersectionVerticesStubEdge(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end)
      : ZYLSubdEdge(curve, start, end) {}
  ZYLSubdBoolean RetrieveOriVsMaterial() override { return ZYLSubdTrue; }
  ZYLSubdBoolean CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second,
                                    ZYLPointOnEdgeCurve* third, ZYLPointOnEdgeCurve* fourth,
                                    ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
                                    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*&, ZYLPointOnEdgeCurve*&,
                                    ZYLSubdBoolean& flag) override {
    asked = other;
    points[0] = first, points[1] = second, points[2] = third, points[3] = fourth;
    from = vertex;
    askedType = type;
    return confuse ? confuse(vertex, type, end, flag) : ZYLSubdFalse;
  }
  // When set, answers the confusion in place of "none".
  std::function<ZYLSubdBoolean(ZYLSubdIntersectionVertex*, ZYLSubdConfusionLimitType, ZYLSubdIntersectionVertex*&,
                               ZYLSubdBoolean&)>
      confuse;
  ZYLSubdEdge* asked = nullptr;
  ZYLPointOnEdgeCurve* points[4] = {};
  ZYLSubdIntersectionVertex* from = nullptr;
  ZYLSubdConfusionLimitType askedType = ZYLSubdConfusionLimitUnset;
};

class IntersectionVertexConfusionTest : public IntersectionVertexSignTablesTest {
 protected:
  // A stub edge on the curve of use's concrete edge between 0.25 and 0.75.
  std::unique_ptr<TestIntersectionVerticesStubEdge> Stub(ZYLSubdBoundingEdge* use) {
    ZYLEdgeCurve* curve = static_cast<ZYLCXEdge*>(use->GetClass())->GetCurve(nullptr);
    return std::make_unique<TestIntersectionVerticesStubEdge>(curve,
                                                              factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.25)),
                                                              factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.75)));
  }
  IV* InStub(ZYLSubdEdge* stub, ZYLCurve* curve, double t) {
    IV* v = IV::CreateNonZero(factory.CreatePointOnEdgeCurve(static_cast<ZYLEdgeCurve*>(curve), ZYLCrvParam(t)),
                              curve, ZYLSubdLocationInside);
    stub->LinkLowerDimContent(v);
    return v;
  }
};

TEST_F(IntersectionVertexConfusionTest, EndsOfPropagationFollowTheMaterial) {
  auto stub = Stub(Use(0));
  EXPECT_EQ(stub->RetrieveEndOfPropagation(ZYLSubdTrue), stub->GetEndVertex()->ReturnPOEC());
  EXPECT_EQ(stub->RetrieveEndOfPropagation(ZYLSubdFalse), stub->GetStartVertex()->ReturnPOEC());
  EXPECT_EQ(RaisedId([&] { stub->RetrieveEndOfPropagation(ZYLSubdUnset); }), ZYLSubdErrAbort);
  ZYLSubdBoundingVertex *first = nullptr, *last = nullptr;
  stub->RetrieveTopologicalLimits(first, last);
  EXPECT_EQ(first, stub->GetStartVertex());
  EXPECT_EQ(last, stub->GetEndVertex());
  ZYLSubdEdge bare;
  EXPECT_EQ(RaisedId([&] { bare.HasParametricSupport(); }), ZYLSubdErrAbort);
}

TEST_F(IntersectionVertexConfusionTest, DecidedSlotsAnswerAtOnce) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  ZYLSubdConfusionLimitVertex held;
  a->SetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, nullptr);
  a->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus, &held);
  struct Case {
    ZYLSubdBoolean first, second;
    ZYLSubdStatus status;
    ZYLSubdBoolean out;
  };
  const Case cases[] = {{ZYLSubdTrue, ZYLSubdTrue, ZYLSubdStatusReplaced, ZYLSubdTrue},
                        {ZYLSubdFalse, ZYLSubdFalse, ZYLSubdStatusKept, ZYLSubdFalse}};
  for (const Case& c : cases) {
    ZYLSubdBoolean out = ZYLSubdUnset;
    EXPECT_EQ(a->PropagateConfusion(c.first, c.second, out), c.status);
    EXPECT_EQ(out, c.out);
  }
  EXPECT_EQ(Use(0)->GetLowerDimContentsCount(), 1);  // nothing created
  // A confusion going on redresses the supports of the pair (inside their
  // edges: nothing to move).
  ZYLPoint* const before = a->GetSupportPoint();
  EXPECT_EQ(a->ManageConfusionPropagation(ZYLSubdFalse, ZYLSubdFalse, nullptr), ZYLSubdFalse);
  EXPECT_EQ(a->GetSupportPoint(), before);
  // An end vertex that already holds the type is refused.
  IV* end = Inside(Use(3), 0.5);
  ZYLSubdConfusionLimitVertex endHeld;
  end->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus, &endHeld);
  EXPECT_EQ(RaisedId([&] { a->UpdateConfusionLimit(end, ZYLSubdConfusionLimitMinusMinus, nullptr, nullptr); }),
            ZYLSubdErrAbort);
  end->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus);
  // Neither side holds a limit of the type: a crossing cannot have lost it.
  EXPECT_EQ(RaisedId([&] { a->UpdateConfusionLimit(end, ZYLSubdConfusionLimitPlusMinus, nullptr, nullptr); }),
            ZYLSubdErrAbort);
  a->SetStatus(ZYLSubdIntersectionZero);
  a->UpdateConfusionLimit(end, ZYLSubdConfusionLimitPlusMinus, nullptr, nullptr);
  // A slot not decided yet holds the unset marker, whose elimination starts
  // the confusion of that type here: the two sides of the corner are not
  // confused, so the slot and the twin's swapped one are decided empty;
  // the twin's other slots stay undecided.
  a->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus);
  ZYLSubdConfusionLimitVertex* const unset = GetParameters()->GetUnsetCLV();
  ASSERT_EQ(a->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus), unset);
  ASSERT_EQ(a->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus), unset);
  ZYLSubdArrayIntersectionVertexP finished;
  ASSERT_EQ(RaisedId([&] { a->EliminateConfusionRedondancy2x2(&finished); }), 0u);
  EXPECT_EQ(finished.GetCount(), 0);
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(a->GetConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t)), nullptr) << t;
  EXPECT_EQ(b->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus), nullptr);
  EXPECT_EQ(b->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusPlus), nullptr);
  EXPECT_EQ(b->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus), unset);
  EXPECT_EQ(b->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus), unset);
  EXPECT_EQ(Use(0)->GetLowerDimContentsCount(), 1);  // nothing created
  for (int t = 0; t < 4; ++t) a->SetConfusionLimitVertexFromType(static_cast<ZYLSubdConfusionLimitType>(t), nullptr);
  a->EliminateConfusionRedondancy2x2(nullptr);
  // A limit held is handed its own elimination: one bounding no confused
  // edge has no confusion to start from and is refused.
  ZYLSubdConfusionLimitVertex bare;
  a->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, &bare);
  EXPECT_EQ(RaisedId([&] { a->EliminateConfusionRedondancy2x2(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus), &bare);
  a->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus);
  Delete(end);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexConfusionTest, NoConfusionBetweenTheEdgesEndsThePropagation) {
  auto mine = Stub(Use(0));
  auto its = Stub(Use(2));
  IV* a = InStub(mine.get(), mine->GetSupportCurve(), 0.5);
  IV* b = InStub(its.get(), its->GetSupportCurve(), 0.5);
  a->SetInter(b);
  b->SetInter(a);
  ZYLSubdBoolean found = ZYLSubdUnset;
  IV *first = nullptr, *second = nullptr;
  a->CalculateRedondancy(ZYLSubdConfusionLimitPlusPlus, found, first, second);
  EXPECT_EQ(found, ZYLSubdFalse);  // inside edges nothing is searched
  ZYLSubdArrayIntersectionVertexP finished;
  EXPECT_EQ(a->ManageConfusionPropagation(ZYLSubdTrue, ZYLSubdFalse, &finished), ZYLSubdTrue);
  ASSERT_EQ(finished.GetCount(), 1);
  EXPECT_EQ(finished[0], a);
  // This edge asked the twin's, from this vertex to its end of propagation
  // against the twin's, for the type the confusion would end with.
  EXPECT_EQ(mine->asked, its.get());
  EXPECT_EQ(mine->points[0], a->ReturnPOEC());
  EXPECT_EQ(mine->points[1], mine->GetEndVertex()->ReturnPOEC());
  EXPECT_EQ(mine->points[2], b->ReturnPOEC());
  EXPECT_EQ(mine->points[3], its->GetStartVertex()->ReturnPOEC());
  EXPECT_EQ(mine->from, a);
  EXPECT_EQ(mine->askedType, ZYLSubdConfusionLimitMinusPlus);
  // Both propagation edges have a curve: the confusion starts here.
  ZYLSubdBoolean out = ZYLSubdUnset;
  EXPECT_EQ(a->InitializeConfusion(ZYLSubdTrue, ZYLSubdTrue, nullptr, out), a);
  EXPECT_EQ(out, ZYLSubdUndetermined);
  EXPECT_EQ(a->RetrieveStartPropagation(mine.get(), ZYLSubdTrue), a->ReturnPOEC());
  Delete(a);
  Delete(b);
}

// A confusion found from a vertex whose far end confuses no further closes
// on itself: the end pair and the confused pair go, the slots of the type
// at the vertex and its twin are decided empty, and the vertex pair, which
// the confused pair only borrowed, stays its caller's.
TEST_F(IntersectionVertexConfusionTest, ConfusionClosedOnItselfLeavesTheVertexPairToItsCaller) {
  auto mine = Stub(Use(0));
  auto its = Stub(Use(2));
  IV* a = InStub(mine.get(), mine->GetSupportCurve(), 0.4);
  IV* b = InStub(its.get(), its->GetSupportCurve(), 0.4);
  a->SetInter(b);
  b->SetInter(a);
  const int64_t vertices = IV::cganew.nballoc - IV::cganew.nbfree;
  const int64_t edges = ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree;
  // The first call finds a confusion up to a new pair, with its confused
  // pair; from that pair on nothing is confused.
  mine->confuse = [&](IV* from, ZYLSubdConfusionLimitType type, IV*& end, ZYLSubdBoolean& flag) {
    if (from != a) return ZYLSubdFalse;
    end = InStub(mine.get(), mine->GetSupportCurve(), 0.6);
    IV* endTwin = InStub(its.get(), its->GetSupportCurve(), 0.6);
    end->SetInter(endTwin);
    endTwin->SetInter(end);
    auto* k1 = new ZYLSubdConfusedEdge();
    auto* k2 = new ZYLSubdConfusedEdge();
    const ZYLSubdConfusionLimitType swapped = ZYLSubdConfusionLimitTypeSwap(type);
    k1->SetTopologicalFeatures(a, end, ZYLSubdConfusionLimitTypeInvert(type), type, ZYLSubdTrue, ZYLSubdTrue);
    k2->SetTopologicalFeatures(b, endTwin, ZYLSubdConfusionLimitTypeInvert(swapped), swapped, ZYLSubdTrue, ZYLSubdTrue);
    k1->LinkConfusedEdge(k2, ZYLSubdTrue);
    flag = ZYLSubdTrue;
    return ZYLSubdTrue;
  };
  ZYLSubdBoolean out = ZYLSubdUnset;
  ASSERT_EQ(RaisedId([&] { EXPECT_EQ(a->PropagateConfusion(ZYLSubdTrue, ZYLSubdTrue, out), ZYLSubdStatusReplaced); }),
            0u);
  EXPECT_EQ(out, ZYLSubdTrue);
  EXPECT_EQ(a->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus), nullptr);
  EXPECT_EQ(b->GetConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus), nullptr);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(IV::cganew.nballoc - IV::cganew.nbfree, vertices);
  EXPECT_EQ(ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree, edges);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexConfusionTest, PropagationEdgeAtACorner) {
  ZYLSubdBoundingEdge* use = Use(0);
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  // The corner of the use before: the end it reaches in the loop's direction.
  ZYLSubdBoundingEdge* before = use->GetPreviousInEdgeDomain();
  ZYLSubdBoundingVertex* beside = before->GetOriVsEdgeDomain() == -1 ? before->GetStartVertex() : before->GetEndVertex();
  IV* v = new IV();
  v->SetSupportPoint(start->GetSupportPoint());
  v->BuildClass();
  start->LinkIsoDimContent(v);
  ASSERT_EQ(v->TopologicalEdgePosition(), ZYLSubdOrderAfter);
  // Along its own edge; back across the corner there is no edge yet.
  EXPECT_EQ(v->RetrievePropagationEdge(ZYLSubdTrue), use);
  EXPECT_EQ(v->RetrievePropagationEdge(ZYLSubdFalse), nullptr);
  EXPECT_EQ(RaisedId([&] { v->RetrievePropagationEdge(ZYLSubdUnset); }), ZYLSubdErrAbort);
  // With the corner joined, the vertex moves onto the other edge's end,
  // its macro point with it.
  start->LinkAdjacentVertex(beside);
  ZYLPoint* old = start->GetSupportPoint();
  ZYLSubdEdge* next = beside->GetEdge();
  // The other edge's support is another curve than the edge curve its end's
  // point lies on (as a p-curve is beside an edge curve that merges the
  // curves of two faces): the vertex takes the edge's support.
  ZYLCurve* support = next->GetSupportCurve();
  ZYLCurve* parametric = static_cast<ZYLCXEdge*>(Use(2)->GetClass())->GetCurve(nullptr);
  ASSERT_NE(parametric, static_cast<ZYLPointOnEdgeCurve*>(beside->GetSupportPoint())->GetEdgeCurve());
  next->SetSupportCurve(parametric);
  EXPECT_EQ(v->RetrievePropagationEdge(ZYLSubdFalse), next);
  EXPECT_EQ(v->GetContainer(), beside);
  EXPECT_EQ(v->GetSupportPoint(), beside->GetSupportPoint());
  EXPECT_EQ(v->RetrieveCurve(), parametric);
  auto* macro = static_cast<ZYLMacroPoint*>(static_cast<ZYLCXVertex*>(v->GetClass())->GetPoint());
  EXPECT_NE(macro->Locate(beside->GetSupportPoint()), 0);
  EXPECT_EQ(macro->Locate(old), 0);
  next->SetSupportCurve(support);
  start->LinkAdjacentVertex(nullptr);
  Delete(v);
}

// A confusion that cannot start, since the twin's side has no edge to
// follow: a vertex at the end of a closed edge (whose ends are each
// other's adjacent vertices) stays there, not moved onto the start first,
// away from the confusions it already limits; one at a corner between two
// edges still moves onto the other edge's end.
TEST_F(IntersectionVertexConfusionTest, AConfusionThatCannotStartLeavesTheEndOfAClosedEdge) {
  ZYLSubdBoundingVertex* other = Use(2)->GetStartVertex();
  ASSERT_EQ(other->GetAdjacentVertex(), nullptr);
  ZYLSubdBoundingVertex *first = nullptr, *last = nullptr;
  Use(2)->RetrieveTopologicalLimits(first, last);
  // The twin's way off its edge, across its lone corner.
  const ZYLSubdBoolean away = other == first ? ZYLSubdFalse : ZYLSubdTrue;
  const auto hung = [](ZYLSubdBoundingVertex* corner) {
    IV* v = new IV();
    v->SetSupportPoint(corner->GetSupportPoint());
    v->BuildClass();
    corner->LinkIsoDimContent(v);
    return v;
  };
  // The closed edge: no edge domain, its start first along the material.
  ZYLSubdBoundingEdge* use = Use(0);
  ZYLEdgeCurve* curve = static_cast<ZYLCXEdge*>(use->GetClass())->GetCurve(nullptr);
  ZYLSubdBoundingEdge closed(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  closed.GetEnd()->LinkAdjacentVertex(closed.GetStart());
  IV* a = hung(closed.GetEnd());
  IV* b = hung(other);
  a->SetInter(b);
  b->SetInter(a);
  ZYLPoint* point = a->GetSupportPoint();
  ZYLSubdBoolean out = ZYLSubdUnset;
  EXPECT_EQ(a->InitializeConfusion(ZYLSubdTrue, away, nullptr, out), nullptr);
  EXPECT_EQ(out, ZYLSubdTrue);
  EXPECT_EQ(a->GetContainer(), closed.GetEnd());
  EXPECT_EQ(a->GetSupportPoint(), point);
  EXPECT_EQ(b->GetContainer(), other);
  Delete(a);
  closed.GetEnd()->LinkAdjacentVertex(nullptr);
  // At the corner of two edges the vertex moves as before.
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  ZYLSubdBoundingEdge* before = use->GetPreviousInEdgeDomain();
  ZYLSubdBoundingVertex* beside = before->GetOriVsEdgeDomain() == -1 ? before->GetStartVertex() : before->GetEndVertex();
  start->LinkAdjacentVertex(beside);
  IV* c = hung(start);
  c->SetInter(b);
  b->SetInter(c);
  out = ZYLSubdUnset;
  EXPECT_EQ(c->InitializeConfusion(ZYLSubdFalse, away, nullptr, out), nullptr);
  EXPECT_EQ(out, ZYLSubdTrue);
  EXPECT_EQ(c->GetContainer(), beside);
  start->LinkAdjacentVertex(nullptr);
  Delete(c);
  Delete(b);
}

TEST_F(IntersectionVertexConfusionTest, RedundantWhenConfusedWithTheTwin) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  a->SetStatus(ZYLSubdIntersectionZero);
  ZYLCurve* curve = b->RetrieveCurve();
  struct Case {
    double t;
    int count;
  };
  for (const Case& c : {Case{0.5, 1}, Case{0.5 + 1e-9, 1}, Case{0.9, 0}}) {
    int count = 0;
    IV* out = nullptr;
    a->RedondancyCriteria(factory.CreatePointOnEdgeCurve(static_cast<ZYLEdgeCurve*>(curve), ZYLCrvParam(c.t)), curve,
                          ZYLSubdConfusionLimitPlusPlus, count, out);
    EXPECT_EQ(count, c.count) << c.t;
    EXPECT_EQ(out, c.count ? a : nullptr) << c.t;
  }
  // A vertex that already limits that type is no candidate.
  ZYLSubdConfusionLimitVertex held;
  a->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &held);
  int count = 0;
  IV* out = nullptr;
  EXPECT_EQ(RaisedId([&] { a->RedondancyCriteria(b->ReturnPOEC(), curve, ZYLSubdConfusionLimitPlusPlus, count, out); }),
            ZYLSubdErrAbort);
  a->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
  Delete(a);
  Delete(b);
}

// A touching vertex on a corner that limits a confusion of one type finds
// the vertex of that corner whose twin stands where its own twin stands:
// that pair is redundant; a twin elsewhere gives none. A crossing vertex
// whose limit belongs to no confused edge is refused.
TEST_F(IntersectionVertexConfusionTest, RedundantPairSearchedOnTheCorner) {
  ZYLSubdBoundingVertex* const corner = Use(0)->GetStartVertex();
  const auto onCorner = [&](double twinAt, IV*& v, IV*& twin) {
    v = new IV();
    v->SetSupportPoint(corner->GetSupportPoint());
    corner->LinkIsoDimContent(v);
    v->SetStatus(ZYLSubdIntersectionZero);
    twin = Inside(Use(2), twinAt);
    v->SetInter(twin);
    twin->SetInter(v);
  };
  for (const double at : {0.5, 0.5 + 1e-9, 0.9}) {
    SCOPED_TRACE(at);
    IV *x = nullptr, *y = nullptr, *c = nullptr, *d = nullptr;
    onCorner(0.5, x, y);
    onCorner(at, c, d);
    ZYLSubdConfusionLimitVertex held;
    x->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus, &held);
    ZYLSubdBoolean found = ZYLSubdUnset;
    IV *first = nullptr, *second = nullptr;
    ASSERT_EQ(RaisedId([&] { x->CalculateRedondancy(ZYLSubdConfusionLimitPlusPlus, found, first, second); }), 0u);
    const bool redundant = at < 0.6;
    EXPECT_EQ(found, redundant ? ZYLSubdTrue : ZYLSubdFalse);
    EXPECT_EQ(first, redundant ? c : nullptr);
    EXPECT_EQ(second, redundant ? d : nullptr);
    // Another type than the one held: nothing is searched.
    found = ZYLSubdUnset;
    first = second = nullptr;
    x->SearchConfusionRedondancy(ZYLSubdConfusionLimitMinusMinus, found, first, second);
    EXPECT_EQ(found, ZYLSubdUnset);
    EXPECT_EQ(first, nullptr);
    // A crossing vertex's limit must belong to a confused edge.
    x->SetStatus(ZYLSubdIntersectionNonZero);
    EXPECT_EQ(RaisedId([&] { x->SearchConfusionRedondancy(ZYLSubdConfusionLimitPlusPlus, found, first, second); }),
              ZYLSubdErrAbort);
    x->UnlinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusPlus);
    for (IV* v : {x, y, c, d}) v->SetInter(nullptr);
    for (IV* v : {x, y, c, d}) Delete(v);
  }
}

TEST_F(IntersectionVertexConfusionTest, TheEndOfAConfusionJoinsTheCorner) {
  IV* corner = At(TestIntersectionVerticesAt::Start, Use(0));
  IV* end = Inside(Use(0), 0.5);
  ZYLSubdOccurence* bounding = corner->GetContainer();
  EXPECT_EQ(corner->MoveFrontConfusion(end, ZYLSubdTrue), ZYLSubdStatusKept);
  EXPECT_EQ(end->GetContainer(), Use(0));
  EXPECT_EQ(RaisedId([&] { corner->MoveFrontConfusion(end, ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(corner->MoveFrontConfusion(end, ZYLSubdFalse), ZYLSubdStatusReplaced);
  EXPECT_EQ(end->GetContainer(), bounding);
  EXPECT_EQ(Use(0)->GetLowerDimContentsCount(), 0);
  Delete(end);
  Delete(corner);
}

TEST_F(IntersectionVertexTest, FacesAroundAVertexAndItsTwin) {
  IV* a = nullptr;
  IV* b = nullptr;
  Twins(a, b, 1, 2);
  ZYLSubdFace* first = cube->loops[0]->RetrieveFace();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(RetrieveIntersectorFace(a), nullptr);  // no intersection edge through it
  ZYLSubdArrayFaceP mine, its;
  RetrieveSurroundings(a, &mine, &its);
  // Each cube edge lies between two faces; the two edges share the first.
  ASSERT_EQ(mine.GetCount(), 2);
  ASSERT_EQ(its.GetCount(), 2);
  EXPECT_GE(mine.Find(first), 0);
  EXPECT_GE(its.Find(first), 0);
  ZYLListPtr<ZYLFace> mineFaces, itsFaces;
  ZYLShell *mineShell = nullptr, *itsShell = nullptr;
  RetrieveSurroundings(a, mineFaces, mineShell, itsFaces, itsShell);
  EXPECT_EQ(mineFaces.Size(), 2);
  EXPECT_EQ(itsFaces.Size(), 2);
  EXPECT_EQ(mineShell, itsShell);
  // An edge curve ending at the vertex is no intersection edge.
  ZYLSubdEdgeCurve piece;
  ZYLSubdBoundingVertex end;
  end.SetEdge(&piece);
  a->SetLeft(&end);
  EXPECT_EQ(RetrieveIntersectorFace(a), nullptr);
  // An intersection edge through the vertex: the face its twin lies in,
  // added to the other side once; without twin the link is broken.
  ZYLSubdIntersectionEdge through;
  ZYLSubdIntersectionEdge twin;
  ZYLSubdFace* third = cube->faces[2]->GetSubdFace();
  third->LinkLowerDimContent(&twin);
  end.SetEdge(&through);
  EXPECT_EQ(RaisedId([&] { RetrieveIntersectorFace(a); }), ZYLSubdErrAbort);
  through.SetInter(&twin);
  EXPECT_EQ(RetrieveIntersectorFace(a), third);
  const bool around = its.Find(third) >= 0;
  ZYLSubdArrayFaceP mineAgain, itsAgain;
  RetrieveSurroundings(a, &mineAgain, &itsAgain);
  EXPECT_GE(itsAgain.Find(third), 0);
  EXPECT_EQ(itsAgain.GetCount(), its.GetCount() + (around ? 0 : 1));
  through.SetInter(nullptr);
  twin.Isolate();
  a->SetLeft(nullptr);
  end.SetEdge(nullptr);
  b->SetInter(nullptr);
  a->SetInter(nullptr);
  EXPECT_EQ(RaisedId([&] { RetrieveSurroundings(a, &mine, &its); }), ZYLSubdErrAbort);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionVertexTest, ContainerFaceAndTheFaceAcrossTheEdge) {
  ZYLSubdBoundingEdge* use = Use(0);
  ZYLSubdFace* face = cube->loops[0]->RetrieveFace();
  EXPECT_EQ(use->RetrieveContainerFace(nullptr), face);
  ZYLSubdEdgeCurve alone;
  EXPECT_EQ(alone.RetrieveContainerFace(nullptr), nullptr);  // in no loop
  // The other use of the same edge, joined to this one in the cube's shell.
  std::vector<ZYLSubdOccurence*> pieces;
  use->GetClass()->GetCopySubdEdges(pieces);
  ZYLSubdEdgeCurve* other = nullptr;
  for (ZYLSubdOccurence* piece : pieces)
    if (piece != use) other = dynamic_cast<ZYLSubdEdgeCurve*>(piece);
  ASSERT_NE(other, nullptr);
  ZYLSubdFace* across = other->ReturnLoop()->RetrieveFace();
  ASSERT_NE(across, face);
  ZYLCXShell* const left = face->GetLeftShell();
  ZYLCXShell* const right = face->GetRightShell();
  face->SetShells(cube->shell, nullptr);
  ZYLSubdAdjacentLink::Insert(static_cast<ZYLSubdEdgeCurve*>(use), other, cube->shell);
  ZYLSubdFace* adjacent = nullptr;
  EXPECT_EQ(use->RetrieveContainerFace(&adjacent), face);
  EXPECT_EQ(adjacent, across);
  // A face in no shell gives no adjacent face.
  face->SetShells(nullptr, nullptr);
  EXPECT_EQ(use->RetrieveContainerFace(&adjacent), face);
  EXPECT_EQ(adjacent, nullptr);
  // Between two shells the active one decides; another one is refused.
  ZYLCXShell* elsewhere = cube->body->CreateShellInContainer(3);
  face->SetShells(cube->shell, elsewhere);
  ZYLCXShell* const previous = run.Get().GetActiveShell();
  run.Get().SetActiveShell(cube->shell);
  EXPECT_EQ(use->RetrieveContainerFace(&adjacent), face);
  EXPECT_EQ(adjacent, across);
  ZYLCXShell* stranger = cube->body->CreateShellInContainer(3);
  run.Get().SetActiveShell(stranger);
  EXPECT_EQ(RaisedId([&] { use->RetrieveContainerFace(&adjacent); }), ZYLSubdErrAbort);
  run.Get().SetActiveShell(previous);
  face->SetShells(left, right);
}

}  // namespace

namespace {

class IntersectionVertexSupportTest : public IntersectionVertexTest {};

TEST_F(IntersectionVertexSupportTest, SupportRedressedOntoTheBoundingVertexPointWithItsMacroPoint) {
  ZYLSubdBoundingEdge* use = Use(0);
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  ZYLPointOnEdgeCurve* target = start->ReturnPOEC();
  ASSERT_NE(target, nullptr);
  ZYLCrvParam param;
  target->GetParam(param);
  ZYLPointOnEdgeCurve* own = factory.CreatePointOnEdgeCurve(target->GetEdgeCurve(), param);
  IV* v = IV::CreateNonZero(own, target->GetEdgeCurve(), ZYLSubdLocationStart);
  start->LinkIsoDimContent(v);
  ZYLCXVertex* cell = v->BuildClass();
  auto* macro = static_cast<ZYLMacroPoint*>(cell->GetPoint());
  own->AddReference(static_cast<ZYLKRNObject*>(nullptr));  // kept to be looked at
  // The container edge has a curve of its own: it is the associated edge.
  EXPECT_EQ(v->RetrieveAssociatedEdge(), static_cast<ZYLSubdEdge*>(use));
  v->RedressSupportVsTopo();
  EXPECT_EQ(v->GetSupportPoint(), target);
  EXPECT_GT(macro->Locate(target), 0);
  EXPECT_EQ(macro->Locate(own), 0);
  EXPECT_TRUE(own->IsDeleted());
  own->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  // Already on that point: nothing.
  v->RedressSupportVsTopo();
  EXPECT_EQ(v->GetSupportPoint(), target);
  // Inside an edge: nothing.
  IV* inside = Inside(Use(1), 0.5);
  ZYLPoint* before = inside->GetSupportPoint();
  inside->RedressSupportVsTopo();
  EXPECT_EQ(inside->GetSupportPoint(), before);
  Delete(inside);
  macro->Remove(target);
  v->SetClass(nullptr);
  Delete(v);
}

TEST_F(IntersectionVertexSupportTest, IntersectionEdgeFromTheBoundingVertices) {
  ZYLSubdIntersectionEdge edge(nullptr, nullptr, nullptr);
  ZYLSubdEdge plain(nullptr, nullptr, nullptr);
  IV v;
  EXPECT_EQ(v.RetrieveIntersectionEdge(), nullptr);
  // The right bounding vertex when there is no left one.
  v.SetRight(edge.GetStartVertex());
  EXPECT_EQ(v.RetrieveIntersectionEdge(), &edge);
  // The left one first; a plain edge has no cutting edge.
  v.SetLeft(plain.GetEndVertex());
  EXPECT_EQ(RaisedId([&] { v.RetrieveIntersectionEdge(); }), ZYLSubdErrVirtualMethodCallIllegal);
  v.SetLeft(nullptr);
  v.SetRight(nullptr);
}

}  // namespace

TEST_F(IntersectionVertexTest, DebugViewsOfAVertexOnABoundingVertexAndInAnEdge) {
  ZYLSubdBoundingEdge* use = Use(0);
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  auto* edge = static_cast<ZYLCXEdge*>(use->GetClass());
  IV* a = IV::CreateNonZero(start->ReturnPOEC(), edge->GetCurve(nullptr), ZYLSubdLocationStart);
  start->LinkIsoDimContent(a);
  IV* b = Inside(Use(1), 0.5);
  ASSERT_EQ(start->GetOriVsEdge(), ZYLSubdTrue);
  const std::string edgeTag = std::to_string(start->GetEdge()->GetClass()->GetPersistentTag());
  const std::string useTag = std::to_string(Use(1)->GetClass()->GetPersistentTag());
  ZYLMathPoint pa, pb;
  a->Retrieve3DPoint(pa);
  b->Retrieve3DPoint(pb);
  std::string textA, textB;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    ZYLKRNOutput::GetStandardOutput() << pa << "|" << pb;
    const std::string both = out.text.str();
    textA = both.substr(0, both.find('|'));
    textB = both.substr(both.find('|') + 1);
  }
  const std::string startTag = std::to_string(start->GetClass() ? start->GetClass()->GetPersistentTag() : 0u);
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    a->DumpIntervalLimit("Inf : ");
    b->AddReport(a);  // a reported vertex gives no point-solution answer
    b->DumpIntervalLimit(nullptr);
    b->RemoveReport();
    std::ostringstream address;
    address << static_cast<const void*>(a);
    const std::string lines = out.text.str();
    EXPECT_EQ(lines.rfind("Inf : [0]-(", 0), 0u) << lines;
    EXPECT_NE(lines.find("), IsoDim=1, SolPt=1, sur S[" + startTag + "]->Edge[" + edgeTag + "], " + textA + "\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("), IsoDim=-1, sur Edge[" + useTag + "], " + textB + "\n"), std::string::npos) << lines;
  }
  ZYLCX_NKRN* vertices = ZYLCX_NKRN::GetDebug("VisuVertex");
  ZYLCX_NKRN* reports = ZYLCX_NKRN::GetDebug("VisuReport");
  ZYLCX_NKRN* solutions = ZYLCX_NKRN::GetDebug("VisuPointSolution");
  for (ZYLCX_NKRN* recorder : {vertices, reports, solutions}) recorder->ClearLines();
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(1);
  garbage->Flush();
  a->VisuVertex(15, 0, 0);
  EXPECT_EQ(garbage->GetCount(), 1);
  ASSERT_EQ(vertices->GetLines().size(), 1u);
  EXPECT_NE(vertices->GetLines()[0].find("Color(15, 0, 0)"), std::string::npos);
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    b->VisuReport(0, 15, 0);
    EXPECT_NE(out.text.str().find(", IsoDim : -1, Tag : 0, pose sur : " + useTag + " Face["), std::string::npos)
        << out.text.str();
  }
  EXPECT_EQ(garbage->GetCount(), 3);  // a's point, then b's point and circle
  ASSERT_EQ(reports->GetLines().size(), 1u);
  // (kind, colour recorded)
  const std::pair<int, const char*> kinds[] = {
      {1, "Color(0, 15, 0)"}, {2, "Color(0, 0, 0)"}, {3, "Color(15, 7, 0)"}, {7, "Color(0, 15, 15)"}};
  for (const auto& [kind, colour] : kinds) {
    vertices->ClearLines();
    a->VisuPointSolution("IV/Edge", kind);
    ASSERT_EQ(vertices->GetLines().size(), 1u) << kind;
    EXPECT_NE(vertices->GetLines()[0].find(colour), std::string::npos) << kind;
    EXPECT_EQ(garbage->GetCount(), 0) << kind;  // flushed
  }
  EXPECT_EQ(solutions->GetLines().back(), "IV/Edge Kind 7");
  Delete(a);
  Delete(b);
}

// Two edges on the curve of cube edge 0, each in a class with an
// orientation against it; classes are dropped on exit.
class IntersectionVertexHomologueTest : public IntersectionVertexTest {
 protected:
  void SetUp() override {
    IntersectionVertexTest::SetUp();
    curve = cube->edges[0]->GetCurve(nullptr);
    for (auto* e : {&first, &second})
      *e = std::make_unique<ZYLSubdIntersectionEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.25)),
                                                    factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.75)));
  }
  void TearDown() override {
    for (auto* e : {&first, &second}) (*e)->SetClass(nullptr);
    IntersectionVertexTest::TearDown();
  }
  void Place(ZYLSubdEdge* e, ZYLCXEdge* cell, ZYLSubdBoolean orientation) {
    e->SetClass(cell);
    e->SetOriVsClass(static_cast<short>(orientation));
  }
  ZYLEdgeCurve* curve = nullptr;
  std::unique_ptr<ZYLSubdIntersectionEdge> first, second;
};

TEST_F(IntersectionVertexHomologueTest, HomologuesAcrossOneClass) {
  ZYLSubdEdge* a = first.get();
  ZYLSubdEdge* b = second.get();
  enum Answer { Start, End, Aborts };
  struct Row {
    int secondCell;  // cube edge of b's class (0 the same as a's)
    ZYLSubdBoolean secondOri;
    bool fromStart;
    bool secondGiven;
    Answer expected;
  };
  const Row rows[] = {
      {0, ZYLSubdFalse, true, true, End},      {0, ZYLSubdFalse, false, true, Start},
      {0, ZYLSubdTrue, true, true, Start},     {0, ZYLSubdTrue, false, true, End},
      {1, ZYLSubdTrue, true, true, Aborts},    {0, ZYLSubdUnset, true, true, Aborts},
      {0, ZYLSubdTrue, true, false, Aborts},
  };
  for (const Row& row : rows) {
    Place(a, cube->edges[0], ZYLSubdTrue);
    Place(b, cube->edges[row.secondCell], row.secondOri);
    ZYLSubdBoundingVertex* v = row.fromStart ? a->GetStartVertex() : a->GetEndVertex();
    ZYLSubdBoundingVertex* got = nullptr;
    const uint32_t id = RaisedId([&] { got = v->RetrieveHomologue(a, row.secondGiven ? b : nullptr); });
    const auto label = ::testing::Message() << row.secondCell << " " << row.secondOri << " " << row.fromStart;
    if (row.expected == Aborts) {
      EXPECT_EQ(id, ZYLSubdErrAbort) << label;
    } else {
      EXPECT_EQ(id, 0u) << label;
      EXPECT_EQ(got, row.expected == Start ? b->GetStartVertex() : b->GetEndVertex()) << label;
    }
    b->SetClass(nullptr);
  }
  // Asked for an edge that is not the vertex's, nor its adjacent vertex's.
  Place(b, cube->edges[0], ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { a->GetStartVertex()->RetrieveHomologue(b, a); }), ZYLSubdErrAbort);
  // A homologue of another concrete vertex than the asker's.
  Place(b, cube->edges[0], ZYLSubdTrue);
  a->GetStartVertex()->SetClass(cube->vertices[0]);
  b->GetStartVertex()->SetClass(cube->vertices[1]);
  EXPECT_EQ(RaisedId([&] { a->GetStartVertex()->RetrieveHomologue(a, b); }), ZYLSubdErrAbort);
  b->GetStartVertex()->SetClass(cube->vertices[0]);
  EXPECT_EQ(a->GetStartVertex()->RetrieveHomologue(a, b), b->GetStartVertex());
  // A homologue without a concrete vertex (the end of a confused edge that
  // no class reached yet) is answered, to the asker with one too.
  b->GetStartVertex()->SetClass(nullptr);
  EXPECT_EQ(a->GetStartVertex()->RetrieveHomologue(a, b), b->GetStartVertex());
  a->GetStartVertex()->SetClass(nullptr);
  b->GetStartVertex()->SetClass(nullptr);
  // Without classes both edges still share "none".
  a->SetClass(nullptr);
  b->SetClass(nullptr);
  EXPECT_EQ(a->GetStartVertex()->RetrieveHomologue(a, b), b->GetStartVertex());
}

// A confusion-limit edge has no class of its own: it answers its limit's,
// and its ends find their homologues on that limit (as the propagation of
// a multi-confusion asks them on the limit, its cutting edge).
TEST_F(IntersectionVertexHomologueTest, ConfusionLimitEdgeSeenThroughItsLimit) {
  ZYLSubdConfusionLimitEdge limitEdge(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.25)),
                                      factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.75)));
  limitEdge.SetOriVsClass(ZYLSubdTrue);
  ZYLSubdEdge* limit = second.get();
  ZYLSubdBoundingVertex* start = limitEdge.GetStartVertex();
  // Without a limit it answers no class, unlike a placed edge.
  Place(limit, cube->edges[0], ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { start->RetrieveHomologue(&limitEdge, limit); }), ZYLSubdErrAbort);
  limitEdge.SetLimit(second.get());
  for (const ZYLSubdBoolean orientation : {ZYLSubdTrue, ZYLSubdFalse}) {
    Place(limit, cube->edges[0], orientation);
    ZYLSubdBoundingVertex* got = nullptr;
    EXPECT_EQ(RaisedId([&] { got = start->RetrieveHomologue(&limitEdge, limit); }), 0u) << orientation;
    EXPECT_EQ(got, orientation == ZYLSubdTrue ? limit->GetStartVertex() : limit->GetEndVertex()) << orientation;
  }
  limitEdge.SetLimit(nullptr);
}

TEST_F(IntersectionVertexHomologueTest, TwinIntersectorThroughRelimitationAndConfusionLimits) {
  Place(first.get(), cube->edges[0], ZYLSubdTrue);
  Place(second.get(), cube->edges[0], ZYLSubdFalse);
  ZYLSubdBoundingVertex* start = first->GetStartVertex();
  // The vertex of relimitation lies on the edge's intersector.
  EXPECT_EQ(RaisedId([&] { start->RetrieveVertexOfRelimitation(); }), ZYLSubdErrAbort);  // no twin yet
  first->SetInter(second.get());
  EXPECT_EQ(start->RetrieveVertexOfRelimitation(), second->GetEndVertex());
  EXPECT_EQ(first->GetEndVertex()->RetrieveVertexOfRelimitation(), second->GetStartVertex());
  ZYLSubdBoundingVertex loose;
  EXPECT_EQ(RaisedId([&] { loose.RetrieveVertexOfRelimitation(); }), ZYLSubdErrAbort);  // no edge
  // An intersection vertex asks its left, else its right bounding vertex.
  IV v;
  EXPECT_EQ(v.RetrieveTwinIntersector(), nullptr);
  v.SetRight(first->GetEndVertex());
  EXPECT_EQ(v.RetrieveTwinIntersector(), second->GetStartVertex());
  v.SetLeft(start);
  EXPECT_EQ(v.RetrieveTwinIntersector(), second->GetEndVertex());
  v.SetLeft(nullptr);
  v.SetRight(nullptr);
  // Without either: the homologue of the first confusion-limit vertex
  // whose edge has a confused edge, on the edge curve holding it.
  ZYLSubdEdge confused;
  confused.SetContainer(second.get());
  ZYLSubdConfusionLimitVertex bare, limit;
  bare.SetEdge(&confused);  // its edge has no confused edge: skipped
  limit.SetEdge(first.get());
  limit.SetOriVsEdge(ZYLSubdTrue);
  first->SetConfusedEdge(&confused);
  v.SetLeftLeftConfusionLimit(&bare);
  v.SetRightLeftConfusionLimit(&limit);
  EXPECT_EQ(v.RetrieveTwinIntersector(), second->GetEndVertex());
  v.SetRightLeftConfusionLimit(nullptr);
  EXPECT_EQ(v.RetrieveTwinIntersector(), nullptr);
  v.SetLeftLeftConfusionLimit(nullptr);
  first->SetConfusedEdge(nullptr);
  confused.SetContainer(nullptr);
  first->SetInter(nullptr);
}

// A vertex held by a bounding vertex takes the end of the asked edge by
// how its holder lies on that edge: an edge the holder does not lie on is
// refused before any end is read. (Reading the end's parameter needs the
// bounding vertex's own parameter, which it does not provide yet.)
TEST_F(IntersectionVertexTest, ParameterOnEdgeRefusesAnEdgeTheHolderDoesNotLieOn) {
  ZYLSubdBoundingEdge* use = Use(0);
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  auto* edge = static_cast<ZYLCXEdge*>(use->GetClass());
  IV* a = IV::CreateNonZero(start->ReturnPOEC(), edge->GetCurve(nullptr), ZYLSubdLocationStart);
  start->LinkIsoDimContent(a);
  ZYLCrvParam got;
  EXPECT_EQ(RaisedId([&] { a->RetrieveParamOnEdge(Use(2), got); }), ZYLSubdErrAbort);
  Delete(a);
}
