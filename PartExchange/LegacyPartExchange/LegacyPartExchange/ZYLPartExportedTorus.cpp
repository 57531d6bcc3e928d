/*
 * Answers the exchange queries on a modeler torus from the object it extends, which is fetched
 * through GetImpl(0) at each call rather than kept. The same extension is bound as a torus and as
 * a B-spline surface. Each query runs as a lambda inside a shared wrapper that is given the method
 * and class names and deals with exceptions.
 */
#include "ZYLPartExportedTorus.h"

#include "ZYLElementarySurface.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathAxis.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedTorus, ZYLPartExportedCanonicalSurface, ZYLDataExtension, "ZYLTorusKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeTorus, ZYLPartExportedTorus);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedTorus);

namespace {
constexpr const char* kTorusClass = "ZYLPartExportedTorus";
const ZYLPartExportedCanonicalKind kTorusKind{kTorusClass, 1, 0};
}  // namespace

ZYLPartExportedTorus::ZYLPartExportedTorus() : ZYLPartExportedCanonicalSurface(kTorusKind) {
  ZYLPartTracePrint(1, "CONSTRUCTOR ZYLPartExportedTorus");
}

HRESULT ZYLPartExportedTorus::GetTorusData(double oCenter[3], double oAxis[3], double& oMajor, double& oMinor,
                                           const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetTorusData", kTorusClass, 0, [&]() -> HRESULT {
    auto* torus = dynamic_cast<ZYLTorus*>(GetImpl(0));
    // An extended object that is no torus gives S_OK with the outputs untouched, so callers should
    // set them beforehand.
    if (!torus) return S_OK;
    oMajor = torus->GetMajorRadius();
    oMinor = torus->GetMinorRadius();
    const ZYLMathVector &x = torus->GetAxisX(), &y = torus->GetAxisY(), &z = torus->GetAxis();
    ZYLPartTracePrint(4, "FirstDirection Of Axis (X) : [%lf, %lf, %lf] \n", x.GetX(), x.GetY(), x.GetZ());
    ZYLPartTracePrint(4, "SecondDirection Of Axis (Y): [%lf, %lf, %lf] \n", y.GetX(), y.GetY(), y.GetZ());
    ZYLPartTracePrint(4, "ThirdDirection Of Axis (Z): [%lf, %lf, %lf] \n", z.GetX(), z.GetY(), z.GetZ());
    ZYLPartPutVector(oAxis, z);
    ZYLPartPutPoint(oCenter, torus->GetOrigin());
    return S_OK;
  });
}

HRESULT ZYLPartExportedTorus::IsAxisDirect(int& oDirect) {
  // Set before the wrapped call, so the answer is already 1 when the object is no torus or an
  // exception cuts the test short; just a completed test can turn it to 0.
  oDirect = 1;
  return ZYLPartExportedCallFail("IsAxisDirect", kTorusClass, 0,
                                 "<E> Exception capturee dans ZYLPartExportedTorus::IsAxisDirect",
                                 [&]() -> HRESULT {
    auto* torus = dynamic_cast<ZYLTorus*>(GetImpl(0));
    if (!torus) return S_OK;
    if (!AxisDirect(ZYLMathAxis(torus->GetOrigin(), torus->GetAxisX(), torus->GetAxisY(), torus->GetAxis())))
      oDirect = 0;
    return S_OK;
  });
}

HRESULT ZYLPartExportedTorus::GetTorusData(double oReference[3]) {
  return ZYLPartExportedCallFail("GetTorusData", kTorusClass, 1,
                                 "<E> Exception capturee dans ZYLPartExportedTorus::GetTorusData", [&]() -> HRESULT {
    auto* torus = dynamic_cast<ZYLTorus*>(GetImpl(0));
    // Unlike the two queries above, this one fails for an object that is no torus, because there
    // is no default direction to give.
    if (!torus) return E_FAIL;
    return ReferenceDirection(GetImpl(0), torus, torus->GetOrigin(), torus->GetAxis(), 1, oReference);
  });
}
