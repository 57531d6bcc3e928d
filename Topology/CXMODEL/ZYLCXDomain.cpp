/*
 * Keeps a domain linked on both sides: to the cells it uses below, and to the cells and body that
 * hold it above. One-dimensional domains (loops and wires) derive their ordered list of uses from
 * a ring of bounding edges when it is read; domains of other dimensions store the list itself.
 * Cells enter and leave through AddCellImpl and RemoveCellImpl, and owners through AddOwningCell
 * and DelOwningCell. Upward links count only while domain and owner share an active body, so the
 * body must be set before they are asked for. The scans walk the same links that the index methods
 * answer, and boxes are computed on request and cached.
 */
#include "ZYLCXDomain.h"
#include "ZYLMetaClass.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXInterfaces.h"
#include "ZYLDomain.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLKRNDebug.h"
#include "ZYLCell.h"
#include "ZYLBody.h"
#include "ZYLKRNError.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXDomain, ZYLCXTopology, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLImplementClassNoCreate(ZYLCXEdgeDomain, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");

ZYLCXDomain::ZYLCXDomain(short dimension, short kind) : ZYLCXTopology(dimension, kind) {}

ZYLCXDomain::~ZYLCXDomain() {
  if (_adjacentLinks) ZYLSubdAdjacentLink::DetachAdjacentLinks(this);
}

// Two filters apply in turn: the switch takes the locations known to all domains, then a wire is
// narrowed to 2, 3 or 10. A wire given 1 passes the first and is refused by the second; 0 is
// refused for every kind.
void ZYLCXDomain::Set(ZYLCXBody* body, short location) {
  // The location is checked before anything changes.
  switch (location) {
    case -1: case 1: case 2: case 3: case 4: case 10:
      break;
    default:
      ZYLTopObjInternalRaise(ZYLTopErrImpossible, ZYLCX_SOURCE("Domain"), 64);
  }
  // A wire lies full in its owner, in space, or nowhere known yet.
  if (GetType() == ZYLCXWire::TypeNumber && location != 2 && location != 3 && location != 10)
    ZYLTopObjInternalRaise(ZYLTopErrImpossible, ZYLCX_SOURCE("Wire"), 96);
  // The location goes first: SetLocation raises for a frozen domain whose location would change,
  // and the body links are then still as they were.
  SetLocation(location);
  SetUpwardLinksComputedForBody(body);
}

void ZYLCXDomain::SetLocation(short location) {
  // This test comes before the freeze test, so a frozen domain may be given the location it
  // already has.
  if (location == _location) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "DomainSetLocation", 0);
  // Re-adding under a located-domains list reorders the upward links: the
  // owners are taken once, before any change.
  struct Owner {
    ZYLCXTopology* object;
    ZYLCXLinkType link;
    short location;
  };
  std::vector<Owner> owners;
  for (int32_t i = 0; i < _owners.Size(); ++i) {
    Owner owner{nullptr, ZYLCXLinkTypeNoAmbiguity, 0};
    owner.object = _owners.Access(i, owner.link);
    // Links of other types keep the 0 set above; it is never read, since the location is used
    // below for Location links alone.
    if (owner.link.GetTypeBits() == ZYLCXLinkType::Location) owner.location = _owners.GetRecord(i).GetLocation();
    owners.push_back(owner);
  }
  // The located-domains lists that hold the domain link it again with the
  // new location: a location they cannot record (a loop, or a shell in a
  // volume, takes -1, 1, 2, 3 or 4 only) is refused before the first
  // change, so that no owner loses the domain half-way.
  auto heldBy = [this](const Owner& owner) {
    // An owner may keep no located domains at all, hence the null test. The location that Locate
    // hands out is not needed, just whether the domain was found.
    const ZYLCXLocatedDomains* domains = owner.object->GetDomains();
    short held = 0;
    return domains && domains->Locate(this, held) >= 0;
  };
  for (const Owner& owner : owners)
    if (heldBy(owner) && owner.link.GetTypeBits() == ZYLCXLinkType::Location)
      static_cast<void>(ZYLCXLinkType::GetEquivalentLocation(location));
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0);
  // The destructor puts the previous check state back on a normal return and also when an
  // exception leaves the loop below, so the switch cannot stay off after a refusal.
  struct Restore {
    int previous;
    ~Restore() { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previous); }
  } restore{previousCheck};
  // Any location the records know (10, unknown, included).
  const ZYLCXLinkType newLink(ZYLCXLinkType::Location, location);
  for (const Owner& owner : owners) {
    if (heldBy(owner)) {
      auto* domains = const_cast<ZYLCXLocatedDomains*>(owner.object->GetDomains());
      domains->Remove(this);
      domains->Add(this, location, 0);
    } else if (owner.link.GetTypeBits() == ZYLCXLinkType::Location) {
      // The record's exact location (2, 3, 4 and 10 read back alike).
      const ZYLCXLinkType held(ZYLCXLinkType::Location, owner.location);
      _owners.ChangeLinkType(this, owner.object, held, newLink);
    }
  }
  // Written last: if a list or a link record refuses above, the domain still answers its old
  // location.
  _location = location;
}

