/*
 * Caches the feature's sketch as a scripting object in OnLinked, then hands it out with a
 * reference the caller must release.
 */
#include "ZYLMmSketchBasedFeatureExt.h"

#include "ZYLPartAutomation.h"

ZYLMmSketchBasedFeatureExt::ZYLMmSketchBasedFeatureExt() {
  ZYLPartAutomationWrite("ZYLMmSketchBasedFeatureExt::Constructor");
}

ZYLMmSketchBasedFeatureExt::~ZYLMmSketchBasedFeatureExt() {
  ZYLPartAutomationWrite("ZYLMmSketchBasedFeatureExt::Destructor");
}

void ZYLMmSketchBasedFeatureExt::OnLinked() {
  ZYLISpecObject_var sketch = SketchOf();
  // An empty SketchOf answer clears the field, so linking again leaves no older sketch behind.
  _Sketch = sketch ? ZYLMOSketch_var(sketch.Get()) : ZYLMOSketch_var();
}

HRESULT ZYLMmSketchBasedFeatureExt::get_Sketch(ZYLMOSketch** oSketch) {
  ZYLPartAutomationWrite("ZYLMmSketchBasedFeatureExt::get_Sketch");
  if (!oSketch) return E_INVALIDARG;
  *oSketch = nullptr;
  if (!_Sketch) return E_FAIL;
  *oSketch = _Sketch.Get();
  (*oSketch)->AddRef();
  return S_OK;
}
