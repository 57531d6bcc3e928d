// An intersection vertex's part in the homogenization of confusions along
// edges.
// Work not written yet raises ZYLSubdInternalError 0x20011 before it
// changes anything.
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdInterval.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexHomogenizationSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexHomogenization";

[[noreturn]] void ZYLSubdIntersectionVertexHomogenizationRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexHomogenizationSource, line);
}

}  // namespace

void ZYLSubdIntersectionVertex::InsertInHTable(ZYLSubdHomogenizationTable*) {
  ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

int32_t ZYLSubdIntersectionVertex::FindInsertionInterval(ZYLSubdHomogenizationTable*, int32_t, int32_t,
                                                         const ZYLCrvParam&, ZYLSubdBoolean*) {
  ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdInterval* ZYLSubdIntersectionVertex::HomogenizeConfusion(ZYLSubdEdgeCurveSurfaceData*,
                                                                ZYLSubdIntersectionVertex*, ZYLSubdHomogenizationTable*,
                                                                ZYLSubdHomogenizationTable*,
                                                                ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::HomogenizeContainer(ZYLSubdHomogenizationTable*, ZYLSubdBoolean,
                                                              ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdIntersectionVertexHomogenizationRaise(ZYLSubdErrToDo, __LINE__);
}