void ZYLCXDomain::AddCell(ZYLCell* cell, short orientation) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 231);
  // The cast also gives null when the interface has no implementation, so the single test below
  // covers a missing object and one of another class.
  auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 233);
  AddCellImpl(impl, orientation);
}

void ZYLCXDomain::RemoveCell(ZYLCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 244);
  auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 246);
  // The answer of RemoveCellImpl is dropped: removing a cell that the domain does not use passes
  // silently through this form.
  RemoveCellImpl(impl);
}

// Orientation is handed to GetCellImpl before the cells are compared, so each use visited
// overwrites it. It belongs to the cell only when the rank returned is not 0; after a failed
// search it holds the value of the last use read.
int32_t ZYLCXDomain::GetCellRank(ZYLCell* cell, short* orientation) const {
  if (!cell) return 0;
  for (int32_t rank = 1; rank <= GetNbCellUses(); ++rank)
    if (GetCellImpl(rank, orientation)->GetCellInterface() == cell) return rank;
  return 0;
}

// The walk does not stop at the first match because the orientation depends on the count. An edge
// used at ranks 1 and 3 gives count 2, so the answer is 1 with orientation 2; used once with -1,
// it gives 1 with orientation -1.
unsigned char ZYLCXDomain::Owns(ZYLCell* cell, short* orientation) const {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 310);
  int count = 0;
  short last = 2;
  for (int32_t rank = 1; rank <= GetNbCellUses(); ++rank) {
    short use = 2;
    if (GetCellImpl(rank, &use)->GetCellInterface() != cell) continue;
    ++count;
    last = use;
  }
  if (orientation) *orientation = count == 1 ? last : short{2};
  return count > 0 ? 1 : 0;
}

ZYLCXCell* ZYLCXDomain::GetExclusiveOwningCell() const {
  const int32_t n = _owners.Size();
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXTopology* owner = _owners[i];
    // Two inactive objects both answer a null body; the first test keeps them from passing as a
    // match. Without a match the first owner is taken, whatever its body.
    if (owner->GetActiveBody() && owner->GetActiveBody() == GetActiveBody())
      if (ZYLCXCell* cell = owner->CastToCell(-1)) return cell;
  }
  return n > 0 ? _owners[0]->CastToCell(-1) : nullptr;
}

ZYLCell* ZYLCXDomain::GetOwningCell(ZYLBody* body) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 154);
  auto* cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  // The upward links are made before the owner is looked up, because GetExclusiveOwningCell
  // chooses by comparing active bodies.
  if (!cxBody || !MakeUpwardLinksUnderBody(cxBody)) return nullptr;
  ZYLCXCell* cell = GetExclusiveOwningCell();
  return cell ? cell->GetCellInterface() : nullptr;
}

// The domain owns the interface and the base gets a plain pointer to it. Replacing an interface
// deletes the previous one at the move, so pointers obtained earlier from GetDomainInterface end
// there.
void ZYLCXDomain::SetDomainInterface(std::unique_ptr<ZYLDomain> itf) {
  _interface = std::move(itf);
  SetInterface(_interface.get());
}

// The uses are counted in full before the flag is looked at, so stopAtFirst changes the answer for
// loops and wires but saves no work.
int32_t ZYLCXDomain::GetNumberOfDownwardLinks(int stopAtFirst) const {
  const int32_t n = GetNbCellUses();
  return (stopAtFirst && n > 0 && GetLowDimension() == 1) ? 1 : n;
}

