// The operator's merges and destructions of edges and vertices, and their
// helpers (ZYLMergeCells.h).
#include "ZYLMergeCells.h"

#include <cstdint>

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const MergeCellsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLMergeCells";

[[noreturn]] void MergeCellsRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, MergeCellsSource, line); }

void MergeCellsRequire(bool present, int line) {
  if (!present) MergeCellsRaise(ZYLSubdErrAbort, line);
}

}  // namespace

void ZYLTopologicalOperator::MergeVertices(ZYLVertex* first, ZYLVertex* second, int points) {
  MergeCellsRequire(first && second, __LINE__);
  (void)points;
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::MergeEdges(ZYLEdge* first, ZYLEdge* second, int reversed) {
  MergeCellsRequire(first && second, __LINE__);
  (void)reversed;
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DestroyEdge(ZYLEdge* edge, int force, ZYLFace*) {
  MergeCellsRequire(edge, __LINE__);
  (void)force;
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DestroyVertex(ZYLVertex* vertex) {
  MergeCellsRequire(vertex, __LINE__);
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void MergePOECS(ZYLPointOnEdgeCurve* kept, ZYLPointOnEdgeCurve* absorbed) {
  MergeCellsRequire(kept && absorbed, __LINE__);
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void ReplacePOECSInSubdVertices(ZYLCXEdge* edge, short end, ZYLPointOnEdgeCurve* newPoint,
                                ZYLPointOnEdgeCurve* oldPoint) {
  MergeCellsRequire(edge && newPoint && oldPoint, __LINE__);
  (void)end;
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void ReplacePOECSInSubdVertices(ZYLCXVertex* first, ZYLCXVertex* second) {
  MergeCellsRequire(first && second, __LINE__);
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void ReplacePOECSInSubdVertices(ZYLCXVertex* vertex, ZYLPointOnEdgeCurve* oldPoint, ZYLPointOnEdgeCurve* newPoint) {
  MergeCellsRequire(vertex && oldPoint && newPoint, __LINE__);
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void CleanUnusedIV(ZYLCXEdge* edge, int force) {
  MergeCellsRequire(edge, __LINE__);
  (void)force;
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

void CleanUnusedIV(ZYLCXVertex* vertex, ZYLCXEdge* edge, int force) {
  MergeCellsRequire(vertex, __LINE__);
  (void)edge;
  (void)force;
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}

int NbEdgesBoundedByVertex(ZYLCXVertex* vertex, ZYLCXEdge* edge) {
  MergeCellsRequire(vertex, __LINE__);
  (void)edge;
  MergeCellsRaise(ZYLSubdErrToDo, __LINE__);
}
