// ZYLCXScanner: the visitor of the topology scans (ZYLCXTopology::Down and
// Up). It keeps the last path found downward (lower path) and upward
// (upper path), at most 8 steps each: position i holds the object at depth
// i+1 from the start and the link that leads to it.
//
// A scanner kind redefines the operations that its scans call; any other
// raises ZYLTopObjInternalError 0x20001 "UnavailableMethod":
//   boundary / bounded (lower, upper, link): every link of a visiting scan
//     (action 227) downward / upward; nonzero stops the scan with it;
//   statistics (count, objects): at the end of a statistics scan (229), or
//     of a downward remove-upward-links scan (225) given a scanner, with
//     every object met, the start first;
//   enableGetLowerPath / enableGetUpperPath (length): every matching path
//     of a path search with veto (228); nonzero stops the scan with it.
// A plain ZYLCXScanner redefines nothing: a path search with action 226
// stops at the first match and leaves its path in the scanner.
#ifndef ZYLCXScanner_h
#define ZYLCXScanner_h

#include <cstdint>
#include <memory>
#include <utility>

#include "ZYLCGAMEM.h"
#include "ZYLCXLinkType.h"
#include "ZYLLists.h"

class ZYLCXBody;
class ZYLCXTopology;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLCell;
class ZYLCellHashTable;
class ZYLDomain;
class ZYLSubdEdgeCurve;
ZYLDeclareListPtr(ZYLCell);
struct ZYLCXScanRecord;

class ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  static constexpr int MaxPath = 8;

  ZYLCXScanner() = default;
  virtual ~ZYLCXScanner();
  // A plain scanner from the class pool (the caller deletes it; null
  // without memory).
  static ZYLCXScanner* Create();
  ZYLCXScanner(const ZYLCXScanner&) = default;
  ZYLCXScanner& operator=(const ZYLCXScanner&) = default;

  virtual int boundary(ZYLCXTopology* lower, ZYLCXTopology* upper, const ZYLCXLinkType& link);
  virtual int bounded(ZYLCXTopology* lower, ZYLCXTopology* upper, const ZYLCXLinkType& link);
  virtual void statistics(int count, ZYLCXTopology** objects);
  virtual int enableGetLowerPath(int length);
  virtual int enableGetUpperPath(int length);

  int GetLowerPathLength() const { return _lowerLength; }
  int GetUpperPathLength() const { return _upperLength; }
  // Copies the path out and answers length when it is the recorded
  // length; else fills length entries with zero and answers 0.
  int GetLowerPath(int length, ZYLCXTopology** objects, ZYLCXLinkType* links) const;
  int GetUpperPath(int length, ZYLCXTopology** objects, ZYLCXLinkType* links) const;
  // A lower path of n steps as an upper path seen from its last object:
  // link types reversed, the first n-1 objects reversed, position n-1 null.
  static void ZYLCXInvertPath(int n, ZYLCXTopology** objects, ZYLCXLinkType* links);
  // The side (1 or -1) of cell in upperCell along a path from cell: a
  // vertex in an edge by the first side link; an edge in a face by the side
  // of the bounding edge of the first link (type 3); a face in a volume,
  // through a shell first, by the first orientation link times the face's
  // geometry orientation (-1 when the product is -1, else 1). Anything else
  // is an invalid upward modelisation.
  static short ZYLCXDecodeSide(ZYLCXTopology* cell, ZYLCXTopology* upperCell, ZYLCXTopology* const* objects,
                               const ZYLCXLinkType* links);

 private:
  friend struct ZYLCXScanRecord;
  // Records object at position (0-based) of the path, which then has
  // position + 1 steps; a position beyond the 8 steps is an invalid
  // upward modelisation.
  void InsertLowerPath(int position, ZYLCXTopology* object, const ZYLCXLinkType& link);
  void InsertUpperPath(int position, ZYLCXTopology* object, const ZYLCXLinkType& link);
  void ResetPath(int up) { (up ? _upperLength : _lowerLength) = 0; }

  int32_t _upperLength = 0;
  ZYLCXTopology* _upperObjects[MaxPath] = {};
  ZYLCXLinkType _upperLinks[MaxPath];
  int32_t _lowerLength = 0;
  ZYLCXTopology* _lowerObjects[MaxPath] = {};
  ZYLCXLinkType _lowerLinks[MaxPath];
};

