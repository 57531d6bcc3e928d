// Concrete cells: vertex, edge, face and volume, from one pattern. A cell
// belongs to a body (Set), keeps its located domains and answers its
// interface (ZYLVertex, ZYLEdge, ZYLFace, ZYLVolume).
//
// This first stage builds the cells' identity, pools, classification and
// activation; the operations of bounding cells, domains of a cell and
// geometry answer ZYLTopObjInternalError 0x20001 "UnavailableMethod".
#ifndef ZYLCXCell_h
#define ZYLCXCell_h

#include <memory>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXTopology.h"

class ZYLCell;
class ZYLSubdOccurence;

class ZYLCXCell : public ZYLCXTopology {
  ZYLDeclareClass;

 public:
  explicit ZYLCXCell(short dimension);
  ~ZYLCXCell() override;

  // Tells the cell its body: it becomes active in it.
  void Set(ZYLCXBody* body);
  ZYLCell* GetCellInterface() const { return _interface.get(); }

  // --- subdivision occurrences that stand for the cell (recorded by the
  // occurrences' class links)
  void LinkOccurence(ZYLSubdOccurence* occurrence);
  // Forgets occurrence: ZYLSubdStatusReplaced (2) when none is left and the
  // cell is not frozen, else ZYLSubdStatusKept (1).
  int RemoveOccurence(ZYLSubdOccurence* occurrence, int mode);
  int32_t GetNbOccurences() const { return static_cast<int32_t>(_occurences.size()); }
  ZYLSubdOccurence* GetOccurence(int32_t index) const;

  int32_t GetNbDomains() const { return _domains.Size(); }
  const ZYLCXLocatedDomains* GetDomains() const override { return &_domains; }
  int32_t GetNumberOfDownwardLinks() const override { return 0; }
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;

 protected:
  void SetCellInterface(std::unique_ptr<ZYLCell> itf);

 private:
  ZYLCXLocatedDomains _domains;
  std::unique_ptr<ZYLCell> _interface;
  std::vector<ZYLSubdOccurence*> _occurences;
};

// One concrete cell class: name, dimension, type number, type code.
#define ZYLCX_CELL_CLASSES(Y)               \
  Y(ZYLCXVertex, 0, 510, 0x09300003u)       \
  Y(ZYLCXEdge, 1, 511, 0x09100003u)         \
  Y(ZYLCXFace, 2, 512, 0x09200003u)         \
  Y(ZYLCXVolume, 3, 513, 0x09400003u)

#define ZYLCX_DECLARE_CELL(Cls, Dim, Type, Code) ZYLCX_CONCRETE_CLASS(Cls, ZYLCXCell, Type, Code)
ZYLCX_CELL_CLASSES(ZYLCX_DECLARE_CELL)
#undef ZYLCX_DECLARE_CELL

#endif
