// Reports of an intersection vertex onto a bounding vertex: a new vertex at
// that end of the bounding vertex's edge, in the same concrete vertex.
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexReportsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\IntersectionVertex";

[[noreturn]] void ZYLSubdIntersectionVertexReportsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexReportsSource, line);
}

}  // namespace

ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::IsReportedOn(ZYLSubdBoundingVertex* vertex) {
  if (!vertex) ZYLSubdIntersectionVertexReportsRaise(ZYLSubdErrAbort, 1508);
  const ZYLSubdBoolean side = vertex->GetOriVsEdge();
  if (side != ZYLSubdTrue && side != ZYLSubdFalse) ZYLSubdIntersectionVertexReportsRaise(ZYLSubdErrInvalidBoolean, 1510);
  const ZYLSubdLocationOnSupport location = side == ZYLSubdTrue ? ZYLSubdLocationStart : ZYLSubdLocationEnd;
  ZYLPointOnEdgeCurve* point = vertex->ReturnPOEC();
  ZYLSubdEdge* edge = vertex->GetEdge();
  auto* cell = dynamic_cast<ZYLCXVertex*>(GetClass());
  auto* macro = cell ? dynamic_cast<ZYLMacroPoint*>(cell->GetPoint()) : nullptr;
  // Every check comes first: nothing is made for a refused report.
  if (!point || !edge || !macro) ZYLSubdIntersectionVertexReportsRaise(ZYLSubdErrAbort, 1517);
  // The edge's own curve: its p-curve when it has one.
  ZYLCurve* curve = edge->RetrievePCurve();
  if (!curve) curve = edge->RetrieveCurve();
  std::unique_ptr<ZYLSubdIntersectionVertex> made(CreateNonZero(point, curve, location));
  macro->Append(point);
  cell->LinkOccurence(made.get());
  vertex->LinkIsoDimContent(made.get());
  return made.release();
}
