/*
 * Answers questions about a modeler curve by fetching it afresh from the extended object and
 * testing its kind. Free-form curves pass their parameter questions to their own extension,
 * reached through the B-spline interface, while circles, ellipses and lines read their limits or
 * use a fitted NURBS copy. That copy, _fitted, is the one shared state: GetFittingInfo makes it on
 * first use, and GetFittingData and the point search on a canonical curve need that call to have
 * come first. When the object is no curve, these calls answer S_OK and leave the outputs as the
 * caller set them.
 */
#include "ZYLPartExportedCurve.h"

#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLPartExportedNurbsCurve.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLSplineCurve.h"

#include <memory>

ZYLImplementClass(ZYLPartExportedCurve, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCircleKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeCurve, ZYLPartExportedCurve);

namespace {
constexpr const char* kCurveClass = "ZYLPartExportedCurve";
// The lambda runs during static initialisation, so the four further types are registered without
// an explicit call. The bool exists only to trigger it. Circles are missing from the loop because
// the class macro above already names them.
[[maybe_unused]] const bool kCurveExtends = [] {
  ZYLMetaClass* meta = ZYLPartExportedCurve::MetaObject();
  for (const char* type : {"ZYLEllipseKRN", "ZYLLineKRN", "ZYLNurbsCurveKRN", "ZYLSplineCurveKRN"})
    meta->SetExtensionOf(type);
  return true;
}();

void PutCurve(double o[3], const ZYLMathPoint& p) { o[0] = p.GetX(), o[1] = p.GetY(), o[2] = p.GetZ(); }

// The free-form extension behind ZYLIExchangeBSplineCurve of the same object.
ZYLPartExportedFreeFormCurve* FreeForm(ZYLBaseUnknown* iObject) {
  // The cast yields null when the B-spline interface is implemented by another class, so callers
  // must test the result.
  ZYLIExchangeBSplineCurve_var bspline(iObject);
  return bspline ? dynamic_cast<ZYLPartExportedFreeFormCurve*>(bspline->GetImpl(1)) : nullptr;
}
}  // namespace

ZYLPartExportedCurve::ZYLPartExportedCurve() { ZYLPartTracePrint(1, "CONSTRUCTOR ZYLPartExportedCurve"); }

ZYLPartExportedCurve::~ZYLPartExportedCurve() { _fitted = nullptr; }

// Null when the extended object is not a curve; each caller tests for this before use.
ZYLCurve* ZYLPartExportedCurve::Curve() const { return dynamic_cast<ZYLCurve*>(GetImpl(0)); }

HRESULT ZYLPartExportedCurve::GetEndPoints(double oStart[3], double oEnd[3]) {
  return ZYLPartExportedRun("GetEndPoints", kCurveClass, 0, [&]() -> HRESULT {
    ZYLCurve* curve = Curve();
    if (!curve) return S_OK;
    const ZYLCrvLimits& limits = curve->GetLimits();
    // Empty limits have no ends to evaluate, so both arrays stay unwritten although the answer is
    // S_OK.
    if (limits.IsEmpty()) return S_OK;
    PutCurve(oStart, curve->Eval(ZYLCrvParam(limits.GetLow())));
    PutCurve(oEnd, curve->Eval(ZYLCrvParam(limits.GetHigh())));
    return S_OK;
  });
}

HRESULT ZYLPartExportedCurve::GetParamExtents(double& oStart, double& oEnd) {
  return ZYLPartExportedRun("GetParamExtents", kCurveClass, 0, [&]() -> HRESULT {
    ZYLCurve* curve = Curve();
    if (!curve) return S_OK;
    if (curve->IsAKindOf("ZYLCircle") || curve->IsAKindOf("ZYLEllipse")) {
      // The arc's own start and end.
      oStart = curve->GetLimits().GetLow(), oEnd = curve->GetLimits().GetHigh();
      return S_OK;
    }
    if (curve->IsAKindOf("ZYLLine")) {
      const ZYLCrvLimits& limits = curve->GetLimits();
      if (!limits.IsEmpty()) oStart = limits.GetLow(), oEnd = limits.GetHigh();
      return S_OK;
    }
    // A free-form curve whose extension cannot be reached falls through to the warning and
    // E_NOINTERFACE.
    if (curve->IsAKindOf("ZYLNurbsCurve") || curve->IsAKindOf("ZYLSplineCurve"))
      if (ZYLPartExportedFreeFormCurve* form = FreeForm(curve)) return form->GetParamExtents(oStart, oEnd);
    ZYLPartTracePrint(4, "WARNING : Methode GetParamExtents de ZYLPartExportedCurve non implementee\n");
    return E_NOINTERFACE;
  });
}

