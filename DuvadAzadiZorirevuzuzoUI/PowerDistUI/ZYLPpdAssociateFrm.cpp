/*
 * Links plant elements of the editor's selection to a node or branch, picked in a list or named in
 * a dialog. ProcessCSO refills the object list from the selection and sets the create buttons;
 * UpdateNodeBranchLists fills the two other lists. SelNode or SelBranch then opens the object
 * list, SelObjects or SelAllObjects enables the link button, and Associate links the chosen rows.
 * GetAutoNodeBranchId instead takes the dialog's ids and links the whole selection. Both ways go
 * through AttachNdBrInfo and then have the panel refresh its data and the selection.
 */
#include "ZYLPpdAssociateFrm.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdCreateNdBrDlg.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLPpdAssociateFrm, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
using ZYLPpdAssociateFrmErr = ZYLPowerDistUtilsInputErr;

constexpr int ZYLPpdAssociateFrmAllSides = 30;
constexpr int ZYLPpdAssociateFrmLeft = 2;
constexpr int ZYLPpdAssociateFrmRight = 4;
constexpr int ZYLPpdAssociateFrmControls = 126;
constexpr int ZYLPpdAssociateFrmErrorKind = 1;
constexpr int ZYLPpdAssociateFrmWarningKind = 2;
constexpr int ZYLPpdAssociateFrmInformationKind = 3;
constexpr ZYLDlgStyle ZYLPpdAssociateFrmSeparatorStyle = 0x80000;
// Texts of the status column. The linked mark appears only while the show-all box is checked,
// because linked rows are left out otherwise.
constexpr const char* ZYLPpdAssociateFrmLinked = "X";
constexpr const char* ZYLPpdAssociateFrmNotLinked = " ";

void ZYLPpdAssociateFrmPlace(ZYLDlgFrame* iFrame, ZYLDialog* iChild, int iColumn, int iRow, int iJustification,
                             int iColumnSpan = 1, int iRowSpan = 1) {
  // Row and column change places here, and so do the two spans: callers give the column first, the
  // grid call wants the row first.
  if (iFrame && iChild) iFrame->SetGridConstraints(iChild, iRow, iColumn, iRowSpan, iColumnSpan, iJustification);
}

// Entry and exit lines of an operation on both channels.
class ZYLPpdAssociateFrmScope {
 public:
  explicit ZYLPpdAssociateFrmScope(const char* iOperation) : _operation(iOperation) {
    for (int channel : {1, 2}) ZYLPpdUITrace(channel).TraPrint(1, "--> ZYLPpdAssociateFrm : %s\n", _operation);
  }
  // Being a destructor, it writes the exit line on an early return or an exception as well.
  ~ZYLPpdAssociateFrmScope() {
    for (int channel : {1, 2}) ZYLPpdUITrace(channel).TraPrint(1, "<-- ZYLPpdAssociateFrm : %s\n", _operation);
  }
  ZYLPpdAssociateFrmScope(const ZYLPpdAssociateFrmScope&) = delete;
  ZYLPpdAssociateFrmScope& operator=(const ZYLPpdAssociateFrmScope&) = delete;

 private:
  // Held as a bare pointer, so the name must outlive the scope; the callers pass string literals.
  const char* _operation;
};

// The selected row of a list, -1 without one.
int ZYLPpdAssociateFrmSelectedRow(const ZYLDlgLineList* iList) {
  // Asks for one row at most, so with several selected only one is answered. Callers take a
  // negative result as no selection.
  int row = -1;
  if (!iList || iList->GetSelect(&row, 1) < 1) return -1;
  return row;
}

ZYLUnicodeString ZYLPpdAssociateFrmCell(const ZYLDlgLineList* iList, int iColumn, int iRow) {
  ZYLString text;
  // Refuses a negative row, so that the -1 of ZYLPpdAssociateFrmSelectedRow can be passed straight
  // in and reads as an empty text. Associate depends on this.
  if (!iList || iRow < 0 || !iList->GetColumnItem(iColumn, text, iRow)) return ZYLUnicodeString();
  return ZYLUnicodeString(text.CastToCharPtr());
}

int ZYLPpdAssociateFrmLineCount(const ZYLDlgLineList* iList) { return iList ? iList->GetLineCount() : 0; }

// Shows an internal error of identifier 0 or 1 as an error box; raises any
// other again. The caller flushes what is answered.
void ZYLPpdAssociateFrmInternal(ZYLError* iError) {
  const uint32_t id = iError->GetId();
  // Raising leaves the function before a box is made, and the caller's Flush is then not reached.
  if (id != 0 && id != 1) iError->Throw(nullptr, 0);
  ZYLPpdErrorHandler handler;
  handler.DisplayError(ZYLPpdAssociateFrmErrorKind, iError);
}
}  // namespace

