// The part workbench's initialisation (answers ZYLIWorkbenchInitialization;
// an extension of the late type "PrtCfg_init"; keeps nothing).
//
// Initialize gives the part of the current editor an in-work object when
// it has none that works: with no current shape feature and no current
// body, or with a current shape feature that belongs to no body, the
// in-work object becomes the last feature of the deepest body reached from
// the main body through boolean operations, each the last feature of its
// body (the boolean operation itself when the body it brings in has no
// feature; the main body when it has none). A body met twice on that way
// ends it there. The change is journalled ("put_InWorkObject" on the
// part's ZYLMOPart) while a macro is recorded, and the editor's command
// headers are brought up to date for the part. Nothing is done while
// "OPENFEATURE_QRV3" was defined at its first reading, without an editor,
// without a part in the editor's path, or without a main body.
// Terminate does nothing.
#ifndef PrtCfgInit_h
#define PrtCfgInit_h

#include "ZYLBaseUnknown.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"

class PrtCfgInit : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  PrtCfgInit();
  ~PrtCfgInit() override;
  PrtCfgInit(const PrtCfgInit&) = delete;
  PrtCfgInit& operator=(const PrtCfgInit&) = delete;

  void Initialize();
  void Terminate() {}

  // The in-work choice for the part (see above).
  static void SetInWorkObject(const ZYLISpecObject_var& iPart);
  // The feature the choice makes current, from the main body: empty when
  // there is no main body.
  static ZYLISpecObject_var ChooseInWorkObject(ZYLIMechanicalTool* iMainBody);
};

#endif
