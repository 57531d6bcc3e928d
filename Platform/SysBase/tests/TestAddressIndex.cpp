#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "ZYLAddressIndex.h"

namespace {
const void* At(uintptr_t n) { return reinterpret_cast<const void*>(n); }
}  // namespace

TEST(AddressIndex, SetNullIsNeverAMemberAndDuplicatesAreRefused) {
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
// and re-insertions, checked against a node-based map after every step:
// erasing from the middle of a run must keep every later key findable with
// its own value.
TEST(AddressIndex, AgreesWithAReferenceMapThroughInsertionsAndErasures) {
  ZYLAddressIndex index;
  ZYLAddressSet set;  // the same keys, without values
  std::unordered_map<const void*, size_t> reference;
  std::mt19937 random(42);
  constexpr uintptr_t kStride = 48;
  constexpr uintptr_t kAddresses = 3000;
  constexpr size_t kSteps = 40000;
  for (size_t step = 0; step < kSteps; ++step) {
    const void* address = At(0x10000 + kStride * (random() % kAddresses));
    if (random() % 3 == 0) {
      const bool erased = reference.erase(address) == 1;
      ASSERT_EQ(index.Erase(address), erased) << step;
      ASSERT_EQ(set.Erase(address), erased) << step;
    } else {
      const bool inserted = reference.emplace(address, step).second;
      ASSERT_EQ(index.Insert(address, step), inserted) << step;
      ASSERT_EQ(set.Insert(address), inserted) << step;
    }
    ASSERT_EQ(index.Size(), reference.size());
    ASSERT_EQ(set.Size(), reference.size());
  }
  for (uintptr_t i = 0; i < kAddresses; ++i) {
    const void* address = At(0x10000 + kStride * i);
    const auto found = reference.find(address);
    size_t* value = index.Find(address);
    ASSERT_EQ(value != nullptr, found != reference.end()) << i;
    ASSERT_EQ(set.Contains(address), found != reference.end()) << i;
    if (value) {
      EXPECT_EQ(*value, found->second) << i;
    }
  }
  // A walk visits every key once, with its value.
  std::unordered_map<const void*, size_t> walked;
  index.ForEach([&](const void* iAddress, size_t iValue) { EXPECT_TRUE(walked.emplace(iAddress, iValue).second); });
  EXPECT_EQ(walked, reference);
  std::unordered_map<const void*, size_t> walkedSet;
  set.ForEach([&](const void* iAddress) { EXPECT_TRUE(walkedSet.emplace(iAddress, reference.at(iAddress)).second); });
  EXPECT_EQ(walkedSet, reference);
  for (const auto& entry : std::unordered_map<const void*, size_t>(reference)) EXPECT_TRUE(index.Erase(entry.first));
  EXPECT_TRUE(index.Empty());
}

// Room reserved before, between and after insertions (more than there is,
// less, none): every key keeps its value and later insertions still land.
TEST(AddressIndex, ReservingRoomKeepsEveryKeyAndValue) {
  ZYLAddressIndex index;
  index.Reserve(0);
  EXPECT_TRUE(index.Empty());
  constexpr uintptr_t kStride = 48;
  constexpr size_t kKeys = 1000;
  const size_t reserves[] = {kKeys * 3, 1, 0, kKeys};
  size_t added = 0;
  for (size_t reserve : reserves) {
    index.Reserve(reserve);
    for (size_t i = 0; i < kKeys / 4; ++i, ++added) ASSERT_TRUE(index.Insert(At(0x10000 + kStride * added), added));
    ASSERT_EQ(index.Size(), added);
    for (size_t i = 0; i < added; ++i) {
      const size_t* value = index.Find(At(0x10000 + kStride * i));
      ASSERT_NE(value, nullptr) << reserve << " " << i;
      EXPECT_EQ(*value, i);
    }
  }
  EXPECT_FALSE(index.Insert(At(0x10000), 7));
}
