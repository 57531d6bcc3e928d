// The interface of an object that knows the container holding it: object
// modeler code asks any object for its container through it.
// GetContainer answers the container (a new handler) or an empty handler
// when the object is in none. It never fails otherwise.
#ifndef ZYLIObjectToContainer_h
#define ZYLIObjectToContainer_h

#include "ZYLIDocumentInterfaces.h"

class ZYLIObjectToContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIObjectToContainer);

 public:
  virtual ZYLIContainer_var GetContainer() = 0;
};
ZYLDeclareHandler(ZYLIObjectToContainer);
template <class T>
class TIEZYLIObjectToContainer : public ZYLTie<ZYLIObjectToContainer, T> {
 public:
  using ZYLTie<ZYLIObjectToContainer, T>::ZYLTie;
  ZYLForward(GetContainer, ZYLIContainer_var, (), ())
};

#endif
