// Confusion of gaps: a gap's line in the plane's parameters (none for a
// degenerate gap), the gap-versus-curve and gap-versus-gap calculators
// (answers mapped back onto the gaps' own points, the projection fallback
// without a line), and the virtual edge's confusion with an edge and with
// another gap on a small square with a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestGapsFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLConfusionPropagationGap.h"
#include "ZYLPCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

// A p-line of the plane from a to b through an edge curve of its own.
struct GapConfusionUse {
  ZYLPLine* line;
  ZYLSimCurve* curve;
};

struct GapConfusionCalculatorRemove {
  void operator()(ZYLConfusionPropagationGapCrv* c) const { RemoveConfusionPropagationGapCrv(c); }
  void operator()(ZYLConfusionPropagationGapGap* c) const { RemoveConfusionPropagationGapGap(c); }
};
using GapConfusionCrvPtr = std::unique_ptr<ZYLConfusionPropagationGapCrv, GapConfusionCalculatorRemove>;
using GapConfusionGapPtr = std::unique_ptr<ZYLConfusionPropagationGapGap, GapConfusionCalculatorRemove>;

class GapConfusionTest : public GapsFixture {
 protected:
  GapConfusionUse Use(const ZYLSurParam& a, const ZYLSurParam& b) {
    ZYLPLine* line = factory.CreatePLine(plane, a, b);
    return {line, factory.CreateSimCurve(line)};
  }
  ZYLPointOnEdgeCurve* At(const GapConfusionUse& use, double t) {
    return factory.CreatePointOnEdgeCurve(use.curve, ZYLCrvParam(t));
  }
  // The (u, v) of a point of a gap line.
  static ZYLSurParam OnLine(const ZYLSubdGapData* data, const ZYLPointOnEdgeCurve* point) {
    ZYLSurParam uv;
    data->GetPLine()->EvalParam(point->GetParam(), uv);
    return uv;
  }
  // A gap of the line u = 10 from (10, 0), the end of a use along v = 0,
  // to (10, rise), the start of a use going up.
  struct Gap {
    ZYLPointOnEdgeCurve *first, *second;
    ZYLCurve *firstCurve, *secondCurve;
  };
  Gap UpGap(double rise) {
    const GapConfusionUse before = Use({0, 0}, {10, 0});
    const GapConfusionUse after = Use({10, rise}, {10, 10});
    return {At(before, 10), At(after, 0), before.line, after.line};
  }
  // A confusion-limit type whose sides give this gap sign mine and the
  // other occurrence sign its (either orientation when its is 2), as the
  // virtual edge reads them.
  static ZYLSubdConfusionLimitType TypeFor(ZYLSubdEdge* gap, ZYLSubdBoolean mine, ZYLSubdEdge* other,
                                           ZYLSubdBoolean its) {
    for (int32_t t = 0; t < 4; ++t) {
      const auto type = static_cast<ZYLSubdConfusionLimitType>(t);
      ZYLSubdBoolean a = ZYLSubdUnset, b = ZYLSubdUnset;
      ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitTypeInvert(type), a, b);
      const ZYLSubdBoolean sign = ZYLSubdOrientationProduct(other->RetrieveOriVsMaterial(), b);
      if (ZYLSubdOrientationProduct(gap->RetrieveOriVsMaterial(), a) == mine &&
          (its == ZYLSubdUnset ? ZYLSubdIsOrientation(sign) : sign == its))
        return type;
    }
    return ZYLSubdConfusionLimitUnset;
  }
  static void Free(ZYLSubdIntersectionVertex* vertex) {
    ZYLSubdIntersectionVertex* twin = vertex->GetInter();
    for (ZYLSubdIntersectionVertex* v : {vertex, twin}) {
      v->Isolate();
      delete v;
    }
  }
};

