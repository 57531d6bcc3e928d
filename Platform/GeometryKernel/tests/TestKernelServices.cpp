// Deletion callbacks, cleaning of newer unused objects, the check-up
// reporter and stream attributes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KernelTestSupport.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNError.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNRemovalWatch.h"
#include "ZYLKRNStreamAttribute.h"
#include "ZYLKRNVersion.h"
#include "ZYLUnicodeString.h"

namespace {

struct Registration {
  Registration() {
    ZYLKRNVersionDefinition::MakeSureInitDone();
    ZYLKRNVersionDefinition::GetCurrentDefinition()->RegisterConstructor(TestNode::Type, &TestNode::Create);
  }
};
const Registration registration;

// Records the tags of the deleted objects; may detach itself on its first
// call, or remove a further object from inside the callback.
struct Recorder : ZYLKRNDeletionCallback {
  std::vector<uint32_t> tags;
  ZYLKRNContainer* detachFrom = nullptr;
  void ObjectDeleted(ZYLKRNObject* object) override {
    EXPECT_TRUE(object->IsDeleted());
    EXPECT_NE(ZYLKRNContainer::RemovingStatus(), 0);
    tags.push_back(object->GetPersistentTag());
    if (detachFrom) detachFrom->RemoveDeletionCallback(this);
  }
};

struct ImplicitEvents {
  ImplicitEvents() { ZYLKRNDebug::ActivateImplicitEvents(); }
  ~ImplicitEvents() { ZYLKRNDebug::DesactivateImplicitEvents(); }
};

// top (explicit) -> mid (implicit) -> leaf (implicit); other (implicit,
// unused) stands alone.
struct KernelServicesChain {
  ZYLKRNContainer c;
  TestNode *leaf = new TestNode, *mid = new TestNode, *top = new TestNode, *other = new TestNode;
  KernelServicesChain() {
    c.Add(leaf);
    c.Add(mid);
    c.Add(top);
    c.Add(other);
    top->SetExplicit();
    mid->Link(leaf);
    top->Link(mid);
  }
};

TEST(DeletionCallbacks, ImplicitObjectsAreToldOnlyWhileImplicitEventsAreOn) {
  {
    KernelServicesChain ch;
    Recorder r;
    ch.c.AddDeletionCallback(&r);
    ch.c.Remove(ch.top);  // the cascade removes mid, then leaf
    EXPECT_EQ(r.tags, (std::vector<uint32_t>{3}));
  }
  {
    KernelServicesChain ch;
    Recorder r;
    ch.c.AddDeletionCallback(&r);
    ch.c.AddDeletionCallback(&r);  // kept once
    ImplicitEvents on;
    ch.c.Remove(ch.top);
    EXPECT_EQ(r.tags, (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(ch.c.RemoveDeletionCallback(&r), 1);
    EXPECT_EQ(ch.c.RemoveDeletionCallback(&r), 0);
    ch.c.Remove(ch.other);
    EXPECT_EQ(r.tags.size(), 3u);
  }
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), 0);
  ZYLKRNDebug::DesactivateImplicitEvents();  // unmatched: stays off, not below
  ZYLKRNDebug::ActivateImplicitEvents();
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), 1);
  ZYLKRNDebug::DesactivateImplicitEvents();
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), 0);
}

TEST(DeletionCallbacks, ACallbackDetachedDuringACallIsNotCalledAgain) {
  KernelServicesChain ch;
  Recorder first, second;
  first.detachFrom = &ch.c;
  ch.c.AddDeletionCallback(&first);
  ch.c.AddDeletionCallback(&second);
  ImplicitEvents on;
  ch.c.Remove(ch.top);
  EXPECT_EQ(first.tags, (std::vector<uint32_t>{3}));
  EXPECT_EQ(second.tags, (std::vector<uint32_t>{3, 2, 1}));
  EXPECT_EQ(RaisedId([&] { ch.c.AddDeletionCallback(nullptr); }), ZYLKRNError::InvalidInput);
}

