// The base of the fillet features (late type "Fillet"): ZYLPrtFillet
// answers ZYLIShape and ZYLIFillet, and the concrete fillets derive from
// it. Its settings live in the feature's attributes:
//   "BoundariesRelimitationMode" (declared by the "Fillet" type, 0):
//     ModifyBoundariesRelimitation stores any value when the feature has
//     the attribute (nothing otherwise); GetBoundariesRelimitation answers
//     the stored 0..4, else UVRelimitation (1), the attribute missing too;
//   "TransitionalCornerMode" (declared by no type the part factory makes):
//     ModifyTransitionalCorner stores any value when the attribute exists;
//     GetTransitionalCorner answers a stored 0..3, else TransitionNone.
// Nothing is kept between calls; a new value takes effect at the next
// build. Failures: the platform's errors are traced ("ERROR in
// ZYLPrtFillet::<operation>") and raised again; nothing of its own.
// Lifetime: a data extension of the feature. User-interface thread only.
#ifndef ZYLPrtFillet_h
#define ZYLPrtFillet_h

#include "ZYLIFillet.h"
#include "ZYLPrtFormFeature.h"

class ZYLSpecObject;

class ZYLPrtFillet : public ZYLPrtContextualFeature {
  ZYLDeclareClass;

 public:
  virtual void ModifyTransitionalCorner(int iMode);
  virtual int GetTransitionalCorner();
  void ModifyBoundariesRelimitation(int iMode);
  int GetBoundariesRelimitation();

 protected:
  const char* ImplName() const override { return "ZYLPrtFillet"; }
  ZYLSpecObject* Feature() const;
};

#endif