// Makes the widgets, fathers before children, then finds the panel, sets titles, grid and
// callbacks, and fills the object list last. The buttons that need a selection start insensitive
// and are opened by the methods below.
ZYLPpdAssociateFrm::ZYLPpdAssociateFrm(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "Branch_Frame", FrameStyle) {
  ZYLPpdAssociateFrmScope scope("Constructor");
  _cr8AssocFrm = Made(new ZYLDlgFrame(this, "NdBrCr8AssocFrm", SectionStyle));
  _associateIcon = Made(new ZYLDlgLabel(_cr8AssocFrm, "AssociateLblIcon", 0));
  _associateIcon->SetTitle("I_PpdAssociate");
  _nodeBranchFrm = Made(new ZYLDlgFrame(_cr8AssocFrm, "NodeBranchFrm", FrameStyle));
  _nodeFrm = Made(new ZYLDlgFrame(_nodeBranchFrm, "NodeFrm", FrameStyle));
  _nodeIconLbl = Made(new ZYLDlgLabel(_nodeFrm, "NodeFrmIconLbl", 0));
  _nodeIconLbl->SetTitle("I_PpdAssociatedNode");
  // Column 0 holds the status and column 1 the node id, which Associate reads back by that number.
  _nodeList = Made(new ZYLDlgMultiList(_nodeFrm, "ZYLNodeList", 0, 2));
  _nodeOperFrm = Made(new ZYLDlgFrame(_nodeFrm, "NodeOperFrm", FrameStyle));
  _createNewNodeLbl = Made(new ZYLDlgLabel(_nodeOperFrm, "CreateNewNodeLbl", 0));
  _createNewNode = Made(new ZYLDlgPushButton(_nodeOperFrm, "CreateNewNode", 0));
  _createNewNode->SetSensitivity(ZYLDlgInsensitive);
  _separator = Made(new ZYLDlgSeparator(_nodeBranchFrm, "NdBrVerSep1", ZYLPpdAssociateFrmSeparatorStyle));
  // Hidden, yet it still has its place in column 1 between the node and branch frames.
  _separator->SetVisibility(ZYLDlgHide);
  _branchFrm = Made(new ZYLDlgFrame(_nodeBranchFrm, "BranchFrm", FrameStyle));
  _branchIconLbl = Made(new ZYLDlgLabel(_branchFrm, "BranchFrmIconLbl", 0));
  _branchIconLbl->SetTitle("I_PpdAssociatedBranch");
  // Column 0 holds the status, 1 the from id and 2 the to id; UpdateNodeBranchLists and Associate
  // use these numbers.
  _branchList = Made(new ZYLDlgMultiList(_branchFrm, "ZYLBranchList", 0, 3));
  _branchOperFrm = Made(new ZYLDlgFrame(_branchFrm, "BranchOperFrm", FrameStyle));
  _createNewBranchLbl = Made(new ZYLDlgLabel(_branchOperFrm, "CreateNewBranchLbl", 0));
  _createNewBranch = Made(new ZYLDlgPushButton(_branchOperFrm, "CreateNewBranch", 0));
  _createNewBranch->SetSensitivity(ZYLDlgInsensitive);
  _showAllCheck = Made(new ZYLDlgCheckButton(_nodeBranchFrm, "ShowAllCheck", 0));
  _showAllCheck->SetState(ZYLDlgUncheck);
  _selObjFrm = Made(new ZYLDlgFrame(_cr8AssocFrm, "SelObjFrm", SectionStyle));
  _selObjsLbl = Made(new ZYLDlgLabel(_selObjFrm, "SelObjsLbl", 0));
  // This list takes several selected rows at once, since one node or branch can be linked to many
  // objects in one go.
  _lstOfSelObj = Made(new ZYLDlgMultiList(_selObjFrm, "LstOfSelObj", MultiSelectStyle, 2));
  _lstOfSelObj->SetSensitivity(ZYLDlgInsensitive);
  _selObjCntrlFrm = Made(new ZYLDlgFrame(_selObjFrm, "SelObjCntrlFrm", FrameStyle));
  _selAllObjsBtn = Made(new ZYLDlgPushButton(_selObjCntrlFrm, "SelAllObjsBtn", 0));
  _selAllObjsBtn->SetSensitivity(ZYLDlgInsensitive);
  _deSelObjsBtn = Made(new ZYLDlgPushButton(_selObjCntrlFrm, "DeSelObjsBtn", 0));
  _deSelObjsBtn->SetSensitivity(ZYLDlgInsensitive);
  _assocLbl = Made(new ZYLDlgLabel(_selObjFrm, "AssocLbl", 0));
  _linkObjBtn = Made(new ZYLDlgPushButton(_selObjFrm, "LinkObjBtn", 0));
  _linkObjBtn->SetSensitivity(ZYLDlgInsensitive);

  // Needed before the column titles, as Text answers an empty string without a panel.
  _panel = ZYLPpdPanel::FindPanel(iParent);
  auto Title = [this](const char* iKey) { return ZYLString(Text(iKey).ConvertToChar()); };
  _nodeList->SetColumnTitles(
      {Title("PowerDistUI_AssociateTab_NodeStatusColumn"), Title("PowerDistUI_AssociateTab_NodeIdColumn")});
  _branchList->SetColumnTitles({Title("PowerDistUI_AssociateTab_BranchStatusColumn"),
                                Title("PowerDistUI_AssociateTab_BranchFromIdColumn"),
                                Title("PowerDistUI_AssociateTab_BranchToIdColumn")});
  _lstOfSelObj->SetColumnTitles({Title("PowerDistUI_CSO_Column1"), Title("PowerDistUI_CSO_Column2")});

  ZYLPpdAssociateFrmPlace(this, _cr8AssocFrm, 0, 0, ZYLPpdAssociateFrmAllSides);
  ZYLPpdAssociateFrmPlace(_cr8AssocFrm, _associateIcon, 0, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_cr8AssocFrm, _nodeBranchFrm, 1, 1, ZYLPpdAssociateFrmAllSides);
  ZYLPpdAssociateFrmPlace(_nodeBranchFrm, _nodeFrm, 0, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_nodeFrm, _nodeIconLbl, 0, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_nodeFrm, _nodeList, 0, 1, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_nodeFrm, _nodeOperFrm, 0, 2, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_nodeOperFrm, _createNewNodeLbl, 0, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_nodeOperFrm, _createNewNode, 1, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_nodeBranchFrm, _separator, 1, 0, ZYLPpdAssociateFrmAllSides);
  ZYLPpdAssociateFrmPlace(_nodeBranchFrm, _branchFrm, 2, 0, ZYLPpdAssociateFrmRight);
  ZYLPpdAssociateFrmPlace(_branchFrm, _branchIconLbl, 0, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_branchFrm, _branchList, 0, 1, ZYLPpdAssociateFrmLeft, 3);
  ZYLPpdAssociateFrmPlace(_branchFrm, _branchOperFrm, 0, 2, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_branchOperFrm, _createNewBranchLbl, 0, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_branchOperFrm, _createNewBranch, 1, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_nodeBranchFrm, _showAllCheck, 0, 1, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_cr8AssocFrm, _selObjFrm, 1, 2, ZYLPpdAssociateFrmAllSides);
  ZYLPpdAssociateFrmPlace(_selObjFrm, _selObjsLbl, 0, 0, ZYLPpdAssociateFrmRight);
  ZYLPpdAssociateFrmPlace(_selObjFrm, _lstOfSelObj, 1, 0, ZYLPpdAssociateFrmLeft, 3);
  ZYLPpdAssociateFrmPlace(_selObjFrm, _selObjCntrlFrm, 1, 1, ZYLPpdAssociateFrmControls);
  ZYLPpdAssociateFrmPlace(_selObjCntrlFrm, _selAllObjsBtn, 0, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_selObjCntrlFrm, _deSelObjsBtn, 1, 0, ZYLPpdAssociateFrmLeft);
  ZYLPpdAssociateFrmPlace(_selObjFrm, _assocLbl, 0, 2, ZYLPpdAssociateFrmRight);
  ZYLPpdAssociateFrmPlace(_selObjFrm, _linkObjBtn, 1, 2, ZYLPpdAssociateFrmLeft);

  // All the callbacks share one signature, so a single helper binds them; none needs client data.
  auto Bind = [this](ZYLCommand* iWidget, ZYLNotification* iEvent,
                     void (ZYLPpdAssociateFrm::*iMethod)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData)) {
    AddAnalyseNotificationCB(iWidget, iEvent, ZYLCommandMethodOf(iMethod), nullptr);
  };
  Bind(_showAllCheck, _showAllCheck->GetChkBModifyNotification(), &ZYLPpdAssociateFrm::ChooseShowAllChkBtn);
  Bind(_createNewNode, _createNewNode->GetPushBActivateNotification(), &ZYLPpdAssociateFrm::CreateNewNodeAssoc);
  Bind(_nodeList, _nodeList->GetListSelectNotification(), &ZYLPpdAssociateFrm::SelNode);
  Bind(_createNewBranch, _createNewBranch->GetPushBActivateNotification(), &ZYLPpdAssociateFrm::CreateNewBranchAssoc);
  Bind(_branchList, _branchList->GetListSelectNotification(), &ZYLPpdAssociateFrm::SelBranch);
  Bind(_lstOfSelObj, _lstOfSelObj->GetListSelectNotification(), &ZYLPpdAssociateFrm::SelObjects);
  Bind(_selAllObjsBtn, _selAllObjsBtn->GetPushBActivateNotification(), &ZYLPpdAssociateFrm::SelAllObjects);
  Bind(_deSelObjsBtn, _deSelObjsBtn->GetPushBActivateNotification(), &ZYLPpdAssociateFrm::DeSelectAllObjects);
  Bind(_linkObjBtn, _linkObjBtn->GetPushBActivateNotification(), &ZYLPpdAssociateFrm::Associate);

  _project = _panel ? _panel->GetProject() : nullptr;
  // Comes last because it uses the lists, the buttons and _panel, which must all be set by now.
  ProcessCSO();
}

