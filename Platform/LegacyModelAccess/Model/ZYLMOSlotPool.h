// Storage for the entities of one model: raw slots, each of T's size
// rounded up to whole cache lines and aligned on a line, carved in order from
// chunks that the pool owns.
//
// Layout: the first chunk holds kFirstChunk slots and each later one twice
// the one before, up to kLargestChunk, so that the entities a model makes one
// after the other lie next to each other instead of between their data
// blocks; a walk over a model's records then reads memory in one run. A slot
// starts a cache line, so what T keeps in its first 64 bytes is read in one
// line whatever the slot (a member walk reads an entity's container, next
// sibling and erased mark there). A slot given back is reused first (last
// given, first taken).
//
// Lifetime: the pool frees its chunks when it goes; every object built in a
// slot must have been destroyed and its slot given back before then (the
// model frees its entities first). Under AddressSanitizer the slots not in
// use are poisoned, so that a use of a freed entity is reported.
//
// Failures: Take throws std::bad_alloc like operator new when no memory is
// left; Give never allocates. Not thread-safe (nor is the model store).
#ifndef ZYLMOSlotPool_h
#define ZYLMOSlotPool_h

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYLMO_SLOT_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(ZYLMO_SLOT_POOL_ASAN)
#define ZYLMO_SLOT_POOL_ASAN 1
#endif
#ifdef ZYLMO_SLOT_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

template <class T>
class ZYLMOSlotPool {
 public:
  ZYLMOSlotPool() = default;
  ZYLMOSlotPool(const ZYLMOSlotPool&) = delete;
  ZYLMOSlotPool& operator=(const ZYLMOSlotPool&) = delete;
  ~ZYLMOSlotPool() {
    // Chunks go back to the system unpoisoned.
    for (const Chunk& c : _chunks) Unpoison(c._slots.get(), c._count);
  }

  // An unused slot of sizeof(T) bytes, aligned for T.
  void* Take() {
    Slot* slot = nullptr;
    if (!_given.empty()) {
      slot = _given.back();
      _given.pop_back();
    } else {
      if (_chunks.empty() || _chunks.back()._used == _chunks.back()._count) Grow();
      Chunk& c = _chunks.back();
      slot = c._slots.get() + c._used++;
    }
    Unpoison(slot, 1);
    return slot;
  }

  // Gives back a slot that Take answered, its object destroyed.
  void Give(void* iSlot) {
    Slot* slot = static_cast<Slot*>(iSlot);
    _given.push_back(slot);
    Poison(slot, 1);
  }

 private:
  static constexpr size_t kFirstChunk = 16;
  static constexpr size_t kLargestChunk = 4096;
  static constexpr size_t kCacheLine = 64;
  struct alignas(kCacheLine > alignof(T) ? kCacheLine : alignof(T)) Slot {
    std::byte _bytes[sizeof(T)];
  };
  struct Chunk {
    std::unique_ptr<Slot[]> _slots;
    size_t _count = 0;
    size_t _used = 0;
  };

  void Grow() {
    const size_t count = _chunks.empty() ? kFirstChunk : std::min(_chunks.back()._count * 2, kLargestChunk);
    _chunks.reserve(_chunks.size() + 1);
    // Every slot can be given back without the list growing then.
    _given.reserve(_slotCount + count);
    Chunk c;
    c._slots.reset(new Slot[count]);
    c._count = count;
    _slotCount += count;
    Poison(c._slots.get(), count);
    _chunks.push_back(std::move(c));
  }
  static void Poison([[maybe_unused]] Slot* iSlots, [[maybe_unused]] size_t iCount) {
#ifdef ZYLMO_SLOT_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(iSlots, iCount * sizeof(Slot));
#endif
  }
  static void Unpoison([[maybe_unused]] Slot* iSlots, [[maybe_unused]] size_t iCount) {
#ifdef ZYLMO_SLOT_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(iSlots, iCount * sizeof(Slot));
#endif
  }

  std::vector<Chunk> _chunks;
  std::vector<Slot*> _given;
  size_t _slotCount = 0;
};

#endif
