/*
 * Reads a hyperbola element, checks its data and then refuses it, so no path through
 * CreateInSolidShaping yields a curve. The plane axes derived from the normal serve to turn both
 * end points, and then the axis, into angles. An angle that cannot be found ends the method with
 * null, while every other outcome leaves by a raised error.
 */
#include "ZYLPartImportedHyperbola.h"

#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartTrace.h"

#include <cmath>

ZYLImplementClass(ZYLPartImportedHyperbola, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
constexpr const char* kHyperbolaError = "ZYLPartImportedHyperbola.Error.Hyperbole";
constexpr const char* kHyperbolaCosineTraces[3] = {"Invalid Cosang 1 \n", "Invalid Cosang 2 \n", "Invalid Cosang 3 \n"};
}  // namespace

ZYLPartImportedHyperbola::ZYLPartImportedHyperbola() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedHyperbola");
}

ZYLPartImportedHyperbola::~ZYLPartImportedHyperbola() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedHyperbola"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedHyperbola::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                       ZYLPartInterface* iPart) {
  // Recorded before anything can fail: the null returns below record nothing themselves, so this
  // is the status they leave on the element.
  StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusNotBuilt);
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    const double tolerance = factory->GetResolution() + 1.0;
    ZYLPartTracePrint(2, "Create Hyperbola in Part \n");
    ZYLPartTraceName(iElement, 4, "Hyperbola to create in Part %s \n");
    ZYLIExchangeHyperbola_var conic(iElement.Get());
    ZYLIExchangeCurve_var curve(iElement.Get());
    double o[3] = {0, 0, 0}, n[3] = {0, 0, 0}, axis[3] = {0, 0, 0}, a1[3] = {0, 0, 0}, a2[3] = {0, 0, 0};
    if (!conic || conic->GetHyperbolaData(o, n, axis, a1, a2) != S_OK) ZYLPartRefuse(iElement, kHyperbolaError);
    double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
    if (curve) curve->GetEndPoints(s, e);
    const ZYLMathPoint origin(o);
    const ZYLMathVector normal(n);
    // Written as a negated test so that a NaN norm is refused along with a zero one.
    if (!(normal.Norm() > 0.0)) ZYLPartRefuse(iElement, kHyperbolaError);
    ZYLMathVector u, v;
    PlaneAxes(normal, u, v);
    double angles[2] = {0.0, 0.0};
    const ZYLMathPoint ends[2] = {ZYLMathPoint(s), ZYLMathPoint(e)};
    for (int k = 0; k < 2; ++k) {
      if (!ConicAngle(origin, u, v, ends[k] - origin, tolerance, angles[k])) {
        ZYLPartTracePrint(4, "%s", kHyperbolaCosineTraces[k]);
        return nullptr;
      }
    }
    const double start = -angles[0];
    double end = angles[1];
    // Keeps the end above the start when the arc crosses the zero angle. With angles -90 and 30,
    // start is 90 and end goes from 30 to 390, a span of 300 degrees.
    if (end <= start) end += 360.0;
    ZYLPartTracePrint(4, " StartParam = %f, EndParam = %f \n", start, end);
    const double span = std::fabs(end - start);
    // The span is in degrees, so the resolution is converted from radians before the two are
    // compared.
    if (span <= factory->GetResolution() * ZYLRadianToDegree) {
      ZYLPartMessage(iElement, "ZYLPartImported.Error.Degenere");
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      ZYLPartThrow();
    }
    double third = 0.0;
    // The axis is already a vector, so unlike the end points it is not taken relative to the
    // origin.
    if (!ConicAngle(origin, u, v, ZYLMathVector(axis), tolerance, third)) {
      ZYLPartTracePrint(4, "%s", kHyperbolaCosineTraces[2]);
      return nullptr;
    }
    ZYLPartTracePrint(4, "PosParam = %f \n", third);
    // Reached when all checks pass. The refusal raises, which is why no return follows it.
    ZYLPartRefuse(iElement, kHyperbolaError);
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}
