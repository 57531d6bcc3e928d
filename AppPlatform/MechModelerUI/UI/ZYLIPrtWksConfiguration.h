// The part workbenches' configuration interface, a workbench as the frame
// asks it (ZYLIWorkbench: headers, access tree, add-in interface name,
// interface substitutions), and ZYLIPrtCfgAddin, the interface add-ins of
// the part workbench implement (no operation of its own).
#ifndef ZYLIPrtWksConfiguration_h
#define ZYLIPrtWksConfiguration_h

#include "ZYLIWorkbench.h"

class ZYLIPrtWksConfiguration : public ZYLIWorkbench {
  ZYLDeclareInterface(ZYLIPrtWksConfiguration);
};
ZYLDeclareHandler(ZYLIPrtWksConfiguration);

template <class T>
class TIEZYLIPrtWksConfiguration : public ZYLTie<ZYLIPrtWksConfiguration, T> {
 public:
  using ZYLTie<ZYLIPrtWksConfiguration, T>::ZYLTie;
  void BuildCommandHeaders() override { this->Target()->BuildCommandHeaders(); }
  ZYLCmdWorkbench* BuildAccessTree() override { return this->Target()->BuildAccessTree(); }
  const char* GetAddinInterfaceName() override { return this->Target()->GetAddinInterfaceName(); }
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes) override {
    this->Target()->ListInterfaceSubstitutions(oInterfaces, oSubstitutes);
  }
};

class ZYLIPrtCfgAddin : public ZYLIWorkbenchAddin {
  ZYLDeclareInterface(ZYLIPrtCfgAddin);
};
ZYLDeclareHandler(ZYLIPrtCfgAddin);

#endif
