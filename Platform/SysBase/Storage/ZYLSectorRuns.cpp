/*
 * Keeps a stream's blocks as runs with cumulative ends, so that a lookup is a binary search.
 * Growth goes through Append, which lengthens the last run where the new blocks continue it.
 * SetRun cuts the list with Resize and lays the rest again through Append, while MergeAll restores
 * the merged form after runs were changed in place.
 */
#include "ZYLSectorRuns.h"

#include <algorithm>

// The first run whose end lies above k: with ends 3 and 5, k = 2 gives run 0 and k = 3 gives run
// 1. From Size() on the result is one past the last run, so callers check k first.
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
  // Size 0 is handled apart because size - 1 below would wrap around.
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
  SetRun(k, 1, sector);
}

void ZYLSectorRuns::SetRun(uint64_t k, uint64_t count, uint32_t first) {
  if (count == 0) return;
  const uint64_t stop = k + count;
  // The runs after the range, kept aside while the range is laid anew; the
  // appends merge every run with the one before it where it continues it.
  std::vector<Run> tail;
  if (stop < Size()) {
    const size_t r = Find(stop);
    const uint64_t begin = r == 0 ? 0 : _runs[r - 1].end;
    const uint32_t at = _runs[r].first;
    // The kept part of a split run starts at a shifted sector. With one run of 5 blocks from
    // sector 10, SetRun(1, 2, 40) keeps {13, 5} here and ends with {10, 1}, {40, 3}, {13, 5}.
    tail.push_back(Run{at == kNoSector ? kNoSector : static_cast<uint32_t>(at + (stop - begin)), _runs[r].end});
    tail.insert(tail.end(), _runs.begin() + static_cast<std::ptrdiff_t>(r + 1), _runs.end());
  }
  Resize(k);
  Append(first, count);
  uint64_t end = stop;
  for (const Run& t : tail) {
    Append(t.first, t.end - end);
    end = t.end;
  }
}

void ZYLSectorRuns::MergeAll() {
  if (_runs.empty()) return;
  size_t out = 0;
  for (size_t i = 1; i < _runs.size(); ++i) {
    const uint32_t fo = _runs[out].first, fi = _runs[i].first;
    // Counts come from the compacted runs before `out`, whose ends are already final.
    const uint64_t countOut = _runs[out].end - (out == 0 ? 0 : _runs[out - 1].end);
    const bool merge = (fo == kNoSector || fi == kNoSector) ? fo == fi : uint64_t{fo} + countOut == fi;
    if (merge)
      _runs[out].end = _runs[i].end;
    else
      _runs[++out] = _runs[i];
  }
  _runs.resize(out + 1);
}
