// The thickness dimensions of the shell and the thickness (their
// ZYLIDimVisualization extensions on "Shell" and "Thickness").
//   Register: with faces in the list, each thickness parameter ("ExtOffset"
//     then "IntOffset"; "Thickness") is added to the provider under the
//     feature's registration; with none, none is.
//   GetQuickTempDimension (flags with bit 2): the temporary constraint of
//     type 2 on the parameter (both flags 1) and the geometry of the first
//     face to remove or thicken, taken on the input solid: from a point P
//     inside the face to P + length N (N its outward normal; the inner
//     thickness counts negated), the middle point, and the face's two
//     directions. A face no longer there gives no geometry.
//   GetDimSolutions (the shell's): for each face of its input solid that
//     decodes into a B-rep access there, an outer then an inner geometry
//     (lengths "ExtOffset" and minus "IntOffset"). The flags ask for the
//     elements (the access of the face, no constraint: parameters keep
//     none here) and for the geometry, each the face's dimension as above.
//   ZYLPrtShellFaceFrame: that point, normal and directions of a face
//     (planar faces; false for another face).
// Lifetime: data extensions of the features, no state. Errors of the
// feature modeler pass through.
#ifndef ZYLPrtShellExtDim_h
#define ZYLPrtShellExtDim_h

#include "ZYLMfDimensions.h"
#include "ZYLISpecObject.h"

class ZYLFace;

bool ZYLPrtShellFaceFrame(ZYLFace* iFace, ZYLMathPoint& oPoint, ZYLMathVector& oNormal, ZYLMathVector& oU,
                          ZYLMathVector& oV);

#define ZYLPrtDeclareThicknessDim(Cls)                                                                        \
  class Cls : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {                                    \
    ZYLDeclareClass;                                                                                         \
                                                                                                             \
   public:                                                                                                   \
    void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);                                        \
    void Register(ZYLIDimProvider* iProvider) override;                                                     \
    GetDimSolutionsDeclaration                                                                               \
    void GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry, \
                               int iFlags);                                                                  \
  }

#define GetDimSolutionsDeclaration void GetDimSolutions(ZYLDimSolution& ioSolution) override;
ZYLPrtDeclareThicknessDim(ZYLPrtShellExtDim);
#undef GetDimSolutionsDeclaration
#define GetDimSolutionsDeclaration
ZYLPrtDeclareThicknessDim(ZYLPrtThickExtDim);
#undef GetDimSolutionsDeclaration

#endif