// Many callbacks, most of them removed (their places closed up), one
// removed during a round and one added during it: the others are called
// in the order they were added, the added one from the next round on.
TEST(DeletionCallbacks, ManyCallbacksKeepTheirOrderThroughRemovals) {
  constexpr int kCallbacks = 200;
  struct Numbered : ZYLKRNDeletionCallback {
    std::vector<int>* calls = nullptr;
    int number = 0;
    ZYLKRNContainer* container = nullptr;
    ZYLKRNDeletionCallback* removeInCall = nullptr;
    ZYLKRNDeletionCallback* addInCall = nullptr;
    void ObjectDeleted(ZYLKRNObject*) override {
      calls->push_back(number);
      if (removeInCall) container->RemoveDeletionCallback(std::exchange(removeInCall, nullptr));
      if (addInCall) container->AddDeletionCallback(std::exchange(addInCall, nullptr));
    }
  };
  ZYLKRNContainer c;
  std::vector<int> calls;
  std::vector<Numbered> callbacks(kCallbacks + 1);
  for (int i = 0; i <= kCallbacks; ++i) {
    callbacks[i].calls = &calls;
    callbacks[i].number = i;
    callbacks[i].container = &c;
  }
  for (int i = 0; i < kCallbacks; ++i) c.AddDeletionCallback(&callbacks[i]);
  for (int i = 0; i < kCallbacks; ++i) {
    if (i % 10 != 0) {
      EXPECT_EQ(c.RemoveDeletionCallback(&callbacks[i]), 1);
    }
  }
  c.AddDeletionCallback(&callbacks[0]);  // still there: kept once
  callbacks[0].removeInCall = &callbacks[190];
  callbacks[0].addInCall = &callbacks[kCallbacks];
  auto removeOne = [&] {
    auto* node = new TestNode;
    c.Add(node);
    node->SetExplicit();
    calls.clear();
    c.Remove(node);
    return calls;
  };
  std::vector<int> expected;
  for (int i = 0; i < kCallbacks; i += 10)
    if (i != 190) expected.push_back(i);
  EXPECT_EQ(removeOne(), expected);
  expected.push_back(kCallbacks);
  EXPECT_EQ(removeOne(), expected);
  EXPECT_EQ(c.RemoveDeletionCallback(&callbacks[190]), 0);
}

// A callback that takes and drops a hold on the object it is told of does
// not free it under the removal.
TEST(DeletionCallbacks, AHoldTakenAndDroppedInTheCallbackIsHarmless) {
  struct Holder : ZYLKRNDeletionCallback {
    void ObjectDeleted(ZYLKRNObject* object) override {
      object->KRNAddRef();
      object->KRNRelease();
    }
  } holder;
  KernelServicesChain ch;
  ch.c.AddDeletionCallback(&holder);
  ImplicitEvents on;
  ch.c.Remove(ch.top);
  EXPECT_EQ(ch.c.GetObjectCount(), 1u);
}

TEST(CleanNewerUnused, RemovesOnlyNewerImplicitUnusedObjects) {
  KernelServicesChain ch;
  auto* newerUsed = new TestNode;
  auto* newerUnused = new TestNode;
  auto* newerExplicit = new TestNode;
  auto* newerKept = new TestNode;
  ch.c.Add(newerUsed);      // 5
  ch.c.Add(newerUnused);    // 6
  ch.c.Add(newerExplicit);  // 7
  ch.c.Add(newerKept);      // 8
  newerUsed->KRNAddRef();
  newerExplicit->SetExplicit();
  newerKept->SetRemovable(0);
  struct StatusProbe : ZYLKRNDeletionCallback {
    int seen = 0;
    void ObjectDeleted(ZYLKRNObject*) override { seen = ZYLKRNCleanNewerUnused(); }
  } probe;
  ch.c.AddDeletionCallback(&probe);
  ImplicitEvents on;
  EXPECT_EQ(ZYLKRNCleanNewerUnused(), 0);
  // other (4) is unused but not newer than itself.
  EXPECT_EQ(ch.other->CleanNewerUnused(0), 1);
  EXPECT_NE(probe.seen, 0);
  EXPECT_EQ(ZYLKRNCleanNewerUnused(), 0);
  EXPECT_EQ(ch.c.FindObjectFromTag(6), nullptr);
  for (uint32_t tag : {1u, 2u, 3u, 4u, 5u, 7u, 8u}) EXPECT_NE(ch.c.FindObjectFromTag(tag), nullptr) << tag;
  // The whole container: other goes, the chain under the explicit top stays.
  EXPECT_EQ(ch.c.CleanNewerUnused(nullptr), 1);
  EXPECT_EQ(ch.c.FindObjectFromTag(4), nullptr);
  newerUsed->KRNRelease();
  ZYLKRNContainer foreign;
  EXPECT_EQ(RaisedId([&] { foreign.CleanNewerUnused(ch.top); }), ZYLKRNError::InvalidInput);
}

// A node whose check-up reports one offence on itself when its value is
// negative, a warning otherwise, and checks up its targets once each.
class CheckedNode : public TestNode {
 public:
  void CheckUp(ZYLCX_CHECKUP* reporter) override {
    if (!reporter->Visit(this)) return;
    const ZYLKRNObject* related[2] = {this, nullptr};
    const int32_t ints[1] = {42};
    const ZYLUnicodeString strings[1] = {ZYLUnicodeString("-")};
    if (GetValue() < 0)
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "Node", "Negative", 2, related, 1, ints, 1, strings, 0);
    else
      reporter->Warning(this, "Node", "Zero", 0, nullptr, 0, nullptr, 0, nullptr);
    if (reporter->IsWithRespect()) reporter->Respect(this, "Node", 0, nullptr, 0, nullptr, 0, nullptr);
    for (TestNode* t : Targets()) t->CheckUp(reporter);
  }
};

