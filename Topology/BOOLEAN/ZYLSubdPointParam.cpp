/*
 * Compares the curve addresses before asking the point for a lookup, and writes param only once a
 * value is in hand.
 */
#include "ZYLSubdPointParam.h"

#include "ZYLEdgeCurve.h"
#include "ZYLPointOnEdgeCurve.h"

bool ZYLSubdParamOnCurve(const ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, double& param) {
  if (!point || !curve) return false;
  if (point->GetEdgeCurve() == curve) {
    param = point->GetParam().GetParam();
    return true;
  }
  ZYLCrvParam on;
  if (!point->GetParamOnCurve(curve, on)) return false;
  param = on.GetParam();
  return true;
}
