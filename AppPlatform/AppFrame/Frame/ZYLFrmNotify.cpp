/*
 * The base message box takes its father as a constructor argument, so a helper picks it first: the
 * caller's own, else the current frame's main window, else null without a frame.
 */
#include "ZYLFrmNotify.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLFrmNotify, ZYLDlgNotify, ZYLImplementation, "ZYLNull", "AppFrame");

namespace {
ZYLCommand* FatherOrMainWindow(ZYLCommand* iFather) {
  if (iFather) return iFather;
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}
}  // namespace

ZYLFrmNotify::ZYLFrmNotify(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgNotify(FatherOrMainWindow(iFather), iName, iStyle) {}

ZYLFrmNotify::~ZYLFrmNotify() = default;
