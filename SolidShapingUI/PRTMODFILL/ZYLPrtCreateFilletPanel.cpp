/*
 * Builds and drives the dialog that edits a fillet's radius, objects, propagation, kept edges and,
 * in mode 1, its boundary relimitation. The mode is fixed at construction, SetFillet supplies the
 * feature, and Initialize builds the widgets once and then loads the combos from the fillet each
 * time before showing the window. User choices leave as notifications, while the receiving command
 * reads the combos and updates the lists through the remaining methods. Those methods test their
 * widget first, so they can be called before the build without effect.
 */
#include "ZYLPrtCreateFilletPanel.h"

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateFilletPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
// The panel's style without the flag that drops the "More" frame: the
// edges to keep live there.
constexpr unsigned long kPanelStyle = 0x00040100 & ~ZYLPrtDialogNoMore;
constexpr ZYLDlgStyle kLabelStyle = 0x00100000;
constexpr ZYLDlgStyle kComboStyle = 0x00200000;
constexpr unsigned long kObjectFrameStyle = 0x000C0000;
constexpr unsigned long kObjectListStyle = 0x00040000;
constexpr unsigned long kReferenceStyle = 0x00080000;
// The built-in label is suppressed since Initialize adds its own "Radius" label beside the editor.
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr int kDefaultButton = 0x400;
constexpr int kJustification = 2;

// Returns a fresh notification as a base pointer, ready for _Send. The caller passes it on at once
// and nothing in this panel keeps or deletes it.
template <class E>
ZYLNotification* Event() {
  return new E;
}
}  // namespace

ZYLPrtCreateFilletPanel::ZYLPrtCreateFilletPanel(const ZYLString& iName, const ZYLString* iArgument)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::ZYLPrtCreateFilletPanel");
  SetTitle(Text("PanelEdgeFilletTitle", "Edge Fillet Definition"));
  // Only the exact text "SHAPE" selects mode 1. There is no setter, so the optional widgets either
  // exist for the whole life of the panel or not at all.
  if (iArgument && *iArgument == ZYLString("SHAPE")) _mode = 1;
  SetDefaultButton(kDefaultButton);
  // The window stays hidden until Initialize has a fillet and has filled the widgets.
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateFilletPanel::~ZYLPrtCreateFilletPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::~ZYLPrtCreateFilletPanel()");
  // Drops the hold on the fillet at the start of destruction, before the other members and the
  // base panel are torn down.
  _fillet = ZYLIEdgeFillet_var();
}

// Level 0 is this panel's own resource file. Higher levels continue in ZYLPrtDialog, counted from
// 0 again, which is why one is subtracted.
const char* ZYLPrtCreateFilletPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateFilletPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

// Looks a text up by key and falls back to the English default when the key is reported as not
// found.
ZYLString ZYLPrtCreateFilletPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return ZYLString(found ? text.c_str() : iDefault);
}

void ZYLPrtCreateFilletPanel::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SetFillet");
  _fillet = ZYLIEdgeFillet_var(iFillet.Get());
}

void ZYLPrtCreateFilletPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::Initialize()");
  // Tested before _built is touched: a call without a fillet leaves the panel unbuilt, and a later
  // SetFillet followed by Initialize can still build it.
  if (!_fillet) return;
  ZYLDlgFrame* main = GetMainFrame();
  // Built once: a second Initialize (the command activated again) only
  // shows the fillet's values.
  if (!_built) {
    _built = true;
    ZYLPrtUITraceEntry("litteral");
    ZYLISpecObject_var feature(_fillet.Get());
    ZYLBaseUnknown_var publisher;
    ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
    // Looks for the part that owns the fillet, to be passed to the radius editor as publisher. If
    // any link from feature to container to part is absent, the publisher remains null.
    if (ZYLIPrtContainer_var parts{container.Get()})
      if (ZYLSpecObject* part = parts->GetPart()) publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
    // The parameter is read only during the build, so calling SetFillet with another fillet
    // afterwards does not rebind this editor.
    _radius = Adopt(new ZYLCkeParamFrame(main, "", ZYLPrtParmHandle(_fillet->GetRadiusParm()), publisher.Get(),
                                         kEditorStyle));
    _radiusLabel = Adopt(new ZYLDlgLabel(main, "CkeLabel", kLabelStyle));
    _radiusLabel->SetTitle(Text("PanelEdgeFilletRadius", "Radius"));
    _objects = Adopt(new ZYLPrtSelectObject(main, "ObjectFrame", kObjectFrameStyle, kObjectListStyle));
    _objectLabel = Adopt(new ZYLDlgLabel(main, "ObjectLabel", kLabelStyle));
    _objectLabel->SetTitle(Text("PanelEdgeFilletObject", "Object(s) to Fillet:"));
    _propagation = Adopt(new ZYLDlgCombo(main, "PropagationCombo", kComboStyle));
    // Here the line number is also the propagation value, 0 for Tangency and 1 for Minimal, so the
    // order of these two calls must match the tests on 1 in Initialize and GetCurrentPropagation.
    _propagation->SetLine(Text("PanelEdgeFilletTangency", "Tangency"), -1, ZYLDlgInsert);
    _propagation->SetLine(Text("PanelEdgeFilletMinimal", "Minimal"), -1, ZYLDlgInsert);
    _propagationLabel = Adopt(new ZYLDlgLabel(main, "PropagationLabel", kLabelStyle));
    _propagationLabel->SetTitle(Text("PropagationTitle", "Propagation:"));
    // Outside mode 1 these four pointers stay null, and the methods that use them must test for
    // that.
    if (_mode == 1) {
      _referenceLabel = Adopt(new ZYLDlgLabel(main, "ReferenceElementLabel", kLabelStyle));
      _referenceLabel->SetTitle(Text("PanelEdgeFilletReferenceElement", "Reference Element:"));
      _reference = Adopt(new ZYLPrtSelector(main, "ReferenceElementFrame", kReferenceStyle, 0, 0));
      _reference->SetSensitivity(ZYLDlgInsensitive);
      _boundary = Adopt(new ZYLDlgCombo(main, "BoundaryCombo", kComboStyle));
      _boundary->SetLine(Text("PanelEdgeFilletConnect", "Connect"), -1, ZYLDlgInsert);
      _boundary->SetLine(Text("PanelEdgeFilletUV", "UV"), -1, ZYLDlgInsert);
      _boundary->SetLine(Text("PanelEdgeFilletMaximum", "Maximum"), -1, ZYLDlgInsert);
      _boundary->SetLine(Text("PanelEdgeFilletMinimum", "Minimum"), -1, ZYLDlgInsert);
      _boundaryLabel = Adopt(new ZYLDlgLabel(main, "BoundaryLabel", kLabelStyle));
      _boundaryLabel->SetTitle(Text("BoundaryTitle", "Boundary Relimitation:"));
    }
    // The edges to keep, in the "More" frame.
    ZYLDlgFrame* more = GetMoreFrame();
    // These widgets have the other frame as parent and therefore use its grid, starting again at
    // row 0. They are created in both modes.
    _keepEdgeLabel = Adopt(new ZYLDlgLabel(more, "KeepEdgeLabel", kLabelStyle));
    _keepEdgeLabel->SetTitle(Text("PanelEdgeFilletKeepEdge", "Edge(s) to keep:"));
    _keepEdges = Adopt(new ZYLPrtSelectObject(more, "KeepEdgeFrame", kObjectFrameStyle, kObjectListStyle));
    more->SetGridConstraints(_keepEdgeLabel, 0, 0, 1, 1, kJustification);
    more->SetGridConstraints(_keepEdges, 0, 1, 1, 1, kJustification);

    ZYLPrtUITraceEntry(" Positionnement des frame ");
    int row = 0;
    // Fills one row with a label and its field and steps to the next. In mode 1 the reference and
    // boundary rows come first and push the radius to row 2, the objects to 3 and the propagation
    // to 4; otherwise these three take rows 0 to 2.
    auto place = [&](ZYLDialog* iLabel, ZYLDialog* iField) {
      main->SetGridConstraints(iLabel, row, 0, 1, 1, kJustification);
      main->SetGridConstraints(iField, row, 1, 1, 1, kJustification);
      ++row;
    };
    if (_mode == 1) {
      place(_referenceLabel, _reference);
      place(_boundaryLabel, _boundary);
    }
    place(_radiusLabel, _radius);
    place(_objectLabel, _objects);
    place(_propagationLabel, _propagation);
    ZYLPrtUITraceEntry("Initialisation des Widgets");

    // Connected once, within the build block, so that a repeated Initialize does not connect the
    // same widgets again.
    On(_objects->GetEditor(), _objects->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateFilletPanel::SelectObject));
    On(_keepEdges->GetEditor(), _keepEdges->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateFilletPanel::SelectKeepEdge));
    On(_propagation, _propagation->GetComboSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateFilletPanel::SelectPropagCombo));
    if (_mode == 1) {
      On(_reference->GetEditor(), _reference->GetEditor()->GetListSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateFilletPanel::SelectReferenceElement));
      On(_boundary, _boundary->GetComboSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateFilletPanel::SelectBoundaryCombo));
    }
  }
  if (_mode == 1) {
    switch (_fillet->GetBoundariesRelimitation()) {
      case 2: _boundary->SetSelect(0, 0); break;
      case 1: _boundary->SetSelect(1, 0); break;
      case 3: _boundary->SetSelect(2, 0); break;
      case 4: _boundary->SetSelect(3, 0); break;
      default: _boundary->ClearSelect(); break;
    }
  }
  // Any propagation value other than 1 is displayed as Tangency.
  _propagation->SetSelect(_fillet->GetPropagation() == 1 ? 1 : 0, 0);
  // The returned list belongs to this method, and the unique_ptr deletes it on exit. It may be
  // null, which counts as size 0.
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> keep(_fillet->GetKeepEdge());
  ZYLPrtUITraceEntry(("ListKeepEdge->Size " + std::to_string(keep ? keep->Size() : 0)).c_str());
  // The frame is opened when the fillet already keeps at least one edge, so that those edges are
  // not overlooked. With none, its visibility is left as it is. The list lines themselves are not
  // filled here; SetKeepEdgeList does that.
  if (keep && keep->Size() > 0) SetMoreVisibility(ZYLDlgShow);
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateFilletPanel::ModifyRadius() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::ModifyRadius");
  _Send(Event<ZYLPrtRadNotification>());
}

