// The scripting object of holes: ZYLMmHoleExt (late type "Hole", ZYLMOHole
// and ZYLIGenTrac). Codes cross as the feature holds them (type 0 simple ..
// 4 counterdrilled, anchor 0/1, bottom 0 flat / 1 V-shaped) except the
// threading mode, the feature's thread flag inverted (0 threaded, 1 not);
// setters refuse other codes with E_FAIL and no change. Lengths and angles
// are the feature's live parameters; the head dimensions come from the
// interface of the hole's kind and fail (output null) for a kind without
// them. The switch HOLE_THREAD (read once at load) makes a threading
// change add the thread's attributes; the hole's ZYLIPrtHole is checked
// before anything changes. The journal tries the sketch, bottom limit,
// diameter, thread diameter, pitch, thread depth, bottom angle and the
// head dimensions in that order.
#ifndef ZYLMmHoleExt_h
#define ZYLMmHoleExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmSketchBasedFeatureExt.h"

class ZYLMmHoleExt : public ZYLMmSketchBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmHoleExt();
  ~ZYLMmHoleExt() override;
  virtual HRESULT get_Type(int32_t* oType);
  virtual HRESULT put_Type(int32_t iType);
  virtual HRESULT GetOrigin(SAFEARRAY* ioOrigin);
  virtual HRESULT SetOrigin(double iX, double iY, double iZ);
  virtual HRESULT GetDirection(SAFEARRAY* ioDirection);
  virtual HRESULT SetDirection(ZYLMOReference* iElement);
  virtual HRESULT get_Diameter(ZYLMOLength** oDiameter);
  virtual HRESULT get_HeadDiameter(ZYLMOLength** oDiameter);
  virtual HRESULT get_HeadDepth(ZYLMOLength** oDepth);
  virtual HRESULT get_HeadAngle(ZYLMOAngle** oAngle);
  virtual HRESULT get_AnchorMode(int32_t* oMode);
  virtual HRESULT put_AnchorMode(int32_t iMode);
  virtual HRESULT get_BottomType(int32_t* oType);
  virtual HRESULT put_BottomType(int32_t iType);
  virtual HRESULT get_BottomAngle(ZYLMOAngle** oAngle);
  virtual HRESULT get_BottomLimit(ZYLMOLimit** oLimit);
  virtual HRESULT get_ThreadingMode(int32_t* oMode);
  virtual HRESULT put_ThreadingMode(int32_t iMode);
  virtual HRESULT get_ThreadDepth(ZYLMOLength** oDepth);
  virtual HRESULT get_ThreadDiameter(ZYLMOLength** oDiameter);
  virtual HRESULT get_Pitch(ZYLMOLength** oPitch);
  virtual HRESULT get_ThreadSide(int32_t* oSide);
  virtual HRESULT Reverse();
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);

  // The HOLE_THREAD switch (1 when the variable was set at load).
  static int& ThreadSwitch();

 protected:
  ZYLISpecObject_var SketchOf() override;

 private:
  // The origin (iPoint) or the direction into the caller's array.
  HRESULT StorePosition(SAFEARRAY* ioArray, bool iPoint);
};

#endif
