// The dialog that names a new node (type 1: one identifier of at most 8
// characters, proposed by the opener) or a new branch (type 2: a from node
// and a to node chosen among the panel's nodes; the to nodes offered are
// those without a branch from the chosen from node yet). It lists the labels
// of the objects that will be linked. It creates nothing: OK and cancel hide
// it and send ZYLPpdNodeBrIdSpecified through its callback manager; cancel
// first empties the identifiers. The subscriber reads the type and the
// identifiers, removes its callbacks and asks for the delayed destruction.
//
// Lifetime: made under the father window of the creating tab; the node
// identifiers are the panel's list (not owned, may be null); the dialog
// releases the widgets it made. Failures: a duplicate node identifier is
// shown in a warning box; nothing raises.
#ifndef ZYLPpdCreateNdBrDlg_h
#define ZYLPpdCreateNdBrDlg_h

#include "ZYLDlgWidgets.h"
#include "ZYLFrmDialog.h"
#include "ZYLNotification.h"

#include <vector>

class ZYLPpdPanel;

class ZYLPpdNodeBrIdSpecified : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLPpdNodeBrIdSpecified() : ZYLNotification(0) {}
};

class ZYLPpdCreateNdBrDlg : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle DialogStyle = 0x1041e01;
  static constexpr int NodeDialog = 1;
  static constexpr int BranchDialog = 2;
  // The longest node identifier.
  static constexpr int MaxNodeIdLength = 8;

  ZYLPpdCreateNdBrDlg(ZYLDialog* iTab, ZYLPpdPanel* iPanel, int iType, const ZYLUnicodeString& iProposedId,
                      ZYLListValZYLUnicodeString iNames);
  ~ZYLPpdCreateNdBrDlg() override;
  ZYLPpdCreateNdBrDlg(const ZYLPpdCreateNdBrDlg&) = delete;
  ZYLPpdCreateNdBrDlg& operator=(const ZYLPpdCreateNdBrDlg&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;
  // 1 or 2, -1 for any other type.
  int GetDialogType() const;
  void GetNewNodeId(ZYLUnicodeString& oId) const { oId = _newNodeId; }
  void GetNewBranchId(ZYLUnicodeString& oFromId, ZYLUnicodeString& oToId) const {
    oFromId = _fromId;
    oToId = _toId;
  }

  void SelOK(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelCancel(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void EditNodeId(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ChooseBrFromId(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ChooseBrToId(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

  // Observation.
  ZYLDlgEditor* GetNodeEditor() const { return _nodeIdEdt; }
  ZYLDlgCombo* GetFromCombo() const { return _brFromIdCmb; }
  ZYLDlgCombo* GetToCombo() const { return _brToIdCmb; }
  ZYLDlgMultiList* GetObjectList() const { return _lstOfObjs; }

 private:
  void BuildNodeFrm(const ZYLUnicodeString& iProposedId);
  void BuildBranchFrm();
  void CreateAssociateFrm(int iRow);
  void CreateInfoFrm();
  int DisplayError(int iKind, const ZYLUnicodeString& iMessage);
  void UpdateOKState();
  template <class W>
  W* Made(W* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  }

  ZYLDlgFrame* _mainFrm = nullptr;
  ZYLDlgFrame* _crNodeFrm = nullptr;
  ZYLDlgLabel* _nodeIdLbl = nullptr;
  ZYLDlgEditor* _nodeIdEdt = nullptr;
  ZYLDlgFrame* _crBranchFrm = nullptr;
  ZYLDlgLabel* _brFromIdLbl = nullptr;
  ZYLDlgCombo* _brFromIdCmb = nullptr;
  ZYLDlgLabel* _brToIdLbl = nullptr;
  ZYLDlgCombo* _brToIdCmb = nullptr;
  ZYLDlgFrame* _curCSOFrm = nullptr;
  ZYLDlgMultiList* _lstOfObjs = nullptr;
  ZYLDlgFrame* _warnInfoFrm = nullptr;
  ZYLDlgLabel* _infoIconLbl = nullptr;
  ZYLDlgLabel* _infoLbl = nullptr;
  ZYLDlgLabel* _infoNdBrLbl = nullptr;
  ZYLUnicodeString _newNodeId;
  ZYLUnicodeString _fromId;
  ZYLUnicodeString _toId;
  ZYLListValZYLUnicodeString* _nodeIds = nullptr;
  ZYLPpdPanel* _panel = nullptr;
  int _type = 0;
  std::vector<ZYLDialog*> _widgets;
};

#endif
