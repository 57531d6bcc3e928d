// The tritangent fillet creation command. Started on the part ("PART", no
// argument or any other) it creates a fillet without faces at once; on a
// shape ("SHAPE") it waits for a face of a feature's result and creates
// the fillet on that feature with the face as first face, relimited by
// connection (a face of a feature inside a body is refused with
// "PrtFilletInp7", leaving the highlighted set; a pick without a face or
// without a producing feature makes nothing: another pick is awaited).
// The creation is journaled while a macro is recorded, and the tritangent
// modify command runs on the fillet.
// The command ends with that command: done after OK (in shape mode the
// filleted input is hidden), cancelled after Cancel, which undoes the
// creation.
//
// Lifetime: the command owns its modify command and face agent (both
// destroyed later by the platform).
#ifndef ZYLPrtCreateTriFilletCommand_h
#define ZYLPrtCreateTriFilletCommand_h

#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyTriFilletCommand.h"

class ZYLPrtCreateTriFilletCommand : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateTriFilletCommand(const ZYLString* iArgument = nullptr);
  ~ZYLPrtCreateTriFilletCommand() override;
  ZYLPrtCreateTriFilletCommand(const ZYLPrtCreateTriFilletCommand&) = delete;
  ZYLPrtCreateTriFilletCommand& operator=(const ZYLPrtCreateTriFilletCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean ActCreateFillet(void* iData);
  ZYLBoolean CondCancel(void* iData);
  ZYLBoolean _ValidationOkCondition(void* iData);

  int GetKind() const { return _mode; }
  ZYLPrtModifyTriFilletCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFillet() const { return _fillet; }

 private:
  void DropFillet();
  int _mode = 0;
  ZYLPrtModifyTriFilletCommand* _modify;
  ZYLISpecObject_var _fillet;
  ZYLPathElementAgent* _object;
};

extern "C" ZYLBaseUnknown* fctCreateZYLPrtCreateTriFilletCommand(const ZYLString* iArgument);

#endif
