// References of the schema utilities: an element of any model, document or
// object that can be linked to, referred to from inside a model of the
// schema "KVQ_SynchronizableEntity", and such a reference resolved back.
//
// A reference to an instance of the model itself is the instance. Anything
// else is a new KVQ_ProxyEntity of the model whose LinkTo holds the binary
// address of the element (a KVQ_ExternalLocation); proxies are not shared:
// each call makes a new one, which belongs to the model and goes with
// whoever deletes the referring instance. The model's schema must declare
// the entities KVQ_ProxyEntity and KVQ_ExternalLocation (found by name).
//
// Results: SDAI objects are not counted; linkable objects are counted
// references for the caller. A reference that cannot be made is null (the
// half-made proxy deleted); a location that cannot be resolved is null, and
// the entity and element dereferences then give back the instance they were
// handed. Nothing throws.
#ifndef SDMReference_h
#define SDMReference_h

class SdaiAppInstance;
class SdaiModel;
class SdaiObject;
class ZYLBaseUnknown;
class ZYLIBindParameters;

// A new proxy of iModel (with a new location) holding the same address as
// the proxy iProxy, or null (no address, or the entities are missing).
SdaiAppInstance* SDMReferenceCopyProxy(SdaiModel* iModel, SdaiAppInstance* iProxy);
// An application instance of iModel that stands for iObject, or null.
SdaiAppInstance* SDMReferenceElement(SdaiModel* iModel, ZYLBaseUnknown* iObject);
// The ZYLILinkableObject of the element a proxy or an external location
// points to (counted), or null.
ZYLBaseUnknown* SDMDereferenceLink(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters);
// The SDAI object behind the pointed element; the instance itself when it
// points nowhere; null when the pointed element has no SDAI view.
SdaiObject* SDMDereferenceEntity(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters);
// SDMDereferenceEntity when it is a model, else null.
SdaiModel* SDMDereferenceModel(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters);
// The element reached by following proxies until one that is not a proxy;
// the instance itself when it leads nowhere. A chain that comes back to a
// proxy already passed ends at that proxy.
SdaiAppInstance* SDMDereferenceElement(SdaiAppInstance* iInstance, ZYLIBindParameters* iParameters);

#endif
