// A per-class list of freed blocks, for small objects made and destroyed by
// the ten thousand (an adapter per element, its table of forwarders): the
// class's operator new takes a block of its own size from the list, its
// operator delete gives it back, so that such objects do not go through
// the general allocator (whose cost grows with the number of small blocks of
// other sizes lying free between them).
//
// Layout: each thread keeps its own list (no lock), a singly linked chain
// through the freed blocks themselves, and at most kKeep of them; past that,
// and for any other size (a derived class), blocks go to the global
// operator new/delete. Lifetime: blocks kept by a thread stay with the
// process (a thread's list ends with the thread; what it kept then is not
// given back). Under the address sanitizer nothing is kept: every block
// goes through the global operators, so that use after free and leaks are
// still seen. Failures: as the global operator new (std::bad_alloc).
//
// Use, in the class:
//   static void* operator new(size_t iSize) { return ZYLFreeList<ZYLFoo>::Take(iSize); }
//   static void operator delete(void* iBlock, size_t iSize) noexcept { ZYLFreeList<ZYLFoo>::Give(iBlock, iSize); }
// Classes made from one template share one list per block size:
// ZYLFreeList<ZYLBlockOfSize<sizeof(...)>>. A container's storage of one
// usual capacity is kept the same way by ZYLKeptBlockAllocator. Objects
// made and dropped by the hundred thousand take blocks of slabs instead
// (ZYLSlabList below), which nothing keeps for good.
#ifndef ZYLFreeList_h
#define ZYLFreeList_h

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

#include "ZYLLargeArray.h"
#include "ZYLPrefetch.h"
#if defined(__GLIBC__)
#include <sys/single_threaded.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ZYL_FREE_LIST_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYL_FREE_LIST_OFF 1
#endif
#endif
#ifdef ZYL_FREE_LIST_OFF
#include <sanitizer/asan_interface.h>
#define ZYL_SLAB_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZYL_SLAB_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ZYL_SLAB_POISON(p, n) ((void)(p), (void)(n))
#define ZYL_SLAB_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

template <class T, size_t kKeep = 65536>
class ZYLFreeList {
 public:
  static void* Take(size_t iSize) {
#ifndef ZYL_FREE_LIST_OFF
    List& list = _list;
    if (iSize == sizeof(T) && list._head) {
      Block* block = list._head;
      list._head = block->_next;
      --list._count;
      // The next block is asked for now, every line of it: a tree takes one
      // of a class per element, so it is on its way by the time the next
      // element takes it (a freed block lies anywhere, and reading its link,
      // or writing the new object over it, waits for it).
      ZYLPrefetchLines<true>(list._head, sizeof(T));
      return block;
    }
#endif
    return ::operator new(iSize);
  }

  static void Give(void* iBlock, size_t iSize) noexcept {
    if (!iBlock) return;
#ifndef ZYL_FREE_LIST_OFF
    List& list = _list;
    if (iSize == sizeof(T) && list._count < kKeep) {
      list._head = ::new (iBlock) Block{list._head};
      ++list._count;
      return;
    }
#endif
    ::operator delete(iBlock);
    (void)iSize;
  }

  // The blocks the calling thread keeps (0 under the address sanitizer).
  static size_t Kept() noexcept {
#ifndef ZYL_FREE_LIST_OFF
    return _list._count;
#else
    return 0;
#endif
  }

 private:
  struct Block {
    Block* _next;
  };
  static_assert(sizeof(T) >= sizeof(Block), "a kept block holds the link to the next one");
  // Plain data: no destructor runs at the thread's or the process's end, so
  // an object destroyed then still finds its list.
  struct List {
    Block* _head;
    size_t _count;
  };
  static thread_local List _list;
};

template <class T, size_t kKeep>
thread_local typename ZYLFreeList<T, kKeep>::List ZYLFreeList<T, kKeep>::_list{nullptr, 0};

// The number of blocks kept for a class of which a tree makes one per
// element (nodes, links, their extensions, callback managers): a tree of
// ten thousand elements and then some.
inline constexpr size_t kZYLKeptTreeElements = size_t{1} << 16;

// The key of a list shared by every class of that size.
template <size_t kSize>
struct ZYLBlockOfSize {
  unsigned char _bytes[kSize];
};

