/*
 * Ties the pages of the power distribution dialog to one project and passes selections, context
 * menus and lists on to the tabs. Each rebuild of the model data reads nodes and branches from the
 * project into two identifier lists and one list of records, then hands the records to the
 * associate and navigator tabs. Lookups on these lists go through indexes built on first use.
 * Unlinking and deleting resolve an identifier in the project and act there, without touching the
 * lists. The tab last settled is remembered, so that a tab change still knows which page is being
 * left.
 */
#include "ZYLPpdPanel.h"

#include "ZYLApplicationFrame.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocument.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPpdAssociateFrm.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdAnalFrm.h"
#include "ZYLPpdCableFrm.h"
#include "ZYLPpdNavigatorFrm.h"
#include "ZYLPpdProjFrm.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdResultsFrm.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"
#include "ZYLSettingRepository.h"

ZYLImplementClassNoCreate(ZYLPpdPanel, ZYLFrmDialog, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr const char* ZYLPpdPanelRepository = "EdsaProject";
constexpr const char* ZYLPpdPanelPrevTab = "PrevTab";
constexpr const char* ZYLPpdPanelCatalog = "ZYLPowerDistUIMsgCatalog";
// Build reads this by page index, so the order must follow the page constants used to attach the
// tabs.
constexpr const char* ZYLPpdPanelPageNames[ZYLPpdPanel::PageCount] = {"ProjectTab",  "AssociateTab", "NavigatorTab",
                                                                      "AnalysisTab", "ResultsTab",   "CablesTab"};
constexpr int ZYLPpdPanelNoDefaultButton = 0;
constexpr int ZYLPpdPanelErrorKind = 1;
constexpr int ZYLPpdPanelWarningKind = 2;

using ZYLPpdPanelErr = ZYLPowerDistUtilsInputErr;

// Entry and exit lines of an operation on channel 2.
class ZYLPpdPanelScope {
 public:
  explicit ZYLPpdPanelScope(const char* iOperation) : _operation(iOperation) {
    ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdPanel : %s\n", _operation);
  }
  // Printed by the destructor, so an operation that returns early still gets its exit line.
  ~ZYLPpdPanelScope() { ZYLPpdUITrace(2).TraPrint(1, "<-- ZYLPpdPanel : %s\n", _operation); }
  ZYLPpdPanelScope(const ZYLPpdPanelScope&) = delete;
  ZYLPpdPanelScope& operator=(const ZYLPpdPanelScope&) = delete;

 private:
  // Only the pointer is kept, not the text; the callers pass string literals, which outlive the
  // scope.
  const char* _operation;
};
}  // namespace

// The project comes from the document of the current editor. With no editor, or a document of
// another class, the panel has no project of its own, yet the tabs are still built; GetProject
// then returns null until SetProject lends one.
ZYLPpdPanel::ZYLPpdPanel(ZYLCommand* iFather) : ZYLFrmDialog(iFather, "ZYLPpdPanel", PanelStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdPanel : Constructor\n");
  ZYLTry {
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    _document = editor ? dynamic_cast<ZYLDocument*>(editor->GetDocument()) : nullptr;
    if (_document) _project = std::make_unique<ZYLPpdProject>(_document);
  }
  // An input error while the project is made is shown and dropped here, so that Build below still
  // runs and the user gets a panel to work from.
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdPanelErr::InvalidInput, ZYLPpdPanelErrorKind}});
    e->Flush();
  }
  ZYLEndTry
  Build();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdPanel : Constructor\n");
}

// Takes ownership of a project made elsewhere; the current editor is not consulted. The project is
// in place before Build because the tabs ask for it while they are constructed.
ZYLPpdPanel::ZYLPpdPanel(std::unique_ptr<ZYLPpdProject> iProject, ZYLCommand* iFather)
    : ZYLFrmDialog(iFather, "ZYLPpdPanel", PanelStyle), _project(std::move(iProject)) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdPanel : Constructor\n");
  if (_project) _document = _project->GetDocument();
  Build();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdPanel : Constructor\n");
}

