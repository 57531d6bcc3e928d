/*
 * Attaches a board context to a document through an extension and finds the context of the
 * document being edited. The extension holds a plain pointer while a process-wide keeper owns the
 * reference, so the lookup creates a context on first demand and then returns the same one.
 */
#include "ZYLPCBProductExt.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"

#include <vector>

ZYLDefineInterface(ZYLIPCBProduct, {0x7c2e58a1, 0x04bf, 0x4d93, {0x85, 0x6e, 0x2a, 0xf1, 0x3d, 0x97, 0xc0, 0x48}});
ZYLImplementClass(ZYLPCBProductExt, ZYLBaseObject, ZYLDataExtension, "ZYLProduct", "BoardExchangeBase");
ZYLBindInterface(ZYLIPCBProduct, ZYLPCBProductExt);

namespace {
// The class macro above names "ZYLProduct" alone, so static initialisation adds "ZYLPart" here.
bool ExtendThePartDocuments() {
  ZYLPCBProductExt::MetaObject()->SetExtensionOf("ZYLPart");
  return true;
}
[[maybe_unused]] const bool zylPartDocumentsExtended = ExtendThePartDocuments();

// Every context made, held until the process ends: a context outlives the
// extension that made it.
class ZYLPCBContextKeeper {
 public:
  ~ZYLPCBContextKeeper() {
    for (ZYLPCBContext* context : _contexts) context->Release();
  }
  ZYLPCBContext* Keep(ZYLPCBContext* iContext) {
    _contexts.push_back(iContext);
    return iContext;
  }

 private:
  std::vector<ZYLPCBContext*> _contexts;
};

ZYLPCBContextKeeper& Keeper() {
  // Built on first use, so it exists whenever a context is made; its destructor releases the
  // contexts at exit.
  static ZYLPCBContextKeeper keeper;
  return keeper;
}
}  // namespace

void ZYLPCBProductExt::CreateContext() { _context = Keeper().Keep(new ZYLPCBContext()); }

ZYLPCBContext* ZYLPCBProductExt::GetCurrentContextPtr() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ZYLIPCBProduct_var product(editor ? editor->GetDocument() : nullptr);
  if (!product) return nullptr;
  if (!product->GetContextPtr()) product->CreateContext();
  return product->GetContextPtr();
}
