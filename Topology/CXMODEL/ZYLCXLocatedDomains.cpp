/*
 * Keeps the domains of a topology object and their locations in two parallel arrays, and keeps the
 * links between each domain and the owner in step with them. Add makes room, links the domain,
 * stores the entry and then updates the index; Remove looks the domain up, unlinks it and closes
 * the gap. The index counts entries per domain and holds no positions, so shifting entries does
 * not disturb it, and every lookup still works when it has been dropped. TakeOver moves entries
 * whose links already exist, while SetOwner creates links for entries that so far held only locks.
 */
#include "ZYLCXLocatedDomains.h"

#include <cstring>
#include <new>
#include <utility>

#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdParameters.h"
#include "ZYLCXTopology.h"
#include "ZYLTopologyErrors.h"

ZYLCXLocatedDomains::ZYLCXLocatedDomains(const ZYLCXLocatedDomains& other) : _owner(nullptr) {
  for (int32_t i = 0; i < other._count; ++i) Add(other._domains[i], other._locations[i], 0);
}

ZYLCXLocatedDomains& ZYLCXLocatedDomains::operator=(const ZYLCXLocatedDomains& other) {
  // Without this test Clear would empty the very array that is about to be copied.
  if (this == &other) return *this;
  Clear();
  for (int32_t i = 0; i < other._count; ++i) Add(other._domains[i], other._locations[i], 0);
  return *this;
}

ZYLCXLocatedDomains::~ZYLCXLocatedDomains() {
  ReleaseStorage();
  _owner = nullptr;
}

void ZYLCXLocatedDomains::ReleaseStorage() {
  // The locations lie in the same block as the domains, so this one call frees both.
  if (IsOnHeap()) ::operator delete(_domains);
  _domains = _inlineDomains;
  _locations = _inlineLocations;
  _capacity = InlineCapacity;
}

void ZYLCXLocatedDomains::ReAllocate() {
  if (_count < _capacity) return;
  const int32_t capacity = _capacity * 2;
  const size_t domainBytes = sizeof(ZYLCXDomain*) * static_cast<size_t>(capacity);
  // Pointers come first, so the shorts behind them are aligned as well. With 8-byte pointers and
  // 2-byte shorts, a capacity of 6 takes 48 + 12 = 60 bytes and the locations start at byte 48.
  void* block = ::operator new(domainBytes + sizeof(short) * static_cast<size_t>(capacity));
  auto* domains = static_cast<ZYLCXDomain**>(block);
  auto* locations = reinterpret_cast<short*>(static_cast<unsigned char*>(block) + domainBytes);
  std::memcpy(domains, _domains, sizeof(ZYLCXDomain*) * static_cast<size_t>(_count));
  std::memcpy(locations, _locations, sizeof(short) * static_cast<size_t>(_count));
  if (IsOnHeap()) ::operator delete(_domains);
  _domains = domains;
  _locations = locations;
  _capacity = capacity;
}

// The link depends on the owner, the type and the location. Unlinking has to pass the stored
// location, so that it names the same link that joining made.
const ZYLCXLinkType& ZYLCXLocatedDomains::LinkOf(const ZYLCXDomain* domain, short location) const {
  const bool loop = domain->GetType() == ZYLCXLoop::TypeNumber;
  const bool shellInVolume = domain->GetType() == ZYLCXShell::TypeNumber && _owner && _owner->CastToCell(3);
  return (loop || shellInVolume) ? ZYLCXLinkType::GetEquivalentLocation(location) : ZYLCXLinkTypeNoAmbiguity;
}

