/*
 * Turns a board file into a product document and a parse context, then either parses at once or
 * leaves the import pending. StartImport makes both; the context is the one global
 * ZYLPcbParseContext::Ctx, shared with the import window, so a new import deletes the one before
 * it. Load parses a file without components itself; for one with components it sets
 * _importPending, and GetEditor or ToContinueImport later opens the window that works on the
 * context. Dirty, GetRootContainer and GetEditor forward to the product document.
 */
#include "ZYLPCBDocument.h"

#include "ZYLPCBImportWindow.h"
#include "ZYLPcbImportTrace.h"
#include "ZYLPcbParseContext.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLIProduct.h"
#include "ZYLMetaClass.h"

#include <memory>

ZYLImplementClass(ZYLPCBDocument, ZYLExtensionAdapter, ZYLDataExtension, "idf", "BoardExchangeBase");
ZYLBindInterface(ZYLIPersistent, ZYLPCBDocument);
ZYLBindInterface(ZYLInit, ZYLPCBDocument);
ZYLBindInterface(ZYLIEditor, ZYLPCBDocument);
ZYLBindInterface(ZYLIExchangeDocument, ZYLPCBDocument);

namespace {

constexpr const char* kProductDocumentType = "ZYLProduct";

// The board document also extends the two other board file types.
const bool gBoardTypes = [] {
  // Runs once, while static objects are initialized; the constant exists only to give these calls
  // a place to run.
  ZYLMetaClass* meta = ZYLPCBDocument::MetaObject();
  if (meta) {
    meta->SetExtensionOf("brd");
    meta->SetExtensionOf("bdf");
  }
  return true;
}();

// The size test is strict, so a path that is only ".idf" does not match. The comparison is
// case-sensitive: "main.IDF" does not match either.
bool EndsWithType(const std::string& iPath, const char* iType) {
  const std::string end = std::string(".") + iType;
  return iPath.size() > end.size() && iPath.compare(iPath.size() - end.size(), end.size(), end) == 0;
}

void DeleteContext() {
  delete ZYLPcbParseContext::Ctx;
  ZYLPcbParseContext::Ctx = nullptr;
}

}  // namespace

std::string ZYLPcbBoardBaseName(const std::string& iPath) {
  for (const char* type : {"idf", "brd", "bdf"}) {
    if (EndsWithType(iPath, type)) {
      ZYLPcbImportTrace(0, std::string(type) + " found");
      // Cuts the dot and a three-letter type: "main.brd" has 8 characters and keeps the first 4,
      // "main". A type of another length in the list above would need another cut.
      return iPath.substr(0, iPath.size() - 4);
    }
  }
  ZYLPcbImportTrace(2, "Problems with input file name : extension non reconnue");
  return iPath;
}

ZYLPCBDocument::~ZYLPCBDocument() { _productDocument = nullptr; }

void ZYLPCBDocument::Init(int) { ZYLPcbImportTrace(1, "ZYLPCBDocument::Init"); }

ZYLBaseUnknown* ZYLPCBDocument::GetRootContainer(const char* iInterfaceName) {
  if (!_productDocument) return nullptr;
  ZYLInit_var init(_productDocument);
  return init ? init->GetRootContainer(iInterfaceName) : nullptr;
}

int ZYLPCBDocument::Dirty() {
  ZYLIPersistent_var persistent(_productDocument);
  return persistent ? persistent->Dirty() : 0;
}

bool ZYLPCBDocument::StartImport(const std::string& iPath, int iInitFlag, bool iQuiet) {
  ZYLPcbImportTrace(0, " Loading PCB document ... " + iPath);
  const std::string name = ZYLPcbBoardBaseName(iPath) + ".ZYLProduct";
  ZYLPcbImportTrace(0, name);
  _productDocument = ZYLDocument::Create(kProductDocumentType, name.c_str());
  if (!_productDocument) {
    ZYLPcbImportTrace(0, "Create du ZYLProduct.........FAILED !!!");
    if (!iQuiet) ZYLPcbShowImportFailure("");
    return false;
  }
  ZYLInit_var init(_productDocument);
  if (init) init->Init(iInitFlag);
  // A pending import of another board file is replaced.
  DeleteContext();
  // Published only once the product document exists, so Load and Loadforodt can use Ctx without a
  // null test after StartImport returned true.
  ZYLPcbParseContext::Ctx = new ZYLPcbParseContext;
  ZYLPcbParseContext::Ctx->GetPcbdocument(_productDocument);
  ZYLPcbParseContext::Ctx->Put(iPath.c_str());
  return true;
}

