/*
 * Turns an error object into a modal message box in two stages: DisplayError takes the error's
 * text and looks up a title in the message catalog, then DisplayErrorPnl picks the box style and
 * blocks until the user answers. The kind number drives both lookups, and a kind that the lookup
 * does not know ends the path before a box is made. The box pointer is a member, so the destructor
 * can still release a box that DisplayErrorPnl left behind.
 */
#include "ZYLPpdErrorHandler.h"

#include "ZYLApplicationFrame.h"
#include "ZYLError.h"
#include "ZYLFrmNotify.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPpdUtilsTrace.h"

const char* const ZYLPowerDistUtilsMsgCat = "ZYLPowerDistUtilsMsgCat";

ZYLImplementClass(ZYLPpdErrorHandler, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr int ZYLPpdErrorHandlerDetail = 2;

// Kind 4 has no key here but does have a style below, so a question needs a direct DisplayErrorPnl
// call with the caller's own title.
const char* ZYLPpdErrorHandlerTitleKey(int iKind) {
  switch (iKind) {
    case 1: return "ZYLPpdErrorHandler.PpdErrNotify";
    case 2: return "ZYLPpdErrorHandler.PpdWarnNotify";
    case 3: return "ZYLPpdErrorHandler.PpdInfoNotify";
    default: return nullptr;
  }
}

// 0 for a kind that shows no box.
uint64_t ZYLPpdErrorHandlerStyle(int iKind) {
  switch (iKind) {
    case 1: return ZYLPpdErrorHandler::ErrorStyle;
    case 2: return ZYLPpdErrorHandler::WarningStyle;
    case 3: return ZYLPpdErrorHandler::InformationStyle;
    case 4: return ZYLPpdErrorHandler::QuestionStyle;
    default: return 0;
  }
}
}  // namespace

ZYLPpdErrorHandler::ZYLPpdErrorHandler() { ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdErrorHandler::Constructor\n"); }

ZYLPpdErrorHandler::~ZYLPpdErrorHandler() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdErrorHandler::Destructor\n");
  // Non-null only when DisplayErrorPnl did not reach its own release, for example because
  // DisplayBlocked raised.
  if (_box) _box->RequestDelayedDestruction();
  _box = nullptr;
}

void ZYLPpdErrorHandler::DisplayError(int iKind, ZYLError* iError) {
  ZYLTrace& trace = ZYLPpdUtilsTrace(ZYLPpdErrorHandlerDetail);
  if (!iError) return;
  const ZYLUnicodeString message = iError->GetNLSMessage();
  trace.TraPrint(1, "DisplayError: ErrorMsgText=%s\n", message.ConvertToChar());
  ZYLMsgCatalog catalog;
  try {
    catalog.LoadMsgCatalog(ZYLPowerDistUtilsMsgCat);
  } catch (ZYLErrorException& e) {
    // The load error ends here; the IsLoaded test that follows decides whether the display goes
    // on.
    if (ZYLError* caught = e.Take()) caught->Flush();
  }
  if (!catalog.IsLoaded()) {
    trace.TraPrint(1, "DisplayError: LoadMsgCatalog Failed\n");
    return;
  }
  // A kind without title key has an empty title: nothing is shown.
  const char* key = ZYLPpdErrorHandlerTitleKey(iKind);
  const ZYLUnicodeString title = key ? catalog.BuildMessage(key, nullptr, 0, ZYLUnicodeString()) : ZYLUnicodeString();
  if (title.IsEmpty()) {
    trace.TraPrint(1, "DisplayError: GetCatalogMsg is Empty\n");
    return;
  }
  DisplayErrorPnl(iKind, message, title);
}

int ZYLPpdErrorHandler::DisplayErrorPnl(int iKind, ZYLUnicodeString iMessage, ZYLUnicodeString iTitle) {
  const uint64_t style = ZYLPpdErrorHandlerStyle(iKind);
  if (!style) return 0;
  // A null father puts the box on the frame's main window.
  _box = new ZYLFrmNotify(nullptr, "dummy", style);
  const int answer = _box->DisplayBlocked(iMessage.ConvertToChar(), iTitle.ConvertToChar());
  _box->RequestDelayedDestruction();
  _box = nullptr;
  return answer;
}
