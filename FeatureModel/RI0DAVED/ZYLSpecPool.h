// The pools of the feature model's most numerous objects (ZYLCGAMEM): a
// class routes its operator new and delete here, so that the objects a
// model makes lie together in the order made and the slots of a model
// released serve the next one, instead of the allocator handing their pages
// back to the system to be faulted in again.
//
// Only objects of the pooled class itself (sizeof(T)) take a slot; derived
// classes of another size take the standard allocator, and so does every
// object under AddressSanitizer, whose leak report then still names an
// object left alive. Slots are never given back to the system (the pool's
// free list keeps them for the process). New raises std::bad_alloc when no
// memory is left; Delete takes the size the object was made with (the
// sized class operator delete).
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

template <class T, int kChunkCount>
class ZYLSpecPool {
 public:
  static void* New(size_t iSize, const char* iName) {
    if (!Pooled(iSize)) return ::operator new(iSize);
    void* slot = ZYLCGAMEM::New(&_desc, &_mutex, iSize, kChunkCount, iName);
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
  static bool Pooled(size_t iSize) { return iSize == sizeof(T); }
#endif
  static inline t_ZYLCXNewMetaBloc _desc = {};
  static inline ZYLKRNMutex _mutex;
};

#endif
