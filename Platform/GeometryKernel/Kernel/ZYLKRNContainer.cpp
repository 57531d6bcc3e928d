#include "ZYLKRNContainer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"

namespace {
constexpr uint32_t kMagic = 0x4E524B5Au;  // "ZKRN"
constexpr size_t kRecordHeaderSize = 16;  // type, tag, flags, length
thread_local int tRemoving = 0;

struct RemovingScope {
  RemovingScope() { ++tRemoving; }
  ~RemovingScope() { --tRemoving; }
};

[[noreturn]] void BadStream(const char* what) { ZYLKRNThrow(ZYLKRNError::BadStream, what); }
}  // namespace

int ZYLKRNCleanNewerUnused() { return 0; }

ZYLKRNContainer::ZYLKRNContainer() = default;

ZYLKRNContainer::~ZYLKRNContainer() { Clear(); }

void ZYLKRNContainer::Clear() {
  std::vector<ZYLKRNObject*> all;
  for (auto& entry : _byTag) all.push_back(entry.second);
  all.insert(all.end(), _removed.begin(), _removed.end());
  _byTag.clear();
  _removed.clear();
  for (ZYLKRNObject* object : all) {
    object->_container = nullptr;
    delete object;
  }
}

uint32_t ZYLKRNContainer::Add(ZYLKRNObject* object, int /*notify*/) {
  if (!object || object->_container) ZYLKRNThrow(ZYLKRNError::InvalidInput, "Add");
  return AddWithTag(object, _nextTag);
}

uint32_t ZYLKRNContainer::AddWithTag(ZYLKRNObject* object, uint32_t tag) {
  object->_container = this;
  object->_tag = tag;
  _byTag[tag] = object;
  if (tag >= _nextTag) _nextTag = tag + 1;
  return tag;
}

int ZYLKRNContainer::RemovingStatus() { return tRemoving; }

void ZYLKRNContainer::Remove(ZYLKRNObject* object, int removingDependancies) {
  if (!object || object->_container != this) ZYLKRNThrow(ZYLKRNError::InvalidInput, "Remove");
  if (object->IsDeleted()) return;
  if (!object->IsRemovable()) ZYLKRNThrow(ZYLKRNError::NotRemovable, "Remove");
  RemovingScope scope;
  object->_flags |= ZYLKRNObject::FlagDeleted;
  _byTag.erase(object->_tag);
  _removed.push_back(object);
  // Drop the references the object holds, last taken first.
  while (!object->_links.empty()) {
    ZYLKRNObject* target = object->_links.back();
    if (removingDependancies == ZYLRemoveDependancies)
      target->RemoveReference(object);
    else
      target->ReleaseReference(object);
  }
  object->FreeIfUnused();
}

void ZYLKRNContainer::FreeRemoved(ZYLKRNObject* object) {
  auto it = std::find(_removed.begin(), _removed.end(), object);
  if (it == _removed.end()) return;
  _removed.erase(it);
  // Referrer-less holds are gone; drop what it still references (nothing
  // after Remove) and free it.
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
  for (ZYLKRNObject* object : objects) object->SetCheckMark(0);
  for (ZYLKRNObject* object : objects) object->ComputePersistentLinksForStream();

  stream.WriteULong(kMagic);
  stream.WriteLong(version->GetIndex());
  stream.WriteULong(_nextTag);
  stream.WriteULong(static_cast<uint32_t>(objects.size()));
  for (ZYLKRNObject* object : objects) {
    ZYLKRNStream record;
    record.SetContainer(this);
    if (ZYLKRNStreamingRoutine routine = version->GetStreaming(object->GetType()))
      routine(*object, record);
    else
      object->Stream(record);
    stream.WriteLong(object->GetType());
    stream.WriteULong(object->_tag);
    stream.WriteULong(object->_flags & ZYLKRNObject::StreamedFlags);
    stream.WriteULong(static_cast<uint32_t>(record.GetSize()));
    stream.Append(record);
  }
  for (ZYLKRNObject* object : objects) object->SetCheckMark(0);
}

void ZYLKRNContainer::Load(ZYLKRNStream& stream) {
  if (!_byTag.empty() || !_removed.empty()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "Load");
  struct Entry {
    ZYLKRNObject* object;
    size_t start;
    size_t end;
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
      if (tag == 0 || tag >= nextTag || _byTag.count(tag)) BadStream("tag");
      if (length > stream.GetRemainingSize()) BadStream("record length");
      const size_t start = stream.GetCurrentPosition();
      ZYLKRNConstructor constructor = version->FindConstructor(type);
      if (!constructor) ZYLKRNThrow(ZYLKRNError::UnknownType, std::to_string(type).c_str());
      ZYLKRNObject* object = constructor();
      if (!object) ZYLKRNThrow(ZYLKRNError::UnknownType, std::to_string(type).c_str());
      AddWithTag(object, tag);
      object->_flags = flags & ZYLKRNObject::StreamedFlags;
      entries.push_back({object, start, start + length});
      stream.SetCurrentPosition(start + length);
    }
    if (stream.GetRemainingSize() != 0) BadStream("trailing bytes");
    _nextTag = nextTag;

    // Pass 2: each record is read within its bounds. Frozen states are
    // applied after all records, so that readers may rebuild the objects.
    for (const Entry& entry : entries) {
      if (stream.BeginRecord(entry.start, entry.end) != S_OK) BadStream("record");
      const uint32_t flags = entry.object->_flags;
      entry.object->_flags &= ~(ZYLKRNObject::FlagFrozen | ZYLKRNObject::FlagPermanentFrozen);
      if (ZYLKRNStreamingRoutine routine = version->GetUnstreaming(entry.object->GetType()))
        routine(*entry.object, stream);
      else
        entry.object->UnStream(stream);
      entry.object->_flags |= flags & (ZYLKRNObject::FlagFrozen | ZYLKRNObject::FlagPermanentFrozen);
      entry.object->SetRead(1);
      if (stream.IsCorrupted()) BadStream("record content");
      stream.EndRecord();
    }
    for (const Entry& entry : entries) entry.object->SetRead(0);
  } catch (...) {
    stream.EndRecord();
    stream.SetContainer(nullptr);
    Clear();
    _nextTag = 1;
    _version = nullptr;
    throw;
  }
  stream.SetContainer(nullptr);
}
