// The three other base extensions of the solid features' scripting objects
// (plain classes without metaclass of their own): dress-up, transformation
// and surface-based features. The surface-based base declares the getter and
// setter of the feature's surface input, which each derived class replaces
// with its own pair; the base versions only trace and answer S_OK.
#ifndef ZYLMmShapeFeatureBases_h
#define ZYLMmShapeFeatureBases_h

#include "ZYLMOMechanical.h"
#include "ZYLMmShapeFeatExt.h"

class ZYLMmDressUpFeatureExt : public ZYLMmShapeFeatExt {
 public:
  ZYLMmDressUpFeatureExt();
  ~ZYLMmDressUpFeatureExt() override;
};

class ZYLMmTransformationFeatureExt : public ZYLMmShapeFeatExt {
 public:
  ZYLMmTransformationFeatureExt();
  ~ZYLMmTransformationFeatureExt() override;
};

class ZYLMmSurfaceBasedFeatureExt : public ZYLMmShapeFeatExt {
 public:
  ZYLMmSurfaceBasedFeatureExt();
  ~ZYLMmSurfaceBasedFeatureExt() override;
  virtual HRESULT get_Surface(ZYLMOReference** oElement);
  virtual HRESULT put_Surface(ZYLMOReference* iElement);
};

#endif
