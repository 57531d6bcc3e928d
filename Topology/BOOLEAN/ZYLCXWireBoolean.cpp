// The subdivision operations of a wire: intersection with another wire,
// positions of its pieces against the 2D disconnector, homogenization of
// its confusions, its cuttings, the duplication of its edges lying on a
// shell, its simplification on a support and its support.
#include <cstdint>

#include "ZYLCXDomain.h"
#include "ZYLSubdEnums.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXWireBooleanSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXWire";

[[noreturn]] void ZYLCXWireBooleanRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXWireBooleanSource, line);
}

void ZYLCXWireBooleanRequire(bool present, int line) {
  if (!present) ZYLCXWireBooleanRaise(ZYLSubdErrAbort, line);
}

}  // namespace

void ZYLCXEdgeDomain::IntersectTopology(ZYLCXWire* other, ZYLSubdArrayOccurenceP* results) {
  ZYLCXWireBooleanRequire(other && results, __LINE__);
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::PropagatePositionVsDisconnector(ZYLSubdBoundingEdge* edge, ZYLSubdArrayEdgeP& edges,
                                                      ZYLSubdPosition& position) {
  ZYLCXWireBooleanRequire(edge, __LINE__);
  (void)edges;
  (void)position;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::PropagateInOneDirection(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingVertex* vertex,
                                              ZYLSubdBoolean direction, ZYLSubdArrayEdgeP& edges,
                                              ZYLSubdPosition& position) {
  ZYLCXWireBooleanRequire(edge && vertex, __LINE__);
  (void)direction;
  (void)edges;
  (void)position;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdBoolean ZYLCXEdgeDomain::InitWireLimits(ZYLSubdArrayWireLimitsP* limits) {
  ZYLCXWireBooleanRequire(limits, __LINE__);
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::FillPosition(ZYLSubdArrayWireLimitsP* limits) {
  ZYLCXWireBooleanRequire(limits, __LINE__);
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::FillPositionFromIndex(ZYLSubdArrayWireLimitsP* limits, long index, ZYLSubdPosition position) {
  ZYLCXWireBooleanRequire(limits && index >= 0, __LINE__);
  (void)position;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::ComputePositions() { ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::HomogenizeConfusionOnOneSide(ZYLSubdArrayOccurenceP* results) {
  ZYLCXWireBooleanRequire(results, __LINE__);
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::CleanDisconnectInfo() { ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__); }

int ZYLCXEdgeDomain::GetCuttingEdges(ZYLSubdArrayOccurenceP& out) {
  (void)out;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLCXEdgeDomain::GetCuttingVerticesInInterior(ZYLSubdArrayOccurenceP& out) {
  (void)out;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLCXEdgeDomain::GetCuttingVerticesInBoundary(ZYLSubdArrayOccurenceP& out) {
  (void)out;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLCXEdgeDomain::GetCuttingVertices(ZYLSubdArrayOccurenceP& out) {
  (void)out;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

int ZYLCXEdgeDomain::GetCuttings(ZYLSubdArrayOccurenceP& out) {
  (void)out;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLTopLyingOnDiagnostic ZYLCXEdgeDomain::DuplicateLyingEdges(ZYLCXShell* shell, ZYLSubdArrayCXEdgeP* notLying,
                                                             ZYLSubdArrayCXEdgeP* lying,
                                                             ZYLSubdArrayCXEdgeP* duplicates,
                                                             ZYLSubdArrayCXFaceP* faces) {
  ZYLCXWireBooleanRequire(shell, __LINE__);
  (void)notLying;
  (void)lying;
  (void)duplicates;
  (void)faces;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLCXWire* ZYLCXEdgeDomain::Simplify(ZYLCXBody* body, ZYLSurface* surface, ZYLSubdBoolean keepClosure,
                                     ZYLSubdBoolean& changed) {
  ZYLCXWireBooleanRequire(body && surface, __LINE__);
  (void)keepClosure;
  (void)changed;
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::SplitSingleEdgeWire(ZYLCXBody* body) {
  ZYLCXWireBooleanRequire(body, __LINE__);
  ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSurface* ZYLCXEdgeDomain::RetrieveSupport() { ZYLCXWireBooleanRaise(ZYLSubdErrToDo, __LINE__); }
