/*
 * Builds and drives a fillet definition dialog and holds the mapping between its boundary combo
 * lines and the fillet's relimitation modes. The constructor fixes the kind and leaves the window
 * hidden; SetFillet gives the feature, and Initialize creates the widgets on its first useful
 * call, refreshes the combo and shows the window. User clicks come back through the Select
 * methods, which turn them into notifications for the receiving command. The list and highlight
 * methods go the other way and do nothing while their widget is absent. The four free functions at
 * the top share one line numbering and must be changed together.
 */
#include "ZYLPrtCreateFaceFilletPanel.h"

#include "ZYLIFillet.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateFaceFilletPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x00040100;
constexpr ZYLDlgStyle kLabelStyle = 0x00100000;
constexpr ZYLDlgStyle kComboStyle = 0x00200000;
constexpr unsigned long kObjectFrameStyle = 0x000C0000;
constexpr unsigned long kObjectListStyle = 0x00040000;
constexpr unsigned long kReferenceStyle = 0x00080000;
// The editor's own label is switched off because Initialize places a separate ZYLDlgLabel in the
// column before it.
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr int kDefaultButton = 0x400;
constexpr int kJustification = 2;
}  // namespace

int ZYLPrtBoundaryLineOfMode(int iMode) {
  switch (iMode) {
    case 2: return 0;
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return -1;
  }
}

int ZYLPrtBoundaryModeOfLine(int iLine) {
  switch (iLine) {
    case 0: ZYLPrtUITraceEntry("Boundary ConnectRelimitation"); return 2;
    case 1: ZYLPrtUITraceEntry("Boundary UVRelimitation"); return 1;
    case 2: ZYLPrtUITraceEntry("Boundary MaxRelimitation"); return 3;
    case 3: ZYLPrtUITraceEntry("Boundary MinRelimitation"); return 4;
    default: ZYLPrtUITraceEntry("Boundary AutomaticRelimitation"); return 0;
  }
}

// Allocates a new notification per call and keeps no hold on it; SelectBoundaryCombo passes it
// straight to _Send. The null result must be tested before sending.
ZYLNotification* ZYLPrtBoundaryEventOfLine(int iLine) {
  switch (iLine) {
    case 0: ZYLPrtUITraceEntry("Boundary ConnectRelimitation"); return new ZYLPrtConnectRelimitationNotification;
    case 1: ZYLPrtUITraceEntry("Boundary UVRelimitation"); return new ZYLPrtUVRelimitationNotification;
    case 2: ZYLPrtUITraceEntry("Boundary MaxRelimitation"); return new ZYLPrtMaxRelimitationNotification;
    case 3: ZYLPrtUITraceEntry("Boundary MinRelimitation"); return new ZYLPrtMinRelimitationNotification;
    default: return nullptr;
  }
}

// The order of these calls decides the line numbers 0 to 3 that the three functions above rely on;
// moving one call would make the combo select and report the wrong mode. The texts come through a
// callback because each panel looks them up in its own resources.
void ZYLPrtFillBoundaryCombo(ZYLDlgCombo* iCombo, const std::function<ZYLString(const char*, const char*)>& iText) {
  iCombo->SetLine(iText("PanelEdgeFilletConnect", "Connect"), -1, ZYLDlgInsert);
  iCombo->SetLine(iText("PanelEdgeFilletUV", "UV"), -1, ZYLDlgInsert);
  iCombo->SetLine(iText("PanelEdgeFilletMaximum", "Maximum"), -1, ZYLDlgInsert);
  iCombo->SetLine(iText("PanelEdgeFilletMinimum", "Minimum"), -1, ZYLDlgInsert);
}

ZYLPrtCreateFaceFilletPanel::ZYLPrtCreateFaceFilletPanel(const ZYLString& iName, const ZYLString* iArgument)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::ZYLPrtCreateFaceFilletPanel");
  // The kind is decided here once and has no setter. A null argument or any other text leaves it
  // at 0, and the reference and boundary widgets are then never created.
  if (iArgument && *iArgument == ZYLString("SHAPE")) _kind = 1;
  SetTitle(Text("PanelFaceFilletTitle", "Face-Face Fillet Definition"));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateFaceFilletPanel::~ZYLPrtCreateFaceFilletPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::~ZYLPrtCreateFaceFilletPanel");
  _fillet = ZYLIFaceFillet_var();
}

