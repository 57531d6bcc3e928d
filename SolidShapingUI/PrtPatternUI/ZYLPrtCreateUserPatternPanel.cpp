/*
 * Shows a user pattern's item, locating features and instance count, and passes the user's
 * gestures on as notifications. The constructor builds the fixed widgets and connects them to
 * handlers. SetUserPattern then binds the panel to a pattern: it rebuilds the count editor, lays
 * out the grid, and subscribes to the count parameter. The design intent is the one value the
 * panel's own code writes to the pattern; selections and count changes only send a notification.
 * Unsubscribe ends the count subscription before a rebind and before destruction.
 */
#include "ZYLPrtCreateUserPatternPanel.h"

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtPatternPanel.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateUserPatternPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x42000;
constexpr ZYLDlgStyle kLabelStyle = 0x100000;
constexpr unsigned long kSelectorFrame = 0x80000, kSelectorLabel = 0x100000, kSelectorEditor = 0;
constexpr unsigned long kListFrame = 0xc0000, kListLabel = 0, kListEditor = 0x40000;
// The editor has no label of its own, which is why GetInPanelEdition creates a separate label
// beside it.
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr int kDefaultButton = 1024;
constexpr int kJustification = 2;
}  // namespace

ZYLPrtCreateUserPatternPanel::ZYLPrtCreateUserPatternPanel(const ZYLString& iName)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtPatternTrace("ZYLPrtCreateUserPatternPanel::ZYLPrtCreateUserPatternPanel");
  ZYLDlgFrame* main = GetMainFrame();
  // Widgets made here last as long as the panel and go through Adopt. The count editor and its
  // label do not, because they are replaced with each pattern; they are released by hand.
  _itemFrame = Adopt(new ZYLDlgFrame(main, "RefItemFrame"));
  _item = Adopt(new ZYLPrtSelector(_itemFrame, "FraItem", kSelectorFrame, kSelectorLabel, kSelectorEditor));
  _designIntent = Adopt(new ZYLDlgCheckButton(_itemFrame, "CheckDesignIntent"));
  _definitionFrame = Adopt(new ZYLDlgFrame(main, "RefDefinitionFrame"));
  _caption = Adopt(new ZYLDlgLabel(_definitionFrame, "Pos", kLabelStyle));
  _positions = Adopt(new ZYLPrtSelectorList(_definitionFrame, "FraRefPos", kListFrame, kListLabel, kListEditor));
  bool found = false;
  const std::string title = GetResourceValueFromKey("UserPatternPanelTitle", found);
  // A missing resource key leaves the title as it was instead of blanking it.
  if (found) SetTitle(ZYLString(title.c_str()));
  // Select and activate are one event of the headless list.
  On(_item->GetEditor(), _item->GetEditor()->GetListSelectNotification(),
     ZYLCommandMethodOf(&ZYLPrtCreateUserPatternPanel::OnItem));
  On(_positions->GetEditor(), _positions->GetEditor()->GetListSelectNotification(),
     ZYLCommandMethodOf(&ZYLPrtCreateUserPatternPanel::OnPosition));
  On(_designIntent, _designIntent->GetChkBModifyNotification(),
     ZYLCommandMethodOf(&ZYLPrtCreateUserPatternPanel::OnDesignIntent));
  SetDefaultButton(kDefaultButton);
  // The panel stays hidden until Initialize shows it.
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateUserPatternPanel::~ZYLPrtCreateUserPatternPanel() {
  // The callback names a method of this object, so it is removed before anything else goes.
  Unsubscribe();
  if (_number) _number->Release();
  if (_numberLabel) _numberLabel->Release();
}

// Level 0 or less names this class's own resource file. Higher levels go to ZYLPrtDialog with one
// level less, so level 1 asks it for its level 0.
const char* ZYLPrtCreateUserPatternPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateUserPatternPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// Clears cookie and publisher together, so a second call does nothing. A cookie of 0 means no
// subscription.
void ZYLPrtCreateUserPatternPanel::Unsubscribe() {
  if (_countCookie && _countPublisher) RemoveCallback(_countPublisher.Get(), _countCookie);
  _countCookie = 0;
  _countPublisher = ZYLBaseUnknown_var();
}

