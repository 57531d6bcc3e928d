/*
 * Links a tree view of connected objects with a node list and a branch list. A selection in the
 * editor, in a list or through a path agent is turned into a ZYLIPpdNavigate object, whose roots
 * then fill the tree container. The context menu is built for one object at a time: BuildMenu
 * stores its identifier in _currentId, and the menu callbacks work from that text, passing edits
 * to the project and unlinking or deleting to the panel. ProcessCSO must have found the container
 * before the tree can be refreshed or its roots returned to the selection.
 */
#include "ZYLPpdNavigatorFrm.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeUnitFrame.h"
#include "ZYLGraphContainer.h"
#include "ZYLISearchObject.h"
#include "ZYLMetaClass.h"
#include "ZYLMockupBase.h"
#include "ZYLNavigBox.h"
#include "ZYLPathElement.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPpd3DComponent.h"
#include "ZYLPpdConduit.h"
#include "ZYLPpdNavigViewer.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdResultAnalyzerDlg.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"
#include "ZYLSO.h"
#include "ZYLViewer.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLPpdNavigatorFrm, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr int ZYLPpdNavigatorFrmAllSides = 30;
constexpr int ZYLPpdNavigatorFrmLeftFill = 98;
constexpr int ZYLPpdNavigatorFrmStatusWidth = 1;
constexpr int ZYLPpdNavigatorFrmIdWidth = 9;
constexpr const char* ZYLPpdNavigatorFrmLinked = "X";
constexpr const char* ZYLPpdNavigatorFrmNotLinked = " ";
// Nodes and branches share _currentId, and this text inside an identifier marks a branch: "N1->N2"
// is split into its two ends, while "N1" is looked up as a node.
constexpr const char* ZYLPpdNavigatorFrmBranchSeparator = "->";

// Places a child on its father frame's grid, at (column, row).
void ZYLPpdNavigatorFrmPlace(ZYLDlgFrame* iFrame, ZYLDialog* iChild, int iColumn, int iRow, int iJustification) {
  if (iFrame && iChild) iFrame->SetGridConstraints(iChild, iRow, iColumn, 1, 1, iJustification);
}

// Entry and exit lines of an operation on channel 2.
class ZYLPpdNavigatorFrmScope {
 public:
  // Only the pointer is kept, so the name must outlive the scope; the callers pass string
  // literals.
  explicit ZYLPpdNavigatorFrmScope(const char* iOperation) : _operation(iOperation) {
    ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdNavigatorFrm : %s\n", _operation);
  }
  ~ZYLPpdNavigatorFrmScope() { ZYLPpdUITrace(2).TraPrint(1, "<-- ZYLPpdNavigatorFrm : %s\n", _operation); }
  ZYLPpdNavigatorFrmScope(const ZYLPpdNavigatorFrmScope&) = delete;
  ZYLPpdNavigatorFrmScope& operator=(const ZYLPpdNavigatorFrmScope&) = delete;

 private:
  const char* _operation;
};

// Keeps the frame's cursor and puts it back on every exit.
class ZYLPpdNavigatorFrmCursor {
 public:
  ZYLPpdNavigatorFrmCursor() : _frame(ZYLApplicationFrame::GetFrame()), _kept(_frame ? _frame->GetBusyCursor() : 0) {}
  ~ZYLPpdNavigatorFrmCursor() {
    // Restores the value found at construction rather than 0, so a cursor that was already busy
    // stays busy after a nested use.
    if (_frame) _frame->SetBusyCursor(_kept);
  }
  void Busy() {
    if (_frame) _frame->SetBusyCursor(1);
  }
  ZYLPpdNavigatorFrmCursor(const ZYLPpdNavigatorFrmCursor&) = delete;
  ZYLPpdNavigatorFrmCursor& operator=(const ZYLPpdNavigatorFrmCursor&) = delete;

 private:
  // Must stay declared before _kept, whose initializer reads _frame; members are initialized in
  // declaration order.
  ZYLApplicationFrame* _frame;
  int _kept;
};

// The path element of an object's implementation, added to each set given
// (null sets skipped); 1 when there was a path.
int ZYLPpdNavigatorFrmAddPath(ZYLBaseUnknown* iObject, std::initializer_list<ZYLSO*> iSets) {
  if (!iObject) return 0;
  ZYLPathElement* path = GetPathElement(iObject->GetImpl(0));
  if (!path) return 0;
  for (ZYLSO* set : iSets)
    if (set) set->AddElement(path);
  // The path is given back only after the last set has received it.
  path->Release();
  return 1;
}

