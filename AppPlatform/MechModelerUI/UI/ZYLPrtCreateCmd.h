// The creation command's base: a mechanical state command whose cancelled
// end undoes back to the mark taken at its activation, so that a creation
// cancelled (or interrupted) leaves nothing it made.
#ifndef ZYLPrtCreateCmd_h
#define ZYLPrtCreateCmd_h

#include "ZYLMMUIStateCommand.h"

class ZYLPrtCreateCmd : public ZYLMMUIStateCommand {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateCmd(int iCommandMode = ZYLCommandModeExclusive, const ZYLString& iName = ZYLString(),
                           ZYLDlgEngBehavior iBehavior = 0);
  ~ZYLPrtCreateCmd() override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Cancel;
};

#endif
