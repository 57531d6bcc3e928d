#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "ZYLLargeArray.h"

namespace {

constexpr size_t kLargeArrayBlock = ZYLLargeArrayThreshold;

// Sets the limit of kept blocks for one test, nothing kept from before,
// and puts the process's limit back on every exit.
class LargeArrayLimit {
 public:
  explicit LargeArrayLimit(size_t iBytes) : _previous(ZYLLargeArraySetRetained(0)) { ZYLLargeArraySetRetained(iBytes); }
  ~LargeArrayLimit() { ZYLLargeArraySetRetained(_previous); }
  LargeArrayLimit(const LargeArrayLimit&) = delete;
  LargeArrayLimit& operator=(const LargeArrayLimit&) = delete;

 private:
  size_t _previous;
};

// A block whose first bytes tell which one it was.
void* LargeArrayMarked(char iMark) {
  auto* block = static_cast<char*>(ZYLLargeArrayAllocate(kLargeArrayBlock));
  std::memset(block, iMark, 64);
  block[kLargeArrayBlock - 1] = iMark;
  return block;
}

bool LargeArrayHasMark(const void* iBlock, char iMark) {
  const auto* bytes = static_cast<const char*>(iBlock);
  return bytes[0] == iMark && bytes[63] == iMark && bytes[kLargeArrayBlock - 1] == iMark;
}

}  // namespace

#if defined(__linux__)

// Three blocks freed under a limit of two: the oldest is unmapped, the two
// others come back to the next requests of their size, latest first, with
// their bytes (a fresh mapping would read zero); a third request maps anew.
TEST(LargeArray, KeepsTheLatestFreedBlocksWithinTheLimit) {
  const LargeArrayLimit limit(2 * kLargeArrayBlock);
  void* first = LargeArrayMarked('a');
  void* second = LargeArrayMarked('b');
  void* third = LargeArrayMarked('c');
  ZYLLargeArrayFree(first, kLargeArrayBlock);
  ZYLLargeArrayFree(second, kLargeArrayBlock);
  ZYLLargeArrayFree(third, kLargeArrayBlock);

  void* again = ZYLLargeArrayAllocate(kLargeArrayBlock);
  void* older = ZYLLargeArrayAllocate(kLargeArrayBlock);
  void* fresh = ZYLLargeArrayAllocate(kLargeArrayBlock);
  EXPECT_EQ(again, third);
  EXPECT_TRUE(LargeArrayHasMark(again, 'c'));
  EXPECT_EQ(older, second);
  EXPECT_TRUE(LargeArrayHasMark(older, 'b'));
  EXPECT_TRUE(LargeArrayHasMark(fresh, '\0'));
  for (void* block : {again, older, fresh}) ZYLLargeArrayFree(block, kLargeArrayBlock);
}

// Lowering the limit unmaps the kept blocks at once, and a block larger
// than the limit is never kept: what comes next is mapped anew.
TEST(LargeArray, LoweringTheLimitUnmapsKeptBlocks) {
  const LargeArrayLimit limit(4 * kLargeArrayBlock);
  ZYLLargeArrayFree(LargeArrayMarked('k'), kLargeArrayBlock);
  EXPECT_EQ(ZYLLargeArraySetRetained(kLargeArrayBlock / 2), 4 * kLargeArrayBlock);
  void* fresh = ZYLLargeArrayAllocate(kLargeArrayBlock);
  EXPECT_TRUE(LargeArrayHasMark(fresh, '\0'));
  std::memset(fresh, 'x', 64);
  ZYLLargeArrayFree(fresh, kLargeArrayBlock);
  void* next = ZYLLargeArrayAllocate(kLargeArrayBlock);
  EXPECT_TRUE(LargeArrayHasMark(next, '\0'));
  ZYLLargeArrayFree(next, kLargeArrayBlock);
}

#endif
