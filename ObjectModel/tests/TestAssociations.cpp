// Domains, association tables and the pointer map.
#include "ZYLBaseUnknown_Associations.h"
#include "ZYLHashObject.h"
#include "ZYLIDomain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ZYLAdopt takes over the creation reference instead of adding one, so the object goes away with
// its last smart pointer.
ZYLBaseUnknown_var NewObject() { return ZYLBaseUnknown_var(new ZYLBaseUnknown(), ZYLAdopt); }

// A domain holding a fixed set of objects.
class SetDomain : public ZYLIDomain {
 public:
  // Contains walks the members one by one and compares them with ==, so an object outside the
  // given set answers 0.
  explicit SetDomain(std::vector<ZYLBaseUnknown_var> iMembers) : _members(std::move(iMembers)) {}
  unsigned char Contains(const ZYLBaseUnknown_var& iObject) override {
    for (auto& m : _members)
      if (m == iObject) return 1;
    return 0;
  }

 private:
  std::vector<ZYLBaseUnknown_var> _members;
};

ZYLIDomain_var DomainOf(std::vector<ZYLBaseUnknown_var> iMembers) {
  return ZYLIDomain_var(new SetDomain(std::move(iMembers)), ZYLAdopt);
}

ZYLIDomain_var AsDomain(ZYLBaseUnknown* iObject) { return ZYLIDomain_var(iObject, ZYLAdopt); }

}  // namespace

// With ab = {a, b} and bc = {b, c}, only b is in both, while a and c are each in one. A null
// operand acts as an empty domain: And with it holds nothing, Or falls back on the other operand,
// and Not of it holds everything.
TEST(Domains, CombinationsWithNullAndRealOperands) {
  ZYLBaseUnknown_var a = NewObject(), b = NewObject(), c = NewObject();
  ZYLIDomain_var ab = DomainOf({a, b});
  ZYLIDomain_var bc = DomainOf({b, c});
  ZYLIDomain_var both = AsDomain(new ZYLDomainAnd(ab, bc));
  ZYLIDomain_var either = AsDomain(new ZYLDomainOr(ab, bc));
  ZYLIDomain_var notAb = AsDomain(new ZYLDomainNot(ab));
  ASSERT_TRUE(!!both && !!either && !!notAb);
  struct Case {
    ZYLIDomain_var domain;
    ZYLBaseUnknown_var object;
    unsigned char expected;
  } cases[] = {
      {both, a, 0},   {both, b, 1},   {both, c, 0},   {either, a, 1}, {either, c, 1},
      {either, NewObject(), 0},       {notAb, a, 0},  {notAb, c, 1},
      {AsDomain(new ZYLDomainAnd(ab, NULL_var)), a, 0},
      {AsDomain(new ZYLDomainOr(NULL_var, NULL_var)), a, 0},
      {AsDomain(new ZYLDomainOr(NULL_var, bc)), c, 1},
      {AsDomain(new ZYLDomainNot(NULL_var)), a, 1},
  };
  for (auto& k : cases) EXPECT_EQ(k.domain->Contains(k.object), k.expected);
}

TEST(Associations, TableBuiltFromAList) {
  ZYLBaseUnknown_var a = NewObject(), b = NewObject(), c = NewObject(), b2 = NewObject();
  ZYLListValZYLBaseUnknown_var sources;
  sources.Append(a);
  sources.Append(b);
  sources.Append(c);
  ZYLBaseUnknown_Associations table(sources);
  // Each listed source gets a position at once, counted from 1, even though it has no target yet.
  EXPECT_EQ(table.Size(), 3);
  EXPECT_TRUE(table.WasAssociatedTo(2) == b);
  EXPECT_TRUE(table.IsAssociatedTo(2) == NULL_var);
  // b is already known at position 2, so the target goes there and the size stays 3.
  table.AddAssociation(b, b2);
  EXPECT_TRUE(table.IsAssociatedTo(b) == b2);
  EXPECT_TRUE(table.WasAssociatedTo(b2) == b);
  EXPECT_EQ(table.Size(), 3);
  ZYLListValZYLBaseUnknown_var targets = table.GetIsAssociatedTo();
  // Only sources that have a target add to this list, whereas the list of sources below still has
  // all three.
  ASSERT_EQ(targets.Size(), 1);
  EXPECT_TRUE(targets[1] == b2);
  EXPECT_EQ(table.GetWasAssociatedTo().Size(), 3);
  // Positions 0 and 4 lie outside 1 to 3 and must answer null rather than fail.
  EXPECT_TRUE(table.IsAssociatedTo(0) == NULL_var);
  EXPECT_TRUE(table.IsAssociatedTo(4) == NULL_var);
  EXPECT_TRUE(table.WasAssociatedTo(4) == NULL_var);
}