// Indices start at 0 while GetCell ranks start at 1: index 0 is the use at rank 1. The stored link
// is handed out as it is, without the orientation products of GetCell.
ZYLCXTopology* ZYLCXDomain::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  if (index < 0 || index >= GetNbCellUses()) InvalidUpwardModelisation();
  const Use& use = Uses()[static_cast<size_t>(index)];
  linkType = use.link;
  return use.cell;
}

void ZYLCXDomain::AddCellImpl(ZYLCXCell* cell, short orientation) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 60);
  if (cell->GetLowDimension() != GetLowDimension())
    ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Domain"), 62);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "AddCell", 1);
  const short dimension = GetLowDimension();
  if (dimension == 1) {
    // Loops and wires use their edges through the bounding edges of their
    // ring.
    auto* domain = static_cast<ZYLCXEdgeDomain*>(this);
    // The cast relies on the dimension test above: the domain has dimension 1, so the cell has it
    // too. The cast of the domain likewise needs every one-dimensional domain to derive from
    // ZYLCXEdgeDomain.
    auto* edge = static_cast<ZYLCXEdge*>(cell);
    if (GetType() == ZYLCXLoop::TypeNumber)
      domain->AddEdgeImpl(edge, orientation);
    else
      domain->InsertEdgeImpl(edge, 0, orientation, 1);
    // Nothing is pushed into the list of uses on this path; Uses() reads it back from the changed
    // ring.
    return;
  }
  // Faces in shells are oriented.
  const ZYLCXLinkType& link =
      dimension == 2 ? ZYLCXLinkType::GetEquivalentOrientation(orientation) : ZYLCXLinkTypeNoAmbiguity;
  // A vertex domain holds one vertex. The second is refused before either side has recorded
  // anything.
  if (dimension == 0 && !Uses().empty()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("Domain"), 70);
  // The cell records the link before the domain lists the use, so a refusal by the cell leaves the
  // list unchanged.
  cell->AddedInto(this, link);
  Uses().push_back({cell, link});
}

// The freeze test is made once a use has been found, so asking a frozen domain to remove a cell it
// does not use answers 0 and raises nothing.
int ZYLCXDomain::RemoveCellImpl(ZYLCXCell* cell) {
  if (GetLowDimension() == 1) {
    // The first use from the first edge forward, whatever the loop's order.
    auto* domain = static_cast<ZYLCXEdgeDomain*>(this);
    ZYLSubdBoundingEdge* const first = domain->GetFirstEdge();
    if (ZYLSubdBoundingEdge* use = first) do {
        if (use->GetClass() == cell) {
          if (IsFrozen()) ZYLCX_FREEZE::Error(this, "RemoveCell", 1);
          // RemoveUse deletes the bounding edge, so the walk must end at once: reading the next
          // use from it would touch freed memory.
          domain->RemoveUse(use);
          return 1;
        }
        use = use->GetNextInEdgeDomain();
      } while (use != first);
    return 0;
  }
  std::vector<Use>& uses = Uses();
  for (auto it = uses.begin(); it != uses.end(); ++it)
    if (it->cell == cell) {
      if (IsFrozen()) ZYLCX_FREEZE::Error(this, "RemoveCell", 1);
      // The use is copied because erase invalidates the iterator, and RemovedFrom still needs the
      // cell and the exact link.
      const Use use = *it;
      uses.erase(it);
      use.cell->RemovedFrom(this, use.link, 0);
      return 1;
    }
  return 0;
}

