/*
 * Holds the members of arrays, bags, lists and sets in one vector, with iterators over them and
 * the records by which an instance knows who refers to it. Checked single edits end in InsertAt,
 * EraseAt or PutAt, which keep members, live count, lookup data, iterators, referrers and events
 * in step. Sets of instances are searched by rising name id or by a hash index. Removal closes the
 * gap in ordered kinds, leaves a hole in bags and sets, and mostly unsets the place in arrays. An
 * aggregate either records itself with its member instances or joins a process-wide list consulted
 * on deletions.
 */
#include "SdaiAggr.h"

#include <algorithm>
#include <cstring>

namespace {

// Holes a bag or set keeps before packing its members again.
constexpr int32_t kMinHolesToCompact = 32;

// "AppInstance" is the general name for instance members; GetAggrElementsTypeName prefers the
// element entity's own name when there is one.
const char* ElementName(int32_t iCode) {
  switch (iCode) {
    case SdaiTypeInteger: return "INTEGER";
    case SdaiTypeReal: return "REAL";
    case SdaiTypeBoolean: return "BOOLEAN";
    case SdaiTypeLogical: return "LOGICAL";
    case SdaiTypeString: return "STRING";
    case SdaiTypeBinary: return "BINARY";
    case SdaiTypeInstance: return "AppInstance";
    default: return "UNKNOWN";
  }
}

// The aggregates listed for deletions (few at a time: the work sets alive).
std::vector<SdaiAggrInstance*>& ListedAggregates() {
  // Made on the heap and not freed, so that an aggregate destroyed while the program ends can
  // still take itself off the list.
  static auto* listed = new std::vector<SdaiAggrInstance*>;  // lives as long as the process
  return *listed;
}

bool IsListed(const SdaiAggrInstance* iAggr) {
  const std::vector<SdaiAggrInstance*>& listed = ListedAggregates();
  return std::find(listed.begin(), listed.end(), iAggr) != listed.end();
}

// Listed aggregates a deletion looks at without a block of its own.
constexpr uint32_t kListedInPlace = 8;

}  // namespace

// ---------------------------------------------------------------- instances

int64_t SdaiEntityInstance::FindReferrer(const Referrer& iReferrer) const {
  // Once the index exists it answers alone, so each change to _referrers must be made in it too.
  // Before that a short list is scanned.
  if (_referrerIndex) {
    auto it = _referrerIndex->find(iReferrer);
    return it == _referrerIndex->end() ? -1 : static_cast<int64_t>(it->second);
  }
  for (size_t i = 0; i < _referrers.size(); ++i) {
    if (_referrers[i].place == iReferrer) return static_cast<int64_t>(i);
  }
  return -1;
}

// Fills the gap with the last entry instead of shifting the rest, so the order of referrers is not
// kept. With five entries, erasing place 1 moves entry 4 there and sets its index value to 1. The
// erased key must leave the index before its entry is overwritten.
void SdaiEntityInstance::EraseReferrerAt(size_t iPos) {
  if (_referrerIndex) _referrerIndex->erase(_referrers[iPos].place);
  if (iPos + 1 != _referrers.size()) {
    _referrers[iPos] = _referrers.back();
    if (_referrerIndex) (*_referrerIndex)[_referrers[iPos].place] = iPos;
  }
  _referrers.pop_back();
  // The index goes when the last referrer does, not when the number falls back under the limit, so
  // a count wavering around the limit does not rebuild it.
  if (_referrers.empty()) _referrerIndex.reset();
}

// Referrers are counted: an instance standing twice in the same list has one entry with count 2,
// and it takes two removals to lose it.
void SdaiEntityInstance::AddReferrer(const Referrer& iReferrer) {
  const int64_t at = FindReferrer(iReferrer);
  if (at >= 0) {
    ++_referrers[static_cast<size_t>(at)].count;
    return;
  }
  _referrers.push_back(ReferrerCount{iReferrer, 1});
  if (_referrerIndex) {
    _referrerIndex->emplace(iReferrer, _referrers.size() - 1);
  } else if (_referrers.size() > kReferrersScanned) {
    // Built from the whole list, the entry just added included, when the list first grows past
    // kReferrersScanned.
    _referrerIndex = std::make_unique<std::unordered_map<Referrer, size_t, ReferrerHash>>();
    for (size_t i = 0; i < _referrers.size(); ++i) _referrerIndex->emplace(_referrers[i].place, i);
  }
}

