// Which feature holds a feature among its descendants, when no mechanical
// father says so (a ribbon or a radius under its dress-up feature): a
// search of the feature's container, in instance order, or the links
// that point to the feature.
// Stateless; no failures (null when none).
#ifndef ZYLPrtListingFeature_h
#define ZYLPrtListingFeature_h

class ZYLSpecObject;

// The first other feature of iFeature's container whose descendants list
// iFeature; null without feature, container or such a feature.
ZYLSpecObject* ZYLPrtListingFeature(ZYLSpecObject* iFeature);
// The same answer read from the links the modeler keeps from each value
// entry to the feature it names (no search): the one other live feature
// of iFeature's container whose descendants list iFeature. Null when none
// is linked, or when two are (then only the search knows which comes
// first).
ZYLSpecObject* ZYLPrtLinkedListingFeature(ZYLSpecObject* iFeature);

#endif
