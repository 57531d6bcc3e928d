#include "ZYLObjectPool.h"

#include "ZYLLargeArray.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZYL_OBJECT_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYL_OBJECT_POOL_OFF 1
#endif
#endif

#ifndef ZYL_OBJECT_POOL_OFF
namespace {

constexpr size_t kObjectPoolClasses = ZYLObjectPool::kLargest / ZYLObjectPool::kGrain;
constexpr size_t kObjectPoolArenaBytes = ZYLLargeArrayThreshold;
// Free blocks of one class a thread keeps before it hands them all to the
// shared store: a thread that releases what another makes (the other
// carving anew each time) would otherwise hold ever more.
constexpr size_t kObjectPoolThreadKeeps = size_t{1} << 16;

struct ObjectPoolBlock {
  ObjectPoolBlock* _next;
};

// A free list: last pushed, first popped; lists join in constant time.
struct ObjectPoolList {
  ObjectPoolBlock* _head;
  ObjectPoolBlock* _tail;
  size_t _count;

  void Push(ObjectPoolBlock* iBlock) {
    iBlock->_next = _head;
    if (!_head) _tail = iBlock;
    _head = iBlock;
    ++_count;
  }
  ObjectPoolBlock* Pop() {
    ObjectPoolBlock* block = _head;
    if (!block) return nullptr;
    _head = block->_next;
    if (!_head) _tail = nullptr;
    --_count;
    return block;
  }
  // Puts every block of ioOther before this list's, leaving ioOther empty.
  void TakeAll(ObjectPoolList& ioOther) {
    if (!ioOther._head) return;
    ioOther._tail->_next = _head;
    if (!_head) _tail = ioOther._tail;
    _head = ioOther._head;
    _count += ioOther._count;
    ioOther = ObjectPoolList{};
  }
};

size_t ObjectPoolClass(size_t iBytes) { return (iBytes - 1) / ZYLObjectPool::kGrain; }
size_t ObjectPoolClassBytes(size_t iClass) { return (iClass + 1) * ZYLObjectPool::kGrain; }

// What threads handed over: free lists, and the rests of ended threads' arenas.
struct ObjectPoolStore {
  std::mutex _lock;
  ObjectPoolList _lists[kObjectPoolClasses] = {};
  std::atomic<size_t> _blocks{0};  // blocks in the lists; read without the lock
  std::vector<std::pair<char*, char*>> _rests;
};

ObjectPoolStore& ObjectPoolShared() {
  static auto* store = new ObjectPoolStore;  // lives to the very end, for releases by static destructors
  return *store;
}

// Hands a thread's list of class iClass to the store (under its lock).
void ObjectPoolHandOver(ObjectPoolStore& ioStore, ObjectPoolList& ioList, size_t iClass) {
  ioStore._blocks.fetch_add(ioList._count, std::memory_order_relaxed);
  ioStore._lists[iClass].TakeAll(ioList);
}

// A thread's lists and arena: plain data, still valid once the thread's end
// hook has handed them over (_ended), so that a release from a static
// destructor of the main thread finds the shared store.
struct ObjectPoolThread {
  ObjectPoolList _lists[kObjectPoolClasses];
  char* _next;
  char* _end;
  bool _hooked;
  bool _ended;
};
thread_local constinit ObjectPoolThread tObjectPool = {};

struct ObjectPoolThreadEnd {
  bool _armed = false;
  ~ObjectPoolThreadEnd();
};
thread_local ObjectPoolThreadEnd tObjectPoolEnd;

ObjectPoolThreadEnd::~ObjectPoolThreadEnd() {
  ObjectPoolThread& pool = tObjectPool;
  ObjectPoolStore& store = ObjectPoolShared();
  std::lock_guard<std::mutex> hold(store._lock);
  for (size_t c = 0; c < kObjectPoolClasses; ++c) ObjectPoolHandOver(store, pool._lists[c], c);
  try {
    if (pool._next != pool._end) store._rests.emplace_back(pool._next, pool._end);
  } catch (...) {  // the rest is lost, the blocks made from it are not
  }
  pool._next = pool._end = nullptr;
  pool._ended = true;
}

void ObjectPoolHook(ObjectPoolThread& ioPool) {
  ioPool._hooked = true;
  tObjectPoolEnd._armed = true;  // makes the thread's end hook
}

// A block of class iClass once the thread's own list is empty: the shared
// store's list for that class, else carved from the thread's arena (a rest
// left by an ended thread, else a new arena).
void* ObjectPoolRefill(ObjectPoolThread& ioPool, size_t iClass) {
  if (!ioPool._hooked) ObjectPoolHook(ioPool);
  ObjectPoolStore& store = ObjectPoolShared();
  const size_t bytes = ObjectPoolClassBytes(iClass);
  if (ioPool._ended) {
    std::lock_guard<std::mutex> hold(store._lock);
    if (ObjectPoolBlock* b = store._lists[iClass].Pop()) {
      store._blocks.fetch_sub(1, std::memory_order_relaxed);
      return b;
    }
    return ::operator new(bytes);  // joins the pool when released
  }
  if (store._blocks.load(std::memory_order_relaxed) > 0) {
    std::lock_guard<std::mutex> hold(store._lock);
    ObjectPoolList& shared = store._lists[iClass];
    store._blocks.fetch_sub(shared._count, std::memory_order_relaxed);
    ioPool._lists[iClass].TakeAll(shared);
    if (ObjectPoolBlock* b = ioPool._lists[iClass].Pop()) return b;
  }
  if (static_cast<size_t>(ioPool._end - ioPool._next) < bytes) {
    std::lock_guard<std::mutex> hold(store._lock);
    while (!store._rests.empty() && static_cast<size_t>(ioPool._end - ioPool._next) < bytes) {
      std::tie(ioPool._next, ioPool._end) = store._rests.back();
      store._rests.pop_back();
    }
    if (static_cast<size_t>(ioPool._end - ioPool._next) < bytes) {
      ioPool._next = static_cast<char*>(ZYLLargeArrayAllocate(kObjectPoolArenaBytes));
      ioPool._end = ioPool._next + kObjectPoolArenaBytes;
    }
  }
  char* block = ioPool._next;
  ioPool._next += bytes;
  return block;
}

// A release by a thread not yet hooked, past its end, or keeping too many.
void ObjectPoolReleaseSlow(ObjectPoolThread& ioPool, ObjectPoolBlock* iBlock, size_t iClass) {
  ObjectPoolStore& store = ObjectPoolShared();
  if (ioPool._ended) {
    std::lock_guard<std::mutex> hold(store._lock);
    store._lists[iClass].Push(iBlock);
    store._blocks.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  if (!ioPool._hooked) ObjectPoolHook(ioPool);
  ObjectPoolList& list = ioPool._lists[iClass];
  if (list._count >= kObjectPoolThreadKeeps) {
    std::lock_guard<std::mutex> hold(store._lock);
    ObjectPoolHandOver(store, list, iClass);
  }
  list.Push(iBlock);
}

}  // namespace
#endif

bool ZYLObjectPool::Pooling() {
#ifdef ZYL_OBJECT_POOL_OFF
  return false;
#else
  return true;
#endif
}

void* ZYLObjectPool::Allocate(size_t iBytes) {
#ifdef ZYL_OBJECT_POOL_OFF
  return ::operator new(iBytes);
#else
  if (iBytes == 0 || iBytes > kLargest) return ::operator new(iBytes);
  const size_t c = ObjectPoolClass(iBytes);
  ObjectPoolThread& pool = tObjectPool;
  if (ObjectPoolBlock* b = pool._lists[c].Pop()) return b;
  return ObjectPoolRefill(pool, c);
#endif
}

void ZYLObjectPool::Release(void* iBlock, size_t iBytes) noexcept {
  if (!iBlock) return;
#ifdef ZYL_OBJECT_POOL_OFF
  static_cast<void>(iBytes);
  ::operator delete(iBlock);
#else
  if (iBytes == 0 || iBytes > kLargest) {
    ::operator delete(iBlock);
    return;
  }
  const size_t c = ObjectPoolClass(iBytes);
  auto* block = static_cast<ObjectPoolBlock*>(iBlock);
  ObjectPoolThread& pool = tObjectPool;
  ObjectPoolList& list = pool._lists[c];
  if (!pool._hooked || pool._ended || list._count >= kObjectPoolThreadKeeps) {
    ObjectPoolReleaseSlow(pool, block, c);
    return;
  }
  list.Push(block);
#endif
}