void SdaiEntityInstance::RemoveReferrer(const Referrer& iReferrer) {
  const int64_t at = FindReferrer(iReferrer);
  if (at < 0) return;
  if (--_referrers[static_cast<size_t>(at)].count == 0) EraseReferrerAt(static_cast<size_t>(at));
}

// Drops the entry whatever its count, where RemoveReferrer takes off one. An unknown referrer is
// ignored by both.
void SdaiEntityInstance::ForgetReferrer(const Referrer& iReferrer) {
  const int64_t at = FindReferrer(iReferrer);
  if (at >= 0) EraseReferrerAt(static_cast<size_t>(at));
}

// --------------------------------------------------------------- aggregates

SdaiAggrInstance::SdaiAggrInstance(SdaiAggrKind iKind, int32_t iElementType, int32_t iLower, int32_t iUpper,
                                   bool iUnique, bool iOptional, const char* iElementEntity)
    : _kind(iKind),
      _elementType(iElementType),
      _lower(iLower),
      _upper(iUpper),
      _unique(iUnique || iKind == SdaiAggrSet),
      _optional(iOptional && iKind == SdaiAggrArray),
      _elementEntity(iElementEntity ? iElementEntity : "") {
  // An array with bounds has its places from the start, unset: bounds 2 and 4 give three. Other
  // aggregates, and arrays without usable bounds, start empty.
  if (_kind == SdaiAggrArray && _lower >= 0 && _upper >= _lower) {
    _members.resize(static_cast<size_t>(_upper - _lower) + 1);
  }
}

SdaiAggrInstance::~SdaiAggrInstance() {
  // An iterator may outlive its aggregate. With a null _aggr its moves return false, and its
  // destructor does not touch the list of iterators.
  for (SdaiIterator* it : _iterators) it->_aggr = nullptr;
  if (_listed) {
    std::vector<SdaiAggrInstance*>& listed = ListedAggregates();
    listed.erase(std::find(listed.begin(), listed.end(), this));
  }
  // A listed aggregate has _tracks off and left no records with its members, so there is nothing
  // to take back.
  if (_tracks && _elementType == SdaiTypeInstance) {
    for (const SdaiPrimitiveH& m : _members) Track(m, false);
  }
}

// Switches between the two ways in which a deleted instance is found in this aggregate: records
// kept by the members, or the shared list. Asking for the present state does nothing, which keeps
// an aggregate from being listed twice.
void SdaiAggrInstance::SetListedForDeletions(bool iOn) {
  if (iOn == _listed) return;
  std::vector<SdaiAggrInstance*>& listed = ListedAggregates();
  if (iOn) {
    // The members recorded so far forget the aggregate: the list answers
    // for them from now on.
    if (_tracks && _elementType == SdaiTypeInstance)
      for (const SdaiPrimitiveH& m : _members) Track(m, false);
    // Cleared after the loop, because Track does nothing once _tracks is off and the old records
    // would stay with the members.
    _tracks = false;
    listed.push_back(this);
  } else {
    // Back to recording itself with each member.
    listed.erase(std::find(listed.begin(), listed.end(), this));
    // Set before the loop for the same reason: Track would otherwise record nothing.
    _tracks = true;
    if (_elementType == SdaiTypeInstance)
      for (const SdaiPrimitiveH& m : _members) Track(m, true);
  }
  _listed = iOn;
}

void SdaiAggrInstance::DropFromListed(SdaiEntityInstance* iInstance) {
  const std::vector<SdaiAggrInstance*>& listed = ListedAggregates();
  if (listed.empty() || !iInstance) return;
  // The aggregates listed now: one that goes during a drop (its removal
  // event's receiver deleting it) is not reached afterwards, one listed
  // during it has not held the instance.
  SdaiInlineList<SdaiAggrInstance*, kListedInPlace> now;
  for (SdaiAggrInstance* aggr : listed) now.push_back(aggr);
  // IsListed compares addresses without reading the object, so it has to come first: an aggregate
  // deleted during an earlier drop must not be dereferenced.
  for (SdaiAggrInstance* aggr : now)
    if (IsListed(aggr) && aggr->_elementType == SdaiTypeInstance) aggr->DropInstance(iInstance);
}

