/*
 * Keeps the upward side of a topology graph: which body an object is active in, and how many
 * counted links from above hold it there. A body is the fixed node of a circular list through its
 * active members, and a member holds a reference on that body while it is listed. Activate walks
 * down to make the links under a body, Inactivate clears what is above and then drops the links to
 * the children, and AddedInto and RemovedFrom keep links, counts and references in step when one
 * object enters or leaves another. Queries such as IsInside or GetAllCells hand a scanner to Up or
 * Down, which walk the links. Broken list pointers or counts raise an error instead of being
 * repaired.
 */
#include "ZYLCXTopology.h"

#include <utility>
#include <vector>

#include "ZYLMetaClass.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLinkGeneration.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXScanner.h"
#include "ZYLCellHashTable.h"
#include "ZYLSubdQuietly.h"
#include "ZYLBody.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLMathError.h"
#include "ZYLTopologyErrors.h"

std::atomic<uint64_t> ZYLCXLinkGeneration::_count{1};

ZYLImplementClassNoCreate(ZYLCXTopology, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");

ZYLCXTopology::ZYLCXTopology(short dimension, short kind, ZYLCXBody* body) {
  // Kind and dimension share one word with the flags. Masking before the shift keeps a wide value,
  // such as a negative short turned unsigned, from spilling into neighbouring bits.
  _state = ((static_cast<uint32_t>(kind) & StateKindMask) << StateKindShift) |
           ((static_cast<uint32_t>(dimension) & StateDimensionMask) << StateDimensionShift);
  if (body) SetUpwardLinksComputedForBody(body);
}

ZYLCXTopology::~ZYLCXTopology() {
  // Leaving the circle cannot fail here: the ring pointers of an active
  // object are set while it is on its body's ring.
  if (_activeBody && _activeBody != this && _previous && _next) {
    // An object freed while its body still counts links to it (the copies
    // of a failed rebuild, discarded newest first) is no longer one of the
    // body's members with links.
    if (GetUpwardLinkCount() != 0 && _activeBody->_membersWithUpwardLinks > 0) {
      // The body's tally is corrected while _activeBody still names it; the call below clears that
      // pointer and gives up the reference on the body.
      --_activeBody->_membersWithUpwardLinks;
      SetUpwardLinkCount(0);
    }
    SetUpwardLinksComputedForBody(nullptr);
  }
}

// The common exit when ring, counts and active body disagree. It does not come back to its caller:
// GetUpwardLink below relies on that, having no value to return.
void ZYLCXTopology::InvalidUpwardModelisation() {
  ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("Activate"), 600);
}

void ZYLCXTopology::Unavailable(const char* operation) const {
  auto* error = new ZYLTopObjInternalError(ZYLTopErrUnavailable);
  const char* params[2] = {operation, IsA()};
  error->SetNLSParameters(2, params);
  ZYLTopRaise(error, ZYLCX_SOURCE("Unavailable"), 27);
}

// Gives back the former setting so that a caller can restore it. While the flag is set on a
// container, RemovedFrom leaves an object active there even when its last counted link goes.
int ZYLCXTopology::KeepActiveOnLastRemoveFrom(int flag) {
  const int previous = IsKeepActiveOnLastRemoveFrom();
  if (flag)
    _state |= StateKeepActive;
  else
    _state &= ~StateKeepActive;
  return previous;
}

