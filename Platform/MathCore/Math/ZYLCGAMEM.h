// Per-class memory pools of the modeler.
//
// Each pooled class owns a descriptor t_ZYLCXNewMetaBloc (zero-initialised:
// `t_ZYLCXNewMetaBloc C::cganew = {};`) and a ZYLKRNMutex, and routes its
// operator new/delete to ZYLCGAMEM::New/Delete (ZYLCGAMEM_DECLARE_POOL and
// ZYLCGAMEM_DEFINE_POOL write the four members). Objects are carved from
// chunks of `count` elements; an element is two reserved words followed by
// the object, its stride in 8-byte words being the descriptor's `size`.
// Chunks are carved from larger blocks, top down, and a chunk's bookkeeping
// stays in its block's header, so that the chunks a pool takes one after
// the other sit next to each other with nothing between them: the objects a
// program makes one after the other then lie in one descending run of
// memory, which a walk over them reads with a constant step. A pool's first
// block holds one chunk, each later one twice the previous (up to 2 MiB);
// under strategy 2 a block holds one chunk. A block returns to the system
// with its last chunk; the statistics' bytes count whole blocks. A block's
// lowest slot starts a 64-byte cache line: when the stride is a whole
// number of lines, every object starts a line.
//
// New: with the mutex when the thread manager is in multi-thread mode (read
// once); the next slot of the current chunk (moving down; null once the
// chunk's base slot is out), else the head of the class free list, else
// init (first use) and allocate. Answers null when no memory is left, or
// when asked for more than an element holds (a class deriving from a pooled
// class without a pool of its own).
// A pool whose descriptor says `ordered` (initialised with
// ZYLCGAMEMOrderedPool()) sorts its free list, highest address first (the
// order a chunk hands its slots out in), at the first take after a mass
// release: at least OrderAfter releases since the last sort or the last
// churn window, as many as the slots already listed, and no more than one
// take for eight of them meanwhile. Without it a model taken down and made
// again would take its slots in the order of release, scattered over all
// the memory the old one held, so that objects made one after the other
// would no longer lie together. The sort reads the list once and makes a
// few sequential passes over an array of its slots: a constant cost per
// release it follows (none for a release and take in turn, which reuse the
// last slot as before); without memory for it the list stays as it is.
// Delete, by ZYLCGAMEM::strategy:
//   1 (default): the slot joins the class free list, marked 0xFACADE17 in
//     its first word with the next link in its second;
//   2: the slot is given back (desallocate); a chunk whose slots have all
//     been given back returns to the system;
//   other: the slot joins the global hole list TheHolesHandbag, the record
//     (next hole, descriptor) in the two reserved words; allocate reuses the
//     holes of its pool.
// Under AddressSanitizer released memory is poisoned (but for the free-list
// words), so that using a released object is reported.
#ifndef ZYLCGAMEM_h
#define ZYLCGAMEM_h

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ZYLKRNMutex.h"

struct t_ZYLCXNewMetaBloc {
  size_t size;                // element stride in 8-byte words; 0 until init
  char* base;                 // base (lowest) slot of the current chunk
  char* nextfree;             // next slot of the current chunk, null when used up
  void* freelist;             // head of the class free list
  int64_t nballoc;            // allocations
  int64_t nbfree;             // releases
  int64_t peak;               // largest number of live objects seen at a release
  const char* name;           // pool name
  int32_t count;              // elements per chunk
  void* chunks;               // the pool's chunks (pool service's own)
  t_ZYLCXNewMetaBloc* next;   // next initialised pool (pool service's own)
  // The free list put back in address order (pool service's own; see New).
  int32_t ordered;            // 1: the pool asks for it (set in its static initialiser)
  int64_t listed;             // slots on the free list
  int64_t pushed;             // releases onto the free list since the window opened
  int64_t taken;              // takes from the free list since the window opened
};

// The initial descriptor of a pool that asks for its free list in order.
constexpr t_ZYLCXNewMetaBloc ZYLCGAMEMOrderedPool() {
  t_ZYLCXNewMetaBloc desc{};
  desc.ordered = 1;
  return desc;
}

class ZYLKRNOutput;

