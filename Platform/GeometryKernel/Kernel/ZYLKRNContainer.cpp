/*
 * Runs the life of a container's objects: adding under a tag, removal with its cascade, bulk
 * freeing, and saving or loading as one stream. A live object sits in _byTag; Remove moves it to
 * _removed, where it waits until FreeRemoved, Clear or DiscardNewerThan deletes it. Both bulk
 * paths keep one order: objects release what they hold, the tables let go of them, keepers are
 * told, and then the deletes start. Save writes each object as a length-prefixed record; Load
 * makes the objects first and fills them in afterwards, emptying the container again when a step
 * fails.
 */
#include "ZYLKRNContainer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ZYLKRNDebug.h"
#include "ZYLKRNError.h"
#include "ZYLKRNRemovalWatch.h"
#include "ZYLKRNRemovalWatchTable.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNStreamAttribute.h"
#include "ZYLKRNVersion.h"

namespace {
constexpr uint32_t kMagic = 0x4E524B5Au;  // "ZKRN"
constexpr size_t kRecordHeaderSize = 16;  // type, tag, flags, length
constexpr uint32_t kHasStreamAttributes = 0x80000000u;  // stream-only flag bit
// The removed objects' list closes up its nulls only past this many.
constexpr size_t kRemovedHolesKept = 64;
// Depths rather than flags: a removal can set off another on the same thread, and the status must
// stay nonzero until the outermost one ends.
thread_local int tRemoving = 0;
thread_local int tCleaning = 0;

// Counts down in its destructor, so the depth is right again when the guarded code throws.
struct CountScope {
  explicit CountScope(int& counter) : _counter(counter) { ++_counter; }
  ~CountScope() { --_counter; }
  CountScope(const CountScope&) = delete;
  CountScope& operator=(const CountScope&) = delete;

