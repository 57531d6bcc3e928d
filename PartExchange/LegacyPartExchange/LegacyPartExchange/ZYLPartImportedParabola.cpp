/*
 * Checks the data of an exchange parabola and records it as not built; no path returns a curve.
 * The normal gives two plane axes, and the end points and the parabola's axis are each turned into
 * an angle against them. An angle that can't be found ends the method with a null list; the other
 * ways out raise an error.
 */
#include "ZYLPartImportedParabola.h"

#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartTrace.h"

#include <cmath>

ZYLImplementClass(ZYLPartImportedParabola, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
constexpr const char* kParabolaError = "ZYLPartImportedParabola.Error.Parabole";
constexpr const char* kParabolaCosineTraces[3] = {" Invalid Cosang 1 \n", " Invalid Cosang 2 \n", " Invalid Cosang 3 \n"};
}  // namespace

ZYLPartImportedParabola::ZYLPartImportedParabola() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedParabola");
}

ZYLPartImportedParabola::~ZYLPartImportedParabola() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedParabola"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedParabola::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                       ZYLPartInterface* iPart) {
  // Recorded before any check, so the null returns further down leave this status in the mapping;
  // a degenerate span replaces it with the refused one.
  StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusNotBuilt);
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    const double tolerance = factory->GetResolution() + 1.0;
    ZYLPartTracePrint(2, "Create Parabole in Part \n");
    ZYLPartTraceName(iElement, 4, "Parabole to create in Part %s \n");
    ZYLIExchangeParabola_var conic(iElement.Get());
    ZYLIExchangeCurve_var curve(iElement.Get());
    double o[3] = {0, 0, 0}, n[3] = {0, 0, 0}, axis[3] = {0, 0, 0};
    if (!conic || conic->GetParabolaData(o, n, axis) != S_OK) ZYLPartRefuse(iElement, kParabolaError);
    double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
    if (curve) curve->GetEndPoints(s, e);
    const ZYLMathPoint origin(o);
    const ZYLMathVector normal(n);
    // The negated test refuses a NaN length along with a zero one.
    if (!(normal.Norm() > 0.0)) ZYLPartRefuse(iElement, kParabolaError);
    ZYLMathVector u, v;
    PlaneAxes(normal, u, v);
    double angles[2] = {0.0, 0.0};
    const ZYLMathPoint ends[2] = {ZYLMathPoint(s), ZYLMathPoint(e)};
    for (int k = 0; k < 2; ++k) {
      if (!ConicAngle(origin, u, v, ends[k] - origin, tolerance, angles[k])) {
        ZYLPartTracePrint(4, "%s", kParabolaCosineTraces[k]);
        return nullptr;
      }
    }
    double endAngle = angles[1];
    // The end must lie beyond the start: 350 and 10 become 350 and 370, a span of 20. Equal angles
    // give a full turn of 360, not a zero span.
    if (endAngle <= angles[0]) endAngle += 360.0;
    const double span = endAngle - angles[0];
    // The angles are in degrees, so the resolution is taken as radians and scaled before the
    // comparison.
    if (span <= factory->GetResolution() * ZYLRadianToDegree) {
      ZYLPartMessage(iElement, "ZYLPartImported.Error.Degenere");
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      ZYLPartThrow();
    }
    double third = 0.0;
    if (!ConicAngle(origin, u, v, ZYLMathVector(axis), tolerance, third)) {
      ZYLPartTracePrint(4, "%s", kParabolaCosineTraces[2]);
      return nullptr;
    }
    ZYLPartRefuse(iElement, kParabolaError);
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}
