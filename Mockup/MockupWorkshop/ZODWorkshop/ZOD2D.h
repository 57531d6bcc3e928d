// The 2D mock-up workshop "ZOD2D" and its configuration.
//
// ZOD2D (ZYLIWorkshop): declares the five product-structure representation
// headers and the drawing comparison; its tree is the workshop "ZOD2D" with
// the selection toolbar "ZODSelect" (one starter on "SelectHeader", a header
// the frame declares) and the menu bar "2DMenu" with the empty menus
// "VIEW", "INSERT", "TOOLS". Its configurations implement
// "ZYLIDMU2DConfiguration"; its add-ins "ZYLIDMU2DAddin".
//
// ZOD2DConfiguration (ZYLIDMU2DConfiguration): no headers of its own; its
// workbench "ZOD2DConfiguration" (priority 100) has the toolbar
// "2DDMUToolbar" with the drawing comparison; it substitutes nothing.
//
// Neither keeps state: each build makes new headers or a new tree (the
// caller owns the tree). Only the factories make these objects.
#ifndef ZOD2D_h
#define ZOD2D_h

#include "ZYLBaseUnknown.h"
#include "ZYLCmdAccess.h"
#include "ZYLLists.h"

class ZOD2D : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static constexpr const char* kName = "ZOD2D";
  ZOD2D();
  ~ZOD2D() override;
  ZOD2D(const ZOD2D&) = delete;
  ZOD2D& operator=(const ZOD2D&) = delete;
  void BuildCommandHeaders();
  ZYLCmdWorkshop* BuildAccessTree();
  const char* GetConfigurationInterfaceName();
  const char* GetAddinInterfaceName();
};

class ZOD2DConfiguration : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static constexpr const char* kName = "ZOD2DConfiguration";
  ZOD2DConfiguration();
  ~ZOD2DConfiguration() override;
  ZOD2DConfiguration(const ZOD2DConfiguration&) = delete;
  ZOD2DConfiguration& operator=(const ZOD2DConfiguration&) = delete;
  void BuildCommandHeaders();
  ZYLCmdWorkbench* BuildAccessTree();
  const char* GetAddinInterfaceName();
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes);
};

#endif
