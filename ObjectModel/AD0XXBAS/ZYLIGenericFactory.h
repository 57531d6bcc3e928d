// A generic factory: the base of the factory interfaces that workshops,
// workbenches and settings editors declare (each derives from it and adds no
// operation). Support tells whether the factory makes what a name names;
// Create makes a new object and answers it seen through the named interface
// (a reference for the caller), or null when the object does not answer it.
#ifndef ZYLIGenericFactory_h
#define ZYLIGenericFactory_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLIGenericFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGenericFactory);

 public:
  virtual ZYLBoolean Support(const ZYLUnicodeString& iName) = 0;
  virtual ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLIGenericFactory);

template <class T>
class TIEZYLIGenericFactory : public ZYLTie<ZYLIGenericFactory, T> {
 public:
  using ZYLTie<ZYLIGenericFactory, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) override {
    return this->Target()->Create(iInterfaceName);
  }
};

#endif
