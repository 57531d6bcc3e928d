/*
 * Builds the dialog that asks for a node identifier or the two ends of a branch, and reports the
 * answer by notification. The constructor picks the widgets by type; the edit and combo callbacks
 * then keep the chosen identifiers and the OK button in step. OK and cancel both end in SelOK,
 * which hides the dialog and dispatches ZYLPpdNodeBrIdSpecified, after which the subscriber reads
 * the identifiers through the getters. Empty identifiers are how a cancel is told from a choice.
 * The panel supplies the existing nodes and answers whether a node or branch already exists.
 */
#include "ZYLPpdCreateNdBrDlg.h"

#include "ZYLMetaClass.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdUITrace.h"

#include <string>
#include <unordered_set>

ZYLImplementClassNoCreate(ZYLPpdNodeBrIdSpecified, ZYLNotification, ZYLImplementation, "ZYLNull",
                          "DuvadAzadiZorirevuzuzoUI");
ZYLImplementClassNoCreate(ZYLPpdCreateNdBrDlg, ZYLFrmDialog, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr ZYLDlgStyle ZYLPpdCreateNdBrDlgFrameStyle = 0x80001;
constexpr ZYLDlgStyle ZYLPpdCreateNdBrDlgBoxStyle = 0x40001;
constexpr ZYLDlgStyle ZYLPpdCreateNdBrDlgSectionStyle = 1;
constexpr ZYLDlgStyle ZYLPpdCreateNdBrDlgComboStyle = 0x40000;
constexpr int ZYLPpdCreateNdBrDlgAllSides = 30;
constexpr int ZYLPpdCreateNdBrDlgCell = 98;
constexpr int ZYLPpdCreateNdBrDlgWarning = 2;
constexpr int ZYLPpdCreateNdBrDlgNoDefaultButton = 0;

// A function because the base class is initialised before the constructor body could test iTab; a
// null tab gives a null father.
ZYLCommand* ZYLPpdCreateNdBrDlgFather(ZYLDialog* iTab) { return iTab ? iTab->GetFather() : nullptr; }

// Takes the column before the row, whereas SetGridConstraints takes the row first. For example,
// _infoLbl placed with (1, 0) goes to column 1, row 0. The child takes one row and iColumnSpan
// columns; a null frame or child is skipped.
void ZYLPpdCreateNdBrDlgPlace(ZYLDlgFrame* iFrame, ZYLDialog* iChild, int iColumn, int iRow, int iJustification,
                              int iColumnSpan = 1) {
  if (iFrame && iChild) iFrame->SetGridConstraints(iChild, iRow, iColumn, 1, iColumnSpan, iJustification);
}

// Entry and exit lines of an operation on both channels.
class ZYLPpdCreateNdBrDlgScope {
 public:
  // The exit lines come from the destructor, so early returns such as those in EditNodeId are
  // traced too. Only the pointer is kept: pass a string literal or text that outlives the scope.
  explicit ZYLPpdCreateNdBrDlgScope(const char* iOperation) : _operation(iOperation) {
    for (int channel : {1, 2}) ZYLPpdUITrace(channel).TraPrint(1, "--> ZYLPpdCreateNdBrDlg : %s\n", _operation);
  }
  ~ZYLPpdCreateNdBrDlgScope() {
    for (int channel : {1, 2}) ZYLPpdUITrace(channel).TraPrint(1, "<-- ZYLPpdCreateNdBrDlg : %s\n", _operation);
  }
  // A copy would print the exit lines a second time.
  ZYLPpdCreateNdBrDlgScope(const ZYLPpdCreateNdBrDlgScope&) = delete;
  ZYLPpdCreateNdBrDlgScope& operator=(const ZYLPpdCreateNdBrDlgScope&) = delete;

 private:
  const char* _operation;
};

// The text of the selected line of a combo, empty without one.
ZYLUnicodeString ZYLPpdCreateNdBrDlgSelected(ZYLDlgCombo* iCombo) {
  if (!iCombo || iCombo->GetLineCount() <= 0) return ZYLUnicodeString();
  const int row = iCombo->GetSelect();
  ZYLString text;
  // With three lines, rows 0 to 2 are accepted, while -1 or 3 gives an empty text. The callers
  // take empty as no choice and keep the identifier they had.
  if (row < 0 || row >= iCombo->GetLineCount() || !iCombo->GetLine(text, row)) return ZYLUnicodeString();
  return ZYLUnicodeString(text.CastToCharPtr());
}
}  // namespace

