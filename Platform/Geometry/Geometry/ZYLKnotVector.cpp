#include "ZYLKnotVector.h"

#include <cmath>

#include "ZYLKRNStream.h"

namespace {
constexpr int32_t kMaxDegree = 25;
// Bit of the streamed degree field that marks a periodic vector.
constexpr int32_t kPeriodicFlag = 0x10000;
}

ZYLKnotVector::ZYLKnotVector(int32_t degree, int periodic, int32_t count, const double* knots,
                             const int32_t* multiplicities, int32_t /*reserved*/)
    : _degree(degree), _periodic(periodic ? 1 : 0) {
  if (count > 0 && knots && multiplicities) {
    _knots.assign(knots, knots + count);
    _multiplicities.assign(multiplicities, multiplicities + count);
  }
}

int ZYLKnotVector::IsValid() const {
  const size_t n = _knots.size();
  if (_degree < 1 || _degree > kMaxDegree || n < 2 || _multiplicities.size() != n) return 0;
  int64_t sum = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(_knots[i]) || (i > 0 && !(_knots[i] > _knots[i - 1]))) return 0;
    const int32_t limit = (!_periodic && (i == 0 || i + 1 == n)) ? _degree + 1 : _degree;
    if (_multiplicities[i] < 1 || _multiplicities[i] > limit) return 0;
    sum += _multiplicities[i];
  }
  if (_periodic) return (_multiplicities.front() == _multiplicities.back() && sum - _multiplicities.back() >= _degree + 1) ? 1 : 0;
  return sum - _degree - 1 >= _degree + 1 ? 1 : 0;
}

double ZYLKnotVector::GetKnotValue(int32_t i) const {
  return (i >= 1 && i <= GetNumberOfKnots()) ? _knots[static_cast<size_t>(i - 1)] : 0.0;
}

int32_t ZYLKnotVector::GetKnotMultiplicity(int32_t i) const {
  return (i >= 1 && i <= GetNumberOfKnots()) ? _multiplicities[static_cast<size_t>(i - 1)] : 0;
}

int32_t ZYLKnotVector::GetNumberOfControlPoints() const {
  if (!IsValid()) return 0;
  int32_t sum = 0;
  for (int32_t m : _multiplicities) sum += m;
  return _periodic ? sum - _multiplicities.back() : sum - _degree - 1;
}

void ZYLKnotVector::GetParamRange(double& low, double& high) const {
  low = 1.0, high = 0.0;
  if (!IsValid()) return;
  if (_periodic) {
    low = _knots.front(), high = _knots.back();
    return;
  }
  // The flat knot at 0-based position degree, and the one at the same
  // distance from the end.
  auto flat = [this](int32_t position, bool fromEnd) {
    const size_t n = _knots.size();
    for (size_t k = 0; k < n; ++k) {
      const size_t i = fromEnd ? n - 1 - k : k;
      if (position < _multiplicities[i]) return _knots[i];
      position -= _multiplicities[i];
    }
    return fromEnd ? _knots.front() : _knots.back();
  };
  low = flat(_degree, false);
  high = flat(_degree, true);
}

void ZYLKnotVector::Stream(ZYLKRNStream& stream) const {
  stream.WriteLong(_periodic ? (_degree | kPeriodicFlag) : _degree);
  stream.WriteULong(static_cast<uint32_t>(_knots.size()));
  stream.WriteDouble(_knots.data(), static_cast<uint32_t>(_knots.size()));
  for (int32_t m : _multiplicities) stream.WriteLong(m);
}

