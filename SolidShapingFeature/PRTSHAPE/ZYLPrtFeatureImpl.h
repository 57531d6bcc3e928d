// The implementation objects of the solid feature types (ZYLIPrtImplement):
// ZYLPrtFeatureImpl forwards each question to one of four adapters,
// ancestry (GetAncestry), properties (contextual, free form, polarity,
// axes, bounding plane, patterning, sketches, B-rep specifications),
// cut/copy/paste (favourite specifications, paste, anchor point, normal,
// deletion, copy) and view (external, favourite and generated
// specifications). Init makes the default adapters; a feature type's class
// makes its own where it answers differently (its Init). Init runs on the
// first question.
//
// Default answers: no ancestry; contextual only for a subtype of
// MfContextualFeature that is no subtype of MfFormFeature, free form (and
// patternable) otherwise; polarity "None"; no axis; the default plane (the
// name untouched); no sketches, no B-rep specifications, no favourite
// specifications; nothing pasteable; anchor at the origin; the default
// direction; deletable and copyable; external specifications: the second
// list gets the feature's B-rep specifications; generated specifications:
// the feature's result appended.
// Lifetime: the adapters live with the implementation object.
#ifndef ZYLPrtFeatureImpl_h
#define ZYLPrtFeatureImpl_h

#include <memory>

#include "ZYLIPrtImplement.h"

class ZYLSpecObject;

// The adapters: each holds the implementation object that made it (not counted).
class ZYLPrtAdapter : public ZYLBaseUnknown {
 public:
  ZYLPrtAdapter() = default;
  explicit ZYLPrtAdapter(ZYLBaseUnknown* iImpl) : _impl(iImpl) {}

 protected:
  ZYLSpecObject* Feature() const;
  ZYLBaseUnknown* _impl = nullptr;
};

class ZYLPrtAdapterAnc : public ZYLPrtAdapter {
 public:
  using ZYLPrtAdapter::ZYLPrtAdapter;
  virtual ZYLListValZYLBaseUnknown_var GetAncestry();
};

class ZYLPrtAdapterProp : public ZYLPrtAdapter {
 public:
  using ZYLPrtAdapter::ZYLPrtAdapter;
  virtual int IsAContextualFeature();
  virtual int IsAFreeFormFeature();
  virtual ZYLUnicodeString GetPolarity();
  virtual int HasAnAxis(const ZYLBaseUnknown_var& iAxis);
  virtual int HasAnAxis();
  virtual ZYLMathPlane GetBoundingPlane(ZYLUnicodeString& oName);
  virtual int CanBePatterned();
  virtual ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches();
  virtual ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications();
};

class ZYLPrtAdapterCCP : public ZYLPrtAdapter {
 public:
  using ZYLPrtAdapter::ZYLPrtAdapter;
  virtual ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications();
  virtual int IsElementValidForPaste(ZYLPathElement* iElement);
  virtual ZYLMathPoint GetAnchorPoint();
  virtual ZYLMathDirection GetReferenceNormal();
  virtual int CanBeDeleted(ZYLListValZYLISpecObject_var iDeleted);
  virtual int CanBeCopied();
};

class ZYLPrtAdapterView : public ZYLPrtAdapter {
 public:
  using ZYLPrtAdapter::ZYLPrtAdapter;
  virtual void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst, ZYLListValZYLISpecObject_var& oSecond);
  virtual ZYLListValZYLISpecObject_var GetFavoriteSpecifications();
  virtual int GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated);
};

class ZYLPrtFeatureImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtFeatureImpl();
  ~ZYLPrtFeatureImpl() override;

  virtual ZYLListValZYLBaseUnknown_var GetAncestry();
  virtual int IsAContextualFeature();
  virtual int IsAFreeFormFeature();
  virtual ZYLUnicodeString GetPolarity();
  virtual int HasAnAxis(const ZYLBaseUnknown_var& iAxis);
  virtual int HasAnAxis();
  virtual ZYLMathPlane GetBoundingPlane(ZYLUnicodeString& oName);
  virtual int CanBePatterned();
  virtual ZYLListValZYLISpecObject_var GiveMeYourFavoriteSketches();
  virtual ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications();
  virtual ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications();
  virtual int IsElementValidForPaste(ZYLPathElement* iElement);
  virtual ZYLMathPoint GetAnchorPoint();
  virtual ZYLMathDirection GetReferenceNormal();
  virtual int CanBeDeleted(ZYLListValZYLISpecObject_var iDeleted);
  virtual int CanBeCopied();
  virtual void GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst, ZYLListValZYLISpecObject_var& oSecond);
  virtual ZYLListValZYLISpecObject_var GetFavoriteSpecifications();
  virtual int GetGeneratedSpecifications(ZYLListValZYLISpecObject_var& ioGenerated);
  virtual void Init();
  virtual void DeleteAdapters();

 protected:
  std::unique_ptr<ZYLPrtAdapterAnc> _anc;
  std::unique_ptr<ZYLPrtAdapterProp> _prop;
  std::unique_ptr<ZYLPrtAdapterCCP> _ccp;
  std::unique_ptr<ZYLPrtAdapterView> _view;

 private:
  // Makes the adapters on the first question.
  void Ready();
};

// The feature types' implementation classes; each gives its own adapters
// by overriding Init.
#define ZYLPrtDeclareImpl(Cls)             \
  class Cls : public ZYLPrtFeatureImpl {   \
    ZYLDeclareClass;                       \
  }
// Pads and pockets (PRTPRISM/ZYLPrtPrismAdapters.cpp).
class ZYLPrtPrismImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};
// Shafts and grooves (PRTREVOL/ZYLPrtRevolAdapters.cpp).
class ZYLPrtRevolImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};
// Holes (PRTHOLE/ZYLPrtHoleAdapters.cpp).
class ZYLPrtHoleImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};
// Ribs and slots (PRTSWEEP/ZYLPrtSweepAdapters.cpp).
class ZYLPrtSweepImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};
// Stiffeners (PRTSTIFF/ZYLPrtStiffenerAdapters.cpp).
class ZYLPrtStiffenerImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};
#undef ZYLPrtDeclareImpl
// Mirrors (PRTMIRROR), scalings (PRTSCALING), splits and sew surfaces
// (PRTSPLIT), boolean operations (PRTBOOLEAN): their own adapters.
#define ZYLPrtDeclareImplWithAdapters(Cls) \
  class Cls : public ZYLPrtFeatureImpl {   \
    ZYLDeclareClass;                       \
                                           \
   public:                                 \
    void Init() override;                  \
  }
ZYLPrtDeclareImplWithAdapters(ZYLPrtMirrorImpl);
ZYLPrtDeclareImplWithAdapters(ZYLPrtScalingImpl);
ZYLPrtDeclareImplWithAdapters(ZYLPrtSuSplitImpl);
ZYLPrtDeclareImplWithAdapters(ZYLPrtOperationImpl);
// Thick surfaces (PRTOFFSET), close surfaces (PRTCLOSE), patterns (PRTRECPATT).
ZYLPrtDeclareImplWithAdapters(ZYLPrtOffsetImpl);
ZYLPrtDeclareImplWithAdapters(ZYLPrtCloseImpl);
ZYLPrtDeclareImplWithAdapters(ZYLPrtPattImpl);
#undef ZYLPrtDeclareImplWithAdapters

#endif
