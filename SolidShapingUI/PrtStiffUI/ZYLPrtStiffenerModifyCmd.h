// The stiffener modify command: the stiffener panel, the thickness and
// depth arrows and an idle agent that takes the panel's and arrows' events
// in one panel state "IdleState"; OK, Apply and Cancel are the panel
// state's. Each event runs one action that writes the stiffener at once,
// journals it while a macro is recorded and redraws the preview:
// depth direction reversed ("ReverseDepth"), thickness side reversed
// ("ReverseThickness"), symmetry on or off ("put_IsSymmetric"), a thickness
// change (redraw only). The preview body is shown in the highlighted set
// until the next redraw empties it.
//
// Mode: 1 under the creation command (the stiffener given later by
// SetFeature), 0 editing. Without a stiffener the chart ends at once,
// cancelled.
//
// Lifetime: the command owns its panel, agents and idle agent.
#ifndef ZYLPrtStiffenerModifyCmd_h
#define ZYLPrtStiffenerModifyCmd_h

#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtStiffenerAgents.h"
#include "ZYLPrtStiffenerPanel.h"

class ZYLPrtStiffenerModifyCmd : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffenerModifyCmd(ZYLIStiffener_var iStiffener, int iMode);
  ~ZYLPrtStiffenerModifyCmd() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(_stiffener.Get()); }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  // The preview leaves the highlighted set before the update replaces its
  // body (the set would otherwise hold a removed body).
  ZYLBoolean OkAction(void* iData) override;
  ZYLBoolean ApplyAction(void* iData) override;

  void SetFeature(ZYLIStiffener_var iStiffener);

  ZYLPrtStiffenerPanel* GetPanel() const { return _panel; }
  ZYLPrtStiffenerThicknessAgent* GetThicknessAgent() const { return _thickness; }
  ZYLPrtStiffenerDepthAgent* GetDepthAgent() const { return _depth; }

 private:
  ZYLBoolean ReverseDepth(void*);
  ZYLBoolean ReverseThickness(void*);
  ZYLBoolean SymmetrizeThickness(void* iData);
  ZYLBoolean Redraw(void* iData);
  void Journal(const char* iMethod, const int* iArgument);
  ZYLIStiffener_var _stiffener;
  ZYLDialogAgent* _idle;
  ZYLPrtStiffenerPanel* _panel;
  ZYLPrtStiffenerThicknessAgent* _thickness;
  ZYLPrtStiffenerDepthAgent* _depth;
};

#endif
