// The platform's debug registry: the objects a library asks to watch while
// a fault is hunted (AddPointerForDebug, with two numbers whose meaning is
// the debugging tool's; they are kept as given).
//
// Layout: one process-wide list of entries (address, the two numbers), in
// the order of registration; the same address may be registered again.
// Lifetime: the registry takes no reference on an object and never reads
// through an address: an entry may outlive its object. Entries stay until
// ZYLResetDebugPointers (tests reset it between cases).
// Failures: a null address is refused (0); nothing throws.
// Threads: the list is guarded; callers of the feature library use it from
// one thread.
#ifndef ZYLDebugPointers_h
#define ZYLDebugPointers_h

#include <vector>

struct ZYLDebugPointer {
  const void* _object;
  int _first;
  int _second;
};

// Records iObject with the two numbers: 1, or 0 for a null address.
int AddPointerForDebug(const void* iObject, int iFirst, int iSecond);
// A copy of the entries, in registration order.
std::vector<ZYLDebugPointer> ZYLGetDebugPointers();
// Forgets every entry.
void ZYLResetDebugPointers();

#endif
