// Aggregates: each kind against each operation, set walks that see members
// added during them, iterators that outlive their aggregate, and work sets
// listed for deletions instead of recorded in their members.
#include "SdaiFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using SdaiAggregates = SdaiFixture;

struct KindRow {
  SdaiAggrKind kind;
  bool optional;
};

std::unique_ptr<SdaiAggrInstance> Make(const KindRow& r) {
  if (r.kind == SdaiAggrArray) {
    return std::make_unique<SdaiAggrInstance>(r.kind, SdaiTypeInteger, 1, 3, false, r.optional);
  }
  return std::make_unique<SdaiAggrInstance>(r.kind, SdaiTypeInteger);
}

TEST_F(SdaiAggregates, KindsAgainstOperations) {
  struct Expect {
    KindRow row;
    bool unsetMember;    // AddMember of an unset value (refused with an error)
    bool add;            // Add of a new member
    bool duplicate;      // AddMember of a member already there (refused quietly)
    bool prepend;
    int32_t count;       // members afterwards
  };
  const Expect table[] = {
      {{SdaiAggrArray, false}, false, false, true, false, 3},
      {{SdaiAggrArray, true}, true, false, true, false, 3},
      {{SdaiAggrBag, false}, false, true, true, false, 3},
      {{SdaiAggrList, false}, false, false, true, true, 4},
      {{SdaiAggrSet, false}, false, true, false, false, 2},
  };
  for (const Expect& e : table) {
    auto a = Make(e.row);
    SCOPED_TRACE(std::string(a->GetAggrTypeName()) + (e.row.optional ? " optional" : ""));
    EXPECT_EQ(a->GetMemberCount(), 0);
    EXPECT_TRUE(a->AddMember(SdaiPrimitiveH(SdaiInteger(1))));
    SdaiRecordedErrors().clear();
    EXPECT_EQ(a->AddMember(SdaiPrimitiveH()), e.unsetMember);
    EXPECT_EQ(ErrorCount(), e.unsetMember ? 0u : 1u);
    EXPECT_EQ(a->Add(SdaiPrimitiveH(SdaiInteger(2))), e.add);
    if (!e.add) {
      EXPECT_TRUE(a->AddMember(SdaiPrimitiveH(SdaiInteger(2))));
    }
    SdaiRecordedErrors().clear();
    EXPECT_EQ(a->AddMember(SdaiPrimitiveH(SdaiInteger(1))), e.duplicate);
    EXPECT_EQ(a->Prepend(SdaiPrimitiveH(SdaiInteger(9))), e.prepend);
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_EQ(a->GetMemberCount(), e.count);
    EXPECT_TRUE(a->IsMember(SdaiPrimitiveH(SdaiInteger(2))));
    EXPECT_FALSE(a->IsMember(SdaiPrimitiveH(SdaiInteger(5))));

    const bool ordered = e.row.kind == SdaiAggrArray || e.row.kind == SdaiAggrList;
    SdaiRecordedErrors().clear();
    SdaiPrimitiveH out = a->IndexedGet(100);
    EXPECT_FALSE(out.exists());
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(SdaiRecordedErrors()[0].id, SdaiErrIndex);
    if (ordered) {
      EXPECT_TRUE(a->IndexedGet(a->IndexBase()).exists());
      EXPECT_FALSE(a->IndexedPut(0, SdaiPrimitiveH(SdaiInteger(4))));  // below the first index
      EXPECT_FALSE(a->IndexedPut(1, SdaiPrimitiveH(SdaiReal(4.0))));   // wrong element type
      EXPECT_NE(a->IndexedGet(1).GetInteger(), 4);
      EXPECT_EQ(a->GetMemberCount(), e.count);
    }
    a->Empty();
    EXPECT_EQ(a->GetMemberCount(), 0);
  }
}

TEST_F(SdaiAggregates, ListsCountFromOneAndShift) {
  SdaiAggrInstance list(SdaiAggrList, SdaiTypeString);
  for (const char* s : {"b", "c"}) list.Append(SdaiPrimitiveH(s));
  list.Prepend(SdaiPrimitiveH("a"));
  EXPECT_STREQ(list.IndexedGet(1).GetString(), "a");
  EXPECT_STREQ(list.IndexedGet(3).GetString(), "c");
  EXPECT_TRUE(list.IndexedRemove(2));
  EXPECT_STREQ(list.IndexedGet(2).GetString(), "c");
  EXPECT_TRUE(list.IndexedPut(1, SdaiPrimitiveH("z")));
  EXPECT_STREQ(list.IndexedGet(1).GetString(), "z");
  EXPECT_FALSE(list.IndexedRemove(3));
  EXPECT_EQ(list.GetMemberCount(), 2);
}

TEST_F(SdaiAggregates, SetWalkSeesMembersAddedDuringIt) {
  SdaiModel* m = NewModel("SDAI_TEST_DOMAINS");
  const SdaiEntity* e = m->GetEntityDefinition("DOMAIN_ITEM");
  SdaiSetClassOfSdaiAppInstanceH work(0, 2147483647);
  SdaiAppInstance* first = e->CreateEntityInstance(m);
  work.Add(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(first)));
  // Each member visited adds a new one until five were seen, and removes
  // the first once; the walk must see all of them and skip the removed one.
  int visited = 0;
  SdaiIterator it(&work);
  while (it.Next()) {
    ++visited;
    if (visited < 5) {
      SdaiAppInstance* more = e->CreateEntityInstance(m);
      EXPECT_TRUE(work.Add(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(more))));
      EXPECT_FALSE(work.Add(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(more))));
    }
    if (visited == 2) {
      EXPECT_TRUE(work.Remove(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(first))));
    }
  }
  EXPECT_EQ(visited, 5);
  EXPECT_EQ(work.GetMemberCount(), 4);
}

