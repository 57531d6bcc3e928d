#include "ZYLCGAMEM.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "ZYLKRNOutput.h"
#include "ZYLKRNThread.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZYL_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYL_POOL_ASAN 1
#endif
#endif

#ifdef ZYL_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define ZYL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZYL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ZYL_POISON(p, n) ((void)(p), (void)(n))
#define ZYL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

std::atomic<int> ZYLCGAMEM::strategy{1};
std::atomic<int> ZYLCGAMEM::needfollow{0};
void* ZYLCGAMEM::TheHolesHandbag = nullptr;

namespace {

// A chunk: count elements in a row; an element is the two reserved words
// (hole link or give-back mark, descriptor) and the object. The chunk's
// record (its list link, counters, block and first slot) is kept apart, in
// its block's header, so that nothing lies between the elements of two
// chunks carved one after the other.
struct Block;
struct Chunk {
  Chunk* next;
  int64_t returned;  // slots given back (strategy 2)
  int64_t count;
  Block* block;      // the block the chunk was carved from
  char* first;       // its lowest slot
};
constexpr size_t kReserved = 16;  // two words before a slot
constexpr size_t kLine = 64;      // cache line

// A block: this header, the records of the chunks it has room for, then
// the room for their elements, one run carved from the top down, a chunk
// at a time. The elements of the chunks a pool takes one after the other
// follow each other with no gap, so the slots of a pool, handed out moving
// down within a chunk, keep moving down by the same step into the next
// chunk: a walk over objects allocated one after the other reads memory in
// one direction with a constant step (which the processor's prefetch
// follows; a gap between chunks breaks it), instead of jumping to wherever
// the heap put each chunk between the other objects made meanwhile. The
// room's lowest slot starts a cache line, so that the slots of a pool
// whose stride is a whole number of lines each start a line: an object
// read in one place then costs the fewest lines. A pool's first block
// holds one chunk; each new block holds twice its predecessor's chunks, up
// to kBlockBytes (one chunk at least), so a pool that stays small holds no
// more than before. Room not yet carved is address space only: nothing
// writes it. Under strategy 2 each block holds one chunk, so that a chunk
// whose slots have all been given back returns to the system as it did; a
// block goes back when its last chunk does.
struct Block {
  int64_t chunks;    // chunks carved and not given back
  int64_t capacity;  // chunks it has room for
  int64_t carved;    // chunks carved so far (the records in use)
  int64_t bytes;     // the block's size, header included
  char* carve;       // low end of the last chunk carved (the top at first)
  char* low;         // lowest byte of the room (the lowest element)
  int64_t padding[2];
  Chunk* Records() { return reinterpret_cast<Chunk*>(this + 1); }
};
static_assert(sizeof(Block) == kLine, "block header fills one cache line");
constexpr size_t kBlockBytes = size_t{2} << 20;

constexpr uint64_t kGivenBack = 0x0DEADB10C0FFEE00u;  // first reserved word of a given-back slot

constinit std::mutex g_registryLock;  // pool list, chunk lists of give-back
constinit std::mutex g_holeLock;      // TheHolesHandbag
constinit std::mutex g_followLock;    // live slots of the memory follow
t_ZYLCXNewMetaBloc* g_pools = nullptr;

size_t Stride(const t_ZYLCXNewMetaBloc* d) { return d->size * 8; }
size_t Payload(const t_ZYLCXNewMetaBloc* d) { return Stride(d) - kReserved; }
char* FirstSlot(const Chunk* c) { return c->first; }
uint64_t* Reserved(void* slot) { return reinterpret_cast<uint64_t*>(static_cast<char*>(slot) - kReserved); }

std::unordered_map<void*, t_ZYLCXNewMetaBloc*>& LiveSlots() {
  static auto* live = new std::unordered_map<void*, t_ZYLCXNewMetaBloc*>();  // lives to the very end
  return *live;
}

// Next slot of the current chunk, moving down.
void* TakeFromChunk(t_ZYLCXNewMetaBloc* d) {
  char* slot = d->nextfree;
  if (!slot) return nullptr;
  d->nextfree = slot == d->base ? nullptr : slot - Stride(d);
  return slot;
}

void** NextFree(void* slot) { return &static_cast<void**>(slot)[1]; }

// Sorts slots by address, lowest first: a radix sort of their distances
// from the lowest in 16-byte steps (a slot starts on 16 bytes), 11 bits a
// pass, so that a list of millions costs a few sequential passes; without
// memory for the second array, a sort in place.
void SortByAddress(std::vector<void*>& slots) {
  if (slots.size() < 2) return;
  const auto [low, high] = std::minmax_element(slots.begin(), slots.end(), std::less<void*>());
  const uintptr_t base = reinterpret_cast<uintptr_t>(*low);
  const uintptr_t span = (reinterpret_cast<uintptr_t>(*high) - base) >> 4;
  std::vector<void*> other;
  try {
    other.resize(slots.size());
  } catch (const std::bad_alloc&) {
    std::sort(slots.begin(), slots.end(), std::less<void*>());
    return;
  }
  constexpr int kDigitBits = 11;
  constexpr size_t kDigits = size_t{1} << kDigitBits;
  const auto digit = [base](void* slot, int shift) {
    return static_cast<size_t>(((reinterpret_cast<uintptr_t>(slot) - base) >> 4 >> shift) & (kDigits - 1));
  };
  for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += kDigitBits) {
    std::array<size_t, kDigits + 1> start{};
    for (void* slot : slots) ++start[digit(slot, shift) + 1];
    for (size_t k = 1; k <= kDigits; ++k) start[k] += start[k - 1];
    for (void* slot : slots) other[start[digit(slot, shift)]++] = slot;
    slots.swap(other);
  }
}

