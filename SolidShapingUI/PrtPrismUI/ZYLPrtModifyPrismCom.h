// The pad and pocket modify command: the panel, the five 3D agents, five
// pick agents for limiting elements and directions and sixteen agents of
// the panel's and handles' events, in four panel states: the null state
// (waiting), "DirState" (a direction is to be picked), "EndState" and
// "StartState" (a limiting element is to be picked). Each input the user
// gives is written into the feature at once; the command follows the
// feature's change events to refresh the dimensions, the OK and Apply
// sensitivity (disabled while a limit waits for its element) and the shape
// preview, and to journal each change.
//
// Picks: a plane pick takes the first plane feature of the path (one whose
// result has a finite face: that face, featurized), else the picked
// element featurized; a face picked for a limit, either way, is refused
// when it is the edited feature's own ("PrtLimitInp7") or another body's
// ("PrtLimitInp6").
//
// Kind: 0 pad, 1 pocket. Mode: 1 under a creation command, 0 editing.
// Without a feature the chart ends at once, cancelled.
//
// Lifetime: the command owns its panel, agents and highlight paths; it
// holds the feature and its subscriptions until Cancel or its end.
#ifndef ZYLPrtModifyPrismCom_h
#define ZYLPrtModifyPrismCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtPrismAgents.h"
#include "ZYLPrtPrismPanel.h"
#include "ZYLPrtSubscriptions.h"

#include <array>

class ZYLPrtModifyPrismCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyPrismCom(int iMode, int iKind, ZYLISpecObject_var iFeature);
  ~ZYLPrtModifyPrismCom() override;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _feature; }
  ZYLBoolean OkAction(void* iData) override;
  ZYLBoolean ApplyAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetFeature(ZYLISpecObject_var iFeature);
  int ManageUpdate(int iAllowed) { return _updateAllowed = iAllowed; }
  int IsUpdateAllowed() const { return _updateAllowed; }
  int ManageModelCB(int iOn);
  void UpdateShape();
  void UpdateOkApply();
  int GetKind() const { return _kind; }

  // For the tests and the commands around it.
  ZYLPrtPrismPanel* GetPanel() const { return _panel; }
  ZYLPrtPrismAxis* GetAxisAgent() const { return _axis; }
  ZYLPrtPrismSide* GetSideAgent() const { return _side; }
  ZYLPrtPrismHandle* GetEndHandle() const { return _endHandle; }
  ZYLPrtPrismHandle* GetStartHandle() const { return _startHandle; }
  ZYLPrtPrismPreview* GetPreview() const { return _preview; }
  ZYLPathElement* GetShapeHighlight() const { return _shapeHighlight.Get(); }

 private:
  enum Event {
    AxisNormal, AxisNoNormal, AxisRev, AxisSel, EndDim, EndLast, EndNext, EndPlane, EndSurf, EndSel,
    StartDim, StartLast, StartNext, StartPlane, StartSurf, StartSel, EventCount
  };
  void Initialize();
  int CheckEndInit();
  int CheckStartInit();
  int CheckLimitInit(int iLimit);
  int CheckDirection();
  void UpdateProfile();
  void UpdateDim();
  void Rearm(std::initializer_list<Event> iEvents);
  void Highlight(ZYLHandler<ZYLPathElement>& ioHighlight, ZYLBaseUnknown* iObject);
  void Unhighlight(ZYLHandler<ZYLPathElement>& ioHighlight);
  void ForEachAgent(void (*iDo)(ZYLPrtObjectAgent&));
  // The selection steps (1 first limit, 2 second limit).
  ZYLBoolean SelectionFrame(ZYLFeatureImportAgent* iAgent, int iInput, void (ZYLPrtModifyPrismCom::*iStep)(int));
  void StepDir(int);
  void StepRSur(int iLimit);
  void StepSkinOrSurf(int iLimit);
  void StepPlane(int iLimit);
  // A picked face featurized for a limit: refused when it is the edited
  // feature's own or another body's.
  ZYLISpecObject_var FeaturizeFace(const ZYLIRSur_var& iFace);
  void SetLimitElement(int iLimit, const ZYLISpecObject_var& iElement);
  ZYLFeatureImportAgent* _selecting = nullptr;

  ZYLBoolean ActInNul(void*);
  ZYLBoolean ActOutNul(void*);
  ZYLBoolean ActInDir(void*);
  ZYLBoolean ActOutDir(void*);
  ZYLBoolean ActInEnd(void*);
  ZYLBoolean ActOutEnd(void*);
  ZYLBoolean ActInStart(void*);
  ZYLBoolean ActOutStart(void*);
  ZYLBoolean ActSelDir(void*);
  ZYLBoolean ActSelRSur(void*);
  ZYLBoolean ActSelSkin(void*);
  ZYLBoolean ActSelSurf(void*);
  ZYLBoolean ActSelPlane(void*);
  ZYLBoolean ActInLimit(int iLimit);

  void UpdateSym(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateSide(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateDirection(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateEndInit(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartInit(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateOffsetFromSurface(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateLimitType(int iLimit);
  // True unless a limit still awaits its element.
  bool LimitElementsGiven() const;

  int _kind;
  int _elementAwaited[2] = {0, 0};
  int _elementPicked[2] = {0, 0};
  int _updateAllowed = 1;
  int _justInitialized = 0;
  // Set by Initialize: the engine activates the command once before its
  // graph (and Initialize) exists.
  int _initialized = 0;
  ZYLHandler<ZYLPathElement> _shapeHighlight;
  ZYLHandler<ZYLPathElement> _limitHighlight[2];
  ZYLHandler<ZYLPathElement> _directionHighlight;
  ZYLFeatureImportAgent* _plane;
  ZYLFeatureImportAgent* _rsur;
  ZYLFeatureImportAgent* _skin;
  ZYLFeatureImportAgent* _surf;
  ZYLFeatureImportAgent* _line;
  ZYLISpecObject_var _feature;
  std::array<ZYLDialogAgent*, EventCount> _events{};
  ZYLPrtPrismPanel* _panel;
  ZYLPrtPrismSide* _side;
  ZYLPrtPrismAxis* _axis;
  ZYLPrtPrismHandle* _endHandle;
  ZYLPrtPrismHandle* _startHandle;
  ZYLPrtPrismPreview* _preview;
  ZYLPrtSubscriptions _subscriptions;
  int _offsetFromSurfaceFollowed[2] = {0, 0};
};

#endif
