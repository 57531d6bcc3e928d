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

HRESULT ZYLPendingFile::TakeFresh(uint64_t count, uint32_t& first) {
  if (count == 0 || uint64_t{_end} + count - 1 > kLastSector) return STG_E_MEDIUMFULL;
  first = _end;
  _end += static_cast<uint32_t>(count);
  return S_OK;
}

HRESULT ZYLPendingFile::Take(uint32_t& sector, bool covered) {
  if (_free.empty()) return TakeFresh(sector);
  const uint32_t s = _free.back().first;
  if (!covered) {
    // A sector given back still holds the bytes of its former stream.
    static const uint8_t zeros[kMaxSectorSize] = {};
    HRESULT hr = ZYLWriteFileBytes(_fd, (uint64_t{s} + 1) << _shift, zeros, size_t{1} << _shift);
    if (FAILED(hr)) return hr;
  }
  if (--_free.back().count == 0)
    _free.pop_back();
  else
    ++_free.back().first;
  sector = s;
  return S_OK;
}

void ZYLPendingFile::Free(ZYLSectorRuns& sectors, uint64_t from) {
  // Pushed from the end so that the stream's first sectors come back out first.
  const auto& runs = sectors.Runs();
  for (size_t r = runs.size(); r > 0; --r) {
    const uint64_t begin = r == 1 ? 0 : runs[r - 2].end;
    if (runs[r - 1].end <= from) break;
    if (runs[r - 1].first == kNoSector) continue;
    const uint64_t skip = from > begin ? from - begin : 0;  // blocks of the run that stay
    _free.push_back(FreeRun{static_cast<uint32_t>(runs[r - 1].first + skip),
                            static_cast<uint32_t>(runs[r - 1].end - begin - skip)});
  }
  if (sectors.Size() > from) sectors.Resize(from);
}

void ZYLPendingFile::StartWriteback(uint64_t bytes) {
  _unflushed += bytes;
  if (_unflushed < kWritebackStep) return;
  _unflushed = 0;
  // Only a head start for the commit's sync: a failure here changes nothing.
  (void)::sync_file_range(_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

HRESULT ZYLPendingFile::Write(ZYLSectorRuns& sectors, uint64_t pos, const void* in, uint64_t length,
                              uint64_t& done) {
  done = 0;
  HRESULT hr = EnsureOpen();
  if (FAILED(hr)) return hr;
  const uint8_t* bytes = static_cast<const uint8_t*>(in);
  const uint64_t ss = uint64_t{1} << _shift;
  // Gives block k a sector if it has none; `covered`: the write fills it.
  auto ensure = [&](uint64_t k, bool covered, uint32_t& sector) {
    if (k >= sectors.Size()) sectors.Resize(k + 1);
    sector = sectors.Get(k);
    if (sector != kNoSector) return S_OK;
    HRESULT taken = Take(sector, covered);
    if (SUCCEEDED(taken)) sectors.Set(k, sector);
    return taken;
  };
  while (done < length && SUCCEEDED(hr)) {
    const uint64_t p = pos + done;
    uint64_t idx = p >> _shift;
    const uint64_t inSector = p & (ss - 1);
    uint32_t sector = kNoSector;
    hr = ensure(idx, inSector == 0 && length - done >= ss, sector);
    if (FAILED(hr)) break;
    const uint64_t offset = ((uint64_t{sector} + 1) << _shift) + inSector;
    uint64_t piece = std::min(ss - inSector, length - done);
    // Grow the piece over the following sectors while they lie next to it.
    uint32_t last = sector;
    while (done + piece < length) {
      uint32_t next = kNoSector;
      hr = ensure(idx + 1, length - done - piece >= ss, next);
      if (FAILED(hr) || next != last + 1) break;
      ++idx;
      last = next;
      piece += std::min(ss, length - done - piece);
    }
    HRESULT written = ZYLWriteFileBytes(_fd, offset, bytes + done, static_cast<size_t>(piece));
    if (FAILED(written)) return written;
    done += piece;
    StartWriteback(piece);
  }
  return hr;
}

HRESULT ZYLPendingFile::Read(const ZYLSectorRuns& sectors, uint64_t pos, void* out, uint64_t length) const {
  uint8_t* bytes = static_cast<uint8_t*>(out);
  const uint64_t ss = uint64_t{1} << _shift;
  while (length > 0) {
    const uint64_t idx = pos >> _shift;
    const uint64_t inSector = pos & (ss - 1);
    uint64_t following = 0;
    const uint32_t sector = sectors.Get(idx, &following);
    // A run holds neighbouring sectors (or only unwritten blocks): read in one go.
    uint64_t piece = std::min(std::max<uint64_t>(following, 1) * ss - inSector, length);
    if (sector == kNoSector || _fd < 0) {
      std::memset(bytes, 0, static_cast<size_t>(piece));
    } else {
      const uint64_t offset = ((uint64_t{sector} + 1) << _shift) + inSector;
      HRESULT hr = ZYLReadFileBytes(_fd, offset, bytes, static_cast<size_t>(piece));
      if (FAILED(hr)) return hr;
    }
    bytes += piece;
    pos += piece;
    length -= piece;
  }
  return S_OK;
}

HRESULT ZYLPendingFile::Shrink(ZYLSectorRuns& sectors, uint64_t size) {
  const uint64_t ss = uint64_t{1} << _shift;
  const uint64_t keep = size / ss + (size % ss != 0);
  Free(sectors, keep);
  const uint64_t inSector = size % ss;
  if (inSector == 0 || keep == 0 || keep > sectors.Size()) return S_OK;
  const uint32_t last = sectors.Get(keep - 1);
  if (last == kNoSector) return S_OK;
  static const uint8_t zeros[kMaxSectorSize] = {};
  return ZYLWriteFileBytes(_fd, ((uint64_t{last} + 1) << _shift) + inSector, zeros,
                           static_cast<size_t>(ss - inSector));
}