// Every widget is recorded in _made right after it is constructed, parent before child, so the
// destructor can release them in the opposite order, even when the build stopped halfway.
void ZYLPpdPanel::Build() {
  ZYLTry {
    _tabContainer = new ZYLDlgTabContainer(this, "TabContainer", 0);
    _made.push_back(_tabContainer);
    for (int page = 0; page < PageCount; ++page) {
      _pages[static_cast<size_t>(page)] = new ZYLDlgTabPage(_tabContainer, ZYLPpdPanelPageNames[page], 0);
      _made.push_back(_pages[static_cast<size_t>(page)]);
    }
    // The tabs in their order of construction; each asks the panel for the
    // project while it is built. The associate, navigator, analysis and
    // cables tabs join here, each on its page, as their classes come.
    _projectTab = new ZYLPpdProjFrm(_pages[ProjectPage]);
    _made.push_back(_projectTab);
    _associateTab = new ZYLPpdAssociateFrm(_pages[AssociatePage]);
    _made.push_back(_associateTab);
    _analysisTab = new ZYLPpdAnalFrm(_pages[AnalysisPage]);
    _made.push_back(_analysisTab);
    _navigatorTab = new ZYLPpdNavigatorFrm(_pages[NavigatorPage]);
    _made.push_back(_navigatorTab);
    _cablesTab = new ZYLPpdCableFrm(_pages[CablesPage]);
    _made.push_back(_cablesTab);
    _resultsTab = new ZYLPpdResultsFrm(_pages[ResultsPage]);
    _made.push_back(_resultsTab);
    AddAnalyseNotificationCB(_tabContainer, _tabContainer->GetTabSelectNotification(),
                             ZYLCommandMethodOf(&ZYLPpdPanel::SelTab), nullptr);
    SetDefaultButton(ZYLPpdPanelNoDefaultButton);
  }
  // A failure ends the build at that point: the tabs after it and the tab selection callback are
  // left out. This is why the other methods test a tab pointer before they use it.
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdPanelErr::InvalidInput, ZYLPpdPanelErrorKind}});
    e->Flush();
    SelectPage(ProjectPage);
  }
  ZYLEndTry
}

ZYLPpdPanel::~ZYLPpdPanel() {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdPanel : Destructor\n");
  // Frees the records as well as the lists; the list of pointers would not delete what it points
  // to.
  ManageLists(ListsDelete);
  // The owner is destroying the panel: no delayed destruction of itself.
  _project.reset();
  _currentElem = ZYLIAECElement_var();
  // Reverse order of construction: the tabs go before their pages, and the pages before the tab
  // container that holds them.
  for (auto made = _made.rbegin(); made != _made.rend(); ++made) (*made)->Release();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdPanel : Destructor\n");
}

// Level 0 or below names this class's own resources; a higher level gives the base dialog's class
// name.
const char* ZYLPpdPanel::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? "ZYLPpdPanel" : ZYLFrmDialog::ClassName();
}

// A lent project takes precedence over the panel's own. The result can be null, which is only
// traced, so each caller has to test it.
ZYLPpdProject* ZYLPpdPanel::GetProject() {
  ZYLPpdProject* project = _lentProject ? _lentProject : _project.get();
  if (!project) ZYLPpdUITrace(2).TraPrint(1, "NULL Project\n");
  return project;
}

// The lent project stays the lender's: the panel never deletes it. Null is ignored, so a call can
// replace a lent project with another but cannot withdraw it.
void ZYLPpdPanel::SetProject(ZYLPpdProject* iProject) {
  if (iProject) _lentProject = iProject;
}

// Turns any integer into a page or null, which lets SelectPage and GoToTabPage accept unchecked
// values such as a stored setting: -1 and PageCount both give null.
ZYLDlgTabPage* ZYLPpdPanel::GetPage(int iPage) const {
  return iPage >= 0 && iPage < PageCount ? _pages[static_cast<size_t>(iPage)] : nullptr;
}

// Finds the index by comparing page pointers. The result is -1 when there is no container or when
// its selected page is none of the panel's; pages that were not built are skipped, so a null
// selection cannot match one.
int ZYLPpdPanel::GetSelectedPageIndex() const {
  if (!_tabContainer) return -1;
  for (int page = 0; page < PageCount; ++page)
    if (_pages[static_cast<size_t>(page)] && _pages[static_cast<size_t>(page)] == _tabContainer->GetSelectedPage())
      return page;
  return -1;
}

