#include "ZYLPendingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "ZYLFileBytes.h"
#include "ZYLFileReplace.h"

namespace {

// The highest sector number the format can address.
constexpr uint32_t kLastSector = 0xFFFFFFF9u;
// Writeback is started each time this much was written.
constexpr uint64_t kWritebackStep = uint64_t{8} << 20;
constexpr size_t kMaxSectorSize = 4096;

}  // namespace

ZYLPendingFile::ZYLPendingFile(std::string dir, std::string base, uint32_t sectorShift)
    : _dir(std::move(dir)), _base(std::move(base)), _shift(sectorShift) {}

ZYLPendingFile::~ZYLPendingFile() { Discard(); }

HRESULT ZYLPendingFile::EnsureOpen() {
  if (_fd >= 0) return S_OK;
  HRESULT hr = S_OK;
  _fd = ZYLMakeTempFile(_dir, _base, _name, hr);
  return _fd >= 0 ? S_OK : hr;
}

void ZYLPendingFile::Discard() {
  if (_fd < 0) return;
  ::close(_fd);
  ::unlink(_name.c_str());
  _fd = -1;
  _end = 0;
  _free.clear();
}

int ZYLPendingFile::ReleaseFile() {
  int fd = _fd;
  _fd = -1;
  _end = 0;
  _free.clear();
  return fd;
}

HRESULT ZYLPendingFile::DropTail() {
  if (_fd < 0) return S_OK;
  if (::ftruncate(_fd, static_cast<off_t>((uint64_t{_end} + 1) << _shift)) != 0)
    return ZYLStorageStatusOfErrno(errno, true);
  return S_OK;
}

HRESULT ZYLPendingFile::TakeFresh(uint32_t& sector) {
  if (_end > kLastSector) return STG_E_MEDIUMFULL;
  sector = _end++;
  return S_OK;
}

HRESULT ZYLPendingFile::Take(uint32_t& sector, bool covered) {
  if (_free.empty()) return TakeFresh(sector);
  const uint32_t s = _free.back();
  if (!covered) {
    // A sector given back still holds the bytes of its former stream.
    static const uint8_t zeros[kMaxSectorSize] = {};
    HRESULT hr = ZYLWriteFileBytes(_fd, (uint64_t{s} + 1) << _shift, zeros, size_t{1} << _shift);
    if (FAILED(hr)) return hr;
  }
  _free.pop_back();
  sector = s;
  return S_OK;
}

void ZYLPendingFile::Free(std::vector<uint32_t>& sectors, size_t from) {
  // Pushed from the end so that neighbours come back out in order.
  for (size_t i = sectors.size(); i > from; --i)
    if (sectors[i - 1] != kNoSector) _free.push_back(sectors[i - 1]);
  if (sectors.size() > from) sectors.resize(from);
}

void ZYLPendingFile::StartWriteback(uint64_t bytes) {
  _unflushed += bytes;
  if (_unflushed < kWritebackStep) return;
  _unflushed = 0;
  // Only a head start for the commit's sync: a failure here changes nothing.
  (void)::sync_file_range(_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

HRESULT ZYLPendingFile::Write(std::vector<uint32_t>& sectors, uint64_t pos, const void* in, uint64_t length,
                              uint64_t& done) {
  done = 0;
  HRESULT hr = EnsureOpen();
  if (FAILED(hr)) return hr;
  const uint8_t* bytes = static_cast<const uint8_t*>(in);
  const uint64_t ss = uint64_t{1} << _shift;
  while (done < length && SUCCEEDED(hr)) {
    const uint64_t p = pos + done;
    size_t idx = static_cast<size_t>(p >> _shift);
    const uint64_t inSector = p & (ss - 1);
    if (idx >= sectors.size()) sectors.resize(idx + 1, kNoSector);
    if (sectors[idx] == kNoSector) hr = Take(sectors[idx], inSector == 0 && length - done >= ss);
    if (FAILED(hr)) break;
    const uint64_t offset = ((uint64_t{sectors[idx]} + 1) << _shift) + inSector;
    uint64_t piece = std::min(ss - inSector, length - done);
    // Grow the piece over the following sectors while they lie next to it.
    while (done + piece < length) {
      const size_t next = idx + 1;
      if (next >= sectors.size()) sectors.resize(next + 1, kNoSector);
      if (sectors[next] == kNoSector) hr = Take(sectors[next], length - done - piece >= ss);
      if (FAILED(hr) || sectors[next] != sectors[idx] + 1) break;
      idx = next;
      piece += std::min(ss, length - done - piece);
    }
    HRESULT written = ZYLWriteFileBytes(_fd, offset, bytes + done, static_cast<size_t>(piece));
    if (FAILED(written)) return written;
    done += piece;
    StartWriteback(piece);
  }
  return hr;
}

HRESULT ZYLPendingFile::Read(const std::vector<uint32_t>& sectors, uint64_t pos, void* out, uint64_t length) const {
  uint8_t* bytes = static_cast<uint8_t*>(out);
  const uint64_t ss = uint64_t{1} << _shift;
  while (length > 0) {
    size_t idx = static_cast<size_t>(pos >> _shift);
    const uint64_t inSector = pos & (ss - 1);
    uint64_t piece = ss - inSector;
    if (idx >= sectors.size() || sectors[idx] == kNoSector || _fd < 0) {
      piece = std::min(piece, length);
      std::memset(bytes, 0, static_cast<size_t>(piece));
    } else {
      const uint64_t offset = ((uint64_t{sectors[idx]} + 1) << _shift) + inSector;
      while (piece < length && idx + 1 < sectors.size() && sectors[idx + 1] != kNoSector &&
             sectors[idx + 1] == sectors[idx] + 1) {
        ++idx;
        piece += ss;
      }
      piece = std::min(piece, length);
      HRESULT hr = ZYLReadFileBytes(_fd, offset, bytes, static_cast<size_t>(piece));
      if (FAILED(hr)) return hr;
    }
    bytes += piece;
    pos += piece;
    length -= piece;
  }
  return S_OK;
}

HRESULT ZYLPendingFile::Shrink(std::vector<uint32_t>& sectors, uint64_t size) {
  const uint64_t ss = uint64_t{1} << _shift;
  const size_t keep = static_cast<size_t>(size / ss + (size % ss != 0));
  Free(sectors, keep);
  const uint64_t inSector = size % ss;
  if (inSector == 0 || keep == 0 || keep > sectors.size() || sectors[keep - 1] == kNoSector) return S_OK;
  static const uint8_t zeros[kMaxSectorSize] = {};
  return ZYLWriteFileBytes(_fd, ((uint64_t{sectors[keep - 1]} + 1) << _shift) + inSector, zeros,
                           static_cast<size_t>(ss - inSector));
}
