#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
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

namespace {

// Two classes of one size that share the list of that size, as the
// forwarders made from one template do.
struct FreeListBlock {
  using List = ZYLFreeList<ZYLBlockOfSize<sizeof(int64_t) * 3>, 4>;
  static void* operator new(size_t iSize) { return List::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept { List::Give(iBlock, iSize); }
  virtual ~FreeListBlock() = default;
  int64_t _a = 1;
  int64_t _b = 2;
};
struct FreeListOtherBlock : FreeListBlock {};
static_assert(sizeof(FreeListBlock) == sizeof(int64_t) * 3 && sizeof(FreeListOtherBlock) == sizeof(FreeListBlock));

}  // namespace

TEST(FreeList, ClassesOfOneSizeShareTheListOfThatSize) {
  const size_t before = FreeListBlock::List::Kept();
  delete new FreeListBlock;
  EXPECT_EQ(FreeListBlock::List::Kept(), before + (kFreeListKeeps ? 1 : 0));
  // The other class takes the block the first one gave back, and its own
  // members start from their initialisers.
  auto* other = new FreeListOtherBlock;
  EXPECT_EQ(FreeListBlock::List::Kept(), before);
  EXPECT_EQ(other->_a, 1);
  EXPECT_EQ(other->_b, 2);
  delete other;
  EXPECT_EQ(FreeListBlock::List::Kept(), before + (kFreeListKeeps ? 1 : 0));
}

TEST(FreeList, AVectorKeepsStorageOfItsUsualCapacityOnly) {
  using Allocator = ZYLKeptBlockAllocator<int32_t, 8, 4>;
  using Usual = ZYLFreeList<ZYLBlockOfSize<sizeof(int32_t) * 8>, 4>;
  const size_t before = Usual::Kept();
  {
    std::vector<int32_t, Allocator> values;
    values.reserve(8);
    for (int32_t i = 0; i < 8; ++i) values.push_back(i);
    EXPECT_EQ(values[7], 7);
  }
  EXPECT_EQ(Usual::Kept(), before + (kFreeListKeeps ? 1 : 0));
  {
    // Growing past the usual capacity gives the usual storage back and
    // takes the larger one from the global operators.
    std::vector<int32_t, Allocator> values;
    values.reserve(8);
    EXPECT_EQ(Usual::Kept(), before);
    for (int32_t i = 0; i < 20; ++i) values.push_back(i * 3);
    EXPECT_EQ(Usual::Kept(), before + (kFreeListKeeps ? 1 : 0));
    EXPECT_EQ(values[19], 57);
    EXPECT_EQ(values.size(), 20u);
  }
  EXPECT_EQ(Usual::Kept(), before + (kFreeListKeeps ? 1 : 0));
  // Copies keep the allocator: equal, stateless.
  std::vector<int32_t, Allocator> a(8, 5);
  std::vector<int32_t, Allocator> b = a;
  EXPECT_EQ(b, a);
  EXPECT_TRUE(a.get_allocator() == b.get_allocator());
}

namespace {

// Blocks of slabs, pooled under the address sanitizer too (their freed
// blocks poisoned there), and a derived class of another size.
struct SlabCounted {
  using List = ZYLSlabList<SlabCounted, true>;
  static void* operator new(size_t iSize) { return List::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept { List::Give(iBlock, iSize); }
  explicit SlabCounted(int64_t iValue) : _value(iValue) {}
  virtual ~SlabCounted() = default;
  int64_t _value;
  int64_t _payload[6] = {};
};

struct SlabWider : SlabCounted {
  explicit SlabWider(int64_t iValue) : SlabCounted(iValue) {}
  int64_t _more[4] = {};
};

// Blocks made by the thousand, more than one slab holds.
static_assert(sizeof(SlabCounted) % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0, "blocks follow each other without padding");
constexpr size_t kSlabMany = kZYLSlabBytes / sizeof(SlabCounted) + 100;

}  // namespace

TEST(SlabList, BlocksLieTogetherInCreationOrderAndEmptySlabsGoBack) {
  using List = SlabCounted::List;
  ASSERT_EQ(List::InUse(), 0u);
  // No slab is held but for a kept empty one.
  ASSERT_LE(List::Slabs(), 1u);
  std::vector<std::unique_ptr<SlabCounted>> made;
  for (size_t i = 0; i < kSlabMany; ++i) made.push_back(std::make_unique<SlabCounted>(static_cast<int64_t>(i)));
  EXPECT_EQ(List::InUse(), kSlabMany);
  EXPECT_EQ(List::Slabs(), 2u);
  // Within a slab each block follows the one made before it.
  const auto step = [&](size_t i) {
    return reinterpret_cast<uintptr_t>(made[i + 1].get()) - reinterpret_cast<uintptr_t>(made[i].get());
  };
  EXPECT_EQ(step(0), sizeof(SlabCounted));
  EXPECT_EQ(step(1000), sizeof(SlabCounted));
  for (size_t i = 0; i < kSlabMany; ++i) ASSERT_EQ(made[i]->_value, static_cast<int64_t>(i));
  // A block given back is the next one taken, in its slab.
  SlabCounted* freed = made[500].get();
  made[500].reset();
  made[500] = std::make_unique<SlabCounted>(-1);
  EXPECT_EQ(made[500].get(), freed);
  // The first slab stays while one of its blocks lives; the second is
  // kept once empty; the first then goes with its last block, one empty
  // slab being kept already.
  for (size_t i = 1; i < kSlabMany; ++i) made[i].reset();
  EXPECT_EQ(List::InUse(), 1u);
  EXPECT_EQ(List::Slabs(), 2u);
  EXPECT_EQ(made[0]->_value, 0);
  made.clear();
  EXPECT_EQ(List::InUse(), 0u);
  EXPECT_EQ(List::Slabs(), 1u);
  // An object made and dropped again and again uses the kept slab.
  for (int i = 0; i < 100; ++i) delete new SlabCounted(i);
  EXPECT_EQ(List::Slabs(), 1u);
}

TEST(SlabList, OtherSizesGoToTheGlobalOperators) {
  using List = SlabCounted::List;
  const size_t slabs = List::Slabs();
  SlabCounted* wider = new SlabWider(7);
  EXPECT_EQ(List::InUse(), 0u);
  EXPECT_EQ(List::Slabs(), slabs);
  EXPECT_EQ(wider->_value, 7);
  delete wider;
  EXPECT_EQ(List::Slabs(), slabs);
}

TEST(SlabList, ThreadsShareThePoolWithoutLosingBlocks) {
  using List = SlabCounted::List;
  // Blocks made on one thread are freed on another, and both make more.
  std::vector<SlabCounted*> handed;
  for (size_t i = 0; i < kSlabMany; ++i) handed.push_back(new SlabCounted(static_cast<int64_t>(i)));
  std::vector<std::thread> threads;
  threads.emplace_back([&handed] {
    for (SlabCounted* object : handed) delete object;
  });
  threads.emplace_back([] {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::unique_ptr<SlabCounted>> own;
      for (int64_t i = 0; i < 1000; ++i) own.push_back(std::make_unique<SlabCounted>(i));
      for (int64_t i = 0; i < 1000; ++i) ASSERT_EQ(own[static_cast<size_t>(i)]->_value, i);
    }
  });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(List::InUse(), 0u);
  EXPECT_EQ(List::Slabs(), 1u);
}

#if defined(ZYL_FREE_LIST_OFF)
// A block given back to a slab stays visible to the address sanitizer.
TEST(SlabList, AFreedBlockIsPoisoned) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  auto keep = std::make_unique<SlabCounted>(1);
  auto* object = new SlabCounted(2);
  const auto* freed = reinterpret_cast<const volatile int64_t*>(object);
  delete object;
  EXPECT_DEATH(
      {
        volatile int64_t x = freed[3];
        (void)x;
      },
      "use-after-poison");
}
#endif
