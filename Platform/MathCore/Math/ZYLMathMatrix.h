// Square matrices of the plane and of space, stored row by row:
// ZYLMath2x2Matrix and ZYLMath3x3Matrix. Default construction gives the
// identity.
#ifndef ZYLMathMatrix_h
#define ZYLMathMatrix_h

#include "ZYLMathVector.h"

// Coefficients are held as _a[row][column] and vectors multiply on the right as columns, so (A *
// B) * v applies B first. Size-specific formulas are chosen at compile time, which is why N is
// limited to 2 and 3.
template <int N>
class ZYLMathSquareMatrix {
  static_assert(N == 2 || N == 3, "2x2 or 3x3 only");

 public:
  ZYLMathSquareMatrix() {
    // _a is zeroed by its member initializer, so only the diagonal is left to set.
    for (int i = 0; i < N; ++i) _a[i][i] = 1.0;
  }
  // N*N coefficients, row by row.
  explicit ZYLMathSquareMatrix(const double* coefs) { SetCoef(coefs); }
  // The matrix whose columns are the given vectors.
  ZYLMathSquareMatrix(const ZYLMathVector2D& c1, const ZYLMathVector2D& c2) requires(N == 2) {
    // The null third pointer is never dereferenced: SetColumns stops after N = 2 columns.
    SetColumns(&c1, &c2, nullptr);
  }
  ZYLMathSquareMatrix(const ZYLMathVector& c1, const ZYLMathVector& c2, const ZYLMathVector& c3) requires(N == 3) {
    SetColumns(&c1, &c2, &c3);
  }

  void GetCoef(double* out) const {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) out[i * N + j] = _a[i][j];
  }
  // The caller must supply N*N readable values; neither the pointer nor the length is checked.
  void SetCoef(const double* in) {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) _a[i][j] = in[i * N + j];
  }
  // Coefficient of row i, column j (0-based, unchecked beyond N).
  double GetCoef(int i, int j) const { return _a[Index(i)][Index(j)]; }
  // Both indices pass through Index, so a bad row or column raises before anything is written.
  void SetCoef(int i, int j, double v) { _a[Index(i)][Index(j)] = v; }
  ZYLMathVectorT<double, N> GetColumn(int j) const {
    ZYLMathVectorT<double, N> c;
    double v[N];
    for (int i = 0; i < N; ++i) v[i] = _a[i][Index(j)];
    c.SetCoord(v);
    return c;
  }

  ZYLMathSquareMatrix operator*(const ZYLMathSquareMatrix& m) const {
    ZYLMathSquareMatrix r;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        double s = 0.0;
        for (int k = 0; k < N; ++k) s += _a[i][k] * m._a[k][j];
        r._a[i][j] = s;
      }
    return r;
  }
  ZYLMathVectorT<double, N> operator*(const ZYLMathVectorT<double, N>& v) const {
    double r[N];
    for (int i = 0; i < N; ++i) {
      r[i] = 0.0;
      for (int k = 0; k < N; ++k) r[i] += _a[i][k] * v[k];
    }
    return ZYLMathVectorT<double, N>(r);
  }
  // Exact comparison without tolerance: a rounding difference in one coefficient makes the
  // matrices unequal, and a NaN is unequal even to itself. IsIdentity inherits this.
  bool operator==(const ZYLMathSquareMatrix& m) const {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j)
        if (_a[i][j] != m._a[i][j]) return false;
    return true;
  }

  double Determinant() const {
    if constexpr (N == 2) {
      return _a[0][0] * _a[1][1] - _a[0][1] * _a[1][0];
    } else {
      // Cofactor expansion along the first row.
      return _a[0][0] * (_a[1][1] * _a[2][2] - _a[1][2] * _a[2][1]) -
             _a[0][1] * (_a[1][0] * _a[2][2] - _a[1][2] * _a[2][0]) +
             _a[0][2] * (_a[1][0] * _a[2][1] - _a[1][1] * _a[2][0]);
    }
  }
  ZYLMathSquareMatrix Transpose() const {
    ZYLMathSquareMatrix r;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) r._a[i][j] = _a[j][i];
    return r;
  }
  // Inverse by the adjugate; raises InvalidInput when the determinant is 0.
  ZYLMathSquareMatrix GetInverse() const {
    const double d = Determinant();
    // Only an exact zero is refused. A tiny determinant is divided by as it stands and can give
    // huge coefficients.
    if (d == 0.0) ZYLMathRaise(ZYLMathError::InvalidInput, "Inverse of a singular matrix");
    ZYLMathSquareMatrix r;
    if constexpr (N == 2) {
      r._a[0][0] = _a[1][1] / d, r._a[0][1] = -_a[0][1] / d;
      r._a[1][0] = -_a[1][0] / d, r._a[1][1] = _a[0][0] / d;
    } else {
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          // The row and column roles of i and j are swapped here, which transposes the cofactors.
          // Taking the indices cyclically also brings in their signs: i = 0, j = 1 gives (a21 *
          // a02 - a22 * a01) / d, already the negated minor.
          const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
          r._a[i][j] = (_a[i1][j1] * _a[i2][j2] - _a[i1][j2] * _a[i2][j1]) / d;
        }
    }
    return r;
  }
  bool IsIdentity() const { return *this == ZYLMathSquareMatrix(); }

 private:
  // Raises IndexOutOfRange unless 0 <= i < N; serves rows and columns alike.
  static int Index(int i) {
    if (i < 0 || i >= N) ZYLMathRaise(ZYLMathError::IndexOutOfRange, "Matrix index");
    return i;
  }
  template <typename V>
  void SetColumns(const V* c1, const V* c2, const V* c3) {
    const V* cols[3] = {c1, c2, c3};
    for (int j = 0; j < N; ++j)
      for (int i = 0; i < N; ++i) _a[i][j] = (*cols[j])[i];
  }

  double _a[N][N]{};
};

using ZYLMath2x2Matrix = ZYLMathSquareMatrix<2>;
using ZYLMath3x3Matrix = ZYLMathSquareMatrix<3>;

#endif