class ZYLCGAMEM {
 public:
  static constexpr uint64_t FreeMark = 0xFACADE17u;
  // Releases in a row after which an ordered pool sorts its free list.
  static constexpr int64_t OrderAfter = 4096;

  static std::atomic<int> strategy;    // 1 free list, 2 give back, other holes
  static std::atomic<int> needfollow;  // 1: allocations and releases are followed
  static void* TheHolesHandbag;        // head of the hole list (guarded inside)

  // Prepares the descriptor for objects of size bytes, count per chunk
  // (at least 1). Nothing when already initialised.
  static void init(t_ZYLCXNewMetaBloc* desc, size_t size, int count, const char* name);
  // A free slot of the pool (current chunk, free list, holes, new chunk);
  // null when the pool is not initialised or no memory is left. Counts
  // nothing: the class counts.
  static void* allocate(t_ZYLCXNewMetaBloc* desc);
  // Gives a slot back; a slot not of this pool, or given back twice, is
  // reported on the error output and ignored.
  static void desallocate(t_ZYLCXNewMetaBloc* desc, void* slot);
  // Memory follow: a release of a slot that is not live is reported on the
  // error output.
  static void lognew(void* slot, t_ZYLCXNewMetaBloc* desc);
  static void logdel(void* slot, t_ZYLCXNewMetaBloc* desc);

  // Gives every chunk of the pool back to the system, drops its holes and
  // forgets it (the descriptor returns to its initial state, an ordered
  // pool's still ordered): for pools
  // that end before the process. Nothing of the pool may be used after.
  static void Release(t_ZYLCXNewMetaBloc* desc);

  static void* New(t_ZYLCXNewMetaBloc* desc, ZYLKRNMutex* mutex, size_t size, int count, const char* name) noexcept;
  static void Delete(t_ZYLCXNewMetaBloc* desc, ZYLKRNMutex* mutex, void* object) noexcept;

  struct Statistics {
    int64_t allocations, releases, peak, live;
    int64_t chunks, bytes;  // memory held from the system
  };
  static void GetStatistics(const t_ZYLCXNewMetaBloc* desc, Statistics& stats);
  // The initialised pools, most recently initialised first: a copy of the
  // pool chain taken under its lock, to read counters from (a pool released
  // afterwards leaves its descriptor zeroed, not dangling).
  static std::vector<const t_ZYLCXNewMetaBloc*> Pools();
  // One line per initialised pool: name, allocations, releases, peak, live,
  // chunks, bytes.
  static void DumpStatistics(ZYLKRNOutput& out);

  // Memory samples: a named event with the bytes the pools hold at that
  // moment, kept in the order recorded (the last SampleCapacity of them)
  // for the modeler's memory statistics.
  struct Sample {
    std::string event;
    int64_t bytes;
  };
  static constexpr size_t SampleCapacity = 1024;
  static void RecordSample(const char* event);
  static std::vector<Sample> GetSamples();
  static void ClearSamples();
};

// 1 when object may be a live pooled object; 0 (and a line on the error
// output) when it is null or carries the free-list mark.
int ZYLCGAMEMCheck(const void* object);

// Registers hook to run at process exit, hooks running in the reverse order
// of registration. Pool chunks are not released at exit: objects may still
// be released by later static destructors.
void ZYLCGAMEM_AtExit(int (*hook)());

#define ZYLCGAMEM_DECLARE_POOL                       \
 public:                                             \
  static t_ZYLCXNewMetaBloc cganew;                  \
  static ZYLKRNMutex cgamutex;                       \
  static void* operator new(size_t size) noexcept;   \
  static void operator delete(void* object) noexcept

#define ZYLCGAMEM_DEFINE_POOL(Class, chunkCount)                                   \
  t_ZYLCXNewMetaBloc Class::cganew = {};                                            \
  ZYLKRNMutex Class::cgamutex;                                                      \
  void* Class::operator new(size_t size) noexcept {                                 \
    return ZYLCGAMEM::New(&cganew, &cgamutex, size, (chunkCount), #Class);          \
  }                                                                                 \
  void Class::operator delete(void* object) noexcept { ZYLCGAMEM::Delete(&cganew, &cgamutex, object); }

#endif