void ZYLPpdPanel::SelectPage(int iPage) {
  if (_tabContainer && GetPage(iPage)) _tabContainer->SetSelectedPage(GetPage(iPage), 0);
}

// ---------------------------------------------------------------------------
// Settings.

void ZYLPpdPanel::LoadEDSASettings() {
  ZYLPpdPanelScope scope("LoadEDSASettings");
  ZYLTry {
    if (ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLPpdPanelRepository)) {
      int page = 0;
      // A read that returns less than 1 counts as no stored value and falls back to the first
      // page. A value outside the page range passes this line but is then ignored by SelectPage.
      if (repository->ReadSetting(ZYLPpdPanelPrevTab, &page) < 1) page = 0;
      SelectPage(page);
      if (_projectTab) _projectTab->GetMasterFilePath(repository);
      if (_cablesTab) {
        _cablesTab->LoadCableSettings(repository);
        // The panel's own ProcessCSO reaches only the associate and navigator tabs, so the cables
        // tab is given the selection here, and only if its page is the one showing.
        if (GetSelectedPageIndex() == CablesPage) _cablesTab->ProcessCSO();
      }
    } else {
      ZYLPpdUITrace(2).TraPrint(1, "EdsaProject Repository Not Found\n");
    }
    if (GetProject()) {
      // The lists are rebuilt before the selection is processed, so both tabs already hold the
      // current nodes and branches when they read it.
      UpdateModelNodeBranchData();
      ProcessCSO();
    }
  }
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdPanelErr::InvalidInput, ZYLPpdPanelErrorKind}});
    e->Flush();
  }
  ZYLEndTry
}

void ZYLPpdPanel::SaveEDSASettings() {
  ZYLPpdPanelScope scope("SaveEDSASettings");
  ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(ZYLPpdPanelRepository);
  if (!repository) {
    ZYLPpdUITrace(2).TraPrint(1, "Unable to save EdsaProject Repository \n");
    return;
  }
  // Stores the page recorded by SelTab rather than asking the container.
  repository->WriteSetting(ZYLPpdPanelPrevTab, &_currentTab);
  if (_projectTab) _projectTab->SaveProjectSettings(repository);
  if (_cablesTab) _cablesTab->SaveCableSettings(repository);
  // Comes last, after the panel and both tabs have written their values into the repository.
  repository->SaveRepository();
}

// An input error is shown to the user and turned into an empty text, so callers need no error
// handling for it but may receive an empty string.
ZYLUnicodeString ZYLPpdPanel::GetMsgCatalogString(const ZYLString& iKey) {
  ZYLUnicodeString text;
  ZYLTry {
    text = ZYLMsgCatalog::BuildMessage(ZYLPpdPanelCatalog, iKey.CastToCharPtr(), nullptr, 0, ZYLUnicodeString());
  }
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdPanelErr::InvalidInput, ZYLPpdPanelErrorKind},
                             {ZYLPpdPanelErr::UndefinedZYLEDSAPath, ZYLPpdPanelWarningKind},
                             {ZYLPpdPanelErr::UndefinedJobFile, ZYLPpdPanelWarningKind}});
    e->Flush();
    text = ZYLUnicodeString();
  }
  ZYLEndTry
  return text;
}

// ---------------------------------------------------------------------------
// Forwarding to the tabs. The associate and navigator tabs take the
// selection, the menus and the lists; each is tested before it is called.

void ZYLPpdPanel::ProcessSelect(ZYLPathElementAgent* iAgent) {
  // Both tabs follow the picked object whichever page is showing, unlike the context menu, which
  // depends on the page.
  ZYLPpdPanelScope scope("ProcessSelect");
  if (!iAgent || (!_associateTab && !_navigatorTab)) return;
  if (_associateTab) _associateTab->UpdateObjectList(iAgent);
  if (_navigatorTab) _navigatorTab->UpdateNavigator(iAgent);
}

