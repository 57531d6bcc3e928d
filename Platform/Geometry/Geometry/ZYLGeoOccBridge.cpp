/*
 * Connects the library's curves and surfaces with Open CASCADE in both directions. The adaptor
 * answers curve queries by calling EvalUpTo on the curve it points to and converting the result,
 * so that curve must stay alive while the adaptor is used. ZYLOccBoundedCurve instead builds an
 * Open CASCADE curve over the limits. ZYLOccEvalSurface evaluates an Open CASCADE surface and
 * stores the result in the library's derivative structure. The two free functions turn
 * Standard_Failure into ZYLKRNError InvalidInput.
 */
#include "ZYLGeoOccBridge.h"

#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <gp_Ax2.hxx>

#include <cmath>

#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLKRNError.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLSplineCurve.h"
#include "ZYLSurface.h"

ZYLOccCurveAdaptor::ZYLOccCurveAdaptor(const ZYLCurve* curve) : _curve(curve) {}

Standard_Real ZYLOccCurveAdaptor::FirstParameter() const { return _curve->GetLimits().GetLow(); }
Standard_Real ZYLOccCurveAdaptor::LastParameter() const { return _curve->GetLimits().GetHigh(); }

// Reports one interval over the whole limits whatever continuity is asked, so T needs room for two
// values from its lower index.
void ZYLOccCurveAdaptor::Intervals(TColStd_Array1OfReal& T, const GeomAbs_Shape) const {
  T.SetValue(T.Lower(), FirstParameter());
  T.SetValue(T.Lower() + 1, LastParameter());
}

gp_Pnt ZYLOccCurveAdaptor::Value(const Standard_Real U) const {
  gp_Pnt p;
  D0(U, p);
  return p;
}

void ZYLOccCurveAdaptor::D0(const Standard_Real U, gp_Pnt& P) const {
  ZYLCrvDerivs d;
  _curve->EvalUpTo(U, ZYLEvalPointOnly, d);
  P = ZYLToOcc(d.P);
}

void ZYLOccCurveAdaptor::D1(const Standard_Real U, gp_Pnt& P, gp_Vec& V) const {
  ZYLCrvDerivs d;
  _curve->EvalUpTo(U, ZYLEvalFirstOrder, d);
  P = ZYLToOcc(d.P), V = ZYLToOcc(d.D1);
}

void ZYLOccCurveAdaptor::D2(const Standard_Real U, gp_Pnt& P, gp_Vec& V1, gp_Vec& V2) const {
  ZYLCrvDerivs d;
  _curve->EvalUpTo(U, ZYLEvalSecondOrder, d);
  P = ZYLToOcc(d.P), V1 = ZYLToOcc(d.D1), V2 = ZYLToOcc(d.D2);
}

void ZYLOccCurveAdaptor::D3(const Standard_Real U, gp_Pnt& P, gp_Vec& V1, gp_Vec& V2, gp_Vec& V3) const {
  ZYLCrvDerivs d;
  _curve->EvalUpTo(U, ZYLEvalThirdOrder, d);
  P = ZYLToOcc(d.P), V1 = ZYLToOcc(d.D1), V2 = ZYLToOcc(d.D2), V3 = ZYLToOcc(d.D3);
}

// Evaluates up to third order whatever N is, then picks one vector; an N outside 1 to 3 raises
// InvalidInput.
gp_Vec ZYLOccCurveAdaptor::DN(const Standard_Real U, const Standard_Integer N) const {
  ZYLCrvDerivs d;
  _curve->EvalUpTo(U, ZYLEvalThirdOrder, d);
  switch (N) {
    case 1: return ZYLToOcc(d.D1);
    case 2: return ZYLToOcc(d.D2);
    case 3: return ZYLToOcc(d.D3);
    default: ZYLKRNThrow(ZYLKRNError::InvalidInput, "CurveDerivativeOrder");
  }
}

Standard_Real ZYLOccCurveAdaptor::Resolution(const Standard_Real R3d) const {
  // The tolerance is taken at the middle of the limits: 5 for [0, 10]. Infinite limits give an
  // infinite or NaN middle, replaced by 0.
  const double t = 0.5 * (FirstParameter() + LastParameter());
  return _curve->ComputeParamTolerance(ZYLCrvParam(std::isfinite(t) ? t : 0.0), R3d);
}

