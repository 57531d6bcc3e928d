/*
 * Builds the variable fillet dialog, reports the user's gestures as notifications and answers
 * questions about the current choices. SetFillet and SetParm supply what Initialize needs; without
 * a fillet it returns at once and the panel stays hidden. The first successful Initialize creates
 * and lays out the widgets, and each one reloads the combos from the fillet. ModifyParm may later
 * swap the radius editor, the one widget that is replaced during the panel's life. Combo line
 * numbers link the filling code, the callbacks and the getters, so they must agree everywhere.
 */
#include "ZYLPrtCreateVarFilletPanel.h"

#include <memory>

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtCreateVarFilletPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
// The panel's style without the flag that drops the "More" frame: the
// edges to keep live there.
constexpr unsigned long kPanelStyle = 0x00040100 & ~ZYLPrtDialogNoMore;
constexpr ZYLDlgStyle kLabelStyle = 0x00100000;
constexpr ZYLDlgStyle kComboStyle = 0x00200000;
constexpr unsigned long kListFrameStyle = 0x000C0000;
constexpr unsigned long kListStyle = 0x00040000;
constexpr unsigned long kReferenceStyle = 0x00080000;
// The editor brings no label of its own because the panel places a separate "Radius" label beside
// it.
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;
constexpr int kDefaultButton = 0x400;
// The layout's tabulations and attachment modes.
constexpr int kLabelColumn = 0;
constexpr int kEditorColumn = 1;
// Editors are attached to this tab as well as to tab 1, so a replaced radius editor has to be put
// on both again.
constexpr int kEditorEndColumn = 2;
constexpr int kLabelAttachment = 1;
constexpr int kEditorAttachment = 2;
constexpr int kEditorEndAttachment = 4;
constexpr int kRowAttachment = 5;

// Creates a notification and returns it as the base type that _Send is given. E needs a default
// constructor and must derive from ZYLNotification.
template <class E>
ZYLNotification* Event() {
  return new E;
}
}  // namespace

ZYLPrtCreateVarFilletPanel::ZYLPrtCreateVarFilletPanel(const ZYLString& iName, const ZYLString* iArgument)
    : ZYLPrtButtonPanel(iName, kPanelStyle) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::ZYLPrtCreateVarFilletPanel");
  SetTitle(Text("PanelVarFilletTitle", "Variable Edge Fillet Definition"));
  // Mode 1 adds the reference and boundary rows. It also moves the radius row, which ModifyParm
  // takes into account.
  if (iArgument && *iArgument == ZYLString("SHAPE")) _mode = 1;
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtCreateVarFilletPanel::~ZYLPrtCreateVarFilletPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::~ZYLPrtCreateVarFilletPanel");
  // NewEditor creates the radius editor without Adopt, so the panel must release it itself. The
  // pointer is still null if Initialize never got as far as building.
  if (_radius) _radius->Release();
  _radius = nullptr;
  _fillet = ZYLIEdgeFillet_var();
  _parm = ZYLICkeParm_var();
  _currentValue = ZYLICkeParm_var();
}

const char* ZYLPrtCreateVarFilletPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateVarFilletPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

ZYLString ZYLPrtCreateVarFilletPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  // A missing key falls back to the default, so labels have a text even without a resource entry.
  return ZYLString(found ? text.c_str() : iDefault);
}

void ZYLPrtCreateVarFilletPanel::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SetFillet");
  _fillet = ZYLIEdgeFillet_var(iFillet.Get());
}

// Stores the parameter only; an editor that is already built keeps showing the former one.
// ModifyParm does both.
void ZYLPrtCreateVarFilletPanel::SetParm(const ZYLICkeParm_var& iParm) { _parm = iParm; }
// This handle is only kept and handed back by the getter. GetCurrentValue does not use it and
// reads _parm instead.
void ZYLPrtCreateVarFilletPanel::SetCurrentValueParm(const ZYLICkeParm_var& iParm) { _currentValue = iParm; }
ZYLICkeParm_var ZYLPrtCreateVarFilletPanel::GetCurrentValueParm() { return _currentValue; }

