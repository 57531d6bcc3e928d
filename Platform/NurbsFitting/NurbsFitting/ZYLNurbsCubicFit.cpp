// Cubic C2 approximation by least squares on fixed knots, refined span by
// span. The knots are the span breaks (single, so the result is C2), the
// end poles are the ends of the source (so pieces fitted side by side meet),
// and the other poles minimise the squared distances to the source at 20
// samples per span. A span whose distance at 20 other samples (the middles
// of the first ones) exceeds the tolerance is cut at its middle and the fit
// made again; the normal equations are banded (width 7), so a fit costs
// time linear in the spans and a curve is done after a few rounds.
#include <algorithm>
#include <array>
#include <cmath>

#include "ZYLNurbsForms.h"

namespace {

constexpr int kDegree = 3;
constexpr int kSamplesPerSpan = 20;
constexpr int kBand = kDegree;  // half-bandwidth of the normal equations

// The cubic B-spline basis on clamped flat knots built from the breaks.
struct CubicBasis {
  std::vector<double> flat;
  int nPoles = 0;

  explicit CubicBasis(const std::vector<double>& breaks) {
    flat.assign(kDegree, breaks.front());
    flat.insert(flat.end(), breaks.begin(), breaks.end());
    flat.insert(flat.end(), kDegree, breaks.back());
    nPoles = static_cast<int>(flat.size()) - kDegree - 1;
  }
  // The index of the first non-zero basis function at t, with the four
  // values (the span of the breaks that holds t is given).
  int Values(int span, double t, double n[kDegree + 1]) const {
    const int k = span + kDegree;  // flat[k] <= t < flat[k + 1]
    double left[kDegree + 1], right[kDegree + 1];
    n[0] = 1.0;
    for (int j = 1; j <= kDegree; ++j) {
      left[j] = t - flat[k + 1 - j];
      right[j] = flat[k + j] - t;
      double saved = 0.0;
      for (int r = 0; r < j; ++r) {
        const double temp = n[r] / (right[r + 1] + left[j - r]);
        n[r] = saved + right[r + 1] * temp;
        saved = left[j - r] * temp;
      }
      n[j] = saved;
    }
    return k - kDegree;
  }
};

// Samples of one direction: parameters, their spans, and the parameters
// of the check samples.
struct Sampling {
  std::vector<double> params;
  std::vector<int> spans;
  std::vector<double> checks;
  std::vector<int> checkSpans;

  explicit Sampling(const std::vector<double>& breaks) {
    const int nSpans = static_cast<int>(breaks.size()) - 1;
    for (int s = 0; s < nSpans; ++s) {
      const double h = (breaks[s + 1] - breaks[s]) / kSamplesPerSpan;
      for (int k = 0; k < kSamplesPerSpan; ++k) {
        params.push_back(breaks[s] + k * h), spans.push_back(s);
        checks.push_back(breaks[s] + (k + 0.5) * h), checkSpans.push_back(s);
      }
    }
    params.push_back(breaks.back()), spans.push_back(nSpans - 1);
  }
};

// The least-squares problem of one direction with both end poles fixed:
// the banded normal matrix of the inner poles, factored once (Cholesky),
// solved for any number of right-hand sides.
class CubicLsq {
 public:
  CubicLsq(const CubicBasis& basis, const Sampling& sampling) : _basis(basis) {
    const int m = Inner();
    _rows.resize(sampling.params.size());
    _first.resize(sampling.params.size());
    _matrix.assign(static_cast<size_t>(m) * (kBand + 1), 0.0);
    for (size_t s = 0; s < sampling.params.size(); ++s) {
      _first[s] = basis.Values(sampling.spans[s], sampling.params[s], _rows[s].data());
      for (int a = 0; a <= kDegree; ++a) {
        const int i = _first[s] + a - 1;
        if (i < 0 || i >= m) continue;
        for (int b = 0; b <= a; ++b) {
          const int j = _first[s] + b - 1;
          if (j < 0) continue;
          At(i, j) += _rows[s][a] * _rows[s][b];
        }
      }
    }
    _ok = Factor();
  }
  bool Ok() const { return _ok; }
  // The poles for the sample values (values[s] at params[s]).
  std::vector<ZYLMathPoint> Solve(const std::vector<ZYLMathPoint>& values) const {
    const int n = _basis.nPoles, m = Inner();
    std::vector<ZYLMathPoint> poles(n);
    poles.front() = values.front();
    poles.back() = values.back();
    std::vector<double> rhs(static_cast<size_t>(m) * 3, 0.0);
    for (size_t s = 0; s < values.size(); ++s) {
      // The sample less the fixed end poles' part.
      double r[3] = {values[s].GetX(), values[s].GetY(), values[s].GetZ()};
      for (int a = 0; a <= kDegree; ++a) {
        const int p = _first[s] + a;
        if (p == 0 || p == n - 1) {
          const ZYLMathPoint& e = p == 0 ? poles.front() : poles.back();
          r[0] -= _rows[s][a] * e.GetX(), r[1] -= _rows[s][a] * e.GetY(), r[2] -= _rows[s][a] * e.GetZ();
        }
      }
      for (int a = 0; a <= kDegree; ++a) {
        const int i = _first[s] + a - 1;
        if (i < 0 || i >= m) continue;
        for (int c = 0; c < 3; ++c) rhs[static_cast<size_t>(i) * 3 + c] += _rows[s][a] * r[c];
      }
    }
    // L y = rhs, then L^T x = y.
    for (int i = 0; i < m; ++i)
      for (int c = 0; c < 3; ++c) {
        double v = rhs[static_cast<size_t>(i) * 3 + c];
        for (int j = std::max(0, i - kBand); j < i; ++j) v -= AtL(i, j) * rhs[static_cast<size_t>(j) * 3 + c];
        rhs[static_cast<size_t>(i) * 3 + c] = v / AtL(i, i);
      }
    for (int i = m - 1; i >= 0; --i)
      for (int c = 0; c < 3; ++c) {
        double v = rhs[static_cast<size_t>(i) * 3 + c];
        for (int j = i + 1; j <= std::min(m - 1, i + kBand); ++j) v -= AtL(j, i) * rhs[static_cast<size_t>(j) * 3 + c];
        rhs[static_cast<size_t>(i) * 3 + c] = v / AtL(i, i);
      }
    for (int i = 0; i < m; ++i)
      poles[i + 1] = ZYLMathPoint(rhs[static_cast<size_t>(i) * 3], rhs[static_cast<size_t>(i) * 3 + 1],
                                  rhs[static_cast<size_t>(i) * 3 + 2]);
    return poles;
  }