// Gap lines: two ends exactly the resolution apart in (u, v) give none, a
// hair more one, run first to second for 1 and second to first for -1.
TEST_F(GapConfusionTest, GapLineTable) {
  const double resolution = factory.GetResolution();
  struct Row {
    const char* name;
    double apart;
    bool line;
  } rows[] = {
      {"same point", 0, false},
      {"half the resolution", resolution / 2, false},
      {"exactly the resolution", resolution, false},
      {"a hair more", resolution * 1.000001, true},
      {"one apart", 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const GapConfusionUse a = Use({0, 0}, {0, 1});
    const GapConfusionUse b = Use({row.apart, 0}, {row.apart, 1});
    for (int32_t orientation : {1, -1}) {
      std::unique_ptr<ZYLSubdGapData> data(CreateGapData(&factory, orientation, At(a, 0), a.line, At(b, 0), b.line));
      ASSERT_EQ(data != nullptr, row.line);
      if (!data) continue;
      const ZYLSurParam start = OnLine(data.get(), data->GetStartPLine());
      const ZYLSurParam end = OnLine(data.get(), data->GetEndPLine());
      EXPECT_NEAR(start.GetParamU(), orientation == 1 ? 0 : row.apart, 1e-12);
      EXPECT_NEAR(end.GetParamU(), orientation == 1 ? row.apart : 0, 1e-12);
      EXPECT_EQ(data->GetStartPLine()->GetEdgeCurve(), data->GetEndPLine()->GetEdgeCurve());
    }
  }
  // Orientation other than 1 or -1.
  const GapConfusionUse a = Use({0, 0}, {0, 1});
  const GapConfusionUse b = Use({1, 0}, {1, 1});
  EXPECT_EQ(RaisedId([&] { CreateGapData(&factory, 0, At(a, 0), a.line, At(b, 0), b.line); }),
            ZYLSubdErrInvalidBoolean);
}

// A gap against the edge curve of u = 10 from v = 0 to 2: with a line the
// zone ends at the gap's own second point whichever way the line runs;
// a degenerate gap answers by projection; given gap data is kept.
TEST_F(GapConfusionTest, GapAgainstCurveTable) {
  const double resolution = factory.GetResolution();
  const GapConfusionUse edge = Use({10, 0}, {10, 2});
  ZYLPointOnEdgeCurve* edgeStart = At(edge, 0);
  ZYLPointOnEdgeCurve* edgeEnd = At(edge, 2);
  struct Row {
    const char* name;
    double rise;
    int32_t orientation;
    bool line;
  } rows[] = {
      {"line first to second", 0.5, 1, true},
      {"line second to first", 0.5, -1, true},
      {"degenerate", resolution / 2, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Gap gap = UpGap(row.rise);
    ZYLSubdGapData* built = nullptr;
    GapConfusionCrvPtr calculator(CreateConfusionPropagationGapCrv(&factory, edgeStart, edgeEnd, edge.line,
                                                                   gap.first, gap.second, row.orientation,
                                                                   gap.firstCurve, gap.secondCurve, &resolution,
                                                                   &built));
    std::unique_ptr<ZYLSubdGapData> owned(built);
    ASSERT_EQ(built != nullptr, row.line);
    EXPECT_EQ(calculator->GetGapData(), built);
    EXPECT_NE(calculator->GetConfusion(), 0);
    EXPECT_EQ(calculator->GetConfusionProjectionEndOnVirtualEdge(), gap.second);
    EXPECT_EQ(calculator->GetConfusionEndOnVirtualEdge(), gap.second);
    if (row.line) {
      // The line runs the orientation's way.
      EXPECT_NEAR(OnLine(built, built->GetStartPLine()).GetParamV(), row.orientation == 1 ? 0 : row.rise, 1e-12);
      ZYLPointOnEdgeCurve* end = calculator->GetConfusionEndOnCurve(edge.curve);
      ASSERT_NE(end, nullptr);
      EXPECT_NEAR(end->GetParam().GetParam(), row.rise, resolution);
      EXPECT_NE(calculator->GetConfusionProjectionEndOnCurve(edge.curve), nullptr);
    } else {
      // Nothing on the curve until the projection ran, then its point.
      EXPECT_EQ(calculator->GetConfusionEndOnCurve(edge.curve), nullptr);
      ZYLPointOnEdgeCurve* projected = calculator->GetConfusionProjectionEndOnCurve(edge.curve);
      ASSERT_NE(projected, nullptr);
      EXPECT_NEAR(projected->GetParam().GetParam(), row.rise, resolution);
      EXPECT_EQ(calculator->GetConfusionEndOnCurve(edge.curve), projected);
    }
    calculator.reset();
  }

  // Given gap data, asked from its line's first point or again from the
  // gap's own first point (a gap asked twice): the pointer is left as it
  // was and the zone still ends at the gap's second point.
  const Gap gap = UpGap(0.5);
  std::unique_ptr<ZYLSubdGapData> data(CreateGapData(&factory, 1, gap.first, gap.firstCurve, gap.second,
                                                     gap.secondCurve));
  ASSERT_NE(data, nullptr);
  for (ZYLPointOnEdgeCurve* from : {data->GetStartPLine(), gap.first}) {
    ZYLSubdGapData* given = data.get();
    GapConfusionCrvPtr calculator(CreateConfusionPropagationGapCrv(&factory, edgeStart, edgeEnd, edge.line, from,
                                                                   gap.second, 1, gap.firstCurve, gap.secondCurve,
                                                                   &resolution, &given));
    EXPECT_EQ(given, data.get());
    EXPECT_EQ(calculator->GetGapData(), data.get());
    EXPECT_NE(calculator->GetConfusion(), 0);
    EXPECT_EQ(calculator->GetConfusionEndOnVirtualEdge(), gap.second);
  }
}

// Two gaps on u = 10: both with lines (the zone ends at the shorter one's
// own second point), one degenerate (answered against the other's line by
// projection), both degenerate (each end is that gap's second point).
TEST_F(GapConfusionTest, GapAgainstGapTable) {
  const double resolution = factory.GetResolution();
  struct Row {
    const char* name;
    double firstRise, secondRise;
  } rows[] = {
      {"both lines", 0.5, 0.8},
      {"second degenerate", 0.5, resolution / 2},
      {"both degenerate", resolution / 2, resolution / 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Gap first = UpGap(row.firstRise);
    const Gap second = UpGap(row.secondRise);
    ZYLSubdGapData *firstData = nullptr, *secondData = nullptr;
    GapConfusionGapPtr calculator(CreateConfusionPropagationGapGap(
        &factory, first.first, first.second, 1, first.firstCurve, first.secondCurve, second.first, second.second, 1,
        second.firstCurve, second.secondCurve, &resolution, &firstData, &secondData));
    std::unique_ptr<ZYLSubdGapData> ownedFirst(firstData), ownedSecond(secondData);
    const bool firstLine = row.firstRise > resolution, secondLine = row.secondRise > resolution;
    EXPECT_EQ(firstData != nullptr, firstLine);
    EXPECT_EQ(secondData != nullptr, secondLine);
    EXPECT_EQ(calculator->GetFirstGapData(), firstData);
    EXPECT_EQ(calculator->GetSecondGapData(), secondData);
    EXPECT_NE(calculator->GetConfusion(), 0);
    if (firstLine && secondLine) {
      EXPECT_EQ(calculator->GetConfusionProjectionEndOnFirstGap(), first.second);
      EXPECT_EQ(calculator->GetConfusionEndOnFirstGap(), first.second);
      ZYLPointOnEdgeCurve* onSecond = calculator->GetConfusionEndOnSecondGap();
      ASSERT_NE(onSecond, nullptr);
      EXPECT_NE(onSecond, second.second);
      EXPECT_NEAR(OnLine(secondData, onSecond).GetParamV(), row.firstRise, resolution);
    } else if (firstLine) {
      // The second gap against the first one's line: the projection comes
      // first, then the plain end is what it found.
      EXPECT_EQ(calculator->GetConfusionEndOnFirstGap(), nullptr);
      ZYLPointOnEdgeCurve* projected = calculator->GetConfusionProjectionEndOnFirstGap();
      ASSERT_NE(projected, nullptr);
      EXPECT_NEAR(OnLine(firstData, projected).GetParamV(), row.secondRise, resolution);
      EXPECT_EQ(calculator->GetConfusionEndOnFirstGap(), projected);
      EXPECT_EQ(calculator->GetConfusionEndOnSecondGap(), second.second);
      EXPECT_EQ(calculator->GetConfusionProjectionEndOnSecondGap(), second.second);
    } else {
      EXPECT_EQ(calculator->GetConfusionEndOnFirstGap(), first.second);
      EXPECT_EQ(calculator->GetConfusionProjectionEndOnFirstGap(), first.second);
      EXPECT_EQ(calculator->GetConfusionEndOnSecondGap(), second.second);
      EXPECT_EQ(calculator->GetConfusionProjectionEndOnSecondGap(), second.second);
    }
    calculator.reset();
  }
}

// The gap of a square from (10, 0) to (10, 0.5) against an edge running
// down u = 10 from (10, 2): the zone from (10, 0) ends at the gap's end,
// where a pair of non-zero vertices is made (the one on the gap at its end
// vertex, the other inside the edge); an edge off the gap's line is no
// confusion.
TEST_F(GapConfusionTest, VirtualEdgeConfusedWithAnEdge) {
  ZYLCXEdgeDomain* square = Build(true, 4, GapsSquare(0.5));
  square->CloseBoundary();
  square->Hermetise();
  ZYLSubdVirtualEdge* gap = square->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  struct Row {
    const char* name;
    double u;
    bool confused;
  } rows[] = {{"on the gap's line", 10, true}, {"off it", 10.5, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCXEdgeDomain* other = Build(true, 4,
                                   {{{row.u, 2}, {row.u, -1}, 0, 1},
                                    {{row.u, -1}, {20, -1}, 1, 2},
                                    {{20, -1}, {20, 2}, 2, 3},
                                    {{20, 2}, {row.u, 2}, 3, 0}});
    other->CloseBoundary();
    ZYLSubdBoundingEdge* edge = other->GetFirstEdge();
    while (edge->GetStartVertex()->ReturnPOEC()->GetMathPoint().GetY() < 1.5) edge = edge->GetNextInEdgeDomain();
    ASSERT_NEAR(edge->GetStartVertex()->ReturnPOEC()->GetMathPoint().GetX(), row.u, 1e-12);
    const ZYLSubdConfusionLimitType type = TypeFor(gap, ZYLSubdTrue, edge, ZYLSubdUnset);
    ASSERT_NE(type, ZYLSubdConfusionLimitUnset);
    short orientation = 0;
    ZYLPointOnEdgeCurve* p1 = gap->GetStartVertex()->ReturnPOEC();
    ZYLPointOnEdgeCurve* p2 = gap->GetEndVertex()->ReturnPOEC();
    ZYLPointOnEdgeCurve* p3 = factory.CreatePointOnEdgeCurve(edge->RetrieveEdgeCurve(&orientation), ZYLCrvParam(2));
    ZYLPointOnEdgeCurve* p4 = edge->GetStartVertex()->ReturnPOEC();
    ZYLSubdIntersectionVertex* end = nullptr;
    ZYLPointOnEdgeCurve *onCurve = nullptr, *onGap = nullptr;
    ZYLSubdBoolean flag = ZYLSubdUnset;
    const ZYLSubdBoolean answer =
        gap->ConfusionIsCalculatedOnEdge(edge, p1, p2, p3, p4, nullptr, type, end, onCurve, onGap, flag);
    EXPECT_EQ(flag, ZYLSubdFalse);
    if (!row.confused) {
      EXPECT_EQ(answer, ZYLSubdFalse);
      EXPECT_EQ(end, nullptr);
      continue;
    }
    ASSERT_EQ(answer, ZYLSubdTrue);
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->GetInter(), nullptr);
    EXPECT_NE(gap->GetGapData(), nullptr);
    EXPECT_EQ(end->GetSupportPoint(), p2);
    EXPECT_EQ(end->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationEnd);
    EXPECT_EQ(end->GetInter()->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
    EXPECT_NEAR(end->GetInter()->ReturnPOEC()->GetMathPoint().GetY(), 0.5, factory.GetResolution());
    EXPECT_EQ(onGap, p2);
    ASSERT_NE(onCurve, nullptr);
    EXPECT_NEAR(onCurve->GetMathPoint().GetY(), 0.5, factory.GetResolution());
    Free(end);
  }
  square->Dishermetise();
}

// Two squares' gaps on u = 10, the second running the other way: the
// zone ends at both gaps' far ends, a pair of non-zero vertices there;
// both gaps keep their lines.
TEST_F(GapConfusionTest, VirtualEdgeConfusedWithAGap) {
  ZYLCXEdgeDomain* first = Build(true, 4, GapsSquare(0.5));
  ZYLCXEdgeDomain* second =
      Build(true, 3, {{{20, 0.5}, {10, 0.5}, 0, 1}, {{10, 0}, {20, 0}, 1, 2}, {{20, 0}, {20, 0.5}, 2, 0}});
  for (ZYLCXEdgeDomain* domain : {first, second}) {
    domain->CloseBoundary();
    domain->Hermetise();
  }
  ZYLSubdVirtualEdge* mine = first->GetFirstGap();
  ZYLSubdVirtualEdge* its = second->GetFirstGap();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(its, nullptr);
  const ZYLSubdConfusionLimitType type = TypeFor(mine, ZYLSubdTrue, its, ZYLSubdFalse);
  ASSERT_NE(type, ZYLSubdConfusionLimitUnset);
  // Its gap runs from (10, 0.5) to (10, 0): read from its end.
  ZYLPointOnEdgeCurve* p1 = mine->GetStartVertex()->ReturnPOEC();
  ZYLPointOnEdgeCurve* p2 = mine->GetEndVertex()->ReturnPOEC();
  ZYLPointOnEdgeCurve* p3 = its->GetEndVertex()->ReturnPOEC();
  ZYLPointOnEdgeCurve* p4 = its->GetStartVertex()->ReturnPOEC();
  ZYLSubdIntersectionVertex* end = nullptr;
  ZYLPointOnEdgeCurve *onIts = nullptr, *onMine = nullptr;
  ZYLSubdBoolean flag = ZYLSubdUnset;
  ASSERT_EQ(mine->ConfusionIsCalculatedOnVirtualEdge(its, p1, p2, p3, p4, nullptr, type, end, onIts, onMine, flag),
            ZYLSubdTrue);
  EXPECT_EQ(flag, ZYLSubdFalse);
  ASSERT_NE(end, nullptr);
  ASSERT_NE(end->GetInter(), nullptr);
  EXPECT_NE(mine->GetGapData(), nullptr);
  EXPECT_NE(its->GetGapData(), nullptr);
  EXPECT_EQ(end->GetSupportPoint(), p2);
  EXPECT_EQ(end->GetInter()->GetSupportPoint(), p4);
  EXPECT_EQ(end->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationEnd);
  EXPECT_EQ(end->GetInter()->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationStart);
  EXPECT_EQ(onIts, p4);
  EXPECT_EQ(onMine, p2);
  Free(end);
  EXPECT_EQ(RaisedId([&] {
              mine->ConfusionIsCalculatedOnVirtualEdge(mine, p1, p2, p1, p2, nullptr, type, end, onIts, onMine, flag);
            }),
            ZYLSubdErrAbort);
  for (ZYLCXEdgeDomain* domain : {first, second}) domain->Dishermetise();
}

}  // namespace

namespace {

// A confusion started from a vertex inside a gap (at the start of its
// line) whose twin lies inside an edge of u = 10: up both, a confused
// pair is made and the end vertex answered; any other way, no confusion.
// What the confusion made goes with the body.
TEST_F(GapConfusionTest, ConfusionStartedOnAGap) {
  ZYLCXEdgeDomain* square = Build(true, 4, GapsSquare(0.5));
  square->CloseBoundary();
  square->Hermetise();
  ZYLSubdVirtualEdge* gap = square->GetFirstGap();
  ASSERT_NE(gap, nullptr);
  ZYLCXEdgeDomain* other = Build(true, 4,
                                 {{{10, 2}, {10, -1}, 0, 1},
                                  {{10, -1}, {20, -1}, 1, 2},
                                  {{20, -1}, {20, 2}, 2, 3},
                                  {{20, 2}, {10, 2}, 3, 0}});
  other->CloseBoundary();
  ZYLSubdBoundingEdge* edge = other->GetFirstEdge();
  while (edge->GetStartVertex()->ReturnPOEC()->GetMathPoint().GetY() < 1.5) edge = edge->GetNextInEdgeDomain();
  for (int32_t o1 : {1, -1}) {
    for (int32_t o2 : {1, -1}) {
      SCOPED_TRACE(o1 * 10 + o2);
      ZYLPointOnEdgeCurve* p1 = gap->GetStartVertex()->ReturnPOEC();
      ZYLPointOnEdgeCurve* p2 = gap->GetEndVertex()->ReturnPOEC();
      gap->SetGapData(CreateGapData(&factory, 1, p1, gap->GetStartVertex()->GetAdjacentVertex()->RetrievePCurve(), p2,
                                    gap->GetEndVertex()->GetAdjacentVertex()->RetrievePCurve()));
      ASSERT_NE(gap->GetGapData(), nullptr);
      short orientation = 0;
      ZYLPointOnEdgeCurve* onEdge =
          factory.CreatePointOnEdgeCurve(edge->RetrieveEdgeCurve(&orientation), ZYLCrvParam(2));
      ZYLSubdIntersectionVertex* vertex = ZYLSubdVertex::CreateNonZeroIntersectionVertices(
          gap->GetGapData()->GetStartPLine(), onEdge, nullptr, edge->RetrievePCurve(), ZYLSubdLocationInside,
          ZYLSubdLocationInside);
      vertex->SetFullLink(gap);
      vertex->GetInter()->SetFullLink(edge);
      ZYLSubdArrayIntersectionVertexP vertices(2);
      ZYLSubdBoolean out = ZYLSubdUnset;
      ZYLSubdIntersectionVertex* end = nullptr;
      const uint32_t raised = RaisedId([&] {
        end = vertex->InitializeConfusion(static_cast<ZYLSubdBoolean>(o1), static_cast<ZYLSubdBoolean>(o2),
                                          &vertices, out);
      });
      ASSERT_EQ(raised, 0u);
      if (o1 == 1 && o2 == -1) {
        // Up the gap from its start and up the edge: the zone ends at the
        // gap's end, a confused pair limited by this vertex and the end.
        EXPECT_EQ(out, ZYLSubdUndetermined);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->GetSupportPoint(), p2);
        const ZYLSubdConfusionLimitType type =
            ZYLSubdConfusionLimitTypeFromOrientations(ZYLSubdTrue, ZYLSubdFalse);
        ZYLSubdConfusionLimitVertex* limit = vertex->RetrieveConfusionLimitVertexFromType(type);
        ASSERT_NE(limit, nullptr);
        EXPECT_NE(dynamic_cast<ZYLSubdConfusedEdge*>(limit->GetEdge()), nullptr);
        EXPECT_NE(end->RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitTypeInvert(type)), nullptr);
        // The edge's side holds its confused piece.
        EXPECT_NE(vertex->GetInter()->RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitTypeSwap(type)),
                  nullptr);
        // The confused pair goes (its partner with it), then its limits.
        ZYLSubdEdge* piece = limit->GetEdge();
        piece->Destroy(nullptr);
        delete piece;
        Free(vertex);
        Free(end);
      } else {
        // Any other way the zone is empty: no confusion.
        EXPECT_EQ(out, ZYLSubdTrue);
        EXPECT_EQ(end, nullptr);
        Free(vertex);
      }
    }
  }
  square->Dishermetise();
}

}  // namespace
