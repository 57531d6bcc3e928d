// A debug switch of the subdivision (ZYLSubdDebug) turned on for the life
// of a scope and given back its former state at the end, whatever the
// test raised meanwhile. Not copyable.
#ifndef TestSubdSwitch_h
#define TestSubdSwitch_h

#include "ZYLSubdParameters.h"
#include "ZYLTrace.h"

class SubdSwitchOn {
 public:
  explicit SubdSwitchOn(ZYLSubdDebug::Switch which)
      : _on(GetSubdDebug()->GetTrace(which)->GetOnOffPointer()), _previous(*_on) {
    *_on = 1;
  }
  ~SubdSwitchOn() { *_on = _previous; }
  SubdSwitchOn(const SubdSwitchOn&) = delete;
  SubdSwitchOn& operator=(const SubdSwitchOn&) = delete;

 private:
  int* _on;
  int _previous;
};

#endif
