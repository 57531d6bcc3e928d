// The thick surface (late type "ThickSurface", a form feature): a surface
// thickened between two offsets, united with the solid reaching the
// feature.
//
// Build (preview flag) reads "Surface": a B-rep face feature gives a skin
// of copies of its faces (on the solid it was taken on), a surface feature
// its skin; the thicken operator makes the solid between -"BotOffset" and
// "TopOffset" along the faces' normals ("IsensOffset" 1: between
// "BotOffset" and -"TopOffset") and unites it with the incoming solid.
// Built as a pattern instance the skin is first moved by the instance's
// placement and no union is made; a preview leaves the thickened body in
// the build state without report or union; a full build leaves the
// thickened body there too (the feature's own shape, which a pattern of it
// reads: the report holds the union). A surface without faces or geometry
// leaves no result and raises nothing.
// Naming: every cell of the thickened body is a creation of the feature's
// report (from the skin's cells where the thickening says so), so each is
// named apart; the union's report that takes its place keeps that journal
// first, so the united solid's cells keep those names.
// ZYLIOffset: the offsets, the surface, the side, the part's remembered
// offsets (the defaults of ZYLIShape); ZYLIPrtPreview.
// GetBlocNormal fills a dimension's geometry: from the surface's first
// face's centre along its oriented normal by the length.
// Adapters (ZYLPrtOffsetImpl): ancestry [surface]; contextual and polarity
// "None" on a B-rep surface, else free form and "Add"; favourite
// specifications [surface]; ZYLPrtOffsetBehavior: "Surface" takes surface
// results or surface references; ZYLPrtOffsetPatt: no own pattern build,
// no user pattern; ZYLPrtOffsetReplace: refuses a plane feature and an
// infinite plane, checks a reference on the incoming solid, and turns the
// side for an element asking its direction reversed; its Replace names a
// one-face reference on the incoming solid and keeps it only when it
// resolves to a face of that solid (the made feature removed otherwise).
// Failures: no surface: "PrtCloseInp1"; in an update every platform error
// becomes the feature's update error, raised; in a preview the operators'
// and naming errors become part errors "PrtInp1" (input or internal).
// Lifetime: data extensions without data.
#ifndef ZYLPrtOffset_h
#define ZYLPrtOffset_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLIReplace.h"
#include "ZYLISpecObject.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLSpecReplaceExt.h"

class ZYLDimMath;

class ZYLIOffset : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIOffset);

 public:
  virtual void ModifyTopOffset(double iValue) = 0;
  virtual void ModifyBotOffset(double iValue) = 0;
  virtual double GetTopOffset() = 0;
  virtual ZYLICkeParm_var GetTopOffsetParm() = 0;
  virtual double GetBotOffset() = 0;
  virtual ZYLICkeParm_var GetBotOffsetParm() = 0;
  virtual ZYLISpecObject_var GetSurfaceOffset() = 0;
  virtual void SwapSurface(const ZYLISpecObject_var& iSurface) = 0;
  virtual int GetIsensOffset() = 0;
  virtual void ReverseOffdir() = 0;
  virtual void UpdateDim() = 0;
  // The part's remembered real of that name (the reference left as it is
  // when none is held), and its new value.
  virtual void GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue) = 0;
  virtual void SetDefaultValue(const ZYLUnicodeString& iName, double iValue) = 0;
};
ZYLDeclareHandler(ZYLIOffset);

template <class T>
class TIEZYLIOffset : public ZYLTie<ZYLIOffset, T> {
 public:
  using ZYLTie<ZYLIOffset, T>::ZYLTie;
  void ModifyTopOffset(double v) override { this->Target()->ModifyTopOffset(v); }
  void ModifyBotOffset(double v) override { this->Target()->ModifyBotOffset(v); }
  double GetTopOffset() override { return this->Target()->GetTopOffset(); }
  ZYLICkeParm_var GetTopOffsetParm() override { return this->Target()->GetTopOffsetParm(); }
  double GetBotOffset() override { return this->Target()->GetBotOffset(); }
  ZYLICkeParm_var GetBotOffsetParm() override { return this->Target()->GetBotOffsetParm(); }
  ZYLISpecObject_var GetSurfaceOffset() override { return this->Target()->GetSurfaceOffset(); }
  void SwapSurface(const ZYLISpecObject_var& s) override { this->Target()->SwapSurface(s); }
  int GetIsensOffset() override { return this->Target()->GetIsensOffset(); }
  void ReverseOffdir() override { this->Target()->ReverseOffdir(); }
  void UpdateDim() override { this->Target()->UpdateDim(); }
  void GetDefaultValue(const ZYLUnicodeString& n, double& v) override { this->Target()->GetDefaultValue(n, v); }
  void SetDefaultValue(const ZYLUnicodeString& n, double v) override { this->Target()->SetDefaultValue(n, v); }
};

class ZYLPrtOffset : public ZYLPrtFormFeature {
  ZYLDeclareClass;

 public:
  int Build() override { return Build(0); }
  int BuildShape() override;
  int Build(int iPreview);
  int BuildPreviewShape();
  void ModifyTopOffset(double iValue);
  void ModifyBotOffset(double iValue);
  double GetTopOffset();
  ZYLICkeParm_var GetTopOffsetParm();
  double GetBotOffset();
  ZYLICkeParm_var GetBotOffsetParm();
  ZYLISpecObject_var GetSurfaceOffset();
  void SwapSurface(const ZYLISpecObject_var& iSurface);
  int GetIsensOffset();
  void ReverseOffdir();
  void UpdateDim();
  // The dimension's geometry at length L from the surface (nothing written
  // without surface, body or face).
  void GetBlocNormal(double iLength, ZYLDimMath& oMath);

 protected:
  const char* ImplName() const override { return "ZYLPrtOffset"; }
};

// GetBlocNormal of a thick surface seen through its interface.
void ZYLPrtOffsetBlocNormal(const ZYLIOffset_var& iOffset, double iLength, ZYLDimMath& oMath);

class ZYLPrtOffsetAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtOffsetProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  int IsAContextualFeature() override;
  int IsAFreeFormFeature() override;
  ZYLUnicodeString GetPolarity() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtOffsetCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
};

class ZYLPrtOffsetBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtOffsetPatt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int SpecificPatternNecessity() { return 0; }
  int ValidForUserPattern() { return 0; }
};

class ZYLPrtOffsetReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement, ZYLUnicodeString& oMessage,
                                   int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
  // ZYLIReplaceUI's operation: FindElementValidForReplace.
  HRESULT FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                     ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement);
  HRESULT FindElementValidForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                     ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement);
};

#endif
