// The edit command: runs a modify command on an existing feature. Its one
// state holds the modify command; the command ends as the modify command
// does (cancelled when it was cancelled). The edit command holds a
// reference on the feature and on the modify command (the latter given back
// when the edit command dies).
#ifndef ZYLPrtEditCmd_h
#define ZYLPrtEditCmd_h

#include "ZYLISpecObject.h"
#include "ZYLMMUIStateCommand.h"

class ZYLPrtEditCmd : public ZYLMMUIStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtEditCmd(const ZYLISpecObject_var& iFeature, ZYLStateCommand* iModify);
  ~ZYLPrtEditCmd() override;
  ZYLPrtEditCmd(const ZYLPrtEditCmd&) = delete;
  ZYLPrtEditCmd& operator=(const ZYLPrtEditCmd&) = delete;
  void BuildGraph() override;
  ZYLISpecObject_var GetFeature() const { return _feature; }
  ZYLStateCommand* GetModifyCommand() const { return _modify.Get(); }

 private:
  ZYLBoolean CondCancelled(void* iData);
  ZYLISpecObject_var _feature;
  ZYLHandler<ZYLStateCommand> _modify;
};

#endif
