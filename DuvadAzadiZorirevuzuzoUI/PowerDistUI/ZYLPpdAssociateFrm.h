// The associate tab of the power distribution panel: links the plant
// elements of the current selection to a node or a branch of the network
// chosen in its lists, or to a node or branch it creates through the new
// node and branch dialog. Its lists show the panel's nodes and branches
// ("X" linked, " " not; linked ones only with "ShowAllCheck" checked) and
// the labelled elements of the selection.
//
// Rows of the object list: only elements with a label have a row; each row
// keeps the element it shows, so that linking takes the element of the row
// chosen whatever unlabelled elements the selection also holds.
//
// Lifetime: made on the panel's associate page; it releases the widgets it
// made and deletes a dialog left open (its callbacks removed first). The
// project and the panel are not the tab's. Failures: the project's input
// errors while linking are shown in message boxes (error or warning as the
// identifier says) and the next element is linked as usual; internal errors
// of other identifiers and other errors go on to the caller.
#ifndef ZYLPpdAssociateFrm_h
#define ZYLPpdAssociateFrm_h

#include "ZYLAECBConverter.h"
#include "ZYLDlgWidgets.h"
#include "ZYLIAECElement.h"
#include "ZYLPpdNodeBrData.h"

#include <unordered_set>
#include <vector>

class ZYLPathElementAgent;
class ZYLPpdCreateNdBrDlg;
class ZYLPpdPanel;
class ZYLPpdProject;

ZYLDeclareListPtr(ZYLPpdNodeBrData);

