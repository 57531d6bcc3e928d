/*
 * Implements the base of kernel objects: who refers to whom, how long an object lives, its flags
 * and its attributes. AddReference records the referrer here and a link in the referrer, then
 * raises the use count; DropReference undoes all three and may then ask the container to remove or
 * free the object. Freeing needs the object to be deleted, unused and no longer kept. Referrers
 * and links are plain vectors while short and gain indexes of chained places when long, which must
 * change in step with the vectors.
 */
#include "ZYLKRNObject.h"

#include "ZYLGeometryChanges.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "ZYLBaseUnknown.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNThread.h"

namespace {
// Mask of the d leading hexadecimal digits, for d from 0 to 7.
constexpr uint32_t kDepthMasks[8] = {0x00000000u, 0xF0000000u, 0xFF000000u, 0xFFF00000u,
                                     0xFFFF0000u, 0xFFFFF000u, 0xFFFFFF00u, 0xFFFFFFF0u};

// Removes the first match only and keeps the order of the rest, since a list may hold the same
// pointer once per reference.
template <class T>
bool EraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Referrers searched one by one up to this count; past it, each referrer's
// places are indexed. The index goes when the count falls back to half.
constexpr size_t kKRNObjectReferrersScanned = 64;
// Links searched one by one up to this count; past it, the first release
// indexes each target's places. The index goes when the live links fall
// back to half.
constexpr size_t kKRNObjectLinksScanned = 64;
// The end of a referrer's chain of places.
constexpr size_t kNoPlace = ~size_t{0};
// The referrer-less references (null referrer) share one key of the index.
const char kAnonymousReferrer = 0;
// The address of a private constant stands in for null, so it cannot collide with the address of
// an object.
const void* ReferrerKey(const ZYLKRNObject* referrer) {
  return referrer ? static_cast<const void*>(referrer) : &kAnonymousReferrer;
}
}  // namespace

namespace {
// Recursive because a thread holding it in DropReference or KRNRelease calls into the container,
// which may come back to these methods.
std::recursive_mutex& KRNSharedMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
}  // namespace

// The decision is stored, so the destructor unlocks exactly what was locked even if the thread
// mode changes in between.
ZYLKRNSharedLock::ZYLKRNSharedLock() : _locked(ZYLKRNThreadManager::_mode.load() > 0) {
  if (_locked) KRNSharedMutex().lock();
}

ZYLKRNSharedLock::~ZYLKRNSharedLock() {
  if (_locked) KRNSharedMutex().unlock();
}

ZYLKRNObject::ZYLKRNObject() = default;
// The derived parts are already destroyed here, so a keeper may use the pointer to identify the
// object but not to call derived behaviour.
ZYLKRNObject::~ZYLKRNObject() { TellKeepers(); }

int ZYLKRNObject::TypeCodeMatches(uint32_t ownCode, uint32_t code) {
  // The last hexadecimal digit of code is the number of leading digits to compare. Code 0x12000002
  // has depth 2 and mask 0xFF000000, so it matches 0x12300003 but not 0x13000002. Depth 0 matches
  // every type, and a depth above 7 matches none.
  const uint32_t depth = code & 0xF;
  if (depth > 7) return 0;
  const uint32_t mask = kDepthMasks[depth];
  return ((ownCode & mask) == (code & mask)) ? 1 : 0;
}

void ZYLKRNObject::SetInterface(ZYLBaseUnknown* interfaceObject) {
  _interface = interfaceObject;
  ZYLBaseUnknown* self = dynamic_cast<ZYLBaseUnknown*>(this);
  // The way back is set only when this object is itself a ZYLBaseUnknown and is not its own
  // interface, which would otherwise become its own implementation.
  if (interfaceObject && self && interfaceObject != self) interfaceObject->SetImpl(self);
}