// The selected row of a list, -1 when the list is empty or none is selected.
int ZYLPpdNavigatorFrmSelectedRow(const ZYLDlgMultiList* iList) {
  if (!iList || iList->GetLineCount() <= 0) return -1;
  int row = -1;
  // GetSelect returns how many rows it found; anything other than one counts as no selection, and
  // row is then ignored.
  return iList->GetSelect(&row, 1) == 1 ? row : -1;
}

// Neither the list nor the row is checked here. Callers pass a row from
// ZYLPpdNavigatorFrmSelectedRow, which has already refused a null list. A cell that cannot be read
// gives an empty text.
ZYLUnicodeString ZYLPpdNavigatorFrmCell(const ZYLDlgMultiList* iList, int iColumn, int iRow) {
  ZYLString cell;
  if (!iList->GetColumnItem(iColumn, cell, iRow)) return ZYLUnicodeString();
  return ZYLUnicodeString(cell.CastToCharPtr());
}
}  // namespace

ZYLPpdNavigatorFrm::ZYLPpdNavigatorFrm(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "NavigatorFrame", FrameStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdNavigatorFrm : Constructor\n");
  // Needed before the lists are made, because Text takes their column titles from the panel.
  _panel = ZYLPpdPanel::FindPanel(iParent);
  _csoFrame = Made(new ZYLDlgFrame(this, "CSOFrame", SectionStyle));
  _navigateFrame = Made(new ZYLDlgFrame(this, "NavigateFrame", FrameStyle));
  _nodeBranchFrame = Made(new ZYLDlgFrame(_csoFrame, "NodeBranchFrame", FrameStyle));
  _nodeFrame = Made(new ZYLDlgFrame(_nodeBranchFrame, "NodeFrame", FrameStyle));
  _branchFrame = Made(new ZYLDlgFrame(_nodeBranchFrame, "BranchFrame", FrameStyle));
  _nodeIcon = Made(new ZYLDlgLabel(_nodeFrame, "NodeLstLbl", 0));
  _nodeIcon->SetIconName("I_PpdAssociatedNode");
  _nodeList = Made(new ZYLDlgMultiList(_nodeFrame, "NodeMultiList", 0, 2));
  _nodeList->SetColumnTitles({Text("PowerDistUI_AssociateTab_NodeStatusColumn").ConvertToChar(),
                              Text("PowerDistUI_AssociateTab_NodeIdColumn").ConvertToChar()});
  _branchIcon = Made(new ZYLDlgLabel(_branchFrame, "BranchLstLbl", 0));
  _branchIcon->SetIconName("I_PpdAssociatedBranch");
  _branchList = Made(new ZYLDlgMultiList(_branchFrame, "BranchMultiList", 0, 3));
  _branchList->SetColumnTitles({Text("PowerDistUI_AssociateTab_BranchStatusColumn").ConvertToChar(),
                                Text("PowerDistUI_AssociateTab_BranchFromIdColumn").ConvertToChar(),
                                Text("PowerDistUI_AssociateTab_BranchToIdColumn").ConvertToChar()});
  _lengthFrame = Made(new ZYLDlgFrame(_branchFrame, "BrLenFrame", FrameStyle));
  _lengthLabel = Made(new ZYLDlgLabel(_lengthFrame, "CalcLengthLbl", 0));
  // Kept in a member because SetLength passes it along with each value it writes to the field.
  _lengthMagnitude = ZYLParmDictionary::FindMagnitude("LENGTH");
  _lengthField = Made(new ZYLCkeUnitFrame(_lengthFrame, "NavBranchLenEditor", _lengthMagnitude, 0.0, 0));
  _showAllCheck = Made(new ZYLDlgCheckButton(_csoFrame, "ShowAllCheck", 0));
  _showAllCheck->SetState(ZYLDlgUncheck);
  _viewer = Made(new ZYLPpdNavigViewer(_navigateFrame));

  _project = _panel ? _panel->GetProject() : nullptr;
  _conduit = _project ? _project->GetPpdConduitObj() : nullptr;
  // Needs both lists, the length field and the viewer, so it runs after they are made. The
  // selection callbacks are added further down, so clearing the lists here cannot reach SelNode or
  // SelBranch.
  ProcessCSO();
  // This editor is the one Reframe uses later; the other methods ask for the current editor on
  // each call, which may be a different one by then.
  _editor = ZYLHandler<ZYLFrmEditor>(ZYLFrmEditor::GetCurrentEditor());

  ZYLPpdNavigatorFrmPlace(this, _csoFrame, 0, 0, ZYLPpdNavigatorFrmAllSides);
  ZYLPpdNavigatorFrmPlace(this, _navigateFrame, 0, 1, ZYLPpdNavigatorFrmAllSides);
  ZYLPpdNavigatorFrmPlace(_csoFrame, _nodeBranchFrame, 0, 0, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_nodeBranchFrame, _nodeFrame, 0, 0, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_nodeBranchFrame, _branchFrame, 1, 0, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_nodeFrame, _nodeIcon, 0, 0, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_nodeFrame, _nodeList, 0, 1, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_branchFrame, _branchIcon, 0, 0, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_branchFrame, _branchList, 0, 1, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_branchFrame, _lengthFrame, 0, 3, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_lengthFrame, _lengthLabel, 0, 0, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_lengthFrame, _lengthField, 1, 0, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_csoFrame, _showAllCheck, 0, 1, ZYLPpdNavigatorFrmLeftFill);
  ZYLPpdNavigatorFrmPlace(_navigateFrame, _viewer, 1, 0, ZYLPpdNavigatorFrmLeftFill);

  AddAnalyseNotificationCB(_nodeList, _nodeList->GetListSelectNotification(),
                           ZYLCommandMethodOf(&ZYLPpdNavigatorFrm::SelNode), nullptr);
  AddAnalyseNotificationCB(_branchList, _branchList->GetListSelectNotification(),
                           ZYLCommandMethodOf(&ZYLPpdNavigatorFrm::SelBranch), nullptr);
  AddAnalyseNotificationCB(_showAllCheck, _showAllCheck->GetChkBModifyNotification(),
                           ZYLCommandMethodOf(&ZYLPpdNavigatorFrm::ChooseShowAllChkBtn), nullptr);
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdNavigatorFrm : Constructor\n");
}

