#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "KernelTestSupport.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNCountHashTable.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNError.h"

namespace {

struct TypeCase {
  uint32_t own;
  uint32_t asked;
  int expected;
};

TEST(KernelObject, IsATypeOfFollowsTheHierarchy) {
  const TypeCase cases[] = {
      {0x09200003, 0x09000002, 1},  // a face is a cell
      {0x09200003, 0x09200003, 1},
      {0x09100003, 0x09200003, 0},  // an edge is no face
      {0x08000002, 0x09000002, 0},  // a body is no cell
      {0x04310004, 0x04000002, 1},  // a point on an edge curve is a point
      {0x04310004, 0x04300003, 1},
      {0x04200003, 0x04310004, 0},  // a macro point is no point on edge curve
      {0x03700003, 0x03000002, 1},
      {0x0A500003, 0x00000000, 1},  // depth 0 matches everything
      {0x0A500003, 0x0A50000F, 0},  // no depth beyond 7
  };
  for (const TypeCase& c : cases)
    EXPECT_EQ(ZYLKRNObject::TypeCodeMatches(c.own, c.asked), c.expected) << std::hex << c.own << " " << c.asked;
  TestNode node;
  EXPECT_EQ(node.IsATypeOf(0x07000002), 1);
  EXPECT_EQ(node.IsATypeOf(0x07200003), 0);
}

TEST(KernelObject, FrozenObjectsRefuseChangesBeforeChanging) {
  ZYLKRNContainer c;
  auto* n = new TestNode;
  c.Add(n);
  n->SetValue(1);

  n->SetFrozen(1);
  EXPECT_EQ(n->IsFrozen(), 1);
  EXPECT_EQ(n->IsModifiable(), 0);
  EXPECT_EQ(RaisedId([&] { n->SetValue(2); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(RaisedId([&] { n->SetMode(1); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(RaisedId([&] { n->SetInfinite(1); }), ZYLKRNError::FrozenObject);
  EXPECT_EQ(n->GetValue(), 1);
  EXPECT_EQ(n->IsExplicit(), 0);
  EXPECT_EQ(n->GetFlags() & ZYLKRNObject::FlagFrozen, ZYLKRNObject::FlagFrozen);

  n->SetFrozen(0);  // the liftable state goes away
  n->SetValue(2);
  EXPECT_EQ(n->GetValue(), 2);

  n->Completed(1, "done");  // completion with status 1 freezes for good
  EXPECT_EQ(n->IsPermanentFrozen(), 1);
  EXPECT_EQ(n->GetCompletionName(), "done");
  n->SetFrozen(0);
  EXPECT_EQ(n->IsFrozen(), 1);
  EXPECT_EQ(RaisedId([&] { n->SetValue(3); }), ZYLKRNError::FrozenObject);
  // Touched and attributes stay free on a frozen object.
  n->SetTouched(1);
  EXPECT_EQ(n->IsTouched(), 1);
  EXPECT_EQ(n->PutAttribute(5, n, 8, 0), 1);
}

TEST(KernelObject, FreezeErrorNamesTheOperationAndKeepsTheMode) {
  TestNode n;
  try {
    ZYLCX_FREEZE::Error(&n, "EdgeInvert", 1);
    FAIL() << "no raise";
  } catch (ZYLErrorException& e) {
    ZYLError* err = e.Peek();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->GetId(), ZYLKRNError::FrozenObject);
    EXPECT_EQ(err->GetInformationOnErrorType(), 1);
    EXPECT_NE(std::string(err->GetMessageText()).find("EdgeInvert"), std::string::npos);
  }
}

TEST(KernelObject, ReferencesCountAndRemoveUnusedImplicitObjects) {
  ZYLKRNContainer c;
  auto* a = new TestNode;
  auto* b = new TestNode;
  auto* shared = new TestNode;
  c.Add(a);
  c.Add(b);
  const uint32_t sharedTag = c.Add(shared);

  EXPECT_EQ(shared->AddReference(a), 1u);
  EXPECT_EQ(shared->AddReference(b), 2u);
  EXPECT_EQ(shared->AddReference(static_cast<ZYLKRNObject*>(nullptr)), 3u);  // referrer-less lock
  EXPECT_EQ(shared->KRNAddRef(2), 5u);
  EXPECT_EQ(shared->KRNRelease(2), 3u);
  EXPECT_EQ(a->GetLinks().size(), 1u);

  // Releasing a reference that is not held is an error and changes nothing.
  auto* stranger = new TestNode;
  c.Add(stranger);
  EXPECT_EQ(RaisedId([&] { shared->ReleaseReference(stranger); }), ZYLKRNError::NotReferenced);
  EXPECT_EQ(shared->GetUseCount(), 3u);

  EXPECT_EQ(shared->ReleaseReference(a), 2u);
  EXPECT_TRUE(a->GetLinks().empty());
  EXPECT_EQ(shared->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr)), 1u);
  // The last reference removed: an implicit object leaves its container.
  EXPECT_EQ(shared->RemoveReference(b), 0u);
  EXPECT_EQ(c.FindObjectFromTag(sharedTag), nullptr);

  // An explicit object stays when its last reference goes.
  auto* kept = new TestNode;
  const uint32_t keptTag = c.Add(kept);
  kept->SetExplicit();
  kept->AddReference(a);
  EXPECT_EQ(kept->RemoveReference(a), 0u);
  EXPECT_EQ(c.FindObjectFromTag(keptTag), kept);
}

// Many references on one object, some referrers holding two and some
// referrer-less, released in an order that is neither that of acquisition
// nor its reverse: after each release the referrers are exactly the ones
// still held, and the links of each referrer agree.
TEST(KernelObject, ManyReferrersReleasedInAnyOrderStayExact) {
  constexpr int kReferrers = 300;
  ZYLKRNContainer c;
  auto* shared = new TestNode;
  c.Add(shared);
  shared->SetExplicit();
  std::vector<ZYLKRNObject*> held;
  for (int i = 0; i < kReferrers; ++i) {
    auto* r = new TestNode;
    c.Add(r);
    held.push_back(r);
    if (i % 7 == 0) held.push_back(r);  // a second reference
    if (i % 11 == 0) held.push_back(nullptr);
  }
  for (ZYLKRNObject* r : held) shared->AddReference(r);
  ASSERT_EQ(shared->GetUseCount(), held.size());
  // A stranger is refused while the referrers are indexed, and nothing moves.
  auto* stranger = new TestNode;
  c.Add(stranger);
  EXPECT_EQ(RaisedId([&] { shared->ReleaseReference(stranger); }), ZYLKRNError::NotReferenced);
  EXPECT_EQ(shared->GetUseCount(), held.size());
  const auto sorted = [](std::vector<ZYLKRNObject*> list) {
    std::sort(list.begin(), list.end());
    return list;
  };
  // Middle first, then alternately from both ends.
  std::vector<ZYLKRNObject*> order;
  size_t low = 0;
  size_t high = held.size();
  const size_t middle = held.size() / 2;
  order.push_back(held[middle]);
  for (bool fromLow = true; low < high; fromLow = !fromLow) {
    const size_t at = fromLow ? low++ : --high;
    if (at != middle) order.push_back(held[at]);
  }
  std::vector<ZYLKRNObject*> remaining = held;
  for (ZYLKRNObject* r : order) {
    remaining.erase(std::find(remaining.begin(), remaining.end(), r));
    ASSERT_EQ(shared->ReleaseReference(r), remaining.size());
    ASSERT_EQ(sorted(shared->GetReferrers()), sorted(remaining));
    if (r) {
      ASSERT_EQ(static_cast<size_t>(std::count(r->GetLinks().begin(), r->GetLinks().end(), shared)),
                static_cast<size_t>(std::count(remaining.begin(), remaining.end(), r)));
    }
  }
  EXPECT_TRUE(shared->GetReferrers().empty());
  // Nothing left to release.
  EXPECT_EQ(RaisedId([&] { shared->ReleaseReference(held[0]); }), ZYLKRNError::NotReferenced);
}

// A node that records the tag of each object its container removes.
struct RecordedNode : TestNode {
  std::vector<uint32_t>* removed;
  explicit RecordedNode(std::vector<uint32_t>* r) : removed(r) {}
  void Clear() override { removed->push_back(GetPersistentTag()); }
};

// The links a model list keeps: releasing a reference takes out the
// target's oldest entry.
void EraseOldest(std::vector<ZYLKRNObject*>& links, ZYLKRNObject* target) {
  links.erase(std::find(links.begin(), links.end(), target));
}

// One referrer linking many targets, some twice, released in an order that
// is neither that of acquisition nor its reverse, so that holes open
// everywhere: after each release the links are exactly the ones still held,
// in the order taken. Removing the referrer then drops the rest last taken
// first, as with few links.
TEST(KernelObject, ManyLinksReleasedInAnyOrderKeepTheirOrder) {
  constexpr int kTargets = 400;
  std::vector<uint32_t> removed;
  ZYLKRNContainer c;
  auto* referrer = new TestNode;
  c.Add(referrer);
  std::vector<TestNode*> targets;
  std::vector<ZYLKRNObject*> expected;
  for (int i = 0; i < kTargets; ++i) {
    auto* t = new RecordedNode(&removed);
    c.Add(t);
    targets.push_back(t);
    referrer->Link(t);
    expected.push_back(t);
    if (i % 5 == 0) {  // a second reference, a few links later
      referrer->Link(targets[static_cast<size_t>(i / 2)]);
      expected.push_back(targets[static_cast<size_t>(i / 2)]);
    }
  }
  ASSERT_EQ(referrer->GetLinks(), expected);
  // Three of every four targets from the middle outwards. The links are read
  // rarely, so that holes pile up past half the list before a release closes
  // them; the last releases leave holes for the removal.
  std::vector<TestNode*> order;
  for (int i = kTargets / 2; i < kTargets; ++i)
    if (i % 4 != 0) order.push_back(targets[static_cast<size_t>(i)]);
  for (int i = kTargets / 2 - 1; i >= 0; --i)
    if (i % 4 != 0) order.push_back(targets[static_cast<size_t>(i)]);
  constexpr size_t kReadAt[] = {0, 40, 290};
  for (size_t k = 0; k < order.size(); ++k) {
    order[k]->ReleaseReference(referrer);
    EraseOldest(expected, order[k]);
    if (std::find(std::begin(kReadAt), std::end(kReadAt), k) != std::end(kReadAt)) {
      ASSERT_EQ(referrer->GetLinks(), expected) << "after release " << k;
    }
  }
  ASSERT_GT(expected.size(), 64u);  // still indexed
  std::vector<uint32_t> dropOrder;
  for (std::vector<ZYLKRNObject*> left = expected; !left.empty();) {
    ZYLKRNObject* last = left.back();
    EraseOldest(left, last);
    if (std::find(left.begin(), left.end(), last) == left.end()) dropOrder.push_back(last->GetPersistentTag());
  }
  removed.clear();
  c.Remove(referrer, ZYLIKRNContainer::ZYLRemoveDependancies);
  EXPECT_EQ(removed, dropOrder);
}

// An older referrer of many objects, older and newer ones mixed, forgets
// the newer ones a discard frees and keeps the older ones in order; its
// later releases and its removal touch nothing freed.
TEST(KernelContainer, DiscardNewerThanKeepsTheOlderOfManyLinksInOrder) {
  constexpr int kEach = 60;
  ZYLKRNContainer c;
  std::vector<TestNode*> older;
  for (int i = 0; i < kEach; ++i) {
    older.push_back(new TestNode);
    c.Add(older.back());
  }
  auto* referrer = new TestNode;
  const uint32_t referrerTag = c.Add(referrer);
  std::vector<ZYLKRNObject*> expected;
  for (int i = 0; i < kEach; ++i) {
    auto* newer = new TestNode;
    c.Add(newer);
    referrer->Link(older[static_cast<size_t>(i)]);
    referrer->Link(newer);
    referrer->Link(newer);
    expected.push_back(older[static_cast<size_t>(i)]);
  }
  older[0]->RemoveReference(referrer);  // a hole before the discard
  EraseOldest(expected, older[0]);
  c.DiscardNewerThan(referrerTag);
  ASSERT_EQ(referrer->GetLinks(), expected);
  for (int i = 1; i < kEach; i += 2) {
    older[static_cast<size_t>(i)]->RemoveReference(referrer);
    EraseOldest(expected, older[static_cast<size_t>(i)]);
    ASSERT_EQ(referrer->GetLinks(), expected);
  }
  c.Remove(referrer);
  EXPECT_EQ(c.GetObjectCount(), 0u);
}

// Chain a -> b -> c -> d (each references the next), d explicit.
struct Chain {
  ZYLKRNContainer c;
  TestNode* n[4];
  uint32_t tag[4];
  Chain() {
    for (int i = 0; i < 4; ++i) {
      n[i] = new TestNode;
      tag[i] = c.Add(n[i]);
    }
    for (int i = 0; i < 3; ++i) n[i]->Link(n[i + 1]);
    n[3]->SetExplicit();
  }
  int Alive() const {
    int alive = 0;
    for (uint32_t t : tag) alive += c.FindObjectFromTag(t) ? 1 : 0;
    return alive;
  }
};

TEST(KernelContainer, RemoveCascadesOnlyOnDemandAndStopsAtExplicitObjects) {
  {
    Chain ch;
    ch.c.Remove(ch.n[0], ZYLIKRNContainer::ZYLRemoveDependancies);
    EXPECT_EQ(ch.Alive(), 1);  // b and c went with a; d is explicit
    EXPECT_EQ(ch.c.FindObjectFromTag(ch.tag[3])->GetUseCount(), 0u);
  }
  {
    Chain ch;
    ch.c.Remove(ch.n[0], ZYLIKRNContainer::ZYLKeepDependancies);
    EXPECT_EQ(ch.Alive(), 3);
    EXPECT_EQ(ch.n[1]->GetUseCount(), 0u);
    EXPECT_EQ(ch.n[2]->GetUseCount(), 1u);
  }
}

TEST(KernelContainer, RemovedObjectStaysValidWhileUsed) {
  Chain ch;
  TestNode* b = ch.n[1];
  ch.c.Remove(b, ZYLIKRNContainer::ZYLRemoveDependancies);
  // b is deleted but a still uses it: it is alive, marked, and refuses work.
  EXPECT_EQ(ch.c.FindObjectFromTag(ch.tag[1]), nullptr);
  EXPECT_EQ(b->IsDeleted(), 1);
  EXPECT_EQ(b->GetUseCount(), 1u);
  EXPECT_EQ(RaisedId([&] { b->SetValue(1); }), ZYLKRNError::DeletedObject);
  EXPECT_EQ(RaisedId([&] { b->AddReference(ch.n[0]); }), ZYLKRNError::DeletedObject);
  EXPECT_EQ(ch.c.FindObjectFromTag(ch.tag[2]), nullptr);  // c lost its only use
  // Removing a frees b (the sanitizer checks nothing dangles).
  ch.c.Remove(ch.n[0]);
  EXPECT_EQ(ch.Alive(), 1);
  // Removing twice, a foreign or a null object.
  ZYLKRNContainer other;
  EXPECT_EQ(RaisedId([&] { other.Remove(ch.n[3]); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(RaisedId([&] { other.Remove(nullptr); }), ZYLKRNError::InvalidInput);
  ch.n[3]->SetRemovable(0);
  EXPECT_EQ(RaisedId([&] { ch.c.Remove(ch.n[3]); }), ZYLKRNError::NotRemovable);
  EXPECT_EQ(ch.Alive(), 1);
}

TEST(KernelContainer, RemovingStatusIsSetDuringRemoval) {
  struct Probe : TestNode {
    int* seen;
    explicit Probe(int* s) : seen(s) {}
    ~Probe() override { *seen = ZYLKRNContainer::RemovingStatus(); }
  };
  int seen = -1;
  ZYLKRNContainer c;
  auto* p = new Probe(&seen);
  c.Add(p);
  EXPECT_EQ(ZYLKRNContainer::RemovingStatus(), 0);
  c.Remove(p);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(ZYLKRNContainer::RemovingStatus(), 0);
}

// A node that counts its destruction.
struct CountedNode : TestNode {
  int* freed;
  explicit CountedNode(int* f) : freed(f) {}
  ~CountedNode() override { ++*freed; }
};

// A keeper that records the tags of the objects it is told of, read while
// they are still whole.
struct RecordingKeeper : ZYLKRNKeeper {
  std::vector<uint32_t> told;
  void KeptObjectFreed(ZYLKRNObject* object) override {
    told.push_back(object->GetPersistentTag());
    EXPECT_EQ(object->GetKeepCount(), 0u);
    EXPECT_EQ(object->Unkeep(this), 0);  // its keeps have ended
  }
};

// Keeps are not uses: removal and its cascade go on as if nothing kept the
// objects, but a removed object stays whole until its last keep goes.
TEST(KernelContainer, KeptObjectStaysWholeAfterRemoveUntilItsLastKeep) {
  int freed = 0;
  ZYLKRNContainer c;
  auto* a = new CountedNode(&freed);
  auto* b = new CountedNode(&freed);
  auto* d = new CountedNode(&freed);
  c.Add(a);
  const uint32_t tagB = c.Add(b);
  c.Add(d);
  a->Link(b);
  b->Link(d);
  RecordingKeeper keeper, stranger;
  b->Keep(&keeper);
  d->Keep(&keeper);
  d->Keep(&keeper);
  EXPECT_EQ(b->GetUseCount(), 1u);
  EXPECT_EQ(d->GetKeepCount(), 2u);
  EXPECT_EQ(RaisedId([&] { d->Keep(nullptr); }), ZYLKRNError::InvalidInput);

  c.Remove(a);  // b, then d, lose their only use
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(c.GetObjectCount(), 0u);
  EXPECT_EQ(c.FindObjectFromTag(tagB), nullptr);
  EXPECT_EQ(b->IsDeleted(), 1);
  EXPECT_EQ(b->GetPersistentTag(), tagB);
  EXPECT_EQ(d->GetUseCount(), 0u);  // b dropped its links when removed

  EXPECT_EQ(b->Unkeep(&keeper), 1);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(d->Unkeep(&stranger), 0);
  EXPECT_EQ(d->Unkeep(&keeper), 1);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(d->Unkeep(&keeper), 1);
  EXPECT_EQ(freed, 3);

  // Cleaning takes a kept unused implicit object as unused.
  auto* e = new CountedNode(&freed);
  c.Add(e);
  e->Keep(&keeper);
  EXPECT_EQ(c.CleanNewerUnused(nullptr), 1);
  EXPECT_EQ(freed, 3);
  EXPECT_EQ(e->Unkeep(&keeper), 1);
  EXPECT_EQ(freed, 4);
  EXPECT_TRUE(keeper.told.empty());
}

// Whatever frees kept objects all the same tells each keeper once, while

// A node that records each release it is asked for (tag, round), then runs
// what the test gives it.
struct ReleasingNode : CountedNode {
  std::vector<std::pair<uint32_t, int>>* calls;
  std::function<void(int)> release;
  ReleasingNode(int* f, std::vector<std::pair<uint32_t, int>>* c) : CountedNode(f), calls(c) {}
  void ReleaseBeforeFree(int round) override {
    calls->emplace_back(GetPersistentTag(), round);
    if (release) release(round);
  }
};

// Many removed objects still in use, let go neither in the order of their
// removal nor in its reverse: each is freed at its last release, once; the
// kept ones left are freed with the container's objects, their keepers told
// in the order of removal, however many were freed before them.
TEST(KernelContainer, ManyRemovedObjectsAreFreedOnceAtTheirLastRelease) {
  const struct {
    const char* name;
    void (*free)(ZYLKRNContainer&);
  } ways[] = {
      {"Clear", [](ZYLKRNContainer& c) { c.Clear(); }},
      {"DiscardNewerThan", [](ZYLKRNContainer& c) { c.DiscardNewerThan(0); }},
  };
  constexpr int kCount = 500;
  constexpr int kStride = 7;  // prime to kCount: the releases visit every node once
  const std::vector<int> keptAtEnd = {3, 100, 250, 251, 499};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    int freed = 0;
    ZYLKRNContainer c;
    std::vector<CountedNode*> nodes;
    for (int i = 0; i < kCount; ++i) {
      nodes.push_back(new CountedNode(&freed));
      c.Add(nodes.back());
      nodes.back()->KRNAddRef(1);
    }
    for (int i = kCount - 1; i >= 0; --i) c.Remove(nodes[i]);
    EXPECT_EQ(freed, 0);
    RecordingKeeper keeper;
    std::vector<uint32_t> expected;
    for (auto it = keptAtEnd.rbegin(); it != keptAtEnd.rend(); ++it) {
      nodes[*it]->Keep(&keeper);
      expected.push_back(nodes[*it]->GetPersistentTag());
    }
    int released = 0;
    for (int k = 0; k < kCount; ++k) {
      const int i = (k * kStride) % kCount;
      const bool kept = std::find(keptAtEnd.begin(), keptAtEnd.end(), i) != keptAtEnd.end();
      nodes[i]->KRNRelease(1);
      if (!kept) ++released;
      ASSERT_EQ(freed, released) << "node " << i;
    }
    way.free(c);
    EXPECT_EQ(freed, kCount);
    EXPECT_EQ(keeper.told, expected);
  }
}

// Before a container frees its objects, each live one releases what it
// holds, round by round, all still whole: one freed by an earlier one's
// release is passed over (freed once), a removed one is not asked, and an
// error raised does not stop the freeing.
TEST(KernelContainer, LiveObjectsReleaseWhatTheyHoldBeforeTheContainerFreesThem) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destruction" : "Clear");
    int freed = 0;
    std::vector<std::pair<uint32_t, int>> calls;
    auto c = std::make_unique<ZYLKRNContainer>();
    auto* owner = new ReleasingNode(&freed, &calls);
    auto* owned = new ReleasingNode(&freed, &calls);
    auto* failing = new ReleasingNode(&freed, &calls);
    auto* removed = new ReleasingNode(&freed, &calls);
    const uint32_t ownerTag = c->Add(owner);
    c->Add(owned);
    const uint32_t failingTag = c->Add(failing);
    c->Add(removed);
    owner->Link(owned);
    // The owner lets go of the implicit object it alone uses: it is
    // removed and freed at once, before its turn.
    owner->release = [owner, owned, container = c.get()](int round) {
      if (round != 0) return;
      EXPECT_EQ(container->FindObjectFromTag(owned->GetPersistentTag()), owned);
      owned->RemoveReference(owner);
    };
    failing->release = [](int) { ZYLKRNThrow(ZYLKRNError::InvalidInput, "release"); };
    RecordingKeeper keeper;
    removed->Keep(&keeper);
    c->Remove(removed);
    EXPECT_EQ(freed, 0);
    if (destroy)
      c.reset();
    else
      c->Clear();
    const std::vector<std::pair<uint32_t, int>> expected = {
        {ownerTag, 0}, {failingTag, 0}, {ownerTag, 1}, {failingTag, 1}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(freed, 4);
  }
}
// the objects are whole; the keepers forget them and nothing dangles.
TEST(KernelContainer, KeepersAreToldWhenTheContainerFreesKeptObjects) {
  const struct {
    const char* name;
    void (*free)(std::unique_ptr<ZYLKRNContainer>&);
  } ways[] = {
      {"Clear", [](std::unique_ptr<ZYLKRNContainer>& c) { c->Clear(); }},
      {"destruction", [](std::unique_ptr<ZYLKRNContainer>& c) { c.reset(); }},
      {"DiscardNewerThan", [](std::unique_ptr<ZYLKRNContainer>& c) { c->DiscardNewerThan(1); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    auto c = std::make_unique<ZYLKRNContainer>();
    auto* old = new TestNode;
    auto* live = new TestNode;
    auto* removed = new TestNode;
    c->Add(old);
    const uint32_t liveTag = c->Add(live);
    const uint32_t removedTag = c->Add(removed);
    RecordingKeeper first, second;
    live->Keep(&first);
    live->Keep(&first);
    live->Keep(&second);
    removed->Keep(&first);
    c->Remove(removed);
    way.free(c);
    EXPECT_EQ(first.told, (std::vector<uint32_t>{liveTag, removedTag}));
    EXPECT_EQ(second.told, std::vector<uint32_t>{liveTag});
  }
}

TEST(KernelObject, AnObjectDeletedOutsideAnyContainerTellsItsKeepers) {
  RecordingKeeper keeper;
  auto* lone = new TestNode;
  lone->Keep(&keeper);
  delete lone;
  EXPECT_EQ(keeper.told, std::vector<uint32_t>{0u});
}

// An older object that references a discarded newer one forgets it, so
// that its own removal later touches nothing freed.
TEST(KernelContainer, DiscardNewerThanLeavesNoLinkToWhatItFrees) {
  ZYLKRNContainer c;
  auto* older = new TestNode;
  auto* newer = new TestNode;
  const uint32_t olderTag = c.Add(older);
  c.Add(newer);
  older->Link(newer);
  c.DiscardNewerThan(olderTag);
  EXPECT_TRUE(older->GetLinks().empty());
  c.Remove(older);
  EXPECT_EQ(c.GetObjectCount(), 0u);
}

// A removed object still held that takes a reference afterwards gives it
// back when it is freed: its target lists no freed referrer.
TEST(KernelContainer, ARemovedObjectFreedGivesBackTheLinksItTookSince) {
  ZYLKRNContainer c;
  auto* target = new TestNode;
  auto* removed = new TestNode;
  c.Add(target);
  c.Add(removed);
  removed->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  c.Remove(removed);
  removed->Link(target);
  ASSERT_EQ(target->GetReferrers().size(), 1u);
  removed->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  EXPECT_TRUE(target->GetReferrers().empty());
  EXPECT_EQ(target->GetUseCount(), 0u);
  c.Remove(target);
  EXPECT_EQ(c.GetObjectCount(), 0u);
}

TEST(KernelContainer, TagsAreIncreasingAndNeverReused) {
  ZYLKRNContainer c;
  auto* a = new TestNode;
  auto* b = new TestNode;
  EXPECT_EQ(c.Add(a), 1u);
  EXPECT_EQ(c.Add(b), 2u);
  EXPECT_EQ(RaisedId([&] { c.Add(a); }), ZYLKRNError::InvalidInput);  // already in a container
  c.Remove(b);
  auto* d = new TestNode;
  EXPECT_EQ(c.Add(d), 3u);
  EXPECT_EQ(c.FindObjectFromTag(1), a);
  EXPECT_EQ(c.FindObjectFromTag(2), nullptr);
  EXPECT_EQ(c.FindObjectFromTag(0), nullptr);
  EXPECT_EQ(c.GetObjectCount(), 2u);
}

TEST(KernelObject, KeyedAttributesKeepPointerSizedWordsAndCopyBuffers) {
  TestNode n;
  TestNode target;
  // A "4-byte" address keeps all its bits.
  EXPECT_EQ(n.PutAttribute(7, &target, 4, 1), 1);
  int size = -1;
  EXPECT_EQ(n.GetAttribute(7, size), &target);
  EXPECT_EQ(size, 4);
  // Option 0 leaves an existing key alone; 1 replaces it.
  EXPECT_EQ(n.PutAttribute(7, nullptr, 4, 0), 0);
  EXPECT_EQ(n.GetAttribute(7, size), &target);
  double values[3] = {1, 2, 3};
  EXPECT_EQ(n.PutAttribute(7, values, sizeof values, 1), 1);
  values[0] = 9;  // the attribute is a copy
  auto* stored = static_cast<double*>(n.GetAttribute(7, size));
  EXPECT_EQ(size, static_cast<int>(sizeof values));
  EXPECT_EQ(stored[0], 1);
  EXPECT_EQ(stored[2], 3);
  EXPECT_EQ(RaisedId([&] { n.PutAttribute(8, nullptr, 16, 1); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(n.DeleteAttribute(7), 1);
  EXPECT_EQ(n.DeleteAttribute(7), 0);
  EXPECT_EQ(n.GetAttribute(7, size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_NE(ZYLGiveUniqueAttributeKey(), ZYLGiveUniqueAttributeKey());
}

struct PendingAttr : ZYLKRNAttribute {
  static int Id() {
    static const int id = LoadAttributeDef("TestPendingAttr", "NoAppDef", GetBaseAttributeId(), &Make);
    return id;
  }
  static ZYLKRNAttribute* Make() { return new PendingAttr; }
  PendingAttr() : ZYLKRNAttribute(Id()) {}
  int pending = 0;
};

TEST(KernelObject, AttributeObjectsAndDefinitions) {
  const int id = PendingAttr::Id();
  EXPECT_GT(id, ZYLKRNAttribute::GetBaseAttributeId());
  EXPECT_EQ(ZYLKRNAttribute::LoadAttributeDef("TestPendingAttr", "NoAppDef", 1, nullptr), id);
  EXPECT_EQ(ZYLKRNAttribute::FindAttributeDef("TestPendingAttr", "NoAppDef"), id);
  EXPECT_EQ(ZYLKRNAttribute::LoadAttributeDef("X", "Y", 9999, nullptr), 0);  // unknown base
  EXPECT_EQ(ZYLKRNAttribute::LoadAttributeDef(nullptr, "Y", 1, nullptr), 0);

  TestNode n;
  EXPECT_EQ(n.GetAttribute(id), nullptr);
  ZYLKRNAttribute* made = ZYLKRNAttribute::Create(id);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->IsAKindOf(ZYLKRNAttribute::GetBaseAttributeId()), 1);
  n.PutAttribute(made);
  EXPECT_EQ(n.GetAttribute(id), made);
  EXPECT_EQ(n.GetNextAttribute(nullptr), made);
  EXPECT_EQ(n.GetNextAttribute(made), nullptr);
  auto* second = new PendingAttr;  // same identifier: replaces the first
  n.PutAttribute(second);
  std::vector<ZYLKRNAttribute*> list;
  n.GetListAttribute(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], second);
  n.ReleaseAttribute(second);
  EXPECT_EQ(n.GetAttribute(id), nullptr);
}

// An attribute counts the objects that carry it and the callers that keep
// it; the last reference given back deletes it. Its definition gives its
// creation function and its chain of identifiers.
TEST(KernelObject, AttributeReferencesAndDefinitionChain) {
  struct Counted : PendingAttr {
    explicit Counted(int& deleted) : _deleted(deleted) {}
    ~Counted() override { ++_deleted; }
    int& _deleted;
  };
  const int id = PendingAttr::Id();
  int deleted = 0;
  auto* shared = new Counted(deleted);
  EXPECT_EQ(shared->GetAttrFunc(), &PendingAttr::Make);
  std::vector<int> chain{42};
  shared->GetListOfAttr(chain);
  EXPECT_EQ(chain, (std::vector<int>{id, ZYLKRNAttribute::GetBaseAttributeId()}));
  EXPECT_EQ(shared->GetNbAttrRef(), 0);
  EXPECT_EQ(shared->ReleaseAttrRef(), 0) << "nothing to give back";
  {
    TestNode first, second;
    first.PutAttribute(shared);
    first.PutAttribute(shared);  // already there: no second reference
    second.PutAttribute(shared);
    EXPECT_EQ(shared->GetNbAttrRef(), 2);
    EXPECT_EQ(shared->AddAttrRef(), 3);  // kept past its objects
    first.ReleaseAttribute(shared);
    EXPECT_EQ(first.GetAttribute(id), nullptr);
    EXPECT_EQ(second.GetAttribute(id), shared);
  }
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(shared->GetNbAttrRef(), 1);
  EXPECT_EQ(shared->ReleaseAttrRef(), 0);
  EXPECT_EQ(deleted, 1);

  // Replaced by another of its identifier, an attribute no one else keeps
  // goes.
  TestNode node;
  auto* replaced = new Counted(deleted);
  node.PutAttribute(replaced);
  node.PutAttribute(new PendingAttr);
  EXPECT_EQ(deleted, 2);
  ZYLKRNAttribute base(ZYLKRNAttribute::GetBaseAttributeId());
  EXPECT_EQ(base.GetAttrFunc(), nullptr);
}

TEST(KernelCountHashTable, CountsInFirstInsertionOrder) {
  int a, b, c;
  ZYLKRNCountHashTable t(12);
  const void* sequence[] = {&b, &a, &b, &c, &b, &a};
  for (const void* p : sequence) t.Insert(p);
  EXPECT_EQ(t.Insert(nullptr), 0);
  ASSERT_EQ(t.Size(), 3);
  EXPECT_EQ(t.Get(1), &b);
  EXPECT_EQ(t.GetCountAt(1), 3);
  EXPECT_EQ(t.Get(2), &a);
  EXPECT_EQ(t.GetCount(&a), 2);
  EXPECT_EQ(t.GetCount(&c), 1);
  EXPECT_EQ(t.Get(4), nullptr);
  EXPECT_EQ(t.Get(0), nullptr);
}

TEST(KernelDebug, SwitchesAndRecorders) {
  const int before = ZYLKRNDebug::CheckUpwardLinksIsOn();
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1), before);
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(before), 1);
  ZYLCX_NKRN* d = ZYLCX_NKRN::GetDebug("Boolean");
  EXPECT_EQ(ZYLCX_NKRN::GetDebug("Boolean"), d);
  EXPECT_NE(ZYLCX_NKRN::GetDebug("Other"), d);
  EXPECT_EQ(ZYLCX_NKRN::GetDebug(nullptr), nullptr);
  EXPECT_EQ(ZYLKRNIsUnderODT::GetOutput(), 0);
  int x = 0;
  EXPECT_EQ(ZYLKRNDebug::zylcxitf(&x), &x);
}

}  // namespace
