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
// GetElements, GetElementsWithContainer answer no face: the hole's faces
// are not named by profile curve here.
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

 private:
  ZYLBaseUnknown* Served() const;
  ZYLBaseUnknown* _hole = nullptr;
};

#endif
