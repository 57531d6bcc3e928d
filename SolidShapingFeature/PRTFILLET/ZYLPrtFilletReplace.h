// Replacing the inputs of the fillets: the faces of the face-face and
// tritangent fillets (ZYLPrtFilletReplace, ZYLIReplace on "FaceFillet" and
// "TritangentFillet") and the objects of edge and chamfer ribbons
// (ZYLPrtRibbonReplace, ZYLIReplace, and ZYLPrtRibbonAttrBehavior,
// ZYLIAttrBehavior, on "EdgeRibbon" and "ChamferRibbon").
//   Validity: after the base's check, a face attribute takes a reference
//     surface on the fillet's tool; "ObjectList" a reference surface or
//     edge on the owning fillet's or chamfer's tool.
//   Replace: the candidate is featurized on the feature's input (a
//     temporary B-rep feature), removed again and refused (E_FAIL) when it
//     cannot be solved there; else it takes the old element's place
//     through the feature's own setters: a face setter; the fillet's or
//     chamfer's RemoveObject and AddObject, a variable ribbon whose radii
//     are all equal being given that radius again on the new edge, a truly
//     variable one having its radius points on the old edge carried over.
//     A candidate that gives no feature changes nothing and is refused.
//   Behaviour: "ObjectList" asks for an edge reference, or for a constant
//     ribbon (or a ribbon that is no edge ribbon) a surface reference too.
// A fillet radius ("FilletRadius"): its "Vertex" takes a feature standing
// for a point or a plane (ZYLPrtFilletRadiusAttrBehavior asks for a feature
// in two alternatives: geometry carries no interface identifiers here, the
// point or plane is tested by ZYLPrtFilletRadiusReplace); "Radius" is never
// replaced; the replace itself and the dialogue's choice are the bases'.
// No state. Errors of the featurization and of the features' operations
// pass, but the naming's internal errors while a radius point's edge is
// searched and the fillet input errors while carried points are placed.
#ifndef ZYLPrtFilletReplace_h
#define ZYLPrtFilletReplace_h

#include "ZYLIReplace.h"
#include "ZYLPrtInputReplace.h"
#include "ZYLSpecReplaceExt.h"

class ZYLPrtFilletReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
};

class ZYLPrtRibbonReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
};

class ZYLPrtRibbonAttrBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtFilletRadiusAttrBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtFilletRadiusReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
};

ZYLPrtDeclareReplaceUI(ZYLPrtFilletRadiusReplaceUI);

#endif