TEST(Associations, EmptyTableGrowsAndReusesThePositionOfAKnownSource) {
  ZYLBaseUnknown_var a = NewObject(), x = NewObject(), y = NewObject();
  ZYLBaseUnknown_Associations table;
  EXPECT_TRUE(table.WasAssociatedTo(x) == NULL_var);
  table.AddAssociation(a, x);
  // Size counts the positions made available, not the pairs: one association in an empty table
  // already gives 8.
  EXPECT_EQ(table.Size(), 8);
  // The same source again replaces its target in position 1 and leaves position 2 empty.
  table.AddAssociation(a, y);
  EXPECT_TRUE(table.IsAssociatedTo(a) == y);
  EXPECT_TRUE(table.IsAssociatedTo(1) == y);
  EXPECT_TRUE(table.IsAssociatedTo(2) == NULL_var);
  EXPECT_TRUE(table.WasAssociatedTo(x) == a);
}

TEST(Associations, ManySourcesGrowTheArrayAndIndexes) {
  ZYLBaseUnknown_Associations table;
  std::vector<ZYLBaseUnknown_var> sources, targets;
  for (int i = 0; i < 500; ++i) {
    sources.push_back(NewObject());
    targets.push_back(NewObject());
    table.AddAssociation(sources.back(), targets.back());
  }
  EXPECT_GE(table.Size(), 500);
  // Checks a sample of 14 pairs, from index 0 to 481 in steps of 37.
  for (int i = 0; i < 500; i += 37) {
    EXPECT_TRUE(table.IsAssociatedTo(sources[i]) == targets[i]);
    EXPECT_TRUE(table.WasAssociatedTo(targets[i]) == sources[i]);
    // Sources were added in order, so the one at index i has position i + 1.
    EXPECT_TRUE(table.IsAssociatedTo(i + 1) == targets[i]);
  }
  // A target given again with another source stays found from its first.
  ZYLBaseUnknown_var other = NewObject();
  table.AddAssociation(other, targets[3]);
  EXPECT_TRUE(table.WasAssociatedTo(targets[3]) == sources[3]);
  EXPECT_TRUE(table.IsAssociatedTo(other) == targets[3]);
  EXPECT_TRUE(table.IsAssociatedTo(NewObject()) == NULL_var);
  EXPECT_TRUE(table.WasAssociatedTo(NewObject()) == NULL_var);
}

TEST(Associations, TableBuiltFromAListGrowsPastItsFirstSize) {
  // Sized once for the list; the sources and targets added after it outgrow
  // that size and every one stays found.
  constexpr int kListed = 40;
  constexpr int kAdded = 300;
  ZYLListValZYLBaseUnknown_var listed;
  for (int i = 0; i < kListed; ++i) listed.Append(NewObject());
  ZYLBaseUnknown_Associations table(listed);
  std::vector<ZYLBaseUnknown_var> sources, targets;
  for (int i = 0; i < kListed + kAdded; ++i) {
    // The first 40 sources are those of the list, whose positions exist already; the other 300 are
    // new and force the growth. The list counts from 1, hence i + 1.
    sources.push_back(i < kListed ? listed[i + 1] : NewObject());
    targets.push_back(NewObject());
    table.AddAssociation(sources.back(), targets.back());
  }
  EXPECT_GE(table.Size(), kListed + kAdded);
  for (int i = 0; i < kListed + kAdded; ++i) {
    EXPECT_TRUE(table.IsAssociatedTo(sources[i]) == targets[i]) << i;
    EXPECT_TRUE(table.WasAssociatedTo(targets[i]) == sources[i]) << i;
    // Positions must survive the growth: listed sources keep 1 to 40 and the added ones follow as
    // 41 to 340.
    EXPECT_TRUE(table.IsAssociatedTo(i + 1) == targets[i]) << i;
  }
}