TEST_F(SdaiAggregates, IteratorOfADeletedAggregateStandsNowhere) {
  SdaiModel* m = NewModel("SDAI_TEST_DOMAINS");
  SdaiAppInstance* i = m->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(m);
  SdaiAggrInstance* bag = i->CreateAggrInstance("bg");
  bag->AddMember(SdaiPrimitiveH("x"));
  SdaiIterator it(bag);
  ASSERT_TRUE(it.Next());
  bag->DeleteAggr();
  EXPECT_FALSE(i->TestAttr("bg"));
  EXPECT_FALSE(it.TestPosition());
  EXPECT_FALSE(it.Next());
  EXPECT_FALSE(it.GetCurrentValue().exists());
}

TEST_F(SdaiAggregates, RemoveCurrentMemberKeepsTheWalkGoing) {
  SdaiAggrInstance list(SdaiAggrList, SdaiTypeInteger);
  for (int v = 1; v <= 5; ++v) list.Append(SdaiPrimitiveH(SdaiInteger(v)));
  SdaiIterator it(&list);
  std::vector<int> seen;
  while (it.Next()) {
    seen.push_back(it.GetCurrentValue().GetInteger());
    if (seen.back() % 2 == 0) it.RemoveCurrentMember();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.GetMemberCount(), 3);
  it.End();
  ASSERT_TRUE(it.Previous());
  EXPECT_EQ(it.GetCurrentValue().GetInteger(), 5);
}

SdaiPrimitiveH ValueOf(SdaiAppInstance* iInstance) { return SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iInstance)); }

bool RecordsAggregate(const SdaiAppInstance* iInstance, const SdaiAggrInstance* iAggr) {
  for (const auto& r : iInstance->Referrers())
    if (r.place.aggr == iAggr) return true;
  return false;
}

// A listed work set leaves its members untouched, yet loses an instance
// deleted alone, by its model's deletion, or while a walk over the set
// removes members; one listed after members came forgets them in them, and
// takes them back when it is no longer listed.
TEST_F(SdaiAggregates, ListedWorkSetsLoseDeletedInstancesWithoutRecordingThemselves) {
  enum class Ending { DeleteOne, DeleteModel, DeleteDuringWalk, ListedLate, Unlisted };
  for (Ending ending : {Ending::DeleteOne, Ending::DeleteModel, Ending::DeleteDuringWalk, Ending::ListedLate,
                        Ending::Unlisted}) {
    SCOPED_TRACE(static_cast<int>(ending));
    SdaiModel* m = NewModel("SDAI_TEST_DOMAINS", ("W" + std::to_string(static_cast<int>(ending))).c_str());
    const SdaiEntity* e = m->GetEntityDefinition("DOMAIN_ITEM");
    std::vector<SdaiAppInstance*> items;
    for (int k = 0; k < 4; ++k) items.push_back(e->CreateEntityInstance(m));
    auto work = std::make_unique<SdaiSetClassOfSdaiAppInstanceH>(0, 2147483647);
    if (ending != Ending::ListedLate) work->SetListedForDeletions(true);
    SdaiSetClassOfSdaiAppInstanceH other(0, 2147483647);
    other.SetListedForDeletions(true);
    for (SdaiAppInstance* i : items) {
      work->Add(ValueOf(i));
      other.Add(ValueOf(i));
    }
    if (ending == Ending::ListedLate) {
      EXPECT_TRUE(RecordsAggregate(items[0], work.get()));
      work->SetListedForDeletions(true);
    }
    EXPECT_TRUE(work->IsListedForDeletions());
    for (SdaiAppInstance* i : items) EXPECT_FALSE(RecordsAggregate(i, work.get()));
    switch (ending) {
      case Ending::DeleteOne:
      case Ending::ListedLate:
        items[1]->Delete();
        EXPECT_EQ(work->GetMemberCount(), 3);
        EXPECT_EQ(other.GetMemberCount(), 3);
        EXPECT_TRUE(work->IsMember(ValueOf(items[2])));
        break;
      case Ending::DeleteModel:
        _repo->DeleteModel(m);
        EXPECT_EQ(work->GetMemberCount(), 0);
        EXPECT_EQ(other.GetMemberCount(), 0);
        break;
      case Ending::DeleteDuringWalk: {
        SdaiIterator it(work.get());
        int seen = 0;
        while (it.Next()) {
          ++seen;
          auto* current = static_cast<SdaiAppInstance*>(it.GetCurrentMember());
          // The next member goes from both sets as well as the current one.
          if (seen == 1) items[1]->Delete();
          it.RemoveCurrentMember();
          current->Delete();
        }
        EXPECT_EQ(seen, 3);
        EXPECT_EQ(work->GetMemberCount(), 0);
        EXPECT_EQ(other.GetMemberCount(), 0);
        break;
      }
      case Ending::Unlisted:
        work->SetListedForDeletions(false);
        EXPECT_TRUE(RecordsAggregate(items[3], work.get()));
        items[3]->Delete();
        EXPECT_EQ(work->GetMemberCount(), 3);
        EXPECT_EQ(other.GetMemberCount(), 3);
        break;
    }
    // The work set goes before its members (ASan sees any read of them);
    // the other one still loses a member deleted afterwards.
    work.reset();
    if (ending != Ending::DeleteModel && ending != Ending::DeleteDuringWalk) {
      items[0]->Delete();
      EXPECT_EQ(other.GetMemberCount(), 2);
    }
    EXPECT_EQ(ErrorCount(), 0u);
  }
}

}  // namespace
