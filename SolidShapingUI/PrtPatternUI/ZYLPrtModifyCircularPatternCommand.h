// The circular pattern's modify command: the panel, the agents of the
// panel's events, the item, axis (line, plane or face) and centre picks,
// the radial arrow (fixed) and the angular arrow (a click reverses the
// axial orientation), and the site clicks; one panel state S0, the picks of
// the reference in S1 and of the item in S2 ("PRT_OLD_SELECT_PATTERN"
// takes the reference picks in S0). Each gesture changes the pattern at
// once, journals what the panel does not and refreshes: OK and Apply
// sensitive, sites and preview rebuilt, only with the item and the axis.
// A pick that gives no axis keeps the axis the pattern has.
//
// Mode: 1 under the creation command, 0 editing. OK stores the counts,
// steps and design intent as the part's defaults ("CircPattern_...").
//
// Lifetime: the command owns its panel, agents and arrows.
#ifndef ZYLPrtModifyCircularPatternCommand_h
#define ZYLPrtModifyCircularPatternCommand_h

#include <memory>

#include "ZYLMfDimensions.h"
#include "ZYLPrtCreateCircularPatternPanel.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtPatternPreview.h"

class ZYLPrtModifyCircularPatternCommand : public ZYLPrtModifyPatternCommand {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyCircularPatternCommand(int iMode);
  ~ZYLPrtModifyCircularPatternCommand() override;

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
  void UpdateManipulator();
  ZYLBoolean ActOK(void* iData);
  ZYLBoolean ActCreateDimensions(void* iData);

  ZYLPrtCreateCircularPatternPanel* GetPanel() const { return _panel; }
  ZYLPrtPatternAxis* GetAxis(int iNumber) const { return iNumber == 1 ? _axis1 : _axis2; }

 private:
  enum Event { Item, Reference, Number1, Number2, Step1, Step2, Length1, Length2, Invert1, Invert2, NumberU,
               NumberV, Angle, AxisRev, EventCount };
  ZYLBoolean ActValue(void* iData);
  ZYLBoolean ActInvert(void* iData);
  ZYLBoolean ActNumber1(void*) { return ActValue(&_eventIds[Number1]); }
  ZYLBoolean ActNumber2(void*) { return ActValue(&_eventIds[Number2]); }
  ZYLBoolean ActStep1(void*) { return ActValue(&_eventIds[Step1]); }
  ZYLBoolean ActStep2(void*) { return ActValue(&_eventIds[Step2]); }
  ZYLBoolean ActLength1(void*) { return ActValue(&_eventIds[Length1]); }
  ZYLBoolean ActLength2(void*) { return ActValue(&_eventIds[Length2]); }
  ZYLBoolean ActNumberU(void*) { return ActValue(&_eventIds[NumberU]); }
  ZYLBoolean ActNumberV(void*) { return ActValue(&_eventIds[NumberV]); }
  ZYLBoolean ActRotateXY(void*) { return ActValue(&_eventIds[Angle]); }
  ZYLBoolean ActInvert1(void*) { return ActInvert(&_eventIds[Invert1]); }
  ZYLBoolean ActInvert2(void*) { return ActInvert(&_eventIds[Invert2]); }
  ZYLBoolean ActAxisRev2(void*) { return ActInvert(&_eventIds[AxisRev]); }
  ZYLBoolean ActItem(void* iData);
  ZYLBoolean ActPt(void* iData);
  ZYLBoolean ActDir(void* iData);
  ZYLBoolean ActSupport(void* iData);
  void SetAxis(const ZYLISpecObject_var& iAxis);
  void Rearm();
  ZYLICircPatt_var Circ() { return ZYLICircPatt_var(_pattern.Get()); }
  ZYLPrtCreateCircularPatternPanel* _panel;
  ZYLDialogAgent* _events[EventCount];
  ZYLPathElementAgent* _itemAgent;
  ZYLPathElementAgent* _lineAgent;
  ZYLPathElementAgent* _supportAgent;
  ZYLPathElementAgent* _centreAgent;
  ZYLPrtPatternAxis* _axis1;
  ZYLPrtPatternAxis* _axis2;
  int _eventIds[EventCount];
};

#endif
