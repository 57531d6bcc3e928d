// Body tools: edits and derivations of bodies through their cell factory.
// Each operation that builds a result body keeps the pieces it creates in
// a scope that removes them from the factory when it leaves by an error.
#include "ZYLTopBodyTools.h"

#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLTopBodyToolsSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopBodyTools";
constexpr short ZYLTopBodyToolsLowestDimension = -1;
constexpr short ZYLTopBodyToolsHighestDimension = 3;
// A cell bounded by fewer cells than this lies on the border.
constexpr int ZYLTopBodyToolsInnerUses = 2;

[[noreturn]] void ZYLTopBodyToolsRaise(uint32_t id, int line) {
  ZYLTopObjInternalRaise(id, ZYLTopBodyToolsSource, line);
}

ZYLCXBody* ZYLTopBodyToolsConcrete(ZYLBody* body) {
  return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
}

}  // namespace

void ZYLTopBodyTools::GetMonoDimensionBody(ZYLGeoFactory* factory, ZYLBody* body, short dimension, ZYLBody*& result,
                                           FreezeMode mode) {
  if (!body || dimension < 0 || dimension > ZYLTopBodyToolsHighestDimension) return;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    ZYLDomain* domain = body->GetDomain(i);
    if (!domain || domain->GetLowDimension() != dimension) continue;
    if (!result) {
      if (!factory) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 640);
      result = factory->CreateBody();
    }
    result->AddDomain(domain);
  }
  if (result && mode == FreezeOn) result->Completed(1, "ZYLTopBodyTools::GetMonoDimensionBody()");
}

void ZYLTopBodyTools::GetDomainBoundingCells(ZYLBody* body, ZYLListPtrZYLCell& list, short dimension,
                                             ZYLDomain* domain) {
  if (!body || dimension < ZYLTopBodyToolsLowestDimension || dimension > ZYLTopBodyToolsHighestDimension) return;
  if (!domain) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, dimension);
    for (int i = cells.Size(); i >= 1; --i)
      if (cells[i] && cells[i]->GetNbBoundedCells(body) < ZYLTopBodyToolsInnerUses) list.Append(cells[i]);
    return;
  }
  ZYLListPtrZYLCell candidates;
  domain->GetAllCells(candidates, dimension);
  ZYLListPtrZYLCell upper;
  if (dimension == ZYLTopBodyToolsLowestDimension)
    upper = candidates;
  else if (dimension < domain->GetLowDimension())
    domain->GetAllCells(upper, static_cast<short>(dimension + 1));
  const std::unordered_set<ZYLCell*> inDomain(upper.begin(), upper.end());
  std::unique_ptr<ZYLBoundedCellsIterator> bounded;
  for (ZYLCell* cell : candidates) {
    if (!cell) continue;
    if (!bounded)
      bounded.reset(cell->CreateBoundedCellsIterator(body));
    else
      bounded->SetElement(cell, body);
    int uses = 0;
    if (bounded) {
      bounded->Reset();
      while (ZYLCell* above = bounded->Next())
        if (inDomain.count(above) && ++uses >= ZYLTopBodyToolsInnerUses) break;
    }
    if (uses < ZYLTopBodyToolsInnerUses) list.Append(cell);
  }
}

int ZYLTopBodyTools::GetInfinite(ZYLBody* body) {
  if (!body) return 0;
  short highest = -1, homogeneous = 0;
  body->GetCellsHighestDimension(highest, homogeneous, nullptr);
  if (highest == 0 || highest == ZYLTopBodyToolsHighestDimension) return 0;
  if (highest == 1 || highest == 2) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, highest);
    for (ZYLCell* cell : cells) {
      const ZYLKRNObject* object = cell ? ZYLKRNObject::FromInterface(cell) : nullptr;
      if (object && object->GetInfinite()) return 1;
    }
  }
  ZYLGeoFactory* factory = body->GetFactory();
  if (!factory) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 763);
  const double limit = factory->GetInfinite();
  ZYLMathBox box;
  body->GetBoundingBox(box);
  if (box.IsEmpty()) return 0;
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  double diagonal = 0.;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(low[k]) >= limit || std::abs(high[k]) >= limit) return 1;
    diagonal += (high[k] - low[k]) * (high[k] - low[k]);
  }
  return diagonal >= limit * limit ? 1 : 0;
}

void ZYLTopBodyTools::RemoveEdge(ZYLBody*, ZYLEdge*) {
  // The merge of the edge's two vertices needs the topological operator's
  // vertex merge, which is not offered yet.
  ZYLTopBodyToolsRaise(ZYLTopErrUnavailable, 811);
}

void ZYLTopBodyTools::Inactivate(ZYLBody* body) {
  if (ZYLCXBody* concrete = ZYLTopBodyToolsConcrete(body)) concrete->Inactivate(1);
}

void ZYLTopBodyTools::ForceActivate(ZYLBody* body) {
  ZYLCXBody* concrete = ZYLTopBodyToolsConcrete(body);
  if (!concrete) return;
  concrete->Inactivate(1);
  concrete->Activate();
}
