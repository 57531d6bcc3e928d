// The shell's edit extension and edit command: editing a shell runs the
// shell modify command in edition mode (0) on it.
#ifndef ZYLPrtShellEdit_h
#define ZYLPrtShellEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyShellCom.h"

class ZYLPrtEditShellCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditShellCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditShellCom() override;
  ZYLPrtEditShellCom(const ZYLPrtEditShellCom&) = delete;
  ZYLPrtEditShellCom& operator=(const ZYLPrtEditShellCom&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyShellCom* GetModifyCommand() const { return _modify; }

 private:
  ZYLPrtEditShellCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyShellCom* iModify);
  ZYLPrtModifyShellCom* _modify;
};

class ZYLPrtShellEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtShellEdit();
  ~ZYLPrtShellEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
