// The knot vector of a B-spline: a degree, the distinct knot values in
// increasing order and their multiplicities (both counted from 1). It is
// valid when the degree is 1 to 25, there are at least two knots, each
// multiplicity is at least 1 and at most the degree (degree + 1 at the two
// ends), and there are at least degree + 1 control points. The control
// point count is the sum of the multiplicities less degree + 1; the curve
// is defined on [first, last] of the flat knots (each knot repeated by its
// multiplicity) less the degree at each end.
//
// A periodic knot vector closes on itself: its first and last knots have
// the same multiplicity, at most the degree like every other knot; the
// control point count is the sum of the multiplicities less the last one
// (at least degree + 1) and the parameter range is [first, last] knot.
// The stream keeps the periodic flag in bit 16 of the degree field, so
// records written before the flag read as non-periodic vectors.
#ifndef ZYLKnotVector_h
#define ZYLKnotVector_h

#include <cstdint>
#include <vector>

#include "ZYLMathVector.h"

class ZYLKRNStream;

class ZYLKnotVector {
 public:
  ZYLKnotVector() = default;
  ZYLKnotVector(int32_t degree, const std::vector<double>& knots, const std::vector<int32_t>& multiplicities,
                int periodic = 0)
      : _degree(degree), _periodic(periodic ? 1 : 0), _knots(knots), _multiplicities(multiplicities) {}
  // From arrays of count distinct knots and their multiplicities (either
  // null with count 0); the trailing argument is kept for callers (0).
  ZYLKnotVector(int32_t degree, int periodic, int32_t count, const double* knots, const int32_t* multiplicities,
                int32_t reserved);

  int IsValid() const;
  int32_t GetDegree() const { return _degree; }
  int IsPeriodic() const { return _periodic; }
  int32_t GetNumberOfKnots() const { return static_cast<int32_t>(_knots.size()); }
  // 1-based; 0 out of range.
  double GetKnotValue(int32_t i) const;
  int32_t GetKnotMultiplicity(int32_t i) const;
  const std::vector<double>& GetKnots() const { return _knots; }
  const std::vector<int32_t>& GetMultiplicities() const { return _multiplicities; }
  // 0 when the vector is not valid.
  int32_t GetNumberOfControlPoints() const;
  // The parameter range (empty range [1, 0] when not valid).
  void GetParamRange(double& low, double& high) const;

  // Degree, knot count, knots, multiplicities. Read answers 0 (and marks
  // the stream corrupted) for counts the record cannot hold or a vector
  // that is not valid.
  void Stream(ZYLKRNStream& stream) const;
  int UnStream(ZYLKRNStream& stream);

  bool operator==(const ZYLKnotVector& other) const = default;

 private:
  int32_t _degree = 0;
  int32_t _periodic = 0;
  std::vector<double> _knots;
  std::vector<int32_t> _multiplicities;
};

// Poles and weights of B-splines (the 3D and 2D forms are instantiated).
// Valid: count poles, all finite, and weights either empty (not rational)
// or count positive finite values.
template <class Point>
int ZYLArePolesValid(const std::vector<Point>& poles, const std::vector<double>& weights, size_t count);
// Pole count, poles, a rational flag (uint8) and the weights when rational.
template <class Point>
void ZYLStreamPoles(ZYLKRNStream& stream, const std::vector<Point>& poles, const std::vector<double>& weights);
// Reads what ZYLStreamPoles wrote; 0 (stream marked corrupted) when the
// record cannot hold the counts or the values are not valid for count.
template <class Point>
int ZYLUnStreamPoles(ZYLKRNStream& stream, std::vector<Point>& poles, std::vector<double>& weights, size_t count);

#endif
