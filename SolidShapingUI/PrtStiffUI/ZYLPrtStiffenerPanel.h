// The stiffener panel: the thickness editor, the symmetry check
// "ChkThicknsSym" and the thickness side button "PshThicknsDir" (disabled
// while symmetric) in the frame "FrmThickns", the depth direction button
// "PshDepthDir" in "FrmDepth". The panel never changes the stiffener (the
// editor writes the thickness parameter): each control sends its event to
// the command (symmetry on or off, thickness side, depth direction; a
// thickness change a preview request). It follows the stiffener's symmetry
// notification and the thickness parameter's value change and deletion.
//
// Lifetime: the command owns the panel; its subscriptions end with
// SetFeature's replacement, the parameter's deletion or the panel.
#ifndef ZYLPrtStiffenerPanel_h
#define ZYLPrtStiffenerPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtStiffenerPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtStiffenerPanel(ZYLIStiffener_var iStiffener);
  ~ZYLPrtStiffenerPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  virtual void SetFeature(ZYLIStiffener_var iStiffener);
  int ManageModelCB(int iOn);

  ZYLCkeParamFrame* GetThicknessEditor() const { return _editor; }
  ZYLDlgCheckButton* GetSymmetryCheck() const { return _sym; }
  ZYLDlgPushButton* GetThicknessDirButton() const { return _thicknessDir; }
  ZYLDlgPushButton* GetDepthDirButton() const { return _depthDir; }

 private:
  void LayoutMain();
  void LayoutThickns();
  void LayoutDepth();
  void ShowSymmetry();
  void ThicknsSpnCBFn(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void ThicknsDtorCBFn(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void ChkSymModelCBFn(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void ThicknsSymCBFn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ThicknsDirCBFn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void DepthDirCBFn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  ZYLIStiffener_var _stiffener;
  ZYLICkeParm_var _thickness;
  ZYLDlgFrame* _main;
  ZYLDlgFrame* _thicknessFrame;
  ZYLDlgFrame* _depthFrame;
  ZYLCkeParamFrame* _editor = nullptr;
  ZYLDlgCheckButton* _sym;
  ZYLDlgPushButton* _thicknessDir;
  ZYLDlgPushButton* _depthDir;
  ZYLPrtSubscriptions _parameterSubscriptions;
  ZYLPrtSubscriptions _symmetrySubscription;
  ZYLBaseUnknown_var _publisher;
};

#endif
