// The border and neighbour queries of the cells: paths searched upward
// (or downward, then inverted) with the scanners, sides decoded from the
// link types met on the way. An edge under a face, the usual query, reads
// its paths from the edge's index of faces (ZYLCXEdgeFacePaths), read
// again from the links after any edit of them; the index is left alone in
// the multi-thread mode and while a container removes an object (its
// deletion callbacks run before its links go).
#include <atomic>
#include <memory>
#include <typeinfo>

#include "ZYLBody.h"
#include "ZYLCXActivateControl.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCXScanner.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNThread.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const CellSource = ZYLCX_SOURCE("Cell");

// The concrete objects behind interfaces; the usual classes are known by
// their exact type, without a search of the class hierarchy. A cell's own
// interface names the cell, which is then known without reading the
// cell's type from the cell. dimension, when given, receives the cell's
// dimension: from the kind of a cell's own interface (the cell still
// unread), else from the cell.
ZYLCXCell* CellBehind(ZYLCell* cell, short* dimension = nullptr) {
  if (ZYLCXCell* tied = ZYLCXTiedCell(cell, dimension)) return tied;
  ZYLBaseUnknown* impl = cell ? cell->GetImpl() : nullptr;
  if (!impl) return nullptr;
  ZYLCXCell* found = nullptr;
  const std::type_info& type = typeid(*impl);
  if (type == typeid(ZYLCXFace))
    found = static_cast<ZYLCXFace*>(impl);
  else if (type == typeid(ZYLCXEdge))
    found = static_cast<ZYLCXEdge*>(impl);
  else
    found = dynamic_cast<ZYLCXCell*>(impl);
  if (found && dimension) *dimension = found->GetLowDimension();
  return found;
}

ZYLCXBody* BodyBehind(ZYLBody* body) {
  ZYLBaseUnknown* impl = body ? body->GetImpl() : nullptr;
  if (!impl) return nullptr;
  if (typeid(*impl) == typeid(ZYLCXBody)) return static_cast<ZYLCXBody*>(impl);
  return dynamic_cast<ZYLCXBody*>(impl);
}

// Activates the concrete body of body; this cell must be active in it,
// else the ownership diagnosis runs and 0x20007 is raised. Inlined: the
// border and neighbour queries run it once per query.
[[gnu::always_inline]] inline ZYLCXBody* ActivateFor(ZYLCXCell* cell, ZYLBody* body, int nullLine, int line) {
  ZYLCXBody* cxBody = BodyBehind(body);
  if (!cxBody) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, nullLine);
  cxBody->Activate();
  if (cell->GetActiveBody() != cxBody) {
    ActivateAndTestOwnership(cell, cxBody);
    ZYLTopObjInternalRaise(ZYLTopErrNotActive, CellSource, line);
  }
  return cxBody;
}

// The border and neighbour queries of an edge with at most this many
// occurrences read its links directly (their search walks the uses once
// for each).
constexpr int32_t DirectUses = 8;

// The upward path search of IsOnBorder for an edge under a face, both
// active in one body, read straight from the links: the edge's uses in
// their domains (last occurrence first), each domain's upward links in the
// scan's order, a path for each link to the face. It follows the scan step
// for step, without marks or a scanner, and answers false (the caller then
// scans) as soon as a link would lead the scan further up than one domain.
// paths: the number found, at most 2 (the scan stops at the second);
// objects and links: the first path.
bool EdgeInFacePaths(ZYLCXCell* edge, ZYLCXCell* face, int& paths, ZYLCXTopology** objects, ZYLCXLinkType* links) {
  const auto kind = static_cast<unsigned short>(face->GetHighDimension());
  const auto dimension = static_cast<unsigned short>(face->GetLowDimension());
  paths = 0;
  const int32_t uses = edge->GetNumberOfUpwardLinks();
  for (int32_t i = 0; i < uses; ++i) {
    ZYLCXLinkType link;
    ZYLCXTopology* domain = edge->GetUpwardLink(i, link);
    if (!domain || domain->IsDeleted()) continue;
    if (domain->IsOfDimension(kind, dimension) != ZYLCXTopology::Lower) {
      if (domain == face) return false;
      continue;  // collected, not climbed
    }
    const int32_t type = domain->GetType();
    if (type != ZYLCXLoop::TypeNumber && type != ZYLCXWire::TypeNumber) return false;
    const bool loop = type == ZYLCXLoop::TypeNumber;
    const int32_t n = domain->GetNumberOfUpwardLinks();
    for (int32_t k = 0; k < n; ++k) {
      ZYLCXLinkType up;
      ZYLCXTopology* parent = domain->GetUpwardLink(loop ? k : n - 1 - k, up);
      if (!parent || parent->IsDeleted()) continue;
      const int comparison = parent->IsOfDimension(kind, dimension);
      if (comparison == ZYLCXTopology::Lower) return false;
      if (comparison != ZYLCXTopology::Same || parent != face) continue;
      if (++paths == 1) {
        objects[0] = domain, objects[1] = face;
        links[0] = link, links[1] = up;
      } else {
        paths = 2;
        return true;
      }
    }
  }
  return true;
}

