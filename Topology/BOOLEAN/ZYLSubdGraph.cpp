// The planar graph of a face cut.
#include "ZYLSubdGraph.h"

#include "ZYLSubdConnectedBarSet.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdGraph";

[[noreturn]] void ZYLSubdGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdGraphSource, line); }

}  // namespace

ZYLSubdGraph::ZYLSubdGraph() = default;

// The sets are the graph's own; the contour tree is only forgotten.
ZYLSubdGraph::~ZYLSubdGraph() {
  for (int32_t i = 0; i < _boundarySets.GetCount(); ++i) delete _boundarySets[i];
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) delete _innerSets[i];
  _rootContour = nullptr;
}

void ZYLSubdGraph::SelectBoundaryTwinBars() { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraph::CreateConnectedBarSets() { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraph::BuildClosedPaths() { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraph::BuildContourTree() { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraph::CreateGraphFaces() { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraph::CreateFaces(ZYLSubdFace*, ZYLSubdArrayOccurenceP*) { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraph::Clean() { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdGraph::EliminateBoundaryTwin(ZYLSubdBar*) { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPath* ZYLSubdGraph::FindPath(int32_t) { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdGraph::Dump() { ZYLSubdGraphRaise(ZYLSubdErrToDo, __LINE__); }

