// The split's and the sew surface's modify command (kind 0 split, 1
// sewing): the panel with the splitting element, the side kept shown as
// arrows (ZYLPrtSplitMultiAxis: one arrow at a plane's origin along its
// normal, else one per face of the element along its normal; turned for
// side 1), and in one panel state a new splitting element picked (a
// surface result; for a split also a face of another body, featurized, or
// a geometric plane), which resets the side to 0, and a click on an arrow,
// which flips the side. Journaled on the feature's ZYLMOSplit or
// ZYLMOSewing: "put_Surface", "put_SplittingSide" / "put_SewingSide".
// A selection in the panel's list reaches an agent no transition reads: it
// changes nothing.
//
// A splitting element that is empty or no longer resolves shows "PrtInt3"
// and takes the side's value away (SetSplit); editing, a B-rep element
// that no longer resolves is shown and "PrtThicknessInp1" follows
// (CheckSupport). A face of the body in work is refused for a split.
//
// Mode: 1 under a creation command, 0 editing. Without a feature the chart
// ends at once, cancelled.
//
// Lifetime: the command owns its panel, agents and manipulator; it holds
// the feature.
#ifndef ZYLPrtModifySplitCommand_h
#define ZYLPrtModifySplitCommand_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLPrtCreateSplitPanel.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtObjectAgent.h"

// The side arrows of the commands.
class ZYLPrtSplitMultiAxis : public ZYLPrtMultiAxisAgent {
 public:
  ZYLPrtSplitMultiAxis();
  ~ZYLPrtSplitMultiAxis() override;
  // A click on an arrow: the arrows turn, the side flips and the command
  // is told (ZYLPrtAxisRevNotification).
  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  int GetSide() const { return _side; }
  // Side 1 turns the arrows.
  void SetSide(int iSide);

 private:
  void Reverse();
  int _side = 0;
};

// The single-arrow variant (no command told).
class ZYLPrtSplitAxis : public ZYLPrtAxis1Agent {
 public:
  ZYLPrtSplitAxis();
  ~ZYLPrtSplitAxis() override;
  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  int GetSide() const { return _side; }
  void SetSide(int iSide);

 private:
  int _side = 0;
};

class ZYLPrtModifySplitCommand : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifySplitCommand(int iMode, int iKind);
  ~ZYLPrtModifySplitCommand() override;
  ZYLPrtModifySplitCommand(const ZYLPrtModifySplitCommand&) = delete;
  ZYLPrtModifySplitCommand& operator=(const ZYLPrtModifySplitCommand&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;
  ZYLISpecObject_var GiveMyFeature() override { return _feature; }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }

  void SetSplit(ZYLISpecObject_var iFeature);
  void CheckSupport();

  // Observation.
  ZYLPrtCreateSplitPanel* GetPanel() const { return _panel; }
  ZYLPrtSplitMultiAxis* GetManipulator() const { return _manipulator; }
  ZYLFeatureImportAgent* GetBiDimAgent() const { return _biDim; }
  ZYLFeatureImportAgent* GetRsurAgent() const { return _rsur; }
  ZYLFeatureImportAgent* GetPlaneAgent() const { return _plane; }
  ZYLDialogAgent* GetElementFieldAgent() const { return _elementField; }
  int GetKind() const { return _kind; }

 private:
  ZYLBoolean ActSelBiDim(void* iData);
  ZYLBoolean ActSelRsur(void* iData);
  ZYLBoolean ActSelPlan(void* iData);
  ZYLBoolean ActSelSupport(ZYLFeatureImportAgent* iAgent);
  ZYLBoolean ActChangeDirection(void* iData);
  ZYLBoolean RsurFilter(ZYLDialogAgent* iAgent, void* iData);
  // The arrows on the element (iFace: a face element's own point as the
  // origin on a plane).
  void PlaceArrows(const ZYLISpecObject_var& iElement, bool iFacePoint);
  const char* Interface() const;
  ZYLPrtCreateSplitPanel* _panel;
  ZYLDialogAgent* _reverse;
  ZYLDialogAgent* _elementField;
  ZYLFeatureImportAgent* _biDim;
  ZYLFeatureImportAgent* _rsur;
  ZYLFeatureImportAgent* _plane;
  ZYLISpecObject_var _feature;
  ZYLPrtSplitMultiAxis* _manipulator;
  int _kind;
};

// The filter of a split's face pick: false for a face of the body in work
// (its feature's father is the father of the part's current feature).
ZYLBoolean ZYLPrtSplitFaceAccepted(ZYLDialogAgent* iAgent);
// The splitting element a pick stands for: the element picked, the element
// of its context, or a picked face featurized (empty when the face's
// feature has no result).
ZYLISpecObject_var ZYLPrtSplitElementOf(ZYLPathElementAgent* iAgent, bool* oImported = nullptr);

#endif
