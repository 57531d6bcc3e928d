/*
 * Turns one connected set of cells into domains of a body. The attributes carry the graph: up
 * cells and down cells with their sides, the orientation, the frontier mark and the manifold
 * number. CreateDomains is the way in: BuildFrontier marks and numbers first, then CreateWire or
 * CreateDomain reads those numbers to share the cells out. The up and down lists, the orientations
 * and the family membership must therefore be filled before it is called. The family's destructor
 * ends the run by releasing the attributes from their cells.
 */
#include "ZYLTopToolsAttr.h"

#include <vector>

#include "ZYLBody.h"
#include "ZYLDomain.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLTopToolsAttrSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopToolsAttr";

// The orientation a cell is added to its domain with: one still unknown
// is taken as 1.
short ZYLTopToolsAttrUseOrientation(short orientation) { return orientation == -1 ? short{-1} : short{1}; }

// The domain of a dimension in body (the two location arguments are the
// topology model's own, passed as the model gives them).
constexpr short ZYLTopToolsAttrDomainLocationDim = 3;
constexpr short ZYLTopToolsAttrDomainLocation = 3;

// The domain goes into body before any cell is added to it, and domains, when given, receives the
// same pointer. A null answer from CreateDomain raises before the body is touched.
ZYLDomain* ZYLTopToolsAttrNewDomain(ZYLBody* body, int dimension, ZYLListPtrZYLDomain* domains) {
  ZYLDomain* domain = body->CreateDomain(static_cast<short>(dimension), ZYLTopToolsAttrDomainLocationDim,
                                         ZYLTopToolsAttrDomainLocation);
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsAttrSource, 240);
  body->AddDomain(domain);
  if (domains) domains->Append(domain);
  return domain;
}

// Whether a wire walks edge away from the vertex whose side in it is
// side: the edge's orientation, negated when that side is -1, is 1.
bool ZYLTopToolsAttrLeaves(ZYLCell* edge, short side) {
  // Side 1 with orientation 1, and side -1 with orientation -1, both give 1: the vertex is where
  // the walk enters the edge. An orientation not set (2) gives 2 or -2, so such an edge leaves
  // neither of its ends.
  const ZYLTopToolsAttr* attr = ZYLTopToolsAttr::GetAttr(edge);
  if (!attr) return false;
  const short orientation = attr->GetOrientation();
  return (side == -1 ? -orientation : orientation) == 1;
}

}  // namespace

// --- the attribute

const ZYLTopToolsAttrIdentifier* ZYLTopToolsAttr::GetKRNAttrId() {
  static const ZYLTopToolsAttrIdentifier identifier{"ZYLTopToolsAttr", "NoAppDef",
                                                    ZYLKRNAttribute::GetBaseAttributeId()};
  return &identifier;
}

ZYLKRNAttribute* ZYLTopToolsAttr::Create() { return new ZYLTopToolsAttr(NotSet); }

int ZYLTopToolsAttr::GetAttributeDef() {
  // The function-local static makes the registration happen once, on the first call. That call may
  // come from the constant below or from a constructor run earlier during static initialisation.
  static const int definition = ZYLKRNAttribute::LoadAttributeDef(GetKRNAttrId()->name, GetKRNAttrId()->application,
                                                                  GetKRNAttrId()->parentId, &ZYLTopToolsAttr::Create);
  return definition;
}

namespace {
// Registered at library start, as every attribute definition of the
// library.
[[maybe_unused]] const int theZYLTopToolsAttrDefinition = ZYLTopToolsAttr::GetAttributeDef();
}  // namespace

ZYLTopToolsAttr::ZYLTopToolsAttr(int orientation)
    : ZYLKRNAttribute(GetAttributeDef()),
      _orientation(orientation == 1 || orientation == -1 ? static_cast<short>(orientation) : NotSet) {}

// The base is built with the definition, not from the source; the members take their in-class
// defaults, so the orientation is NotSet and the manifold number 0.
ZYLTopToolsAttr::ZYLTopToolsAttr(const ZYLTopToolsAttr&) : ZYLKRNAttribute(GetAttributeDef()) {}

ZYLTopToolsAttr& ZYLTopToolsAttr::operator=(const ZYLTopToolsAttr&) { return *this; }

ZYLTopToolsAttr* ZYLTopToolsAttr::GetAttr(ZYLCell* cell) {
  // The downcast rests on the lookup by this class's own definition, whose creation function makes
  // a ZYLTopToolsAttr.
  return cell ? static_cast<ZYLTopToolsAttr*>(cell->GetAttribute(GetAttributeDef())) : nullptr;
}

