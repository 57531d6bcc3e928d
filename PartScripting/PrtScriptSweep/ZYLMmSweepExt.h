// The scripting objects of ribs and slots: ZYLMmSweepExt (late type
// "Sweep", ZYLMOSweep) hands out the sketch of the feature's profile (the
// profile's first element) and its centre curve, always as the sketch the
// centre-curve input wraps (an element that is no sketch fails, output
// null); ZYLMmRibExt ("Rib", ZYLMORib) and ZYLMmSlotExt ("Slot", ZYLMOSlot)
// add the journal: sketch then centre curve, read through the object's own
// scripting interface and compared by name. An absent candidate never
// matches.
#ifndef ZYLMmSweepExt_h
#define ZYLMmSweepExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmSketchBasedFeatureExt.h"

class ZYLMmSweepExt : public ZYLMmSketchBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmSweepExt();
  ~ZYLMmSweepExt() override;
  virtual HRESULT get_CenterCurve(ZYLMOSketch** oCurve);

 protected:
  ZYLISpecObject_var SketchOf() override;
  template <class I>
  ZYLICallTrac2* SweepTrace(const char* iClass, ZYLBaseUnknown* iObject, const char* iInterface);
};

class ZYLMmRibExt : public ZYLMmSweepExt {
  ZYLDeclareClass;

 public:
  ZYLMmRibExt();
  ~ZYLMmRibExt() override;
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

class ZYLMmSlotExt : public ZYLMmSweepExt {
  ZYLDeclareClass;

 public:
  ZYLMmSlotExt();
  ~ZYLMmSlotExt() override;
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

#endif
