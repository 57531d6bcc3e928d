// Lists, sequences and hash tables.
#include "ZYLError.h"
#include "ZYLHashTable.h"
#include "ZYLLists.h"
#include "ZYLSequence.h"
#include "ZYLString.h"
#include "ZYLUuid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

ZYLDeclareListPtr(TestSysBaseThing);

// Expects the expression to raise a ZYLInternalError (caught by kind).
#define EXPECT_ZYL_INTERNAL_ERROR(expr)                        \
  do {                                                         \
    int zylCaught = 0;                                         \
    ZYLTry { (void)(expr); }                                   \
    ZYLCatch(ZYLInternalError, zylErr) {                       \
      zylCaught = 1;                                           \
      zylErr->Flush();                                         \
    }                                                          \
    ZYLEndTry EXPECT_EQ(zylCaught, 1) << #expr;                \
  } while (0)

TEST(SysBaseLists, OneBasedOperations) {
  ZYLRawCollint list;
  for (int v : {5, 3, 5, 9, 3, 1}) list.Append(v);
  EXPECT_EQ(list.Size(), 6);
  EXPECT_EQ(list[1], 5);
  EXPECT_EQ(list[6], 1);
  EXPECT_EQ(list.Locate(3), 2);
  EXPECT_EQ(list.Locate(3, 3), 5);
  EXPECT_EQ(list.Locate(42), 0);
  list.InsertAt(1, 0);
  list.InsertAt(list.Size() + 1, 7);
  EXPECT_EQ(list[1], 0);
  EXPECT_EQ(list[8], 7);
  EXPECT_EQ(list.RemoveValue(9), 5);
  EXPECT_EQ(list.RemoveValue(9), 0);
  list.RemovePosition(1);
  EXPECT_EQ(list.RemoveDuplicates(), 2);  // 5 3 1 7 left
  ASSERT_EQ(list.Size(), 4);
  list.QuickSort();
  EXPECT_EQ(list[1], 1);
  EXPECT_EQ(list[4], 7);
  list.QuickSort([](const int* a, const int* b) { return *b - *a; });
  EXPECT_EQ(list[1], 7);
  list.Swap(1, 4);
  EXPECT_EQ(list[1], 1);

  ZYLRawCollint other, common;
  for (int v : {7, 2, 3, 3}) other.Append(v);
  ZYLRawCollint::Intersection(list, other, common);
  ASSERT_EQ(common.Size(), 2);
  EXPECT_EQ(common[1], 3);  // order of the first list: 1 5 3 7
  EXPECT_EQ(common[2], 7);
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0);
}

TEST(SysBaseLists, OutOfRangeRaisesInsteadOfUndefinedBehaviour) {
  ZYLListValZYLString list;
  list.Append("a");
  EXPECT_ZYL_INTERNAL_ERROR(list[0]);
  EXPECT_ZYL_INTERNAL_ERROR(list[2]);
  EXPECT_ZYL_INTERNAL_ERROR(list.RemovePosition(-1));
  EXPECT_ZYL_INTERNAL_ERROR(list.InsertAt(3, "x"));
  EXPECT_ZYL_INTERNAL_ERROR(list.Swap(1, 5));
  EXPECT_EQ(list.Size(), 1) << "nothing changed";
  _SEQUENCE_octet seq;
  EXPECT_ZYL_INTERNAL_ERROR(seq[0]);
}

TEST(SysBaseLists, PointerListsHaveNullSlotsAndNeverOwn) {
  ZYLListPtrTestSysBaseThing list(3);
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list[2], nullptr);
  int value = 0;
  ZYLRawCollPV raw;
  raw.Append(&value);
  raw.Append(&value);
  EXPECT_EQ(raw.RemoveDuplicates(), 1);
  raw.RemoveAll(1);
  EXPECT_EQ(value, 0);
}