// The comparison is exact, case included: a list is an "Aggregate" and a "LIST", but not a "list".
bool SdaiAggrInstance::IsKindOf(const char* iName) const {
  return iName && (std::strcmp(iName, "Aggregate") == 0 || std::strcmp(iName, GetAggrTypeName()) == 0);
}

const char* SdaiAggrInstance::GetTypeName() const { return GetAggrTypeName(); }

const char* SdaiAggrInstance::GetAggrTypeName() const {
  switch (_kind) {
    case SdaiAggrArray: return "ARRAY";
    case SdaiAggrBag: return "BAG";
    case SdaiAggrList: return "LIST";
    default: return "SET";
  }
}

// The pointer may lead into _elementEntity, so it is good as long as the aggregate lives.
const char* SdaiAggrInstance::GetAggrElementsTypeName() const {
  if (_elementType == SdaiTypeInstance && !_elementEntity.empty()) return _elementEntity.c_str();
  return ElementName(_elementType);
}

// The index of the first place. An array with lower bound 0 starts at 0, one with 5 at 5; the
// other kinds start at 1.
int32_t SdaiAggrInstance::IndexBase() const { return (_kind == SdaiAggrArray && _lower >= 0) ? _lower : 1; }

// The owner goes into the record that Track leaves with each member instance, so it should be set
// before such members enter.
void SdaiAggrInstance::SetOwner(SdaiEntityInstance* iOwner, int32_t iSlot) {
  _owner = iOwner;
  _ownerSlot = iSlot;
}

// Asked by the public edits. InsertInternal, RemoveInstanceInternal and DropInstance do not ask,
// so a read-only aggregate can still be filled and can lose deleted instances.
bool SdaiAggrInstance::CheckWritable() const {
  if (_readOnly) {
    SdaiErrorEvent::Raise(SdaiErrReadOnly, "the aggregate cannot be changed");
    return false;
  }
  return true;
}

// Unset values pass where the caller allows them and the aggregate is optional, which the
// constructor grants to arrays alone. The type is compared before the entity, since the value must
// be known to hold an instance before IsKindOf is asked of it.
bool SdaiAggrInstance::CheckValue(const SdaiPrimitiveH& iValue, bool iAllowUnset) const {
  if (!iValue.exists()) {
    if (iAllowUnset && _optional) return true;
    SdaiErrorEvent::Raise(SdaiErrValueType, std::string("an unset member cannot enter a ") + GetAggrTypeName());
    return false;
  }
  if (iValue.UnderlyingTypeCode() != _elementType) {
    SdaiErrorEvent::Raise(SdaiErrValueType, std::string("a member of type code ") +
                                                std::to_string(iValue.UnderlyingTypeCode()) + " in an aggregate of " +
                                                GetAggrElementsTypeName());
    return false;
  }
  if (_elementType == SdaiTypeInstance && !_elementEntity.empty() &&
      !iValue.GetInstance()->IsKindOf(_elementEntity.c_str())) {
    SdaiErrorEvent::Raise(SdaiErrValueType, std::string("PrimitiveH is not a ") + _elementEntity);
    return false;
  }
  return true;
}

int64_t SdaiAggrInstance::Position(int32_t iIndex) const {
  // Worked in 64 bits, so the smallest 32-bit index cannot overflow. In a list, index 1 gives 0
  // and index 0 gives -1, which CheckPosition refuses; in an array from 5, index 7 gives 2.
  return static_cast<int64_t>(iIndex) - IndexBase();
}

bool SdaiAggrInstance::CheckPosition(int64_t iPos) const {
  if (iPos < 0 || iPos >= static_cast<int64_t>(_members.size())) {
    SdaiErrorEvent::Raise(SdaiErrIndex, "index out of the aggregate's range");
    return false;
  }
  return true;
}

