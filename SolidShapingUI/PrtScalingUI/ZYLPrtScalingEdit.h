// The edition of scalings: a double-click on a scaling runs
// ZYLPrtEditScalingCommand, an edit command holding the scaling's modify
// command in edit mode on that scaling, its reference highlighted; a
// scaling without reference shows "PrtContextuelInp2" and opens all the
// same. ZYLPrtScalingEdit is the ZYLIEdit extension of the late type
// "Scaling"; a scaling has no in-panel editor.
#ifndef ZYLPrtScalingEdit_h
#define ZYLPrtScalingEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyScalingCommand.h"

class ZYLPrtEditScalingCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditScalingCommand(const ZYLISpecObject_var& iScaling);
  ~ZYLPrtEditScalingCommand() override;
  ZYLPrtEditScalingCommand(const ZYLPrtEditScalingCommand&) = delete;
  ZYLPrtEditScalingCommand& operator=(const ZYLPrtEditScalingCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyScalingCommand* GetModifyScaling() const { return _modify; }

 private:
  ZYLPrtModifyScalingCommand* _modify;
};

class ZYLPrtScalingEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtScalingEdit();
  ~ZYLPrtScalingEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
