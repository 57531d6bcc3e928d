#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdSetBar.h"
#include "ZYLTopologyErrors.h"

namespace {

alignas(8) char storage[16][16];
template <class T>
T* Obj(int i) {
  return reinterpret_cast<T*>(storage[i]);
}

// Writes at indexes, then the count that must follow.
struct GrowthRow {
  int32_t hint;
  std::vector<int32_t> writes;
  int32_t count;
};

TEST(SubdArrays, GrowthTable) {
  const GrowthRow rows[] = {
      {0, {15}, 16}, {5, {10}, 11}, {0, {15, 30}, 31}, {0, {15, 30, 150}, 151}, {0, {3}, 4},
  };
  for (const GrowthRow& r : rows) {
    ZYLSubdArrayCXEdgeP a(r.hint);
    for (int32_t i : r.writes) a[i] = Obj<ZYLCXEdge>(1);
    EXPECT_EQ(a.GetCount(), r.count);
    // Slots never written read null.
    EXPECT_EQ(a[0], nullptr);
  }
  ZYLSubdArrayBoundingFaceP faces(0);
  faces[15] = nullptr;
  faces[30] = nullptr;
  faces[150] = nullptr;
  EXPECT_EQ(faces.GetCount(), 151);
  // Capacities through the integer arrays (GetSize).
  ZYLSubdArrayInt ints(3);
  EXPECT_EQ(ints.GetSize(), 5);
  ints[5] = 1;
  EXPECT_EQ(ints.GetSize(), 8);
  ints[8] = 2;
  EXPECT_EQ(ints.GetSize(), 13);
  EXPECT_EQ(ints[6], 0);
  ZYLSubdArrayMemInt lean(4);
  std::vector<int32_t> capacities;
  for (int i = 0; i < 9; ++i) {
    lean.Add(i);
    capacities.push_back(lean.GetSize());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 13}));
  ZYLSubdArrayMemInt zero(0);
  zero.Add(7);  // a lean array without capacity still grows
  EXPECT_EQ(zero[0], 7);
  EXPECT_GE(zero.GetSize(), 1);
}

