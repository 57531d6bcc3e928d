// The stiffener (late type "Stiffener"): a feature implementation that
// thickens an open profile across its plane and adds it to the current
// solid (boolean type 1). It holds one stiffener helper (ZYLPrtStiff.h)
// made with it and answers ZYLIShape (build, shape step, part-wide
// defaults and tool queries), ZYLIStiffener (the inputs: "Sym",
// "ThicknessValue", "ThicknessDirection", "DepthDirection", "Profile" and
// "ExtendedProfile"; the setters send their modification notifications
// after the write), ZYLIPrtPreview and ZYLIUpgrade.
// Missing inputs: GetSymmetry answers -1 for an unset "Sym",
// GetThicknessValue 0.0 without a thickness parameter,
// IsReversedThicknessDirection and GetInnerSide 0 when unset; GetProfile
// answers empty after an error (traced).
// Failures: those of the helper, unchanged. Lifetime: data extension of
// the feature; the helper dies with it.
#ifndef ZYLPrtStiffener_h
#define ZYLPrtStiffener_h

#include <memory>

#include "ZYLICkeParm.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLPrtStiff.h"

class ZYLPrtStiffener : public ZYLPrtFormFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffener();
  ~ZYLPrtStiffener() override;
  ZYLPrtStiffener(const ZYLPrtStiffener&) = delete;
  ZYLPrtStiffener& operator=(const ZYLPrtStiffener&) = delete;

  int Build() override;
  int BuildShape() override;
  int BuildPreviewShape();
  int Upgrade();

  void SetSymmetry(int iOn);
  void SetThicknessValue(double iThickness);
  void SetReversedThicknessDirection(int iOn);
  void SetInnerSide(int iSide);
  ZYLISpecObject_var GetSketch();
  ZYLISpecObject_var GetProfile();
  int GetSymmetry();
  double GetThicknessValue();
  int IsReversedThicknessDirection();
  int GetInnerSide();

 protected:
  const char* ImplName() const override { return "ZYLPrtStiffener"; }

 private:
  ZYLICkeParm_var ThicknessParm();
  std::unique_ptr<ZYLPrtStiff> _stiff;
};

#endif
