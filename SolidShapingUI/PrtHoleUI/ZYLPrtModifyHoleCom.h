// The hole modify command: the panel "HoleSettings", the thread panel (on
// demand), four pick agents (a direction line, a limiting plane, face or
// surface), ten agents of the panel's and handles' events and the hole's
// 3D agents (axis, bottom, outline, journal; the thread debug drawing with
// its switch), in four panel states: "ModifState" (editing), "DirState" (a
// direction line awaited), "PlaneState" and "SurfaceState" (a limiting
// element awaited; OK and Apply disabled until it is picked or another limit
// is chosen). Each input is written into the hole at once, then the preview
// is rebuilt (RefreshVisu); a refused input is shown in the error panel and
// the hole keeps its value.
//
// Mode: 1 under the creation command, 0 editing (SetHole then checks the
// direction line and the limiting element still resolve: "PrtPrismInp5",
// "PrtLimitInp5"). Without a hole, or a hole without sketch, the chart ends
// at once, cancelled.
//
// Lifetime: the command owns its panels and agents; it holds the hole from
// SetHole until Cancel or its end.
#ifndef ZYLPrtModifyHoleCom_h
#define ZYLPrtModifyHoleCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLPrtHoleAxisAgents.h"
#include "ZYLPrtHoleGUIExt.h"
#include "ZYLPrtHoleJournalingAgent.h"
#include "ZYLPrtHolePreviewAgent.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtModifyHolePanel.h"
#include "ZYLPrtThreadHolePanel.h"

#include <array>

class ZYLPrtModifyHoleCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtModifyHoleCom(short iCreationMode);
  ~ZYLPrtModifyHoleCom() override;
  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(_hole.Get()); }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  ZYLBoolean OkAction(void* iData) override;
  virtual void SetHole(const ZYLINewHole_var& iHole);

  // For the tests and the commands around it.
  ZYLPrtModifyHolePanel* GetPanel() const { return _panel; }
  ZYLPrtThreadHolePanel* GetThreadPanel() const { return _threadPanel; }
  ZYLPrtHoleBottomAgent* GetBottomAgent() const { return _bottom; }
  ZYLPrtHoleAxisAgent* GetAxisAgent() const { return _axis; }
  ZYLPrtHolePreviewAgent* GetPreviewAgent() const { return _preview; }

  enum Event { NoNormal, Normal, Blind, UpToNext, UpToLast, UpToPlane, UpToSurface, Preview, RunThread, GdimType,
               EventCount };

 private:
  ZYLBoolean ModifyLimit(void* iData);
  ZYLBoolean ModifyPlaneLimit(void*);
  ZYLBoolean ModifyRsurLimit(void*);
  ZYLBoolean ModifySkinLimit(void*);
  ZYLBoolean ModifyDirection(void*);
  ZYLBoolean SetDirToNormal(void*);
  ZYLBoolean RefreshVisu(void*);
  ZYLBoolean RunThreadPanel(void*);
  ZYLBoolean GdimTypeInitialisation(void*);
  ZYLBoolean Disable(void*);
  ZYLBoolean Enable(void*);
  ZYLBoolean Rearm(void* iAgent);
  // The limit actions' frame: the step, then RefreshVisu; a ZYLError
  // re-arms the agents given and is shown.
  ZYLBoolean LimitFrame(void (ZYLPrtModifyHoleCom::*iStep)(void*), void* iData,
                        std::initializer_list<ZYLDialogAgent*> iRearmed);
  void StepLimit(void* iData);
  void StepPlane(void*);
  void StepRsur(void*);
  void StepSkin(void*);
  void StepDirection(void*);
  void StepNormal(void*);
  void RefreshSteps();
  void _CleanGDims();
  void ShowSketchVisu(int iOn);
  ZYLISpecObject_var SketchSupport() const;

  ZYLINewHole_var _hole;
  ZYLPrtModifyHolePanel* _panel;
  ZYLPrtThreadHolePanel* _threadPanel = nullptr;
  ZYLFeatureImportAgent* _direction;
  ZYLFeatureImportAgent* _plane;
  ZYLFeatureImportAgent* _rsur;
  ZYLFeatureImportAgent* _skin;
  std::array<ZYLDialogAgent*, EventCount> _events{};
  ZYLPrtHoleAxisAgent* _axis;
  ZYLPrtHolePreviewAgent* _preview;
  ZYLPrtHoleBottomAgent* _bottom;
  ZYLPrtHoleJournalingAgent* _journal;
  ZYLPrtHoleDebugThread* _debug = nullptr;
  short _graphBuilt = 0;
  short _creationMode;
  short _dimensionsDirty = 0;
};

#endif