ZYLPpdAssociateFrm::~ZYLPpdAssociateFrm() {
  ZYLPpdAssociateFrmScope scope("Destructor");
  if (_dialog) {
    // The callback goes before the dialog is released, so that a late notification cannot reach a
    // frame that is being destroyed.
    RemoveSubscriberCallbacks(_dialog);
    _dialog->Release();
    _dialog = nullptr;
  }
  // Drops the references to the listed elements.
  _rowElements.clear();
  // Children go before the frames that hold them, as in the reverse of the making order.
  for (auto widget = _widgets.rbegin(); widget != _widgets.rend(); ++widget) (*widget)->Release();
}

const char* ZYLPpdAssociateFrm::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? "ZYLPpdAssociateFrm" : ZYLDlgFrame::ClassName();
}

// Without a panel each text is empty.
ZYLUnicodeString ZYLPpdAssociateFrm::Text(const char* iKey) {
  return _panel ? _panel->GetMsgCatalogString(iKey) : ZYLUnicodeString();
}

// The list passes to the caller, who deletes it; the callers here hold it in a unique_ptr and test
// it for null.
ZYLListValZYLBaseUnknown_var* ZYLPpdAssociateFrm::ElementsInCSO() {
  return _converter.GetObjectsInCSO(ZYLIAECElement::ClassName());
}

// ---------------------------------------------------------------------------
// The selection.

