/*
 * Connects the box's OK, close and cancel notifications to handlers that write the user's answer
 * into ZYLPcbParseContext::Ctx and then hide the box. Build must run before the box is shown,
 * since the constructor registers no handler. OK first settles the file name, then checks whether
 * that file exists, and stores the path last; the close button takes the same way as Cancel.
 */
#include "ZYLPCBSaveCatalog.h"

#include "ZYLPcbCatalog.h"
#include "ZYLPcbImportTrace.h"
#include "ZYLPcbParseContext.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLDlgNotify.h"
#include "ZYLFileServices.h"

ZYLImplementClass(ZYLPCBSaveCatalog, ZYLDlgFile, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {

constexpr ZYLDlgStyle kSaveCatalogStyle = 0x2c00;
constexpr ZYLDlgStyle kQuestionStyle = 0x800000;
constexpr const char* kCatalogEnding = ".catalog";

ZYLCommand* MainWindow() {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

}  // namespace

// The comparison is strict so that a bare ending does not count as a name: ".catalog" (8
// characters) becomes ".catalog.catalog", while "a.catalog" (9) stays as it is. Case matters too.
std::string ZYLPcbCatalogFileName(const std::string& iSelection) {
  const size_t length = std::string(kCatalogEnding).size();
  if (iSelection.size() > length && iSelection.compare(iSelection.size() - length, length, kCatalogEnding) == 0)
    return iSelection;
  return iSelection + kCatalogEnding;
}

ZYLPCBSaveCatalog::ZYLPCBSaveCatalog() : ZYLDlgFile(MainWindow(), "ZYLPCBSaveCatalog", kSaveCatalogStyle) {}

ZYLPCBSaveCatalog::~ZYLPCBSaveCatalog() { ZYLPcbImportTrace(0, "ZYLPCBSaveCatalog deleted"); }

void ZYLPCBSaveCatalog::Build() {
  SetFilterStrings({"catalog ( *.catalog )", "*.catalog"});
  AddAnalyseNotificationCB(this, GetFileOKNotification(), ZYLCommandMethodOf(&ZYLPCBSaveCatalog::OK), nullptr);
  AddAnalyseNotificationCB(this, "ZYLDlgWindCloseNotification", ZYLCommandMethodOf(&ZYLPCBSaveCatalog::Dismiss),
                           nullptr);
  AddAnalyseNotificationCB(this, "ZYLDlgDiaCANCELNotification", ZYLCommandMethodOf(&ZYLPCBSaveCatalog::Cancel),
                           nullptr);
}

void ZYLPCBSaveCatalog::OK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPcbImportTrace(0, "-> ZYLPCBSaveCatalog::OK");
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  if (frame) frame->SetBusyCursor(1);
  if (context) {
    const std::string path = ZYLPcbCatalogFileName(GetSelection().CastToCharPtr());
    ZYLPcbImportTrace(0, "fichier catalog = " + path);
    ZYLFileInfo info;
    // Zero means that the file was found, so the user is asked nothing.
    if (ZYLGetFileInfo(path.c_str(), &info) == 0) {
      ZYLPcbImportTrace(0, "the catalog exists");
      context->CatalogIsOld(1);
    } else {
      ZYLDlgNotify* question = new ZYLDlgNotify(MainWindow(), "Question", kQuestionStyle);
      const int answer = question->DisplayBlocked(BuildMessZYLUni("ERR_OUV", ZYLPcbCatalogMessages).Std(),
                                                  BuildMessZYLUni("Question.title", ZYLPcbCatalogMessages).Std());
      question->RequestDelayedDestruction();
      if (answer == ZYLDlgNfyYes) context->CatalogIsOld(0);
      if (answer == ZYLDlgNfyNo) context->Usingcatalog(0);
    }
    // Stored after a No as well: that answer is recorded through Usingcatalog(0), not by an empty
    // path.
    context->PutCatalogPath(path.c_str());
  }
  // Also reached without a context, to undo the busy cursor set at the top.
  if (frame) frame->SetBusyCursor(0);
  SetVisibility(ZYLDlgHide);
  ZYLPcbImportTrace(0, "<- ZYLPCBSaveCatalog::OK");
}

void ZYLPCBSaveCatalog::Cancel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPcbImportTrace(0, "ZYLPCBSaveCatalog::Cancel");
  if (ZYLPcbParseContext::Ctx) ZYLPcbParseContext::Ctx->Usingcatalog(0);
  SetVisibility(ZYLDlgHide);
}

void ZYLPCBSaveCatalog::Dismiss(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData) {
  Cancel(iPublisher, iNotification, iData);
}
