// Workshops and workbenches as the frame asks them: their command headers,
// their access tree (handed to the caller, who takes it), and the names of
// the interfaces of their configurations and add-ins. ZYLIWorkbenchAddin is
// the base of add-in interfaces (no operation). ZYLIWorkbenchInitialization
// is what a workbench's initialisation answers: an extension of the late
// type named after the workbench followed by "_init"; the frame calls its
// Initialize each time it enters the workbench (ZYLInitializeWorkbench) and
// never calls Terminate. ZYLWorkshopConfigurationFactory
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

class ZYLIWorkbenchInitialization : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWorkbenchInitialization);

 public:
  virtual void Initialize() = 0;
  virtual void Terminate() = 0;
};
ZYLDeclareHandler(ZYLIWorkbenchInitialization);
template <class T>
class TIEZYLIWorkbenchInitialization : public ZYLTie<ZYLIWorkbenchInitialization, T> {
 public:
  using ZYLTie<ZYLIWorkbenchInitialization, T>::ZYLTie;
  void Initialize() override { this->Target()->Initialize(); }
  void Terminate() override { this->Target()->Terminate(); }
};

// Runs Initialize of the named workbench's initialisation: 1 when the
// late type "<name>_init" is known and an extension of it answers, else 0
// (nothing runs). A null name: 0.
int ZYLInitializeWorkbench(const char* iWorkbenchName);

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