class ZYLPpdAssociateFrm : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle FrameStyle = 0x80001;
  static constexpr ZYLDlgStyle SectionStyle = 1;
  static constexpr ZYLDlgStyle MultiSelectStyle = 0x40000;
  // The longest node identifier a label may propose.
  static constexpr int MaxNodeIdLength = 8;

  explicit ZYLPpdAssociateFrm(ZYLDialog* iParent);
  ~ZYLPpdAssociateFrm() override;
  ZYLPpdAssociateFrm(const ZYLPpdAssociateFrm&) = delete;
  ZYLPpdAssociateFrm& operator=(const ZYLPpdAssociateFrm&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;

  // A pick in the 3D view: the picked element becomes the selection, which
  // is read again; 1 when the object list then has lines.
  int UpdateObjectList(ZYLPathElementAgent* iAgent);
  void ProcessCSO();
  void EnableCreateButtons();
  void AddElemToLstOfSelObj(const ZYLIAECElement_var& iElement);
  // Refills the node and branch lists from the panel's records (null: empty).
  void UpdateNodeBranchLists(ZYLListPtrZYLPpdNodeBrData* iData);

  // Callbacks.
  void ChooseShowAllChkBtn(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CreateNewNodeAssoc(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelNode(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CreateNewBranchAssoc(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelBranch(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelObjects(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelAllObjects(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void DeSelectAllObjects(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Associate(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  // The dialog's ZYLPpdNodeBrIdSpecified (OK and cancel).
  void GetAutoNodeBranchId(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                           ZYLCallback iCallbackId);

  // Observation.
  ZYLDlgMultiList* GetNodeList() const { return _nodeList; }
  ZYLDlgMultiList* GetBranchList() const { return _branchList; }
  ZYLDlgMultiList* GetObjectList() const { return _lstOfSelObj; }
  ZYLDlgCheckButton* GetShowAllCheck() const { return _showAllCheck; }
  ZYLDlgPushButton* GetNewNodeButton() const { return _createNewNode; }
  ZYLDlgPushButton* GetNewBranchButton() const { return _createNewBranch; }
  ZYLDlgPushButton* GetLinkButton() const { return _linkObjBtn; }
  ZYLDlgPushButton* GetSelectAllButton() const { return _selAllObjsBtn; }
  ZYLDlgPushButton* GetDeselectAllButton() const { return _deSelObjsBtn; }
  ZYLPpdCreateNdBrDlg* GetOpenDialog() const { return _dialog; }
  const ZYLUnicodeString& GetProposedNodeId() const { return _proposedNodeId; }

 private:
  int DisplayError(int iKind, const ZYLUnicodeString& iMessage);
  void EnableNewNodeButton(const ZYLUnicodeString& iId);
  // The element shown in row iRow of the object list, or a null handler.
  ZYLIAECElement_var GetElementFromCSO(int iRow);
  // The elements already linked to the node and to the branch of one link
  // call, each read once from the feature's component list on first need
  // and kept up to date by the links made, so that refusing a duplicate
  // costs one look-up per element.
  struct LinkedElements {
    std::unordered_set<const ZYLBaseUnknown*> _node;
    std::unordered_set<const ZYLBaseUnknown*> _branch;
    bool _nodeRead = false;
    bool _branchRead = false;
  };
  // ioLinked: the sets of the current call (null: the component list is
  // walked for this element alone).
  int AttachNdBrInfo(const ZYLIAECElement_var& iElement, const ZYLUnicodeString& iNodeId,
                     const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId,
                     LinkedElements* ioLinked = nullptr);
  int DoesNewNodeIdExist(const ZYLUnicodeString& iId);
  void DeleteNewNdBrDlg();
  void EnableAssociateFrame();
  void DisableAssociateFrame();
  ZYLListValZYLUnicodeString BuildNamesOfObjects();
  ZYLUnicodeString Text(const char* iKey);
  void OpenDialog(int iType, const char* iTitleKey);
  // The plant elements of the current selection (may be null).
  ZYLListValZYLBaseUnknown_var* ElementsInCSO();
  template <class W>
  W* Made(W* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  }

  ZYLDlgFrame* _cr8AssocFrm = nullptr;
  ZYLDlgLabel* _associateIcon = nullptr;
  ZYLDlgFrame* _nodeBranchFrm = nullptr;
  ZYLDlgFrame* _selObjFrm = nullptr;
  ZYLDlgFrame* _nodeFrm = nullptr;
  ZYLDlgSeparator* _separator = nullptr;
  ZYLDlgFrame* _branchFrm = nullptr;
  ZYLDlgCheckButton* _showAllCheck = nullptr;
  ZYLDlgMultiList* _lstOfSelObj = nullptr;
  ZYLDlgLabel* _selObjsLbl = nullptr;
  ZYLDlgFrame* _selObjCntrlFrm = nullptr;
  ZYLDlgPushButton* _selAllObjsBtn = nullptr;
  ZYLDlgPushButton* _deSelObjsBtn = nullptr;
  ZYLDlgLabel* _assocLbl = nullptr;
  ZYLDlgPushButton* _linkObjBtn = nullptr;
  ZYLDlgLabel* _nodeIconLbl = nullptr;
  ZYLDlgMultiList* _nodeList = nullptr;
  ZYLDlgFrame* _nodeOperFrm = nullptr;
  ZYLDlgLabel* _createNewNodeLbl = nullptr;
  ZYLDlgPushButton* _createNewNode = nullptr;
  ZYLDlgLabel* _branchIconLbl = nullptr;
  ZYLDlgMultiList* _branchList = nullptr;
  ZYLDlgFrame* _branchOperFrm = nullptr;
  ZYLDlgLabel* _createNewBranchLbl = nullptr;
  ZYLDlgPushButton* _createNewBranch = nullptr;
  ZYLPpdPanel* _panel = nullptr;
  ZYLPpdProject* _project = nullptr;
  ZYLAECBConverter _converter;
  ZYLPpdCreateNdBrDlg* _dialog = nullptr;
  ZYLUnicodeString _proposedNodeId;
  ZYLListValZYLUnicodeString _namesOfObjects;
  // The element of each row of the object list, row by row.
  std::vector<ZYLIAECElement_var> _rowElements;
  std::vector<ZYLDialog*> _widgets;
};

#endif
