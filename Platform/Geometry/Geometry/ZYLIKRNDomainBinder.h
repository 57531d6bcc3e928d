// ZYLIKRNDomainBinder: the interface that binds an attribute domain to its
// name. A domain is a late type (the attribute definitions name it); an
// extension of that late type answers GetDomainName with the domain's
// name, a text that lives as long as the process.
#ifndef ZYLIKRNDomainBinder_h
#define ZYLIKRNDomainBinder_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLIKRNDomainBinder : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIKRNDomainBinder);

 public:
  virtual const char* GetDomainName() = 0;
};
ZYLDeclareHandler(ZYLIKRNDomainBinder);

template <class T>
class TIEZYLIKRNDomainBinder : public ZYLTie<ZYLIKRNDomainBinder, T> {
 public:
  using ZYLTie<ZYLIKRNDomainBinder, T>::ZYLTie;
  const char* GetDomainName() override { return this->Target()->GetDomainName(); }
};

#endif
