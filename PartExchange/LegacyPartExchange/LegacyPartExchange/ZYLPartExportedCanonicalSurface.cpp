/*
 * Gives the canonical surfaces their common answers. The B-spline calls forward to the surface
 * extension of the same object, steered by the kind that the derived class passed in. The static
 * helpers serve the derived classes: they find a reference direction by measuring surface points
 * against a temporary axis line, make 3D iso-curves and bound lines between two surface points.
 */
#include "ZYLPartExportedCanonicalSurface.h"

#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLLine.h"
#include "ZYLMathAxis.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPartExportedPlane.h"
#include "ZYLPartExportedSurface.h"
#include "ZYLPartExportedTools.h"
#include "ZYLSurface.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLPartExportedCanonicalSurface, ZYLExtensionAdapter, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");

namespace {
// Removes the temporary axis line on every exit.
struct AxisLine {
  // The factory must be the one that made the line, since the removal goes through it.
  ZYLGeoFactory* factory;
  ZYLLine* line;
  ~AxisLine() {
    if (line) factory->Remove(static_cast<ZYLKRNObject*>(line), 0);
  }
};
}  // namespace

void ZYLPartPutVector(double o[3], const ZYLMathVector& v) { o[0] = v.GetX(), o[1] = v.GetY(), o[2] = v.GetZ(); }
void ZYLPartPutPoint(double o[3], const ZYLMathPoint& p) { o[0] = p.GetX(), o[1] = p.GetY(), o[2] = p.GetZ(); }

const ZYLSurLimits* ZYLPartExportedCanonicalSurface::FaceBox(const ZYLBaseUnknown_var& iFace) {
  return ZYLPartExportedSurface::FaceBox(iFace);
}

HRESULT ZYLPartExportedCanonicalSurface::GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2],
                                                        short& oRational, short oClosed[2], short oPeriodic[2],
                                                        short& oFurther, const ZYLBaseUnknown_var& iFace) {
  return ZYLPartExportedRun("GetBSplineInfo", _kind._className, _kind._traceCaught, [&]() -> HRESULT {
    // A kind without a faced fit passes an empty handler, so its fit ignores the caller's face.
    // With no surface base the outputs stay as they were and the answer is S_OK.
    if (ZYLPartExportedSurface* base = ZYLPartExportedPlane::SurfaceBaseOf(GetImpl(0)))
      base->GetFittingInfo(oDegree, oPoles, oKnots, oRational, oClosed, oPeriodic, oFurther,
                           _kind._facedFit ? iFace : ZYLBaseUnknown_var());
    return S_OK;
  });
}

// The face argument is unnamed because it has no effect here. A caller that wants the data for a
// face has to name that face in the GetBSplineInfo call made just before.
HRESULT ZYLPartExportedCanonicalSurface::GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights,
                                                        double* oPoles, double* oKnotsU, double* oKnotsV,
                                                        double* oWeights, const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetBSplineData", _kind._className, _kind._traceCaught, [&]() -> HRESULT {
    if (ZYLPartExportedSurface* base = ZYLPartExportedPlane::SurfaceBaseOf(GetImpl(0)))
      base->GetFittingData(iPoles, iKnotsU, iKnotsV, iWeights, oPoles, oKnotsU, oKnotsV, oWeights,
                           ZYLBaseUnknown_var());
    return S_OK;
  });
}

