// Bind parameters: what the resolution of a link may do. Their defaults
// come from the repository "SymbolicLinks" ("SOActivity", read once per
// process; "LoadLinkStatus", read again after ResetDefault) and can be
// tightened for the whole process with ProhibitLoad.
#ifndef ZYLBindParameters_h
#define ZYLBindParameters_h

#include "ZYLIDocLinkInterfaces.h"
#include "ZYLImplementationAdapter.h"

class ZYLBindParameters : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  ZYLBindParameters();
  ~ZYLBindParameters() override;
  ZYLBindParameters(const ZYLBindParameters&) = delete;
  ZYLBindParameters& operator=(const ZYLBindParameters&) = delete;

  int32_t Get(ZYLParameterKind iKind);
  void Set(ZYLParameterKind iKind, int32_t iValue);

  // New parameters carrying the defaults, one reference for the caller.
  static ZYLIBindParameters* Default();
  // From now on the defaults forbid loading documents to resolve links.
  static void ProhibitLoad();
  // The next Default reads "LoadLinkStatus" again (ending a ProhibitLoad).
  static void ResetDefault();
  // Test fixtures: forget every default and read flag.
  static void ForgetDefaults();

 private:
  int32_t _values[3] = {0, 0, 0};
};

// New parameters with the three kinds 0 (settings not consulted), one
// reference for the caller.
ZYLIBindParameters* ZYLBindParams();

// The given parameters, or new ones carrying the defaults when null; the
// handler holds its own reference either way.
ZYLIBindParameters_var ZYLParametersOrDefaults(ZYLIBindParameters* iParameters);

// The seek mode of SeekDocument from bind parameters (null: the defaults):
// 3 search order only, 2 stored path only, 1 search order first, 0 stored
// path first. With iHonourNoLoad, NoLoad 1 gives 0.
int32_t ZYLSeekModeFromParameters(ZYLIBindParameters* iParameters, bool iHonourNoLoad);

#endif
