#include "ZYLSectorRuns.h"

#include <algorithm>

size_t ZYLSectorRuns::Find(uint64_t k) const {
  auto it = std::upper_bound(_runs.begin(), _runs.end(), k, [](uint64_t key, const Run& r) { return key < r.end; });
  return static_cast<size_t>(it - _runs.begin());
}

bool ZYLSectorRuns::Continues(size_t a, size_t b) const {
  const uint32_t fa = _runs[a].first, fb = _runs[b].first;
  if (fa == kNoSector || fb == kNoSector) return fa == fb;
  return uint64_t{fa} + RunCount(a) == fb;
}

uint32_t ZYLSectorRuns::Get(uint64_t k, uint64_t* following) const {
  if (k >= Size()) {
    if (following) *following = 0;
    return kNoSector;
  }
  const size_t r = Find(k);
  const uint64_t begin = r == 0 ? 0 : _runs[r - 1].end;
  if (following) *following = _runs[r].end - k;
  const uint32_t first = _runs[r].first;
  return first == kNoSector ? kNoSector : static_cast<uint32_t>(first + (k - begin));
}

void ZYLSectorRuns::Append(uint32_t first, uint64_t count) {
  if (count == 0) return;
  if (!_runs.empty()) {
    Run& last = _runs.back();
    const uint64_t lastCount = RunCount(_runs.size() - 1);
    const bool holes = last.first == kNoSector && first == kNoSector;
    const bool next = last.first != kNoSector && first != kNoSector && uint64_t{last.first} + lastCount == first;
    if (holes || next) {
      last.end += count;
      return;
    }
  }
  _runs.push_back(Run{first, Size() + count});
}

void ZYLSectorRuns::Resize(uint64_t size) {
  const uint64_t now = Size();
  if (size >= now) {
    Append(kNoSector, size - now);
    return;
  }
  if (size == 0) {
    Clear();
    return;
  }
  const size_t r = Find(size - 1);
  _runs.resize(r + 1);
  _runs[r].end = size;
}

void ZYLSectorRuns::Set(uint64_t k, uint32_t sector) {
  if (k >= Size() || Get(k) == sector) return;
  if (k + 1 == Size()) {
    // The common case: the block just added at the end.
    Resize(k);
    Append(sector);
    return;
  }
  const size_t r = Find(k);
  const Run old = _runs[r];
  const uint64_t begin = r == 0 ? 0 : _runs[r - 1].end;
  std::vector<Run> parts;
  if (k > begin) parts.push_back(Run{old.first, k});
  parts.push_back(Run{sector, k + 1});
  if (k + 1 < old.end)
    parts.push_back(Run{old.first == kNoSector ? kNoSector : static_cast<uint32_t>(old.first + (k + 1 - begin)), old.end});
  _runs.erase(_runs.begin() + static_cast<std::ptrdiff_t>(r));
  _runs.insert(_runs.begin() + static_cast<std::ptrdiff_t>(r), parts.begin(), parts.end());
  // Merge around the change: from the run before it to the one after it.
  size_t lo = r == 0 ? 0 : r - 1;
  size_t hi = std::min(_runs.size() - 1, r + parts.size());
  for (size_t i = lo; i < hi;) {
    if (Continues(i, i + 1)) {
      _runs[i].end = _runs[i + 1].end;
      _runs.erase(_runs.begin() + static_cast<std::ptrdiff_t>(i + 1));
      --hi;
    } else {
      ++i;
    }
  }
}

void ZYLSectorRuns::MergeAll() {
  if (_runs.empty()) return;
  size_t out = 0;
  for (size_t i = 1; i < _runs.size(); ++i) {
    const uint32_t fo = _runs[out].first, fi = _runs[i].first;
    const uint64_t countOut = _runs[out].end - (out == 0 ? 0 : _runs[out - 1].end);
    const bool merge = (fo == kNoSector || fi == kNoSector) ? fo == fi : uint64_t{fo} + countOut == fi;
    if (merge)
      _runs[out].end = _runs[i].end;
    else
      _runs[++out] = _runs[i];
  }
  _runs.resize(out + 1);
}