// Gives the member's place, or -1. Sets in name id order use a binary search, other instance sets
// the hash index, and the rest a scan that finds the first of several equal members.
int64_t SdaiAggrInstance::Find(const SdaiPrimitiveH& iValue) const {
  if (!iValue.exists()) return -1;
  if (_byNameId && iValue.UnderlyingTypeCode() == SdaiTypeInstance) {
    const int32_t id = iValue.GetInstance()->GetInstanceNameId();
    if (_keys.empty() || id < _keys.front() || id > _keys.back()) return -1;
    // The keys rise by at least one from place to place, so the id lies no
    // further from either end than its distance in ids: in a model whose
    // ids are dense that is the very place, found without a search.
    const int64_t last = static_cast<int64_t>(_keys.size()) - 1;
    // With keys 10 to 14 and id 12, last is 4, from is 4 - 2 = 2 and to is 12 - 10 = 2, so one
    // place is left. With keys 10, 11, 12, 15 the range for 12 is 0 to 2.
    const int64_t from = std::max<int64_t>(0, last - (static_cast<int64_t>(_keys.back()) - id));
    const int64_t to = std::min<int64_t>(last, static_cast<int64_t>(id) - _keys.front());
    auto at = std::lower_bound(_keys.begin() + from, _keys.begin() + to + 1, id);
    if (at != _keys.end() && *at == id) {
      size_t pos = static_cast<size_t>(at - _keys.begin());
      // An equal id is not enough: a removed member leaves its key behind over an unset place, and
      // an instance of another model can have the same id.
      if (_members[pos] == iValue) return static_cast<int64_t>(pos);
    }
    return -1;
  }
  if (_kind == SdaiAggrSet && _elementType == SdaiTypeInstance) {
    const size_t* at = _index.Find(iValue.GetInstance());
    return at ? static_cast<int64_t>(*at) : -1;
  }
  for (size_t i = 0; i < _members.size(); ++i) {
    if (_members[i] == iValue) return static_cast<int64_t>(i);
  }
  return -1;
}

void SdaiAggrInstance::Track(const SdaiPrimitiveH& iValue, bool iAdd) {
  if (!_tracks || iValue.UnderlyingTypeCode() != SdaiTypeInstance) return;
  // The key is the same for each place of the aggregate, so repeated members add to one count
  // instead of making entries of their own.
  SdaiEntityInstance::Referrer r{_owner, this, -1};
  if (iAdd) {
    iValue.GetInstance()->AddReferrer(r);
  } else {
    iValue.GetInstance()->RemoveReferrer(r);
  }
}

void SdaiAggrInstance::IndexAt(const SdaiEntityInstance* iInstance, size_t iPos) {
  if (size_t* at = _index.Find(iInstance)) {
    *at = iPos;
  } else {
    _index.Insert(iInstance, iPos);
  }
}

// The event names the aggregate, not the member or its place. The edits call this after members,
// counts and referrers are updated, so a receiver sees the change done.
void SdaiAggrInstance::Notify(SdaiEventType iType) {
  if (!SdaiEventLoggingOn() || !HasCallbacks()) return;
  Dispatch(SdaiEventDesc(iType, this));
}

// A full aggregate is refused with an error, a duplicate in a unique one just with false.
// Writability and value type are the caller's to check.
bool SdaiAggrInstance::InsertAt(size_t iPos, const SdaiPrimitiveH& iValue, int32_t iNameId) {
  // An upper bound of 0 or less sets no limit. Live members are counted, not places: a set with
  // upper bound 3 that has lost one of three members takes another, whatever holes it has.
  if (_kind != SdaiAggrArray && _upper > 0 && _live >= _upper) {
    SdaiErrorEvent::Raise(SdaiErrIndex, "the aggregate is full");
    return false;
  }
  // A set ordered by name id that gets a member past its last id at its end
  // cannot hold it yet: no search, and the instance is not read again for
  // its id when the caller knows it.
  const bool instance = iValue.UnderlyingTypeCode() == SdaiTypeInstance;
  const int32_t nameId = !_byNameId || !instance ? 0 : iNameId > 0 ? iNameId : iValue.GetInstance()->GetInstanceNameId();
  const bool byIdAppend =
      _byNameId && instance && iPos == _members.size() && (_keys.empty() || _keys.back() < nameId);
  // Must come before the keys are touched, so that a refused duplicate leaves the set as it was.
  if (_unique && iValue.exists() && !byIdAppend && Find(iValue) >= 0) return false;
  if (_byNameId) {
    const int32_t id = instance ? nameId : iValue.GetInstance()->GetInstanceNameId();
    // With keys 3, 5, 9 an instance of id 12 is appended and the order holds; one of id 7 makes
    // the set change over to the hash index.
    if (iPos != _members.size() || (!_keys.empty() && _keys.back() >= id)) {
      // A member out of name id order (or a second one of that id, from
      // another model): the set keeps its order of arrival and finds its
      // members by a hash index from now on.
      _byNameId = false;
      // The keys describe places in rising order, which the new member would break. The index is
      // filled with the present members, and the new one joins it after it is inserted.
      _keys.clear();
      _index.Clear();
      // The index has room at once for the members the set was made ready
      // for, so that it is built once rather than doubled up to them.
      _index.Reserve(std::max(_members.size() + 1, _members.capacity()));
      for (size_t i = 0; i < _members.size(); ++i) {
        if (_members[i].exists()) IndexAt(_members[i].GetInstance(), i);
      }
    } else {
      // _keys[i] belongs to _members[i], places with holes included, so both vectors must grow
      // together.
      _keys.push_back(id);
    }
  }
  _members.insert(_members.begin() + static_cast<std::ptrdiff_t>(iPos), iValue);
  if (iValue.exists()) ++_live;
  // Sets receive members at their end (Prepend serves lists alone), so the places already in the
  // index stay right.
  if (!_byNameId && _kind == SdaiAggrSet && _elementType == SdaiTypeInstance) IndexAt(iValue.GetInstance(), iPos);
  // An iterator at or behind the new place moves along and stays on its member. One past the end
  // stays past it after an append: Next does not give it the new member, Previous does.
  for (SdaiIterator* it : _iterators) {
    if (it->_pos >= static_cast<int64_t>(iPos)) ++it->_pos;
  }
  Track(iValue, true);
  Notify(EvtAddMember);
  return true;
}

