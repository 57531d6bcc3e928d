// Helpers shared by the element classes of a navigation tree: from an
// element (a data extension of a graph object) to its graph object, its
// graph container and its controller, and the scope that keeps a graph
// object's mark around a call.
#ifndef ZYLNavigElementSupport_h
#define ZYLNavigElementSupport_h

#include "ZYLIGraphInterfaces.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLNavigAdaptor.h"

#include <cstdint>

// The graph object that an extension extends, or null.
inline ZYLNavigAdaptor* ZYLAdaptorOf(const ZYLBaseUnknown* iExtension) {
  return iExtension ? dynamic_cast<ZYLNavigAdaptor*>(iExtension->GetImpl(0)) : nullptr;
}

// The graph container of a node or link, asked for iItf (empty when missing).
template <class Itf>
ZYLHandler<Itf> ZYLGraphContainerOf(ZYLNavigAdaptor* iAdaptor) {
  if (!iAdaptor) return NULL_var;
  ZYLBaseUnknown* container = nullptr;
  if (ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(iAdaptor)})
    container = node->GetGraphContainer();
  else if (ZYLIGraphLink_var link{static_cast<ZYLBaseUnknown*>(iAdaptor)})
    container = link->GetGraphContainer();
  return ZYLHandler<Itf>(container);
}

// The element class extending a graph object, as the C++ class T (null when
// it is of another class).
template <class T>
T* ZYLElementOf(ZYLBaseUnknown* iGraphObject) {
  ZYLINavigElement_var element(iGraphObject);
  if (element) return dynamic_cast<T*>(element->GetImpl(1));
  ZYLINavigContainer_var container(iGraphObject);
  return container ? dynamic_cast<T*>(container->GetImpl(1)) : nullptr;
}

// Sets a graph object's mark for a scope and restores it on every exit.
class ZYLNavigMarkKeeper {
 public:
  ZYLNavigMarkKeeper(ZYLNavigAdaptor* iAdaptor, int32_t iMark)
      : _Adaptor(iAdaptor), _Saved(iAdaptor ? iAdaptor->GetMarked() : 0) {
    if (_Adaptor) _Adaptor->SetMarked(iMark);
  }
  // Keeps the mark without changing it.
  explicit ZYLNavigMarkKeeper(ZYLNavigAdaptor* iAdaptor)
      : _Adaptor(iAdaptor), _Saved(iAdaptor ? iAdaptor->GetMarked() : 0) {}
  ~ZYLNavigMarkKeeper() {
    if (_Adaptor) _Adaptor->SetMarked(_Saved);
  }
  ZYLNavigMarkKeeper(const ZYLNavigMarkKeeper&) = delete;
  ZYLNavigMarkKeeper& operator=(const ZYLNavigMarkKeeper&) = delete;
  int32_t Current() const { return _Adaptor ? _Adaptor->GetMarked() : 0; }

 private:
  ZYLNavigAdaptor* _Adaptor;
  int32_t _Saved;
};

#endif
