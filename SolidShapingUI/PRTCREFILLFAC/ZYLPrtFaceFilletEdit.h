// The face-face fillet's edit extension and edit command: editing a face
// fillet runs the face-face modify command in edition mode (0) on it, in
// part kind ("PART") when the fillet lies in a body, else in shape kind
// ("SHAPE"), where the fillet is hidden and its input shown while the
// command lives, and the other way round afterwards.
#ifndef ZYLPrtFaceFilletEdit_h
#define ZYLPrtFaceFilletEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyFaceFilletCommand.h"

class ZYLPrtEditFaceFilletCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditFaceFilletCommand(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditFaceFilletCommand() override;
  ZYLPrtEditFaceFilletCommand(const ZYLPrtEditFaceFilletCommand&) = delete;
  ZYLPrtEditFaceFilletCommand& operator=(const ZYLPrtEditFaceFilletCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyFaceFilletCommand* GetModifyCommand() const { return _modify; }

 private:
  ZYLPrtEditFaceFilletCommand(const ZYLISpecObject_var& iFeature, ZYLPrtModifyFaceFilletCommand* iModify);
  // Swaps what is shown in shape kind, then makes the modify command.
  static ZYLPrtModifyFaceFilletCommand* MakeModify(const ZYLISpecObject_var& iFeature);
  ZYLPrtModifyFaceFilletCommand* _modify;
};

class ZYLPrtFaceFilletEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtFaceFilletEdit();
  ~ZYLPrtFaceFilletEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
