/*
 * Writes and reads object references as 4-byte persistent tags and bounds reads to one record at a
 * time. A reader opens a record with BeginRecord, reads the count, which sets _linksToRead, takes
 * or skips that many references, and closes with EndRecord. ReadObject uses up one of _linksToRead
 * per call and fails at 0, so it cannot run on into the class's own data. A failed count,
 * reference or skip sets _corrupted, which a later successful read does not clear.
 */
#include "ZYLKRNStream.h"

#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"

ZYLKRNStream::ZYLKRNStream() = default;
ZYLKRNStream::ZYLKRNStream(const uint8_t* data, size_t size) : ZYLMathStream(data, size) {}

void ZYLKRNStream::WriteLinkedObjectsCount(uint32_t count) { WriteULong(count); }

void ZYLKRNStream::WriteObject(const ZYLKRNObject* object) { WriteULong(object ? object->GetPersistentTag() : 0u); }

void ZYLKRNStream::WriteObject(const ZYLBaseUnknown* interfaceObject) {
  WriteObject(ZYLKRNObject::FromInterface(interfaceObject));
}

HRESULT ZYLKRNStream::ReadLinkedObjectsCount(uint32_t& count) {
  _linksToRead = 0;
  if (ReadULong(count) != S_OK) {
    _corrupted = true;
    return E_FAIL;
  }
  // The product is taken in 64 bits because it could wrap in 32: a count of 0x40000001 would give
  // 4 and pass. The check also bounds the reserve in ReadListOfLinkedObjects.
  if (static_cast<uint64_t>(count) * 4u > GetRemainingSize()) {
    count = 0;
    _corrupted = true;
    return E_FAIL;
  }
  _linksToRead = count;
  return S_OK;
}

HRESULT ZYLKRNStream::ReadObject(ZYLKRNObject*& object) {
  object = nullptr;
  uint32_t tag = 0;
  if (_linksToRead == 0 || ReadULong(tag) != S_OK) {
    _corrupted = true;
    return E_FAIL;
  }
  --_linksToRead;
  if (tag == 0) return S_OK;
  object = _container ? _container->FindObjectFromTag(tag) : nullptr;
  if (!object) {
    _corrupted = true;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLKRNStream::ReadListOfLinkedObjects(std::vector<ZYLKRNObject*>& objects) {
  objects.clear();
  uint32_t count = 0;
  if (ReadLinkedObjectsCount(count) != S_OK) return E_FAIL;
  objects.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    ZYLKRNObject* object = nullptr;
    if (ReadObject(object) != S_OK) {
      objects.clear();
      return E_FAIL;
    }
    objects.push_back(object);
  }
  return S_OK;
}

HRESULT ZYLKRNStream::SkipRemainingLinkedObjectsToRead() {
  const size_t skip = static_cast<size_t>(_linksToRead) * 4u;
  _linksToRead = 0;
  if (SetCurrentPosition(GetCurrentPosition() + skip) != S_OK) {
    _corrupted = true;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLKRNStream::SkipLinkedObjects() {
  uint32_t count = 0;
  if (ReadLinkedObjectsCount(count) != S_OK) return E_FAIL;
  return SkipRemainingLinkedObjectsToRead();
}

HRESULT ZYLKRNStream::BeginRecord(size_t start, size_t end) {
  if (start > end || end > GetSize()) return E_FAIL;
  // The limit of the record before is lifted first, as the new start may lie beyond it.
  SetReadLimit(GetSize());
  if (SetCurrentPosition(start) != S_OK) return E_FAIL;
  SetReadLimit(end);
  _recordStart = start;
  _linksToRead = 0;
  return S_OK;
}

void ZYLKRNStream::EndRecord() {
  SetReadLimit(GetSize());
  _linksToRead = 0;
}

HRESULT ZYLKRNStream::ResetToObjectUnstreaming() {
  // The count must be read again after this, since ReadObject fails while _linksToRead is 0.
  _linksToRead = 0;
  return SetCurrentPosition(_recordStart);
}

void ZYLKRNStream::Append(const ZYLMathStream& other) {
  if (other.GetSize() == 0) return;
  WriteUChar(other.GetData(), static_cast<uint32_t>(other.GetSize()));
}
