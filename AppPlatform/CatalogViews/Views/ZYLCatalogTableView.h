// The catalog table view: a dialog window that shows, under a chapter's
// name, the descriptions of one query result (one line each, in the
// result's order). The view is shown as soon as it is made.
//
// The view holds a reference on the query result and, when given, on a
// container (the caller's, for its own use; the view never reads it);
// both are released when the view dies. Its buttons are those of a dialog
// window (OK, CANCEL, the window's close button). CANCEL and the window's
// close are handled by the two virtual handlers below, which the view
// subscribes on itself at construction; the base handling hides the view.
// OK only publishes its notification: what follows is the subscribers'.
#ifndef ZYLCatalogTableView_h
#define ZYLCatalogTableView_h

#include "ZYLDlgWidgets.h"
#include "ZYLICatalogInterfaces.h"

class ZYLCatalogTableView : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  ZYLCatalogTableView(ZYLCommand* iFather, const ZYLUnicodeString& iChapterName, ZYLICatalogQueryResult* iResult,
                      ZYLBaseUnknown* iContainer);
  ~ZYLCatalogTableView() override;

  const ZYLUnicodeString& GetChapterName() const { return _chapterName; }
  ZYLICatalogQueryResult* GetQueryResult() const { return _result.Get(); }
  ZYLBaseUnknown* GetViewContainer() const { return _container.Get(); }
  // The lines shown: the descriptions of the result (0 without result).
  int GetLineCount() const;
  // The description of a line (1-based; a new reference), or null.
  ZYLICatalogDescription* GetLine(int iLine) const;

  virtual void OnZYLCatalogTableViewWindCloseNotification(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                                          ZYLCommandClientData iData);
  virtual void OnZYLCatalogTableViewCancelNotification(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                                       ZYLCommandClientData iData);

 private:
  // The subscriptions reach the overriding handlers through these.
  void WindClose(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CancelPressed(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);

  ZYLUnicodeString _chapterName;
  ZYLICatalogQueryResult_var _result;
  ZYLBaseUnknown_var _container;
};

#endif