// Ranks this object (K, D) against an asked pair (k, d). For a cell D is its own dimension; for a
// domain K acts as the level of what holds it and D as the level of what it is made of. DomainCase
// marks pairs whose levels overlap without one lying above the other.
int ZYLCXTopology::IsOfDimension(unsigned short k, unsigned short d) const {
  const unsigned short K = static_cast<unsigned short>(GetHighDimension());
  const unsigned short D = static_cast<unsigned short>(GetLowDimension());
  if (K == k && D == d) return Same;
  if (K == KindBody) return Higher;
  if (k == KindBody) return Lower;
  auto compare = [](unsigned short mine, unsigned short asked) {
    return mine > asked ? Higher : (mine < asked ? Lower : Same);
  };
  if (k == KindAny) return compare(D, d);
  // With DimensionLevel the asked k is a plain level: a cell answers with its dimension, a domain
  // with its kind.
  if (d == DimensionLevel) return compare(K == KindCell ? D : K, k);
  if (K != KindCell) {  // a domain
    // Domain against cell: with K = 3 and D = 1, a cell of dimension 1 gives Higher, one of
    // dimension 2 gives DomainCase (1 < 2 < 3), and one of dimension 3 gives Lower.
    if (k == KindCell) return D >= d ? Higher : (d < K ? DomainCase : Lower);
    // Domain against domain: (3, 1) asked about (2, 1) is not Lower since 3 > 1, and D = 1 is
    // below k = 2, so the answer is DomainCase; (3, 2) asked about (2, 1) gives Higher.
    return K <= d ? Lower : (D < k ? DomainCase : Higher);
  }
  // Equal dimensions have already returned Same above, so Higher here is strict.
  if (k == KindCell) return D < d ? Lower : Higher;
  // Cell against domain mirrors the case above: a cell of dimension 2 asked about (3, 1) gives
  // DomainCase, asked about (3, 2) it gives Lower.
  return D <= d ? Lower : (D < k ? DomainCase : Higher);
}

// This cast and those below go by the recorded kind and dimension, not by run-time type, so the
// values given to the constructor must match the real class.
ZYLCXBody* ZYLCXTopology::CastToBody() { return GetHighDimension() == KindBody ? static_cast<ZYLCXBody*>(this) : nullptr; }

// A dimension of -1 accepts a cell of whatever dimension; another value must match exactly or the
// result is null.
ZYLCXCell* ZYLCXTopology::CastToCell(short dimension) {
  if (GetHighDimension() != KindCell) return nullptr;
  if (dimension != -1 && dimension != GetLowDimension()) return nullptr;
  return static_cast<ZYLCXCell*>(this);
}

ZYLCXDomain* ZYLCXTopology::CastToDomain() {
  const short kind = GetHighDimension();
  return (kind != KindCell && kind != KindBody) ? static_cast<ZYLCXDomain*>(this) : nullptr;
}

namespace {

// This object as T when its kind and dimension are (kind, dimension).
template <class T>
T* ZYLCXTopologyCastTo(ZYLCXTopology* object, short kind, short dimension) {
  return object->GetHighDimension() == kind && object->GetLowDimension() == dimension ? static_cast<T*>(object)
                                                                                        : nullptr;
}

}  // namespace

// Accepts dimension 1 in either a face or a volume domain, so both loops and wires pass, unlike
// CastToLoop and CastToWire.
ZYLCXEdgeDomain* ZYLCXTopology::CastToEdgeDomain() {
  const short kind = GetHighDimension();
  return GetLowDimension() == 1 && (kind == KindFaceDomain || kind == KindVolumeDomain)
             ? static_cast<ZYLCXEdgeDomain*>(this)
             : nullptr;
}
ZYLCXVertex* ZYLCXTopology::CastToVertex() { return ZYLCXTopologyCastTo<ZYLCXVertex>(this, KindCell, 0); }
ZYLCXEdge* ZYLCXTopology::CastToEdge() { return ZYLCXTopologyCastTo<ZYLCXEdge>(this, KindCell, 1); }
ZYLCXFace* ZYLCXTopology::CastToFace() { return ZYLCXTopologyCastTo<ZYLCXFace>(this, KindCell, 2); }
ZYLCXVolume* ZYLCXTopology::CastToVolume() { return ZYLCXTopologyCastTo<ZYLCXVolume>(this, KindCell, 3); }
ZYLCXVertexInFace* ZYLCXTopology::CastToVertexInFace() {
  return ZYLCXTopologyCastTo<ZYLCXVertexInFace>(this, KindFaceDomain, 0);
}
ZYLCXLoop* ZYLCXTopology::CastToLoop() { return ZYLCXTopologyCastTo<ZYLCXLoop>(this, KindFaceDomain, 1); }
ZYLCXVertexInVolume* ZYLCXTopology::CastToVertexInVolume() {
  return ZYLCXTopologyCastTo<ZYLCXVertexInVolume>(this, KindVolumeDomain, 0);
}
ZYLCXWire* ZYLCXTopology::CastToWire() { return ZYLCXTopologyCastTo<ZYLCXWire>(this, KindVolumeDomain, 1); }
ZYLCXShell* ZYLCXTopology::CastToShell() { return ZYLCXTopologyCastTo<ZYLCXShell>(this, KindVolumeDomain, 2); }
ZYLCXLump* ZYLCXTopology::CastToLump() { return ZYLCXTopologyCastTo<ZYLCXLump>(this, KindVolumeDomain, 3); }

