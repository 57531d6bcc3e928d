#include <cmath>

#include "GeometryTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLLine.h"
#include "ZYLMacroPoint.h"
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
