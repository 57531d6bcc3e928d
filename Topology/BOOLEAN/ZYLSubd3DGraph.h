// ZYLSubd3DGraph: splits a subdivision volume that intersection skins cut
// into new volumes, and rebuilds the shells of composite volumes. It groups
// the 3D bars into connected 3D bar sets, has each set separate itself
// into closed shells (3D contours), nests the contours into a tree by
// point-in-shell tests and turns each level of the tree into a graph
// volume: one outer shell and the holes directly inside it.
//
// Layout: the outer sets (started from the boundary path, orientation 1)
// and the inner sets (started from connectors, orientation -1), both
// ZYLSubdArrayConnected3DBarSetP and owned; the root contour (a contour
// min); the graph volumes (owned); the 3D connectors (owned, filled by the
// callers through Get3DConnectors).
//
// Lifetime: one graph serves one operation on the caller's stack:
// construction (resets the id counters and live counts of 3D bars and 3D
// connectors), graph objects, sets, contours, volumes, Clean, destruction.
// Clean also runs when an error interrupts the work; there it frees what
// exists and lets the first error through, the live-count check raising
// only on the normal path. Bars die with the paths of the contours,
// connectors in Clean, sets in the destructor, which never throws and
// releases whatever a failed Clean left. Each object is freed once: the
// clean-up gathers the contours (tree, graph volumes, sets) into one list
// without repeats and takes every object out of its holder before freeing
// it, so a failure half-way leaves the rest to the next clean-up.
//
// The graph answers for the bars its objects reach: the clean-up also
// destroys and deletes the bars and delayed connectors that no contour
// path or graph list holds (a walk interrupted half-way; on the normal
// path such escaped objects are then reported by Abort) - except between
// CreateConnected3DBarSets without path and the processing of the inner
// sets: there the composite shells answer for their bars (they delete the
// bars of the sets themselves). Connectors are freed in the order they
// were made, so that a separated connector goes before its twins.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x20006 (InvalidBoolean);
// source "...\BOOLEAN.m\src\ZYLSubd3DGraph".
#ifndef ZYLSubd3DGraph_h
#define ZYLSubd3DGraph_h

#include <vector>

#include "ZYLSubdArray.h"

class ZYLSubd3DBar;
class ZYLSubd3DConnector;
class ZYLSubd3DContour;
class ZYLSubd3DContourMin;
class ZYLSubd3DPath;
class ZYLSubdCompositeVolume;
class ZYLSubdVolume;

class ZYLSubd3DGraph {
 public:
  ZYLSubd3DGraph();
  virtual ~ZYLSubd3DGraph();
  ZYLSubd3DGraph(const ZYLSubd3DGraph&) = delete;
  ZYLSubd3DGraph& operator=(const ZYLSubd3DGraph&) = delete;

  ZYLSubdArray3DConnectorP* Get3DConnectors() { return &_connectors; }
  ZYLSubdArrayConnected3DBarSetP* GetInnerConnected3DBarSets() { return &_innerSets; }
  ZYLSubdArrayConnected3DBarSetP* GetOuterConnected3DBarSets() { return &_outerSets; }
  ZYLSubd3DContourMin* GetRootContour() const { return _root; }
  ZYLSubdArray3DGraphVolumeP* GetGraphVolumes() { return &_volumes; }

  // --- the volume road
  // path: the volume's boundary path (owned by the graph from here on), or
  // null.
  void CreateConnected3DBarSets(ZYLSubd3DPath* path);
  void ProcessConnected3DBarSets();
  void BuildContourTree();
  void Create3DGraphVolumes();
  // One new subdivision volume per graph volume (volume's CloneSelf, or a
  // new concrete volume of the active body without volume), appended to
  // results.
  void CreateVolumes(ZYLSubdVolume* volume, ZYLSubdArrayOccurenceP* results);

  // --- the composite-volume road
  void ProcessInnerConnected3DBarSets();
  void BuildSingleContourTree();
  void FillCompositeVolume(ZYLSubdCompositeVolume* volume);

  // Deletes the contours, the graph volumes and the connectors; then, with
  // checkLiveCounts (the normal path), raises Abort when a 3D bar or a 3D
  // connector is still alive or had escaped the contours. On an error path (checkLiveCounts 0) it frees
  // what exists and never raises, so the first error goes through.
  void Clean(int checkLiveCounts = 1);

 private:
  // How the clean-up treats a failure of an object's own destruction.
  enum class Failures { Raise, Flush };
  // Frees contours, graph volumes and connectors (and, when the graph
  // answers for them, the stray bars and connectors); with Failures::Raise
  // the first failure goes on, the rest staying for the next call (the
  // destructor's).
  void Release(Failures failures);
  void GatherContours();
  void GatherStrays();

  ZYLSubdArrayConnected3DBarSetP _outerSets{10};
  ZYLSubdArrayConnected3DBarSetP _innerSets{10};
  ZYLSubd3DContourMin* _root = nullptr;
  ZYLSubdArray3DGraphVolumeP _volumes{5};
  ZYLSubdArray3DConnectorP _connectors{5};
  // Whether the graph answers for the bars (see above).
  bool _ownsBars = true;
  // Whether the last clean-up met bars or connectors that no contour or
  // graph list held (the normal path reports them).
  bool _escaped = false;
  // Objects taken out of their holders, waiting to be freed.
  std::vector<ZYLSubd3DContour*> _doomedContours;
  std::vector<ZYLSubd3DBar*> _strayBars;
  std::vector<ZYLSubd3DConnector*> _strayConnectors;
};

#endif
