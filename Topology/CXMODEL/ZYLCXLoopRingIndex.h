// The uses of a loop's ring that an intersection edge of its face may meet,
// found without passing over the whole ring. The intersection edges of a
// face meet its loops one after the other, and the ring stays as it is
// between them: the index reads the ring once and serves every edge until
// the loop's ring stamp changes (ZYLCXDomain::GetRingStamp).
//
// Layout: the ring's edges and gaps in ring order, as read from the first
// edge at the build; a box tree over the parameter boxes of the edges
// whose p-curves lie on the indexed surface and whose boxes were known at
// the build; the positions of the other edges (no p-curve, another
// surface, no box yet), listed on every query.
//
// A use is passed over by an intersection edge only when both have
// p-curves on one surface and their parameter boxes lie apart
// (ZYLSubdEdge::IsApartIn2DFrom): the candidates of an edge are the listed
// edges and the indexed ones whose boxes may meet its box, in ring order;
// each still answers IsApartIn2DFrom for itself, so the uses met are those
// the walk of the whole ring meets, in the same order.
//
// Lifetime: owned by its loop (ZYLCXEdgeDomain), replaced when the stamp
// or the surface changes, or when an edge without a box at the build has
// one now (the first walk gives the edges their boxes). Nothing here
// raises; the tree's memory failures propagate.
#ifndef ZYLCXLoopRingIndex_h
#define ZYLCXLoopRingIndex_h

#include <cstdint>
#include <memory>
#include <vector>

class ZYLCXEdgeDomain;
class ZYLMathTreeDim;
class ZYLSubdBoundingBoxUV;
class ZYLSubdBoundingEdge;
class ZYLSubdVirtualEdge;
class ZYLSurface;

class ZYLCXLoopRingIndex {
 public:
  // The index of the ring of domain for edges whose p-curves lie on
  // surface.
  ZYLCXLoopRingIndex(const ZYLCXEdgeDomain* domain, const ZYLSurface* surface);
  ~ZYLCXLoopRingIndex();
  ZYLCXLoopRingIndex(const ZYLCXLoopRingIndex&) = delete;
  ZYLCXLoopRingIndex& operator=(const ZYLCXLoopRingIndex&) = delete;

  // Whether the ring read at the build is still the domain's.
  bool HoldsRingOf(const ZYLCXEdgeDomain* domain) const;
  // Whether the index answers for edges on surface as a new one would.
  bool Serves(const ZYLCXEdgeDomain* domain, const ZYLSurface* surface) const;
  const std::vector<ZYLSubdBoundingEdge*>& GetEdges() const { return _edges; }
  const std::vector<ZYLSubdVirtualEdge*>& GetGaps() const { return _gaps; }
  // The gaps of the ring from the loop's first gap (GetFirstGap of the
  // hermetic domain, asked once while the ring stays), in ring order.
  void GapsFromFirst(const ZYLCXEdgeDomain* domain, std::vector<ZYLSubdBoundingEdge*>& out);
  // The edges of the ring, in ring order, that an edge whose parameter
  // box is box may meet.
  void Candidates(const ZYLSubdBoundingBoxUV& box, std::vector<ZYLSubdBoundingEdge*>& out) const;

 private:
  uint32_t _stamp = 0;
  const ZYLSurface* _surface = nullptr;
  std::vector<ZYLSubdBoundingEdge*> _edges;
  std::vector<ZYLSubdVirtualEdge*> _gaps;
  // Positions in _edges, ascending: the edges listed on every query, and
  // the edge of each item of the tree.
  std::vector<int32_t> _listed;
  std::vector<int32_t> _indexed;
  std::unique_ptr<ZYLMathTreeDim> _tree;
  // The domain's first gap, once asked.
  bool _firstGapKnown = false;
  ZYLSubdVirtualEdge* _firstGap = nullptr;
  // Positions of the edges of the surface without a box at the build.
  std::vector<int32_t> _unboxed;
};

#endif
