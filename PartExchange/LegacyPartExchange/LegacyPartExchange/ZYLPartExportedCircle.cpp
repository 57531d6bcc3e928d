/*
 * Reads a modeler circle for the exchange: its centre, normal and radius in one call, points at
 * given parameters in another. Both calls cast the extended object first and run under
 * ZYLPartExportedRun; the B-spline interface bound here is served by the inherited methods.
 */
#include "ZYLPartExportedCircle.h"

#include "ZYLCircle.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedCircle, ZYLPartExportedCanonicalCurve, ZYLDataExtension, "ZYLCircleKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeCircle, ZYLPartExportedCircle);
ZYLBindInterface(ZYLIExchangeBSplineCurve, ZYLPartExportedCircle);

namespace {
constexpr const char* kCircleClass = "ZYLPartExportedCircle";
void PutCircle(double* o, const ZYLMathVector& p) { o[0] = p.GetX(), o[1] = p.GetY(), o[2] = p.GetZ(); }
}  // namespace

// The class name goes to the base so that the inherited B-spline calls run under this class's
// name.
ZYLPartExportedCircle::ZYLPartExportedCircle() : ZYLPartExportedCanonicalCurve(kCircleClass) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedCircle");
}

HRESULT ZYLPartExportedCircle::GetCircleData(double oCenter[3], double oNormal[3], double& oRadius) {
  return ZYLPartExportedRun("GetCircleData", kCircleClass, 0, [&]() -> HRESULT {
    auto* circle = dynamic_cast<ZYLCircle*>(GetImpl(0));
    // An object that is not a circle also answers S_OK, with the outputs untouched.
    if (!circle) return S_OK;
    oRadius = circle->GetRadius();
    const ZYLMathPoint& c = circle->GetCenter();
    oCenter[0] = c.GetX(), oCenter[1] = c.GetY(), oCenter[2] = c.GetZ();
    PutCircle(oNormal, circle->GetNormal());
    return S_OK;
  });
}

HRESULT ZYLPartExportedCircle::GetPointAtParam(int iCount, const double* iParams, double* oPoints) {
  return ZYLPartExportedRun("GetPointAtParam", kCircleClass, 0, [&]() -> HRESULT {
    auto* circle = dynamic_cast<ZYLCircle*>(GetImpl(0));
    if (!circle) return S_OK;
    // The caller provides room for 3 * iCount values; the point at index 1 fills places 3, 4 and
    // 5. A count of 0 or less writes nothing.
    for (int i = 0; i < iCount; ++i) {
      const ZYLMathPoint p = circle->Eval(ZYLCrvParam(iParams[i]));
      oPoints[3 * i] = p.GetX(), oPoints[3 * i + 1] = p.GetY(), oPoints[3 * i + 2] = p.GetZ();
    }
    return S_OK;
  });
}