// An inactive or null other changes nothing: this object is not inactivated to match it.
void ZYLCXTopology::PropagateActivateWith(ZYLCXTopology* other) {
  if (other && other->_activeBody) Activate(other->_activeBody, 1);
}

// Moves this object from its present body's ring to the given one, null meaning to none. It
// touches neither links nor link counts, so callers must bring those in order themselves. A body
// is not put on a ring; it just records its active body.
void ZYLCXTopology::SetUpwardLinksComputedForBody(ZYLCXBody* body) {
  if (body == _activeBody) return;
  ZYLCXLinkGeneration::Raise();
  const bool isBody = GetHighDimension() == KindBody;
  if (!isBody && _activeBody) {
    // A listed member has at least the body beside it, so a null neighbour or one equal to itself
    // means a damaged ring.
    if (!_previous || !_next || _previous == this || _next == this) InvalidUpwardModelisation();
    ZYLCXBody* old = _activeBody;
    // The shared cursor moves on to the following member, so that it does not stay on an object
    // that has left the ring.
    if (ZYLCXBody::_NextToInactivate == this) ZYLCXBody::_NextToInactivate = _next;
    _previous->_next = _next;
    _next->_previous = _previous;
    _previous = _next = nullptr;
    --old->_circleCount;
    _activeBody = nullptr;
    // Released last, through the saved pointer: this may be the body's last reference, and the
    // ring and the count must be settled before that.
    old->KRNRelease(1);
  }
  if (!isBody && body) {
    if (_previous || _next) InvalidUpwardModelisation();
    // The body's _previous is the last member, or the body itself on an empty ring. With A listed,
    // adding B gives body, A, B and back to body; on an empty ring the same four assignments make
    // the body and the object each other's neighbours.
    ZYLCXTopology* last = body->_previous;
    if (!last) InvalidUpwardModelisation();
    _previous = last;
    _next = body;
    last->_next = this;
    body->_previous = this;
    ++body->_circleCount;
    // One reference for a listed member, given back by the KRNRelease above when it leaves.
    body->KRNAddRef(1);
  }
  _activeBody = body;
}

// Brings this object and what lies below it under the body. A null body means Inactivate, and a
// body asked to join another one hands over its domains instead of itself.
void ZYLCXTopology::Activate(ZYLCXBody* body, int check) {
  if (!body) {
    Inactivate(check);
    return;
  }
  if (body == _activeBody) return;
  if (GetHighDimension() == KindBody && body != this) {
    static_cast<ZYLCXBody*>(this)->ActivateDomainsInAnotherBody(body);
    return;
  }
  if (check) ZYLCXTopology::CheckActivation();
  // Leaving first makes the parents in the old body drop their counted links; a count carried into
  // the new body would belong to links that are not there.
  if (_activeBody) Inactivate(check);
  if (GetNumberOfDownwardLinks(1) > 0) {
    // Whatever below is active elsewhere leaves that body first; then the
    // links are made under body, every path once.
    const auto inactivation = ZYLCXMakeScanner<ZYLCXScanInactivation>(body, check);
    Down(ScanAll, ActionStatistics, inactivation.get(), nullptr);
    Down(ScanAllPaths, ActionMakeUpwardLinks, nullptr, body);
  } else {
    // Nothing below means no walk to do the listing, so the object joins the ring directly.
    SetUpwardLinksComputedForBody(body);
  }
  // After a walk this object's own membership is a result of the links made, so it is checked
  // rather than assumed.
  if (_activeBody != body) InvalidUpwardModelisation();
  if (check) ZYLCXTopology::CheckActivation();
}