void ZYLPpdPanel::ProcessCSO() {
  ZYLPpdPanelScope scope("ProcessCSO");
  if (!_associateTab && !_navigatorTab) return;
  if (_associateTab) _associateTab->ProcessCSO();
  if (_navigatorTab) _navigatorTab->ProcessCSO();
}

void ZYLPpdPanel::BldCtxMenu(ZYLPathElementAgent* iAgent) {
  ZYLPpdPanelScope scope("BldCtxMenu");
  // The menu belongs to the navigator's tree, so nothing is built while another page is selected.
  if (!iAgent || GetSelectedPageIndex() != NavigatorPage || !_navigatorTab) return;
  _navigatorTab->BldNavCtxMenu(iAgent);
}

void ZYLPpdPanel::DelCtxMenu() {
  ZYLPpdPanelScope scope("DelCtxMenu");
  if (GetSelectedPageIndex() != NavigatorPage || !_navigatorTab) return;
  _navigatorTab->DelNavCtxMenu();
}

void ZYLPpdPanel::UpdatePanelsWithNodeBranchInfo() {
  ZYLPpdPanelScope scope("UpdatePanelsWithNodeBranchInfo");
  if (!_associateTab && !_navigatorTab) return;
  // Both tabs receive the panel's own list, or null if there is none. The next
  // ManageLists(ListsDelete) frees the list and its records, so a tab must not hold on to either.
  if (_associateTab) _associateTab->UpdateNodeBranchLists(_mListOfNodesBranches.get());
  if (_navigatorTab) _navigatorTab->UpdateNodeBranchLists(_mListOfNodesBranches.get());
}

// ---------------------------------------------------------------------------
// Tab selection.

void ZYLPpdPanel::SelTab(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdPanelScope scope("SelTab");
  // The container has already moved to the new page here, while _currentTab still names the page
  // being left. The two are compared below, so _currentTab may be updated only at the end.
  int selected = GetSelectedPageIndex();
  ZYLTry {
    if (ZYLPpdProject* project = GetProject()) {
      const ZYLUnicodeString path = project->GetMasterFilePath();
      if (!path.IsEmpty()) {
        // Leaving the navigator for any page but the cables page hands its
        // tree's roots to the selection before the tabs read it (read first,
        // the navigator would rebuild its tree from the old selection and
        // hand that back instead).
        if (selected != CablesPage && _currentTab == NavigatorPage && _navigatorTab)
          _navigatorTab->ReturnObjsToCSO();
        // Reached only when the master file path is set; with a project but an empty path the page
        // changes and the tabs are left as they are.
        ProcessCSO();
        if (selected == CablesPage && _cablesTab) _cablesTab->ProcessCSO();
      }
    } else {
      // Without a project no other page can be kept: the project page is brought back and then
      // recorded as the current one, and a blocking message tells the user why.
      SelectPage(ProjectPage);
      selected = ProjectPage;
      auto* box = new ZYLDlgNotify(this, "ProjectError", NotifyStyle);
      box->DisplayBlocked("Define Valid EDSA Master File First", "Undefined EDSA Project File");
      box->RequestDelayedDestruction();
    }
    _currentTab = selected;
  }
  ZYLCatch(ZYLInputError, e) {
    // Read before Flush, since the error must not be used after it.
    const uint32_t id = e->GetId();
    ZYLPpdShowInputError(e, {{ZYLPpdPanelErr::InvalidInput, ZYLPpdPanelErrorKind},
                             {ZYLPpdPanelErr::UndefinedZYLEDSAPath, ZYLPpdPanelWarningKind},
                             {ZYLPpdPanelErr::UndefinedJobFile, ZYLPpdPanelWarningKind}});
    e->Flush();
    // These three errors concern the project's input or files, so the user is sent back to the
    // project page. After any other input error the chosen page stays and is recorded, so that the
    // next change still knows where it started.
    if (id == ZYLPpdPanelErr::InvalidInput || id == ZYLPpdPanelErr::UndefinedZYLEDSAPath || id == ZYLPpdPanelErr::UndefinedJobFile) {
      SelectPage(ProjectPage);
      _currentTab = ProjectPage;
    } else {
      _currentTab = selected;
    }
  }
  ZYLEndTry
}

