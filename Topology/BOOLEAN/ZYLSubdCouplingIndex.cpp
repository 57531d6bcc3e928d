// The candidate pairs of the boolean coupling: the entries of the vertices
// and the pairs Coupling may couple (see ZYLSubdIntersectionVertexCoupling
// for the branches they follow).
#include "ZYLSubdCouplingIndex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"

namespace {

// What a vertex's cutting vertex leads to, as Coupling sees it on a pair
// of different cutting surfaces.
enum class ZYLSubdCouplingIndexKind : uint8_t {
  Any,      // asked with every other vertex
  Point,    // decided by the distance of the two points
  OnEdge,   // its cutting vertex's own cutting vertex lies inside an edge
  OnVertex  // ... on a bounding vertex
};

struct ZYLSubdCouplingIndexEntry {
  ZYLSubdCouplingIndexKind kind = ZYLSubdCouplingIndexKind::Any;
  const void* cls = nullptr;      // the vertex's class
  const void* surface = nullptr;  // its cutting surface
  const void* key = nullptr;      // OnEdge: the concrete edge; OnVertex: the concrete vertex
  std::array<double, 3> point = {0, 0, 0};
};

// The entry of vertex: the same reads Coupling makes, none of those that
// raise (the kind stays Any then).
ZYLSubdCouplingIndexEntry ZYLSubdCouplingIndexRead(ZYLSubdIntersectionVertex* vertex) {
  ZYLSubdCouplingIndexEntry entry;
  entry.cls = vertex->GetClass();
  if (!vertex->GetInter() && !vertex->RetrieveTwinIntersector() && !vertex->HasPointSolutionData()) return entry;
  ZYLSubdVertex* cutting = nullptr;
  ZYLSurface* surface = nullptr;
  ZYLSurParam param;
  vertex->RetrieveCuttingInfo(&cutting, &surface, &param);
  entry.surface = surface;
  if (!vertex->ReturnPOEC() && !vertex->ReturnPOS()) return entry;
  ZYLMathPoint point;
  vertex->Retrieve3DPoint(point);
  entry.point = {point.GetX(), point.GetY(), point.GetZ()};
  entry.kind = ZYLSubdCouplingIndexKind::Point;
  auto* own = cutting ? dynamic_cast<ZYLSubdIntersectionVertex*>(cutting->RetrieveCuttingVertex()) : nullptr;
  if (!own) return entry;
  switch (own->GetContainerDimension()) {
    case 2:
      return entry;
    case 1: {
      // Coupling asks the concrete edge of its container edge.
      auto* edge = dynamic_cast<ZYLSubdEdge*>(own->GetContainer());
      entry.key = edge ? edge->GetClass() : nullptr;
      entry.kind = entry.key ? ZYLSubdCouplingIndexKind::OnEdge : ZYLSubdCouplingIndexKind::Any;
      return entry;
    }
    case 0: {
      ZYLSubdOccurence* container = own->GetContainer();
      entry.key = container ? container->GetClass() : nullptr;
      entry.kind = container ? ZYLSubdCouplingIndexKind::OnVertex : ZYLSubdCouplingIndexKind::Any;
      return entry;
    }
    default:
      entry.kind = ZYLSubdCouplingIndexKind::Any;
      return entry;
  }
}

// True when a and b are decided by the distance of their points (the pairs
// of two cutting vertices' own cutting vertices are decided by those).
bool ZYLSubdCouplingIndexByDistance(const ZYLSubdCouplingIndexEntry& a, const ZYLSubdCouplingIndexEntry& b) {
  using Kind = ZYLSubdCouplingIndexKind;
  const auto own = [](Kind kind) { return kind == Kind::OnEdge || kind == Kind::OnVertex; };
  return !(own(a.kind) && own(b.kind));
}

}  // namespace

double ZYLSubdCouplingIndex::Reach(ZYLSubdBoundingEdge* edge) {
  const double resolution = GetFactory()->GetResolution();
  short orientation = 2;
  ZYLEdgeCurve* curve = edge ? edge->RetrieveEdgeCurve(&orientation) : nullptr;
  return std::max(curve ? curve->GetTolerance() : 0.0, resolution);
}

