/*
 * Builds the panel and turns its user events into notifications for the modify command, which does
 * the actual work. The constructor leaves the panel hidden; SetMirror then stores the mirror, and
 * Initialize reads its plane into the selector and shows the window. Later plane changes arrive
 * through SetObjectList.
 */
#include "ZYLPrtCreateMirrorPanel.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtCreateMirrorPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x40000;
constexpr unsigned long kSelectorFrameStyle = 0xc0000;
constexpr unsigned long kSelectorLabelStyle = 0x100000;
constexpr ZYLDlgStyle kLabelStyle = 0x100000;
// Holds until the modify command's SetMirror sets another default button.
constexpr int kInitialDefaultButton = 0;
}  // namespace

ZYLPrtCreateMirrorPanel::ZYLPrtCreateMirrorPanel(const ZYLString& iName)
    : ZYLPrtButtonPanel(iName, kPanelStyle), _selector(nullptr), _label(nullptr), _editor(nullptr) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::ZYLPrtCreateMirrorPanel");
  SetDefaultButton(kInitialDefaultButton);
  bool found = false;
  // The found flag is shared by the three lookups, so each result must be used before the next
  // call overwrites it.
  std::string title = GetResourceValueFromKey("MirrorTitle", found);
  SetTitle(ZYLString(found ? title.c_str() : "Mirror Plane Definition"));
  ZYLDlgFrame* main = GetMainFrame();
  _selector = Adopt(new ZYLPrtSelector(main, "ObjectFrame", kSelectorFrameStyle, kSelectorLabelStyle, 0));
  _label = Adopt(new ZYLDlgLabel(main, "", kLabelStyle));
  // The editor belongs to the selector and may be null, hence the tests before its help text and
  // its callback are set.
  _editor = _selector->GetEditor();
  // The selector's label names the plane it shows.
  const std::string plane = GetResourceValueFromKey("Plane", found);
  if (ZYLDlgLabel* label = _selector->GetLabel()) label->SetTitle(ZYLString(found ? plane.c_str() : "Mirroring Plane"));
  const std::string help = GetResourceValueFromKey("ShortHelp", found);
  if (_editor) _editor->SetHelp(ZYLString(found ? help.c_str() : "Select a Mirroring Plane"));
  main->SetVerticalAttachment(0, 1, {_selector});
  main->SetVerticalAttachment(1, 4, {_selector});
  main->SetHorizontalAttachment(1, 2, {_selector});
  if (_editor)
    On(_editor, _editor->GetListSelectNotification(), ZYLCommandMethodOf(&ZYLPrtCreateMirrorPanel::SelectElement));
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateMirrorPanel::~ZYLPrtCreateMirrorPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::~ZYLPrtCreateMirrorPanel");
}

// Level 1 asks ZYLPrtDialog for its level 0, so ZYLPrtButtonPanel is not consulted in between.
const char* ZYLPrtCreateMirrorPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateMirrorPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// Needs SetMirror first: with no mirror the selector keeps its content, yet the panel is still
// shown.
void ZYLPrtCreateMirrorPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::Initialize");
  if (_mirror) _selector->SetFeature(_mirror->GetPlane());
  SetApplySensitivity(ZYLDlgSensitive);
  SetOKSensitivity(ZYLDlgSensitive);
  SetVisibility(ZYLDlgShow);
}

// Carries no data: the modify command's _object agent waits for this class of notification, and
// its output leads from "ModState" back to "NulState".
void ZYLPrtCreateMirrorPanel::SelectElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::SelectElement");
  _Send(new ZYLPrtObjectNotification);
}

void ZYLPrtCreateMirrorPanel::SelectMirroringObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::SelectMirroringObject");
  _Send(new ZYLPrtItemNotification);
}

// Changes the display only; the modify command calls it after the mirror itself has taken the new
// plane.
void ZYLPrtCreateMirrorPanel::SetObjectList(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::SetObjectList");
  _selector->SetFeature(iFeature);
}

void ZYLPrtCreateMirrorPanel::SetItemList(ZYLISpecObject_var) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::SetItemList");
}

void ZYLPrtCreateMirrorPanel::PushHelp(ZYLCommand*, ZYLNotification* iNotification, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::PushHelp");
  _Send(iNotification);
}

// Does not refresh the selector; the new mirror's plane appears at the next Initialize.
void ZYLPrtCreateMirrorPanel::SetMirror(ZYLIMirror_var iMirror) {
  ZYLPrtUITraceEntry("ZYLPrtCreateMirrorPanel::SetMirror");
  _mirror = iMirror;
}
