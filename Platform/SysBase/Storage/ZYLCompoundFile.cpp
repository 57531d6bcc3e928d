#include "ZYLCompoundFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "ZYLFatWriter.h"
#include "ZYLFileBytes.h"
#include "ZYLFileReplace.h"
#include "ZYLPendingFile.h"
#include "ZYLSpillFile.h"
#include "ZYLStatStg.h"
#include "ZYLStgUpperCase.h"
#include "ZYLStorageFaults.h"

namespace {

constexpr uint32_t kFreeSect = 0xFFFFFFFFu;
constexpr uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr uint32_t kFatSect = 0xFFFFFFFDu;
constexpr uint32_t kDifSect = 0xFFFFFFFCu;
constexpr uint32_t kMaxRegSect = 0xFFFFFFFAu;
constexpr uint32_t kNoStream = 0xFFFFFFFFu;
constexpr uint64_t kNoChunk = ~uint64_t{0};

constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kHeaderDifat = 109;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kEntrySize = 128;
constexpr size_t kMaxNameField = 32;  // units of the name field, its zero included
constexpr uint64_t kMaxStreamSize = 0xFFFFFFFFu;  // the size field of a version 3 file

constexpr uint32_t kShiftVersion3 = 9;
constexpr uint32_t kShiftVersion4 = 12;
constexpr uint32_t kZerosSize = 4096;
// Stream bytes move between the spill file, the old file and the new one in
// pieces of this size (the most the copies hold in memory).
constexpr size_t kCopyPiece = size_t{1} << 20;

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

constexpr uint8_t kTypeStorage = 1;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Get64(const uint8_t* p) { return Get32(p) | (static_cast<uint64_t>(Get32(p + 4)) << 32); }
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
  Put32(p, static_cast<uint32_t>(v));
  Put32(p + 4, static_cast<uint32_t>(v >> 32));
}

uint64_t CeilDiv(uint64_t a, uint64_t b) { return a / b + (a % b != 0); }  // no overflow near 2^64

// Now, as the format keeps times: 100 ns units since 1601-01-01 UTC.
uint64_t FileTimeNow() {
  constexpr uint64_t kEpochShift = 11644473600ull;  // seconds from 1601 to 1970
  struct timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return (static_cast<uint64_t>(ts.tv_sec) + kEpochShift) * 10000000ull + static_cast<uint64_t>(ts.tv_nsec) / 100;
}

// Writes `length` bytes at stream position `pos` into the spill chunks of a
// stream, allocating the missing ones; chunks that follow each other in the
// spill file (as new ones do) are written in one piece. `done` is what was
// written, as far as it went.
HRESULT WriteChunks(ZYLSpillFile& spill, std::vector<uint64_t>& chunks, uint64_t pos, const uint8_t* in,
                    uint64_t length, uint64_t& done) {
  constexpr uint64_t kChunk = ZYLSpillFile::kChunkSize;
  done = 0;
  HRESULT hr = S_OK;
  while (done < length) {
    const uint64_t p = pos + done;
    size_t idx = static_cast<size_t>(p / kChunk);
    const uint64_t inChunk = p % kChunk;
    if (idx >= chunks.size()) chunks.resize(idx + 1, kNoChunk);
    if (chunks[idx] == kNoChunk) hr = spill.Allocate(chunks[idx]);
    if (FAILED(hr)) break;
    const uint64_t start = chunks[idx] + inChunk;
    uint64_t piece = std::min(kChunk - inChunk, length - done);
    while (done + piece < length) {
      const size_t next = idx + 1;
      if (next >= chunks.size()) chunks.resize(next + 1, kNoChunk);
      if (chunks[next] == kNoChunk) hr = spill.Allocate(chunks[next]);
      if (FAILED(hr) || chunks[next] != chunks[idx] + kChunk) break;
      idx = next;
      piece += std::min(kChunk, length - done - piece);
    }
    HRESULT written = spill.Write(start, in + done, static_cast<size_t>(piece));
    if (FAILED(written)) return written;
    done += piece;
    if (FAILED(hr)) break;
  }
  return hr;
}

// Buffered sequential writer of the part a commit adds to the new file,
// from a byte offset on; large pieces go through without a copy.
class Output {
 public:
  Output(int fd, uint64_t offset) : _fd(fd), _offset(offset) { _buffer.reserve(kCapacity); }

  HRESULT Put(const void* data, size_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (_buffer.empty() && length >= kCapacity) return Send(p, length);
    while (length > 0) {
      size_t n = std::min(length, kCapacity - _buffer.size());
      _buffer.insert(_buffer.end(), p, p + n);
      p += n;
      length -= n;
      if (_buffer.size() == kCapacity) {
        HRESULT hr = Flush();
        if (FAILED(hr)) return hr;
      }
    }
    return S_OK;
  }

  HRESULT Put32(uint32_t v) {
    uint8_t b[4];
    ::Put32(b, v);
    return Put(b, 4);
  }

  HRESULT Zeros(uint64_t length) {
    static const uint8_t zeros[kZerosSize] = {};
    while (length > 0) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(length, sizeof zeros));
      HRESULT hr = Put(zeros, n);
      if (FAILED(hr)) return hr;
      length -= n;
    }
    return S_OK;
  }

  HRESULT Flush() {
    HRESULT hr = Send(_buffer.data(), _buffer.size());
    _buffer.clear();
    return hr;
  }

  // Where the next byte goes.
  uint64_t End() const { return _offset + _buffer.size(); }

 private:
  HRESULT Send(const uint8_t* p, size_t length) {
    if (length == 0) return S_OK;
    HRESULT hr = ZYLWriteFileBytes(_fd, _offset, p, length);
    if (SUCCEEDED(hr)) _offset += length;
    return hr;
  }

  static constexpr size_t kCapacity = 256 * 1024;
  int _fd;
  uint64_t _offset;
  std::vector<uint8_t> _buffer;
};

void PutEntry(uint8_t* b, const std::u16string& name, uint8_t type, uint8_t color, uint32_t left, uint32_t right,
              uint32_t child, const ZYLStgNode& node, uint32_t start, uint64_t size) {
  std::memset(b, 0, kEntrySize);
  size_t units = std::min<size_t>(name.size(), ZYLCompoundFile::kMaxNameUnits);
  for (size_t i = 0; i < units; ++i) Put16(b + 2 * i, name[i]);
  Put16(b + 0x40, static_cast<uint16_t>((units + 1) * 2));
  b[0x42] = type;
  b[0x43] = color;
  Put32(b + 0x44, left);
  Put32(b + 0x48, right);
  Put32(b + 0x4C, child);
  std::memcpy(b + 0x50, node.clsid, 16);
  Put32(b + 0x60, node.stateBits);
  Put64(b + 0x64, node.created);
  Put64(b + 0x6C, node.modified);
  Put32(b + 0x74, start);
  Put64(b + 0x78, size);
}

void PutEmptyEntry(uint8_t* b) {
  std::memset(b, 0, kEntrySize);
  Put32(b + 0x44, kNoStream);
  Put32(b + 0x48, kNoStream);
  Put32(b + 0x4C, kNoStream);
}