// Goes from the fillet to its container and on to the part, which is given to the editor as
// publisher. If a step yields nothing, the editor is still created with an empty publisher. The
// result is not adopted: whoever stores it must release it.
ZYLCkeParamFrame* ZYLPrtCreateVarFilletPanel::NewEditor(const ZYLICkeParm_var& iParm) {
  ZYLISpecObject_var feature(_fillet.Get());
  ZYLBaseUnknown_var publisher;
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  return new ZYLCkeParamFrame(GetMainFrame(), "", iParm, publisher.Get(), kEditorStyle);
}

// Gives one new editor the same three attachments that Initialize gives to every editor, so a
// change to the layout there has to be repeated here.
void ZYLPrtCreateVarFilletPanel::PlaceEditor(int iRow) {
  // Its row already holds the radius label, which keeps its column.
  ZYLDlgFrame* main = GetMainFrame();
  main->SetHorizontalAttachment(kEditorColumn, kEditorAttachment, {_radius});
  main->SetHorizontalAttachment(kEditorEndColumn, kEditorEndAttachment, {_radius});
  main->SetVerticalAttachment(iRow, kRowAttachment, {_radius});
}

void ZYLPrtCreateVarFilletPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::Initialize");
  if (!_fillet) return;
  ZYLDlgFrame* main = GetMainFrame();
  // Built once: a second Initialize only shows the fillet's values.
  if (!_built) {
    _built = true;
    // Uses the parameter stored so far, which is why SetParm belongs before the first Initialize.
    _radius = NewEditor(_parm);
    _radiusLabel = Adopt(new ZYLDlgLabel(main, "CkeLabel", kLabelStyle));
    _radiusLabel->SetTitle(Text("PanelVarFilletRadius", "Radius"));
    _objects = Adopt(new ZYLPrtSelectObject(main, "ObjectFrame", kListFrameStyle, kListStyle));
    _objectLabel = Adopt(new ZYLDlgLabel(main, "ObjectLabel", kLabelStyle));
    _objectLabel->SetTitle(Text("PanelVarFilletEdge", "Edge(s) to Fillet"));
    _propagation = Adopt(new ZYLDlgCombo(main, "PropagationCombo", kComboStyle));
    _propagation->SetLine(Text("PanelVarFilletTangency", "Tangency"), -1, ZYLDlgInsert);
    _propagation->SetLine(Text("PanelVarFilletMinimal", "Minimal"), -1, ZYLDlgInsert);
    _propagationLabel = Adopt(new ZYLDlgLabel(main, "PropagationLabel", kLabelStyle));
    _propagationLabel->SetTitle(Text("PropagationTitle", "Propagation:"));
    _points = Adopt(new ZYLPrtSelectObject(main, "PointFrame", kListFrameStyle, kListStyle));
    _pointLabel = Adopt(new ZYLDlgLabel(main, "PointLabel", kLabelStyle));
    _pointLabel->SetTitle(Text("PanelVarFilletVertex", "Point(s) to Impose"));
    _variation = Adopt(new ZYLDlgCombo(main, "VariationCombo", kComboStyle));
    _variation->SetLine(Text("PanelVarFilletCubic", "Cubic"), -1, ZYLDlgInsert);
    _variation->SetLine(Text("PanelVarFilletLinear", "Linear"), -1, ZYLDlgInsert);
    _variationLabel = Adopt(new ZYLDlgLabel(main, "VariationLabel", kLabelStyle));
    _variationLabel->SetTitle(Text("PanelVarFilletMode", "Variation"));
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
    // These widgets are children of the "More" frame and use its own tabs, so row 0 here does not
    // collide with row 0 of the main frame.
    _keepEdgeLabel = Adopt(new ZYLDlgLabel(more, "KeepEdgeLabel", kLabelStyle));
    _keepEdgeLabel->SetTitle(Text("PanelEdgeFilletKeepEdge", "Edge(s) to keep:"));
    _keepEdges = Adopt(new ZYLPrtSelectObject(more, "KeepEdgeFrame", kListFrameStyle, kListStyle));
    more->SetHorizontalAttachment(kLabelColumn, kLabelAttachment, {_keepEdgeLabel});
    more->SetHorizontalAttachment(kEditorColumn, kEditorAttachment, {_keepEdges});
    more->SetVerticalAttachment(0, kRowAttachment, {_keepEdgeLabel, _keepEdges});

    // Two columns, one row tab per label and its editor.
    std::vector<std::pair<ZYLDialog*, ZYLDialog*>> rows;
    // The position in this vector becomes the row tab. In mode 1 the order is reference 0,
    // boundary 1, radius 2, edges 3, propagation 4, points 5, variation 6; otherwise radius is 0
    // and variation 4. ModifyParm repeats the radius row as a number, so rows added before it must
    // be counted there too.
    if (_mode == 1) {
      rows.emplace_back(_referenceLabel, _reference);
      rows.emplace_back(_boundaryLabel, _boundary);
    }
    rows.emplace_back(_radiusLabel, _radius);
    rows.emplace_back(_objectLabel, _objects);
    rows.emplace_back(_propagationLabel, _propagation);
    rows.emplace_back(_pointLabel, _points);
    rows.emplace_back(_variationLabel, _variation);
    std::vector<ZYLDialog*> labels, editors;
    for (const auto& [label, editor] : rows) labels.push_back(label), editors.push_back(editor);
    main->SetHorizontalAttachment(kLabelColumn, kLabelAttachment, labels);
    main->SetHorizontalAttachment(kEditorColumn, kEditorAttachment, editors);
    main->SetHorizontalAttachment(kEditorEndColumn, kEditorEndAttachment, editors);
    for (size_t row = 0; row < rows.size(); ++row)
      main->SetVerticalAttachment(static_cast<int>(row), kRowAttachment, {rows[row].first, rows[row].second});

    On(_objects->GetEditor(), _objects->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateVarFilletPanel::SelectObject));
    On(_points->GetEditor(), _points->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateVarFilletPanel::SelectPoint));
    On(_keepEdges->GetEditor(), _keepEdges->GetEditor()->GetListSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateVarFilletPanel::SelectKeepEdge));
    On(_propagation, _propagation->GetComboSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateVarFilletPanel::SelectPropagCombo));
    On(_variation, _variation->GetComboSelectNotification(),
       ZYLCommandMethodOf(&ZYLPrtCreateVarFilletPanel::SelectVariationCombo));
    // Outside mode 1 both pointers are null, so there is nothing to connect.
    if (_mode == 1) {
      On(_reference->GetEditor(), _reference->GetEditor()->GetListSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateVarFilletPanel::SelectReferenceElement));
      On(_boundary, _boundary->GetComboSelectNotification(),
         ZYLCommandMethodOf(&ZYLPrtCreateVarFilletPanel::SelectBoundaryCombo));
    }
  }
  if (_mode == 1) {
    const int mode = _fillet->GetBoundariesRelimitation();
    if (mode == 2)
      _boundary->SetSelect(0, 0);
    else if (mode == 1)
      _boundary->SetSelect(1, 0);
    else if (mode > 0)
      _boundary->SetSelect(mode - 1, 0);
    else
      _boundary->ClearSelect();
  }
  _propagation->SetSelect(_fillet->GetPropagation() == 1 ? 1 : 0, 0);
  _variation->SetSelect(_fillet->GetVariation() == 1 ? 1 : 0, 0);
  // The list returned by the fillet belongs to the caller, and the unique_ptr deletes it on
  // return. A null list counts as empty. The "More" frame is opened when there are edges to keep,
  // but it is not closed here when there are none.
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> keep(_fillet->GetKeepEdge());
  if (keep && keep->Size() > 0) SetMoreVisibility(ZYLDlgShow);
  SetVisibility(ZYLDlgShow);
}

