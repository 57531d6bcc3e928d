// The run time's small lists whose first entries sit in place: the list on
// its own across the point where its entries move to a block, then the
// places referring to an instance and the callbacks of an object, which
// are kept in such lists, crossing that point both ways.
#include "SdaiFixture.h"
#include "SdaiInlineList.h"

#include <functional>
#include <map>
#include <tuple>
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

class SdaiReferrerPlaces : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    _model = NewModel("SDAI_TEST_DOMAINS");
    _item = _model->GetEntityDefinition("DOMAIN_ITEM");
  }
  SdaiAppInstance* Item() { return _item->CreateEntityInstance(_model); }

  using Place = std::tuple<const SdaiEntityInstance*, const SdaiAggrInstance*, int32_t>;
  static std::map<Place, uint32_t> Places(const SdaiAppInstance* iInstance) {
    std::map<Place, uint32_t> places;
    for (const auto& [place, count] : iInstance->Referrers())
      places[Place{place.owner, place.aggr, place.slot}] += count;
    return places;
  }

  SdaiModel* _model = nullptr;
  const SdaiEntity* _item = nullptr;
};

// One instance referred to from two attributes, a set attribute and a bag
// holding it twice: the places come and go around the two kept in the
// instance, each counted as often as it holds the instance, and a delete
// then reaches every place left.
TEST_F(SdaiReferrerPlaces, PlacesComeAndGoAcrossThoseKeptInTheInstance) {
  SdaiAppInstance* target = Item();
  SdaiAppInstance* a = Item();
  SdaiAppInstance* b = Item();
  SdaiAppInstance* c = Item();
  const SdaiPrimitiveH value(static_cast<SdaiEntityInstance*>(target));
  const int32_t refSlot = [&] {
    EXPECT_TRUE(a->PutAttr("ref", value));
    EXPECT_EQ(target->Referrers().size(), 1u);
    return target->Referrers().front().place.slot;
  }();
  SdaiAggrInstance bag(SdaiAggrBag, SdaiTypeInstance);
  SdaiAggrInstance* set = c->CreateAggrInstance("st");
  ASSERT_NE(set, nullptr);

  struct Step {
    const char* what;
    std::function<bool()> act;
    std::map<Place, uint32_t> expected;
  };
  const Place fromA{a, nullptr, refSlot};
  const Place fromB{b, nullptr, refSlot};
  const Place fromBag{nullptr, &bag, -1};
  const Place fromSet{c, set, -1};
  const std::vector<Step> steps = {
      {"bag twice", [&] { return bag.Add(value) && bag.Add(value); }, {{fromA, 1}, {fromBag, 2}}},
      {"b", [&] { return b->PutAttr("ref", value); }, {{fromA, 1}, {fromBag, 2}, {fromB, 1}}},
      {"a lets go", [&] { return a->UnsetAttr("ref"); }, {{fromBag, 2}, {fromB, 1}}},
      {"bag once less", [&] { return bag.Remove(value); }, {{fromBag, 1}, {fromB, 1}}},
      {"set", [&] { return set->Add(value); }, {{fromBag, 1}, {fromB, 1}, {fromSet, 1}}},
      {"a again", [&] { return a->PutAttr("ref", value); }, {{fromBag, 1}, {fromB, 1}, {fromSet, 1}, {fromA, 1}}},
      {"b lets go", [&] { return b->UnsetAttr("ref"); }, {{fromBag, 1}, {fromSet, 1}, {fromA, 1}}},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(step.act()) << step.what;
    EXPECT_EQ(Places(target), step.expected) << step.what;
  }
  target->Delete();
  EXPECT_FALSE(a->TestAttr("ref"));
  EXPECT_EQ(bag.GetMemberCount(), 0);
  EXPECT_EQ(set->GetMemberCount(), 0);
  EXPECT_EQ(ErrorCount(), 0u);
}

std::vector<int> gTagsHeard;
void HearTag(SdaiObject*, void* iTag, const SdaiEventDesc*) { gTagsHeard.push_back(*static_cast<int*>(iTag)); }

// Callbacks beyond the one kept in place: all heard in registration order;
// one removed between dispatches leaves the others in their order, and the
// one left alone is heard again once the others are gone.
TEST_F(SdaiReferrerPlaces, CallbacksBeyondTheOneKeptInPlaceKeepTheirOrder) {
  SdaiAppInstance* item = Item();
  int tags[] = {1, 2, 3, 4};
  for (int& tag : tags) item->AddCallback(EvtModifyAttribute, &HearTag, &tag);
  gTagsHeard.clear();
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(1))));
  EXPECT_EQ(gTagsHeard, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[0]));
  EXPECT_TRUE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[2]));
  gTagsHeard.clear();
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(2))));
  EXPECT_EQ(gTagsHeard, (std::vector<int>{2, 4}));
  EXPECT_TRUE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[1]));
  EXPECT_FALSE(item->RemoveCallback(EvtModifyAttribute, &HearTag, &tags[1]));
  gTagsHeard.clear();
  ASSERT_TRUE(item->PutAttr("i", SdaiPrimitiveH(SdaiInteger(3))));
  EXPECT_EQ(gTagsHeard, std::vector<int>{4});
}

}  // namespace
