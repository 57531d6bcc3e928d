// The viewpoint dialog and the command that opens it.
#include "ZYLViewpointManipulate.h"

#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLViewpointViews.h"

#include <algorithm>
#include <climits>
#include <cmath>

ZYLImplementClassNoCreate(ZYLDMUNavigationCmd, ZYLCommand, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLViewpointManipulate, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");

ZYLCommand* fctCreateZYLDMUNavigationCmd() { return new ZYLDMUNavigationCmd(); }
ZYLRegisterCreator(ZYLDMUNavigationCmd);

// Nonzero while a dialog exists. The command reads it so as not to open a second one, the dialog's
// constructor sets it and the destructor clears it.
int ZYLViewpointManipulate::_init = 0;

namespace {

constexpr ZYLDlgStyle ZYLViewpointManipulateDialogStyle = 0x800;
constexpr ZYLDlgStyle ZYLViewpointManipulateGlobalStyle = 0xC0000;
constexpr ZYLDlgStyle ZYLViewpointManipulatePadStyle = 0x80000;
constexpr ZYLDlgStyle ZYLViewpointManipulateWidgetStyle = 0x40000;
// Bounds the eye and target spinners to plus or minus 10,000,000 and is the upper bound of the
// distance spinner.
constexpr float ZYLViewpointManipulateLimit = 1.0e7f;
constexpr double ZYLViewpointManipulateStartStep = 1.0;
constexpr double ZYLViewpointManipulateStartRotation = 30.0;
constexpr double ZYLViewpointManipulateMinFactor = 0.1;
constexpr double ZYLViewpointManipulateMaxTranslation = 1000000.0;
constexpr double ZYLViewpointManipulateMaxRotation = 180.0;
constexpr double ZYLViewpointManipulateMinAngle = 2.0;
constexpr double ZYLViewpointManipulateMaxAngle = 180.0;
constexpr int ZYLViewpointManipulateAngleSteps = 176;
constexpr int ZYLViewpointManipulateSpinnerSteps = 10;
constexpr int ZYLViewpointManipulateEyeWidth = 5;
constexpr int ZYLViewpointManipulateAnyPrecision = -1;
constexpr int ZYLViewpointManipulateEndMode = 1;

// View types of the standard-view pad, by button (Left, Right, Top, Bottom,
// Front, Back).
constexpr int ZYLViewpointManipulateViewTypes[] = {3, 4, 5, 6, 2, 1};
// The four tables below are indexed by the same pad number, in the button order given above. An
// entry moved in one must be moved in all, and in the mirror and place tables as well.
const char* const ZYLViewpointManipulateMoveIcons[] = {"I_MoveHYXLeft",   "I_MoveHYXRight", "I_MoveHYXTop",
                                                       "I_MoveHYXBottom", "I_MoveHYXFront", "I_MoveHYXBack"};
const char* const ZYLViewpointManipulateRotateIcons[] = {"I_RotateHYXLeft",   "I_RotateHYXRight",
                                                         "I_RotateHYXTop",    "I_RotateHYXBottom",
                                                         "I_RotateHYXFront",  "I_RotateHYXBack"};
const char* const ZYLViewpointManipulateTranslateNames[] = {"LeftTransButton",   "RightTransButton",
                                                            "TopTransButton",    "BottomTransButton",
                                                            "FrontTransButton",  "BackTransButton"};
const char* const ZYLViewpointManipulateRotateNames[] = {"LeftRotateButton", "RightRotateButton",
                                                         "TopRotateButton",  "BottomRotate",
                                                         "FrontRotateButton", "BackRotateButton"};
// The pad partner whose icon a button shows when the pad is mirrored.
constexpr int ZYLViewpointManipulateMirror[] = {1, 0, 3, 2, 5, 4};

// Speeds up the movement while a button is held, by the number of repeats counted in CountRepeat.
// With a spinner step of 1, the first press and repeats 1 to 4 move by 1, repeats 5 to 9 by 2,
// repeats 10 to 19 by 5 and later ones by 50.
int ZYLViewpointManipulateTranslationFactor(int iRepeat) {
  if (iRepeat < 5) return 1;
  if (iRepeat < 10) return 2;
  if (iRepeat < 20) return 5;
  return 50;
}

// Same thresholds as for the translation, but with a top factor of 10, because the step is an
// angle. A step of 30 gives 60 at the fifth repeat and 150 at the tenth.
int ZYLViewpointManipulateRotationFactor(int iRepeat) {
  if (iRepeat < 5) return 1;
  if (iRepeat < 10) return 2;
  if (iRepeat < 20) return 5;
  return 10;
}

// The direction of a vector; false for a null one.
bool ZYLViewpointManipulateUnit(const ZYLMathVector& iVector, ZYLMathVector& oDirection) {
  const double norm = iVector.Norm();
  // Written as a negated comparison so that a NaN norm is refused together with zero. oDirection
  // is left untouched on failure, so callers choose their own fallback.
  if (!(norm > 0.0) || !std::isfinite(norm)) return false;
  oDirection = iVector / norm;
  return true;
}

// Rotation of a vector about a unit axis (Rodrigues).
ZYLMathVector ZYLViewpointManipulateTurn(const ZYLMathVector& iVector, const ZYLMathVector& iAxis, double iRadians) {
  // The axis must have length 1, otherwise the result is scaled as well as turned; RotationCB
  // normalises it first. Here ^ is the cross product and * between two vectors the dot product.
  // Turning X by 90 degrees about Z has c = 0 and s = 1, which leaves Z ^ X = Y.
  const double c = std::cos(iRadians);
  const double s = std::sin(iRadians);
  return iVector * c + (iAxis ^ iVector) * s + iAxis * ((iAxis * iVector) * (1.0 - c));
}

ZYLMathDirectionf ZYLViewpointManipulateFloat(const ZYLMathVector& iVector) {
  return ZYLMathDirectionf(ZYLMathVectorf(static_cast<float>(iVector.GetX()), static_cast<float>(iVector.GetY()),
                                          static_cast<float>(iVector.GetZ())));
}

}  // namespace

// --- command -----------------------------------------------------------------

ZYLDMUNavigationCmd::ZYLDMUNavigationCmd() : ZYLCommand(nullptr, "ZYLDMUNavigationCmd") {
  // The command is only a launcher: it opens the dialog if none exists and then asks for its own
  // destruction. While a dialog is open, running it again changes nothing.
  if (ZYLViewpointManipulate::_init == 0) {
    ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
    // The dialog owns itself: it ends through its own delayed destruction.
    new ZYLViewpointManipulate(frame ? frame->GetMainWindow() : nullptr);
    ZYLViewpointManipulate::_init = 1;
  }
  RequestDelayedDestruction();
}

ZYLDMUNavigationCmd::~ZYLDMUNavigationCmd() = default;

// --- dialog ------------------------------------------------------------------

ZYLViewpointManipulate::ZYLViewpointManipulate(ZYLCommand* iFather)
    : ZYLDlgDialog(iFather, ZYLString("ViewpointDialog"), ZYLViewpointManipulateDialogStyle),
      _limit(ZYLViewpointManipulateLimit),
      _translationStep(static_cast<float>(ZYLViewpointManipulateStartStep)),
      _rotationStep(static_cast<float>(ZYLViewpointManipulateStartRotation)) {
  // The constructor works in a fixed order: frames, widgets, grid places, spinner ranges,
  // subscriptions, and finally the first viewpoint. SetCurrentManadgeObject comes near the end
  // because it writes to the frames and spinners and so needs them all to exist.
  _init = 1;
  auto frame = [](ZYLCommand* iParent, const char* iName, ZYLDlgStyle iStyle) {
    return ZYLMake<ZYLDlgFrame>(iParent, ZYLString(iName), iStyle);
  };
  _frameGlobal = frame(this, "FrameGlobal", ZYLViewpointManipulateGlobalStyle);
  _frameMoveGlobal = frame(_frameGlobal.Get(), "FrameMoveGlobal", ZYLViewpointManipulateGlobalStyle);
  _translationFrameGlobal = frame(_frameMoveGlobal.Get(), "TranslationFrameGlobal", 0);
  _translationFrame = frame(_translationFrameGlobal.Get(), "TranslationFrame", ZYLViewpointManipulatePadStyle);
  _rotationFrameGlobal = frame(_frameMoveGlobal.Get(), "RotationFrameGlobal", 0);
  _rotationFrame = frame(_rotationFrameGlobal.Get(), "RotationFrame", ZYLViewpointManipulatePadStyle);
  _editCoordFrame = frame(_frameGlobal.Get(), "EditCoordFrame", ZYLViewpointManipulateWidgetStyle);
  // This frame hangs directly under the dialog and not under _frameGlobal, so greying out
  // _frameGlobal does not reach the distance and angle spinners.
  _editDistanceFrame = frame(this, "EditDistanceFrame", ZYLViewpointManipulateWidgetStyle);

  _changeView = ZYLMake<ZYLDlgCheckButton>(_translationFrame.Get(), ZYLString("ChangeViewButton"), 0);
  _changeView->SetIconName(ZYLString("I_LookHYXAt"));
  _changeView->SetState(ZYLDlgUncheck);
  _targetFixe = ZYLMake<ZYLDlgCheckButton>(_rotationFrame.Get(), ZYLString("TargetFixeButton"), 0);
  _targetFixe->SetIconName(ZYLString("I_LookHYXAt"), ZYLString("I_Sphere"));
  // Pad places (row, column) by button: Left, Right, Top, Bottom, Front, Back.
  constexpr int places[PadCount][2] = {{1, 0}, {1, 2}, {0, 1}, {2, 1}, {0, 2}, {2, 0}};
  for (int i = 0; i < PadCount; ++i) {
    _translate[i] = ZYLMake<ZYLDlgPushButton>(_translationFrame.Get(), ZYLString(ZYLViewpointManipulateTranslateNames[i]),
                                              ZYLViewpointManipulateWidgetStyle);
    _translate[i]->SetIconName(ZYLString(ZYLViewpointManipulateMoveIcons[i]));
    _rotate[i] = ZYLMake<ZYLDlgPushButton>(_rotationFrame.Get(), ZYLString(ZYLViewpointManipulateRotateNames[i]),
                                           ZYLViewpointManipulateWidgetStyle);
    _rotate[i]->SetIconName(ZYLString(ZYLViewpointManipulateRotateIcons[i]));
    _translationFrame->SetGridConstraints(_translate[i].Get(), places[i][0], places[i][1], 1, 1, 0);
    _rotationFrame->SetGridConstraints(_rotate[i].Get(), places[i][0], places[i][1], 1, 1, 0);
    // A press and the repeats of a held button go to the same method, TranslationCB or RotationCB.
    // CountRepeat tells them apart there by the class of the notification.
    for (ZYLDlgPushButton* button : {_translate[i].Get(), _rotate[i].Get()}) {
      auto method = button == _translate[i].Get() ? ZYLCommandMethodOf(&ZYLViewpointManipulate::TranslationCB)
                                                  : ZYLCommandMethodOf(&ZYLViewpointManipulate::RotationCB);
      AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(), method, nullptr);
      AddAnalyseNotificationCB(button, button->GetPushBRepetitiveNotification(), method, nullptr);
    }
  }
  _translationFrame->SetGridConstraints(_changeView.Get(), 1, 1, 1, 1, 0);
  _rotationFrame->SetGridConstraints(_targetFixe.Get(), 1, 1, 1, 1, 0);

  _transFactor = ZYLMake<ZYLDlgSpinner>(_translationFrameGlobal.Get(), ZYLString("TransFactorSpinner"),
                                        ZYLViewpointManipulateWidgetStyle);
  _rotateFactor = ZYLMake<ZYLDlgSpinner>(_rotationFrameGlobal.Get(), ZYLString("RotateFactSpinner"),
                                         ZYLViewpointManipulateWidgetStyle);
  _eyeLabel = ZYLMake<ZYLDlgLabel>(_editCoordFrame.Get(), ZYLString("EyeLabel"), 0);
  _targetLabel = ZYLMake<ZYLDlgLabel>(_editCoordFrame.Get(), ZYLString("TargetLabel"), 0);
  const char* const eyeNames[] = {"EyeXEditor", "EyeYEditor", "EyeZEditor"};
  const char* const targetNames[] = {"TargetXEditor", "TargetYEditor", "TargetZEditor"};
  for (int i = 0; i < 3; ++i) {
    _eye[i] = ZYLMake<ZYLDlgSpinner>(_editCoordFrame.Get(), ZYLString(eyeNames[i]), ZYLViewpointManipulateWidgetStyle);
    _target[i] =
        ZYLMake<ZYLDlgSpinner>(_editCoordFrame.Get(), ZYLString(targetNames[i]), ZYLViewpointManipulateWidgetStyle);
    for (ZYLDlgSpinner* spinner : {_eye[i].Get(), _target[i].Get()}) spinner->SetVisibleTextWidth(ZYLViewpointManipulateEyeWidth);
    _editCoordFrame->SetGridConstraints(_eye[i].Get(), 0, i + 1, 1, 1, 0);
    _editCoordFrame->SetGridConstraints(_target[i].Get(), 1, i + 1, 1, 1, 0);
  }
  _editCoordFrame->SetGridConstraints(_eyeLabel.Get(), 0, 0, 1, 1, 0);
  _editCoordFrame->SetGridConstraints(_targetLabel.Get(), 1, 0, 1, 1, 0);
  _distanceLabel = ZYLMake<ZYLDlgLabel>(_editDistanceFrame.Get(), ZYLString("TargetDistLabel"), 0);
  _distance = ZYLMake<ZYLDlgSpinner>(_editDistanceFrame.Get(), ZYLString("ViewDistanceLabel"),
                                     ZYLViewpointManipulateWidgetStyle);
  _angleLabel = ZYLMake<ZYLDlgLabel>(_editDistanceFrame.Get(), ZYLString("ViewAngleLabel"), 0);
  _angle = ZYLMake<ZYLDlgSpinner>(_editDistanceFrame.Get(), ZYLString("AngleViewEditor"),
                                  ZYLViewpointManipulateWidgetStyle);
  int column = 0;
  for (ZYLDialog* child : {static_cast<ZYLDialog*>(_distanceLabel.Get()), static_cast<ZYLDialog*>(_distance.Get()),
                           static_cast<ZYLDialog*>(_angleLabel.Get()), static_cast<ZYLDialog*>(_angle.Get())})
    _editDistanceFrame->SetGridConstraints(child, 0, column++, 1, 1, 0);
  _frameMoveGlobal->SetGridConstraints(_translationFrameGlobal.Get(), 0, 0, 1, 1, 0);
  _frameMoveGlobal->SetGridConstraints(_rotationFrameGlobal.Get(), 0, 1, 1, 1, 0);
  _translationFrameGlobal->SetGridConstraints(_translationFrame.Get(), 0, 0, 1, 1, 0);
  _translationFrameGlobal->SetGridConstraints(_transFactor.Get(), 1, 0, 1, 1, 0);
  _rotationFrameGlobal->SetGridConstraints(_rotationFrame.Get(), 0, 0, 1, 1, 0);
  _rotationFrameGlobal->SetGridConstraints(_rotateFactor.Get(), 1, 0, 1, 1, 0);
  _frameGlobal->SetGridConstraints(_frameMoveGlobal.Get(), 0, 0, 1, 1, 0);
  _frameGlobal->SetGridConstraints(_editCoordFrame.Get(), 1, 0, 1, 1, 0);

  // Initial spinner ranges and formats.
  FormatSpinner(_transFactor.Get(), ZYLViewpointManipulateStartStep, ZYLViewpointManipulateMinFactor,
                ZYLViewpointManipulateMaxTranslation, 1, ZYLViewpointManipulateAnyPrecision);
  FormatSpinner(_rotateFactor.Get(), ZYLViewpointManipulateStartRotation, ZYLViewpointManipulateMinFactor,
                ZYLViewpointManipulateMaxRotation, 1, ZYLViewpointManipulateAnyPrecision);
  for (int i = 0; i < 3; ++i) {
    _eye[i]->SetRange(-_limit, _limit, ZYLViewpointManipulateSpinnerSteps);
    _eye[i]->SetFormat("%.2f");
    // A provisional range. UpdatePalette, reached through SetCurrentManadgeObject below, widens it
    // to the same limits as the eye before the dialog is shown.
    _target[i]->SetRange(0.0, 1.0, ZYLViewpointManipulateSpinnerSteps);
    _target[i]->SetFormat("%.2f");
  }
  _distance->SetRange(ZYLViewpointManipulateMinFactor, _limit, ZYLViewpointManipulateSpinnerSteps);
  _distance->SetFormat("%.2f");
  _angle->SetRange(ZYLViewpointManipulateMinAngle, ZYLViewpointManipulateMaxAngle, ZYLViewpointManipulateAngleSteps);
  _angle->SetFormat("%.1f");

  // Subscriptions.
  const ZYLCommandMethod tools = ZYLCommandMethodOf(&ZYLViewpointManipulate::ToolsBarreCB);
  // Closing the window and pressing Cancel both arrive in ToolsBarreCB with the dialog itself as
  // sender, and both end it.
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), tools, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), tools, nullptr);
  for (ZYLDlgCheckButton* check : {_changeView.Get(), _targetFixe.Get()})
    AddAnalyseNotificationCB(check, check->GetChkBModifyNotification(), tools, nullptr);
  for (ZYLDlgSpinner* spinner : {_transFactor.Get(), _rotateFactor.Get(), _angle.Get()})
    AddAnalyseNotificationCB(spinner, spinner->GetSpinnerModifyNotification(), tools, nullptr);
  const ZYLCommandMethod edit = ZYLCommandMethodOf(&ZYLViewpointManipulate::CoordonneEditCB);
  for (int i = 0; i < 3; ++i)
    for (ZYLDlgSpinner* spinner : {_eye[i].Get(), _target[i].Get()})
      AddAnalyseNotificationCB(spinner, spinner->GetSpinnerModifyNotification(), edit, nullptr);
  AddAnalyseNotificationCB(_distance.Get(), _distance->GetSpinnerModifyNotification(), edit, nullptr);
  _layout = ZYLFrmLayout::GetCurrentLayout();
  // Without a current layout the frame's own is taken. If there is none either, the dialog opens
  // with no window to follow and its main frame greyed out.
  if (!_layout) {
    if (ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame()) _layout = frame->GetLayout();
  }
  if (_layout) {
    _deletedCB = AddCallback(_layout.Get(), ZYLFrmLayout::kWindowDeleted,
                             ZYLMethod(&ZYLViewpointManipulate::WindowClosedCB), nullptr);
    _deactivatedCB = AddCallback(_layout.Get(), ZYLFrmLayout::kWindowDeactivated,
                                 ZYLMethod(&ZYLViewpointManipulate::WindowDeactivatedCB), nullptr);
    _activatedCB = AddCallback(_layout.Get(), ZYLFrmLayout::kWindowActivated,
                               ZYLMethod(&ZYLViewpointManipulate::WindowActivatedCB), nullptr);
    // The activation callback reports later changes of window, so the window that is already
    // current has to be read here once.
    _window = _layout->GetCurrentWindow();
    if (_window) _viewer = _window->GetViewer();
  }
  // Starts with the target fixed, so the rotation pad turns the eye around the target. This agrees
  // with the unmirrored icons given to the buttons above, since ToolsBarreCB mirrors them when the
  // button is unchecked.
  _targetFixe->SetState(ZYLDlgCheck);
  SetCurrentManadgeObject();
  SetVisibility(ZYLDlgShow);
}

