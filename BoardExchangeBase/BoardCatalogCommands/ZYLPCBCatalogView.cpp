/*
 * Ties the life of a catalog table view to that of the document it shows. The constructor takes a
 * reference on the container, both ways of leaving the view lead to CloseView, which does the
 * cleanup once, and the destructor handles only what CloseView has not let go already.
 */
#include "ZYLPCBCatalogView.h"
#include "ZYLPCBCommandSupport.h"

#include "ZYLPcbCatalogCommand.h"
#include "ZYLPcbImportTrace.h"

#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"

ZYLImplementClassNoCreate(ZYLPCBCatalogView, ZYLCatalogTableView, ZYLImplementation, "ZYLNull",
                          "BoardExchangeBase");

ZYLPCBCatalogView::ZYLPCBCatalogView(const ZYLUnicodeString& iChapterName, ZYLICatalogQueryResult* iResult,
                                     ZYLBaseUnknown* iContainer, ZYLDocument* iCatalog)
    : ZYLCatalogTableView(ZYLPCBMainWindow(), iChapterName, iResult, iContainer), _catalog(iCatalog), _container(iContainer) {
  if (_container) _container->AddRef();
}

ZYLPCBCatalogView::~ZYLPCBCatalogView() {
  // Only the pointer is dropped: a view destroyed without a close or CANCEL does not remove the
  // document.
  _catalog = nullptr;
  if (_container) _container->Release();
}

const char* ZYLPCBCatalogView::GetResourceFilename(int iLevel) const {
  static const char* const kLevels[] = {"ZYLPCBCatalogView", "ZYLCatalogTableView"};
  // Levels other than 0 and 1, negative ones included, give "ZYLDlgDialog".
  return iLevel >= 0 && iLevel < 2 ? kLevels[iLevel] : "ZYLDlgDialog";
}

void ZYLPCBCatalogView::OnZYLCatalogTableViewWindCloseNotification(ZYLCommand* iPublisher,
                                                                   ZYLNotification* iNotification,
                                                                   ZYLCommandClientData iData) {
  CloseView(iPublisher, iNotification, iData);
}

void ZYLPCBCatalogView::OnZYLCatalogTableViewCancelNotification(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                                                ZYLCommandClientData iData) {
  CloseView(iPublisher, iNotification, iData);
}

void ZYLPCBCatalogView::CloseView(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                  ZYLCommandClientData iData) {
  if (_closed) return;
  // Set before the other steps, so that a second close or CANCEL, even one arriving during them,
  // returns at once.
  _closed = true;
  if (_catalog) {
    if (LifeCycleObject_var life(_catalog); life) life->remove(0);
    _catalog = nullptr;
    ZYLPcbImportTrace(0, "Document ferme !!");
  }
  if (_container) {
    _container->Release();
    // Null tells the destructor that this reference is already given back.
    _container = nullptr;
  }
  if (iPublisher && iPublisher->GetFather()) SendNotification(iPublisher->GetFather(), iNotification);
  // CANCEL takes the base class's window close path too. The qualified call avoids the override
  // above, which would lead back here.
  ZYLCatalogTableView::OnZYLCatalogTableViewWindCloseNotification(iPublisher, iNotification, iData);
  // Delayed because this method is still running on the view.
  RequestDelayedDestruction();
}