// A type other than the two known ones gets the main frame alone: no object list, and an OK button
// that stays insensitive. Cancelling still works, as the callbacks are added for any type.
ZYLPpdCreateNdBrDlg::ZYLPpdCreateNdBrDlg(ZYLDialog* iTab, ZYLPpdPanel* iPanel, int iType,
                                         const ZYLUnicodeString& iProposedId, ZYLListValZYLUnicodeString iNames)
    : ZYLFrmDialog(ZYLPpdCreateNdBrDlgFather(iTab), "NodeBranchDlg", DialogStyle), _panel(iPanel), _type(iType) {
  ZYLPpdCreateNdBrDlgScope scope("Constructor");
  _mainFrm = Made(new ZYLDlgFrame(this, "CreateNdBrDlgMainFrm", ZYLPpdCreateNdBrDlgFrameStyle));
  // Must be set before BuildBranchFrm, which fills the from combo out of this list.
  _nodeIds = _panel ? _panel->GetListOfAllNodes() : nullptr;
  // Starts insensitive; BuildNodeFrm may enable it again for a usable proposal, so this line has
  // to come first.
  SetOKSensitivity(ZYLDlgInsensitive);
  if (_type == NodeDialog) {
    CreateInfoFrm();
    BuildNodeFrm(iProposedId);
  } else if (_type == BranchDialog) {
    CreateInfoFrm();
    BuildBranchFrm();
  }
  // The name list counts from 1 and the rows from 0, so iNames[1] goes to row 0.
  if (_lstOfObjs)
    for (int i = 1; i <= iNames.Size(); ++i)
      _lstOfObjs->SetColumnItem(0, ZYLString(iNames[i].ConvertToChar()), i - 1, ZYLDlgInsert);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), ZYLCommandMethodOf(&ZYLPpdCreateNdBrDlg::SelOK), nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), ZYLCommandMethodOf(&ZYLPpdCreateNdBrDlg::SelCancel),
                           nullptr);
  // Closing the window counts as a cancel, so the subscriber is notified in that case too.
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), ZYLCommandMethodOf(&ZYLPpdCreateNdBrDlg::SelCancel),
                           nullptr);
  SetDefaultButton(ZYLPpdCreateNdBrDlgNoDefaultButton);
}

ZYLPpdCreateNdBrDlg::~ZYLPpdCreateNdBrDlg() {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdCreateNdBrDlg : Destructor\n");
  // Made records a frame before the children built in it, so walking backwards releases the
  // children before their frame.
  for (auto widget = _widgets.rbegin(); widget != _widgets.rend(); ++widget) (*widget)->Release();
}

const char* ZYLPpdCreateNdBrDlg::GetResourceFilename(int iLevel) const {
  // Level 0 or below names this dialog's own resources, a higher level those of the base class.
  return iLevel <= 0 ? "ZYLPpdCreateNdBrDlg" : ZYLFrmDialog::ClassName();
}

int ZYLPpdCreateNdBrDlg::GetDialogType() const { return _type == NodeDialog || _type == BranchDialog ? _type : -1; }

void ZYLPpdCreateNdBrDlg::CreateInfoFrm() {
  _warnInfoFrm = Made(new ZYLDlgFrame(_mainFrm, "WarnInfoFrm", ZYLPpdCreateNdBrDlgBoxStyle));
  _infoIconLbl = Made(new ZYLDlgLabel(_warnInfoFrm, "InfoIconLbl", 0));
  _infoIconLbl->SetTitle("I_PpdWarnNewNdBr");
  _infoLbl = Made(new ZYLDlgLabel(_warnInfoFrm, "InfoLbl", 0));
  _infoNdBrLbl = Made(new ZYLDlgLabel(_warnInfoFrm, "InfoZYLNdBrLbl", 0));
  // Spans both columns of row 0, above the object list (row 1, column 0) and the node or branch
  // frame (row 1, column 1).
  ZYLPpdCreateNdBrDlgPlace(_mainFrm, _warnInfoFrm, 0, 0, ZYLPpdCreateNdBrDlgAllSides, 2);
  ZYLPpdCreateNdBrDlgPlace(_warnInfoFrm, _infoIconLbl, 0, 0, ZYLPpdCreateNdBrDlgCell);
  ZYLPpdCreateNdBrDlgPlace(_warnInfoFrm, _infoLbl, 1, 0, ZYLPpdCreateNdBrDlgCell);
  ZYLPpdCreateNdBrDlgPlace(_warnInfoFrm, _infoNdBrLbl, 1, 1, ZYLPpdCreateNdBrDlgCell);
}

