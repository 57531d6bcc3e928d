/*
 * Converts bodies into Open CASCADE shapes and shapes back into bodies, and remembers which cell
 * stands for which shape so that later lookups can answer it. On the way out, the faces of the
 * shells are collected first with their surfaces and the 2D curve of each edge use; edges are then
 * built from all their uses, faces from the edges, and shells, solids and wires last. On the way
 * back, vertices and faces come first, then edges merged from the p-curves of their faces, then
 * loops, shells and volumes. Surfaces may be parametrised differently on the two sides, so an
 * affine map (out) or a factor on v (back) goes along with each surface and is applied to its
 * p-curves. The maps of Impl are shared by all these steps, which therefore depend on their order.
 */
#include "ZYLOccShapeConverter.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <GProp_GProps.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Approx_ParametrizationType.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomAbs_Shape.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomConvert.hxx>
#include <GeomProjLib.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom2dAPI_PointsToBSpline.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2dConvert_ApproxCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOffsetSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTabulatedCylinder.h"
#include "ZYLTopOpErrors.h"

namespace {

constexpr const char* ConverterName = "ZYLOccShapeConverter";
// The tolerance Open CASCADE's cells start from; SameParameter raises it
// where the curves need more.
constexpr double StartTolerance = 1e-7;
// Approximations stay within this part of the resolution.
constexpr double ApproximationShare = 0.1;
// Samples of a curve or a surface side approximated by a B-spline.
constexpr int ApproximationSamples = 33;
// Samples of a loop when its sense is measured in the parameters.
constexpr int LoopSamples = 16;
// Highest degree and span count of a surface approximation.
constexpr int ApproximationDegree = 8;
// PCurve also uses this as the segment limit, with the degree above, when it approximates a 2D
// curve.
constexpr int ApproximationSpans = 64;

// Open CASCADE could not do what the conversion asks of it: its exceptions,
// approximations it could not make.
[[noreturn]] void Failed(const char* what) {
  ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, ConverterName, what, __FILE__, __LINE__);
}

// A null interface and an implementation of another class both give null, so a caller tests the
// answer wherever either can occur, as ToShape does for its body.
template <class Impl, class Itf>
Impl* CellImpl(Itf* itf) {
  return itf ? dynamic_cast<Impl*>(itf->GetImpl()) : nullptr;
}

