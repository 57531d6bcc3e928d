/*
 * Builds and shows the small dialog that edits the two angles of a shaft or groove. The
 * constructor chooses the title from the type and leaves the panel hidden; SetRevol then stores
 * the feature, and Initialize builds the rows and shows the panel. The feature must be set before
 * Initialize, because the editors are bound to its angle parameters while the layout is built. The
 * end editor's pointer doubles as the mark that the layout exists, so a later Initialize keeps the
 * first editors.
 */
#include "ZYLPrtRevolPanel.h"

#include "ZYLIPrtContainer.h"
#include "ZYLIRevol.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtRevolPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x42100;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr int kDefaultButton = 1024;
constexpr int kShaft = 5;
constexpr int kGroove = 6;
}  // namespace

ZYLPrtRevolPanel::ZYLPrtRevolPanel(const ZYLString& iName, int iType)
    : ZYLPrtButtonPanel(iName, kPanelStyle), _main(GetMainFrame()) {
  ZYLPrtUITraceEntry("ZYLPrtRevolPanel::ZYLPrtRevolPanel");
  // Type 5 gives "ShaftTitle" and 6 "GrooveTitle"; another type gives an empty key and a null
  // title, so neither the default title nor the resource lookup applies and no title is set here.
  const char* key = iType == kShaft ? "ShaftTitle" : iType == kGroove ? "GrooveTitle" : "";
  const char* title = iType == kShaft ? "Shaft Definition" : iType == kGroove ? "Groove Definition" : nullptr;
  if (title) SetTitle(ZYLString(title));
  bool found = false;
  const std::string text = *key ? GetResourceValueFromKey(key, found) : std::string();
  if (found) SetTitle(ZYLString(text.c_str()));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtRevolPanel::~ZYLPrtRevolPanel() {
  ZYLPrtUITraceEntry("ZYLPrtRevolPanel::~ZYLPrtRevolPanel");
  SetVisibility(ZYLDlgHide);
  ManageModelCB(0);
  _endEditor = _startEditor = nullptr;
  _endLabel = _startLabel = nullptr;
}

const char* ZYLPrtRevolPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtRevolPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtRevolPanel::SetRevol(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtRevolPanel::SetRevol");
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
}

void ZYLPrtRevolPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtRevolPanel::Initialize");
  BuildLayout();
  ManageModelCB(1);
  SetVisibility(ZYLDlgShow);
}

int ZYLPrtRevolPanel::ManageModelCB(int) {
  ZYLPrtUITraceEntry("ZYLPrtRevolPanel::ManageModelCB");
  return 1;
}

void ZYLPrtRevolPanel::BuildLayout() {
  ZYLPrtUITraceEntry("ZYLPrtRevolPanel::BuildLayout");
  // Without a feature nothing is built, yet Initialize still shows the panel; a later call can
  // build the rows once SetRevol has given a feature.
  if (_endEditor || !_feature) return;
  ZYLBaseUnknown_var container = _feature->GetFeatContainer();
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) _publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  // A feature that is not a revolution gives a null interface here, and both editors are then
  // created on null parameters.
  ZYLIRevol_var revol(_feature.Get());
  _endEditor = Adopt(new ZYLCkeParamFrame(_main, "EndAngle", revol ? revol->GetEndAngleParm() : ZYLICkeParm_var(),
                                          _publisher.Get(), kEditorStyle));
  _endLabel = Adopt(new ZYLDlgLabel(_main, "LabEndAngle", 0));
  _startEditor = Adopt(new ZYLCkeParamFrame(_main, "StartAngle",
                                            revol ? revol->GetStartAngleParm() : ZYLICkeParm_var(), _publisher.Get(),
                                            kEditorStyle));
  _startLabel = Adopt(new ZYLDlgLabel(_main, "LabStartAngle", 0));
  _main->SetVerticalAttachment(0, 1, {_endLabel, _startLabel});
  _main->SetVerticalAttachment(1, 4, {_endLabel, _startLabel});
  _main->SetVerticalAttachment(2, 1, {_endEditor, _startEditor});
  _main->SetVerticalAttachment(3, 4, {_endEditor, _startEditor});
  _main->SetHorizontalAttachment(0, 1, {_endLabel, _endEditor});
  _main->SetHorizontalAttachment(1, 1, {_startLabel, _startEditor});
}