void ZYLPrtCreateVarFilletPanel::ModifyParm(const ZYLICkeParm_var& iParm) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::ModifyParm");
  _parm = iParm;
  // Before the panel is built, storing the parameter is enough, since Initialize creates the
  // editor from it.
  if (!_built) return;
  ZYLDlgFrame* main = GetMainFrame();
  if (_radius) {
    if (_radius->GetVisibility() == ZYLDlgShow) _radius->SetVisibility(ZYLDlgHide);
    // The layout must let go of the old editor before it is released, or it would still refer to a
    // widget that may be gone. The radius label stays attached to its row.
    main->RemoveAttachments({_radius});
    _radius->Release();
  }
  _radius = NewEditor(iParm);
  // In mode 1 the reference and boundary rows come first, which puts the radius on row 2 instead
  // of 0.
  PlaceEditor(_mode == 1 ? 2 : 0);
}

void ZYLPrtCreateVarFilletPanel::ModifyRadius() {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::ModifyRadius");
  _Send(Event<ZYLPrtRadNotification>());
}

void ZYLPrtCreateVarFilletPanel::SelectObject(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SelectObject");
  _Send(Event<ZYLPrtObjectNotification>());
  // The highlight moves from the points to the edges once the event has been sent.
  ClearSelectPointList();
  SetSelectEdgeList();
}