gp_Pnt Pnt(const ZYLMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
// gp_Dir normalises what it gets and raises on a zero vector. The length of an axis is therefore
// lost here, and SurfaceOf has to carry it in the parameter map instead.
gp_Dir Dir(const ZYLMathVector& v) { return gp_Dir(v.GetX(), v.GetY(), v.GetZ()); }
ZYLMathPoint Point(const gp_Pnt& p) { return ZYLMathPoint(p.X(), p.Y(), p.Z()); }
ZYLMathVector Vector(const gp_Dir& d) { return ZYLMathVector(d.X(), d.Y(), d.Z()); }

// Our surface parameters to Open CASCADE's: (u, v) -> m (u, v) + t.
struct Affine {
  // The columns are the images of the u and v directions. The default is the identity, so a branch
  // of SurfaceOf whose parameters agree on both sides leaves the map alone.
  double m[2][2] = {{1, 0}, {0, 1}};
  double t[2] = {0, 0};
  gp_Pnt2d Map(double u, double v) const {
    return gp_Pnt2d(m[0][0] * u + m[0][1] * v + t[0], m[1][0] * u + m[1][1] * v + t[1]);
  }
  // Tests that both columns are of unit length and at right angles, so that a circle stays a
  // circle of the same radius. A mirroring passes too. With m = {{1, 0}, {0, 2}} the second column
  // gives b = 4 and the map is not rigid: a circle would become an ellipse.
  bool IsRigid() const {
    const double a = m[0][0] * m[0][0] + m[1][0] * m[1][0], b = m[0][1] * m[0][1] + m[1][1] * m[1][1];
    const double ab = m[0][0] * m[0][1] + m[1][0] * m[1][1];
    return std::abs(a - 1) < 1e-12 && std::abs(b - 1) < 1e-12 && std::abs(ab) < 1e-12;
  }
};

// Knots and multiplicities of ours as Open CASCADE arrays.
void Knots(const ZYLKnotVector& vector, TColStd_Array1OfReal& knots, TColStd_Array1OfInteger& mults) {
  const std::vector<double>& values = vector.GetKnots();
  const std::vector<int32_t>& multiplicities = vector.GetMultiplicities();
  // The callers pass arrays of one element because the size is known here first. False tells
  // Resize not to carry the old contents over. The arrays count from 1 and the vectors from 0,
  // hence the shift in the loop.
  knots.Resize(1, static_cast<int>(values.size()), false);
  mults.Resize(1, static_cast<int>(values.size()), false);
  for (size_t i = 0; i < values.size(); ++i) {
    knots(static_cast<int>(i) + 1) = values[i];
    mults(static_cast<int>(i) + 1) = multiplicities[i];
  }
}

// The way back of Knots. It reads from Lower to Upper, whatever index the array starts at, and
// keeps distinct knots and their multiplicities apart: knots 0, 1 with multiplicities 4, 4 stay
// two values and two counts.
ZYLKnotVector KnotsOf(int degree, const TColStd_Array1OfReal& knots, const TColStd_Array1OfInteger& mults) {
  std::vector<double> values;
  std::vector<int32_t> multiplicities;
  for (int i = knots.Lower(); i <= knots.Upper(); ++i) {
    values.push_back(knots(i));
    multiplicities.push_back(mults(i));
  }
  return ZYLKnotVector(degree, values, multiplicities);
}

// ---------------------------------------------------------------------------
// Ours to Open CASCADE.

Handle(Geom_Surface) SurfaceOf(ZYLSurface* surface, Affine& map, double tolerance) {
  if (auto* plane = dynamic_cast<ZYLPlane*>(surface)) {
    // The two directions need be neither of unit length nor at right angles, while Geom_Plane has
    // an orthonormal frame, so the map takes up the difference. With u = (2, 0, 0) and v = (1, 3,
    // 0), e1 is (1, 0, 0), e2 is (0, 1, 0) and m is {{2, 1}, {0, 3}}: parameters (1, 1) become (3,
    // 3), the same point u + v.
    const ZYLMathVector u = plane->GetFirstDirection(), v = plane->GetSecondDirection();
    const ZYLMathVector e1 = u / u.Norm();
    ZYLMathVector n = u ^ v;
    n = n / n.Norm();
    const ZYLMathVector e2 = n ^ e1;
    map.m[0][0] = u * e1, map.m[0][1] = v * e1, map.m[1][0] = u * e2, map.m[1][1] = v * e2;
    return new Geom_Plane(gp_Ax3(Pnt(plane->GetOrigin()), Dir(n), Dir(e1)));
  }
  if (auto* cylinder = dynamic_cast<ZYLCylinder*>(surface)) {
    gp_Ax3 frame(Pnt(cylinder->GetOrigin()), Dir(cylinder->GetAxis()), Dir(cylinder->GetAxisX()));
    // gp_Ax3 builds a right-handed frame from the axis and X. When X, Y and the axis are
    // left-handed, Y is turned so that the angle u runs the same way on both sides. With axis (0,
    // 0, 1), X (1, 0, 0) and Y (0, -1, 0) the triple product is -1 and Y is reversed. Sphere, cone
    // and torus do the same.
    if (((cylinder->GetAxisX() ^ cylinder->GetAxisY()) * cylinder->GetAxis()) < 0) frame.YReverse();
    // Our v counts in lengths of the axis vector, Open CASCADE's in plain length: with an axis of
    // length 5, v = 2 becomes 10.
    map.m[1][1] = cylinder->GetAxis().Norm();
    return new Geom_CylindricalSurface(frame, cylinder->GetRadius());
  }
  if (auto* sphere = dynamic_cast<ZYLSphere*>(surface)) {
    gp_Ax3 frame(Pnt(sphere->GetCenter()), Dir(sphere->GetAxis()), Dir(sphere->GetAxisX()));
    if (((sphere->GetAxisX() ^ sphere->GetAxisY()) * sphere->GetAxis()) < 0) frame.YReverse();
    return new Geom_SphericalSurface(frame, sphere->GetRadius());
  }
  if (auto* cone = dynamic_cast<ZYLCone*>(surface)) {
    gp_Ax3 frame(Pnt(cone->GetOrigin()), Dir(cone->GetAxis()), Dir(cone->GetAxisX()));
    if (((cone->GetAxisX() ^ cone->GetAxisY()) * cone->GetAxis()) < 0) frame.YReverse();
    // Geom_ConicalSurface measures v along the generator, while ours times the axis length is the
    // height along the axis, hence the division by the cosine. With a unit axis and a half angle
    // of 60 degrees, v = 3 becomes 6. Surface applies the inverse factor on the way back.
    map.m[1][1] = cone->GetAxis().Norm() / std::cos(cone->GetHalfAngle());
    return new Geom_ConicalSurface(frame, cone->GetHalfAngle(), cone->GetRadius());
  }
  if (auto* torus = dynamic_cast<ZYLTorus*>(surface)) {
    gp_Ax3 frame(Pnt(torus->GetCenter()), Dir(torus->GetAxis()), Dir(torus->GetAxisX()));
    if (((torus->GetAxisX() ^ torus->GetAxisY()) * torus->GetAxis()) < 0) frame.YReverse();
    return new Geom_ToroidalSurface(frame, torus->GetMajorRadius(), torus->GetMinorRadius());
  }
  // A directrix that is neither a circle nor a NURBS curve returns nothing here and falls through
  // to the cases below.
  if (auto* tabulated = dynamic_cast<ZYLTabulatedCylinder*>(surface)) {
    if (auto* circle = dynamic_cast<ZYLCircle*>(tabulated->GetDirectrix())) {
      // A circle moved along a direction: u its angle, v the length along
      // the unit direction, as Open CASCADE's extrusion.
      const gp_Ax2 frame(Pnt(circle->GetCenter()), Dir(circle->GetNormal()), Dir(circle->GetAxisX()));
      return new Geom_SurfaceOfLinearExtrusion(new Geom_Circle(frame, circle->GetRadius()), Dir(tabulated->GetDirection()));
    } else if (auto* directrix = dynamic_cast<ZYLNurbsCurve*>(tabulated->GetDirectrix())) {
      // A NURBS curve moved along a direction: u its parameter, v the
      // length along the unit direction, as Open CASCADE's extrusion.
      TColStd_Array1OfReal knots(1, 1);
      TColStd_Array1OfInteger mults(1, 1);
      Knots(directrix->GetKnotVector(), knots, mults);
      const int32_t count = directrix->GetNumberOfControlPoints();
      TColgp_Array1OfPnt poles(1, count);
      TColStd_Array1OfReal weights(1, count);
      for (int32_t i = 1; i <= count; ++i) poles(i) = Pnt(directrix->GetControlPoint(i)), weights(i) = directrix->GetWeight(i);
      const int degree = directrix->GetKnotVector().GetDegree();
      const Handle(Geom_BSplineCurve) curve = directrix->IsRational()
                                                  ? new Geom_BSplineCurve(poles, weights, knots, mults, degree)
                                                  : new Geom_BSplineCurve(poles, knots, mults, degree);
      return new Geom_SurfaceOfLinearExtrusion(curve, Dir(tabulated->GetDirection()));
    }
  }
  if (auto* nurbs = dynamic_cast<ZYLNurbsSurface*>(surface)) {
    TColStd_Array1OfReal uKnots(1, 1), vKnots(1, 1);
    TColStd_Array1OfInteger uMults(1, 1), vMults(1, 1);
    Knots(nurbs->GetKnotVectorU(), uKnots, uMults);
    Knots(nurbs->GetKnotVectorV(), vKnots, vMults);
    const int32_t nu = nurbs->GetNumberOfControlPointsU(), nv = nurbs->GetNumberOfControlPointsV();
    TColgp_Array2OfPnt poles(1, nu, 1, nv);
    TColStd_Array2OfReal weights(1, nu, 1, nv);
    for (int32_t i = 1; i <= nu; ++i)
      for (int32_t j = 1; j <= nv; ++j) {
        poles(i, j) = Pnt(nurbs->GetControlPoint(i, j));
        weights(i, j) = nurbs->GetWeight(i, j);
      }
    const int du = nurbs->GetKnotVectorU().GetDegree(), dv = nurbs->GetKnotVectorV().GetDegree();
    Handle(Geom_BSplineSurface) spline =
        nurbs->IsRational() ? new Geom_BSplineSurface(poles, weights, uKnots, vKnots, uMults, vMults, du, dv)
                            : new Geom_BSplineSurface(poles, uKnots, vKnots, uMults, vMults, du, dv);
    // Ends of a knot vector below degree + 1 (a form over a part of its
    // knots) are clamped on the same parameters: Open CASCADE's interval
    // search of such a surface corrupts its own memory.
    if (uMults(uMults.Lower()) <= du || uMults(uMults.Upper()) <= du || vMults(vMults.Lower()) <= dv ||
        vMults(vMults.Upper()) <= dv) {
      // A clamped end has multiplicity degree + 1: for degree 3, an end of multiplicity 4 passes
      // the test above, while one of 1, 2 or 3 comes here. Segment over the full bounds keeps the
      // shape and its parameters, so the map needs no change.
      double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
      spline->Bounds(u0, u1, v0, v1);
      spline->Segment(u0, u1, v0, v1);
    }
    return spline;
  }
  if (auto* offset = dynamic_cast<ZYLOffsetSurface*>(surface); offset && offset->GetBasis()) {
    // Their offset of the basis, on the basis's parameters: the normals
    // agree where the parameter map keeps the turn.
    const Handle(Geom_Surface) basis = SurfaceOf(offset->GetBasis(), map, tolerance);
    // The determinant of the map just filled for the basis. When it is negative the map mirrors
    // the parameters, the normal dU x dV points the other way, and the distance changes sign to
    // reach the same side. The map stays as the basis left it, since the offset surface runs on
    // the basis's parameters.
    const double turn = map.m[0][0] * map.m[1][1] - map.m[0][1] * map.m[1][0];
    return new Geom_OffsetSurface(basis, turn > 0 ? offset->GetDistance() : -offset->GetDistance());
  }
  // Any other surface of ours: a B-spline through a grid of its points over
  // its limits at uniform parameters, within the tolerance.
  if (!surface) return {};
  const ZYLSurLimits& limits = surface->GetLimits();
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  limits.GetExtremities(u0, u1, v0, v1);
  // Written with negations so that a limit that is not a number is refused too. The grid needs a
  // finite box, and a side longer than 1e6 counts as unbounded.
  if (!(u1 > u0) || !(v1 > v0) || u1 - u0 > 1e6 || v1 - v0 > 1e6) ZYLTopOpBadInput(ConverterName, "a surface without finite limits");
  TColgp_Array2OfPnt grid(1, ApproximationSamples, 1, ApproximationSamples);
  for (int i = 1; i <= ApproximationSamples; ++i)
    for (int j = 1; j <= ApproximationSamples; ++j) {
      // With 33 samples the step is 1/32 of the range: i = 1 gives u0 and i = 33 gives u1 exactly,
      // so the borders of the surface are among the fitted points.
      const double u = u0 + (u1 - u0) * (i - 1) / (ApproximationSamples - 1);
      const double v = v0 + (v1 - v0) * (j - 1) / (ApproximationSamples - 1);
      grid(i, j) = Pnt(surface->EvalPointAt(u, v));
    }
  GeomAPI_PointsToBSplineSurface fit;
  fit.Init(grid, Approx_IsoParametric, 3, ApproximationDegree, GeomAbs_C2, tolerance);
  if (!fit.IsDone()) Failed("a surface Open CASCADE cannot approximate");
  Handle(Geom_BSplineSurface) spline = fit.Surface();
  // The fit's parameters run over [1, n] per side, uniformly.
  map.m[0][0] = (ApproximationSamples - 1) / (u1 - u0);
  map.m[1][1] = (ApproximationSamples - 1) / (v1 - v0);
  // For u over [0, 8] the scale is 32 / 8 = 4 and the shift 1, so u = 0 goes to 1 and u = 8 to 33.
  // Without this map the p-curves would lie in a different part of the fitted surface.
  map.t[0] = 1 - u0 * map.m[0][0];
  map.t[1] = 1 - v0 * map.m[1][1];
  return spline;
}

// The p-curve over [low, high] in Open CASCADE's parameters of its
// surface; [first, last] the range standing for [low, high].
Handle(Geom2d_Curve) PCurveOf(ZYLPCurve* pcurve, const Affine& map, double low, double high, double& first,
                              double& last) {
  // These hold for the branches that keep the p-curve's own parameter. The transformed lambda
  // overwrites them with the range of its spline, because a conversion may have changed the
  // parameter.
  first = low, last = high;
  auto transformed = [&](const Handle(Geom2d_BSplineCurve)& spline) {
    // An affine map of a B-spline is had by mapping its poles; knots and weights stay. The spline
    // is changed in place, so the caller hands over one of its own.
    for (int i = 1; i <= spline->NbPoles(); ++i) {
      const gp_Pnt2d p = spline->Pole(i);
      spline->SetPole(i, map.Map(p.X(), p.Y()));
    }
    first = spline->FirstParameter(), last = spline->LastParameter();
    return Handle(Geom2d_Curve)(spline);
  };
  if (auto* line = dynamic_cast<ZYLPLine*>(pcurve)) {
    double u0, v0, du, dv;
    line->GetOrigin(u0, v0);
    line->GetDirection(du, dv);
    // A Geom2d_Line has a unit direction and would lose the speed of the parameter; a spline of
    // degree 1 with knots low and high keeps it. From (1, 0) along (3, 0) over [0, 2] the poles
    // are (1, 0) and (7, 0), and t = 1 still gives (4, 0). Straight recognises lines by this form
    // of two poles.
    TColgp_Array1OfPnt2d poles(1, 2);
    poles(1) = map.Map(u0 + low * du, v0 + low * dv);
    poles(2) = map.Map(u0 + high * du, v0 + high * dv);
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = low, knots(2) = high;
    TColStd_Array1OfInteger mults(1, 2);
    mults(1) = mults(2) = 2;
    return new Geom2d_BSplineCurve(poles, knots, mults, 1);
  }
  if (auto* circle = dynamic_cast<ZYLPCircle*>(pcurve)) {
    double cu, cv;
    circle->GetCenter(cu, cv);
    if (map.IsRigid()) {
        // Mapping the centre and the ends of both unit axes gives the turned frame, the shift
        // cancelling in the differences. Both axes are passed on, so a mirroring map yields a
        // circle that turns the other way and the angles keep their range [low, high].
        const gp_Pnt2d centre = map.Map(cu, cv), xEnd = map.Map(cu + 1, cv), yEnd = map.Map(cu, cv + 1);
      return new Geom2d_Circle(gp_Ax22d(centre, gp_Dir2d(xEnd.XY() - centre.XY()), gp_Dir2d(yEnd.XY() - centre.XY())),
                               circle->GetRadius());
    }
    // Under any other map the circle becomes an ellipse. The arc is cut to its range in our
    // parameters first, made a spline, and then its poles are mapped, which gives the mapped arc
    // without fitting points.
    Handle(Geom2d_Curve) arc = new Geom2d_TrimmedCurve(
        new Geom2d_Circle(gp_Ax22d(gp_Pnt2d(cu, cv), gp_Dir2d(1, 0), gp_Dir2d(0, 1)), circle->GetRadius()), low, high);
    return transformed(Geom2dConvert::CurveToBSplineCurve(arc));
  }
  if (auto* nurbs = dynamic_cast<ZYLPNurbs*>(pcurve)) {
    TColStd_Array1OfReal knots(1, 1);
    TColStd_Array1OfInteger mults(1, 1);
    Knots(nurbs->GetKnotVector(), knots, mults);
    const int32_t count = nurbs->GetNumberOfControlPoints();
    TColgp_Array1OfPnt2d poles(1, count);
    TColStd_Array1OfReal weights(1, count);
    for (int32_t i = 1; i <= count; ++i) {
      const ZYLMathPoint2D p = nurbs->GetControlPoint(i);
      poles(i) = map.Map(p.GetX(), p.GetY());
      // The poles can be mapped with their weights untouched because the map is affine. The 1.0
      // merely fills the array: the form without weights is built when the p-curve is not
      // rational.
      weights(i) = nurbs->IsRational() ? nurbs->GetWeight(i) : 1.0;
    }
    const int degree = nurbs->GetKnotVector().GetDegree();
    Handle(Geom2d_BSplineCurve) spline = nurbs->IsRational()
                                             ? new Geom2d_BSplineCurve(poles, weights, knots, mults, degree)
                                             : new Geom2d_BSplineCurve(poles, knots, mults, degree);
    // Unclamped ends clamped on the same parameters, as for surfaces.
    if (mults(mults.Lower()) <= degree || mults(mults.Upper()) <= degree)
      spline->Segment(spline->FirstParameter(), spline->LastParameter());
    return spline;
  }
  // A null curve, here or from a fit that is not done below, tells the caller that there is no
  // conversion; Use turns it into an error.
  if (!pcurve || !(high > low)) return {};
  // Another p-curve: points of it, interpolated.
  TColgp_Array1OfPnt2d points(1, ApproximationSamples);
  TColStd_Array1OfReal params(1, ApproximationSamples);
  for (int i = 1; i <= ApproximationSamples; ++i) {
    const double t = low + (high - low) * (i - 1) / (ApproximationSamples - 1);
    ZYLPCrvDerivs d;
    pcurve->EvalParamAt(t, d);
    points(i) = map.Map(d.u, d.v);
    params(i) = t;
  }
  // The parameters of the samples are handed to the fit, so that the spline runs over t itself and
  // the range set at the top still holds. The tolerance is in surface parameters, not in length.
  Geom2dAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, 1e-9);
  if (!fit.IsDone()) return {};
  return Handle(Geom2d_Curve)(fit.Curve());
}