ZYLPpdNavigatorFrm::~ZYLPpdNavigatorFrm() {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdNavigatorFrm : Destructor\n");
  // The dialog is still there only if SelOK has not run. Its subscription is removed first, so
  // that it cannot notify a frame that is being destroyed.
  if (_resultDialog) {
    RemoveSubscriberCallbacks(_resultDialog);
    _resultDialog->Release();
    _resultDialog = nullptr;
  }
  // The menu items have callbacks bound to this frame, so they go while the frame is still
  // complete.
  DelNavCtxMenu();
  // The container came from the viewer's box, so this reference is dropped before the widgets are
  // released.
  _container = ZYLINavigContainer_var();
  _editor = ZYLHandler<ZYLFrmEditor>();
  // Walking backwards releases the latest entries first, so a widget recorded after its father
  // frame goes before that frame.
  for (auto widget = _widgets.rbegin(); widget != _widgets.rend(); ++widget) (*widget)->Release();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdNavigatorFrm : Destructor\n");
}

const char* ZYLPpdNavigatorFrm::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? "ZYLPpdNavigatorFrm" : ZYLDlgFrame::ClassName();
}

ZYLUnicodeString ZYLPpdNavigatorFrm::Text(const char* iKey) {
  // An empty text stands in when there is no panel, so widgets and menu items can still be made,
  // only without their wording.
  return _panel ? _panel->GetMsgCatalogString(iKey) : ZYLUnicodeString();
}

void ZYLPpdNavigatorFrm::SetLength(double iLength) {
  if (_lengthField) _lengthField->SetValue(iLength, _lengthMagnitude);
}

ZYLIPpdNavigate_var ZYLPpdNavigatorFrm::NavigateOf(ZYLPathElementAgent* iAgent) {
  // The agent's value is asked for the interface directly; only when it does not have it is a
  // wider search made from that value. A null agent, a null value and a fruitless search all give
  // a null result, which callers test.
  if (!iAgent) return ZYLIPpdNavigate_var();
  ZYLPathElement* value = iAgent->GetValue();
  if (!value) return ZYLIPpdNavigate_var();
  if (ZYLIPpdNavigate_var navigate(static_cast<ZYLBaseUnknown*>(value)); navigate) return navigate;
  ZYLBaseUnknown_var found(ZYLSearchForInterface(value, ZYLIPpdNavigate::ClassId()), ZYLAdopt);
  return ZYLIPpdNavigate_var(found.Get());
}

// ---------------------------------------------------------------------------
// The tree.

