#include <cmath>

#include "GeometryTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeometryChanges.h"
#include "ZYLKRNError.h"
#include "ZYLLine.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

// The edge where the top plane z = 2 meets a cylinder of radius 1: a
// p-circle on the plane and a p-line v = 2 on the cylinder, run in
// opposite senses, merged.
struct CapEdge {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* top;
  ZYLCylinder* side;
  ZYLPCircle* onTop;
  ZYLPLine* onSide;
  ZYLMergedCurve* edge;
  CapEdge() {
    top = factory.CreatePlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    side = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                  ZYLSurLimits(0, 0, ZYL2PI, 2));
    onTop = factory.CreatePCircle(top, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYL2PI));
    // u = 2 pi - t on the cylinder: the opposite sense.
    onSide = factory.CreatePLine(side, ZYLSurParam(ZYL2PI, 2), -1, 0, ZYLCrvLimits(0, ZYL2PI));
    edge = factory.CreateMergedCurve(onTop, ZYLCrvParam(0), ZYLCrvParam(ZYL2PI), onSide, ZYLCrvParam(ZYL2PI),
                                     ZYLCrvParam(0), factory.GetResolution());
  }
};

TEST(EdgeCurves, MergedCurveMapsParametersAndOrientations) {
  CapEdge c;
  EXPECT_EQ(c.edge->GetNumberOfCurves(), 2);
  EXPECT_EQ(c.edge->GetOrientation(c.onTop), 1);
  EXPECT_EQ(c.edge->GetOrientation(c.onSide), -1);
  EXPECT_EQ(c.edge->GetOrientation(c.edge), 0);
  // The parameter pi/3 on the edge curve is 2 pi - pi/3 on the side p-line,
  // and both give the same point.
  ZYLCrvParam onSide;
  ASSERT_EQ(c.edge->GetParamOnCurve(ZYLCrvParam(ZYLPI / 3), c.onSide, onSide), 1);
  EXPECT_NEAR(onSide.GetParam(), ZYL2PI - ZYLPI / 3, 1e-12);
  ExpectNear(c.onSide->Eval(onSide), c.edge->Eval(ZYLCrvParam(ZYLPI / 3)));
  ZYLCrvParam back;
  ASSERT_EQ(c.edge->GetParamFromCurve(c.onSide, onSide, back), 1);
  EXPECT_NEAR(back.GetParam(), ZYLPI / 3, 1e-12);
  ZYLCrvParam none;
  EXPECT_EQ(c.edge->GetParamOnCurve(ZYLCrvParam(0), c.edge, none), 0);

  ZYLEdgeCurveIterator it(c.edge);
  EXPECT_EQ(it.Next(), c.onTop);
  EXPECT_EQ(it.Next(), c.onSide);
  EXPECT_EQ(it.Next(), nullptr);
  it.Reset();
  EXPECT_EQ(it.Next(), c.onTop);

  EXPECT_EQ(c.edge->GetTolerance(), c.factory.GetResolution());
  EXPECT_EQ(c.onTop->GetUseCount(), 1u);
  EXPECT_EQ(c.edge->IsATypeOf(0x03400003), 1);
  EXPECT_EQ(c.edge->IsATypeOf(0x03000002), 1);
  EXPECT_EQ(c.onSide->IsATypeOf(0x03700003), 1);
}