int32_t ZYLCXLocatedDomains::Add(ZYLCXDomain* domain, short location, int checkDuplicate) {
  if (!domain) InvalidInput();
  if (checkDuplicate && (*this)[domain] >= 0) return -1;
  // Room is made before the domain is linked, so a failed allocation cannot leave a link without
  // an entry.
  ReAllocate();
  // The link first: a refusal (a bad location, a frozen owner) leaves the
  // array as it was.
  if (_owner)
    domain->AddedInto(_owner, LinkOf(domain, location));
  else
    domain->RestrictivedTemporaryLock(1, 1);
  // The outer domain added last stands first.
  if (location == 1 && _count > 0) {
    // The ranges overlap, hence memmove. With A (1) and B (-1) held, adding C at 1 gives C, A, B.
    std::memmove(_domains + 1, _domains, sizeof(ZYLCXDomain*) * static_cast<size_t>(_count));
    std::memmove(_locations + 1, _locations, sizeof(short) * static_cast<size_t>(_count));
    _domains[0] = domain;
    _locations[0] = location;
  } else {
    _domains[_count] = domain;
    _locations[_count] = location;
  }
  // Counted before the index is updated, because a first build walks _count entries and must meet
  // the new one.
  ++_count;
  IndexAdded(domain);
  return _count;
}

void ZYLCXLocatedDomains::IndexAdded(const ZYLCXDomain* domain) {
  try {
    if (_index) {
      ++(*_index)[domain];
    } else if (_count >= IndexedFrom) {
      auto index = std::make_unique<std::unordered_map<const ZYLCXDomain*, int32_t>>();
      index->reserve(static_cast<size_t>(_capacity));
      // The new entry is already among these, so it gets no increment of its own.
      for (int32_t i = 0; i < _count; ++i) ++(*index)[_domains[i]];
      _index = std::move(index);
    }
  } catch (const std::bad_alloc&) {
    // The entry is already stored and linked, so running out of memory here must not make the Add
    // fail. A later Add tries the build again.
    IndexDrop();
  }
}

void ZYLCXLocatedDomains::IndexRemoved(const ZYLCXDomain* domain) {
  if (!_index) return;
  const auto entry = _index->find(domain);
  // An unknown domain means that the index no longer matches the entries, so it is given up rather
  // than mended.
  if (entry == _index->end()) {
    IndexDrop();
  } else if (--entry->second == 0) {
    // Erased at zero, so that a missing key means "not held" and the lookup can answer -1 without
    // a walk.
    _index->erase(entry);
  }
}

void ZYLCXLocatedDomains::Unlink(ZYLCXDomain* domain, short location, int removingDependencies) {
  if (_owner)
    domain->RemovedFrom(_owner, LinkOf(domain, location), removingDependencies);
  else
    domain->RestrictivedTemporaryLock(0, 0);
}

// Without an owner (the domains of a subdivision face that has no class,
// as a confused face) the domain gives back the lock Add took.
int32_t ZYLCXLocatedDomains::Remove(ZYLCXDomain* domain) {
  if (!domain) InvalidInput();
  const int32_t at = (*this)[domain];
  if (at < 0) return -1;
  // Unlinked first: a refusal leaves the domain in place.
  Unlink(domain, _locations[at], 0);
  // The entries behind the gap: with 5 held and position 1 removed, 5 - 1 - 1 = 3 move down; for
  // the last entry it is 0.
  const size_t after = static_cast<size_t>(_count - at - 1);
  std::memmove(_domains + at, _domains + at + 1, sizeof(ZYLCXDomain*) * after);
  std::memmove(_locations + at, _locations + at + 1, sizeof(short) * after);
  --_count;
  IndexRemoved(domain);
  return at;
}

int ZYLCXLocatedDomains::Replace(ZYLCXDomain* oldDomain, ZYLCXDomain* newDomain) {
  if (!oldDomain || !newDomain || !_owner) InvalidInput();
  if (oldDomain == newDomain) return 0;
  const int32_t at = (*this)[oldDomain];
  if (at < 0) return 0;
  const short location = _locations[at];
  Unlink(oldDomain, location, 0);
  // Stored before the index calls: if IndexRemoved drops the index, IndexAdded may rebuild it from
  // the entries and must find newDomain there.
  _domains[at] = newDomain;
  IndexRemoved(oldDomain);
  IndexAdded(newDomain);
  newDomain->AddedInto(_owner, LinkOf(newDomain, location));
  return 1;
}

