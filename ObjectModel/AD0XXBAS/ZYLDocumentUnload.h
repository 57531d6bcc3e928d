// Takes a document out of memory (an extension of every document answering
// ZYLIUnload): the documents that point to it forget it as an undo partner,
// the holders of links into it let go of what they point at, its root
// container unloads itself, and the document is closed.
#ifndef ZYLDocumentUnload_h
#define ZYLDocumentUnload_h

#include "ZYLBaseUnknown.h"

class ZYLDocumentUnload : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDocumentUnload() = default;
  // The root container's unload result; 0 when it does not unload.
  HRESULT Unload();
};

#endif
