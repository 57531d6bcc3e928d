// The quality of an edge curve between two faces: the gap between its two
// p-curves and the angle the faces make along it.
#include <gtest/gtest.h>

#include <cmath>

#include "ZYLEdgeCurve.h"
#include "ZYLEdgeCurveQuality.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"

namespace {

// The edge x in [0, 1] on the floor (z = 0) and on the wall (y = 0); the
// wall's p-line lifted by lift in its v.
struct Corner {
  // Both p-lines run along u from 0 to 1, so equal parameters face each other across the edge.
  // With the default wallV, a lift of 0.25 puts the wall's line at z = 0.25 while the floor's
  // stays at z = 0.
  explicit Corner(ZYLGeoFactoryKRN& factory, double lift, const ZYLMathVector& wallV = ZYLMathVector(0, 0, 1)) {
    ZYLPlane* floor = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLPlane* wall = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), wallV);
    onFloor = factory.CreatePLine(floor, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    onWall = factory.CreatePLine(wall, ZYLSurParam(0, lift), ZYLSurParam(1, lift));
    // The last argument is kept above the largest lift used here, 0.25, since the two p-lines are
    // meant to be apart.
    curve = factory.CreateMergedCurve(onFloor, ZYLCrvParam(0), ZYLCrvParam(1), onWall, ZYLCrvParam(0), ZYLCrvParam(1),
                                      1.0);
    start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
  }
  ZYLPLine* onFloor = nullptr;
  ZYLPLine* onWall = nullptr;
  ZYLMergedCurve* curve = nullptr;
  ZYLPointOnEdgeCurve* start = nullptr;
  ZYLPointOnEdgeCurve* end = nullptr;
};

TEST(EdgeCurveQuality, GapAndAngleOfTwoFacesAlongTheEdge) {
  struct Row {
    double lift;
    ZYLMathVector wallV;
    double gap, angle;
  };
  const double tilt = M_PI / 3;
  // The third wall leans over the floor: its v is (0, 0.5, 0.866), which makes 60 degrees with the
  // floor's v (0, 1, 0).
  for (const Row& row : {Row{0, ZYLMathVector(0, 0, 1), 0, M_PI / 2}, Row{0.25, ZYLMathVector(0, 0, 1), 0.25, M_PI / 2},
                         Row{0, ZYLMathVector(0, std::cos(tilt), std::sin(tilt)), 0, tilt}}) {
    ZYLGeoFactoryKRN factory;
    Corner corner(factory, row.lift, row.wallV);
    ZYLEdgeCurveQuality quality(&factory, corner.curve, corner.start, corner.end, corner.onFloor, corner.onWall);
    EXPECT_NEAR(quality.GetMaxGap(), row.gap, 1e-12);
    // No row expects a negative angle, so an output left unset fails. Both faces are planes, so
    // the angle is constant along the edge and low equals high.
    double low = -1, high = -1;
    quality.GetAngleInterval(low, high);
    EXPECT_NEAR(low, row.angle, 1e-9);
    EXPECT_NEAR(high, row.angle, 1e-9);
  }
}

TEST(EdgeCurveQuality, RefusesACurveTheEdgeCurveDoesNotMerge) {
  ZYLGeoFactoryKRN factory;
  Corner corner(factory, 0);
  Corner other(factory, 0);
  // The other corner's wall line has the same geometry but is a separate object, so matching
  // coordinates must not be enough.
  EXPECT_THROW(ZYLEdgeCurveQuality(&factory, corner.curve, corner.start, corner.end, corner.onFloor, other.onWall),
               ZYLErrorException);
  // Here both curves belong to the merged curve and only the end point is missing.
  EXPECT_THROW(ZYLEdgeCurveQuality(&factory, corner.curve, corner.start, nullptr, corner.onFloor, corner.onWall),
               ZYLErrorException);
}

}  // namespace