// Follows a chain of `needed` sectors from `start` through the table
// `next(sector, following)` of `tableSize` entries, each sector below
// `limit`, into runs. A chain that comes back on one of its own sectors is
// damaged; it is found by sorting the chain's runs, so the work and memory
// follow the chain, not the table.
template <class Next>
HRESULT WalkChain(Next next, uint64_t tableSize, uint32_t start, uint64_t needed, uint64_t limit,
                  ZYLSectorRuns& out) {
  out.Clear();
  if (needed == 0) return S_OK;
  if (needed > limit || needed > tableSize) return STG_E_DOCFILECORRUPT;
  const uint64_t bound = std::min(limit, tableSize);
  uint32_t cur = start;
  for (uint64_t i = 0; i < needed; ++i) {
    HRESULT hr = cur < bound ? S_OK : STG_E_DOCFILECORRUPT;
    if (SUCCEEDED(hr)) out.Append(cur);
    if (SUCCEEDED(hr) && i + 1 < needed) hr = next(cur, cur);
    if (FAILED(hr)) {
      out.Clear();
      return hr;
    }
  }
  std::vector<std::pair<uint32_t, uint64_t>> spans;
  spans.reserve(out.Runs().size());
  for (size_t r = 0; r < out.Runs().size(); ++r) spans.emplace_back(out.Runs()[r].first, out.RunCount(r));
  std::sort(spans.begin(), spans.end());
  for (size_t r = 1; r < spans.size(); ++r) {
    if (spans[r - 1].first + spans[r - 1].second > spans[r].first) {
      out.Clear();
      return STG_E_DOCFILECORRUPT;
    }
  }
  return S_OK;
}

// Balanced sibling tree over ids [lo, hi) (sorted by name). Nodes on an
// incomplete last level are red, all others black: a valid red-black tree.
uint32_t BuildSiblings(uint32_t lo, uint32_t hi, uint32_t depth, uint32_t redDepth, std::vector<uint32_t>& left,
                       std::vector<uint32_t>& right, std::vector<uint8_t>& color) {
  if (lo >= hi) return kNoStream;
  uint32_t mid = lo + (hi - lo) / 2;
  color[mid] = depth == redDepth ? 0 : 1;
  left[mid] = BuildSiblings(lo, mid, depth + 1, redDepth, left, right, color);
  right[mid] = BuildSiblings(mid + 1, hi, depth + 1, redDepth, left, right, color);
  return mid;
}

}  // namespace

// ---------------------------------------------------------------------------
// Names

bool ZYLCompoundFile::NameLess(const std::u16string& a, const std::u16string& b) {
  int c = CompareNames(a, b);
  return c < 0 || (c == 0 && a < b);
}

int ZYLCompoundFile::CompareNames(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = ZYLStgUpperCase(a[i]);
    char16_t y = ZYLStgUpperCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool ZYLCompoundFile::ToUtf16(const char* utf8, std::u16string& out) {
  out.clear();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    uint32_t c = *p;
    int extra = 0;
    uint32_t min = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      c &= 0x1F;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      c &= 0x0F;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      c &= 0x07;
      min = 0x10000;
    } else {
      return false;
    }
    ++p;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
      c = (c << 6) | (*p & 0x3F);
    }
    // A surrogate alone comes in its three-byte form (as ToUtf8 writes a
    // damaged name): it stands for that unit.
    if (c < min || c > 0x10FFFF) return false;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return true;
}

bool ZYLCompoundFile::ToUtf8(const std::u16string& in, std::string& out) {
  out.clear();
  bool clean = true;
  for (size_t i = 0; i < in.size(); ++i) {
    uint32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      clean = false;  // kept as the unit it is, in three bytes
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return clean;
}

bool ZYLCompoundFile::IsSoundName(const std::u16string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const bool high = name[i] >= 0xD800 && name[i] <= 0xDBFF;
    const bool low = name[i] >= 0xDC00 && name[i] <= 0xDFFF;
    if (high && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF)
      ++i;
    else if (high || low)
      return false;
  }
  return true;
}

