// The split (late type "Split") and the sew surface (late type
// "SewSurface"), contextual features sharing one definition and one build
// (ZYLPrtSuSplit, one object per feature): the splitting element
// "SplitPlane" (a plane or surface feature, or a face reference) and the
// side "SplitType". The split cuts the solid reaching it by the element
// and keeps one side (0: the side its normal points to, 1: the other; any
// other value as 1); the sew surface sews a skin body into the solid on
// one side (0: 1, any other value: -1).
// The cutting element: one face, its surface; several faces, a shell body
// of them; a plane or surface feature, its geometry (the incoming solid
// then an operand of the report too).
// Failures, each the feature's update error, raised (the report dropped
// first): no splitting element, no cutting element or no result,
// ZYLPrtInputError 0x20003 "PrtInt3"; no incoming solid, the naming
// connexity error; any error of the operators.
// The behaviours: "SplitPlane" takes a reference surface or a surface
// result (the split), a surface result (the sew surface); both answer
// S_OK with no list for another attribute. The replaces toggle the side
// of an element carrying the inversion flag; the split's replaces a face
// reference by its face feature on the incoming solid (refused, nothing
// changed, when it names no face there). ZYLPrtFindElementValidForReplace
// is the walk up a selection path that the replace interfaces of the
// surface features share.
// Lifetime: the features own their ZYLPrtSuSplit; extensions without data.
#ifndef ZYLPrtSuSplit_h
#define ZYLPrtSuSplit_h

#include <functional>
#include <memory>

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIReplace.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLSpecReplaceExt.h"

class ZYLSpecObject;

class ZYLPrtSuSplit {
 public:
  explicit ZYLPrtSuSplit(ZYLBaseUnknown* iOwner) : _owner(iOwner) {}
  virtual ~ZYLPrtSuSplit() = default;
  virtual void ModifySplitPlane(const ZYLISpecObject_var& iElement);
  virtual void ModifySplitType(int iSide);
  virtual ZYLISpecObject_var GetPlane();
  virtual int GetSplitType();
  // iName: "Split" or "Sewing". 0 when it returns.
  int Build(const ZYLUnicodeString& iName);

 private:
  ZYLSpecObject* Owner() const;
  // The attribute names: the split's or the sew surface's.
  bool IsSplit() const;
  ZYLBaseUnknown* _owner;
};

#define ZYLPrtDeclareSuSplitFeature(Cls)                                   \
  class Cls : public ZYLPrtContextualFeature {                             \
    ZYLDeclareClass;                                                       \
                                                                           \
   public:                                                                 \
    Cls();                                                                 \
    ~Cls() override;                                                       \
    int Build() override;                                                  \
    void ModifySplitPlane(const ZYLISpecObject_var& iElement) { _split->ModifySplitPlane(iElement); } \
    void ModifySplitType(int iSide) { _split->ModifySplitType(iSide); }    \
    ZYLISpecObject_var GetPlane() { return _split->GetPlane(); }           \
    int GetSplitType() { return _split->GetSplitType(); }                  \
                                                                           \
   protected:                                                              \
    const char* ImplName() const override { return #Cls; }                 \
                                                                           \
   private:                                                                \
    std::unique_ptr<ZYLPrtSuSplit> _split;                                 \
  }
ZYLPrtDeclareSuSplitFeature(ZYLPrtSplit);
ZYLPrtDeclareSuSplitFeature(ZYLPrtSewing);
#undef ZYLPrtDeclareSuSplitFeature

class ZYLPrtSuSplitAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtSuSplitProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtSuSplitCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
};

#define ZYLPrtDeclareSuSplitBehavior(Cls)                                                            \
  class Cls : public ZYLBaseUnknown {                                                                \
    ZYLDeclareClass;                                                                                 \
                                                                                                     \
   public:                                                                                           \
    HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives); \
  }
ZYLPrtDeclareSuSplitBehavior(ZYLPrtSplitABehavior);
ZYLPrtDeclareSuSplitBehavior(ZYLPrtSewingABehavior);
#undef ZYLPrtDeclareSuSplitBehavior

class ZYLPrtSplitReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                   ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
  HRESULT FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                     ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement);
};

class ZYLPrtSewingReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                   ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
};

// The walk up a selection: the picked object (the path's leaf) and its
// father; a picked reference surface proposes itself on a solid, its
// father on a surface; a picked surface result proposes itself. The
// candidate is checked by iValid (role, candidate, validity out); its
// answer is returned, oElement set only when the candidate is valid.
using ZYLPrtReplaceCheck = std::function<HRESULT(ZYLBaseUnknown*, int&)>;
HRESULT ZYLPrtFindElementValidForReplace(ZYLPathElement* iSelection, const ZYLPrtReplaceCheck& iValid,
                                         ZYLBaseUnknown_var& oElement);

#endif
