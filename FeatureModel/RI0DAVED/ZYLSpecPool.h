// The pools of the feature model's most numerous objects (ZYLCGAMEM): a
// class routes its operator new and delete here (or a container its
// allocator, ZYLSpecPoolAllocator), so that the objects a model makes lie
// together in the order made and the slots of a model released serve the
// next one, instead of the allocator handing their pages back to the system
// to be faulted in again.
//
// ZYLSpecPool<T, count, bytes>: requests of at most `bytes` bytes (by default
// sizeof(T): objects of the pooled class itself) take a slot of that size,
// chunks of `count` slots; larger ones (derived classes of another size,
// longer blocks) take the standard allocator, and so does every request
// under AddressSanitizer, whose leak report then still names an object left
// alive. Slots are never given back to the system (the pool's free list
// keeps them for the process). New raises std::bad_alloc when no memory is
// left; Delete takes the size the object was made with (the sized class
// operator delete, or the allocator's count).
//
// ZYLSpecPoolAllocator<T>: the allocator of a feature's small arrays (its
// value arrays and their slots), whose blocks of up to 40 bytes (one value
// array, or the first four slots of one: what most features hold) share
// one pool.
#ifndef ZYLSpecPool_h
#define ZYLSpecPool_h

#include "ZYLCGAMEM.h"

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZYL_SPEC_UNPOOLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYL_SPEC_UNPOOLED 1
#endif
#endif

template <class T, int kChunkCount, size_t kSlotBytes = sizeof(T)>
class ZYLSpecPool {
 public:
  static void* New(size_t iSize, const char* iName) {
    if (!Pooled(iSize)) return ::operator new(iSize);
    void* slot = ZYLCGAMEM::New(&_desc, &_mutex, kSlotBytes, kChunkCount, iName);
    if (!slot) throw std::bad_alloc();
    return slot;
  }
  static void Delete(void* iObject, size_t iSize) noexcept {
    if (Pooled(iSize))
      ZYLCGAMEM::Delete(&_desc, &_mutex, iObject);
    else
      ::operator delete(iObject);
  }

 private:
#ifdef ZYL_SPEC_UNPOOLED
  static bool Pooled(size_t) { return false; }
#else
  static bool Pooled(size_t iSize) { return iSize <= kSlotBytes; }
#endif
  // Ordered: a model taken down leaves its slots to the next in address
  // order, so that the objects of a model made afterwards lie together.
  static inline constinit t_ZYLCXNewMetaBloc _desc = ZYLCGAMEMOrderedPool();
  static inline ZYLKRNMutex _mutex;
};

struct ZYLSpecSmallBlock;
// Small blocks per chunk of their pool: a chunk is some 28 KB.
using ZYLSpecSmallBlocks = ZYLSpecPool<ZYLSpecSmallBlock, 512, 40>;

template <class T>
struct ZYLSpecPoolAllocator {
  using value_type = T;
  ZYLSpecPoolAllocator() noexcept = default;
  template <class U>
  ZYLSpecPoolAllocator(const ZYLSpecPoolAllocator<U>&) noexcept {}
  T* allocate(size_t iCount) {
    return static_cast<T*>(ZYLSpecSmallBlocks::New(iCount * sizeof(T), "ZYLSpecSmallBlock"));
  }
  void deallocate(T* iBlock, size_t iCount) noexcept { ZYLSpecSmallBlocks::Delete(iBlock, iCount * sizeof(T)); }
  template <class U>
  bool operator==(const ZYLSpecPoolAllocator<U>&) const noexcept {
    return true;
  }
};

#endif