ZYLViewpointManipulate::~ZYLViewpointManipulate() {
  // The viewpoint and the layout are not owned by the dialog alone and may outlive it, so the
  // callbacks into this object are removed before it goes.
  DropViewpointSubscription();
  if (_layout) {
    for (ZYLCallback* id : {&_activatedCB, &_deletedCB, &_deactivatedCB})
      if (*id) RemoveCallback(_layout.Get(), *id), *id = 0;
  }
  // Lets the next ZYLDMUNavigationCmd open a new dialog.
  _init = 0;
}

ZYLString ZYLViewpointManipulate::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? ZYLString("ZYLViewpointManipulate") : ZYLString();
}

void ZYLViewpointManipulate::DropViewpointSubscription() {
  // The callback has to be removed from the viewpoint it was added to, so this must run before
  // _viewpoint is given another value. Clearing the cookie makes further calls harmless.
  if (_viewpointCB && _viewpoint) RemoveCallback(_viewpoint.Get(), _viewpointCB);
  _viewpointCB = 0;
}

// Attaches the dialog to the main viewpoint of _viewer, which the caller must have set beforehand.
// The old subscription goes first, while _viewpoint still names its publisher. Without a viewer
// the main frame is greyed out and the spinners are refreshed from zero values.
void ZYLViewpointManipulate::SetCurrentManadgeObject() {
  DropViewpointSubscription();
  _viewpoint = _viewer ? &_viewer->GetMain3DViewpoint() : nullptr;
  if (_viewpoint) {
    _viewpointCB = AddCallback(_viewpoint.Get(), ZYL3DViewpoint::kModifiedEvent,
                               ZYLMethod(&ZYLViewpointManipulate::ViewpointModifiedCB), nullptr);
    _frameGlobal->SetSensitivity(ZYLDlgSensitive);
  } else {
    _frameGlobal->SetSensitivity(ZYLDlgInsensitive);
  }
  UpdatePalette();
}

