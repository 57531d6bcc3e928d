// The chamfer's temporary dimension (ZYLPrtChamferExtDim, ZYLIDimVisualization
// on "Chamfer"): its first length, drawn across the chamfer at the middle
// of its first edge from where the chamfer leaves the reference face to
// where it leaves the other face.
//   Register: the chamfer's first-length parameter, the only one offered.
//   GetElements(WithContainer): the first cell of the first object (of the
//     first limit edge of a face object; the other limit edges removed).
//   GetQuickTempDimension: flag bit 1, a temporary constraint of kind 16
//     on the parameter carrying the second parameter (second length or
//     angle); bit 0, the geometry: points P1, P2, centre M (the point of
//     the edge's curve halfway between its vertices' parameters),
//     directions unit(D x T) and unit(T), D from P1 to P2, T the curve's
//     first derivative there. Mode 0 and mode 1 with reference face 0 take
//     the ribbon section the chamfer tool gives between planar faces; mode
//     1 with reference face 1 goes d1 from M across the edge into the
//     reference face and, by the faces' angle, the leg opposite the
//     chamfer angle into the other, each direction the face's outward
//     normal at M (its surface's, sided by ZYLMfTopoServices::
//     GetFaceOrientation) crossed with T, turned into the face;
//     an object read only on the former result, or no edge, gives the
//     fallback offsets from M. A section the homotopy cannot make leaves
//     the geometry untouched.
// No state. Failures: the platform's errors are traced ("ERROR in
// ZYLPrtChamferExtDim::<operation>") and raised again; the naming error of
// an object lost on the current result selects the fallback.
#ifndef ZYLPrtChamferExtDim_h
#define ZYLPrtChamferExtDim_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLMfDimensions.h"

class ZYLFeatContainer;
class ZYLSpecObject;

// Flags of GetQuickTempDimension.
constexpr int ZYLPrtDimGeometry = 1;
constexpr int ZYLPrtDimConstraint = 2;
// The kind of the chamfer's temporary constraint.
constexpr int ZYLPrtChamferConstraintKind = 16;

class ZYLPrtChamferExtDim : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                   ZYLBaseUnknown_var& oThird);
  void GetElementsWithContainer(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                ZYLFeatContainer* iContainer);
  void GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint, ZYLDimMath& ioGeometry,
                             int iFlags);

 private:
  ZYLSpecObject* Feature() const;
};

#endif
