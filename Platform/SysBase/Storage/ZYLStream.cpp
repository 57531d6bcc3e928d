/*
 * Gives a cursor over one node of a shared compound file. The object itself holds just the open
 * mode and the position; the size is read from the node, and the file moves the bytes. Data calls
 * check Usable first, delegate to the file and advance the position by the count it reports. Close
 * and Release both delete the object, so no call may follow either.
 */
#include "ZYLStream.h"

#include <limits>

#include "ZYLCompoundFile.h"

ZYLStream::ZYLStream(std::shared_ptr<ZYLCompoundFile> file, std::shared_ptr<ZYLStgNode> node, uint32_t mode)
    : _file(std::move(file)), _node(std::move(node)), _mode(mode) {}

ZYLStream::~ZYLStream() {
  if (_node) ZYLCompoundFile::ForgetChain(*_node);
}

HRESULT ZYLStream::Usable() const {
  // The shared pointer keeps a removed node in memory, so its flag has to be tested too.
  return _file->IsOpen() && !_node->removed ? S_OK : STG_E_INVALIDHANDLE;
}

HRESULT ZYLStream::Read(void* buffer, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (!buffer && length > 0) return STG_E_INVALIDPOINTER;
  uint32_t got = 0;
  hr = _file->ReadStream(*_node, _position, buffer, length, got);
  // Advances even when hr is a failure, so the position matches the count handed back.
  _position += got;
  if (done) *done = got;
  return hr;
}

HRESULT ZYLStream::Write(const void* buffer, uint32_t length, uint32_t* done) {
  const ZYLBytePart whole{buffer, length};
  uint64_t put = 0;
  const HRESULT hr = WriteParts(&whole, 1, &put);
  if (done) *done = static_cast<uint32_t>(put);
  return hr;
}

HRESULT ZYLStream::WriteParts(const ZYLBytePart* parts, size_t count, uint64_t* done) {
  if (done) *done = 0;
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (_mode != ZYLStgModeWrite) return STG_E_ACCESSDENIED;
  if (!parts && count > 0) return STG_E_INVALIDPOINTER;
  // Checks every part before writing, so a bad later part cannot leave earlier ones written.
  for (size_t i = 0; i < count; ++i)
    if (!parts[i].bytes && parts[i].length > 0) return STG_E_INVALIDPOINTER;
  uint64_t put = 0;
  hr = _file->WriteStream(*_node, _position, parts, count, put);
  _position += put;
  if (done) *done = put;
  return hr;
}

HRESULT ZYLStream::Seek(int64_t offset, uint32_t origin, uint64_t* newPosition) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  uint64_t base;
  switch (origin) {
    case ZYLSeekSet: base = 0; break;
    case ZYLSeekCur: base = _position; break;
    case ZYLSeekEnd: base = _node->size; break;
    default: return STG_E_INVALIDFLAG;
  }
  uint64_t target;
  if (offset < 0) {
    // Negating the lowest int64_t would overflow, so its magnitude is spelled out. From the end of
    // a 10-byte stream, -3 gives 7 and -11 is refused.
    uint64_t back = offset == std::numeric_limits<int64_t>::min() ? uint64_t{1} << 63 : static_cast<uint64_t>(-offset);
    if (back > base) return E_INVALIDARG;
    target = base - back;
  } else {
    // Compares with the room left above base, because the unsigned sum would wrap to a small
    // position.
    if (static_cast<uint64_t>(offset) > std::numeric_limits<uint64_t>::max() - base) return E_INVALIDARG;
    target = base + static_cast<uint64_t>(offset);
  }
  _position = target;
  if (newPosition) *newPosition = target;
  return S_OK;
}

HRESULT ZYLStream::Stat(ZYLStatStg& out, uint32_t flag) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  out.name.clear();
  if (!(flag & ZYLStatNoName)) ZYLCompoundFile::ToUtf8(_node->name, out.name);
  out.type = ZYLStgTypeStream;
  out.size = _node->size;
  return S_OK;
}

HRESULT ZYLStream::SetSize(uint64_t size) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (_mode != ZYLStgModeWrite) return STG_E_ACCESSDENIED;
  // The position stays put, so after shrinking it may lie past the end.
  return _file->SetStreamSize(*_node, size);
}

HRESULT ZYLStream::Close() {
  delete this;
  return S_OK;
}

uint32_t ZYLStream::Release() {
  delete this;
  return 0;
}
