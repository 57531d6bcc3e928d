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

HRESULT ZYLPendingFile::ZeroSector(uint32_t sector) {
  static const uint8_t zeros[kMaxSectorSize] = {};
  return ZYLWriteFileBytes(_fd, (uint64_t{sector} + 1) << _shift, zeros, size_t{1} << _shift);
}

HRESULT ZYLPendingFile::TakeRun(uint64_t count, bool firstCovered, bool lastCovered, uint32_t& first, uint64_t& got) {
  got = 0;
  if (_free.empty()) {
    if (_end > kLastSector) return STG_E_MEDIUMFULL;
    got = std::min<uint64_t>(count, uint64_t{kLastSector} - _end + 1);
    first = _end;
    _end += static_cast<uint32_t>(got);
    // Only the file's growth piles up: sectors written again stay in the cache.
    _unflushed += got << _shift;
    return S_OK;
  }
  FreeRun& back = _free.back();
  uint64_t n = std::min<uint64_t>(count, back.count);
  // A sector given back still holds the bytes of its former stream: one that
  // the write leaves partly uncovered (only the first and the last can be) is
  // zeroed first.
  if (!firstCovered) {
    HRESULT hr = ZeroSector(back.first);
    if (FAILED(hr)) return hr;
  }
  if (n == count && n > 1 && !lastCovered && FAILED(ZeroSector(static_cast<uint32_t>(back.first + n - 1))))
    --n;  // the last block is taken again, and fails again, on its own
  first = back.first;
  back.first += static_cast<uint32_t>(n);
  back.count -= static_cast<uint32_t>(n);
  if (back.count == 0) _free.pop_back();
  got = n;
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

void ZYLPendingFile::StartWriteback() {
  if (_unflushed < kWritebackStep) return;
  _unflushed = 0;
  // Only a head start for the commit's sync: a failure here changes nothing.
  (void)::sync_file_range(_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

HRESULT ZYLPendingFile::Write(ZYLSectorRuns& sectors, uint64_t pos, const void* in, uint64_t length,
                              uint64_t& done) {
  const ZYLBytePart whole{in, length};
  return Write(sectors, pos, &whole, 1, done);
}

HRESULT ZYLPendingFile::Write(ZYLSectorRuns& sectors, uint64_t pos, const ZYLBytePart* parts, size_t count,
                              uint64_t& done) {
  done = 0;
  HRESULT hr = EnsureOpen();
  uint64_t length = 0;
  for (size_t i = 0; i < count; ++i) length += parts[i].length;
  if (FAILED(hr) || length == 0) return hr;
  const uint64_t ss = uint64_t{1} << _shift;
  const uint64_t end = pos + length;
  const uint64_t lastBlock = (end - 1) >> _shift;
  // Whether the write fills block k whole (a sector taken back for it then
  // needs no zeroing).
  auto covered = [&](uint64_t k) { return (k << _shift) >= pos && ((k + 1) << _shift) <= end; };
  // Where the next byte of the parts lies: part `at`, `into` bytes in.
  size_t at = 0;
  uint64_t into = 0;
  std::vector<ZYLBytePart> share;
  // A run of blocks at a time: those with neighbouring sectors, or a run of
  // blocks without sectors given neighbouring sectors at once; each run is
  // written in one piece.
  while (done < length) {
    const uint64_t p = pos + done;
    const uint64_t idx = p >> _shift;
    uint64_t run = 0;
    uint32_t sector = sectors.Get(idx, &run);
    if (sector == kNoSector) {
      const uint64_t want = run ? std::min(run, lastBlock - idx + 1) : lastBlock - idx + 1;
      hr = TakeRun(want, covered(idx), covered(idx + want - 1), sector, run);
      if (FAILED(hr)) {
        // The block that found no sector stays in the list, unwritten.
        if (idx >= sectors.Size()) sectors.Resize(idx + 1);
        return hr;
      }
      sectors.SetRun(idx, run, sector);
    }
    const uint64_t inSector = p & (ss - 1);
    const uint64_t piece = std::min((std::min(run, lastBlock - idx + 1) << _shift) - inSector, length - done);
    const uint64_t offset = ((uint64_t{sector} + 1) << _shift) + inSector;
    if (count == 1) {
      hr = ZYLWriteFileBytes(_fd, offset, static_cast<const uint8_t*>(parts[0].bytes) + done, static_cast<size_t>(piece));
    } else {
      // The run's share of the parts, from where the last run stopped.
      share.clear();
      for (uint64_t need = piece; need > 0;) {
        const ZYLBytePart& part = parts[at];
        const uint64_t take = std::min(part.length - into, need);
        if (take) share.push_back({static_cast<const uint8_t*>(part.bytes) + into, take});
        into += take;
        need -= take;
        if (into == part.length) {
          ++at;
          into = 0;
        }
      }
      hr = ZYLWriteFileParts(_fd, offset, share.data(), share.size());
    }
    if (FAILED(hr)) return hr;
    done += piece;
    StartWriteback();
  }
  return S_OK;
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