int ZYLPpdAssociateFrm::UpdateObjectList(ZYLPathElementAgent* iAgent) {
  ZYLPpdAssociateFrmScope scope("UpdateObjectList");
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    if (ZYLCSO* cso = editor->GetCSO()) {
      // The agent's element replaces the selection and is not added to it. A null agent, or a
      // value that is no plant element, leaves the selection empty.
      cso->Empty();
      if (iAgent) {
        const ZYLIAECElement_var element(iAgent->GetElementValue());
        if (element) {
          // The handler takes over the new path's first reference and gives it up at the end of
          // the block.
          ZYLHandler<ZYLPathElement> path(new ZYLPathElement(element.Get()), ZYLAdopt);
          cso->AddElement(path.Get());
        }
      }
    }
    ProcessCSO();
  }
  // Answers 1 when the list has rows. Without a current editor nothing was refreshed, so the
  // answer then speaks of the rows already there.
  return ZYLPpdAssociateFrmLineCount(_lstOfSelObj) > 0 ? 1 : 0;
}

// Starts from an empty list and closed buttons, then lets EnableCreateButtons fill and open them
// from the current selection.
void ZYLPpdAssociateFrm::ProcessCSO() {
  ZYLPpdAssociateFrmScope scope("ProcessCSO");
  _lstOfSelObj->ClearSelect();
  _lstOfSelObj->ClearLine();
  // Must be emptied together with the list, because row i of the list stands for entry i here.
  _rowElements.clear();
  // Both are closed first, since EnableCreateButtons only opens buttons and does not close them.
  _createNewNode->SetSensitivity(ZYLDlgInsensitive);
  _createNewBranch->SetSensitivity(ZYLDlgInsensitive);
  EnableCreateButtons();
}

void ZYLPpdAssociateFrm::EnableCreateButtons() {
  ZYLPpdAssociateFrmScope scope("EnableCreateButtons");
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> objects(ElementsInCSO());
  // With nothing selected the buttons stay as they are, which after ProcessCSO means insensitive.
  if (!objects || objects->Size() == 0) return;
  // After ProcessCSO the list is already empty; this keeps rows from doubling when the method is
  // called with rows present.
  if (_lstOfSelObj->GetLineCount() > 0) {
    _lstOfSelObj->ClearLine();
    _rowElements.clear();
  }
  for (int i = 1; i <= objects->Size(); ++i)
    if (const ZYLIAECElement_var element((*objects)[i].Get()); element) AddElemToLstOfSelObj(element);
  // A single element lends its label as the proposed node id. If the label is empty the node
  // button stays as it was, and only the branch button opens.
  if (objects->Size() == 1) {
    if (const ZYLIAECElement_var element((*objects)[1].Get()); element) {
      const ZYLUnicodeString label = element->GetLabel();
      if (!label.IsEmpty()) EnableNewNodeButton(label);
      _createNewBranch->SetSensitivity(ZYLDlgSensitive);
    }
  } else {
    // Several objects give no single name to propose. The empty id opens the node button and
    // clears any earlier proposal.
    EnableNewNodeButton(ZYLUnicodeString());
    _createNewBranch->SetSensitivity(ZYLDlgSensitive);
  }
}

void ZYLPpdAssociateFrm::AddElemToLstOfSelObj(const ZYLIAECElement_var& iElement) {
  if (!iElement) return;
  // The count before the insertion is the row the new line should get: with two lines present,
  // rows 0 and 1, the next is row 2.
  const int row = _lstOfSelObj->GetLineCount() > 0 ? _lstOfSelObj->GetLineCount() : 0;
  const ZYLUnicodeString label = iElement->GetLabel();
  // An element without a label gets no row, so the list can be shorter than the selection.
  if (label.IsEmpty()) return;
  // Inserting at -1 appends. The element is recorded only if the list reports the expected row,
  // which keeps _rowElements in step with the rows.
  if (_lstOfSelObj->SetColumnItem(0, ZYLString(label.ConvertToChar()), -1, ZYLDlgInsert) != row) return;
  _rowElements.push_back(iElement);
  // The class name is optional; without it the row stays, with its second column unfilled.
  if (const ZYLIAECClass_var elementClass = iElement->GetClass(); elementClass) {
    const ZYLUnicodeString name = elementClass->GetUserName();
    if (!name.IsEmpty()) _lstOfSelObj->SetColumnItem(1, ZYLString(name.ConvertToChar()), row, ZYLDlgReplace);
  }
}

// An empty id, or one longer than MaxNodeIdLength, opens the button without a proposal. A free id
// opens it and is proposed. An id that exists changes nothing, so the button stays as ProcessCSO
// left it.
void ZYLPpdAssociateFrm::EnableNewNodeButton(const ZYLUnicodeString& iId) {
  const int length = iId.GetLengthInChar();
  if (length == 0 || length > MaxNodeIdLength) {
    _createNewNode->SetSensitivity(ZYLDlgSensitive);
    _proposedNodeId = ZYLUnicodeString();
  } else if (DoesNewNodeIdExist(iId) == 0) {
    _createNewNode->SetSensitivity(ZYLDlgSensitive);
    _proposedNodeId = iId;
  }
}

// An empty id or a missing panel counts as existing, so an id that cannot be checked is not
// proposed.
int ZYLPpdAssociateFrm::DoesNewNodeIdExist(const ZYLUnicodeString& iId) {
  if (iId.IsEmpty() || !_panel) return 1;
  return _panel->DoesNodeExistAlready(iId);
}

