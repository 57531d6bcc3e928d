// Which feature holds a feature among its descendants, when no mechanical
// father says so (a ribbon or a radius under its dress-up feature): a
// search of the feature's container, in instance order.
// Stateless; no failures (null when none).
#ifndef ZYLPrtListingFeature_h
#define ZYLPrtListingFeature_h

class ZYLSpecObject;

// The first other feature of iFeature's container whose descendants list
// iFeature; null without feature, container or such a feature.
ZYLSpecObject* ZYLPrtListingFeature(ZYLSpecObject* iFeature);

#endif
