// The edge fillet's radius dimensions (ZYLPrtFilletExtDim,
// ZYLIDimVisualization on "EdgeFillet"): an arc of the fillet's radius
// across one edge of the fillet.
//   Register: a constant fillet's radius (removed again when the fillet
//     has no object), a variable fillet's radius of every fillet radius,
//     ribbon by ribbon.
//   GetElements(WithContainer): the first cell of the first object (of the
//     first limit edge of a face object; the other limit edges removed).
//   GetQuickTempDimension: flag bit 1, a temporary constraint of kind 13 on
//     the parameter, quick and preview; bit 0, the geometry (below).
//   GetQuickMathDimensionforGivenEdge: on an edge, the point halfway
//     between its vertices' parameters (or the given point on its curve),
//     T the curve's tangent there; in mode 1 the section the constant
//     fillet tool gives on the input solid; else (no edge, no section or
//     mode 0) the circle of the radius in the plane through P normal to T
//     (a zero radius drawn at the model resolution). P1, P2 the arc's ends,
//     C its centre, directions C->P1, C->P2 and T. Without a radius
//     parameter nothing is computed and the geometry is left as it was.
//   GetDimSolutions: one geometry per edge of each object (constant), per
//     fillet radius on its support edge (variable); nothing when the
//     solution already names a constraint.
// No state. Failures: the platform's errors are traced ("ERROR in
// ZYLPrtFilletExtDim::<operation>") and raised again; an object lost on the
// current result gives no edge.
#ifndef ZYLPrtFilletExtDim_h
#define ZYLPrtFilletExtDim_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLMathVector.h"
#include "ZYLMfDimensions.h"

class ZYLBody;
class ZYLCurve;
class ZYLEdge;
class ZYLGeoFactory;
class ZYLFace;
class ZYLFeatContainer;
class ZYLSpecObject;

// The kind of a fillet radius's temporary constraint.
constexpr int ZYLPrtFilletConstraintKind = 13;
// Flags of GetQuickTempDimension (as the chamfer's).
constexpr int ZYLPrtFilletDimGeometry = 1;
constexpr int ZYLPrtFilletDimConstraint = 2;

// The arc of a fillet's radius across an edge: at the point halfway between
// the edge's vertices' parameters (or at the parameter iOnCurve >= 0 of its
// curve), in mode 1 the constant fillet tool's section on the body; else
// (no edge, body or section, or mode 0) a quarter circle of the radius
// about that point (iPoint without edge) in the plane normal to the edge's
// tangent (iNormal without edge), a zero radius drawn at the factory's
// resolution. 0 and oArc unchanged for a negative radius or no factory;
// the curves made are removed again.
struct ZYLPrtFilletArc {
  ZYLMathPoint first, second, centre;
  ZYLMathVector tangent;
};
// iCurve: the curve iOnCurve is a parameter of (null: the edge's curve).
int ZYLPrtFilletSectionArc(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLEdge* iEdge, double iOnCurve, int iMode,
                           const ZYLMathPoint& iPoint, const ZYLMathVector& iNormal, double iRadius,
                           ZYLPrtFilletArc& oArc, ZYLCurve* iCurve = nullptr);

class ZYLPrtFilletExtDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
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
  // iOnCurve: the parameter of a given point on the edge's curve (< 0: none).
  void GetQuickMathDimensionforGivenEdge(const ZYLICkeParm_var& iParm, ZYLDimMath& ioGeometry, ZYLEdge* iEdge,
                                         ZYLFace* iFace, double iOnCurve, int iMode, const ZYLMathPoint& iPoint,
                                         ZYLCurve* iCurve = nullptr);

 private:
  ZYLSpecObject* Feature() const;
};

#endif
