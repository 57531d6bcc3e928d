// The run time's small lists whose first entries sit in place, across the
// point where their entries move to a block (the places referring to an
// instance and the callbacks of an object, kept in such lists, are tested
// with the instances).
#include "SdaiInlineList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Entry {
  int32_t key;
  int32_t value;
};

using TwoInPlace = SdaiInlineList<Entry, 2>;

std::vector<int32_t> Keys(const TwoInPlace& iList) {
  std::vector<int32_t> keys;
  for (const Entry& e : iList) keys.push_back(e.key);
  return keys;
}

// Entries added one by one keep their order whether they fit in place or
// not; removals from the places in the list itself work once the entries
// have moved to a block.
TEST(SdaiInlineLists, EntriesKeepTheirOrderAcrossTheMoveToABlock) {
  for (int32_t count : {1, 2, 3, 4, 5, 9}) {
    TwoInPlace list;
    std::vector<int32_t> expected;
    for (int32_t k = 0; k < count; ++k) {
      list.push_back(Entry{k, 10 * k});
      expected.push_back(k);
    }
    EXPECT_EQ(list.Spilled(), count > 2) << count;
    EXPECT_EQ(Keys(list), expected) << count;
    EXPECT_EQ(list.back().value, 10 * (count - 1)) << count;
    // The first goes: the last takes its place.
    list.EraseAt(0);
    if (count > 1) expected.front() = expected.back();
    expected.pop_back();
    EXPECT_EQ(Keys(list), expected) << count;
    // Odd keys go, the others keep their order.
    list.RemoveIf([](const Entry& e) { return e.key % 2 != 0; });
    std::erase_if(expected, [](int32_t k) { return k % 2 != 0; });
    EXPECT_EQ(Keys(list), expected) << count;
  }
}

// An entry of the list added again at the moment the list moves to a block
// arrives whole (it is read before the old places go).
TEST(SdaiInlineLists, AddingOneOfItsOwnEntriesWhileGrowing) {
  TwoInPlace list;
  list.push_back(Entry{1, 11});
  list.push_back(Entry{2, 22});
  list.push_back(list[0]);
  list.push_back(list[2]);
  list.push_back(list[1]);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{1, 2, 1, 1, 2}));
  EXPECT_EQ(list[4].value, 22);
  while (!list.empty()) list.pop_back();
  list.push_back(Entry{7, 77});
  EXPECT_EQ(Keys(list), std::vector<int32_t>{7});
}

}  // namespace
