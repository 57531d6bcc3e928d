#include "ZYLIdfConverter.h"

#include "ZYLMathConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double ZYLIdfDegree = std::numbers::pi / 180.0;

// The highest y of the arc from (x1, y1) to (x2, y2) turning by iAngle
// degrees (positive counterclockwise).
double ArcTop(double x1, double y1, double x2, double y2, double iAngle) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double chord = std::hypot(dx, dy);
  if (chord * chord <= ZYLEpsg) return y1;
  const double half = iAngle * ZYLIdfDegree / 2.0;
  // The centre lies on the chord's bisector, to the left of the travel for
  // a counterclockwise arc below half a turn.
  const double offset = (chord / 2.0) * std::cos(half) / std::sin(half);
  const double cx = (x1 + x2) / 2.0 - dy / chord * offset;
  const double cy = (y1 + y2) / 2.0 + dx / chord * offset;
  const double radius = std::hypot(x1 - cx, y1 - cy);
  // The turn from the start to the circle's top, in the arc's direction.
  const double start = std::atan2(y1 - cy, x1 - cx);
  const double sweep = std::fabs(iAngle) * ZYLIdfDegree;
  double toTop = iAngle > 0 ? std::numbers::pi / 2.0 - start : start - std::numbers::pi / 2.0;
  toTop = std::fmod(toTop, 2.0 * std::numbers::pi);
  if (toTop < 0) toTop += 2.0 * std::numbers::pi;
  return toTop <= sweep ? cy + radius : std::max(y1, y2);
}

}  // namespace

int ZYLIdfConverter::AnalyseListofDomain(ZYLListPtrZYLListOfDouble iLists) {
  double best = -ZYLMathInfinite;
  int result = 1;
  for (int q = 1; q <= iLists.Size(); ++q) {
    const ZYLRawColldouble* list = iLists[q];
    if (!list) continue;
    for (int j = 1; j + 5 <= list->Size(); j += 3) {
      const double x1 = (*list)[j], y1 = (*list)[j + 1];
      const double angle = (*list)[j + 5];
      const double candidate =
          angle * angle <= ZYLEpsg * ZYLEpsg ? y1 : ArcTop(x1, y1, (*list)[j + 3], (*list)[j + 4], angle);
      if (candidate >= best) {
        best = candidate;
        result = q;
      }
    }
  }
  iLists.RemoveAll();
  return result;
}
