#include "ZYLDocumentUnload.h"

#include <memory>

#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLIUnloadInterfaces.h"
#include "ZYLSymbolicLink.h"

ZYLImplementClass(ZYLDocumentUnload, ZYLBaseUnknown, ZYLDataExtension, "ZYLDocument", "ObjectModelerBase");
ZYLBindInterface(ZYLIUnload, ZYLDocumentUnload);

namespace {
// The holders of the link, and of its children's links, let go of the
// objects they point at.
void Untie(ZYLSymbolicLink* iLink) {
  if (!iLink) return;
  ZYLBaseUnknown_var pointed(iLink->GetPointedObject());
  for (const ZYLBaseUnknown_var& holder : iLink->GetInverseLinks())
    if (ZYLIUntie_var untie = ZYLIUntie_var(holder.Get())) untie->Untie(pointed);
  if (ZYLListValZYLBaseUnknown_var* children = iLink->GetChildrenList()) {
    // A copy: untying may change the children.
    const ZYLListValZYLBaseUnknown_var copy = *children;
    for (const ZYLBaseUnknown_var& child : copy) Untie(dynamic_cast<ZYLSymbolicLink*>(child.Get()));
  }
}
}  // namespace

HRESULT ZYLDocumentUnload::Unload() {
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  if (!document) return 0;
  // The document may go with its last reference while it is closed.
  document->AddRef();
  if (const std::unique_ptr<ZYLListPtrZYLDocument> pointing(document->IsPointedBy(1)); pointing)  // a copy for the caller
    for (int i = pointing->Size(); i >= 1; --i)
      if ((*pointing)[i]) (*pointing)[i]->RemoveDocForUndo(document);
  Untie(ZYLSymbolicLink::find(document, 1));
  HRESULT result = 0;
  if (ZYLBaseUnknown* root = document->GetRootContainer("ZYLIContainer")) {
    if (ZYLIUnload_var unload = ZYLIUnload_var(root)) result = unload->Unload();
    root->Release();
  }
  if (LifeCycleObject_var life = LifeCycleObject_var(document)) life->remove(0);
  document->Release();
  return result;
}
