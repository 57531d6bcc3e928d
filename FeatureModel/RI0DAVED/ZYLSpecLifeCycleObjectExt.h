// The life-cycle face of features: a data extension of every feature (late
// type "ZYLSpecObject") answering LifeCycleObject, so that code that knows
// no feature interface (document and container clean-up, copy and paste)
// removes a feature like any other object.
//
// Layout: no data of its own; the dictionary makes one per feature on first
// query and it lives as long as the feature.
// Failures: remove on an extension that extends no feature does nothing.
#ifndef ZYLSpecLifeCycleObjectExt_h
#define ZYLSpecLifeCycleObjectExt_h

#include "ZYLBaseUnknown.h"

class ZYLSpecLifeCycleObjectExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecLifeCycleObjectExt() = default;
  ~ZYLSpecLifeCycleObjectExt() override = default;

  // LifeCycleObject: the feature's own removal, notified (remove(iMode, 1)).
  void remove(int iMode);

 private:
  ZYLSpecLifeCycleObjectExt(const ZYLSpecLifeCycleObjectExt&) = delete;
  ZYLSpecLifeCycleObjectExt& operator=(const ZYLSpecLifeCycleObjectExt&) = delete;
};

#endif
