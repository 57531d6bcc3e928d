/*
 * Shows a stiffener's thickness, symmetry and direction controls and turns their use into
 * notifications for the command. Two flows meet here: control callbacks send events outwards, and
 * model callbacks bring changes of the stiffener and its thickness parameter back in. SetFeature
 * binds the panel to a stiffener, renewing the editor and the subscriptions, and it can be called
 * again for another one. ManageModelCB is the switch for the model side and has to be off while
 * the bound objects are exchanged.
 */
#include "ZYLPrtStiffenerPanel.h"

#include "ZYLIPrtContainer.h"
#include "ZYLISpecEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtStiffenerPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x42100;
constexpr ZYLDlgStyle kFrameStyle = 1;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr int kDefaultButton = 1024;
constexpr int kJustification = 2;

template <class E>
ZYLNotification* Event() {
  return new E;
}
}  // namespace

// Members are initialised in the order of their declaration, so the frames must stay declared
// before the controls that take them as parents.
ZYLPrtStiffenerPanel::ZYLPrtStiffenerPanel(ZYLIStiffener_var iStiffener)
    : ZYLPrtButtonPanel("StiffenerPanel", kPanelStyle),
      _main(GetMainFrame()),
      _thicknessFrame(Adopt(new ZYLDlgFrame(_main, "FrmThickns", kFrameStyle))),
      _depthFrame(Adopt(new ZYLDlgFrame(_main, "FrmDepth", kFrameStyle))),
      _sym(Adopt(new ZYLDlgCheckButton(_thicknessFrame, "ChkThicknsSym", 0))),
      _thicknessDir(Adopt(new ZYLDlgPushButton(_thicknessFrame, "PshThicknsDir", 0))),
      _depthDir(Adopt(new ZYLDlgPushButton(_depthFrame, "PshDepthDir", 0))) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerPanel::ZYLPrtStiffenerPanel");
  SetVisibility(ZYLDlgHide);
  // Without a stiffener the panel stays hidden until SetFeature is called, since that is what
  // shows it.
  if (iStiffener) SetFeature(iStiffener);
  On(_sym, _sym->GetChkBModifyNotification(), ZYLCommandMethodOf(&ZYLPrtStiffenerPanel::ThicknsSymCBFn));
  On(_thicknessDir, _thicknessDir->GetPushBActivateNotification(),
     ZYLCommandMethodOf(&ZYLPrtStiffenerPanel::ThicknsDirCBFn));
  On(_depthDir, _depthDir->GetPushBActivateNotification(), ZYLCommandMethodOf(&ZYLPrtStiffenerPanel::DepthDirCBFn));
  // The thickness frame isn't laid out here because its editor is made in SetFeature, which does
  // that layout itself.
  LayoutMain();
  LayoutDepth();
  SetDefaultButton(kDefaultButton);
}

ZYLPrtStiffenerPanel::~ZYLPrtStiffenerPanel() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerPanel::~ZYLPrtStiffenerPanel");
  // The subscriptions name this object as receiver, so they are removed while it is still whole.
  ManageModelCB(0);
}

const char* ZYLPrtStiffenerPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtStiffenerPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtStiffenerPanel::SetFeature(ZYLIStiffener_var iStiffener) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerPanel::SetFeature");
  // The old subscriptions go first, while _stiffener and _thickness still refer to the objects
  // they were made on. With a null stiffener the method then stops, leaving none in place.
  ManageModelCB(0);
  _stiffener = iStiffener;
  if (!_stiffener) return;
  ZYLISpecObject_var feature(_stiffener.Get());
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) _publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  bool found = false;
  const std::string title = GetResourceValueFromKey("StiffenerTitle", found);
  if (found) SetTitle(ZYLString(title.c_str()));
  // Cleared first, so that a stiffener without the extension gives the editor a null parameter and
  // not the previous stiffener's.
  _thickness = ZYLICkeParm_var();
  if (ZYLIPrtStiffener_var extension{_stiffener.Get()}) extension->GetThicknessValueParm(_thickness);
  // One editor: a new stiffener's replaces the last one's.
  if (_editor) _editor->SetVisibility(ZYLDlgHide);
  _editor = Adopt(new ZYLCkeParamFrame(_thicknessFrame, "", _thickness, _publisher.Get(), kEditorStyle));
  // Subscribing has to wait until both the new stiffener and its parameter are set, as
  // ManageModelCB skips whichever is null.
  ManageModelCB(1);
  ShowSymmetry();
  LayoutThickns();
  SetVisibility(ZYLDlgShow);
}

