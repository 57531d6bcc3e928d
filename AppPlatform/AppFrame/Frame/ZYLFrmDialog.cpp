/*
 * The father is settled before the base dialog is built: a given one is kept, otherwise the
 * current frame's main window serves, and without a frame the base receives null.
 */
#include "ZYLFrmDialog.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLFrmDialog, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "AppFrame");

namespace {
ZYLCommand* ZYLFrmDialogFather(ZYLCommand* iFather) {
  if (iFather) return iFather;
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}
}  // namespace

ZYLFrmDialog::ZYLFrmDialog(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgDialog(ZYLFrmDialogFather(iFather), iName, iStyle) {}

ZYLFrmDialog::~ZYLFrmDialog() = default;
