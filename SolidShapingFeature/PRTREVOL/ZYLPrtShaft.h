// The shaft (late type "Shaft") and the groove (late type "Groove"):
// feature implementations that turn a profile about the sketch's axis,
// the shaft adding material (boolean type 1), the groove removing it (3);
// under a body of polarity "Remove" the two swap. Each holds one
// revolution helper (ZYLPrtRevol.h) made with it and forwards the
// revolution's operations to it; they answer ZYLIShape (build, shape step,
// part-wide defaults and tool queries), ZYLIRevol with ZYLIShaft or
// ZYLIGroove (the inputs) and ZYLIPrtPreview (the shape alone, without a
// report, left in the build state).
// Failures: those of the helper, unchanged. Lifetime: data extensions of
// the feature; the helper dies with them.
#ifndef ZYLPrtShaft_h
#define ZYLPrtShaft_h

#include <memory>

#include "ZYLPrtFormFeature.h"
#include "ZYLPrtRevol.h"

class ZYLPrtRevolFeature : public ZYLPrtFormFeature {
 public:
  ZYLPrtRevolFeature(const char* iClass, int iBooleanType);
  ~ZYLPrtRevolFeature() override;
  ZYLPrtRevolFeature(const ZYLPrtRevolFeature&) = delete;
  ZYLPrtRevolFeature& operator=(const ZYLPrtRevolFeature&) = delete;

  int Build() override;
  int BuildShape() override;
  int BuildPreviewShape();
  int Upgrade();

  void ModifyEndAngle(double iAngle) { _revol->ModifyEndAngle(iAngle); }
  void ModifyStartAngle(double iAngle) { _revol->ModifyStartAngle(iAngle); }
  ZYLISpecObject_var GetSketch() { return _revol->GetSketch(); }
  ZYLISpecObject_var GetProfile() { return _revol->GetProfile(); }
  ZYLICkeParm_var GetEndAngleParm() { return _revol->GetEndAngleParm(); }
  ZYLICkeParm_var GetStartAngleParm() { return _revol->GetStartAngleParm(); }
  double GetEndAngle() { return _revol->GetEndAngle(); }
  double GetStartAngle() { return _revol->GetStartAngle(); }
  void TestInputValidity() { _revol->TestInputValidity(); }

 protected:
  const char* ImplName() const override { return _class; }

 private:
  // "ZYLPrtShaft::<operation>" or "ZYLPrtGroove::<operation>".
  void Trace(const char* iOperation) const;

  const char* _class;
  int _booleanType;
  std::unique_ptr<ZYLPrtRevol> _revol;
};

class ZYLPrtShaft : public ZYLPrtRevolFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtShaft();
};

class ZYLPrtGroove : public ZYLPrtRevolFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtGroove();
};

#endif
