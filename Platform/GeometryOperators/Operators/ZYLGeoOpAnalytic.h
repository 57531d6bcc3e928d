// Closed-form kernel shared by the operators (ours): lines and circles of a
// plane and their intersections, the kinds of the objects, the inverse
// parametrisation of planes and cylinders, and normal curvatures.
//
// A Curve2D is a line P(t) = o + t d or a circle P(t) = c + r (cos a,
// sin a) with a = sense t + phase (sense +1 or -1), over [lo, hi]. It
// stands for a p-line or p-circle in a parameter plane, or for a line or
// circle of space seen in the frame of its plane.
//
// Intersect2D answers every intersection of two such curves within their
// limits: points (parameters on both, signature and crossing as written in
// ZYLGeoOperator.h) and confusions (parameter intervals on both and the
// affine map t2 = a t1 + b). tol is the distance tolerance of the plane.
// Points found twice (through a seam shift or at a shared end) are kept
// once; a confusion shorter than the tolerance is a touching point
// (crossing 4).
#ifndef ZYLGeoOpAnalytic_h
#define ZYLGeoOpAnalytic_h

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLMathBox.h"
#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLEdgeCurve;
class ZYLGeoFactory;
class ZYLKRNObject;
class ZYLPCurve;
class ZYLSurface;

namespace ZYLGeoOpAnalytic {

// The unknown signature and crossing (5).
constexpr int ZYLPCrvSignUnknownValue = 5;
constexpr int ZYLCrossingUnknownValue = 5;

// The curves an edge curve stands on, depth first: its components, those
// of its component edge curves (a merged curve of two edges) in their
// place; appended to out.
void LeafComponents(const ZYLEdgeCurve* edge, std::vector<ZYLCurve*>& out);

// "Plane", "Cylinder", "PLine", ... ("Null" for null).
const char* KindName(const ZYLKRNObject* object);
std::string PairName(const ZYLKRNObject* a, const ZYLKRNObject* b);

struct Curve2D {
  enum Kind { Line, Circle } kind = Line;
  ZYLMathPoint2D o;
  ZYLMathVector2D d{1, 0};
  ZYLMathPoint2D c;
  double r = 1, phase = 0, sense = 1;
  double lo = 0, hi = 0;

  ZYLMathPoint2D Eval(double t) const;
  ZYLMathVector2D D1(double t) const;
  ZYLMathVector2D D2(double t) const;
  double Speed() const;  // constant for both kinds
  // Moves the curve by (du, dv).
  void Shift(double du, double dv);
  // The box over the limits.
  void Box(double& ulo, double& vlo, double& uhi, double& vhi) const;
};

// A p-line or p-circle with its limits; false for any other p-curve.
bool FromPCurve(const ZYLPCurve* pcurve, const ZYLCrvLimits& limits, Curve2D& out);

// sign and crossing are told on the first curve, sign2 and crossing2 on
// the second (the signature with the operands exchanged, and how the
// first passes the second).
struct Hit2D {
  double t1, t2;
  int sign, crossing;
  int sign2 = ZYLPCrvSignUnknownValue, crossing2 = ZYLCrossingUnknownValue;
};
struct Overlap2D {
  double s1, e1, s2, e2;
  double a, b;  // t2 = a t1 + b
  int sign;     // 3 same direction, 4 opposite
};
// A list whose first N elements live inside it: the usual answers (one or
// two points) cost no allocation. Past N the elements move to the heap,
// doubling. Iterators are pointers, valid until the next push_back or
// resize that grows it.
template <class T, size_t N>
class InlineList {
 public:
  InlineList() = default;
  InlineList(const InlineList& other) { Assign(other); }
  InlineList& operator=(const InlineList& other) {
    if (this != &other) _size = 0, Assign(other);
    return *this;
  }
  ~InlineList() = default;