// The row is an index into _rowElements, filled beside the list. A row out of range gives an empty
// reference, which Associate passes over.
ZYLIAECElement_var ZYLPpdAssociateFrm::GetElementFromCSO(int iRow) {
  if (iRow < 0 || iRow >= static_cast<int>(_rowElements.size())) return ZYLIAECElement_var();
  return _rowElements[static_cast<size_t>(iRow)];
}

// Reads the selection anew and leaves out objects without a label. If none has one the result is
// empty, and OpenDialog then opens nothing.
ZYLListValZYLUnicodeString ZYLPpdAssociateFrm::BuildNamesOfObjects() {
  ZYLListValZYLUnicodeString names;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> objects(ElementsInCSO());
  for (int i = 1; objects && i <= objects->Size(); ++i)
    if (const ZYLIAECElement_var element((*objects)[i].Get()); element) {
      const ZYLUnicodeString label = element->GetLabel();
      if (!label.IsEmpty()) names.Append(label);
    }
  return names;
}

// ---------------------------------------------------------------------------
// The node and branch lists.

void ZYLPpdAssociateFrm::UpdateNodeBranchLists(ZYLListPtrZYLPpdNodeBrData* iData) {
  ZYLPpdAssociateFrmScope scope("UpdateNodeBranchLists");
  // Decides on status 1 below: rows already linked are shown only while the box is checked.
  const bool showAll = _showAllCheck && _showAllCheck->GetState() == ZYLDlgCheck;
  _nodeList->ClearLine();
  _branchList->ClearLine();
  // Null data leaves both lists empty, as they were cleared just before.
  if (!iData) return;
  // Nodes and branches come mixed in one list, so each kind counts its own rows: node, branch,
  // node gives node rows 0 and 1 and branch row 0.
  int nodeRow = 0;
  int branchRow = 0;
  for (int i = 1; i <= iData->Size(); ++i) {
    const ZYLPpdNodeBrData* data = (*iData)[i];
    if (!data) continue;
    const ZYLUnicodeString id = data->GetId();
    if (id.IsEmpty()) continue;
    const int status = data->GetAssocStatus();
    const char* statusText = nullptr;
    if (status == 0)
      statusText = ZYLPpdAssociateFrmNotLinked;
    else if (status == 1 && showAll)
      statusText = ZYLPpdAssociateFrmLinked;
    // Covers linked items while the box is unchecked as well as any status other than 0 and 1.
    if (!statusText) continue;
    if (data->GetIdClass() == ZYLPpdNodeBrData::KindNode) {
      // The first column appends the line, the second then fills that same line by its number. The
      // counter moves on only after a line was added, or later ids would land in the wrong row.
      _nodeList->SetColumnItem(0, statusText, -1, ZYLDlgInsert);
      _nodeList->SetColumnItem(1, ZYLString(id.ConvertToChar()), nodeRow, ZYLDlgReplace);
      ++nodeRow;
    } else if (data->GetIdClass() == ZYLPpdNodeBrData::KindBranch) {
      ZYLUnicodeString from, to;
      if (_panel) _panel->SplitBranchId(id, from, to);
      // Tested before the insertion, so that a branch without both ids leaves no half-filled line
      // and branchRow stays right. Without a panel both are empty and the branch is left out.
      if (from.IsEmpty() || to.IsEmpty()) continue;
      _branchList->SetColumnItem(0, statusText, -1, ZYLDlgInsert);
      _branchList->SetColumnItem(1, ZYLString(from.ConvertToChar()), branchRow, ZYLDlgReplace);
      _branchList->SetColumnItem(2, ZYLString(to.ConvertToChar()), branchRow, ZYLDlgReplace);
      ++branchRow;
    }
  }
}

void ZYLPpdAssociateFrm::ChooseShowAllChkBtn(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("ChooseShowAllChkBtn");
  // Changes no rows itself: it asks the panel for an update, and the box's new state is read in
  // UpdateNodeBranchLists.
  if (_showAllCheck && _panel) _panel->UpdatePanelsWithNodeBranchInfo();
}

// ---------------------------------------------------------------------------
// Choosing.

void ZYLPpdAssociateFrm::EnableAssociateFrame() {
  // Without objects there is nothing to link, so the frame stays closed.
  if (_lstOfSelObj->GetLineCount() <= 0) return;
  _lstOfSelObj->ClearSelect();
  _lstOfSelObj->SetSensitivity(ZYLDlgSensitive);
  // The object selection was just cleared, so linking waits until SelObjects or SelAllObjects
  // finds a row selected.
  _linkObjBtn->SetSensitivity(ZYLDlgInsensitive);
  _selAllObjsBtn->SetSensitivity(ZYLDlgSensitive);
  _deSelObjsBtn->SetSensitivity(ZYLDlgInsensitive);
}

// The resting state: used before each new choice of a node or branch and after each linking.
void ZYLPpdAssociateFrm::DisableAssociateFrame() {
  _lstOfSelObj->ClearSelect();
  _lstOfSelObj->SetSensitivity(ZYLDlgInsensitive);
  _linkObjBtn->SetSensitivity(ZYLDlgInsensitive);
  _selAllObjsBtn->SetSensitivity(ZYLDlgInsensitive);
  _deSelObjsBtn->SetSensitivity(ZYLDlgInsensitive);
}

