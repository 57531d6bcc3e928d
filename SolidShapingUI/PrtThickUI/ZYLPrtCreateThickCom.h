// The thickness creation command: creates a thickness with no face and the
// part's stored value (1.0 when none is stored; a stored 0.0 counts as
// none), journals the creation with the value the thickness has when
// handed over, and runs the thickness modify command on it. It ends with
// that command: done after OK, cancelled after Cancel (the creation
// undone); interrupted (by another exclusive command), it undoes its work
// at its end.
//
// Lifetime: the command owns its modify command (destroyed later by the
// platform).
#ifndef ZYLPrtCreateThickCom_h
#define ZYLPrtCreateThickCom_h

#include "ZYLPrtModifyThickCom.h"
#include "ZYLPrtCreateShellCom.h"
#include "ZYLStateCommand.h"

class ZYLPrtCreateThickCom : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateThickCom();
  ~ZYLPrtCreateThickCom() override;
  ZYLPrtCreateThickCom(const ZYLPrtCreateThickCom&) = delete;
  ZYLPrtCreateThickCom& operator=(const ZYLPrtCreateThickCom&) = delete;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean ActCreateThickness(void* iData);
  ZYLBoolean EndCondition(void* iData);
  ZYLBoolean ActCancel(void* iData);

  ZYLPrtModifyThickCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetThickness() const { return _thickness; }

 private:
  ZYLISpecObject_var _thickness;
  ZYLPrtModifyThickCom* _modify;
};

extern "C" ZYLBaseUnknown* fctCreateZYLPrtCreateThickCom(const ZYLString* iArgument);

#endif
