// The factories the creation commands make their features with: those a
// part's feature container answers (the part factory, the boolean and trim
// factories), each asked of the object the command holds for the container
// (a feature's GetFeatContainer, a container interface) first, then of its
// implementation.
//
// Stateless free functions; null when neither answers (or no container).
#ifndef ZYLPrtPartFactory_h
#define ZYLPrtPartFactory_h

#include "ZYLIPrtFactory.h"

// Factory: the handle of the factory's interface (ZYLIPrtFactory_var ...).
template <class Factory>
Factory ZYLPrtContainerFactory(ZYLBaseUnknown* iContainer) {
  Factory factory(iContainer);
  if (!factory && iContainer) factory = Factory(iContainer->GetImpl(0));
  return factory;
}

// The part factory.
inline ZYLIPrtFactory_var ZYLPrtFactoryOf(ZYLBaseUnknown* iContainer) {
  return ZYLPrtContainerFactory<ZYLIPrtFactory_var>(iContainer);
}

#endif
