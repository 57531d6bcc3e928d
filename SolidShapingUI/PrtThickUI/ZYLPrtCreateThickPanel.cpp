/*
 * Shows one thickness feature for editing, with its value and the number of faces to thicken. The
 * widgets are created the first time BuildLayout runs with a thickness, and the face list is then
 * filled from the feature. After that the owner reports face changes through SetObjectList and
 * DelElemObjectList, while value changes arrive as parameter events; both paths end in UpdateDim.
 */
#include "ZYLPrtCreateThickPanel.h"

#include "ZYLICkeParm.h"
#include "ZYLIShellFeatures.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtCreateShellPanel.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtCreateThickPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x00040100;
constexpr unsigned long kObjectFrameStyle = 0x000C0000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr int kDefaultButton = 1024;
constexpr int kJustification = 2;
}  // namespace

ZYLPrtCreateThickPanel::ZYLPrtCreateThickPanel(const ZYLString& iName) : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickPanel::ZYLPrtCreateThickPanel");
  SetTitle(Text("ThicknessTitle", "Thickness Definition"));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateThickPanel::~ZYLPrtCreateThickPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickPanel::~ZYLPrtCreateThickPanel");
  _subscription.RemoveAll(*this);
  _thickness = ZYLISpecObject_var();
}

// Level 1 is answered here with the dialog's name, and deeper levels go to ZYLPrtDialog with one
// level less, so level 2 here asks for level 1 there.
const char* ZYLPrtCreateThickPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateThickPanel";
  if (iLevel == 1) return "ZYLPrtDialog";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

ZYLString ZYLPrtCreateThickPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return ZYLString(found ? text.c_str() : iDefault);
}

void ZYLPrtCreateThickPanel::SetThickness(ZYLISpecObject_var iThickness) {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickPanel::SetThickness");
  // A non-null thickness leaves the subscription untouched until ManageModelCB next runs, so that
  // call is needed after a change of feature.
  if (!iThickness) ManageModelCB(0);
  _thickness = iThickness;
}

void ZYLPrtCreateThickPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickPanel::Initialize");
  if (_thickness) BuildLayout();
  SetVisibility(ZYLDlgShow);
  ManageModelCB(1);
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateThickPanel::BuildLayout() {
  // _value doubles as the mark that the layout exists. A call without a thickness creates nothing
  // and leaves the work to a later call.
  if (!_thickness || _value) return;
  ZYLPrtUITraceEntry("ZYLPrtCreateThickPanel::BuildLayout");
  ZYLDlgFrame* main = GetMainFrame();
  // Held in a local variable so that the publisher stays referenced while the editor is being
  // constructed with its raw pointer.
  const ZYLBaseUnknown_var publisher = ZYLPrtPublisherOf(_thickness);
  _value = Adopt(new ZYLCkeParamFrame(main, "OffsetFrame",
                                      ZYLPrtParmOfKey(_thickness, &ZYLKeySetSolidShaping::GetKeyThicknessThickness),
                                      publisher.Get(), kEditorStyle));
  _valueLabel = Adopt(new ZYLDlgLabel(main, "LabOffsetValue", 0));
  _valueLabel->SetTitle(Text("ThicknessOffset", "Offset"));
  _faces = Adopt(new ZYLPrtSelectObject(main, "ObjectFrame", kObjectFrameStyle, 0));
  _facesLabel = Adopt(new ZYLDlgLabel(main, "LabSelectFace", 0));
  _facesLabel->SetTitle(Text("ThicknessFacesToThicken", "Faces to thicken"));
  // The unique_ptr takes over the returned face list and deletes it at the end of the method. Only
  // its size is used: three faces give three "Face" lines, and a null list gives none.
  std::unique_ptr<ZYLPrtFaceFeatures> faces(ZYLIThick_var(_thickness.Get())->GetThickSpec());
  for (int i = 1; faces && i <= faces->Size(); ++i) _faces->SetObjectList("Face");
  main->SetGridConstraints(_valueLabel, 0, 0, 1, 1, kJustification);
  main->SetGridConstraints(_value, 0, 1, 1, 1, kJustification);
  main->SetGridConstraints(_facesLabel, 1, 0, 1, 1, kJustification);
  main->SetGridConstraints(_faces, 1, 1, 1, 1, kJustification);
}

void ZYLPrtCreateThickPanel::SetObjectList(const ZYLString& iKind, bool iShow) {
  // Before the layout is built there is no list to change; BuildLayout later counts the faces from
  // the feature itself.
  if (_faces) _faces->SetObjectList(iKind);
  if (iShow) UpdateDim();
}

void ZYLPrtCreateThickPanel::DelElemObjectList(const ZYLString& iKind, bool iShow) {
  if (_faces) _faces->DelElemObjectList(iKind);
  if (iShow) UpdateDim();
}

void ZYLPrtCreateThickPanel::ManageModelCB(int iAdd) {
  // Removing first makes repeated calls harmless: a second call with a non-zero flag replaces the
  // subscription, so one value change does not refresh twice.
  _subscription.RemoveAll(*this);
  if (!iAdd || !_thickness) return;
  ZYLICkeParm_var parm = ZYLPrtParmOfKey(_thickness, &ZYLKeySetSolidShaping::GetKeyThicknessThickness);
  if (ZYLIParmEvents_var events{parm.Get()})
    _subscription.Add(*this, parm.Get(), events->GetChangeValueEventName(),
                      ZYLMethod(&ZYLPrtCreateThickPanel::UpdateOffset));
}

void ZYLPrtCreateThickPanel::UpdateOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtCreateThickPanel::UpdateOffset");
  UpdateDim();
}

// The father command is passed along only if it is a ZYLPrtModifyCmd; for any other type the cast
// gives null. Without a thickness nothing is refreshed.
void ZYLPrtCreateThickPanel::UpdateDim() {
  if (_thickness)
    ZYLPrtRunGuarded([this] { ZYLPrtRefreshDimensions(_thickness); },
                     dynamic_cast<ZYLPrtModifyCmd*>(GetFatherCommand()));
}