// What Collect learns of one face and BuildEdge and BuildFace read later: our surface, its Open
// CASCADE counterpart with the parameter map between them, and the loops in walking order as edges
// with the orientation of each use.
struct FaceData {
  ZYLCXFace* face = nullptr;
  ZYLSurface* ours = nullptr;
  Handle(Geom_Surface) surface;
  Affine map;
  std::vector<std::vector<std::pair<ZYLCXEdge*, short>>> loops;
  // True when the loop of largest area runs clockwise in Open CASCADE's parameters. BuildFace then
  // reverses wires and face, and BuildEdge exchanges the two curves of a seam.
  bool flip = false;
};

// The 2D curve of one edge use in Open CASCADE's parameters. It runs from the edge's start vertex
// at first to its end vertex at last, with first below last, whichever way the loop walks the
// edge; the orientation is kept in the key of the map instead.
struct UseCurve {
  Handle(Geom2d_Curve) curve;
  double first = 0;
  double last = 0;
};

}  // namespace

// Holds the working state of both directions. The entries stay as long as the converter does, so a
// cell that ToShape has met before comes back as the same shape rather than a copy.
struct ZYLOccShapeConverter::Impl {
  ZYLGeoFactory* factory = nullptr;
  // ToShape's record.
  std::map<ZYLCXFace*, FaceData> data;
  // Faces that share an edge of ours must get the very same Open CASCADE edge from here, and edges
  // the same vertex from the next map. Equal copies would leave the shells open.
  std::map<ZYLCXEdge*, TopoDS_Edge> edges;
  std::map<ZYLCXVertex*, TopoDS_Vertex> vertices;
  // The edge comes first in the key, so all uses of an edge are neighbours and BuildEdge can walk
  // them. A seam has two entries for one face, with orientations 1 and -1.
  std::map<std::tuple<ZYLCXEdge*, ZYLCXFace*, short>, UseCurve> uses;
  std::map<ZYLCXFace*, TopoDS_Face> faces;
  // The hasher compares with IsSame, which ignores orientation: a face or edge met reversed in
  // some shell still finds its cell.
  NCollection_DataMap<TopoDS_Shape, ZYLCell*, TopTools_ShapeMapHasher> sources;
  std::map<ZYLCell*, TopoDS_Shape> shapes;
  // ToBody's record.
  NCollection_DataMap<TopoDS_Shape, ZYLCell*, TopTools_ShapeMapHasher> built;

  // Without a factory the general resolution stands in, so ToShape and ToSurface work without one;
  // ToBody refuses to.
  double Resolution() const { return factory ? factory->GetResolution() : ZYLGeoResolution; }

  // Records both directions at once so that ShapeOf and SourceCellOf agree. It is called for
  // vertices, edges and faces; shells, solids and wires get no entry.
  void Note(ZYLCXCell* cell, const TopoDS_Shape& shape) {
    ZYLCell* itf = cell->GetCellInterface();
    shapes[itf] = shape;
    sources.Bind(shape, itf);
  }

  // ------------------------------------------------------------------ to shape
  TopoDS_Vertex Vertex(ZYLCXVertex* vertex) {
    auto found = vertices.find(vertex);
    if (found != vertices.end()) return found->second;
    ZYLMathPoint point;
    vertex->EstimateCenter(point);
    TopoDS_Vertex occ;
    BRep_Builder().MakeVertex(occ, Pnt(point), StartTolerance);
    vertices.emplace(vertex, occ);
    Note(vertex, occ);
    return occ;
  }

  // Fills the curve of one use so that it keeps the direction promised by UseCurve. The surface
  // and the map of the face must be there already, which is why Collect sets them before walking
  // the loops.
  void Use(FaceData& face, ZYLCXEdge* edge, short side, UseCurve& use) {
    short orientation = 2;
    ZYLCrvParam start, end;
    ZYLPCurve* pcurve = edge->GetGeometryOnFace(face.face, side, &orientation, &start, &end);
    if (!pcurve) {
      // A use without p-curve on a plane: its 3D curve projected.
      auto plane = Handle(Geom_Plane)::DownCast(face.surface);
      // On a plane the projection of the 3D curve gives the p-curve directly; on other surfaces
      // the use is refused. The samples below include both ends of the edge and make sure that it
      // lies within the resolution of the plane, since projecting would otherwise hide a gap.
      if (plane.IsNull()) ZYLTopOpBadInput(ConverterName, "an edge use without p-curve off a plane");
      Handle(Geom_Curve) curve3d;
      Curve3d(edge, curve3d, use.first, use.last);
      const gp_Pln onPlane = plane->Pln();
      for (int i = 0; i < LoopSamples; ++i) {
        const double t = use.first + (use.last - use.first) * i / (LoopSamples - 1);
        if (onPlane.Distance(curve3d->Value(t)) > Resolution())
          ZYLTopOpBadInput(ConverterName, "an edge that does not lie on its plane");
      }
      use.curve = GeomProjLib::Curve2d(curve3d, use.first, use.last, plane);
      if (use.curve.IsNull()) Failed("an edge Open CASCADE cannot project onto its plane");
      return;
    }
    double s = start.GetParam(), e = end.GetParam();
    // With two different vertices the positions decide: both ends of the p-curve are evaluated on
    // our surface, and the one nearer to the start vertex becomes s. This does not depend on the
    // reported orientation.
    if (edge->GetStartVertex() != edge->GetEndVertex()) {
      ZYLMathPoint from;
      edge->GetStartVertex()->EstimateCenter(from);
      ZYLPCrvDerivs d;
      pcurve->EvalParamAt(s, d);
      const ZYLMathPoint atS = face.ours->EvalPointAt(d.u, d.v);
      pcurve->EvalParamAt(e, d);
      const ZYLMathPoint atE = face.ours->EvalPointAt(d.u, d.v);
      if ((atS - from).Norm() > (atE - from).Norm()) std::swap(s, e);
    } else if ((orientation == 1) != (s < e)) {
      // A closed edge has one vertex, so positions tell nothing and the reported orientation
      // decides. For s = 0, e = 6 and orientation -1 the two are exchanged, and the curve is taken
      // backwards below.
      std::swap(s, e);
    }
    const bool along = s < e;
    double first = 0, last = 0;
    use.curve = PCurveOf(pcurve, face.map, along ? s : e, along ? e : s, first, last);
    if (use.curve.IsNull()) Failed("a p-curve Open CASCADE cannot approximate");
    if (along) {
      use.first = first, use.last = last;
    } else {
      // When the start vertex lies at the higher parameter the curve is reversed. The parameters
      // are asked of the curve before it is replaced, and the old last gives the new first. For a
      // circle over [1, 3], whose reversed parameter is 2 pi - t, the range becomes [2 pi - 3, 2
      // pi - 1].
      use.first = use.curve->ReversedParameter(last);
      use.last = use.curve->ReversedParameter(first);
      use.curve = use.curve->Reversed();
    }
  }

