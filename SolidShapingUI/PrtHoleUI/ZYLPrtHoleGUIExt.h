// The hole type's editors (ZYLIHoleGUI, answered for "Hole") and the thread
// debug agent.
//
// ZYLPrtHoleGUIExt builds, by the hole's type, in rows of the given frame:
//   1 tapered         "LabAngle" + "Angle"
//   2 counterbored    "LabDiam" + "Diameter"; "LabDepth" + "Depth"
//   3 countersunk     "LabDepth" + "Depth"; "LabAngle" + "Angle"
//   4 counterdrilled  "LabDiam" + "Diameter"; "LabDepth" + "Depth";
//                     "LabAngle" + "Angle"
// (the head's parameters; a simple hole builds nothing). It keeps what it
// built and what it subscribed, so that a later type change removes exactly
// those. Building again first removes what an earlier build left.
//
// ZYLPrtHoleDebugThread draws, while the thread debug switch is on, the edges
// of the thread construction bodies of its hole, styled by body.
//
// Lifetime: the extension lives with the hole; it holds its frame and the
// widgets it made until RemoveTypeFrame or its end; subscriptions hold their
// publishers until UnsubscribeTypeParms.
#ifndef ZYLPrtHoleGUIExt_h
#define ZYLPrtHoleGUIExt_h

#include <string>
#include <utility>
#include <vector>

#include "ZYLDlgWidgets.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLPrtObjectAgent.h"

class ZYLCkeParamFrame;
class ZYLEventSubscriber;

class ZYLPrtHoleGUIExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleGUIExt();
  ~ZYLPrtHoleGUIExt() override;
  ZYLPrtHoleGUIExt(const ZYLPrtHoleGUIExt&) = delete;
  ZYLPrtHoleGUIExt& operator=(const ZYLPrtHoleGUIExt&) = delete;

  void BuildTypeFrame(ZYLDlgFrame* iFrame, ZYLDialog* iPanel);
  void RemoveTypeFrame();
  void SubscribeTypeParms(ZYLEventSubscriber* iPanel, ZYLSubscriberMethod iCallback);
  void UnsubscribeTypeParms(ZYLEventSubscriber* iPanel);

  // The names of the widgets built, in rows (tests).
  std::vector<std::string> GetBuiltNames() const;

 private:
  // The current type's parameters with their rows' names.
  struct Row {
    const char* _label;
    const char* _editor;
    ZYLICkeParm_var _parm;
  };
  std::vector<Row> TypeRows() const;

  ZYLHandler<ZYLDlgFrame> _frame;
  std::vector<ZYLHandler<ZYLDialog>> _widgets;  // label, editor, per row
  std::vector<std::pair<ZYLBaseUnknown_var, ZYLCallback>> _subscriptions;
  ZYLEventSubscriber* _subscriber = nullptr;
};

class ZYLPrtHoleDebugThread : public ZYLPrtObjectAgent {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleDebugThread();
  ~ZYLPrtHoleDebugThread() override;
  void SetHole(ZYLINewHole* iHole);
  void Initialize() override;
  ZYL3DRep* BuildSpec3DRep() override;

 private:
  ZYLINewHole_var _hole;
};

#endif