ZYLCXCell* ZYLCXDomain::GetCell(int32_t rank, short* orientation) const {
  const int32_t type = GetType();
  if (type == ZYLCXWire::TypeNumber) {
    if (orientation) *orientation = 2;
    // An empty wire answers null for any rank, even 0, since this comes before the range test that
    // raises.
    if (Uses().empty()) return nullptr;
    if (rank < 1) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Wire"), 130);
    if (rank > GetNbCellUses()) return nullptr;
  } else if (type == ZYLCXLoop::TypeNumber) {
    if (orientation) *orientation = 2;
    if (rank < 1 || rank > GetNbCellUses()) return nullptr;
  } else if (rank < 1 || rank > GetNbCellUses()) {
    ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Domain"), 90);
  }
  const Use& use = Uses()[static_cast<size_t>(rank - 1)];
  // Callers that pass no orientation leave before the products below, so a wire use of unknown
  // orientation raises only when its orientation is asked for.
  if (!orientation) return use.cell;
  if (use.link.GetTypeBits() == ZYLCXLinkType::SubdBoundingEdge) {
    ZYLSubdBoundingEdge* bounding = use.link.GetSubdBoundingEdge();
    if (type == ZYLCXWire::TypeNumber) {
      const short a = bounding->GetOriVsEdgeDomain();
      const short b = bounding->GetOriVsClass();
      // With a = -1, b = 1 and a geometry orientation of -1, o is -1 and the result is 1. An
      // unknown a or b makes o 2 and raises, whereas an unknown geometry orientation just gives 2.
      const short o = (a == 2 || b == 2) ? short{2} : static_cast<short>(a * b);
      if (o != 1 && o != -1) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCX_SOURCE("Wire"), 144);
      const short geometry = use.cell->GetGeometryOrientation();
      *orientation = (geometry == 1 || geometry == -1) ? static_cast<short>(o * geometry) : short{2};
    } else {
      *orientation = bounding->GetSide(nullptr, 0);
    }
  } else if (use.link.GetTypeBits() == ZYLCXLinkType::Orientation) {
    *orientation = use.link.GetOrientation();
  } else {
    *orientation = 2;
  }
  return use.cell;
}

// For loops and wires the list is a cache refilled in place, so a returned reference or an element
// of it must not be kept across a change of the ring or of the reading direction.
const std::vector<ZYLCXDomain::Use>& ZYLCXDomain::Uses() const {
  if (GetLowDimension() != 1) return _uses;
  // A loop or a wire: its uses are its ring's, in the domain's order (a
  // loop may read the ring backward).
  const auto* domain = static_cast<const ZYLCXEdgeDomain*>(this);
  const bool backward = domain->ReadsBackward() != 0;
  // The direction is compared as well because it depends on the face's geometry orientation, which
  // can change without RingChanged being called on the domain.
  if (_ringChanged || backward != _readBackward) {
    _uses.clear();
    if (ZYLSubdBoundingEdge* const first = domain->GetFirstEdge()) {
      // For a ring A, B, C with first edge A, reading forward gives A, B, C. Reading backward
      // starts at the edge before A and gives C, B, A, so the first edge comes last.
      ZYLSubdBoundingEdge* const start = backward ? first->GetPreviousInEdgeDomain() : first;
      ZYLSubdBoundingEdge* use = start;
      do {
        // A gap of a hermetic domain is no cell of it.
        if (!dynamic_cast<ZYLSubdVirtualEdge*>(use)) _uses.push_back({use->GetClass(), ZYLCXLinkType(use)});
        use = backward ? use->GetPreviousInEdgeDomain() : use->GetNextInEdgeDomain();
      } while (use != start);
    }
    _ringChanged = false;
    _readBackward = backward;
  }
  return _uses;
}

// The const form refreshes the list first. Writing through this form is meant for domains that are
// not one-dimensional: in a loop or a wire the next rebuild from the ring would discard the
// change.
std::vector<ZYLCXDomain::Use>& ZYLCXDomain::Uses() {
  static_cast<const ZYLCXDomain*>(this)->Uses();
  return _uses;
}

namespace {

// domain as a loop, else null.
ZYLCXEdgeDomain* AsLoop(ZYLCXDomain* domain) {
  return domain->GetType() == ZYLCXLoop::TypeNumber ? static_cast<ZYLCXEdgeDomain*>(domain) : nullptr;
}

// The subdivision face of cell when it is a face, else null.
ZYLSubdFace* SubdFaceOf(ZYLCXTopology* cell) {
  auto* face = dynamic_cast<ZYLCXFace*>(cell);
  return face ? face->GetSubdFace() : nullptr;
}

}  // namespace

void ZYLCXDomain::AddOwningCell(ZYLCXTopology* cell, const ZYLCXLinkType& linkType) {
  ZYLCXLinkGeneration::Raise();
  // The owner is recorded before the loop's face is worked out, since UpdateOwningSubdFace reads
  // the owner list.
  _owners.Add(cell, linkType);
  if (ZYLCXEdgeDomain* loop = AsLoop(this)) loop->UpdateOwningSubdFace();
}

