// The variable-radius edge fillet creation command. Started on the part
// ("PART", no argument or any other) it creates an empty variable fillet
// at once; on a shape ("SHAPE") it waits for an edge of a feature's result
// (an edge already selected is taken at once) and creates the fillet on
// that feature holding the edge, with the stored default radius imposed on
// it and connect relimitation. An edge of a feature inside a body
// ("PrtFilletInp6"), an edge that cannot be referenced ("PrtFilletInp1")
// or an edge without producing feature makes nothing: the pick leaves the
// highlighted set, a fillet made by the refused pass is removed, and
// another pick is awaited. The creation is journaled while a macro is
// recorded, then the variable fillet modify command runs on the fillet;
// the command ends with it: done after OK (in shape mode the filleted
// input is hidden), cancelled after Cancel.
//
// Lifetime: the command owns its modify command and object agent (both
// destroyed later by the platform).
#ifndef ZYLPrtCreateVarFilletCommand_h
#define ZYLPrtCreateVarFilletCommand_h

#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtModifyVarFilletCommand.h"

class ZYLPrtCreateVarFilletCommand : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateVarFilletCommand(const ZYLString* iArgument = nullptr);
  ~ZYLPrtCreateVarFilletCommand() override;
  ZYLPrtCreateVarFilletCommand(const ZYLPrtCreateVarFilletCommand&) = delete;
  ZYLPrtCreateVarFilletCommand& operator=(const ZYLPrtCreateVarFilletCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean ActCreateVarFillet(void* iData);
  ZYLBoolean _ValidationOkCondition(void* iData);
  ZYLBoolean CondCancel(void* iData);

  int GetKind() const { return _mode; }
  ZYLPrtModifyVarFilletCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetFillet() const { return _fillet; }
  ZYLPathElementAgent* GetObjectAgent() const { return _object; }

 private:
  void DropFillet();
  int _mode = 0;
  ZYLPrtModifyVarFilletCommand* _modify;
  ZYLISpecObject_var _fillet;
  ZYLPathElementAgent* _object;
};

extern "C" ZYLBaseUnknown* fctCreateZYLPrtCreateVarFilletCommand(const ZYLString* iArgument);

#endif
