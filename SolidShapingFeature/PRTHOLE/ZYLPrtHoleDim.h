// The hole's temporary dimensions (ZYLPrtExtDimHole, ZYLIDimVisualization
// on "Hole"): Register offers, in order, the diameter, the depth, the
// bottom angle (blind V bottom only), the angle (tapered, countersunk,
// counterdrilled), the head depth and head diameter, then the thread depth
// (and with HOLE_THREAD the thread diameter) of a threaded hole that is
// not tapered; what the hole does not show is left out.
// GetQuickTempDimension (parameter, constraint, geometry, mode: bit 0 the
// geometry, bit 1 the constraint) lays the dimension out in the plane of
// the hole's axis A and its second direction B from the top point O' (O,
// or the head's top for an anchor-1 head): the points, directions and
// default offset of each parameter, the constraint's code (13 diameters,
// locked; 6 lengths; 7 angles) and flags. A parameter that is not the
// hole's changes nothing.
// GetElements, GetElementsWithContainer (parameter, e1, e2, e3): e1 the
// face of the hole's result that the parameter measures, the face revolved
// from its curve of the profile sketch (the curves not in construction,
// in order: depth and diameter the second of a blind hole, the diameter
// the first otherwise; head depth and diameter the last; the angle the
// first of a tapered hole, the second of a countersunk or counterdrilled
// one, one further for a blind hole; the bottom angle the first of a blind
// hole); null when there is none. e2 and e3 are null.
// GetDimSolutions (solution): the hole's own dimension constraints (or the
// one the solution names), then those of its positioning sketch, of the
// types shown; with M_ELEMENTS their elements (a sketch's decoded to the
// hole's faces); with M_DIMMATH placed in each support plane: the hole's
// as they are when the plane is across the axis, else turned about the
// axis into a plane along it (both ways); the sketch's turned into each
// plane along the axis, and as they are in a plane across it.
// Lifetime: a data extension of the hole; no state. Failures: the hole's
// errors pass through.
#ifndef ZYLPrtHoleDim_h
#define ZYLPrtHoleDim_h

#include <memory>

#include "ZYLBaseUnknown.h"
#include "ZYLICkeParm.h"
#include "ZYLMfDimensions.h"

class ZYLPrtExtDimHole : public ZYLBaseUnknown, public ZYLDimVisualizationAdapter {
  ZYLDeclareClass;

 public:
  ZYLPrtExtDimHole();
  // Serving that hole (else the one it extends).
  explicit ZYLPrtExtDimHole(ZYLBaseUnknown* iHole);
  ~ZYLPrtExtDimHole() override;

  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider);
  void Register(ZYLIDimProvider* iProvider) override;
  void GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint, ZYLDimMath& oGeometry,
                             int iMode);
  void GetElements(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                   ZYLBaseUnknown_var& oThird);
  void GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird, ZYLBaseUnknown* iContainer);
  void GetDimSolutions(ZYLDimSolution& ioSolution) override;

 private:
  ZYLBaseUnknown* Served() const;
  ZYLBaseUnknown* _hole = nullptr;
};

#endif
