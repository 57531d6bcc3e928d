/*
 * Converts a modeler spline curve to NURBS and describes the result to the exchange.
 * GetBSplineInfo first stores the conversion in _held; Describe and the periodic flag then read it
 * from there, so the order of these steps matters.
 */
#include "ZYLPartExportedSplineCurve.h"

#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPartError.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLSplineCurve.h"

ZYLImplementClass(ZYLPartExportedSplineCurve, ZYLPartExportedFreeFormCurve, ZYLDataExtension, "ZYLSplineCurveKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeBSplineCurve, ZYLPartExportedSplineCurve);

ZYLPartExportedSplineCurve::ZYLPartExportedSplineCurve()
    : ZYLPartExportedFreeFormCurve("ZYLPartExportedSplineCurve", 0) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedSplineCurve");
}

ZYLPartExportedSplineCurve::~ZYLPartExportedSplineCurve() { _held = nullptr; }

HRESULT ZYLPartExportedSplineCurve::GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational,
                                                   short& oClosed, short& oPeriodic, short& oPlanar,
                                                   double oNormal[3]) {
  return ZYLPartExportedRun("GetBSplineInfo", _class, 0, [&]() -> HRESULT {
    oRational = oPeriodic = oPlanar = 0;
    if (auto* spline = dynamic_cast<ZYLSplineCurve*>(GetImpl(0))) {
      // Closure is asked of the spline itself, not of its conversion; when the implementation is
      // no spline curve, oClosed is not written here.
      oClosed = static_cast<short>(spline->IsClosedSpline());
      // Stored only when non-null, so a failed conversion leads to the throw below only if _held
      // was still empty.
      if (ZYLNurbsCurve* converted = Convert(spline)) _held = converted;
    }
    if (!_held) {
      ZYLPartTracePrint(4, "ZYLPartExportedSplineCurve::GetBSplineInfo ---> FAUX !!!!!\n");
      ZYLPartThrow();
    }
    Describe(oDegree, oPoles, oKnots, oRational, oPlanar, oNormal);
    oPeriodic = static_cast<short>(_held->GetKnotVector().IsPeriodic());
    return S_OK;
  });
}
