// Replacing an input of a sketch-based feature: the axis ("Axis1"), the
// centre curve ("CenterCurve"), the profile ("Profile") and the simple
// limit ("SimpleLimit", with its "Limit" and "HoleLimit" subtypes).
//   ...ABehavior (ZYLIAttrBehavior): the kinds of element an attribute
//     accepts. Geometric kinds (a line, a plane, a curve, a surface, a
//     result) are asked as elements giving geometry (ZYLIMfGeom, a named
//     B-rep element ZYLIMfBRep, a picked edge ZYLIREdge or surface
//     ZYLIRSur where the input takes one); the kind of that geometry (a
//     B-rep element's: its first cell's curve or surface) is then the
//     input's own rule below.
//   ...Replace (ZYLIReplace, over ZYLSpecReplaceExt): whether one element
//     may take the attribute, and the replacement itself. An element of
//     the father's own result (a B-rep element picked on the father) is
//     always refused. Axis: a line whose direction the pad accepts, a line
//     or a plane for a rib or slot; the new line is set and the axis
//     reversed when its direction runs against the pad's. Centre curve: a
//     valid sketch or centre curve, an edge or a curve; a B-rep element is
//     featurized and set, which needs the father's input feature (E_FAIL
//     without). Profile: a sketch valid for the father's kind. Simple
//     limit up to a plane: a plane (not a face) the pad (or the hole's
//     direction) accepts; up to a surface: a face of the father's own body or a
//     surface.
//   ZYLPrtAdapterReplUI (ZYLIReplaceUI) and the input kinds over it: the
//     picked feature if the input accepts it, else its B-rep element.
// Validity questions never raise; an element refused by the checks makes
// Replace answer E_FAIL with nothing changed. Errors of the inputs'
// setters (a limit's "PrtLimitInp4") pass through.
// Lifetime: data extensions of the input features, no state of their own.
#ifndef ZYLPrtInputReplace_h
#define ZYLPrtInputReplace_h

#include "ZYLIReplace.h"
#include "ZYLSpecReplaceExt.h"

class ZYLPathElement;

#define ZYLPrtDeclareABehavior(Cls)                                                                  \
  class Cls : public ZYLBaseUnknown {                                                                \
    ZYLDeclareClass;                                                                                 \
                                                                                                     \
   public:                                                                                           \
    Cls();                                                                                           \
    ~Cls() override;                                                                                 \
    HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives); \
  }
ZYLPrtDeclareABehavior(ZYLPrtAxis1ABehavior);
ZYLPrtDeclareABehavior(ZYLPrtCenterCurveABehavior);
ZYLPrtDeclareABehavior(ZYLPrtProfileABehavior);
ZYLPrtDeclareABehavior(ZYLPrtSimpleLimitABehavior);

#define ZYLPrtDeclareReplace(Cls)                                                                      \
  class Cls : public ZYLSpecReplaceExt {                                                               \
    ZYLDeclareClass;                                                                                   \
                                                                                                       \
   public:                                                                                             \
    Cls();                                                                                             \
    ~Cls() override;                                                                                   \
    HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,          \
                                     ZYLUnicodeString& oMessage, int& oValidity,                       \
                                     ZYLBaseUnknown* iOther) override;                                 \
    HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,                      \
                    ZYLBaseUnknown* iOldElement) override;                                             \
  }
ZYLPrtDeclareReplace(ZYLPrtAxis1Replace);
ZYLPrtDeclareReplace(ZYLPrtCenterCurveReplace);
ZYLPrtDeclareReplace(ZYLPrtProfileReplace);
ZYLPrtDeclareReplace(ZYLPrtSimpleLimitReplace);

class ZYLPrtAdapterReplUI : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtAdapterReplUI();
  ~ZYLPrtAdapterReplUI() override;
  virtual HRESULT FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                             ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement);
};

#define ZYLPrtDeclareReplaceUI(Cls)           \
  class Cls : public ZYLPrtAdapterReplUI {    \
    ZYLDeclareClass;                          \
                                              \
   public:                                    \
    Cls();                                    \
    ~Cls() override;                          \
  }
ZYLPrtDeclareReplaceUI(ZYLPrtAxis1ReplaceUI);
ZYLPrtDeclareReplaceUI(ZYLPrtCenterCurveReplaceUI);
ZYLPrtDeclareReplaceUI(ZYLPrtSimpleLimitReplaceUI);

#endif