// Choosing a node clears the branch selection, so that Associate later finds ids of one kind only.
void ZYLPpdAssociateFrm::SelNode(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("SelNode");
  if (_nodeList->GetLineCount() <= 0) return;
  _branchList->ClearSelect();
  // Closes the frame first, so that it stays closed when the event came from a selection that is
  // now empty.
  DisableAssociateFrame();
  if (ZYLPpdAssociateFrmSelectedRow(_nodeList) < 0) return;
  EnableAssociateFrame();
  if (_lstOfSelObj->GetLineCount() > 0) _deSelObjsBtn->SetSensitivity(ZYLDlgSensitive);
}

// The counterpart of SelNode: it clears the node selection and opens the object list for the
// chosen branch.
void ZYLPpdAssociateFrm::SelBranch(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("SelBranch");
  if (_branchList->GetLineCount() <= 0) return;
  _nodeList->ClearSelect();
  DisableAssociateFrame();
  if (ZYLPpdAssociateFrmSelectedRow(_branchList) < 0) return;
  EnableAssociateFrame();
  if (_lstOfSelObj->GetLineCount() > 0) _createNewBranch->SetSensitivity(ZYLDlgSensitive);
}

void ZYLPpdAssociateFrm::SelObjects(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("SelObjects");
  // Linking needs both sides: at least one object, and a node or a branch. If either is missing, a
  // box is shown, the object selection is dropped and the link button closed.
  if (_lstOfSelObj->GetSelectCount() <= 0 ||
      (ZYLPpdAssociateFrmSelectedRow(_branchList) < 0 && ZYLPpdAssociateFrmSelectedRow(_nodeList) < 0)) {
    DisplayError(ZYLPpdAssociateFrmInformationKind, Text("PowerDistUI_ProjTab_ErrorDialogTitle"));
    _linkObjBtn->SetSensitivity(ZYLDlgInsensitive);
    _lstOfSelObj->ClearSelect();
    return;
  }
  _linkObjBtn->SetSensitivity(ZYLDlgSensitive);
  _deSelObjsBtn->SetSensitivity(ZYLDlgSensitive);
}

void ZYLPpdAssociateFrm::SelAllObjects(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("SelAllObjects");
  _lstOfSelObj->ClearSelect();
  // Builds the row numbers 0 to count - 1; three lines give 0, 1 and 2.
  std::vector<int> rows(static_cast<size_t>(_lstOfSelObj->GetLineCount()));
  for (size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<int>(row);
  _lstOfSelObj->SetSelect(rows.data(), static_cast<int>(rows.size()), 0);
  // Reads the count back from the list, so an empty list does not open the link button.
  if (_lstOfSelObj->GetSelectCount() > 0) {
    _linkObjBtn->SetSensitivity(ZYLDlgSensitive);
    _deSelObjsBtn->SetSensitivity(ZYLDlgSensitive);
  }
}

// Only the link button closes; the object list and the chosen node or branch stay, so objects can
// be picked again.
void ZYLPpdAssociateFrm::DeSelectAllObjects(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("DeSelectAllObjects");
  _lstOfSelObj->ClearSelect();
  _linkObjBtn->SetSensitivity(ZYLDlgInsensitive);
}

int ZYLPpdAssociateFrm::DisplayError(int iKind, const ZYLUnicodeString& iMessage) {
  ZYLPpdAssociateFrmScope scope("DisplayError");
  // The handle frees the error handler when the method returns.
  ZYLHandler<ZYLPpdErrorHandler> handler = ZYLMake<ZYLPpdErrorHandler>();
  return handler->DisplayErrorPnl(iKind, iMessage, Text("PowerDistUI_AssociateTab_ErrorDialogTitle"));
}

// ---------------------------------------------------------------------------
// Linking.

void ZYLPpdAssociateFrm::Associate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("Associate");
  const int count = _lstOfSelObj->GetSelectCount();
  if (count > 0) {
    // SelNode and SelBranch clear each other's list, so one of these rows is normally -1. Its ids
    // then read as empty, and AttachNdBrInfo leaves that kind out.
    const int nodeRow = ZYLPpdAssociateFrmSelectedRow(_nodeList);
    const int branchRow = ZYLPpdAssociateFrmSelectedRow(_branchList);
    const ZYLUnicodeString nodeId = ZYLPpdAssociateFrmCell(_nodeList, 1, nodeRow);
    const ZYLUnicodeString fromId = ZYLPpdAssociateFrmCell(_branchList, 1, branchRow);
    const ZYLUnicodeString toId = ZYLPpdAssociateFrmCell(_branchList, 2, branchRow);
    std::vector<int> rows(static_cast<size_t>(count));
    // The list may fill in fewer rows than it counted, so the loop runs to the number it reports.
    const int read = _lstOfSelObj->GetSelect(rows.data(), count);
    // Shared by the whole loop: with five objects and one node, the node's linked elements are
    // read once and not five times.
    LinkedElements linked;
    for (int i = 0; i < read; ++i)
      if (const ZYLIAECElement_var element = GetElementFromCSO(rows[static_cast<size_t>(i)]); element)
        AttachNdBrInfo(element, nodeId, fromId, toId, &linked);
    if (_panel) {
      // Must follow the loop: ProcessCSO empties _rowElements, from which the loop takes its
      // elements.
      _panel->UpdateModelNodeBranchData();
      _panel->ProcessCSO();
    }
  }
  // Runs with nothing selected too, so each click ends with the frame closed and waiting for a new
  // node or branch.
  _nodeList->ClearSelect();
  _branchList->ClearSelect();
  DisableAssociateFrame();
}

