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
//     elements (the constraint of the parameter, the access of the face,
//     the first face the shell made of it under MfKeyOutsideThickness or
//     MfKeyInsideThickness, kept from the face before when it made none)
//     and for the geometry, each the face's dimension as above.
//   GetDimSolutions (the thickness's): for each face of its list, the faces
//     smooth propagation reaches from it on the input solid, each with the
//     constraint of "Thickness", its access and the first face of the
//     thickness's result made of it (through its report's journal), and
//     its dimension of length "Thickness".
//   GetElementsWithContainer: the shell's: the first face of the input
//     solid the shell made a face of under the parameter's key ("IntOffset":
//     inside, else outside): its access and that face; the thickness's: for
//     its "Thickness" parameter, the first face of its result made of its
//     first listed face. A face no longer there counts as none.
//   ZYLPrtShellFaceFrame: that point, normal and directions of a face: a
//     planar face's from its vertices' mean, its plane's directions and its
//     orientation (false for another face); with the solid and a factory,
//     any face: its parameter box's middle on a face of another surface,
//     the normal there pointing out of the solid
//     (ZYLMfTopoServices::GetFaceProjection), the surface's directions.
// Lifetime: data extensions of the features, no state. Errors of the
// feature modeler pass through.
#ifndef ZYLPrtShellExtDim_h
#define ZYLPrtShellExtDim_h

#include "ZYLMfDimensions.h"
#include "ZYLISpecObject.h"

class ZYLBody;
class ZYLFace;
class ZYLFeatContainer;
class ZYLGeoFactory;

bool ZYLPrtShellFaceFrame(ZYLFace* iFace, ZYLMathPoint& oPoint, ZYLMathVector& oNormal, ZYLMathVector& oU,
                          ZYLMathVector& oV);
bool ZYLPrtShellFaceFrame(ZYLFace* iFace, ZYLBody* iSolid, ZYLGeoFactory* iFactory, ZYLMathPoint& oPoint,
                          ZYLMathVector& oNormal, ZYLMathVector& oU, ZYLMathVector& oV);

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
    void GetElements(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond, \
                     ZYLBaseUnknown_var& oThird);                                                            \
    void GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,             \
                                  ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,                   \
                                  ZYLFeatContainer* iContainer);                                             \
  }

#define GetDimSolutionsDeclaration void GetDimSolutions(ZYLDimSolution& ioSolution) override;
ZYLPrtDeclareThicknessDim(ZYLPrtShellExtDim);
ZYLPrtDeclareThicknessDim(ZYLPrtThickExtDim);
#undef GetDimSolutionsDeclaration

#endif