  void push_back(const T& value) {
    if (_size == _capacity) {
      const T copy = value;  // value may lie in the storage that moves
      Reserve(2 * _capacity);
      _data[_size++] = copy;
      return;
    }
    _data[_size++] = value;
  }
  // Appends value when keep holds; while there is room, without a branch
  // on keep (the slot is written either way, and counted only if kept).
  void PushIf(bool keep, const T& value) {
    if (_size == _capacity) {
      if (keep) push_back(value);
      return;
    }
    _data[_size] = value;
    _size += keep ? 1 : 0;
  }
  void resize(size_t size) {
    Reserve(size);
    std::fill(_data + std::min(_size, size), _data + size, T());
    _size = size;
  }
  void clear() { _size = 0; }
  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  T* data() { return _data; }
  const T* data() const { return _data; }
  T* begin() { return _data; }
  T* end() { return _data + _size; }
  const T* begin() const { return _data; }
  const T* end() const { return _data + _size; }
  T& operator[](size_t i) { return _data[i]; }
  const T& operator[](size_t i) const { return _data[i]; }

 private:
  void Reserve(size_t capacity) {
    if (capacity <= _capacity) return;
    auto bigger = std::make_unique<T[]>(capacity);
    std::copy(_data, _data + _size, bigger.get());
    _heap = std::move(bigger);
    _data = _heap.get();
    _capacity = capacity;
  }
  void Assign(const InlineList& other) {
    Reserve(other._size);
    std::copy(other._data, other._data + other._size, _data);
    _size = other._size;
  }