ZYLTopToolsFamily* ZYLTopToolsAttr::GetFamily(ZYLCell* cell) {
  ZYLTopToolsAttr* attr = GetAttr(cell);
  return attr ? attr->GetFamily() : nullptr;
}

void ZYLTopToolsAttr::SetFamily(ZYLTopToolsFamily* family) {
  if (family == _family) return;
  // The former family is not told and keeps its pointer in its array. _family alone says which
  // family releases the attribute, and the family's destructor tests it.
  _family = family;
  if (family) family->AddAttr(this);
}

ZYLCell* ZYLTopToolsAttr::GetCell(short* orientation) const {
  if (orientation) *orientation = _orientation;
  return _cell;
}

ZYLCell* ZYLTopToolsAttr::GetUpCell(int i, short* side) const {
  if (i < 1 || i > _upCells.Size()) return nullptr;
  if (side) *side = static_cast<short>(_upSides[i]);
  return _upCells[i];
}

// _upCells and _upSides are parallel lists read with the same 1-based index, so both must grow
// together. The down lists follow the same rule.
void ZYLTopToolsAttr::AddUpCell(ZYLCell* cell, short side) {
  _upCells.Append(cell);
  _upSides.Append(side);
}

ZYLCell* ZYLTopToolsAttr::GetDownCell(int i, short* side) const {
  if (i < 1 || i > _downCells.Size()) return nullptr;
  if (side) *side = static_cast<short>(_downSides[i]);
  return _downCells[i];
}

void ZYLTopToolsAttr::AddDownCell(ZYLCell* cell, short side) {
  _downCells.Append(cell);
  _downSides.Append(side);
}

void ZYLTopToolsAttr::PropagateManifoldNumber(int n) {
  // A work list in place of the recursion through the up cells.
  std::vector<ZYLTopToolsAttr*> work{this};
  // The starting attribute is numbered before the walk, otherwise it would be found again as an up
  // cell of its own down cells. n must not be 0, which means not numbered.
  _manifold = n;
  while (!work.empty()) {
    ZYLTopToolsAttr* current = work.back();
    work.pop_back();
    for (int i = 1; i <= current->_downCells.Size(); ++i) {
      ZYLTopToolsAttr* down = GetAttr(current->_downCells[i]);
      // A frontier stops the spread: cells that meet only there end up in different manifolds. A
      // down cell without an attribute is passed over as well.
      if (!down || down->GetFrontier()) continue;
      for (int j = 1; j <= down->_upCells.Size(); ++j) {
        ZYLTopToolsAttr* up = GetAttr(down->_upCells[j]);
        if (up && up->GetManifoldNumber() == 0) {
          // The number is set when the attribute is put on the list, not when it is taken off, so
          // no attribute enters the list twice and the loop ends.
          up->SetManifoldNumber(n);
          work.push_back(up);
        }
      }
    }
  }
}

// With m = 0 this counts the up cells not numbered yet, which is how CreateWire reads a family
// without a frontier.
int ZYLTopToolsAttr::GetNbUpCellsInManifold(int m) const {
  int count = 0;
  for (int i = 1; i <= _upCells.Size(); ++i) {
    ZYLTopToolsAttr* up = GetAttr(_upCells[i]);
    if (up && up->GetManifoldNumber() == m) ++count;
  }
  return count;
}

ZYLCell* ZYLTopToolsAttr::GetUpCellInManifold(int k, int m, short* side) const {
  int count = 0;
  for (int i = 1; i <= _upCells.Size(); ++i) {
    ZYLTopToolsAttr* up = GetAttr(_upCells[i]);
    // The count rises only for cells of manifold m, because && skips the increment otherwise. With
    // up cells numbered 1, 2, 1, the call k = 2, m = 1 answers the third.
    if (up && up->GetManifoldNumber() == m && ++count == k) {
      if (side) *side = static_cast<short>(_upSides[i]);
      return _upCells[i];
    }
  }
  return nullptr;
}

// --- the family

ZYLTopToolsFamily::ZYLTopToolsFamily()
    : _capacity(InitialCapacity), _attrs(std::make_unique<ZYLTopToolsAttr*[]>(InitialCapacity)) {}

ZYLTopToolsFamily::~ZYLTopToolsFamily() {
  for (int i = 0; i < _count; ++i) {
    ZYLTopToolsAttr* attr = _attrs[i];
    // An attribute moved to another family since is that family's to
    // release: each is released once.
    if (!attr || attr->GetFamily() != this) continue;
    if (ZYLCell* cell = attr->GetCell()) cell->ReleaseAttribute(attr);
  }
}

