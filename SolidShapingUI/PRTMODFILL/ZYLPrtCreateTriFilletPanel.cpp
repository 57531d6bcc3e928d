/*
 * Builds the tritangent fillet dialog and turns clicks in it into notifications. The constructor
 * settles the kind from its argument and leaves the panel hidden. Initialize then creates the
 * widgets, copies the state of the fillet into them, connects the callbacks and shows the panel,
 * so the fillet has to be known by then. Each list callback sends its event first and moves the
 * highlight afterwards. The remaining list methods forward to one widget and do nothing while that
 * widget does not exist.
 */
#include "ZYLPrtCreateTriFilletPanel.h"

#include "ZYLIFillet.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtCreateFaceFilletPanel.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtCreateTriFilletPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x00040000;
constexpr ZYLDlgStyle kLabelStyle = 0x00100000;
constexpr ZYLDlgStyle kComboStyle = 0x00200000;
constexpr unsigned long kObjectFrameStyle = 0x000C0000;
constexpr unsigned long kObjectListStyle = 0x00040000;
constexpr unsigned long kReferenceStyle = 0x00080000;
constexpr int kDefaultButton = 1024;
constexpr int kJustification = 2;
}  // namespace

ZYLPrtCreateTriFilletPanel::ZYLPrtCreateTriFilletPanel(const ZYLString& iName, const ZYLString* iArgument)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::ZYLPrtCreateTriFilletPanel");
  // Only the exact text "SHAPE" gives kind 1; a null argument or other text leaves 0. Initialize
  // creates the reference and boundary widgets from this value, so it must be settled before that
  // call.
  if (iArgument && *iArgument == ZYLString("SHAPE")) _kind = 1;
  SetTitle(Text("PanelTriFilletTitle", "Tritangent Fillet Definition"));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateTriFilletPanel::~ZYLPrtCreateTriFilletPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::~ZYLPrtCreateTriFilletPanel");
  _fillet = ZYLITritangentFillet_var();
}

const char* ZYLPrtCreateTriFilletPanel::GetResourceFilename(int iLevel) const {
  // Level 0 names the panel's own resource file and higher levels climb to ZYLPrtDialog with one
  // level less: level 2 here becomes level 1 there.
  if (iLevel <= 0) return "ZYLPrtCreateTriFilletPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

ZYLString ZYLPrtCreateTriFilletPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  // The default is used only when the key is not found; a text that is found but empty is kept.
  return ZYLString(found ? text.c_str() : iDefault);
}

void ZYLPrtCreateTriFilletPanel::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::SetFillet");
  _fillet = ZYLITritangentFillet_var(iFillet.Get());
}

void ZYLPrtCreateTriFilletPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::Initialize");
  ZYLDlgFrame* main = GetMainFrame();
  // _faces doubles as the "already built" mark. A second Initialize skips this whole block, so a
  // fillet set after the first call does not refresh the combo or the lists.
  if (!_faces) {
    _faces = Adopt(new ZYLPrtSelectObject(main, "ObjectFrame", kObjectFrameStyle, kObjectListStyle));
    _facesLabel = Adopt(new ZYLDlgLabel(main, "ObjectLabel", kLabelStyle));
    _facesLabel->SetTitle(Text("PanelTriFilletObject", "Faces to Fillet"));
    _remove = Adopt(new ZYLPrtSelectObject(main, "RemoveFrame", kObjectFrameStyle, kObjectListStyle));
    _removeLabel = Adopt(new ZYLDlgLabel(main, "RemoveLabel", kLabelStyle));
    _removeLabel->SetTitle(Text("PanelTriFilletRemove", "Face to Remove"));
    // In the other kind these four pointers stay null, which is why later methods test both _kind
    // and the pointer.
    if (_kind == 1) {
      _referenceLabel = Adopt(new ZYLDlgLabel(main, "ReferenceElementLabel", kLabelStyle));
      _referenceLabel->SetTitle(Text("PanelEdgeFilletReferenceElement", "Reference Element:"));
      _reference = Adopt(new ZYLPrtSelector(main, "ReferenceElementFrame", kReferenceStyle, 0, 0));
      _reference->SetSensitivity(ZYLDlgInsensitive);
      _boundary = Adopt(new ZYLDlgCombo(main, "BoundaryCombo", kComboStyle));
      // The lambda lends the helper this panel's own text lookup, so the combo lines come from the
      // panel's resources or their defaults.
      ZYLPrtFillBoundaryCombo(_boundary, [this](const char* iKey, const char* iDefault) { return Text(iKey, iDefault); });
      _boundaryLabel = Adopt(new ZYLDlgLabel(main, "BoundaryLabel", kLabelStyle));
      _boundaryLabel->SetTitle(Text("BoundaryTitle", "Boundary Relimitation:"));
    }
    // The counter is shared by all place calls. Kind 1 gives reference 0, boundary 1, faces 2 and
    // remove 3; otherwise faces take row 0 and remove row 1.
    int row = 0;
    auto place = [&](ZYLDialog* iLabel, ZYLDialog* iField) {
      main->SetGridConstraints(iLabel, row, 0, 1, 1, kJustification);
      main->SetGridConstraints(iField, row, 1, 1, 1, kJustification);
      ++row;
    };
    if (_kind == 1) {
      place(_referenceLabel, _reference);
      place(_boundaryLabel, _boundary);
    }
    place(_facesLabel, _faces);
    place(_removeLabel, _remove);
    if (_kind == 1 && _fillet) {
      // The fillet stores a mode while the combo works with line numbers, so the mode is converted
      // first. A negative line means no match and leaves the combo as it is. The selection is made
      // before the callbacks below are connected, so it cannot reach SelectBoundaryCombo.
      const int line = ZYLPrtBoundaryLineOfMode(ZYLIFillet_var(_fillet.Get())->GetBoundariesRelimitation());
      if (line >= 0) _boundary->SetSelect(line, 0);
    }
    On(_faces->GetEditor(), _faces->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateTriFilletPanel::SelectObject));
    On(_remove->GetEditor(), _remove->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateTriFilletPanel::SelectRemove));
    if (_kind == 1) {
      On(_reference->GetEditor(), _reference->GetEditor()->GetListSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateTriFilletPanel::SelectReferenceElement));
      On(_boundary, _boundary->GetComboSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateTriFilletPanel::SelectBoundaryCombo));
    }
    if (_fillet) {
      // The lists receive kind names, not the faces themselves: a fillet with both support faces
      // passes "Face" twice, one with a single face passes it once.
      if (_fillet->GetFace1()) _faces->SetObjectList("Face");
      if (_fillet->GetFace2()) _faces->SetObjectList("Face");
      if (_fillet->GetRemoveFace()) _remove->SetObjectList("RemoveFace");
    }
  }
  // Outside the build block, so every call shows the panel again.
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateTriFilletPanel::SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::SelectObject");
  _Send(new ZYLPrtObjectNotification);
  // The highlight leaves the face to remove and goes to the support faces; SelectRemove does the
  // opposite.
  ClearSelectRemoveFaceList();
  SetSelectFaceList();
}

