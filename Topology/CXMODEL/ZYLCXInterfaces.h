// The interface objects of the concrete topology objects: each forwards the
// platform's abstract operations to the object it stands for (GetImpl).
#ifndef ZYLCXInterfaces_h
#define ZYLCXInterfaces_h

#include <memory>

class ZYLBody;
class ZYLCell;
class ZYLCXBody;
class ZYLCellFactoryKRN;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLDomain;

// The interface of a cell (ZYLVertex, ZYLEdge, ZYLFace or ZYLVolume by its
// dimension) and of a domain (ZYLLoop, ZYLWire, ... by its class).
std::unique_ptr<ZYLCell> ZYLCXMakeCellInterface(ZYLCXCell* cell);
// The cell an interface made by ZYLCXMakeCellInterface was made for, while
// GetImpl on the interface still answers it, read from the interface alone
// (the cell's own memory is not touched); null for null, an interface of
// another kind, or one bound to another object since. dimension, when
// given, receives the cell's dimension, which the kind of interface tells
// (left alone when the answer is null).
ZYLCXCell* ZYLCXTiedCell(const ZYLCell* cell, short* dimension = nullptr);
std::unique_ptr<ZYLDomain> ZYLCXMakeDomainInterface(ZYLCXDomain* domain);
// The body's interface: the binding of ZYLBody to the cell factory, which
// it creates on first use.
std::unique_ptr<ZYLBody> ZYLCXMakeBodyInterface(ZYLCXBody* body);
// The cell factory that answers a body's interface (created on first use);
// null for an interface of another kind.
ZYLCellFactoryKRN* ZYLCXGetCellFactory(ZYLBody* body);

#endif