// Sorts the free list, highest address first, when the releases of the
// current window make a mass release (see the header); a window in which
// takes keep up with releases (objects made and dropped in turn) is closed
// once it holds OrderAfter takes, so that only releases in a row count.
void OrderFreeList(t_ZYLCXNewMetaBloc* d) {
  const bool mass = 2 * d->pushed >= d->listed && 8 * d->taken <= d->pushed;
  if (!mass) {
    if (d->taken >= ZYLCGAMEM::OrderAfter) d->pushed = d->taken = 0;
    return;
  }
  d->pushed = d->taken = 0;
  std::vector<void*> slots;
  try {
    slots.reserve(static_cast<size_t>(d->listed));
  } catch (const std::bad_alloc&) {
    return;  // the list keeps its order
  }
  for (void* slot = d->freelist; slot && slots.size() < slots.capacity(); slot = *NextFree(slot))
    slots.push_back(slot);
  if (static_cast<int64_t>(slots.size()) != d->listed) return;  // not the list counted: left alone
  SortByAddress(slots);
  void* head = nullptr;  // the lowest ends the list
  for (void* slot : slots) {
    *NextFree(slot) = head;
    head = slot;
  }
  d->freelist = head;
}

void* TakeFromFreeList(t_ZYLCXNewMetaBloc* d) {
  if (d->ordered == 1) {
    if (d->pushed >= ZYLCGAMEM::OrderAfter)
      OrderFreeList(d);
    else if (d->taken >= ZYLCGAMEM::OrderAfter)
      d->pushed = d->taken = 0;  // takes keep up: a new window
  }
  void* slot = d->freelist;
  if (slot) {
    d->freelist = *NextFree(slot);
    --d->listed;
    ++d->taken;
  }
  return slot;
}

void* TakeHole(t_ZYLCXNewMetaBloc* d) {
  std::lock_guard<std::mutex> g(g_holeLock);
  void** link = &ZYLCGAMEM::TheHolesHandbag;
  while (*link) {
    void** record = static_cast<void**>(*link);
    if (record[1] == d) {
      *link = record[0];
      record[0] = nullptr;
      return reinterpret_cast<char*>(record) + kReserved;
    }
    link = reinterpret_cast<void**>(&record[0]);
  }
  return nullptr;
}

// The bytes of a chunk's elements.
size_t ChunkBytes(const t_ZYLCXNewMetaBloc* d) { return Stride(d) * static_cast<size_t>(d->count); }

// Where a block's room starts: after the header and capacity records, so
// that its lowest slot (kReserved past the room's start) starts a line.
size_t RoomOffset(int64_t capacity) {
  const size_t records = sizeof(Block) + sizeof(Chunk) * static_cast<size_t>(capacity) + kReserved;
  return (records + kLine - 1) / kLine * kLine - kReserved;
}

