// A small writer of compound files for the tests, independent of the one
// under test: it lays out whatever directory it is given, pointers, types
// and names included, so that a test can make the damaged trees that no
// sound writer makes. Streams under 4096 bytes go into the mini stream,
// larger ones into sectors of their own; no DIFAT (up to 109 FAT sectors).
#ifndef TestStorageBuilder_h
#define TestStorageBuilder_h

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stgtest {

constexpr uint32_t kNone = 0xFFFFFFFFu;  // no sibling or child

struct RawEntry {
  std::u16string name;  // written as it is (up to 31 units), then a zero unit
  uint8_t type = 2;     // 1 storage, 2 stream, 5 root
  uint32_t left = kNone, right = kNone, child = kNone;
  std::vector<uint8_t> data;            // a stream's bytes
  std::optional<uint64_t> statedSize;   // a size field other than the data's
};

// A file of `entries` (entry 0 is the root) with sectors of 1 << shift
// bytes (9: version 3, 12: version 4).
inline std::vector<uint8_t> BuildCompoundFile(const std::vector<RawEntry>& entries, uint32_t shift = 9) {
  constexpr uint32_t kEnd = 0xFFFFFFFEu, kFat = 0xFFFFFFFDu, kFree = 0xFFFFFFFFu;
  constexpr uint64_t kCutoff = 4096, kMini = 64;
  const uint64_t ss = uint64_t{1} << shift;
  auto put16 = [](std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  auto ceil = [](uint64_t a, uint64_t b) { return (a + b - 1) / b; };

  // The mini stream and the large streams, with where each stream starts.
  std::vector<uint8_t> mini;
  std::vector<uint32_t> miniFat, starts(entries.size(), kEnd);
  std::vector<std::vector<uint8_t>> large;
  std::vector<size_t> largeOf(entries.size(), SIZE_MAX);
  for (size_t i = 1; i < entries.size(); ++i) {
    const auto& d = entries[i].data;
    if (entries[i].type != 2 || d.empty()) continue;
    if (d.size() < kCutoff) {
      starts[i] = uint32_t(miniFat.size());
      const uint64_t count = ceil(d.size(), kMini);
      for (uint64_t k = 0; k < count; ++k) miniFat.push_back(k + 1 < count ? uint32_t(miniFat.size() + 1) : kEnd);
      mini.insert(mini.end(), d.begin(), d.end());
      mini.resize(miniFat.size() * kMini, 0);
    } else {
      largeOf[i] = large.size();
      large.push_back(d);
    }
  }
  const uint64_t dirSectors = ceil(entries.size() * 128, ss);
  const uint64_t miniFatSectors = ceil(miniFat.size() * 4, ss);
  const uint64_t miniSectors = ceil(mini.size(), ss);
  uint64_t data = dirSectors + miniFatSectors + miniSectors;
  for (const auto& d : large) data += ceil(d.size(), ss);
  uint64_t fatSectors = 1;
  while (fatSectors * (ss / 4) < data + fatSectors) ++fatSectors;

  // Sectors in order: FAT, directory, mini FAT, mini stream, large streams.
  std::vector<uint32_t> fat(fatSectors * (ss / 4), kFree);
  uint32_t next = 0;
  auto chain = [&](uint64_t count) {
    const uint32_t first = count ? next : kEnd;
    for (uint64_t k = 0; k < count; ++k, ++next) fat[next] = k + 1 < count ? next + 1 : kEnd;
    return first;
  };
  for (uint64_t k = 0; k < fatSectors; ++k) fat[next++] = kFat;
  const uint32_t dirStart = chain(dirSectors);
  const uint32_t miniFatStart = chain(miniFatSectors);
  const uint32_t miniStart = chain(miniSectors);
  std::vector<uint32_t> largeStart;
  for (const auto& d : large) largeStart.push_back(chain(ceil(d.size(), ss)));

  std::vector<uint8_t> file((1 + fatSectors + data) * ss, 0);
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(signature, signature + 8, file.begin());
  put16(file, 0x18, 0x3E);
  put16(file, 0x1A, shift == 12 ? 4 : 3);
  put16(file, 0x1C, 0xFFFE);
  put16(file, 0x1E, uint16_t(shift));
  put16(file, 0x20, 6);
  if (shift == 12) put32(file, 0x28, uint32_t(dirSectors));
  put32(file, 0x2C, uint32_t(fatSectors));
  put32(file, 0x30, dirStart);
  put32(file, 0x38, uint32_t(kCutoff));
  put32(file, 0x3C, miniFatSectors ? miniFatStart : kEnd);
  put32(file, 0x40, uint32_t(miniFatSectors));
  put32(file, 0x44, kEnd);
  for (uint32_t i = 0; i < 109; ++i) put32(file, 0x4C + 4 * i, i < fatSectors ? i : kFree);
  auto at = [&](uint32_t sector) { return size_t((sector + 1) * ss); };
  for (size_t k = 0; k < fat.size(); ++k) put32(file, at(0) + 4 * k, fat[k]);
  for (size_t k = 0; k < miniFat.size(); ++k) put32(file, at(miniFatStart) + 4 * k, miniFat[k]);
  for (uint64_t k = miniFat.size(); k < miniFatSectors * (ss / 4); ++k) put32(file, at(miniFatStart) + 4 * k, kFree);
  std::copy(mini.begin(), mini.end(), file.begin() + ptrdiff_t(miniSectors ? at(miniStart) : 0));
  for (size_t k = 0; k < large.size(); ++k) std::copy(large[k].begin(), large[k].end(), file.begin() + ptrdiff_t(at(largeStart[k])));

  for (uint64_t i = 0; i < dirSectors * (ss / 128); ++i) {
    const size_t e = at(dirStart) + size_t(i) * 128;
    if (i >= entries.size()) {
      put32(file, e + 0x44, kNone);
      put32(file, e + 0x48, kNone);
      put32(file, e + 0x4C, kNone);
      continue;
    }
    const RawEntry& r = entries[i];
    const size_t units = std::min<size_t>(r.name.size(), 31);
    for (size_t k = 0; k < units; ++k) put16(file, e + 2 * k, uint16_t(r.name[k]));
    put16(file, e + 0x40, uint16_t((units + 1) * 2));
    file[e + 0x42] = r.type;
    file[e + 0x43] = 1;
    put32(file, e + 0x44, r.left);
    put32(file, e + 0x48, r.right);
    put32(file, e + 0x4C, r.child);
    uint64_t size = r.data.size();
    uint32_t start = i == 0 ? (mini.empty() ? kEnd : miniStart) : largeOf[i] != SIZE_MAX ? largeStart[largeOf[i]] : starts[i];
    if (i == 0) size = mini.size();
    if (r.statedSize) size = *r.statedSize;
    put32(file, e + 0x74, start);
    put32(file, e + 0x78, uint32_t(size));
    put32(file, e + 0x7C, uint32_t(size >> 32));
  }
  return file;
}

}  // namespace stgtest

#endif
