// The check that a concrete edge is left in no temporary state of the
// subdivision.
#include <cstdint>

#include "ZYLCXCell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXEdgeTemporaryStateSource = "VorIrezuverovoZivuvar\\CXMODEL.m\\src\\ZYLCXEdge";

[[noreturn]] void ZYLCXEdgeTemporaryStateRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXEdgeTemporaryStateSource, line);
}

}  // namespace

void ZYLCXEdge::CheckTemporaryState() { ZYLCXEdgeTemporaryStateRaise(ZYLSubdErrToDo, __LINE__); }
