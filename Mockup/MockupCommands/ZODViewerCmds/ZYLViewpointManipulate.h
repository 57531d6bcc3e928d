// The viewpoint dialog: moves the main 3D viewpoint of the current window's
// viewer step by step. Translation pad: moves the eye along the right, up
// and sight directions, or (with "ChangeViewButton" set) jumps to the
// standard views of ViewpointGetOtherView. Rotation pad: turns the sight and
// up about the eye, or about the target while "TargetFixeButton" is set (the
// start state). Holding a button accelerates: the repeat counter grows with
// each repetition and picks a multiplier (translation 1, 2, 5, 50; rotation
// 1, 2, 5, 10 at 0, 5, 10, 20 repetitions); a click resets it. The eye,
// target, distance and view-angle spinners write the viewpoint as typed.
//
// The dialog follows the frame layout's current window and refreshes its
// fields at every change of the managed viewpoint, whoever made it.
//
// Lifetime: one dialog at a time (ZYLViewpointManipulate::_init is 1 while it
// exists); made by ZYLDMUNavigationCmd, it destroys itself (delayed) on Close
// or Cancel, or when the last window is deleted.
//
// Failures: without a viewer no viewpoint is managed, "FrameGlobal" is
// insensitive and the fields show 0. An eye typed onto the target (or a
// target onto the eye) would give a null sight: it is refused and the fields
// show the stored values again.
#ifndef ZYLViewpointManipulate_h
#define ZYLViewpointManipulate_h

#include "ZYLApplicationFrame.h"
#include "ZYLDlgWidgets.h"

#include <array>

// The command of the viewer workbench's header that opens the dialog; it
// ends itself at once (delayed destruction).
class ZYLDMUNavigationCmd : public ZYLCommand {
  ZYLDeclareClass;

 public:
  ZYLDMUNavigationCmd();
  ~ZYLDMUNavigationCmd() override;
};

ZYLCommand* fctCreateZYLDMUNavigationCmd();

class ZYLViewpointManipulate : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  // 1 while a dialog exists.
  static int _init;
  explicit ZYLViewpointManipulate(ZYLCommand* iFather);
  ~ZYLViewpointManipulate() override;
  // Level 0 or less: "ZYLViewpointManipulate"; above: the base dialog's
  // (none, an empty name).
  virtual ZYLString GetResourceFilename(int iLevel = 0) const;
  // Takes the current viewer's main 3D viewpoint (none without a viewer).
  void SetCurrentManadgeObject();
  // The viewpoint managed (not counted), null when none.
  ZYL3DViewpoint* GetManagedViewpoint() const { return _viewpoint.Get(); }
  int GetRepeatCount() const { return _repeat; }

 private:
  enum Pad { PadLeft = 0, PadRight, PadTop, PadBottom, PadFront, PadBack, PadCount };
  void ToolsBarreCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void TranslationCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void RotationCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CoordonneEditCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ViewpointModifiedCB(const char* iEvent, void* iSender, ZYLNotification* iNotification, void* iData,
                           ZYLCallback iId);
  void WindowActivatedCB(const char* iEvent, void* iSender, ZYLNotification* iNotification, void* iData,
                         ZYLCallback iId);
  void WindowDeactivatedCB(const char* iEvent, void* iSender, ZYLNotification* iNotification, void* iData,
                           ZYLCallback iId);
  void WindowClosedCB(const char* iEvent, void* iSender, ZYLNotification* iNotification, void* iData,
                      ZYLCallback iId);
  void UpdatePalette();
  void FormatSpinner(ZYLDlgSpinner* iSpinner, double iValue, double iMin, double iMax, int iSetValue,
                     int iPrecision);
  // Counts a repetition or resets the counter (a click).
  void CountRepeat(ZYLNotification* iNotification);
  void DropViewpointSubscription();

  int _repeat = 0;
  float _limit;
  float _translationStep;
  float _rotationStep;
  ZYLHandler<ZYLFrmWindow> _window;
  ZYLHandler<ZYL3DViewer> _viewer;
  ZYLHandler<ZYL3DViewpoint> _viewpoint;
  ZYLCallback _viewpointCB = 0;
  ZYLCallback _activatedCB = 0;
  ZYLCallback _deletedCB = 0;
  ZYLCallback _deactivatedCB = 0;
  ZYLHandler<ZYLFrmLayout> _layout;

  ZYLHandler<ZYLDlgFrame> _frameGlobal, _frameMoveGlobal, _translationFrameGlobal, _translationFrame,
      _rotationFrameGlobal, _rotationFrame, _editCoordFrame, _editDistanceFrame;
  ZYLHandler<ZYLDlgCheckButton> _changeView, _targetFixe;
  std::array<ZYLHandler<ZYLDlgPushButton>, PadCount> _translate, _rotate;
  ZYLHandler<ZYLDlgSpinner> _transFactor, _rotateFactor, _distance, _angle;
  std::array<ZYLHandler<ZYLDlgSpinner>, 3> _eye, _target;
  ZYLHandler<ZYLDlgLabel> _eyeLabel, _targetLabel, _distanceLabel, _angleLabel;
};

#endif
