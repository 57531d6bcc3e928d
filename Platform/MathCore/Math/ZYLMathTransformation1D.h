// Affine transformation of a line of parameters: x -> a x + b.
#ifndef ZYLMathTransformation1D_h
#define ZYLMathTransformation1D_h

#include "ZYLMathError.h"

class ZYLMathTransformation1D {
 public:
  ZYLMathTransformation1D() = default;  // identity
  ZYLMathTransformation1D(double a, double b) : _a(a), _b(b) {}

  // The factor a, then the offset b.
  void GetCoef(double& a, double& b) const { a = _a, b = _b; }
  void SetCoef(double a, double b) { _a = a, _b = b; }

  double operator*(double x) const { return _a * x + _b; }
  // The product applies t first, then this one.
  ZYLMathTransformation1D operator*(const ZYLMathTransformation1D& t) const {
    return ZYLMathTransformation1D(_a * t._a, _a * t._b + _b);
  }
  bool operator==(const ZYLMathTransformation1D& t) const { return _a == t._a && _b == t._b; }
  // Raises InvalidInput when a is 0.
  ZYLMathTransformation1D Inverse() const {
    if (_a == 0.0) ZYLMathRaise(ZYLMathError::InvalidInput, "Inverse of a singular 1D transformation");
    return ZYLMathTransformation1D(1.0 / _a, -_b / _a);
  }
  double GetDeterminant() const { return _a; }
  int GetOrientationChange() const { return _a < 0.0 ? -1 : 1; }
  bool IsIdentity() const { return _a == 1.0 && _b == 0.0; }

 private:
  double _a = 1.0, _b = 0.0;
};

#endif
