// A process-wide registry of open storages by number, so that a name can
// designate a storage opened elsewhere in the process ("ISTO:" followed by
// the number in hexadecimal) without ever carrying its address.
//
// Lifetime: the registry does not own the storages. Whoever registers one
// withdraws it before closing it; a number is never given twice in a
// process, so a withdrawn number finds nothing.
//
// Failures: Register answers 0 for a null storage; Find answers null for a
// number registered never or no longer. Not thread-safe (one UI thread).
#ifndef ZYLOpenStorages_h
#define ZYLOpenStorages_h

#include <cstdint>

class ZYLStorage;

// A new number (never 0) for the storage; 0 for null.
uint32_t ZYLRegisterOpenStorage(ZYLStorage* iStorage);
// Withdraws the number; nothing for an unknown one.
void ZYLWithdrawOpenStorage(uint32_t iNumber);
// The storage registered under the number, or null.
ZYLStorage* ZYLFindOpenStorage(uint32_t iNumber);

#endif
