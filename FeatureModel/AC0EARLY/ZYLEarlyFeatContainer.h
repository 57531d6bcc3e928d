// The feature container that a compact feature is made in, taken from any
// interface of the container: a small counted object that asks the
// container for its feature plug and keeps the plug's feature container.
//
// Layout: the feature container, not counted (the container outlives the
// compact features made in it).
// Failures: a handler that answers no feature plug gives no container.
#ifndef ZYLEarlyFeatContainer_h
#define ZYLEarlyFeatContainer_h

#include "ZYLBaseUnknown.h"

class ZYLFeatContainer;

class ZYLEarlyFeatContainer : public ZYLBaseUnknown {
 public:
  explicit ZYLEarlyFeatContainer(const ZYLBaseUnknown_var& iContainer);
  ZYLEarlyFeatContainer(const ZYLEarlyFeatContainer&) = delete;
  ZYLEarlyFeatContainer& operator=(const ZYLEarlyFeatContainer&) = delete;

  ZYLFeatContainer* GetFeatContainer() const { return _container; }
  // The feature container behind a container handler, or null.
  static ZYLFeatContainer* FeaturesOf(ZYLBaseUnknown* iContainer);

 private:
  ZYLFeatContainer* _container = nullptr;  // not counted
};

#endif
