/*
 * Gives the check-ups of the topological objects their common opening steps, their tolerances and
 * the conversion of values into report arguments. A check-up starts with ZYLCXCheckUpHead and goes
 * on only if it answers true; ZYLCXActiveBodyHead then compares a domain with the active body that
 * the running body check-up left in ZYLCXBody::CheckupCurrentActive.
 */
#include "ZYLCXCheckUpTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ZYLCXBody.h"
#include "ZYLCXDomain.h"
#include "ZYLCXTopology.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCurve.h"
#include "ZYLGeoTolerance.h"
#include "ZYLGeometry.h"
#include "ZYLKRNObject.h"

bool ZYLCXCheckUpHead(ZYLCXTopology* object, ZYLCX_CHECKUP* reporter) {
  // The null tests must precede Visit, which is called on the reporter with the object.
  if (!object || !reporter || !reporter->Visit(object)) return false;
  // The platform's plain flag: the face's own IsTouched would change it.
  if (static_cast<const ZYLKRNObject*>(object)->IsTouched())
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryWorkingData, object, "Topology", "Touched", 0, nullptr, 0, nullptr, 0,
                       nullptr);
  return true;
}

void ZYLCXActiveBodyHead(ZYLCXDomain* domain, ZYLCX_CHECKUP* reporter) {
  ZYLCXBody* current = ZYLCXBody::CheckupCurrentActive;
  // Null outside a body check-up or for an inactive body: nothing is reported.
  if (!current) return;
  const ZYLKRNObject* related[1] = {current};
  if (domain->GetActiveBody() == current)
    reporter->Respect(domain, "ActiveBody", 1, related, 0, nullptr, 0, nullptr);
  else
    reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, domain, "ActiveBody", "Incoherent", 1, related, 0, nullptr,
                      0, nullptr);
}

double ZYLCXCheckUpResolution() { return ZYLGeoResolution; }
double ZYLCXCheckUpInfinite() { return ZYLGeoInfinite; }

double ZYLCXCheckUpParamScale(const ZYLCurve* curve) {
  double scale = 1;
  if (!curve) return scale;
  ZYLCXCheckUpRead([&] {
    const ZYLCrvLimits& limits = curve->GetLimits();
    // Infinite ends are ignored and the scale never drops below 1: limits -250 and 40 give 250,
    // limits 0 and 0.5 give 1.
    for (const double end : {limits.GetLow(), limits.GetHigh()})
      if (std::isfinite(end)) scale = std::max(scale, std::fabs(end));
  });
  return scale;
}

ZYLUnicodeString ZYLCXCheckUpNumber(double value) {
  char text[64];
  // Six significant digits: 1234567 is written 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", value);
  return ZYLUnicodeString(text);
}

ZYLUnicodeString ZYLCXCheckUpOrientation(int orientation) {
  return ZYLUnicodeString(orientation == 1 ? "+" : orientation == -1 ? "-" : "?");
}

ZYLUnicodeString ZYLCXCheckUpSide(int side) {
  return ZYLUnicodeString(side == 1 ? "Left" : side == -1 ? "Right" : "Unknown");
}

const ZYLKRNObject* ZYLCXCheckUpObject(const ZYLBaseUnknown* geometry) {
  // An interface must be converted to its kernel object, whereas the overload below needs only a
  // pointer conversion, which keeps null.
  return geometry ? ZYLKRNObject::FromInterface(geometry) : nullptr;
}

const ZYLKRNObject* ZYLCXCheckUpObject(const ZYLGeometricObject* geometry) { return geometry; }