// Fits a spinner to the size of its value: the range is divided so that one step is about a tenth
// of the value's power of ten, and larger values get fewer decimals. A value of 250 between
// -10,000,000 and 10,000,000 gives p = 100 and 2,000,000 steps, so one step is 10, and the format
// is "%.2f".
void ZYLViewpointManipulate::FormatSpinner(ZYLDlgSpinner* iSpinner, double iValue, double iMin, double iMax,
                                           int iSetValue, int iPrecision) {
  // A value that is infinite or not a number leaves the spinner's range, format and value as they
  // were.
  if (!iSpinner || !std::isfinite(iValue)) return;
  const double a = std::fabs(iValue);
  // The floor keeps the logarithm finite for a value of zero and limits how fine the steps become:
  // 0.1 per step on wide ranges, 0.01 when the two bounds add up to 10 or less.
  const double m = std::fabs(iMin) + std::fabs(iMax) > 10.0 ? std::max(a, 1.0) : std::max(a, 0.1);
  const double k = std::trunc(std::log10(m));
  const double p = std::pow(10.0, k);
  const double steps = (iMax - iMin) * 10.0 / p;
  // The count is held between 1 and the largest int before the conversion, since converting a
  // double outside the range of int is undefined.
  iSpinner->SetRange(iMin, iMax,
                     std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, double(INT_MAX))) : 1);
  const char* format = "%.5f";
  // The magnitude is tested first at each level, so iPrecision can reduce the decimals of a small
  // value but cannot add any to a large one: 5 with precision 0 uses "%.f", and 20000 with
  // precision 3 does too. The bounds are strict, so exactly 1 still gets five decimals.
  if (a > 10000 || iPrecision == 0)
    format = "%.f";
  else if (a > 1000 || iPrecision == 1)
    format = "%.1f";
  else if (a > 100 || iPrecision == 2)
    format = "%.2f";
  else if (a > 10 || iPrecision == 3)
    format = "%.3f";
  else if (a > 1 || iPrecision == 4)
    format = "%.4f";
  iSpinner->SetFormat(format);
  // The value is written after the range, so that it meets the new bounds and not the old ones.
  // Callers reacting to the user's own edit pass 0 and leave the typed value alone.
  if (iSetValue == 1) iSpinner->SetCurrentValue(iValue, 0);
}

