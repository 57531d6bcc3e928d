/*
 * Keeps a body's domain list and the ring of objects active in it. The ring starts and ends at the
 * body itself; two counters record its length and how many members have upward links, and code
 * that changes the ring must keep both exact, since a mismatch raises InvalidUpwardModelisation.
 * Activation joins objects to the ring, a sweep drops the unlinked ones, and a whole ring can be
 * spliced into another body's. A process-wide set of live bodies lets the activation check visit
 * their rings. Adding or removing a domain raises the link generation and the box flag, so that
 * stale indexes and boxes are not reused.
 */
#include "ZYLCXBody.h"
#include "ZYLMetaClass.h"

#include <set>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCXShell.h"
#include "ZYLCheckAuthorization.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNDebug.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLMathError.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXBody, ZYLCXTopology, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXBody, 50)

ZYLCXTopology* ZYLCXBody::_NextToInactivate = nullptr;

namespace {

// The live bodies, for the activation check. Never destroyed: a body may
// die at process exit after it (its container held by a static object).
std::set<const ZYLCXBody*>& LiveBodies() {
  static auto* bodies = new std::set<const ZYLCXBody*>();
  return *bodies;
}

// The engine's current factory is the body's for the scope's life, the
// previous one (or none) again however the scope ends.
class ZYLCXBodyFactoryScope {
 public:
  // The initializer list runs before the constructor's body, so the previous factory is saved
  // before it is replaced; null stands for no factory set.
  explicit ZYLCXBodyFactoryScope(const ZYLCXBody& body) : _saved(IsFactorySet() ? GetFactory() : nullptr) {
    ZYLBody* itf = body.GetBodyInterface();
    SetFactory(itf ? itf->GetFactory() : nullptr);
  }
  ~ZYLCXBodyFactoryScope() { SetFactory(_saved); }
  ZYLCXBodyFactoryScope(const ZYLCXBodyFactoryScope&) = delete;
  ZYLCXBodyFactoryScope& operator=(const ZYLCXBodyFactoryScope&) = delete;

 private:
  ZYLGeoFactory* _saved;
};

// Room for the vertices where a body's wires meet, grown on demand.
constexpr int32_t ZYLCXBodyWireVerticesCapacity = 5;

}  // namespace

ZYLCXBody::ZYLCXBody() : ZYLCXTopology(0, KindBody), _domains(nullptr) {
  _domains.SetOwner(this);
  InitializeUpwardCircle();
  SetUpwardLinksComputedForBody(this);
  _interface = ZYLCXMakeBodyInterface(this);
  SetInterface(_interface.get());
  _boxToRecompute = 1;
  GetSubdDebug();
  // Last, because an exception thrown earlier skips the destructor and would leave a dead body in
  // the set.
  LiveBodies().insert(this);
}

ZYLCXBody::~ZYLCXBody() {
  LiveBodies().erase(this);
  // No exemption of the check-up outlives the body.
  while (ZYLCheckAuthorization::EraseBody(_interface.get()) >= 0) {
  }
  // The members still on the circle forget the body without touching it.
  ZYLCXTopology* member = GetNextInCircle();
  while (member && member != this) {
    ZYLCXTopology* next = member->GetNextInCircle();
    if (_NextToInactivate == member) _NextToInactivate = nullptr;
    member->DropFromDyingBody();
    member = next;
  }
  DropFromDyingBody();
}

ZYLBaseUnknown* ZYLCXBody::CreationKRN() {
  ZYLCXBody* body = new ZYLCXBody();
  return body ? body->GetInterface() : nullptr;
}

ZYLBody* ZYLCXBody::GetBodyInterface() const { return _interface.get(); }

namespace {

// Null both for a null domain and for one whose implementation is not a ZYLCXDomain, so AddDomain
// and RemoveDomain raise on either.
ZYLCXDomain* DomainBehind(ZYLDomain* domain) {
  return domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
}

}  // namespace

void ZYLCXBody::AddDomain(ZYLDomain* domain) {
  ZYLCXDomain* impl = DomainBehind(domain);
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Body"), 173);
  AddDomainImpl(impl);
}

void ZYLCXBody::RemoveDomain(ZYLDomain* domain) {
  ZYLCXDomain* impl = DomainBehind(domain);
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Body"), 187);
  RemoveDomainImpl(impl);
}