ZYLKRNObject* ZYLKRNObject::FromInterface(const ZYLBaseUnknown* interfaceObject) {
  if (!interfaceObject) return nullptr;
  ZYLBaseUnknown* itf = const_cast<ZYLBaseUnknown*>(interfaceObject);
  // The pointer may already be a kernel object; only if it is not is its implementation tried.
  // Null means neither of them is one.
  if (ZYLKRNObject* direct = dynamic_cast<ZYLKRNObject*>(itf)) return direct;
  ZYLBaseUnknown* impl = itf->GetImpl();
  return impl ? dynamic_cast<ZYLKRNObject*>(impl) : nullptr;
}

uint32_t ZYLKRNObject::KRNAddRef(uint32_t n) {
  ZYLKRNSharedLock shared;
  // This raises the count without a referrer entry, so the use count can exceed the number of
  // referrers. KRNRelease is its counterpart.
  _useCount += n;
  return _useCount;
}

uint32_t ZYLKRNObject::KRNRelease(uint32_t n) {
  ZYLKRNSharedLock shared;
  // Tested before subtracting because the count is unsigned: releasing 3 of 2 would wrap to a huge
  // value.
  if (n > _useCount) ZYLKRNThrow(ZYLKRNError::NotReferenced, "KRNRelease");
  _useCount -= n;
  // Copied now, as the member cannot be read once the object is gone.
  const uint32_t count = _useCount;
  FreeIfUnused();  // may free this object
  return count;
}

uint32_t ZYLKRNObject::AddReference(ZYLKRNObject* referrer) {
  ZYLKRNSharedLock shared;
  if (IsDeleted()) ZYLKRNThrow(ZYLKRNError::DeletedObject, "AddReference");
  _referrers.push_back(referrer);
  if (_referrerPlaces) {
    IndexPlace(_referrers.size() - 1);
  } else if (_referrers.size() > kKRNObjectReferrersScanned) {
    // The 65th referrer brings the index, which then has to cover the places already filled.
    _referrerPlaces = std::make_unique<ReferrerPlaces>();
    for (size_t i = 0; i < _referrers.size(); ++i) IndexPlace(i);
  }
  if (referrer) {
    // The use count is raised last, so if the link cannot be recorded, taking back the entry is
    // enough to leave both objects agreeing.
    try {
      referrer->AppendLink(this);
    } catch (...) {
      EraseReferrer(referrer);  // the entry just made, its latest
      throw;
    }
  }
  return ++_useCount;
}

// Each referrer's places form a chain from its latest to its oldest. For referrers A, B, A, the
// latest place of A is 2, older[2] is 0 and newer[0] is 2. Places must be indexed in rising order,
// because the resize cuts both arrays to place + 1.
void ZYLKRNObject::IndexPlace(size_t place) {
  ReferrerPlaces& places = *_referrerPlaces;
  places.older.resize(place + 1);
  places.newer.resize(place + 1);
  const void* key = ReferrerKey(_referrers[place]);
  places.newer[place] = kNoPlace;
  if (size_t* latest = places.latest.Find(key)) {
    places.older[place] = *latest;
    places.newer[*latest] = place;
    *latest = place;
  } else {
    places.older[place] = kNoPlace;
    places.latest.Insert(key, place);
  }
}

void ZYLKRNObject::AppendLink(ZYLKRNObject* target) {
  _links.push_back(target);
  if (!_linkPlaces) return;
  try {
    IndexLinkPlace(_links.size() - 1);
  } catch (...) {
    // The new entry goes first, then the index, whose chains may be half updated. The links stay
    // complete and are searched one by one until an index is made again.
    _links.pop_back();
    DropLinkIndex();
    throw;
  }
}

void ZYLKRNObject::IndexLinks() {
  try {
    auto places = std::make_unique<LinkPlaces>();
    places->newer.reserve(_links.capacity());
    places->newest.reserve(_links.capacity());
    _linkPlaces = std::move(places);
    for (size_t i = 0; i < _links.size(); ++i) IndexLinkPlace(i);
  } catch (...) {
    _linkPlaces.reset();  // without room for the index the links are searched
  }
}

