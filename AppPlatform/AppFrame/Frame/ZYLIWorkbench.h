// Workshops and workbenches as the frame asks them: their command headers,
// their access tree (handed to the caller, who takes it), and the names of
// the interfaces of their configurations and add-ins. ZYLIWorkbenchAddin is
// the base of add-in interfaces (no operation). ZYLWorkshopConfigurationFactory
// is the base class of configuration factories, extensions of the frame's
// late type; it holds nothing. ZYLWorkshopFactory is the same base for the
// factories of workshops.
#ifndef ZYLIWorkbench_h
#define ZYLIWorkbench_h

#include "ZYLCmdAccess.h"
#include "ZYLDictionary.h"
#include "ZYLLists.h"

class ZYLIWorkshop : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWorkshop);

 public:
  virtual void BuildCommandHeaders() = 0;
  virtual ZYLCmdWorkshop* BuildAccessTree() = 0;
  virtual const char* GetConfigurationInterfaceName() = 0;
  virtual const char* GetAddinInterfaceName() = 0;
};
ZYLDeclareHandler(ZYLIWorkshop);
template <class T>
class TIEZYLIWorkshop : public ZYLTie<ZYLIWorkshop, T> {
 public:
  using ZYLTie<ZYLIWorkshop, T>::ZYLTie;
  void BuildCommandHeaders() override { this->Target()->BuildCommandHeaders(); }
  ZYLCmdWorkshop* BuildAccessTree() override { return this->Target()->BuildAccessTree(); }
  const char* GetConfigurationInterfaceName() override { return this->Target()->GetConfigurationInterfaceName(); }
  const char* GetAddinInterfaceName() override { return this->Target()->GetAddinInterfaceName(); }
};

class ZYLIWorkbench : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWorkbench);

 public:
  virtual void BuildCommandHeaders() = 0;
  virtual ZYLCmdWorkbench* BuildAccessTree() = 0;
  virtual const char* GetAddinInterfaceName() = 0;
  virtual void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes) = 0;
};
ZYLDeclareHandler(ZYLIWorkbench);
template <class T>
class TIEZYLIWorkbench : public ZYLTie<ZYLIWorkbench, T> {
 public:
  using ZYLTie<ZYLIWorkbench, T>::ZYLTie;
  void BuildCommandHeaders() override { this->Target()->BuildCommandHeaders(); }
  ZYLCmdWorkbench* BuildAccessTree() override { return this->Target()->BuildAccessTree(); }
  const char* GetAddinInterfaceName() override { return this->Target()->GetAddinInterfaceName(); }
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes) override {
    this->Target()->ListInterfaceSubstitutions(oInterfaces, oSubstitutes);
  }
};

class ZYLIWorkbenchAddin : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWorkbenchAddin);
};
ZYLDeclareHandler(ZYLIWorkbenchAddin);

class ZYLWorkshopConfigurationFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLWorkshopConfigurationFactory();
  ~ZYLWorkshopConfigurationFactory() override;
};

class ZYLWorkshopFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLWorkshopFactory();
  ~ZYLWorkshopFactory() override;
};

#endif