// Past the limit an array grows by the limit each time; reserving gives
// the room at once and keeps what the array holds.
TEST(SubdArrays, ReserveKeepsElementsAndGivesTheRoomAtOnce) {
  ZYLSubdArrayInt inline3(3);
  inline3.Add(4);
  inline3.Reserve(2);  // room already
  EXPECT_EQ(inline3.GetSize(), 5);
  inline3.Reserve(1000);
  EXPECT_EQ(inline3.GetSize(), 1000);
  EXPECT_EQ(inline3.GetCount(), 1);
  EXPECT_EQ(inline3[0], 4);
  for (int i = 1; i < 1000; ++i) inline3.Add(i);
  EXPECT_EQ(inline3.GetSize(), 1000);
  EXPECT_EQ(inline3[999], 999);
  ZYLSubdArrayMemInt lean(0);
  lean.Add(7);
  lean.Reserve(500);
  EXPECT_EQ(lean.GetSize(), 500);
  EXPECT_EQ(lean.GetCount(), 1);
  EXPECT_EQ(lean[0], 7);
  ZYLSubdArrayMemInt empty(0);
  empty.Reserve(8);
  EXPECT_EQ(empty.GetSize(), 8);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(SubdArrays, LeanCapacityRunWithLimit100) {
  ZYLSubdArrayMemEdgeP edges(4);
  for (int i = 0; i < 130; ++i) edges.Add(nullptr);
  EXPECT_EQ(edges.GetCount(), 130);
  EXPECT_EQ(edges.Find(nullptr), 0);
}

std::vector<ZYLCXVertex*> Items(const ZYLSubdArrayCXVertexP& a) {
  std::vector<ZYLCXVertex*> out;
  for (int32_t i = 0; i < a.GetCount(); ++i) out.push_back(a[i]);
  return out;
}

TEST(SubdArrays, ReorderAndEditTable) {
  ZYLCXVertex* a = Obj<ZYLCXVertex>(0);
  ZYLCXVertex* b = Obj<ZYLCXVertex>(1);
  ZYLCXVertex* x = Obj<ZYLCXVertex>(2);
  ZYLCXVertex* c = Obj<ZYLCXVertex>(3);
  ZYLCXVertex* d = Obj<ZYLCXVertex>(4);
  ZYLSubdArrayCXVertexP v(0);
  for (ZYLCXVertex* e : {a, b, x, c, d}) v.Add(e);
  // Reorder lives on the colour arrays; rotate by hand through its twin.
  ZYLSubdArrayColorP colors(0);
  for (int i : {0, 1, 2, 3, 4}) colors.Add(Obj<ZYLSubdColor>(i));
  EXPECT_EQ(colors.Reorder(Obj<ZYLSubdColor>(2)), 2);
  std::vector<int> order;
  for (int32_t i = 0; i < colors.GetCount(); ++i)
    order.push_back(static_cast<int>(reinterpret_cast<char(*)[16]>(colors[i]) - storage));
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 0, 1}));
  EXPECT_EQ(colors.Reorder(Obj<ZYLSubdColor>(2)), 0);
  EXPECT_EQ(colors.Reorder(Obj<ZYLSubdColor>(9)), -1);

  EXPECT_EQ(v.FindOrAdd(x), 2);
  EXPECT_EQ(v.GetCount(), 5);
  EXPECT_EQ(v.Remove(x), 2);
  EXPECT_EQ(Items(v), (std::vector<ZYLCXVertex*>{a, b, c, d}));
  EXPECT_EQ(v.Remove(x), -1);
  v.RemoveAllFrom(2);
  EXPECT_EQ(Items(v), (std::vector<ZYLCXVertex*>{a, b}));
  v[3] = v[3];  // the vacated slots keep their old values
  EXPECT_EQ(Items(v), (std::vector<ZYLCXVertex*>{a, b, c, d}));

  ZYLSubdArrayBoolean flags(0);
  for (ZYLSubdBoolean f : {ZYLSubdTrue, ZYLSubdFalse, ZYLSubdUnset}) flags.Add(f);
  const ZYLSubdBoolean three[] = {ZYLSubdUndetermined, ZYLSubdUndetermined, ZYLSubdTrue};
  EXPECT_EQ(flags.FindAndInsert(ZYLSubdFalse, three, 3), 1);
  EXPECT_EQ(flags.GetCount(), 5);
  EXPECT_EQ(flags[4], ZYLSubdUnset);
  EXPECT_EQ(flags.FindAndInsert(ZYLSubdFalse, three, 3), -1);
  flags.InsertByIndex(7, ZYLSubdFalse);
  EXPECT_EQ(flags.GetCount(), 8);
  EXPECT_EQ(flags[5], ZYLSubdUndetermined);

  ZYLSubdArrayInt p(0), q(0);
  p.Add(1), p.Add(2), q.Add(8), q.Add(9);
  p.ConcatBefore(q);
  p.Concat(q);
  std::ostringstream text;
  text << p;
  EXPECT_EQ(text.str(), "[8,9,1,2,8,9,_,_,_,_]\n");
  ZYLSubdArrayInt two(0);
  two.Add(1), two.Add(2);
  std::ostringstream small;
  small << two;
  EXPECT_EQ(small.str(), "[1,2,_,_,_]\n");
}

