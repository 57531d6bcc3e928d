#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ZYLFreeList.h"

namespace {

// A small class whose blocks the list keeps, and a larger one derived from
// it that goes through the global operators.
struct FreeListCounted {
  static void* operator new(size_t iSize) { return ZYLFreeList<FreeListCounted, 4>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<FreeListCounted, 4>::Give(iBlock, iSize);
  }
  explicit FreeListCounted(int iValue) : _value(iValue) {}
  virtual ~FreeListCounted() = default;
  int _value;
};

struct FreeListWider : FreeListCounted {
  explicit FreeListWider(int iValue) : FreeListCounted(iValue), _more{iValue, iValue, iValue, iValue} {}
  int64_t _more[4];
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeListKeeps = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeListKeeps = false;
#else
constexpr bool kFreeListKeeps = true;
#endif
#else
constexpr bool kFreeListKeeps = true;
#endif

}  // namespace

TEST(FreeList, FreedBlocksAreReusedUpToTheLimitAndOtherSizesAreNotKept) {
  using List = ZYLFreeList<FreeListCounted, 4>;
  std::vector<FreeListCounted*> made;
  for (int i = 0; i < 6; ++i) made.push_back(new FreeListCounted(i));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(made[static_cast<size_t>(i)]->_value, i);
  for (FreeListCounted* object : made) delete object;
  // Six freed, at most four kept (none under the address sanitizer).
  EXPECT_EQ(List::Kept(), kFreeListKeeps ? size_t{4} : size_t{0});
  auto again = std::make_unique<FreeListCounted>(42);
  EXPECT_EQ(again->_value, 42);
  // The new object took one of the kept blocks.
  EXPECT_EQ(List::Kept(), kFreeListKeeps ? size_t{3} : size_t{0});
  // A derived object of another size is neither taken from nor given to the list.
  const size_t kept = List::Kept();
  FreeListCounted* wider = new FreeListWider(7);
  EXPECT_EQ(List::Kept(), kept);
  EXPECT_EQ(static_cast<FreeListWider*>(wider)->_more[3], 7);
  delete wider;
  EXPECT_EQ(List::Kept(), kept);
  again.reset();
  EXPECT_EQ(List::Kept(), kFreeListKeeps ? size_t{4} : size_t{0});
}