void ZYLCXDomain::DelOwningCell(ZYLCXTopology* cell, const ZYLCXLinkType& linkType) {
  ZYLCXLinkGeneration::Raise();
  _owners.Remove(cell, linkType);
  // Removing an owner can also give a face back: when two faces of the active body held the loop
  // the face was null, and with one owner left it is that owner's.
  if (ZYLCXEdgeDomain* loop = AsLoop(this)) loop->UpdateOwningSubdFace();
  if (GetType() == ZYLCXShell::TypeNumber) static_cast<ZYLCXShell*>(this)->LeaveFederator(cell);
}

void ZYLCXEdgeDomain::UpdateOwningSubdFace() {
  const ZYLCXUpwardDomain& owners = GetOwningCells();
  const int32_t n = owners.Size();
  if (n == 0) return SetFace(nullptr);
  // A sole owner is taken without comparing bodies, so an inactive loop still gets its face; the
  // active body matters from two owners on.
  if (n == 1) return SetFace(SubdFaceOf(owners[0]));
  ZYLSubdFace* face = nullptr;
  int32_t faces = 0;
  if (ZYLCXBody* body = GetActiveBody())
    for (int32_t i = 0; i < n; ++i)
      if (owners[i]->GetActiveBody() == body)
        if (ZYLSubdFace* found = SubdFaceOf(owners[i])) {
          face = found;
          ++faces;
        }
  SetFace(faces == 1 ? face : nullptr);
}

// The filter must stay the same as in GetUpwardLink, which callers index up to this count. A
// domain that bounds its body and has three owners, two of them active in that body, answers 3.
int32_t ZYLCXDomain::GetNumberOfUpwardLinks(int stopAtFirst) const {
  if (!GetActiveBody()) return 0;
  int32_t n = IsBodyBoundary() ? 1 : 0;
  for (int32_t i = 0; i < _owners.Size(); ++i)
    if (_owners[i]->GetActiveBody() == GetActiveBody()) {
      ++n;
      if (stopAtFirst && GetType() == ZYLCXLoop::TypeNumber) break;
    }
  return n;
}

int ZYLCXDomain::DOWNWARD(ZYLCXDOWN_DATA& scan) {
  // A non-zero answer from BeginLevel skips this domain and returns 0, so the scan goes on
  // elsewhere. A non-zero answer from Follow is passed up at once and EndLevel is not reached.
  if (scan.BeginLevel(this)) return 0;
  const bool edgeDomain = GetLowDimension() == 1;
  const int32_t n = GetNumberOfDownwardLinks();
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXLinkType link;
    ZYLCXTopology* child = GetDownwardLink(i, link);
    ZYLSubdBoundingEdge* use =
        link.GetTypeBits() == ZYLCXLinkType::SubdBoundingEdge ? link.GetSubdBoundingEdge() : nullptr;
    // A box reset goes to the uses' own boxes, not to the edges.
    if (edgeDomain && scan.GetScan() == ScanResetBox) {
      if (use) use->ResetBoundingBox();
      continue;
    }
    // A frozen domain's uses were frozen with it (PermanentFrozen).
    if (const int result = scan.Follow(this, child, link)) return result;
  }
  scan.EndLevel(this);
  return 0;
}

int ZYLCXDomain::UPWARD(ZYLCXUP_DATA& scan) {
  if (scan.BeginLevel(this)) return 0;
  // A loop climbs to its owning cells first to last; the other domains to
  // their cell, then their body.
  const bool loop = GetType() == ZYLCXLoop::TypeNumber;
  const int32_t n = GetNumberOfUpwardLinks();
  for (int32_t k = 0; k < n; ++k) {
    ZYLCXLinkType link;
    // The body has index 0 when the domain bounds it, so counting down visits it last: with n = 2,
    // k = 0 asks for index 1, the cell, and k = 1 for index 0, the body.
    ZYLCXTopology* parent = GetUpwardLink(loop ? k : n - 1 - k, link);
    if (const int result = scan.Follow(this, parent, link)) return result;
  }
  scan.EndLevel(this);
  return 0;
}