// What a visitor of ZYLCXCellBorderWalkFacePaths answers for a path.
enum ZYLCXCellBorderStep { ZYLCXCellBorderGiveUp = -1, ZYLCXCellBorderStop = 0, ZYLCXCellBorderGoOn = 1 };

// The upward paths from an edge to the cells of dimension 2, read straight
// from the links: the edge's uses in their domains (last occurrence first),
// each loop's or wire's upward links in the scan's order. visit(domain,
// link, parent, cell, up) is called for each path and answers whether to go
// on, to stop (true) or to give up (false). False as well as soon as a link
// would lead the scan further up than one domain.
template <class Visit>
bool ZYLCXCellBorderWalkFacePaths(ZYLCXCell* edge, Visit&& visit) {
  constexpr auto kind = static_cast<unsigned short>(ZYLCXTopology::KindCell);
  constexpr unsigned short dimension = 2;
  const int32_t uses = edge->GetNumberOfUpwardLinks();
  for (int32_t i = 0; i < uses; ++i) {
    ZYLCXLinkType link;
    ZYLCXTopology* domain = edge->GetUpwardLink(i, link);
    if (!domain || domain->IsDeleted()) continue;
    const int reached = domain->IsOfDimension(kind, dimension);
    if (reached == ZYLCXTopology::Same) return false;
    if (reached != ZYLCXTopology::Lower) continue;
    const int32_t type = domain->GetType();
    if (type != ZYLCXLoop::TypeNumber && type != ZYLCXWire::TypeNumber) return false;
    const bool loop = type == ZYLCXLoop::TypeNumber;
    const int32_t n = domain->GetNumberOfUpwardLinks();
    for (int32_t k = 0; k < n; ++k) {
      ZYLCXLinkType up;
      ZYLCXTopology* parent = domain->GetUpwardLink(loop ? k : n - 1 - k, up);
      if (!parent || parent->IsDeleted()) continue;
      const int comparison = parent->IsOfDimension(kind, dimension);
      if (comparison == ZYLCXTopology::Lower) return false;
      if (comparison != ZYLCXTopology::Same) continue;
      ZYLCXCell* cell = parent->CastToCell();
      if (!cell) continue;
      const ZYLCXCellBorderStep step = visit(domain, link, parent, cell, up);
      if (step != ZYLCXCellBorderGoOn) return step == ZYLCXCellBorderStop;
    }
  }
  return true;
}

// The upward path search of GetNeighborCell from an edge to the cells of
// dimension 2, read straight from the links as EdgeInFacePaths does: each
// cell met through a domain of a use, with the side the path gives (2 once
// two paths give different sides), in the order met; the search stops at a
// fourth cell (found 3). False when a link would lead the scan further up
// than one domain.
bool EdgeNeighbourFaces(ZYLCXCell* edge, int& found, ZYLCXCell** cells, short* sides) {
  constexpr int MaxFound = 3;
  found = 0;
  return ZYLCXCellBorderWalkFacePaths(
      edge, [&](ZYLCXTopology* domain, const ZYLCXLinkType& link, ZYLCXTopology* parent, ZYLCXCell* cell,
                const ZYLCXLinkType& up) {
        ZYLCXTopology* objects[2] = {domain, parent};
        const ZYLCXLinkType links[2] = {link, up};
        const short side = ZYLCXScanner::ZYLCXDecodeSide(edge, cell, objects, links);
        for (int j = 0; j < found; ++j)
          if (cells[j] == cell) {
            if (sides[j] != side) sides[j] = 2;
            return ZYLCXCellBorderGoOn;
          }
        if (found == MaxFound) return ZYLCXCellBorderStop;
        cells[found] = cell;
        sides[found] = side;
        ++found;
        return ZYLCXCellBorderGoOn;
      });
}

