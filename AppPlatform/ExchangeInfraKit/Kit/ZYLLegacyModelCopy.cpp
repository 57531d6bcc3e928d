// The output side of the kit's interface: an incoming exchange element read
// through its exchange interfaces alone and copied as a kit element. Kinds
// are tried canonical first, B-splines after them, so that a circle that
// also answers the B-spline interface stays a circle.
#include "ZYLError.h"
#include "ZYLLegacyModelInterface.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
using K = ZYLLegacyKind;

// Common exit for every refusal in this file: iWhat becomes the one parameter of the message. It
// does not return, so code after a call may rely on the tested condition.
[[noreturn]] void ZYLLegacyCopyRefuse(const char* iWhat) {
  auto* error = new ZYLInputError(ZYLLegacyModelUnreadable, ZYLLegacyModelCatalog);
  const char* parameters[] = {iWhat};
  error->SetNLSParameters(1, parameters);
  ZYLThrow(error);
}
// Only failure codes refuse; FAILED lets S_FALSE and other success codes pass.
void ZYLLegacyCopyCheck(HRESULT iResult, const char* iWhat) {
  if (FAILED(iResult)) ZYLLegacyCopyRefuse(iWhat);
}
void Push(std::vector<double>& ioValues, const double* iFrom, int iCount) {
  ioValues.insert(ioValues.end(), iFrom, iFrom + iCount);
}
// A direction across iAxis: iCandidate when it is, else any.
void Across(const double* iAxis, double* ioCandidate) {
  // The cross product has zero length when the candidate is parallel to the axis or is itself
  // zero, the two cases in which it cannot serve as a reference.
  const double c[3] = {iAxis[1] * ioCandidate[2] - iAxis[2] * ioCandidate[1],
                       iAxis[2] * ioCandidate[0] - iAxis[0] * ioCandidate[2],
                       iAxis[0] * ioCandidate[1] - iAxis[1] * ioCandidate[0]};
  // The limit applies to the squared length, so for unit vectors it means a sine of about 1e-12. A
  // candidate that passes is kept as it stands.
  if (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] > 1e-24) return;
  const double other[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Takes the first world axis that is not parallel to iAxis. For iAxis (1,0,0) the X axis gives a
  // zero product, so Y is chosen. A zero iAxis matches none and leaves the candidate unchanged.
  for (const auto& o : other) {
    const double d[3] = {iAxis[1] * o[2] - iAxis[2] * o[1], iAxis[2] * o[0] - iAxis[0] * o[2],
                         iAxis[0] * o[1] - iAxis[1] * o[0]};
    if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] > 1e-6) {
      for (int i = 0; i < 3; ++i) ioCandidate[i] = o[i];
      return;
    }
  }
}
// The unit direction from iOrigin to the element's point at parameter
// (iU, 0) (a circle reads iU only), made across iAxis.
void ReferenceOf(const ZYLBaseUnknown_var& iElement, bool iSurface, double iU, const double* iOrigin,
                 const double* iAxis, double* oReference) {
  double point[3] = {0, 0, 0};
  const double params[2] = {iU, 0};
  HRESULT rc = E_FAIL;
  // The handler is empty when the element does not answer the interface; rc then stays E_FAIL and
  // the fallback below applies.
  if (iSurface) {
    ZYLIExchangeSurface_var surface(iElement.Get());
    if (surface) rc = surface->GetPointAtParam(1, params, point);
  } else {
    ZYLIExchangeCircle_var circle(iElement.Get());
    if (circle) rc = circle->GetPointAtParam(1, params, point);
  }
  // A point that cannot be had is not refused: the zero vector skips the division and makes Across
  // choose a world axis. Normally, a circle with centre (0,0,5) and point (2.5,0,5) gives
  // (2.5,0,0), then (1,0,0).
  for (int i = 0; i < 3; ++i) oReference[i] = SUCCEEDED(rc) ? point[i] - iOrigin[i] : 0.0;
  const double norm = std::sqrt(oReference[0] * oReference[0] + oReference[1] * oReference[1] +
                                oReference[2] * oReference[2]);
  if (norm > 0)
    for (int i = 0; i < 3; ++i) oReference[i] /= norm;
  Across(iAxis, oReference);
}
void RangeOf(const ZYLBaseUnknown_var& iElement, std::vector<double>& ioValues) {
  ZYLIExchangeSurface_var surface(iElement.Get());
  double low[2] = {0, 0}, high[2] = {0, 0};
  ZYLLegacyCopyCheck(surface ? surface->GetParamRangeRect(low, high, NULL_var) : E_FAIL, "range");
  // Regroups by direction: low {0,0} and high {4,2} are stored as 0, 4, 0, 2.
  for (double v : {low[0], high[0], low[1], high[1]}) ioValues.push_back(v);
}
// Appends the parameter range of a curve; the callers put it after all other values of the kind.
// An element without the curve interface is refused, since the layout has no way to leave the
// range out.
void ExtentsOf(const ZYLBaseUnknown_var& iElement, std::vector<double>& ioValues) {
  ZYLIExchangeCurve_var curve(iElement.Get());
  double t0 = 0, t1 = 0;
  ZYLLegacyCopyCheck(curve ? curve->GetParamExtents(t0, t1) : E_FAIL, "extents");
  ioValues.push_back(t0);
  ioValues.push_back(t1);
}
void EndPointsOf(const ZYLBaseUnknown_var& iElement, std::vector<double>& ioValues) {
  ZYLIExchangeCurve_var curve(iElement.Get());
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  ZYLLegacyCopyCheck(curve ? curve->GetEndPoints(a, b) : E_FAIL, "end points");
  Push(ioValues, a, 3);
  Push(ioValues, b, 3);
}
template <class Itf>
bool Answers(const ZYLBaseUnknown_var& iElement) {
  return ZYLHandler<Itf>(iElement.Get()) != NULL_var;
}
}  // namespace

