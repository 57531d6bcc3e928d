// The interfaces the mock-up workshops declare:
// - ZYLIDMU2DConfiguration: what every configuration of the "ZOD2D"
//   workshop implements (the operations of ZYLIWorkbench);
// - the add-in interfaces of both workshops and their configurations, for
//   other libraries to implement (no operation);
// - the factory interfaces through which the frame finds the workshops and
//   configurations: each is ZYLIGenericFactory (Support, Create) under its
//   own name, "ZYLI" + workshop + "WorkshopFactory" or the configuration
//   interface's name + "Factory".
#ifndef ZYLWorkshopInterfaces_h
#define ZYLWorkshopInterfaces_h

#include "ZYLIGenericFactory.h"
#include "ZYLIWorkbench.h"

class ZYLIDMU2DConfiguration : public ZYLIWorkbench {
  ZYLDeclareInterface(ZYLIDMU2DConfiguration);
};
ZYLDeclareHandler(ZYLIDMU2DConfiguration);

template <class T>
class TIEZYLIDMU2DConfiguration : public ZYLTie<ZYLIDMU2DConfiguration, T> {
 public:
  using ZYLTie<ZYLIDMU2DConfiguration, T>::ZYLTie;
  void BuildCommandHeaders() override { this->Target()->BuildCommandHeaders(); }
  ZYLCmdWorkbench* BuildAccessTree() override { return this->Target()->BuildAccessTree(); }
  const char* GetAddinInterfaceName() override { return this->Target()->GetAddinInterfaceName(); }
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes) override {
    this->Target()->ListInterfaceSubstitutions(oInterfaces, oSubstitutes);
  }
};

#define ZYLDeclareWorkshopAddin(Itf) \
  class Itf : public ZYLIWorkbenchAddin { \
    ZYLDeclareInterface(Itf);           \
  };                                    \
  ZYLDeclareHandler(Itf)

ZYLDeclareWorkshopAddin(ZYLIDMU2DAddin);
ZYLDeclareWorkshopAddin(ZYLIDMU2DConfigurationAddin);
ZYLDeclareWorkshopAddin(ZYLIDMUSceneAddin);
ZYLDeclareWorkshopAddin(ZYLIDMUSceneConfigurationAddin);

// The forwarder of a factory interface: Support and Create, in that order.
template <class Itf, class T>
class ZYLWorkshopFactoryTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) override {
    return this->Target()->Create(iInterfaceName);
  }
};

#define ZYLDeclareWorkshopFactoryInterface(Itf)         \
  class Itf : public ZYLIGenericFactory {               \
    ZYLDeclareInterface(Itf);                           \
  };                                                    \
  ZYLDeclareHandler(Itf);                               \
  template <class T>                                    \
  using TIE##Itf = ZYLWorkshopFactoryTie<Itf, T>

ZYLDeclareWorkshopFactoryInterface(ZYLIDMU2DWorkshopFactory);
ZYLDeclareWorkshopFactoryInterface(ZYLIDMU2DConfigurationFactory);
ZYLDeclareWorkshopFactoryInterface(ZYLIDMUSceneWorkshopFactory);
ZYLDeclareWorkshopFactoryInterface(ZYLIDMUSceneConfigurationFactory);

#endif