void SdaiAggrInstance::EraseAt(size_t iPos) {
  // A copy is needed: the place is gone or unset by the time the index, the count and the referrer
  // record are corrected.
  SdaiPrimitiveH old = _members[iPos];
  if (Ordered()) {
    _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(iPos));
    // In a list a, b, c an iterator on b steps back to a when b is erased, so that its next move
    // gives c and skips nothing.
    for (SdaiIterator* it : _iterators) {
      if (it->_pos >= static_cast<int64_t>(iPos)) --it->_pos;
    }
  } else {
    // Bags and sets leave a hole so that walks keep their place.
    _members[iPos].Unset();
    ++_holes;
    // In name id order the key stays over the hole, which keeps the keys rising and matched to the
    // places.
    if (!_byNameId && _kind == SdaiAggrSet && _elementType == SdaiTypeInstance) _index.Erase(old.GetInstance());
  }
  if (old.exists()) --_live;
  Track(old, false);
  Notify(EvtRemoveMember);
  // Packing moves members without correcting iterators, so it waits until none is open. With 40
  // holes it is done at 39 live members but not at 40.
  if (_holes > kMinHolesToCompact && _holes > _live && _iterators.empty()) Compact();
}

// Replaces a value without changing the number of places; either side may be unset, so _live can
// go up, down or stay. It neither checks for duplicates nor corrects _keys or _index: callers use
// it on arrays and, in IndexedPut, on ordered aggregates.
void SdaiAggrInstance::PutAt(size_t iPos, const SdaiPrimitiveH& iValue) {
  SdaiPrimitiveH old = _members[iPos];
  _members[iPos] = iValue;
  if (old.exists()) --_live;
  if (iValue.exists()) ++_live;
  Track(old, false);
  Track(iValue, true);
  Notify(EvtChangeElem);
}

// Keeps the members in their order, and the keys with them, so the keys still rise. Places change,
// so a hash index is built anew. No iterator may be open on the aggregate.
void SdaiAggrInstance::Compact() {
  std::vector<SdaiPrimitiveH> kept;
  std::vector<int32_t> keys;
  kept.reserve(static_cast<size_t>(_live));
  for (size_t i = 0; i < _members.size(); ++i) {
    if (!_members[i].exists()) continue;
    kept.push_back(std::move(_members[i]));
    if (_byNameId) keys.push_back(_keys[i]);
  }
  _members.swap(kept);
  _keys.swap(keys);
  _holes = 0;
  if (!_byNameId && _kind == SdaiAggrSet && _elementType == SdaiTypeInstance) {
    _index.Clear();
    _index.Reserve(_members.size());
    for (size_t i = 0; i < _members.size(); ++i) IndexAt(_members[i].GetInstance(), i);
  }
}

void SdaiAggrInstance::Reserve(int32_t iCount) {
  // Also keeps a negative count from turning into a huge size in the casts below.
  if (iCount <= 0) return;
  _members.reserve(static_cast<size_t>(iCount));
  if (_byNameId) _keys.reserve(static_cast<size_t>(iCount));
  else if (_kind == SdaiAggrSet && _elementType == SdaiTypeInstance) _index.Reserve(static_cast<size_t>(iCount));
}