HRESULT ZYLPartExportedCurve::GetParamAtPoint(int iCount, const double* iPoints, double* oParams) {
  return ZYLPartExportedRun("GetParamAtPoint", kCurveClass, 0, [&]() -> HRESULT {
    ZYLCurve* curve = Curve();
    if (!curve) return S_OK;
    if (curve->IsAKindOf("ZYLNurbsCurve") || curve->IsAKindOf("ZYLSplineCurve"))
      if (ZYLPartExportedFreeFormCurve* form = FreeForm(curve)) return form->GetParamAtPoint(iCount, iPoints, oParams);
    // Reached by canonical curves and by free-form ones without their extension. Without an
    // earlier GetFittingInfo there is no curve to search, and the call is refused.
    if (!_fitted) {
      ZYLPartTracePrint(4, "WARNING : Methode GetParamAtPoint de ZYLPartExportedCurve non implementee\n");
      return E_NOINTERFACE;
    }
    return ZYLPartFindParamsOnCurve(_fitted, iCount, iPoints, oParams, "<E>");
  });
}

HRESULT ZYLPartExportedCurve::GetCurveType(IID& oType) {
  oType = ZYLIExchangeCurve::ClassId();
  return S_OK;
}

HRESULT ZYLPartExportedCurve::GetFittingInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational,
                                             short& oClosed, short& oPeriodic, short& oPlanar, double oNormal[3]) {
  return ZYLPartExportedRun("GetFittingInfo", kCurveClass, 0, [&]() -> HRESULT {
    ZYLCurve* curve = Curve();
    if (!curve) return S_OK;
    // The fit is made once; later calls only read its figures again.
    if (!_fitted) {
      ZYLGeoFactory* factory = ZYLPartFactoryOf(curve);
      if (!factory) return E_FAIL;
      std::unique_ptr<ZYLCrvFittingToNurbsCrv> fit(
          CreateCrvFittingToNurbsCrv(factory, curve, factory->GetResolution(), 0, 1));
      // The options have to be set before Run. Keeping the parametrisation matters because
      // GetParamAtPoint later searches the fitted curve in place of the original.
      fit->SetContinuityC2();
      fit->SetParametrisationKept();
      fit->SetMaxNumberOfSpans(0);
      fit->Run();
      // The fitting operator is deleted at the end of this block, while its result stays reachable
      // through _fitted.
      _fitted = fit->GetResult();
    }
    // A fit without a result still answers S_OK with the outputs unwritten, and the next call
    // tries again because _fitted is still null.
    if (!_fitted) return S_OK;
    const ZYLKnotVector& knots = _fitted->GetKnotVector();
    oDegree = knots.GetDegree();
    oPoles = knots.GetNumberOfControlPoints();
    oKnots = ZYLPartKnotCount(knots);
    oRational = static_cast<short>(_fitted->IsRational());
    oClosed = static_cast<short>(_fitted->IsClosed());
    oPeriodic = static_cast<short>(knots.IsPeriodic());
    // Planarity is not worked out here: the flag and the normal are fixed zeros for every fitted
    // curve.
    oPlanar = 0;
    oNormal[0] = oNormal[1] = oNormal[2] = 0.0;
    return S_OK;
  });
}

HRESULT ZYLPartExportedCurve::GetFittingData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots,
                                             double* oWeights) {
  return ZYLPartExportedRun("GetFittingData", kCurveClass, 0, [&]() -> HRESULT {
    // Before a successful GetFittingInfo this answers S_OK and leaves the arrays untouched, so
    // S_OK alone does not prove that they were filled.
    if (!Curve() || !_fitted) return S_OK;
    ZYLPartWriteKnots(_fitted->GetKnotVector(), iKnots, oKnots);
    ZYLPartWriteCurvePoles(*_fitted, iPoles, iWeights, oPoles, oWeights);
    return S_OK;
  });
}
