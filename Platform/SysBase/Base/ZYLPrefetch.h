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

inline constexpr size_t kZYLCacheLineBytes = 64;

// Asks for the lines of the iBytes bytes starting at iObject.
inline void ZYLPrefetchLines(const void* iObject, size_t iBytes) {
  const char* bytes = static_cast<const char*>(iObject);
  if (!bytes) return;
  for (size_t at = 0; at < iBytes; at += kZYLCacheLineBytes) __builtin_prefetch(bytes + at);
}

#endif