void ZYLCXTopology::Inactivate(int check) {
  if (!_activeBody) return;
  if (check) ZYLCXTopology::CheckActivation();
  if (GetNumberOfUpwardLinks(1) != 0) {
    // Everything above that is active goes first.
    const auto above = ZYLCXMakeScanner<ZYLCXScanInactivation>(nullptr, check);
    Up(ScanOneLevel, ActionStatistics, above.get(), nullptr);
  }
  // Inactivating the parents should have taken back their counted links. A count still above zero
  // means that links and counts disagree, and leaving now would strand them.
  if (GetUpwardLinkCount() != 0) InvalidUpwardModelisation();
  // The direct children lose their link to this object and stay active
  // (a body's KeepUpwardLinksInsideBoundaries drops those left unused).
  if (GetNumberOfDownwardLinks(1) > 0)
    Down(ScanOneLevel, ActionRemoveUpwardLinks, nullptr, nullptr);
  else
    SetUpwardLinksComputedForBody(nullptr);
  if (check) ZYLCXTopology::CheckActivation();
}

// The edge and vertex versions call this one before their own subdivision cleaning, so the object
// is out of its body by the time its occurrences are deleted.
void ZYLCXTopology::ReleaseBeforeFree(int round) {
  // Before anything of the object goes: its links stay whole meanwhile.
  if (round == 0 && _activeBody && GetHighDimension() != KindBody) ZYLSubdQuietly([this] { Inactivate(0); });
}

// Used when the last counted link has gone. An object still held from above, an inactive one or a
// body is left as it is; otherwise its links to the children go, with a scanner that takes the
// inactivation further down.
void ZYLCXTopology::NoUpwardLinksDepthInactivate(int check) {
  if (GetUpwardLinkCount() != 0 || !_activeBody || GetHighDimension() == KindBody) return;
  if (check) ZYLCXTopology::CheckActivation();
  if (GetNumberOfDownwardLinks(1) > 0) {
    const auto depth = ZYLCXMakeScanner<ZYLCXScanNoUpwardLinksDepthInactivate>();
    Down(ScanOneLevel, ActionRemoveUpwardLinks, depth.get(), nullptr);
  } else {
    SetUpwardLinksComputedForBody(nullptr);
  }
  if (check) ZYLCXTopology::CheckActivation();
}

// Not a pure query: a body not yet active is activated first, which can make this object active
// too. That is why _activeBody is compared afterwards. Membership alone is not enough, since an
// object can be on the ring without a path up to the body.
ZYLCXBody* ZYLCXTopology::HasUpwardPathToBody(ZYLCXBody* body) {
  if (!body) return nullptr;
  if (!body->GetActiveBody()) body->Activate(body, 1);
  if (_activeBody != body) return nullptr;
  if (this == body) return body;
  const auto path = ZYLCXMakeScanner<ZYLCXScanner>();
  return Up(ScanPath, ActionPlain, path.get(), body) > 0 ? body : nullptr;
}

// Classes that report upward links must override this; reaching it means a count was given without
// links behind it.
ZYLCXTopology* ZYLCXTopology::GetUpwardLink(int32_t, ZYLCXLinkType&) const { InvalidUpwardModelisation(); }

// A nonzero BeginLevel skips what is below this object but returns 0, so the walk goes on with its
// siblings. A nonzero Follow ends the whole walk: the value passes up through the callers, and
// EndLevel is not called on the way.
int ZYLCXTopology::DOWNWARD(ZYLCXDOWN_DATA& scan) {
  if (scan.BeginLevel(this)) return 0;
  const int32_t n = GetNumberOfDownwardLinks();
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXLinkType link;
    ZYLCXTopology* child = GetDownwardLink(i, link);
    if (const int result = scan.Follow(this, child, link)) return result;
  }
  scan.EndLevel(this);
  return 0;
}

