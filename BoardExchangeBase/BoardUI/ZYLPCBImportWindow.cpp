/*
 * Asks the user for a component library and finishes a pending board import with it. Build makes
 * the controls and registers the callbacks; it takes the board's file name from
 * ZYLPcbParseContext::Ctx, so the context must be set before. A successful parse or a cancel
 * deletes that shared context and closes the window, while a refused parse keeps both for another
 * try. Closing only requests a delayed destruction, so a running callback can finish on a living
 * window.
 */
#include "ZYLPCBImportWindow.h"

#include "ZYLPCBSaveCatalog.h"
#include "ZYLPcbImportTrace.h"
#include "ZYLPcbParseContext.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLDlgNotify.h"
#include "ZYLError.h"

ZYLImplementClassNoCreate(ZYLPCBImportWindow, ZYLDlgFile, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

ZYLPCBImportWindow* ZYLPCBImportWindow::Ctxwindows = nullptr;

namespace {

constexpr ZYLDlgStyle kImportWindowStyle = 0x2C00;
constexpr ZYLDlgStyle kImportFrameStyle = 0x80000;
constexpr ZYLDlgStyle kFailureStyle = 1024;

// The text must be longer than the ending, so a bare ".lib" is not a match.
bool EndsWith(const std::string& iText, const std::string& iEnd) {
  return iText.size() > iEnd.size() && iText.compare(iText.size() - iEnd.size(), iEnd.size(), iEnd) == 0;
}

}  // namespace

std::string ZYLPcbBoardFileType(const std::string& iPath) {
  for (const char* type : {"idf", "brd", "bdf"})
    if (EndsWith(iPath, std::string(".") + type)) return type;
  return "";
}

// The library type follows from the board type: "/b/main.bdf" gives "*.ldf", "/b/main.brd" gives
// "*.lib". Another extension is traced and gives an empty pattern.
std::string ZYLPcbLibraryPattern(const std::string& iBoardPath) {
  const std::string type = ZYLPcbBoardFileType(iBoardPath);
  if (type == "idf" || type == "brd") return "*.lib";
  if (type == "bdf") return "*.ldf";
  ZYLPcbImportTrace(2, "Problems with input file name : extension non reconnue");
  return "";
}

bool ZYLPcbIsLibraryPath(const std::string& iPath) { return EndsWith(iPath, ".lib") || EndsWith(iPath, ".ldf"); }

void ZYLPcbShowImportFailure(const std::string& iCause) {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  // A session without an application frame has no parent for the box, so the cause is dropped
  // silently.
  if (!frame) return;
  std::string message = BuildNameZYLUni("NoSuccess.Message").Std();
  if (!iCause.empty()) message += "\n" + iCause;
  ZYLDlgNotify* box = new ZYLDlgNotify(frame->GetMainWindow(), "__", kFailureStyle);
  box->DisplayBlocked(message, BuildNameZYLUni("Info.Title").Std());
  // Requested after the blocking display has returned, so the box exists for as long as it is
  // shown.
  box->RequestDelayedDestruction();
}

ZYLPCBImportWindow::ZYLPCBImportWindow(ZYLDialog* iParent)
    : ZYLDlgFile(iParent, "ZYLPCBImportWindow", kImportWindowStyle), _catalog(new ZYLPCBSaveCatalog) {}

ZYLPCBImportWindow::~ZYLPCBImportWindow() {
  // The catalog dialog is made by the constructor, so it has to go even if it was never built or
  // shown. The controls below are null when Build did not run; the button and the label are
  // released before the frame that is their parent.
  if (_catalog) _catalog->RequestDelayedDestruction();
  // The controls made by Build go with the window.
  for (ZYLDialog* control : {static_cast<ZYLDialog*>(_catalogButton), static_cast<ZYLDialog*>(_label),
                             static_cast<ZYLDialog*>(_frame)})
    if (control) control->Release();
  // Another window may have been published meanwhile, so the pointer is cleared only if it still
  // means this one.
  if (Ctxwindows == this) Ctxwindows = nullptr;
}

void ZYLPCBImportWindow::Build() {
  // A second call would make the controls again and register each callback twice.
  if (_frame) return;
  _frame = new ZYLDlgFrame(this, "FRAMEControl", kImportFrameStyle);
  ZYLDlgLabel* label = _label = new ZYLDlgLabel(_frame, "");
  label->SetTitle(std::string(27, ' ').c_str());
  _catalogButton = new ZYLDlgCheckButton(_frame, "OpenCat");
  _frame->SetGridConstraints(label, 0, 0, 1, 1, 0);
  _frame->SetGridConstraints(_catalogButton, 1, 0, 1, 1, 0);
  const std::string board = ZYLPcbParseContext::Ctx ? ZYLPcbParseContext::Ctx->GetFileName().Std() : "";
  const std::string pattern = ZYLPcbLibraryPattern(board);
  // For main.brd the filter reads "library ( *.lib )" with the pattern "*.lib", and the file name
  // proposed below is "default*.lib".
  SetFilterStrings({("library ( " + pattern + " )").c_str(), pattern.c_str()});
  SetFileName(("default" + pattern).c_str());
  AddAnalyseNotificationCB(this, GetFileOKNotification(), ZYLCommandMethodOf(&ZYLPCBImportWindow::OK), nullptr);
  AddAnalyseNotificationCB(this, "ZYLDlgWindCloseNotification", ZYLCommandMethodOf(&ZYLPCBImportWindow::Dismiss),
                           nullptr);
  AddAnalyseNotificationCB(this, "ZYLDlgDiaCANCELNotification", ZYLCommandMethodOf(&ZYLPCBImportWindow::Cancel),
                           nullptr);
  AddAnalyseNotificationCB(_catalogButton, _catalogButton->GetChkBModifyNotification(),
                           ZYLCommandMethodOf(&ZYLPCBImportWindow::OnCatalogPushBActivateNotification), nullptr);
}

void ZYLPCBImportWindow::Close() {
  // Several callbacks can lead here; the flag keeps it to one destruction request. Ctxwindows is
  // cleared at once, not left to the destructor, so that nobody reaches a window that is only
  // waiting to be destroyed.
  if (_closing) return;
  _closing = true;
  if (Ctxwindows == this) Ctxwindows = nullptr;
  RequestDelayedDestruction();
}

void ZYLPCBImportWindow::OK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPcbImportTrace(1, "-> ZYLPCBImportWindow::OK");
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  // Without a context there is nothing to parse, and a window that is already closing must not
  // start a parse.
  if (!context || _closing) return;
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  ZYLTry {
    if (!_catalogButton || _catalogButton->GetState() != ZYLDlgCheck) context->Usingcatalog(0);
    if (frame) frame->SetBusyCursor(1);
    const std::string library = GetSelection().CastToCharPtr();
    if (ZYLPcbIsLibraryPath(library)) context->PutLib(library.c_str());
    const int read = context->ParseIdfFile();
    if (frame) frame->SetBusyCursor(0);
    if (!read) {
      // Refused: say why; the window stays for another library or a cancel.
      ZYLPcbShowImportFailure(context->GetParseError());
    } else {
      // Trouble with a component does not undo the import: the box is shown and the window closes
      // as after a full success. The test reads the context, so it comes before the delete.
      if (context->Trouble_with_component() == 1) ZYLPcbShowImportFailure("");
      delete context;
      ZYLPcbParseContext::Ctx = nullptr;
      Close();
    }
  }
  ZYLCatch(ZYLError, e) {
    // An error raised by the parse jumps over the normal reset of the cursor, so it is repeated
    // here. The context is kept and the window stays open, so OK can be pressed again.
    if (frame) frame->SetBusyCursor(0);
    ZYLPcbImportTrace(2, "ZYLPCBImportWindow:: ok  ***ERROR***");
    ZYLPcbShowImportFailure(e->GetNLSMessage().Std());
    e->Flush();
  }
  ZYLEndTry;
  ZYLPcbImportTrace(1, "<- ZYLPCBImportWindow::OK");
}

