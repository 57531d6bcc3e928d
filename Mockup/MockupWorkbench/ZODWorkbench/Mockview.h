// The viewer workbench "Mockview" and its factory.
//
// Mockview (a configuration of the product workshop, ZYLIPRDWorkshopConfiguration):
// - BuildCommandHeaders creates the viewer's 40 command headers, in order;
//   the frame's header list keeps them (a rebuild replaces each header of
//   the same id, so the frame still holds one per id);
// - BuildAccessTree builds a new workbench "Mockview" (priority 100): five
//   toolbars and the menu bar "NavMenu"; the "TOOLS" menu has the
//   interoperability entries only while the environment variable Web_ZOD is
//   set (read at each build);
// - GetAddinInterfaceName: "ZYLIMockviewAddin";
// - ListInterfaceSubstitutions appends ZYLISelectMove3D to the first list
//   (when given) and leaves the second alone.
// It keeps nothing between calls; the caller owns each tree it gets.
//
// MockviewFactory: an extension of the frame ("ZYLApplicationFrame") that
// answers ZYLINavigationHYXConfigurationFactory. Support is true for
// exactly "Mockview"; Create makes a new Mockview and answers it through
// the named interface (the caller's reference), null when it does not
// answer that interface (the new object is then freed).
#ifndef Mockview_h
#define Mockview_h

#include "ZYLBaseUnknown.h"
#include "ZYLIGenericFactory.h"
#include "ZYLIWorkbench.h"
#include "ZYLUnicodeString.h"

class ZYLINavigationHYXConfigurationFactory : public ZYLIGenericFactory {
  ZYLDeclareInterface(ZYLINavigationHYXConfigurationFactory);
};
ZYLDeclareHandler(ZYLINavigationHYXConfigurationFactory);

template <class T>
class TIEZYLINavigationHYXConfigurationFactory : public ZYLTie<ZYLINavigationHYXConfigurationFactory, T> {
 public:
  using ZYLTie<ZYLINavigationHYXConfigurationFactory, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) override {
    return this->Target()->Create(iInterfaceName);
  }
};

// The interface other libraries implement to add to the viewer workbench.
class ZYLIMockviewAddin : public ZYLIWorkbenchAddin {
  ZYLDeclareInterface(ZYLIMockviewAddin);
};
ZYLDeclareHandler(ZYLIMockviewAddin);

class Mockview : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The name the factory supports.
  static constexpr const char* kName = "Mockview";
  Mockview();
  ~Mockview() override;
  Mockview(const Mockview&) = delete;
  Mockview& operator=(const Mockview&) = delete;

  void BuildCommandHeaders();
  ZYLCmdWorkbench* BuildAccessTree();
  const char* GetAddinInterfaceName();
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes);
};

class MockviewFactory : public ZYLWorkshopConfigurationFactory {
  ZYLDeclareClass;

 public:
  MockviewFactory();
  ~MockviewFactory() override;
  ZYLBoolean Support(const ZYLUnicodeString& iName) const;
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) const;
};

#endif