int ZYLCXTopology::UPWARD(ZYLCXUP_DATA& scan) {
  if (scan.BeginLevel(this)) return 0;
  const int32_t n = GetNumberOfUpwardLinks();
  // Goes from the last link to the first because following a link may remove it, as in Inactivate:
  // with three links, removing number 2 leaves 0 and 1 in their places.
  for (int32_t i = n - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    ZYLCXTopology* parent = GetUpwardLink(i, link);
    if (const int result = scan.Follow(this, parent, link)) return result;
  }
  scan.EndLevel(this);
  return 0;
}

// Activates the body, not this object: the result is 1 if that activation, or an earlier one, has
// brought the object under the body.
int ZYLCXTopology::MakeUpwardLinksUnderBody(ZYLCXBody* body) {
  if (!body) {
    ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 272);
    return 0;
  }
  if (!body->GetActiveBody()) body->Activate(body, 1);
  return _activeBody == body ? 1 : 0;
}

// An empty ring is the body pointing at itself, which spares insertion a separate case. It must
// run before a member joins, and a second run is refused since it would cut off the members.
void ZYLCXTopology::InitializeUpwardCircle() {
  if (GetHighDimension() != KindBody || _previous || _next) InvalidUpwardModelisation();
  _previous = _next = this;
}

// Called on the body when a member's count goes from 0 to 1. It tallies members, not links: an
// object with three links in the body adds one.
void ZYLCXTopology::InsertFirstUpwardLink(ZYLCXTopology*) {
  if (GetHighDimension() != KindBody) InvalidUpwardModelisation();
  ++static_cast<ZYLCXBody*>(this)->_membersWithUpwardLinks;
}

void ZYLCXTopology::RemoveLastUpwardLink(ZYLCXTopology*) {
  if (GetHighDimension() != KindBody) InvalidUpwardModelisation();
  auto* self = static_cast<ZYLCXBody*>(this);
  if (self->_membersWithUpwardLinks <= 0) InvalidUpwardModelisation();
  --self->_membersWithUpwardLinks;
}

// The base class keeps no upward links, so both calls raise with the operation's name; classes
// that can be held from above override them.
void ZYLCXTopology::AddUpwardLink(ZYLCXTopology*, const ZYLCXLinkType&) { Unavailable("AddUpwardLink"); }
void ZYLCXTopology::RemoveUpwardLink(ZYLCXTopology*, const ZYLCXLinkType&) { Unavailable("RemoveUpwardLink"); }

// Records that the container now uses this object. In an inactive container just the ownership,
// usage and reference are noted; the upward links are made later, when Activate walks down from
// above.
uint32_t ZYLCXTopology::AddedInto(ZYLCXTopology* container, const ZYLCXLinkType& linkType) {
  if (!container) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("Build"), 40);
  if (IsDeleted()) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Build"), 42);
  // A frozen container refuses before anything changes.
  if (container->IsFrozen()) ZYLCX_FREEZE::Error(container, "AddedInto", 0);
  const int containerDim = container->GetHighDimension() == KindCell ? container->GetLowDimension() : 0;
  // The container and what contains it up to a box not computed yet.
  if ((container->_activeBody && containerDim >= 2) || container->GetHighDimension() >= 2)
    container->Up(ScanResetBox, ActionPlain, nullptr, nullptr);
  if (ZYLCXBody* body = container->_activeBody) {
    if (_activeBody != body) {
      // A link recorded outside the container's body goes before the
      // object joins that body.
      RemoveUpwardLink(container, linkType);
      // Must come before the link is added: joining the ring needs the object off its former one,
      // and the count below belongs to this body.
      Activate(body, 0);
    }
    if (_activeBody != body) InvalidUpwardModelisation();
    AddUpwardLink(container, linkType);
    SetUpwardLinkCount(GetUpwardLinkCount() + 1);
    // Only the step from 0 to 1 tells the body; a second link raises the object's count to 2 and
    // leaves the body's tally alone.
    if (GetUpwardLinkCount() == 1) body->InsertFirstUpwardLink(this);
  }
  // A domain records its owner when a cell takes it, not when a body does. An edge counts its uses
  // instead.
  if (ZYLCXDomain* domain = CastToDomain()) {
    if (container->CastToCell()) domain->AddOwningCell(container, linkType);
  } else if (ZYLCXCell* edge = CastToCell(1)) {
    static_cast<ZYLCXEdge*>(edge)->AddTopologyUsage();
  }
  const uint32_t count = AddReference(static_cast<ZYLKRNObject*>(container));
  ZYLCXTopology::CheckActivation();
  return count;
}