// Lookups by implementation take no reference; the targets taken out keep
// their order and the references the table held, and the table answers no
// target afterwards while its sources stay.
TEST(Associations, LookupsByImplementationAndTargetsTakenOut) {
  ZYLBaseUnknown_var a = NewObject(), b = NewObject(), c = NewObject(), x = NewObject(), z = NewObject();
  ZYLListValZYLBaseUnknown_var sources;
  for (const ZYLBaseUnknown_var& s : {a, b, c}) sources.Append(s);
  ZYLBaseUnknown_Associations table(sources);
  // The pair for c is added before the one for a on purpose, so that the order of the targets
  // taken out below can be told from the order of adding.
  table.AddAssociation(c, z);
  table.AddAssociation(a, x);
  // AddRef followed by Release leaves the count unchanged and returns it, which lets the test read
  // it.
  auto counted = [](const ZYLBaseUnknown_var& iObject) {
    iObject->AddRef();
    return iObject->Release();
  };
  const uint32_t xHeld = counted(x);
  EXPECT_EQ(table.TargetOfImpl(a->GetImpl()), x.Get());
  EXPECT_EQ(table.SourceOfImpl(z->GetImpl()), c.Get());
  EXPECT_EQ(table.TargetOfImpl(b->GetImpl()), nullptr);
  // Each lookup searches one side only: a target is not found as a source, nor a source as a
  // target.
  EXPECT_EQ(table.TargetOfImpl(x->GetImpl()), nullptr);
  EXPECT_EQ(table.SourceOfImpl(a->GetImpl()), nullptr);
  EXPECT_EQ(table.TargetOfImpl(nullptr), nullptr);
  EXPECT_EQ(counted(x), xHeld);

  ZYLListValZYLBaseUnknown_var taken = table.TakeIsAssociatedTo();
  ASSERT_EQ(taken.Size(), 2);
  // Order follows the position of the source, so x, the target of a, comes first although it was
  // added last. b has no target and leaves no gap.
  EXPECT_TRUE(taken[1] == x);
  EXPECT_TRUE(taken[2] == z);
  // The count is unchanged because the table's reference moved into the list; a copy would have
  // raised it by one.
  EXPECT_EQ(counted(x), xHeld);
  EXPECT_TRUE(table.IsAssociatedTo(a) == NULL_var);
  EXPECT_TRUE(table.IsAssociatedTo(1) == NULL_var);
  EXPECT_TRUE(table.WasAssociatedTo(x) == NULL_var);
  EXPECT_EQ(table.SourceOfImpl(z->GetImpl()), nullptr);
  // Sources keep their positions after the take, so 3 still leads to c.
  EXPECT_TRUE(table.WasAssociatedTo(3) == c);
  EXPECT_EQ(table.GetIsAssociatedTo().Size(), 0);
  EXPECT_EQ(table.TakeIsAssociatedTo().Size(), 0);
  // A new association after the take is found both ways.
  table.AddAssociation(b, x);
  EXPECT_TRUE(table.IsAssociatedTo(b) == x);
  EXPECT_TRUE(table.WasAssociatedTo(x) == b);
}

