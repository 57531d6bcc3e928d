// The power distribution analysis panel: the hub of the user interface. A
// dialog of the application frame with six tab pages (0 "ProjectTab",
// 1 "AssociateTab", 2 "NavigatorTab", 3 "AnalysisTab", 4 "ResultsTab",
// 5 "CablesTab"), each holding its tab frame. It owns the analysis project
// of the document current when it is built (none without a document), keeps
// the network's node and branch identifiers with their link status for the
// tabs, restores and saves the user's settings in the repository
// "EdsaProject" ("PrevTab", then each tab's own keys), hands the command's
// selections to the tabs and gives them the texts of the catalog
// "ZYLPowerDistUIMsgCatalog".
//
// Tabs: each tab is a class of its own, built on its page by the constructor
// and reached through the panel's forwarding operations. A tab that is
// missing (its class not part of this library yet, or its construction
// stopped by an error) is skipped by every forwarding operation.
//
// Lists: _pListOfAllNodes and _pListOfAllBranches keep the model's order;
// beside each the panel keeps a hashed index, so that the existence and link
// status look-ups are one probe (the first record of an identifier wins).
//
// Lifetime: the command owns the panel and releases it once; the panel
// releases the tab container, the pages and the tab frames it made, deletes
// its lists and its project, and never asks for its own delayed destruction
// while it is being destroyed. Failures: errors of the project are shown as
// the operation's table of input errors says (1 error, 2 warning); internal
// and other errors go on to the caller.
#ifndef ZYLPpdPanel_h
#define ZYLPpdPanel_h

#include "ZYLFrmDialog.h"
#include "ZYLIAECElement.h"
#include "ZYLIPpdNetwork.h"
#include "ZYLPpdIdIndex.h"
#include "ZYLPpdNodeBrData.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ZYLDocument;
class ZYLPathElementAgent;
class ZYLPpdProject;
class ZYLPpdProjFrm;
class ZYLPpdResultsFrm;
class ZYLPpdAssociateFrm;
class ZYLPpdNavigatorFrm;
class ZYLPpdAnalFrm;
class ZYLPpdCableFrm;
class ZYLSettingRepository;

ZYLDeclareListPtr(ZYLPpdNodeBrData);

