// The imposed cuttings of the operator: setting and unsetting them, their
// status, maintenance and dumps, the intersection of cutting edges, and
// the free helpers of ZYLImposedCuttings.h.
#include "ZYLImposedCuttings.h"

#include <cstdint>

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ImposedCuttingsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLImposedCuttings";

[[noreturn]] void ImposedCuttingsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ImposedCuttingsSource, line);
}

void ImposedCuttingsRequire(bool present, int line) {
  if (!present) ImposedCuttingsRaise(ZYLSubdErrAbort, line);
}

}  // namespace

// --- operator: setting and unsetting

void ZYLTopologicalOperator::SetCutting(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex,
                                        ZYLPointOnEdgeCurve* point, ZYLEdge*) {
  ImposedCuttingsRequire(face && edge && vertex && point, __LINE__);
  (void)side;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex) {
  ImposedCuttingsRequire(face && edge && vertex, __LINE__);
  (void)side;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::SetCutting(ZYLFace* face, ZYLVertex* first, ZYLVertex* second, ZYLEdge*) {
  ImposedCuttingsRequire(face && first && second, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLFace* face, ZYLVertex* first, ZYLVertex* second) {
  ImposedCuttingsRequire(face && first && second, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::SetCutting(ZYLShell* shell, ZYLFace* face, ZYLEdge* support, short side, ZYLEdge* lying,
                                        ZYLCell* firstCell, ZYLCell* secondCell, ZYLPointOnEdgeCurve* firstPoint,
                                        ZYLPointOnEdgeCurve* secondPoint) {
  ImposedCuttingsRequire((shell || face) && support && lying, __LINE__);
  (void)side;
  (void)firstCell;
  (void)secondCell;
  (void)firstPoint;
  (void)secondPoint;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::SetCutting(ZYLFace* face, ZYLEdge* edge, ZYLPCurve* pcurve) {
  ImposedCuttingsRequire(face && edge && pcurve, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLFace* face, ZYLEdge* edge) {
  ImposedCuttingsRequire(face && edge, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLEdge* support, ZYLEdge* lying) {
  ImposedCuttingsRequire(support && lying, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLFace* face) {
  ImposedCuttingsRequire(shell && face, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLWire* wire) {
  ImposedCuttingsRequire(shell && wire, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLEdge* edge) {
  ImposedCuttingsRequire(shell && edge, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::UnsetCutting(ZYLShell* shell, ZYLVertex* vertex) {
  ImposedCuttingsRequire(shell && vertex, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

// --- operator: status and intersection of cutting edges

int ZYLTopologicalOperator::RetrieveCuttingStatus(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex) {
  ImposedCuttingsRequire(face && edge && vertex, __LINE__);
  (void)side;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLTopologicalOperator::RetrieveCuttingStatus(ZYLFace* face, ZYLVertex* first, ZYLVertex* second) {
  ImposedCuttingsRequire(face && first && second, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLTopologicalOperator::RetrieveCuttingStatus(ZYLFace* face, ZYLVertex* vertex) {
  ImposedCuttingsRequire(face && vertex, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::IntersectCuttingEdges(ZYLFace* face, ZYLEdge* first, ZYLEdge* second, int& vertexCount,
                                                   ZYLVertex*** vertices, int confusion, int conditional,
                                                   int* edgeCount, ZYLEdge*** edges) {
  ImposedCuttingsRequire(face && first && second && vertices, __LINE__);
  (void)vertexCount;
  (void)confusion;
  (void)conditional;
  (void)edgeCount;
  (void)edges;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

// --- operator: maintenance and dumps

void ZYLTopologicalOperator::RecalculateTouched(ZYLFace* face) {
  ImposedCuttingsRequire(face, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::RecalculateTouched(ZYLShell* shell) {
  ImposedCuttingsRequire(shell, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::RecalculateTouched(ZYLWire* wire) {
  ImposedCuttingsRequire(wire, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::EliminateCuttingRedondancies(ZYLVertex* vertex) {
  ImposedCuttingsRequire(vertex, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::EliminateCuttingRedondancies(ZYLEdge* edge, ZYLShell* shell) {
  ImposedCuttingsRequire(edge && shell, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DumpCutting(ZYLVertex* vertex) {
  ImposedCuttingsRequire(vertex, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DumpCutting(ZYLFace* face, ZYLListPtrZYLCell& cells) {
  ImposedCuttingsRequire(face, __LINE__);
  (void)cells;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DumpCutting(ZYLFace* face, ZYLEdge* edge, ZYLListPtrZYLCell& cells) {
  ImposedCuttingsRequire(face && edge, __LINE__);
  (void)cells;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::DumpCutting(ZYLFace* face, ZYLVertex* vertex, ZYLListPtrZYLCell& cells) {
  ImposedCuttingsRequire(face && vertex, __LINE__);
  (void)cells;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLTopologicalOperator::IsCutting(ZYLBody* body, ZYLShell* shell, ZYLWire* wire, int all) {
  ImposedCuttingsRequire(shell && wire, __LINE__);
  (void)body;
  (void)all;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLTopologicalOperator::IsCutting(ZYLBody* body, ZYLShell* shell, ZYLEdge* edge) {
  ImposedCuttingsRequire(shell && edge, __LINE__);
  (void)body;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

// --- free helpers

void UpdateCXVertexWithNewIV(ZYLCXVertex* vertex, ZYLSubdIntersectionVertex* iv) {
  ImposedCuttingsRequire(vertex && iv, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveOrBuildCuttingIVInEdgeOrBoundary(
    ZYLCXCell* cuttingVertex, ZYLCXCell* limit, ZYLSubdBoundingVertex* boundingVertex, ZYLSubdBoolean orientation,
    ZYLSubdBoundingEdge* boundingEdge, ZYLCXEdge* support, ZYLCXVertex* supportStart, ZYLCXVertex* supportEnd,
    ZYLPointOnEdgeCurve* point, ZYLPCurve* pcurve) {
  ImposedCuttingsRequire(cuttingVertex && limit && support, __LINE__);
  (void)boundingVertex;
  (void)orientation;
  (void)boundingEdge;
  (void)supportStart;
  (void)supportEnd;
  (void)point;
  (void)pcurve;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionEdge* BuildIEInClass(ZYLCXEdge* edge, ZYLPCurve* pcurve) {
  ImposedCuttingsRequire(edge && pcurve, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void TouchInShell(ZYLCXEdge* edge) {
  ImposedCuttingsRequire(edge, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

int IsSubdVertexCuttingInShell(ZYLCXShell* shell, ZYLSubdVertex* vertex, ZYLSubdBoundingEdge** through) {
  ImposedCuttingsRequire(shell && vertex, __LINE__);
  (void)through;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

int IsSubdEdgeCuttingInShell(ZYLCXShell* shell, ZYLSubdEdge* edge) {
  ImposedCuttingsRequire(shell && edge, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInEdge(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex,
                                                   long* count) {
  ImposedCuttingsRequire(face && edge && vertex, __LINE__);
  (void)side;
  (void)count;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInSubdEdge(ZYLSubdEdge* edge, ZYLVertex* vertex, long* count) {
  ImposedCuttingsRequire(edge && vertex, __LINE__);
  (void)count;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInFaceBoundary(ZYLFace* face, ZYLVertex* vertex, long* count,
                                                           ZYLSubdBoundingEdge** edge) {
  ImposedCuttingsRequire(face && vertex, __LINE__);
  (void)count;
  (void)edge;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInFace(ZYLFace* face, ZYLVertex* vertex, long* count) {
  ImposedCuttingsRequire(face && vertex, __LINE__);
  (void)count;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInVertex(ZYLFace* face, ZYLVertex* first, ZYLVertex* second,
                                                     long* count) {
  ImposedCuttingsRequire(face && first && second, __LINE__);
  (void)count;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInSubdVertexOrAdjacent(ZYLSubdBoundingVertex* bounding,
                                                                   ZYLVertex* vertex) {
  ImposedCuttingsRequire(bounding && vertex, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionEdge* RetrieveCuttingIEInFace(ZYLFace* face, ZYLEdge* edge) {
  ImposedCuttingsRequire(face && edge, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* FindSubdEdgeInShell(ZYLShell* shell, ZYLEdge* edge) {
  ImposedCuttingsRequire(shell && edge, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ReportOnModelisableAndCuttingEdges(ZYLEdge* edge, ZYLSubdEdge* subdEdge, ZYLSubdBoolean order,
                                        ZYLSubdBoolean lookForExisting) {
  ImposedCuttingsRequire(edge && subdEdge, __LINE__);
  (void)order;
  (void)lookForExisting;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void ReportOnModelisableAndCuttingEdges(ZYLSubdArrayOccurenceP* edges, ZYLSubdEdge* subdEdge, ZYLSubdBoolean order,
                                        ZYLSubdBoolean lookForExisting) {
  ImposedCuttingsRequire(edges && subdEdge, __LINE__);
  (void)order;
  (void)lookForExisting;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdIntersectionVertex* RetrieveCuttingIVInShell(ZYLShell* shell, ZYLVertex* vertex, ZYLSubdBoundingEdge** edge) {
  ImposedCuttingsRequire(shell && vertex, __LINE__);
  (void)edge;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

void RetrieveCuttingIVsInShell(ZYLShell* shell, ZYLVertex* vertex, ZYLSubdArrayOccurenceP& out) {
  ImposedCuttingsRequire(shell && vertex, __LINE__);
  (void)out;
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdEdge* RetrieveCuttingIEInShell(ZYLShell* shell, ZYLEdge* edge) {
  ImposedCuttingsRequire(shell && edge, __LINE__);
  ImposedCuttingsRaise(ZYLSubdErrToDo, __LINE__);
}
