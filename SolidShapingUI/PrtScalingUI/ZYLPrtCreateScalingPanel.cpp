/*
 * Shows one scaling's reference and ratio, and can be opened repeatedly on the same or another
 * scaling. SetScaling only stores the scaling; the widgets follow at the next Initialize, which
 * makes the field and labels on its first call, replaces the ratio editor when the scaling has
 * changed, and refreshes the reference each time. _edited remembers which scaling the current
 * editor was made for.
 */
#include "ZYLPrtCreateScalingPanel.h"

#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateScalingPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// The attribute is tested before it is read, so a null scaling or a feature without the attribute
// gives a null parameter; Initialize and the modify command's subscription both rely on that.
ZYLICkeParm_var ZYLPrtScalingFactorParm(const ZYLISpecObject_var& iScaling) {
  ZYLISpecAttrAccess_var access(iScaling.Get());
  if (!access || !access->TestAttrName(strFactor.ConvertToChar())) return ZYLICkeParm_var();
  return ZYLICkeParm_var(access->GetSpecObject(strFactor.ConvertToChar(), 0).Get());
}

namespace {
constexpr unsigned long kPanelStyle = 0x40100;
constexpr unsigned long kReferenceFrameStyle = 0x80000;
constexpr ZYLDlgStyle kLabelStyle = 0x100000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kRightSpan = 2;
}  // namespace

ZYLPrtCreateScalingPanel::ZYLPrtCreateScalingPanel(const ZYLString& iName) : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::ZYLPrtCreateScalingPanel");
  bool found = false;
  const std::string title = GetResourceValueFromKey("PanelScalingTitle", found);
  if (found) SetTitle(ZYLString(title.c_str()));
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateScalingPanel::~ZYLPrtCreateScalingPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::~ZYLPrtCreateScalingPanel");
}

const char* ZYLPrtCreateScalingPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateScalingPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// The resource text wins over iDefault, and each label adds one to _built.
ZYLDlgLabel* ZYLPrtCreateScalingPanel::Label(const char* iName, const char* iKey, const char* iDefault) {
  auto* label = Adopt(new ZYLDlgLabel(GetMainFrame(), iName, kLabelStyle));
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  label->SetTitle(ZYLString(found ? text.c_str() : iDefault));
  ++_built;
  return label;
}

void ZYLPrtCreateScalingPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::Initialize()");
  ZYLDlgFrame* main = GetMainFrame();
  // A null _reference marks the first call. The click handler is connected inside this block, so
  // repeated calls do not connect it twice.
  if (!_reference) {
    _reference = Adopt(new ZYLPrtSelector(main, "ObjectFrame", kReferenceFrameStyle, 0, 0));
    ++_built;
    _ratioLabel = Label("CkeLabel", "PanelScalingFactor", "Factor");
    _referenceLabel = Label("LabObject", "PanelScalingSupport", "Reference Support");
    main->SetGridConstraints(_referenceLabel, 0, kLeft, 1, 1, 0);
    main->SetGridConstraints(_reference, 0, kRight, 1, kRightSpan, 0);
    main->SetGridConstraints(_ratioLabel, 1, kLeft, 1, 1, 0);
    if (ZYLDlgSelectorList* editor = _reference->GetEditor())
      On(editor, editor->GetListSelectNotification(), ZYLCommandMethodOf(&ZYLPrtCreateScalingPanel::SelectElement));
  }
  // The ratio editor of this scaling's "Factor", published by its part.
  if (_scaling.Get() != _edited.Get() || !_ratio) {
    // The old editor is hidden and taken off the grid, since its successor goes into the same cell
    // (row 1, column 1).
    if (_ratio) {
      _ratio->SetVisibility(ZYLDlgHide);
      main->ResetAttachment(_ratio);
    }
    ZYLISpecObject_var feature(_scaling.Get());
    ZYLBaseUnknown_var publisher;
    if (ZYLIPrtContainer_var parts{feature ? feature->GetFeatContainer() : nullptr})
      if (ZYLSpecObject* part = parts->GetPart()) publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
    _ratio = Adopt(new ZYLCkeParamFrame(main, "", ZYLPrtScalingFactorParm(feature), publisher.Get(), kEditorStyle));
    // Widget count by example: the first call makes the field, two labels and an editor, 4 in all;
    // a second call for the same scaling stays at 4, and one for another scaling gives 5.
    ++_built;
    main->SetGridConstraints(_ratio, 1, kRight, 1, kRightSpan, 0);
    _edited = _scaling;
  }
  _reference->SetFeature(_scaling ? _scaling->GetSupport() : ZYLISpecObject_var());
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateScalingPanel::PushOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::PushOK");
}

void ZYLPrtCreateScalingPanel::SelectElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::SelectElement");
  SetApplySensitivity(ZYLDlgSensitive);
  Send(new ZYLPrtObjectNotification);
}

// Changes the display only, not the scaling; before Initialize has built the field the call does
// nothing.
void ZYLPrtCreateScalingPanel::SetObjectList(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::SetObjectList");
  if (_reference) _reference->SetFeature(iFeature);
}

void ZYLPrtCreateScalingPanel::Send(ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::Send");
  _Send(iNotification);
}

void ZYLPrtCreateScalingPanel::SetScaling(ZYLIScaling_var iScaling) {
  ZYLPrtUITraceEntry("ZYLPrtCreateScalingPanel::SetScaling");
  _scaling = iScaling;
}
