// The navigator tab of the power distribution panel: how the network and
// the plant are linked. Its two lists name the nodes and branches (linked
// ones only, "X", unless "ShowAllCheck" is checked: then all, " " for
// unlinked); choosing one, or picking or selecting plant elements, fills the
// tree of its viewer: a node or branch with the elements linked to it, or an
// element with the nodes and branches it is linked to. A chosen branch also
// shows its total length (the conduit's length of its elements x 0.001, in
// the magnitude "LENGTH"). A context menu on a tree object reframes the 3D
// view, edits a node or branch in the suite, shows its results, unlinks its
// elements or deletes it. Leaving the tab hands the tree's roots back to the
// current selection.
//
// Lifetime: made on the panel's navigator page, it lives as long as the
// panel; it releases the widgets and the menu items it made and deletes a
// result dialog left open (its callbacks removed first). The project, the
// conduit, the panel and the editor are not the tab's. Failures: the
// project's input errors 1, 2 and 3 met by the menu and its callbacks show
// as warnings, other input errors are dropped, other errors go on; a search
// that finds nothing changes nothing. Without a current editor the tree and
// the selection are left alone.
#ifndef ZYLPpdNavigatorFrm_h
#define ZYLPpdNavigatorFrm_h

#include "ZYLApplicationFrame.h"
#include "ZYLDlgWidgets.h"
#include "ZYLIAECElement.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIPpdNavigate.h"
#include "ZYLPpdNodeBrData.h"

#include <vector>

class ZYLCkeUnitFrame;
class ZYLICkeMagnitude;
class ZYLPathElementAgent;
class ZYLPpdConduit;
class ZYLPpdNavigViewer;
class ZYLPpdPanel;
class ZYLPpdProject;
class ZYLPpdResultAnalyzerDlg;

ZYLDeclareListPtr(ZYLPpdNodeBrData);

class ZYLPpdNavigatorFrm : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle FrameStyle = 0x80001;
  static constexpr ZYLDlgStyle SectionStyle = 1;
  // The branch length: the conduit's total times this factor.
  static constexpr double LengthFactor = 0.001;
  // The result kind of the project's lists and of the result dialog.
  static constexpr int ResultKind = 1;

  explicit ZYLPpdNavigatorFrm(ZYLDialog* iParent);
  ~ZYLPpdNavigatorFrm() override;
  ZYLPpdNavigatorFrm(const ZYLPpdNavigatorFrm&) = delete;
  ZYLPpdNavigatorFrm& operator=(const ZYLPpdNavigatorFrm&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;

  // The tree from the current selection: each selected object standing for
  // a network navigation object becomes a root centred on itself.
  void ProcessCSO();
  // The object picked in the 3D view, shown as Refresh does.
  void UpdateNavigator(ZYLPathElementAgent* iAgent);
  // The tree's roots become the current selection; the tree is emptied.
  void ReturnObjsToCSO();
  void BldNavCtxMenu(ZYLPathElementAgent* iAgent);
  void DelNavCtxMenu();
  // Refills the node and branch lists from the panel's records (null: empty).
  void UpdateNodeBranchLists(ZYLListPtrZYLPpdNodeBrData* iData);

  // Callbacks.
  void SelNode(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelBranch(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ChooseShowAllChkBtn(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Reframe(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void EditNode(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void EditBranch(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void GetTextResult(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void UnLinkNode(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void UnLinkBranch(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void DelNode(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void DelBranch(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ReframeAll(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  // The result dialog's ZYLPpdResultAnalyzerDlgOK.
  void SelOK(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
             ZYLCallback iCallbackId);

  // Observation.
  ZYLDlgMultiList* GetNodeList() const { return _nodeList; }
  ZYLDlgMultiList* GetBranchList() const { return _branchList; }
  ZYLDlgCheckButton* GetShowAllCheck() const { return _showAllCheck; }
  ZYLCkeUnitFrame* GetLengthField() const { return _lengthField; }
  ZYLPpdNavigViewer* GetViewer() const { return _viewer; }
  ZYLPpdResultAnalyzerDlg* GetResultDialog() const { return _resultDialog; }
  const ZYLUnicodeString& GetCurrentId() const { return _currentId; }
  // The menu items built, in order (names with their titles).
  const std::vector<ZYLDialog*>& GetMenuItems() const { return _menuItems; }

 private:
  void BuildMenu(const ZYLIPpdNavigate_var& iObject);
  void Refresh(const ZYLIPpdNavigate_var& iObject);
  void CalcBranchLength();
  void ReframeRelatedObjects(const ZYLUnicodeString& iId);
  // The navigation object an agent's value stands for, or a null handler.
  static ZYLIPpdNavigate_var NavigateOf(ZYLPathElementAgent* iAgent);
  ZYLUnicodeString Text(const char* iKey);
  void SetLength(double iLength);
  // The menu's items: a push item bound to its callback, a separator.
  ZYLDlgPushItem* MenuItem(const char* iName, const ZYLUnicodeString& iTitle,
                           void (ZYLPpdNavigatorFrm::*iCallback)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData));
  void MenuSeparator(const char* iName);
  void Unlink(int iMode, bool iNode);
  template <class W>
  W* Made(W* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  }

  ZYLDlgFrame* _csoFrame = nullptr;
  ZYLDlgFrame* _navigateFrame = nullptr;
  ZYLDlgFrame* _nodeBranchFrame = nullptr;
  ZYLDlgFrame* _nodeFrame = nullptr;
  ZYLDlgFrame* _branchFrame = nullptr;
  ZYLDlgFrame* _lengthFrame = nullptr;
  ZYLDlgLabel* _nodeIcon = nullptr;
  ZYLDlgMultiList* _nodeList = nullptr;
  ZYLDlgLabel* _branchIcon = nullptr;
  ZYLDlgMultiList* _branchList = nullptr;
  ZYLDlgLabel* _lengthLabel = nullptr;
  ZYLCkeUnitFrame* _lengthField = nullptr;
  ZYLDlgCheckButton* _showAllCheck = nullptr;
  const ZYLICkeMagnitude* _lengthMagnitude = nullptr;
  ZYLPpdNavigViewer* _viewer = nullptr;
  ZYLPpdConduit* _conduit = nullptr;
  ZYLPpdProject* _project = nullptr;
  ZYLPpdPanel* _panel = nullptr;
  // Held, so that a window closed meanwhile leaves it valid.
  ZYLHandler<ZYLFrmEditor> _editor;
  ZYLINavigContainer_var _container;
  ZYLDlgContextualMenu* _menu = nullptr;
  // The items of the open context menu, in order; the first one is bound.
  std::vector<ZYLDialog*> _menuItems;
  ZYLCallback _firstItemCookie = 0;
  ZYLPpdResultAnalyzerDlg* _resultDialog = nullptr;
  ZYLUnicodeString _currentId;
  ZYLIAECElement_var _plantElement;
  ZYLListValZYLUnicodeString _resultNames;
  std::vector<ZYLDialog*> _widgets;
};

#endif
