/*
 * Checks vector, direction and point arithmetic: signed angles, parallelism, splitting a vector
 * along a direction, and lengths. The remaining tests make sure that input without a direction or
 * with a bad index raises ZYLMathError, and that the error carries its kind and position.
 */
#include <gtest/gtest.h>

#include "ZYLMathConstants.h"
#include "ZYLMathVector.h"

TEST(ZYLMathVector, SignedAngleAboutANormal) {
  const ZYLMathVector x(1, 0, 0), z(0, 0, 1);
  struct Case { ZYLMathVector v; double expected; };
  const Case cases[] = {
      {ZYLMathVector(0, 2, 0), ZYLPIBY2},
      {ZYLMathVector(0, -2, 0), -ZYLPIBY2},
      {ZYLMathVector(-1, 0, 0), ZYLPI},
      {ZYLMathVector(1, 1, 0), ZYLPI / 4},
      {ZYLMathVector(1, -1, 5), -ZYLPI / 4},  // the out-of-plane part changes the unsigned angle
  };
  for (const Case& c : cases) {
    const double unsignedAngle = x.GetAngleTo(c.v);
    EXPECT_NEAR(std::fabs(x.GetAngleTo(c.v, z)), unsignedAngle, 1e-15);
    // For (1, -1, 5) the true angle is acos(1 / sqrt(27)), about 79 degrees and not 45, so only
    // its sign is checked; its size was compared with the unsigned angle just above.
    if (c.v.GetZ() == 0.0) EXPECT_NEAR(x.GetAngleTo(c.v, z), c.expected, 1e-15);
    else EXPECT_LT(x.GetAngleTo(c.v, z), 0.0);
  }
  // Reversing the normal reverses the sign.
  EXPECT_NEAR(x.GetAngleTo(ZYLMathVector(0, 1, 0), -z), -ZYLPIBY2, 1e-15);
  // 2D: signed by itself.
  EXPECT_NEAR(ZYLMathVector2D(1, 0).GetAngleTo(ZYLMathVector2D(0, -3)), -ZYLPIBY2, 1e-15);
}

TEST(ZYLMathVector, ParallelOrthoComponentsAndNormalization) {
  const ZYLMathVector a(1, 2, 3);
  // Opposite vectors count as parallel, even with a tolerance of 0.
  EXPECT_TRUE(a.IsParallel(a * -4.0, 0.0));
  // The sine of the angle between these two is about 1.6e-4, which lies between the tolerances
  // 1e-6 and 1e-3.
  EXPECT_FALSE(a.IsParallel(ZYLMathVector(1, 2, 3.001), 1e-6));
  EXPECT_TRUE(a.IsParallel(ZYLMathVector(1, 2, 3.001), 1e-3));
  EXPECT_TRUE(ZYLMathVector2D(2, 4).IsParallel(ZYLMathVector2D(-1, -2), 0.0));

  ZYLMathVector para, ortho;
  // The length of the reference must not matter: 6 / 4 times (0, 0, 2) gives (0, 0, 3), and the
  // rest of a is (1, 2, 0).
  a.OrthoComponents(ZYLMathVector(0, 0, 2), para, ortho);
  EXPECT_EQ(para, ZYLMathVector(0, 0, 3));
  EXPECT_EQ(ortho, ZYLMathVector(1, 2, 0));

  EXPECT_EQ((ZYLMathVector(1, 0, 0) ^ ZYLMathVector(0, 1, 0)), ZYLMathVector(0, 0, 1));
  EXPECT_DOUBLE_EQ(ZYLMathDirection(3, 0, 4).GetX(), 0.6);
  EXPECT_DOUBLE_EQ(ZYLMathDirectionf(0, 0, -2).GetZ(), -1.0f);
  EXPECT_DOUBLE_EQ(ZYLMathPoint(1, 1, 1).DistanceTo(ZYLMathPoint(1, 4, 5)), 5.0);
}

TEST(ZYLMathVector, ZeroVectorsAreRefused) {
  const ZYLMathVector zero;
  // The braces are needed: with parentheses the statement would declare a new variable called zero
  // instead of building a direction from the vector.
  EXPECT_THROW(ZYLMathDirection{zero}, ZYLMathError);
  EXPECT_THROW(zero.GetNormalizedVector(), ZYLMathError);
  EXPECT_THROW(ZYLMathVector(1, 0, 0).GetAngleTo(zero), ZYLMathError);
  ZYLMathVector p, o;
  EXPECT_THROW(ZYLMathVector(1, 0, 0).OrthoComponents(zero, p, o), ZYLMathError);
  try {
    ZYLMathDirection d(0, 0, 0);
    // Reached only when the constructor does not throw, so a missing exception cannot pass
    // unnoticed.
    FAIL();
  } catch (const ZYLMathError& e) {
    EXPECT_EQ(e.GetId(), ZYLMathError::InvalidInput);
    EXPECT_GT(e.GetLine(), 0);
  }
  EXPECT_THROW(ZYLMathVector(1, 2, 3)[3], ZYLMathError);
}

TEST(ZYLMathError, NullPointerCarriesThePosition) {
  try {
    ZYLThrowOnNullPointer("Topology/Face.cpp", 175);
    FAIL();
  } catch (const ZYLMathError& e) {
    EXPECT_EQ(e.GetId(), ZYLMathError::NullPointer);
    EXPECT_STREQ(e.GetFile(), "Topology/Face.cpp");
    EXPECT_EQ(e.GetLine(), 175);
  }
}