// A new block after previous (null for the pool's first), room left
// poisoned until carved.
Block* NewBlock(const t_ZYLCXNewMetaBloc* d, const Block* previous) {
  const size_t chunkBytes = ChunkBytes(d);
  const int64_t most = std::max<int64_t>(
      1, static_cast<int64_t>((kBlockBytes - sizeof(Block) - kLine) / (chunkBytes + sizeof(Chunk))));
  int64_t capacity = previous ? std::min(most, previous->capacity * 2) : 1;
  if (ZYLCGAMEM::strategy == 2) capacity = 1;
  const size_t room = RoomOffset(capacity);
  const size_t bytes = (room + chunkBytes * static_cast<size_t>(capacity) + kLine - 1) / kLine * kLine;
  Block* b = static_cast<Block*>(std::aligned_alloc(kLine, bytes));
  if (!b) return nullptr;
  b->chunks = 0;
  b->capacity = capacity;
  b->carved = 0;
  b->bytes = static_cast<int64_t>(bytes);
  b->low = reinterpret_cast<char*>(b) + room;
  b->carve = b->low + chunkBytes * static_cast<size_t>(capacity);
  ZYL_POISON(b->low, chunkBytes * static_cast<size_t>(capacity));
  return b;
}

// The chunk goes back to its block; the block goes back to the system with
// its last chunk.
void FreeChunk(Chunk* c) {
  Block* b = c->block;
  if (--b->chunks == 0) std::free(b);
}

void* NewChunk(t_ZYLCXNewMetaBloc* d) {
  const size_t stride = Stride(d);
  const size_t chunkBytes = ChunkBytes(d);
  // The pool's latest chunk tells its block; that block serves while it
  // has room.
  Block* b = nullptr;
  {
    std::lock_guard<std::mutex> g(g_registryLock);
    if (const Chunk* latest = static_cast<const Chunk*>(d->chunks)) b = latest->block;
  }
  if (!b || b->carve == b->low || ZYLCGAMEM::strategy == 2) {
    b = NewBlock(d, b);
    if (!b) return nullptr;
  }
  b->carve -= chunkBytes;
  ZYL_UNPOISON(b->carve, chunkBytes);
  Chunk* c = &b->Records()[b->carved++];
  ++b->chunks;
  c->block = b;
  c->returned = 0;
  c->count = d->count;
  c->first = b->carve + kReserved;
  char* first = FirstSlot(c);
  for (int32_t i = 0; i < d->count; ++i) {
    char* slot = first + stride * static_cast<size_t>(i);
    Reserved(slot)[0] = 0;
    Reserved(slot)[1] = reinterpret_cast<uintptr_t>(d);
    ZYL_POISON(slot, Payload(d));
  }
  {
    std::lock_guard<std::mutex> g(g_registryLock);
    c->next = static_cast<Chunk*>(d->chunks);
    d->chunks = c;
  }
  d->base = first;
  d->nextfree = first + stride * static_cast<size_t>(d->count - 1);
  return TakeFromChunk(d);
}

class Unlocker {
 public:
  Unlocker(ZYLKRNMutex* m) : _m(m) {
    if (_m) _m->Lock();
  }
  ~Unlocker() {
    if (_m) _m->Unlock();
  }

 private:
  ZYLKRNMutex* _m;
};

// Hooks of ZYLCGAMEM_AtExit; each registration adds one trampoline to the
// C library's exit list, which runs the latest hook not yet run.
std::vector<int (*)()>& ExitHooks() {
  static auto* hooks = new std::vector<int (*)()>();  // lives to the very end
  return *hooks;
}
constinit std::mutex g_hookLock;

void RunOneExitHook() {
  int (*hook)() = nullptr;
  {
    std::lock_guard<std::mutex> g(g_hookLock);
    if (ExitHooks().empty()) return;
    hook = ExitHooks().back();
    ExitHooks().pop_back();
  }
  if (hook) hook();
}

}  // namespace

void ZYLCGAMEM::init(t_ZYLCXNewMetaBloc* d, size_t size, int count, const char* name) {
  if (!d || d->size != 0) return;
  const size_t payload = ((size < 16 ? 16 : size) + 15) / 16 * 16;
  d->size = (kReserved + payload) / 8;
  d->count = count < 1 ? 1 : count;
  d->name = name;
  d->base = d->nextfree = nullptr;
  d->freelist = nullptr;
  std::lock_guard<std::mutex> g(g_registryLock);
  d->next = g_pools;
  g_pools = d;
}

void* ZYLCGAMEM::allocate(t_ZYLCXNewMetaBloc* d) {
  if (!d || d->size == 0) return nullptr;
  void* slot = TakeFromChunk(d);
  if (!slot) slot = TakeFromFreeList(d);
  if (!slot) slot = TakeHole(d);
  if (!slot) slot = NewChunk(d);
  if (slot) ZYL_UNPOISON(slot, Payload(d));
  return slot;
}

