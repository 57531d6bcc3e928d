// The thick surface's modify command: the thick-surface panel (the two
// offset parameters, the surface, a reverse button), one arrow per face of
// the surface at the middle of the face's parameter box along its normal
// (ZYLPrtOffsetMultiAxis; reversed with the offset side), the preview of
// the result in the highlighted set, and in one panel state: a new surface
// picked ("_Skin": a surface result; "_Rsur": a face of the current body,
// imported), the side reversed (the panel's button or a click on an
// arrow), the offsets followed through their parameters' change events.
// Offsets whose sum is not above the model's resolution show
// "PrtShellInp2" and make OK and Apply insensitive until a valid change.
// OK stores the two offsets as the part's remembered "TopOffset" and
// "BotOffset" once the update took them. Each change is journaled on the
// feature's ZYLMOThickSurface ("put_Surface", "swap_OffsetSide").
//
// Refusals, each shown in the error panel, the pick taken out of the
// highlighted set and its agent re-armed: a wireframe plane or a body of a
// single planar face ("PrtOffsetInp1"), a face of another body than the
// current one ("PrtFilletInp7"). Editing (mode 0) a thick surface whose
// surface no longer resolves shows it, takes it out of the feature and
// shows "PrtThicknessInp1".
//
// Mode: 1 under the creation command, 0 editing. Without a feature the
// chart ends at once, cancelled.
//
// Lifetime: the command owns its panel, agents and manipulator; it holds
// the feature and its parameter subscriptions until Cancel or its end.
#ifndef ZYLPrtModifyOffsetCom_h
#define ZYLPrtModifyOffsetCom_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtObjectAgent.h"
#include "ZYLPrtOffsetPanel.h"
#include "ZYLPrtSubscriptions.h"

// The thick surface's arrows: one per face of the surface.
class ZYLPrtOffsetMultiAxis : public ZYLPrtMultiAxisAgent {
 public:
  ZYLPrtOffsetMultiAxis();
  ~ZYLPrtOffsetMultiAxis() override;
  void Initialize() override;
  // A click on an arrow: the command is told (ZYLPrtAxisRevNotification);
  // the arrows turn when the command reverses the side.
  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  // One arrow per face of the surface's first body, pointing the other way
  // when the thick surface's offset side is set; nothing changes without a
  // surface or body.
  void SetConfiguration(ZYLISpecObject_var iSurface) override;
  void SetOffset(ZYLISpecObject_var iOffset) { _offset = iOffset; }
  void SetOpposite();
  void ReverseListDirection();

 private:
  ZYLISpecObject_var _offset;
};

class ZYLPrtModifyOffsetCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyOffsetCom(int iMode, ZYLISpecObject_var iFeature);
  ~ZYLPrtModifyOffsetCom() override;
  ZYLPrtModifyOffsetCom(const ZYLPrtModifyOffsetCom&) = delete;
  ZYLPrtModifyOffsetCom& operator=(const ZYLPrtModifyOffsetCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _feature; }
  ZYLBoolean OkAction(void* iData) override;
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetOffset(ZYLISpecObject_var iFeature);
  int ManageModelCB(int iOn);
  int TestInputValidity();

  // Observation.
  ZYLPrtOffsetPanel* GetPanel() const { return _panel; }
  ZYLPrtOffsetMultiAxis* GetManipulator() const { return _manipulator; }
  ZYLFeatureImportAgent* GetSkinAgent() const { return _skin; }
  ZYLFeatureImportAgent* GetRsurAgent() const { return _rsur; }
  int IsInputValid() const { return _inputValid; }
  int GetMode() const { return _mode; }

 private:
  void Initialize();
  void UpdateOffsetCB(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLBoolean UpdateOffset(void* iData);
  ZYLBoolean ReverseDirection(void* iData);
  ZYLBoolean ActDecSkin(void* iData);
  ZYLBoolean ActDecRsur(void* iData);
  ZYLBoolean ActSurface(ZYLFeatureImportAgent* iAgent);
  void ActPrevisu();
  void ActOK();
  void UpdateDim();
  void DropPath(ZYLHandler<ZYLPathElement>& ioPath);
  ZYLISpecObject_var _feature;
  ZYLPrtOffsetPanel* _panel;
  ZYLDialogAgent* _firstOffset;
  ZYLDialogAgent* _secondOffset;
  ZYLDialogAgent* _reverse;
  int _mode;
  int _inputValid = 1;
  int _firstActivation = 0;
  ZYLFeatureImportAgent* _skin;
  ZYLFeatureImportAgent* _rsur;
  ZYLHandler<ZYLPathElement> _previewPath;
  ZYLHandler<ZYLPathElement> _surfacePath;
  ZYLPrtOffsetMultiAxis* _manipulator;
  ZYLPrtSubscriptions _subscriptions;
};

// The thick-surface rules the creation and modify commands share on a
// "_Skin" pick: 1 when the pick is a wireframe plane or a body of a single
// planar face (the pick is refused).
int ZYLPrtOffsetSkinRefused(ZYLPathElementAgent* iAgent);
// The refusal of a pick: out of the highlighted set, the agent re-armed,
// the error shown in the command's error panel.
void ZYLPrtRefusePick(ZYLPrtModifyCmd* iCommand, ZYLPathElementAgent* iAgent, ZYLError* iError);

#endif
