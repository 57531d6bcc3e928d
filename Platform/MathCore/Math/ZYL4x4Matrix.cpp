/*
 * Stores coefficients as _a[row][column] and multiplies column vectors from the left, with the
 * translation in the fourth column. The constructors that build from columns or a transformation
 * start from the identity, which supplies the last row. Products with points add the translation,
 * while products with vectors leave it out.
 */
#include "ZYL4x4Matrix.h"

#include "ZYLMathTransformation.h"

ZYL4x4Matrix::ZYL4x4Matrix() : _a{} {
  for (int i = 0; i < 4; ++i) _a[i][i] = 1.0f;
}

ZYL4x4Matrix::ZYL4x4Matrix(const ZYLMathVectorf& c1, const ZYLMathVectorf& c2, const ZYLMathVectorf& c3,
                           const ZYLMathVectorf& translation)
    : ZYL4x4Matrix() {
  const ZYLMathVectorf* cols[4] = {&c1, &c2, &c3, &translation};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) _a[i][j] = (*cols[j])[i];
}

ZYL4x4Matrix::ZYL4x4Matrix(const ZYLMathTransformation& t) : ZYL4x4Matrix() {
  double c[12];
  t.GetCoef(c);
  for (int i = 0; i < 3; ++i) {
    // The nine leading values are read row by row and the last three as the translation: c[5] goes
    // to _a[1][2] and c[10] to _a[1][3].
    for (int j = 0; j < 3; ++j) _a[i][j] = static_cast<float>(c[i * 3 + j]);
    _a[i][3] = static_cast<float>(c[9 + i]);
  }
}

ZYL4x4Matrix::ZYL4x4Matrix(const float* coefs) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) _a[i][j] = coefs[i * 4 + j];
}

void ZYL4x4Matrix::GetCoef(float* coefs) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) coefs[i * 4 + j] = _a[i][j];
}

float ZYL4x4Matrix::GetCoef(int i, int j) const {
  if (i < 0 || i > 3 || j < 0 || j > 3) ZYLMathRaise(ZYLMathError::IndexOutOfRange, "4x4 matrix index");
  return _a[i][j];
}

// In a * b applied to a point, b acts first.
ZYL4x4Matrix ZYL4x4Matrix::operator*(const ZYL4x4Matrix& m) const {
  ZYL4x4Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += _a[i][k] * m._a[k][j];
      r._a[i][j] = s;
    }
  return r;
}

ZYLMathPointf ZYL4x4Matrix::operator*(const ZYLMathPointf& p) const {
  float r[3];
  // The last row is not read and no division by a fourth coordinate takes place.
  for (int i = 0; i < 3; ++i) r[i] = _a[i][0] * p.GetX() + _a[i][1] * p.GetY() + _a[i][2] * p.GetZ() + _a[i][3];
  return ZYLMathPointf(r);
}

ZYLMathVectorf ZYL4x4Matrix::operator*(const ZYLMathVectorf& v) const {
  float r[3];
  for (int i = 0; i < 3; ++i) r[i] = _a[i][0] * v.GetX() + _a[i][1] * v.GetY() + _a[i][2] * v.GetZ();
  return ZYLMathVectorf(r);
}

bool ZYL4x4Matrix::operator==(const ZYL4x4Matrix& m) const {
  // Coefficients are compared exactly, so matrices differing by rounding are unequal.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (_a[i][j] != m._a[i][j]) return false;
  return true;
}
