/*
 * Checks and stores the values of a fillet or chamfer section, refusing unusable ones at
 * construction.
 */
#include "ZYLFilletTools.h"

#include <cmath>

#include "ZYLGeoOpErrors.h"

ZYLConstantFilletTool::ZYLConstantFilletTool(ZYLGeoFactory* iFactory, double iRadius)
    : _factory(iFactory), _radius(iRadius) {
  if (!iFactory) ZYLGeoOpBadInput("ZYLConstantFilletTool", "null factory");
  // A missing radius reaches here as -1: no circle rolls with it.
  if (!std::isfinite(iRadius) || iRadius <= 0) ZYLGeoOpBadInput("ZYLConstantFilletTool", "a radius not above 0");
}

ZYLChamferTool::ZYLChamferTool(double iFirst, double iSecond, int iType)
    : _first(iFirst), _second(iSecond), _type(iType) {
  // NaN compares false with 0, so the finite tests must stand beside iFirst <= 0; iSecond may be 0
  // or negative.
  if (!std::isfinite(iFirst) || !std::isfinite(iSecond) || iFirst <= 0)
    ZYLGeoOpBadInput("ZYLChamferTool", "a chamfer value not above 0");
}