int ZYLKnotVector::UnStream(ZYLKRNStream& stream) {
  int32_t degree = 0;
  uint32_t count = 0;
  if (stream.ReadLong(degree) != S_OK || stream.ReadULong(count) != S_OK ||
      static_cast<uint64_t>(count) * 12u > stream.GetRemainingSize()) {
    stream.SetCorrupted();
    return 0;
  }
  std::vector<double> knots(count);
  std::vector<int32_t> multiplicities(count);
  HRESULT hr = stream.ReadDouble(knots.data(), count);
  for (uint32_t i = 0; i < count && hr == S_OK; ++i) hr = stream.ReadLong(multiplicities[i]);
  *this = ZYLKnotVector(degree & ~kPeriodicFlag, knots, multiplicities, (degree & kPeriodicFlag) ? 1 : 0);
  if (hr != S_OK || !IsValid()) {
    stream.SetCorrupted();
    return 0;
  }
  return 1;
}

template <class Point>
int ZYLArePolesValid(const std::vector<Point>& poles, const std::vector<double>& weights, size_t count) {
  if (count == 0 || poles.size() != count || (!weights.empty() && weights.size() != count)) return 0;
  constexpr int dim = static_cast<int>(sizeof(Point) / sizeof(double));
  for (const Point& p : poles)
    for (int i = 0; i < dim; ++i)
      if (!std::isfinite(p[i])) return 0;
  for (double w : weights)
    if (!(w > 0.0) || !std::isfinite(w)) return 0;
  return 1;
}

template <class Point>
void ZYLStreamPoles(ZYLKRNStream& stream, const std::vector<Point>& poles, const std::vector<double>& weights) {
  constexpr uint32_t dim = sizeof(Point) / sizeof(double);
  stream.WriteULong(static_cast<uint32_t>(poles.size()));
  for (const Point& p : poles) {
    double c[dim];
    p.GetCoord(c);
    stream.WriteDouble(c, dim);
  }
  stream.WriteUChar(weights.empty() ? 0 : 1);
  stream.WriteDouble(weights.data(), static_cast<uint32_t>(weights.size()));
}

template <class Point>
int ZYLUnStreamPoles(ZYLKRNStream& stream, std::vector<Point>& poles, std::vector<double>& weights, size_t count) {
  constexpr uint32_t dim = sizeof(Point) / sizeof(double);
  uint32_t n = 0;
  uint8_t rational = 0;
  if (stream.ReadULong(n) != S_OK || n != count || static_cast<uint64_t>(n) * dim * 8u > stream.GetRemainingSize()) {
    stream.SetCorrupted();
    return 0;
  }
  poles.assign(n, Point());
  HRESULT hr = S_OK;
  for (uint32_t i = 0; i < n && hr == S_OK; ++i) {
    double c[dim];
    hr = stream.ReadDouble(c, dim);
    poles[i] = Point(c);
  }
  if (hr == S_OK) hr = stream.ReadUChar(rational);
  weights.clear();
  if (hr == S_OK && rational) {
    if (static_cast<uint64_t>(n) * 8u > stream.GetRemainingSize()) {
      hr = E_FAIL;
    } else {
      weights.assign(n, 0.0);
      hr = stream.ReadDouble(weights.data(), n);
    }
  }
  if (hr != S_OK || rational > 1 || !ZYLArePolesValid(poles, weights, count)) {
    stream.SetCorrupted();
    return 0;
  }
  return 1;
}

template int ZYLArePolesValid(const std::vector<ZYLMathPoint>&, const std::vector<double>&, size_t);
template int ZYLArePolesValid(const std::vector<ZYLMathPoint2D>&, const std::vector<double>&, size_t);
template void ZYLStreamPoles(ZYLKRNStream&, const std::vector<ZYLMathPoint>&, const std::vector<double>&);
template void ZYLStreamPoles(ZYLKRNStream&, const std::vector<ZYLMathPoint2D>&, const std::vector<double>&);
template int ZYLUnStreamPoles(ZYLKRNStream&, std::vector<ZYLMathPoint>&, std::vector<double>&, size_t);
template int ZYLUnStreamPoles(ZYLKRNStream&, std::vector<ZYLMathPoint2D>&, std::vector<double>&, size_t);
