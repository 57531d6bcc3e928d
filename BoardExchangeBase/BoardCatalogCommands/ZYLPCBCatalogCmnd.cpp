/*
 * Runs a state chart that turns a file picked by the user into a view of a catalog's first
 * chapter. BuildGraph makes the boxes, agents and transitions; the other methods are their
 * conditions and actions and hand results on through members. cb_OK_Activation leaves the path in
 * _catalogPath, cb_OpenTab loads that document into _catalog and builds _view, and CancelTab hides
 * the view as the command ends. The three table agents sit in the chart from the start but are
 * tied to the view only once cb_OpenTab has made it.
 */
#include "ZYLPCBCatalogCmnd.h"
#include "ZYLPCBCommandSupport.h"

#include "ZYLPCBCatalogView.h"
#include "ZYLPCBOpenCatalog.h"
#include "ZYLPcbCatalog.h"
#include "ZYLPcbImportTrace.h"

#include "ZYLBoardServices.h"
#include "ZYLCatalogDocument.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocument.h"
#include "ZYLICatalogInterfaces.h"
#include "ZYLIDocumentInterfaces.h"

#include <cstdio>
#include <memory>

ZYLImplementClass(ZYLPCBCatalogCmnd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

ZYLBaseUnknown* fctCreateZYLPCBCatalogCmnd() { return new (std::nothrow) ZYLPCBCatalogCmnd; }
ZYLRegisterCreator(ZYLPCBCatalogCmnd);

namespace {

constexpr ZYLDlgStyle kWarningStyle = 0x8100200;

}  // namespace

ZYLPCBCatalogCmnd::ZYLPCBCatalogCmnd() : ZYLStateCommand("ZYLPCBCatalogCmnd", 0, ZYLCommandModeExclusive) {
  SetRepeatMode(0);
}

ZYLPCBCatalogCmnd::~ZYLPCBCatalogCmnd() {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogCmnd::~ZYLPCBCatalogCmnd");
  ZYLPcbDestroyLater(_warning);
  ZYLPcbDestroyLater(_fileBox);
  for (ZYLDialogAgent** agent :
       {&_openBox, &_closeBox, &_cancelBox, &_openWarningBox, &_cancelTable, &_closeTable, &_okTable})
    ZYLPcbDestroyLater(*agent);
  // A view the user did not close (OK) goes with the command; its catalog
  // document stays in the session.
  if (_view) {
    // A view already closed is not asked again; in both cases the reference taken in cb_OpenTab is
    // given back.
    if (!_view->IsClosed()) _view->RequestDelayedDestruction();
    _view->Release();
    _view = nullptr;
  }
  ZYLPcbImportTrace(2, "<- ZYLPCBCatalogCmnd::~ZYLPCBCatalogCmnd");
}

void ZYLPCBCatalogCmnd::BuildGraph() {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogCmnd::BuildGraph");
  _warning = new ZYLDlgNotify(ZYLPCBMainWindow(), "Error", kWarningStyle);
  _warning->SetTitle(BuildMessZYLUni("Warning.title", ZYLPcbCatalogMessages).Std());
  _warning->SetText(BuildMessZYLUni("ERR_OUV0", ZYLPcbCatalogMessages).Std());
  // Kept hidden until cb_Error_Activation shows it.
  _warning->SetVisibility(ZYLDlgHide);
  _fileBox = new ZYLPCBOpenCatalog;

  auto agent = [](const char* iName) { return new ZYLDialogAgent(iName, ZYLPcbPanelAgentBehavior, ZYLPcbPanelAgentMode); };
  _openBox = agent("OpenBOX");
  _closeBox = agent("CloseBOX");
  _cancelBox = agent("CancelBOX");
  _openWarningBox = agent("OpenWarningBOX");
  _cancelTable = agent("CancelTable");
  _closeTable = agent("CloseTable");
  _okTable = agent("OkTable");
  _openBox->AcceptOnNotify(_fileBox, _fileBox->GetFileOKNotification());
  _cancelBox->AcceptOnNotify(_fileBox, _fileBox->GetDiaCANCELNotification());
  _closeBox->AcceptOnNotify(_fileBox, _fileBox->GetWindCloseNotification());
  _openWarningBox->AcceptOnNotify(_warning, _warning->GetNfyOKNotification());

  ZYLDialogState* open = GetInitialState("Open");
  open->AddDialogAgent(_openBox);
  open->AddDialogAgent(_cancelBox);
  open->AddDialogAgent(_closeBox);
  ZYLDialogState* openPanel = AddDialogState("OpenPanel");
  ZYLDialogState* closePanel = AddDialogState("ClosePanel");
  // These agents have nothing to listen to yet, since the view does not exist; cb_OpenTab connects
  // them.
  closePanel->AddDialogAgent(_okTable);
  closePanel->AddDialogAgent(_cancelTable);
  closePanel->AddDialogAgent(_closeTable);
  ZYLDialogState* badName = AddDialogState("BadName");
  badName->AddDialogAgent(_openWarningBox);

  // The same test, negated here and plain in the transition to OpenPanel, splits OK into two
  // exclusive ways. It may run more than once for one click, so it has to give the same answer and
  // leave nothing behind but the path.
  AddTransition(open, badName,
                AndCondition(IsOutputSetCondition(_openBox), NotCondition(&ZYLPCBCatalogCmnd::cb_OK_Activation)),
                Action(&ZYLPCBCatalogCmnd::cb_Error_Activation));
  AddTransition(badName, open, IsOutputSetCondition(_openWarningBox), Action(&ZYLPCBCatalogCmnd::cb_Error2_Activation));
  AddTransition(open, openPanel,
                AndCondition(IsOutputSetCondition(_openBox), Condition(&ZYLPCBCatalogCmnd::cb_OK_Activation)));
  // No condition: the catalog is opened as soon as OpenPanel is entered, and ClosePanel then waits
  // for one of the table agents.
  AddTransition(openPanel, closePanel, nullptr, Action(&ZYLPCBCatalogCmnd::cb_OpenTab));
  AddTransition(closePanel, nullptr, IsOutputSetCondition(_cancelTable), Action(&ZYLPCBCatalogCmnd::CancelTab));
  AddTransition(closePanel, nullptr, IsOutputSetCondition(_closeTable), Action(&ZYLPCBCatalogCmnd::CancelTab));
  AddTransition(closePanel, nullptr, IsOutputSetCondition(_okTable), Action(&ZYLPCBCatalogCmnd::CancelTab));
  AddTransition(open, nullptr, IsOutputSetCondition(_cancelBox), Action(&ZYLPCBCatalogCmnd::cb_Cancel_Activation));
  AddTransition(open, nullptr, IsOutputSetCondition(_closeBox), Action(&ZYLPCBCatalogCmnd::cb_Cancel_Activation));
  ZYLPcbImportTrace(2, "<- ZYLPCBCatalogCmnd::BuildGraph");
}

// Answers 1 when the selected file can be opened for reading, so a file that exists but is
// unreadable goes to BadName as a missing one does. The path is stored before the test, and
// cb_OpenTab relies on it.
ZYLBoolean ZYLPCBCatalogCmnd::cb_OK_Activation(void*) {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogCmnd::cb_OK_Activation");
  const std::string selection = _fileBox ? _fileBox->GetSelection().CastToCharPtr() : "";
  ZYLPcbImportTrace(0, "selection " + selection);
  _catalogPath = ZYLPcbCatalogSelectionPath(selection);
  std::FILE* file = std::fopen(_catalogPath.c_str(), "r");
  if (!file) {
    ZYLPcbImportTrace(0, "le fichier n'existe pas " + _catalogPath);
    return 0;
  }
  std::fclose(file);
  ZYLPcbImportTrace(0, "catalog found " + _catalogPath);
  return 1;
}

ZYLBoolean ZYLPCBCatalogCmnd::cb_Error_Activation(void*) {
  if (_fileBox) _fileBox->SetVisibility(ZYLDlgHide);
  if (_warning) _warning->SetVisibility(ZYLDlgShow);
  return 1;
}

ZYLBoolean ZYLPCBCatalogCmnd::cb_Error2_Activation(void*) {
  if (_warning) _warning->SetVisibility(ZYLDlgHide);
  // Both agents still hold the output of the last click. Without the reset, returning to Open
  // would find _openBox set and test the same file again before the user chose another.
  _openWarningBox->InitializeAcquisition();
  _openBox->InitializeAcquisition();
  if (_fileBox) _fileBox->Show();
  return 1;
}

ZYLBoolean ZYLPCBCatalogCmnd::cb_Cancel_Activation(void*) {
  if (_fileBox) _fileBox->SetVisibility(ZYLDlgHide);
  return 1;
}

ZYLBoolean ZYLPCBCatalogCmnd::CancelTab(void*) {
  // There is no view when cb_OpenTab failed and raised _cancelTable itself.
  if (_view) _view->SetVisibility(ZYLDlgHide);
  return 1;
}

ZYLBoolean ZYLPCBCatalogCmnd::cb_OpenTab(void*) {
  ZYLPcbImportTrace(2, "-> ZYLPCBCatalogCmnd::cb_OpenTab");
  if (_fileBox) _fileBox->SetVisibility(ZYLDlgHide);
  // Whatever stops the opening, the catalog document leaves the session
  // and the command ends rather than wait for a view that never comes.
  struct EndWithoutView {
    // The guard is declared before the handles below and so destroyed after them: their references
    // into the document are gone when the document is removed. It reads the members only at exit,
    // hence serves each return below, also when _catalog is null.
    ZYLPCBCatalogCmnd* command;
    ~EndWithoutView() {
      if (command->_view) return;
      if (command->_catalog)
        if (LifeCycleObject_var life(command->_catalog); life) life->remove(0);
      command->_catalog = nullptr;
      // Acts as if the user had cancelled the view, which lets ClosePanel's transition end the
      // command.
      command->_cancelTable->SetValuation();
    }
  } endWithoutView{this};
  _catalog = ZYLDocument::Create(ZYLCatalogDocumentType, _catalogPath.c_str());
  if (!_catalog) {
    ZYLPcbImportTrace(0, "Problem _PcbCatalog");
    return 1;
  }
  if (ZYLIPersistent_var persistent(_catalog); persistent) persistent->Load(_catalogPath.c_str(), 1);
  ZYLInit_var init(_catalog);
  if (!init) {
    ZYLPcbImportTrace(0, "initDoc = NULL_var");
    return 1;
  }
  ZYLBaseUnknown_var root(init->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ZYLICatalogChapterFactory_var factory(root);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> chapters(factory ? factory->ListChapters() : nullptr);
  if (!chapters || chapters->Size() == 0) {
    ZYLPcbImportTrace(0, "no chapter in " + _catalogPath);
    return 1;
  }
  // The list counts from 1, so this is the first chapter. If it lacks the interface, the name
  // stays empty and the missing query leads to the exit without a result.
  ZYLICatalogChapter_var chapter((*chapters)[1].Get());
  const ZYLUnicodeString name = chapter ? chapter->GetChapterName() : ZYLUnicodeString();
  ZYLPcbImportTrace(2, "chapter " + name.Std());
  ZYLICatalogQuery_var query(chapter);
  ZYLICatalogQueryResult* raw = nullptr;
  if (query) query->Query("", raw);
  ZYLICatalogQueryResult_var result(raw, ZYLAdopt);
  chapters.reset();
  if (!result) {
    ZYLPcbImportTrace(0, "no query result in " + _catalogPath);
    return 1;
  }
  _view = new ZYLPCBCatalogView(name, result, nullptr, _catalog);
  _view->AddRef();
  _okTable->AcceptOnNotify(_view, _view->GetDiaOKNotification());
  _cancelTable->AcceptOnNotify(_view, _view->GetDiaCANCELNotification());
  _closeTable->AcceptOnNotify(_view, _view->GetWindCloseNotification());
  ZYLPcbImportTrace(2, "<- ZYLPCBCatalogCmnd::cb_OpenTab");
  return 1;
}
