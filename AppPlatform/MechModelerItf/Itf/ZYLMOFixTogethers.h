// The fix-together groups of an assembly as a scripting collection,
// answered by the assembly-geometry object of the assembly's product (the
// mechanical modeler binds it): get_Count gives the number of groups,
// Item the group a variant designates (a whole number from 1 to the count,
// or a group's feature name), as the group object itself (it answers the
// group interface of the mechanical modeler), with a reference.
//
// Failures: E_INVALIDARG for a null output or a variant of another type;
// E_FAIL for an index out of range or a name no group has; outputs null
// on failure.
#ifndef ZYLMOFixTogethers_h
#define ZYLMOFixTogethers_h

#include "ZYLScripting.h"

#define ZYLMOFixTogethers_OPS(M, L) \
  M(L, 1, Item, (const VARIANT& iIndex, ZYLBaseUnknown** oGroup), (iIndex, oGroup))
#define ZYLMOFixTogethers_ALL(M) ZYLMOCollection_ALL(M) ZYLMOFixTogethers_OPS(M, ZYLMOFixTogethers)
ZYLScriptInterface(ZYLMOFixTogethers, ZYLMOCollection, ZYLMOFixTogethers_OPS);

#endif
