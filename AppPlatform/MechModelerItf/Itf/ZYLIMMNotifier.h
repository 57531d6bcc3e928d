// The display side of a mechanical feature (ZYLIMMNotifier): after a
// change of how the feature shows (its show attribute), NotifyDisplay
// tells the views that watch it (its model events). Nothing is drawn here.
#ifndef ZYLIMMNotifier_h
#define ZYLIMMNotifier_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLIMMNotifier : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMMNotifier);

 public:
  virtual void NotifyDisplay() = 0;
};
ZYLDeclareHandler(ZYLIMMNotifier);

template <class T>
class TIEZYLIMMNotifier : public ZYLTie<ZYLIMMNotifier, T> {
 public:
  using ZYLTie<ZYLIMMNotifier, T>::ZYLTie;
  void NotifyDisplay() override { this->Target()->NotifyDisplay(); }
};

#endif