void ZYLCGAMEM::desallocate(t_ZYLCXNewMetaBloc* d, void* slot) {
  if (!d || !slot) return;
  std::lock_guard<std::mutex> g(g_registryLock);
  const size_t stride = Stride(d);
  char* p = static_cast<char*>(slot);
  Chunk** link = reinterpret_cast<Chunk**>(&d->chunks);
  for (Chunk* c = *link; c; link = &c->next, c = *link) {
    char* first = FirstSlot(c);
    if (p < first || p >= first + stride * static_cast<size_t>(c->count)) continue;
    if ((p - first) % stride != 0 || Reserved(p)[0] == kGivenBack) break;
    Reserved(p)[0] = kGivenBack;
    ZYL_POISON(p, Payload(d));
    if (++c->returned == c->count) {
      if (d->base == first) d->base = d->nextfree = nullptr;
      *link = c->next;
      FreeChunk(c);
    }
    return;
  }
  ZYLKRNOutput::GetErrorOutput() << "ZYLCGAMEM::desallocate : " << slot << " is not a live object of the pool "
                                 << (d->name ? d->name : "") << "\n";
}

void ZYLCGAMEM::Release(t_ZYLCXNewMetaBloc* d) {
  if (!d || d->size == 0) return;
  {
    std::lock_guard<std::mutex> h(g_holeLock);
    void** link = &TheHolesHandbag;
    while (*link) {
      void** record = static_cast<void**>(*link);
      if (record[1] == d) *link = record[0];
      else link = reinterpret_cast<void**>(&record[0]);
    }
  }
  {
    std::lock_guard<std::mutex> f(g_followLock);
    for (auto it = LiveSlots().begin(); it != LiveSlots().end();)
      it = it->second == d ? LiveSlots().erase(it) : std::next(it);
  }
  std::lock_guard<std::mutex> g(g_registryLock);
  for (t_ZYLCXNewMetaBloc** link = &g_pools; *link; link = &(*link)->next)
    if (*link == d) {
      *link = d->next;
      break;
    }
  for (Chunk* c = static_cast<Chunk*>(d->chunks); c;) {
    Chunk* next = c->next;
    FreeChunk(c);
    c = next;
  }
  const int32_t ordered = d->ordered;
  *d = t_ZYLCXNewMetaBloc{};
  d->ordered = ordered;
}

void ZYLCGAMEM::lognew(void* slot, t_ZYLCXNewMetaBloc* d) {
  std::lock_guard<std::mutex> g(g_followLock);
  try {
    LiveSlots()[slot] = d;
  } catch (...) {
    // The follow is a debugging aid: without memory it misses this slot.
  }
}

void ZYLCGAMEM::logdel(void* slot, t_ZYLCXNewMetaBloc* d) {
  std::lock_guard<std::mutex> g(g_followLock);
  auto it = LiveSlots().find(slot);
  if (it == LiveSlots().end() || it->second != d) {
    ZYLKRNOutput::GetErrorOutput() << "ZYLCGAMEM::logdel : " << slot << " is not a live object of the pool "
                                   << (d && d->name ? d->name : "") << "\n";
    return;
  }
  LiveSlots().erase(it);
}

void* ZYLCGAMEM::New(t_ZYLCXNewMetaBloc* d, ZYLKRNMutex* mutex, size_t size, int count, const char* name) noexcept {
  Unlocker lock(ZYLKRNThreadManager::_mode.load() != 0 ? mutex : nullptr);
  if (d->size != 0 && size > Payload(d)) {
    ZYLKRNOutput::GetErrorOutput() << "ZYLCGAMEM : object of " << size << " bytes refused by the pool "
                                   << (d->name ? d->name : "") << "\n";
    return nullptr;
  }
  void* slot = TakeFromChunk(d);
  if (!slot) slot = TakeFromFreeList(d);
  if (!slot) {
    if (d->size == 0) init(d, size, count, name);
    slot = allocate(d);
  }
  if (!slot) return nullptr;
  ZYL_UNPOISON(slot, Payload(d));
  Reserved(slot)[0] = 0;
  // The free mark goes before the object's life starts: a constructor's
  // stores may be dropped as dead once the object is destroyed, so the
  // double-release test in Delete must not rely on them.
  static_cast<uint64_t*>(slot)[0] = 0;
  ++d->nballoc;
  if (needfollow == 1) lognew(slot, d);
  return slot;
}

