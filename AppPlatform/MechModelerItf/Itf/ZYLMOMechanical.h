// The mechanical modeler's scripting interfaces and the conversions between
// features and scripting references.
//
// ZYLMOShape (base of the solid features' scripting interfaces) and
// ZYLMOFactory (the shape factory's) add nothing to ZYLMOBase; ZYLMOPart is
// answered by the part feature, ZYLMOBody by a body feature (both name the
// feature; the body's parent is the part's ZYLMOPart).
// ZYLMOReferences is the collection of references a feature lists: Item
// (1-based by number, or by name) first.
//
// Conversions report through statuses only; outputs carry one reference
// for the caller.
#ifndef ZYLMOMechanical_h
#define ZYLMOMechanical_h

#include "ZYLISpecObject.h"
#include "ZYLMOScripting.h"
#include "ZYLScripting.h"

#define ZYLMOShape_OPS(M, L)
#define ZYLMOShape_ALL(M) ZYLMOBase_ALL(M)
ZYLScriptInterface(ZYLMOShape, ZYLMOBase, ZYLMOShape_OPS);

#define ZYLMOFactory_OPS(M, L)
#define ZYLMOFactory_ALL(M) ZYLMOBase_ALL(M)
ZYLScriptInterface(ZYLMOFactory, ZYLMOBase, ZYLMOFactory_OPS);

#define ZYLMOPart_OPS(M, L)
#define ZYLMOPart_ALL(M) ZYLMOBase_ALL(M)
ZYLScriptInterface(ZYLMOPart, ZYLMOBase, ZYLMOPart_OPS);

#define ZYLMOBody_OPS(M, L)
#define ZYLMOBody_ALL(M) ZYLMOBase_ALL(M)
ZYLScriptInterface(ZYLMOBody, ZYLMOBase, ZYLMOBody_OPS);

#define ZYLMOReferences_OPS(M, L)                                                     \
  M(L, 1, Item, (const VARIANT& iIndex, ZYLMOReference** oReference), (iIndex, oReference)) \
  M(L, 2, Add, (ZYLMOReference * iReference), (iReference))                          \
  M(L, 3, Remove, (const VARIANT& iIndex), (iIndex))
#define ZYLMOReferences_ALL(M) ZYLMOCollection_ALL(M) ZYLMOReferences_OPS(M, ZYLMOReferences)
ZYLScriptInterface(ZYLMOReferences, ZYLMOCollection, ZYLMOReferences_OPS);

// A reference to the feature (called with a non-empty handler: E_INVALIDARG
// otherwise, or for a null output).
HRESULT GetReferenceFromSpec(const ZYLISpecObject_var& iSpec, ZYLMOReference** oReference);
// The feature a reference designates: S_OK and a non-empty handler; else an
// empty handler and S_FALSE for a reference naming nothing (the null
// reference, or no reference), E_FAIL for an element that is no feature.
HRESULT GetSpecFromReference(ZYLMOReference* iReference, ZYLISpecObject_var& oSpec);
// The feature's scripting object (ZYLMOBase) with a reference.
HRESULT GetZYLMOBaseAccessFromSpec(const ZYLISpecObject_var& iSpec, ZYLBaseDispatch** oObject);
// The 1-based position in the list of the member a variant designates: a
// whole number from 1 to the size, or a name equal to a member's feature
// name (the first such). E_INVALIDARG for another type, E_FAIL for no member.
HRESULT GetSpecObjectByVariantIndex(const ZYLListVal<ZYLISpecObject_var>& iList, const VARIANT& iIndex,
                                    int32_t& ioPosition);
HRESULT GetSpecObjectByVariantIndex(const ZYLListVal<ZYLBaseUnknown_var>& iList, const VARIANT& iIndex,
                                    int32_t& ioPosition);

#endif