// The copy starts with a capacity of 0 and no array; AddAttr allows for that when it first grows
// it.
ZYLTopToolsFamily::ZYLTopToolsFamily(const ZYLTopToolsFamily&) {}

ZYLTopToolsFamily& ZYLTopToolsFamily::operator=(const ZYLTopToolsFamily&) { return *this; }

ZYLTopToolsAttr* ZYLTopToolsFamily::GetAttr(int i) const { return i >= 0 && i < _count ? _attrs[i] : nullptr; }

ZYLCell* ZYLTopToolsFamily::GetCell(int i) const {
  ZYLTopToolsAttr* attr = GetAttr(i);
  return attr ? attr->GetCell() : nullptr;
}

// attr must not be null, since the walks below use the entries without a test. An attribute should
// come in through SetFamily: one added directly does not know this family, and the destructor
// would pass it over.
void ZYLTopToolsFamily::AddAttr(ZYLTopToolsAttr* attr) {
  if (_count == _capacity) {
    // The room goes 20, 40, 80 and so on. The doubling needs the test on 0, as twice the 0 of a
    // copied family would stay 0.
    const int capacity = _capacity > 0 ? 2 * _capacity : InitialCapacity;
    auto grown = std::make_unique<ZYLTopToolsAttr*[]>(static_cast<size_t>(capacity));
    for (int i = 0; i < _count; ++i) grown[i] = _attrs[i];
    _attrs = std::move(grown);
    _capacity = capacity;
  }
  _attrs[_count++] = attr;
}

ZYLTopToolsAttr* ZYLTopToolsFamily::FindWireExtremity(int manifold) {
  bool singleSeen = false;
  for (int i = 0; i < _count; ++i) {
    ZYLTopToolsAttr* vertex = _attrs[i];
    // One up cell in the manifold means an end of an open wire. An inner vertex has two, one for
    // the edge before it and one for the edge after.
    if (vertex->GetDimension() != 0 || vertex->GetNbUpCellsInManifold(manifold) != 1) continue;
    singleSeen = true;
    short side = 2;
    ZYLCell* edge = vertex->GetUpCellInManifold(1, manifold, &side);
    if (ZYLTopToolsAttrLeaves(edge, side)) return vertex;
  }
  // The wire is open but none of its ends has a leaving edge, so the closed case below must not be
  // tried: it could start in the middle.
  if (singleSeen) return nullptr;
  // A closed wire: its first vertex in family order (one on another wire
  // of the family would leave this one unbuilt).
  for (int i = 0; i < _count; ++i)
    if (_attrs[i]->GetDimension() == 0 && _attrs[i]->GetNbUpCellsInManifold(manifold) > 0) return _attrs[i];
  return nullptr;
}

// Must run before the domains are made. Three edges meeting at one vertex give it 3 up cells, so
// it is a frontier; the edges then get numbers 1, 2 and 3 if they meet nowhere else, and the
// answer is 3.
int ZYLTopToolsFamily::BuildFrontier(int dimension) {
  bool frontier = false;
  for (int i = 0; i < _count; ++i)
    if (_attrs[i]->GetDimension() == dimension - 1 && _attrs[i]->GetNbUpCells() > 2) {
      _attrs[i]->SetFrontier(1);
      frontier = true;
    }
  // Without a frontier nothing is numbered: the cells keep manifold 0 and form a single domain.
  if (!frontier) return 1;
  int numbers = 0;
  for (int i = 0; i < _count; ++i)
    if (_attrs[i]->GetDimension() == dimension && _attrs[i]->GetManifoldNumber() == 0)
      _attrs[i]->PropagateManifoldNumber(++numbers);
  // Only cells still at 0 start a new number, so the count is right for a first run. A second run
  // on the same dimension would find no cell left to number.
  return numbers;
}

void ZYLTopToolsFamily::CreateDomains(ZYLBody* body, int dimension, ZYLListPtrZYLDomain* domains) {
  const int n = BuildFrontier(dimension);
  if (dimension == 1)
    CreateWire(body, n, domains);
  else
    CreateDomain(body, dimension, n, domains);
}