// No memory left for a scanner: ZYLTopObjInternalError 0x20008.
[[noreturn]] void ZYLCXScannerOutOfMemory();

// A scanner of class S from S's own pool, owned by the caller (deleted back
// into the pool).
template <class S, class... A>
std::unique_ptr<S> ZYLCXMakeScanner(A&&... args) {
  S* scanner = new S(std::forward<A>(args)...);
  if (!scanner) ZYLCXScannerOutOfMemory();
  return std::unique_ptr<S>(scanner);
}

// Inactivates (with the check flag) every object met after the first whose
// active body is not the given body (null: every active one).
class ZYLCXScanInactivation : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXScanInactivation(ZYLCXBody* body, int check) : _body(body), _check(check) {}
  void statistics(int count, ZYLCXTopology** objects) override;

 private:
  ZYLCXBody* _body;
  int _check;
};

// Drops, in turn, every object met after the first that is left without
// upward links.
class ZYLCXScanNoUpwardLinksDepthInactivate : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void statistics(int count, ZYLCXTopology** objects) override;
};

// Keeps the cells met after the first (of the given dimension, -1 any), in
// visit order, as their interfaces: in the list when given, and in a new
// table (sized for them, at least 1) put in *table when given.
class ZYLCXScanGetAllCells : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXScanGetAllCells(short dimension, ZYLListPtrZYLCell* cells, ZYLCellHashTable** table = nullptr)
      : _dimension(dimension), _table(table), _cells(cells) {}
  void statistics(int count, ZYLCXTopology** objects) override;

 private:
  short _dimension;
  ZYLCellHashTable** _table;
  ZYLListPtrZYLCell* _cells;
};

// Keeps the number of objects met and a copy of all of them, the start
// included (freed with the scanner).
class ZYLCXScanKeepUpwardLinks : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXScanKeepUpwardLinks() = default;
  ~ZYLCXScanKeepUpwardLinks() override;
  ZYLCXScanKeepUpwardLinks(const ZYLCXScanKeepUpwardLinks&) = delete;
  ZYLCXScanKeepUpwardLinks& operator=(const ZYLCXScanKeepUpwardLinks&) = delete;
  void statistics(int count, ZYLCXTopology** objects) override;
  int GetCount() const { return _count; }
  ZYLCXTopology* const* GetObjects() const { return _objects; }

 private:
  int _count = 0;
  ZYLCXTopology** _objects = nullptr;
};

// Hands the objects met after the first to the caller: their number in
// *count and, when there are some, a new array in *objects that the caller
// frees with delete[] (null when there are none).
class ZYLCXScanStatistics : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXScanStatistics(int* count, ZYLCXTopology*** objects) : _count(count), _objects(objects) {}
  void statistics(int count, ZYLCXTopology** objects) override;

 private:
  int* _count;
  ZYLCXTopology*** _objects;
};

// Counts the paths of a path search with veto between two cells (0, 1, or
// 2 for more than one) and keeps the first, seen upward from the start
// (a downward path is inverted); stops at the second.
class ZYLCXScanCellIsOnBorder : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  int enableGetLowerPath(int length) override { return Found(0, length); }
  int enableGetUpperPath(int length) override { return Found(1, length); }
  int GetNumberOfPaths() const { return _paths; }
  int GetPathLength() const { return _length; }
  ZYLCXTopology* GetPathObject(int i) const { return _objects[i]; }
  const ZYLCXLinkType& GetPathLink(int i) const { return _links[i]; }

 private:
  int Found(int up, int length);
  ZYLCXTopology* _objects[MaxPath] = {};
  ZYLCXLinkType _links[MaxPath];
  int _paths = 0;
  int _length = 0;
};

// The cells at the end of every upward path from start (the cells of the
// next dimension it bounds), on side (2: either), appended to cells.
class ZYLCXScanSensitiveBoundedCells : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXScanSensitiveBoundedCells(ZYLListPtrZYLCell* cells, ZYLCXCell* start, short side)
      : _cells(cells), _start(start), _side(side) {}
  int enableGetUpperPath(int length) override;

 private:
  ZYLListPtrZYLCell* _cells;
  ZYLCXCell* _start;
  short _side;
};

