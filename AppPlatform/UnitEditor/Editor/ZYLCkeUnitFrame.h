// A value field with its unit (headless): a frame of the dialog widgets that
// shows one value of a magnitude ("LENGTH" ...). The value is kept in the
// magnitude's storage unit (mm for lengths); nothing is drawn. A field
// without magnitude keeps its value as a plain number.
//
// Lifetime: a dialog child of its father, released like any widget; the
// magnitude is the parameters' process-wide one and is not owned.
// Failures: none; a value that is no finite number is refused (SetValue
// answers 0 and the value stays).
#ifndef ZYLCkeUnitFrame_h
#define ZYLCkeUnitFrame_h

#include "ZYLDlgWidgets.h"

class ZYLICkeMagnitude;

class ZYLCkeUnitFrame : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ZYLCkeUnitFrame(ZYLCommand* iFather, const ZYLString& iName, const ZYLICkeMagnitude* iMagnitude,
                  double iValue = 0.0, ZYLDlgStyle iStyle = 0);
  ~ZYLCkeUnitFrame() override;

  // Shows a value, in the storage unit of the field's magnitude; 1 when taken.
  int SetValue(double iValue);
  double GetValue() const { return _value; }
  // Shows a value of another magnitude (or none): the field takes it.
  int SetValue(double iValue, const ZYLICkeMagnitude* iMagnitude);
  const ZYLICkeMagnitude* GetMagnitude() const { return _magnitude; }
  // How many values were shown since construction (refusals not counted).
  int GetSetCount() const { return _sets; }

 private:
  const ZYLICkeMagnitude* _magnitude;
  double _value;
  int _sets = 0;
};

#endif
