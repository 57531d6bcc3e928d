/*
 * Builds the dialog that shows one splitting element, laid out for a split or a sew surface
 * according to the kind given at construction. The constructor sets the title, builds the single
 * selector and leaves the window hidden until Initialize shows it. SetObjectList feeds the
 * selector, and a selection in its list goes out as a notification. A kind other than 0 and 1 gets
 * neither title nor selector.
 */
#include "ZYLPrtCreateSplitPanel.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtCreateSplitPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x40000;
constexpr unsigned long kSelectorFrameStyle = 0x80000;
constexpr unsigned long kSelectorLabel = 0x100000;
// The two values must agree with GetSelector in the header, which compares the kind with a literal
// 1.
constexpr int kSplit = 0;
constexpr int kSewing = 1;
}  // namespace

ZYLPrtCreateSplitPanel::ZYLPrtCreateSplitPanel(const ZYLString& iName, int iKind)
    : ZYLPrtButtonPanel(iName, kPanelStyle), _main(GetMainFrame()), _kind(iKind) {
  ZYLPrtUITraceEntry("CreateSplitPanel:DEBUT");
  SetDefaultButton(0);
  const char* title = iKind == kSewing ? "SewSurface Definition" : iKind == kSplit ? "Split Plane Definition" : nullptr;
  const char* key = iKind == kSewing ? "SewingTitle" : iKind == kSplit ? "SplitTitle" : nullptr;
  // Testing key is enough for both strings: title is null for the same kinds. The English title
  // serves when the resource key has no value.
  if (key) {
    bool found = false;
    const std::string text = GetResourceValueFromKey(key, found);
    SetTitle(ZYLString(found ? text.c_str() : title));
  }
  BuildLayout();
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateSplitPanel::~ZYLPrtCreateSplitPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateSplitPanel::~ZYLPrtCreateSplitPanel");
  _split = _sewing = nullptr;
}

const char* ZYLPrtCreateSplitPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateSplitPanel";
  // Each class answers level 0 and passes the rest up one lower, so level 1 here asks ZYLPrtDialog
  // for its level 0.
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtCreateSplitPanel::BuildLayout() {
  ZYLPrtSelector* selector = nullptr;
  if (_kind == kSewing) {
    ZYLPrtUITraceEntry(" Positionnement des frame pour SEWING");
    selector = _sewing = Adopt(new ZYLPrtSelector(_main, "ObjectFrameSewing", kSelectorFrameStyle, kSelectorLabel, 0));
  } else if (_kind == kSplit) {
    ZYLPrtUITraceEntry(" Positionnement des frame pour SPLIT");
    selector = _split = Adopt(new ZYLPrtSelector(_main, "ObjectFrameSplit", kSelectorFrameStyle, kSelectorLabel, 0));
  }
  if (!selector) return;
  _main->SetVerticalAttachment(0, 1, {selector});
  _main->SetVerticalAttachment(1, 4, {selector});
  _main->SetHorizontalAttachment(1, 2, {selector});
  // The list's selection (its only notification: an activation is a
  // selection here).
  if (ZYLDlgSelectorList* editor = selector->GetEditor())
    On(editor, editor->GetListSelectNotification(), ZYLCommandMethodOf(&ZYLPrtCreateSplitPanel::SelectElement));
}

void ZYLPrtCreateSplitPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateSplitPanel::Initialize");
  SetApplySensitivity(ZYLDlgSensitive);
  SetOKSensitivity(ZYLDlgSensitive);
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateSplitPanel::SelectElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSplitPanel::SelectElement");
  // The class the command's element-field agent awaits.
  _Send(new ZYLPrtSelectElementNotification);
}

void ZYLPrtCreateSplitPanel::SetObjectList(ZYLISpecObject_var iElement) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSplitPanel::SetObjectList");
  // For an unknown kind there is no selector, and the element is ignored.
  if (ZYLPrtSelector* selector = GetSelector()) selector->SetFeature(iElement);
}