void ZYLKRNObject::DropLinkIndex() {
  // Null entries have a meaning only while the index exists, so they are squeezed out before it
  // goes.
  _links.erase(std::remove(_links.begin(), _links.end(), nullptr), _links.end());
  _linkPlaces.reset();
}

// Link chains run from oldest to newest, the reverse of the referrer chains. For targets A, B, A,
// the oldest place of A is 0, newer[0] is 2 and newest[0] is 2. The newest entry is kept up to
// date only at the oldest place of a chain.
void ZYLKRNObject::IndexLinkPlace(size_t place) const {
  LinkPlaces& places = *_linkPlaces;
  places.newer.resize(place + 1);
  places.newest.resize(place + 1);
  places.newer[place] = kNoPlace;
  if (size_t* oldest = places.oldest.Find(_links[place])) {
    places.newer[places.newest[*oldest]] = place;
    places.newest[*oldest] = place;
  } else {
    places.oldest.Insert(_links[place], place);
    places.newest[place] = place;
  }
}

bool ZYLKRNObject::EraseLink(ZYLKRNObject* target) {
  // Links that are only added cost no index; the first release among many
  // makes it.
  if (!_linkPlaces && _links.size() > kKRNObjectLinksScanned) IndexLinks();
  if (!_linkPlaces) return EraseOne(_links, target);
  LinkPlaces& places = *_linkPlaces;
  size_t* oldest = places.oldest.Find(target);
  if (!oldest) return false;
  const size_t place = *oldest;
  // The oldest link to the target is the one released, the same entry the plain search would find.
  const size_t next = places.newer[place];
  if (next == kNoPlace) {
    places.oldest.Erase(target);
  } else {
    *oldest = next;
    // The new head of the chain inherits the newest place. With A at 0, 2 and 5, releasing 0 makes
    // 2 the oldest and newest[2] becomes 5.
    places.newest[next] = places.newest[place];
  }
  // A hole is left because shifting the later entries would make every place stored for them
  // wrong.
  _links[place] = nullptr;
  ++places.holes;
  // The last entry is never a hole.
  while (!_links.empty() && !_links.back()) {
    _links.pop_back();
    places.newer.pop_back();
    places.newest.pop_back();
    --places.holes;
  }
  // Holes do not count as links. An index made above 64 goes at 32, a gap that stops it from being
  // rebuilt at each small change. With 100 entries and 51 holes, 49 links remain, so the index
  // stays and the holes are closed. DropLinkIndex frees what places refers to, so nothing may use
  // it afterwards.
  if (_links.size() - places.holes <= kKRNObjectLinksScanned / 2) {
    DropLinkIndex();
  } else if (places.holes > _links.size() / 2) {
    CloseLinkHoles();
  }
  return true;
}

void ZYLKRNObject::EraseEveryLink(ZYLKRNObject* target) {
  // Null marks a hole and cannot be a target. Only this side changes: the target's referrers and
  // use count are left to the caller.
  if (!target) return;
  _links.erase(std::remove(_links.begin(), _links.end(), target), _links.end());
  if (_linkPlaces) DropLinkIndex();  // the next release makes it again
}

void ZYLKRNObject::CloseLinkHoles() const {
  if (!_linkPlaces || _linkPlaces->holes == 0) return;
  LinkPlaces& places = *_linkPlaces;
  _links.erase(std::remove(_links.begin(), _links.end(), nullptr), _links.end());
  places.holes = 0;
  places.newer.resize(_links.size());
  places.newest.resize(_links.size());
  // The targets stay the same, so the index keeps its keys and only takes
  // the new places: nothing is allocated. Each target's oldest place is
  // first marked unseen, then the chains are laid again in the order of
  // places.
  for (ZYLKRNObject* target : _links) *places.oldest.Find(target) = kNoPlace;
  for (size_t place = 0; place < _links.size(); ++place) {
    // The lookup needs no null test, since a target's key is erased only with its last link.
    // Entries A, hole, B, A become A, B, A, with the oldest place of A at 0 and its newest at 2.
    size_t& oldest = *places.oldest.Find(_links[place]);
    if (oldest == kNoPlace) {
      oldest = place;
    } else {
      places.newer[places.newest[oldest]] = place;
    }
    places.newest[oldest] = place;
    places.newer[place] = kNoPlace;
  }
}