// Reads the edge's paths up to the cells of dimension 2 into paths, in
// the order of the upward scan (each use, last occurrence first; each
// domain's upward links in the scan's order). False, paths then unusable,
// where EdgeInFacePaths and EdgeNeighbourFaces would give up, past
// ZYLCXEdgeFacePaths::Capacity paths, or for a face not active in the
// edge's body (an inactive edge too).
bool ZYLCXCellBorderReadFacePaths(ZYLCXCell* edge, ZYLCXEdgeFacePaths& paths) {
  paths.count = 0;
  ZYLCXBody* body = edge->GetActiveBody();
  if (!body) return false;
  return ZYLCXCellBorderWalkFacePaths(
      edge, [&](ZYLCXTopology* domain, const ZYLCXLinkType& link, ZYLCXTopology*, ZYLCXCell* face,
                const ZYLCXLinkType&) {
        if (paths.count == ZYLCXEdgeFacePaths::Capacity || face->GetActiveBody() != body)
          return ZYLCXCellBorderGiveUp;
        ZYLCXDomain* between = domain->CastToDomain();
        paths.uses[paths.count] = link.GetSubdBoundingEdge();
        paths.sides[paths.count] = 0;
        paths.domains[paths.count] = between ? between->GetDomainInterface() : nullptr;
        paths.faces[paths.count] = face;
        paths.faceInterfaces[paths.count] = face->GetCellInterface();
        ++paths.count;
        return ZYLCXCellBorderGoOn;
      });
}

// Reads the paths of an edge into its index, stamped with the link
// generation now; direct only for an edge of at most DirectUses uses. Every
// change of an edge's uses raises the generation, so the count of uses
// checked here holds as long as the stamp does.
[[gnu::noinline]] void ZYLCXCellBorderReadEdgeFacePaths(ZYLCXEdge* edge, ZYLCXEdgeFacePaths& paths, uint64_t now) {
  paths.generation = 0;  // unread until the reading ends
  paths.direct = edge->GetNbOccurences() <= DirectUses && ZYLCXCellBorderReadFacePaths(edge, paths);
  paths.generation = now;
}

// The current paths of an edge of at most DirectUses uses up to its
// faces, read again when the links have changed since they were; null when
// the links must be read by the other means (the index unusable now, the
// edge of more uses, or its paths not read directly). A current index is
// answered from the index alone: the edge's memory is read only there.
inline ZYLCXEdgeFacePaths* ZYLCXCellBorderEdgeFacePaths(ZYLCXEdge* edge) {
  if (ZYLKRNThreadManager::_mode.load(std::memory_order_relaxed) > 0 || ZYLKRNContainer::RemovingStatus())
    return nullptr;
  ZYLCXEdgeFacePaths& paths = edge->GetFacePaths();
  const uint64_t now = ZYLCXLinkGeneration::Get();
  if (paths.generation != now) ZYLCXCellBorderReadEdgeFacePaths(edge, paths, now);
  return paths.direct ? &paths : nullptr;
}

// The same for any cell: null for a cell that is not an edge.
ZYLCXEdgeFacePaths* ZYLCXCellBorderFacePaths(ZYLCXCell* cell) {
  ZYLCXEdge* edge = cell->CastToEdge();
  return edge ? ZYLCXCellBorderEdgeFacePaths(edge) : nullptr;
}

// The side of the use of path i, computed once per reading of the paths.
short ZYLCXCellBorderSide(ZYLCXEdgeFacePaths& index, int i) {
  if (index.sides[i] == 0) index.sides[i] = index.uses[i]->GetSide(nullptr, 0);
  return index.sides[i];
}

// IsOnBorder of an edge under a face from the edge's index, the paths to
// the face those where toFace(i) holds: as the scan, the second path to
// the face ends the search and leaves side 2.
template <class ToFace>
unsigned char ZYLCXCellBorderAnswer(ZYLCXEdgeFacePaths& index, ToFace&& toFace, short* side, ZYLDomain** domain) {
  int paths = 0, first = 0;
  for (int i = 0; i < index.count && paths < 2; ++i)
    if (toFace(i) && ++paths == 1) first = i;
  if (paths == 0) return 0;
  if (paths == 1) {
    if (side) *side = ZYLCXCellBorderSide(index, first);
    if (domain) *domain = index.domains[first];
  }
  return 1;
}

