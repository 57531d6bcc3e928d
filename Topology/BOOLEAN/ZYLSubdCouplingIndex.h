// ZYLSubdCouplingIndex: the pairs of intersection vertices the coupling
// driver asks, for a criterion whose couplings can be told apart before it
// is asked. Only the boolean coupling function
// (ZYLSubdIntersectionVertex::Coupling) is such a criterion: any other one
// (the wires' SimpleCoupling, which makes and drops twin reports on every
// pair, or a caller's own) is asked about every pair, and so is Coupling
// while the homogenization-table or the check switch is on (their prints
// name the pairs asked, and the orientation filter's).
//
// Layout: one entry per vertex, read once (class, cutting surface, what
// the cutting vertex's own cutting vertex lies in, 3D point). A pair is
// kept when Coupling may answer 1 for it or may raise on it:
// - one class, or one cutting surface (the logical and edge-curve/surface
//   branches, which decide without a distance);
// - both cutting vertices' own cutting vertices on edges of one concrete
//   edge, or both on one concrete vertex; one on an edge and one on a
//   vertex (the corner report, asked as it is);
// - any other pair whose 3D points are not farther apart than the reach,
//   the larger of the factory's resolution and the tolerance of the
//   coupled edge's edge curve (the two distances Coupling compares then);
// - any pair with a vertex the entry cannot be read from without raising
//   (no cutting vertex and no point-solution data, no 3D point, a
//   container Coupling would refuse).
// Every other pair is one Coupling refuses, without report, link or
// record; the driver's orientation filter is asked about the kept pairs
// only (it only ever excludes). The points are sorted along the axis where they spread most, so
// the pairs within reach come from one sweep: n log n plus the pairs kept.
// The pairs are given once each, (i, j) with i < j numbered from 1, in the
// order of the driver's double loop.
//
// Lifetime: built for one coupling, on the caller's stack; holds no
// topology. Failures: what reading the vertices raises (RetrieveCuttingInfo
// on a vertex whose holder has no surface, 0x2000d).
#ifndef ZYLSubdCouplingIndex_h
#define ZYLSubdCouplingIndex_h

#include <utility>
#include <vector>

#include "ZYLSubdParameters.h"

class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdBoundingEdge;

class ZYLSubdCouplingIndex {
 public:
  // True when criterion on edge declares which pairs it may couple; then
  // pairs holds them, in the driver's order.
  static bool CandidatePairs(ZYLSubdCouplingFunction criterion, ZYLSubdBoundingEdge* edge,
                             ZYLSubdArrayIntersectionVertexP* vertices, std::vector<std::pair<int, int>>& pairs);
  // The distance within which Coupling on edge may couple two vertices
  // by their points.
  static double Reach(ZYLSubdBoundingEdge* edge);
};

#endif
