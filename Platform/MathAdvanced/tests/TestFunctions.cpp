/*
 * Checks composition, segmented functions and curve sampling against values that can be worked out
 * by hand. Square counts its live instances, which shows whether releasing a composition also
 * destroys the functions it took over. Circle has a known sag for a given chord angle, so the
 * sampler's spacing can be checked exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZYLMathConstants.h"
#include "ZYLMathError.h"
#include "ZYLMathFunctionX.h"
#include "ZYLMathPiecewiseX.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLMathVectorialFunctionX.h"

namespace {

// x -> x^2, counting live instances to prove compositions release both sides.
int gAlive = 0;
class Square : public ZYLMathFunctionX {
 public:
  Square() { ++gAlive; }
  double Eval(double x) const override { return x * x; }
  double EvalFirstDeriv(double x) const override { return 2 * x; }
  double EvalSecondDeriv(double) const override { return 2; }

 protected:
  ~Square() override { --gAlive; }
};

// The unit circle in the plane, scaled by r.
class Circle : public ZYLMathVectorialFunctionX {
 public:
  explicit Circle(double r) : ZYLMathVectorialFunctionX(2), _r(r) {}
  void Eval(double t, double* out) const override { out[0] = _r * std::cos(t), out[1] = _r * std::sin(t); }
  void EvalFirstDeriv(double t, double* out) const override { out[0] = -_r * std::sin(t), out[1] = _r * std::cos(t); }
  // A circle's second derivative is its negated position, so Eval supplies the values.
  void EvalSecondDeriv(double t, double* out) const override { Eval(t, out), out[0] = -out[0], out[1] = -out[1]; }

 private:
  double _r;
};

}  // namespace

TEST(MathFunctions, CompositionAppliesInnerFirstWithChainRuleAndReleasesBoth) {
  gAlive = 0;
  // outer = 3 + 2x (coefficients constant first), inner = x^2: f(x) = 3 + 2x^2.
  ZYLMathFunctionX* outer = new ZYLMathLinearX(3, 2);
  ZYLMathFunctionX* f = outer->CreateCompositionXDel(new Square);
  // Only the inner function is a Square here; the outer one is linear and is not counted.
  EXPECT_EQ(gAlive, 1);
  // The inner value is 2.25, so the result is 7.5.
  EXPECT_DOUBLE_EQ(f->Eval(1.5), 3 + 2 * 2.25);
  EXPECT_DOUBLE_EQ(f->EvalFirstDeriv(1.5), 4 * 1.5);
  EXPECT_DOUBLE_EQ(f->EvalSecondDeriv(1.5), 4);
  // inner = linear: square(3 + 2x), second derivative 8.
  ZYLMathFunctionX* g = (new Square)->CreateCompositionXDel(new ZYLMathLinearX(3, 2));
  // The inner value at 1 is 5, so the outer square gives 25 and the first derivative is 10 * 2 =
  // 20.
  EXPECT_DOUBLE_EQ(g->Eval(1), 25);
  EXPECT_DOUBLE_EQ(g->EvalFirstDeriv(1), 2 * 5 * 2);
  EXPECT_DOUBLE_EQ(g->EvalSecondDeriv(1), 8);
  EXPECT_EQ(f->Release(), 0);
  EXPECT_EQ(g->Release(), 0);
  EXPECT_EQ(gAlive, 0);
}

TEST(MathFunctions, SegmentedChoosesTheSegmentAndRefusesGaps) {
  auto* p = new ZYLMathPiecewiseX;
  p->AddSegment(new ZYLMathLinearX(0, 1), ZYLMathInterval(0, 1));   // x
  p->AddSegment(new ZYLMathLinearX(2, -1), ZYLMathInterval(1, 2));  // 2 - x
  EXPECT_EQ(p->GetNumberOfSegments(), 2);
  EXPECT_DOUBLE_EQ(p->Eval(0.5), 0.5);
  EXPECT_DOUBLE_EQ(p->Eval(1.5), 0.5);
  EXPECT_DOUBLE_EQ(p->EvalFirstDeriv(1.0), 1.0);  // the first segment at a shared end
  // Beyond the last interval the last segment, 2 - x, goes on.
  EXPECT_DOUBLE_EQ(p->EvalFirstDeriv(3.0), -1.0);
  ZYLMathInterval i;
  p->GetInterval(1, i);
  EXPECT_EQ(i.GetLow(), 1);
  EXPECT_EQ(i.GetHigh(), 2);
  auto* gap = new ZYLMathLinearX(0, 0);
  EXPECT_THROW(p->AddSegment(gap, ZYLMathInterval(3, 4)), ZYLMathError);
  // The refused function was not taken over, so the test still holds its reference.
  gap->Release();
  EXPECT_THROW(p->GetSegment(2), ZYLMathError);
  EXPECT_EQ(p->Release(), 0);
  auto* empty = new ZYLMathPiecewiseX;
  EXPECT_THROW(empty->Eval(0), ZYLMathError);
  empty->Release();
}

TEST(MathFunctions, SampleKeepsEndsAndMeetsTheSag) {
  const Circle c(10.0);
  ZYLMathSetOfPointsND pts(2), prm(1);
  const double sag = 0.001;
  c.Sample(ZYLMathInterval(0.25, 0.25 + ZYLPI), pts, prm, nullptr, sag);
  const int n = pts.GetNumberOfPoints();
  // Eight starting pieces give at least nine samples. Here each piece of pi / 8 is halved four
  // times: a step of pi / 128 has a sag near 0.00075, while pi / 64 would give about 0.003.
  ASSERT_GE(n, 9);
  // Exact comparison is intended: the sampler passes both interval ends through unchanged.
  EXPECT_EQ(prm.GetCoord(0, 0), 0.25);
  EXPECT_EQ(prm.GetCoord(n - 1, 0), 0.25 + ZYLPI);
  for (int i = 1; i < n; ++i) {
    const double dt = prm.GetCoord(i, 0) - prm.GetCoord(i - 1, 0);
    ASSERT_GT(dt, 0.0);
    // The sag of a chord of angle dt on a circle of radius r.
    EXPECT_LE(10.0 * (1 - std::cos(dt / 2)), sag * 1.0001);
  }
  // The circle is plane, so a set of dimension 3 does not match it.
  ZYLMathSetOfPointsND wrong(3);
  EXPECT_THROW(c.Sample(ZYLMathInterval(0, 1), wrong, prm), ZYLMathError);
  EXPECT_THROW(c.Sample(ZYLMathInterval(0, NAN), pts, prm), ZYLMathError);
}