// Level 0 names this panel's own resource file; each higher level is passed on to ZYLPrtDialog
// with the level lowered by one, so level 1 here is level 0 there.
const char* ZYLPrtCreateFaceFilletPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateFaceFilletPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// The default is used only when the lookup reports that the key was not found, so the dialog still
// has readable texts without its resource entries.
ZYLString ZYLPrtCreateFaceFilletPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return ZYLString(found ? text.c_str() : iDefault);
}

void ZYLPrtCreateFaceFilletPanel::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::SetFillet");
  // If the resulting handle tests false, Initialize returns at once and the panel stays hidden.
  _fillet = ZYLIFaceFillet_var(iFillet.Get());
}

void ZYLPrtCreateFaceFilletPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::Initialize");
  if (!_fillet) return;
  ZYLDlgFrame* main = GetMainFrame();
  // The radius editor is the first widget created, so its pointer also tells whether the panel has
  // been built. A later call skips creation, placing and event connection, and the editor keeps
  // the parameter it was first given.
  if (!_radius) {
    ZYLPrtUITraceEntry("Initialisation des Widgets");
    ZYLPrtUITraceEntry("litteral");
    ZYLISpecObject_var feature(_fillet.Get());
    ZYLBaseUnknown_var publisher;
    ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
    // The publisher is the part that contains the fillet. It stays null when the feature has no
    // container, the container offers no ZYLIPrtContainer, or there is no part.
    if (ZYLIPrtContainer_var parts{container.Get()})
      if (ZYLSpecObject* part = parts->GetPart()) publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
    _radius = Adopt(new ZYLCkeParamFrame(main, "", ZYLPrtParmHandle(_fillet->GetRadiusParm()), publisher.Get(),
                                         kEditorStyle));
    _radiusLabel = Adopt(new ZYLDlgLabel(main, "CkeLabel", kLabelStyle));
    _radiusLabel->SetTitle(Text("PanelFaceFilletRadius", "Radius"));
    _faces = Adopt(new ZYLPrtSelectObject(main, "ObjectFrame", kObjectFrameStyle, kObjectListStyle));
    _facesLabel = Adopt(new ZYLDlgLabel(main, "ObjectLabel", kLabelStyle));
    _facesLabel->SetTitle(Text("PanelFaceFilletObject", "Faces to Fillet"));
    // One "Face" line is added for each face the fillet already has, so a fillet with both faces
    // starts with two lines and a new one with none.
    if (_fillet->GetFace1()) _faces->SetObjectList("Face");
    if (_fillet->GetFace2()) _faces->SetObjectList("Face");
    if (_kind == 1) {
      _referenceLabel = Adopt(new ZYLDlgLabel(main, "ReferenceElementLabel", kLabelStyle));
      _referenceLabel->SetTitle(Text("PanelEdgeFilletReferenceElement", "Reference Element:"));
      _reference = Adopt(new ZYLPrtSelector(main, "ReferenceElementFrame", kReferenceStyle, 0, 0));
      _reference->SetSensitivity(ZYLDlgInsensitive);
      _boundary = Adopt(new ZYLDlgCombo(main, "BoundaryCombo", kComboStyle));
      ZYLPrtFillBoundaryCombo(_boundary, [this](const char* iKey, const char* iDefault) { return Text(iKey, iDefault); });
      _boundaryLabel = Adopt(new ZYLDlgLabel(main, "BoundaryLabel", kLabelStyle));
      _boundaryLabel->SetTitle(Text("BoundaryTitle", "Boundary Relimitation:"));
    }
    ZYLPrtUITraceEntry(" Positionnement des frame ");
    int row = 0;
    // Puts the label in column 0 and the field in column 1, then moves to the next row. With kind
    // 1 the rows are reference 0, boundary 1, radius 2, faces 3; otherwise radius takes row 0 and
    // faces row 1.
    auto place = [&](ZYLDialog* iLabel, ZYLDialog* iField) {
      main->SetGridConstraints(iLabel, row, 0, 1, 1, kJustification);
      main->SetGridConstraints(iField, row, 1, 1, 1, kJustification);
      ++row;
    };
    if (_kind == 1) {
      place(_referenceLabel, _reference);
      place(_boundaryLabel, _boundary);
    }
    place(_radiusLabel, _radius);
    place(_facesLabel, _faces);
    // The connections belong inside the build block: made on each Initialize, they would be
    // repeated for the same widgets.
    On(_faces->GetEditor(), _faces->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateFaceFilletPanel::SelectObject));
    if (_kind == 1) {
      On(_reference->GetEditor(), _reference->GetEditor()->GetListSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateFaceFilletPanel::SelectReferenceElement));
      On(_boundary, _boundary->GetComboSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateFaceFilletPanel::SelectBoundaryCombo));
    }
  }
  if (_kind == 1) {
    // Runs on every call, so reopening the panel shows the fillet's present mode. A mode without a
    // line clears the combo instead of leaving an earlier choice displayed.
    const int line = ZYLPrtBoundaryLineOfMode(ZYLIFillet_var(_fillet.Get())->GetBoundariesRelimitation());
    if (line >= 0)
      _boundary->SetSelect(line, 0);
    else
      _boundary->ClearSelect();
  }
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateFaceFilletPanel::ModifyRadius(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::ModifyRadius");
  _Send(new ZYLPrtRadNotification);
}

