// The naming interface of platform objects: an object's name as the frame
// knows it (a graph container answers the name of its graph style). The text
// belongs to the object and stays valid while it lives; never null.
#ifndef ZYLIUnknown_h
#define ZYLIUnknown_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLIUnknown : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUnknown);

 public:
  virtual const char* GetName() = 0;
};
ZYLDeclareHandler(ZYLIUnknown);

template <class T>
class TIEZYLIUnknown : public ZYLTie<ZYLIUnknown, T> {
 public:
  using ZYLTie<ZYLIUnknown, T>::ZYLTie;
  const char* GetName() override { return this->Target()->GetName(); }
};

#endif
