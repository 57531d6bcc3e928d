// The chamfer's edit extension and edit command: editing a chamfer runs the
// chamfer modify command in edition mode (0) on it.
#ifndef ZYLPrtChamferEdit_h
#define ZYLPrtChamferEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyChamferCommand.h"

// Keeps a typed pointer to the modify command beside the handle held by its base class.
class ZYLPrtEditChamferCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditChamferCommand(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditChamferCommand() override;
  ZYLPrtEditChamferCommand(const ZYLPrtEditChamferCommand&) = delete;
  ZYLPrtEditChamferCommand& operator=(const ZYLPrtEditChamferCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyChamferCommand* GetModifyCommand() const { return _modify; }

 private:
  // Private because it takes over the caller's reference to iModify: the constructor releases it
  // once the base class holds the command.
  ZYLPrtEditChamferCommand(const ZYLISpecObject_var& iFeature, ZYLPrtModifyChamferCommand* iModify);
  // Not an owning pointer; it can be null.
  ZYLPrtModifyChamferCommand* _modify;
};

// Activate returns a newly created command on each call, and the extension keeps no pointer to it.
class ZYLPrtChamferEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtChamferEdit();
  ~ZYLPrtChamferEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  // Returns null: no in-panel editor is offered.
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
