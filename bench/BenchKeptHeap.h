// Keeps the memory a benchmark frees inside the process, so that every size
// is measured warm.
//
// tools/bench.sh runs each benchmark unmeasured first so that first-touch
// page faults and the allocator's first growth are not charged to the
// measured runs. glibc's allocator defeats that for large sizes: a block
// above its mapping threshold is mapped afresh on every request, and a free
// that leaves more than its trim threshold at the top of the heap hands the
// pages back to the kernel. A benchmark that builds and drops a structure
// of 100,000 elements per iteration then pays the first touch of every page
// again in each measured run, while one of 10,000 elements stays within the
// heap and runs warm: the two sizes are not measured alike.
//
// The project's own large blocks (ZYLLargeArray.h: big tables, and the
// slabs of the objects a model makes one per instance) do the same past
// the 64 MiB they keep mapped: a copy of 100,000 instances drops some
// 170 MiB of slabs when its models go, and the next one takes fresh huge
// pages that the kernel clears on first touch, while one of 10,000 reuses
// kept ones.
//
// BenchKeepFreedMemory raises both thresholds and the large blocks' limit
// once, at start-up, before any benchmark runs. Other allocators and C
// libraries are left as they are. Header only, for the benchmark programs;
// nothing fails (a refused setting leaves the allocator's default).
#ifndef BenchKeptHeap_h
#define BenchKeptHeap_h

#include "ZYLLargeArray.h"

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

inline bool BenchKeepFreedMemory() {
  constexpr size_t kKeepMapped = size_t{1} << 30;
  ZYLLargeArraySetRetained(kKeepMapped);
#if defined(__GLIBC__)
  // The largest mapping threshold glibc accepts on 64-bit systems.
  constexpr int kMapAbove = 32 * 1024 * 1024;
  constexpr int kTrimAbove = static_cast<int>(kKeepMapped);
  mallopt(M_MMAP_THRESHOLD, kMapAbove);
  mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
  return true;
}

#endif
