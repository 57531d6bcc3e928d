/*
 * Appends, copies out and clears entries in one process-wide vector, holding its mutex throughout
 * each access so these operations never interleave.
 */
#include "ZYLDebugPointers.h"

#include <mutex>

namespace {
struct Registry {
  std::mutex _lock;
  std::vector<ZYLDebugPointer> _entries;
};

Registry& TheRegistry() {
  // Built on first use, so static initializers elsewhere can already register.
  static Registry registry;
  return registry;
}
}  // namespace

int AddPointerForDebug(const void* iObject, int iFirst, int iSecond) {
  if (!iObject) return 0;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry._lock);
  registry._entries.push_back({iObject, iFirst, iSecond});
  return 1;
}

std::vector<ZYLDebugPointer> ZYLGetDebugPointers() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry._lock);
  // The copy completes before the lock is released, so callers iterate without it.
  return registry._entries;
}

void ZYLResetDebugPointers() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry._lock);
  registry._entries.clear();
}