// The orientation GetNeighborCell answers from the sides of the border in
// this cell and in its neighbour: 1 when they differ or this cell's is 2
// (both), -1 when the two cells use the border on the same side.
short ZYLCXCellBorderOrientation(short mine, short its) { return (mine == 2 || mine != its) ? short{1} : short{-1}; }

// GetNeighborCell of the face self (its interface) across an edge, from
// the edge's index: each face of the index once, with the side its paths
// give (2 when they differ), as the scan finds them; the index holds at
// most two paths. A face is known by its interface, which stands for it as
// long as it lives, in the first part of the index. The face of self is
// picked without a branch: which of the two it is follows no pattern.
ZYLCell* ZYLCXCellBorderNeighbour(ZYLCXEdgeFacePaths& index, const ZYLCell* self, short* orientation) {
  static_assert(ZYLCXEdgeFacePaths::Capacity == 2, "at most two paths, so at most two faces");
  const int count = index.count;
  if (count == 0) ZYLTopObjInternalRaise(ZYLTopErrNonManifold, CellSource, 643);
  ZYLCell* const first = index.faceInterfaces[0];
  const short firstSide = ZYLCXCellBorderSide(index, 0);
  if (count == 1 || index.faceInterfaces[1] == first) {
    // One face: this one (a free border), or another.
    if (count == 2) ZYLCXCellBorderSide(index, 1);
    if (first == self) return nullptr;
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CellSource, 636);
  }
  const short sides[2] = {firstSide, ZYLCXCellBorderSide(index, 1)};
  // The neighbour is the second face when this one is the first, else the
  // first, and then this face must be the second.
  const int other = static_cast<int>(first == self);
  if (index.faceInterfaces[1 - other] != self) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CellSource, 664);
  if (orientation) *orientation = ZYLCXCellBorderOrientation(sides[1 - other], sides[other]);
  return index.faceInterfaces[other];
}

}  // namespace

int32_t ZYLCXCell::GetNbInternalDomains() const {
  int32_t n = 0;
  const ZYLCXLocatedDomains* domains = GetDomains();
  for (int32_t i = 0; i < GetNbDomains(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (domain && domain->GetLocation() == -1) ++n;
  }
  return n;
}

ZYLDomain* ZYLCXCell::GetDomain(int32_t rank) const {
  if (GetLowDimension() < 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CellSource, 258);
  if (rank < 1 || rank > GetNbDomains()) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, CellSource, 267);
  ZYLCXDomain* domain = nullptr;
  short location = 0;
  GetDomains()->Access(rank - 1, domain, location);
  return domain->GetDomainInterface();
}

short ZYLCXCell::GetGeometryOrientation() const { ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CellSource, 714); }

void ZYLCXCell::SetGeometryOrientation(short) { ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CellSource, 717); }

