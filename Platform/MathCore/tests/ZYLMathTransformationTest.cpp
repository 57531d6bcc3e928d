/*
 * Checks transformations in three, two and one dimensions, and how they act on points, planes,
 * boxes and single precision display matrices. Most checks compare a result with a value worked
 * out by hand or with the same result reached another way, such as applying two transformations in
 * turn instead of their product. Products apply the right operand first, and the expected values
 * depend on that. Rounded results are compared within a tolerance, while coefficients and the
 * identity test are compared exactly.
 */
#include <gtest/gtest.h>

#include "ZYL4x4Matrix.h"
#include "ZYLMathAxis.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"
#include "ZYLMathTransformation.h"
#include "ZYLMathTransformation1D.h"
#include "ZYLMathTransformation2D.h"

namespace {

// Compares coordinate by coordinate, so the tolerance bounds each difference and not the distance
// between the points.
void ExpectNear(const ZYLMathPoint& a, const ZYLMathPoint& b, double tol = 1e-12) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}

ZYLMathTransformation Mirror() {  // about the plane x = 1
  // Nine matrix coefficients, then the translation: x becomes -x + 2, so 1 stays in place and 0.3
  // goes to 1.7.
  const double c[12] = {-1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0};
  return ZYLMathTransformation(c);
}

}  // namespace

TEST(ZYLMathTransformation, CompositionInverseDeterminantOrientation) {
  const ZYLMathLine zAxisAt12(ZYLMathPoint(1, 2, 0), ZYLMathVector(0, 0, 1));
  struct Case {
    const char* name;
    ZYLMathTransformation t;
    double det;
    int orientation;
  };
  // The determinant is the factor by which volume changes: scaling by 2 gives 2 * 2 * 2 = 8, and
  // by -1 gives -1, which reverses orientation just as a mirror does. The orientation change is
  // only its sign, hence 1 and not 8 for the scaling.
  const Case cases[] = {
      {"identity", ZYLMathTransformation(), 1, 1},
      {"translation", ZYLMathTransformation(ZYLMathVector(1, -2, 3)), 1, 1},
      {"scaling", ZYLMathTransformation(2.0, ZYLMathPoint(1, 1, 1)), 8, 1},
      {"negative scaling", ZYLMathTransformation(-1.0, ZYLMathPoint()), -1, -1},
      {"rotation", ZYLMathTransformation(zAxisAt12, 0.7), 1, 1},
      {"mirror", Mirror(), -1, -1},
      {"mirror after rotation", Mirror() * ZYLMathTransformation(zAxisAt12, 0.7), -1, -1},
  };
  const ZYLMathPoint p(0.3, -1.7, 2.5);
  // The shift does not commute with several of the cases, such as the scaling by 2, so a product
  // with its operands swapped would show up below.
  const ZYLMathTransformation shift(ZYLMathVector(0, 5, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.t.GetDeterminant(), c.det, 1e-12);
    EXPECT_EQ(c.t.GetOrientationChange(), c.orientation);
    // Inverse undoes; the product applies the right operand first.
    ExpectNear(c.t.Inverse() * (c.t * p), p);
    ExpectNear((c.t * c.t.Inverse()) * p, p);
    ExpectNear((shift * c.t) * p, shift * (c.t * p));
    ExpectNear((c.t * shift) * p, c.t * (shift * p));
  }
  // Coefficients: the matrix row by row, then the translation.
  double coefs[12];
  ZYLMathTransformation(ZYLMathVector(7, 8, 9)).GetCoef(coefs);
  const double expected[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 8, 9};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(coefs[i], expected[i]);
  EXPECT_TRUE(ZYLMathTransformation().IsIdentity());
  // A translation of 1e-300 already counts as not the identity, so the test uses no tolerance.
  EXPECT_FALSE(ZYLMathTransformation(ZYLMathVector(0, 0, 1e-300)).IsIdentity());
  // A zero scale flattens space to a point and has no inverse; it is refused when the inverse is
  // asked for.
  EXPECT_THROW(ZYLMathTransformation(0.0, ZYLMathPoint()).Inverse(), ZYLMathError);
}