uint32_t ZYLKRNObject::ReleaseReference(ZYLKRNObject* referrer) { return DropReference(referrer, false); }
uint32_t ZYLKRNObject::RemoveReference(ZYLKRNObject* referrer) { return DropReference(referrer, true); }

uint32_t ZYLKRNObject::DropReference(ZYLKRNObject* referrer, bool removeUnused) {
  ZYLKRNSharedLock shared;
  // A reference that is not held is reported before anything has changed.
  if (!EraseReferrer(referrer)) ZYLKRNThrow(ZYLKRNError::NotReferenced, "ReleaseReference");
  if (referrer) referrer->EraseLink(this);
  --_useCount;
  const uint32_t count = _useCount;
  if (count == 0) {
    // A deleted object can now be freed. A live one is removed only if the caller asked for it and
    // the object is implicit, removable and in a container; otherwise it stays at count zero.
    // Either path may destroy this object, so only the local count is used after it.
    if (IsDeleted())
      FreeIfUnused();
    else if (removeUnused && !IsExplicit() && _container && IsRemovable())
      _container->Remove(this, ZYLKRNContainer::ZYLRemoveDependancies);
  }
  return count;
}

bool ZYLKRNObject::EraseReferrer(ZYLKRNObject* referrer) {
  if (!_referrerPlaces) return EraseOne(_referrers, referrer);
  ReferrerPlaces& places = *_referrerPlaces;
  size_t* latest = places.latest.Find(ReferrerKey(referrer));
  if (!latest) return false;
  // The referrer's latest place leaves its chain.
  const size_t place = *latest;
  const size_t older = places.older[place];
  if (older == kNoPlace) {
    places.latest.Erase(ReferrerKey(referrer));
  } else {
    *latest = older;
    places.newer[older] = kNoPlace;
  }
  const size_t last = _referrers.size() - 1;
  // Filling the gap with the last entry avoids shifting, at the cost of the list's order: erasing
  // B from A, B, C leaves A, C, with the latest place of C now 1. The erased place has to be out
  // of its chain first, because the last entry may belong to the same referrer and its neighbours
  // are copied here.
  if (place != last) {
    // The last entry fills the place, taking its position in its chain.
    ZYLKRNObject* moved = _referrers[last];
    _referrers[place] = moved;
    places.older[place] = places.older[last];
    places.newer[place] = places.newer[last];
    if (places.older[place] != kNoPlace) places.newer[places.older[place]] = place;
    if (places.newer[place] != kNoPlace)
      places.older[places.newer[place]] = place;
    else
      *places.latest.Find(ReferrerKey(moved)) = place;
  }
  _referrers.pop_back();
  places.older.pop_back();
  places.newer.pop_back();
  if (_referrers.size() <= kKRNObjectReferrersScanned / 2) _referrerPlaces.reset();
  return true;
}

void ZYLKRNObject::FreeIfUnused() {
  // Tried after each step that can fulfil the last condition: a release, a dropped reference or an
  // Unkeep. An object without a container is not freed here.
  if (_useCount == 0 && _keepers.empty() && IsDeleted() && _container) _container->FreeRemoved(this);
}

void ZYLKRNObject::Keep(ZYLKRNKeeper* keeper) {
  if (!keeper) ZYLKRNThrow(ZYLKRNError::InvalidInput, "Keep");
  // The same keeper may be added several times; each Unkeep takes back one of them.
  _keepers.push_back(keeper);
}