// Reports the click, then makes the object list the only highlighted one by clearing the reference
// and keep-edge highlights. In mode 0 the reference call does nothing.
void ZYLPrtCreateFilletPanel::SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SelectObject");
  _Send(Event<ZYLPrtObjectNotification>());
  ClearSelectReferenceElementList();
  ClearSelectKeepEdgeList();
  SetSelectObjectList();
}

// Counterpart of SelectObject for the kept edges: the event is sent, the other two highlights are
// cleared and this list takes the highlight.
void ZYLPrtCreateFilletPanel::SelectKeepEdge(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SelectKeepEdge");
  _Send(Event<ZYLPrtSelectElementNotification>());
  ClearSelectReferenceElementList();
  ClearSelectObjectList();
  SetSelectKeepEdgeList();
}

void ZYLPrtCreateFilletPanel::SelectPropagCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // A missing combo is treated like an empty selection. Line -1 matches neither branch, so no
  // event is sent.
  const int line = _propagation ? _propagation->GetSelect() : -1;
  if (line == 0) {
    ZYLPrtUITraceEntry("Propagation Tangency");
    _Send(Event<ZYLPrtTangencyPropagNotification>());
  } else if (line == 1) {
    ZYLPrtUITraceEntry("Propagation Minimal");
    _Send(Event<ZYLPrtMinimalPropagNotification>());
  }
}

void ZYLPrtCreateFilletPanel::ModifyKeepEdge() { ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::ModifyKeepEdge"); }

double ZYLPrtCreateFilletPanel::GetCurrentValue() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::GetCurrentValue()");
  const double value = 0.0;
  ZYLPrtUITraceEntry(("Radius " + std::to_string(value)).c_str());
  return value;
}

// Returns the value in the form the fillet uses, 1 for Minimal and 0 for Tangency. A combo that is
// not built yet or has no selection also gives 0.
int ZYLPrtCreateFilletPanel::GetCurrentPropagation() {
  if (_propagation && _propagation->GetSelect() == 1) {
    ZYLPrtUITraceEntry("Propagation Minimal");
    return 1;
  }
  ZYLPrtUITraceEntry("Propagation Tangency");
  return 0;
}

