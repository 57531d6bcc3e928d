#include "ZYLTopFaceCopies.h"

#include <algorithm>
#include <map>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPCurve3D.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"

std::vector<int> ZYLTopCopyFacesOnTheirSurfaces(ZYLGeoFactory* factory, ZYLTopBrepBuilder& builder,
                                                const std::vector<ZYLCell*>& faces, const char* name) {
  std::map<ZYLPCurve*, ZYLPCurve*> copyOf;
  std::map<ZYLCXVertex*, int> vertexOf;
  std::map<ZYLCXEdge*, int> edgeOf;
  const auto vertex = [&](ZYLCXVertex* source) {
    auto [it, added] = vertexOf.try_emplace(source, 0);
    if (added) {
      ZYLMathPoint point;
      source->EstimateCenter(point);
      it->second = builder.AddVertex(point);
    }
    return it->second;
  };
  std::vector<int> made;
  for (ZYLCell* source : faces) {
    auto* cx = dynamic_cast<ZYLCXFace*>(source->GetImpl());
    if (!cx) ZYLTopOpBadInput(name, "a face that is no topological face");
    short sense = 1;
    ZYLSurface* surface = cx->GetSurface(&sense);
    if (!surface) ZYLTopOpBadInput(name, "a face without surface");
    const int face = builder.AddFace(surface, 0, 0, sense == -1 ? -1 : 1);
    made.push_back(face);
    std::vector<std::pair<short, std::vector<std::pair<int, short>>>> loops;
    const ZYLCXLocatedDomains& domains = cx->GetDomainsOrNone();
    for (int32_t k = 0; k < domains.Size(); ++k) {
      ZYLCXEdgeDomain* loop = domains[k] ? domains[k]->CastToLoop() : nullptr;
      if (!loop) continue;
      std::vector<std::pair<int, short>> uses;
      for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
        short side = 0;
        ZYLCXCell* cell = loop->GetCell(rank, &side);
        ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
        if (!edge || (side != 1 && side != -1)) ZYLTopOpBadInput(name, "a loop use that is no edge");
        short orientation = 2;
        ZYLCrvParam low, high;
        ZYLPCurve* pcurve = edge->GetGeometryOnFace(cx, side, &orientation, &low, &high);
        if (!pcurve)
          ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, name, "an edge use without p-curve", __FILE__,
                           __LINE__);
        // The parameters at the edge's start and end vertices.
        double start = low.GetParam(), end = high.GetParam();
        if (edge->GetStartVertex() != edge->GetEndVertex()) {
          ZYLMathPoint from;
          edge->GetStartVertex()->EstimateCenter(from);
          if (pcurve->Eval(ZYLCrvParam(start)).DistanceTo(from) > pcurve->Eval(ZYLCrvParam(end)).DistanceTo(from))
            std::swap(start, end);
        } else if ((orientation == 1) != (start < end)) {
          std::swap(start, end);
        }
        auto [it, added] = edgeOf.try_emplace(edge, 0);
        if (added) it->second = builder.AddEdge(vertex(edge->GetStartVertex()), vertex(edge->GetEndVertex()));
        // The copy's own p-curve: the source's stays with its edge, which
        // may be frozen.
        ZYLPCurve*& copy = copyOf[pcurve];
        if (!copy) copy = ZYLCreatePCurveToExport(pcurve, surface, factory);
        builder.AddUse(it->second, {face, side, copy, start, end});
        uses.emplace_back(it->second, side);
      }
      loops.emplace_back(loop->GetLocation(), std::move(uses));
    }
    // The outer loop first.
    std::stable_sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& loop : loops) builder.AddLoop(face, std::move(loop.second));
  }
  return made;
}

