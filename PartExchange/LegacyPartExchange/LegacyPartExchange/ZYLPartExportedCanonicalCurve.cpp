/*
 * Answers the B-spline questions of canonical curves by delegation. Both calls look up the curve
 * extension of the same object through Base and pass their arguments on unchanged, under the class
 * name given by the derived constructor.
 */
#include "ZYLPartExportedCanonicalCurve.h"

#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedCurve.h"
#include "ZYLPartExportedTools.h"

ZYLImplementClassNoCreate(ZYLPartExportedCanonicalCurve, ZYLExtensionAdapter, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");

// Goes through the exchange curve handler to its implementation. The cast gives null when another
// class implements the interface for this object.
ZYLPartExportedCurve* ZYLPartExportedCanonicalCurve::Base() const {
  ZYLIExchangeCurve_var curve(GetImpl(0));
  return curve ? dynamic_cast<ZYLPartExportedCurve*>(curve->GetImpl(1)) : nullptr;
}

HRESULT ZYLPartExportedCanonicalCurve::GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational,
                                                      short& oClosed, short& oPeriodic, short& oPlanar,
                                                      double oNormal[3]) {
  return ZYLPartExportedRun("GetBSplineInfo", _class, 0, [&]() -> HRESULT {
    // Without a curve base the outputs are left untouched and the answer is still S_OK, so a
    // caller should preset them.
    if (ZYLPartExportedCurve* base = Base())
      base->GetFittingInfo(oDegree, oPoles, oKnots, oRational, oClosed, oPeriodic, oPlanar, oNormal);
    return S_OK;
  });
}

HRESULT ZYLPartExportedCanonicalCurve::GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles,
                                                      double* oKnots, double* oWeights) {
  return ZYLPartExportedRun("GetBSplineData", _class, 0, [&]() -> HRESULT {
    if (ZYLPartExportedCurve* base = Base()) base->GetFittingData(iPoles, iKnots, iWeights, oPoles, oKnots, oWeights);
    return S_OK;
  });
}
