/*
 * Copies an ellipse's centre, plane directions and radii from the modeler object to the caller's
 * arrays. The B-spline form is left to the canonical curve base, which receives the class name at
 * construction.
 */
#include "ZYLPartExportedEllipse.h"

#include "ZYLEllipse.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedEllipse, ZYLPartExportedCanonicalCurve, ZYLDataExtension, "ZYLEllipseKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeEllipse, ZYLPartExportedEllipse);
ZYLBindInterface(ZYLIExchangeBSplineCurve, ZYLPartExportedEllipse);

namespace {
constexpr const char* kEllipseClass = "ZYLPartExportedEllipse";
void PutEllipse(double* o, const ZYLMathVector& p) { o[0] = p.GetX(), o[1] = p.GetY(), o[2] = p.GetZ(); }
}  // namespace

ZYLPartExportedEllipse::ZYLPartExportedEllipse() : ZYLPartExportedCanonicalCurve(kEllipseClass) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedEllipse");
}

HRESULT ZYLPartExportedEllipse::GetEllipseData(double oCenter[3], double oFirst[3], double oSecond[3],
                                               double& oMajor, double& oMinor) {
  return ZYLPartExportedRun("GetEllipseData", kEllipseClass, 0, [&]() -> HRESULT {
    auto* ellipse = dynamic_cast<ZYLEllipse*>(GetImpl(0));
    // An object that is no ellipse answers S_OK with every output unwritten, so callers should set
    // the outputs beforehand.
    if (!ellipse) return S_OK;
    const ZYLMathPoint& c = ellipse->GetCenter();
    oCenter[0] = c.GetX(), oCenter[1] = c.GetY(), oCenter[2] = c.GetZ();
    // The directions are copied as the modeler gives them, with no scaling here; the sizes travel
    // separately as the two radii.
    PutEllipse(oFirst, ellipse->GetAxisX());
    PutEllipse(oSecond, ellipse->GetAxisY());
    oMajor = ellipse->GetMajorRadius();
    oMinor = ellipse->GetMinorRadius();
    return S_OK;
  });
}

// The form with a normal writes nothing and answers E_NOINTERFACE, so callers must use the
// five-argument form above.
HRESULT ZYLPartExportedEllipse::GetEllipseData(double*, double*, double&, double&) {
  ZYLPartTracePrint(4, "WARNING : Methode GetEllipseData de ZYLPartExportedEllipse non implementee\n");
  return E_NOINTERFACE;
}