TEST(CheckUp, FindingsCountsMarksAndReport) {
  ZYLKRNContainer c;
  auto* a = new CheckedNode;
  auto* b = new CheckedNode;
  c.Add(a);
  c.Add(b);
  a->Link(b);
  a->Link(b);  // reached twice, checked once
  b->SetValue(-1);
  ZYLCX_CHECKUP reporter("Test check", 1);
  EXPECT_EQ(reporter.Generate(nullptr), 0);
  EXPECT_NE(reporter.Generate(a), 0);
  ASSERT_EQ(reporter.GetFindings().size(), 4u);
  EXPECT_EQ(reporter.NumberOfErrors(), 1);
  EXPECT_EQ(reporter.NumberOfRepressiveErrors(), 1);
  const ZYLCX_CHECKUP::Finding& offence = reporter.GetFindings()[2];
  EXPECT_EQ(offence.kind, ZYLCX_CHECKUP::KindOffense);
  EXPECT_EQ(offence.object, b->GetPersistentTag());
  EXPECT_EQ(offence.related, (std::vector<uint32_t>{b->GetPersistentTag(), 0u}));
  EXPECT_EQ(offence.integers, (std::vector<int32_t>{42}));
  EXPECT_EQ(offence.strings, (std::vector<std::string>{"-"}));

  // Same reporter, marks kept: nothing more. A new reporter starts afresh.
  reporter.Generate(a);
  EXPECT_EQ(reporter.GetFindings().size(), 4u);
  ZYLCX_CHECKUP fresh("Again");
  EXPECT_NE(fresh.Generate(a), 0);
  EXPECT_EQ(fresh.GetFindings().size(), 2u);  // no respects asked

  ZYLError error(0x20001);
  fresh.PotDeVin(ZYLCX_CHECKUP::CategoryTopology, a, "Node", "Soft", 0, nullptr, 0, nullptr, 0, nullptr);
  fresh.ReportError(a, b, &error, ZYLCX_CHECKUP::CategoryCurve, 1);
  EXPECT_EQ(fresh.NumberOfErrors(), 3);
  EXPECT_EQ(fresh.NumberOfRepressiveErrors(), 2);

  std::ostringstream text;
  ZYLKRNOutput output(&text);
  output << reporter;
  EXPECT_EQ(text.str(),
            "Check-up Test check: 1 error(s), 1 repressive\n"
            "  Warning object 1 Node Zero\n"
            "  Respect object 1 Node\n"
            "  Offense [1] object 2 Node Negative #2 #0 42 \"-\"\n"
            "  Respect object 2 Node\n");
}

// A stream attribute holding one number and one reference.
class NoteAttribute : public ZYLKRNStreamAttribute {
 public:
  NoteAttribute() : ZYLKRNStreamAttribute(Id()) {}
  static int Id() {
    static const int id = LoadAttributeDef("TestNoteAttribute", "KernelTests",
                                           ZYLKRNStreamAttribute::GetStreamAttributeId(), &Create);
    return id;
  }
  static ZYLKRNAttribute* Create() { return new NoteAttribute; }
  void Stream(ZYLKRNStream& s) const override {
    s.WriteLinkedObjectsCount(1);
    s.WriteObject(other);
    s.WriteDouble(value);
  }
  void UnStream(ZYLKRNStream& s) override {
    if (s.ReadLinkedObjectsCount(count) != S_OK || s.ReadObject(other) != S_OK) return;
    s.ReadDouble(value);
  }
  ZYLKRNObject* other = nullptr;
  double value = 0;
  uint32_t count = 0;
};

// A plain attribute is not streamed.
class PlainAttribute : public ZYLKRNAttribute {
 public:
  PlainAttribute() : ZYLKRNAttribute(LoadAttributeDef("TestPlainAttribute", "KernelTests", GetBaseAttributeId(), nullptr)) {}
};

std::vector<uint8_t> SaveBytes(ZYLKRNContainer& c) {
  ZYLKRNStream out;
  c.Save(out);
  return {out.GetData(), out.GetData() + out.GetSize()};
}

