/*
 * Builds the dialog of a thick surface: two offset editors working on the feature's own
 * parameters, a selector showing the offset surface, and a reverse button. SetOffset has to come
 * before Initialize, which lays out the widgets once and then fills the selector through
 * UpdatePrompt. The reverse button changes nothing in the feature itself; it sends a notification
 * for a listening command to act on. The panel starts hidden, and nothing here shows it.
 */
#include "ZYLPrtOffsetPanel.h"

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtOffsetPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x42d00;
constexpr ZYLDlgStyle kPrincipalStyle = 0x40000;
constexpr ZYLDlgStyle kReverseStyle = 0xc0000;
constexpr unsigned long kSelectorStyle = 0x80000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;
constexpr int kDefaultButton = 0x400;

}  // namespace

ZYLPrtOffsetPanel::ZYLPrtOffsetPanel(const ZYLString& iName) : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::ZYLPrtOffsetPanel");
  bool found = false;
  const std::string title = GetResourceValueFromKey("ThickSurfaceTitle", found);
  if (found) SetTitle(ZYLString(title.c_str()));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtOffsetPanel::~ZYLPrtOffsetPanel() {
  ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::~ZYLPrtOffsetPanel");
  _main = _principal = _reverseFrame = nullptr;
  _firstEditor = _secondEditor = nullptr;
  _selector = nullptr;
  _reverse = nullptr;
  _firstLabel = _secondLabel = _surfaceLabel = nullptr;
}

const char* ZYLPrtOffsetPanel::GetResourceFilename(int iLevel) const {
  // Two names are fixed here, so the base is asked with the level lowered by two: level 3 becomes
  // its level 1.
  if (iLevel <= 0) return "ZYLPrtOffsetPanel";
  if (iLevel == 1) return "ZYLPrtDialog";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 2);
}

void ZYLPrtOffsetPanel::SetOffset(ZYLIOffset_var iOffset) {
  ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::SetOffset");
  _offset = iOffset;
}

void ZYLPrtOffsetPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::Initialize");
  BuildLayout();
  UpdatePrompt();
}

void ZYLPrtOffsetPanel::UpdatePrompt() {
  ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::UpdatePrompt");
  // Without an offset, or before the layout has made the selector, there is nothing to fill, so an
  // early call does no harm. A feature without an offset surface leaves the selector's content as
  // it is.
  if (!_offset || !_selector) return;
  if (ZYLISpecObject_var surface = _offset->GetSurfaceOffset()) _selector->SetFeature(surface);
}

void ZYLPrtOffsetPanel::ReverseDirection() {
  ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::ReverseDirection");
  // The panel keeps no direction of its own, so whoever receives this notification has to do the
  // turning.
  _Send(new ZYLPrtAxisRevNotification);
}

void ZYLPrtOffsetPanel::ReverseDirectionCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { ReverseDirection(); }

std::string ZYLPrtOffsetPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  // A key absent from the catalogue falls back to the English default, so a label is not left
  // blank for want of a resource.
  return found ? text : std::string(iDefault);
}

void ZYLPrtOffsetPanel::BuildLayout() {
  ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::BuildLayout");
  // Leaves _principal unset, so a later Initialize can still build the layout once an offset has
  // been given.
  if (!_offset) {
    ZYLPrtUITraceEntry("ZYLPrtOffsetPanel::BuildLayout - hOffset = NULL_var");
    return;
  }
  // _principal marks the layout as built, so a repeated Initialize makes no second set of widgets
  // and just refreshes the selector. The editors therefore stay on the parameters of the offset
  // that was set at the first build.
  if (_principal) return;
  // 1. The two frames.
  _main = GetMainFrame();
  _principal = Adopt(new ZYLDlgFrame(_main, "FraPrin", kPrincipalStyle));
  _reverseFrame = Adopt(new ZYLDlgFrame(_main, "FraRev", kReverseStyle));
  // 2. The part, whose parameters' publisher the editors follow.
  ZYLISpecObject_var feature(_offset.Get());
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  // The part is reached through the feature's container. If either is missing, _publisher is not
  // set here and the editors are built with what it holds.
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) _publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  // 4. and 5. The offsets' rows.
  _firstEditor = Adopt(new ZYLCkeParamFrame(_principal, "OffsetFirstOffset",
                                            _offset->GetTopOffsetParm(),
                                            _publisher.Get(), kEditorStyle));
  _firstLabel = Adopt(new ZYLDlgLabel(_principal, "_LabTopOffsetValue", 0));
  _firstLabel->SetTitle(ZYLString(Text("OffsetFirstOffset", "First Offset:").c_str()));
  _secondEditor = Adopt(new ZYLCkeParamFrame(_principal, "OffsetSecondOffset",
                                             _offset->GetBotOffsetParm(),
                                             _publisher.Get(), kEditorStyle));
  _secondLabel = Adopt(new ZYLDlgLabel(_principal, "_LabBotOffsetValue", 0));
  _secondLabel->SetTitle(ZYLString(Text("OffsetSecondOffset", "Second Offset:").c_str()));
  // 6. The surface's row.
  _selector = Adopt(new ZYLPrtSelector(_principal, "ObjectFrame", kSelectorStyle, 0, 0));
  _surfaceLabel = Adopt(new ZYLDlgLabel(_principal, "_LabSelectElem", 0));
  _surfaceLabel->SetTitle(ZYLString(Text("OffsetSurface", "Offset Element:").c_str()));
  // 7. The reverse button.
  _reverse = Adopt(new ZYLDlgPushButton(_reverseFrame, "PshRev", 0));
  _reverse->SetTitle(ZYLString(Text("ReverseDirection", "Reverse Direction").c_str()));
  // The callback only forwards to ReverseDirection, which can thus also be called directly,
  // without a click.
  On(_reverse, _reverse->GetPushBActivateNotification(), ZYLCommandMethodOf(&ZYLPrtOffsetPanel::ReverseDirectionCB));
  // 8. The grid.
  _main->SetVerticalAttachment(0, 1, {_principal, _reverseFrame});
  _main->SetHorizontalAttachment(0, 5, {_principal});
  _main->SetHorizontalAttachment(1, 5, {_reverseFrame});
  // Labels share vertical attachment 0, while each field is attached at both 1 and 2. The
  // horizontal attachments are the rows: 0 for the first offset, 1 for the second, 2 for the
  // surface. A label and its field must stand in the same horizontal call to stay in line, so a
  // further row would need its own number there and an entry in all three vertical calls.
  _principal->SetVerticalAttachment(0, 1, {_firstLabel, _secondLabel, _surfaceLabel});
  _principal->SetVerticalAttachment(1, 2, {_firstEditor, _secondEditor, _selector});
  _principal->SetVerticalAttachment(2, 4, {_firstEditor, _secondEditor, _selector});
  _principal->SetHorizontalAttachment(0, 5, {_firstLabel, _firstEditor});
  _principal->SetHorizontalAttachment(1, 5, {_secondLabel, _secondEditor});
  _principal->SetHorizontalAttachment(2, 5, {_surfaceLabel, _selector});
  _reverseFrame->SetVerticalAttachment(1, 5, {_reverse});
  _reverseFrame->SetHorizontalAttachment(0, 5, {_reverse});
}