// Blocks of one size carved from slabs, for the side objects a model makes
// one per instance and drops with it by the hundred thousand (adapters,
// their object caches, callback tables, forwarders): the blocks made one
// after the other lie together in creation order, and a slab whose blocks
// have all been given back returns to the general allocator, so that
// nothing is kept for good after a large run (a free list keeps what it
// caps, and past its cap leaves the rest to fragment the general heap).
//
// Layout: slabs of kZYLSlabBytes, large blocks aligned on their size
// (ZYLLargeArray.h: whole huge pages where the system has them, a few
// freed ones kept mapped for the next), so that a block finds its slab by
// masking its address; the slab's header (its links, its
// own chain of freed blocks, the count of blocks in use and of blocks ever
// carved) sits in its first cache line and the blocks follow, each the
// size of T rounded up to the default new alignment. A block is taken from
// the first slab that has room (last given first taken within a slab, else
// carved at the slab's end); slabs with room are chained, full ones are
// not. One empty slab is kept per class, so that objects made and dropped
// one at a time (a forwarder per query) do not take and return a slab each
// time; any other empty slab goes at once.
// Lifetime: one pool per class for the process, shared by its threads
// (taken under a lock once the process has started a second thread). The
// pool is plain data, never destroyed: objects freed by static destructors
// still find it. Failures: as the global operator new (std::bad_alloc).
//
// Use, in the class (as ZYLFreeList):
//   static void* operator new(size_t iSize) { return ZYLSlabList<ZYLFoo>::Take(iSize); }
//   static void operator delete(void* iBlock, size_t iSize) noexcept { ZYLSlabList<ZYLFoo>::Give(iBlock, iSize); }
// Any other size (a derived class) goes to the global operators. Under the
// address sanitizer a class's blocks go to the global operators too (use
// after free and leaks seen as for any block); kPooled = true keeps the
// slabs there as well, their free blocks poisoned (a use after free is then
// reported as a use after poison).
inline constexpr size_t kZYLSlabBytes = ZYLLargeArrayThreshold;

#ifdef ZYL_FREE_LIST_OFF
inline constexpr bool kZYLSlabsOn = false;
#else
inline constexpr bool kZYLSlabsOn = true;
#endif

template <class T, bool kPooled = kZYLSlabsOn>
class ZYLSlabList {
 public:
  static void* Take(size_t iSize) {
    if (!kPooled || iSize != sizeof(T)) return ::operator new(iSize);
    Guard guard;
    Pool& pool = _pool;
    Slab* slab = pool._open;
    if (!slab) slab = Open(pool);
    Block* block = slab->_free;
    if (block) {
      ZYL_SLAB_UNPOISON(block, kStride);
      slab->_free = block->_next;
    } else {
      block = reinterpret_cast<Block*>(reinterpret_cast<char*>(slab) + kHeader + slab->_carved * kStride);
      ZYL_SLAB_UNPOISON(block, kStride);
      ++slab->_carved;
    }
    ++pool._blocks;
    if (++slab->_used == kPerSlab) Unlink(pool, slab);
    return block;
  }

