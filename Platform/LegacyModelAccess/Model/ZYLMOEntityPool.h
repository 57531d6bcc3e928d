// The storage of a model's entities: slots of one size, carved in creation
// order from chunks the pool owns, so that the entities made one after the
// other lie one after the other in memory and a walk of members or records
// reads neighbouring cache lines instead of scattered heap blocks.
//
// Layout: chunks of kSlotsPerChunk slots, each slot aligned on a cache line;
// a released slot joins a free list (its first word the link) and is given
// out again before the current chunk is cut further.
// Lifetime: owned by its model; the chunks go with the pool. Every slot must
// have been released (its object destroyed) before the pool goes: the pool
// destroys nothing.
// Failures: Take raises std::bad_alloc when no memory is left. Under
// AddressSanitizer a released slot is poisoned (but for its link), so that a
// use of a freed entity is reported as with the heap.
#ifndef ZYLMOEntityPool_h
#define ZYLMOEntityPool_h

#include <cstddef>
#include <memory>
#include <vector>

class ZYLMOEntityPool {
 public:
  static constexpr size_t kSlotAlign = 64;
  static constexpr size_t kSlotsPerChunk = 256;

  explicit ZYLMOEntityPool(size_t iObjectSize);
  ~ZYLMOEntityPool();
  ZYLMOEntityPool(const ZYLMOEntityPool&) = delete;
  ZYLMOEntityPool& operator=(const ZYLMOEntityPool&) = delete;

  // Raw room for one object of the pool's size.
  void* Take();
  // Gives back a slot of this pool whose object was destroyed.
  void Give(void* iSlot);

 private:
  size_t _slotSize;
  std::vector<std::unique_ptr<unsigned char[]>> _chunks;
  unsigned char* _next = nullptr;  // next uncut slot of the last chunk
  unsigned char* _end = nullptr;   // end of the last chunk
  void* _free = nullptr;           // head of the released slots
};

#endif
