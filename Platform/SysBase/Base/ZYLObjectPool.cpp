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

struct ObjectPoolBlock {
  ObjectPoolBlock* _next;
};

size_t ObjectPoolClass(size_t iBytes) { return (iBytes - 1) / ZYLObjectPool::kGrain; }
size_t ObjectPoolClassBytes(size_t iClass) { return (iClass + 1) * ZYLObjectPool::kGrain; }

// What ended threads left: their free lists, and the rests of their arenas.
struct ObjectPoolStore {
  std::mutex _lock;
  ObjectPoolBlock* _heads[kObjectPoolClasses] = {};
  std::atomic<size_t> _blocks{0};  // blocks in the lists; read without the lock
  std::vector<std::pair<char*, char*>> _rests;
};

ObjectPoolStore& ObjectPoolShared() {
  static auto* store = new ObjectPoolStore;  // lives to the very end, for releases by static destructors
  return *store;
}

// A thread's lists and arena: plain data, still valid once the thread's end
// hook has handed them over (_ended), so that a release from a static
// destructor of the main thread finds the shared store.
struct ObjectPoolThread {
  ObjectPoolBlock* _heads[kObjectPoolClasses];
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
  for (size_t c = 0; c < kObjectPoolClasses; ++c) {
    ObjectPoolBlock* tail = nullptr;
    size_t count = 0;
    for (ObjectPoolBlock* b = pool._heads[c]; b; b = b->_next, ++count) tail = b;
    if (!tail) continue;
    tail->_next = store._heads[c];
    store._heads[c] = pool._heads[c];
    store._blocks.fetch_add(count, std::memory_order_relaxed);
    pool._heads[c] = nullptr;
  }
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

// A block of class iClass once the thread's own list is empty: from the
// shared store's list, else carved from the thread's arena (a rest left by
// an ended thread, else a new arena).
void* ObjectPoolRefill(ObjectPoolThread& ioPool, size_t iClass) {
  if (!ioPool._hooked) ObjectPoolHook(ioPool);
  ObjectPoolStore& store = ObjectPoolShared();
  const size_t bytes = ObjectPoolClassBytes(iClass);
  if (ioPool._ended) {
    std::lock_guard<std::mutex> hold(store._lock);
    if (ObjectPoolBlock* b = store._heads[iClass]) {
      store._heads[iClass] = b->_next;
      store._blocks.fetch_sub(1, std::memory_order_relaxed);
      return b;
    }
    return ::operator new(bytes);  // joins the pool when released
  }
  if (store._blocks.load(std::memory_order_relaxed) > 0) {
    std::lock_guard<std::mutex> hold(store._lock);
    if (ObjectPoolBlock* b = store._heads[iClass]) {
      size_t count = 0;
      for (ObjectPoolBlock* at = b; at; at = at->_next) ++count;
      store._heads[iClass] = nullptr;
      store._blocks.fetch_sub(count, std::memory_order_relaxed);
      ioPool._heads[iClass] = b->_next;
      return b;
    }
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

void ObjectPoolReleaseSlow(ObjectPoolThread& ioPool, ObjectPoolBlock* iBlock, size_t iClass) {
  if (!ioPool._ended) {
    ObjectPoolHook(ioPool);
    iBlock->_next = ioPool._heads[iClass];
    ioPool._heads[iClass] = iBlock;
    return;
  }
  ObjectPoolStore& store = ObjectPoolShared();
  std::lock_guard<std::mutex> hold(store._lock);
  iBlock->_next = store._heads[iClass];
  store._heads[iClass] = iBlock;
  store._blocks.fetch_add(1, std::memory_order_relaxed);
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
  if (ObjectPoolBlock* b = pool._heads[c]) {
    pool._heads[c] = b->_next;
    return b;
  }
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
  if (!pool._hooked || pool._ended) {
    ObjectPoolReleaseSlow(pool, block, c);
    return;
  }
  block->_next = pool._heads[c];
  pool._heads[c] = block;
#endif
}
