// The chamfer's implementation extension (ZYLPrtChamferImpl, ZYLIPrtImplement
// on "Chamfer") and the part-wide defaults of new chamfers
// (ZYLPrtChamferExt, ZYLIPrtChamfer on "Chamfer").
//   Ancestry: the chamfer's objects, ribbon after ribbon.
//   Properties: the B-rep inputs are the chamfer's objects; the
//     rest is the default adapter's (a chamfer is contextual).
//   Copy and paste: the favourite input is the first object of the
//     first ribbon (none when that ribbon is empty); a chamfer pastes onto
//     a face, an edge or a body.
//   Defaults: "Chamfer_Mode" (1), "Chamfer_Length1" (1.0),
//     "Chamfer_Length2" (1.0), "Chamfer_Angle" (45.0), kept through the
//     chamfer's ZYLIShape default values (per part); read back unchecked.
// No state; the adapters live with the implementation extension.
// Failures: the defaults' errors of the platform are traced ("ERROR in
// ZYLPrtChamferExt::<operation>") and raised again; adapters raise nothing.
#ifndef ZYLPrtChamferImpl_h
#define ZYLPrtChamferImpl_h

#include "ZYLDictionary.h"
#include "ZYLPrtFeatureImpl.h"

class ZYLIPrtChamfer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtChamfer);

 public:
  virtual int GetDefaultMode() = 0;
  virtual void SetDefaultMode(int iMode) = 0;
  virtual double GetDefaultLength1() = 0;
  virtual void SetDefaultLength1(double iLength) = 0;
  virtual double GetDefaultLength2() = 0;
  virtual void SetDefaultLength2(double iLength) = 0;
  virtual double GetDefaultAngle() = 0;
  virtual void SetDefaultAngle(double iAngle) = 0;
};
ZYLDeclareHandler(ZYLIPrtChamfer);

template <class T>
class TIEZYLIPrtChamfer : public ZYLTie<ZYLIPrtChamfer, T> {
 public:
  using ZYLTie<ZYLIPrtChamfer, T>::ZYLTie;
  int GetDefaultMode() override { return this->Target()->GetDefaultMode(); }
  void SetDefaultMode(int iMode) override { this->Target()->SetDefaultMode(iMode); }
  double GetDefaultLength1() override { return this->Target()->GetDefaultLength1(); }
  void SetDefaultLength1(double iLength) override { this->Target()->SetDefaultLength1(iLength); }
  double GetDefaultLength2() override { return this->Target()->GetDefaultLength2(); }
  void SetDefaultLength2(double iLength) override { this->Target()->SetDefaultLength2(iLength); }
  double GetDefaultAngle() override { return this->Target()->GetDefaultAngle(); }
  void SetDefaultAngle(double iAngle) override { this->Target()->SetDefaultAngle(iAngle); }
};

class ZYLPrtChamferExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetDefaultMode();
  void SetDefaultMode(int iMode);
  double GetDefaultLength1();
  void SetDefaultLength1(double iLength);
  double GetDefaultLength2();
  void SetDefaultLength2(double iLength);
  double GetDefaultAngle();
  void SetDefaultAngle(double iAngle);
};

class ZYLPrtChamferImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};

class ZYLPrtChamferAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override;
};

class ZYLPrtChamferProp : public ZYLPrtAdapterProp {
 public:
  explicit ZYLPrtChamferProp(ZYLBaseUnknown* iImpl);
  ~ZYLPrtChamferProp() override;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override;
};

class ZYLPrtChamferCCP : public ZYLPrtAdapterCCP {
 public:
  explicit ZYLPrtChamferCCP(ZYLBaseUnknown* iImpl);
  ~ZYLPrtChamferCCP() override;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override;
  int IsElementValidForPaste(ZYLPathElement* iElement) override;
};

#endif