void ZYLPrtCreateVarFilletPanel::SelectKeepEdge(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SelectKeepEdge");
  _Send(Event<ZYLPrtPosNotification>());
  // The other three lists lose their highlight first, so that only the edges to keep stay marked.
  ClearSelectEdgeList();
  ClearSelectReferenceElementList();
  ClearSelectPointList();
  SetSelectKeepEdgeList();
}

void ZYLPrtCreateVarFilletPanel::SelectPoint(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SelectPoint");
  _Send(Event<ZYLPrtSelectElementNotification>());
  ClearSelectEdgeList();
  SetSelectPointList();
}

void ZYLPrtCreateVarFilletPanel::SelectPropagCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SelectPropagCombo");
  // A missing combo counts as line -1, which matches neither branch, so no event is sent.
  const int line = _propagation ? _propagation->GetSelect() : -1;
  if (line == 0)
    _Send(Event<ZYLPrtTangencyPropagNotification>());
  else if (line == 1)
    _Send(Event<ZYLPrtMinimalPropagNotification>());
}

void ZYLPrtCreateVarFilletPanel::ModifyKeepEdge() { ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::ModifyKeepEdge"); }

void ZYLPrtCreateVarFilletPanel::SelectVariationCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SelectVariationCombo");
  const int line = _variation ? _variation->GetSelect() : -1;
  // Both lines send the same event, so the receiver has to call GetCurrentVariation to learn which
  // one was chosen.
  if (line == 0 || line == 1) _Send(Event<ZYLPrtModeStandardNotification>());
}

double ZYLPrtCreateVarFilletPanel::GetCurrentValue() {
  // Reads the parameter being edited, so the result follows ModifyParm. 0.0 is also the answer
  // when no stored value can be reached, and a caller cannot tell the two cases apart.
  ZYLIParmAsStored_var stored(_parm.Get());
  return stored ? stored->GetValueStored() : 0.0;
}

int ZYLPrtCreateVarFilletPanel::GetCurrentPropagation() {
  // A missing combo and an empty selection both read as 0, the same as tangency.
  return _propagation && _propagation->GetSelect() == 1 ? 1 : 0;
}

int ZYLPrtCreateVarFilletPanel::GetCurrentVariation() { return _variation && _variation->GetSelect() == 1 ? 1 : 0; }

int ZYLPrtCreateVarFilletPanel::GetCurrentBoundaryRelimitation() {
  if (_mode != 1 || !_boundary) return 0;
  switch (_boundary->GetSelect()) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
  }
}

void ZYLPrtCreateVarFilletPanel::SelectReferenceElement(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SelectReferenceElement");
  if (_mode != 1) return;
  _Send(Event<ZYLPrtReference1Notification>());
  SetSelectReferenceElementList();
}

