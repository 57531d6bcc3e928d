// What an edge covers of its support curve: how many spans, a relimited
// copy of the curve; and the destruction of what lies on the edge.
#include <algorithm>
#include <vector>

#include "ZYLCloneManager.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKnotVector.h"
#include "ZYLMathTransformation.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPointParam.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// The curve whose parameters count spans, and the ends' parameters on it.
struct ZYLSubdEdgeComplexitySpan {
  const ZYLCurve* curve = nullptr;
  double low = 0, high = 0;
};

// The knot vector of a NURBS curve or p-curve, null for other curves.
const ZYLKnotVector* ZYLSubdEdgeComplexityKnots(const ZYLCurve* curve) {
  if (const auto* nurbs = dynamic_cast<const ZYLNurbsCurve*>(curve)) return &nurbs->GetKnotVector();
  if (const auto* pnurbs = dynamic_cast<const ZYLPNurbs*>(curve)) return &pnurbs->GetKnotVector();
  return nullptr;
}

}  // namespace

long ZYLSubdEdge::EvaluateComplexity() {
  ZYLPointOnEdgeCurve* start = Body().start ? Body().start->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* end = Body().end ? Body().end->ReturnPOEC() : nullptr;
  if (!Body().curve || !start || !end) Raise(ZYLSubdErrAbort, 1540);
  // Spans are counted on the curve itself: an edge curve's first curve.
  const ZYLCurve* curve = Body().curve;
  if (const auto* edgeCurve = dynamic_cast<const ZYLEdgeCurve*>(Body().curve); edgeCurve && edgeCurve->GetCurve(1))
    curve = edgeCurve->GetCurve(1);
  double a = 0, b = 0;
  if (!ZYLSubdParamOnCurve(start, curve, a) || !ZYLSubdParamOnCurve(end, curve, b))
    Raise(ZYLSubdErrAbort, 1543);
  const ZYLKnotVector* knots = ZYLSubdEdgeComplexityKnots(curve);
  if (!knots) return 1;
  const double low = std::min(a, b), high = std::max(a, b);
  // The knots strictly inside the edge each start one more span.
  long spans = 1;
  for (double knot : knots->GetKnots())
    if (knot > low && knot < high) ++spans;
  return spans;
}

ZYLCurve* ZYLSubdEdge::CreateRelimitedCurve() {
  ZYLPointOnEdgeCurve* start = Body().start ? Body().start->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* end = Body().end ? Body().end->ReturnPOEC() : nullptr;
  if (!Body().curve || !start || !end) Raise(ZYLSubdErrAbort, 1546);
  double a = 0, b = 0;
  if (!ZYLSubdParamOnCurve(start, Body().curve, a) || !ZYLSubdParamOnCurve(end, Body().curve, b))
    Raise(ZYLSubdErrAbort, 1548);
  const ZYLCrvLimits limits(std::min(a, b), std::max(a, b));
  if (!(limits.GetLow() < limits.GetHigh())) Raise(ZYLSubdErrAbort, 1549);
  ZYLTransfoManager manager(::GetFactory(), ZYLMathTransformation());
  manager.Add(Body().curve);
  manager.Run();
  auto* copy = dynamic_cast<ZYLCurve*>(manager.ReadImage(Body().curve));
  if (!copy) Raise(ZYLSubdErrAbort, 1552);
  copy->SetLimits(limits, 1);
  return copy;
}

void ZYLSubdEdge::CleanContents() {
  // Every content of the three must be modifiable before any is
  // destroyed: nothing is lost when one is not.
  std::vector<ZYLSubdOccurence*> holders = {Body().start, Body().end, this};
  for (ZYLSubdOccurence* holder : holders) {
    if (!holder) continue;
    for (ZYLSubdArrayOccurenceP* contents : {holder->GetIsoDimContents(), holder->GetLowerDimContents()})
      for (int32_t i = 0; contents && i < contents->GetCount(); ++i)
        if ((*contents)[i]->IsModifiable() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 1380);
  }
  for (ZYLSubdOccurence* holder : holders)
    if (holder) holder->DestroyContents();
}
