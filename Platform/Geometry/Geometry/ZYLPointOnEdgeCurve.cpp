/*
 * Narrows a point on a curve to edge curves by overriding the acceptance test, and asks the edge
 * curve to convert the parameter to a component curve.
 */
#include "ZYLPointOnEdgeCurve.h"

#include "ZYLCloneManager.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"

// The static cast relies on AcceptsCurve having admitted only edge curves; a null curve stays
// null.
ZYLEdgeCurve* ZYLPointOnEdgeCurve::GetEdgeCurve() const { return static_cast<ZYLEdgeCurve*>(GetCurve()); }

int ZYLPointOnEdgeCurve::GetParamOnCurve(const ZYLCurve* curve, ZYLCrvParam& param) const {
  const ZYLEdgeCurve* edgeCurve = GetEdgeCurve();
  // Without an edge curve the answer is 0 and param is not written.
  return edgeCurve ? edgeCurve->GetParamOnCurve(GetParam(), curve, param) : 0;
}

void ZYLPointOnEdgeCurve::Set(ZYLEdgeCurve* curve, const ZYLCrvParam& param) { ZYLPointOnCurve::Set(curve, param); }

bool ZYLPointOnEdgeCurve::AcceptsCurve(const ZYLCurve* curve) const {
  return dynamic_cast<const ZYLEdgeCurve*>(curve) != nullptr;
}

ZYLKRNObject* ZYLPointOnEdgeCurve::Clone(ZYLCloneManager& manager) const {
  ZYLPointOnEdgeCurve* copy =
      manager.GetTargetFactory()->CreatePointOnEdgeCurve(manager.ReadImageAs(GetEdgeCurve()),
                                                         manager.MapParam(GetEdgeCurve(), GetParam()));
  manager.CopyStates(*this, *copy);
  return copy;
}