void ZYLPpdNavigatorFrm::Refresh(const ZYLIPpdNavigate_var& iObject) {
  ZYLPpdNavigatorFrmScope scope("Refresh");
  if (!iObject) return;
  // Without an editor there are no sets to show the object in.
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return;
  ZYLCSO* cso = editor->GetCSO();
  ZYLHSO* hso = editor->GetHSO();
  // Emptied even when the tree cannot be rebuilt, so the previous object does not remain in this
  // set.
  if (hso) hso->Empty();
  if (!cso || !_container) return;
  // Every root asks for its nodes and branches: each list is read once.
  const ZYLPpdLinkLookupScope lookups;
  _container->RemoveAllRoots();
  iObject->SetObjectCentric(iObject);
  // Counts the roots really added, not the length of the list: a list holding only null entries
  // leaves 0 and takes the fallback below, just as a missing list does.
  int added = 0;
  {
    std::unique_ptr<ZYLListValZYLIPpdNavigate_var> roots(iObject->ListRoots());
    ZYLPpdUITrace(2).TraPrint(1, "Refresh() Has nb_Roots: %d\n", roots ? roots->Size() : 0);
    for (int i = 1; roots && i <= roots->Size(); ++i) {
      const ZYLIPpdNavigate_var& root = (*roots)[i];
      if (!root) continue;
      // Each root is told which object is at the centre, before the container receives it.
      root->SetObjectCentric(iObject);
      _container->AddRoot(ZYLBaseUnknown_var(root->GetImpl(0)));
      ++added;
    }
  }
  // An object without roots becomes the root itself. Only in this case is it also put in the HSO
  // and the CSO, and the CSO is added to without being emptied.
  if (added == 0) {
    ZYLPpdUITrace(2).TraPrint(1, "Refresh() AddRoot iObj\n");
    _container->AddRoot(ZYLBaseUnknown_var(iObject->GetImpl(0)));
    ZYLPpdNavigatorFrmAddPath(iObject.Get(), {hso, cso});
  }
}

void ZYLPpdNavigatorFrm::ProcessCSO() {
  // Makes each navigable element of the current selection a root of its own, where Refresh shows
  // the roots of a single object. Without an editor or its CSO, the tree, lists and length stay as
  // they are.
  ZYLPpdNavigatorFrmScope scope("ProcessCSO");
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ZYLCSO* cso = editor ? editor->GetCSO() : nullptr;
  if (!cso) return;
  // Every selected element asks for its nodes and branches: each list is
  // read once.
  const ZYLPpdLinkLookupScope lookups;
  ZYLNavigBox* box = _viewer ? _viewer->GetGraphViewer() : nullptr;
  // The container is looked up again on each run. Until this line has found one, Refresh and
  // ReturnObjsToCSO leave the tree alone.
  _container = box ? ZYLINavigContainer_var(static_cast<ZYLBaseUnknown*>(box->GetGraphContainer()))
                   : ZYLINavigContainer_var();
  if (_container) {
    _container->UpdateAll();
    _container->RemoveAllRoots();
  }
  // The length and the list selections belong to the previous object and are reset even when there
  // is no container.
  SetLength(0.0);
  _nodeList->ClearSelect();
  _branchList->ClearSelect();
  if (!_container) return;
  for (int i = 1; i <= cso->GetSize(); ++i) {
    ZYLBaseUnknown_var found(ZYLSearchForInterface(cso->GetElement(i), ZYLIPpdNavigate::ClassId()), ZYLAdopt);
    const ZYLIPpdNavigate_var navigate(found.Get());
    if (!navigate) continue;
    // Each selected object is its own centre, so several selected objects give several independent
    // roots.
    navigate->SetObjectCentric(navigate);
    _container->AddRoot(ZYLBaseUnknown_var(navigate->GetImpl(0)));
  }
}

void ZYLPpdNavigatorFrm::UpdateNavigator(ZYLPathElementAgent* iAgent) {
  ZYLPpdNavigatorFrmScope scope("UpdateNavigator");
  // An agent that leads to no navigable object leaves the tree as it was.
  if (const ZYLIPpdNavigate_var navigate = NavigateOf(iAgent))
    Refresh(navigate);
  else
    ZYLPpdUITrace(2).TraPrint(1, "::Display - Selected object is NULL\n");
}

void ZYLPpdNavigatorFrm::ReturnObjsToCSO() {
  // Works opposite to ProcessCSO: the roots of the tree become the selection, and the tree is then
  // emptied.
  ZYLPpdNavigatorFrmScope scope("ReturnObjsToCSO");
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ZYLCSO* cso = editor ? editor->GetCSO() : nullptr;
  if (!cso || !_container) return;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(_container->GetAllRoots());
  if (roots) {
    // Emptied only once the list of roots is in hand, so a failure to get the list keeps the
    // user's selection.
    cso->Empty();
    ZYLPpdUITrace(2).TraPrint(1, "Total number of Roots=%d\n", roots->Size());
    for (int i = 1; i <= roots->Size(); ++i) {
      ZYLBaseUnknown* root = (*roots)[i].Get();
      if (!root) continue;
      // The element is asked for only to trace its label; a root without this interface is still
      // added to the selection.
      if (const ZYLIAECElement_var element(root); element)
        ZYLPpdUITrace(2).TraPrint(1, "  CSO member=%s\n", element->GetLabel().ConvertToChar());
      ZYLPpdNavigatorFrmAddPath(root, {cso});
    }
  }
  _container->RemoveAllRoots();
}

