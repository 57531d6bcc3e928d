/*
 * Finds the two curves of a ruled surface by trying the iso-curve at fixed U first and turning to
 * the one at fixed V when the first is a ruling. The public methods pass 0 for the first curve or
 * 1 for the second to Curve, which works on a face's box, or to CurveGeom, which works on the
 * maximal limits; Curve falls back on CurveGeom without a box. The kind supplies the surface query
 * and the report name of the second curve, so another kind can reuse both.
 */
#include "ZYLPartExportedRuledSurface.h"

#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLRuledSurface.h"

#include <cmath>
#include <cstring>

ZYLImplementClass(ZYLPartExportedRuledSurface, ZYLPartExportedCanonicalSurface, ZYLDataExtension,
                  "ZYLRuledSurfaceKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeRuledSurface, ZYLPartExportedRuledSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedRuledSurface);

namespace {
ZYLSurface* QueryRuled(ZYLBaseUnknown* iObject) { return dynamic_cast<ZYLRuledSurface*>(iObject); }
// The object keeps a reference to its kind, so the kind must outlive it; a local or temporary
// would leave the reference dangling.
const ZYLPartExportedRuledKind kRuledKind{
    {"ZYLPartExportedRuledSurface", 0, 0}, "GetRuledSurfaceSecondCurve", 0, &QueryRuled};

ZYLBaseUnknown_var Unknown(ZYLCurve* iCurve) {
  return iCurve ? ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(iCurve)) : ZYLBaseUnknown_var();
}

double LengthOf(ZYLGeoFactory* iFactory, ZYLCurve* iCurve) {
  ZYLMassProperties1D length(iFactory, iCurve);
  return length.GetLength();
}
}  // namespace

ZYLPartExportedRuledSurface::ZYLPartExportedRuledSurface() : ZYLPartExportedRuledSurface(kRuledKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedRuledSurface");
}

ZYLPartExportedRuledSurface::ZYLPartExportedRuledSurface(const ZYLPartExportedRuledKind& iKind)
    : ZYLPartExportedCanonicalSurface(iKind._canonical), _ruled(iKind) {}

ZYLBaseUnknown_var ZYLPartExportedRuledSurface::CurveGeom(int iSecond, short& oFlag) {
  ZYLBaseUnknown_var result;
  ZYLPartExportedRun(iSecond ? "GetRuledSurfaceSecondCurveGeom" : "GetRuledSurfaceFirstCurveGeom",
                     _kind._className, 0, [&]() -> HRESULT {
    ZYLSurface* surface = _ruled._query(GetImpl(0));
    if (!surface) {
      oFlag = 0;
      return S_OK;
    }
    ZYLSurLimits maximal;
    surface->GetMaxLimits(maximal);
    double lu, hu, lv, hv;
    maximal.GetExtremities(lu, hu, lv, hv);
    // One corner serves both tries. With U 0 to 1 and V 0 to 10, the first curve is sought at U =
    // 0, then V = 0; the second at U = 1, then V = 10.
    const ZYLSurParam corner = iSecond ? ZYLSurParam(hu, hv) : ZYLSurParam(lu, lv);
    ZYLGeoFactory* factory = ZYLPartFactoryOf(surface);
    if (!factory) return S_OK;
    ZYLCurve* c1 = IsoCurve3D(surface, ZYLSurface::ZYLIsoCurveAtFixedU, corner, factory);
    // A line at fixed U is taken for a ruling that joins the two curves, so the other direction is
    // used. A null c1 fails the cast and gives an empty handler.
    result = Unknown(dynamic_cast<ZYLLine*>(c1) ? IsoCurve3D(surface, ZYLSurface::ZYLIsoCurveAtFixedV, corner, factory)
                                                : c1);
    oFlag = 0;
    return S_OK;
  });
  return result;
}

ZYLBaseUnknown_var ZYLPartExportedRuledSurface::Curve(int iSecond, short& oFlag, const ZYLBaseUnknown_var& iFace) {
  ZYLBaseUnknown_var result;
  ZYLPartExportedRun(iSecond ? _ruled._secondName : "GetRuledSurfaceFirstCurve", _kind._className, 0,
                     [&]() -> HRESULT {
    ZYLSurface* surface = _ruled._query(GetImpl(0));
    if (!surface) {
      oFlag = 0;
      return S_OK;
    }
    const ZYLSurLimits* box = FaceBox(iFace);
    if (!box) {
      result = CurveGeom(iSecond, oFlag);
      return S_OK;
    }
    double lu, hu, lv, hv;
    box->GetExtremities(lu, hu, lv, hv);
    const ZYLSurParam corner = iSecond ? ZYLSurParam(hu, hv) : ZYLSurParam(lu, lv);
    ZYLGeoFactory* factory = ZYLPartFactoryOf(surface);
    if (!factory) return S_OK;
    // The parameter curve is kept in r, unlike in CurveGeom, because the length test compares it
    // with its 3D conversion.
    ZYLPLine* r = surface->CreateIsoCurve(ZYLSurface::ZYLIsoCurveAtFixedU, corner, factory);
    ZYLCurve* c1 = GlobalCreate3DCurve(r);
    bool lengthTest = false;
    // The null checks must come before IsA and the length computations. Kinds with _generic 0,
    // such as kRuledKind, skip the test.
    if (_ruled._generic && r && c1 && std::strcmp(r->IsA(), "ZYLPLine") == 0)
      lengthTest = std::fabs(LengthOf(factory, c1) - LengthOf(factory, r)) < ZYLEpsg;
    if (dynamic_cast<ZYLLine*>(c1) || lengthTest) {
      ZYLCurve* c2 = IsoCurve3D(surface, ZYLSurface::ZYLIsoCurveAtFixedV, corner, factory);
      // Both ends share this V, so the line runs from lu to hu for either curve: with U 0 to 1 and
      // V 0 to 10, the second goes from (0, 10) to (1, 10).
      const double v = iSecond ? hv : lv;
      BoundLine(c2, surface, ZYLSurParam(lu, v), ZYLSurParam(hu, v));
      result = Unknown(c2);
    } else {
      result = Unknown(c1);
    }
    oFlag = 0;
    return S_OK;
  });
  return result;
}

ZYLBaseUnknown_var ZYLPartExportedRuledSurface::GetRuledSurfaceFirstCurve(short& oFlag,
                                                                          const ZYLBaseUnknown_var& iFace) {
  return Curve(0, oFlag, iFace);
}
ZYLBaseUnknown_var ZYLPartExportedRuledSurface::GetRuledSurfaceSecondCurve(short& oFlag,
                                                                           const ZYLBaseUnknown_var& iFace) {
  return Curve(1, oFlag, iFace);
}
ZYLBaseUnknown_var ZYLPartExportedRuledSurface::GetRuledSurfaceFirstCurveGeom(short& oFlag) {
  return CurveGeom(0, oFlag);
}
ZYLBaseUnknown_var ZYLPartExportedRuledSurface::GetRuledSurfaceSecondCurveGeom(short& oFlag) {
  return CurveGeom(1, oFlag);
}