// AddMember without the checks for writability and value. A caller that knows the instance's name
// id passes it, to save InsertAt from reading it.
bool SdaiAggrInstance::InsertInternal(const SdaiPrimitiveH& iValue, int32_t iNameId) {
  if (_kind == SdaiAggrArray) {
    // An array with bounds does not grow: the value takes the first unset place, so with a, unset,
    // c it goes to the second.
    if (_upper >= _lower && _lower >= 0) {
      for (size_t i = 0; i < _members.size(); ++i) {
        if (!_members[i].exists()) {
          // Tested once a free place is found, so a full array reports the missing room even for a
          // value it already holds.
          if (_unique && Find(iValue) >= 0) return false;
          PutAt(i, iValue);
          return true;
        }
      }
      SdaiErrorEvent::Raise(SdaiErrIndex, "the array has no unset member left");
      return false;
    }
  }
  return InsertAt(_members.size(), iValue, iNameId);
}

// Takes over a ready-made list of members at one stroke, without InsertAt's work for each of them.
// The conditions rule out what would be missed: referrer records, an upper bound, open iterators
// and listeners. Nothing is moved before the checks have passed, so on false the caller still has
// both vectors.
bool SdaiAggrInstance::AdoptByNameIdInternal(std::vector<SdaiPrimitiveH>&& iMembers, std::vector<int32_t>&& iNameIds) {
  if (!_byNameId || _tracks || !_members.empty() || _upper > 0 || !_iterators.empty() || HasCallbacks() ||
      _elementType != SdaiTypeInstance || iMembers.size() != iNameIds.size()) {
    return false;
  }
  // Ids must be positive and strictly rising, as Find relies on: 4, 9, 12 is taken, 4, 9, 9 is
  // refused. This rules out duplicates too.
  for (size_t i = 0; i < iMembers.size(); ++i) {
    if (iMembers[i].UnderlyingTypeCode() != SdaiTypeInstance || iNameIds[i] <= 0 ||
        (i > 0 && iNameIds[i - 1] >= iNameIds[i])) {
      return false;
    }
  }
  _members = std::move(iMembers);
  _keys = std::move(iNameIds);
  _live = static_cast<int32_t>(_members.size());
  _holes = 0;
  return true;
}

// Takes out the first place that holds the instance; DropInstance goes on until none is left.
bool SdaiAggrInstance::RemoveInstanceInternal(SdaiEntityInstance* iInstance) {
  int64_t pos = Find(SdaiPrimitiveH(iInstance));
  if (pos < 0) return false;
  EraseAt(static_cast<size_t>(pos));
  return true;
}

// Searches afresh after each removal, since erasing can shift the places behind it. The instance
// must still be alive, because its name id may be read and its referrer record is taken back.
void SdaiAggrInstance::DropInstance(SdaiEntityInstance* iInstance) {
  SdaiPrimitiveH value(iInstance);
  for (int64_t pos = Find(value); pos >= 0; pos = Find(value)) {
    if (_kind == SdaiAggrArray) {
      PutAt(static_cast<size_t>(pos), SdaiPrimitiveH());
      // Listeners of an array hear two events for each place: the changed element from PutAt, then
      // the removed member.
      Notify(EvtRemoveMember);
    } else {
      EraseAt(static_cast<size_t>(pos));
    }
  }
}

bool SdaiAggrInstance::AddMember(const SdaiPrimitiveH& iValue) {
  if (!CheckWritable() || !CheckValue(iValue, true)) return false;
  return InsertInternal(iValue);
}

// An array keeps its size and gets an unset place. Of equal members the first one goes, and a
// value that is not held gives false without an error.
bool SdaiAggrInstance::RemoveMember(const SdaiPrimitiveH& iValue) {
  if (!CheckWritable()) return false;
  int64_t pos = Find(iValue);
  if (pos < 0) return false;
  if (_kind == SdaiAggrArray) {
    PutAt(static_cast<size_t>(pos), SdaiPrimitiveH());
  } else {
    EraseAt(static_cast<size_t>(pos));
  }
  return true;
}

bool SdaiAggrInstance::IsMember(const SdaiPrimitiveH& iValue) const { return Find(iValue) >= 0; }

