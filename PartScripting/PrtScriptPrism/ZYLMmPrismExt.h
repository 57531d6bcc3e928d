// The scripting objects of pads and pockets: ZYLMmPrismExt (late type
// "Prism", ZYLMOPrism) does the work on the feature's ZYLIPrism and
// ZYLIPrtPrism; ZYLMmPadExt ("Pad", ZYLMOPad and ZYLIGenTrac) adds the
// journal: the pad's first limit (its end limit), second limit (its start
// limit) and sketch, found by name in that order.
// Codes: direction type 0 profile, 1 another element; orientation 0 as
// defined, 1 reversed; symmetry 1 or 0. A missing part interface gives
// E_FAIL with nothing changed.
#ifndef ZYLMmPrismExt_h
#define ZYLMmPrismExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmSketchBasedFeatureExt.h"

class ZYLMmPrismExt : public ZYLMmSketchBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmPrismExt();
  ~ZYLMmPrismExt() override;
  virtual HRESULT get_DirectionType(int32_t* oType);
  virtual HRESULT put_DirectionType(int32_t iType);
  virtual HRESULT get_DirectionOrientation(int32_t* oOrientation);
  virtual HRESULT put_DirectionOrientation(int32_t iOrientation);
  virtual HRESULT GetDirection(SAFEARRAY* ioDirection);
  virtual HRESULT SetDirection(ZYLMOReference* iElement);
  virtual HRESULT get_IsSymmetric(ZYLBoolean* oSymmetric);
  virtual HRESULT put_IsSymmetric(ZYLBoolean iSymmetric);
  virtual HRESULT get_FirstLimit(ZYLMOLimit** oLimit);
  virtual HRESULT get_SecondLimit(ZYLMOLimit** oLimit);
  virtual HRESULT ReverseInnerSide();

 protected:
  ZYLISpecObject_var SketchOf() override;
  // The record of the call on this object (as iInterface) that returns
  // iObject among the first limit, second limit and sketch; null when none.
  ZYLICallTrac2* PrismTrace(ZYLBaseUnknown* iObject, const char* iInterface);
};

class ZYLMmPadExt : public ZYLMmPrismExt {
  ZYLDeclareClass;

 public:
  ZYLMmPadExt();
  ~ZYLMmPadExt() override;
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

#endif