TEST(StreamAttributes, RoundTripWithReferencesAndBadBlocksFail) {
  ZYLKRNContainer c;
  auto* a = new TestNode;
  auto* b = new TestNode;
  c.Add(a);
  c.Add(b);
  auto* note = new NoteAttribute;
  note->other = b;
  note->value = 2.5;
  a->PutAttribute(note);
  a->PutAttribute(new PlainAttribute);
  EXPECT_TRUE(ZYLKRNAttribute(NoteAttribute::Id()).IsAKindOf(ZYLKRNStreamAttribute::GetStreamAttributeId()));
  const std::vector<uint8_t> bytes = SaveBytes(c);

  ZYLKRNContainer back;
  ZYLKRNStream in(bytes.data(), bytes.size());
  ASSERT_EQ(RaisedId([&] { back.Load(in); }), 0u);
  std::vector<ZYLKRNAttribute*> list;
  back.FindObjectFromTag(1)->GetListAttribute(list);
  ASSERT_EQ(list.size(), 1u);
  auto* read = dynamic_cast<NoteAttribute*>(list[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->value, 2.5);
  EXPECT_EQ(read->other, back.FindObjectFromTag(2));
  back.FindObjectFromTag(2)->GetListAttribute(list);
  EXPECT_TRUE(list.empty());
  // Written again, the container gives the same bytes.
  EXPECT_EQ(SaveBytes(back), bytes);

  // Every truncation fails cleanly and leaves the container empty.
  for (size_t size = 0; size < bytes.size(); ++size) {
    ZYLKRNContainer cut;
    ZYLKRNStream part(bytes.data(), size);
    EXPECT_NE(RaisedId([&] { cut.Load(part); }), 0u) << size;
    EXPECT_EQ(cut.GetObjectCount(), 0u);
  }
  // An unknown definition name is an unknown type.
  std::vector<uint8_t> renamed = bytes;
  const std::string name = "TestNoteAttribute";
  auto at = std::search(renamed.begin(), renamed.end(), name.begin(), name.end());
  ASSERT_NE(at, renamed.end());
  *at = 'X';
  ZYLKRNContainer unknown;
  ZYLKRNStream in2(renamed.data(), renamed.size());
  EXPECT_EQ(RaisedId([&] { unknown.Load(in2); }), ZYLKRNError::UnknownType);
  EXPECT_EQ(unknown.GetObjectCount(), 0u);
}

}  // namespace

// Removal watches: each is told of its own object's removal only, once, by
// the deletion callbacks' rule on implicit objects; one unwatched by an
// earlier watcher of the same removal is not called; freeing an object
// ends its watches.
TEST(RemovalWatches, EachWatchIsToldOfItsOwnObjectOnce) {
  struct Unwatcher : ZYLKRNDeletionCallback {
    std::vector<uint32_t> tags;
    ZYLKRNContainer* container = nullptr;
    ZYLKRNObject* object = nullptr;
    ZYLKRNDeletionCallback* unwatch = nullptr;
    void ObjectDeleted(ZYLKRNObject* deleted) override {
      EXPECT_TRUE(deleted->IsDeleted());
      tags.push_back(deleted->GetPersistentTag());
      if (unwatch) {
        EXPECT_EQ(ZYLKRNUnwatchRemoval(container, object, unwatch), 1);
      }
    }
  };
  {
    KernelServicesChain ch;
    Unwatcher onTop, onOther, onMid, second;
    ZYLKRNWatchRemoval(&ch.c, ch.top, &onTop);
    ZYLKRNWatchRemoval(&ch.c, ch.top, &onTop);  // kept once
    ZYLKRNWatchRemoval(&ch.c, ch.other, &onOther);
    ZYLKRNWatchRemoval(&ch.c, ch.mid, &onMid);
    ZYLKRNWatchRemoval(&ch.c, ch.top, &second);
    onTop.container = &ch.c;
    onTop.object = ch.top;
    onTop.unwatch = &second;
    EXPECT_EQ(ZYLKRNRemovalWatchCount(&ch.c), 4u);
    ch.c.Remove(ch.top);  // mid goes too, implicit: not told
    EXPECT_EQ(onTop.tags, (std::vector<uint32_t>{3}));
    EXPECT_TRUE(second.tags.empty());
    EXPECT_TRUE(onMid.tags.empty());
    EXPECT_TRUE(onOther.tags.empty());
    EXPECT_EQ(ZYLKRNUnwatchRemoval(&ch.c, ch.top, &onTop), 0);  // the watch is over
    EXPECT_EQ(ZYLKRNUnwatchRemoval(&ch.c, ch.other, &onOther), 1);
    EXPECT_EQ(ZYLKRNUnwatchRemoval(&ch.c, ch.other, &onOther), 0);
    EXPECT_EQ(RaisedId([&] { ZYLKRNWatchRemoval(&ch.c, ch.other, nullptr); }), ZYLKRNError::InvalidInput);
  }
  {
    KernelServicesChain ch;
    Unwatcher watcher;
    ZYLKRNWatchRemoval(&ch.c, ch.other, &watcher);
    ch.c.Clear();  // freed, never removed: the watch ends untold
    EXPECT_EQ(ZYLKRNRemovalWatchCount(&ch.c), 0u);
    EXPECT_TRUE(watcher.tags.empty());
  }
}