void ZYLCXBody::AddDomainImpl(ZYLCXDomain* domain) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Body"), 203);
  // Indexed by a domain pointer, the list answers its position, negative when absent; indexed by
  // an integer, it answers the domain.
  if (_domains[domain] >= 0) return;  // already held: nothing changes
  // Asked after the duplicate test, so adding a domain already held is accepted even on a frozen
  // body.
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "BodyAddDomain", 0);
  // Indexes of a body's cells are stamped with the link generation.
  ZYLCXLinkGeneration::Raise();
  _domains.Add(domain, domain->GetLocation(), 0);  // not held: checked above
  _boxToRecompute = 1;
}

void ZYLCXBody::RemoveDomainImpl(ZYLCXDomain* domain) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Body"), 229);
  if (_domains[domain] < 0) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "BodyRemoveDomain", 0);
  ZYLCXLinkGeneration::Raise();
  _domains.Remove(domain);
  // An emptied body gets the same mark as a newly constructed one, there being no domain left to
  // compute links for.
  if (_domains.Size() == 0) SetUpwardLinksComputedForBody(this);
  _boxToRecompute = 1;
}

ZYLCXDomain* ZYLCXBody::GetDomainImpl(int32_t index) const {
  // Callers count from 1 and the list from 0: with three domains, index 3 reads entry 2, while 0
  // and 4 raise.
  if (index < 1 || index > _domains.Size()) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Body"), 270);
  return _domains[index - 1];
}

ZYLDomain* ZYLCXBody::GetDomain(int32_t index) const { return GetDomainImpl(index)->GetDomainInterface(); }

ZYLCXTopology* ZYLCXBody::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  ZYLCXDomain* domain = nullptr;
  short location = 0;
  _domains.Access(index, domain, location);
  linkType = ZYLCXLinkTypeNoAmbiguity;
  return domain;
}

void ZYLCXBody::ApplyTransformation(const ZYLMathTransformation&) {
  ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCX_SOURCE("Body"), 161);
}

void ZYLCXBody::GetBoundingBox(ZYLMathBox& box) const {
  // Built once, then kept until a change below resets it (an upward
  // box-reset scan reaching the body, a domain added or removed, a move).
  if (_boxToRecompute) {
    // The flag is lowered only after the box is built, so an exception here leaves the next call
    // to build it again.
    _domains.GetBoundingBox(_box);
    _boxToRecompute = 0;
  }
  box = _box;
}

unsigned char ZYLCXBody::CheckSelfIntersection(ZYLListPtrZYLCell* faces, unsigned char stopAtFirst) {
  ZYLCXBodyFactoryScope scope(*this);
  unsigned char met = 0;
  for (int32_t d = 1; d <= GetNbDomains(); ++d) {
    ZYLCXDomain* domain = GetDomainImpl(d);
    if (ZYLCXLump* lump = domain ? domain->CastToLump() : nullptr) {
      for (int32_t v = 1; v <= lump->GetNbCellUses(); ++v) {
        ZYLCXVolume* volume = lump->GetCell(v) ? lump->GetCell(v)->CastToVolume() : nullptr;
        if (!volume || volume->CheckSelfIntersection(faces, stopAtFirst) != 1) continue;
        met = 1;
        if (stopAtFirst == 1) return met;
      }
    } else if (ZYLCXShell* shell = domain ? domain->CastToShell() : nullptr) {
      if (shell->CheckSelfIntersection(faces, stopAtFirst) != ZYLSubdTrue) continue;
      met = 1;
      if (stopAtFirst == 1) return met;
    }
  }
  return met;
}

