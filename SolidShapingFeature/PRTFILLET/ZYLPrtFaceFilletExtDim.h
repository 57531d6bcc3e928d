// The face-face fillet's radius dimension (ZYLPrtFaceFilletExtDim,
// ZYLIDimVisualization on "FaceFillet"): an arc of the fillet's radius in
// a section plane across the fillet.
//   Register: the radius, when the fillet has it and one of its faces is
//     set; the registration is closed in every case.
//   GetElements(WithContainer): three empty elements (the fillet face of the
//     result is not named yet).
//   GetQuickTempDimension: flag bit 1, a temporary constraint of kind 13 on
//     the parameter, quick and preview; bit 0, the geometry: where a face of
//     "Face1" and a face of "Face2" share an edge of the input solid, the
//     constant fillet's section at the edge's middle, N the edge's tangent;
//     else a quarter circle of the radius at the origin, N (1, 0, 0).
//     Points Q1, Q2, C; directions unit(C->Q1), N, unit(C->Q2). Both faces
//     unset or no radius parameter: the geometry is left as it was.
//   GetDimSolutions: exactly one geometry, none for a solution that already
//     names a constraint.
// No state. Failures: the platform's errors are traced ("ERROR in
// ZYLPrtFaceFilletExtDim::<operation>") and raised again; faces that do
// not resolve take the fallback circle.
#ifndef ZYLPrtFaceFilletExtDim_h
#define ZYLPrtFaceFilletExtDim_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLMfDimensions.h"

class ZYLFeatContainer;
class ZYLSpecObject;

class ZYLPrtFaceFilletExtDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetDimSolutions(ZYLDimSolution& ioSolution) override;
  void GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                   ZYLBaseUnknown_var& oThird);
  void GetElementsWithContainer(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                ZYLFeatContainer* iContainer);
  void GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint, ZYLDimMath& ioGeometry,
                             int iFlags);
  // GetQuickTempDimension with the flags 0.
  void GetTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint, ZYLDimMath& ioGeometry);

 private:
  ZYLSpecObject* Feature() const;
};

#endif
