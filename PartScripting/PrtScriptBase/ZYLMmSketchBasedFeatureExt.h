// The base of the sketch-based features' scripting objects: the sketch's
// scripting object, read once when the object is linked to its feature
// (a sketch replaced later is not seen) and handed out by get_Sketch.
// Derived classes say how the feature gives its sketch (SketchOf).
#ifndef ZYLMmSketchBasedFeatureExt_h
#define ZYLMmSketchBasedFeatureExt_h

#include "ZYLMOSketch.h"
#include "ZYLMmShapeFeatExt.h"
#include "ZYLISpecObject.h"

class ZYLMmSketchBasedFeatureExt : public ZYLMmShapeFeatExt {
 public:
  ZYLMmSketchBasedFeatureExt();
  ~ZYLMmSketchBasedFeatureExt() override;
  ZYLMmSketchBasedFeatureExt(const ZYLMmSketchBasedFeatureExt&) = delete;
  ZYLMmSketchBasedFeatureExt& operator=(const ZYLMmSketchBasedFeatureExt&) = delete;
  // A new reference on the sketch's scripting object; E_FAIL without one.
  virtual HRESULT get_Sketch(ZYLMOSketch** oSketch);

 protected:
  void OnLinked() override;
  // The feature's sketch (empty when none).
  virtual ZYLISpecObject_var SketchOf() { return ZYLISpecObject_var(); }

  ZYLMOSketch_var _Sketch;
};

#endif
