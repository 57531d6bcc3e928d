// The propagation feature types of the solid features and their factory.
//   ZYLPrtFPropagation: the types "EdgeTangencyPropagation" and
//     "EdgeMinimalPropagation" under MfPropagation (no attributes of their
//     own); MfPropagation is asked of the container's mechanical startups
//     factory when missing. A startup found is made ready again.
//   ZYLPrtFPropagationFactory (registered by the part factory under
//     "PrtPropagationFactory"): lists the two types (tangency first) and
//     makes a propagation feature of one of them, initialised (Init), not
//     in the procedural view: the feature that asks for it aggregates it.
//     The type's startup is made by the container's startups factory when
//     missing.
// No state. Failures: an empty handler for any other type name (the
// comparison is exact); the startup definitions trace an error of the
// platform ("ERROR in ...") and raise it again.
#ifndef ZYLPrtFPropagation_h
#define ZYLPrtFPropagation_h

#include "ZYLMfPropagation.h"

class ZYLPrtFPropagation {
 public:
  virtual ~ZYLPrtFPropagation() = default;
  ZYLISpecObject_var CreateEdgeTangencyPropagationStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateEdgeMinimalPropagationStartUp(ZYLFeatContainer* iContainer);
};

class ZYLPrtFPropagationFactory : public ZYLIMfPropagationFactory {
 public:
  std::unique_ptr<ZYLMfPropagation> CreatePropagation() const override { return nullptr; }
  ZYLIMfPropagation_var CreateMfPropagation(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) override;
  int ListPropagationTypes(ZYLListVal<ZYLUnicodeString>& ioTypes) override;
  ZYLUnicodeString GetFactoryName() override;
  ZYLIMfPropagation_var CreateEdgeTangencyPropagation(ZYLFeatContainer* iContainer);
  ZYLIMfPropagation_var CreateEdgeMinimalPropagation(ZYLFeatContainer* iContainer);
};

#endif