void ZYLPpdPanel::CloseCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The panel is hidden at once but destroyed later: this runs in one of its own callbacks, and
  // deleting it now would pull the object from under the running method.
  SetVisibility(ZYLDlgHide);
  RequestDelayedDestruction();
}

// Starts at 1, so index 0 is refused here although GetPage accepts it. Other values without a page
// do nothing.
void ZYLPpdPanel::GoToTabPage(int iPage) {
  if (iPage >= 1 && GetPage(iPage)) SelectPage(iPage);
}

// Works by bringing the project page forward; it changes no state on the other pages.
void ZYLPpdPanel::DisableOtherTabs() { SelectPage(ProjectPage); }

// ---------------------------------------------------------------------------
// Node and branch lists.

void ZYLPpdPanel::ManageLists(int iMode) {
  // Safe to repeat, since missing lists are simply passed over. Modes other than ListsDelete and
  // ListsCreate do nothing.
  if (iMode == ListsDelete) {
    _pListOfAllNodes.reset();
    _pListOfAllBranches.reset();
    if (_mListOfNodesBranches)
      for (int i = _mListOfNodesBranches->Size(); i >= 1; --i) delete (*_mListOfNodesBranches)[i];
    _mListOfNodesBranches.reset();
    // An index holds positions in its list, so it has to go together with the list. Clearing the
    // bits makes EnsureIndex build it anew at the next lookup.
    if (_indexed & NodeIndex) _nodeIndex.Reset();
    if (_indexed & BranchIndex) _branchIndex.Reset();
    if (_indexed & RecordIndex) _recordIndex.Reset();
    _indexed = 0;
  } else if (iMode == ListsCreate) {
    // Creation keeps a list that already exists, contents included, and only traces it. To start
    // from empty lists, ListsDelete has to run first.
    if (_pListOfAllNodes)
      ZYLPpdUITrace(2).TraPrint(1, "_pListOfAllNodes Not NULL\n");
    else
      _pListOfAllNodes = std::make_unique<ZYLListValZYLUnicodeString>();
    if (_pListOfAllBranches)
      ZYLPpdUITrace(2).TraPrint(1, "_pListOfAllBranches Not NULL\n");
    else
      _pListOfAllBranches = std::make_unique<ZYLListValZYLUnicodeString>();
    if (_mListOfNodesBranches)
      ZYLPpdUITrace(2).TraPrint(1, "_mListOfNodesBranches Not NULL\n");
    else
      _mListOfNodesBranches = std::make_unique<ZYLListPtrZYLPpdNodeBrData>();
  }
}

void ZYLPpdPanel::UpdateModelNodeBranchData() {
  ZYLPpdPanelScope scope("UpdateModelNodeBranchData");
  // The order is fixed: delete so that old entries do not remain, create because the build methods
  // append to existing lists, then fill, and pass the result to the tabs last.
  ManageLists(ListsDelete);
  ManageLists(ListsCreate);
  BuildLstOfNodes();
  BuildLstOfBranches();
  UpdatePanelsWithNodeBranchInfo();
}

void ZYLPpdPanel::AppendRecord(int iKind, const ZYLUnicodeString& iId, int iStatus) {
  if (iId.IsEmpty() || !_mListOfNodesBranches) return;
  _mListOfNodesBranches->Append(new ZYLPpdNodeBrData(iKind, iId, iStatus));
  // The new record sits at position Size(), counted from 1. Before the first lookup there is no
  // index to maintain; EnsureIndex will pick the record up later.
  if (_indexed & RecordIndex) _recordIndex.Add(_mListOfNodesBranches->Size(), RecordText());
}

// Gives the index the text at a position, so that the index need not be handed a copy of the
// identifiers. The function holds the bare list pointer and its views point into the list, so it
// must not outlive the list.
std::function<std::string_view(int)> ZYLPpdPanel::IdText(const ZYLListValZYLUnicodeString* iList) {
  return [iList](int iPosition) { return std::string_view((*iList)[iPosition].Std()); };
}