// Shows the state of the viewpoint in the spinners. The target is not stored in the viewpoint but
// computed as the eye plus the sight direction times the focus distance: eye (0, 0, 0), sight
// along X and distance 10 show the target (10, 0, 0).
void ZYLViewpointManipulate::UpdatePalette() {
  ZYLMathPoint eye, target;
  double distance = 0.0, angle = 0.0;
  if (_viewpoint) {
    eye = _viewpoint->GetOrigin();
    distance = _viewpoint->GetFocusDistance();
    target = eye + _viewpoint->GetSightDirection() * distance;
    // The spinner shows the full opening while the viewpoint holds half of it, so 30 in the
    // viewpoint appears as 60. ToolsBarreCB halves it again on the way back.
    angle = 2.0 * _viewpoint->GetViewAngle();
  }
  for (int i = 0; i < 3; ++i) {
    FormatSpinner(_eye[i].Get(), eye[i], -_limit, _limit, 1, ZYLViewpointManipulateAnyPrecision);
    FormatSpinner(_target[i].Get(), target[i], -_limit, _limit, 1, ZYLViewpointManipulateAnyPrecision);
  }
  FormatSpinner(_distance.Get(), distance, ZYLViewpointManipulateMinFactor, _limit, 1,
                ZYLViewpointManipulateAnyPrecision);
  FormatSpinner(_angle.Get(), angle, ZYLViewpointManipulateMinAngle, ZYLViewpointManipulateMaxAngle, 1,
                ZYLViewpointManipulateAnyPrecision);
}