void ZYLPrtCreateUserPatternPanel::SetUserPattern(ZYLISpecObject_var iPattern) {
  ZYLIUserPatt_var pattern(iPattern.Get());
  if (pattern) {
    // The old subscription ends first, since the new cookie overwrites the old one and the
    // callback could then no longer be removed.
    Unsubscribe();
    _pattern = pattern;
    GetInPanelEdition();
    DisplayInPanel();
    ZYLICkeParm_var count = _pattern->GetParmNbCopy();
    if (ZYLIParmEvents_var events{count.Get()}) {
      // The publisher is kept with the cookie so that Unsubscribe removes the callback from the
      // same object, whatever count parameter the pattern returns later.
      _countPublisher = ZYLBaseUnknown_var(count.Get());
      _countCookie = AddCallback(count.Get(), events->GetChangeValueEventName(),
                                 ZYLMethod(&ZYLPrtCreateUserPatternPanel::ModifyNbPos), nullptr);
    }
  } else {
    Unsubscribe();
  }
  ZYLIPrtPattern_var held(_pattern.Get());
  // With no pattern held, the box shows unchecked.
  _designIntent->SetState(held && held->GetDesignIntent() ? ZYLDlgCheck : ZYLDlgUncheck, 1);
}

// The editor receives its parameter at construction, so a change of pattern means a new editor.
// This must run before DisplayInPanel, which places the new widgets in the grid.
void ZYLPrtCreateUserPatternPanel::GetInPanelEdition() {
  if (_number) _number->Release();
  if (_numberLabel) _numberLabel->Release();
  const ZYLBaseUnknown_var publisher = ZYLPrtPatternPartOf(ZYLISpecObject_var(_pattern.Get()));
  _number = new ZYLCkeParamFrame(_definitionFrame, "Number", _pattern ? _pattern->GetParmNbCopy() : ZYLICkeParm_var(),
                                 publisher.Get(), kEditorStyle);
  // A new editor knows nothing of the access set earlier, so the remembered value is applied
  // again.
  SetCountAccess(_countAccess);
  _numberLabel = new ZYLDlgLabel(_definitionFrame, "CkeLabel", kLabelStyle);
  bool found = false;
  const std::string text = GetResourceValueFromKey("Number", found);
  _numberLabel->SetTitle(ZYLString(found ? text.c_str() : "Instance(s) :"));
}

// The access is stored even while there is no editor; GetInPanelEdition applies it once one
// exists.
void ZYLPrtCreateUserPatternPanel::SetCountAccess(int iAccess) {
  _countAccess = iAccess;
  if (_number) _number->SetSensitivity(iAccess == 3 ? ZYLDlgSensitive : ZYLDlgInsensitive);
}

void ZYLPrtCreateUserPatternPanel::DisplayInPanel() {
  ZYLDlgFrame* main = GetMainFrame();
  main->SetGridConstraints(_itemFrame, 0, 0, 1, 1, kJustification);
  main->SetGridConstraints(_definitionFrame, 1, 0, 1, 1, kJustification);
  _itemFrame->SetGridConstraints(_item, 0, 0, 1, 2, kJustification);
  _itemFrame->SetGridConstraints(_designIntent, 1, 0, 1, 2, kJustification);
  _definitionFrame->SetGridConstraints(_caption, 0, 0, 1, 2, kJustification);
  _definitionFrame->SetGridConstraints(_positions, 1, 0, 1, 2, kJustification);
  // Both are null until a pattern has been set. They take cells (2,0) and (2,1), after the caption
  // at (0,0) and the list at (1,0).
  if (_number && _numberLabel) {
    _definitionFrame->SetGridConstraints(_numberLabel, 2, 0, 1, 1, kJustification);
    _definitionFrame->SetGridConstraints(_number, 2, 1, 1, 1, kJustification);
  }
}

int ZYLPrtCreateUserPatternPanel::GetNotifItem() {
  _Send(new ZYLPrtItemNotification);
  return 1;
}
int ZYLPrtCreateUserPatternPanel::GetNotifPosition() {
  _Send(new ZYLPrtPosNotification);
  return 1;
}
int ZYLPrtCreateUserPatternPanel::GetNotifStep() {
  _Send(new ZYLPrtStepNotification);
  return 1;
}

// Called through the subscription on the parameter, not by the editor widget, so a change made
// elsewhere is announced too.
void ZYLPrtCreateUserPatternPanel::ModifyNbPos(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  _Send(new ZYLPrtNumber1Notification);
}

// Writes the flag straight to the pattern and sends no notification. A state other than
// ZYLDlgCheck is stored as 0.
int ZYLPrtCreateUserPatternPanel::CheckDesignIntent() {
  if (ZYLIPrtPattern_var pattern{_pattern.Get()})
    pattern->SetDesignIntent(_designIntent->GetState() == ZYLDlgCheck ? 1 : 0);
  return 1;
}

void ZYLPrtCreateUserPatternPanel::OnItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { GetNotifItem(); }
void ZYLPrtCreateUserPatternPanel::OnPosition(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  GetNotifPosition();
}
void ZYLPrtCreateUserPatternPanel::OnDesignIntent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  CheckDesignIntent();
}
