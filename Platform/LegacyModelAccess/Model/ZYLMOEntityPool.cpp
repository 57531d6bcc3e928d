/*
 * Hands out equal, aligned slots for entities, taking a released slot first and otherwise cutting
 * the next one from the current chunk. Give threads released slots into a last-in, first-out list
 * through their own first word. Objects must be constructed and destroyed by the caller.
 */
#include "ZYLMOEntityPool.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZYL_MO_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYL_MO_POOL_ASAN 1
#endif
#endif

#if defined(ZYL_MO_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define ZYL_MO_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZYL_MO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ZYL_MO_POISON(p, n) ((void)(p), (void)(n))
#define ZYL_MO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// Rounds up to a multiple of the alignment: 200 with 64 gives 263 / 64 = 4, so 256.
constexpr size_t RoundUp(size_t iSize, size_t iAlign) { return (iSize + iAlign - 1) / iAlign * iAlign; }
}  // namespace

// A slot must at least hold the free-list link, and a size in multiples of 64 keeps each slot
// after an aligned one aligned too.
ZYLMOEntityPool::ZYLMOEntityPool(size_t iObjectSize)
    : _slotSize(RoundUp(iObjectSize < sizeof(void*) ? sizeof(void*) : iObjectSize, kSlotAlign)) {}

ZYLMOEntityPool::~ZYLMOEntityPool() {
  // The chunks go back to the heap unpoisoned.
  for (const auto& chunk : _chunks) ZYL_MO_UNPOISON(chunk.get(), _slotSize * kSlotsPerChunk + kSlotAlign);
}

void* ZYLMOEntityPool::Take() {
  if (_free) {
    void* slot = _free;
    ZYL_MO_UNPOISON(slot, _slotSize);
    // The link must be read before the slot is handed out, as the new object will overwrite it.
    _free = *static_cast<void**>(slot);
    return slot;
  }
  // Both pointers start null, so the first Take also allocates here.
  if (_next == _end) {
    // One slot more than needed, so that the first can start on a line.
    auto chunk = std::make_unique_for_overwrite<unsigned char[]>(_slotSize * kSlotsPerChunk + kSlotAlign);
    const auto address = reinterpret_cast<uintptr_t>(chunk.get());
    // Skips at most 63 bytes, which the spare 64 cover; an address 16 past a boundary skips 48.
    _next = chunk.get() + (RoundUp(address, kSlotAlign) - address);
    _end = _next + _slotSize * kSlotsPerChunk;
    _chunks.push_back(std::move(chunk));
  }
  void* slot = _next;
  _next += _slotSize;
  return slot;
}

void ZYLMOEntityPool::Give(void* iSlot) {
  if (!iSlot) return;
  *static_cast<void**>(iSlot) = _free;
  _free = iSlot;
  ZYL_MO_POISON(static_cast<unsigned char*>(iSlot) + sizeof(void*), _slotSize - sizeof(void*));
}