void ZYLViewpointManipulate::ToolsBarreCB(ZYLCommand* iSender, ZYLNotification*, ZYLCommandClientData) {
  if (iSender == _changeView.Get()) {
    // When checked, the pad chooses standard views in TranslationCB instead of moving the eye, and
    // each button shows the icon of its opposite.
    const bool mirrored = _changeView->GetState() == ZYLDlgCheck;
    for (int i = 0; i < PadCount; ++i)
      _translate[i]->SetIconName(
          ZYLString(ZYLViewpointManipulateMoveIcons[mirrored ? ZYLViewpointManipulateMirror[i] : i]));
  } else if (iSender == _targetFixe.Get()) {
    const bool mirrored = _targetFixe->GetState() != ZYLDlgCheck;
    // The front and back buttons keep their icons, because in RotationCB they roll about the sight
    // direction and do not depend on whether the target is fixed.
    for (int i = PadLeft; i <= PadBottom; ++i)
      _rotate[i]->SetIconName(
          ZYLString(ZYLViewpointManipulateRotateIcons[mirrored ? ZYLViewpointManipulateMirror[i] : i]));
  } else if (iSender == _rotateFactor.Get()) {
    // Fits the steps and decimals to the value just entered. The 0 keeps the spinner's value from
    // being written back during its own notification.
    FormatSpinner(_rotateFactor.Get(), _rotateFactor->GetCurrentValue(), ZYLViewpointManipulateMinFactor,
                  ZYLViewpointManipulateMaxRotation, 0, ZYLViewpointManipulateAnyPrecision);
    _rotationStep = static_cast<float>(_rotateFactor->GetCurrentValue());
  } else if (iSender == _transFactor.Get()) {
    FormatSpinner(_transFactor.Get(), _transFactor->GetCurrentValue(), ZYLViewpointManipulateMinFactor,
                  ZYLViewpointManipulateMaxTranslation, 0, ZYLViewpointManipulateAnyPrecision);
    _translationStep = static_cast<float>(_transFactor->GetCurrentValue());
  } else if (iSender == _angle.Get()) {
    if (!_viewpoint) return;
    _viewpoint->BeginModification();
    _viewpoint->SetViewAngle(_angle->GetCurrentValue() / 2.0);
    _viewpoint->EndModification(ZYLViewpointManipulateEndMode);
  } else if (iSender == this) {
    // The dialog disappears at once, but its destruction is delayed because this method is still
    // running on behalf of one of its notifications.
    SetVisibility(ZYLDlgHide);
    RequestDelayedDestruction();
  }
}

