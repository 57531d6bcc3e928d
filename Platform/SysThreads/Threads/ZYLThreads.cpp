/*
 * Answers the processor count from a process-wide atomic override when positive, otherwise from
 * the standard library, turning its unknown 0 into 1.
 */
#include "ZYLThreads.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<int> g_override{0};
}

int ZYLThreads::GetProcessorsNumber() {
  const int forced = g_override.load(std::memory_order_relaxed);
  if (forced > 0) return forced;
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void ZYLThreads::SetProcessorsNumberOverride(int n) {
  g_override.store(n > 0 ? n : 0, std::memory_order_relaxed);
}