bool SdaiAggrInstance::Add(const SdaiPrimitiveH& iValue) {
  // Ordered aggregates are refused without an error; a list is filled by Append and Prepend
  // instead.
  if (Ordered()) return false;
  return AddMember(iValue);
}

bool SdaiAggrInstance::Remove(const SdaiPrimitiveH& iValue) {
  if (Ordered()) return false;
  return RemoveMember(iValue);
}

SdaiPrimitiveH SdaiAggrInstance::IndexedGet(int32_t iIndex) const {
  if (!Ordered()) {
    SdaiErrorEvent::Raise(SdaiErrIndex, "an unordered aggregate has no index");
    return {};
  }
  int64_t pos = Position(iIndex);
  if (!CheckPosition(pos)) return {};
  // An unset place of an array is no error: the value returned just does not exist.
  return _members[static_cast<size_t>(pos)];
}

bool SdaiAggrInstance::IndexedPut(int32_t iIndex, const SdaiPrimitiveH& iValue) {
  if (!Ordered()) {
    SdaiErrorEvent::Raise(SdaiErrIndex, "an unordered aggregate has no index");
    return false;
  }
  if (!CheckWritable()) return false;
  int64_t pos = Position(iIndex);
  if (!CheckPosition(pos) || !CheckValue(iValue, true)) return false;
  if (_unique && iValue.exists()) {
    int64_t at = Find(iValue);
    // A value may be put again where it already stands. In a unique list a, b, putting b at index
    // 2 succeeds and at index 1 gives false.
    if (at >= 0 && at != pos) return false;
  }
  PutAt(static_cast<size_t>(pos), iValue);
  return true;
}

bool SdaiAggrInstance::IndexedRemove(int32_t iIndex) {
  if (!Ordered()) {
    SdaiErrorEvent::Raise(SdaiErrIndex, "an unordered aggregate has no index");
    return false;
  }
  if (!CheckWritable()) return false;
  int64_t pos = Position(iIndex);
  if (!CheckPosition(pos)) return false;
  if (_kind == SdaiAggrArray) {
    // Members may be replaced but not unset here. In a list the member is erased instead, and the
    // indexes behind it go down by one.
    if (!_optional) {
      SdaiErrorEvent::Raise(SdaiErrValueType, "an array without optional members keeps its members");
      return false;
    }
    PutAt(static_cast<size_t>(pos), SdaiPrimitiveH());
  } else {
    EraseAt(static_cast<size_t>(pos));
  }
  return true;
}

bool SdaiAggrInstance::Prepend(const SdaiPrimitiveH& iValue) {
  if (_kind != SdaiAggrList) return false;
  if (!CheckWritable() || !CheckValue(iValue, false)) return false;
  // Moves the existing members up by one, and with them the iterators that stand on them.
  return InsertAt(0, iValue);
}

bool SdaiAggrInstance::Append(const SdaiPrimitiveH& iValue) {
  if (_kind != SdaiAggrList) return false;
  if (!CheckWritable() || !CheckValue(iValue, false)) return false;
  return InsertAt(_members.size(), iValue);
}

void SdaiAggrInstance::Empty() {
  if (!CheckWritable()) return;
  // An array with bounds keeps its places. They are unset one by one, with a changed-element event
  // for each that held a value.
  if (_kind == SdaiAggrArray && _lower >= 0 && _upper >= _lower) {
    for (size_t i = 0; i < _members.size(); ++i) {
      if (_members[i].exists()) PutAt(i, SdaiPrimitiveH());
    }
    return;
  }
  // Has to come before the members are cleared, as they are needed to find the instances that hold
  // the records.
  for (const SdaiPrimitiveH& m : _members) Track(m, false);
  _members.clear();
  _index.Clear();
  _keys.clear();
  _live = 0;
  _holes = 0;
  // The iterators go back to before the first place, so that Next starts with whatever is added
  // afterwards.
  for (SdaiIterator* it : _iterators) it->_pos = -1;
  // One event stands for the whole emptying, and it is raised even if there were no members.
  Notify(EvtRemoveMember);
}

void SdaiAggrInstance::DeleteAggr() {
  if (!CheckWritable()) return;
  // Sent while the aggregate is still whole, so that receivers can read it.
  if (SdaiEventLoggingOn() && HasCallbacks()) Dispatch(SdaiEventDesc(EvtDelete, this));
  if (_owner) {
    _owner->ReleaseOwnedAggregate(_ownerSlot);
  } else {
    // An aggregate without an owner must have been made with new, and the caller must not use it
    // after this call.
    delete this;
  }
}

