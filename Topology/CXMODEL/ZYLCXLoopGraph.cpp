// A loop in the cut of its face: intersected with an intersection edge or
// with another loop of the face, disconnected at the cut points, exported
// into the face's planar graph, and filled back from the graph's bars.
#include "ZYLCXDomain.h"
#include "ZYLSubdEnums.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXLoopGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXLoop";

[[noreturn]] void ZYLCXLoopGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLCXLoopGraphSource, line); }

}  // namespace

void ZYLCXEdgeDomain::IntersectTopology(ZYLSubdEdge*) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::IntersectTopology(ZYLCXEdgeDomain*) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::Compatible(ZYLCXEdgeDomain*) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::Compatible(ZYLSubdEdgeCurve*, ZYLSubdArrayOccurenceP*) {
  ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLCXEdgeDomain::Disconnect() { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::AdjacentDisconnect() { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::CreateGraphObjects(ZYLSubdGraph&) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::BuildBarEdges(ZYLSubdBar*) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::ExportBarEdges(ZYLSubdBar*) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::CleanTwin(ZYLSubdBoolean) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::CleanBoundaryTwin(ZYLSubdBoolean) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::CalculateTouched() { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::ResetTouchedAndReportDone() { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::CleanScar(ZYLSubdIntersectionSkin*) { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::UpdateRefToVertices() { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLCXEdgeDomain::UpdateMacroPoints() { ZYLCXLoopGraphRaise(ZYLSubdErrToDo, __LINE__); }
