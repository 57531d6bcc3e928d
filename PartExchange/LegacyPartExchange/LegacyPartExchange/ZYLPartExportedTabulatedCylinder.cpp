/*
 * Gives a tabulated cylinder to the exchange as a directrix curve, a direction and two lengths
 * along it. GetTabulatedCylinderData chooses the source: with a face box it rebuilds these values
 * from points and iso-curves of the surface, otherwise it passes on to
 * GetTabulatedCylinderDataGeom, which reads the surface's own definition. Both return the curve
 * through a variable captured by the lambda, since the error wrapper can only return an HRESULT; a
 * null curve therefore means that nothing was produced, even when the wrapped body answered S_OK.
 */
#include "ZYLPartExportedTabulatedCylinder.h"

#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLTabulatedCylinder.h"

ZYLImplementClass(ZYLPartExportedTabulatedCylinder, ZYLPartExportedCanonicalSurface, ZYLDataExtension,
                  "ZYLTabulatedCylinderKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeTabulatedCylinder, ZYLPartExportedTabulatedCylinder);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedTabulatedCylinder);

namespace {
constexpr const char* kTabulatedClass = "ZYLPartExportedTabulatedCylinder";
const ZYLPartExportedCanonicalKind kTabulatedKind{kTabulatedClass, 0, 0};
}  // namespace

ZYLPartExportedTabulatedCylinder::ZYLPartExportedTabulatedCylinder()
    : ZYLPartExportedCanonicalSurface(kTabulatedKind) {
  ZYLPartTracePrint(1, "CONSTRUCTOR ZYLPartExportedTabulatedCylinder");
}

ZYLIExchangeCurve_var ZYLPartExportedTabulatedCylinder::GetTabulatedCylinderData(double oDirection[3],
                                                                                 double& oBegin, double& oEnd,
                                                                                 const ZYLBaseUnknown_var& iFace) {
  ZYLIExchangeCurve_var result;
  ZYLPartExportedRun("GetTabulatedCylinderData", kTabulatedClass, 0, [&]() -> HRESULT {
    auto* surface = dynamic_cast<ZYLTabulatedCylinder*>(GetImpl(0));
    if (!surface) return S_OK;
    const ZYLSurLimits* box = FaceBox(iFace);
    if (!box) {
      result = GetTabulatedCylinderDataGeom(oDirection, oBegin, oEnd);
      return S_OK;
    }
    double lu, hu, lv, hv;
    box->GetExtremities(lu, hu, lv, hv);
    ZYLGeoFactory* factory = ZYLPartFactoryOf(surface);
    if (!factory) return S_OK;
    // The curve made here is tested but not used further; a null one ends the call with a null
    // result and the outputs unwritten.
    if (!IsoCurve3D(surface, ZYLSurface::ZYLIsoCurveAtFixedU, ZYLSurParam(lu, lv), factory)) return S_OK;
    // Both points lie at uLow, on the two V ends of the box. With p0 = (0,0,0) and p1 = (0,0,5)
    // the direction is (0,0,1), the begin length 0 and the end length 5.
    const ZYLMathPoint p0 = surface->EvalPointAt(lu, lv), p1 = surface->EvalPointAt(lu, hv);
    ZYLMathVector direction = p1 - p0;
    direction.Normalize();
    ZYLPartPutVector(oDirection, direction);
    oEnd = p0.DistanceTo(p1);
    // Begin is zero because the directrix below is taken at vLow, already at the start of the box;
    // adding the surface's begin length would shift it twice.
    oBegin = 0.0;
    ZYLCurve* directrix = IsoCurve3D(surface, ZYLSurface::ZYLIsoCurveAtFixedV, ZYLSurParam(lu, lv), factory);
    // The iso-curve is asked for at one corner only, so the U extent from lu to hu has to be given
    // separately.
    BoundLine(directrix, surface, ZYLSurParam(lu, lv), ZYLSurParam(hu, lv));
    result = ZYLPartExchangeCurveOf(directrix);
    return S_OK;
  });
  return result;
}

ZYLIExchangeCurve_var ZYLPartExportedTabulatedCylinder::GetTabulatedCylinderDataGeom(double oDirection[3],
                                                                                     double& oBegin, double& oEnd) {
  ZYLIExchangeCurve_var result;
  ZYLPartExportedRun("GetTabulatedCylinderDataGeom", kTabulatedClass, 0, [&]() -> HRESULT {
    auto* surface = dynamic_cast<ZYLTabulatedCylinder*>(GetImpl(0));
    if (!surface) return S_OK;
    // The directrix can be a curve on a surface or an edge curve, so it is first reduced to a 3D
    // curve that the exchange can take.
    ZYLCurve* directrix = GlobalCreate3DCurve(surface->GetDirectrix());
    ZYLPartTracePrint(4, "La generatrice du TabulatedCylinder est une %s\n", directrix ? directrix->IsA() : "");
    result = ZYLPartExchangeCurveOf(directrix);
    oBegin = surface->GetBeginLength();
    oEnd = surface->GetEndLength();
    ZYLPartPutVector(oDirection, surface->GetDirection());
    return S_OK;
  });
  return result;
}
