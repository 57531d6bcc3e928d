/*
 * Keeps a process-wide table from numbers to storage pointers; numbers come from a counter that
 * registration advances and withdrawal leaves alone.
 */
#include "ZYLOpenStorages.h"

#include <unordered_map>

namespace {
std::unordered_map<uint32_t, ZYLStorage*>& ZYLOpenStoragesTable() {
  // Built on the first call, so static initializers in other source files can already use it.
  static std::unordered_map<uint32_t, ZYLStorage*> table;
  return table;
}
uint32_t ZYLOpenStoragesLast = 0;
}  // namespace

uint32_t ZYLRegisterOpenStorage(ZYLStorage* iStorage) {
  if (!iStorage) return 0;
  uint32_t number = ++ZYLOpenStoragesLast;
  if (number == 0) number = ++ZYLOpenStoragesLast;
  ZYLOpenStoragesTable()[number] = iStorage;
  return number;
}

void ZYLWithdrawOpenStorage(uint32_t iNumber) { ZYLOpenStoragesTable().erase(iNumber); }

ZYLStorage* ZYLFindOpenStorage(uint32_t iNumber) {
  auto it = ZYLOpenStoragesTable().find(iNumber);
  return it == ZYLOpenStoragesTable().end() ? nullptr : it->second;
}