HRESULT ZYLPartExportedCanonicalSurface::ReferenceDirection(ZYLBaseUnknown* iObject, ZYLSurface* iSurface,
                                                            const ZYLMathPoint& iOrigin, const ZYLMathVector& iAxis,
                                                            int iMiddle, double oReference[3]) {
  ZYLIExchangeSurface_var surface(iObject);
  if (!surface) return E_FAIL;
  double low[2] = {0, 0}, high[2] = {0, 0};
  // The range is asked without a face, so the direction does not depend on the face being
  // exported.
  surface->GetParamRangeRect(low, high, ZYLBaseUnknown_var());
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  const double atA[2] = {low[0], high[1]}, atB[2] = {low[0], low[1]};
  surface->GetPointAtParam(1, atA, a);
  surface->GetPointAtParam(1, atB, b);
  ZYLGeoFactory* factory = ZYLPartFactoryOf(iSurface);
  if (!factory) return E_FAIL;
  // The line is unbounded so that the nearest point is the true perpendicular foot at any height;
  // on a bounded line it could be an end point and the direction would slant.
  AxisLine axis{factory, factory->CreateLine(iOrigin, iAxis, ZYLCrvLimits(-ZYLGeoInfinite, ZYLGeoInfinite))};
  // The distance from a trial point to the axis line, and its foot.
  ZYLMathPoint last(b[0], b[1], b[2]), foot;
  // Each call also records its trial point and foot. After the trials, last and foot therefore
  // belong to the point measured last, and the direction below relies on that pairing.
  auto distance = [&](const ZYLMathPoint& p) {
    std::unique_ptr<ZYLDistanceMinPtCrv> op(CreateDistanceMin(factory, p, axis.line, 0));
    if (!op->IsRun()) op->Run();
    ZYLCrvParam param;
    op->GetParam(param);
    foot = axis.line->Eval(param);
    last = p;
    return op->GetDistance();
  };
  double d = distance(last);
  // A point nearer to the axis than the resolution gives no usable direction. For a cone with its
  // apex at vLow the first distance is 0, so the point at vHigh is tried instead.
  if (factory->GetResolution() > d) d = distance(ZYLMathPoint(a[0], a[1], a[2]));
  if (iMiddle && factory->GetResolution() > d) {
    double c[3] = {0, 0, 0};
    // On a sphere running from pole to pole both ends of V lie on the axis. With V from -1.5 to
    // 1.5 the middle is -1.5 + 3 * 0.5 = 0, on the equator.
    const double atC[2] = {low[0], low[1] + (high[1] - low[1]) * 0.5};
    surface->GetPointAtParam(1, atC, c);
    d = distance(ZYLMathPoint(c[0], c[1], c[2]));
  }
  // Must come before the normalisation, which would otherwise work on a vector of almost no
  // length.
  if (factory->GetResolution() > d) {
    surface->GetNormal(1, atB, oReference);
    return S_OK;
  }
  // For example, a point (5, 0, 3) with the foot (0, 0, 3) gives (1, 0, 0).
  ZYLMathVector direction = last - foot;
  direction.Normalize();
  ZYLPartPutVector(oReference, direction);
  return S_OK;
}

ZYLIExchangeCurve_var ZYLPartExchangeCurveOf(ZYLCurve* iCurve) {
  return iCurve ? ZYLIExchangeCurve_var(static_cast<ZYLBaseUnknown*>(iCurve)) : ZYLIExchangeCurve_var();
}

ZYLCurve* ZYLPartExportedCanonicalSurface::IsoCurve3D(ZYLSurface* iSurface, int iKind, const ZYLSurParam& iAt,
                                                      ZYLGeoFactory* iFactory) {
  return GlobalCreate3DCurve(iSurface->CreateIsoCurve(iKind, iAt, iFactory));
}

void ZYLPartExportedCanonicalSurface::BoundLine(ZYLCurve* ioCurve, ZYLSurface* iSurface, const ZYLSurParam& iFrom,
                                                const ZYLSurParam& iTo) {
  auto* line = dynamic_cast<ZYLLine*>(ioCurve);
  if (!line) return;
  const ZYLMathPoint from = iSurface->EvalPoint(iFrom), to = iSurface->EvalPoint(iTo);
  ZYLMathVector direction = to - from;
  // Taken before Normalize, which would reduce it to 1.
  const double length = direction.Norm();
  // Written as a negation so that a length that is not a number is refused as well as 0; the line
  // then keeps its former position and limits.
  if (!(length > 0.0)) return;
  direction.Normalize();
  line->Set(from, direction);
  // The direction has unit length, so the distance serves as the end parameter: from (0, 0, 0) to
  // (0, 3, 4) the direction is (0, 0.6, 0.8) and the limits are 0 and 5.
  line->SetLimits(ZYLCrvLimits(0.0, length));
}

int ZYLPartExportedCanonicalSurface::AxisDirect(const ZYLMathAxis& iAxis) { return ZYLDXisAxisDirect(iAxis) ? 1 : 0; }
