// The scripting object of stiffeners: ZYLMmStiffenerExt (late type
// "Stiffener", ZYLMOStiffener and ZYLIGenTrac): the live thickness
// parameter (ZYLIPrtStiffener), the symmetry (set only by a boolean whose
// low byte is exactly 1), the matter side (ReverseDepth: s -> -s, 0 stays
// 0) and the thickness side (flipped). Its journal knows the thickness and
// the sketch, read through its own ZYLMOStiffener, in that order.
#ifndef ZYLMmStiffenerExt_h
#define ZYLMmStiffenerExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmSketchBasedFeatureExt.h"

class ZYLMmStiffenerExt : public ZYLMmSketchBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmStiffenerExt();
  ~ZYLMmStiffenerExt() override;
  virtual HRESULT get_Thickness(ZYLMOLength** oThickness);
  virtual HRESULT get_IsSymmetric(ZYLBoolean* oSymmetric);
  virtual HRESULT Put_IsSymmetric(ZYLBoolean iSymmetric);
  virtual HRESULT ReverseDepth();
  virtual HRESULT ReverseThickness();
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);

 protected:
  ZYLISpecObject_var SketchOf() override;
};

#endif