ZYLCXTopology* ZYLCXDomain::GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  int32_t at = index;
  // The body first (when the domain bounds it), then the owning cells.
  if (IsBodyBoundary() && GetActiveBody()) {
    if (at == 0) {
      linkType = ZYLCXLinkTypeNoAmbiguity;
      return GetActiveBody();
    }
    --at;
  }
  if (GetActiveBody())
    for (int32_t i = 0; i < _owners.Size(); ++i) {
      if (_owners[i]->GetActiveBody() != GetActiveBody()) continue;
      // The position is tested and then lowered, so owners of other bodies use up no index. With
      // at = 1 the first active owner is passed and the second returned.
      if (at-- == 0) return _owners.Access(i, linkType);
    }
  // Reached for an index below 0 or past the last link, and for any index when the domain has no
  // active body. The call must not return, as no value follows it.
  InvalidUpwardModelisation();
}

// The adding flag narrows only the locations of shells and loops to 1 and -1. On removal other
// locations are admitted too, so a link that SetLocation has changed since can still be dropped.
void ZYLCXDomain::CheckUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType, int adding) const {
  if (!upper) InvalidUpwardModelisation();
  const int type = linkType.GetTypeBits();
  if (type >= ZYLCXLinkType::Forbidden) ZYLCXLinkType::InvalidContext();
  const bool body = upper->CastToBody() != nullptr;
  const bool noAmbiguity = linkType == ZYLCXLinkTypeNoAmbiguity;
  bool admitted = false;
  // A kind without a case leaves admitted false and is refused, so a new domain kind needs a case
  // before it can be linked upward.
  switch (GetType()) {
    case ZYLCXLump::TypeNumber:
      admitted = body && noAmbiguity;
      break;
    case ZYLCXShell::TypeNumber:
      admitted = noAmbiguity ? body
                             : (type == ZYLCXLinkType::Location && upper->CastToCell(3) &&
                                (!adding || linkType.GetLocation() == 1 || linkType.GetLocation() == -1));
      break;
    case ZYLCXLoop::TypeNumber:
      admitted = type == ZYLCXLinkType::Location && upper->CastToCell(2) &&
                 (!adding || linkType.GetLocation() == 1 || linkType.GetLocation() == -1);
      break;
    case ZYLCXWire::TypeNumber:
      admitted = noAmbiguity && (body || upper->CastToCell(3));
      break;
    case ZYLCXVertexInVolume::TypeNumber:
      admitted = (noAmbiguity || linkType == ZYLCXLinkTypeLocationFull) && (body || upper->CastToCell(3));
      break;
    case ZYLCXVertexInFace::TypeNumber:
      admitted = (noAmbiguity || linkType == ZYLCXLinkTypeLocationFull) && upper->CastToCell(2);
      break;
    default:
      break;
  }
  if (!admitted) InvalidUpwardModelisation();
}

void ZYLCXDomain::AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  CheckUpwardLink(upper, linkType, 1);
  if (!upper->CastToBody()) return;  // an owning cell: recorded by AddOwningCell
  // The mark is a single flag and does not say which body it stands for. A second link is reported
  // as already done, and RemoveUpwardLink has to compare with the active body.
  if (IsBodyBoundary()) return ZYLCXLinkType::AlreadyDone(this, upper);
  SetBodyBoundary();
}

void ZYLCXDomain::RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  CheckUpwardLink(upper, linkType, 0);
  if (!upper->CastToBody()) return;
  // Only the link to the active body goes.
  if (!IsBodyBoundary() || upper != GetActiveBody()) return ZYLCXLinkType::AlreadyDone(this, upper);
  ResetBodyBoundary();
}