// iRow is the list's row inside its own frame, not in the main frame: 0 for a node, 2 for a
// branch. Without a panel the column title is empty.
void ZYLPpdCreateNdBrDlg::CreateAssociateFrm(int iRow) {
  _curCSOFrm = Made(new ZYLDlgFrame(_mainFrm, "CurCSOFrm", ZYLPpdCreateNdBrDlgBoxStyle));
  _lstOfObjs = Made(new ZYLDlgMultiList(_curCSOFrm, "LstOfObjs", 0, 1));
  _lstOfObjs->SetColumnTitles(
      {_panel ? ZYLString(_panel->GetMsgCatalogString("PowerDistUI_CSO_Column1").ConvertToChar()) : ZYLString()});
  ZYLPpdCreateNdBrDlgPlace(_mainFrm, _curCSOFrm, 0, 1, ZYLPpdCreateNdBrDlgAllSides);
  ZYLPpdCreateNdBrDlgPlace(_curCSOFrm, _lstOfObjs, 0, iRow, ZYLPpdCreateNdBrDlgCell);
}

void ZYLPpdCreateNdBrDlg::BuildNodeFrm(const ZYLUnicodeString& iProposedId) {
  ZYLPpdCreateNdBrDlgScope scope("BuildNodeFrm");
  _crNodeFrm = Made(new ZYLDlgFrame(_mainFrm, "CrNodeFrm", ZYLPpdCreateNdBrDlgSectionStyle));
  _nodeIdLbl = Made(new ZYLDlgLabel(_crNodeFrm, "NodeIdLbl", 0));
  _nodeIdEdt = Made(new ZYLDlgEditor(_crNodeFrm, "NodeIdEdt", 0));
  ZYLPpdCreateNdBrDlgPlace(_mainFrm, _crNodeFrm, 1, 1, ZYLPpdCreateNdBrDlgAllSides);
  ZYLPpdCreateNdBrDlgPlace(_crNodeFrm, _nodeIdLbl, 0, 0, ZYLPpdCreateNdBrDlgCell);
  ZYLPpdCreateNdBrDlgPlace(_crNodeFrm, _nodeIdEdt, 1, 0, ZYLPpdCreateNdBrDlgCell);
  CreateAssociateFrm(0);
  const int length = iProposedId.GetLengthInChar();
  // A proposal of 1 to 8 characters is taken as it stands. An empty one, or one of 9, is dropped
  // rather than shortened: the editor stays blank and OK insensitive until the user types.
  if (length >= 1 && length <= MaxNodeIdLength) {
    _nodeIdEdt->SetText(ZYLString(iProposedId.ConvertToChar()));
    _newNodeId = iProposedId;
    SetOKSensitivity(ZYLDlgSensitive);
  } else {
    SetOKSensitivity(ZYLDlgInsensitive);
    _newNodeId = ZYLUnicodeString();
  }
  // Subscribed after the proposal is written, so filling the editor does not run EditNodeId; that
  // is why _newNodeId and the OK state are set directly above.
  AddAnalyseNotificationCB(_nodeIdEdt, _nodeIdEdt->GetEditModifyNotification(),
                           ZYLCommandMethodOf(&ZYLPpdCreateNdBrDlg::EditNodeId), nullptr);
}