std::function<std::string_view(int)> ZYLPpdPanel::RecordText() const {
  const ZYLListPtrZYLPpdNodeBrData* records = _mListOfNodesBranches.get();
  return [records](int iPosition) {
    const ZYLPpdNodeBrData* record = (*records)[iPosition];
    // A null record reads as an empty text; AppendRecord refuses empty identifiers, so no real
    // record has that text.
    return record ? std::string_view(record->GetId().Std()) : std::string_view();
  };
}

// Builds an index at the first lookup instead of at every rebuild of the lists. Callers check
// beforehand that the list exists.
void ZYLPpdPanel::EnsureIndex(Index iIndex) const {
  if (_indexed & iIndex) return;
  if (iIndex == NodeIndex && _pListOfAllNodes) {
    const auto text = IdText(_pListOfAllNodes.get());
    _nodeIndex.Reset(static_cast<size_t>(_pListOfAllNodes->Size()));
    for (int i = 1; i <= _pListOfAllNodes->Size(); ++i) _nodeIndex.Add(i, text);
  } else if (iIndex == BranchIndex && _pListOfAllBranches) {
    const auto text = IdText(_pListOfAllBranches.get());
    _branchIndex.Reset(static_cast<size_t>(_pListOfAllBranches->Size()));
    for (int i = 1; i <= _pListOfAllBranches->Size(); ++i) _branchIndex.Add(i, text);
  } else if (iIndex == RecordIndex && _mListOfNodesBranches) {
    const auto text = RecordText();
    _recordIndex.Reset(static_cast<size_t>(_mListOfNodesBranches->Size()));
    // The first record of an identifier wins.
    for (int i = 1; i <= _mListOfNodesBranches->Size(); ++i)
      if ((*_mListOfNodesBranches)[i]) _recordIndex.Add(i, text);
  }
  // The bit does more than prevent a second build: from here on the append methods add each new
  // entry to this index themselves.
  _indexed |= iIndex;
}

namespace {
// 1 when the component list exists and is not empty (the list is deleted).
int ZYLPpdPanelLinkStatus(ZYLListValZYLIPpd3DComponent_var* iComponents) {
  // Takes ownership of the list the caller passes, so it is freed on return, whether empty or not.
  std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components(iComponents);
  return components && components->Size() > 0 ? 1 : 0;
}
}  // namespace

// Appends to lists that ManageLists(ListsCreate) must have made. Null nodes and nodes without an
// identifier are left out of both the identifier list and the records, so list positions need not
// match those in the project's list.
void ZYLPpdPanel::BuildLstOfNodes() {
  ZYLPpdProject* project = GetProject();
  if (!project) return;
  std::unique_ptr<ZYLListValZYLIPpdNode_var> nodes(project->GetLstOfNodes());
  if (!nodes) return;
  ZYLPpdReserveList(_pListOfAllNodes.get(), nodes->Size(), nodes->Size());
  for (int i = 1; i <= nodes->Size(); ++i) {
    const ZYLIPpdNode_var& node = (*nodes)[i];
    if (!node) continue;
    const ZYLUnicodeString id = node->GetId();
    if (id.IsEmpty()) continue;
    _pListOfAllNodes->Append(id);
    // Must follow the append, because the index is given the new last position and reads the text
    // there.
    if (_indexed & NodeIndex) _nodeIndex.Add(_pListOfAllNodes->Size(), IdText(_pListOfAllNodes.get()));
    AppendRecord(ZYLPpdNodeBrData::KindNode, id, ZYLPpdPanelLinkStatus(node->List3DComponents()));
  }
}