// ---------------------------------------------------------------------------
// The lists.

void ZYLPpdNavigatorFrm::UpdateNodeBranchLists(ZYLListPtrZYLPpdNodeBrData* iData) {
  ZYLPpdNavigatorFrmScope scope("UpdateNodeBranchLists");
  // Read once, before the loop, so the same choice applies to the whole refill.
  const bool showAll = _showAllCheck && _showAllCheck->GetState() == ZYLDlgCheck;
  _nodeList->ClearLine();
  _branchList->ClearLine();
  for (int i = 1; iData && i <= iData->Size(); ++i) {
    const ZYLPpdNodeBrData* data = (*iData)[i];
    if (!data || data->GetId().IsEmpty()) continue;
    const int status = data->GetAssocStatus();
    // Linked ones always; the others only when all are asked for.
    if (status != 1 && !(showAll && status == 0)) continue;
    const char* statusText = status == 1 ? ZYLPpdNavigatorFrmLinked : ZYLPpdNavigatorFrmNotLinked;
    if (data->GetIdClass() == ZYLPpdNodeBrData::KindNode) {
      // Inserting the status cell creates the row and returns its number, which the remaining
      // columns need in order to fill that same row.
      const int row = _nodeList->SetColumnItem(0, statusText, -1, ZYLDlgInsert);
      _nodeList->SetColumnItem(1, ZYLString(data->GetId().ConvertToChar()), row, ZYLDlgReplace);
    } else if (data->GetIdClass() == ZYLPpdNodeBrData::KindBranch) {
      ZYLUnicodeString from, to;
      ZYLPpdPanel::SplitBranchId(data->GetId(), from, to);
      // Tested before anything is inserted, so an identifier that does not split into two ends
      // leaves no half-filled row behind.
      if (from.IsEmpty() || to.IsEmpty()) continue;
      const int row = _branchList->SetColumnItem(0, statusText, -1, ZYLDlgInsert);
      _branchList->SetColumnItem(1, ZYLString(from.ConvertToChar()), row, ZYLDlgReplace);
      _branchList->SetColumnItem(2, ZYLString(to.ConvertToChar()), row, ZYLDlgReplace);
    }
  }
}

void ZYLPpdNavigatorFrm::ChooseShowAllChkBtn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("ChooseShowAllChkBtn");
  // The box's state is not passed on; UpdateNodeBranchLists reads it from the widget the next time
  // it fills the lists.
  if (_showAllCheck && _panel) _panel->UpdatePanelsWithNodeBranchInfo();
}

void ZYLPpdNavigatorFrm::SelNode(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("SelNode");
  const int row = ZYLPpdNavigatorFrmSelectedRow(_nodeList);
  if (row < 0) return;
  // Only one of the two lists keeps a selection at a time, and the length, which applies to
  // branches, goes back to zero.
  _branchList->ClearSelect();
  SetLength(0.0);
  // Column 0 holds the link status; the identifier is in column 1.
  const ZYLUnicodeString id = ZYLPpdNavigatorFrmCell(_nodeList, 1, row);
  if (id.IsEmpty() || !_project) return;
  if (const ZYLIPpdNode_var node = _project->SearchForNodeId(id)) Refresh(ZYLIPpdNavigate_var(node.Get()));
}

void ZYLPpdNavigatorFrm::SelBranch(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("SelBranch");
  const int row = ZYLPpdNavigatorFrmSelectedRow(_branchList);
  if (row < 0) return;
  _nodeList->ClearSelect();
  const ZYLUnicodeString from = ZYLPpdNavigatorFrmCell(_branchList, 1, row);
  const ZYLUnicodeString to = ZYLPpdNavigatorFrmCell(_branchList, 2, row);
  if (from.IsEmpty() || to.IsEmpty()) return;
  // Keeps the cursor's state now and restores it when the method returns, so the busy cursor lasts
  // through both the refresh and the length calculation.
  ZYLPpdNavigatorFrmCursor cursor;
  if (!_project) return;
  if (const ZYLIPpdBranch_var branch = _project->SearchForBranchId(from, to)) {
    cursor.Busy();
    Refresh(ZYLIPpdNavigate_var(branch.Get()));
    // Reads the branch from the list's selected row again, so nothing before this call may clear
    // the branch selection.
    CalcBranchLength();
  }
}