TEST(SubdArrays, ErrorsLeaveTheArrayAsItWas) {
  ZYLSubdArrayCXEdgeP edges(0);
  edges.Add(Obj<ZYLCXEdge>(0));
  const auto& view = edges;
  const char* cls = nullptr;
  const std::function<void()> faults[] = {
      [&] { (void)view[1]; },
      [&] { (void)view[-1]; },
      [&] { edges[-1] = nullptr; },
      [&] { edges.RemoveAllFrom(2); },
      [&] { ZYLSubdArrayCXEdgeP copy(edges); },
      [&] { ZYLSubdArrayCXEdgeP other(0); other = edges; },
  };
  for (const auto& fn : faults) {
    EXPECT_EQ(RaisedId(fn, &cls), ZYLTopErrInvalid);
    EXPECT_STREQ(cls, "ZYLTopObjInternalError");
    EXPECT_EQ(edges.GetCount(), 1);
    EXPECT_EQ(view[0], Obj<ZYLCXEdge>(0));
  }
  // Lean arrays are checked too.
  ZYLSubdArrayMemInt lean(2);
  const auto& leanView = lean;
  EXPECT_EQ(RaisedId([&] { (void)leanView[0]; }), ZYLTopErrInvalid);
  EXPECT_EQ(RaisedId([&] { lean[-3] = 1; }), ZYLTopErrInvalid);
  lean.RemoveByIndex(4);  // no block yet: nothing to remove
  lean.Add(5);
  EXPECT_EQ(RaisedId([&] { lean.RemoveByIndex(1); }), ZYLTopErrInvalid);
  ZYLSubdArrayMemInt copy(lean);
  EXPECT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy[0], 5);
  // The checking arrays refuse copies with the subdivision error.
  ZYLSubdArrayOccurenceP occurrences(0);
  EXPECT_EQ(RaisedId([&] { ZYLSubdArrayOccurenceP c(occurrences); }, &cls), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_STREQ(cls, "ZYLSubdInternalError");
}

TEST(SubdArrays, PooledArraysReuseTheirSlot) {
  ZYLCGAMEM::Statistics before{};
  ZYLCGAMEM::GetStatistics(&ZYLSubdArrayBarP::cganew, before);
  // Use up the current chunk: then a release feeds the class free list.
  std::vector<ZYLSubdArrayBarP*> live;
  do {
    live.push_back(new ZYLSubdArrayBarP(0));
    ASSERT_NE(live.back(), nullptr);
  } while (ZYLSubdArrayBarP::cganew.nextfree != nullptr);
  EXPECT_STREQ(ZYLSubdArrayBarP::cganew.name, "ZYLSubdArrayBarP");
  ZYLSubdArrayBarP* first = live.back();
  live.pop_back();
  first->Add(Obj<ZYLSubdBar>(1));
  delete first;
  // The released slot carries the free mark until it is reused.
  EXPECT_EQ(*reinterpret_cast<uint64_t*>(first), ZYLCGAMEM::FreeMark);
  auto* second = new ZYLSubdArrayBarP(0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->GetCount(), 0);
  live.push_back(second);
  const int64_t made = static_cast<int64_t>(live.size()) + 1;
  for (ZYLSubdArrayBarP* a : live) delete a;
  ZYLCGAMEM::Statistics after{};
  ZYLCGAMEM::GetStatistics(&ZYLSubdArrayBarP::cganew, after);
  EXPECT_EQ(after.allocations - before.allocations, made);
  EXPECT_EQ(after.releases - before.releases, made);
  EXPECT_EQ(after.live, before.live);
}

TEST(SubdBarSets, GrowthKeepsInsertionOrder) {
  EXPECT_EQ(ZYLSubdSetBucketCount(30), 31);
  EXPECT_EQ(ZYLSubdSetBucketCount(8), 11);
  EXPECT_EQ(ZYLSubdSetBucketCount(62), 67);
  ZYLSubdSetBarP set(4);
  for (int i = 0; i < 5; ++i) set.Add(Obj<ZYLSubdBar>(i));
  EXPECT_EQ(set.GetModulo(), 101);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(set[i], Obj<ZYLSubdBar>(i));
    EXPECT_EQ(set.Locate(Obj<ZYLSubdBar>(i)), i);
  }
  ZYLSubdSet3DBarP big(30);
  EXPECT_EQ(big.GetModulo(), 31);
  for (int i = 0; i < 32; ++i) big.Add(Obj<ZYLSubd3DBar>(i % 16));
  EXPECT_EQ(big.GetModulo(), 101);
  EXPECT_EQ(big.GetCount(), 32);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(big[i], Obj<ZYLSubd3DBar>(i % 16));
  EXPECT_EQ(big.Locate(Obj<ZYLSubd3DBar>(3)), 3);  // the earlier copy
}