  // Reads one face: its surface, the curve of each edge use, and the sense of its loops. ToShape
  // calls it once for a face, before any edge is built, because an edge needs its curves on all
  // the faces around it.
  void Collect(ZYLCXFace* face) {
    FaceData& d = data[face];
    d.face = face;
    short geometry = 1;
    d.ours = face->GetSurface(&geometry);
    // The share of the resolution leaves room for the deviation that the edge curves add on top of
    // that of the surface.
    d.surface = d.ours ? SurfaceOf(d.ours, d.map, Resolution() * ApproximationShare) : nullptr;
    if (d.surface.IsNull()) ZYLTopOpBadInput(ConverterName, "a face without surface");
    const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
    double largest = 0;
    for (int32_t k = 0; k < domains.Size(); ++k) {
      ZYLCXEdgeDomain* loop = domains[k] ? domains[k]->CastToLoop() : nullptr;
      if (!loop) continue;
      std::vector<std::pair<ZYLCXEdge*, short>> inLoop;
      std::vector<gp_Pnt2d> walk;
      for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
        short orientation = 0;
        ZYLCXCell* cell = loop->GetCell(rank, &orientation);
        ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
        if (!edge || (orientation != 1 && orientation != -1)) ZYLTopOpBadInput(ConverterName, "a loop use that is no edge");
        inLoop.push_back({edge, orientation});
        UseCurve use;
        Use(d, edge, orientation, use);
        uses[{edge, face, orientation}] = use;
        // Walks the use in the direction of the loop, from last down to first when the orientation
        // is -1. The ratio stops at 15/16: the end point is the start of the next use and would be
        // counted twice.
        for (int s = 0; s < LoopSamples; ++s) {
          const double ratio = static_cast<double>(s) / LoopSamples;
          const double t =
              orientation == 1 ? use.first + ratio * (use.last - use.first) : use.last - ratio * (use.last - use.first);
          walk.push_back(use.curve->Value(t));
        }
      }
      // Twice the signed area of the sampled polygon. For the corners (0, 0), (1, 0), (1, 1), (0,
      // 1) the terms are 0, 1, 1, 0 and the sum is 2; walked backwards it is -2.
      double area = 0;
      for (size_t s = 0; s < walk.size(); ++s) {
        const gp_Pnt2d& a = walk[s];
        const gp_Pnt2d& b = walk[(s + 1) % walk.size()];
        area += a.X() * b.Y() - b.X() * a.Y();
      }
      // The loop with the largest absolute area is taken as the outer one and gives the sense of
      // the face. Holes turn against it and must not decide.
      if (std::abs(area) > std::abs(largest)) largest = area;
      d.loops.push_back(std::move(inLoop));
    }
    d.flip = largest < 0;
  }

  // Builds an edge from its p-curves on all faces around it, derives or sets the 3D curve, and
  // records it for the faces to come. It reads the uses Collect has stored, so it must not run
  // before all faces are collected.
  void BuildEdge(ZYLCXEdge* edge) {
    // The uses of an edge lie together in the ordered map.
    std::map<ZYLCXFace*, std::vector<short>> onFaces;
    // The key with a null face and the lowest short stands before the edge's own uses, so the walk
    // starts at the first of them and stops at the first entry of another edge.
    for (auto it = uses.lower_bound({edge, nullptr, std::numeric_limits<short>::min()});
         it != uses.end() && std::get<0>(it->first) == edge; ++it)
      onFaces[std::get<1>(it->first)].push_back(std::get<2>(it->first));
    BRep_Builder builder;
    TopoDS_Edge occ;
    builder.MakeEdge(occ);
    const TopLoc_Location here;
    // A straight edge whose uses are straight too is a line of [0, length]
    // with its uses laid over the same range: Open CASCADE's fillets and
    // chamfers between planes are exact only along lines.
    gp_Pnt origin;
    gp_Vec along;
    const bool straight = Straight(edge, onFaces, origin, along);
    const double length = along.Magnitude();
    const auto onLine = [&](const UseCurve& use) {
      // Curves of an edge that is not straight keep their ranges. For a straight one each 2D curve
      // is laid anew between its two ends over [0, length], so that equal parameters mean equal
      // points on the 3D line and on every face.
      if (!straight) return use;
      TColgp_Array1OfPnt2d poles(1, 2);
      poles(1) = use.curve->Value(use.first), poles(2) = use.curve->Value(use.last);
      TColStd_Array1OfReal knots(1, 2);
      knots(1) = 0, knots(2) = length;
      TColStd_Array1OfInteger mults(1, 2);
      mults(1) = mults(2) = 2;
      return UseCurve{new Geom2d_BSplineCurve(poles, knots, mults, 1), 0, length};
    };
    bool first = true;
    for (const auto& [face, sides] : onFaces) {
      FaceData& d = data[face];
      UseCurve ranged;
      if (sides.size() == 2) {
        // Two orientations on one face make a seam, which needs both curves in a single call: the
        // first for the edge taken forward in the face, the second for it reversed. BuildFace
        // turns the wires of a flipped face, so the order is exchanged there.
        const short forward = d.flip ? -1 : 1;
        const UseCurve a = onLine(uses[{edge, face, forward}]);
        const UseCurve b = onLine(uses[{edge, face, static_cast<short>(-forward)}]);
        builder.UpdateEdge(occ, a.curve, b.curve, d.surface, here, StartTolerance);
        ranged = a;
      } else {
        const UseCurve a = onLine(uses[{edge, face, sides[0]}]);
        builder.UpdateEdge(occ, a.curve, d.surface, here, StartTolerance);
        ranged = a;
      }
      // This form of Range sets the range of all curves of the edge, the one below that of the
      // given surface. It is therefore done for the first face and not repeated, since it would
      // overwrite the ranges already set.
      if (first) builder.Range(occ, ranged.first, ranged.last);
      builder.Range(occ, d.surface, here, ranged.first, ranged.last);
      first = false;
    }
    // In Open CASCADE the forward vertex lies at the first parameter and the reversed one at the
    // last, which fits the direction of the use curves. A closed edge gets the same vertex twice.
    builder.Add(occ, Vertex(edge->GetStartVertex()).Oriented(TopAbs_FORWARD));
    builder.Add(occ, Vertex(edge->GetEndVertex()).Oriented(TopAbs_REVERSED));
    if (straight) {
      builder.UpdateEdge(occ, new Geom_Line(origin, gp_Dir(along)), here, StartTolerance);
      // The last argument limits the range to the 3D curve; the p-curves were given theirs in the
      // loop.
      builder.Range(occ, 0, length, true);
    } else {
      BRepLib::BuildCurve3d(occ, StartTolerance);
    }
    // A new edge claims to have equal ranges and parameters, and BRepLib::SameParameter passes
    // over edges that claim so. Clearing both flags makes it compare the curves and raise the
    // tolerance where they deviate.
    builder.SameRange(occ, false);
    builder.SameParameter(occ, false);
    BRepLib::SameParameter(occ, StartTolerance);
    edges[edge] = occ;
    Note(edge, occ);
  }

  // Whether the edge is straight: between two vertices apart, each use a
  // straight segment of a surface that keeps it straight (a plane, or a
  // generator of a cylinder or cone) whose ends lie on the vertices. Then
  // origin is its start and along runs to its end.
  bool Straight(ZYLCXEdge* edge, const std::map<ZYLCXFace*, std::vector<short>>& onFaces, gp_Pnt& origin,
                gp_Vec& along) {
    if (edge->GetStartVertex() == edge->GetEndVertex()) return false;
    ZYLMathPoint from, to;
    edge->GetStartVertex()->EstimateCenter(from);
    edge->GetEndVertex()->EstimateCenter(to);
    origin = Pnt(from);
    along = gp_Vec(origin, Pnt(to));
    // A distance within the resolution gives no dependable direction for the line, so such an edge
    // takes the general way.
    if (along.Magnitude() <= Resolution()) return false;
    for (const auto& [face, sides] : onFaces) {
      const FaceData& d = data.at(face);
      const GeomAbs_SurfaceType kind = GeomAdaptor_Surface(d.surface).GetType();
      if (kind != GeomAbs_Plane && kind != GeomAbs_Cylinder && kind != GeomAbs_Cone) return false;
      for (const short side : sides) {
        const UseCurve& use = uses.at({edge, face, side});
        // A use counts as straight when its curve has degree 1 and two poles, the form PCurveOf
        // gives to lines. Arcs and curves of higher degree make the whole edge take the general
        // way, even if they happen to look straight.
        auto spline = Handle(Geom2d_BSplineCurve)::DownCast(use.curve);
        if (spline.IsNull() || spline->Degree() != 1 || spline->NbPoles() != 2) return false;
        const gp_Pnt2d a = use.curve->Value(use.first), b = use.curve->Value(use.last);
        // Along a generator only, off a plane.
        if (kind != GeomAbs_Plane && std::abs(a.X() - b.X()) > 1e-12) return false;
        // The first end must meet the start vertex and the last the end vertex, which relies on
        // the direction kept by UseCurve. The bound is a tenth of the resolution because the line
        // is drawn between the vertices and not through the p-curves.
        const double tolerance = Resolution() * ApproximationShare;
        if (d.surface->Value(a.X(), a.Y()).Distance(origin) > tolerance ||
            d.surface->Value(b.X(), b.Y()).Distance(Pnt(to)) > tolerance)
          return false;
      }
    }
    return true;
  }

  // Bridges a gap in the parameters where the surface shrinks to a point, such as the pole of a
  // sphere or the apex of a cone. The edge has a 2D line but no 3D curve, and the same vertex at
  // both ends. The points a and b must differ, or the direction would raise. From (0, v) to (2 pi,
  // v) its range is [0, 2 pi].
  TopoDS_Edge Degenerated(const FaceData& d, const gp_Pnt2d& a, const gp_Pnt2d& b, ZYLCXVertex* vertex) {
    BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge);
    Handle(Geom2d_Curve) line = new Geom2d_Line(a, gp_Dir2d(b.XY() - a.XY()));
    builder.UpdateEdge(edge, line, d.surface, TopLoc_Location(), StartTolerance);
    builder.Range(edge, 0, a.Distance(b));
    builder.Degenerated(edge, true);
    const TopoDS_Vertex pole = Vertex(vertex);
    builder.Add(edge, pole.Oriented(TopAbs_FORWARD));
    builder.Add(edge, pole.Oriented(TopAbs_REVERSED));
    return edge;
  }

  // Puts the wires on the surface from the recorded loops. It needs the edges of all these loops
  // in the map, so ToShape builds every edge first.
  TopoDS_Face BuildFace(const FaceData& d) {
    BRep_Builder builder;
    TopoDS_Face face;
    builder.MakeFace(face, d.surface, StartTolerance);
    for (const auto& inLoop : d.loops) {
      TopoDS_Wire wire;
      builder.MakeWire(wire);
      for (size_t k = 0; k < inLoop.size(); ++k) {
        const auto& [edge, orientation] = inLoop[k];
        builder.Add(wire, edges[edge].Oriented(orientation == 1 ? TopAbs_FORWARD : TopAbs_REVERSED));
        const auto& [next, nextOrientation] = inLoop[(k + 1) % inLoop.size()];
        const UseCurve& here = uses.at({edge, d.face, orientation});
        const UseCurve& there = uses.at({next, d.face, nextOrientation});
        // The end of this use and the start of the next are compared in the parameters. They share
        // a vertex in space, so a distance left here means a degenerated edge is needed. In a loop
        // of one edge, next is the edge itself.
        const gp_Pnt2d to = here.curve->Value(orientation == 1 ? here.last : here.first);
        const gp_Pnt2d from = there.curve->Value(nextOrientation == 1 ? there.first : there.last);
        if (to.Distance(from) > StartTolerance)
          builder.Add(wire, Degenerated(d, to, from, orientation == 1 ? edge->GetEndVertex() : edge->GetStartVertex()));
      }
      wire.Closed(true);
      // A flipped face has its wires reversed here, so that the outer one runs anticlockwise in
      // the parameters, and the whole face reversed below. The two turns cancel, and each edge
      // ends up with the orientation it has in our loop.
      builder.Add(face, d.flip ? wire.Reversed() : wire);
    }
    TopoDS_Face result = d.flip ? TopoDS::Face(face.Reversed()) : face;
    Note(d.face, result);
    return result;
  }

  // A shell of ours as an Open CASCADE shell; the face uses pointing out
  // of its material when outwards is 1.
  TopoDS_Shell Shell(ZYLCXShell* ours, short outwards) {
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (int32_t rank = 1; rank <= ours->GetNbFaces(); ++rank) {
      short inShell = 1;
      auto* face = dynamic_cast<ZYLCXFace*>(ours->GetCell(rank, &inShell));
      const TopoDS_Face& occ = faces[face];
      // The two signs multiply: a face used with -1 in a shell that itself is turned (-1) gives 1
      // and stays as built. Other products of -1 take the reversed face, which shares its geometry
      // with the original.
      builder.Add(shell, inShell * outwards == 1 ? occ : TopoDS::Face(occ.Reversed()));
    }
    // Whether the shell is closed is read off its edges. This works because neighbouring faces
    // hold the same edge objects from the map.
    shell.Closed(BRep_Tool::IsClosed(shell));
    return shell;
  }

  // The edge's 3D curve running from its start vertex at first to its end
  // vertex at last (first < last).
  void Curve3d(ZYLCXEdge* edge, Handle(Geom_Curve)& curve3d, double& first, double& last) {
    short orientation = 1;
    ZYLEdgeCurve* edgeCurve = edge->GetCurve(&orientation);
    ZYLCurve* curve = edgeCurve ? edgeCurve->GetCurve(1) : nullptr;
    if (!curve) ZYLTopOpBadInput(ConverterName, "an edge without curve");
    ZYLCrvParam e0, e1, c0, c1;
    edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
    // The edge knows its ends as parameters of the edge curve, which may join several curves; both
    // are translated to parameters of its first curve before the geometry is read.
    edgeCurve->GetParamOnCurve(e0, curve, c0);
    edgeCurve->GetParamOnCurve(e1, curve, c1);
    const double t0 = c0.GetParam(), t1 = c1.GetParam();
    ZYLMathPoint from, to;
    edge->GetStartVertex()->EstimateCenter(from);
    edge->GetEndVertex()->EstimateCenter(to);
    auto* circle = dynamic_cast<ZYLCircle*>(curve);
    // The line is drawn through the vertices and not taken from our curve, so its parameter is the
    // length from the start: vertices 5 apart give the range [0, 5].
    if (dynamic_cast<ZYLLine*>(curve) && (to - from).Norm() > 0) {
      curve3d = new Geom_Line(Pnt(from), Dir(to - from));
      first = 0, last = (to - from).Norm();
    } else if (circle && std::abs(circle->GetAxisX().Norm() - 1) < 1e-12 &&
               std::abs(circle->GetAxisY().Norm() - 1) < 1e-12 && t0 != t1) {
      // Circles whose axis vectors are not of unit length do not come here but to the sampled fit
      // below, as the parameter and size of theirs cannot be passed on as they are.
      Handle(Geom_Curve) c = new Geom_Circle(
          gp_Ax2(Pnt(circle->GetCenter()), Dir(circle->GetNormal()), Dir(circle->GetAxisX())), circle->GetRadius());
      if (t0 < t1) {
        curve3d = c, first = t0, last = t1;
      } else {
        // An arc running down in its parameter is reversed so that first stays below last: t0 = 3
        // and t1 = 1 become 2 pi - 3 and 2 pi - 1, about 3.28 and 5.28.
        curve3d = c->Reversed(), first = c->ReversedParameter(t0), last = c->ReversedParameter(t1);
      }
    } else {
      TColgp_Array1OfPnt points(1, ApproximationSamples);
      // The step is negative when t1 lies below t0, so point 1 is at the start vertex either way
      // and the fitted curve needs no reversal.
      for (int i = 1; i <= ApproximationSamples; ++i)
        points(i) = Pnt(curve->Eval(ZYLCrvParam(t0 + (t1 - t0) * (i - 1) / (ApproximationSamples - 1))));
      GeomAPI_PointsToBSpline fit(points, 3, 8, GeomAbs_C2, Resolution() * ApproximationShare);
      if (!fit.IsDone()) Failed("a curve Open CASCADE cannot approximate");
      curve3d = fit.Curve();
      first = curve3d->FirstParameter(), last = curve3d->LastParameter();
    }
  }

  // An edge of a wire from its 3D curve.
  TopoDS_Edge WireEdge(ZYLCXEdge* edge) {
    // An edge that also bounds a face was built from its p-curves and is used again, so that wire
    // and face stay joined. The others are made from the 3D curve with the shared vertices.
    if (auto found = edges.find(edge); found != edges.end()) return found->second;
    Handle(Geom_Curve) curve;
    double first = 0, last = 0;
    Curve3d(edge, curve, first, last);
    const TopoDS_Edge occ =
        BRepBuilderAPI_MakeEdge(curve, Vertex(edge->GetStartVertex()), Vertex(edge->GetEndVertex()), first, last).Edge();
    edges[edge] = occ;
    Note(edge, occ);
    return occ;
  }

  // Runs in fixed stages: list the shells and wires, collect all faces, build all edges, build all
  // faces, then assemble. Each stage reads what the one before left in the maps.
  TopoDS_Shape ToShape(ZYLBody* body) {
    auto* cx = CellImpl<ZYLCXBody>(body);
    if (!cx) ZYLTopOpBadInput(ConverterName, "no body");
    // Shells by volume, then the body's own shells and wires.
    std::vector<std::vector<ZYLCXShell*>> solids;
    std::vector<ZYLCXShell*> skins;
    std::vector<ZYLCXEdgeDomain*> wires;
    ZYLListPtrZYLCell volumes;
    body->GetAllCells(volumes, 3);
    for (int v = 1; v <= volumes.Size(); ++v) {
      auto* volume = dynamic_cast<ZYLCXVolume*>(volumes[v]->GetImpl());
      solids.emplace_back();
      const ZYLCXLocatedDomains& domains = volume->GetDomainsOrNone();
      for (int32_t k = 0; k < domains.Size(); ++k)
        if (ZYLCXShell* shell = domains[k] ? domains[k]->CastToShell() : nullptr) solids.back().push_back(shell);
    }
    for (int32_t i = 1; i <= cx->GetNbDomains(); ++i) {
      ZYLCXDomain* domain = cx->GetDomainImpl(i);
      if (!domain) continue;
      if (ZYLCXShell* shell = domain->CastToShell()) skins.push_back(shell);
      if (auto* wire = dynamic_cast<ZYLCXEdgeDomain*>(domain); wire && wire->IsWire()) wires.push_back(wire);
    }
    std::vector<ZYLCXShell*> all;
    for (const auto& inVolume : solids) all.insert(all.end(), inVolume.begin(), inVolume.end());
    all.insert(all.end(), skins.begin(), skins.end());
    for (ZYLCXShell* shell : all)
      for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
        auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(rank));
        if (!face) ZYLTopOpBadInput(ConverterName, "a shell use that is no face");
        // A face between two volumes is met in two shells and collected once, so both solids share
        // one Open CASCADE face.
        if (!data.count(face)) Collect(face);
      }
    for (auto& [key, use] : uses)
      if (!edges.count(std::get<0>(key))) BuildEdge(std::get<0>(key));
    for (auto& [face, d] : data)
      if (!faces.count(face)) faces[face] = BuildFace(d);
    BRep_Builder builder;
    std::vector<TopoDS_Shape> parts;
    for (const auto& inVolume : solids) {
      const auto make = [&](short iTurn) {
        TopoDS_Solid solid;
        builder.MakeSolid(solid);
        for (ZYLCXShell* ours : inVolume) {
          const ZYLSubdBoolean oriented = ours->GetOriVsFederator();
          // A shell that has an orientation against its volume, whichever of the two it is, has
          // its face uses turned; any other state leaves them as they stand. iTurn reverses the
          // whole choice for the second attempt.
          builder.Add(solid, Shell(ours, static_cast<short>(iTurn * ((oriented == ZYLSubdTrue || oriented == ZYLSubdFalse) ? -1 : 1))));
        }
        // Works out whether the closed solid encloses its material or the space outside, and
        // reverses the solid in the second case. The orientation checked after make(1) is this
        // answer.
        BRepLib::OrientClosedSolid(solid);
        return solid;
      };
      TopoDS_Solid solid = make(1);
      // A shell read back keeps no orientation against its volume: its
      // faces are turned, not the solid.
      if (solid.Orientation() == TopAbs_REVERSED) solid = make(-1);
      parts.push_back(solid);
    }
    for (ZYLCXShell* ours : skins) parts.push_back(Shell(ours, 1));
    for (ZYLCXEdgeDomain* ours : wires) {
      TopoDS_Wire wire;
      builder.MakeWire(wire);
      for (int32_t rank = 1; rank <= ours->GetNbCellUses(); ++rank) {
        short orientation = 1;
        ZYLCXCell* cell = ours->GetCell(rank, &orientation);
        ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
        if (!edge) ZYLTopOpBadInput(ConverterName, "a wire use that is no edge");
        builder.Add(wire, WireEdge(edge).Oriented(orientation == -1 ? TopAbs_REVERSED : TopAbs_FORWARD));
      }
      parts.push_back(wire);
    }
    if (parts.empty()) ZYLTopOpBadInput(ConverterName, "a body without volume, shell or wire");
    if (parts.size() == 1) {
      // Vertices and faces started from the same tolerance, while SameParameter may have raised
      // that of edges. This raises the vertices so that they cover their edges again. A single
      // part is handed back as it is, not wrapped in a compound.
      BRepLib::UpdateTolerances(parts.front());
      return parts.front();
    }
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& part : parts) builder.Add(compound, part);
    BRepLib::UpdateTolerances(compound);
    return compound;
  }

  // ------------------------------------------------------------------ to body
  struct SurfaceOfFace {
    ZYLSurface* ours = nullptr;
    // Open CASCADE's parameters to ours: (u, v) -> (u, scale v).
    double vScale = 1;
    // Tells PCurve that both parameters are lengths at right angles, so that a 2D circle can stay
    // a circle. On other surfaces it is approximated.
    bool plane = false;
  };

  ZYLSurface* BSplineSurface(const Handle(Geom_BSplineSurface)& spline) {
    // The surface may be shared with the shape, and removing the periodicity changes it in place,
    // so the work is done on a copy.
    Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
    if (s->IsUPeriodic()) s->SetUNotPeriodic();
    if (s->IsVPeriodic()) s->SetVNotPeriodic();
    TColStd_Array1OfReal uk(1, s->NbUKnots()), vk(1, s->NbVKnots());
    TColStd_Array1OfInteger um(1, s->NbUKnots()), vm(1, s->NbVKnots());
    s->UKnots(uk);
    s->VKnots(vk);
    s->UMultiplicities(um);
    s->VMultiplicities(vm);
    std::vector<ZYLMathPoint> poles;
    std::vector<double> weights;
    // One rational direction is enough to require weights for all poles. Otherwise the list stays
    // empty.
    const bool rational = s->IsURational() || s->IsVRational();
    for (int i = 1; i <= s->NbUPoles(); ++i)
      for (int j = 1; j <= s->NbVPoles(); ++j) {
        // The poles go out with v running fastest: pole (i, j) lands at (i - 1) * NbVPoles + j -
        // 1. With 3 poles along v, pole (2, 1) has index 3.
        poles.push_back(Point(s->Pole(i, j)));
        if (rational) weights.push_back(s->Weight(i, j));
      }
    return factory->CreateNurbsSurface(KnotsOf(s->UDegree(), uk, um), KnotsOf(s->VDegree(), vk, vm), poles, weights);
  }

  // Makes our surface from that of a face, with limits taken from the part the face covers. The
  // trimmed wrappers are peeled off first, since the casts below ask for the basis type; trimming
  // does not change the parameters.
  SurfaceOfFace Surface(const TopoDS_Face& face) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    while (auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface)) surface = trimmed->BasisSurface();
    SurfaceOfFace result;
    // Limits of a surface of revolution: the face's parameter box, one
    // whole turn where the face turns round (closure), a margin elsewhere.
    const auto bounds = [&](bool closedV, double vScale) {
      double u0, u1, v0, v1;
      BRepTools::UVBounds(face, u0, u1, v0, v1);
      const double turn = 2 * ZYLPI, margin = 1e-9;
      // A face that goes all the way round gets exactly one turn, as a margin would make the range
      // overlap itself. A range such as [0, 1] is widened by 1e-9 at both ends, so that curves on
      // the border stay inside.
      if (u1 - u0 > turn - margin) u1 = u0 + turn; else u0 -= margin, u1 += margin;
      if (closedV && v1 - v0 > turn - margin) v1 = v0 + turn; else v0 -= margin, v1 += margin;
      return ZYLSurLimits(u0, v0 * vScale, u1, v1 * vScale);
    };
    const auto frame = [](const gp_Ax3& ax, ZYLMathPoint& o, ZYLMathVector& x, ZYLMathVector& y, ZYLMathVector& z) {
      o = Point(ax.Location()), x = Vector(ax.XDirection()), y = Vector(ax.YDirection()), z = Vector(ax.Direction());
    };
    ZYLMathPoint o;
    ZYLMathVector x, y, z;
    if (auto plane = Handle(Geom_Plane)::DownCast(surface)) {
      frame(plane->Position(), o, x, y, z);
      result.ours = factory->CreatePlane(o, x, y);
      result.plane = true;
    } else if (auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface)) {
      frame(cylinder->Position(), o, x, y, z);
      result.ours = factory->CreateCylinder(o, z, x, y, cylinder->Radius(), bounds(false, 1));
    } else if (auto cone = Handle(Geom_ConicalSurface)::DownCast(surface)) {
      frame(cone->Position(), o, x, y, z);
      // The factory gets a unit axis, so our v is the height, while Open CASCADE's runs along the
      // generator. With a half angle of 60 degrees a v of 6 becomes 3. The same factor goes into
      // vScale, because the p-curves must follow the limits.
      result.ours = factory->CreateCone(o, z, x, y, cone->RefRadius(), cone->SemiAngle(), bounds(false, std::cos(cone->SemiAngle())));
      result.vScale = std::cos(cone->SemiAngle());
    } else if (auto sphere = Handle(Geom_SphericalSurface)::DownCast(surface)) {
      frame(sphere->Position(), o, x, y, z);
      result.ours = factory->CreateSphere(o, z, x, y, sphere->Radius(), bounds(false, 1));
    } else if (auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface)) {
      frame(torus->Position(), o, x, y, z);
      result.ours = factory->CreateTorus(o, z, x, y, torus->MajorRadius(), torus->MinorRadius(), bounds(true, 1));
    } else if (auto spline = Handle(Geom_BSplineSurface)::DownCast(surface)) {
      result.ours = BSplineSurface(spline);
    } else {
      // Any other surface, bounded over the face's parameters, approximated
      // in the same parameters.
      double u0, u1, v0, v1;
      BRepTools::UVBounds(face, u0, u1, v0, v1);
      // The margin grows with the face: for a parameter box of 200 by 10 it is 2e-4. The box is
      // then cut at the surface's own bounds, since a trimmed surface may not reach beyond its
      // basis.
      const double margin = 1e-6 * std::max(1.0, std::max(u1 - u0, v1 - v0));
      double su0, su1, sv0, sv1;
      surface->Bounds(su0, su1, sv0, sv1);
      Handle(Geom_Surface) bounded = new Geom_RectangularTrimmedSurface(
          surface, std::max(su0, u0 - margin), std::min(su1, u1 + margin), std::max(sv0, v0 - margin),
          std::min(sv1, v1 + margin));
      GeomConvert_ApproxSurface approx(bounded, factory->GetResolution() * ApproximationShare, GeomAbs_C1, GeomAbs_C1,
                                       ApproximationDegree, ApproximationDegree, ApproximationSpans, 0);
      if (!approx.HasResult()) Failed("a surface Open CASCADE cannot approximate");
      result.ours = BSplineSurface(approx.Surface());
    }
    return result;
  }

  // Our p-curve for the 2D curve over [f, l], in our parameters; (s, e)
  // the parameters of ours at f and l.
  ZYLPCurve* PCurve(const SurfaceOfFace& surface, const Handle(Geom2d_Curve)& input, double f, double l, double& s,
                    double& e) {
    Handle(Geom2d_Curve) curve = input;
    while (auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    const double k = surface.vScale;
    if (auto line = Handle(Geom2d_Line)::DownCast(curve)) {
      const gp_Pnt2d o = line->Location();
      const gp_Dir2d d = line->Direction();
      s = f, e = l;
      // The line keeps its parameter although its direction is no longer of unit length once v is
      // scaled. With a factor of 0.5, direction (0, 1) and l = 6, the end lies at v = 3 and e is
      // still 6.
      return factory->CreatePLine(surface.ours, ZYLSurParam(o.X(), o.Y() * k), d.X(), d.Y() * k, ZYLCrvLimits(f, l));
    }
    if (auto circle = Handle(Geom2d_Circle)::DownCast(curve); circle && surface.plane) {
      const gp_Ax22d ax = circle->Position();
      // Our p-circle measures its angle from the u axis, Open CASCADE's from the circle's own X
      // axis; phi is the angle between them. If the circle turns clockwise the angle counts down:
      // with phi = 0.5 over [0, 1], s is 0.5 and e is -0.5. ToBody has to deal with s above e,
      // while the limits are given in rising order.
      const double phi = std::atan2(ax.XDirection().Y(), ax.XDirection().X());
      const bool direct = ax.XDirection().Crossed(ax.YDirection()) > 0;
      s = direct ? phi + f : phi - f;
      e = direct ? phi + l : phi - l;
      return factory->CreatePCircle(surface.ours, ZYLSurParam(ax.Location().X(), ax.Location().Y()), circle->Radius(),
                                    ZYLCrvLimits(std::min(s, e), std::max(s, e)));
    }
    Handle(Geom2d_BSplineCurve) spline;
    if (auto b = Handle(Geom2d_BSplineCurve)::DownCast(curve)) {
      // A copy, because the periodicity is removed from the spline below and the original belongs
      // to the shape.
      spline = Handle(Geom2d_BSplineCurve)::DownCast(b->Copy());
    } else {
      // Any other curve (an ellipse where a plane cuts a cylinder, a circle
      // on another surface) is approximated in its own parameter: the
      // edge's other p-curves run on that parameter, and an exact rational
      // conversion would not (its parameter only meets the curve's at the
      // ends and the middle).
      const Handle(Geom2d_Curve) trimmed = new Geom2d_TrimmedCurve(input, f, l);
      Geom2dConvert_ApproxCurve approx(trimmed, factory->GetResolution() * ApproximationShare, GeomAbs_C2,
                                       ApproximationSpans, ApproximationDegree);
      spline = approx.HasResult() ? approx.Curve() : Geom2dConvert::CurveToBSplineCurve(trimmed);
    }
    if (spline->IsPeriodic()) spline->SetNotPeriodic();
    TColStd_Array1OfReal knots(1, spline->NbKnots());
    TColStd_Array1OfInteger mults(1, spline->NbKnots());
    spline->Knots(knots);
    spline->Multiplicities(mults);
    std::vector<ZYLMathPoint2D> poles;
    std::vector<double> weights;
    for (int i = 1; i <= spline->NbPoles(); ++i) {
      // Scaling the v of each pole scales the curve, as with the map on the way out; knots and
      // weights are unaffected.
      poles.emplace_back(spline->Pole(i).X(), spline->Pole(i).Y() * k);
      if (spline->IsRational()) weights.push_back(spline->Weight(i));
    }
    // An approximation or a conversion of another curve may move the ends'
    // parameters: they are found on the spline.
    s = f, e = l;
    if (!Handle(Geom2d_BSplineCurve)::DownCast(curve)) {
      s = spline->FirstParameter(), e = spline->LastParameter();
    }
    return factory->CreatePNurbs(surface.ours, KnotsOf(spline->Degree(), knots, mults), poles, weights,
                                 ZYLCrvLimits(std::min(s, e), std::max(s, e)));
  }

  // Builds the body in stages that depend on each other: vertices, faces with the p-curves of
  // their edge uses, edges made from those p-curves, loops, shells and volumes, then the p-curves
  // attached to the edges. The loops are completed and the domains added at the end.
  ZYLBody* ToBody(const TopoDS_Shape& shape) {
    ZYLBody* body = factory->CreateBody();
    auto* cx = CellImpl<ZYLCXBody>(body);
    if (!cx) ZYLTopOpBadInput(ConverterName, "the factory makes no topological body");
    const auto cellOf = [&](const TopoDS_Shape& s) { return built.IsBound(s) ? built.Find(s) : nullptr; };
    // Vertices.
    TopTools_IndexedMapOfShape vertexMap;
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertexMap);
    for (int i = 1; i <= vertexMap.Extent(); ++i) {
      ZYLCXVertex* vertex = cx->CreateVertexInContainer();
      vertex->SetPoint(factory->CreateCartesianPoint(Point(BRep_Tool::Pnt(TopoDS::Vertex(vertexMap(i))))), 1);
      built.Bind(vertexMap(i), vertex->GetCellInterface());
    }
    // Faces, their surfaces and the uses of their edges.
    struct EdgeUse {
      ZYLCXFace* face;
      short side;  // the orientation of the use against the Open CASCADE edge
      ZYLPCurve* pcurve;
      double s, e;  // our p-curve's parameters at the edge's first and last vertex
    };
    // Keyed by the index of the edge in edgeMap, which counts from 1. The order within a list
    // matters, because its first two uses define the curve of the edge.
    std::map<int, std::vector<EdgeUse>> edgeUses;
    TopTools_IndexedMapOfShape edgeMap;
    TopExp::MapShapes(shape, TopAbs_EDGE, edgeMap);
    struct FaceLoops {
      ZYLFace* face;
      std::vector<std::pair<std::vector<std::pair<int, short>>, short>> loops;  // (edge index, orientation), location
    };
    std::vector<FaceLoops> faceLoops;
    TopTools_IndexedMapOfShape faceMap;
    TopExp::MapShapes(shape, TopAbs_FACE, faceMap);
    std::vector<short> geometryOf(static_cast<size_t>(faceMap.Extent()) + 1, 1);
    // The faces of a solid turned inside out (a negative volume) point in:
    // theirs are taken the other way round.
    TopTools_IndexedMapOfShape inverted;
    for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next()) {
      GProp_GProps props;
      BRepGProp::VolumeProperties(solids.Current(), props);
      // The volume comes out negative when the faces point inwards. Shells and faces outside any
      // solid are not measured and keep their orientation.
      if (props.Mass() < 0) TopExp::MapShapes(solids.Current(), TopAbs_FACE, inverted);
    }
    // True when exactly one of the two holds: the face is reversed, or its solid is inside out. A
    // reversed face of an inverted solid therefore counts as forward. Surface sense, loop order
    // and sides all take the answer from here, so they cannot disagree.
    const auto isReversed = [&](int i) {
      return (faceMap(i).Orientation() == TopAbs_REVERSED) != inverted.Contains(faceMap(i));
    };
    for (int i = 1; i <= faceMap.Extent(); ++i) {
      // The face is read as if forward, so that the orientations of its edges refer to the surface
      // itself. The reversal enters later, with the sign of the surface and the turned loops.
      const TopoDS_Face forward = TopoDS::Face(faceMap(i).Oriented(TopAbs_FORWARD));
      const SurfaceOfFace surface = Surface(forward);
      ZYLFace* face = body->CreateFace();
      auto* cxFace = CellImpl<ZYLCXFace>(face);
      built.Bind(faceMap(i), face);
      FaceLoops record{face, {}};
      cxFace->SetSurface(surface.ours, isReversed(i) ? -1 : 1);
      const TopoDS_Wire outer = BRepTools::OuterWire(forward);
      for (TopExp_Explorer wires(forward, TopAbs_WIRE); wires.More(); wires.Next()) {
        const TopoDS_Wire wire = TopoDS::Wire(wires.Current());
        std::vector<std::pair<int, short>> loop;
        // The explorer gives the edges in the order they connect, which a plain walk over the wire
        // does not promise. The face is passed along so that it can find its way across seams and
        // degenerated edges.
        for (BRepTools_WireExplorer walk(wire, forward); walk.More(); walk.Next()) {
          const TopoDS_Edge& edge = walk.Current();
          // A degenerated edge has no length in space and gets no cell; it is the counterpart of
          // those Degenerated adds on the way out.
          if (BRep_Tool::Degenerated(edge)) continue;
          const int index = edgeMap.FindIndex(edge);
          const short orientation = edge.Orientation() == TopAbs_REVERSED ? -1 : 1;
          double f = 0, l = 0;
          // The edge keeps its orientation in this call, since on a seam it selects which of the
          // two curves is answered. The range comes from the forward direction either way, so s
          // belongs to the edge's first vertex.
          Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, forward, f, l);
          if (curve.IsNull()) ZYLTopOpBadInput(ConverterName, "a face's edge without p-curve");
          EdgeUse use{cxFace, orientation, nullptr, 0, 0};
          use.pcurve = PCurve(surface, curve, f, l, use.s, use.e);
          edgeUses[index].push_back(use);
          loop.push_back({index, orientation});
        }
        // A wire that held nothing but degenerated edges leaves no loop. The location is 1 for the
        // outer wire and -1 for the others.
        if (!loop.empty()) record.loops.push_back({std::move(loop), wire.IsSame(outer) ? short(1) : short(-1)});
      }
      faceLoops.push_back(std::move(record));
    }
    // Edges: one merged curve of the p-curves of their first two uses.
    std::vector<ZYLCXEdge*> ourEdges(static_cast<size_t>(edgeMap.Extent()) + 1, nullptr);
    std::vector<short> flipped(static_cast<size_t>(edgeMap.Extent()) + 1, 1);
    struct Ends {
      ZYLPointOnEdgeCurve* start = nullptr;
      ZYLPointOnEdgeCurve* end = nullptr;
    };
    std::vector<Ends> ends(static_cast<size_t>(edgeMap.Extent()) + 1);
    const double resolution = factory->GetResolution();
    for (int i = 1; i <= edgeMap.Extent(); ++i) {
      const TopoDS_Edge edge = TopoDS::Edge(edgeMap(i).Oriented(TopAbs_FORWARD));
      if (BRep_Tool::Degenerated(edge)) continue;
      auto found = edgeUses.find(i);
      // The curve of an edge is made from p-curves, so an edge that bounds no face has nothing to
      // be made from and is passed over.
      if (found == edgeUses.end()) continue;
      std::vector<EdgeUse>& list = found->second;
      // The first use runs along its p-curve (an arc turning against its
      // plane's parameters runs backwards: the other use leads, or the
      // edge turns round).
      for (size_t k = 1; k < list.size(); ++k)
        if (list[0].s > list[0].e && list[k].s < list[k].e) std::swap(list[0], list[k]);
      // When even the leading use runs backwards, the edge of ours turns round against Open
      // CASCADE's. With s = 0.5 and e = -0.5 the sense is -1, and the edge starts at -0.5, at the
      // other's last vertex. Each later step that uses a side multiplies by this sign.
      const short sense = list[0].s <= list[0].e ? 1 : -1;
      flipped[static_cast<size_t>(i)] = sense;
      const EdgeUse& a = list[0];
      const double s1 = std::min(a.s, a.e), e1 = std::max(a.s, a.e);
      ZYLEdgeCurve* curve = nullptr;
      if (list.size() >= 2) {
        const EdgeUse& b = list[1];
        // The second curve must be given at the same vertices as the first. With sense -1, s1 is
        // the parameter of the first use at the last vertex, so s2 has to be e of the second use.
        // s2 may lie above e2.
        const double s2 = sense == 1 ? b.s : b.e, e2 = sense == 1 ? b.e : b.s;
        // The two p-curves may lie apart by as much as the edge's own tolerance allows, so merging
        // them asks for no more than that.
        const double tolerance = std::max(resolution, BRep_Tool::Tolerance(edge));
        curve = factory->CreateMergedCurve(a.pcurve, ZYLCrvParam(s1), ZYLCrvParam(e1), b.pcurve, ZYLCrvParam(s2),
                                           ZYLCrvParam(e2), tolerance);
      } else {
        curve = factory->CreateSimCurve(a.pcurve);
      }
      ZYLCXEdge* ours = cx->CreateEdgeInContainer();
      TopoDS_Vertex first, last;
      TopExp::Vertices(edge, first, last);
      ZYLCXVertex* from = CellImpl<ZYLCXVertex>(cellOf(first));
      ZYLCXVertex* to = CellImpl<ZYLCXVertex>(cellOf(last));
      // The vertices turn together with the curve, so that the start vertex lies at s1, the lower
      // parameter.
      if (sense == -1) std::swap(from, to);
      ours->SetStartVertex(from);
      ours->SetEndVertex(to);
      ours->SetCurve(curve, 1);
      ends[static_cast<size_t>(i)].start = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(s1));
      ends[static_cast<size_t>(i)].end = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(e1));
      ours->SetVerticesPointsOnEdgeCurve(ends[static_cast<size_t>(i)].start, ends[static_cast<size_t>(i)].end);
      ourEdges[static_cast<size_t>(i)] = ours;
      built.Bind(edgeMap(i), ours->GetCellInterface());
    }
    // Loops: anticlockwise about the face's normal.
    std::vector<ZYLCXLoop*> loops;
    for (int i = 1; i <= faceMap.Extent(); ++i) {
      FaceLoops& record = faceLoops[static_cast<size_t>(i - 1)];
      const bool reversed = isReversed(i);
      geometryOf[static_cast<size_t>(i)] = reversed ? -1 : 1;
      for (auto& [loop, location] : record.loops) {
        ZYLLoop* ourLoop = body->CreateLoop(location);
        const int n = static_cast<int>(loop.size());
        for (int k = 0; k < n; ++k) {
          // About a reversed normal the same loop runs clockwise, so it is walked from its end:
          // three edges are added in the order 2, 1, 0, each with its side negated.
          const auto& [index, orientation] = loop[static_cast<size_t>(reversed ? n - 1 - k : k)];
          ZYLCXEdge* edge = ourEdges[static_cast<size_t>(index)];
          if (!edge) continue;
          // Three signs meet: the use against the Open CASCADE edge, that edge against ours, and
          // the face against its surface. An edge with orientation 1, turned round (-1) in a
          // reversed face (-1), is used with side 1.
          const short side = static_cast<short>(orientation * flipped[static_cast<size_t>(index)] * (reversed ? -1 : 1));
          record.face->AddBoundingCell(edge->GetCellInterface(), side, ourLoop);
        }
        loops.push_back(CellImpl<ZYLCXLoop>(ourLoop));
      }
    }
    // Solids and free shells.
    const auto addShell = [&](const TopoDS_Shape& occShell, ZYLCell* volume) {
      ZYLShell* shell = body->CreateShell(volume ? 1 : 3);
      for (TopExp_Explorer in(occShell, TopAbs_FACE); in.More(); in.Next()) {
        ZYLCell* face = cellOf(in.Current());
        if (!face) continue;
        // A shell of a volume gets its faces through the volume, which thereby becomes bounded by
        // them. A free shell has no such owner and takes the faces directly.
        if (volume) {
          volume->AddBoundingCell(face, 1, shell);
        } else {
          CellImpl<ZYLCXShell>(shell)->AddCellImpl(CellImpl<ZYLCXCell>(face), 1);
        }
      }
      return shell;
    };
    // The flag tells whether the shell belongs to a volume. It decides at the end whether the
    // shell is inverted or added to the body as a domain of its own.
    std::vector<std::pair<ZYLShell*, bool>> shells;
    std::vector<ZYLCell*> volumes;
    for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next()) {
      ZYLCell* volume = body->CreateVolume();
      volumes.push_back(volume);
      for (TopExp_Explorer in(solids.Current(), TopAbs_SHELL); in.More(); in.Next())
        shells.push_back({addShell(in.Current(), volume), true});
    }
    // The third argument makes the explorer skip shells inside solids, which have been handled
    // above. The next loop likewise finds the faces outside any shell and gives each a shell of
    // its own.
    for (TopExp_Explorer free(shape, TopAbs_SHELL, TopAbs_SOLID); free.More(); free.Next())
      shells.push_back({addShell(free.Current(), nullptr), false});
    for (TopExp_Explorer free(shape, TopAbs_FACE, TopAbs_SHELL); free.More(); free.Next()) {
      BRep_Builder builder;
      TopoDS_Shell single;
      builder.MakeShell(single);
      builder.Add(single, free.Current());
      shells.push_back({addShell(single, nullptr), false});
    }
    // The p-curves of every use, then the loops are complete.
    for (auto& [index, list] : edgeUses) {
      ZYLCXEdge* edge = ourEdges[static_cast<size_t>(index)];
      if (!edge) continue;
      const short sense = flipped[static_cast<size_t>(index)];
      for (const EdgeUse& use : list) {
        short faceGeometry = 1;
        use.face->GetSurface(&faceGeometry);
        // Must be the same side the loops got from AddBoundingCell. faceGeometry is the -1 that
        // SetSurface stored for a reversed face, so the three factors are the same as there.
        const short side = static_cast<short>(use.side * sense * faceGeometry);
        // A p-curve may run against the merged curve of the edge. Its own start then lies at the
        // edge's end, and the two points are exchanged.
        const bool against = edge->GetCurve(nullptr)->GetOrientation(use.pcurve) == -1;
        const Ends& e = ends[static_cast<size_t>(index)];
        edge->SetGeometryOnFace(use.face, side, use.pcurve, against ? e.end : e.start, against ? e.start : e.end);
      }
    }
    // The loops are completed after every use has its p-curve, and not when their edges are added,
    // because these are set in the loop just above.
    for (ZYLCXLoop* loop : loops) loop->Done();
    for (auto& [shell, inVolume] : shells) {
      if (inVolume) {
        auto* cxShell = CellImpl<ZYLCXShell>(shell);
        // The faces were added to the volume with side 1. The shell is inverted and marked as
        // oriented against its volume, and ToShape answers such a mark by turning the uses back.
        cxShell->Invert();
        cxShell->SetOriVsFederator(ZYLSubdTrue);
      } else {
        body->AddDomain(shell);
      }
    }
    // All volumes go into one lump, which the body gets as a single domain. A body without solids
    // gets no lump.
    if (!volumes.empty()) {
      ZYLLump* lump = body->CreateLump();
      for (ZYLCell* volume : volumes) lump->AddCell(volume, 1);
      body->AddDomain(lump);
    }
    return body;
  }
};

