// The relations between the features of a part, as the mechanical modeler
// reads them. GetPointingElements: the features whose attributes point at
// a feature (its inverse links: a profile listing a sketch, a limit on a
// face), and, for a depth above 1, the features pointing at those, down to
// that many levels; each once, nearest level first. Aggregation (a father
// holding the feature as a component or among its descendants) is no
// pointing. A new list the caller deletes,
// empty (never null) for none, a null feature or a depth below 1.
#ifndef ZYLMmSpecRelations_h
#define ZYLMmSpecRelations_h

#include "ZYLISpecObject.h"

class ZYLMmSpecRelations {
 public:
  static ZYLListValZYLBaseUnknown_var* GetPointingElements(const ZYLISpecObject_var& iFeature, int iDepth);
};

#endif