unsigned char ZYLCXCell::IsOnBorder(ZYLCell* cell, short* side, ZYLDomain** domain, ZYLBody* body) {
  if (side) *side = 2;
  if (domain) *domain = nullptr;
  if (!cell) return 0;
  // An edge asked about one of the faces of its index: every test below
  // holds (the face is active in the edge's body), the index answers. A
  // cell and its interface go together for the cell's life, so the paths
  // to the face are those to its interface, and the query reads no more
  // than the first part of the index.
  if (!body && GetLowDimension() == 1)
    if (ZYLCXEdgeFacePaths* index = ZYLCXCellBorderFacePaths(this))
      for (int i = 0; i < index->count; ++i)
        if (index->faceInterfaces[i] == cell)
          return ZYLCXCellBorderAnswer(*index, [&](int j) { return index->faceInterfaces[j] == cell; }, side, domain);
  ZYLCXCell* upper = CellBehind(cell);
  if (!upper) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 338);
  if (upper == this) {
    if (side) *side = 1;
    return 1;
  }
  if (IsOfDimension(*upper) != Lower) return 0;
  if (body) {
    ZYLCXBody* cxBody = BodyBehind(body);
    if (!cxBody) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 345);
    cxBody->Activate();
    if (upper->GetActiveBody() != cxBody || GetActiveBody() != cxBody) return 0;
  }
  if (upper->GetActiveBody() && upper->GetActiveBody() != GetActiveBody()) return 0;

  const bool up = GetActiveBody() && GetActiveBody() == upper->GetActiveBody();
  // An edge of a few uses under a face (the usual query) reads its paths
  // directly; any other case, or one the direct reading does not cover,
  // scans.
  if (up && GetLowDimension() == 1 && upper->GetLowDimension() == 2 && GetNbOccurences() <= DirectUses &&
      CastToCell(1) && upper->CastToCell(2)) {
    if (ZYLCXEdgeFacePaths* index = ZYLCXCellBorderFacePaths(this))
      return ZYLCXCellBorderAnswer(*index, [&](int j) { return index->faces[j] == upper; }, side, domain);
    int paths = 0;
    ZYLCXTopology* objects[2] = {};
    ZYLCXLinkType links[2];
    if (EdgeInFacePaths(this, upper, paths, objects, links)) {
      if (paths == 0) return 0;
      if (paths == 1) {
        if (side) *side = ZYLCXScanner::ZYLCXDecodeSide(this, upper, objects, links);
        if (domain && objects[0])
          if (ZYLCXDomain* between = objects[0]->CastToDomain()) *domain = between->GetDomainInterface();
      }
      return 1;
    }
  }
  std::unique_ptr<ZYLCXScanCellIsOnBorder> scanner(new ZYLCXScanCellIsOnBorder());
  if (!scanner) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 360);
  if (up)
    Up(ScanPath, ActionPathWithVeto, scanner.get(), upper);
  else
    upper->Down(ScanPath, ActionPathWithVeto, scanner.get(), this);
  const int paths = scanner->GetNumberOfPaths();
  if (paths == 0) return 0;
  if (paths == 1) {
    const int length = scanner->GetPathLength();
    ZYLCXTopology* objects[ZYLCXScanner::MaxPath];
    ZYLCXLinkType links[ZYLCXScanner::MaxPath];
    for (int i = 0; i < length; ++i) {
      objects[i] = scanner->GetPathObject(i);
      links[i] = scanner->GetPathLink(i);
    }
    // A side exists only between consecutive dimensions; further apart
    // the answer keeps side 2.
    if (side && upper->GetLowDimension() == GetLowDimension() + 1)
      *side = ZYLCXScanner::ZYLCXDecodeSide(this, upper, objects, links);
    if (domain && length == 2 && objects[0]) {
      if (ZYLCXDomain* between = objects[0]->CastToDomain()) *domain = between->GetDomainInterface();
    }
  }
  return 1;
}

short ZYLCXCell::GetMatterSide(ZYLCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 291);
  ZYLCXCell* upper = CellBehind(cell);
  if (!upper) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 293);
  if (GetLowDimension() + 1 != upper->GetLowDimension())
    ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CellSource, 299);
  short side = 2;
  if (!IsOnBorder(cell, &side, nullptr, nullptr)) {
    ProoveCell1DoesNotBoundCell2(this, upper);
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CellSource, 306);
  }
  return side;
}

void ZYLCXCell::SensitiveGetBoundedCellsOnSide(short side, ZYLBody* body, ZYLListPtrZYLCell& cells) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 497);
  if (GetLowDimension() == 3) return;
  ActivateFor(this, body, 497, 526);
  const auto scanner = ZYLCXMakeScanner<ZYLCXScanSensitiveBoundedCells>(&cells, this, side);
  Up(ScanPath, ActionPathWithVeto, scanner.get(), short{KindCell}, static_cast<short>(GetLowDimension() + 1), 0);
}

void ZYLCXCell::CellNeighbours(ZYLBody* body, ZYLListPtrZYLCell& cells) {
  cells.RemoveAll();
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 446);
  const short dimension = GetLowDimension();
  if (dimension == 0) return;
  ZYLListPtrZYLCell borders;
  GetAllCells(borders, static_cast<short>(dimension - 1));
  if (borders.Size() == 0) return;
  auto* first = dynamic_cast<ZYLCXCell*>(borders[1]->GetImpl());
  if (!first) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 452);
  // One iterator, pointed at each boundary cell in turn.
  const std::unique_ptr<ZYLBoundedCellsIterator> bounded(first->CreateBoundedCellsIterator(body));
  ZYLCell* self = GetCellInterface();
  for (int i = 1; i <= borders.Size(); ++i) {
    bounded->SetElement(borders[i], body);
    bounded->Reset();
    while (ZYLCell* cell = bounded->Next())
      if (cell != self && cells.Locate(cell) == 0) cells.Append(cell);
  }
}

uint32_t ZYLCXCell::GetNbBoundedCells(ZYLBody* body) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 542);
  if (GetLowDimension() == 3) return 0;
  ActivateFor(this, body, 542, 571);
  ZYLListPtrZYLCell cells;
  const auto scanner = ZYLCXMakeScanner<ZYLCXScanSensitiveBoundedCells>(&cells, this, short{2});
  Up(ScanPath, ActionPathWithVeto, scanner.get(), short{KindCell}, static_cast<short>(GetLowDimension() + 1), 0);
  cells.RemoveDuplicates();
  return static_cast<uint32_t>(cells.Size());
}

