#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "ZYLAddressSet.h"

namespace {
const void* At(uintptr_t n) { return reinterpret_cast<const void*>(n); }
}  // namespace

TEST(AddressSet, NullIsNeverAMemberAndDuplicatesAreRefused) {
  ZYLAddressSet set;
  EXPECT_FALSE(set.Insert(nullptr));
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_FALSE(set.Erase(nullptr));
  EXPECT_FALSE(set.Erase(At(16)));  // empty table
  EXPECT_TRUE(set.Insert(At(16)));
  EXPECT_FALSE(set.Insert(At(16)));
  EXPECT_EQ(set.Size(), 1u);
  set.Clear();
  EXPECT_TRUE(set.Empty());
  EXPECT_FALSE(set.Contains(At(16)));
}

// Addresses of one stride (as a pool hands them out) mixed with erasures
// and re-insertions, checked against a node-based set after every step:
// erasing from the middle of a run must keep every later member findable.
TEST(AddressSet, AgreesWithAReferenceSetThroughInsertionsAndErasures) {
  ZYLAddressSet set;
  std::unordered_set<const void*> reference;
  std::mt19937 random(42);
  constexpr uintptr_t kStride = 48;
  constexpr uintptr_t kAddresses = 3000;
  for (int step = 0; step < 40000; ++step) {
    const void* address = At(0x10000 + kStride * (random() % kAddresses));
    if (random() % 3 == 0)
      ASSERT_EQ(set.Erase(address), reference.erase(address) == 1) << step;
    else
      ASSERT_EQ(set.Insert(address), reference.insert(address).second) << step;
    ASSERT_EQ(set.Size(), reference.size());
  }
  for (uintptr_t i = 0; i < kAddresses; ++i) {
    const void* address = At(0x10000 + kStride * i);
    EXPECT_EQ(set.Contains(address), reference.count(address) == 1) << i;
  }
  for (const void* address : std::vector<const void*>(reference.begin(), reference.end()))
    EXPECT_TRUE(set.Erase(address));
  EXPECT_TRUE(set.Empty());
}
