// A mock-up window: the root object it shows (its view model, whose model
// events the window's viewer follows). Implemented by the mock-up window
// class through TIEZYLIDMUElemWindow; no state here.
// Failures: none; a window showing nothing answers null.
#ifndef ZYLIDMUElemWindow_h
#define ZYLIDMUElemWindow_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLIDMUElemWindow : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDMUElemWindow);

 public:
  // The root object (not counted for the caller), or null.
  virtual ZYLBaseUnknown* GetRootObject() = 0;
};
ZYLDeclareHandler(ZYLIDMUElemWindow);

template <class T>
class TIEZYLIDMUElemWindow : public ZYLTie<ZYLIDMUElemWindow, T> {
 public:
  using ZYLTie<ZYLIDMUElemWindow, T>::ZYLTie;
  ZYLBaseUnknown* GetRootObject() override { return this->Target()->GetRootObject(); }
};

#endif
