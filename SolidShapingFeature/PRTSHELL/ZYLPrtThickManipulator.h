// The manipulator of the thickness feature's "Thickness" parameter: the
// base manipulator's range, steps and values, except that a value equal
// to 0 (-0 included) is refused (ZYLCkeValueRefused): a thickness of
// nothing moves no face. Given to the parameter by the thickness creation
// and shared by it (lives as long as the parameter holds it). No failures.
#ifndef ZYLPrtThickManipulator_h
#define ZYLPrtThickManipulator_h

#include "ZYLCkeParmManipulator.h"

class ZYLPrtThickManipulator : public ZYLCkeParmManipulator {
 public:
  ZYLPrtThickManipulator();
  ZYLPrtThickManipulator(const ZYLPrtThickManipulator& iOther);
  ZYLPrtThickManipulator& operator=(const ZYLPrtThickManipulator&) = default;
  ~ZYLPrtThickManipulator() override;
  int TestValue(double iValue, const ZYLICkeMagnitude* iMagnitude = nullptr) const override;
};

#endif
