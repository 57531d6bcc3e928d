// The import of a subdivision edge into the planar graph of a face cut.
#include "ZYLSubdEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdEdgeGraphSource, line); }

}  // namespace

void ZYLSubdEdge::_AddConnectorsAndBars(ZYLSubdArrayConnectorP*, ZYLSubdArrayBarP*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdEdgeGraphRaise(ZYLSubdErrToDo, __LINE__);
}
