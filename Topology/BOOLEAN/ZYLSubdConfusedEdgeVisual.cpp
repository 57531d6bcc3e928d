// The confused edge's record in a visual report: a segment one level above
// the records of its two limits, in the colour of its class.
#include <algorithm>
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedEdgeVisualSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedEdge";

[[noreturn]] void ZYLSubdConfusedEdgeVisualRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedEdgeVisualSource, line);
}

}  // namespace

ZYLSubdVisualCE* ZYLSubdConfusedEdge::StockVisualEdge(ZYLSubdEdge* edge, ZYLSubdArrayVisualCEP* visualEdges,
                                                      ZYLSubdArrayVisualIVP* visualVertices,
                                                      ZYLSubdArrayVisualCEP* visualEdgesByClass,
                                                      ZYLSubdArrayVisualIVP* visualVerticesOut) {
  ZYLSubdIntersectionVertex* const first = LimitOf(GetStartVertex());
  ZYLSubdIntersectionVertex* const second = LimitOf(GetEndVertex());
  if (!first || !second || !edge || !visualEdges || !visualVertices || !visualEdgesByClass || !visualVerticesOut)
    ZYLSubdConfusedEdgeVisualRaise(ZYLSubdErrAbort, 5792);
  // Colours are handed out below once records exist: none to hand out is
  // refused first.
  if (GetColorGarbage()->GetCount() == 0) ZYLSubdConfusedEdgeVisualRaise(ZYLSubdErrAbort, 5792);
  auto record = std::make_unique<ZYLSubdVisualCE>();
  record->confusedEdge = this;
  // The limits' records, the second in the first one's colour when both
  // limits are of one concrete vertex.
  int32_t index = 0;
  ZYLSubdBoolean startFound = ZYLSubdFalse, endFound = ZYLSubdFalse;
  ZYLSubdVisualIV* start =
      first->Recover(edge, nullptr, visualEdges, visualVertices, visualVerticesOut, &index, &startFound);
  ZYLSubdColor* const shared = first->GetClass() && first->GetClass() == second->GetClass() ? start->colour : nullptr;
  ZYLSubdVisualIV* end = second->Recover(edge, shared, visualEdges, visualVertices, visualVerticesOut, &index, &endFound);
  // Both found with a negative level: a record list out of order.
  const int larger = std::max(start->level, end->level);
  if (larger < 0) ZYLSubdConfusedEdgeVisualRaise(ZYLSubdErrAbort, 5793);
  record->level = larger + 1;
  // A record found among the earlier ones keeps its level for them: this
  // edge draws a copy of it.
  if (startFound == ZYLSubdTrue && start->level != record->level) start = start->Duplicate();
  if (endFound == ZYLSubdTrue && end->level != record->level) end = end->Duplicate();
  start->level = record->level;
  end->level = record->level;
  record->start = start;
  record->end = end;
  // The colour of the class.
  for (int32_t i = 0; !record->colour && i < visualEdgesByClass->GetCount(); ++i) {
    const ZYLSubdVisualCE* other = (*visualEdgesByClass)[i];
    if (other && other->confusedEdge && GetClass() && other->confusedEdge->GetClass() == GetClass())
      record->colour = other->colour;
  }
  const bool newColour = !record->colour;
  if (newColour) record->colour = GetColorGarbage()->ReturnNewColor();
  ZYLSubdVisualCE* const made = record.release();
  if (newColour) visualEdgesByClass->Add(made);
  visualEdges->Add(made);
  return made;
}
