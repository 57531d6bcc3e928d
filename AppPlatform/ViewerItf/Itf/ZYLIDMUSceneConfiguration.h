// The interface of the scene workshop's configurations: a workbench (the
// operations of ZYLIWorkbench, in that order). Implemented by other
// libraries through TIEZYLIDMUSceneConfiguration; no state here.
#ifndef ZYLIDMUSceneConfiguration_h
#define ZYLIDMUSceneConfiguration_h

#include "ZYLIWorkbench.h"

class ZYLIDMUSceneConfiguration : public ZYLIWorkbench {
  ZYLDeclareInterface(ZYLIDMUSceneConfiguration);
};
ZYLDeclareHandler(ZYLIDMUSceneConfiguration);

template <class T>
class TIEZYLIDMUSceneConfiguration : public ZYLTie<ZYLIDMUSceneConfiguration, T> {
 public:
  using ZYLTie<ZYLIDMUSceneConfiguration, T>::ZYLTie;
  void BuildCommandHeaders() override { this->Target()->BuildCommandHeaders(); }
  ZYLCmdWorkbench* BuildAccessTree() override { return this->Target()->BuildAccessTree(); }
  const char* GetAddinInterfaceName() override { return this->Target()->GetAddinInterfaceName(); }
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes) override {
    this->Target()->ListInterfaceSubstitutions(oInterfaces, oSubstitutes);
  }
};

#endif