TEST(ZYLMathTransformation, TwoAndOneDimensionalForms) {
  const double c2[6] = {0, -2, 1, 0, 3, 4};  // rotation-like with a stretch
  const ZYLMathTransformation2D t2(c2);
  // 0 * 0 - (-2) * 1 = 2; the translation 3, 4 plays no part.
  EXPECT_DOUBLE_EQ(t2.GetDeterminant(), 2.0);
  EXPECT_EQ(t2.GetOrientationChange(), 1);
  const ZYLMathPoint2D q(1, 1);
  const ZYLMathPoint2D back = t2.Inverse() * (t2 * q);
  EXPECT_NEAR(back.GetX(), 1.0, 1e-15);
  EXPECT_NEAR(back.GetY(), 1.0, 1e-15);
  const double flip[6] = {1, 0, 0, -1, 0, 0};
  // The flip has determinant -1, so the product has -2, and the answer is the sign -1 rather than
  // that value.
  EXPECT_EQ((ZYLMathTransformation2D(flip) * t2).GetOrientationChange(), -1);
  ZYLMath2x2Matrix m;
  t2.GetMatrix(m);
  EXPECT_DOUBLE_EQ(m.Determinant(), 2.0);

  const ZYLMathTransformation1D a(-2.0, 1.0), b(0.5, 3.0);
  // Read as scale and offset, b takes 2 to 0.5 * 2 + 3 = 4 and a takes 4 to -2 * 4 + 1 = -7.
  EXPECT_DOUBLE_EQ((a * b) * 2.0, a * (b * 2.0));
  EXPECT_DOUBLE_EQ(a.Inverse() * (a * 5.0), 5.0);
  EXPECT_EQ(a.GetOrientationChange(), -1);
  EXPECT_EQ(b.GetOrientationChange(), 1);
  double k, o;
  a.GetCoef(k, o);
  EXPECT_EQ(k, -2.0);
  EXPECT_EQ(o, 1.0);
  EXPECT_THROW(ZYLMathTransformation1D(0.0, 1.0).Inverse(), ZYLMathError);
}

TEST(ZYLMathTransformation, RotationAboutAnArbitraryLine) {
  // A third of a turn about the diagonal through (1, 0, 0) permutes the axes
  // around that point.
  const ZYLMathLine diagonal(ZYLMathPoint(1, 0, 0), ZYLMathVector(1, 1, 1));
  const ZYLMathTransformation r(diagonal, 2.0 * ZYLPI / 3.0);
  // Relative to (1, 0, 0) the point is (1, 0, 0), which the turn sends to (0, 1, 0); adding the
  // centre back gives (1, 1, 0).
  ExpectNear(r * ZYLMathPoint(2, 0, 0), ZYLMathPoint(1, 1, 0));
  ExpectNear(r * ZYLMathPoint(1, 1, 0), ZYLMathPoint(1, 0, 1));
  ExpectNear(r * ZYLMathPoint(3, 2, 2), ZYLMathPoint(3, 2, 2));  // on the axis
  EXPECT_EQ(r.GetOrientationChange(), 1);

  // IsRotation gives the line and the angle back, at small, mid and half turns.
  for (double angle : {1e-3, 0.7, 2.0, ZYLPI - 1e-9, ZYLPI}) {
    SCOPED_TRACE(angle);
    const ZYLMathTransformation t(diagonal, angle);
    ZYLMathLine axis;
    double found = -1;
    ASSERT_TRUE(t.IsRotation(axis, found));
    EXPECT_NEAR(found, angle, 1e-9);
    EXPECT_NEAR(axis.GetDirection() * diagonal.GetDirection(), 1.0, 1e-9);
    // The axis may come back with another origin on the same line, so its distance to the line is
    // checked and not equality with (1, 0, 0).
    EXPECT_NEAR(diagonal.Distance(axis.GetOrigin()), 0.0, 1e-9);
    const ZYLMathTransformation rebuilt(axis, found);
    ExpectNear(rebuilt * ZYLMathPoint(4, -2, 7), t * ZYLMathPoint(4, -2, 7), 1e-8);
  }
  ZYLMathLine axis;
  // 9 cannot be mistaken for an answer: the 0 expected after the identity has to be written by the
  // call.
  double angle = 9;
  EXPECT_TRUE(ZYLMathTransformation().IsRotation(axis, angle));
  EXPECT_EQ(angle, 0.0);
  EXPECT_FALSE(ZYLMathTransformation(ZYLMathVector(0, 0, 1)).IsRotation(axis, angle));  // translation
  EXPECT_FALSE(Mirror().IsRotation(axis, angle));
  EXPECT_EQ(angle, 0.0);
  EXPECT_FALSE(ZYLMathTransformation(2.0, ZYLMathPoint()).IsRotation(axis, angle));
  // The shift runs along the axis, so no point stays fixed and the motion is a screw, although its
  // matrix part is a pure rotation.
  const ZYLMathTransformation screw = ZYLMathTransformation(ZYLMathVector(1, 1, 1)) * ZYLMathTransformation(diagonal, 1.0);
  EXPECT_FALSE(screw.IsRotation(axis, angle));
}

