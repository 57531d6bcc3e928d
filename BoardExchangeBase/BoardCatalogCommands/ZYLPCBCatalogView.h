// The table view of a component catalog's first chapter, opened by the
// catalog browser command. It holds the catalog document it shows (not
// counted: the session owns it) and, when given, a container.
//
// Its window close and CANCEL remove the catalog document from the session,
// release the container, send the event on to the father of its sender,
// hide the view and ask for the view's own delayed destruction. OK changes
// nothing: the document stays open.
#ifndef ZYLPCBCatalogView_h
#define ZYLPCBCatalogView_h

#include "ZYLCatalogTableView.h"

class ZYLDocument;

class ZYLPCBCatalogView : public ZYLCatalogTableView {
  ZYLDeclareClass;

 public:
  ZYLPCBCatalogView(const ZYLUnicodeString& iChapterName, ZYLICatalogQueryResult* iResult, ZYLBaseUnknown* iContainer,
                    ZYLDocument* iCatalog);
  ~ZYLPCBCatalogView() override;

  ZYLDocument* GetCatalogDocument() const { return _catalog; }
  // 1 once the view closed itself (its delayed destruction asked).
  int IsClosed() const { return _closed ? 1 : 0; }
  const char* GetResourceFilename(int iLevel = 0) const;

  void OnZYLCatalogTableViewWindCloseNotification(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                                  ZYLCommandClientData iData) override;
  void OnZYLCatalogTableViewCancelNotification(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                               ZYLCommandClientData iData) override;

 private:
  void CloseView(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  ZYLDocument* _catalog;
  ZYLBaseUnknown* _container;  // one reference while held
  bool _closed = false;
};

#endif
