// ZYLSubdGraph: the planar graph of one face being cut, drawn in the face's
// parameter space, and the driver of the face's rebuild. The face's import
// fills it with bars, connectors and the closed boundary paths of its
// loops; the graph splits the bars into connected bar sets, lets each set
// walk its bars into closed paths, hangs the contours in one tree, makes
// one graph face per region and one new subdivision face per graph face.
//
// Layout: the oriented sets seeded by the boundary paths, the plain sets
// of cutting bars no boundary reaches, the root of the contour tree, the
// graph faces, every connector, the closed boundary paths (one per loop),
// the boundary bars whose twin is a boundary bar too (one of each pair),
// the edges cut from the cutting edges and whether the face is flattened
// (ZYLSubdBoolean in 16 bits), whether the edges alone hold the bars
// (from SelectBoundaryTwinBars to CreateConnectedBarSets), then the
// surface whose seam splits connectors and the places of the connectors
// met on it.
//
// Lifetime: lives on the stack of one face cut (ZYLSubdFace::CutSelfOnEdges)
// and runs each step once in order: SelectBoundaryTwinBars,
// CreateConnectedBarSets, BuildClosedPaths, BuildContourTree,
// CreateGraphFaces, CreateFaces, then Clean (on success and on failure).
// The graph owns its sets (the destructor deletes them) and the boundary
// paths listed until CreateConnectedBarSets hands each to the set it seeds
// (its entry is emptied then; Clean and the destructor delete those left).
// Clean frees the contour tree (the whole tree when no graph face was made
// yet, else the root and its direct outer contours), the graph faces and
// the connectors, and drops each entry as its object goes; bars belong to
// the closed path that consumes them (a CreateConnectedBarSets that fails
// frees every bar its sets hold and every bar no set reached, once each).
// The cut edges are the bars' until a loop takes them; after a failed cut
// ReleaseCutEdges deletes those no loop took (an eliminated flattened pair
// leaves the list with its edges).
// SelectBoundaryTwinBars drops each
// eliminated bar from the twin bar list; a cut failing before the sets
// frees the twin bars no edge holds (TakeBarsHeldByTheirTwins). The
// destructor never throws. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort) for any inconsistency met
// by the graph itself; the errors of the sets, contours, paths and
// connectors pass through unchanged.
#ifndef ZYLSubdGraph_h
#define ZYLSubdGraph_h

#include <cstdint>
#include <utility>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEnums.h"

class ZYLSubdBar;
class ZYLSubdConnector;
class ZYLSubdContourMin;
class ZYLSubdEdge;
class ZYLSubdFace;
class ZYLSubdPath;
class ZYLSurface;

class ZYLSubdGraph {
 public:
  static constexpr int32_t SetCapacity = 10;
  static constexpr int32_t ListCapacity = 5;

  ZYLSubdGraph();
  virtual ~ZYLSubdGraph();
  ZYLSubdGraph(const ZYLSubdGraph&) = delete;
  ZYLSubdGraph& operator=(const ZYLSubdGraph&) = delete;

  // Filled by the import.
  ZYLSubdArrayConnectorP* GetConnectors() { return &_connectors; }
  ZYLSubdArrayPathP* GetPaths() { return &_orderedBoundaries; }
  ZYLSubdArrayBarP* GetBars() { return &_boundaryTwinBars; }
  ZYLSubdBoolean IsFlattened() const { return static_cast<ZYLSubdBoolean>(_flattened); }
  void SetFlattened(ZYLSubdBoolean flattened) { _flattened = static_cast<int16_t>(flattened); }
  ZYLSubdContourMin* GetRootContour() const { return _rootContour; }
  ZYLSubdArrayGraphFaceP* GetGraphFaces() { return &_graphFaces; }

  // --- the steps, in order
  void SelectBoundaryTwinBars();
  void CreateConnectedBarSets();
  void BuildClosedPaths();
  void BuildContourTree();
  void CreateGraphFaces();
  // One copy of face per graph face, with that region's loops, appended to
  // results.
  void CreateFaces(ZYLSubdFace* face, ZYLSubdArrayOccurenceP* results);
  void Clean();

