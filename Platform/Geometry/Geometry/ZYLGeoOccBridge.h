// Internal to this library's sources (it includes Open CASCADE headers,
// which callers of the library do not see): the bridge between the
// modeler's curves and surfaces and the geometric library behind them.
//
// ZYLOccCurveAdaptor: a curve of the library seen as an Open CASCADE
//   curve adaptor over its limits (points and derivatives to the third
//   order are the curve's own). It holds the curve by pointer: the object
//   that builds one references the curve for as long as it keeps it.
// ZYLOccBoundedCurve: the Open CASCADE curve of a line, circle, ellipse,
//   NURBS or spline curve over its limits, in the curve's own parameter;
//   null for other kinds.
// ZYLOccEvalSurface: the point and partial derivatives of an Open CASCADE
//   surface evaluator, u and v exchanged when swap is set (a surface of
//   this library whose u is the evaluator's v).
// ZYLOccIntoPeriod: a periodic B-spline's parameter brought by whole
//   periods into its first period before Open CASCADE evaluates it (its
//   own normalisation steps a period at a time: without end, to the eye,
//   for a parameter far out, as a damaged file may hold).
// Failures of Open CASCADE become ZYLKRNError InvalidInput.
#ifndef ZYLGeoOccBridge_h
#define ZYLGeoOccBridge_h

#include <Adaptor3d_Curve.hxx>
#include <GeomEvaluator_Surface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>

#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLNurbsCurve;
class ZYLNurbsSurface;
class ZYLSplineCurve;
struct ZYLSurDerivs;

inline gp_Pnt ZYLToOcc(const ZYLMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
inline gp_Vec ZYLToOcc(const ZYLMathVector& v) { return gp_Vec(v.GetX(), v.GetY(), v.GetZ()); }
inline ZYLMathPoint ZYLFromOcc(const gp_Pnt& p) { return ZYLMathPoint(p.X(), p.Y(), p.Z()); }
inline ZYLMathVector ZYLFromOcc(const gp_Vec& v) { return ZYLMathVector(v.X(), v.Y(), v.Z()); }

inline double ZYLOccIntoPeriod(double t, double first, double last) {
  const double period = last - first;
  if (!(period > 0) || (t >= first && t <= last)) return t;
  double r = std::fmod(t - first, period);
  if (r < 0) r += period;
  return first + r;
}
inline double ZYLOccIntoPeriod(const Geom_BSplineCurve& c, double t) {
  return c.IsPeriodic() ? ZYLOccIntoPeriod(t, c.FirstParameter(), c.LastParameter()) : t;
}
inline void ZYLOccIntoPeriods(const Geom_BSplineSurface& s, double& u, double& v) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  s.Bounds(u0, u1, v0, v1);
  if (s.IsUPeriodic()) u = ZYLOccIntoPeriod(u, u0, u1);
  if (s.IsVPeriodic()) v = ZYLOccIntoPeriod(v, v0, v1);
}

class ZYLOccCurveAdaptor : public Adaptor3d_Curve {
 public:
  explicit ZYLOccCurveAdaptor(const ZYLCurve* curve);
  Handle(Adaptor3d_Curve) ShallowCopy() const override { return new ZYLOccCurveAdaptor(_curve); }
  Standard_Real FirstParameter() const override;
  Standard_Real LastParameter() const override;
  GeomAbs_Shape Continuity() const override { return GeomAbs_C2; }
  Standard_Integer NbIntervals(const GeomAbs_Shape) const override { return 1; }
  void Intervals(TColStd_Array1OfReal& T, const GeomAbs_Shape) const override;
  Standard_Boolean IsClosed() const override { return Standard_False; }
  Standard_Boolean IsPeriodic() const override { return Standard_False; }
  gp_Pnt Value(const Standard_Real U) const override;
  void D0(const Standard_Real U, gp_Pnt& P) const override;
  void D1(const Standard_Real U, gp_Pnt& P, gp_Vec& V) const override;
  void D2(const Standard_Real U, gp_Pnt& P, gp_Vec& V1, gp_Vec& V2) const override;
  void D3(const Standard_Real U, gp_Pnt& P, gp_Vec& V1, gp_Vec& V2, gp_Vec& V3) const override;
  gp_Vec DN(const Standard_Real U, const Standard_Integer N) const override;
  Standard_Real Resolution(const Standard_Real R3d) const override;
  GeomAbs_CurveType GetType() const override { return GeomAbs_OtherCurve; }

 private:
  const ZYLCurve* _curve;
};

// The library's own B-splines behind the modeler's NURBS.
struct ZYLGeoOccAccess {
  static Handle(Geom_BSplineCurve) Curve(const ZYLNurbsCurve& curve);
  static Handle(Geom_BSplineSurface) Surface(const ZYLNurbsSurface& surface);
  static Handle(Geom_BSplineCurve) Spline(const ZYLSplineCurve& curve);
};

Handle(Geom_Curve) ZYLOccBoundedCurve(const ZYLCurve& curve);

void ZYLOccEvalSurface(const GeomEvaluator_Surface& surface, double u, double v, bool swap, int iOrder,
                       ZYLSurDerivs& d);

#endif
