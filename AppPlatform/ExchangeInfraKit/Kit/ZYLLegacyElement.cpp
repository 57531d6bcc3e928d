/*
 * Represents geometry and topology of many kinds with a single class, whose elements hold a kind,
 * a run of doubles, a few integers and references to other elements. A table gives the sizes and
 * the reference rule of each kind, and CheckLayout tests an element against it. The accessors
 * index the stored data without tests of their own, so an element has to pass CheckLayout first
 * and be asked only for what its kind holds. CurvePoint and SurfacePoint do the evaluation on
 * which the end point, inverse parameter, tangent and normal methods build. The topology methods
 * read references by position or walk them to build new lists.
 */
#include "ZYLLegacyElement.h"

#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

ZYLImplementClass(ZYLLegacyElement, ZYLBaseUnknown, ZYLImplementation, "ZYLLegacyElement", "ExchangeInfraKit");

namespace {
using K = ZYLLegacyKind;

// Doubles of each kind (-1: counted from the integers), kind integers, and
// the reference rule.
enum class ZYLLegacyRefs { None, OneCurve, Curves, TwoCurves, OneSurface, Edge, EdgeUse, Loop, Face, Shell, Volume,
                           Body, Any };
struct ZYLLegacyLayout {
  int values;
  int ints;
  ZYLLegacyRefs refs;
  const char* name;
};
// Rows are found by kind number minus one, so their order must follow the enumeration, which
// starts at 1. A row left out at the end would be zero-filled without a compile error. The count
// of doubles includes the parameter range: a circle has centre 3, normal 3, reference 3, radius 1
// and range 2, which makes 12.
constexpr ZYLLegacyLayout kZYLLegacyLayouts[ZYLLegacyKindCount] = {
    {3, 0, ZYLLegacyRefs::None, "Point"},
    {8, 0, ZYLLegacyRefs::None, "Line"},
    {12, 0, ZYLLegacyRefs::None, "Circle"},
    {13, 0, ZYLLegacyRefs::None, "Ellipse"},
    {17, 0, ZYLLegacyRefs::None, "Parabola"},
    {23, 0, ZYLLegacyRefs::None, "Hyperbola"},
    {-1, 5, ZYLLegacyRefs::None, "BSplineCurve"},
    {-1, 1, ZYLLegacyRefs::None, "PolyLine"},
    {0, 0, ZYLLegacyRefs::Curves, "CompositeCurve"},
    {6, 0, ZYLLegacyRefs::OneCurve, "OffsetCurve"},
    {13, 0, ZYLLegacyRefs::None, "Plane"},
    {14, 0, ZYLLegacyRefs::None, "Cylinder"},
    {15, 0, ZYLLegacyRefs::None, "Cone"},
    {14, 0, ZYLLegacyRefs::None, "Sphere"},
    {15, 0, ZYLLegacyRefs::None, "Torus"},
    {-1, 5, ZYLLegacyRefs::None, "BSplineSurface"},
    {8, 0, ZYLLegacyRefs::OneCurve, "SurfaceOfRevolution"},
    {5, 0, ZYLLegacyRefs::OneCurve, "TabulatedCylinder"},
    {0, 0, ZYLLegacyRefs::TwoCurves, "RuledSurface"},
    {1, 0, ZYLLegacyRefs::OneSurface, "OffsetSurface"},
    {3, 0, ZYLLegacyRefs::None, "Vertex"},
    {0, 1, ZYLLegacyRefs::Edge, "Edge"},
    {0, 1, ZYLLegacyRefs::EdgeUse, "EdgeUse"},
    {0, 1, ZYLLegacyRefs::Loop, "Loop"},
    {0, 1, ZYLLegacyRefs::Face, "Face"},
    {0, 0, ZYLLegacyRefs::Shell, "Shell"},
    {0, 0, ZYLLegacyRefs::Volume, "Volume"},
    {0, 0, ZYLLegacyRefs::Body, "Body"},
    {0, 0, ZYLLegacyRefs::Any, "Group"},
    {13, 0, ZYLLegacyRefs::Any, "Ditto"},
};
// There is no range test here, so the kind number must lie between 1 and ZYLLegacyKindCount;
// CheckLayout tests that before it calls this.
const ZYLLegacyLayout& LayoutOf(K iKind) { return kZYLLegacyLayouts[static_cast<int>(iKind) - 1]; }

// Offsets of the vectors in each analytic kind's doubles.
constexpr int kOrigin = 0, kSecond = 3, kThird = 6;

void Copy3(const double* iFrom, double* oTo) { std::memcpy(oTo, iFrom, 3 * sizeof(double)); }
double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// The result is built in a temporary, so o may be the same array as a or b.
void Cross(const double* a, const double* b, double* o) {
  const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  Copy3(c, o);
}
double Norm(const double* a) { return std::sqrt(Dot(a, a)); }
// A vector so short that its squares underflow to zero counts as unusable as well, since its
// computed length is 0.
bool Usable(const double* a) { return Norm(a) > 0; }
// o = p + s a + t b + w c
void Combine(const double* p, double s, const double* a, double t, const double* b, double w, const double* c,
             double* o) {
  // Callers with fewer directions pass a zero factor, but the vector is still read, so its pointer
  // must be valid.
  for (int i = 0; i < 3; ++i) o[i] = p[i] + s * a[i] + t * b[i] + w * c[i];
}
// The copy includes the terminating zero and comes from new[], so the receiver has to free it with
// delete[].
char* NewText(const std::string& iText) {
  char* text = new char[iText.size() + 1];
  std::memcpy(text, iText.c_str(), iText.size() + 1);
  return text;
}

// The unit frame (x, y, z) of an axis z and a reference direction x.
void Frame(const double* iAxis, const double* iReference, double* oX, double* oY, double* oZ) {
  // The reference loses its part along z and is then scaled to length 1. Axis (0,0,2) with
  // reference (1,0,1) gives z = (0,0,1), along = 1, x = (1,0,0) and y = z cross x = (0,1,0). Both
  // lengths are divisors, so FrameUsable must hold for the input.
  const double nz = Norm(iAxis);
  for (int i = 0; i < 3; ++i) oZ[i] = iAxis[i] / nz;
  const double along = Dot(iReference, oZ);
  for (int i = 0; i < 3; ++i) oX[i] = iReference[i] - along * oZ[i];
  const double nx = Norm(oX);
  for (int i = 0; i < 3; ++i) oX[i] /= nx;
  Cross(oZ, oX, oY);
}
// Whether the reference direction has a part across the axis.
bool FrameUsable(const double* iAxis, const double* iReference) {
  if (!Usable(iAxis) || !Usable(iReference)) return false;
  double x[3];
  Cross(iAxis, iReference, x);
  // The cross product's length is the product of both lengths times the sine of the angle.
  // Comparing it with that product makes the test independent of scale: it refuses directions
  // whose angle has a sine of 1e-12 or less.
  return Norm(x) > 1e-12 * Norm(iAxis) * Norm(iReference);
}

// B-spline basis: the span of t and the degree + 1 non-zero functions.
int FindSpan(int n, int p, double t, const double* U) {
  // Values at or beyond the ends get the last or first span instead of a search, so a parameter
  // outside the range continues the polynomial of the end span. The end knot itself needs this
  // too, because the spans searched below are half open.
  if (t >= U[n]) return n - 1;
  if (t <= U[p]) return p;
  int low = p, high = n;
  // The bracket keeps U[low] <= t < U[high]. With p = 2, n = 4 and knots 0 0 0 1 2 2 2, t = 0.5
  // starts at mid = 3, moves high to 3 and ends at span 2, while t = 1 stays at span 3.
  int mid = (low + high) / 2;
  while (t < U[mid] || t >= U[mid + 1]) {
    if (t < U[mid]) high = mid;
    else low = mid;
    mid = (low + high) / 2;
  }
  return mid;
}
// N needs room for p + 1 values; N[j] belongs to pole span - p + j. Each pass raises the degree by
// one in place, with saved carrying the share that goes to the next slot. For p = 1, knots 0 0 1
// 1, span 1 and t = 0.25, left is 0.25 and right is 0.75, which gives N = 0.75, 0.25.
void Basis(int span, double t, int p, const double* U, double* N) {
  std::vector<double> left(static_cast<size_t>(p) + 1), right(static_cast<size_t>(p) + 1);
  N[0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[span + 1 - j];
    right[j] = U[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // This equals U[span + r + 1] - U[span + 1 - j + r], a distance that contains the span
      // itself, so it is zero only when the span is empty. The term then counts as 0 instead of
      // dividing.
      const double denominator = right[r + 1] + left[j - r];
      const double temp = denominator != 0 ? N[r] / denominator : 0.0;
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
}
bool KnotsUsable(const double* iKnots, int iCount, int iDegree) {
  for (int i = 1; i < iCount; ++i)
    if (iKnots[i] < iKnots[i - 1]) return false;
  // Repeated knots are allowed, but the usable range must not be empty. With 5 poles of degree 3
  // there are 9 knots, so index 9 - 1 - 3 = 5, the pole count, is compared with index 3.
  return iKnots[iCount - 1 - iDegree] > iKnots[iDegree];
}
}  // namespace

ZYLLegacyElement::ZYLLegacyElement(ZYLLegacyKind iKind, int iTag) : _kind(iKind), _tag(iTag) {}

// Stored as given, with no limit on the range; CheckLayout later refuses a channel that is NaN or
// infinite.
void ZYLLegacyElement::SetColor(double iRed, double iGreen, double iBlue) {
  _color[0] = iRed;
  _color[1] = iGreen;
  _color[2] = iBlue;
}

const IID& ZYLLegacyElement::KindInterface(ZYLLegacyKind iKind) {
  // There is no default label, so a compiler can warn when a kind is added to the enumeration
  // without a case here.
  switch (iKind) {
    case K::Point: return IID_ZYLIExchangePoint;
    case K::Line: return IID_ZYLIExchangeLine;
    case K::Circle: return IID_ZYLIExchangeCircle;
    case K::Ellipse: return IID_ZYLIExchangeEllipse;
    case K::Parabola: return IID_ZYLIExchangeParabola;
    case K::Hyperbola: return IID_ZYLIExchangeHyperbola;
    case K::BSplineCurve: return IID_ZYLIExchangeBSplineCurve;
    case K::PolyLine: return IID_ZYLIExchangePolyLine;
    case K::CompositeCurve: return IID_ZYLIExchangeCompositeCurve;
    case K::OffsetCurve: return IID_ZYLIExchangeOffsetCurve;
    case K::Plane: return IID_ZYLIExchangePlane;
    case K::Cylinder: return IID_ZYLIExchangeCylinder;
    case K::Cone: return IID_ZYLIExchangeCone;
    case K::Sphere: return IID_ZYLIExchangeSphere;
    case K::Torus: return IID_ZYLIExchangeTorus;
    case K::BSplineSurface: return IID_ZYLIExchangeBSplineSurface;
    case K::SurfaceOfRevolution: return IID_ZYLIExchangeSurfaceOfRevolution;
    case K::TabulatedCylinder: return IID_ZYLIExchangeTabulatedCylinder;
    case K::RuledSurface: return IID_ZYLIExchangeRuledSurface;
    case K::OffsetSurface: return IID_ZYLIExchangeOffsetSurface;
    case K::Vertex: return IID_ZYLIExchangeVertex;
    case K::Edge: return IID_ZYLIExchangeEdge;
    case K::EdgeUse: return IID_ZYLIExchangeEdgeUse;
    case K::Loop: return IID_ZYLIExchangeLoop;
    case K::Face: return IID_ZYLIExchangeFace;
    case K::Shell: return IID_ZYLIExchangeShell;
    case K::Volume: return IID_ZYLIExchangeVolume;
    case K::Body: return IID_ZYLIExchangeSurfaceBody;
    case K::Group: return IID_ZYLIExchangeGroup;
    case K::Ditto: return IID_ZYLIExchangeDitto;
  }
  // Reached only by a number that is none of the listed kinds.
  return IID_ZYLIExchangeProperty;
}

// Relies on the curve kinds being numbered in one run from Line to OffsetCurve. A kind inserted
// inside that run would count as a curve, also in the reference rules of CheckLayout.
bool ZYLLegacyElement::IsCurveKind(ZYLLegacyKind iKind) { return iKind >= K::Line && iKind <= K::OffsetCurve; }
// The same rule for the run from Plane to OffsetSurface. It includes swept, ruled and offset
// surfaces, which SurfacePoint does not evaluate.
bool ZYLLegacyElement::IsSurfaceKind(ZYLLegacyKind iKind) {
  return iKind >= K::Plane && iKind <= K::OffsetSurface;
}

// Layout ---------------------------------------------------------------------

bool ZYLLegacyElement::CheckLayout() const {
  // The order of the tests matters: the kind number is checked before it indexes the table, the
  // integer count before an integer is read, and the double count before an offset into the
  // doubles is followed. References are tested one level deep, for presence and kind; their own
  // layouts are not visited.
  const int kind = static_cast<int>(_kind);
  if (kind < 1 || kind > ZYLLegacyKindCount) return false;
  const ZYLLegacyLayout& layout = LayoutOf(_kind);
  if (static_cast<int>(_ints.size()) != layout.ints) return false;
  for (double c : _color)
    if (!std::isfinite(c)) return false;
  // This has to come before the knot test, because comparisons with NaN are false and a NaN
  // between good knots would pass as ordered.
  for (double v : _values)
    if (!std::isfinite(v)) return false;
  const double* v = V();
  const size_t count = _values.size();
  // The doubles a kind announces through its integers, in 64 bits.
  int64_t expected = layout.values;
  if (_kind == K::BSplineCurve) {
    // The integers are degree, pole count and three flags. At least degree + 1 poles are needed
    // for one full span, and both numbers are limited before sizes are computed from them.
    const int64_t p = _ints[0], n = _ints[1];
    if (p < 1 || p > ZYLLegacyMaxDegree || n < p + 1 || n > ZYLLegacyMaxPoles) return false;
    if (_ints[2] < 0 || _ints[2] > 1 || _ints[3] < 0 || _ints[3] > 1 || _ints[4] < 0 || _ints[4] > 1) return false;
    // Pole coordinates, then knots, then weights. Degree 3 with 5 poles needs 15 + 9 + 5 = 29
    // doubles.
    expected = 3 * n + (n + p + 1) + n;
    if (static_cast<int64_t>(count) != expected) return false;
    if (!KnotsUsable(v + 3 * n, static_cast<int>(n + p + 1), static_cast<int>(p))) return false;
    // CurvePoint divides by the weighted sum of the basis functions. Those are not negative inside
    // the range, so positive weights keep the sum above zero there.
    for (int64_t i = 0; i < n; ++i)
      if (!(v[3 * n + n + p + 1 + i] > 0)) return false;
  } else if (_kind == K::BSplineSurface) {
    const int64_t pu = _ints[0], pv = _ints[1], nu = _ints[2], nv = _ints[3];
    // The whole net is limited as well as each direction, since two counts within the limit can
    // multiply to far more than it.
    if (pu < 1 || pv < 1 || pu > ZYLLegacyMaxDegree || pv > ZYLLegacyMaxDegree || nu < pu + 1 || nv < pv + 1 ||
        nu > ZYLLegacyMaxPoles || nv > ZYLLegacyMaxPoles || nu * nv > ZYLLegacyMaxPoles || _ints[4] < 0 ||
        _ints[4] > 1)
      return false;
    // Degrees 1 and 2 with 2 by 3 poles need 18 coordinates, 4 u knots, 6 v knots and 6 weights:
    // 34 doubles.
    expected = 3 * nu * nv + (nu + pu + 1) + (nv + pv + 1) + nu * nv;
    if (static_cast<int64_t>(count) != expected) return false;
    const double* ku = v + 3 * nu * nv;
    const double* kv = ku + nu + pu + 1;
    if (!KnotsUsable(ku, static_cast<int>(nu + pu + 1), static_cast<int>(pu)) ||
        !KnotsUsable(kv, static_cast<int>(nv + pv + 1), static_cast<int>(pv)))
      return false;
    for (int64_t i = 0; i < nu * nv; ++i)
      if (!(kv[nv + pv + 1 + i] > 0)) return false;
  } else if (_kind == K::PolyLine) {
    const int64_t n = _ints[0];
    // Two points are the least that form a segment; CurvePoint relies on it when it limits the
    // segment index to n - 2.
    if (n < 2 || n > ZYLLegacyMaxPoles || static_cast<int64_t>(count) != 3 * n) return false;
  } else if (static_cast<int64_t>(count) != expected) {
    return false;
  }
  // Directions and radii the evaluations divide by.
  switch (_kind) {
    case K::Line:
      if (!Usable(v + kSecond)) return false;
      break;
    case K::Circle:
      if (!FrameUsable(v + kSecond, v + kThird) || !(v[9] > 0)) return false;
      break;
    case K::Ellipse:
      // An ellipse stores its two axis directions here, not a normal and a reference. Its normal
      // is their cross product, so they must not be parallel.
      if (!FrameUsable(v + kSecond, v + kThird) || !(v[9] > 0) || !(v[10] > 0)) return false;
      break;
    case K::Plane:
    case K::Cylinder:
    case K::Cone:
    case K::Sphere:
    case K::Torus:
      if (!FrameUsable(v + kSecond, v + kThird)) return false;
      // For a plane, v[9] is already the start of its u range and may be zero or negative, so the
      // radius test has to leave it out.
      if (_kind != K::Plane && !(v[9] > 0)) return false;
      if (_kind == K::Torus && !(v[10] > 0)) return false;
      break;
    case K::SurfaceOfRevolution:
    case K::TabulatedCylinder:
      // These two kinds store their direction first, at offset 0, with no origin ahead of it.
      if (!Usable(v)) return false;
      break;
    default:
      break;
  }
  // References: count and kinds.
  auto all = [&](auto&& iAccept) {
    // A null reference fails, but an empty list passes, which is why the cases that need members
    // test the count too.
    return std::all_of(_refs.begin(), _refs.end(), [&](const ZYLLegacyElement_var& r) { return r && iAccept(r->Kind()); });
  };
  const size_t refs = _refs.size();
  switch (layout.refs) {
    case ZYLLegacyRefs::None: return refs == 0;
    case ZYLLegacyRefs::OneCurve: return refs == 1 && all(IsCurveKind);
    case ZYLLegacyRefs::Curves: return refs >= 1 && all(IsCurveKind);
    case ZYLLegacyRefs::TwoCurves: return refs == 2 && all(IsCurveKind);
    case ZYLLegacyRefs::OneSurface: return refs == 1 && all(IsSurfaceKind);
    case ZYLLegacyRefs::Edge:
      // Positions carry the meaning: curve, start vertex, end vertex, as GetCurve, GetStartVertex
      // and GetEndVertex read them. The same vertex in both places is accepted, as a closed edge
      // needs.
      return refs == 3 && _refs[0] && IsCurveKind(_refs[0]->Kind()) && _refs[1] && _refs[1]->Kind() == K::Vertex &&
             _refs[2] && _refs[2]->Kind() == K::Vertex;
    case ZYLLegacyRefs::EdgeUse: return refs == 1 && all([](K k) { return k == K::Edge; });
    case ZYLLegacyRefs::Loop: return refs >= 1 && all([](K k) { return k == K::EdgeUse; });
    case ZYLLegacyRefs::Face:
      // The count is tested first, so begin() + 1 is valid. The surface comes first and loops
      // follow; a face with no loop passes.
      return refs >= 1 && _refs[0] && IsSurfaceKind(_refs[0]->Kind()) &&
             std::all_of(_refs.begin() + 1, _refs.end(),
                         [](const ZYLLegacyElement_var& r) { return r && r->Kind() == K::Loop; });
    case ZYLLegacyRefs::Shell: return refs >= 1 && all([](K k) { return k == K::Face; });
    case ZYLLegacyRefs::Volume: return refs >= 1 && all([](K k) { return k == K::Shell; });
    case ZYLLegacyRefs::Body:
      // A body may be empty and may mix the three kinds in one list; EnumVolumes, EnumShells and
      // EnumWires pick them apart by kind.
      return all([](K k) { return k == K::Volume || k == K::Shell || k == K::CompositeCurve; });
    case ZYLLegacyRefs::Any: return all([](K) { return true; });
  }
  return false;
}

// Evaluation -------------------------------------------------------------------

bool ZYLLegacyElement::CurvePoint(double iT, double oPoint[3]) const {
  // Five kinds are evaluated here. For the others the result is false and oPoint stays unwritten,
  // which GetPointAtParam reports as E_NOTIMPL. The parameter is not compared with the stored
  // extents.
  const double* v = V();
  double x[3], y[3], z[3];
  switch (_kind) {
    // The direction is used at its stored length, so the parameter counts multiples of it:
    // direction (2,0,0) at parameter 3 lies 6 away from the origin.
    case K::Line: Combine(v, iT, v + kSecond, 0, v, 0, v, oPoint); return true;
    case K::Circle:
      Frame(v + kSecond, v + kThird, x, y, z);
      Combine(v, v[9] * std::cos(iT), x, v[9] * std::sin(iT), y, 0, z, oPoint);
      return true;
    case K::Ellipse: {
      // The two directions need not be perpendicular. The frame keeps the first as x and takes as
      // y the part of the second that lies across it, so the minor radius is measured at a right
      // angle to the major one.
      double normal[3];
      Cross(v + kSecond, v + kThird, normal);
      Frame(normal, v + kSecond, x, y, z);
      Combine(v, v[9] * std::cos(iT), x, v[10] * std::sin(iT), y, 0, z, oPoint);
      return true;
    }
    case K::BSplineCurve: {
      const int p = _ints[0], n = _ints[1];
      // With 5 poles of degree 3 the knots start at 15 and the weights at 24.
      const double* knots = v + 3 * n;
      const double* weights = knots + n + p + 1;
      const int span = FindSpan(n, p, iT, knots);
      std::vector<double> N(static_cast<size_t>(p) + 1);
      Basis(span, iT, p, knots, N.data());
      double sum[3] = {0, 0, 0}, w = 0;
      for (int j = 0; j <= p; ++j) {
        // Only the p + 1 poles from span - p to span influence the point; the others have zero
        // basis functions there.
        const int i = span - p + j;
        const double f = N[j] * weights[i];
        for (int c = 0; c < 3; ++c) sum[c] += f * v[3 * i + c];
        w += f;
      }
      // The division by the summed weight makes the curve rational; with all weights at 1 it
      // changes nothing but rounding.
      for (int c = 0; c < 3; ++c) oPoint[c] = sum[c] / w;
      return true;
    }
    case K::PolyLine: {
      const int n = _ints[0];
      // Parameter i stands for point i, and values outside are held at the ends. Limiting the
      // index to n - 2 keeps point i + 1 inside the array: with 4 points, t = 3 gives i = 2 and f
      // = 1, exactly the last point.
      const double t = std::clamp(iT, 0.0, static_cast<double>(n - 1));
      const int i = std::min(static_cast<int>(t), n - 2);
      const double f = t - i;
      for (int c = 0; c < 3; ++c) oPoint[c] = (1 - f) * v[3 * i + c] + f * v[3 * (i + 1) + c];
      return true;
    }
    default: return false;
  }
}

bool ZYLLegacyElement::SurfacePoint(double iU, double iV, double oPoint[3]) const {
  const double* v = V();
  double x[3], y[3], z[3];
  switch (_kind) {
    case K::Plane:
      Frame(v + kSecond, v + kThird, x, y, z);
      Combine(v, iU, x, iV, y, 0, z, oPoint);
      return true;
    case K::Cylinder:
      Frame(v + kSecond, v + kThird, x, y, z);
      Combine(v, v[9] * std::cos(iU), x, v[9] * std::sin(iU), y, iV, z, oPoint);
      return true;
    case K::Cone: {
      Frame(v + kSecond, v + kThird, x, y, z);
      // v[10] is the half angle in radians and iV the height along the axis: radius 10 and a half
      // angle of pi/4 give r = 15 at height 5.
      const double r = v[9] + iV * std::tan(v[10]);
      Combine(v, r * std::cos(iU), x, r * std::sin(iU), y, iV, z, oPoint);
      return true;
    }
    case K::Sphere:
      Frame(v + kSecond, v + kThird, x, y, z);
      // iU turns around the axis and iV is the elevation from the equator, so iV = pi/2 gives the
      // pole on the axis for each iU.
      Combine(v, v[9] * std::cos(iV) * std::cos(iU), x, v[9] * std::cos(iV) * std::sin(iU), y, v[9] * std::sin(iV), z,
              oPoint);
      return true;
    case K::Torus: {
      Frame(v + kSecond, v + kThird, x, y, z);
      // iV turns within the tube: 0 gives the outer circle of radius v[9] + v[10], and pi gives
      // the inner one of radius v[9] - v[10].
      const double r = v[9] + v[10] * std::cos(iV);
      Combine(v, r * std::cos(iU), x, r * std::sin(iU), y, v[10] * std::sin(iV), z, oPoint);
      return true;
    }
    case K::BSplineSurface: {
      const int pu = _ints[0], pv = _ints[1], nu = _ints[2], nv = _ints[3];
      const double* ku = v + 3 * nu * nv;
      const double* kv = ku + nu + pu + 1;
      const double* weights = kv + nv + pv + 1;
      const int su = FindSpan(nu, pu, iU, ku), sv = FindSpan(nv, pv, iV, kv);
      std::vector<double> Nu(static_cast<size_t>(pu) + 1), Nv(static_cast<size_t>(pv) + 1);
      Basis(su, iU, pu, ku, Nu.data());
      Basis(sv, iV, pv, kv, Nv.data());
      double sum[3] = {0, 0, 0}, w = 0;
      for (int b = 0; b <= pv; ++b) {
        for (int a = 0; a <= pu; ++a) {
          // The u index runs fastest in the stored net, and poles and weights share this index.
          // With nu = 4, the pole at u 2 and v 1 is number 1 * 4 + 2 = 6.
          const int i = (sv - pv + b) * nu + (su - pu + a);
          const double f = Nu[a] * Nv[b] * weights[i];
          for (int c = 0; c < 3; ++c) sum[c] += f * v[3 * i + c];
          w += f;
        }
      }
      for (int c = 0; c < 3; ++c) oPoint[c] = sum[c] / w;
      return true;
    }
    default: return false;
  }
}

// Properties -------------------------------------------------------------------

char* ZYLLegacyElement::GetName() { return _name.empty() ? nullptr : NewText(_name); }
HRESULT ZYLLegacyElement::GetColor(double& oRed, double& oGreen, double& oBlue) {
  oRed = _color[0];
  oGreen = _color[1];
  oBlue = _color[2];
  return S_OK;
}
short ZYLLegacyElement::GetShow() { return _show; }
HRESULT ZYLLegacyElement::GetTypeName(ZYLUnicodeString& oName) {
  oName = ZYLUnicodeString(LayoutOf(_kind).name);
  return S_OK;
}
HRESULT ZYLLegacyElement::GetType(int& oType) {
  oType = static_cast<int>(_kind);
  return S_OK;
}
// The label is the name again, but in an allocation of its own, to be freed apart from the one
// GetName returns.
char* ZYLLegacyElement::GetLabel() { return _name.empty() ? nullptr : NewText(_name); }
HRESULT ZYLLegacyElement::GetTag(int& oTag) {
  oTag = _tag;
  return S_OK;
}

// Points and curves -------------------------------------------------------------

HRESULT ZYLLegacyElement::GetPointData(double oPoint[3]) {
  Copy3(V(), oPoint);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetEndPoints(double oStart[3], double oEnd[3]) {
  const double* v = V();
  // CurvePoint does not evaluate these two kinds, so their end points are stored: doubles 9 to 14
  // for a parabola and 15 to 20 for a hyperbola, just ahead of the parameter range.
  if (_kind == K::Parabola || _kind == K::Hyperbola) {
    const int at = _kind == K::Parabola ? 9 : 15;
    Copy3(v + at, oStart);
    Copy3(v + at + 3, oEnd);
    return S_OK;
  }
  if (_kind == K::CompositeCurve) {
    // The ends come from the first and last members in reference order; the scratch array takes
    // the end that is not wanted from each.
    double ignored[3];
    _refs.front()->GetEndPoints(oStart, ignored);
    _refs.back()->GetEndPoints(ignored, oEnd);
    return S_OK;
  }
  if (_kind == K::OffsetCurve) {
    _refs.front()->GetEndPoints(oStart, oEnd);
    // Both ends move by the distance times the stored direction: distance 2 along (0,0,1) takes
    // (1,1,0) to (1,1,2). The direction is not scaled to length 1 here, so a longer one lengthens
    // the shift.
    for (int c = 0; c < 3; ++c) {
      oStart[c] += v[0] * v[1 + c];
      oEnd[c] += v[0] * v[1 + c];
    }
    return S_OK;
  }
  double t0 = 0, t1 = 0;
  // The result code can go untested, because a kind without extents is not evaluated by CurvePoint
  // either and so ends as E_NOTIMPL.
  GetParamExtents(t0, t1);
  return CurvePoint(t0, oStart) && CurvePoint(t1, oEnd) ? S_OK : E_NOTIMPL;
}

HRESULT ZYLLegacyElement::GetParamExtents(double& oStart, double& oEnd) {
  const double* v = V();
  switch (_kind) {
    case K::Line: oStart = v[6]; oEnd = v[7]; return S_OK;
    case K::Circle: oStart = v[10]; oEnd = v[11]; return S_OK;
    case K::Ellipse: oStart = v[11]; oEnd = v[12]; return S_OK;
    case K::Parabola: oStart = v[15]; oEnd = v[16]; return S_OK;
    case K::Hyperbola: oStart = v[21]; oEnd = v[22]; return S_OK;
    case K::OffsetCurve: oStart = v[4]; oEnd = v[5]; return S_OK;
    case K::BSplineCurve: {
      const int p = _ints[0], n = _ints[1];
      // The usable range runs from knot p to knot n, not from the first knot to the last. Degree 2
      // with 4 poles and knots 0 1 2 3 4 5 6 gives 2 to 4.
      oStart = v[3 * n + p];
      oEnd = v[3 * n + n];
      return S_OK;
    }
    // One unit per segment, to match CurvePoint: 4 points give 0 to 3.
    case K::PolyLine: oStart = 0; oEnd = _ints[0] - 1; return S_OK;
    // One unit per member curve, whatever the members' own extents are.
    case K::CompositeCurve: oStart = 0; oEnd = static_cast<double>(_refs.size()); return S_OK;
    default: return E_NOINTERFACE;
  }
}

HRESULT ZYLLegacyElement::GetParamAtPoint(int iCount, const double* iPoints, double* oParams) {
  // A count of 0 is accepted with null arrays, though the kind must still have extents.
  if (iCount < 0 || (iCount > 0 && (!iPoints || !oParams))) return E_INVALIDARG;
  const double* v = V();
  double t0 = 0, t1 = 0;
  if (FAILED(GetParamExtents(t0, t1))) return E_NOTIMPL;
  for (int k = 0; k < iCount; ++k) {
    const double* q = iPoints + 3 * k;
    double t = 0;
    if (_kind == K::Line) {
      double d[3];
      for (int c = 0; c < 3; ++c) d[c] = q[c] - v[c];
      // Dividing by the squared length undoes the scaling of CurvePoint: direction (2,0,0) and a
      // point 6 along it give 12 / 4 = 3. A point off the line gets the parameter of its foot,
      // which may lie outside the extents.
      t = Dot(d, v + kSecond) / Dot(v + kSecond, v + kSecond);
    } else if (_kind == K::Circle || _kind == K::Ellipse) {
      double x[3], y[3], z[3], d[3], normal[3];
      if (_kind == K::Circle) Frame(v + kSecond, v + kThird, x, y, z);
      else {
        // This must be the same frame that CurvePoint builds, or the angle found would not lead
        // back to the point.
        Cross(v + kSecond, v + kThird, normal);
        Frame(normal, v + kSecond, x, y, z);
      }
      for (int c = 0; c < 3; ++c) d[c] = q[c] - v[c];
      const double a = _kind == K::Circle ? v[9] : v[9], b = _kind == K::Circle ? v[9] : v[10];
      // Dividing by the radii maps the ellipse to a unit circle, so the angle is the curve's
      // parameter and not the geometric angle. With radii 4 and 2, the point (2.828, 1.414) gives
      // pi/4. The loops that follow shift it by full turns into the turn that begins at t0; on a
      // partial arc it can still exceed t1.
      t = std::atan2(Dot(d, y) / b, Dot(d, x) / a);
      while (t < t0) t += 2 * M_PI;
      while (t > t0 + 2 * M_PI) t -= 2 * M_PI;
    } else if (_kind == K::BSplineCurve || _kind == K::PolyLine) {
      // The nearest of dense samples, refined by bisection of the bracket.
      constexpr int kSamples = 256;
      double best = std::numeric_limits<double>::max();
      auto distance = [&](double s) {
        double p[3];
        CurvePoint(s, p);
        double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
        return Dot(d, d);
      };
      // There are 257 samples, as both ends are included. The strict comparison keeps the earliest
      // of equally near ones.
      for (int s = 0; s <= kSamples; ++s) {
        const double ts = t0 + (t1 - t0) * s / kSamples;
        const double ds = distance(ts);
        if (ds < best) {
          best = ds;
          t = ts;
        }
      }
      // The nearest point is sought within one sample step on either side, cut at the ends of the
      // range.
      double low = std::max(t0, t - (t1 - t0) / kSamples), high = std::min(t1, t + (t1 - t0) / kSamples);
      // Each round compares two inner points and drops a third of the bracket. After 100 rounds
      // about 2.5e-18 of its width is left, below what a double resolves. This assumes a single
      // minimum within the bracket.
      for (int i = 0; i < 100; ++i) {
        const double a = low + (high - low) / 3, b = high - (high - low) / 3;
        if (distance(a) < distance(b)) high = b;
        else low = a;
      }
      t = (low + high) / 2;
    } else {
      // Parabolas, hyperbolas, composite curves and offset curves have extents but no inverse
      // here, so they leave at the first point.
      return E_NOTIMPL;
    }
    oParams[k] = t;
  }
  return S_OK;
}

HRESULT ZYLLegacyElement::GetCurveType(IID& oType) {
  oType = KindInterface(_kind);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetLineData(double oOrigin[3], double oDirection[3]) {
  Copy3(V(), oOrigin);
  // The length is kept as stored, because the extents count multiples of this vector.
  Copy3(V() + kSecond, oDirection);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetCircleData(double oCenter[3], double oNormal[3], double& oRadius) {
  Copy3(V(), oCenter);
  Copy3(V() + kSecond, oNormal);
  oRadius = V()[9];
  return S_OK;
}

HRESULT ZYLLegacyElement::GetPointAtParam(int iCount, const double* iParams, double* oPoints) {
  if (iCount < 0 || (iCount > 0 && (!iParams || !oPoints))) return E_INVALIDARG;
  // A surface reads two parameters per point and a curve one, so iParams must hold 2 * iCount or
  // iCount values and oPoints 3 * iCount. Whether evaluation works depends on the kind alone, so a
  // failure comes at the first point, before anything is written.
  const bool surface = IsSurfaceKind(_kind);
  for (int k = 0; k < iCount; ++k) {
    const bool done = surface ? SurfacePoint(iParams[2 * k], iParams[2 * k + 1], oPoints + 3 * k)
                              : CurvePoint(iParams[k], oPoints + 3 * k);
    if (!done) return E_NOTIMPL;
  }
  return S_OK;
}

HRESULT ZYLLegacyElement::GetEllipseData(double oCenter[3], double oFirst[3], double oSecond[3], double& oMajor,
                                         double& oMinor) {
  Copy3(V(), oCenter);
  Copy3(V() + kSecond, oFirst);
  Copy3(V() + kThird, oSecond);
  oMajor = V()[9];
  oMinor = V()[10];
  return S_OK;
}

HRESULT ZYLLegacyElement::GetEllipseData(double oCenter[3], double oNormal[3], double& oMajor, double& oMinor) {
  Copy3(V(), oCenter);
  // The normal is computed, not stored, and has length 1 only if the two directions are
  // perpendicular unit vectors.
  Cross(V() + kSecond, V() + kThird, oNormal);
  oMajor = V()[9];
  oMinor = V()[10];
  return S_OK;
}

HRESULT ZYLLegacyElement::GetParabolaData(double oOrigin[3], double oNormal[3], double oAxis[3]) {
  Copy3(V(), oOrigin);
  Copy3(V() + kSecond, oNormal);
  Copy3(V() + kThird, oAxis);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetHyperbolaData(double oCenter[3], double oNormal[3], double oAxis[3], double oFirst[3],
                                           double oSecond[3]) {
  Copy3(V(), oCenter);
  Copy3(V() + kSecond, oNormal);
  Copy3(V() + kThird, oAxis);
  // These two vectors sit between the axis and the end points that GetEndPoints reads from offset
  // 15.
  Copy3(V() + 9, oFirst);
  Copy3(V() + 12, oSecond);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed,
                                         short& oPeriodic, short& oPlanar, double oNormal[3]) {
  oDegree = _ints[0];
  oPoles = _ints[1];
  oKnots = _ints[1] + _ints[0] + 1;
  oRational = static_cast<short>(_ints[2]);
  oClosed = static_cast<short>(_ints[3]);
  oPeriodic = static_cast<short>(_ints[4]);
  // Planarity is not examined: the flag and the normal are zero for each curve.
  oPlanar = 0;
  oNormal[0] = oNormal[1] = oNormal[2] = 0;
  return S_OK;
}

HRESULT ZYLLegacyElement::GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots,
                                         double* oWeights) {
  // The sizes passed in count poles, not doubles, so oPoles needs three times as many entries.
  // They may exceed the need, and GetBSplineInfo gives the exact numbers beforehand.
  const int n = _ints[1], knots = n + _ints[0] + 1;
  if (iPoles < n || iKnots < knots || iWeights < n || !oPoles || !oKnots || !oWeights) return E_INVALIDARG;
  const double* v = V();
  std::copy(v, v + 3 * n, oPoles);
  std::copy(v + 3 * n, v + 3 * n + knots, oKnots);
  std::copy(v + 3 * n + knots, v + 3 * n + knots + n, oWeights);
  return S_OK;
}

ZYLListValZYLIExchangeCurve_var* ZYLLegacyElement::GetCurveList() {
  // The list is new at each call and passes to the caller; it keeps the order of the references.
  auto* list = new ZYLListValZYLIExchangeCurve_var;
  for (const auto& r : _refs) list->Append(ZYLIExchangeCurve_var(r.Get()));
  return list;
}

HRESULT ZYLLegacyElement::GetOffsetCurveData(ZYLIExchangeCurve_var& oBasis, double& oDistance,
                                             double oDirection[3], double oRange[2]) {
  oBasis = ZYLIExchangeCurve_var(_refs.front().Get());
  oDistance = V()[0];
  Copy3(V() + 1, oDirection);
  oRange[0] = V()[4];
  oRange[1] = V()[5];
  return S_OK;
}

HRESULT ZYLLegacyElement::GetPolyLineInfo(int& oCount, short& oFirst, short& oSecond, double oDirection[3]) {
  oCount = _ints[0];
  // Only the count comes from the element; the flags and the direction are fixed at zero.
  oFirst = oSecond = 0;
  oDirection[0] = oDirection[1] = oDirection[2] = 0;
  return S_OK;
}

HRESULT ZYLLegacyElement::GetPolyLineData(int iCount, double* oPoints) {
  // iCount is in points, so the buffer behind it must hold three doubles for each.
  if (iCount < _ints[0] || !oPoints) return E_INVALIDARG;
  std::copy(_values.begin(), _values.end(), oPoints);
  return S_OK;
}

// Surfaces -----------------------------------------------------------------------

HRESULT ZYLLegacyElement::GetTangents(int iCount, const double* iParams, double* oDu, double* oDv) {
  if (iCount < 1 || !iParams || !oDu || !oDv) return E_INVALIDARG;
  // Central differences in parameter units. At the border of the range one sample lies 1e-6
  // outside, which works because SurfacePoint continues the surface past its limits instead of
  // stopping there.
  constexpr double kStep = 1e-6;
  const double u = iParams[0], v = iParams[1];
  double a[3], b[3], c[3], d[3];
  if (!SurfacePoint(u + kStep, v, a) || !SurfacePoint(u - kStep, v, b) || !SurfacePoint(u, v + kStep, c) ||
      !SurfacePoint(u, v - kStep, d))
    return E_NOTIMPL;
  for (int k = 0; k < 3; ++k) {
    oDu[k] = (a[k] - b[k]) / (2 * kStep);
    oDv[k] = (c[k] - d[k]) / (2 * kStep);
  }
  return S_OK;
}

HRESULT ZYLLegacyElement::GetNormal(int iCount, const double* iParams, double* oNormal) {
  if (!oNormal) return E_INVALIDARG;
  // Three doubles each are enough, because GetTangents writes one vector per direction, taken at
  // the first parameter pair.
  double du[3], dv[3];
  const HRESULT rc = GetTangents(iCount, iParams, du, dv);
  if (FAILED(rc)) return rc;
  // The order du cross dv decides the side. On a cylinder of radius 5 at u = 0, in its own frame,
  // (0,5,0) cross (0,0,1) gives (5,0,0), which points outward and is scaled to (1,0,0) below.
  Cross(du, dv, oNormal);
  const double n = Norm(oNormal);
  // Parallel or vanishing tangents have no normal, and the division below would be by zero.
  if (n == 0) return E_FAIL;
  for (int k = 0; k < 3; ++k) oNormal[k] /= n;
  return S_OK;
}

HRESULT ZYLLegacyElement::GetSurfaceType(IID& oType) {
  oType = KindInterface(_kind);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetParamRangeRect(double oLow[2], double oHigh[2], const ZYLBaseUnknown_var&) {
  const double* v = V();
  // Index of the u start, followed by u end, v start and v end. It comes after the three vectors
  // and the radii or angle: 9 with none, 10 with one such number, 11 with two.
  int at = -1;
  switch (_kind) {
    case K::Plane: at = 9; break;
    case K::Cylinder:
    case K::Sphere: at = 10; break;
    case K::Cone:
    case K::Torus: at = 11; break;
    case K::BSplineSurface: {
      const int pu = _ints[0], pv = _ints[1], nu = _ints[2], nv = _ints[3];
      const double* ku = v + 3 * nu * nv;
      const double* kv = ku + nu + pu + 1;
      // As for a curve, each direction's range runs from the knot at its degree to the knot at its
      // pole count.
      oLow[0] = ku[pu];
      oHigh[0] = ku[nu];
      oLow[1] = kv[pv];
      oHigh[1] = kv[nv];
      return S_OK;
    }
    default: return E_NOTIMPL;
  }
  oLow[0] = v[at];
  oHigh[0] = v[at + 1];
  oLow[1] = v[at + 2];
  oHigh[1] = v[at + 3];
  return S_OK;
}

HRESULT ZYLLegacyElement::GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational,
                                         short oClosed[2], short oPeriodic[2], short& oFurther,
                                         const ZYLBaseUnknown_var&) {
  // The integers hold both degrees, then both pole counts, then the rational flag. A surface
  // stores no closed or periodic flags, so those are zero in both directions.
  for (int d = 0; d < 2; ++d) {
    oDegree[d] = _ints[d];
    oPoles[d] = _ints[2 + d];
    oKnots[d] = _ints[2 + d] + _ints[d] + 1;
    oClosed[d] = oPeriodic[d] = 0;
  }
  oRational = static_cast<short>(_ints[4]);
  oFurther = 0;
  return S_OK;
}

HRESULT ZYLLegacyElement::GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles,
                                         double* oKnotsU, double* oKnotsV, double* oWeights,
                                         const ZYLBaseUnknown_var&) {
  // The four blocks lie in the order poles, u knots, v knots, weights, the same split that
  // CheckLayout and SurfacePoint use. Each buffer is tested before the first copy, so a refused
  // call writes nothing.
  const int pu = _ints[0], pv = _ints[1], nu = _ints[2], nv = _ints[3];
  const int poles = nu * nv, ku = nu + pu + 1, kv = nv + pv + 1;
  if (iPoles < poles || iKnotsU < ku || iKnotsV < kv || iWeights < poles || !oPoles || !oKnotsU || !oKnotsV ||
      !oWeights)
    return E_INVALIDARG;
  const double* v = V();
  std::copy(v, v + 3 * poles, oPoles);
  std::copy(v + 3 * poles, v + 3 * poles + ku, oKnotsU);
  std::copy(v + 3 * poles + ku, v + 3 * poles + ku + kv, oKnotsV);
  std::copy(v + 3 * poles + ku + kv, v + 3 * poles + ku + kv + poles, oWeights);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetPlaneData(double oOrigin[3], double oNormal[3], const ZYLBaseUnknown_var&) {
  Copy3(V(), oOrigin);
  Copy3(V() + kSecond, oNormal);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetCylinderData(double oOrigin[3], double oAxis[3], double& oRadius,
                                          const ZYLBaseUnknown_var&) {
  Copy3(V(), oOrigin);
  Copy3(V() + kSecond, oAxis);
  oRadius = V()[9];
  return S_OK;
}

HRESULT ZYLLegacyElement::GetConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle,
                                      int& oExpanding, double& oStartAngle, double& oEndAngle,
                                      const ZYLBaseUnknown_var&) {
  Copy3(V(), oOrigin);
  Copy3(V() + kSecond, oAxis);
  oRadius = V()[9];
  oHalfAngle = V()[10];
  // A half angle of zero or more counts as expanding, as the radius then does not shrink along the
  // axis.
  oExpanding = V()[10] >= 0 ? 1 : 0;
  oStartAngle = V()[11];
  oEndAngle = V()[12];
  return S_OK;
}

HRESULT ZYLLegacyElement::IsAxisDirect(int& oDirect) {
  // Constant, in keeping with Frame, which builds y as z cross x and so makes a right-handed set.
  oDirect = 1;
  return S_OK;
}

HRESULT ZYLLegacyElement::GetAllConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle,
                                         int& oExpanding, double& oStartAngle, double& oEndAngle,
                                         const ZYLBaseUnknown_var& iFace, double oReference[3]) {
  // Adds to GetConeData the stored reference, whose part across the axis marks angle 0.
  GetConeData(oOrigin, oAxis, oRadius, oHalfAngle, oExpanding, oStartAngle, oEndAngle, iFace);
  Copy3(V() + kThird, oReference);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetSphereData(double oCenter[3], double& oRadius, double oAxis[3],
                                        const ZYLBaseUnknown_var&) {
  Copy3(V(), oCenter);
  oRadius = V()[9];
  Copy3(V() + kSecond, oAxis);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetSphereInfo(double oReference[3]) {
  Copy3(V() + kThird, oReference);
  return S_OK;
}

HRESULT ZYLLegacyElement::GetTorusData(double oCenter[3], double oAxis[3], double& oMajor, double& oMinor,
                                       const ZYLBaseUnknown_var&) {
  Copy3(V(), oCenter);
  Copy3(V() + kSecond, oAxis);
  oMajor = V()[9];
  oMinor = V()[10];
  return S_OK;
}

HRESULT ZYLLegacyElement::GetTorusData(double oReference[3]) {
  Copy3(V() + kThird, oReference);
  return S_OK;
}

ZYLIExchangeCurve_var ZYLLegacyElement::GetSurfaceOfRevolutionData(double oAxis[3], double oOrigin[3],
                                                                   double& oStartAngle, double& oEndAngle,
                                                                   const ZYLBaseUnknown_var&) {
  // Here the axis comes before the origin, the reverse of the analytic surfaces.
  Copy3(V(), oAxis);
  Copy3(V() + 3, oOrigin);
  oStartAngle = V()[6];
  oEndAngle = V()[7];
  return ZYLIExchangeCurve_var(_refs.front().Get());
}

ZYLIExchangeCurve_var ZYLLegacyElement::GetTabulatedCylinderData(double oDirection[3], double& oBegin, double& oEnd,
                                                                 const ZYLBaseUnknown_var&) {
  Copy3(V(), oDirection);
  oBegin = V()[3];
  oEnd = V()[4];
  return ZYLIExchangeCurve_var(_refs.front().Get());
}

ZYLBaseUnknown_var ZYLLegacyElement::GetRuledSurfaceFirstCurve(short& oFlag, const ZYLBaseUnknown_var&) {
  oFlag = 0;
  // The two-curve rule in CheckLayout makes indices 0 and 1 valid for a ruled surface.
  return ZYLBaseUnknown_var(_refs[0].Get());
}

ZYLBaseUnknown_var ZYLLegacyElement::GetRuledSurfaceSecondCurve(short& oFlag, const ZYLBaseUnknown_var&) {
  oFlag = 0;
  return ZYLBaseUnknown_var(_refs[1].Get());
}

ZYLIExchangeSurface_var ZYLLegacyElement::GetOffsetSurfaceBasis() {
  return ZYLIExchangeSurface_var(_refs.front().Get());
}

HRESULT ZYLLegacyElement::GetOffsetSurfaceDistance(int& oUnused, double& oDistance) {
  oUnused = 0;
  oDistance = V()[0];
  return S_OK;
}

// Topology -----------------------------------------------------------------------

HRESULT ZYLLegacyElement::GetPoint(double oPoint[3]) {
  Copy3(V(), oPoint);
  return S_OK;
}
ZYLIExchangeCurve_var ZYLLegacyElement::GetCurve() { return ZYLIExchangeCurve_var(_refs[0].Get()); }
ZYLIExchangeVertex_var ZYLLegacyElement::GetStartVertex() { return ZYLIExchangeVertex_var(_refs[1].Get()); }
ZYLIExchangeVertex_var ZYLLegacyElement::GetEndVertex() { return ZYLIExchangeVertex_var(_refs[2].Get()); }
// The first integer changes meaning with the kind: reversal on an edge, opposition on an edge use,
// the outer flag on a loop.
int ZYLLegacyElement::IsParamReversed() { return _ints[0]; }
// Reference 0 is the edge of an edge use, while on an edge the same position holds the curve.
ZYLIExchangeEdge_var ZYLLegacyElement::GetEdge() { return ZYLIExchangeEdge_var(_refs[0].Get()); }
int ZYLLegacyElement::IsOpposedToEdge() { return _ints[0]; }
// No parameter-space curve is stored, so the handle is empty and IsOpposedToPCurve reports 0.
ZYLIExchangePCurve_var ZYLLegacyElement::GetPCurve() { return {}; }
HRESULT ZYLLegacyElement::IsOpposedToPCurve(int& oFlag) {
  oFlag = 0;
  return S_OK;
}
HRESULT ZYLLegacyElement::IsOuterLoop(short& oOuter) {
  oOuter = static_cast<short>(_ints[0]);
  return S_OK;
}

namespace {
// A new list of the references of the given kind (all when iKind is 0),
// from iFirst on.
template <class Handler>
ZYLListVal<Handler>* ZYLLegacyListOf(const std::vector<ZYLLegacyElement_var>& iRefs, int iKind, size_t iFirst = 0) {
  // Kind numbers start at 1, which leaves 0 free to mean no filter. Repeated references stay
  // repeated.
  auto* list = new ZYLListVal<Handler>;
  for (size_t i = iFirst; i < iRefs.size(); ++i)
    if (iKind == 0 || static_cast<int>(iRefs[i]->Kind()) == iKind) list->Append(Handler(iRefs[i].Get()));
  return list;
}
// Every element of a kind under an element, each once, in walk order.
void ZYLLegacyCollect(ZYLLegacyElement* iFrom, ZYLLegacyKind iKind, std::vector<ZYLLegacyElement*>& ioOut) {
  // A match is recorded but not descended into, and iFrom itself is not tested. Two edge uses that
  // share an edge add it once, compared by address. The references must not form a cycle, or the
  // recursion would not end.
  for (const auto& r : iFrom->Refs()) {
    if (r->Kind() == iKind) {
      if (std::find(ioOut.begin(), ioOut.end(), r.Get()) == ioOut.end()) ioOut.push_back(r.Get());
    } else {
      ZYLLegacyCollect(r.Get(), iKind, ioOut);
    }
  }
}
template <class Handler>
ZYLListVal<Handler>* ZYLLegacyCollectList(ZYLLegacyElement* iFrom, ZYLLegacyKind iKind) {
  // Plain pointers are enough in between, since the references under iFrom keep the elements
  // alive.
  std::vector<ZYLLegacyElement*> found;
  ZYLLegacyCollect(iFrom, iKind, found);
  auto* list = new ZYLListVal<Handler>;
  for (ZYLLegacyElement* e : found) list->Append(Handler(e));
  return list;
}
}  // namespace

ZYLListValZYLIExchangeEdgeUse_var* ZYLLegacyElement::EnumEdgeUses() {
  return ZYLLegacyListOf<ZYLIExchangeEdgeUse_var>(_refs, 0);
}
ZYLListValZYLIExchangeEdge_var* ZYLLegacyElement::EnumEdges() {
  // A loop gives one edge per use, in loop order, so an edge used twice appears twice. The other
  // kinds go through the collector, which lists it once.
  if (_kind == K::Loop) {
    auto* list = new ZYLListValZYLIExchangeEdge_var;
    for (const auto& use : _refs) list->Append(ZYLIExchangeEdge_var(use->Refs()[0].Get()));
    return list;
  }
  return ZYLLegacyCollectList<ZYLIExchangeEdge_var>(this, K::Edge);
}
ZYLListValZYLIExchangeLoop_var* ZYLLegacyElement::EnumLoops() {
  // Starts at 1 because reference 0 of a face is its surface.
  return ZYLLegacyListOf<ZYLIExchangeLoop_var>(_refs, 0, 1);
}
ZYLIExchangeSurface_var ZYLLegacyElement::GetSurface() { return ZYLIExchangeSurface_var(_refs[0].Get()); }
ZYLListValZYLIExchangeFace_var* ZYLLegacyElement::EnumFaces() {
  // A shell's references are all faces, so they are taken as they stand; volumes, bodies and
  // groups need the deep walk.
  if (_kind == K::Shell) return ZYLLegacyListOf<ZYLIExchangeFace_var>(_refs, 0);
  return ZYLLegacyCollectList<ZYLIExchangeFace_var>(this, K::Face);
}
ZYLListValZYLIExchangeShell_var* ZYLLegacyElement::EnumShells() {
  // A volume's shells, or a body's free shells.
  return ZYLLegacyListOf<ZYLIExchangeShell_var>(_refs, static_cast<int>(K::Shell));
}
ZYLListValZYLIExchangeVolume_var* ZYLLegacyElement::EnumVolumes() {
  // Looks at direct references only, unlike EnumFaces: volumes of a body inside a group are not
  // listed for the group.
  return ZYLLegacyListOf<ZYLIExchangeVolume_var>(_refs, static_cast<int>(K::Volume));
}
ZYLListValZYLIExchangeVertex_var* ZYLLegacyElement::EnumVertices() {
  // A vertex shared by several edges comes once, but two separate vertices at the same position
  // are both listed.
  return ZYLLegacyCollectList<ZYLIExchangeVertex_var>(this, K::Vertex);
}
ZYLListValZYLIExchangeCurve_var* ZYLLegacyElement::EnumWires() {
  return ZYLLegacyListOf<ZYLIExchangeCurve_var>(_refs, static_cast<int>(K::CompositeCurve));
}
ZYLListValZYLBaseUnknown_var* ZYLLegacyElement::GetElementList() {
  return ZYLLegacyListOf<ZYLBaseUnknown_var>(_refs, 0);
}
HRESULT ZYLLegacyElement::GetTransformation(double oRotation[9], double oTranslation[3], double& oScale) {
  // The 13 doubles are nine of rotation, three of translation and the scale; the nine are passed
  // on in stored order.
  std::copy(V(), V() + 9, oRotation);
  Copy3(V() + 9, oTranslation);
  oScale = V()[12];
  return S_OK;
}