void ZYLCXLocatedDomains::Clear() {
  if (_cleared) return;
  IndexDrop();
  while (_count > 0) {
    // One entry at a time, so that an error leaves only what is still
    // linked.
    const int32_t last = _count - 1;
    ZYLCXDomain* domain = _domains[last];
    const short location = _locations[last];
    _count = last;
    Unlink(domain, location, 0);
  }
  // Set only once the loop has finished, so a Clear broken off by an error can be called again for
  // the rest.
  _cleared = 1;
}

void ZYLCXLocatedDomains::SubdIsolate(int light) {
  const bool session = GetParameters()->GetSubdSession() == ZYLSubdTrue;
  const int32_t held = _count;
  IndexDrop();
  // The count is set back on every exit: to 0 inside a session, to what
  // it was outside one.
  struct CountRestore {
    int32_t& count;
    int32_t value;
    ~CountRestore() { count = value; }
  } restore{_count, session ? 0 : held};
  while (_count > 0) {
    // Lives for one pass of the loop, so the former setting comes back after each domain, also on
    // continue or on an error.
    struct ChecksSuspended {
      int previous = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0);
      ~ChecksSuspended() { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previous); }
    } suspended;
    const int32_t last = --_count;
    ZYLCXDomain* domain = _domains[last];
    const short location = _locations[last];
    // A frozen domain is left as it is, but inside a session the link a
    // cell of the run made to it goes with the cell: the domain would keep
    // an owner that is freed once the cell goes.
    if (domain->IsFrozen()) {
      if (session && _owner && !_owner->IsFrozen() && domain->GetOwningCells()[_owner] >= 0)
        Unlink(domain, location, 1);
      continue;
    }
    // With light set, a domain that is not a shell is not isolated, but inside a session it is
    // still unlinked below.
    if (!light)
      domain->Isolate();
    else if (domain->GetType() == ZYLCXShell::TypeNumber)
      static_cast<ZYLCXShell*>(domain)->LightIsolate();
    if (session) Unlink(domain, location, 1);
  }
}

void ZYLCXLocatedDomains::SubdDelete() {
  IndexDrop();
  for (int32_t i = 0; i < _count; ++i) {
    ZYLCXDomain* domain = _domains[i];
    if (!domain->IsModifiable()) continue;
    domain->RestrictivedTemporaryLock(0, 0);
    if (ZYLKRNContainer* container = domain->GetContainer())
      container->Remove(domain, 0);
    else
      delete domain;
  }
  _count = 0;
}

void ZYLCXLocatedDomains::TakeOver(ZYLCXLocatedDomains& other) {
  if (&other == this) return;
  if (_count != 0 || (_owner && _owner != other._owner)) InvalidInput();
  // Room for other's entries: an empty array grows through a full one.
  while (_capacity < other._count) {
    // A count equal to the capacity gets past the early return in ReAllocate. From 3, ten incoming
    // entries take two rounds: 6, then 12.
    _count = _capacity;
    ReAllocate();
    _count = 0;
  }
  std::memcpy(_domains, other._domains, sizeof(ZYLCXDomain*) * static_cast<size_t>(other._count));
  std::memcpy(_locations, other._locations, sizeof(short) * static_cast<size_t>(other._count));
  _count = other._count;
  _owner = other._owner;
  _cleared = other._cleared;
  // Still valid here, since it is keyed by domain and not by position or array.
  _index = std::move(other._index);
  other._count = 0;
}