namespace {
// True when the element is already linked to the feature (node or branch),
// with the trace of the refusal. The feature's linked elements are read
// into ioLinked on first need (ioRead), the component list deleted.
template <class Feature>
bool ZYLPpdAssociateFrmHolds(const Feature& iFeature, const ZYLIAECElement_var& iElement,
                             std::unordered_set<const ZYLBaseUnknown*>& ioLinked, bool& ioRead) {
  // A flag of its own is needed, because a feature without links also has an empty set and would
  // be read again for each element.
  if (!ioRead) {
    std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components(iFeature->List3DComponents());
    // Linked components are turned into ZYLIAECElement, the type of iElement, so that the pointers
    // compared below are of the same interface. A null component list counts as no links.
    for (int i = 1; components && i <= components->Size(); ++i)
      if (const ZYLIAECElement_var linked((*components)[i].Get()); linked) ioLinked.insert(linked.Get());
    ioRead = true;
  }
  if (!ioLinked.count(iElement.Get())) return false;
  ZYLPpdUITrace(2).TraPrint(1, "Duplicate Association Averted\n");
  return true;
}
}  // namespace

// Links the element to the node, the branch or both, depending on which ids are filled, and
// answers 0 in each case it returns. A refused duplicate or an id that is not found is no error.
int ZYLPpdAssociateFrm::AttachNdBrInfo(const ZYLIAECElement_var& iElement, const ZYLUnicodeString& iNodeId,
                                       const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId,
                                       LinkedElements* ioLinked) {
  ZYLPpdAssociateFrmScope scope("AttachNdBrInfo");
  LinkedElements own;
  // The shared record holds the links of one node and one branch, so a caller must keep the same
  // ids for as long as it passes the same record.
  LinkedElements& linked = ioLinked ? *ioLinked : own;
  // Errors are caught here, for one element at a time, so a handled one lets the caller's loop go
  // on with the next element.
  ZYLTry {
    if (!iElement) return 0;
    if (!iNodeId.IsEmpty() && _project) {
      const ZYLIPpdNode_var node = _project->SearchForNodeId(iNodeId);
      // The order of the tests matters: the duplicate check must come before LinkNode. An answer
      // of 0 counts as linked, and the element is then recorded, so meeting it again in the same
      // run is refused.
      if (node && !ZYLPpdAssociateFrmHolds(node, iElement, linked._node, linked._nodeRead) &&
          _project->LinkNode(iElement, node) == 0)
        linked._node.insert(iElement.Get());
    }
    if (!iFromId.IsEmpty() && !iToId.IsEmpty() && _project) {
      // Follows the same steps as the node, but needs both ids, as a branch is found by the pair.
      const ZYLIPpdBranch_var branch = _project->SearchForBranchId(iFromId, iToId);
      if (branch && !ZYLPpdAssociateFrmHolds(branch, iElement, linked._branch, linked._branchRead) &&
          _project->LinkBranch(iElement, branch) == 0)
        linked._branch.insert(iElement.Get());
    }
  }
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdUITrace(2).TraPrint(1, "Caught Internal Error in: ZYLPpdAssociateFrm::AttachNdBrInfo\n");
    // Pairs each error with the kind of box it gets: invalid input shows as an error, the other
    // three as warnings.
    ZYLPpdShowInputError(e, {{ZYLPpdAssociateFrmErr::InvalidInput, ZYLPpdAssociateFrmErrorKind},
                             {ZYLPpdAssociateFrmErr::UndefinedZYLEDSAPath, ZYLPpdAssociateFrmWarningKind},
                             {ZYLPpdAssociateFrmErr::UnableToLocateExe, ZYLPpdAssociateFrmWarningKind},
                             {ZYLPpdAssociateFrmErr::UndefinedJobFile, ZYLPpdAssociateFrmWarningKind}});
    e->Flush();
  }
  ZYLCatch(ZYLInternalError, e) {
    ZYLPpdUITrace(2).TraPrint(1, "Caught Internal Error in: ZYLPpdAssociateFrm::AttachNdBrInfo\n");
    // Identifiers other than 0 and 1 are raised again from here, so they end the caller's loop.
    ZYLPpdAssociateFrmInternal(e);
    e->Flush();
  }
  ZYLEndTry
  return 0;
}

// ---------------------------------------------------------------------------
// Creating.

void ZYLPpdAssociateFrm::OpenDialog(int iType, const char* iTitleKey) {
  _namesOfObjects.RemoveAll();
  _namesOfObjects = BuildNamesOfObjects();
  // _dialog also tells that a dialog is open, which holds it to one at a time. A selection without
  // labels opens none.
  if (_namesOfObjects.Size() < 1 || _dialog) return;
  // Only a node dialog starts with a proposal; a branch needs two ids, and none is proposed.
  const ZYLUnicodeString proposal = iType == ZYLPpdCreateNdBrDlg::NodeDialog ? _proposedNodeId : ZYLUnicodeString();
  _dialog = new ZYLPpdCreateNdBrDlg(this, _panel, iType, proposal, _namesOfObjects);
  _dialog->SetVisibility(ZYLDlgShow);
  _dialog->SetTitle(ZYLString(Text(iTitleKey).ConvertToChar()));
  // Brings the dialog's answer to GetAutoNodeBranchId. DeleteNewNdBrDlg and the destructor remove
  // this callback again.
  AddCallback(_dialog, ZYLPpdNodeBrIdSpecified::ClassName(), ZYLMethod(&ZYLPpdAssociateFrm::GetAutoNodeBranchId),
              nullptr);
}