// Must run at the start of each pad callback, before a factor is computed. A repeat notification
// adds one, and a fresh press resets the count, so the acceleration starts over with every press.
void ZYLViewpointManipulate::CountRepeat(ZYLNotification* iNotification) {
  if (dynamic_cast<ZYLDlgPushBRepeatNotification*>(iNotification))
    ++_repeat;
  else
    _repeat = 0;
}

void ZYLViewpointManipulate::TranslationCB(ZYLCommand* iSender, ZYLNotification* iNotification,
                                           ZYLCommandClientData) {
  CountRepeat(iNotification);
  int pad = -1;
  for (int i = 0; i < PadCount; ++i)
    if (iSender == _translate[i].Get()) pad = i;
  // A sender that is not a button of this pad, or a dialog without a viewpoint, changes nothing
  // beyond the repeat count.
  if (pad < 0 || !_viewpoint) return;
  if (_changeView->GetState() == ZYLDlgCheck) {
    ViewpointGetOtherView(*_viewpoint, ZYLViewpointManipulateFloat(_viewer->GetNorthDirection()),
                          ZYLViewpointManipulateFloat(_viewer->GetVerticalDirection()),
                          ZYLViewpointManipulateViewTypes[pad], ZYLViewKeepTarget, ZYLViewpointManipulateEndMode);
    return;
  }
  // The step is read from the spinner at each notification, so a new value takes effect on the
  // next press or repeat. A spinner value of 2.5 at the twelfth repeat moves the eye by 12.5.
  const double step = _transFactor->GetCurrentValue() * ZYLViewpointManipulateTranslationFactor(_repeat);
  const ZYLMathVector sight = _viewpoint->GetSightDirection();
  const ZYLMathVector up = _viewpoint->GetUpDirection();
  ZYLMathVector right;
  // With sight and up parallel there is no sideways direction. The null vector makes the left and
  // right buttons leave the eye where it is, while the other four still work.
  if (!ZYLViewpointManipulateUnit(sight ^ up, right)) right = ZYLMathVector();
  const ZYLMathVector moves[PadCount] = {-right, right, up, -up, sight, -sight};
  _viewpoint->BeginModification();
  // Only the origin changes. As sight and focus distance stay the same, the target shown in the
  // dialog moves along with the eye.
  _viewpoint->SetOrigin(_viewpoint->GetOrigin() + moves[pad] * step);
  _viewpoint->EndModification(ZYLViewpointManipulateEndMode);
}

