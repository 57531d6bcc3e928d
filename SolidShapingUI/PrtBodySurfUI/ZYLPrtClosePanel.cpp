/*
 * Shows the element that closes a close surface in a one-selector panel. SetClose has to come
 * before Initialize, since the layout is built only once a close surface is held; UpdatePrompt
 * then copies the surface's close element into the selector and can be called again after a
 * change.
 */
#include "ZYLPrtClosePanel.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtClosePanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x40c00;
constexpr unsigned long kSelectorFrameStyle = 0x80000;
constexpr unsigned long kSelectorLabel = 0x100000;
constexpr int kDefaultButton = 1024;
}  // namespace

ZYLPrtClosePanel::ZYLPrtClosePanel(const ZYLString& iName) : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtClosePanel::ZYLPrtClosePanel");
  bool found = false;
  const std::string title = GetResourceValueFromKey("CloseTitle", found);
  if (found) SetTitle(ZYLString(title.c_str()));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtClosePanel::~ZYLPrtClosePanel() {
  ZYLPrtUITraceEntry("ZYLPrtClosePanel::~ZYLPrtClosePanel");
  _main = nullptr;
  _selector = nullptr;
}

const char* ZYLPrtClosePanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtClosePanel";
  // Each class up takes one level off: level 1 asks ZYLPrtDialog for its level 0.
  // ZYLPrtButtonPanel, the direct base, is passed over.
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtClosePanel::BuildLayout() {
  ZYLPrtUITraceEntry("ZYLPrtClosePanel::BuildLayout");
  if (!_close) {
    ZYLPrtUITraceEntry("ZYLPrtClosePanel::BuildLayout - hClose = NULL_var");
    return;
  }
  // The selector doubles as the mark that the layout exists, so a repeated Initialize only
  // refreshes the prompt.
  if (_selector) return;
  _main = GetMainFrame();
  _selector = Adopt(new ZYLPrtSelector(_main, "ObjectFrame", kSelectorFrameStyle, kSelectorLabel, 0));
  _main->SetVerticalAttachment(0, 1, {_selector});
  _main->SetVerticalAttachment(1, 4, {_selector});
  _main->SetHorizontalAttachment(1, 2, {_selector});
}

void ZYLPrtClosePanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtClosePanel::Initialize");
  BuildLayout();
  UpdatePrompt();
}

void ZYLPrtClosePanel::UpdatePrompt() {
  ZYLPrtUITraceEntry("ZYLPrtClosePanel::UpdatePrompt");
  if (!_close || !_selector) return;
  // Without a close element the selector keeps what it showed before.
  if (ZYLISpecObject_var element = _close->GetCloseElement()) _selector->SetFeature(element);
}
