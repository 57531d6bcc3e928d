// The rib (late type "Rib") and the slot (late type "Slot"): feature
// implementations that sweep a profile along a centre curve, the rib
// adding the swept solid (boolean type 1), the slot removing it (3); under
// a body of polarity "Remove" the two swap. Each holds one sweep helper
// (ZYLPrtSweep.h) made with it and forwards the sweep's operations to it;
// they answer ZYLIShape (build, shape step, part-wide defaults and tool
// queries), ZYLISweep with ZYLIRib or ZYLISlot (the inputs),
// ZYLIPrtPreview (the shape alone, left in the build state) and
// ZYLIUpgrade.
// Failures: those of the helper, unchanged. Lifetime: data extensions of
// the feature; the helper dies with them.
#ifndef ZYLPrtRib_h
#define ZYLPrtRib_h

#include <memory>

#include "ZYLPrtFormFeature.h"
#include "ZYLPrtSweep.h"

class ZYLPrtSweepFeature : public ZYLPrtFormFeature {
 public:
  ZYLPrtSweepFeature(const char* iClass, int iBooleanType);
  ~ZYLPrtSweepFeature() override;
  ZYLPrtSweepFeature(const ZYLPrtSweepFeature&) = delete;
  ZYLPrtSweepFeature& operator=(const ZYLPrtSweepFeature&) = delete;

  int Build() override;
  int BuildShape() override;
  int BuildPreviewShape();
  int Upgrade();

  void SetProfile(ZYLISpecObject_var iProfile);
  void SetCenterCurve(ZYLISpecObject_var iCenterCurve);
  void SetReferenceSurface(ZYLISpecObject_var iSurface);
  void SetLimit(int iIndex, const ZYLUnicodeString& iExtentType);
  void SetPullingDirection(ZYLISpecObject_var iReference);
  void SetPullingDirection(double iX, double iY, double iZ);
  void UnsetPullingDirection();
  ZYLISpecObject_var GetProfile();
  ZYLISpecObject_var GetCenterCurve();
  ZYLISpecObject_var GetReferenceSurface();
  ZYLUnicodeString GetLimit(int iIndex);
  void GetPullingDirection(ZYLISpecObject_var& oReference);
  void GetPullingDirection(ZYLMathDirection& oDirection);
  int HasPullingDirection();

 protected:
  const char* ImplName() const override { return _class; }

 private:
  // "ZYLPrtRib::<operation>" or "ZYLPrtSlot::<operation>".
  void Trace(const char* iOperation) const;

  const char* _class;
  int _booleanType;
  std::unique_ptr<ZYLPrtSweep> _sweep;
};

class ZYLPrtRib : public ZYLPrtSweepFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtRib();
};

class ZYLPrtSlot : public ZYLPrtSweepFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtSlot();
};

#endif
