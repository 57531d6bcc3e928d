// The user pattern's panel and modify command.
//   ZYLPrtCreateUserPatternPanel (" User Pattern", its own header).
//   ZYLPrtModifyUserPatternCommand: item, locating features (points, or a
//     sketch whose points, but its construction points and the one under
//     the item, give the copies: the number of copies is their count + 1
//     and is then computed, not typed), step element, one site per
//     position; no arrows, no dimensions. A sketch with no usable point is
//     refused ("PrtInp1") before anything is cleared; the point under the
//     item is found within the model's resolution.
// Lifetime: the command owns its panel and agents.
#ifndef ZYLPrtModifyUserPatternCommand_h
#define ZYLPrtModifyUserPatternCommand_h

#include <vector>

#include "ZYLPrtCreateUserPatternPanel.h"
#include "ZYLPrtModifyPatternCommand.h"

// The copies a sketch gives: its points but the construction ones and the
// one at the anchor (within iTolerance); -1 for no sketch.
int ZYLPrtUserPatternSketchCount(const ZYLISpecObject_var& iSketch, const ZYLMathPoint& iAnchor, double iTolerance);

class ZYLPrtModifyUserPatternCommand : public ZYLPrtModifyPatternCommand {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyUserPatternCommand(int iMode);
  ~ZYLPrtModifyUserPatternCommand() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  void SetPattern(ZYLISpecObject_var iPattern) override;
  ZYLISpecObject_var _GetSite() override;

  void PushButtonOK(void* iData);
  void SetSites();
  ZYLBoolean ActOK(void* iData);
  ZYLPrtCreateUserPatternPanel* GetPanel() const { return _panel; }

 private:
  ZYLBoolean ActNumber(void* iData);
  ZYLBoolean ActItem(void* iData);
  ZYLBoolean ActLocationElt(void* iData);
  ZYLBoolean ActStepElt(void* iData);
  double Tolerance();
  ZYLIUserPatt_var User() { return ZYLIUserPatt_var(_pattern.Get()); }
  ZYLPrtCreateUserPatternPanel* _panel;
  ZYLDialogAgent* _item;
  ZYLDialogAgent* _position;
  ZYLDialogAgent* _step;
  ZYLDialogAgent* _number;
  ZYLPathElementAgent* _itemAgent;
  ZYLPathElementAgent* _positionAgent;
  ZYLPathElementAgent* _stepAgent;
};

#endif