void ZYLPpdPanel::BuildLstOfBranches() {
  ZYLPpdProject* project = GetProject();
  if (!project) return;
  std::unique_ptr<ZYLListValZYLIPpdBranch_var> branches(project->GetLstOfBranches());
  if (!branches) return;
  ZYLPpdReserveList(_pListOfAllBranches.get(), branches->Size(), branches->Size());
  for (int i = 1; i <= branches->Size(); ++i) {
    const ZYLIPpdBranch_var& branch = (*branches)[i];
    if (!branch) continue;
    const ZYLUnicodeString from = branch->GetFromId();
    const ZYLUnicodeString to = branch->GetToId();
    // A branch is identified by both its ends; with one missing, the combined identifier could not
    // be split back into two for the search in UnLinkBranch.
    if (from.IsEmpty() || to.IsEmpty()) continue;
    // For example, ends "N1" and "N2" give "N1->N2". Direction counts: "N2->N1" is a different
    // identifier in the lists and lookups.
    const ZYLUnicodeString id = from + "->" + to;
    _pListOfAllBranches->Append(id);
    if (_indexed & BranchIndex) _branchIndex.Add(_pListOfAllBranches->Size(), IdText(_pListOfAllBranches.get()));
    AppendRecord(ZYLPpdNodeBrData::KindBranch, id, ZYLPpdPanelLinkStatus(branch->List3DComponents()));
  }
}

void ZYLPpdPanel::SplitBranchId(const ZYLUnicodeString& iId, ZYLUnicodeString& oFromId, ZYLUnicodeString& oToId) {
  ZYLPpdProject::SplitBranchId(iId, oFromId, oToId);
}

// Three answers: 1 when listed, 0 when not, -1 when there is no list to search. A plain truth test
// would take -1 for a hit, so compare with 1.
int ZYLPpdPanel::DoesNodeExistAlready(const ZYLUnicodeString& iId) const {
  if (!_pListOfAllNodes) return -1;
  EnsureIndex(NodeIndex);
  return _nodeIndex.Find(iId.Std(), IdText(_pListOfAllNodes.get())) ? 1 : 0;
}

// Same answers as DoesNodeExistAlready; the identifier must have the "from->to" form that
// BuildLstOfBranches writes.
int ZYLPpdPanel::DoesBranchExistAlready(const ZYLUnicodeString& iId) const {
  if (!_pListOfAllBranches) return -1;
  EnsureIndex(BranchIndex);
  return _branchIndex.Find(iId.Std(), IdText(_pListOfAllBranches.get())) ? 1 : 0;
}

// Answers 0 both for an identifier that is unknown and for one that is known but not linked. Nodes
// and branches share the record list, so either kind of identifier will do.
int ZYLPpdPanel::IsNdBrAssociated(const ZYLUnicodeString& iId) const {
  if (iId.IsEmpty() || !_mListOfNodesBranches) return 0;
  EnsureIndex(RecordIndex);
  const int found = _recordIndex.Find(iId.Std(), RecordText());
  // Positions start at 1, which leaves 0 free to mean not found.
  return found == 0 ? 0 : (*_mListOfNodesBranches)[found]->GetAssocStatus();
}

// ---------------------------------------------------------------------------
// Unlinking and deleting.

void ZYLPpdPanel::UnLinkNode(int iMode, const ZYLUnicodeString& iId) {
  ZYLPpdPanelScope scope("UnLinkNode");
  ZYLPpdProject* project = GetProject();
  // Any other mode, an empty identifier or a missing project ends the call before anything is
  // changed.
  if ((iMode != UnlinkOnly && iMode != UnlinkAndDelete) || iId.IsEmpty() || !project) return;
  const ZYLIPpdNode_var node = project->SearchForNodeId(iId);
  if (node) {
    std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components(node->List3DComponents());
    for (int i = 1; components && i <= components->Size(); ++i) {
      // Only a component that is also a plant element is unlinked; the element itself serves
      // purely as that test.
      const ZYLIAECElement_var element((*components)[i].Get());
      const ZYLIPpd3DComponent_var component((*components)[i].Get());
      if (element && component) project->UnLinkNode(component, node);
    }
  }
  // Runs even if the node had no components. The panel's lists are not refreshed here, so
  // DoesNodeExistAlready goes on answering from the old ones until UpdateModelNodeBranchData is
  // called.
  if (iMode == UnlinkAndDelete) DeleteNode(iId);
}

void ZYLPpdPanel::DeleteNode(const ZYLUnicodeString& iId) {
  ZYLPpdProject* project = GetProject();
  if (iId.IsEmpty() || !project) return;
  // Searches by identifier again, so it also works when called on its own; an identifier the
  // project does not find is ignored.
  if (const ZYLIPpdNode_var node = project->SearchForNodeId(iId)) project->DeleteNode(node);
}