void ZYLPpdNavigatorFrm::CalcBranchLength() {
  ZYLPpdNavigatorFrmScope scope("CalcBranchLength");
  const int row = ZYLPpdNavigatorFrmSelectedRow(_branchList);
  if (row < 0 || !_project) return;
  const ZYLIPpdBranch_var branch = _project->SearchForBranchId(ZYLPpdNavigatorFrmCell(_branchList, 1, row),
                                                               ZYLPpdNavigatorFrmCell(_branchList, 2, row));
  if (!branch) return;
  std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components(branch->List3DComponents());
  // A branch without a component list has length zero, whereas a branch that is not found above
  // leaves the field unchanged.
  if (!components) {
    SetLength(0.0);
    return;
  }
  // The conduit takes a list of base objects, so the components are converted first; those that
  // are not ZYLIAECElement are left out of the length.
  auto elements = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  for (int i = 1; i <= components->Size(); ++i)
    if (const ZYLIAECElement_var element((*components)[i].Get()); element)
      elements->Append(ZYLBaseUnknown_var(element.Get()));
  if (_conduit) SetLength(_conduit->GetTotalLength(elements.get()) * LengthFactor);
}

// ---------------------------------------------------------------------------
// The context menu.

void ZYLPpdNavigatorFrm::BldNavCtxMenu(ZYLPathElementAgent* iAgent) {
  ZYLPpdNavigatorFrmScope scope("BldNavCtxMenu");
  const ZYLIPpdNavigate_var navigate = NavigateOf(iAgent);
  if (!navigate) return;
  // The agent cannot be null here, since NavigateOf gives a null object for a null agent.
  _menu = iAgent->GetContextualMenu();
  if (_menu) BuildMenu(navigate);
}

ZYLDlgPushItem* ZYLPpdNavigatorFrm::MenuItem(
    const char* iName, const ZYLUnicodeString& iTitle,
    void (ZYLPpdNavigatorFrm::*iCallback)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData)) {
  auto* item = new ZYLDlgPushItem(_menu, iName, 0);
  item->SetTitle(iTitle.ConvertToChar());
  const ZYLCallback cookie =
      AddAnalyseNotificationCB(item, item->GetMenuIActivateNotification(), ZYLCommandMethodOf(iCallback), nullptr);
  // Holds the cookie of the first entry, which works because each path through BuildMenu adds an
  // item before any separator.
  if (_menuItems.empty()) _firstItemCookie = cookie;
  _menuItems.push_back(item);
  return item;
}

// Separators go into the same list as the items, so that DelNavCtxMenu releases them too.
void ZYLPpdNavigatorFrm::MenuSeparator(const char* iName) { _menuItems.push_back(new ZYLDlgSeparatorItem(_menu, iName, 0)); }

