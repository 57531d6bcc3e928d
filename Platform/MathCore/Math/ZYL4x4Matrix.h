// Single-precision homogeneous matrix of display code: a 3x3 part and a
// translation, the last row being (0, 0, 0, 1).
#ifndef ZYL4x4Matrix_h
#define ZYL4x4Matrix_h

#include "ZYLMathVector.h"

class ZYLMathTransformation;

class ZYL4x4Matrix {
 public:
  ZYL4x4Matrix();  // identity
  // Columns of the 3x3 part, then the translation.
  ZYL4x4Matrix(const ZYLMathVectorf& c1, const ZYLMathVectorf& c2, const ZYLMathVectorf& c3,
               const ZYLMathVectorf& translation);
  explicit ZYL4x4Matrix(const ZYLMathTransformation& t);
  // 16 coefficients, row by row.
  explicit ZYL4x4Matrix(const float* coefs);

  void GetCoef(float* coefs) const;  // 16, row by row
  float GetCoef(int i, int j) const;  // raises IndexOutOfRange outside 0..3

  ZYL4x4Matrix operator*(const ZYL4x4Matrix& m) const;
  ZYLMathPointf operator*(const ZYLMathPointf& p) const;
  ZYLMathVectorf operator*(const ZYLMathVectorf& v) const;  // no translation
  bool operator==(const ZYL4x4Matrix& m) const;

 private:
  float _a[4][4];
};

#endif
