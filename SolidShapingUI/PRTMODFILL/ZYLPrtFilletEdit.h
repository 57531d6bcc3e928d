// The edge fillet's edit extension (late type "EdgeFillet") and edit
// command: editing a fillet runs, in edition mode (0), the constant-radius
// modify command on a constant fillet (type 0), the variable-radius one on
// a variable fillet (type 1), and nothing on another type (the edit ends at
// once). A fillet outside a body (made on a shape) is edited on "SHAPE":
// while the edit lasts its input is shown and the fillet hidden; the
// display is given back when the edit command goes, after OK or Cancel.
//
// Lifetime: the edit command holds the modify command (its base's handle)
// and the fillet.
#ifndef ZYLPrtFilletEdit_h
#define ZYLPrtFilletEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"

class ZYLPrtEditFilletCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtEditFilletCommand(const ZYLISpecObject_var& iFeature, const ZYLString* iArgument = nullptr);
  ~ZYLPrtEditFilletCommand() override;
  ZYLPrtEditFilletCommand(const ZYLPrtEditFilletCommand&) = delete;
  ZYLPrtEditFilletCommand& operator=(const ZYLPrtEditFilletCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  // The modify command run (null for a fillet of another type).
  ZYLStateCommand* GetModifyCommand() const { return _modify; }

 private:
  ZYLPrtEditFilletCommand(const ZYLISpecObject_var& iFeature, ZYLStateCommand* iModify);
  ZYLISpecObject_var _fillet;
  ZYLStateCommand* _modify;
};

class ZYLPrtFilletEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtFilletEdit();
  ~ZYLPrtFilletEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
