// The extension of applicative containers that unloads a container from
// memory: every link that points into the container is cut first, then what
// the container holds is unloaded.
#ifndef ZYLContainerUnload_h
#define ZYLContainerUnload_h

#include "ZYLBaseUnknown.h"

class ZYLContainerUnload : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLContainerUnload() = default;
  HRESULT Unload();
};

// Cuts the links that point into iContainer through its symbolic links
// (installed by the link layer; none by default).
using ZYLUnloadLinkCutter = void (*)(ZYLBaseUnknown* iContainer);
void ZYLSetUnloadLinkCutter(ZYLUnloadLinkCutter iCutter);

#endif
