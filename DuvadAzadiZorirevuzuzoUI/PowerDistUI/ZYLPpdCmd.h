// The command "EDSA Command": the one interactive command of power
// distribution. It owns the panel (made hidden with the command) and its
// agents; the first activation loads the panel's settings and shows it; the
// chart's only state "Select Element or Option" hands selections, context
// menu requests and ends of menus to the panel; the panel's close button or
// the closing of its window saves the settings, hides the panel and ends the
// command. The frame creates it by class name (fctCreateZYLPpdCmd).
//
// Lifetime: the destructor releases the panel once, then the agents.
// Failures: internal errors 0 and 1 of construction and activation are
// shown as errors; input errors 0 to 3 at activation as warnings; others go
// on to the caller.
#ifndef ZYLPpdCmd_h
#define ZYLPpdCmd_h

#include "ZYLStateCommand.h"

class ZYLPathElementAgent;
class ZYLPpdPanel;

class ZYLPpdCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgEngBehavior ElementBehavior = 0x800800;
  static constexpr ZYLDlgEngBehavior MenuBehavior = 0x4000000;
  static constexpr int DialogAgentMode = 3;

  ZYLPpdCmd();
  ~ZYLPpdCmd() override;
  ZYLPpdCmd(const ZYLPpdCmd&) = delete;
  ZYLPpdCmd& operator=(const ZYLPpdCmd&) = delete;

  void BuildGraph() override;
  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;

  // Chart actions.
  ZYLBoolean ActElemSelect(void* iData);
  ZYLBoolean ShowMenu(void* iData);
  ZYLBoolean DelMenu(void* iData);
  ZYLBoolean Exit(void* iData);
  // Hides the panel and saves its settings (subscribed nowhere).
  int CancelPpdCmd(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

  ZYLPpdPanel* GetPanel() const { return _panel; }

 private:
  ZYLPpdPanel* _panel = nullptr;
  ZYLPathElementAgent* _elementAgent = nullptr;
  ZYLPathElementAgent* _menuAgent = nullptr;
  ZYLPathElementAgent* _endMenuAgent = nullptr;
  ZYLDialogState* _initialState = nullptr;
  ZYLDialogAgent* _closeAgent = nullptr;
  ZYLDialogAgent* _windowCloseAgent = nullptr;
};

// Allocates a command; null when that fails.
ZYLStateCommand* fctCreateZYLPpdCmd();

#endif
