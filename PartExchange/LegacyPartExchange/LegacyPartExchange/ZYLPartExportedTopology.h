// What the exported topology classes share: the interface of the modeler
// cell or domain an extension extends (the concrete topology object is
// the extended object; its interface is what the platform's topology
// queries run on), the exchange handler of a cell or domain interface, and
// the walk of a cell hash table (deleted on every exit).
#ifndef ZYLPartExportedTopology_h
#define ZYLPartExportedTopology_h

#include "ZYLBaseUnknown.h"

#include <memory>

class ZYLBody;
class ZYLCell;
class ZYLCellHashTable;
class ZYLDomain;

// The cell interface (ZYLVertex, ZYLEdge, ZYLFace, ZYLVolume) behind an
// extended object, null when it is none of that kind.
ZYLCell* ZYLPartCellInterfaceOf(ZYLBaseUnknown* iObject);
template <class T>
T* ZYLPartCellOf(ZYLBaseUnknown* iObject) {
  return dynamic_cast<T*>(ZYLPartCellInterfaceOf(iObject));
}
// The domain interface (ZYLLoop, ZYLShell, ZYLWire ...) behind an object.
ZYLDomain* ZYLPartDomainInterfaceOf(ZYLBaseUnknown* iObject);
template <class T>
T* ZYLPartDomainOf(ZYLBaseUnknown* iObject) {
  return dynamic_cast<T*>(ZYLPartDomainInterfaceOf(iObject));
}
// The body interface behind an object.
ZYLBody* ZYLPartBodyOf(ZYLBaseUnknown* iObject);

// The cells of a dimension under a body or a domain, in the hash table's
// order (GetAllCells; the table owned here).
class ZYLPartCellWalk {
 public:
  ZYLPartCellWalk(ZYLBaseUnknown* iTopology, short iDimension);
  ~ZYLPartCellWalk();
  ZYLPartCellWalk(const ZYLPartCellWalk&) = delete;
  ZYLPartCellWalk& operator=(const ZYLPartCellWalk&) = delete;
  // The next cell (the first when none yet), null after the last.
  ZYLCell* Next();

 private:
  ZYLCellHashTable* _table = nullptr;
  ZYLCell* _last = nullptr;
};

// The extension behind the exchange interface Itf of an object, as Impl.
template <class Impl, class Itf>
Impl* ZYLPartExportedOf(const ZYLHandler<Itf>& iHandler) {
  return iHandler ? dynamic_cast<Impl*>(iHandler->GetImpl(1)) : nullptr;
}

#endif