class ZYLPpdPanel : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle PanelStyle = 0x1041800;
  static constexpr ZYLDlgStyle NotifyStyle = 0x4000200;
  // The pages, in their order in the tab container.
  enum Page : int { ProjectPage = 0, AssociatePage, NavigatorPage, AnalysisPage, ResultsPage, CablesPage, PageCount };
  // The list operations of ManageLists.
  static constexpr int ListsCreate = 1;
  static constexpr int ListsDelete = 2;
  // The unlink modes: unlink only, unlink and delete.
  static constexpr int UnlinkOnly = 1;
  static constexpr int UnlinkAndDelete = 2;

  // A panel of the current editor's document. Events of the panel go up to
  // iFather (the command), the frame's main window when null.
  explicit ZYLPpdPanel(ZYLCommand* iFather = nullptr);
  // A panel adopting a project made by the caller (null: none).
  explicit ZYLPpdPanel(std::unique_ptr<ZYLPpdProject> iProject, ZYLCommand* iFather = nullptr);
  ~ZYLPpdPanel() override;
  ZYLPpdPanel(const ZYLPpdPanel&) = delete;
  ZYLPpdPanel& operator=(const ZYLPpdPanel&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;

  // Settings: in at activation (then the node and branch lists and the
  // selection when there is a project), out at close.
  void LoadEDSASettings();
  void SaveEDSASettings();

  // The panel's project (not the caller's), null when it has none.
  ZYLPpdProject* GetProject();
  // Stores a non-null project pointer; the previous one is neither deleted
  // nor released, and the panel does not own the new one.
  void SetProject(ZYLPpdProject* iProject);
  ZYLDocument* GetDocument() const { return _document; }
  // The catalog text of the key, empty when the catalog or the key is missing.
  ZYLUnicodeString GetMsgCatalogString(const ZYLString& iKey);

  // Forwarding to the tabs (each skipped when its tab is missing).
  void ProcessSelect(ZYLPathElementAgent* iAgent);
  void ProcessCSO();
  void BldCtxMenu(ZYLPathElementAgent* iAgent);
  void DelCtxMenu();

  // The node and branch lists.
  void UpdateModelNodeBranchData();
  void UpdatePanelsWithNodeBranchInfo();
  static void SplitBranchId(const ZYLUnicodeString& iId, ZYLUnicodeString& oFromId, ZYLUnicodeString& oToId);
  // -1 without list, 1 when the identifier is in the list, else 0.
  int DoesNodeExistAlready(const ZYLUnicodeString& iId) const;
  int DoesBranchExistAlready(const ZYLUnicodeString& iId) const;
  // The panel's own lists (not copies); null before the first build.
  ZYLListValZYLUnicodeString* GetListOfAllNodes() const { return _pListOfAllNodes.get(); }
  ZYLListValZYLUnicodeString* GetListOfAllBranches() const { return _pListOfAllBranches.get(); }
  ZYLListPtrZYLPpdNodeBrData* GetListOfNodesBranches() const { return _mListOfNodesBranches.get(); }
  // The link status of the first record of the identifier; 0 without one.
  int IsNdBrAssociated(const ZYLUnicodeString& iId) const;

  // Mode 1 unlinks every 3D component; mode 2 also deletes the node or
  // branch; other modes do nothing.
  void UnLinkNode(int iMode, const ZYLUnicodeString& iId);
  void UnLinkBranch(int iMode, const ZYLUnicodeString& iId);
  void DeleteNode(const ZYLUnicodeString& iId);
  void DeleteBranch(const ZYLUnicodeString& iId);

  void SetCurrentElem(const ZYLIAECElement_var& iElement);
  ZYLIAECElement_var GetCurrentElem() const { return _currentElem; }
  // Selects the listed plant elements in the current editor.
  void LocateObjects(ZYLListValZYLIPpd3DComponent_var* iComponents);
  void ReBuildCSO(ZYLListValZYLBaseUnknown_var* iElements);

  // Selects a page from 1 to 5 (silently); DisableOtherTabs selects page 0.
  void GoToTabPage(int iPage);
  void DisableOtherTabs();
  void EnableOtherTabs() {}

  // Callbacks.
  void SelTab(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CloseCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

  // Observation.
  int GetCurrentTab() const { return _currentTab; }
  ZYLDlgTabContainer* GetTabContainer() const { return _tabContainer; }
  ZYLDlgTabPage* GetPage(int iPage) const;
  // The index of the selected page, -1 when none.
  int GetSelectedPageIndex() const;
  ZYLPpdProjFrm* GetProjectTab() const { return _projectTab; }
  ZYLPpdAssociateFrm* GetAssociateTab() const { return _associateTab; }
  ZYLPpdResultsFrm* GetResultsTab() const { return _resultsTab; }
  ZYLPpdNavigatorFrm* GetNavigatorTab() const { return _navigatorTab; }
  ZYLPpdCableFrm* GetCablesTab() const { return _cablesTab; }

  // The panel found above a dialog (its father window), or null.
  static ZYLPpdPanel* FindPanel(ZYLCommand* iDialog);

 private:
  void Build();
  void SelectPage(int iPage);
  void ManageLists(int iMode);
  void BuildLstOfNodes();
  void BuildLstOfBranches();
  void AppendRecord(int iKind, const ZYLUnicodeString& iId, int iStatus);

  ZYLDlgTabContainer* _tabContainer = nullptr;
  std::array<ZYLDlgTabPage*, PageCount> _pages{};
  ZYLPpdProjFrm* _projectTab = nullptr;
  ZYLPpdAssociateFrm* _associateTab = nullptr;
  ZYLPpdNavigatorFrm* _navigatorTab = nullptr;
  ZYLPpdAnalFrm* _analysisTab = nullptr;
  ZYLPpdResultsFrm* _resultsTab = nullptr;
  ZYLPpdCableFrm* _cablesTab = nullptr;
  ZYLIAECElement_var _currentElem;
  int _currentTab = 0;
  ZYLDocument* _document = nullptr;
  std::unique_ptr<ZYLPpdProject> _project;
  // A project handed in by SetProject (not owned); it replaces _project's.
  ZYLPpdProject* _lentProject = nullptr;
  std::unique_ptr<ZYLListValZYLUnicodeString> _pListOfAllNodes;
  std::unique_ptr<ZYLListValZYLUnicodeString> _pListOfAllBranches;
  std::unique_ptr<ZYLListPtrZYLPpdNodeBrData> _mListOfNodesBranches;
  // The hashed indexes beside the lists: identifiers of each list, and the
  // position (from 1) of the first record of each identifier. They are
  // built from their list on the first look-up after the lists were
  // rebuilt (most rebuilds are never looked up), see EnsureIndex.
  enum Index { NodeIndex = 1, BranchIndex = 2, RecordIndex = 4 };
  void EnsureIndex(Index iIndex) const;
  // The texts the indexes read: an identifier of the list, a record's.
  static std::function<std::string_view(int)> IdText(const ZYLListValZYLUnicodeString* iList);
  std::function<std::string_view(int)> RecordText() const;
  mutable ZYLPpdIdIndex _nodeIndex;
  mutable ZYLPpdIdIndex _branchIndex;
  mutable ZYLPpdIdIndex _recordIndex;
  // The indexes built (Index bits).
  mutable int _indexed = 0;
  // The dialog objects the panel made, released in the reverse order.
  std::vector<ZYLDialog*> _made;
};

#endif