ZYLOccShapeConverter::ZYLOccShapeConverter(ZYLGeoFactory* iFactory) : _factory(iFactory), _impl(std::make_unique<Impl>()) {
  _impl->factory = iFactory;
}

// Defined here, where Impl is a complete type, as the unique_ptr needs it to delete the object.
ZYLOccShapeConverter::~ZYLOccShapeConverter() = default;

TopoDS_Shape ZYLOccShapeConverter::ToShape(ZYLBody* iBody) {
  // Open CASCADE's exceptions become our Failed error with their message; the errors this
  // converter raises about its input pass through unchanged. Failed does not return, so no value
  // is needed after it.
  try {
    return _impl->ToShape(iBody);
  } catch (const Standard_Failure& failure) {
    Failed(failure.GetMessageString());
  }
}

ZYLBody* ZYLOccShapeConverter::ToBody(const TopoDS_Shape& iShape) {
  // The cells are made by the factory, so one is required here, unlike in ToShape.
  if (!_factory) ZYLTopOpBadInput(ConverterName, "no geometric factory");
  if (iShape.IsNull()) ZYLTopOpBadInput(ConverterName, "an empty shape");
  try {
    return _impl->ToBody(iShape);
  } catch (const Standard_Failure& failure) {
    Failed(failure.GetMessageString());
  }
}

