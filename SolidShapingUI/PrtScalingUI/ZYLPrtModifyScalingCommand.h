// The scaling's modify command ("ModifyScaling"): shows the scaling panel,
// whose ratio editor writes the scaling's ratio, and changes the
// reference to the plane or point the user picks ("put_ReferenceScaling
// Support" journaled while a macro is recorded; OK made sensitive). A pick
// that gives no usable reference leaves the scaling as it was and
// highlights its reference again. A ratio the user types or spins is
// journaled as it changes ("put_Value" on the ratio's ZYLMORealParam)
// while a macro is recorded. OK stores the ratio as the scalings'
// default ("Scaling_Factor") and then updates as the panel command does;
// Cancel only hides the panel (the panel command undoes).
//
// Lifetime: the command owns its panel and agents.
#ifndef ZYLPrtModifyScalingCommand_h
#define ZYLPrtModifyScalingCommand_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateScalingPanel.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtModifyScalingCommand : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyScalingCommand(int iMode);
  ~ZYLPrtModifyScalingCommand() override;

  void SetScaling(ZYLISpecObject_var iScaling);
  ZYLBoolean ActSelSupport(void* iData);
  ZYLBoolean ActSelFactor(void* iData);

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _scaling; }
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  ZYLPrtCreateScalingPanel* GetPanel() const { return _panel; }

 private:
  void RecordFactor(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLPrtCreateScalingPanel* _panel;
  ZYLDialogAgent* _field;
  ZYLFeatureImportAgent* _reference;
  ZYLISpecObject_var _scaling;
  // The change of the scaling's ratio, heard while the command has it.
  ZYLPrtSubscriptions _factorCallback;
};

// The reference agent of the scaling commands: planes and points, and the
// planes and cells of results, with that behaviour word.
ZYLFeatureImportAgent* ZYLPrtScalingReferenceAgent(ZYLDlgEngBehavior iBehavior);

#endif