// Undoes AddedInto for one link. A container already deleted is not asked whether it is frozen, so
// that its contents can still be let go.
uint32_t ZYLCXTopology::RemovedFrom(ZYLCXTopology* container, const ZYLCXLinkType& linkType, int removingDependencies) {
  if (!container) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("Build"), 159);
  // A deleted object is let go of only while its container removes it.
  if (!MayBeLetGo())
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Build"), 161);
  if (!container->IsDeleted() && container->IsFrozen()) ZYLCX_FREEZE::Error(container, "RemovedFrom", 0);
  ZYLCXBody* body = container->_activeBody;
  const bool containerRemoval = ZYLKRNContainer::RemovingStatus() != 0;
  // While objects are being removed in bulk, the boxes above are not reset.
  const bool removing = containerRemoval || ZYLKRNCleanNewerUnused() != 0;
  if (ZYLCXDomain* domain = CastToDomain()) {
    if (container->CastToCell()) domain->DelOwningCell(container, linkType);
  } else if (ZYLCXCell* edge = CastToCell(1)) {
    static_cast<ZYLCXEdge*>(edge)->RemoveTopologyUsage();
  }
  const int containerDim = container->GetHighDimension() == KindCell ? container->GetLowDimension() : 0;
  if (body && !removing && !container->IsDeleted() && (containerDim >= 2 || container->GetHighDimension() >= 2))
    container->Up(ScanResetBox, ActionPlain, nullptr, nullptr);
  if (body) {
    // Being outside the container's body is tolerated only during a container removal, where
    // members may already have left it.
    if (_activeBody != body && !containerRemoval) InvalidUpwardModelisation();
    RemoveUpwardLink(container, linkType);
    // An object that a container removal left outside the container's
    // body has no count for this link: only the link goes.
    if (_activeBody == body) {
      if (GetUpwardLinkCount() == 0) InvalidUpwardModelisation();
      SetUpwardLinkCount(GetUpwardLinkCount() - 1);
      // With two counted links the first removal leaves 1 and the object stays active; the second
      // reaches 0, strikes it from the body's tally and, unless the container keeps it active,
      // takes it off the ring.
      if (GetUpwardLinkCount() == 0) {
        body->RemoveLastUpwardLink(this);
        if (!container->IsKeepActiveOnLastRemoveFrom()) NoUpwardLinksDepthInactivate(0);
      }
    }
  }
  // The reference goes after links, counts and usage, since this may be the last one and the steps
  // above still work on the object.
  uint32_t count;
  if ((GetUseCount() == 1 && container->IsATypeOf(ZYLCXVertexInVolume::TypeCode)) || removingDependencies)
    count = RemoveReference(static_cast<ZYLKRNObject*>(container));
  else
    count = ReleaseReference(static_cast<ZYLKRNObject*>(container));
  ZYLCXTopology::CheckActivation();
  return count;
}

// Takes (mode 1) or gives back (mode 0) a reference with no owner named, so the caller must pair
// the two. Other modes change nothing and return 0xFFFFFFFF.
uint32_t ZYLCXTopology::RestrictivedTemporaryLock(int mode, int remove) {
  if (mode == 1) return AddReference(static_cast<ZYLKRNObject*>(nullptr));
  if (mode == 0)
    return remove ? RemoveReference(static_cast<ZYLKRNObject*>(nullptr))
                  : ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  return 0xFFFFFFFFu;
}

