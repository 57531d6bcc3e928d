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
// Classes made from one template (the forwarders) share one list per block
// size: ZYLFreeList<ZYLBlockOfSize<sizeof(...)>>. A container's storage of
// one usual capacity is kept the same way by ZYLKeptBlockAllocator.
#ifndef ZYLFreeList_h
#define ZYLFreeList_h

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZYL_FREE_LIST_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYL_FREE_LIST_OFF 1
#endif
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
      // The next block is asked for now: a tree takes one of a class per
      // element, so it is on its way by the time the next element takes it
      // (a freed block lies anywhere, and reading its link waits for it).
      if (list._head) __builtin_prefetch(list._head, 1);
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
