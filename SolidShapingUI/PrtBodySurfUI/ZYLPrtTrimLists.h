// The trim's four lists of stored faces as the trim commands see them:
// each list constant with the key getter of its list, of its parallel
// neighbour list (the lists by adjacent face), its side and the colour its
// faces get while edited; and the feature whose result an operand's faces
// are named on (the report feature storing the operand's result body).
#ifndef ZYLPrtTrimLists_h
#define ZYLPrtTrimLists_h

#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecObject.h"

struct ZYLPrtTrimList {
  const ZYLUnicodeString* _list;
  ZYLISpecAttrKey* (*_key)(ZYLISpecAttrAccess*);
  ZYLISpecAttrKey* (*_partnerKey)(ZYLISpecAttrAccess*);  // null: no neighbours
  bool _remove;
  int _rgb[3];
};

// The entry of a list constant (null for another name).
const ZYLPrtTrimList* ZYLPrtTrimListOf(const ZYLUnicodeString& iList);
// The feature holding an operand's result (the operand itself when no
// report stores its body; empty for empty).
ZYLISpecObject_var ZYLPrtTrimResultFeature(const ZYLISpecObject_var& iOperand);

#endif