int ZYLPrtCreateFilletPanel::GetCurrentBoundaryRelimitation() {
  if (_mode != 1 || !_boundary) return 0;
  switch (_boundary->GetSelect()) {
    case 0: ZYLPrtUITraceEntry("Boundary ConnectRelimitation"); return 2;
    case 1: ZYLPrtUITraceEntry("Boundary UVRelimitation"); return 1;
    case 2: ZYLPrtUITraceEntry("Boundary MaxRelimitation"); return 3;
    case 3: ZYLPrtUITraceEntry("Boundary MinRelimitation"); return 4;
    default: ZYLPrtUITraceEntry("Boundary AutomaticRelimitation"); return 0;
  }
}

void ZYLPrtCreateFilletPanel::SelectReferenceElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SelectReferenceElement");
  _Send(Event<ZYLPrtReference1Notification>());
  ClearSelectObjectList();
  SetSelectReferenceElementList();
}

void ZYLPrtCreateFilletPanel::SelectBoundaryCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SelectBoundaryCombo");
  // The null test also covers mode 0, where the combo is never created. The default branch sends
  // nothing, so only a choice of one of the four lines reaches the command.
  switch (_boundary ? _boundary->GetSelect() : -1) {
    case 0: _Send(Event<ZYLPrtConnectRelimitationNotification>()); break;
    case 1: _Send(Event<ZYLPrtUVRelimitationNotification>()); break;
    case 2: _Send(Event<ZYLPrtMaxRelimitationNotification>()); break;
    case 3: _Send(Event<ZYLPrtMinRelimitationNotification>()); break;
    default: break;
  }
}

// The line goes straight to the widget and is not stored in the panel, so a kind given before
// Initialize has built the list is lost and must be given again.
void ZYLPrtCreateFilletPanel::SetObjectList(const ZYLString& iKind) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SetObjectList");
  if (_objects) _objects->SetObjectList(iKind);
}

void ZYLPrtCreateFilletPanel::DelElemObjectList(const ZYLString& iKind) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::DelElemObjectList");
  if (_objects) _objects->DelElemObjectList(iKind);
}

void ZYLPrtCreateFilletPanel::DeleteObjectList() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::DeleteObjectList");
  if (_objects) _objects->DeleteObjectList();
}

void ZYLPrtCreateFilletPanel::SetSelectObjectList() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SetSelectObjectList");
  if (_objects) _objects->SetSelectObjectList();
}

void ZYLPrtCreateFilletPanel::ClearSelectObjectList() {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::ClearSelectObjectList");
  if (_objects) _objects->ClearSelectObjectList();
}

void ZYLPrtCreateFilletPanel::SetKeepEdgeList(const ZYLString& iKind) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SetKeepEdgeList");
  // The kept edges use the same widget class as the objects, so the calls are the same and only
  // the target list differs.
  if (_keepEdges) _keepEdges->SetObjectList(iKind);
}

void ZYLPrtCreateFilletPanel::DelKeepEdgeList(const ZYLString& iKind) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::DelKeepEdgeList");
  if (_keepEdges) _keepEdges->DelElemObjectList(iKind);
}

void ZYLPrtCreateFilletPanel::DeleteKeepEdgeList() {
  if (_keepEdges) _keepEdges->DeleteObjectList();
}

void ZYLPrtCreateFilletPanel::SetSelectKeepEdgeList() {
  if (_keepEdges) _keepEdges->SetSelectObjectList();
}

void ZYLPrtCreateFilletPanel::ClearSelectKeepEdgeList() {
  if (_keepEdges) _keepEdges->ClearSelectObjectList();
}

void ZYLPrtCreateFilletPanel::SetSelectReferenceElementList() {
  // Both conditions hold together once the panel is built in mode 1; in mode 0 callers may use
  // this method freely, with no effect.
  if (_mode == 1 && _reference) _reference->SetSelectList();
}

void ZYLPrtCreateFilletPanel::ClearSelectReferenceElementList() {
  if (_mode == 1 && _reference) _reference->ClearSelectList();
}

void ZYLPrtCreateFilletPanel::SetReferenceElementList(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtCreateFilletPanel::SetReferenceElementList");
  if (_mode != 1 || !_reference) return;
  _reference->SetFeature(iFeature);
  // Set again after every new feature, so that the field remains display-only regardless of what
  // SetFeature changes.
  _reference->SetSensitivity(ZYLDlgInsensitive);
}
