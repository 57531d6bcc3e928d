/*
 * Finds the rulings of a cylinder or cone along which the normal makes a given angle with a
 * direction. The normal is reduced to a function of U alone, whose sign changes are bracketed on
 * even steps and bisected, and each root becomes a line across the V range. On a cylinder with the
 * direction square to its axis and an angle of 60 degrees, these are the rulings 60 degrees to
 * either side of the direction.
 */
#include "ZYLReflectCurve.h"

#include <cmath>

#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLLine.h"
#include "ZYLSurface.h"

namespace {

constexpr int kSteps = 720;
constexpr double kBisection = 1e-14;
constexpr double kUnbounded = 1e12;

}  // namespace

int CreateReflectCurve(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLSurLimits& iLimits,
                       const ZYLMathVector& iDirection, double iAngle, std::vector<ZYLCurve*>& oCurves) {
  if (!iFactory || !iSurface || iDirection.Norm() <= 0.0) return 0;
  const int type = iSurface->GetType();
  if (type != ZYLGeoTypeCylinder && type != ZYLGeoTypeCone) return 0;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  iLimits.GetExtremities(lowU, highU, lowV, highV);
  if (!(highU > lowU) || !(highV > lowV) || std::abs(lowV) > kUnbounded || std::abs(highV) > kUnbounded) return 0;
  // Unit length makes the dot product with the unit normal a cosine, comparable with the target.
  const ZYLMathVector direction = iDirection.GetNormalizedVector();
  const double target = std::cos(iAngle);
  const double middleV = 0.5 * (lowV + highV);
  auto f = [&](double u) { return iSurface->EvalNormal(ZYLSurParam(u, middleV)) * direction - target; };
  const double step = (highU - lowU) / kSteps;
  const bool closed = iSurface->IsClosedU() && std::abs(highU - lowU - 2 * M_PI) < 1e-9;
  int made = 0;
  auto emit = [&](double u) {
    const ZYLMathPoint start = iSurface->EvalPointAt(u, lowV);
    const ZYLMathPoint end = iSurface->EvalPointAt(u, highV);
    if ((end - start).Norm() <= 0.0) return;
    if (ZYLLine* line = iFactory->CreateLine(start, end)) {
      oCurves.push_back(line);
      ++made;
    }
  };
  double u0 = lowU;
  double f0 = f(u0);
  for (int i = 1; i <= kSteps; ++i) {
    // The last sample is the limit itself, free of the rounding in lowU + i * step.
    const double u1 = i == kSteps ? highU : lowU + i * step;
    const double f1 = f(u1);
    if (f0 == 0.0) {
      emit(u0);
    } else if ((f0 < 0.0) != (f1 < 0.0) && f1 != 0.0) {
      double a = u0, b = u1, fa = f0;
      while (b - a > kBisection * (highU - lowU)) {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if ((fm < 0.0) == (fa < 0.0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      emit(0.5 * (a + b));
    }
    u0 = u1;
    f0 = f1;
  }
  // The last sample of an open range is a root too; a closed range's end is
  // its start, already met.
  if (f0 == 0.0 && !closed) emit(u0);
  return made;
}
