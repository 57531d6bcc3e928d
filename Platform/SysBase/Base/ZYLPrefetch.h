// Hints to the processor for walks over thousands of objects scattered in
// memory: the lines of an object the walk reaches a few steps later are
// asked for now, so that they are on their way while the objects before it
// are worked on.
//
// A hint only: it never faults (a null or dangling address asks for
// nothing useful and costs nothing more), reads nothing and changes nothing.
#ifndef ZYLPrefetch_h
#define ZYLPrefetch_h

#include <cstddef>
#include <cstdint>

inline constexpr size_t kZYLCacheLineBytes = 64;

// Asks for every line the iBytes bytes starting at iObject touch, the last
// one included where the span does not start on a line; kForWrite: for a
// block about to be written (a freed block taken for a new object), whose
// lines then come ready to be changed.
template <bool kForWrite = false>
inline void ZYLPrefetchLines(const void* iObject, size_t iBytes) {
  if (!iObject || iBytes == 0) return;
  const uintptr_t first = reinterpret_cast<uintptr_t>(iObject) & ~uintptr_t{kZYLCacheLineBytes - 1};
  const uintptr_t last = reinterpret_cast<uintptr_t>(iObject) + iBytes - 1;
  for (uintptr_t line = first; line <= last; line += kZYLCacheLineBytes)
    __builtin_prefetch(reinterpret_cast<const void*>(line), kForWrite ? 1 : 0);
}

#endif