int ZYLKRNObject::Unkeep(ZYLKRNKeeper* keeper) {
  if (!keeper || !EraseOne(_keepers, keeper)) return 0;
  FreeIfUnused();  // may free this object
  return 1;
}

void ZYLKRNObject::TellKeepers() {
  if (_keepers.empty()) return;
  std::vector<ZYLKRNKeeper*> keepers;
  // Emptying the member first means a keeper that calls Unkeep while being told gets 0 and does
  // not disturb the loop.
  keepers.swap(_keepers);
  // Once each, in the order of their first keep.
  for (auto it = keepers.begin(); it != keepers.end(); ++it)
    if (std::find(keepers.begin(), it, *it) == it) (*it)->KeptObjectFreed(this);
}

void ZYLKRNObject::SetMode(int explicitMode) {
  CheckModifiable("SetMode");
  SetFlag(FlagExplicit, explicitMode);
}

// This and SetFrozen bypass CheckModifiable, so they also work on a frozen or deleted object and
// do not advance the geometry change count.
void ZYLKRNObject::SetTouched(short touched) { SetFlag(FlagTouched, touched); }
void ZYLKRNObject::SetFrozen(int frozen) { SetFlag(FlagFrozen, frozen); }
void ZYLKRNObject::PermanentFrozen() { _flags |= FlagPermanentFrozen; }

void ZYLKRNObject::SetInfinite(unsigned char infinite) {
  CheckModifiable("SetInfinite");
  SetFlag(FlagInfinite, infinite);
}

void ZYLKRNObject::Completed(unsigned char status, const char* name) {
  _flags |= FlagCompleted;
  _completionName = name ? name : "";
  // Any other status still marks the object completed and keeps the name, but does not freeze it.
  if (status == 1) PermanentFrozen();
}

int ZYLKRNObject::CleanNewerUnused(int mode) {
  return _container ? _container->CleanNewerUnused(this, mode) : 0;
}

namespace {
uint64_t& GeometryChanges() {
  static uint64_t count = 0;
  return count;
}
}  // namespace

uint64_t ZYLGeometryChangeCount() { return GeometryChanges(); }

void ZYLKRNObject::CheckModifiable(const char* operation, int mode) const {
  // Deletion is tested first, so an object both deleted and frozen reports DeletedObject. A
  // refused operation raises before the count and leaves it as it was.
  if (IsDeleted()) ZYLKRNThrow(ZYLKRNError::DeletedObject, operation);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, operation, mode);
  // Every mutator checks before it changes: the change is counted here.
  ++GeometryChanges();
}

// The base has no links to write, but the zero count must be there because the base UnStream reads
// past a linked-object section.
void ZYLKRNObject::Stream(ZYLKRNStream& stream) const { stream.WriteLinkedObjectsCount(0); }

void ZYLKRNObject::UnStream(ZYLKRNStream& stream) { stream.SkipLinkedObjects(); }

void ZYLKRNObject::ComputePersistentLinksForStream() { SetCheckMark(1); }

void ZYLKRNObject::CheckUp(ZYLCX_CHECKUP*) {}

ZYLKRNObject* ZYLKRNObject::Clone(ZYLCloneManager&) const { return nullptr; }

ZYLKRNObject* ZYLKRNObject::CloneAndMove3D(ZYLTransfoManager&) { return nullptr; }

void ZYLKRNObject::Move3D(ZYLTransfoManager&) {}

void ZYLKRNObject::GetLinksKRN(ZYLListPtr<ZYLKRNObject>& links, ZYLKRNLinkType, ZYLRawCollint* kinds,
                               ZYLListValZYLString* names) {
  // The lists are emptied even though the base has nothing to add, so a caller does not take old
  // contents for links.
  links.RemoveAll();
  if (kinds) kinds->RemoveAll();
  if (names) names->RemoveAll();
}

