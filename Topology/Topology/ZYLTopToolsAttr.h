// ZYLTopToolsAttr and ZYLTopToolsFamily: the scaffolding with which
// ZYLTopBodyTools::BuildBody turns a loose list of cells into domains.
//
// A ZYLTopToolsAttr hangs on a cell (ZYLKRNAttribute, owned by the cell's
// modeler object) while BuildBody runs. It records the cells this cell
// bounds among the cells given (its up cells, with this cell's side in
// each), the cells that bound it (its down cells, with their sides), an
// orientation (1, -1, or 2 while not set), whether it is a frontier (a
// boundary cell shared by more than two cells of the dimension built) and
// the number of the manifold it falls in (0 until numbered).
//
// A ZYLTopToolsFamily gathers the attributes of one connected set of cells;
// it does not own the attributes, but its destructor takes each of them off
// its cell (which deletes it). Up to the destructor every walk below is a
// work list: no stack depth grows with the number of cells.
//
// Failures: ZYLTopObjInternalError 0x20007 (an inconsistent family or wire)
// and 0x20008 (a missing vertex or attribute), with the source
// "VorIrezuverovoZivuvar\Topology.m\src\ZYLTopToolsAttr".
#ifndef ZYLTopToolsAttr_h
#define ZYLTopToolsAttr_h

#include <memory>

#include "ZYLCell.h"
#include "ZYLKRNAttribute.h"
#include "ZYLLists.h"

class ZYLBody;
class ZYLDomain;
class ZYLTopToolsFamily;
ZYLDeclareListPtr(ZYLDomain);

// The identifier record of an attribute definition: its name, its
// application and the identifier of the definition it derives from.
struct ZYLTopToolsAttrIdentifier {
  const char* name;
  const char* application;
  int parentId;
};

class ZYLTopToolsAttr : public ZYLKRNAttribute {
 public:
  // Orientation 1 or -1 is kept, anything else is "not set" (2).
  explicit ZYLTopToolsAttr(int orientation = NotSet);
  ~ZYLTopToolsAttr() override = default;
  // A copy is a fresh attribute: no family, no cell, empty lists; nothing
  // of the source is copied. Assignment changes nothing.
  ZYLTopToolsAttr(const ZYLTopToolsAttr& other);
  ZYLTopToolsAttr& operator=(const ZYLTopToolsAttr& other);

  static constexpr short NotSet = 2;

  // The identifier record {"ZYLTopToolsAttr", "NoAppDef", base}.
  static const ZYLTopToolsAttrIdentifier* GetKRNAttrId();
  // The definition registered at library start (its identifier).
  static int GetAttributeDef();
  // A new attribute with no orientation (the definition's creation
  // function).
  static ZYLKRNAttribute* Create();

  // The attribute of this kind on cell, null when none (null cell: null).
  static ZYLTopToolsAttr* GetAttr(ZYLCell* cell);
  // That attribute's family, null when none.
  static ZYLTopToolsFamily* GetFamily(ZYLCell* cell);

  // Records the cell the attribute is put on.
  void PutObject(ZYLCell* cell) { _cell = cell; }

  ZYLTopToolsFamily* GetFamily() const { return _family; }
  // A different family also receives the attribute (AddAttr); the same
  // family changes nothing.
  void SetFamily(ZYLTopToolsFamily* family);

  void SetOrientation(short orientation) { _orientation = orientation; }
  short GetOrientation() const { return _orientation; }
  // The cell and, when asked, its orientation.
  ZYLCell* GetCell(short* orientation = nullptr) const;

  // Up cells: the cells this cell bounds, with this cell's side in each
  // (1-based; null out of range).
  int GetNbUpCells() const { return _upCells.Size(); }
  ZYLCell* GetUpCell(int i, short* side = nullptr) const;
  void AddUpCell(ZYLCell* cell, short side);
  // Down cells: the cells that bound this one, with their side in it.
  int GetNbDownCells() const { return _downCells.Size(); }
  ZYLCell* GetDownCell(int i, short* side = nullptr) const;
  void AddDownCell(ZYLCell* cell, short side);

  void SetFrontier(int frontier) { _frontier = frontier; }
  int GetFrontier() const { return _frontier; }
  void SetManifoldNumber(int number) { _manifold = number; }
  int GetManifoldNumber() const { return _manifold; }
  // The cell's dimension, -1 without a cell.
  int GetDimension() const { return _cell ? _cell->GetDimension() : -1; }

  // Gives n to this attribute and, through every down cell that has an
  // attribute and is no frontier, to every up cell of it that has no
  // manifold number yet, and so on.
  void PropagateManifoldNumber(int n);
  // The up cells whose attribute has manifold number m, and the k-th of
  // them (1-based) with its side (null when there is none).
  int GetNbUpCellsInManifold(int m) const;
  ZYLCell* GetUpCellInManifold(int k, int m, short* side = nullptr) const;

 private:
  ZYLTopToolsFamily* _family = nullptr;
  ZYLCell* _cell = nullptr;
  short _orientation = NotSet;
  ZYLListPtrZYLCell _upCells;
  ZYLRawCollint _upSides;
  ZYLListPtrZYLCell _downCells;
  ZYLRawCollint _downSides;
  int _frontier = 0;
  int _manifold = 0;
};

class ZYLTopToolsFamily {
 public:
  static constexpr int InitialCapacity = 20;

  ZYLTopToolsFamily();
  // Takes every attribute of the family off its cell.
  virtual ~ZYLTopToolsFamily();
  // A copy is an empty family with no array; assignment changes nothing.
  ZYLTopToolsFamily(const ZYLTopToolsFamily& other);
  ZYLTopToolsFamily& operator=(const ZYLTopToolsFamily& other);

  int GetNbAttrs() const { return _count; }
  int GetNbCells() const { return _count; }
  // 0-based; null out of range.
  ZYLTopToolsAttr* GetAttr(int i) const;
  ZYLCell* GetCell(int i) const;
  void AddAttr(ZYLTopToolsAttr* attr);

  // The vertex where the wire of manifold m starts: the first vertex with
  // one up cell in m whose edge leaves it; null when some vertex has one
  // up cell in m but none leaves; when none has one (a closed wire) the
  // family's first vertex with an up cell in m. The wire then starts on
  // the start's first edge in m that leaves it.
  ZYLTopToolsAttr* FindWireExtremity(int manifold);
  // Marks the frontiers among the cells of dimension d - 1 and numbers the
  // manifolds of dimension d; answers how many (1 without a frontier).
  int BuildFrontier(int dimension);
  // One domain per manifold of dimension d in body (wires for d = 1), each
  // appended to domains when given.
  void CreateDomains(ZYLBody* body, int dimension, ZYLListPtrZYLDomain* domains);
  void CreateDomain(ZYLBody* body, int dimension, int count, ZYLListPtrZYLDomain* domains);
  void CreateWire(ZYLBody* body, int count, ZYLListPtrZYLDomain* domains);

 private:
  int _count = 0;
  int _capacity = 0;
  std::unique_ptr<ZYLTopToolsAttr*[]> _attrs;
};

#endif
