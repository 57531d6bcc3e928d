// The identifier index of a model: lookups through growth, removals that
// move later entries of a probe run back, and identifiers that differ in
// one byte only.
#include "ZYLMOUuidIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

namespace {

ZYLMOUuidIndex::Key TestUuidIndexKey(uint32_t iNumber, int iByte = 0) {
  ZYLMOUuidIndex::Key key{};
  for (int i = 0; i < 4; ++i) key[static_cast<size_t>(iByte + i)] = static_cast<uint8_t>(iNumber >> (8 * i));
  return key;
}

ZYLMOEntity* TestUuidIndexEntity(std::vector<char>& ioPlaces, size_t iIndex) {
  return reinterpret_cast<ZYLMOEntity*>(&ioPlaces[iIndex]);
}

// Keys spread over the low word, the high word or the last bytes only; each
// third one removed, then the rest found and the removed ones absent.
TEST(UuidIndex, RemovalsKeepEveryOtherKeyFound) {
  constexpr uint32_t kKeys = 5000;
  std::vector<char> places(kKeys);
  for (int byte : {0, 8, 12}) {
    ZYLMOUuidIndex index;
    for (uint32_t i = 0; i < kKeys; ++i) index.Set(TestUuidIndexKey(i, byte), TestUuidIndexEntity(places, i));
    ASSERT_EQ(index.Size(), kKeys);
    for (uint32_t i = 0; i < kKeys; i += 3)
      ASSERT_TRUE(index.Erase(TestUuidIndexKey(i, byte), TestUuidIndexEntity(places, i))) << i;
    for (uint32_t i = 0; i < kKeys; ++i) {
      ZYLMOEntity* expected = i % 3 == 0 ? nullptr : TestUuidIndexEntity(places, i);
      ASSERT_EQ(index.Find(TestUuidIndexKey(i, byte)), expected) << byte << " " << i;
    }
    EXPECT_EQ(index.Size(), kKeys - (kKeys + 2) / 3);
  }
}

TEST(UuidIndex, SetReplacesEraseChecksTheEntityClearEmpties) {
  std::vector<char> places(3);
  ZYLMOUuidIndex index;
  const ZYLMOUuidIndex::Key key = TestUuidIndexKey(7);
  EXPECT_EQ(index.Find(key), nullptr);
  EXPECT_FALSE(index.Erase(key, TestUuidIndexEntity(places, 0)));
  index.Set(key, nullptr);
  EXPECT_EQ(index.Size(), 0u) << "a null entity is not stored";
  index.Set(key, TestUuidIndexEntity(places, 0));
  index.Set(key, TestUuidIndexEntity(places, 1));
  EXPECT_EQ(index.Size(), 1u);
  EXPECT_EQ(index.Find(key), TestUuidIndexEntity(places, 1));
  EXPECT_FALSE(index.Erase(key, TestUuidIndexEntity(places, 0))) << "named another entity";
  EXPECT_EQ(index.Find(key), TestUuidIndexEntity(places, 1));
  index.Reserve(1000);
  EXPECT_EQ(index.Find(key), TestUuidIndexEntity(places, 1)) << "kept through growth";
  index.Clear();
  EXPECT_EQ(index.Find(key), nullptr);
  index.Set(key, TestUuidIndexEntity(places, 2));
  EXPECT_EQ(index.Find(key), TestUuidIndexEntity(places, 2));
  EXPECT_THROW(index.Reserve(size_t{1} << 31), std::bad_alloc) << "past what the probe array can place";
  EXPECT_EQ(index.Find(key), TestUuidIndexEntity(places, 2));
}

// Every identifier removed, from the last set or from the first, and set
// again: after each removal every other one is still found.
TEST(UuidIndex, EmptiedFromEitherEndAndFilledAgain) {
  constexpr uint32_t kKeys = 300;
  std::vector<char> places(kKeys);
  ZYLMOUuidIndex index;
  for (bool fromFirst : {false, true}) {
    for (uint32_t i = 0; i < kKeys; ++i) index.Set(TestUuidIndexKey(i), TestUuidIndexEntity(places, i));
    for (uint32_t k = 0; k < kKeys; ++k) {
      const uint32_t i = fromFirst ? k : kKeys - 1 - k;
      ASSERT_TRUE(index.Erase(TestUuidIndexKey(i), TestUuidIndexEntity(places, i))) << i;
      ASSERT_EQ(index.Find(TestUuidIndexKey(i)), nullptr);
      for (uint32_t kept = k + 1; kept < kKeys; ++kept) {
        const uint32_t j = fromFirst ? kept : kKeys - 1 - kept;
        ASSERT_EQ(index.Find(TestUuidIndexKey(j)), TestUuidIndexEntity(places, j)) << i << " " << j;
      }
    }
    EXPECT_EQ(index.Size(), 0u);
  }
}

}  // namespace
