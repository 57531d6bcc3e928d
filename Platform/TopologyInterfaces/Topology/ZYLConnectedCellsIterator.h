// A connected set of cells of one dimension of one body, each with an
// orientation (1 same direction, -1 reversed, 2 undetermined), as the
// body's grouping services hand it out. The receiver of an iterator (or of
// a list of them) owns it and deletes it; it holds no reference on its
// body or cells, which must outlive it.
//
// Positions are 1-based. operator[] and Orientation out of range, and the
// queries that need a defined set (IsManifold,
// InvertGlobalOrientation_1Manifold) on an empty one, raise the topology's
// internal error (ZYLTopObjInternalError 0x20010).
#ifndef ZYLConnectedCellsIterator_h
#define ZYLConnectedCellsIterator_h

#include "ZYLLists.h"

class ZYLBody;
class ZYLCell;
class ZYLConnectedCellsIterator;
ZYLDeclareListPtr(ZYLCell);
ZYLDeclareListPtr(ZYLConnectedCellsIterator);
// A list of lists of sets (one list per limit of a set); the receiver
// deletes the lists and the sets in them.
using ZYLListPtrListPOfZYLConnectedCellsIterator = ZYLListPtr<ZYLListPtrZYLConnectedCellsIterator>;

class ZYLConnectedCellsIterator {
 public:
  virtual ~ZYLConnectedCellsIterator() = default;
  virtual long Size() const = 0;
  virtual ZYLCell* operator[](int index) const = 0;
  virtual short Orientation(int index) const = 0;
  // Restarts the walk; Next answers the next cell (and its orientation when
  // asked), null after the last.
  virtual void BeginningCell() = 0;
  virtual ZYLCell* Next(short* orientation = nullptr) = 0;
  // The first position of cell (0 when absent), its orientation when asked.
  virtual int Locate(ZYLCell* cell, short* orientation = nullptr) const = 0;
  // Appends the cells in order.
  virtual void AppendIntoList(ZYLListPtrZYLCell& cells) const = 0;
  virtual short GetDimension() const = 0;
  virtual ZYLBody* GetBody() const = 0;

  // --- what surrounds the set; every out list is emptied first (the sets
  // it held deleted) and receives new sets the caller owns.
  // The two end vertices of an open edge chain, the boundary chains of a
  // face patch.
  virtual void SelectBoundaryOfCells(ZYLListPtrZYLConnectedCellsIterator& boundaries) = 0;
  // The border cells shared with the other face sets (empty unless this
  // set and all the others are face sets).
  virtual void CommonCells(const ZYLListPtrZYLConnectedCellsIterator& others,
                           ZYLListPtrZYLConnectedCellsIterator& common) = 0;
  // The neighbour groups of the set, all limits together / one list per
  // limit.
  virtual void NeighboursOnLimits(ZYLListPtrZYLConnectedCellsIterator& neighbours) = 0;
  virtual void NeighboursOnEachBoundary(ZYLListPtrListPOfZYLConnectedCellsIterator& neighbours) = 0;

  // The same cells (in any order); the same cycle of cells (rotation
  // allowed); whether the edges form one chain; reverses an edge chain
  // (order and signs) or the signs of a face set.
  virtual int IsSimilarTo(ZYLConnectedCellsIterator* other) = 0;
  virtual int HasTheSameOrder(ZYLConnectedCellsIterator* other) = 0;
  virtual int IsManifold() const = 0;
  virtual void InvertGlobalOrientation_1Manifold() = 0;
};

#endif
