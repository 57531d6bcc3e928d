// The mirror creation command ("ZYLPrtCreateMirrorCom"): the user picks a
// plane (a plane feature, a plane a feature carries, a planar face; a
// plane selected before the command starts is taken at once); the command
// creates a mirror about it with no object of its own through the part
// factory ("AddNewMirror" journaled while a macro is recorded) and runs the
// mirror's modify command on it in "ModState". OK there ends the command;
// Cancel (or the window's close) goes to its cancel state. An interrupted
// command undoes its mirror at its end.
//
// A pick that gives no plane, or no part in the editor, shows "PrtInt3":
// nothing is created and the pick is re-armed.
//
// Lifetime: owns its plane agent and its modify command (released by the
// platform's delayed destruction).
#ifndef ZYLPrtCreateMirrorCom_h
#define ZYLPrtCreateMirrorCom_h

#include "ZYLMMUIStateCommand.h"
#include "ZYLPrtModifyMirrorCommand.h"

class ZYLPrtCreateMirrorCom : public ZYLMMUIStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateMirrorCom();
  ~ZYLPrtCreateMirrorCom() override;
  ZYLPrtCreateMirrorCom(const ZYLPrtCreateMirrorCom&) = delete;
  ZYLPrtCreateMirrorCom& operator=(const ZYLPrtCreateMirrorCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLPrtModifyMirrorCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetMirror() const { return _mirror; }

 private:
  ZYLBoolean ActCreateMirror(void* iData);
  ZYLBoolean EndCondition(void* iData);
  ZYLBoolean CondCreated(void* iData);
  ZYLBoolean CondRefused(void* iData);
  ZYLFeatureImportAgent* _plane;
  ZYLPrtModifyMirrorCommand* _modify;
  ZYLISpecObject_var _mirror;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateMirrorCom();

#endif
