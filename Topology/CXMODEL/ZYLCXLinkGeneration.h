// The link generation of the concrete topology: a process-wide count that
// every change of the links read by the border and neighbour queries
// raises (a cell's occurrences, a use's edge domain and bounding flag, a
// domain's owning cells, an object's active body, an object leaving its
// users when removed). A cache of those links stamped with the count is
// current while the count has not moved; 0 is never a current count.
// Raised and read from any thread. Raising is a load and a store, not a
// locked increment (it runs on every link edit): workers raising at once
// may lose increments, but every raise leaves the count above what it was
// when the caches stamped with it were read, and those caches are read
// and stamped on one thread only, never in the multi-thread mode.
#ifndef ZYLCXLinkGeneration_h
#define ZYLCXLinkGeneration_h

#include <atomic>
#include <cstdint>

class ZYLCXLinkGeneration {
 public:
  static uint64_t Get() { return _count.load(std::memory_order_relaxed); }
  static void Raise() { _count.store(_count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }

 private:
  static std::atomic<uint64_t> _count;
};

#endif
