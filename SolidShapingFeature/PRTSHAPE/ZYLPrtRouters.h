// The routers of the solid feature types: one extension per platform
// interface on every solid feature type ("Prism" ... "BooleanOperation",
// ZYLPrtSpec.h), each asking the feature's implementation object
// (ZYLIPrtImplement) and answering what it answers; a trace line names the
// router and the operation.
//   ZYLPrtAnc  ZYLIAncestry
//   ZYLPrtCCP  ZYLIMechanicalCCP
//   ZYLPrtProp ZYLIShapeFeatureProperties (the platform's form: the
//              bounding plane as a feature, none here; a polarity set is
//              stored as the shape features store it)
//   ZYLPrtView ZYLIExternalView
// ZYLPrtCharactGeomElemExt answers ZYLICharacteristicGeomElem on
// "Stiffener", "Sweep" and "Hole" from the feature's ZYLIMechanicalCCP;
// an error caught there answers E_FAIL, the output untouched.
// Lifetime: no state; made by the dictionary on the first query.
// Failures: a feature whose type gives no implementation object answers the
// defaults of ZYLPrtFeatureImpl.h.
#ifndef ZYLPrtRouters_h
#define ZYLPrtRouters_h

#include "ZYLIPrtImplement.h"
#include "ZYLMfShapeFeature.h"

class ZYLPrtRouter : public ZYLBaseUnknown {
 protected:
  // The feature's implementation object (empty when none).
  ZYLIPrtImplement_var Impl(const char* iTrace) const;
};

class ZYLPrtAnc : public ZYLPrtRouter {
  ZYLDeclareClass;

 public:
  ZYLListValZYLBaseUnknown_var GetAncestry();
};

class ZYLPrtCCP : public ZYLPrtRouter {
  ZYLDeclareClass;

 public:
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications();
  int IsElementValidForPaste(ZYLPathElement* iElement);
  ZYLMathPoint GetAnchorPoint();
  ZYLMathDirection GetReferenceNormal();
  int CanBeDeleted(ZYLListValZYLISpecObject_var iDeleted);
  int CanBeCopied();
};

class ZYLPrtProp : public ZYLPrtRouter {
  ZYLDeclareClass;

 public:
  int IsAContextualFeature();
  int IsAFreeFormFeature();
  ZYLUnicodeString GetPolarity();
  void SetPolarity(const ZYLUnicodeString& iPolarity);
  void GiveMeYourFavoriteSketches(ZYLListValZYLISpecObject_var& oSketches);
  void GiveMeYourBRepSpecifications(ZYLListValZYLISpecObject_var& oSpecifications);
  int HasAnAxis(const ZYLISpecObject_var& iObject);
  int HasAnAxis();
  ZYLISpecObject_var GetBoundingPlane();
  int CanBePatterned();
};

class ZYLPrtView : public ZYLPrtRouter {
  ZYLDeclareClass;

 public:
  void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst, ZYLListValZYLISpecObject_var& oSecond);
  ZYLListValZYLISpecObject_var GetFavoriteSpecifications();
  int GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated);
};

class ZYLPrtCharactGeomElemExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetAnchorPoint(ZYLMathPoint& oPoint);
  HRESULT GetReferenceNormal(ZYLMathDirection& oNormal);
};

#endif
