/*
 * Each handle is a small heap record that points to separately allocated bytes, which lets
 * GlobalReAlloc move the bytes while the handle stays valid. An atomic counter follows GlobalAlloc
 * and GlobalFree; the records themselves have no locking.
 */
#include "ZYLWinGlobal.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

struct ZYLGlobalBlock {
  size_t _size;
  int _locks;
  unsigned char* _bytes;
};

namespace {
std::atomic<int> gLiveBlocks{0};
}

HGLOBAL GlobalAlloc(uint32_t iFlags, size_t iBytes) {
  auto* block = new (std::nothrow) ZYLGlobalBlock{iBytes, 0, nullptr};
  if (!block) return nullptr;
  // At least one byte is requested, so null can only mean failure; _size still keeps the 0 asked
  // for.
  block->_bytes = static_cast<unsigned char*>(std::malloc(iBytes ? iBytes : 1));
  if (!block->_bytes) {
    delete block;
    return nullptr;
  }
  if (iFlags & GMEM_ZEROINIT) std::memset(block->_bytes, 0, iBytes ? iBytes : 1);
  ++gLiveBlocks;
  return block;
}

void* GlobalLock(HGLOBAL iBlock) {
  if (!iBlock) return nullptr;
  ++iBlock->_locks;
  return iBlock->_bytes;
}

int GlobalUnlock(HGLOBAL iBlock) {
  if (!iBlock || iBlock->_locks == 0) return 0;
  return --iBlock->_locks;
}

size_t GlobalSize(HGLOBAL iBlock) { return iBlock ? iBlock->_size : 0; }

HGLOBAL GlobalReAlloc(HGLOBAL iBlock, size_t iBytes, uint32_t iFlags) {
  if (!iBlock) return nullptr;
  auto* bytes = static_cast<unsigned char*>(std::realloc(iBlock->_bytes, iBytes ? iBytes : 1));
  if (!bytes) return nullptr;
  // Needs the old _size, so it runs before the update: growing from 4 to 10 clears bytes 4 to 9.
  // Pointers from an earlier GlobalLock may be stale after the move.
  if ((iFlags & GMEM_ZEROINIT) && iBytes > iBlock->_size) std::memset(bytes + iBlock->_size, 0, iBytes - iBlock->_size);
  iBlock->_bytes = bytes;
  iBlock->_size = iBytes;
  return iBlock;
}

HGLOBAL GlobalFree(HGLOBAL iBlock) {
  if (!iBlock) return nullptr;
  std::free(iBlock->_bytes);
  delete iBlock;
  --gLiveBlocks;
  return nullptr;
}

int ZYLGlobalBlockCount() { return gLiveBlocks.load(); }