void ZYLViewpointManipulate::RotationCB(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData) {
  CountRepeat(iNotification);
  if (!_viewpoint) return;
  // The sign is -1 when the target is fixed. The sight then turns the opposite way, so the left
  // button carries the eye to the left around the target, whereas with a free target it turns the
  // gaze itself to the left.
  const double s = _targetFixe->GetState() == ZYLDlgCheck ? -1.0 : 1.0;
  const double angle = _rotateFactor->GetCurrentValue() * ZYLViewpointManipulateRotationFactor(_repeat);
  ZYLMathVector sight = _viewpoint->GetSightDirection();
  ZYLMathVector up = _viewpoint->GetUpDirection();
  ZYLMathVector right;
  if (!ZYLViewpointManipulateUnit(sight ^ up, right)) right = ZYLMathVector();
  const ZYLMathPoint origin = _viewpoint->GetOrigin();
  // The centre of rotation is the eye when the target is free, which makes the offset null, and
  // the target point otherwise.
  const ZYLMathPoint centre = s > 0.0 ? origin : origin + sight * _viewpoint->GetFocusDistance();
  ZYLMathVector offset = origin - centre;
  int pad = -1;
  for (int i = 0; i < PadCount; ++i)
    if (iSender == _rotate[i].Get()) pad = i;
  ZYLMathVector axis;
  double degrees = 0.0;
  bool turnSight = true, turnUp = false;
  switch (pad) {
    // Left and right turn about the up direction, which this rotation leaves unchanged, so turnUp
    // stays false.
    case PadLeft: axis = up, degrees = s * angle; break;
    case PadRight: axis = up, degrees = -s * angle; break;
    // Tilting about the right-hand axis must turn the up direction too, otherwise it would no
    // longer be perpendicular to the sight.
    case PadTop: axis = right, degrees = s * angle, turnUp = true; break;
    case PadBottom: axis = right, degrees = -s * angle, turnUp = true; break;
    // Front and back roll the view: the axis is the sight direction itself, so the sight and the
    // eye stay put and just the up direction turns.
    case PadFront: axis = sight, degrees = -angle, turnSight = false, turnUp = true; break;
    case PadBack: axis = sight, degrees = angle, turnSight = false, turnUp = true; break;
    default: pad = -1; break;
  }
  ZYLMathVector unitAxis;
  // A null axis, as when sight and up are parallel and right was set to null, skips the turn, and
  // the viewpoint gets its previous values back.
  if (pad >= 0 && ZYLViewpointManipulateUnit(axis, unitAxis)) {
    const double radians = degrees * ZYLDegreeToRadian;
    if (turnSight) {
      sight = ZYLViewpointManipulateTurn(sight, unitAxis, radians);
      // Offset and sight get the same turn, which keeps the view aimed at a fixed target. At focus
      // distance 10 the offset is -10 times the sight before and after, so the new eye plus 10
      // times the new sight is again the centre.
      offset = ZYLViewpointManipulateTurn(offset, unitAxis, radians);
    }
    if (turnUp) up = ZYLViewpointManipulateTurn(up, unitAxis, radians);
  }
  _viewpoint->BeginModification();
  _viewpoint->SetOrigin(centre + offset);
  _viewpoint->SetSightDirection(sight);
  _viewpoint->SetUpDirection(up);
  _viewpoint->EndModification(ZYLViewpointManipulateEndMode);
}

