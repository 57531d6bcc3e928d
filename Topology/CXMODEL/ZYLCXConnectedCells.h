// ZYLCXConnectedCells: a connected set of cells of one dimension of one
// body with one orientation per cell (1, -1, or 2 undetermined), the
// concrete ZYLConnectedCellsIterator. It is made empty (Create), defined
// once (DefineConnectedCells, through GroupCells or the boundary and
// neighbour searches) and then read-only but for
// InvertGlobalOrientation_1Manifold. Whoever receives one deletes it; it
// holds no reference on its body or cells.
//
// Grouping (GroupCells) splits a list of cells into connected components
// (neighbours through ZYLCXCell::CellNeighbours). The cells are marked with
// a keyed attribute while the grouping runs; the marks are removed on every
// exit, errors included. A component is walked with a work list, depth
// first, so the order of a group is the order of a recursive walk while
// the stack stays flat whatever the size.
//
// Orientation: a face takes the orientation with which the shell that holds
// every face of the set (its reference domain) uses it; edges are ordered
// into one chain (BuildOrientations), indexed by vertex so that a chain of
// n edges is built in about n steps, the first matching edge in the set's
// order winning a branching vertex. A set whose edges do not all find
// their place in the chain is not manifold; the left-out edges follow the
// chain with orientation 2.
//
// Failures: ZYLTopObjInternalError 0x20010 (source "ConnectedCells") for a
// defined set defined again, mixed dimensions, an index out of range, a
// query on an undefined set, inconsistent orientations; ZYLTopObInError 2
// "TopObInEmptyObject" for a definition without body or cells;
// ZYLTopObInError 9 "TopObInInvalidDimension" for the boundary of a set of
// another dimension than 0, 1 or 2; an invalid upward modelisation (0x20009)
// for a cell reached from two groups.
#ifndef ZYLCXConnectedCells_h
#define ZYLCXConnectedCells_h

#include <cstdint>

#include "ZYLCGAMEM.h"
#include "ZYLConnectedCellsIterator.h"
#include "ZYLLists.h"

class ZYLCXBody;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLFace;
ZYLDeclareListPtr(ZYLFace);

class ZYLCXConnectedCells : public ZYLConnectedCellsIterator {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // Orientation of a cell whose direction is not known.
  static constexpr long Undetermined = 2;

  ~ZYLCXConnectedCells() override;
  ZYLCXConnectedCells(const ZYLCXConnectedCells&) = default;
  ZYLCXConnectedCells& operator=(const ZYLCXConnectedCells&) = default;
  // A new, empty set (the caller deletes it).
  static ZYLCXConnectedCells* Create();

  // Splits cells into connected groups and appends one new set per group
  // to out (the caller owns them), in the order of the first cell of each
  // group in the list. reference: a face set whose shell orients edge
  // chains (flag 0: the chain runs with the matter of the faces on its
  // left, 1: on its right); orientations, when given, one per cell (else
  // 0x20010). A cell given twice stays twice in its group.
  static void GroupCells(const ZYLListPtrZYLCell& cells, ZYLBody* body, ZYLListPtrZYLConnectedCellsIterator& out,
                         const ZYLCXConnectedCells* reference, unsigned char flag, const ZYLRawColllong* orientations,
                         unsigned char noDebug);
  // The neighbour groups of cells that must form one connected set (else
  // 0x20010), appended to out (emptied first).
  static void CellNeighbours(ZYLBody* body, const ZYLListPtrZYLCell& cells, const ZYLRawColllong* orientations,
                             ZYLListPtrZYLConnectedCellsIterator& out);
  // The boundary edges of faces (emptied first): all the edges of a single
  // face, else the boundary chains of each connected group in turn.
  static void SelectEdgesFromFaces(ZYLBody* body, const ZYLListPtrZYLFace& faces, ZYLListPtrZYLCell& out);

  // --- ZYLConnectedCellsIterator
  long Size() const override { return _cells.Size(); }
  ZYLCell* operator[](int index) const override;
  short Orientation(int index) const override;
  void BeginningCell() override { _walk = 0; }
  ZYLCell* Next(short* orientation = nullptr) override;
  int Locate(ZYLCell* cell, short* orientation = nullptr) const override;
  void AppendIntoList(ZYLListPtrZYLCell& cells) const override { cells.Append(_cells); }
  short GetDimension() const override { return _dimension; }
  ZYLBody* GetBody() const override { return _body; }
  void SelectBoundaryOfCells(ZYLListPtrZYLConnectedCellsIterator& boundaries) override;
  void CommonCells(const ZYLListPtrZYLConnectedCellsIterator& others,
                   ZYLListPtrZYLConnectedCellsIterator& common) override;
  void NeighboursOnLimits(ZYLListPtrZYLConnectedCellsIterator& neighbours) override;
  void NeighboursOnEachBoundary(ZYLListPtrListPOfZYLConnectedCellsIterator& neighbours) override;
  int IsSimilarTo(ZYLConnectedCellsIterator* other) override;
  int HasTheSameOrder(ZYLConnectedCellsIterator* other) override;
  int IsManifold() const override;
  void InvertGlobalOrientation_1Manifold() override;

