// The scanners of the neighbour searches of connected cells, run by
// ZYLCXTopology::Up (path search with veto, 124/228) towards the domains of
// kind 3 (shells and wires) at level comparison. Both answer 0 for every
// path (the scan goes on); what they collect is read after the scan.
//
// ZYLCXScanEdgeNeighbours, from the limit vertex of an edge chain: for a
// path ending at a shell, the face just below the shell (all faces; the
// faces reached through the limit edge itself apart) and the edge by which
// the path leaves the vertex (once met: one shell path; met again: more);
// for a path ending at a wire through a bounding-edge link, the edge that
// follows across the vertex, or the note that the wire ends there. Any
// other end is an invalid upward modelisation (0x20009).
//
// ZYLCXScanFaceNeighbours, from a boundary edge of a face set: for a path
// ending at a shell, the face just below the shell when it is not in the
// set, with the shell.
#ifndef ZYLCXNeighbourScans_h
#define ZYLCXNeighbourScans_h

#include <unordered_set>

#include "ZYLCXScanner.h"
#include "ZYLLists.h"

class ZYLCXBody;
class ZYLCXCell;
class ZYLCXShell;
class ZYLConnectedCellsIterator;
ZYLDeclareListPtr(ZYLCell);
ZYLDeclareListPtr(ZYLCXShell);

class ZYLCXScanEdgeNeighbours : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXScanEdgeNeighbours(ZYLCXCell* limitEdge, ZYLCXCell* start, ZYLCXBody* body);
  int enableGetUpperPath(int length) override;
  // The faces around the start less those reached through the limit edge,
  // the edges with one shell path, the next edge of each wire, the start
  // itself when a wire ends there; each once, and only the cells with an
  // upward path to the body.
  void GetNeighbours(ZYLListPtrZYLCell& neighbours) const;

 private:
  ZYLCXCell* _limitEdge;
  ZYLCXCell* _start;
  ZYLCXBody* _body;
  ZYLListPtrZYLCell _faces;      // all faces
  ZYLListPtrZYLCell _ownFaces;   // faces through the limit edge
  ZYLListPtrZYLCell _onePath;    // edges met once
  ZYLListPtrZYLCell _morePaths;  // edges met again
  ZYLListPtrZYLCell _wireNext;   // the next edges along wires
  unsigned char _wireEnd = 0;
};

class ZYLCXScanFaceNeighbours : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // faces and shells receive the pairs found (in step).
  ZYLCXScanFaceNeighbours(const ZYLConnectedCellsIterator* set, ZYLCXBody* body, ZYLListPtrZYLCell* faces,
                          ZYLListPtrZYLCXShell* shells);
  int enableGetUpperPath(int length) override;
  // Drops, from the last pair to the first, the pairs whose shell has no
  // upward path to the body.
  void RemoveOutsideBody();

 private:
  std::unordered_set<const ZYLCell*> _set;
  ZYLCXBody* _body;
  ZYLListPtrZYLCell* _faces;
  ZYLListPtrZYLCXShell* _shells;
};

#endif