std::vector<SdaiPrimitiveH> SdaiAggrInstance::Members() const {
  std::vector<SdaiPrimitiveH> out;
  out.reserve(static_cast<size_t>(_live));
  for (const SdaiPrimitiveH& m : _members) {
    // Ordered kinds give their unset places too, so that a place in the result matches a place in
    // the aggregate. Holes of bags and sets are left out.
    if (Ordered() || m.exists()) out.push_back(m);
  }
  return out;
}

// ---------------------------------------------------------------- iterators

SdaiIterator::SdaiIterator(SdaiAggrInstance* iAggr) : _aggr(iAggr) {
  // The aggregate knows its iterators, so that it can move them on edits and cut them off when it
  // is destroyed.
  if (_aggr) _aggr->_iterators.push_back(this);
}

SdaiIterator::~SdaiIterator() {
  if (!_aggr) return;
  auto& v = _aggr->_iterators;
  // Besides avoiding a dangling pointer, this lets the aggregate pack its holes again once the
  // last iterator is gone.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Stands before the first place, so Next must be called before a value can be read. End is the
// counterpart for Previous.
void SdaiIterator::Beginning() { _pos = -1; }

void SdaiIterator::End() { _pos = _aggr ? static_cast<int64_t>(_aggr->_members.size()) : -1; }

// Stops at unset places of ordered kinds but passes over holes: in a bag a, hole, c it goes from
// place 0 to place 2. At the end it rests at the size, and more calls stay there.
bool SdaiIterator::Next() {
  if (!_aggr) return false;
  const std::vector<SdaiPrimitiveH>& members = _aggr->_members;
  const int64_t size = static_cast<int64_t>(members.size());
  while (_pos < size) {
    ++_pos;
    if (_pos >= size) return false;
    if (_aggr->Ordered() || members[static_cast<size_t>(_pos)].exists()) {
      // The object of the instance member a few places ahead is asked for
      // now, so that it is on its way when the walk reaches it.
      const int64_t ahead = _pos + static_cast<int64_t>(kSdaiPrefetchAhead);
      if (ahead < size) SdaiPrefetchInstance(members[static_cast<size_t>(ahead)].GetInstance());
      return true;
    }
  }
  return false;
}

// Comes to rest at -1 when it runs out, from where Next gives the first member again.
bool SdaiIterator::Previous() {
  if (!_aggr) return false;
  while (_pos >= 0) {
    --_pos;
    if (_pos < 0) return false;
    if (_pos < static_cast<int64_t>(_aggr->_members.size()) &&
        (_aggr->Ordered() || _aggr->_members[static_cast<size_t>(_pos)].exists())) {
      return true;
    }
  }
  return false;
}

// False on a hole, so after a set loses the member under the iterator there is no current value,
// though Next still goes on from there.
bool SdaiIterator::TestPosition() const {
  if (!_aggr || _pos < 0 || _pos >= static_cast<int64_t>(_aggr->_members.size())) return false;
  return _aggr->Ordered() || _aggr->_members[static_cast<size_t>(_pos)].exists();
}

SdaiPrimitiveH SdaiIterator::GetCurrentValue() const {
  if (!TestPosition()) {
    SdaiErrorEvent::Raise(SdaiErrIndex, "the iterator stands on no member");
    return {};
  }
  // For an unset place of an array this is an unset value, returned without an error.
  return _aggr->_members[static_cast<size_t>(_pos)];
}

SdaiEntityInstance* SdaiIterator::GetCurrentMember() const { return GetCurrentValue().GetInstance(); }

bool SdaiIterator::RemoveCurrentMember() {
  if (!TestPosition()) {
    SdaiErrorEvent::Raise(SdaiErrIndex, "the iterator stands on no member");
    return false;
  }
  if (!_aggr->CheckWritable()) return false;
  if (_aggr->_kind == SdaiAggrArray) {
    // The iterator stays on the place, which is now unset but still counts as a position in an
    // array.
    _aggr->PutAt(static_cast<size_t>(_pos), SdaiPrimitiveH());
    return true;
  }
  // EraseAt moves this iterator back one place for ordered kinds.
  _aggr->EraseAt(static_cast<size_t>(_pos));
  return true;
}
