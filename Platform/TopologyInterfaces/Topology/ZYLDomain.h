// Abstract domains: connected sets of cell uses that bound a cell or a
// body. Their location in the owner: 1 outer, -1 inner, 2 full, 3 in 3D
// space, 0 neutral, 10 unknown.
#ifndef ZYLDomain_h
#define ZYLDomain_h

#include "ZYLTopology.h"

class ZYLCell;
class ZYLEdge;
class ZYLFace;
class ZYLKRNJournalList;
class ZYLVertex;
class ZYLVolume;

enum ZYLDomainLocation : short {
  ZYLLocationInner = -1,
  ZYLLocationNeutral = 0,
  ZYLLocationOuter = 1,
  ZYLLocationFull = 2,
  ZYLLocation3D = 3,
  ZYLLocationUnknown = 10
};

class ZYLDomain : public ZYLTopology {
 public:
  virtual short GetLowDimension() const = 0;   // dimension of its cells
  virtual short GetHighDimension() const = 0;  // dimension of what it lies in
  virtual short GetLocation() const = 0;
  virtual void SetLocation(short location) = 0;
  // Cell uses (1-based) with their orientation in the domain.
  virtual int GetNbCellUses() const = 0;
  virtual ZYLCell* GetCell(int index, short* orientation) const = 0;
  virtual void AddCell(ZYLCell* cell, short orientation) = 0;
  virtual void RemoveCell(ZYLCell* cell) = 0;
  virtual int IsClosed() = 0;
  // 1 when the domain holds cell, with the cell's orientation in it (1 or
  // -1) when asked; the base answers 0.
  virtual unsigned char Owns(ZYLCell* /*cell*/, short* /*orientation*/ = nullptr) const { return 0; }
};

// The kinds of domains, from one pattern.
class ZYLLoop : public ZYLDomain {};
class ZYLWire : public ZYLDomain {};
// The shell's duplication in body (activated in activation's body first;
// cells takes no part), journalled in journal (may be null); answers the
// shell that stands for it. EmptySmartDuplication is not offered.
class ZYLShell : public ZYLDomain {
 public:
  virtual ZYLShell* SmartDuplication(ZYLBody* body, ZYLListPtrZYLCell& cells, ZYLKRNJournalList* journal,
                                     ZYLBody* activation) = 0;
  virtual ZYLShell* EmptySmartDuplication(ZYLBody* body) = 0;
};
class ZYLLump : public ZYLDomain {};
class ZYLVertexInFace : public ZYLDomain {};
class ZYLVertexInVolume : public ZYLDomain {};

#endif