// Room made at once, from the inline keys or from a hashed block that
// lost keys: the keys keep their positions, later additions take no
// growth, and a request within the room changes nothing.
TEST(SubdBarSets, ReserveKeepsThePositionsAndGivesTheRoomAtOnce) {
  constexpr int kKeys = 500;
  alignas(8) static char many[kKeys][16];
  auto key = [](int i) { return reinterpret_cast<ZYLSubdBar*>(many[i]); };
  for (int32_t expected : {4, 30}) {
    SCOPED_TRACE(expected);
    ZYLSubdSetBarP set(expected);
    for (int i = 0; i < 4; ++i) set.Add(key(i));
    EXPECT_GE(set.Remove(key(1)), 0);
    const int32_t modulo = set.GetModulo();
    set.Reserve(3);
    EXPECT_EQ(set.GetModulo(), modulo);
    set.Reserve(kKeys);
    EXPECT_EQ(set.GetModulo(), ZYLSubdSetBucketCount(kKeys));
    ASSERT_EQ(set.GetCount(), 3);
    const int order[] = {0, 3, 2};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(set[i], key(order[i]));
      EXPECT_EQ(set.Locate(key(order[i])), i);
    }
    for (int i = 4; i < kKeys; ++i) set.Add(key(i));
    EXPECT_EQ(set.GetModulo(), ZYLSubdSetBucketCount(kKeys));
    EXPECT_EQ(set.Locate(key(kKeys - 1)), kKeys - 2);
    EXPECT_EQ(set.Remove(key(1)), -1);
  }
  ZYLSubdSetBarP few(4);
  few.Reserve(50);
  EXPECT_EQ(few.GetModulo(), ZYLSubdSetT<ZYLSubdBar*>::SmallestGrowth);
  EXPECT_EQ(few.GetCount(), 0);
}

TEST(SubdBarSets, RemovalMovesTheLastKey) {
  for (int32_t expected : {4, 30}) {
    ZYLSubdSetBarP set(expected);
    for (int i = 0; i < 4; ++i) set.Add(Obj<ZYLSubdBar>(i));
    EXPECT_GE(set.Remove(Obj<ZYLSubdBar>(1)), 0);
    ASSERT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set[0], Obj<ZYLSubdBar>(0));
    EXPECT_EQ(set[1], Obj<ZYLSubdBar>(3));
    EXPECT_EQ(set[2], Obj<ZYLSubdBar>(2));
    EXPECT_EQ(set.Remove(Obj<ZYLSubdBar>(1)), -1);
    EXPECT_EQ(set.Locate(Obj<ZYLSubdBar>(1)), -1);
    EXPECT_EQ(set.Locate(Obj<ZYLSubdBar>(2)), 2);
    EXPECT_EQ(RaisedId([&] { (void)set[3]; }), ZYLTopErrInvalid);
  }
  ZYLSubdSetBarP one(10);
  one.Add(Obj<ZYLSubdBar>(5));
  EXPECT_GE(one.Remove(Obj<ZYLSubdBar>(5)), 0);
  EXPECT_EQ(one.GetCount(), 0);
  one.Add(Obj<ZYLSubdBar>(6));
  EXPECT_EQ(one.Locate(Obj<ZYLSubdBar>(6)), 0);
}

// Distinct, aligned addresses standing for bars: the sets below only hash
// and compare them, never read through them.
constexpr int kFakeBarKeys = 1000;
ZYLSubdBar* FakeBarKey(int i) {
  alignas(8) static char keys[kFakeBarKeys][16];
  return reinterpret_cast<ZYLSubdBar*>(keys[i]);
}

