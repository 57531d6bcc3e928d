// The pool of the platform's small objects: ZYLBaseUnknown's operator new
// and delete take their blocks of up to ZYLObjectPool::kLargest bytes here
// (forwarders, extensions, callback managers, tree nodes and links,
// notifications); larger requests go to the ordinary allocator.
//
// Layout: blocks come in classes of kGrain bytes. Each thread carves them,
// in the order asked, from 2 MiB arenas (huge pages where the system offers
// them, see ZYLLargeArray.h) and keeps one free list per class; a block
// released joins the list of the thread releasing it and is the first given
// again (last released, first given). So a tree torn down and built again
// reuses the memory it has just left, objects made together lie together,
// and releasing many objects leaves no small free blocks for the C library
// to sort and merge.
// Lifetime: arenas stay until the process ends; they are never given back.
// When a thread ends, its free lists and the rest of its arena go to a
// shared store, from which threads draw before they carve a new arena.
// Threads: any thread may allocate and release, a block made on one thread
// and released on another included; the shared store alone takes a lock.
// Under AddressSanitizer nothing is pooled: every request goes to operator
// new and every release to operator delete, so that the sanitizer sees each
// object (its leaks and any use after release).
// Failures: Allocate throws std::bad_alloc when no memory is left, as
// operator new does; Release of a null block does nothing.
#ifndef ZYLObjectPool_h
#define ZYLObjectPool_h

#include <cstddef>

class ZYLObjectPool {
 public:
  static constexpr size_t kLargest = 256;
  static constexpr size_t kGrain = 16;

  // A block of at least iBytes bytes, aligned on kGrain.
  static void* Allocate(size_t iBytes);
  // Gives back a block that Allocate gave for the same number of bytes.
  static void Release(void* iBlock, size_t iBytes) noexcept;
  // False when every request goes to the ordinary allocator (sanitizers).
  static bool Pooling();
};

#endif