TEST(EdgeCurves, MergedCurveRefusesCurvesThatDoNotMeet) {
  CapEdge c;
  ZYLLine* away = c.factory.CreateLine(ZYLMathPoint(5, 5, 5), ZYLMathPoint(6, 5, 5));
  const size_t before = c.factory.GetContainer()->GetObjectCount();
  EXPECT_EQ(RaisedId([&] {
              c.factory.CreateMergedCurve(c.onTop, ZYLCrvParam(0), ZYLCrvParam(1), away, ZYLCrvParam(0),
                                          ZYLCrvParam(1), 0.01);
            }),
            ZYLKRNError::InvalidInput);
  // A tolerance below the resolution is refused, not raised silently.
  EXPECT_EQ(RaisedId([&] {
              c.factory.CreateMergedCurve(c.onTop, ZYLCrvParam(0), ZYLCrvParam(ZYL2PI), c.onSide,
                                          ZYLCrvParam(ZYL2PI), ZYLCrvParam(0), 1e-5);
            }),
            ZYLKRNError::InvalidInput);
  // Closed curves meet at both ends in either sense: the wrong sense is
  // still refused.
  EXPECT_EQ(RaisedId([&] {
              c.factory.CreateMergedCurve(c.onTop, ZYLCrvParam(0), ZYLCrvParam(ZYL2PI), c.onSide, ZYLCrvParam(0),
                                          ZYLCrvParam(ZYL2PI), 0.01);
            }),
            ZYLKRNError::InvalidInput);
  // An edge curve is never the component of a sim curve, nor of itself.
  EXPECT_EQ(RaisedId([&] { c.factory.CreateSimCurve(c.edge); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(c.factory.GetContainer()->GetObjectCount(), before);
  EXPECT_EQ(away->GetUseCount(), 0u);
}

// The merged curve of two edges holds the two edge curves: their
// orientations in it are +-1, and the queries reach their components
// through the composed maps.
TEST(EdgeCurves, MergedCurveOfTwoEdgeCurvesReachesTheirComponents) {
  CapEdge c;
  // A second edge along the same circle, its own p-circle of the top
  // plane, merged with the cap edge over a quarter turn.
  ZYLPCircle* again = c.factory.CreatePCircle(c.top, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYL2PI));
  ZYLSimCurve* other = c.factory.CreateSimCurve(again);
  ZYLMergedCurve* both = c.factory.CreateMergedCurve(c.edge, ZYLCrvParam(0), ZYLCrvParam(ZYLPI / 2), other,
                                                     ZYLCrvParam(0), ZYLCrvParam(ZYLPI / 2), c.factory.GetResolution());
  EXPECT_EQ(both->GetOrientation(c.edge), 1);
  EXPECT_EQ(both->GetOrientation(other), 1);
  EXPECT_EQ(both->GetOrientation(c.onSide), -1);
  EXPECT_EQ(both->GetOrientation(again), 1);
  ZYLCrvParam onSide, back;
  ASSERT_EQ(both->GetParamOnCurve(ZYLCrvParam(ZYLPI / 3), c.onSide, onSide), 1);
  EXPECT_NEAR(onSide.GetParam(), ZYL2PI - ZYLPI / 3, 1e-12);
  ASSERT_EQ(both->GetParamFromCurve(c.onSide, onSide, back), 1);
  EXPECT_NEAR(back.GetParam(), ZYLPI / 3, 1e-12);
  ExpectNear(both->Eval(ZYLCrvParam(ZYLPI / 3)), c.onSide->Eval(onSide));
  EXPECT_EQ(c.edge->GetUseCount(), 1u);
  // Neither of itself nor of a curve it does not hold.
  ZYLLine* away = c.factory.CreateLine(ZYLMathPoint(5, 5, 5), ZYLMathPoint(6, 5, 5));
  EXPECT_EQ(both->GetOrientation(away), 0);
  EXPECT_EQ(both->GetOrientation(both), 0);
}

TEST(EdgeCurves, PointsOnEdgeCurvesAndMacroPoints) {
  CapEdge c;
  ZYLPointOnEdgeCurve* start = c.factory.CreatePointOnEdgeCurve(c.edge, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* quarter = c.factory.CreatePointOnEdgeCurve(c.edge, ZYLCrvParam(ZYLPI / 2));
  ExpectNear(quarter->GetMathPoint(), ZYLMathPoint(0, 1, 2));
  ZYLCrvParam onSide;
  ASSERT_EQ(quarter->GetParamOnCurve(c.onSide, onSide), 1);
  EXPECT_NEAR(onSide.GetParam(), 1.5 * ZYLPI, 1e-12);
  EXPECT_EQ(c.edge->GetUseCount(), 2u);
  EXPECT_EQ(quarter->IsATypeOf(0x04310004), 1);
  EXPECT_EQ(quarter->IsATypeOf(0x04000002), 1);

  ZYLMacroPoint* vertex = c.factory.CreateMacroPoint();
  EXPECT_EQ(vertex->Append(start), 1);
  EXPECT_EQ(vertex->Append(start), 0);
  ZYLLine* other = c.factory.CreateLine(ZYLMathPoint(1, 0, 2), ZYLMathPoint(1, 0, 5));
  ZYLSimCurve* otherEdge = c.factory.CreateSimCurve(other);
  ZYLPointOnEdgeCurve* otherStart = c.factory.CreatePointOnEdgeCurve(otherEdge, ZYLCrvParam(0));
  otherStart->SetMode(0);  // implicit: it goes when the macro point lets it go
  EXPECT_EQ(vertex->Append(otherStart), 1);
  EXPECT_EQ(vertex->GetNumberOfPoints(), 2);
  EXPECT_EQ(vertex->GetPoint(2), otherStart);
  EXPECT_EQ(vertex->GetPoint(3), nullptr);
  EXPECT_EQ(vertex->Locate(otherStart), 2);
  ExpectNear(vertex->GetMathPoint(), ZYLMathPoint(1, 0, 2));
  EXPECT_EQ(RaisedId([&] { vertex->Append(vertex); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(RaisedId([&] { vertex->Append(nullptr); }), ZYLKRNError::InvalidInput);

  const uint32_t tag = otherStart->GetPersistentTag();
  EXPECT_EQ(vertex->Remove(otherStart), 1);
  EXPECT_EQ(c.factory.FindObjectFromTag(tag), nullptr);
  EXPECT_EQ(vertex->Remove(otherStart), 0);

  vertex->SetFrozen(1);
  EXPECT_EQ(RaisedId([&] { vertex->Remove(start); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(vertex->GetNumberOfPoints(), 1);
}

TEST(EdgeCurves, FrozenGeometryRefusesEveryChange) {
  CapEdge c;
  ZYLPointOnEdgeCurve* p = c.factory.CreatePointOnEdgeCurve(c.edge, ZYLCrvParam(1));
  ZYLLine* line = c.factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  for (ZYLKRNObject* o : std::initializer_list<ZYLKRNObject*>{c.top, c.side, c.onTop, c.onSide, c.edge, p, line})
    o->Completed(1, "frozen");
  const std::function<void()> changes[] = {
      [&] { c.top->Set(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1)); },
      [&] { c.side->SetLimits(ZYLSurLimits(0, 0, 1, 1)); },
      [&] { c.onTop->Set(0, 0, 2); },
      [&] { c.onSide->SetSurface(c.top); },
      [&] { c.edge->SetLimits(ZYLCrvLimits(0, 1)); },
      [&] { p->SetParam(ZYLCrvParam(2)); },
      [&] { line->Set(ZYLMathPoint(), ZYLMathVector(0, 1, 0)); },
  };
  for (size_t i = 0; i < std::size(changes); ++i)
    EXPECT_EQ(RaisedId(changes[i]), ZYLKRNError::FrozenObject) << "change " << i;
  EXPECT_EQ(c.onSide->GetSurface(), c.side);
  EXPECT_EQ(c.onTop->GetRadius(), 1);
  EXPECT_EQ(p->GetParam().GetParam(), 1);
}

TEST(EdgeCurves, RemovingAnEdgeCurveCascadesToImplicitSupports) {
  ZYLGeoFactoryKRN factory;
  ZYLGeoFactory* implicit = factory.GetImplicitGeoFactory();
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPLine* pline = implicit->CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
  ZYLSimCurve* edge = implicit->CreateSimCurve(pline);
  EXPECT_EQ(plane->IsExplicit(), 1);
  EXPECT_EQ(pline->IsExplicit(), 0);
  const uint32_t plineTag = pline->GetPersistentTag();
  factory.Remove(static_cast<ZYLKRNObject*>(edge), ZYLIKRNContainer::ZYLRemoveDependancies);
  EXPECT_EQ(factory.FindObjectFromTag(plineTag), nullptr);  // implicit and unused: gone
  EXPECT_EQ(factory.FindObjectFromTag(plane->GetPersistentTag()), plane);  // explicit: kept
  EXPECT_EQ(plane->GetUseCount(), 0u);
}

}  // namespace

namespace {
TEST(GeoFactory, SharedRootContainerAndExplicitMode) {
  ZYLGeoFactoryKRN owner;
  ZYLGeoFactoryKRN shared(nullptr, 1);
  EXPECT_EQ(shared.IsContainerSet(), 0);
  EXPECT_EQ(RaisedId([&] { shared.CreateCartesianPoint(ZYLMathPoint()); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(shared.InitRootContainer(owner.GetRootContainer()), 1);
  EXPECT_EQ(shared.InitRootContainer(nullptr), 0);
  ZYLCartesianPoint* p = shared.CreateCartesianPoint(ZYLMathPoint(1, 1, 1));
  EXPECT_EQ(owner.FindObjectFromTag(p->GetPersistentTag()), p);
  EXPECT_EQ(p->IsExplicit(), 1);
  shared.SetExplicitCreation(0);
  EXPECT_EQ(shared.CreateCartesianPoint(ZYLMathPoint())->IsExplicit(), 0);
  EXPECT_EQ(shared.GetImplicitGeoFactory()->GetContainer(), owner.GetRootContainer());
  EXPECT_EQ(owner.GetResolution(), 0.001);
  EXPECT_EQ(RaisedId([&] { owner.CreateBody(); }), ZYLKRNError::InvalidInput);  // no topology installed
  EXPECT_EQ(RaisedId([] { ZYLGeoFactoryKRN bad(-1.0); }), ZYLKRNError::InvalidInput);
}
}  // namespace

namespace {

// Two edges along the segment (0,0,0)-(10,0,0): E1 on a line run from the
// origin, E2 on a line run back from (10,0,0), so that t on E1 is 10 - t
// on E2. a1, a2 lie on E1 at 2 and 6; b1, b2 on E2 at the same places.
struct ConfusedLines {
  ZYLGeoFactoryKRN factory;
  ZYLLine* forth = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(10, 0, 0));
  ZYLLine* back = factory.CreateLine(ZYLMathPoint(10, 0, 0), ZYLMathPoint(0, 0, 0));
  ZYLSimCurve* e1 = factory.CreateSimCurve(forth);
  ZYLSimCurve* e2 = factory.CreateSimCurve(back);
  ZYLPointOnEdgeCurve* a1 = factory.CreatePointOnEdgeCurve(e1, ZYLCrvParam(2));
  ZYLPointOnEdgeCurve* a2 = factory.CreatePointOnEdgeCurve(e1, ZYLCrvParam(6));
  ZYLPointOnEdgeCurve* b1 = factory.CreatePointOnEdgeCurve(e2, ZYLCrvParam(8));
  ZYLPointOnEdgeCurve* b2 = factory.CreatePointOnEdgeCurve(e2, ZYLCrvParam(4));

  // (t, 10 - t) sampled over [from, to], with an optional bend of the middle
  // sample's image.
  static ZYLMathSetOfPointsND Mapping(double from, double to, double bend = 0) {
    ZYLMathSetOfPointsND mapping(2, 5);
    for (int i = 0; i <= 4; ++i) {
      const double x = from + i * (to - from) / 4;
      const double xy[2] = {x, 10 - x + (i == 2 ? bend : 0)};
      mapping.AddPoint(xy);
    }
    return mapping;
  }
};

}  // namespace

// The merged curve from four points and a mapping: b1, b2 matched to a1, a2
// whichever order they come in, the map reaching E2 in the opposite sense.
TEST(EdgeCurves, MergedCurveFromPointsAndMapping) {
  for (bool crossed : {false, true}) {
    ConfusedLines c;
    const ZYLMathSetOfPointsND mapping = ConfusedLines::Mapping(2, 6);
    ZYLMergedCurve* merged = c.factory.CreateMergedCurve(c.a1, c.a2, crossed ? c.b2 : c.b1, crossed ? c.b1 : c.b2,
                                                         &mapping, c.factory.GetResolution());
    ASSERT_NE(merged, nullptr) << crossed;
    EXPECT_EQ(merged->GetOrientation(c.e1), 1) << crossed;
    EXPECT_EQ(merged->GetOrientation(c.e2), -1) << crossed;
    EXPECT_EQ(merged->GetOrientation(c.back), -1) << crossed;
    EXPECT_NEAR(merged->GetLimits().GetLow(), 2, 1e-12);
    EXPECT_NEAR(merged->GetLimits().GetHigh(), 6, 1e-12);
    ZYLCrvParam onBack;
    ASSERT_EQ(merged->GetParamOnCurve(ZYLCrvParam(3), c.back, onBack), 1);
    EXPECT_NEAR(onBack.GetParam(), 7, 1e-12) << crossed;
    ExpectNear(merged->Eval(ZYLCrvParam(5)), ZYLMathPoint(5, 0, 0));
  }
}

// A mapping wider than the span is read within the span only; a curved pair
// (the cap edge's p-circle and p-line, opposite senses) merges the same way.
TEST(EdgeCurves, MergedCurveFromPointsOnCurvedEdges) {
  CapEdge c;
  ZYLSimCurve* e1 = c.factory.CreateSimCurve(c.onTop);
  ZYLSimCurve* e2 = c.factory.CreateSimCurve(c.onSide);
  ZYLPointOnEdgeCurve* a1 = c.factory.CreatePointOnEdgeCurve(e1, ZYLCrvParam(ZYLPI / 4));
  ZYLPointOnEdgeCurve* a2 = c.factory.CreatePointOnEdgeCurve(e1, ZYLCrvParam(ZYLPI));
  ZYLPointOnEdgeCurve* b1 = c.factory.CreatePointOnEdgeCurve(e2, ZYLCrvParam(ZYL2PI - ZYLPI / 4));
  ZYLPointOnEdgeCurve* b2 = c.factory.CreatePointOnEdgeCurve(e2, ZYLCrvParam(ZYLPI));
  ZYLMathSetOfPointsND mapping(2);
  for (int i = 0; i <= 8; ++i) {
    const double t = i * ZYL2PI / 8;
    const double xy[2] = {t, ZYL2PI - t};
    mapping.AddPoint(xy);
  }
  ZYLMergedCurve* merged = c.factory.CreateMergedCurve(a1, a2, b1, b2, &mapping, c.factory.GetResolution());
  ZYLCrvParam onSide;
  ASSERT_EQ(merged->GetParamOnCurve(ZYLCrvParam(ZYLPI / 2), c.onSide, onSide), 1);
  EXPECT_NEAR(onSide.GetParam(), 1.5 * ZYLPI, 1e-12);
  ExpectNear(merged->Eval(ZYLCrvParam(ZYLPI / 2)), ZYLMathPoint(0, 1, 2));
}

TEST(EdgeCurves, MergedCurveFromPointsRefusesWhatItCannotHold) {
  ConfusedLines c;
  ZYLSimCurve* other = c.factory.CreateSimCurve(c.factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(10, 0, 0)));
  ZYLPointOnEdgeCurve* elsewhere = c.factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(6));
  ZYLPointOnEdgeCurve* beyond = c.factory.CreatePointOnEdgeCurve(c.e2, ZYLCrvParam(3));
  const ZYLMathSetOfPointsND good = ConfusedLines::Mapping(2, 6);
  const ZYLMathSetOfPointsND bent = ConfusedLines::Mapping(2, 6, 0.5);
  ZYLMathSetOfPointsND flat(2), single(2), spatial(3);
  const double p0[3] = {2, 8, 0}, p1[3] = {2, 4, 0};
  flat.AddPoint(p0);
  flat.AddPoint(p1);
  single.AddPoint(p0);
  spatial.AddPoint(p0);
  spatial.AddPoint(p1);
  const struct {
    const char* what;
    ZYLPointOnEdgeCurve *a1, *a2, *b1, *b2;
    const ZYLMathSetOfPointsND* mapping;
    double tolerance;
  } cases[] = {
      {"bent mapping", c.a1, c.a2, c.b1, c.b2, &bent, c.factory.GetResolution()},
      {"b2 not the image of a2", c.a1, c.a2, c.b1, beyond, &good, c.factory.GetResolution()},
      {"a1, a2 on two edge curves", c.a1, elsewhere, c.b1, c.b2, &good, c.factory.GetResolution()},
      {"one edge curve for both", c.a1, c.a2, c.a1, c.a2, &good, c.factory.GetResolution()},
      {"no mapping", c.a1, c.a2, c.b1, c.b2, nullptr, c.factory.GetResolution()},
      {"one couple", c.a1, c.a2, c.b1, c.b2, &single, c.factory.GetResolution()},
      {"one first parameter", c.a1, c.a2, c.b1, c.b2, &flat, c.factory.GetResolution()},
      {"not 2D", c.a1, c.a2, c.b1, c.b2, &spatial, c.factory.GetResolution()},
      {"null point", c.a1, nullptr, c.b1, c.b2, &good, c.factory.GetResolution()},
      {"empty span", c.a1, c.a1, c.b1, c.b1, &good, c.factory.GetResolution()},
      {"tolerance below resolution", c.a1, c.a2, c.b1, c.b2, &good, c.factory.GetResolution() / 10},
  };
  const size_t before = c.factory.GetContainer()->GetObjectCount();
  for (const auto& k : cases)
    EXPECT_EQ(RaisedId([&] { c.factory.CreateMergedCurve(k.a1, k.a2, k.b1, k.b2, k.mapping, k.tolerance); }),
              ZYLKRNError::InvalidInput)
        << k.what;
  EXPECT_EQ(c.factory.GetContainer()->GetObjectCount(), before);
  EXPECT_EQ(c.e1->GetUseCount(), 2u);  // a1 and a2 only
}

// One point of a merged curve standing for a point of each edge: the couples
// of both, in order; couples on curves the merged curve does not hold are
// skipped, and couples that name two places are refused.
TEST(EdgeCurves, PointOnEdgeCurveFromCouples) {
  ConfusedLines c;
  const ZYLMathSetOfPointsND mapping = ConfusedLines::Mapping(2, 6);
  ZYLMergedCurve* merged =
      c.factory.CreateMergedCurve(c.a1, c.a2, c.b1, c.b2, &mapping, c.factory.GetResolution());
  ZYLLine* away = c.factory.CreateLine(ZYLMathPoint(5, 5, 5), ZYLMathPoint(6, 5, 5));

  ZYLPointOnEdgeCurve* both = c.factory.CreatePointOnEdgeCurve(
      merged, {{away, ZYLCrvParam(0)}, {nullptr, ZYLCrvParam(1)}, {c.back, ZYLCrvParam(4)}, {c.forth, ZYLCrvParam(6)}});
  EXPECT_EQ(both->GetEdgeCurve(), merged);
  EXPECT_NEAR(both->GetParam().GetParam(), 6, 1e-12);
  ExpectNear(both->GetMathPoint(), ZYLMathPoint(6, 0, 0));
  ZYLCrvParam onForth;
  ASSERT_EQ(both->GetParamOnCurve(c.forth, onForth), 1);
  EXPECT_NEAR(onForth.GetParam(), 6, 1e-12);

  const size_t before = c.factory.GetContainer()->GetObjectCount();
  const std::vector<ZYLCurveParamCouple> refused[] = {
      {},
      {{away, ZYLCrvParam(0)}},
      {{c.forth, ZYLCrvParam(2)}, {c.back, ZYLCrvParam(2)}},  // (2,0,0) and (8,0,0)
  };
  for (size_t i = 0; i < std::size(refused); ++i)
    EXPECT_EQ(RaisedId([&] { c.factory.CreatePointOnEdgeCurve(merged, refused[i]); }), ZYLKRNError::InvalidInput)
        << "case " << i;
  EXPECT_EQ(RaisedId([&] { c.factory.CreatePointOnEdgeCurve(nullptr, {{c.forth, ZYLCrvParam(2)}}); }),
            ZYLKRNError::InvalidInput);
  EXPECT_EQ(c.factory.GetContainer()->GetObjectCount(), before);
}

// Every change of a point, a curve or a surface moves the process's geometry
// change count; a change refused (a frozen object) does not.
TEST(EdgeCurves, EveryChangeMovesTheGeometryChangeCount) {
  CapEdge c;
  ZYLCartesianPoint* point = c.factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0));
  ZYLLine* line = c.factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLPlane* plane = c.factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const std::function<void()> changes[] = {
      [&] { point->SetMathPoint(ZYLMathPoint(1, 2, 3)); },
      [&] { line->Set(ZYLMathPoint(), ZYLMathVector(0, 1, 0)); },
      [&] { line->SetLimits(ZYLCrvLimits(0, 2)); },
      [&] { plane->Set(ZYLMathPoint(0, 0, 6), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1)); },
      [&] { plane->SetLimits(ZYLSurLimits(0, 0, 1, 1)); },
      [&] { c.edge->SetLimits(ZYLCrvLimits(0, 1)); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    const uint64_t before = ZYLGeometryChangeCount();
    changes[i]();
    EXPECT_GT(ZYLGeometryChangeCount(), before) << "change " << i;
  }
  point->Completed(1, "frozen");
  const uint64_t before = ZYLGeometryChangeCount();
  EXPECT_EQ(RaisedId([&] { point->SetMathPoint(ZYLMathPoint(4, 5, 6)); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(ZYLGeometryChangeCount(), before);
}
