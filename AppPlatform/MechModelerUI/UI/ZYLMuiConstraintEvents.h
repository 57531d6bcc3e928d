// The model events a command dispatches around the replacement of a
// feature's input (a sketch taken out of or given to a rib or slot): the
// constraint displays of the object are to be removed (ZYLMuiRemoveConstraint)
// or shown again (ZYLMuiAppendConstraint). Each carries the object (held).
#ifndef ZYLMuiConstraintEvents_h
#define ZYLMuiConstraintEvents_h

#include "ZYLBaseUnknown.h"
#include "ZYLNotification.h"

class ZYLMuiConstraintEvent : public ZYLNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLMuiConstraintEvent(ZYLBaseUnknown* iObject = nullptr);
  ~ZYLMuiConstraintEvent() override;
  ZYLBaseUnknown* GetObject() const { return _object.Get(); }

 private:
  ZYLBaseUnknown_var _object;
};

class ZYLMuiRemoveConstraint : public ZYLMuiConstraintEvent {
  ZYLDeclareClass;

 public:
  using ZYLMuiConstraintEvent::ZYLMuiConstraintEvent;
};

class ZYLMuiAppendConstraint : public ZYLMuiConstraintEvent {
  ZYLDeclareClass;

 public:
  using ZYLMuiConstraintEvent::ZYLMuiConstraintEvent;
};

#endif
