// The draft's extensions besides its implementation (late type "Draft"),
// and those of its pulling-direction sub-feature (late type "PullDir"):
//   ZYLPrtDraftExt (ZYLIPrtDraft): the draft defaults, stored through the
//     feature's default values under "Draft_Mode" (0 when never stored),
//     "Draft_Angle" (5.0), "Draft_PullingDirection" (null) and
//     "Draft_PullDirMathX/Y/Z" (read together as a direction; (0, 0, 1)
//     when none is stored); IsRSurValidForSupport: 1 in multi-selection
//     mode, else 0.
//   ZYLPrtDraftABehavior: "Parting" and "Neutral" take a two-dimensional
//     result or a reference surface, "SupportToDraft" a reference surface.
//   ZYLPrtDraftReplace: a reference surface for "Neutral", "Parting" or
//     "SupportToDraft" is made a B-rep feature relative to the draft's input
//     feature and checked there first; then it is set (the replaced support
//     removed): S_OK. A surface that names no face there changes nothing
//     (E_FAIL). Another element goes to the generic replace.
//   ZYLPrtPullDirABehavior, ZYLPrtPullDirReplace: "PullDirSpec" takes a
//     planar face or a straight edge (reference surface or edge), which
//     sets the draft's direction element and its vector (S_OK); an element
//     whose inverse flag is 1 then reverses the stored vector.
// Lifetime: data extensions, no state. Errors of the feature modeler pass
// through.
#ifndef ZYLPrtDraftExt_h
#define ZYLPrtDraftExt_h

#include "ZYLIDraft.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtInputReplace.h"

class ZYLIPrtDraft : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtDraft);

 public:
  virtual int GetDefaultMode() = 0;
  virtual void SetDefaultMode(int iMode) = 0;
  virtual double GetDefaultAngle() = 0;
  virtual void SetDefaultAngle(double iAngle) = 0;
  virtual ZYLISpecObject_var GetDefaultPullingDirection() = 0;
  virtual void SetDefaultPullingDirection(const ZYLISpecObject_var& iElement) = 0;
  virtual ZYLMathDirection GetDefaultPullingDirectionVector() = 0;
  virtual void SetDefaultPullingDirectionVector(double iX, double iY, double iZ) = 0;
  virtual int IsRSurValidForSupport(ZYLIRSur* iSurface) = 0;
};
ZYLDeclareHandler(ZYLIPrtDraft);

class ZYLPrtDraftExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetDefaultMode();
  void SetDefaultMode(int iMode);
  double GetDefaultAngle();
  void SetDefaultAngle(double iAngle);
  ZYLISpecObject_var GetDefaultPullingDirection();
  void SetDefaultPullingDirection(const ZYLISpecObject_var& iElement);
  ZYLMathDirection GetDefaultPullingDirectionVector();
  void SetDefaultPullingDirectionVector(double iX, double iY, double iZ);
  int IsRSurValidForSupport(ZYLIRSur* iSurface);
};

template <class T>
class TIEZYLIPrtDraft : public ZYLTie<ZYLIPrtDraft, T> {
 public:
  using ZYLTie<ZYLIPrtDraft, T>::ZYLTie;
  int GetDefaultMode() override { return this->Target()->GetDefaultMode(); }
  void SetDefaultMode(int iMode) override { this->Target()->SetDefaultMode(iMode); }
  double GetDefaultAngle() override { return this->Target()->GetDefaultAngle(); }
  void SetDefaultAngle(double iAngle) override { this->Target()->SetDefaultAngle(iAngle); }
  ZYLISpecObject_var GetDefaultPullingDirection() override { return this->Target()->GetDefaultPullingDirection(); }
  void SetDefaultPullingDirection(const ZYLISpecObject_var& iElement) override {
    this->Target()->SetDefaultPullingDirection(iElement);
  }
  ZYLMathDirection GetDefaultPullingDirectionVector() override {
    return this->Target()->GetDefaultPullingDirectionVector();
  }
  void SetDefaultPullingDirectionVector(double iX, double iY, double iZ) override {
    this->Target()->SetDefaultPullingDirectionVector(iX, iY, iZ);
  }
  int IsRSurValidForSupport(ZYLIRSur* iSurface) override { return this->Target()->IsRSurValidForSupport(iSurface); }
};

ZYLPrtDeclareABehavior(ZYLPrtDraftABehavior);
ZYLPrtDeclareReplace(ZYLPrtDraftReplace);
ZYLPrtDeclareReplaceUI(ZYLPrtDraftReplaceUI);
ZYLPrtDeclareABehavior(ZYLPrtPullDirABehavior);
ZYLPrtDeclareReplace(ZYLPrtPullDirReplace);
ZYLPrtDeclareReplaceUI(ZYLPrtPullDirReplaceUI);

#endif