// The reference is put on the geometry with this object as its owner, and the count returned is
// the geometry's.
uint32_t ZYLCXTopology::AttachSupport(ZYLGeometry* geometry) {
  if (IsDeleted()) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Build"), 280);
  ZYLKRNObject* support = ZYLKRNObject::FromInterface(geometry);
  if (!support || support->IsDeleted()) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Build"), 297);
  // A frozen object refuses before the support is touched.
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "AttachSupport", 0);
  return support->AddReference(static_cast<ZYLKRNObject*>(this));
}

uint32_t ZYLCXTopology::DetachSupport(ZYLGeometry* geometry) {
  // Unlike attaching, detaching is open to a deleted object, even a frozen one, so that it can let
  // go of its support.
  if (!IsDeleted() && IsFrozen()) ZYLCX_FREEZE::Error(this, "DetachSupport", 0);
  ZYLKRNObject* support = ZYLKRNObject::FromInterface(geometry);
  if (!support || support->IsDeleted()) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Build"), 323);
  return support->RemoveReference(static_cast<ZYLKRNObject*>(this));
}

ZYLBody* ZYLCXTopology::HasUpwardLinksInContextOfBodies(const ZYLListPtrZYLBody& bodies) const {
  // Needed beyond speed: a listed body whose implementation is not a ZYLCXBody casts to null,
  // which would match a null _activeBody.
  if (!_activeBody) return nullptr;
  for (int i = 1; i <= bodies.Size(); ++i) {
    ZYLBody* body = bodies[i];
    if (body && dynamic_cast<ZYLCXBody*>(body->GetImpl()) == _activeBody) return body;
  }
  return nullptr;
}

int ZYLCXTopology::NeedToResetCachedBox() {
  switch (GetCachedBoxStatus()) {
    case ZYLCXCachedBoxReset:
      return 0;
    case ZYLCXCachedBoxComputed:
      ResetCachedBox();
      return 1;
    default:
      return 1;
  }
}

// Links the domains in a closed chain, skipping empty places: domains A, null, B give A to B and B
// back to A, and a single domain points to itself. An object already marked is passed over.
void ZYLCXTopology::ComputePersistentLinksForStream() {
  if (GetCheckMark()) return;
  if (const ZYLCXLocatedDomains* domains = GetDomains()) {
    ZYLCXDomain* first = nullptr;
    ZYLCXDomain* previous = nullptr;
    for (int32_t i = 0; i < domains->Size(); ++i) {
      ZYLCXDomain* domain = (*domains)[i];
      if (!domain) continue;
      if (previous) previous->SetNextDomain(domain);
      if (!first) first = domain;
      previous = domain;
    }
    if (previous) previous->SetNextDomain(first);
  }
  ZYLKRNObject::ComputePersistentLinksForStream();
}

void ZYLCXTopology::GetAllCells(ZYLListPtrZYLCell& cells, short dimension) {
  // Emptied before the tests, so a refused request gives an empty list and not the caller's old
  // content.
  cells.RemoveAll();
  if (dimension != -1 && IsOfDimension(0, static_cast<unsigned short>(dimension)) != Higher) return;
  if (GetNumberOfDownwardLinks(1) == 0) return;
  const auto collect = ZYLCXMakeScanner<ZYLCXScanGetAllCells>(dimension, &cells);
  if (dimension > 0)
    Down(ScanAll, ActionStatistics, collect.get(), short{KindCell}, dimension, 0);
  else
    Down(ScanAll, ActionStatistics, collect.get(), nullptr);
}

ZYLCellHashTable* ZYLCXTopology::GetAllCells(short dimension) {
  // Just Higher passes: a face asked for dimension 2 compares as Same and gets an empty table,
  // asked for dimension 1 it is searched.
  const bool allowed = (dimension == -1 || IsOfDimension(KindCell, static_cast<unsigned short>(dimension)) == Higher) &&
                       GetNumberOfDownwardLinks(1) != 0;
  ZYLCellHashTable* table = nullptr;
  if (allowed) {
    const auto collect = ZYLCXMakeScanner<ZYLCXScanGetAllCells>(dimension, nullptr, &table);
    if (dimension > 0)
      Down(ScanAll, ActionStatistics, collect.get(), short{KindCell}, dimension, 0);
    else
      Down(ScanAll, ActionStatistics, collect.get(), nullptr);
  }
  // No walk, or a walk that left the table unset, still ends in an empty table, so the result is
  // not null. Nothing here keeps hold of it; it passes to the caller.
  if (!table) table = new ZYLCellHashTable(&ZYLCellHashTable::HashKeyFunction, &ZYLCellHashTable::CompareFunction, 1);
  return table;
}

