// Storage for large arrays (hash-table slots, item lists, pair blocks).
//
// Role: an allocator for std::vector and the like whose big requests (2 MiB
// and more) are mapped in whole huge pages where the system offers them, so
// that filling a fresh table of millions of entries takes a few page faults
// instead of one per 4 KiB; smaller requests go to the ordinary allocator.
// A block of the threshold or more starts on a threshold boundary; freed
// ones stay mapped for the next request of their size, up to a limit
// (ZYLLargeArraySetRetained), the oldest unmapped first.
// Lifetime: a block lives from Allocate to Free; it is the caller's to free
// with the same size.
// Failures: Allocate throws std::bad_alloc when no memory is left, as
// operator new does.
#ifndef ZYLLargeArray_h
#define ZYLLargeArray_h

#include <cstddef>

// Bytes from which a request is mapped on its own in huge pages.
inline constexpr size_t ZYLLargeArrayThreshold = size_t{2} << 20;

// The most bytes of freed large blocks kept mapped for the next requests
// of their size. The default keeps what a modeler's update drops and
// builds again; a benchmark that measures every size warm raises it, as it
// raises the C library's trim threshold. Lowering it unmaps the oldest kept
// blocks at once. Gives the limit it replaces (0 where nothing is kept).
inline constexpr size_t ZYLLargeArrayDefaultRetained = size_t{64} << 20;
size_t ZYLLargeArraySetRetained(size_t iBytes) noexcept;

void* ZYLLargeArrayAllocate(size_t iBytes);
void ZYLLargeArrayFree(void* iBlock, size_t iBytes) noexcept;

template <class T>
class ZYLLargeArrayAllocator {
 public:
  using value_type = T;
  ZYLLargeArrayAllocator() noexcept = default;
  template <class U>
  ZYLLargeArrayAllocator(const ZYLLargeArrayAllocator<U>&) noexcept {}

  T* allocate(size_t iCount) { return static_cast<T*>(ZYLLargeArrayAllocate(iCount * sizeof(T))); }
  void deallocate(T* iBlock, size_t iCount) noexcept { ZYLLargeArrayFree(iBlock, iCount * sizeof(T)); }

  template <class U>
  bool operator==(const ZYLLargeArrayAllocator<U>&) const noexcept {
    return true;
  }
};

#endif
