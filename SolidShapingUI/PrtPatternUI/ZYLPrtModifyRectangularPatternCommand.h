// The rectangular pattern's modify command: the panel, the agents of the
// panel's events (counts, spacings, item positions, angle, orientations,
// reselections), the two reversible direction arrows, the item, line and
// plane picks and the site clicks, in one panel state S0 with the picks in
// S1 (directions) and S2 (item). Every gesture changes the pattern at once,
// journals what the panel does not (orientations, directions, item) and
// refreshes: OK and Apply sensitive, sites and preview rebuilt, only when
// the pattern has its item and a direction.
//
// Mode: 1 under the creation command, 0 editing. OK stores the counts,
// spacings and design intent as the part's defaults ("RectPattern_Nb1"...).
//
// Lifetime: the command owns its panel, agents and arrows.
#ifndef ZYLPrtModifyRectangularPatternCommand_h
#define ZYLPrtModifyRectangularPatternCommand_h

#include <memory>

#include "ZYLMfDimensions.h"
#include "ZYLPrtCreateRectangularPatternPanel.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtPatternPreview.h"

class ZYLPrtModifyRectangularPatternCommand : public ZYLPrtModifyPatternCommand {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyRectangularPatternCommand(int iMode);
  ~ZYLPrtModifyRectangularPatternCommand() override;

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
  ZYLBoolean ActCreateDimensions(void* iData);

  ZYLPrtCreateRectangularPatternPanel* GetPanel() const { return _panel; }
  ZYLPrtPatternAxis* GetAxis(int iNumber) const { return iNumber == 1 ? _axis1 : _axis2; }
  static ZYLMathPoint GetClassAnchor();

 private:
  enum Event { Item, Reference1, Reference2, Number1, Number2, Step1, Step2, Length1, Length2, Invert1, Invert2,
               NumberU, NumberV, Angle, AxisRev1, AxisRev2, EventCount };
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
  ZYLBoolean ActAxisRev1(void*) { return ActInvert(&_eventIds[AxisRev1]); }
  ZYLBoolean ActAxisRev2(void*) { return ActInvert(&_eventIds[AxisRev2]); }
  ZYLBoolean ActItem(void* iData);
  ZYLBoolean ActDir(void* iData);
  ZYLBoolean ActPlane(void* iData);
  ZYLMathDirection Oriented(int iDirection);
  void PlaceAxis(int iDirection);
  void Rearm();
  ZYLIRectPatt_var Rect() { return ZYLIRectPatt_var(_pattern.Get()); }
  ZYLPrtCreateRectangularPatternPanel* _panel;
  ZYLDialogAgent* _events[EventCount];
  ZYLPathElementAgent* _itemAgent;
  ZYLPathElementAgent* _lineAgent;
  ZYLPathElementAgent* _planeAgent;
  ZYLPrtPatternAxis* _axis1;
  ZYLPrtPatternAxis* _axis2;
  int _eventIds[EventCount];
};

#endif