// Reads the model and never writes it. It serves both the first display and later symmetry
// notifications, so the check and the side button follow changes made outside the panel.
void ZYLPrtStiffenerPanel::ShowSymmetry() {
  if (!_stiffener) return;
  const bool symmetric = _stiffener->GetSymmetry() != 0;
  _sym->SetState(symmetric ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  _thicknessDir->SetSensitivity(symmetric ? ZYLDlgInsensitive : ZYLDlgSensitive);
}

// Safe to repeat: the IsEmpty tests keep a second call with 1 from subscribing twice. The
// parameter and symmetry subscriptions are separate sets because a deleted parameter ends only its
// own, while symmetry is still followed. The result is 1 in every case.
int ZYLPrtStiffenerPanel::ManageModelCB(int iOn) {
  if (!iOn) {
    _parameterSubscriptions.RemoveAll(*this);
    _symmetrySubscription.RemoveAll(*this);
    return 1;
  }
  if (_thickness && _parameterSubscriptions.IsEmpty()) {
    if (ZYLIParmEvents_var events{_thickness.Get()})
      _parameterSubscriptions.Add(*this, _thickness.Get(), events->GetChangeValueEventName(),
                                  ZYLMethod(&ZYLPrtStiffenerPanel::ThicknsSpnCBFn));
    if (ZYLISpecEvents_var events{_thickness.Get()})
      _parameterSubscriptions.Add(*this, _thickness.Get(), events->GetDeleteNotification(),
                                  ZYLMethod(&ZYLPrtStiffenerPanel::ThicknsDtorCBFn));
  }
  if (_stiffener && _symmetrySubscription.IsEmpty())
    _symmetrySubscription.Add(*this, _stiffener.Get(), ZYLPrtModifySymNotification::ClassName(),
                              ZYLMethod(&ZYLPrtStiffenerPanel::ChkSymModelCBFn));
  return 1;
}

// The parameter already has its new value here, so only a preview is requested and no write
// follows.
void ZYLPrtStiffenerPanel::ThicknsSpnCBFn(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  _Send(Event<ZYLPrtPreviewNotification>());
}

void ZYLPrtStiffenerPanel::ThicknsDtorCBFn(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // Both the value and the deletion subscription refer to the deleted parameter, so the whole set
  // is dropped.
  _parameterSubscriptions.RemoveAll(*this);
}

void ZYLPrtStiffenerPanel::ChkSymModelCBFn(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ShowSymmetry();
}

// The side button is switched at once, without waiting for the model's notification. The stiffener
// itself is written by the command when the event arrives.
void ZYLPrtStiffenerPanel::ThicknsSymCBFn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (_sym->GetState() == ZYLDlgCheck) {
    _thicknessDir->SetSensitivity(ZYLDlgInsensitive);
    _Send(Event<ZYLPrtSymNotification>());
  } else {
    _thicknessDir->SetSensitivity(ZYLDlgSensitive);
    _Send(Event<ZYLPrtNoSymNotification>());
  }
}

// The command answers this event with ReverseThickness.
void ZYLPrtStiffenerPanel::ThicknsDirCBFn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _Send(Event<ZYLPrtThickLengthNotification>());
}

// In the command this event leads to ReverseDepth, although its name speaks of an axis.
void ZYLPrtStiffenerPanel::DepthDirCBFn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _Send(Event<ZYLPrtAxisSelNotification>());
}

void ZYLPrtStiffenerPanel::LayoutMain() {
  _main->SetVerticalAttachment(0, 1, {_thicknessFrame, _depthFrame});
  _main->SetVerticalAttachment(1, 4, {_thicknessFrame, _depthFrame});
  bool found = false;
  // Each title is replaced only when its key is found in the resources; otherwise the button keeps
  // the one it has.
  std::string text = GetResourceValueFromKey("OKTitle", found);
  if (found) SetOKTitle(text);
  text = GetResourceValueFromKey("APPLYTitle", found);
  if (found) SetAPPLYTitle(text);
  text = GetResourceValueFromKey("CANCELTitle", found);
  if (found) SetCANCELTitle(text);
  text = GetResourceValueFromKey("HELPTitle", found);
  if (found) SetHELPTitle(text);
}

// Runs on each change to a non-null stiffener, because the new editor has to be placed in the
// first cell beside the two lasting controls.
void ZYLPrtStiffenerPanel::LayoutThickns() {
  if (_editor) _thicknessFrame->SetGridConstraints(_editor, 0, 0, 1, 1, kJustification);
  _thicknessFrame->SetGridConstraints(_sym, 0, 1, 1, 1, kJustification);
  _thicknessFrame->SetGridConstraints(_thicknessDir, 0, 2, 1, 1, kJustification);
}

void ZYLPrtStiffenerPanel::LayoutDepth() { _depthFrame->SetGridConstraints(_depthDir, 0, 0, 1, 1, kJustification); }