void ZYLPpdCreateNdBrDlg::BuildBranchFrm() {
  ZYLPpdCreateNdBrDlgScope scope("BuildBranchFrm");
  _crBranchFrm = Made(new ZYLDlgFrame(_mainFrm, "CrBranchFrm", ZYLPpdCreateNdBrDlgSectionStyle));
  _brFromIdLbl = Made(new ZYLDlgLabel(_crBranchFrm, "BrFromIdLbl", 0));
  _brFromIdCmb = Made(new ZYLDlgCombo(_crBranchFrm, "BrFromIdCmb", ZYLPpdCreateNdBrDlgComboStyle));
  _brToIdLbl = Made(new ZYLDlgLabel(_crBranchFrm, "BrToIdLbl", 0));
  _brToIdCmb = Made(new ZYLDlgCombo(_crBranchFrm, "BrToIdCmb", ZYLPpdCreateNdBrDlgComboStyle));
  ZYLPpdCreateNdBrDlgPlace(_mainFrm, _crBranchFrm, 1, 1, ZYLPpdCreateNdBrDlgAllSides);
  ZYLPpdCreateNdBrDlgPlace(_crBranchFrm, _brFromIdLbl, 0, 0, ZYLPpdCreateNdBrDlgCell);
  ZYLPpdCreateNdBrDlgPlace(_crBranchFrm, _brFromIdCmb, 1, 0, ZYLPpdCreateNdBrDlgCell);
  ZYLPpdCreateNdBrDlgPlace(_crBranchFrm, _brToIdLbl, 0, 1, ZYLPpdCreateNdBrDlgCell);
  ZYLPpdCreateNdBrDlgPlace(_crBranchFrm, _brToIdCmb, 1, 1, ZYLPpdCreateNdBrDlgCell);
  // Empty identifiers are left out, since an empty text means no selection in this dialog. A null
  // node list leaves the combo empty.
  for (int i = 1; _nodeIds && i <= _nodeIds->Size(); ++i)
    if (!(*_nodeIds)[i].IsEmpty()) _brFromIdCmb->SetLine(ZYLString((*_nodeIds)[i].ConvertToChar()), -1, ZYLDlgInsert);
  // The to nodes depend on the from node, so this combo stays closed until ChooseBrFromId has
  // filled it.
  _brToIdCmb->SetSensitivity(ZYLDlgInsensitive);
  CreateAssociateFrm(2);
  AddAnalyseNotificationCB(_brFromIdCmb, _brFromIdCmb->GetComboSelectNotification(),
                           ZYLCommandMethodOf(&ZYLPpdCreateNdBrDlg::ChooseBrFromId), nullptr);
  AddAnalyseNotificationCB(_brToIdCmb, _brToIdCmb->GetComboSelectNotification(),
                           ZYLCommandMethodOf(&ZYLPpdCreateNdBrDlg::ChooseBrToId), nullptr);
}

// Serves the branch type, where both ends are needed; the node type sets the OK state itself in
// BuildNodeFrm and EditNodeId.
void ZYLPpdCreateNdBrDlg::UpdateOKState() {
  SetOKSensitivity(!_fromId.IsEmpty() && !_toId.IsEmpty() ? ZYLDlgSensitive : ZYLDlgInsensitive);
}

void ZYLPpdCreateNdBrDlg::EditNodeId(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCreateNdBrDlgScope scope("EditNodeId");
  if (!_nodeIdEdt) return;
  ZYLUnicodeString text(_nodeIdEdt->GetText().CastToCharPtr());
  // The editor takes at most MaxNodeIdLength characters.
  if (text.GetLengthInChar() > MaxNodeIdLength) {
    // Keeps characters 0 to 7: "NODE12345" becomes "NODE1234".
    text = text.SubString(0, MaxNodeIdLength);
    _nodeIdEdt->SetText(ZYLString(text.ConvertToChar()));
  }
  // Without a panel duplicates cannot be looked up, so the stored identifier and the OK state stay
  // as they were.
  if (!_panel) return;
  if (_panel->DoesNodeExistAlready(text) != 0) {
    DisplayError(ZYLPpdCreateNdBrDlgWarning, "Duplicate Node Id: Specify another");
    // The stored identifier is emptied and OK disabled after SetText, so both hold even if that
    // call runs EditNodeId again for the blank text.
    _nodeIdEdt->SetText(ZYLString());
    _newNodeId = ZYLUnicodeString();
    SetOKSensitivity(ZYLDlgInsensitive);
  } else {
    SetOKSensitivity(ZYLDlgSensitive);
    _newNodeId = text;
  }
}

