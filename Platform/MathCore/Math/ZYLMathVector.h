// Points, vectors and unit directions of the plane and of space, in double
// and single precision. One template family:
//   ZYLMathPoint, ZYLMathVector, ZYLMathDirection        (3D, double)
//   ZYLMathPointf, ZYLMathVectorf, ZYLMathDirectionf     (3D, float)
//   ZYLMathPoint2D, ZYLMathVector2D, ZYLMathDirection2D  (2D, double)
// Computations are exact: no tolerance is applied unless the caller gives one.
// A zero vector has no direction: normalising it or measuring an angle to it
// raises ZYLMathError InvalidInput.
#ifndef ZYLMathVector_h
#define ZYLMathVector_h

#include <cmath>

#include "ZYLMathError.h"

template <typename T, int N>
class ZYLMathVectorT {
  static_assert(N == 2 || N == 3, "2D or 3D only");

 public:
  constexpr ZYLMathVectorT() = default;
  constexpr ZYLMathVectorT(T x, T y) requires(N == 2) : _c{x, y} {}
  constexpr ZYLMathVectorT(T x, T y, T z) requires(N == 3) : _c{x, y, z} {}
  explicit ZYLMathVectorT(const T* coords) {
    if (!coords) ZYLThrowOnNullPointer(__FILE__, __LINE__);
    SetCoord(coords);
  }
  template <typename U>
  explicit ZYLMathVectorT(const ZYLMathVectorT<U, N>& other) {
    for (int i = 0; i < N; ++i) _c[i] = static_cast<T>(other[i]);
  }

  T GetX() const { return _c[0]; }
  T GetY() const { return _c[1]; }
  T GetZ() const requires(N == 3) { return _c[2]; }
  void SetX(T v) { _c[0] = v; }
  void SetY(T v) { _c[1] = v; }
  void SetZ(T v) requires(N == 3) { _c[2] = v; }
  void GetCoord(T* out) const {
    for (int i = 0; i < N; ++i) out[i] = _c[i];
  }
  void GetCoord(T& x, T& y) const requires(N == 2) { x = _c[0], y = _c[1]; }
  void GetCoord(T& x, T& y, T& z) const requires(N == 3) { x = _c[0], y = _c[1], z = _c[2]; }
  void SetCoord(const T* in) {
    for (int i = 0; i < N; ++i) _c[i] = in[i];
  }
  void SetCoord(T x, T y) requires(N == 2) { _c[0] = x, _c[1] = y; }
  void SetCoord(T x, T y, T z) requires(N == 3) { _c[0] = x, _c[1] = y, _c[2] = z; }
  // Coordinate i (0-based); raises IndexOutOfRange outside 0..N-1.
  T operator[](int i) const {
    if (i < 0 || i >= N) ZYLMathRaise(ZYLMathError::IndexOutOfRange, "Vector coordinate index");
    return _c[i];
  }

  ZYLMathVectorT operator+(const ZYLMathVectorT& v) const { return Map(v, [](T a, T b) { return a + b; }); }
  ZYLMathVectorT operator-(const ZYLMathVectorT& v) const { return Map(v, [](T a, T b) { return a - b; }); }
  ZYLMathVectorT operator-() const { return *this * T(-1); }
  ZYLMathVectorT operator*(T s) const { return Map(*this, [s](T a, T) { return a * s; }); }
  ZYLMathVectorT operator/(T s) const { return Map(*this, [s](T a, T) { return a / s; }); }
  ZYLMathVectorT& operator+=(const ZYLMathVectorT& v) { return *this = *this + v; }
  ZYLMathVectorT& operator-=(const ZYLMathVectorT& v) { return *this = *this - v; }
  ZYLMathVectorT& operator*=(T s) { return *this = *this * s; }
  ZYLMathVectorT& operator/=(T s) { return *this = *this / s; }
  bool operator==(const ZYLMathVectorT& v) const {
    for (int i = 0; i < N; ++i)
      if (_c[i] != v._c[i]) return false;
    return true;
  }