  T _inline[N];
  std::unique_ptr<T[]> _heap;
  T* _data = _inline;
  size_t _size = 0;
  size_t _capacity = N;
};

// Points kept inside the result: two lines meet once, a line and a circle
// or two circles at most twice.
constexpr size_t InlineHits2D = 2;

struct Result2D {
  InlineList<Hit2D, InlineHits2D> hits;
  std::vector<Overlap2D> overlaps;
  void Clear() { hits.clear(), overlaps.clear(); }
};

// noTangentialExtremity: tangent points at an end of either curve are left
// out (ends touching, a tangency at a limit).
void Intersect2D(const Curve2D& c1, const Curve2D& c2, double tol, bool noTangentialExtremity, Result2D& out);

// Two lines that turn away from each other by more than tol over the longer
// of their segments may still lie along each other over the shorter one:
// when it is longer than tol, turns by no more than tol over its length,
// both its ends stay within tol of the other's line, and the stretch they
// share within both limits is longer than tol. Then true, with
// [s, e] (s <= e, not clipped to the first's limits) the second's limits
// carried onto the first's parameters, and t2 = a t1 + b.
bool ShorterLineLiesAlong(const Curve2D& c1, const Curve2D& c2, double tol, double& s, double& e, double& a,
                          double& b);

// All parameters t in [lo - ptol, hi + ptol] (clamped into [lo, hi]) where
// the curve passes within tol of p, appended in increasing order.
void Inclusion2D(const Curve2D& curve, const ZYLMathPoint2D& p, double tol, std::vector<double>& out);
// The nearest point of the curve over its limits: its parameter and
// distance.
double Nearest2D(const Curve2D& curve, const ZYLMathPoint2D& p, double& t);

// Period of the surface along u (2 pi for surfaces of revolution and
// cylinders), 0 when not periodic; along v (2 pi for a torus), 0 otherwise.
double PeriodU(const ZYLSurface* surface);
double PeriodV(const ZYLSurface* surface);

// (u, v) of the point of a plane, cylinder, cone, sphere or torus nearest
// p; on surfaces of revolution u is taken nearest uRef (modulo 2 pi), and
// is uRef on the axis; a torus's v lies in [-pi, pi]. False for other
// surfaces.
bool InverseOnSurface(const ZYLSurface* surface, const ZYLMathPoint& p, double uRef, ZYLSurParam& uv);

// Normal curvature of the surface at uv along the tangent direction w (a 3D
// vector of its tangent plane), signed against the unit vector n (the
// surface's own normal when n is zero). False where the surface is
// singular or w is not tangent.
bool NormalCurvature(const ZYLSurface* surface, const ZYLSurParam& uv, const ZYLMathVector& w,
                     const ZYLMathVector& n, double& curvature);

// The frame of a plane or cylinder: unit normal (plane), unit axis and a
// point on it, radius (cylinder).
bool PlaneFrame(const ZYLSurface* surface, ZYLMathPoint& origin, ZYLMathVector& normal);
bool CylinderFrame(const ZYLSurface* surface, ZYLMathPoint& axisPoint, ZYLMathVector& axis, double& radius);

// Every parameter of the curve within limits (with the parameter
// tolerance, clamped into them) where it passes within tol of p: lines and
// circles of space, p-lines and p-circles of planes, cylinders, cones and
// tori (every turn of a periodic surface), and edge curves through such a
// component (answered in the edge curve's parameter). False for other
// curves.
bool CurveInclusion(const ZYLCurve* curve, const ZYLMathPoint& p, const ZYLCrvLimits& limits, double tol,
                    std::vector<double>& params);
// Every (u, v) of a plane, cylinder, cone, sphere, torus, or tabulated
// cylinder over a circle or an ellipse, within limits (with the parameter
// tolerance) where it passes within tol of p; each turn of a periodic
// parameter the limits hold (at an apex or a pole, the lowest u only).
// False for other surfaces.
bool SurfaceInclusion(const ZYLSurface* surface, const ZYLMathPoint& p, const ZYLSurLimits& limits, double tol,
                      std::vector<ZYLSurParam>& params);
// Whether the curve is a line, a circle, or a p-line or p-circle on a
// plane, cylinder, cone or torus (whose points CurveInclusion finds through
// the surface's inversion); false otherwise.
bool AnalyticCurveKind(const ZYLCurve* curve);

// A curve of space: a line P(t) = p + t d or a circle c + r cos t x +
// r sin t y (x, y unit, orthogonal; c is p). tangent marks a curve where
// two surfaces touch.
struct Curve3D {
  bool circle = false;
  ZYLMathPoint p;
  ZYLMathVector d, x, y;
  double r = 0;
  bool tangent = false;
};

// The curve seen in the parameters of a plane or cylinder along the same
// parameter t (a p-line or p-circle). uRef chooses the turn of u on a
// cylinder. False when the surface cannot carry it so (a circle on a plane
// whose parameters are not orthogonal and of one length, other surfaces).
bool ToUV(const ZYLSurface* surface, const Curve3D& curve, double uRef, Curve2D& uv);
// The analytic form of a curve along its own parameter: lines, circles,
// p-lines and p-circles of planes, p-lines of cylinders along the axis,
// generators of cones, parallels of cones and tori and meridians of tori
// and spheres run at unit speed in their angle.
bool ToCurve3D(const ZYLCurve* curve, Curve3D& out);
using Intervals = std::vector<std::pair<double, double>>;
// The parts of [c.lo, c.hi] where c is inside the rectangle (tol in the
// parameter plane).
Intervals Clip(const Curve2D& c, const ZYLSurLimits& limits, double tol);
Intervals Overlap(const Intervals& a, const Intervals& b);
// The parts of [lo, hi] where the curve of space is inside the box grown
// by tol.
Intervals ClipToBox(const Curve3D& c, double lo, double hi, const ZYLMathBox& box, double tol);
// The p-line or p-circle of uv over [a, b] of t, and its own parameters at
// a and b.
ZYLPCurve* MakePCurve(ZYLGeoFactory& factory, ZYLSurface* surface, const Curve2D& uv, double a, double b, double& pa,
                      double& pb);

// 1 when |x| is within tol of 0.
inline bool Near(double x, double tol) { return x <= tol && x >= -tol; }

}  // namespace ZYLGeoOpAnalytic

#endif