void ZYLCGAMEM::Delete(t_ZYLCXNewMetaBloc* d, ZYLKRNMutex* mutex, void* object) noexcept {
  if (!object) return;
  Unlocker lock(ZYLKRNThreadManager::_mode.load() != 0 ? mutex : nullptr);
  uint64_t* words = static_cast<uint64_t*>(object);
  const int mode = strategy;
  if (mode == 1 && words[0] == FreeMark) {
    ZYLKRNOutput::GetErrorOutput() << "ZYLCGAMEM : " << object << " released twice in the pool "
                                   << (d->name ? d->name : "") << "\n";
    return;
  }
  if (d->nballoc - d->nbfree > d->peak) d->peak = d->nballoc - d->nbfree;
  ++d->nbfree;
  if (needfollow == 1) logdel(object, d);
  if (mode == 1) {
    words[0] = FreeMark;
    *NextFree(object) = d->freelist;
    d->freelist = object;
    ++d->listed;
    ++d->pushed;
    ZYL_POISON(static_cast<char*>(object) + 16, Payload(d) - 16);
  } else if (mode == 2) {
    desallocate(d, object);
  } else {
    ZYL_POISON(object, Payload(d));
    std::lock_guard<std::mutex> g(g_holeLock);
    void** record = reinterpret_cast<void**>(Reserved(object));
    record[0] = TheHolesHandbag;
    record[1] = d;
    TheHolesHandbag = record;
  }
}

void ZYLCGAMEM::GetStatistics(const t_ZYLCXNewMetaBloc* d, Statistics& s) {
  s = Statistics{};
  if (!d) return;
  s.allocations = d->nballoc;
  s.releases = d->nbfree;
  s.peak = d->peak;
  s.live = d->nballoc - d->nbfree;
  std::lock_guard<std::mutex> g(g_registryLock);
  // A block's chunks follow each other in the list: each block counts once,
  // with its room not yet carved.
  const Block* counted = nullptr;
  for (const Chunk* c = static_cast<const Chunk*>(d->chunks); c; c = c->next) {
    ++s.chunks;
    if (c->block == counted) continue;
    counted = c->block;
    s.bytes += counted->bytes;
  }
}

std::vector<const t_ZYLCXNewMetaBloc*> ZYLCGAMEM::Pools() {
  std::vector<const t_ZYLCXNewMetaBloc*> pools;
  std::lock_guard<std::mutex> g(g_registryLock);
  for (const t_ZYLCXNewMetaBloc* d = g_pools; d; d = d->next) pools.push_back(d);
  return pools;
}

void ZYLCGAMEM::DumpStatistics(ZYLKRNOutput& out) {
  for (const t_ZYLCXNewMetaBloc* d : Pools()) {
    Statistics s;
    GetStatistics(d, s);
    out << (d->name ? d->name : "") << " : allocations " << s.allocations << ", releases " << s.releases
        << ", peak " << s.peak << ", live " << s.live << ", chunks " << s.chunks << ", bytes " << s.bytes << "\n";
  }
}

namespace {
constinit std::mutex g_sampleLock;
std::deque<ZYLCGAMEM::Sample>& Samples() {
  static auto* samples = new std::deque<ZYLCGAMEM::Sample>();  // lives to the very end
  return *samples;
}
}  // namespace

void ZYLCGAMEM::RecordSample(const char* event) {
  int64_t bytes = 0;
  for (const t_ZYLCXNewMetaBloc* d : Pools()) {
    Statistics s;
    GetStatistics(d, s);
    bytes += s.bytes;
  }
  std::lock_guard<std::mutex> g(g_sampleLock);
  std::deque<Sample>& samples = Samples();
  if (samples.size() == SampleCapacity) samples.pop_front();
  samples.push_back(Sample{event ? event : "", bytes});
}

std::vector<ZYLCGAMEM::Sample> ZYLCGAMEM::GetSamples() {
  std::lock_guard<std::mutex> g(g_sampleLock);
  return std::vector<Sample>(Samples().begin(), Samples().end());
}

void ZYLCGAMEM::ClearSamples() {
  std::lock_guard<std::mutex> g(g_sampleLock);
  Samples().clear();
}

int ZYLCGAMEMCheck(const void* object) {
  if (!object) return 0;
  uint64_t first;
  std::memcpy(&first, object, sizeof first);
  if (first != ZYLCGAMEM::FreeMark) return 1;
  ZYLKRNOutput::GetErrorOutput() << "ZYLCGAMEMCheck : " << object << " is a released object\n";
  return 0;
}

void ZYLCGAMEM_AtExit(int (*hook)()) {
  if (!hook) return;
  {
    std::lock_guard<std::mutex> g(g_hookLock);
    ExitHooks().push_back(hook);
  }
  std::atexit(RunOneExitHook);
}