void ZYLPpdNavigatorFrm::BuildMenu(const ZYLIPpdNavigate_var& iObject) {
  ZYLPpdRunCallback("ZYLPpdNavigatorFrm : BuildMenu", [&] {
    // Reset before the project is asked, so that without a project no result names from an earlier
    // menu remain.
    _resultNames = ZYLListValZYLUnicodeString();
    ZYLUnicodeString master;
    if (_project) {
      master = _project->GetMasterFilePath();
      _resultNames = _project->GetListOfNodesBranches(ResultKind);
    }
    // No entries are added while the project has no master file path, whatever the object is.
    if (!iObject || !_menu || master.IsEmpty()) return;
    _currentId = ZYLUnicodeString();
    if (const ZYLIAECElement_var element(iObject.Get()); element) {
      // Kept for Reframe, which runs later from the menu. Such an element gets this single entry,
      // and _currentId stays empty for it.
      _plantElement = element;
      MenuItem("NewCtxMenu", Text("PowerDistUI_CtxMenu_ReframeObject"), &ZYLPpdNavigatorFrm::Reframe);
      return;
    }
    const ZYLIPpdNode_var node(iObject.Get());
    // The branch is queried only when the object is not a node, so exactly one of the two is set
    // past the next test and the else part can use branch without checking it.
    const ZYLIPpdBranch_var branch(node ? ZYLIPpdBranch_var() : ZYLIPpdBranch_var(iObject.Get()));
    if (!node && !branch) return;
    if (node) {
      _currentId = node->GetId();
      MenuItem("NewCtxMenu", Text("PowerDistUI_CtxMenu_EditNode") + _currentId, &ZYLPpdNavigatorFrm::EditNode);
    } else {
      // Ends "N1" and "N2" give "N1->N2", the form that EditBranch later splits again and
      // ReframeRelatedObjects recognizes as a branch.
      _currentId = branch->GetFromId() + ZYLPpdNavigatorFrmBranchSeparator + branch->GetToId();
      MenuItem("NewCtxMenu", Text("PowerDistUI_CtxMenu_EditBranch") + _currentId, &ZYLPpdNavigatorFrm::EditBranch);
    }
    if (_resultNames.Size() > 0) {
      MenuSeparator("CtxSep1");
      MenuItem("ViewTxtRslt", Text("PowerDistUI_CtxMenu_ViewTxtResults"), &ZYLPpdNavigatorFrm::GetTextResult);
    }
    MenuSeparator("CtxSep2");
    // Unlinking and reframing need linked objects. A linked node with results gets nine entries,
    // four of them separators; an unlinked one without results gets only edit, a separator and
    // delete.
    const bool linked = _panel && _panel->IsNdBrAssociated(_currentId) == 1;
    if (linked) {
      MenuItem("CtxUnlinkAttrMenu", Text(node ? "PowerDistUI_CtxMenu_UnlinkNode" : "PowerDistUI_CtxMenu_UnlinkBranch"),
               node ? &ZYLPpdNavigatorFrm::UnLinkNode : &ZYLPpdNavigatorFrm::UnLinkBranch);
      MenuSeparator("CtxSep3");
    }
    MenuItem("CtxDelAttr", Text(node ? "PowerDistUI_CtxMenu_DeleteNode" : "PowerDistUI_CtxMenu_DeleteBranch"),
             node ? &ZYLPpdNavigatorFrm::DelNode : &ZYLPpdNavigatorFrm::DelBranch);
    if (linked) {
      MenuSeparator("CtxSep4");
      MenuItem("CtxNdBrReframeMenu", Text("PowerDistUI_CtxMenu_ReframeRelated"), &ZYLPpdNavigatorFrm::ReframeAll);
    }
  });
}

void ZYLPpdNavigatorFrm::DelNavCtxMenu() {
  // BuildMenu appends to _menuItems without clearing it, so this has to run between two menus;
  // otherwise old items would remain and _firstItemCookie would keep its old value.
  ZYLPpdNavigatorFrmScope scope("DelNavCtxMenu");
  // Every item's binding goes with it, the first one's included.
  for (ZYLDialog* item : _menuItems) {
    // The callback is removed while the item still exists, before it is released.
    RemoveSubscriberCallbacks(item);
    item->Release();
  }
  _menuItems.clear();
  _firstItemCookie = 0;
  // The menu was obtained from the agent and not made here, so it is only forgotten, while the
  // items made in it are released.
  _menu = nullptr;
  // Once empty, the identifier makes Unlink, GetTextResult and ReframeAll do nothing.
  _currentId = ZYLUnicodeString();
  _resultNames = ZYLListValZYLUnicodeString();
}

// ---------------------------------------------------------------------------
// The menu's callbacks.

void ZYLPpdNavigatorFrm::Reframe(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("Reframe");
  if (!_editor || !_plantElement) return;
  ZYLHSO* hso = _editor->GetHSO();
  // Emptied first, so that afterwards the set holds just the reframed element.
  if (hso) hso->Empty();
  ReframeOnObject(_plantElement->GetImpl(0));
  ZYLPpdNavigatorFrmAddPath(_plantElement.Get(), {hso});
}

void ZYLPpdNavigatorFrm::EditNode(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdNavigatorFrm : EditNode", [&] {
    if (_project) _project->EditNode(_currentId);
  });
}

void ZYLPpdNavigatorFrm::EditBranch(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdNavigatorFrm : EditBranch", [&] {
    if (!_project) return;
    ZYLUnicodeString from, to;
    // Undoes the joining done in BuildMenu; the project needs both ends, so an identifier that
    // lacks one is not edited.
    ZYLPpdPanel::SplitBranchId(_currentId, from, to);
    if (!from.IsEmpty() && !to.IsEmpty()) _project->EditBranch(from, to);
  });
}

