/*
 * Samples a curve adaptively: the interval is cut into equal starting pieces, each is halved
 * recursively while it is too coarse, and the samples gather in a local vector. The point sets are
 * emptied and filled only at the end, so a raise from the argument check leaves them as they were.
 */
#include "ZYLMathVectorialFunctionX.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZYLMathError.h"
#include "ZYLMathSetOfPointsND.h"

ZYLMathVectorialFunctionX::ZYLMathVectorialFunctionX(int dimension) : _dimension(dimension) {
  if (dimension < 1 || dimension > 3)
    ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathVectorialFunctionX: dimension outside 1..3");
}

namespace {

struct Sample3 {
  double t;
  double p[3];
  double d[3];
};

double Distance(const double* a, const double* b, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

double Turn(const double* a, const double* b, int n) {
  double dot = 0, na = 0, nb = 0;
  for (int i = 0; i < n; ++i) dot += a[i] * b[i], na += a[i] * a[i], nb += b[i] * b[i];
  // A zero derivative has no direction; it counts as no turn, which avoids 0 / 0 and leaves the
  // decision to the sag test.
  if (na == 0.0 || nb == 0.0) return 0.0;
  // Rounding can push the cosine just past 1, where acos would give NaN.
  return std::acos(std::clamp(dot / std::sqrt(na * nb), -1.0, 1.0));
}

}  // namespace

void ZYLMathVectorialFunctionX::Sample(const ZYLMathInterval& interval, ZYLMathSetOfPointsND& points,
                                       ZYLMathSetOfPointsND& params, const void*, double sag) const {
  const int n = _dimension;
  const double lo = interval.GetLow(), hi = interval.GetHigh();
  if (points.GetDimension() != n || params.GetDimension() != 1 || !std::isfinite(lo) || !std::isfinite(hi) ||
      !(sag > 0.0))
    ZYLMathRaise(ZYLMathError::InvalidInput, "ZYLMathVectorialFunctionX::Sample");
  auto make = [&](double t) {
    Sample3 s{t, {0, 0, 0}, {0, 0, 0}};
    Eval(t, s.p);
    EvalFirstDeriv(t, s.d);
    return s;
  };
  std::vector<Sample3> out;
  // Depth-first halving of [a, b]; pushes the samples after a.
  auto refine = [&](auto&& self, const Sample3& a, const Sample3& b, int depth) -> void {
    // The depth limit bounds the output: 8 starting pieces halved 12 times give at most 32768
    // pieces, or 32769 samples.
    if (depth < ZYLMathSampleMaxDepth && b.t > a.t) {
      const Sample3 m = make(0.5 * (a.t + b.t));
      double chordMid[3] = {0, 0, 0};
      for (int i = 0; i < n; ++i) chordMid[i] = 0.5 * (a.p[i] + b.p[i]);
      if (Distance(chordMid, m.p, n) > sag || Turn(a.d, b.d, n) > ZYLMathSampleMaxTurn) {
        // The left half goes first so that samples are pushed in parameter order.
        self(self, a, m, depth + 1);
        self(self, m, b, depth + 1);
        return;
      }
    }
    out.push_back(b);
  };
  Sample3 first = make(lo);
  out.push_back(first);
  if (hi != lo) {
    Sample3 previous = first;
    for (int k = 1; k <= ZYLMathSampleMinSegments; ++k) {
      // The last piece ends on hi itself, since the computed sum could miss it by a rounding
      // error.
      const double t = (k == ZYLMathSampleMinSegments) ? hi : lo + (hi - lo) * k / ZYLMathSampleMinSegments;
      Sample3 next = make(t);
      refine(refine, previous, next, 0);
      previous = next;
    }
  }
  points.RemoveAll();
  params.RemoveAll();
  for (const Sample3& s : out) {
    points.AddPoint(s.p);
    params.AddPoint(&s.t);
  }
}