// The interface is made in the body of the concrete constructor, where the object already has its
// final class; in a base constructor virtual calls would still reach the base.
#define ZYLCX_DEFINE_DOMAIN(Cls, Base, Dim, Kind, Type, Code, Itf, Chunk)                                 \
  ZYLImplementClassNoCreate(Cls, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");     \
  Cls::Cls() : Base(Dim, Kind) { SetDomainInterface(ZYLCXMakeDomainInterface(this)); } \
  ZYLCGAMEM_DEFINE_POOL(Cls, Chunk)
// Expands once per row of the table in the header, which also drives the class declarations, so a
// row added there gets both.
ZYLCX_DOMAIN_CLASSES(ZYLCX_DEFINE_DOMAIN)
#undef ZYLCX_DEFINE_DOMAIN

ZYLTopLyingOnDiagnostic ZYLCXDomain::IsLyingOn(ZYLDomain* other) const {
  auto* cxOther = other ? dynamic_cast<ZYLCXDomain*>(other->GetImpl()) : nullptr;
  if (!cxOther) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Domain"), 400);
  const int32_t n = GetNbCellUses();
  const int32_t m = cxOther->GetNbCellUses();
  int32_t lying = 0;
  for (int32_t i = 1; i <= n; ++i) {
    ZYLCXCell* cell = GetCellImpl(i);
    for (int32_t j = 1; j <= m; ++j) {
      ZYLCXCell* under = cxOther->GetCellImpl(j);
      if (cell && under && cell->IsLyingOn(under->GetCellInterface())) {
        // The break counts each cell of this domain at most once, however many cells of the other
        // it lies on. That keeps lying within n, so equality with n means all of them.
        ++lying;
        break;
      }
    }
  }
  // Tested before the comparison with n: a domain without uses has lying and n both 0 and would
  // otherwise answer that all lie.
  if (lying == 0) return ZYLTopLyingOnNone;
  return lying == n ? ZYLTopLyingOnAll : ZYLTopLyingOnSome;
}

// A wire may hold a cached box too, but that is a box in space, not in surface parameters, and it
// is not answered here.
ZYLSubdBoundingBox* ZYLCXDomain::HasAlreadyBox() const {
  return GetType() == ZYLCXLoop::TypeNumber ? _cachedBox.get() : nullptr;
}

void ZYLCXDomain::Isolate() { ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCX_SOURCE("Domain"), 352); }

// The cache holds a space box for a wire and a parameter box for a loop. The domain owns the box
// returned, and it lasts until ResetCachedBox or SetCachedBox replaces it.
ZYLSubdBoundingBox* ZYLCXDomain::CalculateBoxOnSupport() {
  if (GetType() == ZYLCXWire::TypeNumber) {
    // A wire's box is the union of its edges' boxes in space.
    if (_cachedBox) return _cachedBox.get();
    ZYLMathBox box;
    auto* wire = static_cast<ZYLCXEdgeDomain*>(this);
    ZYLSubdBoundingEdge* const start = wire->GetFirstEdge();
    if (ZYLSubdBoundingEdge* use = start) do {
        ZYLCXCell* cell = use->RetrieveClass();
        // A use without a cell or without an interface adds nothing to the union.
        if (ZYLCell* edge = cell ? cell->GetCellInterface() : nullptr) {
          ZYLMathBox own;
          edge->GetBoundingBox(own);
          box.SetToUnion(own);
        }
        use = use->GetNextInEdgeDomain();
      } while (use && use != start);
    _cachedBox = std::make_unique<ZYLSubdBoundingBoxXYZ>(box);
    return _cachedBox.get();
  }
  if (GetType() != ZYLCXLoop::TypeNumber) ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCX_SOURCE("Domain"), 346);
  if (_cachedBox) return _cachedBox.get();
  auto* loop = static_cast<ZYLCXEdgeDomain*>(this);
  ZYLSurface* surface = loop->RetrieveSurface();
  ZYLSurLimits limits;
  bool first = true;
  ZYLSubdBoundingEdge* const start = loop->GetFirstEdge();
  if (ZYLSubdBoundingEdge* use = start) do {
      ZYLSubdBoundingBox* box = use->CalculateBoxOnSupport();
      ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
      // Raised before the cache is filled, so a failed computation leaves no partial box behind.
      if (!uv) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("Loop"), 600);
      ZYLSurParam low, high;
      uv->GetGeometricBox()->GetLow(low);
      uv->GetGeometricBox()->GetHigh(high);
      // The limits start as a single point, the low corner of the first use, so that no default
      // range enters the result. Uses spanning (0,0) to (2,1) and (1,-1) to (3,0) grow it to u
      // from 0 to 3 and v from -1 to 1.
      if (first) limits = ZYLSurLimits(low.GetParamU(), low.GetParamV(), low.GetParamU(), low.GetParamV());
      first = false;
      limits.AddInside(low);
      limits.AddInside(high);
      use = use->GetNextInEdgeDomain();
    } while (use != start);
  _cachedBox = std::make_unique<ZYLSubdBoundingBoxUV>(limits, surface);
  return _cachedBox.get();
}
