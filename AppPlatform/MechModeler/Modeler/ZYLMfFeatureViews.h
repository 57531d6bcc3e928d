// Interfaces through which the mechanical platform's generic services ask
// a part feature about itself; the part's feature types answer them.
//   ZYLIAncestry               the features it derives from.
//   ZYLIMechanicalCCP          its cut/copy/paste behaviour: favourite
//                              specifications, whether a pasted element
//                              suits it, its anchor point and reference
//                              normal, whether it can be deleted or copied.
//   ZYLIExternalView           the specifications it shows outside and the
//                              ones it generates (GetGeneratedSpecifications
//                              appends and answers a status, 0 on success).
//   ZYLICharacteristicGeomElem its anchor point and reference normal, with a
//                              status (E_FAIL: output untouched).
#ifndef ZYLMfFeatureViews_h
#define ZYLMfFeatureViews_h

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLMathVector.h"

class ZYLPathElement;

class ZYLIAncestry : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAncestry);

 public:
  virtual ZYLListValZYLBaseUnknown_var GetAncestry() = 0;
};
ZYLDeclareHandler(ZYLIAncestry);

class ZYLIMechanicalCCP : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMechanicalCCP);

 public:
  virtual ZYLListVal<ZYLISpecObject_var> GiveMeYourFavoriteSpecifications() = 0;
  virtual int IsElementValidForPaste(ZYLPathElement* iElement) = 0;
  virtual ZYLMathPoint GetAnchorPoint() = 0;
  virtual ZYLMathDirection GetReferenceNormal() = 0;
  virtual int CanBeDeleted(ZYLListVal<ZYLISpecObject_var> iDeleted) = 0;
  virtual int CanBeCopied() = 0;
};
ZYLDeclareHandler(ZYLIMechanicalCCP);

class ZYLIExternalView : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExternalView);

 public:
  virtual void GetExternalSpecifications(ZYLListVal<ZYLISpecObject_var>& oFirst,
                                         ZYLListVal<ZYLISpecObject_var>& oSecond) = 0;
  virtual ZYLListVal<ZYLISpecObject_var> GetFavoriteSpecifications() = 0;
  virtual int GetGeneratedSpecifications(ZYLListVal<ZYLISpecObject_var>& ioGenerated) = 0;
};
ZYLDeclareHandler(ZYLIExternalView);

class ZYLICharacteristicGeomElem : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICharacteristicGeomElem);

 public:
  virtual HRESULT GetAnchorPoint(ZYLMathPoint& oPoint) = 0;
  virtual HRESULT GetReferenceNormal(ZYLMathDirection& oNormal) = 0;
};
ZYLDeclareHandler(ZYLICharacteristicGeomElem);

template <class T>
class TIEZYLIAncestry : public ZYLTie<ZYLIAncestry, T> {
 public:
  using ZYLTie<ZYLIAncestry, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var GetAncestry() override { return this->Target()->GetAncestry(); }
};

template <class T>
class TIEZYLIMechanicalCCP : public ZYLTie<ZYLIMechanicalCCP, T> {
 public:
  using ZYLTie<ZYLIMechanicalCCP, T>::ZYLTie;
  ZYLListVal<ZYLISpecObject_var> GiveMeYourFavoriteSpecifications() override {
    return this->Target()->GiveMeYourFavoriteSpecifications();
  }
  int IsElementValidForPaste(ZYLPathElement* iElement) override {
    return this->Target()->IsElementValidForPaste(iElement);
  }
  ZYLMathPoint GetAnchorPoint() override { return this->Target()->GetAnchorPoint(); }
  ZYLMathDirection GetReferenceNormal() override { return this->Target()->GetReferenceNormal(); }
  int CanBeDeleted(ZYLListVal<ZYLISpecObject_var> iDeleted) override { return this->Target()->CanBeDeleted(iDeleted); }
  int CanBeCopied() override { return this->Target()->CanBeCopied(); }
};

template <class T>
class TIEZYLIExternalView : public ZYLTie<ZYLIExternalView, T> {
 public:
  using ZYLTie<ZYLIExternalView, T>::ZYLTie;
  void GetExternalSpecifications(ZYLListVal<ZYLISpecObject_var>& oFirst,
                                 ZYLListVal<ZYLISpecObject_var>& oSecond) override {
    this->Target()->GetExternalSpecifications(oFirst, oSecond);
  }
  ZYLListVal<ZYLISpecObject_var> GetFavoriteSpecifications() override {
    return this->Target()->GetFavoriteSpecifications();
  }
  int GetGeneratedSpecifications(ZYLListVal<ZYLISpecObject_var>& ioGenerated) override {
    return this->Target()->GetGeneratedSpecifications(ioGenerated);
  }
};

template <class T>
class TIEZYLICharacteristicGeomElem : public ZYLTie<ZYLICharacteristicGeomElem, T> {
 public:
  using ZYLTie<ZYLICharacteristicGeomElem, T>::ZYLTie;
  HRESULT GetAnchorPoint(ZYLMathPoint& oPoint) override { return this->Target()->GetAnchorPoint(oPoint); }
  HRESULT GetReferenceNormal(ZYLMathDirection& oNormal) override { return this->Target()->GetReferenceNormal(oNormal); }
};

#endif
