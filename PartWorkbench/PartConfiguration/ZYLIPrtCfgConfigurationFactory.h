// The part workbench's configuration factory interface: a generic factory
// (Support, Create) that adds nothing. The frame reaches it by name on its
// frame object's extensions.
#ifndef ZYLIPrtCfgConfigurationFactory_h
#define ZYLIPrtCfgConfigurationFactory_h

#include "ZYLIGenericFactory.h"

class ZYLIPrtCfgConfigurationFactory : public ZYLIGenericFactory {
  ZYLDeclareInterface(ZYLIPrtCfgConfigurationFactory);
};
ZYLDeclareHandler(ZYLIPrtCfgConfigurationFactory);

template <class T>
class TIEZYLIPrtCfgConfigurationFactory : public ZYLTie<ZYLIPrtCfgConfigurationFactory, T> {
 public:
  using ZYLTie<ZYLIPrtCfgConfigurationFactory, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) override {
    return this->Target()->Create(iInterfaceName);
  }
};

#endif
