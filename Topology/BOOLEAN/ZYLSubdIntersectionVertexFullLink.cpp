// An intersection vertex attached to the edge it lies on, at the place its
// location against the edge's relimited support names (SetFullLink).
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexFullLinkSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertex";

[[noreturn]] void ZYLSubdIntersectionVertexFullLinkRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexFullLinkSource, line);
}

}  // namespace

void ZYLSubdIntersectionVertex::SetFullLink(ZYLSubdEdge* edge) {
  if (!edge) ZYLSubdIntersectionVertexFullLinkRaise(ZYLSubdErrAbort, 20);
  switch (GetLocationVsEdgeRelimitedSupport()) {
    case ZYLSubdLocationStart:
    case ZYLSubdLocationEnd: {
      ZYLSubdBoundingVertex* end =
          GetLocationVsEdgeRelimitedSupport() == ZYLSubdLocationStart ? edge->GetStart() : edge->GetEnd();
      if (!end) ZYLSubdIntersectionVertexFullLinkRaise(ZYLSubdErrAbort, 26);
      end->LinkIsoDimContent(this);
      return;
    }
    case ZYLSubdLocationInside:
      edge->LinkLowerDimContent(this);
      return;
    default:
      ZYLSubdIntersectionVertexFullLinkRaise(ZYLSubdErrAbort, 33);
  }
}