unsigned char ZYLCXTopology::IsInside(ZYLBody* body) {
  auto* cxBody = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  if (!cxBody || cxBody == this) return 0;
  // An active body has upward links to climb. Otherwise the search goes down from the body, which
  // avoids the activation that HasUpwardPathToBody would cause. A body is not inside itself.
  if (cxBody->GetActiveBody()) return HasUpwardPathToBody(cxBody) ? 1 : 0;
  const auto path = ZYLCXMakeScanner<ZYLCXScanner>();
  return cxBody->Down(ScanPath, ActionPlain, path.get(), this) > 0 ? 1 : 0;
}

// The order matters: a body sorts out its upward links before the freeze, as a frozen container
// refuses removals.
void ZYLCXTopology::Completed(unsigned char status, const char* name) {
  if (ZYLCXBody* body = CastToBody()) body->KeepUpwardLinksInsideBoundaries();
  if (status == 1) FreezeBelow();
  ZYLKRNObject::Completed(status, name);
}

void ZYLCXTopology::FreezeBelow() { Down(ScanFreeze, ActionPlain, nullptr, nullptr); }

// Makes the surviving users of a deleted object drop it during a container removal. Outside that
// case it just raises the link generation.
void ZYLCXTopology::LeaveUsers() {
  ZYLCXLinkGeneration::Raise();
  if (!IsDeleted() || !ZYLKRNContainer::RemovingStatus()) return;
  // Copied before anything is removed, as the removals below change the upward links being read.
  // There is one entry for each link, so a cell used twice by a loop is removed from it twice.
  std::vector<std::pair<ZYLCXTopology*, ZYLCXLinkType>> users;
  for (int32_t i = GetNumberOfUpwardLinks() - 1; i >= 0; --i) {
    ZYLCXLinkType type;
    if (ZYLCXTopology* user = GetUpwardLink(i, type)) users.emplace_back(user, type);
  }
  ZYLCXDomain* domain = CastToDomain();
  ZYLCXCell* cell = CastToCell();
  for (const auto& [user, type] : users) {
    if (user->IsDeleted()) continue;
    if (ZYLCXBody* body = user->CastToBody()) {
      if (domain) body->RemoveDomainImpl(domain);
    } else if (ZYLCXCell* owner = user->CastToCell()) {
      if (domain)
        owner->RemoveDomainImpl(domain);
      else if (cell) {
        // 2 stands for a link without a side. For an edge, side 1 has the start checked below, -1
        // the end, and 2 both.
        const short side = type.GetTypeBits() == ZYLCXLinkType::Side ? type.GetSide() : short{2};
        owner->RemoveBoundingCellImpl(cell, side);
        // An edge keeps no point at an end without vertex.
        if (auto* edge = dynamic_cast<ZYLCXEdge*>(owner)) {
          if (side != -1 && !edge->GetStartVertex()) edge->SetStartPointOnEdgeCurve(nullptr, 0, 0);
          if (side != 1 && !edge->GetEndVertex()) edge->SetEndPointOnEdgeCurve(nullptr, 0, 0);
        }
      }
    } else if (ZYLCXDomain* using_ = user->CastToDomain()) {
      // One use a link.
      if (cell) using_->RemoveCellImpl(cell);
    }
  }
}

// A live object may be let go at any time, a deleted one only during a container removal, which is
// when LeaveUsers makes its users drop it and RemovedFrom has to accept that.
int ZYLCXTopology::MayBeLetGo() const { return (!IsDeleted() || ZYLKRNContainer::RemovingStatus()) ? 1 : 0; }