void ZYLPrtCreateTriFilletPanel::SelectRemove(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::SelectRemove");
  _Send(new ZYLPrtSelectElementNotification);
  ClearSelectFaceList();
  SetSelectRemoveFaceList();
}

void ZYLPrtCreateTriFilletPanel::SelectReferenceElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::SelectReferenceElement");
  if (_kind != 1) return;
  _Send(new ZYLPrtReference1Notification);
  ClearSelectFaceList();
  SetSelectReferenceElementList();
}

void ZYLPrtCreateTriFilletPanel::SelectBoundaryCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::SelectBoundaryCombo");
  if (_kind != 1 || !_boundary) return;
  // A line without an event yields null, and then nothing is sent.
  if (ZYLNotification* event = ZYLPrtBoundaryEventOfLine(_boundary->GetSelect())) _Send(event);
}

int ZYLPrtCreateTriFilletPanel::GetCurrentBoundaryRelimitation() {
  // 0 stands for "no mode" here: it is returned outside kind 1 and before the combo exists.
  if (_kind != 1 || !_boundary) return 0;
  return ZYLPrtBoundaryModeOfLine(_boundary->GetSelect());
}

void ZYLPrtCreateTriFilletPanel::SetObjectList(const ZYLString& iKind) {
  // A line passed before Initialize is dropped, not kept for later, because only the widget holds
  // the list.
  if (_faces) _faces->SetObjectList(iKind);
}

void ZYLPrtCreateTriFilletPanel::DelElemObjectList(const ZYLString& iKind) {
  if (_faces) _faces->DelElemObjectList(iKind);
}

void ZYLPrtCreateTriFilletPanel::SetRemoveList(const ZYLString& iKind) {
  if (_remove) _remove->SetObjectList(iKind);
}

void ZYLPrtCreateTriFilletPanel::DeleteRemoveList() {
  if (_remove) _remove->DeleteObjectList();
}

void ZYLPrtCreateTriFilletPanel::SetSelectFaceList() {
  if (_faces) _faces->SetSelectObjectList();
}

void ZYLPrtCreateTriFilletPanel::ClearSelectFaceList() {
  if (_faces) _faces->ClearSelectObjectList();
}

void ZYLPrtCreateTriFilletPanel::SetSelectRemoveFaceList() {
  if (_remove) _remove->SetSelectObjectList();
}

void ZYLPrtCreateTriFilletPanel::ClearSelectRemoveFaceList() {
  if (_remove) _remove->ClearSelectObjectList();
}

void ZYLPrtCreateTriFilletPanel::SetSelectReferenceElementList() {
  if (_kind == 1 && _reference) _reference->SetSelectList();
}

void ZYLPrtCreateTriFilletPanel::ClearSelectReferenceElementList() {
  if (_kind == 1 && _reference) _reference->ClearSelectList();
}

void ZYLPrtCreateTriFilletPanel::SetReferenceElementList(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTriFilletPanel::SetReferenceElementList");
  if (_kind != 1 || !_reference) return;
  _reference->SetFeature(iFeature);
  // Set again after the feature changes, so the selector ends up insensitive whatever SetFeature
  // did to it.
  _reference->SetSensitivity(ZYLDlgInsensitive);
}
