// Free services on attribute values: facets (lists of reals and strings
// kept beside a parameter's value, by facet number: 0, 1 and 2 lists of
// reals of a real value, 2 the list of strings of a string value, 3 and 4
// single strings of real, integer and string values), read and write rights
// of values, and the magnitude name of a real attribute.
//
// The feature is reached through its ZYLISpecObject, the attribute through
// its key. A null feature or key, a compact feature, a missing value and a
// value whose kind has no facet form make the facet services do nothing.
#ifndef ZYLSpecFacetServices_h
#define ZYLSpecFacetServices_h

#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLISpecObject;
class ZYLISpecAttrKey;
using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

// The feature's own value for the key (copied from the level above when it
// inherits it) takes the facet; a plain real, integer or string value is
// first replaced by its facet form (same header and content).
void ZYLSpecSetFacetDouble(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet,
                           const ZYLRawColldouble& iValues);
void ZYLSpecSetFacetString(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet,
                           const ZYLListValZYLUnicodeString& iValues);
// The facet of the value that applies (own or inherited).
void ZYLSpecGetFacetDouble(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet, ZYLRawColldouble& oValues);
void ZYLSpecGetFacetString(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet,
                           ZYLListValZYLUnicodeString& oValues);

// Read and write rights of the value of a key (true when there is none).
void ZYLSetReadAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, bool iOn);
bool ZYLGetReadAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey);
void ZYLSetWriteAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, bool iOn);
bool ZYLGetWriteAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey);

// The magnitude name of the attribute behind the key (a real attribute's
// type name), null when it has none. Valid while the attribute lives.
const char* ZYLSpecGetMagnitude(ZYLISpecAttrKey* iKey);

#endif