  // Dot product.
  T operator*(const ZYLMathVectorT& v) const {
    T s = 0;
    for (int i = 0; i < N; ++i) s += _c[i] * v._c[i];
    return s;
  }
  // Cross product: a vector in 3D.
  ZYLMathVectorT operator^(const ZYLMathVectorT& v) const requires(N == 3) {
    return ZYLMathVectorT(_c[1] * v._c[2] - _c[2] * v._c[1], _c[2] * v._c[0] - _c[0] * v._c[2],
                          _c[0] * v._c[1] - _c[1] * v._c[0]);
  }
  // Cross product: the signed area u.x * v.y - u.y * v.x in 2D.
  T operator^(const ZYLMathVectorT& v) const requires(N == 2) { return _c[0] * v._c[1] - _c[1] * v._c[0]; }

  T SquareNorm() const { return *this * *this; }
  T Norm() const { return std::sqrt(SquareNorm()); }
  // Makes the vector unit; raises InvalidInput on a zero vector.
  void Normalize() {
    const T n = Norm();
    if (n == T(0)) ZYLMathRaise(ZYLMathError::InvalidInput, "Normalize of a zero vector");
    *this /= n;
  }
  ZYLMathVectorT GetNormalizedVector() const {
    ZYLMathVectorT v(*this);
    v.Normalize();
    return v;
  }

  // Angle to v: in [0, pi] in 3D; signed in ]-pi, pi] in 2D (positive
  // counterclockwise from this vector to v).
  double GetAngleTo(const ZYLMathVectorT& v) const {
    RequireNonZero(v);
    if constexpr (N == 3) {
      return std::atan2(double((*this ^ v).Norm()), double(*this * v));
    } else {
      return std::atan2(double(*this ^ v), double(*this * v));
    }
  }
  // Signed angle to v in ]-pi, pi], positive when (this ^ v) points along
  // normal.
  double GetAngleTo(const ZYLMathVectorT& v, const ZYLMathVectorT& normal) const requires(N == 3) {
    const double a = GetAngleTo(v);
    return ((*this ^ v) * normal) < T(0) ? -a : a;
  }
  // True when the sine of the angle between the two vectors is at most
  // tolerance (either sense). A zero vector is parallel to every vector.
  bool IsParallel(const ZYLMathVectorT& v, double tolerance) const {
    double cross2;
    if constexpr (N == 3) {
      cross2 = double((*this ^ v).SquareNorm());
    } else {
      const double c = double(*this ^ v);
      cross2 = c * c;
    }
    return cross2 <= tolerance * tolerance * double(SquareNorm()) * double(v.SquareNorm());
  }
  // Splits this vector into its component along axis and the rest.
  // Raises InvalidInput when axis is zero.
  void OrthoComponents(const ZYLMathVectorT& axis, ZYLMathVectorT& parallel, ZYLMathVectorT& ortho) const {
    const T a2 = axis.SquareNorm();
    if (a2 == T(0)) ZYLMathRaise(ZYLMathError::InvalidInput, "OrthoComponents on a zero axis");
    parallel = axis * ((*this * axis) / a2);
    ortho = *this - parallel;
  }

 protected:
  void RequireNonZero(const ZYLMathVectorT& v) const {
    if (SquareNorm() == T(0) || v.SquareNorm() == T(0))
      ZYLMathRaise(ZYLMathError::InvalidInput, "Angle with a zero vector");
  }
  template <typename F>
  static ZYLMathVectorT Map(const ZYLMathVectorT& a, const ZYLMathVectorT& b, F f) {
    ZYLMathVectorT r;
    for (int i = 0; i < N; ++i) r._c[i] = f(a._c[i], b._c[i]);
    return r;
  }
  template <typename F>
  ZYLMathVectorT Map(const ZYLMathVectorT& b, F f) const {
    return Map(*this, b, f);
  }

  T _c[N]{};
};

template <typename T, int N>
ZYLMathVectorT<T, N> operator*(T s, const ZYLMathVectorT<T, N>& v) {
  return v * s;
}

// A unit vector. Every constructor and SetCoord normalise their input and
// raise InvalidInput on a zero vector.
template <typename T, int N>
class ZYLMathDirectionT : public ZYLMathVectorT<T, N> {
  using Base = ZYLMathVectorT<T, N>;

 public:
  ZYLMathDirectionT() { this->_c[0] = T(1); }
  ZYLMathDirectionT(const Base& v) : Base(v) { this->Normalize(); }
  ZYLMathDirectionT(T x, T y) requires(N == 2) : Base(x, y) { this->Normalize(); }
  ZYLMathDirectionT(T x, T y, T z) requires(N == 3) : Base(x, y, z) { this->Normalize(); }
  template <typename U>
  explicit ZYLMathDirectionT(const ZYLMathVectorT<U, N>& v) : Base(v) { this->Normalize(); }

