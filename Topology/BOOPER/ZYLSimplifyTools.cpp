/*
 * Gives the simplification plain answers about cells: CX unwraps an interface, Support and
 * ChainEnds build on it, and the two iterator walks copy their uses into a caller's vector.
 * Nothing is kept between calls, and the iterators made here are freed on return. The cells,
 * domains and geometry handed out stay owned by the topology.
 */
#include "ZYLSimplifyTools.h"

#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace ZYLSimplifyTools {

void Raise(uint32_t id, int line) { ZYLSubdInternalRaise(id, Source, line); }

ZYLCXCell* CX(ZYLCell* cell) { return cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr; }

ZYLGeometry* Support(ZYLCell* cell, short* orientation) {
  // Set ahead of the null test, so the caller reads 1 even when cell is null or foreign.
  if (orientation) *orientation = 1;
  ZYLCXCell* impl = CX(cell);
  if (!impl) return nullptr;
  if (auto* face = dynamic_cast<ZYLCXFace*>(impl)) return face->GetGeometry(orientation);
  if (auto* edge = dynamic_cast<ZYLCXEdge*>(impl)) return edge->GetGeometry(orientation);
  return nullptr;
}

void BoundedCells(ZYLCell* cell, ZYLBody* body, std::vector<Use>& out) {
  // Cleared before the iterator is tested, so a cell without iterator leaves an empty list and not
  // the uses of an earlier call.
  out.clear();
  std::unique_ptr<ZYLBoundedCellsIterator> it(cell->CreateBoundedCellsIterator(body));
  if (!it) return;
  short side = 0;
  ZYLDomain* domain = nullptr;
  while (ZYLCell* bounded = it->Next(&side, &domain)) out.push_back({bounded, side, domain});
}

bool VertexParam(ZYLCXVertex* vertex, ZYLCXEdge* edge, double& param) {
  ZYLPointOnEdgeCurve* point = vertex && edge ? vertex->GetGeometryOnEdge(edge, edge->GetVertexSide(vertex)) : nullptr;
  if (!point) return false;
  param = point->GetParam().GetParam();
  return true;
}

int ChainEnds(ZYLCellTagHashTable& cls, const ZYLCellTagHashTable* joining, ZYLCXEdge* ends[2]) {
  ends[0] = ends[1] = nullptr;
  int count = 0;
  // The walk stops at the second end, so an answer of 2 does not prove that there is no third.
  for (ZYLCell* cell = cls.Next(nullptr); cell && count < 2; cell = cls.Next(cell)) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(CX(cell));
    if (!edge) continue;
    bool end = false;
    // The flag counts an edge once: a lone edge with both vertices outside joining gives 1, with
    // ends[1] null.
    for (ZYLCXVertex* vertex : {edge->GetStartVertex(), edge->GetEndVertex()})
      if (!vertex || !joining || !joining->Locate(vertex->GetCellInterface())) end = true;
    if (end) ends[count++] = edge;
  }
  return count;
}

void BoundingCells(ZYLCell* cell, std::vector<Use>& out) {
  out.clear();
  std::unique_ptr<ZYLBoundaryIterator> it(cell->CreateBoundaryIterator());
  if (!it) return;
  short side = 0;
  ZYLDomain* domain = nullptr;
  while (ZYLCell* bounding = it->Next(&side, &domain)) out.push_back({bounding, side, domain});
}

bool Debug() { return ZYLGetSimplifySwitches().debug != 0; }

ZYLKRNOutput& Trace() { return ZYLKRNOutput::GetDebugOutput(); }

void TraceTags(ZYLKRNOutput& output, const ZYLCellHashTable* table) {
  if (!table) return;
  for (int i = 0; i < table->Size(); ++i) output << " " << table->Get(i)->GetPersistentTag();
}

}  // namespace ZYLSimplifyTools
