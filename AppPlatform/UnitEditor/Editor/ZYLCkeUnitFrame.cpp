/*
 * Keeps one finite number with its magnitude and counts the accepted changes; both setters end in
 * the one-argument SetValue.
 */
#include "ZYLCkeUnitFrame.h"

#include "ZYLCkeParm.h"
#include "ZYLMetaClass.h"

#include <cmath>

ZYLImplementClassNoCreate(ZYLCkeUnitFrame, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "UnitEditor");

// A start value that is not finite becomes 0.0, and the start value is not counted.
ZYLCkeUnitFrame::ZYLCkeUnitFrame(ZYLCommand* iFather, const ZYLString& iName, const ZYLICkeMagnitude* iMagnitude,
                                 double iValue, ZYLDlgStyle iStyle)
    : ZYLDlgFrame(iFather, iName, iStyle), _magnitude(iMagnitude), _value(std::isfinite(iValue) ? iValue : 0.0) {}

ZYLCkeUnitFrame::~ZYLCkeUnitFrame() = default;

int ZYLCkeUnitFrame::SetValue(double iValue) {
  if (!std::isfinite(iValue)) return 0;
  _value = iValue;
  ++_sets;
  return 1;
}

int ZYLCkeUnitFrame::SetValue(double iValue, const ZYLICkeMagnitude* iMagnitude) {
  // Tested before the magnitude changes, so a refused value leaves both untouched.
  if (!std::isfinite(iValue)) return 0;
  _magnitude = iMagnitude;
  return SetValue(iValue);
}