// A set left with few of its keys gives its room back: the keys keep their
// positions and are found, the others stay absent and the set takes keys
// again; a set holding more than a quarter of its room, or a small one,
// keeps its room.
TEST(SubdBarSets, CompactGivesBackTheRoomOfAFewKeys) {
  constexpr int kKeys = 1000;
  const auto key = FakeBarKey;
  ZYLSubdSetBarP set(kKeys);
  for (int i = 0; i < kKeys; ++i) set.Add(key(i));
  for (int i = 0; i < kKeys; ++i) {
    if (i % 10 == 3) continue;
    ASSERT_GE(set.Remove(key(i)), 0);
  }
  std::vector<ZYLSubdBar*> kept;
  for (int32_t i = 0; i < set.GetCount(); ++i) kept.push_back(set[i]);
  set.Compact();
  EXPECT_EQ(set.GetModulo(), ZYLSubdSetT<ZYLSubdBar*>::SmallestGrowth);
  ASSERT_EQ(set.GetCount(), static_cast<int32_t>(kept.size()));
  for (int32_t i = 0; i < set.GetCount(); ++i) {
    EXPECT_EQ(set[i], kept[static_cast<size_t>(i)]);
    EXPECT_EQ(set.Locate(kept[static_cast<size_t>(i)]), i);
  }
  EXPECT_EQ(set.Locate(key(0)), -1);
  set.Add(key(0));
  EXPECT_EQ(set.Locate(key(0)), set.GetCount() - 1);

  ZYLSubdSetBarP most(kKeys);
  for (int i = 0; i < kKeys / 3; ++i) most.Add(key(i));
  const int32_t modulo = most.GetModulo();
  most.Compact();
  EXPECT_EQ(most.GetModulo(), modulo);
  ZYLSubdSetBarP small(4);
  small.Add(key(0));
  small.Compact();
  EXPECT_EQ(small.IsSmall(), 1);
  EXPECT_EQ(small.Locate(key(0)), 0);
}


// A hashed set's block starts with stale words: a block just released by
// a set of the same size is the likeliest one to come back. Every bucket
// of the new set answers as empty, and the keys it then takes, loses and
// takes again are found at their positions.
TEST(SubdBarSets, AFreshBlockAnswersEveryBucketEmpty) {
  constexpr int kKeys = 400;
  const auto key = FakeBarKey;
  {
    ZYLSubdSetBarP before(kKeys);
    for (int i = 0; i < kKeys; ++i) before.Add(key(i));
  }
  ZYLSubdSetBarP set(kKeys);
  ASSERT_EQ(set.IsSmall(), 0);
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(set.Locate(key(i)), -1) << i;
  EXPECT_EQ(set.Remove(key(0)), -1);
  for (int i = 0; i < kKeys; i += 2) set.Add(key(i));
  for (int i = 0; i < kKeys; i += 4) EXPECT_GE(set.Remove(key(i)), 0);
  for (int i = 1; i < kKeys; i += 2) set.Add(key(i));
  ASSERT_EQ(set.GetCount(), kKeys - kKeys / 4);
  for (int i = 0; i < kKeys; ++i) {
    const int32_t at = set.Locate(key(i));
    if (i % 4 == 0) {
      EXPECT_EQ(at, -1) << i;
    } else {
      ASSERT_GE(at, 0) << i;
      EXPECT_EQ(set[at], key(i));
    }
  }
  // A key held twice: a removal takes the copy Locate names first, the
  // later copy stays found.
  set.Add(key(1));
  const int32_t earlier = set.Locate(key(1));
  EXPECT_EQ(set.Remove(key(1)), earlier);
  const int32_t later = set.Locate(key(1));
  ASSERT_GE(later, 0);
  EXPECT_EQ(set[later], key(1));
  EXPECT_EQ(set.Remove(key(1)), later);
  EXPECT_EQ(set.Locate(key(1)), -1);
}

}  // namespace