// Handles edits of the eye, the target and the distance. Moving one end of the line of sight keeps
// the other end, and the sight direction and focus distance are derived anew from the two points.
void ZYLViewpointManipulate::CoordonneEditCB(ZYLCommand* iSender, ZYLNotification*, ZYLCommandClientData) {
  if (!_viewpoint) return;
  const ZYLMathVector sight = _viewpoint->GetSightDirection();
  const ZYLMathPoint origin = _viewpoint->GetOrigin();
  const double focus = _viewpoint->GetFocusDistance();
  const ZYLMathPoint target = origin + sight * focus;
  int eyeIndex = -1, targetIndex = -1;
  for (int i = 0; i < 3; ++i) {
    if (iSender == _eye[i].Get()) eyeIndex = i;
    if (iSender == _target[i].Get()) targetIndex = i;
  }
  // Replaces a single coordinate and takes the other two from the viewpoint. Reading them from the
  // spinners could bring in values rounded for display.
  auto replaced = [](const ZYLMathPoint& iPoint, int iIndex, double iValue) {
    double c[3] = {iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()};
    c[iIndex] = iValue;
    return ZYLMathPoint(c[0], c[1], c[2]);
  };
  if (eyeIndex >= 0 || targetIndex >= 0) {
    // For example, with the eye at (0, 0, 0) and the target at (10, 0, 0), entering 4 as the eye's
    // X gives the eye (4, 0, 0), the same sight direction and a focus distance of 6.
    const ZYLMathPoint eye = eyeIndex >= 0 ? replaced(origin, eyeIndex, _eye[eyeIndex]->GetCurrentValue()) : origin;
    const ZYLMathPoint aim =
        targetIndex >= 0 ? replaced(target, targetIndex, _target[targetIndex]->GetCurrentValue()) : target;
    ZYLMathVector newSight;
    if (!ZYLViewpointManipulateUnit(aim - eye, newSight)) {
      // The eye on the target gives no sight: keep the viewpoint, show it again.
      UpdatePalette();
      return;
    }
    _viewpoint->BeginModification();
    if (eyeIndex >= 0) _viewpoint->SetOrigin(eye);
    _viewpoint->SetSightDirection(newSight);
    // The distance must follow the edit, since the target is always recomputed from it. Keeping
    // the old one would place the target elsewhere on the new line of sight.
    _viewpoint->SetFocusDistance((aim - eye).Norm());
    _viewpoint->EndModification(ZYLViewpointManipulateEndMode);
  } else if (iSender == _distance.Get()) {
    const double distance = _distance->GetCurrentValue();
    _viewpoint->BeginModification();
    // With a fixed target the eye slides along the line of sight: eye (0, 0, 0), target (10, 0, 0)
    // and a new distance of 4 put the eye at (6, 0, 0). Otherwise the eye stays and the target
    // moves to (4, 0, 0).
    if (_targetFixe->GetState() == ZYLDlgCheck) {
      ZYLMathVector unitSight;
      if (ZYLViewpointManipulateUnit(sight, unitSight)) _viewpoint->SetOrigin(target - unitSight * distance);
    }
    _viewpoint->SetFocusDistance(distance);
    _viewpoint->EndModification(ZYLViewpointManipulateEndMode);
  }
}

void ZYLViewpointManipulate::ViewpointModifiedCB(const char*, void*, ZYLNotification*, void*, ZYLCallback iId) {
  // Refreshes the spinners for changes made here or elsewhere, such as by the mouse in the viewer.
  // A notification with another cookie belongs to an earlier subscription and is ignored.
  if (iId == _viewpointCB) UpdatePalette();
}

void ZYLViewpointManipulate::WindowActivatedCB(const char*, void*, ZYLNotification*, void*, ZYLCallback iId) {
  if (iId != _activatedCB || !_layout) return;
  // The window is taken from the layout and not from the sender. The viewer must be updated before
  // SetCurrentManadgeObject, which derives the viewpoint from it.
  _window = _layout->GetCurrentWindow();
  _viewer = _window ? _window->GetViewer() : nullptr;
  SetCurrentManadgeObject();
}

void ZYLViewpointManipulate::WindowDeactivatedCB(const char*, void* iSender, ZYLNotification*, void*, ZYLCallback) {
  // Stops following changes of the viewpoint but keeps _viewpoint itself, so the dialog still acts
  // on it until WindowActivatedCB attaches another one.
  if (iSender && iSender == _window.Get()) DropViewpointSubscription();
}

void ZYLViewpointManipulate::WindowClosedCB(const char*, void* iSender, ZYLNotification*, void*, ZYLCallback) {
  // The closing of any window other than the one being followed is ignored.
  if (!iSender || iSender != _window.Get()) return;
  _window = nullptr;
  _viewer = nullptr;
  // The layout still lists the window being deleted.
  const auto& windows = _layout->GetWindows();
  // The dialog ends when no other window remains: either the list holds just the sender or it is
  // empty, for which all_of is true as well. With another window left, the dialog stays and waits
  // for its activation.
  if (std::all_of(windows.begin(), windows.end(), [iSender](const auto& w) { return w.Get() == iSender; }))
    RequestDelayedDestruction();
}