// Up to three neighbour cells at the ends of the upward paths from start,
// each with the side of start in it (2 when met on both sides); a fourth
// stops the scan with 1.
class ZYLCXScanGetNeighborCell : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  explicit ZYLCXScanGetNeighborCell(ZYLCXCell* start) : _start(start) {}
  int enableGetUpperPath(int length) override;
  int GetNumberFound() const { return _found; }
  ZYLCXCell* GetCell(int i) const { return _cells[i]; }
  short GetSide(int i) const { return _sides[i]; }

 private:
  ZYLCXCell* _start;
  int _found = 0;
  ZYLCXCell* _cells[3] = {};
  short _sides[3] = {};
};

// The faces just below the shell on the upward paths from a cell to a
// shell; stops with 1 at the second face.
class ZYLCXScanGetBnddFacesOnShell : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  int enableGetUpperPath(int length) override;
  int GetNumberFound() const { return _found; }
  ZYLCXCell* GetFace(int i) const { return _faces[i]; }

 private:
  ZYLCXCell* _faces[2] = {};
  int _found = 0;
};

// The uses of an edge in the faces of a shell, sorted for pairing by the
// sign of each use in the shell (upward path search from the edge to the
// shell): the use's orientation against the edge, against its loop and
// the loop's against its face, negated when the shell uses the face
// against it. -1 goes to the minus list, +1 to the plus list, an unknown
// sign (2) to neither; a use met before, or already paired in the shell,
// is passed over. Up to 20 uses a list are kept in place, more on the
// heap. Never stops the scan.
class ZYLCXScanAdjacentLink : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXScanAdjacentLink(ZYLCXCell* edge, ZYLCXDomain* shell);
  ZYLCXScanAdjacentLink(const ZYLCXScanAdjacentLink&) = delete;
  ZYLCXScanAdjacentLink& operator=(const ZYLCXScanAdjacentLink&) = delete;
  int enableGetUpperPath(int length) override;
  int GetNbMinus() const { return _nbMinus; }
  int GetNbPlus() const { return _nbPlus; }
  ZYLSubdEdgeCurve* GetMinus(int i) const { return _minus[i]; }
  ZYLSubdEdgeCurve* GetPlus(int i) const { return _plus[i]; }

 private:
  static constexpr int InPlace = 20;
  bool Holds(const ZYLSubdEdgeCurve* use) const;
  ZYLCXDomain* _shell;
  int _capacity;
  std::unique_ptr<ZYLSubdEdgeCurve*[]> _heap;
  ZYLSubdEdgeCurve* _inPlace[2 * InPlace] = {};
  ZYLSubdEdgeCurve** _minus;
  ZYLSubdEdgeCurve** _plus;
  int _nbMinus = 0;
  int _nbPlus = 0;
};

// The domains directly above a cell (a one-level visiting scan), each
// once, with the orientation of the cell in it when asked (2 when met
// twice or not known).
class ZYLCXScanGetBoundedDomains : public ZYLCXScanner {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // capacity entries of domains (and orientations, may be null) receive
  // the results of CopyResults.
  ZYLCXScanGetBoundedDomains(ZYLCXCell* cell, int capacity, ZYLDomain** domains, short* orientations)
      : _cell(cell), _callerCapacity(capacity), _callerDomains(domains), _callerOrientations(orientations) {}
  ~ZYLCXScanGetBoundedDomains() override;
  ZYLCXScanGetBoundedDomains(const ZYLCXScanGetBoundedDomains&) = delete;
  ZYLCXScanGetBoundedDomains& operator=(const ZYLCXScanGetBoundedDomains&) = delete;
  int bounded(ZYLCXTopology* lower, ZYLCXTopology* upper, const ZYLCXLinkType& link) override;
  // Copies at most the caller's capacity; answers the number found.
  int CopyResults() const;

 private:
  struct Entry {
    ZYLCXDomain* domain;
    short orientation;
  };
  ZYLCXCell* _cell;
  int _callerCapacity;
  ZYLDomain** _callerDomains;
  short* _callerOrientations;
  int _found = 0;
  int _capacity = 2;
  Entry* _entries = _inline;
  Entry _inline[2] = {};
};

#endif
