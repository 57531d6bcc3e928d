// The attribute pool: the twenty attribute objects most recently made by
// features for attributes they inherit, kept for reuse (one reference each).
// An entry is answered only for the feature that owns its attribute; when a
// feature goes, its entries go with it, so a later feature made at the same
// address is never answered an attribute of the one before.
#ifndef ZYLSpecAttrPool_h
#define ZYLSpecAttrPool_h

#include "ZYLLists.h"

#include <cstdint>

class ZYLSpecObject;
class ZYLSpecAttribute;

// The pooled attribute of iOwner named iName, or null (no reference added).
ZYLSpecAttribute* FindInSpecAttrPool(const ZYLSpecObject* iOwner, const char* iName);
// Takes over one reference of iAttribute, in the place of the oldest entry
// (released).
void AddToSpecAttrPool(ZYLSpecAttribute* iAttribute);
// Releases the entries of attributes owned by iOwner (called when it goes).
void ZYLSpecForgetInSpecAttrPool(const ZYLSpecObject* iOwner);
// The first attribute of the list whose name key is iKey; null when none.
ZYLSpecAttribute* ZYLSpecLocateAttr(const ZYLListPtr<ZYLSpecAttribute>* iList, uint32_t iKey);

#endif