TopoDS_Shape ZYLOccShapeConverter::ShapeOf(ZYLCell* iCell) const {
  // A cell that ToShape did not convert, or one of a kind it does not record, gives a null shape.
  auto found = _impl->shapes.find(iCell);
  return found == _impl->shapes.end() ? TopoDS_Shape() : found->second;
}

ZYLCell* ZYLOccShapeConverter::SourceCellOf(const TopoDS_Shape& iShape) const {
  // Answers for the shapes ToShape made, whatever their orientation, and null for others. A shape
  // an algorithm left untouched is still found here.
  return _impl->sources.IsBound(iShape) ? _impl->sources.Find(iShape) : nullptr;
}

ZYLCell* ZYLOccShapeConverter::BuiltCellOf(const TopoDS_Shape& iShape) const {
  // Answers for the vertices, edges and faces ToBody made cells for, and null for the rest, such
  // as degenerated edges. It has answers once ToBody has run.
  return _impl->built.IsBound(iShape) ? _impl->built.Find(iShape) : nullptr;
}

Handle(Geom_Surface) ZYLOccShapeConverter::ToSurface(ZYLSurface* iSurface) const {
  // The map is needed by the call and then dropped. The surface answered has the same shape as
  // ours, but a point may have other parameters on it, so p-curves of ours cannot be laid on it
  // directly.
  Affine map;
  try {
    return SurfaceOf(iSurface, map, _impl->Resolution() * ApproximationShare);
  } catch (const Standard_Failure& failure) {
    Failed(failure.GetMessageString());
  }
}