TEST(SysBaseSequences, GrowthAndCopies) {
  _SEQUENCE_octet seq;
  EXPECT_EQ(seq._length, 0u);
  seq.length(3);
  EXPECT_GE(seq._maximum, 3u);
  EXPECT_EQ(seq[0], 0);
  seq[2] = 9;
  seq.Append(reinterpret_cast<const uint8_t*>("ab"), 2);
  ASSERT_EQ(seq._length, 5u);
  EXPECT_EQ(seq._buffer[3], 'a');
  _SEQUENCE_octet copy(seq);
  copy[2] = 1;
  EXPECT_EQ(seq[2], 9) << "deep copy";
  copy = seq;
  EXPECT_TRUE(copy == seq);
  _SEQUENCE_octet moved(std::move(copy));
  EXPECT_EQ(moved._length, 5u);
  EXPECT_EQ(copy._length, 0u);
  ZYLListVal_SEQUENCE_octet list;
  list.Append(seq);
  EXPECT_TRUE(list[1] == seq);
}

unsigned int HashInt(void* iItem) { return static_cast<unsigned int>(*static_cast<int*>(iItem)) % 7u; }
int CompareInt(void* a, void* b) { return *static_cast<int*>(a) == *static_cast<int*>(b) ? 0 : 1; }

TEST(SysBaseHash, InsertRefusalsCollisionsAndOrder) {
  ZYLHashTable table(7, HashInt, CompareInt);
  int values[] = {3, 10, 17, 4, 3};
  EXPECT_EQ(table.Insert(&values[0]), 1);
  EXPECT_EQ(table.Insert(&values[1]), 1);  // same bucket as 3
  EXPECT_EQ(table.Insert(&values[2]), 1);  // same bucket again
  EXPECT_EQ(table.Insert(&values[3]), 1);
  EXPECT_EQ(table.Insert(&values[4]), 0) << "an equal item is refused";
  EXPECT_EQ(table.Insert(nullptr), 0);
  EXPECT_EQ(table.Size(), 4);
  EXPECT_EQ(table.GetNbCollisions(), 2);
  EXPECT_EQ(table.Locate(&values[4]), &values[0]);
  EXPECT_EQ(table.Remove(&values[1]), &values[1]);
  EXPECT_EQ(table.Remove(&values[1]), nullptr);
  ZYLHashCodeIter it(table);
  std::string order;
  while (void* item = it.Next()) order += std::to_string(*static_cast<int*>(item)) + " ";
  EXPECT_EQ(order, "3 17 4 ");
}

unsigned int HashIntValue(void* iItem) { return static_cast<unsigned int>(*static_cast<int*>(iItem)); }

// Growth, removals and the compaction they lead to keep the insertion order,
// whether the hashes spread (the values) or all fall on a few (modulo 7).
TEST(SysBaseHash, OrderIsKeptThroughGrowthRemovalsAndCompaction) {
  for (ZYLHashFunction hash : {&HashIntValue, &HashInt}) {
    ZYLHashTable table(3, hash, CompareInt);
    std::vector<int> values(1200);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i);
    for (size_t i = 0; i < 800; ++i) ASSERT_EQ(table.Insert(&values[i]), 1);
    for (size_t i = 0; i < 800; ++i) {
      if (i % 3 != 0) {
        ASSERT_EQ(table.Remove(&values[i]), &values[i]);
      }
    }
    for (size_t i = 800; i < values.size(); ++i) ASSERT_EQ(table.Insert(&values[i]), 1);
    std::vector<int> expected;
    for (size_t i = 0; i < values.size(); ++i)
      if (i >= 800 || i % 3 == 0) expected.push_back(static_cast<int>(i));
    EXPECT_EQ(table.Size(), static_cast<int>(expected.size()));
    std::vector<int> order;
    ZYLHashCodeIter it(table);
    while (void* item = it.Next()) order.push_back(*static_cast<int*>(item));
    EXPECT_EQ(order, expected);
    for (size_t i = 0; i < values.size(); ++i) {
      int probe = static_cast<int>(i);
      EXPECT_EQ(table.Locate(&probe), i >= 800 || i % 3 == 0 ? &values[i] : nullptr) << i;
    }
  }
}