void ZYLPrtCreateFaceFilletPanel::SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::SelectObject");
  _Send(new ZYLPrtObjectNotification);
  SetSelectFaceList();
}

double ZYLPrtCreateFaceFilletPanel::GetCurrentValue() { return 0.0; }

int ZYLPrtCreateFaceFilletPanel::GetCurrentBoundaryRelimitation() {
  // Without the combo the answer is 0, the same value as for a combo with no line selected.
  if (_kind != 1 || !_boundary) return 0;
  return ZYLPrtBoundaryModeOfLine(_boundary->GetSelect());
}

void ZYLPrtCreateFaceFilletPanel::SelectBoundaryCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::SelectBoundaryCombo");
  if (_kind != 1 || !_boundary) return;
  if (ZYLNotification* event = ZYLPrtBoundaryEventOfLine(_boundary->GetSelect())) _Send(event);
}

void ZYLPrtCreateFaceFilletPanel::SelectReferenceElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::SelectReferenceElement");
  if (_kind != 1) return;
  _Send(new ZYLPrtReference1Notification);
  // The face highlight is removed before the reference is highlighted, so that the panel shows a
  // single active field.
  ClearSelectFaceList();
  SetSelectReferenceElementList();
}

void ZYLPrtCreateFaceFilletPanel::SetObjectList(const ZYLString& iKind) {
  // A call made before the widgets exist is dropped, not remembered; the same holds for the list
  // methods below.
  if (_faces) _faces->SetObjectList(iKind);
}

void ZYLPrtCreateFaceFilletPanel::DelElemObjectList(const ZYLString& iKind) {
  if (_faces) _faces->DelElemObjectList(iKind);
}

void ZYLPrtCreateFaceFilletPanel::SetSelectFaceList() {
  if (_faces) _faces->SetSelectObjectList();
}

void ZYLPrtCreateFaceFilletPanel::ClearSelectFaceList() {
  if (_faces) _faces->ClearSelectObjectList();
}

void ZYLPrtCreateFaceFilletPanel::SetSelectReferenceElementList() {
  if (_kind == 1 && _reference) _reference->SetSelectList();
}

void ZYLPrtCreateFaceFilletPanel::ClearSelectReferenceElementList() {
  if (_kind == 1 && _reference) _reference->ClearSelectList();
}

void ZYLPrtCreateFaceFilletPanel::SetReferenceElementList(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFaceFilletPanel::SetReferenceElementList");
  if (_kind != 1 || !_reference) return;
  _reference->SetFeature(iFeature);
  // Sensitivity is set again after each change of feature, so the field stays closed to input
  // whatever SetFeature does to it.
  _reference->SetSensitivity(ZYLDlgInsensitive);
}