  // After a failed CreateConnectedBarSets: every set made and the bars in
  // no set free their bars, each once.
  void FreeBarsOfUnwalkedSets() noexcept;
  // The edges cut from the face's cutting edges, which bars hold until a
  // loop takes them (given by the import).
  void KeepCutEdges(std::vector<ZYLSubdEdge*> edges) { _cutEdges = std::move(edges); }
  // After a failed cut, once Clean has run: every cut edge that no loop
  // took is released (ZYLSubdEdgeCurve::Release). Never throws.
  void ReleaseCutEdges() noexcept;
  // After a failed cut, before Clean and before the face's loops let go of
  // their graph objects, while the edges alone hold the bars (the import
  // done, no set made yet; else none is taken): a concrete edge holds the
  // bar made last for it, so the listed twin bar whose edges all hold its
  // twin is held by no edge, and the release of the loops' objects does
  // not reach it. Those bars leave the list and are handed to the caller,
  // who deletes each one its twin has forgotten. Never throws.
  std::vector<ZYLSubdBar*> TakeBarsHeldByTheirTwins() noexcept;

  // On a surface closed in a direction, a vertex through which the seam
  // runs stands at two places of the parameter plane, one each side: each
  // place has a connector of its own, or the region walk would close a
  // path round the period on one connector. Given before the import (null:
  // the face has no seam).
  void SetSeamSurface(const ZYLSurface* surface) { _seamSurface = surface; }
  // The connector at place of the vertex whose connector is given: that
  // connector at the first place asked; at a place half a period or more
  // away from each place known, a new connector (*made set to true: the
  // caller owns or lists it; it names the vertex, which does not name it).
  // Places on one pole (OnOnePole within resolution; none with 0) are one
  // place whatever their u. Without seam surface, the connector given. A
  // null made: Abort.
  ZYLSubdConnector* ConnectorAt(ZYLSubdConnector* connector, const ZYLSurParam& place, bool* made,
                                double resolution = 0);
  // Another connector of the vertex connector stands at, at a place on
  // the same pole within resolution (a cutting edge ending on a pole at
  // one u, the face's loop reaching that pole at another: the loop's
  // places are asked without resolution, so that the seam's two sides
  // stay apart), else null; null for a connector the seam places do not
  // list.
  ZYLSubdConnector* PoleMateOf(ZYLSubdConnector* connector, double resolution) const;

  // One bar of a boundary twin pair: 1 keep the pair, 2 eliminate it.
  int32_t EliminateBoundaryTwin(ZYLSubdBar* bar);
  // Whether two places of the seam surface lie less than half a period
  // apart in each closed direction (always with no seam surface).
  bool SamePlace(const ZYLSurParam& first, const ZYLSurParam& second) const;
  // Whether two places of the seam surface stand on one pole: the surface
  // gives one point of space, within resolution, at both and halfway
  // between them in u (the side of a sphere's parameters that its pole
  // is), whatever u each has, on one turn in v (less than half a period
  // apart where closed in v). Never with a resolution not above 0.
  bool OnOnePole(const ZYLSurParam& first, const ZYLSurParam& second, double resolution) const;
  // Whether the pair's uses run along the seam of the seam surface: no end
  // of the bar's first use stands at the place of an end of the twin's
  // last use (they lie a period apart). False with no seam surface.
  // On a confused face, the two uses are the limit edges on either side of
  // one limit: they run along the seam when every end lies on the period's
  // limit line (both are read on the limit's one curve there).
  bool RunsAlongSeam(const ZYLSubdBar* bar, const ZYLSubdBar* twin) const;
  // Whether a place lies on the limit line of a closed direction of the
  // seam surface. False with no seam surface.
  bool OnPeriodLimit(const ZYLSurParam& place) const;
  // The first boundary path with that id, or null.
  ZYLSubdPath* FindPath(int32_t pathId);
  void Dump();

 private:
  ZYLSubdArrayConnectedBarSetP _boundarySets{SetCapacity};
  ZYLSubdArrayConnectedBarSetP _innerSets{SetCapacity};
  ZYLSubdContourMin* _rootContour = nullptr;
  ZYLSubdArrayGraphFaceP _graphFaces{ListCapacity};
  ZYLSubdArrayConnectorP _connectors{ListCapacity};
  ZYLSubdArrayPathP _orderedBoundaries{ListCapacity};
  ZYLSubdArrayBarP _boundaryTwinBars{ListCapacity};
  std::vector<ZYLSubdEdge*> _cutEdges;
  int16_t _flattened = ZYLSubdFalse;
  // From the end of the import to the start of the sets: the edges alone
  // hold the bars, and the twin bar list names live bars only.
  bool _barsHeldByEdges = false;
  // The places of the connectors asked on a seamed surface: the vertex's
  // connector, the place, the connector standing there.
  struct SeamPlace {
    ZYLSubdConnector* base;
    ZYLSurParam place;
    ZYLSubdConnector* at;
  };
  const ZYLSurface* _seamSurface = nullptr;
  std::vector<SeamPlace> _seamPlaces;
};

#endif
