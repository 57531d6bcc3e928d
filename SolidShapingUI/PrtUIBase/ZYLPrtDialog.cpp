/*
 * Builds the common window of the feature panels, with its frames and optional More part, and a
 * hidden error box. The constructor creates the frames, lays them out and then replaces the
 * built-in titles with those the resources supply. _shown records whether the More frame is
 * visible; SetMoreVisibility changes it together with the button title, and the title setters
 * consult it. _Send passes events to the chosen command or the father.
 */
#include "ZYLPrtDialog.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

namespace {

const ZYLString kMoreFrameName("FrmMore");
const ZYLString kButtonFrameName("FrmPshBtn");
const ZYLString kMoreButtonName("PshMore");
constexpr unsigned long kPanelStyle = 0x01441C00;
constexpr ZYLDlgStyle kFrameStyle = 0x000C0000;
// Default passed to GetResource to mark a missing key. It differs from an empty string, so a
// resource that is present but empty still counts as found.
constexpr const char* kNotFound = "\x01";

ZYLString Text(const ZYLUnicodeString& iText) { return ZYLString(iText.ConvertToChar()); }

// The frame's main window the panels sit on (none without a frame).
ZYLDialog* MainWindow() {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

// The resource file names of the dialog base, one level per class up.
const char* DialogResourceName(const ZYLBaseUnknown* iDialog, int iLevel) {
  // Climbs iLevel classes from ZYLDialog: 0 answers ZYLDialog itself and 2 the class two bases
  // above it. Null is returned once the chain runs out, which tells a caller that there are no
  // more levels.
  const ZYLMetaClass* meta = ZYLDialog::MetaObject();
  (void)iDialog;
  for (int level = 0; meta && level < iLevel; ++level) meta = meta->GetMetaObjectOfBaseClass();
  return meta ? meta->IsA() : nullptr;
}

}  // namespace

ZYLImplementClassNoCreate(ZYLPrtDialog, ZYLFrmDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtErrorPanel, ZYLFrmNotify, ZYLImplementation, "ZYLNull", "SolidShapingUI");

ZYLPrtDialog::ZYLPrtDialog(const ZYLString& iName, unsigned long iStyle)
    : ZYLFrmDialog(MainWindow(), iName, static_cast<ZYLDlgStyle>(iStyle | kPanelStyle)),
      _moreTitle("More>>"),
      _lessTitle("<<Less") {
  ZYLPrtUITraceEntry("ZYLPrtDialog::ZYLPrtDialog");
  // The test must use iStyle as the caller gave it. kPanelStyle itself contains the bit 0x00040000
  // (0x01441C00 & 0x00040000 is not zero), so testing the combined style would remove the More
  // part from each panel.
  const bool withMore = (iStyle & ZYLPrtDialogNoMore) == 0;
  _root = new ZYLDlgFrame(this, "FrmRoot", kFrameStyle);
  // The More frame is a child of the panel and not of _root, so it can be shown or hidden without
  // touching the root's layout.
  if (withMore) _more = new ZYLDlgFrame(this, kMoreFrameName, kFrameStyle);
  _main = new ZYLDlgFrame(_root, "FrmMain", kFrameStyle);
  if (withMore) {
    _buttonFrame = new ZYLDlgFrame(_root, kButtonFrameName, kFrameStyle);
    _moreButton = new ZYLDlgPushButton(_buttonFrame, kMoreButtonName, 0);
  }
  SetDefaultButton(0);
  if (_moreButton)
    _moreCookie = AddAnalyseNotificationCB(_moreButton, _moreButton->GetPushBActivateNotification(),
                                           ZYLCommandMethodOf(&ZYLPrtDialog::_PshBtnMoreCBFn), nullptr);
  // The layout steps use the frames and the button, so they run once these exist. They cope with
  // the members that stay null when there is no More part.
  _LayoutThis();
  _LayoutRoot();
  _LayoutMore();
  _LayoutPshBtn();
  // Each lookup overwrites found, so it has to be tested before the next one. A key that is
  // missing leaves the earlier title in place.
  bool found = false;
  std::string title = GetResourceValueFromKey("OKTitle", found);
  if (found) SetOKTitle(title);
  title = GetResourceValueFromKey("APPLYTitle", found);
  if (found) SetAPPLYTitle(title);
  title = GetResourceValueFromKey("CANCELTitle", found);
  if (found) SetCANCELTitle(title);
  title = GetResourceValueFromKey("HELPTitle", found);
  if (found) SetHELPTitle(title);
  std::string text = GetResourceValueFromKey("MORETitle", found);
  if (found) _moreTitle = ZYLUnicodeString(text.c_str());
  text = GetResourceValueFromKey("LESSTitle", found);
  if (found) _lessTitle = ZYLUnicodeString(text.c_str());
  // _LayoutPshBtn has already put the built-in title on the button, so it is set again now that
  // the resources may have changed it.
  if (_moreButton) _moreButton->SetTitle(Text(_moreTitle));
}

// The callback goes before the button it watches, and child frames are released before their
// parents: the button, then its frame, with _root last. Members that were not created are null and
// skipped.
ZYLPrtDialog::~ZYLPrtDialog() {
  if (_moreCookie) RemoveAnalyseNotificationCB(_moreCookie);
  for (ZYLDialog* widget : std::initializer_list<ZYLDialog*>{_moreButton, _buttonFrame, _main, _more, _root})
    if (widget) widget->Release();
}

std::string ZYLPrtDialog::GetResourceValueFromKey(const char* iKey, bool& oFound) const {
  std::string text = GetResource(iKey, kNotFound);
  oFound = text != kNotFound;
  return oFound ? text : std::string();
}

// The arrows are added here, so "Options" becomes "Options>>"; a title from the "MORETitle"
// resource is used exactly as written. While the More frame is shown the button keeps its Less
// title, and the new text appears at the next hide.
void ZYLPrtDialog::SetMoreTitle(const ZYLUnicodeString& iText) {
  ZYLPrtUITraceEntry("ZYLPrtDialog::SetMoreTitle");
  _moreTitle = ZYLUnicodeString((std::string(iText.ConvertToChar()) + ">>").c_str());
  if (_moreButton && !_shown) _moreButton->SetTitle(Text(_moreTitle));
}

// Mirrors SetMoreTitle with the arrows in front: "Options" becomes "<<Options", put on the button
// at once if the More frame is shown.
void ZYLPrtDialog::SetLessTitle(const ZYLUnicodeString& iText) {
  ZYLPrtUITraceEntry("ZYLPrtDialog::SetLessTitle");
  _lessTitle = ZYLUnicodeString((std::string("<<") + iText.ConvertToChar()).c_str());
  if (_moreButton && _shown) _moreButton->SetTitle(Text(_lessTitle));
}

// The panel's own tabulations hold the root frame and, while shown, the More
// frame beside it; the headless window keeps no attachments of its own, so
// the frames' visibility carries the layout.
void ZYLPrtDialog::_LayoutThis() { _root->SetVisibility(ZYLDlgShow); }

void ZYLPrtDialog::_LayoutRoot() {
  if (!_buttonFrame) return;
  _root->SetHorizontalAttachment(0, 1, {_main});
  _root->SetHorizontalAttachment(1, 4, {_buttonFrame});
  _root->SetVerticalAttachment(0, 1, {_main, _buttonFrame});
  _root->SetVerticalAttachment(1, 3, {_main, _buttonFrame});
}

void ZYLPrtDialog::_LayoutMore() {
  if (_more) _more->SetVisibility(ZYLDlgHide);
}

void ZYLPrtDialog::_LayoutPshBtn() {
  // _moreButton is created together with _buttonFrame, so this test covers both.
  if (!_buttonFrame) return;
  _buttonFrame->SetHorizontalAttachment(0, 2, {_moreButton});
  _buttonFrame->SetVerticalAttachment(0, 2, {_moreButton});
  _moreButton->SetTitle(Text(_moreTitle));
}

// Acts on a change of state, so repeating the current state does nothing. The button carries the
// title of the opposite action: Less while shown, More while hidden. A panel without a More frame
// ignores the call.
void ZYLPrtDialog::SetMoreVisibility(unsigned long iVisibility) {
  ZYLPrtUITraceEntry("ZYLPrtDialog::SetMoreVisibility");
  if (!_more) return;
  if ((iVisibility & ZYLDlgShow) && !_shown) {
    _shown = 1;
    if (_moreButton) _moreButton->SetTitle(Text(_lessTitle));
    _more->SetVisibility(ZYLDlgShow);
  } else if ((iVisibility & ZYLDlgHide) && _shown) {
    _shown = 0;
    if (_moreButton) _moreButton->SetTitle(Text(_moreTitle));
    _more->SetVisibility(ZYLDlgHide);
  }
}

void ZYLPrtDialog::_Send(ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtDialog::_Send");
  if (!iNotification) return;
  // The command set by SetFatherCommand takes precedence over the father, which is the main window
  // given at construction.
  ZYLCommand* father = _command ? _command : GetFather();
  if (father)
    SendNotification(father, iNotification);
  else if (iNotification->GetAutoDelete())
    iNotification->Release();  // a new event nobody takes over
}

void ZYLPrtDialog::_PshBtnMoreCBFn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  SetMoreVisibility(_shown ? ZYLDlgHide : ZYLDlgShow);
}

// Level 0 is this class and level 1 is already ZYLDialog, since DialogResourceName starts there.
const char* ZYLPrtDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtDialog";
  return DialogResourceName(this, iLevel - 1);
}

// Created hidden with placeholder text, so that it can exist before there is an error to show.
ZYLPrtErrorPanel::ZYLPrtErrorPanel() : ZYLFrmNotify(MainWindow(), "ZYLPrtErrorPanel", 0x08100200) {
  ZYLPrtUITraceEntry("ZYLPrtErrorPanel::ZYLPrtErrorPanel");
  SetTitle("Feature Definition Error");
  SetText("Problem.");
  SetVisibility(ZYLDlgHide);
}

ZYLPrtErrorPanel::~ZYLPrtErrorPanel() = default;

const char* ZYLPrtErrorPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtErrorPanel";
  return DialogResourceName(this, iLevel - 1);
}
