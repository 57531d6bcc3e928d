// The 3D move of a camera by a dragged manipulator (ZYLISelectMove3D):
// BeginMove records the camera's placement and moves by the given
// transformation; each Move places the camera at t x (the recorded
// placement), t being the whole displacement since BeginMove, so steps do
// not accumulate. Move without BeginMove applies t to the identity.
// Init, End and EndMove change nothing. Every operation answers S_OK.
//
// Lifetime: an extension of ZYLCameraFeat made once per camera; the
// recorded placement lives with it.
#ifndef ZYLCameraSelectMove3D_h
#define ZYLCameraSelectMove3D_h

#include "ZYLISelectMove3D.h"

class ZYLCameraSelectMove3D : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCameraSelectMove3D();
  ZYLCameraSelectMove3D(const ZYLCameraSelectMove3D& iOther);
  ZYLCameraSelectMove3D& operator=(const ZYLCameraSelectMove3D& iOther);
  ~ZYLCameraSelectMove3D() override;
  virtual HRESULT Init(ZYLBaseUnknown** iObjects);
  virtual HRESULT End();
  virtual HRESULT BeginMove(const ZYLMathTransformation* iMove);
  virtual HRESULT Move(const ZYLMathTransformation* iMove);
  virtual HRESULT EndMove(const ZYLMathTransformation* iMove);
  const ZYLMathTransformation& GetStartPlacement() const { return _start; }

 private:
  ZYLMathTransformation _start;
};

#endif