void ZYLPrtCreateVarFilletPanel::SelectBoundaryCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SelectBoundaryCombo");
  if (_mode != 1) return;
  // Each line has its own event here, unlike the variation combo. A missing combo falls into the
  // default case and sends nothing.
  switch (_boundary ? _boundary->GetSelect() : -1) {
    case 0: _Send(Event<ZYLPrtConnectRelimitationNotification>()); break;
    case 1: _Send(Event<ZYLPrtUVRelimitationNotification>()); break;
    case 2: _Send(Event<ZYLPrtMaxRelimitationNotification>()); break;
    case 3: _Send(Event<ZYLPrtMinRelimitationNotification>()); break;
    default: break;
  }
}

void ZYLPrtCreateVarFilletPanel::SetObjectList(const ZYLString& iName) {
  // As with the other list methods below, a call made before the panel is built has no effect and
  // is not replayed later.
  if (_objects) _objects->SetObjectList(iName);
}
void ZYLPrtCreateVarFilletPanel::DelElemObjectList(const ZYLString& iName) {
  // Takes a kind name and leaves the other kinds to the list, while DeleteObjectList empties it
  // whole.
  if (_objects) _objects->DelElemObjectList(iName);
}
void ZYLPrtCreateVarFilletPanel::DeleteObjectList() {
  if (_objects) _objects->DeleteObjectList();
}
void ZYLPrtCreateVarFilletPanel::SetPointList(const ZYLString& iName) {
  if (_points) _points->SetObjectList(iName);
}
void ZYLPrtCreateVarFilletPanel::DeletePointList() {
  if (_points) _points->DeleteObjectList();
}
void ZYLPrtCreateVarFilletPanel::SetKeepEdgeList(const ZYLString& iName) {
  if (_keepEdges) _keepEdges->SetObjectList(iName);
}
void ZYLPrtCreateVarFilletPanel::DelKeepEdgeList(const ZYLString& iName) {
  if (_keepEdges) _keepEdges->DelElemObjectList(iName);
}
void ZYLPrtCreateVarFilletPanel::DeleteKeepEdgeList() {
  if (_keepEdges) _keepEdges->DeleteObjectList();
}
void ZYLPrtCreateVarFilletPanel::SetSelectEdgeList() {
  if (_objects) _objects->SetSelectObjectList();
}
void ZYLPrtCreateVarFilletPanel::ClearSelectEdgeList() {
  if (_objects) _objects->ClearSelectObjectList();
}
void ZYLPrtCreateVarFilletPanel::SetSelectPointList() {
  if (_points) _points->SetSelectObjectList();
}
void ZYLPrtCreateVarFilletPanel::ClearSelectPointList() {
  if (_points) _points->ClearSelectObjectList();
}
void ZYLPrtCreateVarFilletPanel::SetSelectKeepEdgeList() {
  if (_keepEdges) _keepEdges->SetSelectObjectList();
}
void ZYLPrtCreateVarFilletPanel::ClearSelectKeepEdgeList() {
  if (_keepEdges) _keepEdges->ClearSelectObjectList();
}
void ZYLPrtCreateVarFilletPanel::SetSelectReferenceElementList() {
  // The reference element sits in a selector rather than a counted list, hence the different call
  // and the additional mode test.
  if (_mode == 1 && _reference) _reference->SetSelectList();
}
void ZYLPrtCreateVarFilletPanel::ClearSelectReferenceElementList() {
  if (_mode == 1 && _reference) _reference->ClearSelectList();
}

void ZYLPrtCreateVarFilletPanel::SetReferenceElementList(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtCreateVarFilletPanel::SetReferenceElementList");
  if (_mode != 1 || !_reference) return;
  _reference->SetFeature(iFeature);
  // Repeats the setting from Initialize, so that a new feature does not leave the selector open to
  // input.
  _reference->SetSensitivity(ZYLDlgInsensitive);
}
