// The tritangent fillet's edit extension and edit command: editing a
// tritangent fillet runs the tritangent modify command in edition mode (0)
// on it, in part kind ("PART") when the fillet lies in a body, else in shape kind
// ("SHAPE"), where the fillet is hidden and its input shown while the
// command lives, and the other way round afterwards.
#ifndef ZYLPrtTriFilletEdit_h
#define ZYLPrtTriFilletEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyTriFilletCommand.h"

class ZYLPrtEditTriFilletCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditTriFilletCommand(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditTriFilletCommand() override;
  ZYLPrtEditTriFilletCommand(const ZYLPrtEditTriFilletCommand&) = delete;
  ZYLPrtEditTriFilletCommand& operator=(const ZYLPrtEditTriFilletCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyTriFilletCommand* GetModifyCommand() const { return _modify; }

 private:
  ZYLPrtEditTriFilletCommand(const ZYLISpecObject_var& iFeature, ZYLPrtModifyTriFilletCommand* iModify);
  // Swaps what is shown in shape kind, then makes the modify command.
  static ZYLPrtModifyTriFilletCommand* MakeModify(const ZYLISpecObject_var& iFeature);
  ZYLPrtModifyTriFilletCommand* _modify;
};

class ZYLPrtTriFilletEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtTriFilletEdit();
  ~ZYLPrtTriFilletEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