 private:
  int Inner() const { return _basis.nPoles - 2; }
  // Lower band storage: (i, j) with i - kBand <= j <= i.
  double& At(int i, int j) { return _matrix[static_cast<size_t>(i) * (kBand + 1) + (i - j)]; }
  double AtL(int i, int j) const { return _matrix[static_cast<size_t>(i) * (kBand + 1) + (i - j)]; }
  bool Factor() {
    const int m = Inner();
    for (int i = 0; i < m; ++i) {
      for (int j = std::max(0, i - kBand); j <= i; ++j) {
        double v = At(i, j);
        for (int k = std::max(0, i - kBand); k < j; ++k) v -= At(i, k) * At(j, k);
        if (i == j) {
          if (!(v > 0.0)) return false;
          At(i, i) = std::sqrt(v);
        } else {
          At(i, j) = v / At(j, j);
        }
      }
    }
    return true;
  }

  const CubicBasis& _basis;
  std::vector<std::array<double, kDegree + 1>> _rows;
  std::vector<int> _first;
  std::vector<double> _matrix;
  bool _ok = false;
};

ZYLMathPoint Combine(const std::vector<ZYLMathPoint>& poles, int first, const double n[kDegree + 1]) {
  double x = 0, y = 0, z = 0;
  for (int a = 0; a <= kDegree; ++a) {
    const ZYLMathPoint& p = poles[first + a];
    x += n[a] * p.GetX(), y += n[a] * p.GetY(), z += n[a] * p.GetZ();
  }
  return ZYLMathPoint(x, y, z);
}

bool Finite(const ZYLMathPoint& p) {
  return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ());
}

// Cuts each marked span at its middle; false when that would pass the cap.
bool Split(std::vector<double>& breaks, const std::vector<char>& bad, size_t maxSpans) {
  std::vector<double> out;
  out.reserve(breaks.size() * 2);
  for (size_t s = 0; s + 1 < breaks.size(); ++s) {
    out.push_back(breaks[s]);
    if (bad[s]) out.push_back(0.5 * (breaks[s] + breaks[s + 1]));
  }
  out.push_back(breaks.back());
  if (out.size() - 1 > maxSpans) return false;
  // A span too short to cut further in doubles ends the refinement.
  for (size_t s = 0; s + 1 < out.size(); ++s)
    if (!(out[s] < out[s + 1])) return false;
  breaks.swap(out);
  return true;
}

ZYLKnotVector KnotsOf(const std::vector<double>& breaks) {
  std::vector<int32_t> mults(breaks.size(), 1);
  mults.front() = mults.back() = kDegree + 1;
  return ZYLKnotVector(kDegree, breaks, mults);
}

}  // namespace