unsigned char ZYLCXBody::CheckWiresIntersection(ZYLSurface* surface) {
  ZYLCXBodyFactoryScope scope(*this);
  ZYLSubdArrayCXVertexP met(ZYLCXBodyWireVerticesCapacity);
  unsigned char result = 0;
  const int32_t count = GetNbDomains();
  const auto wireAt = [this](int32_t index) {
    ZYLCXDomain* domain = GetDomainImpl(index);
    return domain ? domain->CastToWire() : nullptr;
  };
  for (int32_t i = 1; i <= count; ++i) {
    ZYLCXWire* wire = wireAt(i);
    if (!wire) continue;
    if (wire->CheckWireSelfIntersection(surface)) result = 1;
    // Starting at i + 1 takes each pair once: wires 1, 2 and 3 give 1-2, 1-3 and 2-3.
    for (int32_t j = i + 1; j <= count; ++j)
      if (ZYLCXWire* other = wireAt(j))
        if (wire->CheckIntersection(other, surface, &met)) result = 1;
  }
  // The decompositions are tested after the last pair, once met holds the vertices gathered from
  // all the wires.
  const ZYLSubdArrayCXVertexP& vertices = met;
  for (int32_t k = 0; k < vertices.GetCount(); ++k)
    if (!vertices[k]->CheckWireDecomposition()) result = 1;
  return result;
}

void ZYLCXBody::KeepUpwardLinksInsideBoundaries() {
  if (GetActiveBody()) {
    // Members without upward links: a ring of 7 with 5 linked leaves 2 to drop, and 0 skips the
    // walk.
    const int32_t unused = _circleCount - _membersWithUpwardLinks;
    if (unused < 0) InvalidUpwardModelisation();
    if (unused != 0) {
      ZYLCXTopology* member = GetNextInCircle();
      while (member && member != this) {
        if (member->GetUpwardLinkCount() == 0) {
          // Inactivating a member can take others below it off the ring, so a next pointer saved
          // here could go stale. The shared cursor must have moved on by the time the call
          // returns; if it still names this member the walk could not advance, and the sweep
          // raises.
          _NextToInactivate = member;
          member->NoUpwardLinksDepthInactivate(1);
          if (_NextToInactivate == member) InvalidUpwardModelisation();
          member = _NextToInactivate;
        } else {
          member = member->GetNextInCircle();
        }
      }
      _NextToInactivate = nullptr;
    }
    if (_circleCount != _membersWithUpwardLinks) InvalidUpwardModelisation();
  } else {
    // Every member goes, with whatever above it still links to it; each
    // inactivation takes at least one member off the ring.
    const int32_t initial = _circleCount;
    int32_t done = 0;
    while (GetNextInCircle() && GetNextInCircle() != this) {
      // With 4 members at the start, a fifth pass means that some inactivation removed nothing, so
      // it raises rather than loop forever.
      if (++done > initial) InvalidUpwardModelisation();
      GetNextInCircle()->Inactivate(1);
    }
  }
}

void ZYLCXBody::ActivateDomainsInAnotherBody(ZYLCXBody* other) {
  if (!other || other == this) InvalidUpwardModelisation();
  if (GetActiveBody() && other->GetActiveBody()) {
    // Sweeping first means that only members with upward links are moved; the ring's ends are read
    // afterwards because the sweep may remove them.
    KeepUpwardLinksInsideBoundaries();
    ZYLCXLinkGeneration::Raise();
    int32_t members = 0;
    ZYLCXTopology* first = GetNextInCircle();
    ZYLCXTopology* last = GetPreviousInCircle();
    for (ZYLCXTopology* member = first; member && member != this; member = member->GetNextInCircle()) {
      if (++members > _circleCount) InvalidUpwardModelisation();
      member->_activeBody = other;
      if (member->IsBodyBoundary()) {
        // The link to this body goes away with the context.
        member->ResetBodyBoundary();
        if (member->GetUpwardLinkCount() == 0) InvalidUpwardModelisation();
        // A count of 1 falls to 0 and takes the member out of the linked total; a count of 2 falls
        // to 1 and leaves the total alone.
        member->SetUpwardLinkCount(member->GetUpwardLinkCount() - 1);
        if (member->GetUpwardLinkCount() == 0) --_membersWithUpwardLinks;
      }
    }
    if (members != _circleCount) InvalidUpwardModelisation();
    const uint32_t uses = static_cast<uint32_t>(members);
    if (members > 0) {
      other->_circleCount += _circleCount;
      other->_membersWithUpwardLinks += _membersWithUpwardLinks;
      // One reference on other for each member moved, matched by the same number released on this
      // body at the end.
      other->KRNAddRef(uses);
      // This body's members, in their order, end other's ring.
      ZYLCXTopology* otherLast = other->GetPreviousInCircle();
      otherLast->_next = first;
      first->_previous = otherLast;
      last->_next = other;
      other->_previous = last;
      _next = _previous = this;
      _circleCount = 0;
      _membersWithUpwardLinks = 0;
    }
    SetUpwardLinksComputedForBody(nullptr);
    ZYLCXTopology::CheckActivation();
    // Last: a removed body that only its members kept alive goes now.
    if (uses > 0) KRNRelease(uses);
    // This body may no longer exist here, so nothing of it is touched after the release.
    return;
  }
  // Reached when at least one of the two bodies is inactive: there are not two active rings to
  // splice, so each domain is activated on its own.
  for (int32_t i = _domains.Size() - 1; i >= 0; --i) _domains[i]->Activate(other, 1);
  ZYLCXTopology::CheckActivation();
}

