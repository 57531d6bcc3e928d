// The boolean and trim factories of the part's feature container (late
// type "ZYLFeatCont"): ZYLIPrtBooleanFactory and ZYLIPrtTrimFactory.
//
// Startups, made once per container and answered when they exist:
// "BooleanOperation" under MfFormFeature (the mechanical startups factory
// makes it when missing) with "SecondOperand" (a feature, input); "Add",
// "Remove", "Intersect", "Assemble" below it; "Trim" below it with
// "SecondOperand" and its six face lists (B-rep features, input).
//
// CreateBooleanOperation (behind CreateAdd ...): a new feature of the
// type's startup whose "SecondOperand" references the second operand's
// result attribute (MaResultOUT), placed in the part's procedural view
// after the destination (the first operand, or the last feature of a body
// given as first operand) and made the part's current feature, its model
// events connected to the second operand. A type other than the four
// whose startup is missing raises ZYLMfErrNotYetImplemented; no second
// operand refuses and creates nothing (an empty handler).
// CreateTrim2: a trim on the first operand (required: none refuses and
// creates nothing) and the second (forgotten when it is the body whose
// last feature is the first operand: the lump removal), its face lists
// filled in the order given (null entries kept in place, so that pairs
// stay aligned); the B-rep features become its descendants.
// Nothing is built: the next update builds the feature.
// Failures: the feature modeler's errors reach the caller (the trim
// factory's traced first); a creation that fails after the instantiation
// removes the new feature again.
// Lifetime: data extensions without data.
#ifndef ZYLPrtBooleanFactory_h
#define ZYLPrtBooleanFactory_h

#include "ZYLIPrtBooleanFeatures.h"

class ZYLFeatContainer;

class ZYLPrtBooleanFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLISpecObject_var CreateAdd(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);
  ZYLISpecObject_var CreateRemove(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);
  ZYLISpecObject_var CreateIntersect(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);
  ZYLISpecObject_var CreateAssemble(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);
  ZYLISpecObject_var CreateStartUpBooleanOperation(ZYLBaseUnknown* iContainer);
  ZYLISpecObject_var CreateStartUpAdd(ZYLBaseUnknown* iContainer);
  ZYLISpecObject_var CreateStartUpRemove(ZYLBaseUnknown* iContainer);
  ZYLISpecObject_var CreateStartUpIntersect(ZYLBaseUnknown* iContainer);
  ZYLISpecObject_var CreateStartUpAssemble(ZYLBaseUnknown* iContainer);
  ZYLISpecObject_var CreateBooleanOperation(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond,
                                            const ZYLUnicodeString& iType);

 protected:
  ZYLFeatContainer* Container() const;
  ZYLISpecObject_var KindStartUp(ZYLBaseUnknown* iContainer, const ZYLUnicodeString& iType);
};

class ZYLPrtTrimFactory : public ZYLPrtBooleanFactory {
  ZYLDeclareClass;

 public:
  ZYLISpecObject_var CreateTrim2(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond,
                                 const ZYLPrtSpecList& iRemove, const ZYLPrtSpecList& iKeep,
                                 const ZYLPrtSpecList* iRemoveByAdjacent, const ZYLPrtSpecList* iAdjacentForRemove,
                                 const ZYLPrtSpecList* iKeepByAdjacent, const ZYLPrtSpecList* iAdjacentForKeep);
  ZYLISpecObject_var CreateStartUpTrim(ZYLBaseUnknown* iContainer);
};

#endif