// Items removed and added again many times over a few that stay: the
// removed ones leave no trace, the others are found and keep their order.
TEST(SysBaseHash, ChurnKeepsLookupsAndOrder) {
  ZYLHashTable table(5, HashIntValue, CompareInt);
  std::vector<int> kept{1, 2, 3};
  for (int& k : kept) ASSERT_EQ(table.Insert(&k), 1);
  std::vector<int> passing(50);
  for (int round = 0; round < 200; ++round) {
    for (size_t i = 0; i < passing.size(); ++i) {
      passing[i] = 1000 + round * 100 + static_cast<int>(i);
      ASSERT_EQ(table.Insert(&passing[i]), 1);
    }
    for (int& p : passing) ASSERT_EQ(table.Remove(&p), &p);
  }
  EXPECT_EQ(table.Size(), 3);
  for (int& k : kept) EXPECT_EQ(table.Locate(&k), &k);
  int gone = 1000 + 199 * 100;
  EXPECT_EQ(table.Locate(&gone), nullptr);
  std::vector<int> order;
  ZYLHashCodeIter it(table);
  while (void* item = it.Next()) order.push_back(*static_cast<int*>(item));
  EXPECT_EQ(order, kept);
}

// A table emptied and filled again, round after round (a tree reset and
// rebuilt): each round's items are found, in their order, equal ones
// refused, and nothing of the rounds before is left.
TEST(SysBaseHash, EmptiedTablesFillAgain) {
  for (bool fromFirst : {true, false}) {
    SCOPED_TRACE(fromFirst ? "emptied from the first" : "emptied from the last");
    ZYLHashTable table(5, HashIntValue, CompareInt);
    std::vector<int> previous;
    for (int round = 0; round < 4; ++round) {
      std::vector<int> values(300 + 50 * round);
      for (size_t i = 0; i < values.size(); ++i) values[i] = round * 1000 + static_cast<int>(i);
      for (int& v : values) ASSERT_EQ(table.Insert(&v), 1);
      int again = values[7];
      EXPECT_EQ(table.Insert(&again), 0);
      EXPECT_EQ(table.Size(), static_cast<int>(values.size()));
      for (int p : previous) EXPECT_EQ(table.Locate(&p), nullptr) << p;
      std::vector<int> order;
      ZYLHashCodeIter it(table);
      while (void* item = it.Next()) order.push_back(*static_cast<int*>(item));
      EXPECT_EQ(order, values);
      for (size_t i = 0; i < values.size(); ++i) {
        int& v = values[fromFirst ? i : values.size() - 1 - i];
        ASSERT_EQ(table.Remove(&v), &v);
      }
      EXPECT_EQ(table.Size(), 0);
      previous = values;
    }
  }
}

// Asking ahead for the slot of an item reads nothing past the table and
// changes nothing, whatever state the table is in (never filled, holding
// items, emptied, cleared) and whatever is asked for (an item present, one
// absent, null).
TEST(SysBaseHash, PrefetchChangesNothing) {
  enum class State { kNeverFilled, kHolding, kEmptied, kCleared };
  for (State state : {State::kNeverFilled, State::kHolding, State::kEmptied, State::kCleared}) {
    SCOPED_TRACE(static_cast<int>(state));
    ZYLHashTable table(5, HashIntValue, CompareInt);
    std::vector<int> values(100);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i);
    if (state != State::kNeverFilled) {
      for (int& v : values) ASSERT_EQ(table.Insert(&v), 1);
    }
    if (state == State::kEmptied) {
      for (int& v : values) ASSERT_EQ(table.Remove(&v), &v);
    }
    if (state == State::kCleared) table.RemoveAll();
    const bool holding = state == State::kHolding;
    int absent = 1000;
    for (void* item : {static_cast<void*>(&values[42]), static_cast<void*>(&absent), static_cast<void*>(nullptr)})
      table.Prefetch(item);
    EXPECT_EQ(table.Size(), holding ? 100 : 0);
    EXPECT_EQ(table.Locate(&values[42]), holding ? &values[42] : nullptr);
    EXPECT_EQ(table.Locate(&absent), nullptr);
    std::vector<int> order;
    ZYLHashCodeIter it(table);
    while (void* item = it.Next()) order.push_back(*static_cast<int*>(item));
    EXPECT_EQ(order, holding ? values : std::vector<int>());
  }
}

