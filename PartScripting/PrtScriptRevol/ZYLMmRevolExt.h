// The scripting objects of shafts and grooves: ZYLMmRevolExt (late type
// "Revol", ZYLMORevolution) hands out the two angle parameters of the
// feature's ZYLIRevol, live (the first angle is the feature's end angle,
// the second its start angle); ZYLMmShaftExt ("Shaft", ZYLMOShaft) and
// ZYLMmGrooveExt ("Groove", ZYLMOGroove) add the journal: first angle,
// second angle and sketch, read through the object's own scripting
// interface (so the exits run) and compared by name in that order.
// A feature without ZYLIRevol, or an angle missing, gives E_FAIL.
#ifndef ZYLMmRevolExt_h
#define ZYLMmRevolExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmSketchBasedFeatureExt.h"

class ZYLMmRevolExt : public ZYLMmSketchBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmRevolExt();
  ~ZYLMmRevolExt() override;
  virtual HRESULT get_FirstAngle(ZYLMOAngle** oAngle);
  virtual HRESULT get_SecondAngle(ZYLMOAngle** oAngle);

 protected:
  ZYLISpecObject_var SketchOf() override;
  // The record of the call on this object's interface I (named iInterface)
  // that returns iObject; null when none.
  template <class I>
  ZYLICallTrac2* RevolTrace(ZYLBaseUnknown* iObject, const char* iInterface);
};

class ZYLMmShaftExt : public ZYLMmRevolExt {
  ZYLDeclareClass;

 public:
  ZYLMmShaftExt();
  ~ZYLMmShaftExt() override;
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

class ZYLMmGrooveExt : public ZYLMmRevolExt {
  ZYLDeclareClass;

 public:
  ZYLMmGrooveExt();
  ~ZYLMmGrooveExt() override;
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

#endif