void ZYLPCBDocument::Load(const char* iPath, int) {
  ZYLPcbImportTrace(1, "-> ZYLPCBDocument::Load");
  const std::string path = iPath ? iPath : "";
  if (!StartImport(path, 0, false)) return;
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ZYLTry {
    if (IsThereComponent(context->GetFileName().ConvertToChar()) == 1) {
      // The context is left alive on this path: the import window takes the file name from it,
      // parses with it and deletes it on success or cancel.
      _importPending = 1;
    } else {
      ZYLPCBImportWindow::Ctxwindows = nullptr;
      const int read = context->ParseIdfFile();
      if (read) {
        ZYLPcbImportTrace(0, "Parse Board File OK");
        ZYLIProduct_var root = context->GetRootProduct();
        // The list is owned here and deleted at the end of the block. It is null when there is no
        // root product, which the loop tests before it asks for the size; positions run from 1.
        std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(root ? root->GetChildren("ZYLIProduct") : nullptr);
        for (int i = 1; children && i <= children->Size(); ++i) {
          ZYLIProduct_var child((*children)[i]);
          if (!child) continue;
          ZYLIProduct_var reference(child->GetReferenceProduct(), ZYLAdopt);
          ZYLIProductContext_var productContext(reference);
          if (productContext) productContext->GetContextStatus(1, 1);
        }
      }
      // Zero from ParseIdfFile means a refused file and gives a box with the cause; a file that
      // was read but had trouble with a component gives a box without one. Both tests read the
      // context, so they must come before DeleteContext.
      if (!read)
        ZYLPcbShowImportFailure(context->GetParseError());
      else if (context->Trouble_with_component() == 1)
        ZYLPcbShowImportFailure("");
      DeleteContext();
    }
  }
  ZYLCatch(ZYLError, e) {
    ZYLPcbImportTrace(2, "ZYLPCBDocument::Load ***ERROR***");
    ZYLPcbShowImportFailure(e->GetNLSMessage().Std());
    e->Flush();
    DeleteContext();
  }
  ZYLEndTry;
  ZYLPcbImportTrace(1, "<- ZYLPCBDocument::Load");
}

void ZYLPCBDocument::Loadforodt(const char* iPath, int) {
  const std::string path = iPath ? iPath : "";
  if (!StartImport(path, 1, true)) return;
  // The library must be known before the parse starts: for /b/main.brd it is /b/main.lib.
  ZYLPcbParseContext::Ctx->PutLib((ZYLPcbBoardBaseName(path) + ".lib").c_str());
  ZYLTry {
    ZYLPcbParseContext::Ctx->ParseIdfFile();
  }
  ZYLCatch(ZYLError, e) {
    ZYLPcbImportTrace(2, "ZYLPCBDocument::Loadforodt ***ERROR***");
    e->Flush();
  }
  ZYLEndTry;
  // Reached after a normal parse and after a caught error alike, so the context does not outlive
  // the unattended load.
  DeleteContext();
}

void ZYLPCBDocument::OpenImportWindow(ZYLDialog* iParent) {
  // One window per pending import: the flag is cleared as it opens.
  _importPending = 0;
  // Not deleted here: the window asks for its own delayed destruction when it closes.
  ZYLPCBImportWindow* window = new ZYLPCBImportWindow(iParent);
  ZYLPCBImportWindow::Ctxwindows = window;
  window->Build();
  window->SetVisibility(ZYLDlgShow);
}

ZYLBaseUnknown* ZYLPCBDocument::GetEditor() {
  ZYLIEditor_var editor(_productDocument);
  if (!editor) return nullptr;
  ZYLBaseUnknown* result = editor->GetEditor();
  ZYLFrmEditor* frameEditor = dynamic_cast<ZYLFrmEditor*>(result);
  // A result that is no frame editor leaves the import pending, so a later call can still open the
  // window. Ctx is tested as well because it is global and may have been deleted since the load.
  if (frameEditor && _importPending == 1 && ZYLPcbParseContext::Ctx) OpenImportWindow(frameEditor->GetDecorator());
  return result;
}

void ZYLPCBDocument::ToContinueImport() {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  // Does the same as GetEditor but needs no editor: the window's parent is the application's main
  // window. Without an application frame nothing opens and the import stays pending.
  if (_importPending == 1 && frame && ZYLPcbParseContext::Ctx) OpenImportWindow(frame->GetMainWindow());
}

HRESULT ZYLPCBDocument::DoRemovingOperations() {
  LifeCycleObject_var life(GetImpl(0));
  if (!life) return E_FAIL;
  life->remove(0);
  return S_OK;
}