  const ZYLListPtrZYLCell& GetCells() const { return _cells; }
  // The domain that holds every cell (a shell for faces, a loop or a wire
  // for edges), null when none.
  ZYLCXDomain* GetReferenceDomain() const { return _referenceDomain; }
  int IsInverted() const { return _inverted; }

  // Deletes every set of the list and empties it.
  static void ClearIterators(ZYLListPtrZYLConnectedCellsIterator& list);
  // Deletes every list (and the sets in it) and empties the list.
  static void ClearIterators(ZYLListPtrListPOfZYLConnectedCellsIterator& lists);

 private:
  ZYLCXConnectedCells() = default;
  void DefineConnectedCells(const ZYLListPtrZYLCell& cells, ZYLBody* body, const ZYLCXConnectedCells* reference,
                            unsigned char flag, const ZYLRawColllong* orientations);
  void BuildOrientations(const ZYLCXConnectedCells* reference, unsigned char flag,
                         const ZYLRawColllong* orientations);
  void BuildFaceOrientations(const ZYLRawColllong* orientations);
  void BuildEdgeChain(const ZYLCXConnectedCells* reference, unsigned char flag, const ZYLRawColllong* orientations);
  void SearchReferenceDomain();
  // The grouping in progress: the body, the marks of the input cells, the
  // input orientations and where each cell stands among the input.
  struct GroupingContext;
  // Collects into groupCells (and groupOrientations when orientations were
  // given) the group of cell: every input cell connected to it, as many
  // times as it was given, depth first.
  static void GroupPropagate(ZYLCXCell* cell, long group, GroupingContext& context, ZYLListPtrZYLCell& groupCells,
                             ZYLRawColllong* groupOrientations);
  // The debug switch: on under a debug run with an output directory and
  // ZYLCX_BREP set, read once. Check and Print do nothing.
  static int IsDebugOn();
  void Check() const {}
  void Print() const {}
  int CheckRank(int rank) const { return rank >= 1 && rank <= _cells.Size() && _cells.Size() == _orientations.Size(); }
  [[noreturn]] static void InternalError(int line);
  ZYLCXBody* GetCXBody() const;

  // --- boundaries and neighbours (ZYLCXConnectedCellsNeighbours.cpp)
  void ConnectedBoundaries(ZYLListPtrZYLConnectedCellsIterator& out, const ZYLCXConnectedCells* reference,
                           unsigned char flag);
  void NeighboursOfEdges(ZYLListPtrZYLConnectedCellsIterator& out);
  void EdgesNeighboursOnEachBoundary(ZYLListPtrListPOfZYLConnectedCellsIterator& out);
  void NeighboursOfFaces(ZYLConnectedCellsIterator* chain, ZYLListPtrZYLConnectedCellsIterator& out);
  // The chain's two limit vertices for the neighbour searches (the same
  // vertex twice for a closed chain); errorLine for a wrong count.
  void EdgeLimits(ZYLCXCell*& first, ZYLCXCell*& last, int errorLine);
  // The neighbours around one limit vertex, grouped, appended to out.
  void NeighboursAtLimit(ZYLCXCell* limitEdge, ZYLCXCell* vertex, ZYLListPtrZYLConnectedCellsIterator& out);

  ZYLBody* _body = nullptr;
  ZYLListPtrZYLCell _cells;
  ZYLRawColllong _orientations;
  short _dimension = -1;
  ZYLCXDomain* _referenceDomain = nullptr;
  unsigned char _manifold = 0;
  short _defined = 0;
  unsigned char _inverted = 0;
  int _walk = -1;
};

// Groups cells with no reference and orientation flag 1; exactly one group
// is answered through group (S_OK), otherwise every group is deleted,
// group stays null and E_FAIL is answered.
int32_t GroupCells(ZYLBody* body, const ZYLListPtrZYLCell& cells, const ZYLRawColllong* orientations,
                   ZYLConnectedCellsIterator*& group);

// Owns the sets of a list while an operation fills it: deletes them unless
// released (the list is then the caller's).
class ZYLCXConnectedCellsListGuard {
 public:
  explicit ZYLCXConnectedCellsListGuard(ZYLListPtrZYLConnectedCellsIterator& list) : _list(&list) {}
  ~ZYLCXConnectedCellsListGuard() {
    if (_list) ZYLCXConnectedCells::ClearIterators(*_list);
  }
  ZYLCXConnectedCellsListGuard(const ZYLCXConnectedCellsListGuard&) = delete;
  ZYLCXConnectedCellsListGuard& operator=(const ZYLCXConnectedCellsListGuard&) = delete;
  void Release() { _list = nullptr; }

 private:
  ZYLListPtrZYLConnectedCellsIterator* _list;
};

#endif
