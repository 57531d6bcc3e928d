// The structure built for an intersection vertex left without partner.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdEdge.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexMissingSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexMissing";

[[noreturn]] void ZYLSubdIntersectionVertexMissingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexMissingSource, line);
}

}  // namespace

void ZYLSubdIntersectionVertex::CreateMissingStructure(ZYLSubdEdgeCurveSurfaceData*, ZYLSubdBoundingEdge*,
                                                       ZYLSubdBoundingEdge*) {
  ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrToDo, __LINE__);
}