void ZYLPCBImportWindow::Cancel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The import is given up: its context goes, without catalog or box.
  if (ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx) {
    context->Usingcatalog(0);
    delete context;
    ZYLPcbParseContext::Ctx = nullptr;
  }
  // Done also when no context is left, so the window can be closed in any case.
  Close();
}

void ZYLPCBImportWindow::Dismiss(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData) {
  // Closing the window gives up the import just as Cancel does. If both notifications arrive one
  // after the other, the second finds the context gone and _closing set.
  Cancel(iPublisher, iNotification, iData);
}

void ZYLPCBImportWindow::OnCatalogPushBActivateNotification(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  if (!_catalogButton) return;
  // Unchecking only hides the catalog dialog; it is kept and shown again at the next check.
  if (_catalogButton->GetState() != ZYLDlgCheck) {
    if (context) context->Usingcatalog(0);
    if (_catalog) _catalog->SetVisibility(ZYLDlgHide);
    return;
  }
  // Built at the first check, so an import without a catalog never pays for it; later checks only
  // show it.
  if (!_catalogBuilt && _catalog) {
    _catalog->Build();
    _catalogBuilt = 1;
  }
  if (_catalog) _catalog->SetVisibility(ZYLDlgShow);
  // The one place in this class that turns the catalog on; OK and Cancel only turn it off.
  if (context) context->Usingcatalog(1);
}