ZYLCell* ZYLCXCell::GetNeighborCell(ZYLCell* border, ZYLBody* body, short* orientation) {
  if (!border) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 593);
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 594);
  // The border's dimension comes from its interface where it can: the
  // border's own memory is then read only where its index lies.
  short lowerDimension = 0;
  ZYLCXCell* lower = CellBehind(border, &lowerDimension);
  if (!lower) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 596);
  const short dimension = GetLowDimension();
  if (lowerDimension + 1 != dimension) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CellSource, 601);
  if (dimension == 3) return nullptr;
  ActivateFor(this, body, 594, 683);
  // The faces across an edge of a few uses are read from its index, or
  // directly from its links; any other case, or one the direct reading does
  // not cover, scans. Under a face the border is a cell of dimension 1: an
  // edge.
  ZYLCXEdge* edge = dimension == 2 ? static_cast<ZYLCXEdge*>(lower) : nullptr;
  if (edge)
    if (ZYLCXEdgeFacePaths* index = ZYLCXCellBorderEdgeFacePaths(edge))
      return ZYLCXCellBorderNeighbour(*index, GetCellInterface(), orientation);
  constexpr int MaxFound = 3;
  int found = 0;
  ZYLCXCell* cells[MaxFound] = {};
  short sides[MaxFound] = {};
  const bool direct = edge && edge->GetNbOccurences() <= DirectUses;
  if (!(direct && EdgeNeighbourFaces(lower, found, cells, sides))) {
    const auto scanner = ZYLCXMakeScanner<ZYLCXScanGetNeighborCell>(lower);
    lower->Up(ScanPath, ActionPathWithVeto, scanner.get(), short{KindCell}, GetLowDimension(), 0);
    found = scanner->GetNumberFound();
    for (int i = 0; i < found && i < 3; ++i) {
      cells[i] = scanner->GetCell(i);
      sides[i] = scanner->GetSide(i);
    }
  }
  if (found == 1) {
    if (cells[0] == this) return nullptr;  // a free border
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CellSource, 636);
  }
  if (found != 2) ZYLTopObjInternalRaise(ZYLTopErrNonManifold, CellSource, 643);
  int mine = -1;
  if (cells[0] == this)
    mine = 0;
  else if (cells[1] == this)
    mine = 1;
  else
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CellSource, 664);
  const int other = 1 - mine;
  if (orientation) *orientation = ZYLCXCellBorderOrientation(sides[mine], sides[other]);
  return cells[other]->GetCellInterface();
}

void ZYLCXCell::GetCommonBorderCells(ZYLCell* cell, short a, ZYLListPtrZYLCell& cells, short b) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrNullCell, CellSource, 698);
  ZYLCXCell* other = CellBehind(cell);
  if (!other) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CellSource, 699);
  if (other->GetLowDimension() != GetLowDimension()) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, CellSource, 700);
  cells.RemoveAll();
  GetCommonBorderCellsImpl(other, a, cells, b);
  cells.RemoveDuplicates();
}

void ZYLCXCell::GetCommonBorderCellsImpl(ZYLCXCell* other, short a, ZYLListPtrZYLCell& cells, short b) {
  switch (GetLowDimension()) {
    case 0:
      return;  // a vertex has no border
    case 1: {
      ZYLCXEdge* otherEdge = other ? dynamic_cast<ZYLCXEdge*>(other) : nullptr;
      if (!otherEdge) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Edge"), 1040);
      if (a <= 0 || b > 0) return;
      auto* edge = static_cast<ZYLCXEdge*>(this);
      ZYLCXVertex* mine[2] = {edge->GetStartVertex(), edge->GetEndVertex()};
      if (otherEdge == edge) {
        for (ZYLCXVertex* vertex : mine)
          if (vertex) cells.Append(vertex->GetCellInterface());
        return;
      }
      ZYLCXVertex* theirs[2] = {otherEdge->GetStartVertex(), otherEdge->GetEndVertex()};
      for (ZYLCXVertex* vertex : mine)
        for (ZYLCXVertex* end : theirs)
          if (vertex && vertex == end) cells.Append(vertex->GetCellInterface());
      return;
    }
    default:
      Unavailable("GetCommonBorderCellsImpl");
  }
}
