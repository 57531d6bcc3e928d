// The shaft and groove modify command: the revolution panel, the axis
// arrow, the two angle handles and the wire preview in one panel state;
// OK, Apply and Cancel are the panel state's. The panel's editors and the
// handles write the angle parameters; the command follows their change
// events to rebuild the shaded preview of the result (kept in the
// highlighted set), except while a handle is dragged (ManageUpdate 0: the
// preview is rebuilt once at the end of the drag). OK stores the two angles
// as the part's defaults "EndAngle" and "StartAngle" for the next shaft or
// groove.
//
// Type: 5 shaft, 6 groove (the panel's title). Mode: 1 under a creation
// command, 0 editing. Without a feature the chart ends at once, cancelled.
//
// Lifetime: the command owns its panel, agents and preview path; it holds
// the feature and its subscriptions until Cancel or its end.
#ifndef ZYLPrtModifyRevolCom_h
#define ZYLPrtModifyRevolCom_h

#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtRevolAgents.h"
#include "ZYLPrtRevolPanel.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtModifyRevolCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyRevolCom(int iMode, int iType, ZYLISpecObject_var iFeature);
  ~ZYLPrtModifyRevolCom() override;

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
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetRevol(ZYLISpecObject_var iFeature);
  int ManageUpdate(int iAllowed) { return _updateAllowed = iAllowed; }
  int IsUpdateAllowed() const { return _updateAllowed; }
  int ManageModelCB(int iOn);
  void UpdateProfile();
  void UpdateShape();
  void UpdateDim();
  int GetType() const { return _type; }

  // For the tests and the commands around it.
  ZYLPrtRevolPanel* GetPanel() const { return _panel; }
  ZYLPrtRevolAxis* GetAxisAgent() const { return _axis; }
  ZYLPrtRevolHandle* GetEndHandle() const { return _endHandle; }
  ZYLPrtRevolHandle* GetStartHandle() const { return _startHandle; }
  ZYLPrtRevolPreview* GetPreview() const { return _preview; }
  ZYLPathElement* GetShapeHighlight() const { return _previewPath.Get(); }
  int GetShapeBuilds() const { return _shapeBuilds; }

 private:
  void Initialize();
  void RemovePreview();
  void UpdateEndAngle(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateStartAngle(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  int _type;
  int _updateAllowed = 1;
  int _justInitialized = 0;
  int _shapeBuilds = 0;
  ZYLHandler<ZYLPathElement> _previewPath;
  ZYLISpecObject_var _feature;
  ZYLPrtRevolPanel* _panel;
  ZYLPrtRevolAxis* _axis;
  ZYLPrtRevolHandle* _endHandle;
  ZYLPrtRevolHandle* _startHandle;
  ZYLPrtRevolPreview* _preview;
  ZYLPrtSubscriptions _subscriptions;
};

#endif