// An insertion probes once for an equal item and for its own slot: an item
// whose probe passes the slot of a removed one is still refused when an
// equal item lies further on, and one added there is found again.
TEST(SysBaseHash, RemovedSlotsDoNotHideEqualItems) {
  ZYLHashTable table(7, HashInt, CompareInt);  // 3, 10, 17, 24 share a hash
  std::vector<int> values{3, 10, 17, 24};
  for (int& v : values) ASSERT_EQ(table.Insert(&v), 1);
  ASSERT_EQ(table.Remove(&values[0]), &values[0]);
  ASSERT_EQ(table.Remove(&values[2]), &values[2]);
  struct Case {
    int item;
    int inserted;
  };
  const Case cases[] = {{10, 0}, {24, 0}, {17, 1}, {3, 1}, {17, 0}, {31, 1}, {31, 0}};
  std::vector<int> items;
  items.reserve(std::size(cases));
  for (const Case& c : cases) {
    items.push_back(c.item);
    EXPECT_EQ(table.Insert(&items.back()), c.inserted) << c.item;
  }
  EXPECT_EQ(table.Size(), 5);
  std::vector<int> order;
  ZYLHashCodeIter it(table);
  while (void* item = it.Next()) order.push_back(*static_cast<int*>(item));
  EXPECT_EQ(order, (std::vector<int>{10, 24, 17, 3, 31}));
}

// Tables whose slots and item lists take huge pages, built, dropped and
// built again (their blocks are reused, not zeroed): every item found, the
// order kept, removals during a walk as in a drain.
TEST(SysBaseHash, LargeTablesBuiltAgainKeepLookupsAndOrder) {
  constexpr int kItems = 400000;  // past the large-array threshold
  std::vector<int> values(kItems);
  for (int i = 0; i < kItems; ++i) values[static_cast<size_t>(i)] = i;
  for (int round = 0; round < 3; ++round) {
    ZYLHashTable table(200, HashIntValue, CompareInt);
    for (int& v : values) ASSERT_EQ(table.Insert(&v), 1);
    ASSERT_EQ(table.Size(), kItems);
    int found = 0;
    for (int i = round; i < kItems; i += 7) {
      int probe = i;
      found += table.Locate(&probe) == &values[static_cast<size_t>(i)];
    }
    EXPECT_EQ(found, (kItems - round + 6) / 7);
    int absent = kItems + round;
    EXPECT_EQ(table.Locate(&absent), nullptr);
    // Drain the first half from the front, as the pointer map's users do.
    int position = 0;
    for (int i = 0; i < kItems / 2; ++i) {
      position = 0;
      void* first = table.Next(&position);
      ASSERT_EQ(first, &values[static_cast<size_t>(i)]);
      ASSERT_EQ(table.Remove(first), first);
    }
    position = 0;
    EXPECT_EQ(table.Next(&position), &values[kItems / 2]);
    EXPECT_EQ(table.Size(), kItems / 2);
  }
}

TEST(SysBaseHash, DictionaryRebuildKeepsEntriesAndOrder) {
  ZYLHashDicZYLUuid dico(2);
  ZYLUuid ids[20];
  for (auto& id : ids) EXPECT_EQ(dico.Insert(id.UUID_to_chaine(), &id), 1);
  EXPECT_EQ(dico.Insert(ids[0].UUID_to_chaine(), &ids[1]), 0);
  EXPECT_EQ(dico.Insert(nullptr, &ids[1]), 0);
  EXPECT_GT(dico.GetNbCollisions(), dico.GetDimension() / 4);
  dico.Rebuild(static_cast<int>(dico.GetDimension() * 1.4) + 28);
  EXPECT_EQ(dico.GetDimension(), 30);
  EXPECT_EQ(dico.Size(), 20);
  for (auto& id : ids) EXPECT_EQ(dico.Locate(id.UUID_to_chaine()), &id);
  int pos = 0, i = 0;
  const char* key = nullptr;
  void* value = nullptr;
  while (dico.Next(&pos, &key, &value)) {
    EXPECT_EQ(value, &ids[i]);
    EXPECT_STREQ(key, ids[i].UUID_to_chaine());
    ++i;
  }
  EXPECT_EQ(i, 20);
  EXPECT_EQ(dico.Remove(ids[5].UUID_to_chaine()), &ids[5]);
  EXPECT_EQ(dico.Locate(ids[5].UUID_to_chaine()), nullptr);
  EXPECT_EQ(dico.Locate("nothing"), nullptr);
}

}  // namespace
