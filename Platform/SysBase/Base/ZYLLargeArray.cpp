#include "ZYLLargeArray.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__)

namespace {

// The request rounded up to whole huge pages.
size_t ZYLLargeArrayMapped(size_t iBytes) {
  return (iBytes + ZYLLargeArrayThreshold - 1) / ZYLLargeArrayThreshold * ZYLLargeArrayThreshold;
}

// Blocks freed lately, kept mapped (up to a limit in all) for the next
// request of the same mapped size: a table built, dropped
// and built again, as a modeler does at every update, then reuses its pages
// instead of taking fresh ones, as the ordinary allocator does for small
// blocks. The oldest block is unmapped first when the limit is reached.
class ZYLLargeArrayRetained {
 public:
  // A kept block of exactly iBytes, or null.
  void* Take(size_t iBytes) {
    const std::lock_guard<std::mutex> lock(_mutex);
    for (size_t i = _blocks.size(); i-- > 0;) {
      if (_blocks[i]._bytes != iBytes) continue;
      void* start = _blocks[i]._start;
      _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(i));
      _total -= iBytes;
      return start;
    }
    return nullptr;
  }
  // Keeps the block, or unmaps it when it alone passes the limit or no
  // room is left to note it.
  void Give(void* iStart, size_t iBytes) noexcept {
    const std::lock_guard<std::mutex> lock(_mutex);
    if (iBytes > _limit) {
      munmap(iStart, iBytes);
      return;
    }
    if (_blocks.size() == _blocks.capacity()) {
      try {
        _blocks.reserve(_blocks.size() + kMoreBlocks);
      } catch (...) {
        munmap(iStart, iBytes);
        return;
      }
    }
    KeepWithin(_limit - iBytes);
    _blocks.push_back(Block{iStart, iBytes});
    _total += iBytes;
  }
  // A new limit; the oldest blocks past it are unmapped now.
  size_t SetLimit(size_t iBytes) noexcept {
    const std::lock_guard<std::mutex> lock(_mutex);
    const size_t previous = _limit;
    _limit = iBytes;
    KeepWithin(_limit);
    return previous;
  }

 private:
  static constexpr size_t kMoreBlocks = 8;
  // Unmaps the oldest blocks until at most iBytes are kept (lock held).
  void KeepWithin(size_t iBytes) noexcept {
    while (_total > iBytes) {
      munmap(_blocks.front()._start, _blocks.front()._bytes);
      _total -= _blocks.front()._bytes;
      _blocks.erase(_blocks.begin());
    }
  }

  struct Block {
    void* _start;
    size_t _bytes;
  };
  std::mutex _mutex;
  std::vector<Block> _blocks;  // oldest first
  size_t _total = 0;
  size_t _limit = ZYLLargeArrayDefaultRetained;
};

ZYLLargeArrayRetained& ZYLLargeArrayKept() {
  // Never destroyed: blocks may be freed by static destructors of other
  // libraries after this one's would have run.
  static auto* kept = new ZYLLargeArrayRetained();
  return *kept;
}

}  // namespace

// A large block is mapped with one huge page of slack, the unaligned head
// and the tail unmapped again, so that the block starts on a huge-page
// boundary and the system may back it with huge pages.
void* ZYLLargeArrayAllocate(size_t iBytes) {
  if (iBytes < ZYLLargeArrayThreshold) return ::operator new(iBytes);
  const size_t bytes = ZYLLargeArrayMapped(iBytes);
  if (void* kept = ZYLLargeArrayKept().Take(bytes)) return kept;
  const size_t mapped = bytes + ZYLLargeArrayThreshold;
  void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = (start + ZYLLargeArrayThreshold - 1) / ZYLLargeArrayThreshold * ZYLLargeArrayThreshold;
  if (aligned > start) munmap(area, aligned - start);
  const uintptr_t end = start + mapped;
  if (end > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
  auto* block = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
  madvise(block, bytes, MADV_HUGEPAGE);  // advice only: ignored where huge pages are off
#endif
  return block;
}

void ZYLLargeArrayFree(void* iBlock, size_t iBytes) noexcept {
  if (!iBlock) return;
  if (iBytes < ZYLLargeArrayThreshold) {
    ::operator delete(iBlock);
    return;
  }
  ZYLLargeArrayKept().Give(iBlock, ZYLLargeArrayMapped(iBytes));
}

size_t ZYLLargeArraySetRetained(size_t iBytes) noexcept { return ZYLLargeArrayKept().SetLimit(iBytes); }

#else

// Nothing is kept: freed blocks go back to the ordinary allocator.
size_t ZYLLargeArraySetRetained(size_t) noexcept { return 0; }

void* ZYLLargeArrayAllocate(size_t iBytes) {
  if (iBytes < ZYLLargeArrayThreshold) return ::operator new(iBytes);
  return ::operator new(iBytes, std::align_val_t{ZYLLargeArrayThreshold});
}
void ZYLLargeArrayFree(void* iBlock, size_t iBytes) noexcept {
  if (iBytes < ZYLLargeArrayThreshold) return ::operator delete(iBlock);
  ::operator delete(iBlock, std::align_val_t{ZYLLargeArrayThreshold});
}

#endif
