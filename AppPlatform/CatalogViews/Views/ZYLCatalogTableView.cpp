/*
 * Presents one catalog query result in a dialog that hides itself when dismissed. Construction
 * stores the name and the two handles, shows the window and subscribes two private callbacks to
 * the dialog's own notifications. Each callback forwards to a virtual handler, so a subclass
 * changes the reaction without touching the subscription. Lines are read from the held result on
 * each call and not cached.
 */
#include "ZYLCatalogTableView.h"

ZYLImplementClassNoCreate(ZYLCatalogTableView, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "CatalogViews");

ZYLCatalogTableView::ZYLCatalogTableView(ZYLCommand* iFather, const ZYLUnicodeString& iChapterName,
                                         ZYLICatalogQueryResult* iResult, ZYLBaseUnknown* iContainer)
    : ZYLDlgDialog(iFather, "ZYLCatalogTableView"),
      _chapterName(iChapterName),
      _result(iResult),
      _container(iContainer) {
  SetTitle(iChapterName.Std());
  SetVisibility(ZYLDlgShow);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), ZYLCommandMethodOf(&ZYLCatalogTableView::WindClose),
                           nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), ZYLCommandMethodOf(&ZYLCatalogTableView::CancelPressed),
                           nullptr);
}

ZYLCatalogTableView::~ZYLCatalogTableView() = default;

int ZYLCatalogTableView::GetLineCount() const { return _result ? _result->GetCount() : 0; }

// The index goes on unchanged, so its range is judged by the result. Without a result each index
// gives null, in step with a line count of 0.
ZYLICatalogDescription* ZYLCatalogTableView::GetLine(int iLine) const {
  return _result ? _result->GetDescription(iLine) : nullptr;
}

void ZYLCatalogTableView::OnZYLCatalogTableViewWindCloseNotification(ZYLCommand*, ZYLNotification*,
                                                                     ZYLCommandClientData) {
  // Hiding leaves the object and its result in place, so the view can be shown again.
  SetVisibility(ZYLDlgHide);
}

void ZYLCatalogTableView::OnZYLCatalogTableViewCancelNotification(ZYLCommand*, ZYLNotification*,
                                                                  ZYLCommandClientData) {
  SetVisibility(ZYLDlgHide);
}

void ZYLCatalogTableView::WindClose(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                    ZYLCommandClientData iData) {
  OnZYLCatalogTableViewWindCloseNotification(iPublisher, iNotification, iData);
}

void ZYLCatalogTableView::CancelPressed(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                        ZYLCommandClientData iData) {
  OnZYLCatalogTableViewCancelNotification(iPublisher, iNotification, iData);
}