  static void Give(void* iBlock, size_t iSize) noexcept {
    if (!iBlock) return;
    if (!kPooled || iSize != sizeof(T)) {
      ::operator delete(iBlock);
      return;
    }
    Guard guard;
    Pool& pool = _pool;
    Slab* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(iBlock) & ~uintptr_t{kZYLSlabBytes - 1});
    --pool._blocks;
    if (slab->_used-- == kPerSlab) Link(pool, slab);
    slab->_free = ::new (iBlock) Block{slab->_free};
    ZYL_SLAB_POISON(iBlock, kStride);
    if (slab->_used == 0) Close(pool, slab);
  }

  // Blocks in use, and slabs held (the kept empty one included).
  static size_t InUse() noexcept {
    Guard guard;
    return _pool._blocks;
  }
  static size_t Slabs() noexcept {
    Guard guard;
    return _pool._slabs;
  }

 private:
  struct Block {
    Block* _next;
  };
  struct Slab {
    Slab* _previous;
    Slab* _nextOpen;
    Block* _free;
    uint32_t _used;
    uint32_t _carved;
  };
  static constexpr size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  static constexpr size_t kStride = (sizeof(T) + kAlign - 1) / kAlign * kAlign;
  static constexpr size_t kHeader = 64;
  static constexpr uint32_t kPerSlab = static_cast<uint32_t>((kZYLSlabBytes - kHeader) / kStride);
  static_assert(sizeof(Slab) <= kHeader, "the header holds in the slab's first line");
  static_assert(sizeof(T) >= sizeof(Block), "a freed block holds the link to the next one");
  static_assert(alignof(T) <= kAlign, "blocks are aligned as the global operator new aligns them");
  static_assert(kPerSlab >= 8, "a slab holds several blocks");

  // Plain data, constant-initialised: no destructor at the process's end.
  struct Pool {
    Slab* _open;   // slabs with room, most recently opened or freed into first
    Slab* _empty;  // the kept empty slab, or null
    size_t _slabs;
    size_t _blocks;
    std::mutex _lock;
  };
  static constinit inline Pool _pool{nullptr, nullptr, 0, 0, {}};

  // Locks the pool once the process has more than one thread.
  class Guard {
   public:
    Guard() : _locked(!SingleThreaded()) {
      if (_locked) _pool._lock.lock();
    }
    ~Guard() {
      if (_locked) _pool._lock.unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    static bool SingleThreaded() noexcept {
#if defined(__GLIBC__)
      return __libc_single_threaded != 0;
#else
      return false;
#endif
    }
    bool _locked;
  };

  static void Link(Pool& ioPool, Slab* iSlab) noexcept {
    iSlab->_previous = nullptr;
    iSlab->_nextOpen = ioPool._open;
    if (ioPool._open) ioPool._open->_previous = iSlab;
    ioPool._open = iSlab;
  }
  static void Unlink(Pool& ioPool, Slab* iSlab) noexcept {
    if (iSlab->_previous)
      iSlab->_previous->_nextOpen = iSlab->_nextOpen;
    else
      ioPool._open = iSlab->_nextOpen;
    if (iSlab->_nextOpen) iSlab->_nextOpen->_previous = iSlab->_previous;
    iSlab->_previous = iSlab->_nextOpen = nullptr;
  }
  // A slab with room: the kept empty one, else a new one.
  static Slab* Open(Pool& ioPool) {
    Slab* slab = ioPool._empty;
    if (slab) {
      ioPool._empty = nullptr;
    } else {
      void* bytes = ZYLLargeArrayAllocate(kZYLSlabBytes);
      slab = ::new (bytes) Slab{nullptr, nullptr, nullptr, 0, 0};
      ZYL_SLAB_POISON(static_cast<char*>(bytes) + kHeader, kZYLSlabBytes - kHeader);
      ++ioPool._slabs;
    }
    Link(ioPool, slab);
    return slab;
  }
  // An empty slab: kept when none is, else given back.
  static void Close(Pool& ioPool, Slab* iSlab) noexcept {
    Unlink(ioPool, iSlab);
    if (!ioPool._empty) {
      // Carved again from its start, in creation order.
      iSlab->_free = nullptr;
      iSlab->_carved = 0;
      ioPool._empty = iSlab;
      return;
    }
    --ioPool._slabs;
    ZYL_SLAB_UNPOISON(reinterpret_cast<char*>(iSlab) + kHeader, kZYLSlabBytes - kHeader);
    ZYLLargeArrayFree(iSlab, kZYLSlabBytes);
  }
};

// An allocator for a container that mostly holds kUsual elements (a
// vector reserved to that capacity): storage of exactly kUsual elements
// comes from the list of that block size, any other from the global
// operators. Stateless: every such allocator of one type is equal.
template <class T, size_t kUsual, size_t kKeep = 65536>
class ZYLKeptBlockAllocator {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = ZYLKeptBlockAllocator<U, kUsual, kKeep>;
  };
  ZYLKeptBlockAllocator() noexcept = default;
  template <class U>
  ZYLKeptBlockAllocator(const ZYLKeptBlockAllocator<U, kUsual, kKeep>&) noexcept {}

  T* allocate(size_t iCount) {
    if (iCount == kUsual) return static_cast<T*>(Usual::Take(sizeof(T) * kUsual));
    return static_cast<T*>(::operator new(iCount * sizeof(T)));
  }
  void deallocate(T* iBlock, size_t iCount) noexcept {
    if (iCount == kUsual) return Usual::Give(iBlock, sizeof(T) * kUsual);
    ::operator delete(iBlock);
  }
  template <class U>
  bool operator==(const ZYLKeptBlockAllocator<U, kUsual, kKeep>&) const noexcept {
    return true;
  }

 private:
  using Usual = ZYLFreeList<ZYLBlockOfSize<sizeof(T) * kUsual>, kKeep>;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks come from the global operator new");
};

#endif
