/*
 * Reads an ellipse's centre, directions and radii, turns its limits into a start and an end angle,
 * and has the geometric container make the limited curve. The creation frame is opened before the
 * data is read, takes the curve once it exists and hands over the list at the end. Errors raised
 * on the way meet in one catch block, which either consumes them as a refused result or raises
 * them again.
 */
#include "ZYLPartImportedEllipse.h"

#include "ZYLEllipse.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

#include <cmath>

ZYLImplementClass(ZYLPartImportedEllipse, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
constexpr const char* kEllipseError = "ZYLPartImportedEllipse.Error.Ellipse";
constexpr uint32_t kEllipseRefusal = ZYLPartPlatformRefusal;

// The angle from U of the point once the ellipse (R1 along U, R2 along V)
// is stretched onto the circle of radius R1, in [0, 2 pi).
double StretchedAngle(const ZYLMathPoint& iCenter, const ZYLMathVector& iU, const ZYLMathVector& iV, double iRatio,
                      const ZYLMathPoint& iPoint) {
  // Scaling the V part by R1/R2 makes the result the ellipse's parameter, not the plain angle of
  // the point. With radii 10 and 5 the ratio is 2, so a point at 6 along U and 4 along V gives
  // atan2(8, 6), about 0.927.
  const ZYLMathVector w = iPoint - iCenter;
  double angle = std::atan2((w * iV) * iRatio, w * iU);
  if (angle < 0.0) angle += ZYL2PI;
  return angle;
}
}  // namespace

ZYLPartImportedEllipse::ZYLPartImportedEllipse() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedEllipse");
}

ZYLPartImportedEllipse::~ZYLPartImportedEllipse() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedEllipse");
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedEllipse::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                           ZYLPartInterface* iPart) {
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    ZYLPartCreationFrame frame(factory);
    ZYLIExchangeEllipse_var ellipse(iElement.Get());
    ZYLIExchangeCurve_var curve(iElement.Get());
    double o[3] = {0, 0, 0}, d1[3] = {0, 0, 0}, d2[3] = {0, 0, 0}, major = 0.0, minor = 0.0;
    if (!ellipse || ellipse->GetEllipseData(o, d1, d2, major, minor) != S_OK) ZYLPartRefuse(iElement, kEllipseError);
    const ZYLMathPoint center(o);
    const ZYLMathVector first(d1), second(d2);
    // The negated comparisons also refuse a norm that is not a number. Parallel directions span no
    // plane, so they are refused too.
    if (!(first.Norm() > 0.0) || !(second.Norm() > 0.0) || !std::isfinite(major) || !std::isfinite(minor) ||
        first.IsParallel(second, ZYLSqrtEpsg))
      ZYLPartRefuse(iElement, kEllipseError);
    if (!(minor > factory->GetResolution())) {
      // The end points' angles divide by the minor radius; the platform
      // refuses such an ellipse.
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      return nullptr;
    }
    const ZYLMathVector u = first.GetNormalizedVector(), v = second.GetNormalizedVector();
    double start = 0.0, end = 0.0;
    double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
    // Parameters win over end points, which are read when no parameters are given.
    if (curve && curve->GetParamExtents(start, end) == S_OK) {
      // Angles as they are.
    } else if (curve && curve->GetEndPoints(s, e) == S_OK) {
      const double ratio = major / minor;
      start = StretchedAngle(center, u, v, ratio, ZYLMathPoint(s));
      end = StretchedAngle(center, u, v, ratio, ZYLMathPoint(e));
      // The end must lie above the start when the arc crosses U: 5.5 to 0.5 becomes 5.5 to about
      // 6.78.
      if (end < start) end += ZYL2PI;
    } else {
      start = end = 0.0;
    }
    ZYLPartTracePrint(6, "Major Radius = %f, MinorRadius = %f\n", major, minor);
    ZYLPartTracePrint(6, "StartParam = %f, EndParam = %f \n", start, end);
    // Equal angles mean the full turn. Coincident end points give the same angle twice, so they
    // also lead here.
    const ZYLCrvLimits limits = start == end ? ZYLCrvLimits(0.0, ZYL2PI) : ZYLCrvLimits(start, end);
    ZYLEllipse* made = factory->CreateEllipse(center, u, v, major, minor, limits);
    ZYLPartTracePrint(2, "Create Ellipse in Part:\n");
    ZYLPartTraceName(iElement, 4, "Ellipse to create in Part: %s\n");
    if (!made) ZYLPartRefuse(iElement, kEllipseError);
    frame.Append(made);
    StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(made), ZYLPartStatusCreated);
    ZYLPartTracePrint(6, "Origin: X=%f,Y=%f,Z=%f\n", center.GetX(), center.GetY(), center.GetZ());
    ZYLPartTracePrint(6, "UDir: X=%f,Y=%f,Z=%f\n", d1[0], d1[1], d1[2]);
    ZYLPartTracePrint(6, "VDir: X=%f,Y=%f,Z=%f\n", d2[0], d2[1], d2[2]);
    ZYLPartTracePrint(6, "MajorRadius=%f\n", major);
    ZYLPartTracePrint(6, "MinorRadius=%f\n", minor);
    return frame.Release();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    // Both kinds of refusal are consumed, so the caller sees null and a refused result; other
    // errors go on to the caller.
    if (error->GetId() == kEllipseRefusal || ZYLPartIsFactoryRefusal(error)) {
      error->Flush();
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      return nullptr;
    }
    ZYLPartTracePrint(1, "Unhandled exception during ZYLEllipse creation: ");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