// Answers a null handle for a curve kind not handled here, so callers must test the result.
Handle(Geom_Curve) ZYLOccBoundedCurve(const ZYLCurve& curve) {
  const double low = curve.GetLimits().GetLow(), high = curve.GetLimits().GetHigh();
  try {
    if (const auto* line = dynamic_cast<const ZYLLine*>(&curve)) {
      const ZYLMathPoint a = line->Eval(ZYLCrvParam(low)), b = line->Eval(ZYLCrvParam(high));
      // Our parameter runs at the speed of the direction: a degree-1
      // B-spline over [low, high] keeps it.
      TColgp_Array1OfPnt poles(1, 2);
      poles.SetValue(1, ZYLToOcc(a)), poles.SetValue(2, ZYLToOcc(b));
      TColStd_Array1OfReal knots(1, 2);
      knots.SetValue(1, low), knots.SetValue(2, high);
      TColStd_Array1OfInteger mults(1, 2);
      // Double end knots clamp the degree-1 spline to its two poles. With a direction of length 2
      // and limits [0, 5], parameter 2.5 lies 5 from the start, as on the line.
      mults.SetValue(1, 2), mults.SetValue(2, 2);
      Handle(Geom_BSplineCurve) spline = new Geom_BSplineCurve(poles, knots, mults, 1);
      return spline;
    }
    if (const auto* circle = dynamic_cast<const ZYLCircle*>(&curve)) {
      const gp_Ax2 axes(ZYLToOcc(circle->GetCenter()), ZYLToOcc(circle->GetNormal()), ZYLToOcc(circle->GetAxisX()));
      // Trimming a periodic curve shifts the bounds by whole turns into its period: limits [-1, 1]
      // become about [5.28, 7.28], the same arc.
      return new Geom_TrimmedCurve(new Geom_Circle(axes, circle->GetRadius()), low, high);
    }
    if (const auto* ellipse = dynamic_cast<const ZYLEllipse*>(&curve)) {
      const gp_Ax2 axes(ZYLToOcc(ellipse->GetCenter()), ZYLToOcc(ellipse->GetNormal()),
                        ZYLToOcc(ellipse->GetAxisX()));
      return new Geom_TrimmedCurve(new Geom_Ellipse(axes, ellipse->GetMajorRadius(), ellipse->GetMinorRadius()), low,
                                   high);
    }
    Handle(Geom_BSplineCurve) spline;
    if (const auto* nurbs = dynamic_cast<const ZYLNurbsCurve*>(&curve)) spline = ZYLGeoOccAccess::Curve(*nurbs);
    if (const auto* through = dynamic_cast<const ZYLSplineCurve*>(&curve)) spline = ZYLGeoOccAccess::Spline(*through);
    if (spline.IsNull()) return nullptr;
    // Trims only when needed: a non-periodic spline over [0, 4] is returned as is for limits [0,
    // 4] but trimmed for [1, 4].
    if (spline->IsPeriodic() || low > spline->FirstParameter() || high < spline->LastParameter())
      return new Geom_TrimmedCurve(spline, low, high);
    return spline;
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "OccBoundedCurve");
  }
}

// With swap, the surface's first parameter is our v and its second our u. Derivatives above iOrder
// are left untouched in d, and d is written only after the evaluation succeeds.
void ZYLOccEvalSurface(const GeomEvaluator_Surface& surface, double u, double v, bool swap, int iOrder,
                       ZYLSurDerivs& d) {
  if (!std::isfinite(u) || !std::isfinite(v)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SurfaceEval");
  const double a = swap ? v : u, b = swap ? u : v;
  gp_Pnt p;
  gp_Vec da, db, daa, dbb, dab, daaa, dbbb, daab, dabb;
  try {
    if (iOrder <= ZYLEvalPointOnly) surface.D0(a, b, p);
    else if (iOrder == ZYLEvalFirstOrder) surface.D1(a, b, p, da, db);
    else if (iOrder == ZYLEvalSecondOrder) surface.D2(a, b, p, da, db, daa, dbb, dab);
    else surface.D3(a, b, p, da, db, daa, dbb, dab, daaa, dbbb, daab, dabb);
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "SurfaceEval");
  }
  d.P = ZYLFromOcc(p);
  if (iOrder < ZYLEvalFirstOrder) return;
  d.Du = ZYLFromOcc(swap ? db : da), d.Dv = ZYLFromOcc(swap ? da : db);
  if (iOrder < ZYLEvalSecondOrder) return;
  d.Duu = ZYLFromOcc(swap ? dbb : daa), d.Dvv = ZYLFromOcc(swap ? daa : dbb), d.Duv = ZYLFromOcc(dab);
  if (iOrder < ZYLEvalThirdOrder) return;
  d.Duuu = ZYLFromOcc(swap ? dbbb : daaa), d.Dvvv = ZYLFromOcc(swap ? daaa : dbbb);
  // The mixed thirds trade places under swap: daab is then twice in v and once in u, which is
  // Duvv. Duv above needs no exchange, being symmetric.
  d.Duuv = ZYLFromOcc(swap ? dabb : daab), d.Duvv = ZYLFromOcc(swap ? daab : dabb);
}