void ZYLKRNObject::Dump(ZYLKRNOutput&) {}

int ZYLKRNObject::PutAttribute(int key, void* value, int size, int option) {
  if (size < 0 || (size > static_cast<int>(sizeof(void*)) && !value))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "PutAttribute");
  auto found = _keyed.find(key);
  if (found != _keyed.end() && !option) return 0;
  Keyed entry;
  entry.size = size;
  // A value no larger than a pointer is passed in the pointer itself and may be null; a larger one
  // is copied, so the caller's buffer can go. With 8-byte pointers, size 8 stores the word and
  // size 12 copies 12 bytes.
  if (size <= static_cast<int>(sizeof(void*))) {
    entry.word = value;
  } else {
    entry.isWord = false;
    entry.bytes.assign(static_cast<const uint8_t*>(value), static_cast<const uint8_t*>(value) + size);
  }
  _keyed[key] = std::move(entry);
  return 1;
}

void* ZYLKRNObject::GetAttribute(int key, int& size) const {
  auto found = _keyed.find(key);
  if (found == _keyed.end()) {
    size = 0;
    return nullptr;
  }
  size = found->second.size;
  if (found->second.isWord) return found->second.word;
  // This points into the stored bytes and is valid only until the key is replaced or deleted.
  return const_cast<uint8_t*>(found->second.bytes.data());
}

int ZYLKRNObject::DeleteAttribute(int key) { return _keyed.erase(key) ? 1 : 0; }

void ZYLKRNObject::GetAttributeKeys(std::vector<int>& keys) const {
  keys.clear();
  keys.reserve(_keyed.size());
  for (const auto& entry : _keyed) keys.push_back(entry.first);
}

void ZYLKRNObject::DeleteAllAttribute() {
  _keyed.clear();
  _attributes.clear();
}

void ZYLKRNObject::PutAttribute(ZYLKRNAttribute* attribute) {
  if (!attribute) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PutAttribute");
  for (auto& held : _attributes) {
    // Putting a held attribute again changes nothing. Another one with the same identifier takes
    // over the slot, so an identifier occurs once and keeps its position in the list.
    if (held.get() == attribute) return;
    if (held->GetAttributeId() == attribute->GetAttributeId()) {
      held.reset(attribute);
      return;
    }
  }
  _attributes.emplace_back(attribute);  // the object's reference
}

ZYLKRNAttribute* ZYLKRNObject::GetAttribute(int attributeId) const {
  for (const auto& held : _attributes)
    if (held->GetAttributeId() == attributeId) return held.get();
  return nullptr;
}

void ZYLKRNObject::ReleaseAttribute(ZYLKRNAttribute* attribute) {
  auto it = std::find_if(_attributes.begin(), _attributes.end(),
                         [attribute](const auto& held) { return held.get() == attribute; });
  if (it != _attributes.end()) _attributes.erase(it);
}

void ZYLKRNObject::GetListAttribute(std::vector<ZYLKRNAttribute*>& list) const {
  list.clear();
  for (const auto& held : _attributes) list.push_back(held.get());
}

ZYLKRNAttribute* ZYLKRNObject::GetNextAttribute(const ZYLKRNAttribute* previous) const {
  if (!previous) return _attributes.empty() ? nullptr : _attributes.front().get();
  // Comparing i + 1 keeps an empty list from wrapping below zero. The last attribute, or one no
  // longer held, gives null, so a walk that releases attributes must ask for the next one first.
  for (size_t i = 0; i + 1 < _attributes.size(); ++i)
    if (_attributes[i].get() == previous) return _attributes[i + 1].get();
  return nullptr;
}

ZYLKRNObject* ZYLKRN_WeakAddRef_To_ModelReference(ZYLKRNObject* object) {
  // The same pointer comes back and the use count is not raised, so the caller has no reference to
  // release.
  return (object && !object->IsDeleted()) ? object : nullptr;
}
