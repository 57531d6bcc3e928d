// The face-face fillet's radius dimension (ZYLPrtFaceFilletExtDim,
// ZYLIDimVisualization on "FaceFillet"): an arc of the fillet's radius in
// a section plane across the fillet.
//   Register: the radius, when the fillet has it and one of its faces is
//     set; the registration is closed in every case.
//   GetElements(WithContainer): the first face of the fillet's result
//     generated between "Face1" and "Face2" (ZYLBRepDecodeContextual), as a
//     reference surface; nothing when a face is unset or none is found.
//   GetQuickTempDimension: flag bit 1, a temporary constraint of kind 13 on
//     the parameter, quick and preview; bit 0, the geometry. Candidate
//     faces: the decoded fillet face on a built result without preview,
//     else every face of the preview body. For each, until a corner circle
//     is found: C0 inside it, its tangency points P1, P2 on the edges it
//     shares with the supports (built) or whose curves lie on their
//     surfaces (preview); the plane through C0, P1, P2 (N its normal) and a
//     working circle W of the radius about C0; the section of the face
//     itself when the fillet is up to date or the preview has one face (a
//     circle gives the arc; another curve the centre from two circles
//     about its ends); else the corner search: the sections of the
//     supports' faces, the corner of the two (then of their tangent lines
//     across the tangency edges) nearest M, the middle of P1 P2. Nothing
//     found: a quarter circle of the radius at the origin, normal
//     (1, 0, 0). Points Q1, Q2, C; directions unit(C->Q1), N, unit(C->Q2).
//     Both faces unset, no radius parameter or a negative radius: the
//     geometry is left as it was.
//   GetDimSolutions: exactly one geometry, none for a solution that already
//     names a constraint; with M_ELEMENTS the fillet face as element.
// Sections: a face goes through a shell body of its own when our shell
// bodies hold it (planes with straight and circular edges), else the
// plane's section of its surface is taken; straight sections are handed on
// as p-lines. All temporary geometry is removed before a call returns.
// No state. Failures: the platform's errors are traced ("ERROR in
// ZYLPrtFaceFilletExtDim::<operation>") and raised again; naming errors
// while the fillet face or a support is read, and errors of the corner
// operator's first two tries, are absorbed.
#ifndef ZYLPrtFaceFilletExtDim_h
#define ZYLPrtFaceFilletExtDim_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"
#include "ZYLMfDimensions.h"

#include <vector>

#include "ZYLMathVector.h"

class ZYLCell;
class ZYLCircle;
class ZYLDynShellBodyOperator;
class ZYLEdge;
class ZYLFeatContainer;
class ZYLGeoFactory;
class ZYLIPrtContainer;
class ZYLPCurve;
class ZYLPlane;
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
  // The section of the face by the plane: the p-curves of the plane the
  // plane cuts from the shell operator's body; on a face without inner
  // loops the first that meets the circle, else the last; on a face with
  // inner loops the one M projects onto, when it projects once in all
  // (every projection counted). oPoint: the last place a section met the
  // circle. The p-curve is the caller's (null: none).
  ZYLPCurve* GetPCurve(ZYLDynShellBodyOperator* iShell, ZYLPlane* iPlane, ZYLPCurve* iCircle, ZYLCell* iFace,
                       const ZYLMathPoint& iM, const ZYLMathVector& iN, ZYLEdge* iEdge, ZYLMathPoint& oPoint);
  // The trace on the plane of the face's tangent line at P across the edge
  // (which must bound the face), 10 radii of the circle each way; oPoint
  // where it meets the circle. The p-curve is the caller's (null: none).
  ZYLPCurve* GetPCurveFromTangencyMethod(ZYLIPrtContainer* iPart, ZYLPlane* iPlane, ZYLPCurve* iCircle,
                                         ZYLCell* iFace, const ZYLMathPoint& iP, const ZYLMathVector& iN,
                                         ZYLEdge* iEdge, ZYLMathPoint& oPoint);

 private:
  struct SectionArc {
    ZYLMathPoint q1, q2, centre;
    ZYLMathVector normal{1, 0, 0};
  };
  ZYLSpecObject* Feature() const;
  ZYLGeoFactory* Factory() const;
  void ComputeSection(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iFace1, const ZYLISpecObject_var& iFace2,
                      double iRadius, SectionArc& oArc);
  // GetPCurve on a shell body of the face alone; for a face our shell
  // bodies cannot hold, the same choice among the plane's sections of the
  // face's surface (their curves kept with the scratch).
  ZYLPCurve* SectionOfFace(void* ioScratch, ZYLPlane* iPlane, ZYLPCurve* iCircle, ZYLCell* iFace, const ZYLMathPoint& iM,
                           const ZYLMathVector& iN, ZYLEdge* iEdge, ZYLMathPoint& oPoint);
  // The corner circle of the supports' sections (iScratch: the
  // computation's temporary geometry, which keeps what it makes).
  ZYLCircle* CornerSearch(void* ioScratch, ZYLPlane* iPlane, ZYLPCurve* iCircle, const std::vector<ZYLCell*>& iFaces1,
                          const std::vector<ZYLCell*>& iFaces2, const ZYLMathPoint& iM, const ZYLMathVector& iN,
                          ZYLEdge* iE1, ZYLEdge* iE2, const ZYLMathPoint& iP1, const ZYLMathPoint& iP2,
                          double iRadius, ZYLMathPoint& ioQ1, ZYLMathPoint& ioQ2);
};

#endif
