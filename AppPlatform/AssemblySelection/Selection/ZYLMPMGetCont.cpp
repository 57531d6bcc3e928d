/*
 * Goes from a product to its document, walks the container tree under each root in list order, and
 * returns the first successful QueryInterface answer.
 */
#include "ZYLMPMGetCont.h"

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"

#include <memory>

ZYLBaseUnknown* ZYLMPMGetCont(ZYLBaseUnknown* iProduct, const char* iInterfaceName, int) {
  if (!iProduct || !iInterfaceName) return nullptr;
  ZYLILinkableObject_var linkable(iProduct);
  ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
  if (!document) return nullptr;
  const ZYLListPtrZYLIContainer& roots = document->ListContainer();
  for (int r = 1; r <= roots.Size(); ++r) {
    // The list is owned here and freed on the early return too; a null list just skips that root.
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(GetListContainers(ZYLBaseUnknown_var(roots[r])));
    for (int i = 1; all && i <= all->Size(); ++i) {
      void* found = nullptr;
      if ((*all)[i] && SUCCEEDED((*all)[i]->QueryInterface(iInterfaceName, &found)))
        return static_cast<ZYLBaseUnknown*>(found);
    }
  }
  return nullptr;
}