  void SetCoord(const T* in) { *this = ZYLMathDirectionT(Base(in)); }
  void SetCoord(T x, T y) requires(N == 2) { *this = ZYLMathDirectionT(x, y); }
  void SetCoord(T x, T y, T z) requires(N == 3) { *this = ZYLMathDirectionT(x, y, z); }

  // Changes that would lose the unit length are not offered.
  void SetX(T) = delete;
  void SetY(T) = delete;
  void SetZ(T) = delete;
  Base& operator+=(const Base&) = delete;
  Base& operator-=(const Base&) = delete;
  Base& operator*=(T) = delete;
  Base& operator/=(T) = delete;
};

template <typename T, int N>
class ZYLMathPointT {
  static_assert(N == 2 || N == 3, "2D or 3D only");
  using Vector = ZYLMathVectorT<T, N>;

 public:
  constexpr ZYLMathPointT() = default;
  constexpr ZYLMathPointT(T x, T y) requires(N == 2) : _v(x, y) {}
  constexpr ZYLMathPointT(T x, T y, T z) requires(N == 3) : _v(x, y, z) {}
  explicit ZYLMathPointT(const T* coords) : _v(coords) {}
  template <typename U>
  explicit ZYLMathPointT(const ZYLMathPointT<U, N>& other) : _v(Vector(other.GetVector())) {}
  template <typename U>
  explicit ZYLMathPointT(const ZYLMathVectorT<U, N>& fromOrigin) : _v(fromOrigin) {}

  T GetX() const { return _v.GetX(); }
  T GetY() const { return _v.GetY(); }
  T GetZ() const requires(N == 3) { return _v.GetZ(); }
  void SetX(T v) { _v.SetX(v); }
  void SetY(T v) { _v.SetY(v); }
  void SetZ(T v) requires(N == 3) { _v.SetZ(v); }
  void GetCoord(T* out) const { _v.GetCoord(out); }
  void GetCoord(T& x, T& y) const requires(N == 2) { _v.GetCoord(x, y); }
  void GetCoord(T& x, T& y, T& z) const requires(N == 3) { _v.GetCoord(x, y, z); }
  void SetCoord(const T* in) { _v.SetCoord(in); }
  void SetCoord(T x, T y) requires(N == 2) { _v.SetCoord(x, y); }
  void SetCoord(T x, T y, T z) requires(N == 3) { _v.SetCoord(x, y, z); }
  T operator[](int i) const { return _v[i]; }
  // The vector from the origin to this point.
  const Vector& GetVector() const { return _v; }

  ZYLMathPointT operator+(const Vector& v) const { return ZYLMathPointT(_v + v); }
  ZYLMathPointT operator-(const Vector& v) const { return ZYLMathPointT(_v - v); }
  Vector operator-(const ZYLMathPointT& p) const { return _v - p._v; }
  ZYLMathPointT& operator+=(const Vector& v) { return _v += v, *this; }
  ZYLMathPointT& operator-=(const Vector& v) { return _v -= v, *this; }
  bool operator==(const ZYLMathPointT& p) const { return _v == p._v; }

  T SquareDistanceTo(const ZYLMathPointT& p) const { return (_v - p._v).SquareNorm(); }
  T DistanceTo(const ZYLMathPointT& p) const { return (_v - p._v).Norm(); }

 private:
  Vector _v;
};

using ZYLMathVector = ZYLMathVectorT<double, 3>;
using ZYLMathPoint = ZYLMathPointT<double, 3>;
using ZYLMathDirection = ZYLMathDirectionT<double, 3>;
using ZYLMathVectorf = ZYLMathVectorT<float, 3>;
using ZYLMathPointf = ZYLMathPointT<float, 3>;
using ZYLMathDirectionf = ZYLMathDirectionT<float, 3>;
using ZYLMathVector2D = ZYLMathVectorT<double, 2>;
using ZYLMathPoint2D = ZYLMathPointT<double, 2>;
using ZYLMathDirection2D = ZYLMathDirectionT<double, 2>;

#endif