void ZYLCXBody::IsActiveBodyForDisjointBodies(ZYLCXBody* body1, ZYLCXBody* body2) {
  if (!body1) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 435);
  if (!body2) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 436);
  body1->Activate();
  body2->Activate();
  // If activating body2 took body1's activation away, the two share cells and are not disjoint.
  if (!body1->GetActiveBody()) InvalidUpwardModelisation();
  body1->ZYLCXTopology::Activate(this, 1);
  body2->ZYLCXTopology::Activate(this, 1);
}

void ZYLCXBody::IsActiveBodyForDisjointTopologies(ZYLCXTopology* topology1, ZYLCXTopology* topology2) {
  if (!topology1) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 452);
  if (!topology2) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 453);
  auto activeElsewhere = [this](const ZYLCXTopology* object) {
    return object->GetActiveBody() && object->GetActiveBody() != this;
  };
  // The second object is activated here first: the first one must
  // survive it.
  auto secondThenFirst = [this](ZYLCXTopology* first, ZYLCXTopology* second) {
    // The first object is still active in its other body at this point; if the second takes cells
    // they share, the first loses its activation and the next test sees it.
    second->Activate(this, 1);
    if (!first->GetActiveBody()) InvalidUpwardModelisation();
    first->Activate(this, 1);
  };
  if (activeElsewhere(topology1)) {
    secondThenFirst(topology1, topology2);
  } else if (activeElsewhere(topology2)) {
    secondThenFirst(topology2, topology1);
  } else {
    // Neither object is active elsewhere, so a temporary body gives topology1 a context outside
    // this one, where the loss of its activation can be noticed.
    ZYLKRNContainer* container = topology1->GetContainer();
    if (!container) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Activate"), 470);
    ZYLGeoFactoryKRN factory(container, 0);
    ZYLBody* temporaryItf = factory.CreateBody();
    auto* temporary = temporaryItf ? dynamic_cast<ZYLCXBody*>(temporaryItf->GetImpl()) : nullptr;
    if (!temporary) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Activate"), 472);
    // The temporary body leaves the container on every exit (removal that
    // keeps dependencies); what is still active in it keeps it alive until
    // it is activated elsewhere.
    struct Remover {
      ZYLGeoFactoryKRN& factory;
      ZYLBody* body;
      // A destructor is noexcept by default, so an exception leaving it would end the process.
      ~Remover() {
        if (!body) return;
        try {
          factory.Remove(body, ZYLKRNContainer::ZYLKeepDependancies);
        } catch (...) {
          // The error that ended the activation goes on.
        }
      }
    } remover{factory, temporaryItf};
    topology1->Activate(temporary, 1);
    topology2->Activate(this, 1);
    const bool survived = topology1->GetActiveBody() != nullptr;
    // Disarms the remover first, so that the body is not removed twice, even if the next call
    // throws.
    remover.body = nullptr;
    factory.Remove(temporaryItf, ZYLKRNContainer::ZYLKeepDependancies);
    if (!survived) InvalidUpwardModelisation();
    topology1->Activate(this, 1);
  }
}

void ZYLCXBody::Clear() {
  LeaveUsers();
  _domains.Clear();
  _boxToRecompute = 1;
  // Inactivating before the sweep sends it to its inactive branch, which empties the whole ring;
  // on an active body it would drop only the unlinked members.
  Inactivate(1);
  KeepUpwardLinksInsideBoundaries();
  SetUpwardLinksComputedForBody(nullptr);
}

