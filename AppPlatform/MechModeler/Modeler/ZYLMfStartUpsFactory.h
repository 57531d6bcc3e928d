// The mechanical startups factory (ZYLIMechanicalStartUpsFactory), answered
// by every feature container: it makes the base startups of the form, the
// contextual and the propagation features in that container when they are
// missing (with the shape features' base and its attributes under the
// first two, as ZYLMfMakeStartUps makes them) and answers them. Nothing
// else is made: a container that lacks MfInternalFeature still lacks it.
// Lifetime: a forwarder made on each query; the startups belong to the
// container. Failures: none of its own; the feature modeler's pass through.
#ifndef ZYLMfStartUpsFactory_h
#define ZYLMfStartUpsFactory_h

#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLIMechanicalStartUpsFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMechanicalStartUpsFactory);

 public:
  virtual ZYLISpecObject_var CreateFormFeatureStartUp() = 0;
  virtual ZYLISpecObject_var CreateContextualFeatureStartUp() = 0;
  virtual ZYLISpecObject_var CreatePropagationStartUp() = 0;
};
ZYLDeclareHandler(ZYLIMechanicalStartUpsFactory);

// The startup of that mechanical type (MfFormFeature, MfContextualFeature,
// MfInternalFeature, MfPropagation, MfTool), made when missing; null for
// another name.
ZYLSpecObject* ZYLMfMakeStartUp(ZYLFeatContainer* iContainer, const char* iType);
ZYLISpecObject_var ZYLMfMakeStartUpHandler(ZYLFeatContainer* iContainer, const char* iType);

template <class T>
class TIEZYLIMechanicalStartUpsFactory : public ZYLTie<ZYLIMechanicalStartUpsFactory, T> {
 public:
  using ZYLTie<ZYLIMechanicalStartUpsFactory, T>::ZYLTie;
  ZYLISpecObject_var CreateFormFeatureStartUp() override { return Make(MfFormFeature); }
  ZYLISpecObject_var CreateContextualFeatureStartUp() override { return Make(MfContextualFeature); }
  ZYLISpecObject_var CreatePropagationStartUp() override { return Make(MfPropagation); }

 private:
  ZYLISpecObject_var Make(const char* iType) { return ZYLMfMakeStartUpHandler(this->Target(), iType); }
};

#endif
