// The confused edge's geometry against topology: its limit intersection
// vertices take their signs and confusion limits from the orientations
// against material of the edge and of its confused partner.
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionVertex.h"

ZYLSubdStatus ZYLSubdConfusedEdge::RedressGeomVsTopo(ZYLSubdOccurence*, ZYLSubdOccurence*) {
  ZYLSubdEdge* partner = GetConfusedEdge();
  const ZYLSubdBoolean mine = RetrieveOriVsMaterial();
  const ZYLSubdBoolean its = partner ? partner->RetrieveOriVsMaterial() : ZYLSubdUnset;
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()}) {
    auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
    ZYLSubdIntersectionVertex* vertex = limit ? limit->GetLimit() : nullptr;
    if (vertex && vertex->GetTopoStatus() == ZYLSubdTopoNotRedressed) vertex->RedressSignAndConfusion(mine, its);
  }
  return ZYLSubdStatusKept;
}
