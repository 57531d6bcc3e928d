/*
 * Projects points onto planes, circles and lines simple enough to work out by hand, and checks the
 * parameters, distances and feet. Evaluate goes the other way, from parameters to a point, and
 * serves to confirm some projections. Input that fixes no direction, such as collinear points or a
 * zero vector, must throw.
 */
#include <gtest/gtest.h>

#include "ZYLMathCircle.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"

TEST(ZYLMathPlane, ProjectionGivesTheParameters) {
  // The third point lies at (4, 3, 0) from the first; without its part along x it gives the second
  // direction (0, 1, 0).
  const ZYLMathPlane p(ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 1, 1), ZYLMathPoint(5, 4, 1));
  EXPECT_EQ(p.GetFirstDirection(), ZYLMathVector(1, 0, 0));
  EXPECT_EQ(p.GetSecondDirection(), ZYLMathVector(0, 1, 0));
  EXPECT_EQ(p.GetNormal(), ZYLMathVector(0, 0, 1));
  double u, v;
  // The point lies at (3, -3, 8) from the plane's origin: u, v and the signed distance in turn.
  p.Project(ZYLMathPoint(4, -2, 9), u, v);
  EXPECT_DOUBLE_EQ(u, 3.0);
  EXPECT_DOUBLE_EQ(v, -3.0);
  EXPECT_DOUBLE_EQ(p.SignedDistance(ZYLMathPoint(4, -2, 9)), 8.0);
  EXPECT_DOUBLE_EQ(p.SignedDistance(ZYLMathPoint(0, 0, -1)), -2.0);
  EXPECT_EQ(p.Project(ZYLMathPoint(4, -2, 9)), ZYLMathPoint(4, -2, 1));

  // Oblique directions: the projection's parameters rebuild the foot.
  const ZYLMathPlane oblique(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(1, 1, 0));
  // Plain dot products with the two directions would give 2 and 5, which rebuild (7, 5, 0) instead
  // of (2, 3, 0).
  oblique.Project(ZYLMathPoint(2, 3, 7), u, v);
  const ZYLMathPoint foot = oblique.Evaluate(u, v);
  EXPECT_NEAR(foot.GetX(), 2.0, 1e-14);
  EXPECT_NEAR(foot.GetY(), 3.0, 1e-14);
  EXPECT_NEAR(foot.GetZ(), 0.0, 1e-14);

  // A plane from a normal has orthonormal directions.
  const ZYLMathPlane fromNormal(ZYLMathPoint(), ZYLMathVector(1, 2, 2));
  EXPECT_NEAR(fromNormal.GetFirstDirection() * fromNormal.GetSecondDirection(), 0.0, 1e-15);
  // A triple product of 1 means the two directions and the normal are right-handed.
  EXPECT_NEAR((fromNormal.GetFirstDirection() ^ fromNormal.GetSecondDirection()) * fromNormal.GetNormal(), 1.0, 1e-15);

  EXPECT_THROW(ZYLMathPlane(ZYLMathPoint(), ZYLMathPoint(1, 1, 1), ZYLMathPoint(2, 2, 2)), ZYLMathError);
  EXPECT_THROW(ZYLMathPlane(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(-2, 0, 0)), ZYLMathError);
}

TEST(ZYLMathCircle, ProjectionGivesAnAngle) {
  // Angles start along y and turn towards z, about an axis parallel to x. The limits 1 and 0 are
  // kept as given, though the start is above the end.
  const ZYLMathCircle c(ZYLMathPoint(1, 1, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1), 2.0, 1.0, 0.0);
  struct Case { ZYLMathPoint p; int ok; double angle; };
  const Case cases[] = {
      {ZYLMathPoint(1, 3, 0), 1, 0.0},
      {ZYLMathPoint(5, 1, 7), 1, ZYLPIBY2},        // off the plane, off the circle
      {ZYLMathPoint(1, -4, 0), 1, ZYLPI},
      {ZYLMathPoint(0, 1, -1), 1, 1.5 * ZYLPI},   // below the first direction: [0, 2pi[
      {ZYLMathPoint(9, 1, 0), 0, 0.0},            // on the axis
  };
  for (const Case& k : cases) {
    // Starts at -1 to show that a failed projection sets the angle to 0.
    double angle = -1;
    EXPECT_EQ(c.Project(k.p, angle), k.ok);
    EXPECT_NEAR(angle, k.angle, 1e-15);
  }
  const ZYLMathPoint onCircle = c.Evaluate(ZYLPI / 3);
  double angle;
  ASSERT_EQ(c.Project(onCircle, angle), 1);
  EXPECT_NEAR(angle, ZYLPI / 3, 1e-15);
  double s, e;
  c.GetLimits(s, e);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(e, 0.0);
}

TEST(ZYLMathLine, DistanceAndParameter) {
  // The direction is brought to unit length, so parameters are distances: Evaluate(2) gives y = 2,
  // not 6.
  const ZYLMathLine l(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 3, 0));
  EXPECT_DOUBLE_EQ(l.Distance(ZYLMathPoint(4, 7, 4)), 5.0);
  EXPECT_DOUBLE_EQ(l.Project(ZYLMathPoint(4, 7, 4)), 7.0);
  EXPECT_EQ(l.Evaluate(2.0), ZYLMathPoint(1, 2, 0));
  EXPECT_THROW(ZYLMathLine(ZYLMathPoint(), ZYLMathVector()), ZYLMathError);
}
