/*
 * Holds what the array template needs outside its header: the raising of index and copy failures,
 * the source of change stamps, and the pools, one per class in the list. The two output operators
 * share one printer, which shows unused capacity as underscores.
 */
#include "ZYLSubdArray.h"

#include <atomic>
#include <cstdio>
#include <ostream>

#include "ZYLTopologyErrors.h"

extern "C" void ZYLSubdArrayThrow() {
  ZYLTopObjInternalRaise(ZYLTopErrInvalid, "VorIrezuverovoZivuvar\\BOOARRAY.m\\src\\ZYLSubdArrayThrow", 15);
}

void ZYLSubdArrayRefuseCopy(const char* className, int line) {
  static thread_local char source[128];
  std::snprintf(source, sizeof(source), "VorIrezuverovoZivuvar\\BOOARRAY.m\\src\\%s", className);
  ZYLTopRaise(new ZYLSubdInternalError(ZYLSubdErrVirtualMethodCallIllegal), source, line);
}

uint64_t ZYLSubdArrayFirstStamp() {
  // The high half counts the arrays, the low half their changes.
  static std::atomic<uint64_t> arrays{1};
  // Relaxed order suffices because only uniqueness matters; the first array starts at 1 << 32, the
  // second at 2 << 32.
  return arrays.fetch_add(1, std::memory_order_relaxed) << 32;
}

#define ZYLSUBD_DEFINE_ARRAY_POOL(Name, Elem, Slots, Limit, Ops, Check) ZYLCGAMEM_DEFINE_POOL(Name, 100)
ZYLSUBD_ARRAYS(ZYLSUBD_DEFINE_ARRAY_POOL)
#undef ZYLSUBD_DEFINE_ARRAY_POOL

namespace {

template <class A>
std::ostream& PrintInts(std::ostream& out, const A& array, int32_t capacity) {
  out << "[";
  const int32_t count = array.GetCount();
  for (int32_t i = 0; i < count; ++i) out << (i ? "," : "") << array[i];
  for (int32_t i = count; i < capacity; ++i) out << (i ? "," : "") << "_";
  out << "]" << std::endl;
  return out;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ZYLSubdArrayInt& array) {
  return PrintInts(out, array, array.GetSize());
}

std::ostream& operator<<(std::ostream& out, const ZYLSubdArrayMemInt& array) {
  // A lean array may have a size hint but no block yet, and then prints empty brackets without
  // underscores.
  if (!static_cast<const int*>(array)) {
    out << "[]" << std::endl;
    return out;
  }
  return PrintInts(out, array, array.GetSize());
}