void ZYLTopToolsFamily::CreateDomain(ZYLBody* body, int dimension, int count, ZYLListPtrZYLDomain* domains) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsAttrSource, 230);
  // The domains are made first, in manifold order, so that made[m - 1] is the domain of manifold m
  // while the cells are taken in family order.
  std::vector<ZYLDomain*> made;
  made.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) made.push_back(ZYLTopToolsAttrNewDomain(body, dimension, domains));
  if (made.empty()) return;
  for (int i = 0; i < _count; ++i) {
    ZYLTopToolsAttr* attr = _attrs[i];
    if (attr->GetDimension() != dimension) continue;
    const int m = attr->GetManifoldNumber();
    // Manifold 0, the case without a frontier, goes to the first domain. With count = 3, manifold
    // 2 gives rank 1.
    const size_t rank = m >= 1 && m <= count ? static_cast<size_t>(m - 1) : 0u;
    made[rank]->AddCell(attr->GetCell(), ZYLTopToolsAttrUseOrientation(attr->GetOrientation()));
  }
}

// Unlike CreateDomain, which adds cells in family order, this follows the edges from vertex to
// vertex, so they enter the wire in the order they are walked.
void ZYLTopToolsFamily::CreateWire(ZYLBody* body, int count, ZYLListPtrZYLDomain* domains) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsAttrSource, 230);
  for (int i = 0; i < count; ++i) {
    ZYLDomain* wire = ZYLTopToolsAttrNewDomain(body, 1, domains);
    // Several manifolds are numbered from 1, so i = 0 stands for manifold 1. For a single wire the
    // number looked for is 0, the one cells keep when BuildFrontier finds no frontier.
    const int m = count > 1 ? i + 1 : i;
    ZYLTopToolsAttr* start = FindWireExtremity(m);
    if (!start) return;
    // The first edge leaving the start the way the family oriented it (on
    // a closed wire the vertex has two, and the walk keeps the given
    // orientations only from the one that leaves); else its first edge.
    short orientation = 2;
    ZYLCell* first = nullptr;
    for (int k = 1; k <= start->GetNbUpCellsInManifold(m) && !first; ++k) {
      short side = 2;
      ZYLCell* up = start->GetUpCellInManifold(k, m, &side);
      if (ZYLTopToolsAttrLeaves(up, side)) {
        first = up;
        // The side of the vertex the walk comes from is also the edge's orientation in the wire:
        // entered by its start (1) it runs forward, entered by its end (-1) it runs backward.
        orientation = side;
      }
    }
    if (!first) first = start->GetUpCellInManifold(1, m, &orientation);
    if (!first) return;
    ZYLCell* edge = first;
    // A wire never holds more edges than the family has cells; more steps
    // than that would be a walk that does not close.
    for (int steps = 0;; ++steps) {
      if (steps > _count) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsAttrSource, 268);
      wire->AddCell(edge, ZYLTopToolsAttrUseOrientation(orientation));
      ZYLTopToolsAttr* edgeAttr = ZYLTopToolsAttr::GetAttr(edge);
      ZYLCell* vertex = nullptr;
      // The walk goes out by the end opposite to the one it came in by. Take e1 from A to B and e2
      // from C to B: e1 is entered at side 1 and left at B, then e2 is entered at side -1, added
      // with -1 and left at C.
      const short wanted = orientation == 1 ? short{-1} : short{1};  // the end vertex is on side -1
      for (int k = 1; edgeAttr && k <= edgeAttr->GetNbDownCells() && !vertex; ++k) {
        short side = 2;
        ZYLCell* down = edgeAttr->GetDownCell(k, &side);
        if (side == wanted) vertex = down;
      }
      if (!vertex) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsAttrSource, 263);
      ZYLTopToolsAttr* vertexAttr = ZYLTopToolsAttr::GetAttr(vertex);
      if (!vertexAttr) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopToolsAttrSource, 265);
      // More than two edges of one manifold at a vertex would make the next edge ambiguous.
      // BuildFrontier is meant to have split such a place into several manifolds.
      if (vertexAttr->GetNbUpCellsInManifold(m) > 2)
        ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopToolsAttrSource, 268);
      ZYLCell* next = nullptr;
      short nextSide = 2;
      for (int k = 1; k <= vertexAttr->GetNbUpCellsInManifold(m) && !next; ++k) {
        short side = 2;
        ZYLCell* up = vertexAttr->GetUpCellInManifold(k, m, &side);
        if (up != edge) {
          next = up;
          nextSide = side;
        }
      }
      // No other edge means the end of an open wire; coming back to the first edge means a closed
      // one. The first edge is not added a second time.
      if (!next || next == first) break;
      edge = next;
      orientation = nextSide;
    }
  }
}
