// Binding services of the schema store: an SDAI object wrapped in its
// adapter and queried for an interface by name, and the filling of a
// caller's sequence of members.
//
// Results are counted references for the caller, or null: a null object,
// an object that has no adapter kind here, or an adapter that does not
// answer the interface.
#ifndef ZYLSDMBind_h
#define ZYLSDMBind_h

#include "ZYLBaseUnknown.h"
#include "ZYLSequence.h"

#include <cstddef>

class SdaiObject;
class SdaiAppInstance;
class SdaiModel;
class SdaiEntity;
class SdaiAttr;

// The adapter of an SDAI object queried by the interface name: models
// (their one current adapter, made when missing), repositories (a new
// adapter at each call), application instances (their one adapter while it
// lives), aggregates, entity and attribute definitions (their one adapter
// while someone holds it).
ZYLBaseUnknown* SDMBindInterface(SdaiObject* iObject, const char* iInterfaceName);
// The same for an object known to be an application instance or a model
// (no test of its kind).
ZYLBaseUnknown* SDMBindInterface(SdaiAppInstance* iInstance, const char* iInterfaceName);
ZYLBaseUnknown* SDMBindInterface(SdaiModel* iModel, const char* iInterfaceName);
ZYLBaseUnknown* SDMBindInterface(const SdaiEntity* iEntity, const char* iInterfaceName);
ZYLBaseUnknown* SDMBindInterface(const SdaiAttr* iAttr, const char* iInterfaceName);
inline ZYLBaseUnknown* SDMBindInterface(std::nullptr_t, const char*) { return nullptr; }

// The adapter queried for the interface by name (counted), or null.
ZYLBaseUnknown* ZYLSDMQueryByName(ZYLBaseUnknown* iAdapter, const char* iInterfaceName);

// Releases what the caller's sequence holds and gives it the members of
// iFresh (deleted here); the new length.
uint32_t ZYLSDMFillHere(ZYLSequence<ZYLBaseUnknown*>& ioMembers, ZYLSequence<ZYLBaseUnknown*>* iFresh);

#endif
