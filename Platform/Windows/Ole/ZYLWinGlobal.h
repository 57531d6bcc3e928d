// Global memory blocks: a handle to a sized block of bytes.
//
// Layout: a handle points to a record holding the byte size, the lock count
// and the bytes. GlobalSize answers the size so that readers stay inside.
// Lifetime: from GlobalAlloc until GlobalFree.
// Failures: null handles are refused (null/0 results); an allocation that
// fails answers null.
#ifndef ZYLWinGlobal_h
#define ZYLWinGlobal_h

#include <cstddef>
#include <cstdint>

struct ZYLGlobalBlock;
using HGLOBAL = ZYLGlobalBlock*;

constexpr uint32_t GMEM_MOVEABLE = 0x0002;
constexpr uint32_t GMEM_ZEROINIT = 0x0040;
constexpr uint32_t GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(uint32_t iFlags, size_t iBytes);
void* GlobalLock(HGLOBAL iBlock);
// Non-zero while still locked.
int GlobalUnlock(HGLOBAL iBlock);
size_t GlobalSize(HGLOBAL iBlock);
// Resizes the block behind the same handle (new bytes zeroed with
// GMEM_ZEROINIT); the handle, or null when the block cannot grow (it is then
// kept as it was).
HGLOBAL GlobalReAlloc(HGLOBAL iBlock, size_t iBytes, uint32_t iFlags);
// Null on success, the handle on failure.
HGLOBAL GlobalFree(HGLOBAL iBlock);
// Blocks allocated and not yet freed (for leak checks in tests).
int ZYLGlobalBlockCount();

#endif
