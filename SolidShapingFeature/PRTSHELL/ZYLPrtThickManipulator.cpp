/*
 * Refuses a zero thickness and leaves every other value to the base manipulator.
 */
#include "ZYLPrtThickManipulator.h"

#include "ZYLPrtTrace.h"

ZYLPrtThickManipulator::ZYLPrtThickManipulator() {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickManipulator::ZYLPrtThickManipulator");
}

ZYLPrtThickManipulator::ZYLPrtThickManipulator(const ZYLPrtThickManipulator& iOther) : ZYLCkeParmManipulator(iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickManipulator::ZYLPrtThickManipulator");
}

ZYLPrtThickManipulator::~ZYLPrtThickManipulator() {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickManipulator::~ZYLPrtThickManipulator");
}

// The comparison is exact, with no tolerance: 1e-12 and negative values go on to the base test,
// which may still refuse them.
int ZYLPrtThickManipulator::TestValue(double iValue, const ZYLICkeMagnitude* iMagnitude) const {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickManipulator::TestValue");
  if (iValue == 0.0) return ZYLCkeValueRefused;
  return ZYLCkeParmManipulator::TestValue(iValue, iMagnitude);
}
