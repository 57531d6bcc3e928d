// The events interface of an object: gives its callback manager (not
// counted). Every event subscriber answers it.
#ifndef ZYLInterfaceEvents_h
#define ZYLInterfaceEvents_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLCallbackManager;

class ZYLInterfaceEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLInterfaceEvents);

 public:
  virtual ZYLCallbackManager* GetCallbackManager() = 0;
};
ZYLDeclareHandler(ZYLInterfaceEvents);

template <class T>
class TIEZYLInterfaceEvents : public ZYLTie<ZYLInterfaceEvents, T> {
 public:
  using ZYLTie<ZYLInterfaceEvents, T>::ZYLTie;
  ZYLCallbackManager* GetCallbackManager() override { return this->Target()->GetCallbackManager(); }
};

#endif