int ZYLNurbsKernel::FitCubic(const std::function<ZYLMathPoint(double)>& f, double a, double b, double tolerance,
                             int32_t maxSpans, ZYLNurbsCurveForm& form) {
  const size_t cap = static_cast<size_t>(std::clamp(maxSpans, 1, MaxFittingSpans));
  if (!(a < b) || !std::isfinite(a) || !std::isfinite(b) || !(tolerance > 0.0)) return 0;
  std::vector<double> breaks = {a, b};
  while (true) {
    const CubicBasis basis(breaks);
    const Sampling sampling(breaks);
    const CubicLsq lsq(basis, sampling);
    if (!lsq.Ok()) return 0;
    std::vector<ZYLMathPoint> values(sampling.params.size());
    for (size_t s = 0; s < values.size(); ++s)
      if (!Finite(values[s] = f(sampling.params[s]))) return 0;
    const std::vector<ZYLMathPoint> poles = lsq.Solve(values);
    std::vector<char> bad(breaks.size() - 1, 0);
    bool any = false;
    double n[kDegree + 1];
    for (size_t s = 0; s < sampling.checks.size(); ++s) {
      const int span = sampling.checkSpans[s];
      if (bad[span]) continue;
      const ZYLMathPoint q = f(sampling.checks[s]);
      if (!Finite(q)) return 0;
      const int first = basis.Values(span, sampling.checks[s], n);
      if (!(q.DistanceTo(Combine(poles, first, n)) <= tolerance)) bad[span] = 1, any = true;
    }
    if (!any) {
      form.knots = KnotsOf(breaks);
      form.poles = poles;
      form.weights.clear();
      return 1;
    }
    if (!Split(breaks, bad, cap)) return 0;
  }
}

int ZYLNurbsKernel::FitBicubic(const std::function<ZYLMathPoint(double, double)>& f, const ZYLSurLimits& limits,
                               double tolerance, int32_t maxSpans, ZYLNurbsSurfaceForm& form) {
  const size_t cap = static_cast<size_t>(std::clamp(maxSpans, 1, MaxFittingSpans));
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  limits.GetExtremities(u0, u1, v0, v1);
  for (const double x : {u0, u1, v0, v1})
    if (!std::isfinite(x)) return 0;
  if (!(u0 < u1) || !(v0 < v1) || !(tolerance > 0.0)) return 0;
  std::vector<double> bu = {u0, u1}, bv = {v0, v1};
  while (true) {
    const CubicBasis basisU(bu), basisV(bv);
    const Sampling su(bu), sv(bv);
    const CubicLsq lsqU(basisU, su), lsqV(basisV, sv);
    if (!lsqU.Ok() || !lsqV.Ok()) return 0;
    const size_t nsu = su.params.size(), nsv = sv.params.size();
    const int npu = basisU.nPoles, npv = basisV.nPoles;
    // Along u for every v sample, then along v for every u pole.
    std::vector<std::vector<ZYLMathPoint>> mid(nsv);
    std::vector<ZYLMathPoint> values(nsu);
    for (size_t j = 0; j < nsv; ++j) {
      for (size_t i = 0; i < nsu; ++i)
        if (!Finite(values[i] = f(su.params[i], sv.params[j]))) return 0;
      mid[j] = lsqU.Solve(values);
    }
    std::vector<ZYLMathPoint> poles(static_cast<size_t>(npu) * npv);
    std::vector<ZYLMathPoint> column(nsv);
    for (int i = 0; i < npu; ++i) {
      for (size_t j = 0; j < nsv; ++j) column[j] = mid[j][i];
      const std::vector<ZYLMathPoint> line = lsqV.Solve(column);
      for (int j = 0; j < npv; ++j) poles[static_cast<size_t>(i) * npv + j] = line[j];
    }
    std::vector<char> badU(bu.size() - 1, 0), badV(bv.size() - 1, 0);
    bool any = false;
    double nu[kDegree + 1], nv[kDegree + 1];
    std::vector<ZYLMathPoint> row(kDegree + 1);
    for (size_t i = 0; i < su.checks.size(); ++i) {
      const int fu = basisU.Values(su.checkSpans[i], su.checks[i], nu);
      for (size_t j = 0; j < sv.checks.size(); ++j) {
        if (badU[su.checkSpans[i]] && badV[sv.checkSpans[j]]) continue;
        const int fv = basisV.Values(sv.checkSpans[j], sv.checks[j], nv);
        for (int a = 0; a <= kDegree; ++a) {
          double x = 0, y = 0, z = 0;
          for (int c = 0; c <= kDegree; ++c) {
            const ZYLMathPoint& p = poles[static_cast<size_t>(fu + a) * npv + fv + c];
            x += nv[c] * p.GetX(), y += nv[c] * p.GetY(), z += nv[c] * p.GetZ();
          }
          row[a] = ZYLMathPoint(x, y, z);
        }
        const ZYLMathPoint q = f(su.checks[i], sv.checks[j]);
        if (!Finite(q)) return 0;
        if (!(q.DistanceTo(Combine(row, 0, nu)) <= tolerance))
          badU[su.checkSpans[i]] = badV[sv.checkSpans[j]] = 1, any = true;
      }
    }
    if (!any) {
      form.knotsU = KnotsOf(bu);
      form.knotsV = KnotsOf(bv);
      form.poles = std::move(poles);
      form.weights.clear();
      return 1;
    }
    if (std::count(badU.begin(), badU.end(), 1) && !Split(bu, badU, cap)) return 0;
    if (std::count(badV.begin(), badV.end(), 1) && !Split(bv, badV, cap)) return 0;
  }
}
