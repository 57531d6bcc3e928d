// Common part of the affine transformations of the plane and of space: a
// square matrix and a translation vector, the image of p being M p + t.
// Coefficients (GetCoef/SetCoef) are the matrix row by row, then the
// translation. The product a * b applies b first, then a.
#ifndef ZYLMathTransformationT_h
#define ZYLMathTransformationT_h

#include "ZYLMathMatrix.h"

template <int N, class Derived>
class ZYLMathTransformationT {
 public:
  using Matrix = ZYLMathSquareMatrix<N>;
  using Vector = ZYLMathVectorT<double, N>;
  using Point = ZYLMathPointT<double, N>;
  using Direction = ZYLMathDirectionT<double, N>;
  static constexpr int NumberOfCoefficients = N * N + N;

  ZYLMathTransformationT() = default;  // identity
  ZYLMathTransformationT(const Matrix& m, const Vector& t) : _m(m), _t(t) {}
  explicit ZYLMathTransformationT(const Vector& translation) : _t(translation) {}

  void GetMatrix(Matrix& m) const { m = _m; }
  void GetVector(Vector& t) const { t = _t; }
  const Matrix& GetMatrix() const { return _m; }
  const Vector& GetVector() const { return _t; }
  void SetMatrix(const Matrix& m) { _m = m; }
  void SetVector(const Vector& t) { _t = t; }
  void GetCoef(double* coefs) const {
    _m.GetCoef(coefs);
    _t.GetCoord(coefs + N * N);
  }
  void SetCoef(const double* coefs) {
    _m.SetCoef(coefs);
    _t.SetCoord(coefs + N * N);
  }

  Derived operator*(const Derived& b) const { return Derived(_m * b._m, _m * b._t + _t); }
  Point operator*(const Point& p) const { return Point(_m * p.GetVector() + _t); }
  Vector operator*(const Vector& v) const { return _m * v; }
  // Raises InvalidInput when the transformation flattens the direction.
  Direction operator*(const Direction& d) const { return Direction(_m * d); }
  bool operator==(const ZYLMathTransformationT& b) const { return _m == b._m && _t == b._t; }

  // Raises InvalidInput when the matrix is singular.
  Derived Inverse() const {
    const Matrix inv = _m.GetInverse();
    return Derived(inv, -(inv * _t));
  }
  double GetDeterminant() const { return _m.Determinant(); }
  // -1 when the transformation reverses orientation (determinant < 0), else 1.
  int GetOrientationChange() const { return _m.Determinant() < 0.0 ? -1 : 1; }
  bool IsIdentity() const { return _m.IsIdentity() && _t == Vector(); }

 protected:
  Matrix _m;
  Vector _t;
};

#endif
