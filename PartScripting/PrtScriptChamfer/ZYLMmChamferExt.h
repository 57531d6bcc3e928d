// The chamfer's scripting object ("Chamfer", ZYLMOChamfer and ZYLIGenTrac):
// its mode (0 two lengths, 1 a length and an angle), propagation (0
// tangency, 1 minimal) and orientation (1: reference face reversed), each
// 0 or 1 both ways (any other code E_FAIL, the feature not called); its
// live length and angle parameters; the collection of its elements; edits
// by reference (featurized on the solid before the chamfer: a reference
// that gives no feature is E_INVALIDARG, a withdraw's probe leaves the part
// again). The journal names the angle, the lengths and the collection.
#ifndef ZYLMmChamferExt_h
#define ZYLMmChamferExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmShapeFeatureBases.h"

class ZYLMmChamferExt : public ZYLMmDressUpFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmChamferExt();
  ~ZYLMmChamferExt() override;
  virtual HRESULT get_Mode(int32_t* oMode);
  virtual HRESULT put_Mode(int32_t iMode);
  virtual HRESULT get_Propagation(int32_t* oPropagation);
  virtual HRESULT put_Propagation(int32_t iPropagation);
  virtual HRESULT get_Orientation(int32_t* oOrientation);
  virtual HRESULT put_Orientation(int32_t iOrientation);
  virtual HRESULT get_Length1(ZYLMOLength** oLength);
  virtual HRESULT get_Length2(ZYLMOLength** oLength);
  virtual HRESULT get_Angle(ZYLMOAngle** oAngle);
  virtual HRESULT get_ElementsToChamfer(ZYLMOReferences** oElements);
  virtual HRESULT AddElementToChamfer(ZYLMOReference* iElement);
  virtual HRESULT WithdrawElementToChamfer(ZYLMOReference* iElement);
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

#endif