TEST(Associations, LocateFindsTheLastOccurrence) {
  ZYLBaseUnknown_var a = NewObject(), b = NewObject();
  ZYLListValZYLBaseUnknown_var list;
  list.Append(a);
  list.Append(b);
  list.Append(a);
  // a stands at positions 1 and 3, and the later one is returned. Since positions start at 1, 0 is
  // free to mean not found, which is also the answer for null.
  EXPECT_EQ(ZYLBaseUnknown_Locate(list, a), 3);
  EXPECT_EQ(ZYLBaseUnknown_Locate(list, b), 2);
  EXPECT_EQ(ZYLBaseUnknown_Locate(list, NewObject()), 0);
  EXPECT_EQ(ZYLBaseUnknown_Locate(list, NULL_var), 0);
}

// Insert returns 1 for a new key and 0 for a known one, whose value it keeps. Put returns 1 for a
// new key and 2 when it replaces a value.
TEST(HashObject, InsertAndPutCodes) {
  ZYLHashObject map;
  int k = 0, a = 0, b = 0;
  EXPECT_EQ(map.Insert(&k, &a), 1);
  EXPECT_EQ(map.Insert(&k, &b), 0);
  EXPECT_EQ(map.Get(&k), &a);
  EXPECT_EQ(map.Put(&k, &b), 2);
  EXPECT_EQ(map.Get(&k), &b);
  int k2 = 0;
  EXPECT_EQ(map.Put(&k2, &a), 1);
  // With a null key Insert still returns 1 although nothing is stored, as the Get below shows,
  // while Put returns 0.
  EXPECT_EQ(map.Insert(nullptr, &a), 1);
  EXPECT_EQ(map.Get(nullptr), nullptr);
  EXPECT_EQ(map.Put(nullptr, &a), 0);
  // RemoveValue searches by key. &a is present only as a value, so nothing is removed and k2 keeps
  // it.
  EXPECT_EQ(map.RemoveValue(&a), nullptr);
  EXPECT_EQ(map.Get(&k2), &a);
  // Asking ahead for a key's slot (present, absent, null) changes nothing.
  for (void* key : {static_cast<void*>(&k), static_cast<void*>(&a), static_cast<void*>(nullptr)}) map.PrefetchKey(key);
  EXPECT_EQ(map.Get(&k), &b);
  EXPECT_EQ(map.Get(&a), nullptr);
  EXPECT_EQ(map.Get(&k2), &a);
  ZYLHashObject empty;
  empty.PrefetchKey(&k);
  EXPECT_EQ(empty.Get(&k), nullptr);
}

TEST(HashObject, IterationAndDrain) {
  ZYLHashObject map(7);
  void* key = nullptr;
  void* value = nullptr;
  // Next without a Begin finds nothing, and so does a walk over an empty map.
  EXPECT_EQ(map.Next(key, value), 0);
  map.Begin();
  EXPECT_EQ(map.Next(key, value), 0);
  std::vector<int> keys(100);
  for (int& i : keys) map.Insert(&i, &i);
  int drained = 0;
  map.Begin();
  while (map.Next(key, value)) {
    EXPECT_EQ(key, value);
    EXPECT_EQ(map.RemoveValue(key), value);
    ++drained;
    // The walk is started afresh after each removal, so it never continues from a pair that is
    // gone. Each round takes out the first remaining pair, which makes 100 rounds.
    map.Begin();
  }
  EXPECT_EQ(drained, 100);
}

