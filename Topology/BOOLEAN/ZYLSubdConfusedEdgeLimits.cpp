// The links between a confused edge's confusion-limit vertices and their
// limit intersection vertices, undone when the edge leaves: the limit
// vertex holds the edge's end in one of its four typed slots, and the end
// names the limit vertex back.
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"

void ZYLSubdConfusedEdge::ForgetLimits() noexcept {
  ZYLSubdBoundingVertex* const ends[] = {GetStartVertex(), GetEndVertex()};
  for (ZYLSubdBoundingVertex* end : ends) {
    auto* own = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
    // An end another edge took over is that edge's to unlink.
    if (!own || own->GetEdge() != this) continue;
    ZYLSubdIntersectionVertex* limit = own->GetLimit();
    if (!limit) continue;
    for (int t = ZYLSubdConfusionLimitPlusPlus; t <= ZYLSubdConfusionLimitMinusMinus; ++t) {
      const auto type = static_cast<ZYLSubdConfusionLimitType>(t);
      if (limit->GetConfusionLimitVertexFromType(type) == own) limit->SetConfusionLimitVertexFromType(type, nullptr);
    }
    own->SetLimit(nullptr);
  }
}