void ZYLCXBody::ReleaseBeforeFree(int round) {
  if (round != 0 || !GetActiveBody()) return;
  Inactivate(0);
  KeepUpwardLinksInsideBoundaries();
  SetUpwardLinksComputedForBody(nullptr);
}

void ZYLCXBody::CheckCircle() const {
  int32_t length = 0;
  int32_t withLinks = 0;
  // Starts at the body itself, so the first member must point back to it.
  const ZYLCXTopology* previous = this;
  for (const ZYLCXTopology* member = GetNextInCircle(); member && member != this; member = member->GetNextInCircle()) {
    if (member->GetActiveBody() != this || member->GetPreviousInCircle() != previous) InvalidUpwardModelisation();
    ++length;
    if (member->GetUpwardLinkCount() != 0) ++withLinks;
    previous = member;
    if (length > _circleCount) InvalidUpwardModelisation();
  }
  if (length != _circleCount || withLinks != _membersWithUpwardLinks || _membersWithUpwardLinks > _circleCount)
    InvalidUpwardModelisation();
}

void ZYLCXBody::ListLiveBodies(std::vector<ZYLCXBody*>& bodies) {
  bodies.clear();
  // The caller gets a copy of the set, so it may create or destroy bodies while walking it; the
  // entry of a destroyed body must no longer be followed.
  for (const ZYLCXBody* body : LiveBodies()) bodies.push_back(const_cast<ZYLCXBody*>(body));
}

void ZYLCXBody::CheckActivation() {
  if (!ZYLKRNDebug::CheckUpwardLinksIsOn()) return;
  for (const ZYLCXBody* body : LiveBodies())
    if (body->GetNextInCircle()) body->CheckCircle();
}

// --- creation through the body's own interface
#define ZYLCX_ASK(Type, call) \
  (static_cast<Type*>(dynamic_cast<ZYLCXTopology*>(GetBodyInterface()->call->GetImpl())))

// The inner cast is checked up to ZYLCXTopology only, and the outer static_cast takes the
// requested type as given, so it must match what the interface call creates.
ZYLCXCell* ZYLCXBody::CreateCellInContainer(short dimension) { return ZYLCX_ASK(ZYLCXCell, CreateCell(dimension)); }
ZYLCXVertex* ZYLCXBody::CreateVertexInContainer() { return ZYLCX_ASK(ZYLCXVertex, CreateVertex()); }
ZYLCXEdge* ZYLCXBody::CreateEdgeInContainer() { return ZYLCX_ASK(ZYLCXEdge, CreateEdge()); }
ZYLCXFace* ZYLCXBody::CreateFaceInContainer() { return ZYLCX_ASK(ZYLCXFace, CreateFace()); }
ZYLCXVolume* ZYLCXBody::CreateVolumeInContainer() { return ZYLCX_ASK(ZYLCXVolume, CreateVolume()); }
ZYLCXDomain* ZYLCXBody::CreateDomainInContainer(short dimension, short locationDimension, short location) {
  ZYLDomain* domain = GetBodyInterface()->CreateDomain(dimension, locationDimension, location);
  return domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
}
ZYLCXLump* ZYLCXBody::CreateLumpInContainer() { return ZYLCX_ASK(ZYLCXLump, CreateLump()); }
ZYLCXShell* ZYLCXBody::CreateShellInContainer(short location) { return ZYLCX_ASK(ZYLCXShell, CreateShell(location)); }
ZYLCXWire* ZYLCXBody::CreateWireInContainer() {
  // A wire is asked for as a domain of dimension 1 located in dimension 3; a null answer passes
  // through the cast as null.
  return static_cast<ZYLCXWire*>(CreateDomainInContainer(1, 3, 3));
}
ZYLCXLoop* ZYLCXBody::CreateLoopInContainer(short location) { return ZYLCX_ASK(ZYLCXLoop, CreateLoop(location)); }
ZYLCXVertexInVolume* ZYLCXBody::CreateVertexInVolumeInContainer() {
  return ZYLCX_ASK(ZYLCXVertexInVolume, CreateVertexInVolume());
}
ZYLCXVertexInFace* ZYLCXBody::CreateVertexInFaceInContainer() {
  return ZYLCX_ASK(ZYLCXVertexInFace, CreateVertexInFace());
}
#undef ZYLCX_ASK