void ZYLPpdPanel::UnLinkBranch(int iMode, const ZYLUnicodeString& iId) {
  ZYLPpdPanelScope scope("UnLinkBranch");
  ZYLPpdProject* project = GetProject();
  if ((iMode != UnlinkOnly && iMode != UnlinkAndDelete) || iId.IsEmpty() || !project) return;
  ZYLUnicodeString from, to;
  SplitBranchId(iId, from, to);
  // Both ends are needed for the search. An identifier that does not split in two ends the call
  // here, before the deletion as well.
  if (from.IsEmpty() || to.IsEmpty()) return;
  const ZYLIPpdBranch_var branch = project->SearchForBranchId(from, to);
  if (branch) {
    std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components(branch->List3DComponents());
    for (int i = 1; components && i <= components->Size(); ++i) {
      const ZYLIAECElement_var element((*components)[i].Get());
      const ZYLIPpd3DComponent_var component((*components)[i].Get());
      if (element && component) project->UnLinkBranch(component, branch);
    }
  }
  // As with nodes, the branch goes only after its components have been unlinked, and the panel's
  // lists stay as they were.
  if (iMode == UnlinkAndDelete) DeleteBranch(iId);
}

void ZYLPpdPanel::DeleteBranch(const ZYLUnicodeString& iId) {
  ZYLPpdProject* project = GetProject();
  if (iId.IsEmpty() || !project) return;
  ZYLUnicodeString from, to;
  SplitBranchId(iId, from, to);
  if (from.IsEmpty() || to.IsEmpty()) return;
  if (const ZYLIPpdBranch_var branch = project->SearchForBranchId(from, to)) project->DeleteBranch(branch);
}

// ---------------------------------------------------------------------------
// Selection in the editor.

void ZYLPpdPanel::SetCurrentElem(const ZYLIAECElement_var& iElement) {
  if (!iElement) ZYLPpdUITrace(2).TraPrint(1, "Empty current element\n");
  _currentElem = iElement;
}

// The component list stays the caller's and is not deleted here, unlike the lists the unlink
// methods take from the project.
void ZYLPpdPanel::LocateObjects(ZYLListValZYLIPpd3DComponent_var* iComponents) {
  if (!iComponents) return;
  auto elements = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  for (int i = 1; i <= iComponents->Size(); ++i)
    if (const ZYLIAECElement_var element((*iComponents)[i].Get()); element)
      elements->Append(ZYLBaseUnknown_var(element.Get()));
  // ReBuildCSO empties the selection before filling it, so with no plant element to show it is not
  // called and the user's selection survives.
  if (elements->Size() > 0) ReBuildCSO(elements.get());
}

void ZYLPpdPanel::ReBuildCSO(ZYLListValZYLBaseUnknown_var* iElements) {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  // Everything is checked before the selection is emptied, so a call that cannot go through leaves
  // it intact.
  if (!editor || !iElements || !editor->GetCSO()) return;
  ZYLCSO* cso = editor->GetCSO();
  cso->Empty();
  // Entries that are not plant elements are skipped. An empty list, or one with no plant element,
  // therefore leaves the selection empty.
  for (int i = 1; i <= iElements->Size(); ++i)
    if (const ZYLIAECElement_var element((*iElements)[i].Get()); element)
      cso->AddElement((*iElements)[i].Get());
  // Last, so that the associate and navigator tabs read the finished selection.
  ProcessCSO();
}

// Walks up the chain of fathers, starting with the given dialog itself, so a tab or a dialog
// opened from one can pass itself. Null in, or a chain without a panel, gives null. Tabs under
// construction can be found a panel too, since Build runs in the constructor's body, when the
// object already counts as a ZYLPpdPanel.
ZYLPpdPanel* ZYLPpdPanel::FindPanel(ZYLCommand* iDialog) {
  for (ZYLCommand* father = iDialog; father; father = father->GetFather())
    if (auto* panel = dynamic_cast<ZYLPpdPanel*>(father)) return panel;
  return nullptr;
}