 private:
  int& _counter;
};

[[noreturn]] void BadStream(const char* what) { ZYLKRNThrow(ZYLKRNError::BadStream, what); }

void WriteText(ZYLKRNStream& stream, const std::string& text) {
  stream.WriteULong(static_cast<uint32_t>(text.size()));
  if (!text.empty()) stream.WriteUChar(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
}

std::string ReadText(ZYLKRNStream& stream) {
  uint32_t size = 0;
  // The size is held against the bytes left before the string is allocated, so a corrupt length
  // cannot ask for gigabytes.
  if (stream.ReadULong(size) != S_OK || size > stream.GetRemainingSize()) BadStream("attribute name");
  std::string text(size, '\0');
  if (size && stream.ReadUChar(reinterpret_cast<uint8_t*>(text.data()), size) != S_OK) BadStream("attribute name");
  return text;
}

// The stream attributes of object as one block (empty when none).
ZYLKRNStream StreamAttributes(const ZYLKRNObject& object, ZYLKRNContainer* container) {
  ZYLKRNStream block;
  std::vector<ZYLKRNAttribute*> attributes;
  object.GetListAttribute(attributes);
  std::vector<const ZYLKRNStreamAttribute*> streamed;
  for (ZYLKRNAttribute* a : attributes)
    if (auto* s = dynamic_cast<const ZYLKRNStreamAttribute*>(a)) streamed.push_back(s);
  if (streamed.empty()) return block;
  block.WriteULong(static_cast<uint32_t>(streamed.size()));
  for (const ZYLKRNStreamAttribute* attribute : streamed) {
    std::string name, application;
    // Identifiers follow the order of loading and may differ in the process that reads the stream,
    // so the definition is written by name and application.
    ZYLKRNAttribute::GetAttributeDefNames(attribute->GetAttributeId(), name, application);
    // The data goes to a stream of its own first, because its length has to be written ahead of
    // it.
    ZYLKRNStream data;
    data.SetContainer(container);
    attribute->Stream(data);
    WriteText(block, name);
    WriteText(block, application);
    block.WriteULong(static_cast<uint32_t>(data.GetSize()));
    block.Append(data);
  }
  return block;
}

// Reads the attribute block [start, end) of object (all objects exist).
void UnStreamAttributes(ZYLKRNObject& object, ZYLKRNStream& stream, size_t start, size_t end) {
  if (stream.BeginRecord(start, end) != S_OK) BadStream("attributes");
  uint32_t count = 0;
  // An attribute takes at least 12 bytes, the three uint32 lengths of its name, application and
  // data. The product is taken in 64 bits: a count of 0x40000000 times 12 would wrap to 0 in 32
  // bits and pass.
  if (stream.ReadULong(count) != S_OK || static_cast<uint64_t>(count) * 12u > stream.GetRemainingSize())
    BadStream("attribute count");
  for (uint32_t i = 0; i < count; ++i) {
    const std::string name = ReadText(stream);
    const std::string application = ReadText(stream);
    uint32_t length = 0;
    if (stream.ReadULong(length) != S_OK || length > stream.GetRemainingSize()) BadStream("attribute length");
    const size_t dataStart = stream.GetCurrentPosition();
    const int id = ZYLKRNAttribute::FindAttributeDef(name.c_str(), application.c_str());
    // A new attribute has no reference yet, so the unique_ptr deletes it if a check or UnStream
    // below throws, until PutAttribute takes it over.
    std::unique_ptr<ZYLKRNAttribute> made(id ? ZYLKRNAttribute::Create(id) : nullptr);
    auto* attribute = dynamic_cast<ZYLKRNStreamAttribute*>(made.get());
    // Both an unknown definition and one whose creator makes no stream attribute end here: the
    // load fails instead of skipping the data.
    if (!attribute) ZYLKRNThrow(ZYLKRNError::UnknownType, name.c_str());
    if (stream.BeginRecord(dataStart, dataStart + length) != S_OK) BadStream("attribute");
    attribute->UnStream(stream);
    if (stream.IsCorrupted()) BadStream("attribute content");
    object.PutAttribute(made.release());
    // Goes back to the bounds of the block, placed after this attribute's data however much of it
    // UnStream consumed.
    if (stream.BeginRecord(dataStart + length, end) != S_OK) BadStream("attributes");
  }
  if (stream.GetRemainingSize() != 0) BadStream("attribute block");
}
}  // namespace

int ZYLKRNCleanNewerUnused() { return tCleaning; }

ZYLKRNContainer::ZYLKRNContainer() = default;

ZYLKRNContainer::~ZYLKRNContainer() {
  Clear();
  ForgetRemovalWatches(this, nullptr);
}

void ZYLKRNContainer::Clear() {
  // What the live objects hold outside the container goes first, all of
  // them still whole and in the tag table, so that a removal it sets off
  // runs as usual. Each is held meanwhile and looked up again by tag, as
  // an earlier one's release may have freed it.
  std::vector<uint32_t> tags;
  tags.reserve(_byTag.size());
  // Tags are copied out first, as a release may erase entries of _byTag and break an iteration
  // over it.
  for (auto& entry : _byTag) tags.push_back(entry.first);
  for (int round = 0; round < ZYLKRNObject::kReleaseRounds; ++round)
    for (const uint32_t tag : tags) {
      const auto found = _byTag.find(tag);
      if (found == _byTag.end()) continue;
      ZYLKRNObject* object = found->second;
      object->_useCount++;
      try {
        object->ReleaseBeforeFree(round);
      } catch (...) {
        // freed all the same below
      }
      object->_useCount--;
      // An object removed during its own release could not be freed under the hold; this gives it
      // the chance now.
      object->FreeIfUnused();
    }
  std::vector<ZYLKRNObject*> all;
  all.reserve(_byTag.size() + _removed.size());
  for (auto& entry : _byTag) all.push_back(entry.second);
  for (ZYLKRNObject* object : _removed)
    if (object) all.push_back(object);
  // The tables are emptied before the first delete, so a keeper or destructor that looks up a tag
  // here finds nothing half freed. _nextTag is left alone: objects added later do not take old
  // tags again.
  _byTag.clear();
  _removed.clear();
  _removedAt.Clear();
  _removedHoles = 0;
  // Keepers forget the objects while every object is still whole.
  for (ZYLKRNObject* object : all) object->TellKeepers();
  for (ZYLKRNObject* object : all) {
    ForgetRemovalWatches(this, object);
    object->_container = nullptr;
    delete object;
  }
}

void ZYLKRNContainer::DiscardNewerThan(uint32_t tag) {
  std::vector<ZYLKRNObject*> newer;
  // upper_bound leaves out tag itself: with objects 3, 5 and 8 and tag 5, just 8 is taken.
  for (auto it = _byTag.upper_bound(tag); it != _byTag.end(); ++it) newer.push_back(it->second);
  for (ZYLKRNObject* object : _removed)
    if (object && object->_tag > tag) newer.push_back(object);
  // Reads the object's own fields, so it may be used only while the newer objects still exist; the
  // deletes therefore wait for the last loop.
  const auto isNewer = [&](const ZYLKRNObject* object) {
    return object && object->_container == this && object->_tag > tag;
  };
  // What the newer objects hold outside their links goes first, as in
  // Clear, each of them held whole meanwhile: a release never frees one.
  for (ZYLKRNObject* object : newer) object->_useCount++;
  for (int round = 0; round < ZYLKRNObject::kReleaseRounds; ++round)
    for (ZYLKRNObject* object : newer) {
      try {
        object->ReleaseBeforeFree(round);
      } catch (...) {
        // freed all the same below
      }
    }
  // No FreeIfUnused here, unlike Clear: the pointers in newer are used down to the end, where each
  // object is deleted anyway.
  for (ZYLKRNObject* object : newer) object->_useCount--;
  // The older objects forget the newer ones' references on them, and the
  // references they took on the newer ones.
  for (ZYLKRNObject* object : newer) {
    // The targets are copied out because ReleaseReference changes object->_links. A target linked
    // twice is listed twice and so released once per link.
    std::vector<ZYLKRNObject*> older;
    for (ZYLKRNObject* target : object->_links)
      if (target && !isNewer(target)) older.push_back(target);
    for (ZYLKRNObject* target : older) target->ReleaseReference(object);
    for (ZYLKRNObject* referrer : object->_referrers) {
      if (!referrer || isNewer(referrer)) continue;
      referrer->EraseEveryLink(object);
    }
  }
  for (ZYLKRNObject* object : newer) {
    // The list mixes live and removed objects; for each, the call on the table it is not in finds
    // nothing.
    _byTag.erase(object->_tag);
    ForgetRemoved(object);
  }
  for (ZYLKRNObject* object : newer) object->TellKeepers();
  for (ZYLKRNObject* object : newer) {
    ForgetRemovalWatches(this, object);
    object->_container = nullptr;
    delete object;
  }
}

uint32_t ZYLKRNContainer::Add(ZYLKRNObject* object, int /*notify*/) {
  ZYLKRNSharedLock shared;
  if (!object || object->_container) ZYLKRNThrow(ZYLKRNError::InvalidInput, "Add");
  return AddWithTag(object, _nextTag);
}

uint32_t ZYLKRNContainer::AddWithTag(ZYLKRNObject* object, uint32_t tag) {
  // Add already holds such a lock when it calls this method, so the lock has to bear being taken
  // again on the same thread.
  ZYLKRNSharedLock shared;
  object->_container = this;
  object->_tag = tag;
  // New tags come last: the end is the usual place.
  _byTag.insert_or_assign(_byTag.end(), tag, object);
  // Matters for Load, which brings its own tags: reading tag 7 into a fresh container moves
  // _nextTag from 1 to 8.
  if (tag >= _nextTag) _nextTag = tag + 1;
  return tag;
}

int ZYLKRNContainer::RemovingStatus() { return tRemoving; }

void ZYLKRNContainer::Remove(ZYLKRNObject* object, int removingDependancies) {
  ZYLKRNSharedLock shared;
  if (!object || object->_container != this) ZYLKRNThrow(ZYLKRNError::InvalidInput, "Remove");
  // The cascade or a callback may come back to an object whose removal is under way; it must not
  // be taken apart twice.
  if (object->IsDeleted()) return;
  if (!object->IsRemovable()) ZYLKRNThrow(ZYLKRNError::NotRemovable, "Remove");
  CountScope scope(tRemoving);
  // The mark, the tag table and the removed list are settled before any callback runs, so a
  // callback sees the object as deleted and cannot find it by its tag.
  object->_flags |= ZYLKRNObject::FlagDeleted;
  _byTag.erase(object->_tag);
  KeepRemoved(object);
  // Held while the callbacks run, so that none of them frees it.
  object->_useCount++;
  try {
    FireDeleted(object);
    object->Clear();
  } catch (...) {
    // The object stays marked and in the removed list with the links it has left, so Clear still
    // frees it at the latest.
    object->_useCount--;
    throw;
  }
  object->_useCount--;
  // Drop the references the object holds, last taken first (the last link
  // is never a hole).
  while (!object->_links.empty()) {
    ZYLKRNObject* target = object->_links.back();
    if (removingDependancies == ZYLRemoveDependancies)
      target->RemoveReference(object);
    else
      target->ReleaseReference(object);
  }
  // An object still used or kept stays in _removed, and FreeRemoved takes it from there later.
  object->FreeIfUnused();
}

void ZYLKRNContainer::FireDeleted(ZYLKRNObject* object) {
  // Asked before the callbacks run, so the answer holds for this whole removal. The test for
  // implicit objects below silences callbacks and watchers alike.
  const bool watched = RemovalWatchesOn(this);
  if (_deletionCallbacks.Empty() && !watched) return;
  if (!object->IsExplicit() && !ZYLKRNDebug::EventsOnImplicit()) return;
  _deletionCallbacks.ForEach([&](ZYLKRNDeletionCallback* callback) { callback->ObjectDeleted(object); });
  if (watched) TellRemovalWatchers(this, object);
}

void ZYLKRNContainer::AddDeletionCallback(ZYLKRNDeletionCallback* callback) {
  // The list would ignore a null without a word; here it is made an error.
  if (!callback) ZYLKRNThrow(ZYLKRNError::InvalidInput, "AddDeletionCallback");
  _deletionCallbacks.Add(callback);
}

int ZYLKRNContainer::RemoveDeletionCallback(ZYLKRNDeletionCallback* callback) {
  return _deletionCallbacks.Remove(callback) ? 1 : 0;
}

void ZYLKRNContainer::AddNotificationCallback(ZYLKRNNotificationCallback* callback) {
  if (!callback) ZYLKRNThrow(ZYLKRNError::InvalidInput, "AddNotificationCallback");
  _notificationCallbacks.Add(callback);
}

int ZYLKRNContainer::RemoveNotificationCallback(ZYLKRNNotificationCallback* callback) {
  return _notificationCallbacks.Remove(callback) ? 1 : 0;
}

void ZYLKRNContainer::SendNotification(int notification, ZYLBaseUnknown* object) {
  _notificationCallbacks.ForEach(
      [&](ZYLKRNNotificationCallback* callback) { callback->ObjectNotified(notification, object); });
}

int ZYLKRNContainer::CleanNewerUnused(const ZYLKRNObject* object, int /*mode*/) {
  ZYLKRNSharedLock shared;
  if (object && object->_container != this) ZYLKRNThrow(ZYLKRNError::InvalidInput, "CleanNewerUnused");
  CountScope scope(tCleaning);
  // Tags start at 1, so 0 takes in the whole container.
  const uint32_t after = object ? object->_tag : 0;
  int removed = 0;
  // Tags, not pointers: a removal may free other objects through its
  // cascade (older implicit objects it left unused among them).
  std::vector<uint32_t> newer;
  for (auto it = _byTag.upper_bound(after); it != _byTag.end(); ++it) newer.push_back(it->first);
  for (uint32_t tag : newer) {
    ZYLKRNObject* candidate = FindObjectFromTag(tag);
    // Judged when its turn comes, not when the list was made. If 12 holds the sole use of implicit
    // object 11, 11 is passed over at its turn and goes with the cascade when 12 is removed.
    if (!candidate || candidate->IsExplicit() || !candidate->IsRemovable() || candidate->GetUseCount() != 0) continue;
    Remove(candidate, ZYLRemoveDependancies);
    ++removed;
  }
  return removed;
}

void ZYLKRNContainer::KeepRemoved(ZYLKRNObject* object) {
  // The index is told the slot the push below will fill, and a second call for the same object
  // adds nothing.
  if (!_removedAt.Insert(object, _removed.size())) return;
  _removed.push_back(object);
}

bool ZYLKRNContainer::ForgetRemoved(ZYLKRNObject* object) {
  const size_t* at = _removedAt.Find(object);
  if (!at) return false;
  // The slot is read through at before Erase, which takes away the index entry it points to.
  _removed[*at] = nullptr;
  _removedAt.Erase(object);
  ++_removedHoles;
  // Nulls at the end are dropped at once, so the last slot is a live object or the list is empty.
  while (!_removed.empty() && !_removed.back()) {
    _removed.pop_back();
    --_removedHoles;
  }
  // Once the nulls are the greater part, the list closes up, in order.
  if (_removedHoles > kRemovedHolesKept && 2 * _removedHoles > _removed.size()) {
    size_t kept = 0;
    for (size_t i = 0; i < _removed.size(); ++i) {
      ZYLKRNObject* live = _removed[i];
      if (!live) continue;
      *_removedAt.Find(live) = kept;
      // kept never runs ahead of i, so the move in place overwrites no slot still to be read.
      _removed[kept++] = live;
    }
    _removed.resize(kept);
    _removedHoles = 0;
  }
  return true;
}

void ZYLKRNContainer::FreeRemoved(ZYLKRNObject* object) {
  // Leaving the list comes first, so a second call for the same object, set off by the releases
  // below, returns here instead of deleting it twice.
  if (!ForgetRemoved(object)) return;
  // Referrer-less holds are gone; drop what it still references (nothing
  // after Remove, but a removed object still held may have taken a link
  // since: its target must not keep a freed referrer) and free it.
  while (!object->_links.empty()) {
    ZYLKRNObject* target = object->_links.back();
    try {
      // A null link goes through the same catch, which drops it. The catch pops the last link only
      // if it is still this target, so a call that unlinked before throwing does not cost another
      // link, and the loop always moves on.
      if (!target) ZYLKRNThrow(ZYLKRNError::InvalidInput, "FreeRemoved");
      target->ReleaseReference(object);
    } catch (...) {
      // a link its target does not know: forgotten all the same
      if (!object->_links.empty() && object->_links.back() == target) object->_links.pop_back();
    }
  }
  ForgetRemovalWatches(this, object);
  object->_container = nullptr;
  delete object;
}

ZYLKRNObject* ZYLKRNContainer::FindObjectFromTag(uint32_t tag) const {
  auto it = _byTag.find(tag);
  return it == _byTag.end() ? nullptr : it->second;
}

void ZYLKRNContainer::ListObjects(std::vector<ZYLKRNObject*>& objects) const {
  objects.clear();
  objects.reserve(_byTag.size());
  for (const auto& entry : _byTag) objects.push_back(entry.second);
}

ZYLKRNVersionDefinition* ZYLKRNContainer::GetVersion() const {
  return _version ? _version : ZYLKRNVersionDefinition::GetCurrentDefinition();
}

void ZYLKRNContainer::Save(ZYLKRNStream& stream) {
  ZYLKRNVersionDefinition* version = GetVersion();
  std::vector<ZYLKRNObject*> objects;
  ListObjects(objects);
  // A pass of its own: clearing marks between the computations could wipe one that an earlier
  // object's computation had set.
  for (ZYLKRNObject* object : objects) object->SetCheckMark(0);
  for (ZYLKRNObject* object : objects) object->ComputePersistentLinksForStream();

  stream.WriteULong(kMagic);
  stream.WriteLong(version->GetIndex());
  stream.WriteULong(_nextTag);
  stream.WriteULong(static_cast<uint32_t>(objects.size()));
  for (ZYLKRNObject* object : objects) {
    // Written apart so that its length is known for the header. A routine of the version, when
    // there is one for the type, takes the place of the object's own Stream.
    ZYLKRNStream record;
    record.SetContainer(this);
    if (ZYLKRNStreamingRoutine routine = version->GetStreaming(object->GetType()))
      routine(*object, record);
    else
      object->Stream(record);
    ZYLKRNStream attributes = StreamAttributes(*object, this);
    const uint32_t flags =
        (object->_flags & ZYLKRNObject::StreamedFlags) | (attributes.GetSize() ? kHasStreamAttributes : 0u);
    stream.WriteLong(object->GetType());
    stream.WriteULong(object->_tag);
    stream.WriteULong(flags);
    stream.WriteULong(static_cast<uint32_t>(record.GetSize()));
    stream.Append(record);
    // The block lies outside the record length: a 40-byte record with a 30-byte block takes 16 +
    // 40 + 4 + 30 = 90 bytes.
    if (attributes.GetSize()) {
      stream.WriteULong(static_cast<uint32_t>(attributes.GetSize()));
      stream.Append(attributes);
    }
  }
  for (ZYLKRNObject* object : objects) object->SetCheckMark(0);
}

void ZYLKRNContainer::Load(ZYLKRNStream& stream) {
  if (!_byTag.empty() || !_removedAt.Empty()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "Load");
  struct Entry {
    ZYLKRNObject* object;
    size_t start;
    size_t end;
    size_t attributesStart;  // equal to attributesEnd when none
    size_t attributesEnd;
  };
  std::vector<Entry> entries;
  try {
    uint32_t magic = 0, nextTag = 0, count = 0;
    int32_t versionIndex = 0;
    if (stream.ReadULong(magic) != S_OK || magic != kMagic) BadStream("header");
    if (stream.ReadLong(versionIndex) != S_OK || stream.ReadULong(nextTag) != S_OK ||
        stream.ReadULong(count) != S_OK)
      BadStream("header");
    ZYLKRNVersionDefinition* version = ZYLKRNVersionDefinition::GetDefinition(versionIndex);
    if (!version) BadStream("version");
    // Bounds count before the reserve below: 1000 objects need at least 16000 bytes left in the
    // stream.
    if (static_cast<uint64_t>(count) * kRecordHeaderSize > stream.GetRemainingSize()) BadStream("object count");
    _version = version;
    stream.SetContainer(this);

    // Pass 1: every object is created with its tag.
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      int32_t type = 0;
      uint32_t tag = 0, flags = 0, length = 0;
      if (stream.ReadLong(type) != S_OK || stream.ReadULong(tag) != S_OK || stream.ReadULong(flags) != S_OK ||
          stream.ReadULong(length) != S_OK)
        BadStream("record header");
      // A tag seen twice must stop here, as AddWithTag would overwrite the first object's entry
      // and nothing would free that object. Keeping tags below nextTag means a later Add cannot
      // meet one of them.
      if (tag == 0 || tag >= nextTag || _byTag.count(tag)) BadStream("tag");
      if (length > stream.GetRemainingSize()) BadStream("record length");
      const size_t start = stream.GetCurrentPosition();
      ZYLKRNConstructor constructor = version->FindConstructor(type);
      if (!constructor) ZYLKRNThrow(ZYLKRNError::UnknownType, std::to_string(type).c_str());
      ZYLKRNObject* object = constructor();
      if (!object) ZYLKRNThrow(ZYLKRNError::UnknownType, std::to_string(type).c_str());
      // Owned by the container from here on, so the Clear in the catch frees it if a later record
      // is bad.
      AddWithTag(object, tag);
      object->_flags = flags & ZYLKRNObject::StreamedFlags;
      stream.SetCurrentPosition(start + length);
      // For a record at 100 of length 40, both are 140 without a block; with a block of 30 bytes,
      // its length fills 140 to 143 and the bounds become 144 and 174.
      size_t attributesStart = start + length, attributesEnd = start + length;
      if (flags & kHasStreamAttributes) {
        uint32_t blockLength = 0;
        if (stream.ReadULong(blockLength) != S_OK || blockLength > stream.GetRemainingSize())
          BadStream("attribute block length");
        attributesStart = stream.GetCurrentPosition();
        attributesEnd = attributesStart + blockLength;
        stream.SetCurrentPosition(attributesEnd);
      }
      entries.push_back({object, start, start + length, attributesStart, attributesEnd});
    }
    if (stream.GetRemainingSize() != 0) BadStream("trailing bytes");
    // The stored value may be past the highest tag read: if 10 was removed before saving,
    // AddWithTag stopped at 10, while 11 keeps tag 10 from being given again.
    _nextTag = nextTag;

    // Pass 2: each record is read within its bounds. Frozen states are
    // applied after all records, so that readers may rebuild the objects.
    constexpr uint32_t kFrozenFlags = ZYLKRNObject::FlagFrozen | ZYLKRNObject::FlagPermanentFrozen;
    std::vector<uint32_t> frozen(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      frozen[i] = entries[i].object->_flags & kFrozenFlags;
      entries[i].object->_flags &= ~kFrozenFlags;
    }
    for (const Entry& entry : entries) {
      if (stream.BeginRecord(entry.start, entry.end) != S_OK) BadStream("record");
      if (ZYLKRNStreamingRoutine routine = version->GetUnstreaming(entry.object->GetType()))
        routine(*entry.object, stream);
      else
        entry.object->UnStream(stream);
      // Stays set until Loaded has run on all the objects, so each Loaded call finds the whole set
      // still marked as read.
      entry.object->SetRead(1);
      // Asked after the reader is done, so a failed read that the reader did not report itself
      // still ends the load.
      if (stream.IsCorrupted()) BadStream("record content");
      stream.EndRecord();
    }
    // An object frozen for good is frozen again through PermanentFrozen,
    // so that what it derives from that state follows as when it was
    // first frozen.
    for (size_t i = 0; i < entries.size(); ++i) {
      entries[i].object->_flags |= frozen[i] & ZYLKRNObject::FlagFrozen;
      if (frozen[i] & ZYLKRNObject::FlagPermanentFrozen) entries[i].object->PermanentFrozen();
    }
    for (const Entry& entry : entries) {
      if (entry.attributesStart == entry.attributesEnd) continue;
      UnStreamAttributes(*entry.object, stream, entry.attributesStart, entry.attributesEnd);
      stream.EndRecord();
    }
    for (const Entry& entry : entries) entry.object->Loaded();
    for (const Entry& entry : entries) entry.object->SetRead(0);
  } catch (...) {
    // The stream gives up its record bounds and container before the objects go. Clear leaves
    // _nextTag and _version alone, so they are put back by hand to the values of a new container.
    stream.EndRecord();
    stream.SetContainer(nullptr);
    Clear();
    _nextTag = 1;
    _version = nullptr;
    throw;
  }
  stream.SetContainer(nullptr);
}