HRESULT ZYLCompoundFile::CheckName(const char* utf8, std::u16string& out) {
  if (!utf8 || !ToUtf16(utf8, out) || out.empty() || out.size() > kMaxNameUnits) return STG_E_INVALIDNAME;
  for (char16_t c : out)
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!') return STG_E_INVALIDNAME;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Opening and reading

HRESULT ZYLCompoundFile::Open(const std::string& path, uint32_t mode, std::shared_ptr<ZYLCompoundFile>& out) {
  out.reset();
  std::shared_ptr<ZYLCompoundFile> f(new ZYLCompoundFile());
  f->_path = path;
  f->_writable = (mode & ~ZYLStgModeCreate) == ZYLStgModeWrite;
  const bool replace = f->_writable && (mode & ZYLStgModeCreate) != 0;
  std::string dir, base;
  ZYLSplitFilePath(path, dir, base);
  if (base.empty()) return STG_E_INVALIDNAME;
  // A commit replaces what a symbolic link leads to, never the link; a
  // reader opens the path as given.
  f->_target = f->_writable ? ZYLFollowLinks(path) : path;
  ZYLSplitFilePath(f->_target, dir, base);

  bool fresh = false;
  int fd = -1;
  // A writer locks the file it opened; when a commit of another writer put a
  // new file in place meanwhile, the new one is opened and locked instead.
  for (int attempt = 0;; ++attempt) {
    fd = ::open(f->_target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !f->_writable) break;
    HRESULT hr = ZYLLockForWriting(fd);
    if (FAILED(hr)) {
      ::close(fd);
      return hr;
    }
    if (ZYLFileIdOf(fd) == ZYLFileIdAt(f->_target) || attempt == 8) break;
    ::close(fd);
  }
  if (fd < 0) {
    int err = errno;
    if (err != ENOENT || !f->_writable) return ZYLStorageStatusOfErrno(err, false);
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return STG_E_PATHNOTFOUND;
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return STG_E_ACCESSDENIED;
    HRESULT hr = ZYLStorageFaults::Take(ZYLStorageFaults::Create);
    if (FAILED(hr)) return hr;
    fresh = true;
  } else {
    f->_fd = fd;  // closed by the destructor from here on
    f->_fileId = ZYLFileIdOf(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return STG_E_ACCESSDENIED;
    // A writer must be able to put its commit in place: not only write the
    // file and the folder, but also, in a folder with the sticky bit, own
    // the file or the folder; else no work is done that cannot be saved.
    if (f->_writable && (::access(f->_target.c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK | X_OK) != 0 ||
                         !ZYLMayReplaceIn(dir, st)))
      return STG_E_ACCESSDENIED;
    HRESULT hr = ZYLStorageFaults::Take(ZYLStorageFaults::Open);
    if (FAILED(hr)) return hr;
    // An empty file holds nothing yet: it becomes a new compound file.
    if (f->_writable && (st.st_size == 0 || replace)) fresh = true;
  }
  if (f->_writable) ZYLRemoveStaleTemps(dir, base);
  if (fresh) {
    f->_root = std::make_shared<ZYLStgNode>();
    f->_root->name = u"Root Entry";
    f->_root->type = kTypeRoot;
  } else {
    HRESULT hr = f->Load();
    if (FAILED(hr)) return hr;
    // A damaged file is read as far as it can be, but it is rewritten only
    // when a rewrite would carry everything it holds.
    if (f->_writable && f->_keepsDamage) return STG_E_DOCFILECORRUPT;
  }
  f->_open = true;
  out = std::move(f);
  return S_OK;
}

HRESULT ZYLCompoundFile::ReadAt(uint64_t offset, void* buffer, size_t length) const {
  // Only the last sector may be cut short; it reads as zeros.
  return ZYLReadFileBytes(_fd, offset, buffer, length);
}

HRESULT ZYLCompoundFile::ReadSector(uint32_t sector, std::vector<uint8_t>& buffer) const {
  if (sector >= _numSectors) return STG_E_DOCFILECORRUPT;
  buffer.resize(size_t{1} << _sectorShift);
  return ReadAt((static_cast<uint64_t>(sector) + 1) << _sectorShift, buffer.data(), buffer.size());
}

HRESULT ZYLCompoundFile::WalkToEnd(uint32_t start, ZYLSectorRuns& out, bool* clean) const {
  // A chain of unknown length (directory, mini FAT, a mini stream of unknown
  // size) ends at its end mark, and also where it leaves the table or comes
  // back on itself, as the trusted readers take it (`clean` tells which).
  out.Clear();
  const uint64_t limit = std::min<uint64_t>(_numSectors, _fat.Size());
  std::unordered_set<uint32_t> seen;
  uint32_t cur = start;
  while (cur < limit && seen.insert(cur).second) {
    out.Append(cur);
    HRESULT hr = _fat.Next(cur, cur);
    if (FAILED(hr)) return hr;
  }
  if (clean) *clean = cur == kEndOfChain;
  return out.Empty() && start != kEndOfChain ? STG_E_DOCFILECORRUPT : S_OK;
}

namespace {

// One directory entry as the file holds it.
struct DirEntry {
  std::u16string name;
  uint8_t type = 0;
  bool nameDamaged = false;  // no terminating zero, or empty
  uint32_t left = kNoStream, right = kNoStream, child = kNoStream, start = 0, stateBits = 0;
  uint64_t size = 0, created = 0, modified = 0;
  uint8_t clsid[16] = {};
};

void ReadEntry(const uint8_t* b, bool version3, DirEntry& e) {
  e.type = b[0x42];
  // The name ends at its first zero unit; a length field that is shorter
  // (and valid) cuts it there.
  uint16_t nameBytes = Get16(b + 0x40);
  size_t units = kMaxNameField;
  if (nameBytes >= 2 && nameBytes <= 2 * kMaxNameField && nameBytes % 2 == 0) units = nameBytes / 2 - 1;
  size_t i = 0;
  for (; i < kMaxNameField; ++i) {
    char16_t c = static_cast<char16_t>(Get16(b + 2 * i));
    if (c == 0) break;
    if (i < units) e.name += c;
  }
  e.nameDamaged = i == kMaxNameField || e.name.empty();
  e.left = Get32(b + 0x44);
  e.right = Get32(b + 0x48);
  e.child = Get32(b + 0x4C);
  std::memcpy(e.clsid, b + 0x50, 16);
  e.stateBits = Get32(b + 0x60);
  e.created = Get64(b + 0x64);
  e.modified = Get64(b + 0x6C);
  e.start = Get32(b + 0x74);
  e.size = version3 ? Get32(b + 0x78) : Get64(b + 0x78);  // version 3 leaves the high half undefined
}

}  // namespace

HRESULT ZYLCompoundFile::Load() {
  struct stat st;
  if (::fstat(_fd, &st) != 0) return STG_E_READFAULT;
  _fileSize = static_cast<uint64_t>(st.st_size);
  if (_fileSize < kHeaderSize) return STG_E_INVALIDHEADER;
  uint8_t h[kHeaderSize];
  HRESULT hr = ReadAt(0, h, kHeaderSize);
  if (FAILED(hr)) return hr;
  // The byte-order field (0x1C) is not checked, as the trusted readers do
  // not: the format has one byte order, and a rewrite writes the field anew.
  if (std::memcmp(h, kSignature, 8) != 0) return STG_E_INVALIDHEADER;
  uint16_t shift = Get16(h + 0x1E);
  // The sector size tells how to read the file; a version number that does
  // not go with it is read by the sector size, as the trusted readers do.
  if (shift != kShiftVersion3 && shift != kShiftVersion4) return STG_E_INVALIDHEADER;
  const bool version3 = shift == kShiftVersion3;
  if (Get16(h + 0x20) != 6 || Get32(h + 0x38) != kMiniCutoff) return STG_E_INVALIDHEADER;
  _sectorShift = shift;
  const uint32_t ss = 1u << shift;
  if (_fileSize < ss) return STG_E_INVALIDHEADER;
  _numSectors = static_cast<uint32_t>(std::min<uint64_t>(CeilDiv(_fileSize - ss, ss), kMaxRegSect));
  const uint32_t idsPerSector = ss / 4;

  // Counts larger than the file needs are taken down to what it can use.
  const uint64_t fatWanted = std::min<uint64_t>(Get32(h + 0x2C), CeilDiv(_numSectors, idsPerSector));
  const uint32_t firstDir = Get32(h + 0x30);
  const uint32_t firstMiniFat = Get32(h + 0x3C);
  const uint32_t firstDifat = Get32(h + 0x44);

  // Where the FAT lies: the header's list, then the DIFAT chain. A free or
  // end mark ends the list early; so does a DIFAT chain that leaves the file
  // or loops. Memory follows the sectors actually reached (as runs).
  ZYLSectorRuns fatSectors;
  bool listEnded = false;
  auto take = [&](uint32_t id) {
    if (id == kFreeSect || id == kEndOfChain)
      listEnded = true;
    else
      fatSectors.Append(id);
  };
  for (uint32_t i = 0; i < kHeaderDifat && !listEnded && fatSectors.Size() < fatWanted; ++i) take(Get32(h + 0x4C + 4 * i));
  std::vector<uint8_t> sector;
  std::unordered_set<uint32_t> seenDifat;
  for (uint32_t cur = firstDifat; !listEnded && fatSectors.Size() < fatWanted;) {
    if (cur >= _numSectors || !seenDifat.insert(cur).second) break;
    hr = ReadSector(cur, sector);
    if (FAILED(hr)) return hr;
    for (uint32_t k = 0; k + 1 < idsPerSector && !listEnded && fatSectors.Size() < fatWanted; ++k)
      take(Get32(&sector[4 * k]));
    cur = Get32(&sector[ss - 4]);
  }

  // The FAT itself, only as far as the file has sectors; it is read as
  // chains are walked.
  const auto& fatRuns = fatSectors.Runs();
  for (size_t r = 0; r < fatRuns.size(); ++r)
    if (uint64_t{fatRuns[r].first} + fatSectors.RunCount(r) > _numSectors) return STG_E_DOCFILECORRUPT;
  const uint64_t fatEntries = std::min<uint64_t>(uint64_t{idsPerSector} * fatSectors.Size(), _numSectors);
  _fat.Reset(_fd, shift, std::move(fatSectors), fatEntries);

  // The directory.
  ZYLSectorRuns dirChain;
  bool wholeDirectory = false;
  hr = WalkToEnd(firstDir, dirChain, &wholeDirectory);
  if (FAILED(hr) || dirChain.Empty()) return STG_E_DOCFILECORRUPT;
  std::vector<DirEntry> entries(static_cast<size_t>(dirChain.Size()) * (ss / kEntrySize));
  size_t index = 0;
  for (uint64_t k = 0; k < dirChain.Size(); ++k) {
    hr = ReadSector(dirChain.Get(k), sector);
    if (FAILED(hr)) return hr;
    for (uint32_t off = 0; off < ss; off += kEntrySize, ++index) ReadEntry(&sector[off], version3, entries[index]);
  }
  const DirEntry& rootEntry = entries[0];
  // The first entry is the root whatever kind it is marked with, as the
  // trusted readers take it; a rewrite marks it again.

  // The mini stream and its allocation table. A mini stream whose size is
  // unknown (all ones) or larger than the file runs to the end of its chain;
  // a broken one leaves the small streams unreadable, the rest readable.
  _miniStreamSize = rootEntry.size;
  if (_miniStreamSize == kMaxStreamSize || _miniStreamSize > (static_cast<uint64_t>(_numSectors) << shift)) {
    hr = WalkToEnd(rootEntry.start, _miniStreamChain);
    _miniStreamSize = _miniStreamChain.Size() << shift;
  } else {
    hr = WalkChain([this](uint32_t s, uint32_t& next) { return _fat.Next(s, next); }, _fat.Size(), rootEntry.start,
                   CeilDiv(_miniStreamSize, ss), _numSectors, _miniStreamChain);
  }
  if (FAILED(hr)) {
    _miniStreamChain.Clear();
    _miniStreamSize = 0;
  }
  const uint64_t miniSectors = _miniStreamSize / kMiniSectorSize;
  _miniFat.clear();
  if (miniSectors > 0 && firstMiniFat != kEndOfChain) {
    ZYLSectorRuns miniFatChain;
    (void)WalkToEnd(firstMiniFat, miniFatChain);
    for (uint64_t k = 0; k < miniFatChain.Size(); ++k) {
      if (_miniFat.size() >= miniSectors) break;
      hr = ReadSector(miniFatChain.Get(k), sector);
      if (FAILED(hr)) return hr;
      for (uint32_t k = 0; k < idsPerSector && _miniFat.size() < miniSectors; ++k) _miniFat.push_back(Get32(&sector[4 * k]));
    }
  }

  // The tree, walked without recursion in the order of the trusted readers:
  // an entry, its left siblings (each with what lies under it), its right
  // siblings, then what lies under it. Every entry is used at most once: an
  // entry reached again (a cross link or a cycle) stays where it was first
  // reached, and the second pointer counts as damage. A pointer out of the
  // directory is taken as absent. An entry of a kind not known here is left
  // out alone (its siblings are walked); an unused one ends its branch. A
  // root entry other than the first is read as a storage (a rewrite would
  // change its kind). The chains of streams are checked when they are first
  // read: a broken one fails alone.
  _root = std::make_shared<ZYLStgNode>();
  _root->name = rootEntry.name.empty() ? std::u16string(u"Root Entry") : rootEntry.name;
  _root->type = kTypeRoot;
  std::memcpy(_root->clsid, rootEntry.clsid, 16);
  _root->stateBits = rootEntry.stateBits;
  _root->created = rootEntry.created;
  _root->modified = rootEntry.modified;
  std::vector<bool> used(entries.size());
  used[0] = true;
  std::vector<ZYLStgNode*> storages{_root.get()};
  std::vector<std::pair<ZYLStgNode*, uint32_t>> work{{_root.get(), rootEntry.child}};
  while (!work.empty()) {
    auto [parent, x] = work.back();
    work.pop_back();
    if (x == kNoStream) continue;
    // Past a directory that was cut short, the element may be real.
    if (x >= entries.size()) {
      if (!wholeDirectory) _keepsDamage = true;
      continue;
    }
    if (used[x]) {
      if (x != 0) _keepsDamage = true;  // the first entry is the root whatever points to it
      continue;
    }
    const DirEntry& e = entries[x];
    if (e.type == 0) continue;
    used[x] = true;
    // Pushed in reverse: the left siblings are walked first.
    const bool known = e.type == kTypeStorage || e.type == kTypeStream || e.type == kTypeRoot;
    auto node = known ? std::make_shared<ZYLStgNode>() : nullptr;
    if (node && e.type != kTypeStream) work.emplace_back(node.get(), e.child);
    work.emplace_back(parent, e.right);
    work.emplace_back(parent, e.left);
    if (!node || e.type == kTypeRoot || e.nameDamaged) _keepsDamage = true;
    if (!node) continue;
    node->name = e.name;
    node->type = e.type == kTypeStream ? kTypeStream : kTypeStorage;
    std::memcpy(node->clsid, e.clsid, 16);
    node->stateBits = e.stateBits;
    node->created = e.created;
    node->modified = e.modified;
    node->parent = parent;
    if (e.type == kTypeStream) {
      node->size = e.size;
      node->bytes = ZYLStgNode::Bytes::Committed;
      node->start = e.start;
    } else {
      storages.push_back(node.get());
    }
    parent->children.push_back(std::move(node));
  }
  // Names equal under the format's comparison are kept side by side (a
  // rewrite could not keep them); of the same name twice, the first is the
  // one found and listed.
  for (ZYLStgNode* storage : storages) {
    auto& kids = storage->children;
    std::stable_sort(kids.begin(), kids.end(), [](const NodePtr& a, const NodePtr& b) { return NameLess(a->name, b->name); });
    for (size_t i = 1; i < kids.size(); ++i)
      if (CompareNames(kids[i - 1]->name, kids[i]->name) == 0) _keepsDamage = true;
  }
  // An element left out of the tree would be lost by a rewrite.
  for (size_t x = 1; x < entries.size() && !_keepsDamage; ++x)
    if (!used[x] && (entries[x].type == kTypeStorage || entries[x].type == kTypeStream)) _keepsDamage = true;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Life

ZYLCompoundFile::~ZYLCompoundFile() {
  Dismantle(std::move(_root));
  if (_fd >= 0) ::close(_fd);
}

void ZYLCompoundFile::Dismantle(std::shared_ptr<ZYLStgNode> top) {
  // Deep trees are taken apart without recursion.
  std::vector<NodePtr> work;
  if (top) work.push_back(std::move(top));
  while (!work.empty()) {
    NodePtr n = std::move(work.back());
    work.pop_back();
    n->removed = true;
    n->parent = nullptr;
    for (auto& c : n->children) work.push_back(std::move(c));
    n->children.clear();
  }
}

void ZYLCompoundFile::Close() {
  if (!_open) return;
  _open = false;
  _spill.reset();
  _pending.reset();
  Dismantle(std::move(_root));
  _root.reset();
  _fat.Clear();
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
}

// ---------------------------------------------------------------------------
// Tree changes

ZYLCompoundFile::NodePtr ZYLCompoundFile::Find(const ZYLStgNode& parent, const std::u16string& name) const {
  auto it = std::lower_bound(parent.children.begin(), parent.children.end(), name,
                             [](const NodePtr& a, const std::u16string& n) { return CompareNames(a->name, n) < 0; });
  // Among names that compare equal (only a damaged file has several), the
  // one spelled exactly so.
  for (auto e = it; e != parent.children.end() && CompareNames((*e)->name, name) == 0; ++e)
    if ((*e)->name == name) return *e;
  if (it != parent.children.end() && CompareNames((*it)->name, name) == 0) return *it;
  return nullptr;
}

HRESULT ZYLCompoundFile::CreateChild(ZYLStgNode& parent, const std::u16string& name, uint8_t type, NodePtr& out) {
  out.reset();
  HRESULT hr = ZYLStorageFaults::Take(ZYLStorageFaults::Create);
  if (FAILED(hr)) return hr;
  auto node = std::make_shared<ZYLStgNode>();
  node->name = name;
  node->type = type;
  node->parent = &parent;
  if (type != kTypeStream) node->created = node->modified = FileTimeNow();
  MarkChanged(&parent);
  auto it = std::lower_bound(parent.children.begin(), parent.children.end(), name,
                             [](const NodePtr& a, const std::u16string& n) { return CompareNames(a->name, n) < 0; });
  parent.children.insert(it, node);
  out = std::move(node);
  return S_OK;
}

void ZYLCompoundFile::RemoveChild(ZYLStgNode& parent, const NodePtr& child) {
  auto it = std::find(parent.children.begin(), parent.children.end(), child);
  if (it == parent.children.end()) return;
  NodePtr keep = *it;
  parent.children.erase(it);
  MarkChanged(&parent);
  std::vector<ZYLStgNode*> work{keep.get()};
  while (!work.empty()) {
    ZYLStgNode* n = work.back();
    work.pop_back();
    FreeBytes(*n);
    for (auto& c : n->children) work.push_back(c.get());
  }
  Dismantle(std::move(keep));
}

// ---------------------------------------------------------------------------
// Stream bytes

bool ZYLCompoundFile::IsMini(const ZYLStgNode& node) const { return node.size < kMiniCutoff; }

void ZYLCompoundFile::ForgetChain(ZYLStgNode& node) {
  node.chain.Clear();
  node.chainReady = false;
}

HRESULT ZYLCompoundFile::EnsureChain(ZYLStgNode& node) {
  if (node.bytes != ZYLStgNode::Bytes::Committed || node.chainReady) return S_OK;
  HRESULT hr;
  if (IsMini(node))
    hr = WalkChain(
        [this](uint32_t s, uint32_t& next) {
          next = _miniFat[s];
          return S_OK;
        },
        _miniFat.size(), node.start, CeilDiv(node.size, kMiniSectorSize), _miniStreamSize / kMiniSectorSize,
        node.chain);
  else
    hr = WalkChain([this](uint32_t s, uint32_t& next) { return _fat.Next(s, next); }, _fat.Size(), node.start,
                   CeilDiv(node.size, uint64_t{1} << _sectorShift), _numSectors, node.chain);
  if (FAILED(hr)) return hr;
  node.chainReady = true;
  return S_OK;
}

HRESULT ZYLCompoundFile::ReadStream(ZYLStgNode& node, uint64_t pos, void* buffer, uint32_t length, uint32_t& done) {
  done = 0;
  if (!_open || node.removed) return STG_E_INVALIDHANDLE;
  if (pos >= node.size || length == 0) return S_OK;
  uint64_t remaining = std::min<uint64_t>(length, node.size - pos);
  uint8_t* out = static_cast<uint8_t*>(buffer);
  uint64_t p = pos;
  HRESULT hr = S_OK;
  if (node.bytes == ZYLStgNode::Bytes::New) {
    hr = _pending ? _pending->Read(node.sectors, pos, out, remaining) : E_UNEXPECTED;
    if (FAILED(hr)) return hr;
    p += remaining;
  } else if (node.bytes == ZYLStgNode::Bytes::Committed) {
    hr = EnsureChain(node);
    if (FAILED(hr)) return hr;
    const uint32_t ss = 1u << _sectorShift;
    while (remaining > 0) {
      uint64_t piece;
      uint64_t offset;
      if (IsMini(node)) {
        uint64_t inSector = p % kMiniSectorSize;
        piece = std::min<uint64_t>(kMiniSectorSize - inSector, remaining);
        uint64_t miniOffset = static_cast<uint64_t>(node.chain.Get(p / kMiniSectorSize)) * kMiniSectorSize + inSector;
        offset = ((static_cast<uint64_t>(_miniStreamChain.Get(miniOffset >> _sectorShift)) + 1) << _sectorShift) +
                 (miniOffset & (ss - 1));
      } else {
        uint64_t inSector = p & (ss - 1);
        // A run holds neighbouring sectors: read in one go.
        uint64_t following = 0;
        const uint32_t sector = node.chain.Get(p >> _sectorShift, &following);
        piece = std::min(following * ss - inSector, remaining);
        offset = ((static_cast<uint64_t>(sector) + 1) << _sectorShift) + inSector;
      }
      // Bytes the file does not hold are never made up.
      if (offset + piece > _fileSize) return STG_E_DOCFILECORRUPT;
      hr = ReadAt(offset, out, static_cast<size_t>(piece));
      if (FAILED(hr)) return hr;
      out += piece;
      p += piece;
      remaining -= piece;
    }
  } else {
    while (remaining > 0) {
      size_t idx = static_cast<size_t>(p / ZYLSpillFile::kChunkSize);
      uint64_t inChunk = p % ZYLSpillFile::kChunkSize;
      uint64_t piece = std::min<uint64_t>(ZYLSpillFile::kChunkSize - inChunk, remaining);
      if (idx >= node.chunks.size() || node.chunks[idx] == kNoChunk || !_spill) {
        std::memset(out, 0, static_cast<size_t>(piece));
      } else {
        // Chunks that follow each other in the spill file are read at once.
        const uint64_t start = node.chunks[idx] + inChunk;
        while (piece < remaining && idx + 1 < node.chunks.size() &&
               node.chunks[idx + 1] == node.chunks[idx] + ZYLSpillFile::kChunkSize) {
          ++idx;
          piece += ZYLSpillFile::kChunkSize;
        }
        piece = std::min(piece, remaining);
        hr = _spill->Read(start, out, static_cast<size_t>(piece));
        if (FAILED(hr)) return hr;
      }
      out += piece;
      p += piece;
      remaining -= piece;
    }
  }
  done = static_cast<uint32_t>(p - pos);
  return S_OK;
}

void ZYLCompoundFile::FreeBytes(ZYLStgNode& node) {
  if (_spill)
    for (uint64_t c : node.chunks)
      if (c != kNoChunk) _spill->Free(c);
  node.chunks.clear();
  if (_pending) _pending->Free(node.sectors);
  node.sectors.Clear();
}

HRESULT ZYLCompoundFile::Pending(ZYLPendingFile*& out) {
  if (!_pending) {
    std::string dir, base;
    ZYLSplitFilePath(_target, dir, base);
    _pending = std::make_unique<ZYLPendingFile>(dir, base, _sectorShift);
  }
  out = _pending.get();
  return _pending->EnsureOpen();
}

HRESULT ZYLCompoundFile::Detach(ZYLStgNode& node) {
  if (node.bytes != ZYLStgNode::Bytes::Committed) return S_OK;
  const bool small = IsMini(node);
  ZYLPendingFile* pending = nullptr;
  HRESULT hr = S_OK;
  if (small) {
    if (!_spill) _spill = std::make_unique<ZYLSpillFile>();
  } else {
    hr = Pending(pending);
    if (FAILED(hr)) return hr;
  }
  std::vector<uint64_t> chunks;
  ZYLSectorRuns sectors;
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(kCopyPiece, node.size)));
  for (uint64_t p = 0; p < node.size && SUCCEEDED(hr); p += buffer.size()) {
    uint32_t got = 0;
    uint64_t written = 0;
    hr = ReadStream(node, p, buffer.data(), static_cast<uint32_t>(buffer.size()), got);
    if (SUCCEEDED(hr))
      hr = small ? WriteChunks(*_spill, chunks, p, buffer.data(), got, written)
                 : pending->Write(sectors, p, buffer.data(), got, written);
  }
  ForgetChain(node);
  if (FAILED(hr)) {
    for (uint64_t c : chunks)
      if (c != kNoChunk) _spill->Free(c);
    if (pending) pending->Free(sectors);
    return hr;
  }
  node.chunks = std::move(chunks);
  node.sectors = std::move(sectors);
  node.bytes = small ? ZYLStgNode::Bytes::Spill : ZYLStgNode::Bytes::New;
  return S_OK;
}

HRESULT ZYLCompoundFile::SpillToNewFile(ZYLStgNode& node) {
  if (node.bytes != ZYLStgNode::Bytes::Spill) return S_OK;
  ZYLPendingFile* pending = nullptr;
  HRESULT hr = Pending(pending);
  if (FAILED(hr)) return hr;
  // A small stream's bytes fit in one piece.
  std::vector<uint8_t> buffer(static_cast<size_t>(node.size));
  ZYLSectorRuns sectors;
  uint32_t got = 0;
  uint64_t written = 0;
  hr = ReadStream(node, 0, buffer.data(), static_cast<uint32_t>(buffer.size()), got);
  if (SUCCEEDED(hr)) hr = pending->Write(sectors, 0, buffer.data(), got, written);
  if (FAILED(hr)) {
    pending->Free(sectors);
    return hr;
  }
  FreeBytes(node);
  node.sectors = std::move(sectors);
  node.bytes = ZYLStgNode::Bytes::New;
  return S_OK;
}

void ZYLCompoundFile::MarkChanged(ZYLStgNode* node) {
  for (ZYLStgNode* n = node; n; n = n->parent) n->changed = true;
}

void ZYLCompoundFile::Truncate(ZYLStgNode& node) {
  MarkChanged(node.parent);
  FreeBytes(node);
  ForgetChain(node);
  node.bytes = ZYLStgNode::Bytes::Spill;
  node.size = 0;
}

HRESULT ZYLCompoundFile::WriteStream(ZYLStgNode& node, uint64_t pos, const void* buffer, uint32_t length,
                                     uint32_t& done) {
  const ZYLBytePart whole{buffer, length};
  uint64_t written = 0;
  HRESULT hr = WriteStream(node, pos, &whole, 1, written);
  done = static_cast<uint32_t>(written);
  return hr;
}

HRESULT ZYLCompoundFile::WriteStream(ZYLStgNode& node, uint64_t pos, const ZYLBytePart* parts, size_t count,
                                     uint64_t& done) {
  done = 0;
  if (!_open || node.removed) return STG_E_INVALIDHANDLE;
  if (!_writable) return STG_E_ACCESSDENIED;
  HRESULT hr = ZYLStorageFaults::Take(ZYLStorageFaults::Write);
  if (FAILED(hr)) return hr;
  // Checked so that no sum wraps around, whatever the position.
  uint64_t length = 0;
  bool tooLong = false;
  for (size_t i = 0; i < count && !tooLong; ++i) {
    tooLong = parts[i].length > kMaxStreamSize - length;
    if (!tooLong) length += parts[i].length;
  }
  if (!tooLong && length == 0) return S_OK;
  if (tooLong || pos > kMaxStreamSize || length > kMaxStreamSize - pos) return STG_E_MEDIUMFULL;
  MarkChanged(node.parent);
  hr = Detach(node);
  // A stream that reaches the cutoff is bound for sectors of its own.
  if (SUCCEEDED(hr) && pos + length >= kMiniCutoff) hr = SpillToNewFile(node);
  if (FAILED(hr)) return hr;
  uint64_t written = 0;
  if (node.bytes == ZYLStgNode::Bytes::New) {
    hr = _pending->Write(node.sectors, pos, parts, count, written);
  } else {
    if (!_spill) _spill = std::make_unique<ZYLSpillFile>();
    for (size_t i = 0; i < count && SUCCEEDED(hr); ++i) {
      uint64_t put = 0;
      hr = WriteChunks(*_spill, node.chunks, pos + written, static_cast<const uint8_t*>(parts[i].bytes),
                       parts[i].length, put);
      written += put;
    }
  }
  // What was written stays written, as far as it went.
  node.size = std::max(node.size, pos + written);
  done = written;
  return hr;
}

HRESULT ZYLCompoundFile::SetStreamSize(ZYLStgNode& node, uint64_t size) {
  if (!_open || node.removed) return STG_E_INVALIDHANDLE;
  if (!_writable) return STG_E_ACCESSDENIED;
  HRESULT hr = ZYLStorageFaults::Take(ZYLStorageFaults::Write);
  if (FAILED(hr)) return hr;
  if (size > kMaxStreamSize) return STG_E_MEDIUMFULL;
  if (size == node.size) return S_OK;
  MarkChanged(node.parent);
  if (size == 0) {
    Truncate(node);
    return S_OK;
  }
  hr = Detach(node);
  if (SUCCEEDED(hr) && size >= kMiniCutoff) hr = SpillToNewFile(node);
  if (FAILED(hr)) return hr;
  if (node.bytes == ZYLStgNode::Bytes::New) {
    if (size < node.size)
      hr = _pending->Shrink(node.sectors, size);
    else if (const uint64_t count = CeilDiv(size, uint64_t{1} << _sectorShift); node.sectors.Size() < count)
      node.sectors.Resize(count);  // the new part reads as zeros
    if (FAILED(hr)) return hr;
  } else if (size < node.size) {
    size_t keep = static_cast<size_t>(CeilDiv(size, ZYLSpillFile::kChunkSize));
    for (size_t i = keep; i < node.chunks.size(); ++i)
      if (node.chunks[i] != kNoChunk) _spill->Free(node.chunks[i]);
    if (node.chunks.size() > keep) node.chunks.resize(keep);
    // The cut-off tail of the last chunk must read as zeros if the stream grows again.
    uint64_t inChunk = size % ZYLSpillFile::kChunkSize;
    if (inChunk != 0 && keep - 1 < node.chunks.size() && node.chunks[keep - 1] != kNoChunk) {
      static const uint8_t zeros[ZYLSpillFile::kChunkSize] = {};
      hr = _spill->Write(node.chunks[keep - 1] + inChunk, zeros, static_cast<size_t>(ZYLSpillFile::kChunkSize - inChunk));
      if (FAILED(hr)) return hr;
    }
  }
  node.size = size;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Copy

HRESULT ZYLCompoundFile::CopyTree(ZYLCompoundFile& src, const NodePtr& from, ZYLCompoundFile& dst, const NodePtr& to) {
  if (!src._open || !dst._open || from->removed || to->removed) return STG_E_INVALIDHANDLE;
  if (!dst._writable) return STG_E_ACCESSDENIED;
  if (&src == &dst) {
    // Within one file the two subtrees must not overlap.
    for (ZYLStgNode* p = to.get(); p; p = p->parent)
      if (p == from.get()) return STG_E_ACCESSDENIED;
    for (ZYLStgNode* p = from.get(); p; p = p->parent)
      if (p == to.get()) return STG_E_ACCESSDENIED;
  }
  std::vector<uint8_t> buffer(kCopyPiece);
  std::vector<std::pair<NodePtr, NodePtr>> work{{from, to}};
  while (!work.empty()) {
    auto [s, d] = std::move(work.back());
    work.pop_back();
    for (const NodePtr& c : std::vector<NodePtr>(s->children)) {
      NodePtr e = dst.Find(*d, c->name);
      if (e && e->type != c->type) {
        dst.RemoveChild(*d, e);
        e.reset();
      }
      HRESULT hr = S_OK;
      if (!e) hr = dst.CreateChild(*d, c->name, c->type, e);
      if (FAILED(hr)) return hr;
      std::memcpy(e->clsid, c->clsid, 16);
      e->stateBits = c->stateBits;
      if (c->type != kTypeStream) {
        work.emplace_back(c, e);
        continue;
      }
      dst.Truncate(*e);
      for (uint64_t p = 0; p < c->size && SUCCEEDED(hr); p += buffer.size()) {
        uint32_t got = 0, put = 0;
        hr = src.ReadStream(*c, p, buffer.data(), static_cast<uint32_t>(buffer.size()), got);
        if (SUCCEEDED(hr)) hr = dst.WriteStream(*e, p, buffer.data(), got, put);
      }
      ForgetChain(*c);
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

// ---------------------------------------------------------------------------
// Commit

HRESULT ZYLCompoundFile::WriteNewFile(ZYLPendingFile& file, uint32_t& fatStart, uint32_t& fatSectors,
                                      std::vector<uint32_t>& miniFat, std::vector<uint32_t>& starts,
                                      std::vector<ZYLStgNode*>& order, uint32_t& miniStart, uint64_t& miniBytes,
                                      uint32_t& total) {
  HRESULT injected = ZYLStorageFaults::Take(ZYLStorageFaults::Commit);
  // The file keeps its version: the sector size goes with it.
  const uint32_t kWriteShift = _sectorShift;
  const uint32_t kWriteSector = 1u << kWriteShift;
  const uint32_t kWriteIds = kWriteSector / 4;
  // What an earlier commit that failed added after the streams goes.
  HRESULT hr = file.DropTail();
  if (FAILED(hr)) return hr;

  // Each storage under which something changed gets a new modification time.
  const uint64_t now = FileTimeNow();

  // Number the elements breadth first: the children of one storage get
  // neighbouring ids, in name order.
  order.assign(1, _root.get());
  std::vector<uint32_t> firstChild;
  for (size_t i = 0; i < order.size(); ++i) {
    firstChild.push_back(static_cast<uint32_t>(order.size()));
    if (order[i]->changed && order[i]->type != kTypeStream) order[i]->modified = now;
    for (auto& c : order[i]->children) order.push_back(c.get());
    if (order.size() > kMaxRegSect) return STG_E_MEDIUMFULL;
  }
  const uint32_t n = static_cast<uint32_t>(order.size());
  std::vector<uint32_t> left(n, kNoStream), right(n, kNoStream), child(n, kNoStream);
  std::vector<uint8_t> color(n, 1);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t count = static_cast<uint32_t>(order[i]->children.size());
    if (count == 0) continue;
    uint32_t height = 0;
    while ((uint64_t{1} << height) <= count) ++height;  // levels of the balanced tree
    uint32_t redDepth = count == (uint64_t{1} << height) - 1 ? kNoStream : height - 1;
    child[i] = BuildSiblings(firstChild[i], firstChild[i] + count, 0, redDepth, left, right, color);
  }

  // Sizes of the parts. A large stream written since the last commit stays
  // in the sectors it was written to (its parts never written get fresh
  // sectors, which read as zeros); the other large streams are copied from
  // the old file after them.
  uint64_t miniSectors = 0, copiedSectors = 0;
  for (ZYLStgNode* e : order) {
    if (e->type != kTypeStream || e->size == 0) continue;
    if (e->size > kMaxStreamSize) return STG_E_MEDIUMFULL;
    if (e->size < kMiniCutoff) {
      miniSectors += CeilDiv(e->size, kMiniSectorSize);
      continue;
    }
    const uint64_t count = CeilDiv(e->size, kWriteSector);
    if (e->bytes != ZYLStgNode::Bytes::New) {
      copiedSectors += count;
      continue;
    }
    file.Free(e->sectors, count);
    e->sectors.Resize(count);
    hr = e->sectors.FillHoles([&](uint64_t holes, uint32_t& first) { return file.TakeFresh(holes, first); });
    if (FAILED(hr)) return hr;
  }
  const uint64_t written = file.SectorCount();
  const uint64_t dirSectors = CeilDiv(n, kWriteSector / kEntrySize);
  const uint64_t miniFatSectors = CeilDiv(miniSectors, kWriteIds);
  const uint64_t miniStreamSectors = CeilDiv(miniSectors * kMiniSectorSize, kWriteSector);
  const uint64_t data = written + copiedSectors + miniStreamSectors + dirSectors + miniFatSectors;
  uint64_t fatCount = CeilDiv(data, kWriteIds);
  uint64_t difatCount = 0;
  for (;;) {
    difatCount = fatCount > kHeaderDifat ? CeilDiv(fatCount - kHeaderDifat, kWriteIds - 1) : 0;
    if (fatCount * kWriteIds >= data + fatCount + difatCount) break;
    ++fatCount;
  }
  if (data + fatCount + difatCount > kMaxRegSect) return STG_E_MEDIUMFULL;
  total = static_cast<uint32_t>(data + fatCount + difatCount);

  // Placement after the written streams: the copied streams, the mini
  // stream, directory, mini FAT, FAT, DIFAT.
  uint32_t copyCursor = static_cast<uint32_t>(written);
  miniStart = copyCursor + static_cast<uint32_t>(copiedSectors);
  const uint32_t dirStart = miniStart + static_cast<uint32_t>(miniStreamSectors);
  const uint32_t miniFatStart = dirStart + static_cast<uint32_t>(dirSectors);
  fatStart = miniFatStart + static_cast<uint32_t>(miniFatSectors);
  fatSectors = static_cast<uint32_t>(fatCount);
  const uint32_t difatStart = fatStart + static_cast<uint32_t>(fatCount);
  // The FAT is described by its chains and written in pieces further down.
  ZYLFatWriter fat;
  fat.Mark(fatStart, fatCount, kFatSect);
  fat.Mark(difatStart, difatCount, kDifSect);
  fat.Chain(dirStart, dirSectors, kEndOfChain);
  fat.Chain(miniFatStart, miniFatSectors, kEndOfChain);
  fat.Chain(miniStart, miniStreamSectors, kEndOfChain);
  auto chain = [](std::vector<uint32_t>& table, uint32_t start, uint64_t count) {
    for (uint64_t k = 0; k < count; ++k) table[start + k] = k + 1 < count ? static_cast<uint32_t>(start + k + 1) : kEndOfChain;
  };
  miniFat.assign(miniFatSectors * kWriteIds, kFreeSect);
  starts.assign(n, 0);
  uint32_t miniCursor = 0;
  for (uint32_t i = 0; i < n; ++i) {
    ZYLStgNode* e = order[i];
    if (e->type != kTypeStream) continue;
    if (e->size == 0) {
      starts[i] = kEndOfChain;
    } else if (e->size < kMiniCutoff) {
      uint64_t count = CeilDiv(e->size, kMiniSectorSize);
      starts[i] = miniCursor;
      chain(miniFat, miniCursor, count);
      miniCursor += static_cast<uint32_t>(count);
    } else if (e->bytes == ZYLStgNode::Bytes::New) {
      // Each run is a chain of neighbours; a run's last sector leads to the
      // next run's first.
      starts[i] = e->sectors.Runs().front().first;
      fat.ChainRuns(e->sectors);
    } else {
      uint64_t count = CeilDiv(e->size, kWriteSector);
      starts[i] = copyCursor;
      fat.Chain(copyCursor, count, kEndOfChain);
      copyCursor += static_cast<uint32_t>(count);
    }
  }
  miniBytes = miniSectors * kMiniSectorSize;

  // Stream bytes not in the new file yet: the copied streams, then the
  // small ones into the mini stream.
  Output out(file.Fd(), (written + 1) << kWriteShift);
  // As large as the largest piece copied: a commit of small streams does not
  // pay for a whole piece.
  uint64_t largest = 0;
  for (ZYLStgNode* e : order)
    if (e->type == kTypeStream && (e->size < kMiniCutoff || e->bytes != ZYLStgNode::Bytes::New))
      largest = std::max(largest, e->size);
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(largest, kCopyPiece)));
  auto copy = [&](ZYLStgNode& e, uint32_t unit) -> HRESULT {
    HRESULT r = S_OK;
    for (uint64_t p = 0; p < e.size && SUCCEEDED(r); p += buffer.size()) {
      uint32_t got = 0;
      r = ReadStream(e, p, buffer.data(), static_cast<uint32_t>(buffer.size()), got);
      if (SUCCEEDED(r) && got == 0) r = STG_E_DOCFILECORRUPT;
      if (SUCCEEDED(r)) r = out.Put(buffer.data(), got);
    }
    ForgetChain(e);
    if (SUCCEEDED(r)) r = out.Zeros(CeilDiv(e.size, unit) * unit - e.size);
    return r;
  };
  for (ZYLStgNode* e : order)
    if (SUCCEEDED(hr) && e->type == kTypeStream && e->size >= kMiniCutoff && e->bytes != ZYLStgNode::Bytes::New)
      hr = copy(*e, kWriteSector);
  for (ZYLStgNode* e : order)
    if (SUCCEEDED(hr) && e->type == kTypeStream && e->size > 0 && e->size < kMiniCutoff) hr = copy(*e, kMiniSectorSize);
  if (SUCCEEDED(hr)) hr = out.Zeros(miniStreamSectors * kWriteSector - miniBytes);
  if (SUCCEEDED(hr) && FAILED(injected)) {
    // An injected failure strikes half-way, with part of the new file on disk.
    (void)out.Flush();
    hr = injected;
  }

  // Directory.
  uint8_t entry[kEntrySize];
  for (uint32_t i = 0; i < n && SUCCEEDED(hr); ++i) {
    ZYLStgNode* e = order[i];
    if (i == 0)
      PutEntry(entry, e->name.empty() ? std::u16string(u"Root Entry") : e->name, kTypeRoot, 1, kNoStream, kNoStream,
               child[0], *e, miniBytes ? miniStart : kEndOfChain, miniBytes);
    else if (e->type == kTypeStorage)
      PutEntry(entry, e->name, kTypeStorage, color[i], left[i], right[i], child[i], *e, 0, 0);
    else
      PutEntry(entry, e->name, kTypeStream, color[i], left[i], right[i], kNoStream, *e, starts[i], e->size);
    hr = out.Put(entry, kEntrySize);
  }
  PutEmptyEntry(entry);
  for (uint64_t i = n; i < dirSectors * (kWriteSector / kEntrySize) && SUCCEEDED(hr); ++i) hr = out.Put(entry, kEntrySize);

  // Tables.
  for (uint32_t v : miniFat)
    if (SUCCEEDED(hr)) hr = out.Put32(v);
  if (SUCCEEDED(hr))
    hr = fat.Write(fatCount * kWriteIds, [&](const uint8_t* bytes, size_t length) { return out.Put(bytes, length); });
  for (uint32_t j = 0; j < difatCount && SUCCEEDED(hr); ++j) {
    for (uint32_t k = 0; k + 1 < kWriteIds && SUCCEEDED(hr); ++k) {
      uint64_t id = kHeaderDifat + uint64_t{j} * (kWriteIds - 1) + k;
      hr = out.Put32(id < fatCount ? fatStart + static_cast<uint32_t>(id) : kFreeSect);
    }
    if (SUCCEEDED(hr)) hr = out.Put32(j + 1 < difatCount ? difatStart + j + 1 : kEndOfChain);
  }
  if (SUCCEEDED(hr)) hr = out.Flush();
  if (SUCCEEDED(hr) && out.End() != (uint64_t{total} + 1) * kWriteSector) hr = STG_E_WRITEFAULT;

  // Header, in the first sector.
  std::vector<uint8_t> h(kWriteSector, 0);
  std::memcpy(h.data(), kSignature, 8);
  Put16(&h[0x18], 0x003E);
  Put16(&h[0x1A], kWriteShift == kShiftVersion4 ? 4 : 3);
  Put16(&h[0x1C], 0xFFFE);
  Put16(&h[0x1E], static_cast<uint16_t>(kWriteShift));
  Put16(&h[0x20], 6);
  if (kWriteShift == kShiftVersion4) Put32(&h[0x28], static_cast<uint32_t>(dirSectors));
  Put32(&h[0x2C], static_cast<uint32_t>(fatCount));
  Put32(&h[0x30], dirStart);
  Put32(&h[0x38], kMiniCutoff);
  Put32(&h[0x3C], miniFatSectors ? miniFatStart : kEndOfChain);
  Put32(&h[0x40], static_cast<uint32_t>(miniFatSectors));
  Put32(&h[0x44], difatCount ? difatStart : kEndOfChain);
  Put32(&h[0x48], static_cast<uint32_t>(difatCount));
  for (uint32_t i = 0; i < kHeaderDifat; ++i) Put32(&h[0x4C + 4 * i], i < fatCount ? fatStart + i : kFreeSect);
  if (SUCCEEDED(hr)) hr = ZYLWriteFileBytes(file.Fd(), 0, h.data(), h.size());
  if (SUCCEEDED(hr) && ::fsync(file.Fd()) != 0) hr = ZYLStorageStatusOfErrno(errno, true);
  return hr;
}

HRESULT ZYLCompoundFile::Commit() {
  if (!_open) return STG_E_INVALIDHANDLE;
  if (!_writable) return STG_E_ACCESSDENIED;
  ZYLPendingFile* file = nullptr;
  HRESULT hr = Pending(file);
  std::vector<uint32_t> miniFat, starts;
  std::vector<ZYLStgNode*> order;
  uint32_t fatStart = 0, fatSectors = 0, miniStart = 0, total = 0;
  uint64_t miniBytes = 0;
  if (SUCCEEDED(hr)) hr = WriteNewFile(*file, fatStart, fatSectors, miniFat, starts, order, miniStart, miniBytes, total);
  // The new file is locked before it takes the name, so that no writer
  // can slip in between.
  if (SUCCEEDED(hr)) hr = ZYLLockForWriting(file->Fd());
  // The file must still be the one this writer holds: another one that
  // wrote it meanwhile (a file created after this one was opened, or a
  // writer on a file system without locks) is not overwritten silently.
  if (SUCCEEDED(hr) && ZYLFileIdAt(_target).known && !(ZYLFileIdAt(_target) == _fileId)) hr = STG_E_LOCKVIOLATION;
  // A writer that had no file creates it, never replacing one that another
  // creator put there after the check above.
  if (SUCCEEDED(hr)) hr = ZYLReplaceWithTemp(file->Fd(), file->Name(), _target, _fileId.known);
  if (FAILED(hr)) {
    // The stream bytes written since the last commit stay in the new file
    // for another try; a new file that holds none goes.
    if (file && file->HoldsData())
      (void)file->DropTail();
    else
      _pending.reset();
    return hr;
  }

  // The new file is now the one read from; the written bytes are in it.
  const int fd = file->ReleaseFile();
  _pending.reset();
  if (_fd >= 0) ::close(_fd);
  _fd = fd;
  _fileId = ZYLFileIdOf(fd);
  const uint32_t sectorSize = 1u << _sectorShift;
  _numSectors = total;
  _fileSize = (uint64_t{total} + 1) * sectorSize;
  ZYLSectorRuns fatRuns;
  fatRuns.Append(fatStart, fatSectors);
  _fat.Reset(_fd, _sectorShift, std::move(fatRuns), total);
  _miniFat = std::move(miniFat);
  _miniStreamSize = miniBytes;
  _miniStreamChain.Clear();
  _miniStreamChain.Append(miniStart, CeilDiv(miniBytes, sectorSize));
  for (uint32_t i = 0; i < order.size(); ++i) {
    ZYLStgNode* e = order[i];
    e->changed = false;
    if (e->type != kTypeStream) continue;
    e->chunks.clear();
    e->sectors.Clear();
    ForgetChain(*e);
    e->bytes = ZYLStgNode::Bytes::Committed;
    e->start = starts[i];
  }
  if (_spill) _spill->Reset();
  return S_OK;
}
