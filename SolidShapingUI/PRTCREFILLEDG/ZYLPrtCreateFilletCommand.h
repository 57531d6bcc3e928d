// The edge fillet creation command. Started on the part ("PART", no
// argument or any other) it creates a constant-radius fillet at once; on a
// shape ("SHAPE") it waits for an edge or face of a feature's result and
// creates the fillet on that feature with the element as first object
// (an element of a feature inside a body, a smooth edge or a face without
// sharp limit is refused with its input error, the pick leaving the
// highlighted set, and another pick awaited; a fillet already made by the
// refused pass is removed again). The stored default radius is applied,
// the creation journaled while a macro is recorded, and the fillet modify
// command runs on it. The command ends with that command: done after OK
// (in shape mode the filleted input is hidden), cancelled after Cancel.
//
// Lifetime: the command owns its modify command and object agent (both
// destroyed later by the platform).
#ifndef ZYLPrtCreateFilletCommand_h
#define ZYLPrtCreateFilletCommand_h

#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyFilletCommand.h"

class ZYLPrtCreateFilletCommand : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateFilletCommand(const ZYLString* iArgument = nullptr);
  ~ZYLPrtCreateFilletCommand() override;
  ZYLPrtCreateFilletCommand(const ZYLPrtCreateFilletCommand&) = delete;
  ZYLPrtCreateFilletCommand& operator=(const ZYLPrtCreateFilletCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean ActCreateFillet(void* iData);
  ZYLBoolean _ValidationOkCondition(void* iData);
  ZYLBoolean CondCancel(void* iData);

  int GetKind() const { return _mode; }
  ZYLPrtModifyFilletCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFillet() const { return _fillet; }
  ZYLPathElementAgent* GetObjectAgent() const { return _object; }

 private:
  // Removes a fillet made by a failed pass from the part.
  void DropFillet();
  int _mode = 0;
  ZYLPrtModifyFilletCommand* _modify;
  ZYLISpecObject_var _fillet;
  ZYLPathElementAgent* _object;
};

extern "C" ZYLBaseUnknown* fctCreateZYLPrtCreateFilletCommand(const ZYLString* iArgument);

#endif
