// The interface of the product workshop's configurations: a workbench (the
// operations of ZYLIWorkbench, in that order) that the frame enters while a
// product is reviewed. Implemented by other libraries through
// TIEZYLIPRDWorkshopConfiguration; no state here.
#ifndef ZYLIPRDWorkshopConfiguration_h
#define ZYLIPRDWorkshopConfiguration_h

#include "ZYLIWorkbench.h"

class ZYLIPRDWorkshopConfiguration : public ZYLIWorkbench {
  ZYLDeclareInterface(ZYLIPRDWorkshopConfiguration);
};
ZYLDeclareHandler(ZYLIPRDWorkshopConfiguration);

template <class T>
class TIEZYLIPRDWorkshopConfiguration : public ZYLTie<ZYLIPRDWorkshopConfiguration, T> {
 public:
  using ZYLTie<ZYLIPRDWorkshopConfiguration, T>::ZYLTie;
  void BuildCommandHeaders() override { this->Target()->BuildCommandHeaders(); }
  ZYLCmdWorkbench* BuildAccessTree() override { return this->Target()->BuildAccessTree(); }
  const char* GetAddinInterfaceName() override { return this->Target()->GetAddinInterfaceName(); }
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes) override {
    this->Target()->ListInterfaceSubstitutions(oInterfaces, oSubstitutes);
  }
};

#endif