TEST(ZYLMathTransformation, AppliedToPlanesBoxesAndDisplayMatrices) {
  // A quarter turn about the x axis takes (x, y, z) to (x, -z, y).
  const ZYLMathTransformation r(ZYLMathLine(ZYLMathPoint(), ZYLMathVector(1, 0, 0)), ZYLPIBY2);
  const ZYLMathPlane image = r * ZYLMathPlane();  // the xy plane turns into the xz plane
  EXPECT_NEAR(image.GetNormal() * ZYLMathVector(0, -1, 0), 1.0, 1e-15);
  const ZYLMathPlane mirrored = Mirror() * ZYLMathPlane(ZYLMathPoint(), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  // U is y and V is z, both unchanged by the mirror, and their cross product is still +x.
  // Mirroring the normal itself would have given -x.
  EXPECT_NEAR(mirrored.GetNormal().GetX(), 1.0, 1e-15);  // U and V keep their images, so the normal follows
  ExpectNear(mirrored.GetOrigin(), ZYLMathPoint(2, 0, 0));

  const ZYLMathBox box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 3));
  const ZYLMathBox turned = r * box;
  // The new y is -z, from -3 to 0, and the new z is the old y, from 0 to 2. Low and high must be
  // sorted again, since the image of the old low corner is not the new low corner.
  ExpectNear(turned.GetLow(), ZYLMathPoint(0, -3, 0));
  ExpectNear(turned.GetHigh(), ZYLMathPoint(1, 0, 2));
  EXPECT_TRUE((r * ZYLMathBox()).IsEmpty());

  const ZYL4x4Matrix m(r);
  const ZYLMathPointf pf = m * ZYLMathPointf(1, 2, 3);
  const ZYLMathPoint pd = r * ZYLMathPoint(1, 2, 3);
  // The matrix works in single precision, hence 1e-6 here against 1e-15 for the doubles above.
  EXPECT_NEAR(pf.GetX(), pd.GetX(), 1e-6);
  EXPECT_NEAR(pf.GetY(), pd.GetY(), 1e-6);
  EXPECT_NEAR(pf.GetZ(), pd.GetZ(), 1e-6);
  const ZYL4x4Matrix shift(ZYLMathVectorf(1, 0, 0), ZYLMathVectorf(0, 1, 0), ZYLMathVectorf(0, 0, 1), ZYLMathVectorf(5, 0, 0));
  // The origin lies on the rotation axis, so m leaves it in place and only the shift moves it.
  EXPECT_EQ((shift * m) * ZYLMathPointf(0, 0, 0), ZYLMathPointf(5, 0, 0));
  // Indices count from 0, so this is the last corner of the matrix, which is 1 for an affine
  // transformation.
  EXPECT_EQ(m.GetCoef(3, 3), 1.0f);
}
