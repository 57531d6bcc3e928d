// The part workbench "PrtCfg" and its factory.
//
// PrtCfg (answers ZYLIPrtWksConfiguration; keeps nothing between calls):
// - made, it opens the part's startup catalog when the current editor's
//   active path holds a part (no editor or no part: nothing opened, the
//   object is made all the same);
// - BuildCommandHeaders makes the 31 headers of the part commands
//   (ZYLPrtBuildHeaders);
// - BuildAccessTree builds a new workbench "PrtCfg" (priority 1, title
//   "Solid Shaping"), its toolbars and its menu bar "PartMenu"; the caller
//   takes the tree. "OLD_PRT_WORKSHOP" defined (read at each call) gives
//   the previous layout; else the current one, to which "OPENFEATURE_QRV3"
//   and "AXIS_SYSTEM" add starters, each read once per process (the
//   previous layout reads neither);
// - GetAddinInterfaceName: "ZYLIPrtCfgAddin"; ListInterfaceSubstitutions
//   does nothing.
//
// PrtCfgFactory: an extension of the frame ("ZYLApplicationFrame") that
// answers ZYLIPrtCfgConfigurationFactory. Support is true for exactly
// "PrtCfg"; Create makes a new PrtCfg and answers it through the named
// interface (the caller's reference), null when it does not answer it
// (the new object then goes).
#ifndef PrtCfg_h
#define PrtCfg_h

#include "ZYLBaseUnknown.h"
#include "ZYLCmdAccess.h"
#include "ZYLIWorkbench.h"
#include "ZYLUnicodeString.h"

class PrtCfg : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The workbench's name, which the factory supports.
  static constexpr const char* kName = "PrtCfg";
  PrtCfg();
  ~PrtCfg() override;
  PrtCfg(const PrtCfg&) = delete;
  PrtCfg& operator=(const PrtCfg&) = delete;

  void BuildCommandHeaders();
  ZYLCmdWorkbench* BuildAccessTree();
  const char* GetAddinInterfaceName();
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes);
};

class PrtCfgFactory : public ZYLWorkshopConfigurationFactory {
  ZYLDeclareClass;

 public:
  PrtCfgFactory();
  ~PrtCfgFactory() override;
  ZYLBoolean Support(const ZYLUnicodeString& iName) const;
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) const;
};

// The variables the current layout and the initialisation read once per
// process: 1 when defined at the first call, else 0.
int PrtCfgOpenFeatureDefined();
int PrtCfgAxisSystemDefined();

#endif
