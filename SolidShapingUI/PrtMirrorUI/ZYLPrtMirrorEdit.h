// The edition of mirrors: a double-click on a mirror runs
// ZYLPrtEditMirrorCommand, an edit command holding the mirror's modify
// command in edit mode on that mirror, its plane highlighted (a lost plane
// reported as the modify command does). ZYLPrtMirrorEdit is the ZYLIEdit
// extension of the late type "Mirror"; a mirror has no in-panel editor.
#ifndef ZYLPrtMirrorEdit_h
#define ZYLPrtMirrorEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyMirrorCommand.h"

class ZYLPrtEditMirrorCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditMirrorCommand(const ZYLISpecObject_var& iMirror);
  ~ZYLPrtEditMirrorCommand() override;
  ZYLPrtEditMirrorCommand(const ZYLPrtEditMirrorCommand&) = delete;
  ZYLPrtEditMirrorCommand& operator=(const ZYLPrtEditMirrorCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyMirrorCommand* GetModifyMirror() const { return _modify; }

 private:
  ZYLPrtModifyMirrorCommand* _modify;
};

class ZYLPrtMirrorEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtMirrorEdit();
  ~ZYLPrtMirrorEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
