/*
 * Keeps one slot per operation in a process-wide table under a single mutex: Inject arms a slot,
 * replacing what it held, Take counts it down and fires it once, and Reset disarms them all.
 */
#include "ZYLStorageFaults.h"

#include <mutex>

namespace {

struct Slot {
  bool armed = false;
  HRESULT status = S_OK;
  uint32_t countdown = 0;
};

constexpr int kOperations = 4;

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

Slot* Slots() {
  static Slot slots[kOperations];
  return slots;
}

bool Known(int op) { return op >= 0 && op < kOperations; }

}  // namespace

void ZYLStorageFaults::Inject(Operation op, HRESULT status, uint32_t countdown) {
  if (!Known(op)) return;
  std::lock_guard<std::mutex> guard(Lock());
  Slots()[op] = Slot{true, status, countdown};
}

void ZYLStorageFaults::Reset() {
  std::lock_guard<std::mutex> guard(Lock());
  for (int i = 0; i < kOperations; ++i) Slots()[i] = Slot{};
}

HRESULT ZYLStorageFaults::Take(Operation op) {
  if (!Known(op)) return S_OK;
  std::lock_guard<std::mutex> guard(Lock());
  Slot& slot = Slots()[op];
  if (!slot.armed) return S_OK;
  // With countdown 2, two calls pass as it drops to 1 and 0; the third disarms the slot and
  // returns the status.
  if (slot.countdown > 0) {
    --slot.countdown;
    return S_OK;
  }
  slot.armed = false;
  return slot.status;
}

bool ZYLStorageFaults::Armed(Operation op) {
  if (!Known(op)) return false;
  std::lock_guard<std::mutex> guard(Lock());
  return Slots()[op].armed;
}