void ZYLPpdCreateNdBrDlg::ChooseBrFromId(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCreateNdBrDlgScope scope("ChooseBrFromId");
  const ZYLUnicodeString from = ZYLPpdCreateNdBrDlgSelected(_brFromIdCmb);
  if (!from.IsEmpty()) {
    _fromId = from;
    // The from node can be chosen only once: the to combo is filled for it below and is never
    // emptied, so a second choice would mix the candidates of two nodes.
    _brFromIdCmb->SetSensitivity(ZYLDlgInsensitive);
    // Candidates in the panel's order, each once (a hashed set beside the
    // list: the node list may be long).
    ZYLListValZYLUnicodeString candidates;
    std::unordered_set<std::string> offered;
    if (_brToIdCmb && _nodeIds && _panel)
      for (int i = 1; i <= _nodeIds->Size(); ++i) {
        const ZYLUnicodeString& id = (*_nodeIds)[i];
        // The set insertion comes last, so only identifiers that passed the other tests are
        // recorded. With from node N1, nodes N1, N2, N3, N3 and an existing branch "N1->N2", a
        // single N3 is offered.
        if (!id.IsEmpty() && !(id == _fromId) && _panel->DoesBranchExistAlready(_fromId + "->" + id) == 0 &&
            offered.insert(id.Std()).second)
          candidates.Append(id);
      }
    for (int i = 1; i <= candidates.Size(); ++i)
      _brToIdCmb->SetLine(ZYLString(candidates[i].ConvertToChar()), -1, ZYLDlgInsert);
    // With no candidate the to combo stays insensitive, so OK cannot become available; as the from
    // combo is locked by then, cancelling is the way out.
    if (candidates.Size() > 0 && _brToIdCmb->GetLineCount() > 0) _brToIdCmb->SetSensitivity(ZYLDlgSensitive);
  }
  UpdateOKState();
}

void ZYLPpdCreateNdBrDlg::ChooseBrToId(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCreateNdBrDlgScope scope("ChooseBrToId");
  const ZYLUnicodeString to = ZYLPpdCreateNdBrDlgSelected(_brToIdCmb);
  // This combo is not locked, so a later choice replaces the earlier one; an empty selection keeps
  // it.
  if (!to.IsEmpty()) _toId = to;
  UpdateOKState();
}

void ZYLPpdCreateNdBrDlg::SelOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCreateNdBrDlgScope scope("SelOK");
  // Hidden before the dispatch, because the subscriber may ask for the dialog's destruction while
  // handling the notification. Nothing after the dispatch uses the dialog's members; keep it so.
  SetVisibility(ZYLDlgHide);
  ZYLHandler<ZYLPpdNodeBrIdSpecified> specified = ZYLMake<ZYLPpdNodeBrIdSpecified>();
  GetCallbackManager()->DispatchCallbacks(specified.Get(), this);
}

// Empties the identifiers of both types before going through SelOK, so the subscriber gets the
// same notification as for OK and finds nothing to create. The trace shows the SelOK lines nested
// within these.
void ZYLPpdCreateNdBrDlg::SelCancel(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData) {
  ZYLPpdCreateNdBrDlgScope scope("SelCancel");
  _newNodeId = ZYLUnicodeString();
  _fromId = ZYLUnicodeString();
  _toId = ZYLUnicodeString();
  SelOK(iCommand, iNotification, iData);
}

int ZYLPpdCreateNdBrDlg::DisplayError(int iKind, const ZYLUnicodeString& iMessage) {
  ZYLPpdCreateNdBrDlgScope scope("DisplayError");
  const char* title = _type == NodeDialog ? "Create New Node" : _type == BranchDialog ? "Create New Branch" : nullptr;
  // A dialog of neither type has no title to show, so no box opens and 0 is returned.
  if (!title) return 0;
  ZYLHandler<ZYLPpdErrorHandler> handler = ZYLMake<ZYLPpdErrorHandler>();
  return handler->DisplayErrorPnl(iKind, iMessage, ZYLUnicodeString(title));
}
