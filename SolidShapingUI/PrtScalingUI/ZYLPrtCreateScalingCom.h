// The scaling creation command ("ZYLPrtCreateScalingCom"): the user picks
// the reference, a plane or a point (a plane or point feature, a plane a
// feature carries, a face or a vertex of a result; one selected before
// the command starts is taken at once); the command creates a scaling of
// ratio 1.0 about it through the part factory ("AddNewScaling" journaled
// while a macro is recorded) and runs the scaling's modify command on it
// in "ModFactorState". OK there ends the command; Cancel goes to its
// cancel state. An interrupted command undoes its scaling at its end.
//
// A reference that cannot be used (none found, a B-rep element whose cells
// are lost, no part) makes nothing, records nothing, and the command picks
// again in "SelSupportState".
//
// Lifetime: owns its reference agent and its modify command (released by
// the platform's delayed destruction).
#ifndef ZYLPrtCreateScalingCom_h
#define ZYLPrtCreateScalingCom_h

#include "ZYLMMUIStateCommand.h"
#include "ZYLPrtModifyScalingCommand.h"

class ZYLPrtCreateScalingCom : public ZYLMMUIStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPrtCreateScalingCom();
  ~ZYLPrtCreateScalingCom() override;
  ZYLPrtCreateScalingCom(const ZYLPrtCreateScalingCom&) = delete;
  ZYLPrtCreateScalingCom& operator=(const ZYLPrtCreateScalingCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLPrtModifyScalingCommand* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetScaling() const { return _scaling; }

 private:
  ZYLBoolean ActCreateScaling(void* iData);
  ZYLBoolean EndCondition(void* iData);
  ZYLBoolean CondCreated(void* iData);
  ZYLBoolean CondRefused(void* iData);
  ZYLISpecObject_var _scaling;
  ZYLFeatureImportAgent* _reference;
  ZYLPrtModifyScalingCommand* _modify;
};

ZYLBaseUnknown* fctCreateZYLPrtCreateScalingCom();

#endif