// Copies one element and, depth first, whatever it refers to. A null element or one of no known
// kind gives an empty handler, while an element whose kind is known but whose data cannot be read
// is refused by a throw. An element copied before gives its earlier copy.
ZYLLegacyElement_var ZYLLegacyModelInterface::CopyElement(const ZYLBaseUnknown_var& iElement) {
  if (!iElement) return {};
  // The key stands for the element in both _copies and _copying: the pointer from GetImpl(0), or
  // the handler's own when that is null. Sharing rests on it: a vertex reached from two edges
  // under one key is copied once, and both edges refer to that copy.
  const ZYLBaseUnknown* key = iElement->GetImpl(0) ? iElement->GetImpl(0) : iElement.Get();
  if (const auto found = _copies.find(key); found != _copies.end()) return found->second;
  // A key still on the stack means the element refers back to itself through its parts, which
  // would recurse without end. The _copies lookup cannot catch this, because an entry is made
  // there only once the copy is complete.
  if (std::find(_copying.begin(), _copying.end(), key) != _copying.end()) ZYLLegacyCopyRefuse("loop");
  // Bounds the recursion, and with it the call stack, by the number of copies in progress.
  if (static_cast<int>(_copying.size()) >= ZYLLegacyMaxDepth) ZYLLegacyCopyRefuse("depth");
  // Marks the element as being copied for this call, on every way out.
  _copying.push_back(key);
  struct Copying {
    std::vector<const ZYLBaseUnknown*>& stack;
    // The last entry is this call's own key, since nested calls have removed theirs by now, also
    // when a refusal is thrown through them.
    ~Copying() { stack.pop_back(); }
  } copying{_copying};

  // The kind, canonical kinds first.
  static const K kOrder[] = {K::Point, K::Line, K::Circle, K::Ellipse, K::Parabola, K::Hyperbola, K::PolyLine,
                             K::CompositeCurve, K::OffsetCurve, K::Plane, K::Cylinder, K::Cone, K::Sphere, K::Torus,
                             K::SurfaceOfRevolution, K::TabulatedCylinder, K::RuledSurface, K::OffsetSurface,
                             K::BSplineCurve, K::BSplineSurface, K::Vertex, K::Edge, K::EdgeUse, K::Loop, K::Face,
                             K::Shell, K::Volume, K::Body, K::Ditto, K::Group};
  K kind = K::Point;
  bool known = false;
  for (K k : kOrder) {
    void* out = nullptr;
    if (SUCCEEDED(iElement->QueryInterface(ZYLLegacyElement::KindInterface(k), &out)) && out) {
      // QueryInterface hands out a counted reference; only the fact of an answer matters here, so
      // it is given back at once.
      static_cast<ZYLBaseUnknown*>(out)->Release();
      kind = k;
      known = true;
      break;
    }
  }
  // Asked only when no kind in kOrder matched. Such an element is copied as a face, and the flag
  // tells the face case which interface to read it through.
  const bool trimmed = !known && Answers<ZYLIExchangeTrimmedSurface>(iElement);
  if (trimmed) {
    kind = K::Face;
    known = true;
  }
  // Left to the caller to judge: a direct call gets an empty handler, while the same element met
  // as a reference is refused in refer.
  if (!known) return {};

  // The tag stays 0 unless the properties below supply one.
  ZYLLegacyElement_var copy(new ZYLLegacyElement(kind, 0), ZYLAdopt);
  // Both names refer to vectors inside the copy. Values carry no labels, so each case must push
  // them in the exact order of its kind's layout.
  std::vector<double>& v = copy->Values();
  std::vector<int>& ints = copy->Ints();
  // Copies a referred element and appends it, so the order of refer calls is the order of the
  // references. A missing part, such as an edge without an end vertex, refuses the whole element.
  auto refer = [&](const ZYLBaseUnknown_var& iRef) {
    ZYLLegacyElement_var r = CopyElement(iRef);
    if (!r) ZYLLegacyCopyRefuse("reference");
    copy->Refs().push_back(r);
  };
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0}, c[3] = {0, 0, 0}, d[3] = {0, 0, 0}, e[3] = {0, 0, 0};
  double r1 = 0, r2 = 0;
  switch (kind) {
    case K::Point:
      ZYLLegacyCopyCheck(ZYLIExchangePoint_var(iElement.Get())->GetPointData(a), "point");
      Push(v, a, 3);
      break;
    case K::Line:
      ZYLLegacyCopyCheck(ZYLIExchangeLine_var(iElement.Get())->GetLineData(a, b), "line");
      Push(v, a, 3);
      Push(v, b, 3);
      ExtentsOf(iElement, v);
      break;
    case K::Circle:
      ZYLLegacyCopyCheck(ZYLIExchangeCircle_var(iElement.Get())->GetCircleData(a, b, r1), "circle");
      // The circle's data holds no start direction, so it is derived from the point at parameter
      // 0.
      ReferenceOf(iElement, false, 0, a, b, c);
      Push(v, a, 3);
      Push(v, b, 3);
      Push(v, c, 3);
      v.push_back(r1);
      ExtentsOf(iElement, v);
      break;
    case K::Ellipse:
      ZYLLegacyCopyCheck(ZYLIExchangeEllipse_var(iElement.Get())->GetEllipseData(a, b, c, r1, r2), "ellipse");
      Push(v, a, 3);
      Push(v, b, 3);
      Push(v, c, 3);
      v.push_back(r1);
      v.push_back(r2);
      ExtentsOf(iElement, v);
      break;
    case K::Parabola:
      ZYLLegacyCopyCheck(ZYLIExchangeParabola_var(iElement.Get())->GetParabolaData(a, b, c), "parabola");
      Push(v, a, 3);
      Push(v, b, 3);
      Push(v, c, 3);
      // Parabola and hyperbola store both end points, six doubles, ahead of the range; circle and
      // ellipse store the range alone. A parabola therefore has 9 + 6 + 2 = 17 doubles.
      EndPointsOf(iElement, v);
      ExtentsOf(iElement, v);
      break;
    case K::Hyperbola:
      ZYLLegacyCopyCheck(ZYLIExchangeHyperbola_var(iElement.Get())->GetHyperbolaData(a, b, c, d, e), "hyperbola");
      for (const double* x : {a, b, c, d, e}) Push(v, x, 3);
      EndPointsOf(iElement, v);
      ExtentsOf(iElement, v);
      break;
    case K::PolyLine: {
      ZYLIExchangePolyLine_var poly(iElement.Get());
      int n = 0;
      short f1 = 0, f2 = 0;
      ZYLLegacyCopyCheck(poly->GetPolyLineInfo(n, f1, f2, a), "polyline");
      // The count comes from the element and sizes the buffer below, so it is bounded first; a
      // negative one would turn into a huge size_t.
      if (n < 2 || n > ZYLLegacyMaxPoles) ZYLLegacyCopyRefuse("polyline");
      v.resize(3 * static_cast<size_t>(n));
      ZYLLegacyCopyCheck(poly->GetPolyLineData(n, v.data()), "polyline");
      ints.push_back(n);
      break;
    }
    case K::CompositeCurve: {
      // The list is owned here, so it is deleted even when refer throws halfway through it.
      std::unique_ptr<ZYLListValZYLIExchangeCurve_var> curves(
          ZYLIExchangeCompositeCurve_var(iElement.Get())->GetListOfElements());
      if (!curves) ZYLLegacyCopyRefuse("composite curve");
      // These lists count from 1, hence the start at 1 and the inclusive end.
      for (int i = 1; i <= curves->Size(); ++i) refer(ZYLBaseUnknown_var((*curves)[i].Get()));
      break;
    }
    case K::OffsetCurve: {
      ZYLIExchangeCurve_var basis;
      double range[2] = {0, 0};
      ZYLLegacyCopyCheck(ZYLIExchangeOffsetCurve_var(iElement.Get())->GetOffsetCurveData(basis, r1, a, range),
                         "offset curve");
      v.push_back(r1);
      Push(v, a, 3);
      Push(v, range, 2);
      refer(ZYLBaseUnknown_var(basis.Get()));
      break;
    }
    case K::Plane:
      ZYLLegacyCopyCheck(ZYLIExchangePlane_var(iElement.Get())->GetPlaneData(a, b, NULL_var), "plane");
      // Takes U = 1 because the point at U = 0 is normally the plane's origin, which would give a
      // zero difference. For a plane at z = 10, (1,0,10) less (0,0,10) gives (1,0,0).
      ReferenceOf(iElement, true, 1, a, b, c);
      Push(v, a, 3);
      Push(v, b, 3);
      Push(v, c, 3);
      RangeOf(iElement, v);
      break;
    case K::Cylinder:
    case K::Sphere:
    case K::Torus: {
      // The three kinds share one layout: three vectors, the radius, then the range, with a second
      // radius for the torus only. They differ in the third vector: the sphere and torus
      // interfaces supply it, while for the cylinder it is worked out from a surface point.
      if (kind == K::Cylinder) {
        ZYLLegacyCopyCheck(ZYLIExchangeCylinder_var(iElement.Get())->GetCylinderData(a, b, r1, NULL_var),
                           "cylinder");
        ReferenceOf(iElement, true, 0, a, b, c);
      } else if (kind == K::Sphere) {
        ZYLIExchangeSphere_var sphere(iElement.Get());
        ZYLLegacyCopyCheck(sphere->GetSphereData(a, r1, b, NULL_var), "sphere");
        ZYLLegacyCopyCheck(sphere->GetSphereInfo(c), "sphere");
      } else {
        ZYLIExchangeTorus_var torus(iElement.Get());
        ZYLLegacyCopyCheck(torus->GetTorusData(a, b, r1, r2, NULL_var), "torus");
        ZYLLegacyCopyCheck(torus->GetTorusData(c), "torus");
      }
      Push(v, a, 3);
      Push(v, b, 3);
      Push(v, c, 3);
      v.push_back(r1);
      if (kind == K::Torus) v.push_back(r2);
      RangeOf(iElement, v);
      break;
    }
    case K::Cone: {
      int expanding = 0;
      // The expanding flag and the two numbers received in d are required by the call but not
      // stored.
      ZYLLegacyCopyCheck(ZYLIExchangeCone_var(iElement.Get())->GetAllConeData(a, b, r1, r2, expanding, d[0], d[1],
                                                                              NULL_var, c),
                         "cone");
      Push(v, a, 3);
      Push(v, b, 3);
      Push(v, c, 3);
      v.push_back(r1);
      v.push_back(r2);
      RangeOf(iElement, v);
      break;
    }
    case K::SurfaceOfRevolution: {
      // This call answers the profile itself instead of a status, so a failure shows up as an
      // empty handler, which refer refuses.
      ZYLIExchangeCurve_var profile = ZYLIExchangeSurfaceOfRevolution_var(iElement.Get())
                                          ->GetSurfaceOfRevolutionData(a, b, r1, r2, NULL_var);
      Push(v, a, 3);
      Push(v, b, 3);
      v.push_back(r1);
      v.push_back(r2);
      refer(ZYLBaseUnknown_var(profile.Get()));
      break;
    }
    case K::TabulatedCylinder: {
      ZYLIExchangeCurve_var directrix =
          ZYLIExchangeTabulatedCylinder_var(iElement.Get())->GetTabulatedCylinderData(a, r1, r2, NULL_var);
      Push(v, a, 3);
      v.push_back(r1);
      v.push_back(r2);
      refer(ZYLBaseUnknown_var(directrix.Get()));
      break;
    }
    case K::RuledSurface: {
      ZYLIExchangeRuledSurface_var ruled(iElement.Get());
      short flag = 0;
      // The order counts: first curve, then second. The flag only satisfies the call and is not
      // stored.
      refer(ruled->GetRuledSurfaceFirstCurve(flag, NULL_var));
      refer(ruled->GetRuledSurfaceSecondCurve(flag, NULL_var));
      break;
    }
    case K::OffsetSurface: {
      ZYLIExchangeOffsetSurface_var offset(iElement.Get());
      int unused = 0;
      ZYLLegacyCopyCheck(offset->GetOffsetSurfaceDistance(unused, r1), "offset surface");
      v.push_back(r1);
      refer(ZYLBaseUnknown_var(offset->GetOffsetSurfaceBasis().Get()));
      break;
    }
    case K::BSplineCurve: {
      ZYLIExchangeBSplineCurve_var spline(iElement.Get());
      int degree = 0, poles = 0, knots = 0;
      short rational = 0, closed = 0, periodic = 0, planar = 0;
      ZYLLegacyCopyCheck(spline->GetBSplineInfo(degree, poles, knots, rational, closed, periodic, planar, a),
                         "B-spline curve");
      // These counts size the buffer and place the arrays inside it, so they are checked before
      // either use. The knot rule means that repeated knots are listed one by one: degree 3 with 5
      // poles needs 9.
      if (degree < 1 || degree > ZYLLegacyMaxDegree || poles < degree + 1 || poles > ZYLLegacyMaxPoles ||
          knots != poles + degree + 1)
        ZYLLegacyCopyRefuse("B-spline curve");
      // One buffer receives poles, knots and weights in turn. With 5 poles and 9 knots it holds 29
      // doubles, the knots starting at 15 and the weights at 24.
      v.resize(3 * static_cast<size_t>(poles) + knots + poles);
      ZYLLegacyCopyCheck(spline->GetBSplineData(poles, knots, poles, v.data(), v.data() + 3 * poles,
                                                v.data() + 3 * poles + knots),
                         "B-spline curve");
      // Flags are reduced to 0 or 1 whatever non-zero value came in; the planar answer is not
      // kept.
      ints = {degree, poles, rational ? 1 : 0, closed ? 1 : 0, periodic ? 1 : 0};
      break;
    }
    case K::BSplineSurface: {
      ZYLIExchangeBSplineSurface_var spline(iElement.Get());
      int degree[2] = {0, 0}, poles[2] = {0, 0}, knots[2] = {0, 0};
      short rational = 0, closed[2] = {0, 0}, periodic[2] = {0, 0}, further = 0;
      ZYLLegacyCopyCheck(spline->GetBSplineInfo(degree, poles, knots, rational, closed, periodic, further, NULL_var),
                         "B-spline surface");
      for (int i = 0; i < 2; ++i)
        if (degree[i] < 1 || degree[i] > ZYLLegacyMaxDegree || poles[i] < degree[i] + 1 ||
            poles[i] > ZYLLegacyMaxPoles || knots[i] != poles[i] + degree[i] + 1)
          ZYLLegacyCopyRefuse("B-spline surface");
      // Each direction may reach the limit by itself, so the product is formed in 64 bits and only
      // then bounded; an int product could overflow before the test.
      const int64_t count = static_cast<int64_t>(poles[0]) * poles[1];
      if (count > ZYLLegacyMaxPoles) ZYLLegacyCopyRefuse("B-spline surface");
      const int n = static_cast<int>(count);
      // Poles, U knots, V knots and weights follow one another. Degree 1 by 1 with 2 by 2 poles
      // gives 12 + 4 + 4 + 4 = 24 doubles, with the parts starting at 0, 12, 16 and 20.
      v.resize(3 * static_cast<size_t>(n) + knots[0] + knots[1] + n);
      double* at = v.data();
      ZYLLegacyCopyCheck(spline->GetBSplineData(n, knots[0], knots[1], n, at, at + 3 * n, at + 3 * n + knots[0],
                                                at + 3 * n + knots[0] + knots[1], NULL_var),
                         "B-spline surface");
      // The closed and periodic answers are not stored for a surface, unlike for a curve.
      ints = {degree[0], degree[1], poles[0], poles[1], rational ? 1 : 0};
      break;
    }
    case K::Vertex:
      ZYLLegacyCopyCheck(ZYLIExchangeVertex_var(iElement.Get())->GetPoint(a), "vertex");
      Push(v, a, 3);
      break;
    case K::Edge: {
      ZYLIExchangeEdge_var edge(iElement.Get());
      // Curve, start vertex, end vertex: the same order as in the builder's Edge.
      refer(ZYLBaseUnknown_var(edge->GetCurve().Get()));
      refer(ZYLBaseUnknown_var(edge->GetStartVertex().Get()));
      refer(ZYLBaseUnknown_var(edge->GetEndVertex().Get()));
      ints.push_back(edge->IsParamReversed() ? 1 : 0);
      break;
    }
    case K::EdgeUse: {
      ZYLIExchangeEdgeUse_var use(iElement.Get());
      refer(ZYLBaseUnknown_var(use->GetEdge().Get()));
      ints.push_back(use->IsOpposedToEdge() ? 1 : 0);
      break;
    }
    case K::Loop: {
      ZYLIExchangeLoop_var loop(iElement.Get());
      short outer = 0;
      ZYLLegacyCopyCheck(loop->IsOuterLoop(outer), "loop");
      std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> uses(loop->EnumEdgeUses());
      if (!uses) ZYLLegacyCopyRefuse("loop");
      for (int i = 1; i <= uses->Size(); ++i) refer(ZYLBaseUnknown_var((*uses)[i].Get()));
      ints.push_back(outer ? 1 : 0);
      break;
    }
    case K::Face: {
      ZYLIExchangeSurface_var surface;
      std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops;
      int reversed = 0;
      // Both branches fill the same three locals, so the rest of the case does not depend on which
      // interface answered.
      if (trimmed) {
        ZYLIExchangeTrimmedSurface_var face(iElement.Get());
        surface = face->GetSurface();
        loops.reset(face->EnumLoops());
        reversed = face->IsParamReversed();
      } else {
        ZYLIExchangeFace_var face(iElement.Get());
        surface = face->GetSurface();
        loops.reset(face->EnumLoops());
        reversed = face->IsParamReversed();
      }
      // The surface goes first, ahead of the loops. A null loop list is accepted and leaves the
      // surface as the only reference.
      refer(ZYLBaseUnknown_var(surface.Get()));
      if (loops)
        for (int i = 1; i <= loops->Size(); ++i) refer(ZYLBaseUnknown_var((*loops)[i].Get()));
      ints.push_back(reversed ? 1 : 0);
      break;
    }
    case K::Shell: {
      std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces(ZYLIExchangeShell_var(iElement.Get())->EnumFaces());
      if (!faces) ZYLLegacyCopyRefuse("shell");
      for (int i = 1; i <= faces->Size(); ++i) refer(ZYLBaseUnknown_var((*faces)[i].Get()));
      break;
    }
    case K::Volume: {
      std::unique_ptr<ZYLListValZYLIExchangeShell_var> shells(ZYLIExchangeVolume_var(iElement.Get())->EnumShells());
      if (!shells) ZYLLegacyCopyRefuse("volume");
      for (int i = 1; i <= shells->Size(); ++i) refer(ZYLBaseUnknown_var((*shells)[i].Get()));
      break;
    }
    case K::Body: {
      ZYLIExchangeSurfaceBody_var body(iElement.Get());
      std::unique_ptr<ZYLListValZYLIExchangeVolume_var> volumes(body->EnumVolumes());
      std::unique_ptr<ZYLListValZYLIExchangeShell_var> shells(body->EnumShells());
      std::unique_ptr<ZYLListValZYLIExchangeCurve_var> wires(body->EnumWires());
      // Volumes, shells and wires end up in one reference list, told apart by the kind of each
      // copy. Any of the three lists may be null and then adds nothing.
      for (int i = 1; volumes && i <= volumes->Size(); ++i) refer(ZYLBaseUnknown_var((*volumes)[i].Get()));
      for (int i = 1; shells && i <= shells->Size(); ++i) refer(ZYLBaseUnknown_var((*shells)[i].Get()));
      for (int i = 1; wires && i <= wires->Size(); ++i) refer(ZYLBaseUnknown_var((*wires)[i].Get()));
      break;
    }
    case K::Ditto:
    case K::Group: {
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> members;
      if (kind == K::Ditto) {
        ZYLIExchangeDitto_var ditto(iElement.Get());
        double rotation[9], translation[3], scale = 1;
        // The arrays start out unset, so they may be pushed only once this check has passed. They
        // add 9 + 3 + 1 = 13 doubles; a group has members alone.
        ZYLLegacyCopyCheck(ditto->GetTransformation(rotation, translation, scale), "ditto");
        Push(v, rotation, 9);
        Push(v, translation, 3);
        v.push_back(scale);
        members.reset(ditto->GetListOfElements());
      } else {
        members.reset(ZYLIExchangeGroup_var(iElement.Get())->GetListOfElements());
      }
      for (int i = 1; members && i <= members->Size(); ++i) refer((*members)[i]);
      break;
    }
  }

  // Properties.
  if (ZYLIExchangeProperty_var properties(iElement.Get()); properties) {
    // The label wins; the name is used when the label is null or empty. Both strings are owned
    // here and freed by the array form of unique_ptr.
    std::unique_ptr<char[]> label(properties->GetLabel());
    if (!label || !label[0]) label.reset(properties->GetName());
    if (label) copy->SetName(label.get());
    double red = 0, green = 0, blue = 0;
    if (SUCCEEDED(properties->GetColor(red, green, blue))) copy->SetColor(red, green, blue);
    copy->SetShow(properties->GetShow());
    int tag = 0;
    // A colour or tag that cannot be read is no ground for refusal; the copy keeps the one it was
    // made with.
    if (SUCCEEDED(properties->GetTag(tag))) copy->SetTag(tag);
  }
  // Last gate for every kind: nothing is recorded until the collected integers, values and
  // references fit the layout.
  if (!copy->CheckLayout()) ZYLLegacyCopyRefuse("layout");
  _copies[key] = copy;
  // Keeps the source element alive. The map's key is a bare pointer, and if the source were freed,
  // a new element at the same address would be taken for the old one.
  _copied.push_back(iElement);
  // Appended only after the references have been copied, so parts stand ahead of their users, as
  // ZYLLegacyWriteModel requires.
  _elements.push_back(copy);
  return copy;
}
