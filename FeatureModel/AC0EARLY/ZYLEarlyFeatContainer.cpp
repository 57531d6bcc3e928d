/*
 * Finds the feature container behind any container interface by querying its feature plug once, at
 * construction.
 */
#include "ZYLEarlyFeatContainer.h"

#include "ZYLIFeatPlug.h"

ZYLEarlyFeatContainer::ZYLEarlyFeatContainer(const ZYLBaseUnknown_var& iContainer)
    : _container(FeaturesOf(iContainer.Get())) {}

ZYLFeatContainer* ZYLEarlyFeatContainer::FeaturesOf(ZYLBaseUnknown* iContainer) {
  ZYLIFeatPlug_var plug(iContainer);
  return plug ? plug->GetFeatContainer() : nullptr;
}
