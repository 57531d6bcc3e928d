/*
 * Gives the dress-up, transformation and surface-based scripting bases their constructors and
 * destructors, and the last one its default surface accessors; the bodies here do no more than
 * write a trace.
 */
#include "ZYLMmShapeFeatureBases.h"

#include "ZYLPartAutomation.h"

ZYLMmDressUpFeatureExt::ZYLMmDressUpFeatureExt() { ZYLPartAutomationWrite("ZYLMmDressUpFeatureExt::Constructor"); }
ZYLMmDressUpFeatureExt::~ZYLMmDressUpFeatureExt() { ZYLPartAutomationWrite("ZYLMmDressUpFeatureExt::Destructor"); }

ZYLMmTransformationFeatureExt::ZYLMmTransformationFeatureExt() {
  ZYLPartAutomationWrite("ZYLMmTransformationFeatureExt::Constructor");
}
ZYLMmTransformationFeatureExt::~ZYLMmTransformationFeatureExt() {
  ZYLPartAutomationWrite("ZYLMmTransformationFeatureExt::Destructor");
}

ZYLMmSurfaceBasedFeatureExt::ZYLMmSurfaceBasedFeatureExt() {
  ZYLPartAutomationWrite("ZYLMmSurfaceBasedFeatureExt::Constructor");
}
ZYLMmSurfaceBasedFeatureExt::~ZYLMmSurfaceBasedFeatureExt() {
  ZYLPartAutomationWrite("ZYLMmSurfaceBasedFeatureExt::Destructor");
}

// The output pointer is not written: after this version's S_OK it still holds what the caller put
// there, so a derived class must override it to supply a surface.
HRESULT ZYLMmSurfaceBasedFeatureExt::get_Surface(ZYLMOReference**) {
  ZYLPartAutomationWrite("ZYLMmSurfaceBasedFeatureExt::get_surface");
  return S_OK;
}

HRESULT ZYLMmSurfaceBasedFeatureExt::put_Surface(ZYLMOReference*) {
  ZYLPartAutomationWrite("ZYLMmSurfaceBasedFeatureExt::get_surface");
  return S_OK;
}
