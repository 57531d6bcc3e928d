/*
 * Shows and watches the thicknesses of one shell and counts its faces to remove. SetShell stores
 * the shell, then Initialize builds the widgets on its parameters, shows the panel and subscribes
 * to both parameters. An edited thickness comes back through UpdateOffset, which tests the pair
 * and redraws the dimensions. The owning command reports face changes through SetObjectList and
 * DelElemObjectList. _shell is the state all of these share, and without it they build, watch and
 * redraw nothing.
 */
#include "ZYLPrtCreateShellPanel.h"

#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLIShape.h"
#include "ZYLIShellFeatures.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateShellPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x00040100;
constexpr ZYLDlgStyle kLabelStyle = 0x00100000;
constexpr unsigned long kObjectFrameStyle = 0x000C0000;
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;
constexpr int kDefaultButton = 0x400;
constexpr int kJustification = 2;
constexpr unsigned kShellInp2 = 0x20002;
}  // namespace

// Goes from the feature to its attribute access, then to the key, then to the object stored under
// that key. A null at any step gives a null handle, which callers must expect. Taking the key
// getter as an argument lets one lookup serve both thicknesses.
ZYLICkeParm_var ZYLPrtParmOfKey(const ZYLISpecObject_var& iFeature, ZYLISpecAttrKey* (*iKey)(ZYLISpecAttrAccess*)) {
  ZYLISpecAttrAccess_var access(iFeature.Get());
  if (!access) return ZYLICkeParm_var();
  ZYLISpecAttrKey* key = iKey(access.Get());
  if (!key) return ZYLICkeParm_var();
  ZYLISpecObject_var parm = access->GetSpecObject(key);
  return ZYLICkeParm_var(parm.Get());
}

// Goes from the feature to its container and from there to the part. A null feature, a container
// of another kind or a missing part gives a null handle.
ZYLBaseUnknown_var ZYLPrtPublisherOf(const ZYLISpecObject_var& iFeature) {
  ZYLBaseUnknown_var container = iFeature ? iFeature->GetFeatContainer() : ZYLBaseUnknown_var();
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  return ZYLBaseUnknown_var();
}

// The panel starts hidden and without widgets, because the editors need the parameters of a shell
// that is not known yet.
ZYLPrtCreateShellPanel::ZYLPrtCreateShellPanel(const ZYLString& iName) : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellPanel::ZYLPrtCreateShellPanel");
  SetTitle(Text("ShellTitle", "Shell Definition"));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateShellPanel::~ZYLPrtCreateShellPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellPanel::~ZYLPrtCreateShellPanel");
  // The subscriptions call back into this object, so they must go before it does.
  _subscriptions.RemoveAll(*this);
  _shell = ZYLISpecObject_var();
}

// Level 1 is answered with a fixed name, without asking the direct base. Level 2 becomes level 1
// of ZYLPrtDialog.
const char* ZYLPrtCreateShellPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateShellPanel";
  if (iLevel == 1) return "ZYLPrtDialog";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// The default text is used when the resource file has no entry for the key.
ZYLString ZYLPrtCreateShellPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return ZYLString(found ? text.c_str() : iDefault);
}

void ZYLPrtCreateShellPanel::SetShell(ZYLISpecObject_var iShell) {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellPanel::SetShell");
  // The subscriptions are dropped while the old shell is still held. A new non-null shell is not
  // watched from here: that takes ManageModelCB(1), which Initialize calls.
  if (!iShell) ManageModelCB(0);
  _shell = iShell;
}

void ZYLPrtCreateShellPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellPanel::Initialize");
  if (_shell) BuildLayout();
  SetVisibility(ZYLDlgShow);
  ManageModelCB(1);
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateShellPanel::BuildLayout() {
  // _internal doubles as the mark that the widgets exist, so a second Initialize does not build
  // them again.
  if (!_shell || _internal) return;
  ZYLPrtUITraceEntry("ZYLPrtCreateShellPanel::BuildLayout");
  ZYLDlgFrame* main = GetMainFrame();
  const ZYLBaseUnknown_var publisher = ZYLPrtPublisherOf(_shell);
  _internal = Adopt(new ZYLCkeParamFrame(main, "ShellIntOffset",
                                         ZYLPrtParmOfKey(_shell, &ZYLKeySetSolidShaping::GetKeyShellIntOffset),
                                         publisher.Get(), kEditorStyle));
  _internalLabel = Adopt(new ZYLDlgLabel(main, "_LabIntOffsetValue", kLabelStyle));
  _internalLabel->SetTitle(Text("ShellIntOffset", "Internal Offset"));
  _external = Adopt(new ZYLCkeParamFrame(main, "ShellExtOffset",
                                         ZYLPrtParmOfKey(_shell, &ZYLKeySetSolidShaping::GetKeyShellExtOffset),
                                         publisher.Get(), kEditorStyle));
  _externalLabel = Adopt(new ZYLDlgLabel(main, "_LabExtOffsetValue", kLabelStyle));
  _externalLabel->SetTitle(Text("ShellExtOffset", "External Offset"));
  _faces = Adopt(new ZYLPrtSelectObject(main, "ObjectFrame", kObjectFrameStyle, 0));
  _facesLabel = Adopt(new ZYLDlgLabel(main, "_LabObjectFace", kLabelStyle));
  _facesLabel->SetTitle(Text("ShellFacesToRemove", "Faces to remove"));
  // The list returned by GetShellSpec belongs to the caller, hence the unique_ptr. It may be null,
  // which counts as zero faces.
  std::unique_ptr<ZYLPrtFaceFeatures> openings(ZYLIShell_var(_shell.Get())->GetShellSpec());
  ZYLPrtUITraceEntry(("hOpeningList->GetListSize() " + std::to_string(openings ? openings->Size() : 0)).c_str());
  // Lists are numbered from 1. A shell with three faces to remove starts with three "Face" lines,
  // and later changes add or take away one each. The widget is called directly, so the dimensions
  // are not redrawn for each line.
  for (int i = 1; openings && i <= openings->Size(); ++i) _faces->SetObjectList("Face");
  const std::pair<ZYLDialog*, ZYLDialog*> rows[] = {
      {_internalLabel, _internal}, {_externalLabel, _external}, {_facesLabel, _faces}};
  int row = 0;
  // Labels go in column 0 and their fields in column 1, on rows 0 to 2 in the order of the table.
  for (const auto& [label, field] : rows) {
    main->SetGridConstraints(label, row, 0, 1, 1, kJustification);
    main->SetGridConstraints(field, row, 1, 1, 1, kJustification);
    ++row;
  }
}

void ZYLPrtCreateShellPanel::SetObjectList(const ZYLString& iKind, bool iShow) {
  // _faces is null until the layout is built. A line asked for before that is skipped, as
  // BuildLayout counts the faces from the shell itself.
  if (_faces) _faces->SetObjectList(iKind);
  if (iShow) UpdateDim();
}

void ZYLPrtCreateShellPanel::DelElemObjectList(const ZYLString& iKind, bool iShow) {
  if (_faces) _faces->DelElemObjectList(iKind);
  if (iShow) UpdateDim();
}

void ZYLPrtCreateShellPanel::ManageModelCB(int iOn) {
  // Removing first means a repeated call with 1 never subscribes twice, and a call with 0 or
  // without a shell just leaves the panel unsubscribed.
  _subscriptions.RemoveAll(*this);
  if (!iOn || !_shell) return;
  for (auto key : {&ZYLKeySetSolidShaping::GetKeyShellIntOffset, &ZYLKeySetSolidShaping::GetKeyShellExtOffset}) {
    ZYLICkeParm_var parm = ZYLPrtParmOfKey(_shell, key);
    // A thickness without a parameter gives a null handle here and is simply not watched.
    if (ZYLIParmEvents_var events{parm.Get()})
      _subscriptions.Add(*this, parm.Get(), events->GetChangeValueEventName(),
                         ZYLMethod(&ZYLPrtCreateShellPanel::UpdateOffset));
  }
}

// The editors have already written the parameter when this runs, so the test reads the new
// thicknesses from the shell.
void ZYLPrtCreateShellPanel::UpdateOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtCreateShellPanel::UpdateOffset");
  TestInputValidity();
  UpdateDim();
}

void ZYLPrtCreateShellPanel::UpdateDim() {
  if (_shell) ZYLPrtRunGuarded([this] { ZYLPrtRefreshDimensions(_shell); }, dynamic_cast<ZYLPrtModifyCmd*>(GetFatherCommand()));
}

void ZYLPrtCreateShellPanel::TestInputValidity() {
  ZYLIShell_var shell(_shell.Get());
  ZYLIShape_var shape(_shell.Get());
  if (!shell || !shape) return;
  const double tolerance = shape->GetModelResolution();
  ZYLPrtUITraceEntry(("Recuperation TolModel OK : Tol =" + std::to_string(tolerance)).c_str());
  // The size of the sum counts, not its sign or the single values. Inner 2.0 with outer -2.0 gives
  // 0.0 and warns; inner 1.0 with outer 0.0 gives 1.0 and passes at a tolerance of 0.001.
  if (std::abs(shell->GetIntOffset() + shell->GetExtOffset()) > tolerance) return;
  auto* error = new ZYLPrtShellInputError(kShellInp2, "PrtShellInp2", ZYLPrtErrorCatalog);
  // Shown by the command this panel belongs to.
  if (auto* command = dynamic_cast<ZYLPrtModifyCmd*>(GetFatherCommand()))
    command->DisplayError(error);
  else
    ZYLPrtShowError(nullptr, error);
}
