// The operator's cell supports, cell destruction, contents reports and
// vertex splits.
#include <cstdint>

#include "ZYLTopologicalBasic.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const CellSupportsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLCellSupports";

[[noreturn]] void CellSupportsRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, CellSupportsSource, line); }

void CellSupportsRequire(bool present, int line) {
  if (!present) CellSupportsRaise(ZYLSubdErrAbort, line);
}

}  // namespace

ZYLCell* ZYLTopologicalOperator::GetCellSupport(ZYLCell* cell, ZYLCell* restricting, int& info) {
  CellSupportsRequire(cell, __LINE__);
  (void)restricting;
  (void)info;
  CellSupportsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::GetAllCellSupports(ZYLCell* cell, ZYLListPtrZYLCell& supports, int faceless) {
  ::GetAllCellSupports(cell, supports, faceless);
}

void ZYLTopologicalOperator::DestroyCell(ZYLCell* cell) {
  CellSupportsRequire(cell, __LINE__);
  CellSupportsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::ReportContents(ZYLEdge* edge) {
  CellSupportsRequire(edge, __LINE__);
  CellSupportsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::SplitVertex(ZYLBody* body, ZYLFace* face, ZYLVertex* vertex, ZYLPointOnSurface* point,
                                         short& location) {
  CellSupportsRequire(body && face && vertex && point, __LINE__);
  (void)location;
  CellSupportsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::SplitVertex(ZYLBody* body, ZYLEdge* edge, ZYLVertex* vertex, ZYLPointOnEdgeCurve* point,
                                         short& location) {
  CellSupportsRequire(body && edge && vertex && point, __LINE__);
  (void)location;
  CellSupportsRaise(ZYLSubdErrToDo, __LINE__);
}
