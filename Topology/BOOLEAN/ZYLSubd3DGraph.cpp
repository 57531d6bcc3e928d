// The 3D graph: connected 3D bar sets, contours, the contour tree, graph
// volumes and the new volumes, and the clean-up.
#include "ZYLSubd3DGraph.h"

#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DGraph";

[[noreturn]] void ZYLSubd3DGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubd3DGraphSource, line); }

}  // namespace

ZYLSubd3DGraph::ZYLSubd3DGraph() {
  ZYLSubd3DBar::ResetIdCounter();
  ZYLSubd3DBar::ResetLiveCount();
  ZYLSubd3DConnector::ResetIdCounter();
  ZYLSubd3DConnector::ResetLiveCount();
}

ZYLSubd3DGraph::~ZYLSubd3DGraph() {
  for (int32_t i = 0; i < _outerSets.GetCount(); ++i) delete _outerSets[i];
  for (int32_t i = 0; i < _innerSets.GetCount(); ++i) delete _innerSets[i];
  _outerSets.RemoveAllFrom(0);
  _innerSets.RemoveAllFrom(0);
}

void ZYLSubd3DGraph::CreateConnected3DBarSets(ZYLSubd3DPath*) { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraph::ProcessConnected3DBarSets() { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraph::BuildContourTree() { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraph::Create3DGraphVolumes() { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraph::CreateVolumes(ZYLSubdVolume*, ZYLSubdArrayOccurenceP*) {
  ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubd3DGraph::ProcessInnerConnected3DBarSets() { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraph::BuildSingleContourTree() { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraph::FillCompositeVolume(ZYLSubdCompositeVolume*) { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraph::Clean(int) { ZYLSubd3DGraphRaise(ZYLSubdErrToDo, __LINE__); }
