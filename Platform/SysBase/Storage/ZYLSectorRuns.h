// The sectors of one stream in the file being written, as runs.
//
// Role: entry k is the sector that holds the stream's k-th block, or kNoSector
// for a block not written yet (it reads as zeros). Stored as runs of
// neighbouring sectors, so that a stream written in large pieces costs a few
// bytes whatever its size.
//
// Layout: runs in block order; each keeps its first sector (kNoSector for a
// run of unwritten blocks) and the cumulative number of blocks up to its end.
// The k-th block is found by a binary search over those counts. Neighbouring
// runs are merged whenever one continues the other, so a run is as long as
// the neighbouring sectors go.
//
// Lifetime: a value; the owner gives the sectors back before dropping it.
//
// Failures: none; an index past Size() is a caller's fault (Get returns
// kNoSector).
#ifndef ZYLSectorRuns_h
#define ZYLSectorRuns_h

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ZYLSectorRuns {
 public:
  static constexpr uint32_t kNoSector = 0xFFFFFFFFu;

  struct Run {
    uint32_t first;  // kNoSector: unwritten blocks
    uint64_t end;    // blocks up to the end of this run
  };

  uint64_t Size() const { return _runs.empty() ? 0 : _runs.back().end; }
  bool Empty() const { return _runs.empty(); }
  const std::vector<Run>& Runs() const { return _runs; }
  uint64_t RunCount(size_t r) const { return _runs[r].end - (r == 0 ? 0 : _runs[r - 1].end); }

  // The sector of block k; `following` (if given) gets the number of blocks
  // from k to the end of its run, k included (0 past the end).
  uint32_t Get(uint64_t k, uint64_t* following = nullptr) const;
  // Block k (below Size()) goes to `sector`.
  void Set(uint64_t k, uint32_t sector);
  // Blocks k .. k + count - 1 go to the neighbouring sectors from `first` on
  // (kNoSector: they become unwritten), wherever the range lies: the list
  // grows to hold it (unwritten blocks before it past the former end).
  // Costs a walk of the runs after the range, not one per block.
  void SetRun(uint64_t k, uint64_t count, uint32_t first);
  // Appends `count` blocks from `first` on (kNoSector: unwritten blocks).
  void Append(uint32_t first, uint64_t count = 1);
  // Grows with unwritten blocks or cuts to `size` blocks.
  void Resize(uint64_t size);
  void Clear() { std::vector<Run>().swap(_runs); }

  // Gives each run of unwritten blocks fresh sectors: take(count, first)
  // hands out `count` neighbouring sectors from `first`. Stops at the first
  // failure (what was filled stays filled).
  template <class Take>
  auto FillHoles(Take take) -> decltype(take(uint64_t{}, std::declval<uint32_t&>())) {
    decltype(take(uint64_t{}, std::declval<uint32_t&>())) status{};
    for (size_t r = 0; r < _runs.size(); ++r) {
      if (_runs[r].first != kNoSector) continue;
      uint32_t first = kNoSector;
      status = take(RunCount(r), first);
      if (status < 0) break;
      _runs[r].first = first;
    }
    MergeAll();
    return status;
  }

 private:
  size_t Find(uint64_t k) const;  // the run holding block k (k < Size())
  bool Continues(size_t a, size_t b) const;
  void MergeAll();

  std::vector<Run> _runs;
};

#endif
