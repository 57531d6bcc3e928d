// The import of a subdivision edge into the planar graph of a face cut:
// one bar per concrete edge, made the first time one of its subdivision
// edges is met, hung between the connectors of the concrete vertices at
// its two ends.
#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeGraphSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeGraphRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdEdgeGraphSource, line); }

// The connector standing at the concrete vertex of an end (each needed).
ZYLSubdConnector* ZYLSubdEdgeGraphConnectorAt(ZYLSubdBoundingVertex* end) {
  ZYLCXCell* const cell = end ? end->GetClass() : nullptr;
  ZYLCXVertex* const vertex = cell ? cell->CastToVertex() : nullptr;
  auto* const connector = vertex ? dynamic_cast<ZYLSubdConnector*>(vertex->GetGraphObject()) : nullptr;
  if (!connector) ZYLSubdEdgeGraphRaise(ZYLSubdErrAbort, __LINE__);
  return connector;
}

}  // namespace

void ZYLSubdEdge::_AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                                        ZYLSubdArrayIntersectionVertexP*) {
  ZYLCXEdge* const concrete = _class ? _class->CastToEdge() : nullptr;
  if (!concrete) ZYLSubdEdgeGraphRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdGraphObject* const object = concrete->GetGraphObject()) {
    if (!GetSubdDebug()->GetCheck()) return;
    // The bar made for another subdivision edge of the class must run the
    // way this one does.
    auto* const bar = dynamic_cast<ZYLSubdBar*>(object);
    if (!bar || !bar->GetSingleEdge()) ZYLSubdEdgeGraphRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdConnector* const start = ZYLSubdEdgeGraphConnectorAt(Body().start);
    ZYLSubdConnector* const end = ZYLSubdEdgeGraphConnectorAt(Body().end);
    const ZYLSubdBoolean relative = ZYLSubdOrientationProduct(bar->GetSingleEdge()->GetOriVsClass(), GetOriVsClass());
    if (relative == ZYLSubdTrue && bar->GetStart() == start && bar->GetEnd() == end) return;
    if (relative == ZYLSubdFalse && bar->GetStart() == end && bar->GetEnd() == start) return;
    ZYLSubdEdgeGraphRaise(ZYLSubdErrAbort, __LINE__);
  }
  if (!bars || !Body().start || !Body().end) ZYLSubdEdgeGraphRaise(ZYLSubdErrAbort, __LINE__);
  // The caller's bar list owns the bar from the start.
  auto* const bar = new ZYLSubdBar;
  bars->Add(bar);
  concrete->LinkGraphObject(bar, ZYLSubdTrue);
  bar->SetSingleEdge(this);
  bar->SetIsUsed(ZYLSubdFalse);
  Body().start->UpdateConnector(bar, connectors);
  Body().end->UpdateConnector(bar, connectors);
}