bool ZYLSubdCouplingIndex::CandidatePairs(ZYLSubdCouplingFunction criterion, ZYLSubdBoundingEdge* edge,
                                          ZYLSubdArrayIntersectionVertexP* vertices,
                                          std::vector<std::pair<int, int>>& pairs) {
  pairs.clear();
  const ZYLSubdCouplingFunction boolean = &ZYLSubdIntersectionVertex::Coupling;
  if (criterion != boolean || !vertices) return false;
  // The switches whose prints name pairs the index would not ask.
  if (GetSubdDebug()->GetHomoTable() || GetSubdDebug()->GetCheck()) return false;
  const int n = vertices->GetCount();
  std::vector<ZYLSubdCouplingIndexEntry> entries;
  entries.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) entries.push_back(ZYLSubdCouplingIndexRead((*vertices)[i]));

  // Pairs kept whatever their points: the vertices read as Any, and the
  // groups of one class, one surface, one concrete edge or vertex under
  // the cutting vertices; the corner pairs.
  std::vector<int> any, onEdge, onVertex;
  std::map<const void*, std::vector<int>> byClass, bySurface, byEdge, byVertex;
  for (int i = 0; i < n; ++i) {
    const ZYLSubdCouplingIndexEntry& entry = entries[static_cast<size_t>(i)];
    if (entry.kind == ZYLSubdCouplingIndexKind::Any) {
      any.push_back(i);
      continue;
    }
    if (entry.cls) byClass[entry.cls].push_back(i);
    bySurface[entry.surface].push_back(i);
    if (entry.kind == ZYLSubdCouplingIndexKind::OnEdge) {
      onEdge.push_back(i);
      byEdge[entry.key].push_back(i);
    } else if (entry.kind == ZYLSubdCouplingIndexKind::OnVertex) {
      onVertex.push_back(i);
      if (entry.key) byVertex[entry.key].push_back(i);
    }
  }
  const auto add = [&pairs](int a, int b) {
    if (a != b) pairs.emplace_back(std::min(a, b) + 1, std::max(a, b) + 1);
  };
  for (int a : any)
    for (int b = 0; b < n; ++b) add(a, b);
  for (const auto* groups : {&byClass, &bySurface, &byEdge, &byVertex})
    for (const auto& [key, members] : *groups)
      for (size_t x = 0; x < members.size(); ++x)
        for (size_t y = x + 1; y < members.size(); ++y) add(members[x], members[y]);
  for (int a : onEdge)
    for (int b : onVertex) add(a, b);

  // Pairs within reach along the axis where the points spread most: a pair
  // farther apart on that axis is farther apart in space.
  std::vector<int> placed;
  for (int i = 0; i < n; ++i)
    if (entries[static_cast<size_t>(i)].kind != ZYLSubdCouplingIndexKind::Any) placed.push_back(i);
  if (!placed.empty()) {
    std::array<double, 3> low = entries[static_cast<size_t>(placed[0])].point, high = low;
    for (int i : placed)
      for (size_t c = 0; c < 3; ++c) {
        low[c] = std::min(low[c], entries[static_cast<size_t>(i)].point[c]);
        high[c] = std::max(high[c], entries[static_cast<size_t>(i)].point[c]);
      }
    size_t axis = 0;
    for (size_t c = 1; c < 3; ++c)
      if (high[c] - low[c] > high[axis] - low[axis]) axis = c;
    const auto at = [&](int i) { return entries[static_cast<size_t>(i)].point[axis]; };
    std::stable_sort(placed.begin(), placed.end(), [&](int a, int b) { return at(a) < at(b); });
    const double reach = Reach(edge);
    for (size_t x = 0; x < placed.size(); ++x)
      for (size_t y = x + 1; y < placed.size() && at(placed[y]) - at(placed[x]) <= reach; ++y)
        if (ZYLSubdCouplingIndexByDistance(entries[static_cast<size_t>(placed[x])],
                                           entries[static_cast<size_t>(placed[y])]))
          add(placed[x], placed[y]);
  }

  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return true;
}