void ZYLPpdAssociateFrm::CreateNewNodeAssoc(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("CreateNewNodeAssoc");
  // The panel is passed on to the dialog, so without one nothing opens.
  if (_panel) OpenDialog(ZYLPpdCreateNdBrDlg::NodeDialog, "PowerDistUI_NewNdBrDlg_NodeDlgTitle");
}

void ZYLPpdAssociateFrm::CreateNewBranchAssoc(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdAssociateFrmScope scope("CreateNewBranchAssoc");
  if (_panel) OpenDialog(ZYLPpdCreateNdBrDlg::BranchDialog, "PowerDistUI_NewNdBrDlg_BranchDlgTitle");
}

void ZYLPpdAssociateFrm::DeleteNewNdBrDlg() {
  if (!_dialog) return;
  RemoveSubscriberCallbacks(_dialog);
  // GetAutoNodeBranchId calls this while the dialog's own notification is still being handled;
  // releasing it at once could destroy the sender in the middle of its call.
  _dialog->RequestDelayedDestruction();
  // Lets OpenDialog open the next one.
  _dialog = nullptr;
}

// Takes the ids from the dialog, closes it, creates the node or branch if it is new, links the
// selection, refreshes the panel and last calls the project's second creation. An empty id ends
// the work after the dialog is closed.
void ZYLPpdAssociateFrm::GetAutoNodeBranchId(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPpdAssociateFrmScope scope("GetAutoNodeBranchId");
  // Links every plant element of the selection (nulls skipped).
  auto LinkSelection = [this](const ZYLUnicodeString& iNodeId, const ZYLUnicodeString& iFromId,
                              const ZYLUnicodeString& iToId) {
    // Reads the selection itself and not the object list, so elements without a label are linked
    // too.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> objects(ElementsInCSO());
    LinkedElements linked;
    for (int i = 1; objects && i <= objects->Size(); ++i)
      if (const ZYLIAECElement_var element((*objects)[i].Get()); element)
        AttachNdBrInfo(element, iNodeId, iFromId, iToId, &linked);
  };
  ZYLTry {
    if (_dialog) {
      const int type = _dialog->GetDialogType();
      if (type == ZYLPpdCreateNdBrDlg::NodeDialog) {
        ZYLUnicodeString id;
        // The ids must be read before DeleteNewNdBrDlg, which sets _dialog to null.
        _dialog->GetNewNodeId(id);
        DeleteNewNdBrDlg();
        if (!id.IsEmpty()) {
          // An id already in use is not created again; the selection is then linked to the
          // existing node.
          if (_panel && _panel->DoesNodeExistAlready(id) == 0 && _project) _project->CreateNode(id);
          LinkSelection(id, ZYLUnicodeString(), ZYLUnicodeString());
          if (_panel) {
            _panel->UpdateModelNodeBranchData();
            _panel->ProcessCSO();
          }
          // Runs for an id that existed before as well. If it raises, nothing here undoes the
          // links made above.
          if (_project) _project->CreateZYLEDSANode(id);
        }
      } else if (type == ZYLPpdCreateNdBrDlg::BranchDialog) {
        ZYLUnicodeString from, to;
        _dialog->GetNewBranchId(from, to);
        DeleteNewNdBrDlg();
        if (!from.IsEmpty() && !to.IsEmpty()) {
          // The two ids are joined without spaces for the check, so A and B are looked up as
          // "A->B".
          if (_panel && _panel->DoesBranchExistAlready(from + "->" + to) == 0 && _project)
            _project->CreateBranch(from, to);
          LinkSelection(ZYLUnicodeString(), from, to);
          if (_panel) {
            _panel->UpdateModelNodeBranchData();
            _panel->ProcessCSO();
          }
          if (_project) _project->CreateZYLEDSABranch(from, to);
        }
      }
    }
  }
  ZYLCatch(ZYLInputError, e) {
    const uint32_t id = e->GetId();
    // Higher identifiers go on to the caller before a box is shown.
    if (id > ZYLPpdAssociateFrmErr::UnableToLocateExe) e->Throw(nullptr, 0);
    ZYLPpdShowInputError(e, {{ZYLPpdAssociateFrmErr::InvalidInput, ZYLPpdAssociateFrmErrorKind},
                             {ZYLPpdAssociateFrmErr::UndefinedZYLEDSAPath, ZYLPpdAssociateFrmWarningKind},
                             {ZYLPpdAssociateFrmErr::UnableToLocateExe, ZYLPpdAssociateFrmWarningKind},
                             {ZYLPpdAssociateFrmErr::UndefinedJobFile, ZYLPpdAssociateFrmWarningKind}});
    e->Flush();
  }
  ZYLCatch(ZYLInternalError, e) {
    ZYLPpdUITrace(2).TraPrint(1, "Caught Internal Error in: ZYLPpdAssociateFrm::GetAutoNodeBranchId\n");
    // Shows identifiers 0 and 1 and raises the others, so the Flush below runs for shown errors
    // only.
    ZYLPpdAssociateFrmInternal(e);
    e->Flush();
  }
  // A handled error still reaches the reset of the proposal below; one that is raised again passes
  // it by.
  ZYLEndTry
  _proposedNodeId = ZYLUnicodeString();
}
