/*
 * Walks the topology graph downward or upward from a start object, applying an action to the links
 * and objects it meets, and supplies the visitors that gather results. A Down or Up call builds a
 * record on the stack; Run calls the start's DOWNWARD or UPWARD, which comes back through
 * BeginLevel, Follow and EndLevel and recurses by way of Reach. Visitors are called during the
 * walk for links and matching paths, or after it with the list of objects met. Scan marks kept on
 * the objects themselves tell the walk what it has met, so they have to be cleared before Run
 * ends.
 */
#include "ZYLCXScanner.h"
#include "ZYLCXScanData.h"

#include <cstring>
#include <memory>

#include "ZYLCXBody.h"
#include "ZYLCellHashTable.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXTopology.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLTopologyErrors.h"

ZYLCGAMEM_DEFINE_POOL(ZYLCXScanner, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanInactivation, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanNoUpwardLinksDepthInactivate, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanGetAllCells, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanKeepUpwardLinks, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanStatistics, 3)

ZYLCXScanner::~ZYLCXScanner() = default;

ZYLCXScanner* ZYLCXScanner::Create() { return new ZYLCXScanner(); }

void ZYLCXScannerOutOfMemory() { ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Scan"), 40); }

namespace {
// Being noreturn, it lets the int-valued defaults below end without a return statement.
[[noreturn]] void NotRedefined(const char* operation) {
  auto* error = new ZYLTopObjInternalError(ZYLTopErrUnavailable);
  const char* params[2] = {operation, "ZYLCXScanner"};
  error->SetNLSParameters(2, params);
  ZYLTopRaise(error, ZYLCX_SOURCE("Unavailable"), 27);
}
}  // namespace

int ZYLCXScanner::boundary(ZYLCXTopology*, ZYLCXTopology*, const ZYLCXLinkType&) { NotRedefined("boundary"); }
int ZYLCXScanner::bounded(ZYLCXTopology*, ZYLCXTopology*, const ZYLCXLinkType&) { NotRedefined("bounded"); }
void ZYLCXScanner::statistics(int, ZYLCXTopology**) { NotRedefined("statistics"); }
int ZYLCXScanner::enableGetLowerPath(int) { NotRedefined("enableGetLowerPath"); }
int ZYLCXScanner::enableGetUpperPath(int) { NotRedefined("enableGetUpperPath"); }

namespace {
// Writing a position also cuts the path there: when a search backs up and takes another branch at
// position 1, the length becomes 2 and the deeper entries of the earlier branch no longer count.
void InsertInPath(int position, ZYLCXTopology* object, const ZYLCXLinkType& link, ZYLCXTopology** objects,
                  ZYLCXLinkType* links, int32_t& length) {
  // The arrays have eight slots, so positions 0 to 7 pass; a ninth step is refused before anything
  // is written.
  if (position < 0 || position >= ZYLCXScanner::MaxPath) ZYLCXTopology::InvalidUpwardModelisation();
  objects[position] = object;
  links[position] = link;
  length = position + 1;
}
}  // namespace

void ZYLCXScanner::InsertLowerPath(int position, ZYLCXTopology* object, const ZYLCXLinkType& link) {
  InsertInPath(position, object, link, _lowerObjects, _lowerLinks, _lowerLength);
}

void ZYLCXScanner::InsertUpperPath(int position, ZYLCXTopology* object, const ZYLCXLinkType& link) {
  InsertInPath(position, object, link, _upperObjects, _upperLinks, _upperLength);
}

namespace {
// The caller's arrays need room for length entries even when the answer is 0. With 3 steps
// recorded and 2 asked for, two entries are blanked and 0 is returned; no partial path is handed
// out. Either array may be null.
int CopyPath(int recorded, const ZYLCXTopology* const* fromObjects, const ZYLCXLinkType* fromLinks, int length,
             ZYLCXTopology** objects, ZYLCXLinkType* links) {
  const bool same = length == recorded && length >= 0 && length <= ZYLCXScanner::MaxPath;
  for (int i = 0; i < length; ++i) {
    if (objects) objects[i] = same ? const_cast<ZYLCXTopology*>(fromObjects[i]) : nullptr;
    if (links) links[i] = same ? fromLinks[i] : ZYLCXLinkType();
  }
  return same ? length : 0;
}
}  // namespace

int ZYLCXScanner::GetLowerPath(int length, ZYLCXTopology** objects, ZYLCXLinkType* links) const {
  return CopyPath(_lowerLength, _lowerObjects, _lowerLinks, length, objects, links);
}

int ZYLCXScanner::GetUpperPath(int length, ZYLCXTopology** objects, ZYLCXLinkType* links) const {
  return CopyPath(_upperLength, _upperObjects, _upperLinks, length, objects, links);
}

// Example: from A the path B, C, D with links AB, BC, CD becomes C, B, null with links CD, BC, AB.
// The last entry is null because the path holds no entry for its start A. Both arrays must be
// given when n is positive.
void ZYLCXScanner::ZYLCXInvertPath(int n, ZYLCXTopology** objects, ZYLCXLinkType* links) {
  if (n <= 0) return;
  for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(links[i], links[j]);
  for (int i = 0, j = n - 2; i < j; ++i, --j) std::swap(objects[i], objects[j]);
  objects[n - 1] = nullptr;
}

void ZYLCXScanInactivation::statistics(int count, ZYLCXTopology** objects) {
  // Index 0 is the start of the scan, which is left as it is. The active body is read at the
  // object's own turn, after the earlier ones have been inactivated.
  for (int i = 1; i < count; ++i)
    if (objects[i]->GetActiveBody() != _body) objects[i]->Inactivate(_check);
}

void ZYLCXScanNoUpwardLinksDepthInactivate::statistics(int count, ZYLCXTopology** objects) {
  for (int i = 1; i < count; ++i) objects[i]->NoUpwardLinksDepthInactivate(0);
}

// Works in two passes: the first counts the matching cells so that the table can be created at its
// size, the second fills the list and the table in visit order.
void ZYLCXScanGetAllCells::statistics(int count, ZYLCXTopology** objects) {
  int found = 0;
  for (int i = 1; i < count; ++i)
    if (objects[i]->CastToCell(_dimension)) ++found;
  // Held by a unique_ptr until it is filled, so an exception on the way frees the table and leaves
  // the caller's pointer unchanged.
  std::unique_ptr<ZYLCellHashTable> table;
  if (_table)
    table = std::make_unique<ZYLCellHashTable>(&ZYLCellHashTable::HashKeyFunction, &ZYLCellHashTable::CompareFunction,
                                               found > 0 ? found : 1);
  for (int i = 1; i < count; ++i) {
    ZYLCXCell* cell = objects[i]->CastToCell(_dimension);
    if (!cell) continue;
    if (_cells) _cells->Append(cell->GetCellInterface());
    if (table) table->Insert(cell->GetCellInterface());
  }
  // Ownership of the table passes to the caller here.
  if (_table) *_table = table.release();
}

ZYLCXScanKeepUpwardLinks::~ZYLCXScanKeepUpwardLinks() { delete[] _objects; }

void ZYLCXScanKeepUpwardLinks::statistics(int count, ZYLCXTopology** objects) {
  // The old array is dropped and the members are reset before the allocation; if new throws, the
  // destructor finds null and does not free the array twice.
  delete[] _objects;
  _objects = nullptr;
  _count = 0;
  if (count <= 0) return;
  _objects = new ZYLCXTopology*[static_cast<size_t>(count)];
  std::memcpy(_objects, objects, sizeof(ZYLCXTopology*) * static_cast<size_t>(count));
  _count = count;
}

// With count 4, the caller gets 3 and a copy of entries 1 to 3; with count 1, it gets 0 and a null
// array. Either output pointer may be null.
void ZYLCXScanStatistics::statistics(int count, ZYLCXTopology** objects) {
  const int after = count - 1;
  if (_count) *_count = after > 0 ? after : 0;
  if (!_objects) return;
  *_objects = nullptr;
  if (after <= 0) return;
  *_objects = new ZYLCXTopology*[static_cast<size_t>(after)];
  std::memcpy(*_objects, objects + 1, sizeof(ZYLCXTopology*) * static_cast<size_t>(after));
}

ZYLCGAMEM_DEFINE_POOL(ZYLCXScanCellIsOnBorder, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanSensitiveBoundedCells, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanGetNeighborCell, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanGetBnddFacesOnShell, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanGetBoundedDomains, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXScanAdjacentLink, 3)

namespace {

// The orientation of a cell's geometry (1 for a vertex or a volume); 2
// while it is unknown.
short GeometryOrientationOf(const ZYLCXCell* cell) {
  // The casts below rely on the low dimension: 1 means the interface is an edge, 2 a face.
  if (!cell) return 2;
  switch (cell->GetLowDimension()) {
    case 1:
      return static_cast<ZYLEdge*>(cell->GetCellInterface())->GetGeometryOrientation();
    case 2:
      return static_cast<ZYLFace*>(cell->GetCellInterface())->GetGeometryOrientation();
    default:
      return 1;
  }
}

// A product of orientations: 2 as soon as one factor is 2.
short Product(short a, short b) { return (a == 2 || b == 2) ? short{2} : static_cast<short>(a * b); }

}  // namespace

// The dimension of cell selects the rule, and upperCell must be one dimension higher. The side
// comes from the first link, so the later steps of the path have no influence on it.
short ZYLCXScanner::ZYLCXDecodeSide(ZYLCXTopology* cell, ZYLCXTopology* upperCell, ZYLCXTopology* const* objects,
                                    const ZYLCXLinkType* links) {
  if (!cell || !upperCell || !objects || !links) ZYLCXTopology::InvalidUpwardModelisation();
  if (cell->CastToCell(0)) {
    if (!upperCell->CastToCell(1)) ZYLCXTopology::InvalidUpwardModelisation();
    return links[0].GetSide();  // a side link, else its invalid context
  }
  if (cell->CastToCell(1)) {
    if (!upperCell->CastToCell(2)) ZYLCXTopology::InvalidUpwardModelisation();
    ZYLSubdBoundingEdge* edge = links[0].GetSubdBoundingEdge();
    if (!edge) ZYLCXTopology::InvalidUpwardModelisation();
    return edge->GetSide(nullptr, 0);
  }
  if (ZYLCXCell* face = cell->CastToCell(2)) {
    // The orientation read below is that of the face in its shell, hence the demand that the first
    // object be a shell.
    if (!upperCell->CastToCell(3) || !objects[0] || objects[0]->GetType() != ZYLCXShell::TypeNumber)
      ZYLCXTopology::InvalidUpwardModelisation();
    // Link -1 with face 1 gives -1; link -1 with face -1 gives 1. An unknown face orientation
    // makes the product 2, which also comes out as 1.
    return Product(links[0].GetOrientation(), GeometryOrientationOf(face)) == -1 ? -1 : 1;
  }
  ZYLCXTopology::InvalidUpwardModelisation();
}

int ZYLCXScanCellIsOnBorder::Found(int up, int length) {
  // The second path settles the question, so the nonzero answer ends the search. The count is held
  // at 2 and the first path stays stored.
  if (++_paths > 1) {
    _paths = 2;
    return 1;
  }
  // Copied into the object's own arrays because the search goes on overwriting the path in the
  // scanner base.
  _length = length;
  if (up)
    GetUpperPath(length, _objects, _links);
  else {
    GetLowerPath(length, _objects, _links);
    // After the inversion the last stored object is null; for an upward path it is the cell that
    // was found.
    ZYLCXInvertPath(length, _objects, _links);
  }
  return 0;
}

int ZYLCXScanSensitiveBoundedCells::enableGetUpperPath(int length) {
  ZYLCXTopology* objects[MaxPath];
  ZYLCXLinkType links[MaxPath];
  if (length <= 0 || GetUpperPath(length, objects, links) != length) return 0;
  ZYLCXTopology* last = objects[length - 1];
  // With side 2 nothing is decoded, so the dimension and link checks of ZYLCXDecodeSide do not
  // apply to that request.
  if (_side != 2 && ZYLCXDecodeSide(_start, last, objects, links) != _side) return 0;
  // Append is called once per matching path, with no test here for a cell reached by several
  // paths. The answer stays 0 so that the search goes through the remaining paths.
  if (ZYLCXCell* cell = last->CastToCell(); cell && _cells) _cells->Append(cell->GetCellInterface());
  return 0;
}

int ZYLCXScanGetNeighborCell::enableGetUpperPath(int length) {
  ZYLCXTopology* objects[MaxPath];
  ZYLCXLinkType links[MaxPath];
  if (length <= 0 || GetUpperPath(length, objects, links) != length) return 0;
  ZYLCXCell* cell = objects[length - 1]->CastToCell();
  if (!cell) return 0;
  const short side = ZYLCXDecodeSide(_start, cell, objects, links);
  for (int i = 0; i < _found; ++i)
    if (_cells[i] == cell) {
      // An edge met with side 1 and then -1 in the same face ends as 2. A later 1 or -1 also
      // differs from 2, so the value stays 2.
      if (_sides[i] != side) _sides[i] = 2;
      return 0;
    }
  // Tested after the search for a known cell, so another path to one of the three does not stop
  // the scan. The found count stays 3; the overflow shows in the scan's result.
  if (_found == 3) return 1;  // more than three neighbours
  _cells[_found] = cell;
  _sides[_found] = side;
  ++_found;
  return 0;
}

int ZYLCXScanGetBnddFacesOnShell::enableGetUpperPath(int length) {
  ZYLCXTopology* objects[MaxPath];
  ZYLCXLinkType links[MaxPath];
  // The last object is the shell and the one before it the face. A path of one step has nothing
  // between the start and the shell, so it is passed over.
  if (length < 2 || GetUpperPath(length, objects, links) != length) return 0;
  ZYLCXCell* face = objects[length - 2]->CastToCell(2);
  if (!face) return 0;
  for (int i = 0; i < _found; ++i)
    if (_faces[i] == face) return 0;
  // There are two slots, so the search must end on the answer given at the second face, as a path
  // search with veto does.
  _faces[_found++] = face;
  return _found == 2 ? 1 : 0;
}

// One buffer serves both lists, minus in the first half and plus in the second, each able to take
// all uses of the edge. With 6 uses the plus list starts at in-place slot 20; with 25, a heap
// array of 50 is made and plus starts at 25.
ZYLCXScanAdjacentLink::ZYLCXScanAdjacentLink(ZYLCXCell* edge, ZYLCXDomain* shell) : _shell(shell) {
  const int32_t uses = edge ? edge->GetSubdEdgesCount() : 0;
  _capacity = uses > InPlace ? uses : InPlace;
  if (uses > InPlace) _heap = std::make_unique<ZYLSubdEdgeCurve*[]>(2 * static_cast<size_t>(uses));
  _minus = _heap ? _heap.get() : _inPlace;
  _plus = _minus + _capacity;
}

bool ZYLCXScanAdjacentLink::Holds(const ZYLSubdEdgeCurve* use) const {
  for (int i = 0; i < _nbMinus; ++i)
    if (_minus[i] == use) return true;
  for (int i = 0; i < _nbPlus; ++i)
    if (_plus[i] == use) return true;
  return false;
}

// Reads both ends of the path: the first object and link give the loop and the use of the edge in
// it, the last link gives the face's orientation in the shell.
int ZYLCXScanAdjacentLink::enableGetUpperPath(int length) {
  ZYLCXTopology* objects[MaxPath];
  ZYLCXLinkType links[MaxPath];
  if (length < 2 || GetUpperPath(length, objects, links) != length) return 0;
  ZYLCXDomain* loop = objects[0]->CastToDomain();
  if (!loop || loop->GetType() != ZYLCXLoop::TypeNumber || !objects[length - 2]->CastToCell(2)) return 0;
  if (links[0].GetTypeBits() != ZYLCXLinkType::SubdBoundingEdge) ZYLCXTopology::InvalidUpwardModelisation();
  auto* use = dynamic_cast<ZYLSubdEdgeCurve*>(links[0].GetSubdBoundingEdge());
  // A use reached again by another path keeps the list its first path gave it.
  if (!use || Holds(use) || ZYLSubdAdjacentLink::GetAdjacent(use, _shell, 0)) return 0;
  short sign = Product(Product(use->GetOriVsClass(), use->GetOriVsEdgeDomain()),
                       static_cast<ZYLCXEdgeDomain*>(loop)->GetOriVsFace());
  // Example: use against edge 1, use against loop -1 and loop against face 1 give -1; a shell link
  // of -1 turns that into 1 and the use goes to the plus list. A link of another type leaves the
  // sign alone.
  const ZYLCXLinkType& inShell = links[length - 1];
  if (inShell.GetTypeBits() == ZYLCXLinkType::Orientation && inShell.GetOrientation() == -1)
    sign = Product(sign, -1);
  // The lists hold every use of the edge at most once.
  if (sign == -1 && _nbMinus < _capacity) _minus[_nbMinus++] = use;
  // A sign of 2 matches neither test, so the use is left out of both lists.
  if (sign == 1 && _nbPlus < _capacity) _plus[_nbPlus++] = use;
  return 0;
}

ZYLCXScanGetBoundedDomains::~ZYLCXScanGetBoundedDomains() {
  if (_entries != _inline) delete[] _entries;
}

// Called once per link, so a domain that uses the cell twice arrives twice. The answer is 0 in
// each case, letting the scan reach the remaining domains.
int ZYLCXScanGetBoundedDomains::bounded(ZYLCXTopology*, ZYLCXTopology* upper, const ZYLCXLinkType& link) {
  ZYLCXDomain* domain = upper ? upper->CastToDomain() : nullptr;
  if (!domain) return 0;
  const bool withOrientations = _callerOrientations != nullptr;
  for (int i = 0; i < _found; ++i)
    if (_entries[i].domain == domain) {
      // Two uses may disagree, so no single orientation is reported for the domain.
      if (withOrientations) _entries[i].orientation = 2;
      return 0;
    }
  short orientation = 2;
  if (withOrientations) {
    // The link is examined just when orientations were asked for; a request without them can
    // therefore run in a scan that hides link types.
    const int type = link.GetTypeBits();
    if (type >= ZYLCXLinkType::Forbidden) ZYLCXLinkType::InvalidContext();
    if (type == ZYLCXLinkType::SubdBoundingEdge) {
      ZYLSubdBoundingEdge* edge = link.GetSubdBoundingEdge();
      orientation = Product(Product(edge->GetOriVsEdgeDomain(), edge->GetOriVsClass()), GeometryOrientationOf(_cell));
    } else if (type == ZYLCXLinkType::Orientation) {
      orientation = Product(GeometryOrientationOf(_cell), link.GetOrientation());
    }
  }
  // Room grows 2, 4, 8 and so on. The first array is a member of the object and must not be
  // deleted.
  if (_found == _capacity) {
    auto* bigger = new Entry[static_cast<size_t>(_capacity) * 2];
    for (int i = 0; i < _found; ++i) bigger[i] = _entries[i];
    if (_entries != _inline) delete[] _entries;
    _entries = bigger;
    _capacity *= 2;
  }
  _entries[_found++] = {domain, orientation};
  return 0;
}

// With 5 domains found and room for 3, three entries are written and 5 is returned, so the caller
// can tell that its arrays were too small. The caller's capacity should not be taken for the
// number of entries filled.
int ZYLCXScanGetBoundedDomains::CopyResults() const {
  const int n = _found < _callerCapacity ? _found : _callerCapacity;
  for (int i = 0; i < n; ++i) {
    if (_callerDomains) _callerDomains[i] = _entries[i].domain->GetDomainInterface();
    if (_callerOrientations) _callerOrientations[i] = _entries[i].orientation;
  }
  return _found;
}

// --- the traversal

void ZYLCXScanRecord::Grow() {
  // The new array is allocated before the old one is released, so a failed allocation leaves the
  // record usable for clearing the marks. An upward scan goes from 64 to 128 entries, then to 256.
  auto* bigger = new ZYLCXTopology*[static_cast<size_t>(capacity) * 2];
  std::memcpy(bigger, items, sizeof(ZYLCXTopology*) * static_cast<size_t>(count));
  if (items != buffer) delete[] items;
  items = bigger;
  capacity *= 2;
}

// Depth is 1 while the start's links are followed, so the first object reached goes to position 0
// and the start itself is not part of the path.
void ZYLCXScanRecord::InsertPath(ZYLCXTopology* object, const ZYLCXLinkType& link) {
  if (up)
    scanner->InsertUpperPath(depth - 1, object, link);
  else
    scanner->InsertLowerPath(depth - 1, object, link);
}

void ZYLCXScanRecord::ClearMarks() {
  // Enter and Collect append what they mark, so the item list is also the list of marks to undo.
  // Marks left behind would make a later scan in the same direction take these objects for
  // visited.
  for (int32_t i = 0; i < count; ++i) items[i]->SetScanMark(up, 0);
}

// Checks the request, walks the graph, clears the marks and then hands the objects to statistics
// if the action calls for it. ScanAll answers the number of distinct objects after the start, a
// path search the value that stopped it or 0, and the other kinds the hits. In those other kinds a
// visitor's nonzero answer stops the walk but is not itself returned.
int ZYLCXScanRecord::Run(ZYLCXTopology* start) {
  if ((scan == ZYLCXTopology::ScanPath && (!scanner || !filterActive)) ||
      (action == ZYLCXTopology::ActionStatistics && !scanner))
    ZYLCXTopology::InvalidUpwardModelisation();
  // These three kinds follow links to objects already marked, so that a second link or path to the
  // same object is still seen.
  stopOnRevisit = !(scan == ZYLCXTopology::ScanOneLevel || scan == ZYLCXTopology::ScanAllPaths ||
                    scan == ZYLCXTopology::ScanPath);
  // With this flag off, Follow passes ZYLCXLinkTypeAccessForbidden in place of the real link,
  // unless the class asks for realAlways.
  if (scan == ZYLCXTopology::ScanFreeze || action == ZYLCXTopology::ActionStatistics) withLinkTypes = 0;
  if (up && (scan == ZYLCXTopology::ScanResetBox || action == ZYLCXTopology::ActionTouch)) withLinkTypes = 0;
  if (scanner) scanner->ResetPath(up);
  const bool collect = action == ZYLCXTopology::ActionStatistics ||
                       (!up && action == ZYLCXTopology::ActionRemoveUpwardLinks && scanner);
  int result = 0;
  ZYLCXTopology** copy = nullptr;
  int32_t copied = 0;
  try {
    result = up ? start->UPWARD(*this) : start->DOWNWARD(*this);
    if (scan == ZYLCXTopology::ScanAll)
      result = count - 1;
    else if (scan != ZYLCXTopology::ScanPath)
      result = hits;
    // Copied inside the try block, so that a failed allocation still goes through the clearing of
    // the marks.
    if (collect) {
      copy = new ZYLCXTopology*[static_cast<size_t>(count)];
      copied = count;
      std::memcpy(copy, items, sizeof(ZYLCXTopology*) * static_cast<size_t>(count));
    }
  } catch (...) {
    ClearMarks();
    delete[] copy;
    throw;
  }
  ClearMarks();
  filterActive = 0;
  if (collect) {
    try {
      // Runs after the marks are cleared and on a separate copy, so a visitor that starts another
      // scan from here does not meet the marks of this one.
      scanner->statistics(copied, copy);
    } catch (...) {
      delete[] copy;
      throw;
    }
    delete[] copy;
  }
  return result;
}

// Entering an object: -1 when the step stops here (met before and not
// traversed again), 0 when it is traversed again, 1 the first time (then
// marked, counted and collected).
int ZYLCXScanRecord::Enter(ZYLCXTopology* object) {
  ++depth;
  if (object->IsScanMarked(up)) {
    // Hits count arrivals, count counts distinct objects. If faces F1 and F2 under S share edge E,
    // an all-paths scan makes 4 hits (F1, E, F2, E) with 4 items including S. Coming back to the
    // start adds no hit.
    if (count > 0 && object != items[0]) ++hits;
    return (scan == ZYLCXTopology::ScanAllAgain || scan == ZYLCXTopology::ScanPath) ? 0 : -1;
  }
  object->SetScanMark(up, 1);
  if (count > 0) ++hits;
  Append(object);
  return 1;
}

int ZYLCXScanRecord::beginDown(ZYLCXTopology* object) {
  // A negative result ends the level; 0 lets it go on but skips the actions below, which were done
  // on the first entry.
  const int entered = Enter(object);
  if (entered <= 0) return entered < 0 ? 1 : 0;
  if (action == ZYLCXTopology::ActionResetBox) object->ResetBoundingBox();
  if (scan == ZYLCXTopology::ScanFreeze) {
    // An object already frozen and not touched since ends the branch; it stays marked and counted.
    // The qualified call uses the base class's IsTouched, not an override.
    if (object->IsPermanentFrozen() && !object->ZYLKRNObject::IsTouched()) return 1;
    object->PermanentFrozen();
    object->SetTouched(0);
  }
  return 0;
}

int ZYLCXScanRecord::beginUp(ZYLCXTopology* object) {
  const int entered = Enter(object);
  if (entered <= 0) return entered < 0 ? 1 : 0;
  if (action == ZYLCXTopology::ActionTouch) object->SetTouched(1);
  // The climb ends at an object whose cached box needs no reset, so what lies above it is not
  // reached through it.
  if (scan == ZYLCXTopology::ScanResetBox && !object->NeedToResetCachedBox()) return 1;
  return 0;
}

// The active body changes on leaving, after the object's links have been followed: depthDown and
// Forget read the parent's active body while its children are handled, and an earlier change would
// make them skip their bookkeeping.
void ZYLCXScanRecord::endDown(ZYLCXTopology* object) {
  if (action == ZYLCXTopology::ActionMakeUpwardLinks && object->GetActiveBody() != body)
    object->SetUpwardLinksComputedForBody(body);
  else if (action == ZYLCXTopology::ActionRemoveUpwardLinks && object->GetActiveBody())
    object->SetUpwardLinksComputedForBody(nullptr);
  --depth;
}

void ZYLCXScanRecord::endUp(ZYLCXTopology*) { --depth; }

int ZYLCXScanRecord::BeginLevel(ZYLCXTopology* object) {
  if (up ? beginUp(object) : beginDown(object)) {
    // Undoes the increment made in Enter, since a level refused here gets no EndLevel; without it,
    // later path positions would be shifted.
    --depth;
    return 1;
  }
  return 0;
}

void ZYLCXScanRecord::EndLevel(ZYLCXTopology* object) {
  if (up)
    endUp(object);
  else
    endDown(object);
}

// Both forms of the link are passed on: the real one for adding and removing upward links, the
// possibly hidden one for visitors and recorded paths.
int ZYLCXScanRecord::Follow(ZYLCXTopology* from, ZYLCXTopology* to, const ZYLCXLinkType& realLink, int realAlways) {
  if (!to) return 0;
  const ZYLCXLinkType& link = (withLinkTypes || realAlways) ? realLink : ZYLCXLinkTypeAccessForbidden;
  return up ? depthUp(from, to, realLink, link) : depthDown(from, to, realLink, link);
}

bool ZYLCXScanRecord::Skipped(ZYLCXTopology* to) const {
  return (to->IsScanMarked(up) && stopOnRevisit) || to->IsDeleted();
}

// The link from parent to child of a downward scan.
int ZYLCXScanRecord::depthDown(ZYLCXTopology* parent, ZYLCXTopology* child, const ZYLCXLinkType& realLink,
                               const ZYLCXLinkType& link) {
  // The skip comes before the action: in a scan that stops on revisits, a further link to a marked
  // child gets neither link bookkeeping nor a visitor call.
  if (Skipped(child)) return 0;
  if (action == ZYLCXTopology::ActionMakeUpwardLinks) {
    // The parent becomes active when its level ends, so an inactive parent is one whose links are
    // still to be recorded. An active one has them already, and adding them again would count them
    // twice.
    if (!parent->GetActiveBody()) {
      child->AddUpwardLink(parent, realLink);
      child->SetUpwardLinkCount(child->GetUpwardLinkCount() + 1);
      if (child->GetUpwardLinkCount() == 1) body->InsertFirstUpwardLink(child);
    }
    // Active already: collected, not descended.
    if (ZYLCXBody* active = child->GetActiveBody()) {
      // An object belongs to one active body at a time; meeting a child active in another one is
      // an error.
      if (active != body) ZYLCXTopology::InvalidUpwardModelisation();
      return Collect(child);
    }
  } else if (action == ZYLCXTopology::ActionRemoveUpwardLinks) {
    Forget(child, parent, realLink, parent);
  } else if (action == ZYLCXTopology::ActionVisit) {
    // A visiting scan needs a scanner, since it is called here without a test. Its nonzero answer
    // travels back through the levels and ends the walk.
    if (const int answer = scanner->boundary(child, parent, link)) return answer;
  }
  return Reach(child, link);
}

// The link from lower to upper of an upward scan.
int ZYLCXScanRecord::depthUp(ZYLCXTopology* lower, ZYLCXTopology* upper, const ZYLCXLinkType& realLink,
                             const ZYLCXLinkType& link) {
  if (Skipped(upper)) return 0;
  if (action == ZYLCXTopology::ActionRemoveUpwardLinks) {
    Forget(lower, upper, realLink, lower);
  } else if (action == ZYLCXTopology::ActionVisit) {
    if (const int answer = scanner->bounded(lower, upper, link)) return answer;
  }
  return Reach(upper, link);
}

// lower forgets its link to upper; at its last link the active body of
// holder forgets lower.
void ZYLCXScanRecord::Forget(ZYLCXTopology* lower, ZYLCXTopology* upper, const ZYLCXLinkType& link,
                             ZYLCXTopology* holder) {
  // The body is told when a child's link count rises to 1 and when it falls back to 0, so the
  // count and the links must change together. Going downward the holder is the parent, because the
  // child may already have lost its active body in an earlier visit.
  if (lower->GetUpwardLinkCount() == 0) ZYLCXTopology::InvalidUpwardModelisation();
  lower->RemoveUpwardLink(upper, link);
  lower->SetUpwardLinkCount(lower->GetUpwardLinkCount() - 1);
  if (lower->GetUpwardLinkCount() == 0)
    if (ZYLCXBody* active = holder->GetActiveBody()) active->RemoveLastUpwardLink(lower);
}

// Whether the scan goes through `to` (filter, path search) or only
// collects it.
int ZYLCXScanRecord::Reach(ZYLCXTopology* to, const ZYLCXLinkType& link) {
  bool descend = true;
  if (filterActive) {
    const int comparison = to->IsOfDimension(static_cast<unsigned short>(filterKind),
                                             static_cast<unsigned short>(filterDimension));
    const int through = up ? ZYLCXTopology::Lower : ZYLCXTopology::Higher;
    // Going up, the scan passes through objects that compare as Lower than the filter; going down,
    // through Higher ones. An active filter also replaces the one-level limit, which is tested in
    // the other branch.
    descend = comparison == through;
    if (scan == ZYLCXTopology::ScanPath) {
      // Recorded before descending, so the positions below a match are already filled when the
      // match is found.
      if (comparison == through) InsertPath(to, link);
      if (comparison == ZYLCXTopology::Same && (!target || to == target)) {
        InsertPath(to, link);
        // The depth equals the number of steps in the path and is at least 1, so it both stops the
        // scan and serves as its result.
        if (action != ZYLCXTopology::ActionPathWithVeto) return depth;
        // An answer of 0 rejects this path; the object is then collected and the search continues
        // with other links.
        const int answer = up ? scanner->enableGetUpperPath(depth) : scanner->enableGetLowerPath(depth);
        if (answer) return answer;
      }
    }
  } else {
    descend = scan != ZYLCXTopology::ScanOneLevel;
  }
  if (!descend) return Collect(to);
  return up ? to->UPWARD(*this) : to->DOWNWARD(*this);
}

// Marks and stores an object without following its links. A repeated arrival adds a hit but no
// second entry.
int ZYLCXScanRecord::Collect(ZYLCXTopology* object) {
  if (!object->IsScanMarked(up)) {
    object->SetScanMark(up, 1);
    Append(object);
  }
  ++hits;
  return 0;
}

// --- entry points of the topology objects

namespace {
// The target has two meanings: for a downward make-upward-links scan it must be the body that
// receives the links, otherwise it sets the filter by its dimensions and is the object a path
// search must end on. A withoutLinkTypes value of exactly 1 hides the link types.
int Start(ZYLCXTopology* start, bool up, int scan, int action, ZYLCXScanner* scanner, ZYLCXTopology* target,
          unsigned char withoutLinkTypes) {
  ZYLCXScanRecord record(up, scan, action, scanner, withoutLinkTypes);
  if (!up && action == ZYLCXTopology::ActionMakeUpwardLinks) {
    record.body = target ? target->CastToBody() : nullptr;
    if (!record.body) ZYLCXTopology::InvalidUpwardModelisation();
  } else if (target) {
    record.SetFilter(target->GetHighDimension(), target->GetLowDimension());
    record.target = target;
  }
  return record.Run(start);
}

// Filters by dimension with no target set, so a path search accepts whichever object compares as
// Same.
int StartFiltered(ZYLCXTopology* start, bool up, int scan, int action, ZYLCXScanner* scanner, short kind,
                  short dimension, unsigned char withoutLinkTypes) {
  ZYLCXScanRecord record(up, scan, action, scanner, withoutLinkTypes);
  record.SetFilter(kind, dimension);
  return record.Run(start);
}
}  // namespace

int ZYLCXTopology::Down(int scan, int action, ZYLCXScanner* scanner, ZYLCXTopology* target,
                        unsigned char withoutLinkTypes) {
  return Start(this, false, scan, action, scanner, target, withoutLinkTypes);
}
int ZYLCXTopology::Down(int scan, int action, ZYLCXScanner* scanner, short kind, short dimension,
                        unsigned char withoutLinkTypes) {
  return StartFiltered(this, false, scan, action, scanner, kind, dimension, withoutLinkTypes);
}
int ZYLCXTopology::Up(int scan, int action, ZYLCXScanner* scanner, ZYLCXTopology* target,
                      unsigned char withoutLinkTypes) {
  return Start(this, true, scan, action, scanner, target, withoutLinkTypes);
}
int ZYLCXTopology::Up(int scan, int action, ZYLCXScanner* scanner, short kind, short dimension,
                      unsigned char withoutLinkTypes) {
  return StartFiltered(this, true, scan, action, scanner, kind, dimension, withoutLinkTypes);
}