void ZYLCXLocatedDomains::SetOwner(ZYLCXTopology* owner) {
  if (owner == _owner) return;
  if (_owner || !owner) InvalidInput();
  // Set before the loop because LinkOf reads it to recognise a shell under a volume.
  _owner = owner;
  const int32_t held = _count;
  _count = 0;
  for (int32_t i = 0; i < held; ++i) {
    ++_count;
    // Linked before the lock is released, so the domain is held by one or the other throughout.
    _domains[i]->AddedInto(owner, LinkOf(_domains[i], _locations[i]));
    _domains[i]->RestrictivedTemporaryLock(0, 0);
  }
}

void ZYLCXLocatedDomains::Access(int32_t index, ZYLCXDomain*& domain, short& location) const {
  if (index < 0 || index >= _count) IndexOutOfRange(index);
  domain = _domains[index];
  location = _locations[index];
}

const ZYLCXLinkType& ZYLCXLocatedDomains::Access(int32_t index, ZYLCXDomain*& domain) const {
  short location = 0;
  Access(index, domain, location);
  // Unlike LinkOf, this ignores the domain's type and gives the location's link for a shell too.
  return ZYLCXLinkType::GetEquivalentLocation(location);
}

int32_t ZYLCXLocatedDomains::Locate(const ZYLCXDomain* domain, short& location) const {
  const int32_t at = (*this)[domain];
  // The caller's location keeps its value when the domain is not held.
  if (at >= 0) location = _locations[at];
  return at;
}

ZYLCXDomain* ZYLCXLocatedDomains::operator[](int32_t index) const {
  return (index < 0 || index >= _count) ? nullptr : _domains[index];
}

int32_t ZYLCXLocatedDomains::operator[](const ZYLCXDomain* domain) const {
  if (_index) {
    const auto entry = _index->find(domain);
    if (entry == _index->end()) return -1;
    // Held once: its one position, looked for from the end, where the
    // domain being filled (the last one added, as a face's new loop) is,
    // so that filling many domains one after the other stays linear.
    if (entry->second == 1) {
      for (int32_t i = _count - 1; i >= 0; --i)
        if (_domains[i] == domain) return i;
      return -1;
    }
  }
  // Reached without an index or for a domain held more than once. Walking from the front finds the
  // first entry, the one Remove and Replace act on.
  for (int32_t i = 0; i < _count; ++i)
    if (_domains[i] == domain) return i;
  return -1;
}

void ZYLCXLocatedDomains::GetBoundingBox(ZYLMathBox& box) const {
  box.SetToEmpty();
  for (int32_t i = 0; i < _count; ++i) {
    ZYLMathBox one;
    _domains[i]->GetBoundingBox(one);
    if (!one.IsEmpty()) box.SetToUnion(one);
  }
}

namespace {
ZYLCXDomain* FirstOfType(ZYLCXDomain* const* domains, int32_t count, int32_t type) {
  for (int32_t i = 0; i < count; ++i)
    if (domains[i] && domains[i]->GetType() == type) return domains[i];
  return nullptr;
}
}  // namespace

ZYLCXDomain* ZYLCXLocatedDomains::FirstShellFound() const {
  return FirstOfType(_domains, _count, ZYLCXShell::TypeNumber);
}

ZYLCXDomain* ZYLCXLocatedDomains::FirstLoopFound() const {
  return FirstOfType(_domains, _count, ZYLCXLoop::TypeNumber);
}

void ZYLCXLocatedDomains::GetAllocatedBytes(int32_t& own, int32_t& heap) const {
  own = static_cast<int32_t>(sizeof(*this));
  // Capacity counts, not the entries in use: at 12, with 8-byte pointers and 2-byte shorts, this
  // gives 120. The index is not included.
  heap = IsOnHeap() ? static_cast<int32_t>((sizeof(ZYLCXDomain*) + sizeof(short)) * static_cast<size_t>(_capacity)) : 0;
}

void ZYLCXLocatedDomains::IndexOutOfRange(int32_t) {
  ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("LocatedDomains"), 150);
}

// Does not return, so callers use their arguments straight after the check.
void ZYLCXLocatedDomains::InvalidInput() {
  ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("LocatedDomains"), 365);
}