// Pairs over many blocks, some removed and their places taken again: each
// key keeps its last value and the walk follows the order of insertion.
TEST(HashObject, PairsReusedAcrossBlocksKeepValuesAndOrder) {
  constexpr int kKeys = 5000;
  ZYLHashObject map;
  std::vector<int> keys(kKeys), values(kKeys);
  // All keys start with the same value, so a later change of value shows which keys were touched.
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(map.Insert(&keys[static_cast<size_t>(i)], &values[0]), 1);
  for (int i = 0; i < kKeys; i += 3) ASSERT_EQ(map.RemoveValue(&keys[static_cast<size_t>(i)]), &values[0]);
  // The keys fall into three groups by i % 3: 0 is removed and put back, 1 gets a new value in
  // place, and 2 is left alone. Put therefore returns 2 here and 1 in the next loop.
  for (int i = 1; i < kKeys; i += 3) ASSERT_EQ(map.Put(&keys[static_cast<size_t>(i)], &values[static_cast<size_t>(i)]), 2);
  for (int i = 0; i < kKeys; i += 3) ASSERT_EQ(map.Put(&keys[static_cast<size_t>(i)], &values[static_cast<size_t>(i)]), 1);
  std::vector<int> order;
  void* key = nullptr;
  void* value = nullptr;
  map.Begin();
  while (map.Next(key, value)) {
    // Keys are addresses inside one vector, so the distance from its start gives back the index.
    const auto index = static_cast<int>(static_cast<int*>(key) - keys.data());
    EXPECT_EQ(value, (index % 3 == 2 ? &values[0] : &values[static_cast<size_t>(index)])) << index;
    order.push_back(index);
  }
  std::vector<int> expected;
  for (int i = 0; i < kKeys; ++i)
    if (i % 3 != 0) expected.push_back(i);
  // A replaced value keeps its key's place in the walk, but a key removed and put back goes to the
  // end. The order is 1, 2, 4, 5 up to 4999, then 0, 3, 6 up to 4998.
  for (int i = 0; i < kKeys; i += 3) expected.push_back(i);
  EXPECT_EQ(order, expected);
}

// A map emptied of every pair and filled again (a tree torn down and built
// anew), with fewer or more pairs than before: no place is handed out twice,
// each key keeps its own value and the walk follows the new insertions.
TEST(HashObject, EmptiedMapFilledAgainKeepsValuesAndOrder) {
  struct Case {
    int _first;
    int _second;
  };
  // The cases refill with more pairs, with far fewer, with a single one, and with one more than
  // before.
  for (const Case& c : {Case{5000, 7000}, Case{5000, 100}, Case{1, 1}, Case{64, 65}}) {
    ZYLHashObject map;
    // Enough keys for both fills: the second ends at start + _second, which is at most _first +
    // _second.
    std::vector<int> keys(static_cast<size_t>(c._first + c._second)), values(keys.size());
    const auto key = [&](int i) { return static_cast<void*>(&keys[static_cast<size_t>(i)]); };
    const auto value = [&](int i) { return static_cast<void*>(&values[static_cast<size_t>(i)]); };
    for (int i = 0; i < c._first; ++i) ASSERT_EQ(map.Insert(key(i), value(i)), 1);
    for (int i = 0; i < c._first; ++i) ASSERT_EQ(map.RemoveValue(key(i)), value(i)) << c._first << " " << i;
    EXPECT_EQ(map.Size(), 0);
    // The second fill starts on keys of the first, now absent.
    const int start = c._first / 2;
    for (int i = start; i < start + c._second; ++i) ASSERT_EQ(map.Insert(key(i), value(i)), 1) << i;
    // A place freed after the restart is handed out again, once.
    ASSERT_EQ(map.RemoveValue(key(start)), value(start));
    // Returns 1, not 2, because the key was just removed and counts as new.
    ASSERT_EQ(map.Put(key(start), value(start)), 1);
    for (int i = start; i < start + c._second; ++i) EXPECT_EQ(map.Get(key(i)), value(i)) << i;
    // Keys below start belonged only to the first fill and must stay absent, even though their
    // places may have been taken again.
    for (int i = 0; i < start; ++i) EXPECT_EQ(map.Get(key(i)), nullptr) << i;
    std::vector<void*> order;
    void* k = nullptr;
    void* v = nullptr;
    map.Begin();
    while (map.Next(k, v)) {
      EXPECT_EQ(v, value(static_cast<int>(static_cast<int*>(k) - keys.data())));
      order.push_back(k);
    }
    std::vector<void*> expected;
    // The key at start was removed and put back, so it comes last in the walk. With 1 then 1 this
    // loop adds nothing and that key is the whole order.
    for (int i = start + 1; i < start + c._second; ++i) expected.push_back(key(i));
    expected.push_back(key(start));
    EXPECT_EQ(order, expected) << c._first << " -> " << c._second;
  }
}