void ZYLPpdNavigatorFrm::GetTextResult(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdNavigatorFrm : GetTextResult", [&] {
    // One result dialog at a time: a second request is ignored until SelOK has cleared
    // _resultDialog.
    if (_currentId.IsEmpty() || !_project || _resultDialog) return;
    // The dialog receives the names gathered when the menu was built, not a fresh query.
    _resultDialog = new ZYLPpdResultAnalyzerDlg(this, _project, _resultNames, _currentId, ResultKind);
    AddCallback(_resultDialog, ZYLPpdResultAnalyzerDlgOK::ClassName(), ZYLMethod(&ZYLPpdNavigatorFrm::SelOK), nullptr);
  });
}

void ZYLPpdNavigatorFrm::SelOK(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPpdNavigatorFrmScope scope("SelOK");
  if (!_resultDialog) return;
  RemoveSubscriberCallbacks(_resultDialog);
  // This runs inside the dialog's own notification, so its destruction is delayed until it is no
  // longer sending. Clearing the pointer lets GetTextResult open another one.
  _resultDialog->RequestDelayedDestruction();
  _resultDialog = nullptr;
}

void ZYLPpdNavigatorFrm::Unlink(int iMode, bool iNode) {
  if (_currentId.IsEmpty() || !_panel) return;
  if (iNode)
    _panel->UnLinkNode(iMode, _currentId);
  else
    _panel->UnLinkBranch(iMode, _currentId);
  // The link has to be changed first: the panel then updates its model data and processes the
  // selection again, so that both reflect the new state.
  _panel->UpdateModelNodeBranchData();
  _panel->ProcessCSO();
}

void ZYLPpdNavigatorFrm::UnLinkNode(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("UnLinkNode");
  Unlink(ZYLPpdPanel::UnlinkOnly, true);
}

void ZYLPpdNavigatorFrm::UnLinkBranch(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("UnLinkBranch");
  Unlink(ZYLPpdPanel::UnlinkOnly, false);
}

void ZYLPpdNavigatorFrm::DelNode(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("DelNode");
  Unlink(ZYLPpdPanel::UnlinkAndDelete, true);
}

void ZYLPpdNavigatorFrm::DelBranch(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdNavigatorFrmScope scope("DelBranch");
  Unlink(ZYLPpdPanel::UnlinkAndDelete, false);
}

void ZYLPpdNavigatorFrm::ReframeAll(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdNavigatorFrm : ReframeAll", [&] {
    if (!_currentId.IsEmpty()) ReframeRelatedObjects(_currentId);
  });
}

void ZYLPpdNavigatorFrm::ReframeRelatedObjects(const ZYLUnicodeString& iId) {
  ZYLPpdRunCallback("ZYLPpdNavigatorFrm : ReframeRelatedObjects", [&] {
    ZYLPpdNavigatorFrmCursor cursor;
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    ZYLHSO* hso = editor ? editor->GetHSO() : nullptr;
    // A separate set receives the same paths as the HSO and is the one used to frame the view. It
    // exists only when there is an HSO, so without one nothing is reframed.
    ZYLHandler<ZYLHSO> gathered;
    if (hso) {
      hso->Empty();
      gathered = ZYLHandler<ZYLHSO>(new ZYLHSO(), ZYLAdopt);
    }
    std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components;
    bool found = false;
    // A negative result means the separator is absent: "N1" takes the node path, while "N1->N2"
    // gives a position of zero or more and is handled as a branch.
    if (iId.SearchSubString(ZYLPpdNavigatorFrmBranchSeparator) < 0) {
      if (const ZYLIPpdNode_var node = _project ? _project->SearchForNodeId(iId) : ZYLIPpdNode_var()) {
        found = true;
        components.reset(node->List3DComponents());
      }
    } else {
      ZYLUnicodeString from, to;
      ZYLPpdPanel::SplitBranchId(iId, from, to);
      if (const ZYLIPpdBranch_var branch = _project ? _project->SearchForBranchId(from, to) : ZYLIPpdBranch_var()) {
        found = true;
        components.reset(branch->List3DComponents());
      }
    }
    if (found) {
      cursor.Busy();
      for (int i = 1; components && i <= components->Size(); ++i)
        if (const ZYLIAECElement_var element((*components)[i].Get()); element)
          ZYLPpdNavigatorFrmAddPath(element.Get(), {gathered.Get(), hso});
    }
    ZYLISO* iso = editor ? editor->GetISO() : nullptr;
    // When no component gave a path the view stays where it is, although the HSO has already been
    // emptied.
    if (iso && gathered && gathered->GetSize() > 0) {
      // Restarts the walk over the 3D viewers, so that the next call returns the first one; only
      // that viewer is reframed.
      iso->Init3DViewerList();
      if (ZYL3DViewer* viewer = iso->GetNext3DViewer()) ZYLReframeOn(viewer, *gathered);
    }
  });
}
