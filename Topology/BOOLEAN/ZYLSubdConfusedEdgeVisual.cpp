// The confused edge's record in a visual report.
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedEdgeVisualSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeVisualRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeVisualSource, line);
}

}  // namespace

ZYLSubdVisualCE* ZYLSubdConfusedEdge::StockVisualEdge(ZYLSubdEdge*, ZYLSubdArrayVisualCEP*, ZYLSubdArrayVisualIVP*,
                                                      ZYLSubdArrayVisualCEP*, ZYLSubdArrayVisualIVP*) {
  ZYLSubdConfusedEdgeVisualRaise(ZYLSubdErrToDo, __LINE__);
}
