/*
 * Checks that a container of linked nodes survives being saved to bytes and loaded back, and that
 * a refused load leaves no objects behind. Save turns a container into bytes, the tests cut or
 * alter a copy of them, and LoadId loads the result and gives the id of the raised error, 0 when
 * the load went through. Node types must have a registered constructor before a load, which a
 * static object sees to. The last two tests drive the reference part of a record by hand and swap
 * in routines for an older version.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KernelTestSupport.h"
#include "ZYLKRNError.h"
#include "ZYLKRNVersion.h"

namespace {

// A node that reads more than its record holds.
class GreedyNode : public TestNode {
 public:
  static constexpr int32_t Type = 9002;
  int32_t GetType() const override { return Type; }
  // Writes 12 bytes, a count of 4 and a double of 8, while UnStream asks for 20, so its second
  // double lies wholly outside the record.
  void Stream(ZYLKRNStream& s) const override {
    s.WriteLinkedObjectsCount(0);
    s.WriteDouble(1.5);
  }
  void UnStream(ZYLKRNStream& s) override {
    uint32_t n = 0;
    s.ReadLinkedObjectsCount(n);
    s.ReadDouble(first);
    // The failed result is only stored, so the BadStream the test expects has to come from the
    // load noticing the failed read by itself.
    readPastEnd = s.ReadDouble(second);
    remaining = s.GetRemainingSize();
  }
  static ZYLKRNObject* Create() { return new GreedyNode; }
  double first = 0, second = -1;
  HRESULT readPastEnd = S_OK;
  size_t remaining = 99;
};

// Registers both node types with the current version, so that Load can create them from the type
// number in a record. The instance at namespace scope does it during static initialization, ahead
// of the test bodies.
struct KernelStreamRegistration {
  KernelStreamRegistration() {
    // The order of static initialization across source files is not fixed, so the definitions are
    // set up explicitly before the current one is fetched.
    ZYLKRNVersionDefinition::MakeSureInitDone();
    ZYLKRNVersionDefinition* current = ZYLKRNVersionDefinition::GetCurrentDefinition();
    current->RegisterConstructor(TestNode::Type, &TestNode::Create);
    current->RegisterConstructor(GreedyNode::Type, &GreedyNode::Create);
  }
};
const KernelStreamRegistration kernelStreamRegistration;

// Copies the bytes so that they outlive the stream. With two pointers the braces pick the
// iterator-range constructor, not a list of two bytes.
std::vector<uint8_t> Bytes(const ZYLKRNStream& s) { return {s.GetData(), s.GetData() + s.GetSize()}; }

std::vector<uint8_t> Save(ZYLKRNContainer& c) {
  ZYLKRNStream out;
  c.Save(out);
  return Bytes(out);
}

uint32_t LoadId(const std::vector<uint8_t>& bytes, ZYLKRNContainer& into) {
  ZYLKRNStream in(bytes.data(), bytes.size());
  return RaisedId([&] { into.Load(in); });
}

// a -> c (stored after a), b -> (null, a), c explicit and frozen.
struct Sample {
  ZYLKRNContainer c;
  TestNode *a = new TestNode, *b = new TestNode, *d = new TestNode;
  Sample() {
    // The order of adding sets the tags the tests look up: a is 1, b is 2 and d is 3.
    c.Add(a);
    c.Add(b);
    c.Add(d);
    a->Link(d);
    // The null link takes a place of its own, so b must come back with two targets and a as the
    // second.
    b->Link(nullptr);
    b->Link(a);
    a->SetValue(1.25);
    b->SetValue(-2);
    d->SetValue(3);
    d->SetExplicit();
    d->SetFrozen(1);
    b->SetTouched(1);
  }
};

TEST(KernelStream, ContainerRoundTripKeepsTagsReferencesAndStates) {
  Sample s;
  const std::vector<uint8_t> bytes = Save(s.c);
  EXPECT_EQ(s.a->GetCheckMark(), 0);  // the traversal mark is cleared again

  ZYLKRNContainer back;
  ASSERT_EQ(LoadId(bytes, back), 0u);
  ASSERT_EQ(back.GetObjectCount(), 3u);
  auto* a = dynamic_cast<TestNode*>(back.FindObjectFromTag(1));
  auto* b = dynamic_cast<TestNode*>(back.FindObjectFromTag(2));
  auto* d = dynamic_cast<TestNode*>(back.FindObjectFromTag(3));
  ASSERT_TRUE(a && b && d);
  EXPECT_EQ(a->GetValue(), 1.25);
  EXPECT_EQ(b->GetValue(), -2);
  ASSERT_EQ(a->Targets().size(), 1u);
  EXPECT_EQ(a->Targets()[0], d);  // a reference to an object stored later
  ASSERT_EQ(b->Targets().size(), 2u);
  EXPECT_EQ(b->Targets()[0], nullptr);
  EXPECT_EQ(b->Targets()[1], a);
  // One use each: b links to a, and a links to d. A reference counted twice or missed during the
  // load would show here.
  EXPECT_EQ(a->GetUseCount(), 1u);
  EXPECT_EQ(d->GetUseCount(), 1u);
  EXPECT_EQ(d->IsExplicit(), 1);
  EXPECT_EQ(d->IsFrozen(), 1);
  EXPECT_EQ(b->IsTouched(), 1);
  EXPECT_EQ(a->IsRead(), 0);
  // The tag counter must come back as saved; restarting it would hand out tags that loaded objects
  // already hold.
  EXPECT_EQ(back.GetNextTag(), s.c.GetNextTag());
  // Writing the loaded container again gives the same bytes.
  EXPECT_EQ(Save(back), bytes);
  // A container that is not empty does not load.
  EXPECT_EQ(LoadId(bytes, back), ZYLKRNError::InvalidInput);
  EXPECT_EQ(back.GetObjectCount(), 3u);
}

TEST(KernelStream, EveryTruncationFailsCleanly) {
  Sample s;
  const std::vector<uint8_t> bytes = Save(s.c);
  // Lengths run from 0, the empty stream, to one byte short of the whole.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);
    ZYLKRNContainer back;
    EXPECT_NE(LoadId(cut, back), 0u) << "length " << n;
    EXPECT_EQ(back.GetObjectCount(), 0u);
  }
}

TEST(KernelStream, CorruptedBytesNeverCrash) {
  Sample s;
  const std::vector<uint8_t> bytes = Save(s.c);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The masks flip the lowest bit, the highest bit and all eight bits of the byte.
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> bad = bytes;
      bad[i] ^= flip;
      ZYLKRNContainer back;
      const uint32_t id = LoadId(bad, back);
      // Some changes may still load, such as a flipped bit in a stored double, so only a refused
      // load is checked for being empty.
      if (id != 0) {
        EXPECT_EQ(back.GetObjectCount(), 0u);
      }
    }
  }
}

struct CorruptCase {
  const char* what;
  size_t offset;  // from the start of the stream
  uint32_t value;
  uint32_t expected;
};

TEST(KernelStream, MalformedFieldsAreRefused) {
  // One node with one reference to itself: header 16, record header 16,
  // then count (4), tag (4), value (8).
  ZYLKRNContainer c;
  auto* n = new TestNode;
  c.Add(n);
  // The link to itself needs no second node and puts a tag, 1, at offset 36.
  n->Link(n);
  const std::vector<uint8_t> bytes = Save(c);
  ASSERT_EQ(bytes.size(), 48u);
  // Each row spoils one field and leaves the rest valid. The true record length is 16, the bytes
  // from 32 to 48, so 17 is one too many. Three references would fill the 12 bytes after the count
  // and leave none for the value.
  const CorruptCase cases[] = {
      {"magic", 0, 0x12345678, ZYLKRNError::BadStream},
      {"version", 4, 9, ZYLKRNError::BadStream},
      {"huge object count", 12, 0x7FFFFFFF, ZYLKRNError::BadStream},
      {"unknown type", 16, 4242, ZYLKRNError::UnknownType},
      {"tag 0", 20, 0, ZYLKRNError::BadStream},
      {"tag past next tag", 20, 77, ZYLKRNError::BadStream},
      {"record longer than data", 28, 17, ZYLKRNError::BadStream},
      {"reference count beyond record", 32, 3, ZYLKRNError::BadStream},
      {"reference to no object", 36, 5, ZYLKRNError::BadStream},
  };
  for (const CorruptCase& k : cases) {
    std::vector<uint8_t> bad = bytes;
    // Writes the value lowest byte first: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) bad[k.offset + i] = static_cast<uint8_t>(k.value >> (8 * i));
    ZYLKRNContainer back;
    EXPECT_EQ(LoadId(bad, back), k.expected) << k.what;
    EXPECT_EQ(back.GetObjectCount(), 0u) << k.what;
  }
}

TEST(KernelStream, ReaderStopsAtTheEndOfItsRecord) {
  // The greedy node is followed by a plain node: its extra read must fail
  // instead of taking the next record's bytes.
  ZYLKRNContainer c;
  c.Add(new GreedyNode);
  auto* next = new TestNode;
  c.Add(next);
  next->SetValue(7);
  const std::vector<uint8_t> bytes = Save(c);
  ZYLKRNStream in(bytes.data(), bytes.size());
  ZYLKRNContainer back;
  EXPECT_EQ(RaisedId([&] { back.Load(in); }), ZYLKRNError::BadStream);
  EXPECT_EQ(back.GetObjectCount(), 0u);
}

TEST(KernelStream, ReferencePartSkipsAndRewinds) {
  ZYLKRNContainer c;
  auto* a = new TestNode;
  auto* b = new TestNode;
  c.Add(a);
  c.Add(b);
  ZYLKRNStream w;
  w.SetContainer(&c);
  w.WriteLinkedObjectsCount(3);
  w.WriteObject(a);
  w.WriteObject(static_cast<const ZYLKRNObject*>(nullptr));
  w.WriteObject(b);
  w.WriteLong(11);

  ZYLKRNStream r(w.GetData(), w.GetSize());
  r.SetContainer(&c);
  // No header was written, so the whole buffer is declared to be one record from offset 0.
  ASSERT_EQ(r.BeginRecord(0, r.GetSize()), S_OK);
  uint32_t count = 0;
  ASSERT_EQ(r.ReadLinkedObjectsCount(count), S_OK);
  EXPECT_EQ(count, 3u);
  ZYLKRNObject* first = nullptr;
  ASSERT_EQ(r.ReadObject(first), S_OK);
  EXPECT_EQ(first, a);
  // One of three references has been read; skipping passes null and b, which puts the reader on
  // the long 11.
  EXPECT_EQ(r.SkipRemainingLinkedObjectsToRead(), S_OK);
  int32_t data = 0;
  ASSERT_EQ(r.ReadLong(data), S_OK);
  EXPECT_EQ(data, 11);
  EXPECT_EQ(r.GetRemainingSize(), 0u);
  ZYLKRNObject* extra = nullptr;
  EXPECT_EQ(r.ReadObject(extra), E_FAIL);  // no reference left in the count
  EXPECT_TRUE(r.IsCorrupted());

  // Rewinding must also undo the effect of the failed read, as the list read next has to give all
  // three references.
  ASSERT_EQ(r.ResetToObjectUnstreaming(), S_OK);
  std::vector<ZYLKRNObject*> all;
  ASSERT_EQ(r.ReadListOfLinkedObjects(all), S_OK);
  EXPECT_EQ(all, (std::vector<ZYLKRNObject*>{a, nullptr, b}));
}

// Old-version routines: written and read through what V2R3 registers.
int gOldWrites = 0;
int gOldReads = 0;
// Stores the value as a 16-bit integer, which drops the fraction: 12 stays 12, but 0.5 would
// become 0.
void OldStream(ZYLKRNObject& o, ZYLKRNStream& s) {
  ++gOldWrites;
  s.WriteLinkedObjectsCount(0);
  s.WriteShort(static_cast<int16_t>(static_cast<TestNode&>(o).GetValue()));
}
// Must mirror OldStream read for write: the count first, even though it is 0, then the short.
void OldUnStream(ZYLKRNObject& o, ZYLKRNStream& s) {
  ++gOldReads;
  uint32_t n = 0;
  s.ReadLinkedObjectsCount(n);
  int16_t v = 0;
  s.ReadShort(v);
  static_cast<TestNode&>(o).SetValue(v);
}

TEST(KernelStream, VersionRoutinesServeTheirVersion) {
  constexpr int32_t OldType = 9003;
  // Deriving from TestNode keeps the casts in OldStream and OldUnStream valid; the type number is
  // what selects the routines.
  struct OldNode : TestNode {
    int32_t GetType() const override { return OldType; }
  };
  ZYLKRNVersionDefinition* v2r3 = ZYLKRNVersionV2R3::GetDefinition();
  ASSERT_NE(v2r3, nullptr);
  EXPECT_EQ(v2r3->GetVersionLevel(), 0);
  EXPECT_EQ(ZYLKRNVersionDefinition::GetCurrentDefinition()->GetVersionLevel(), 1);
  EXPECT_STREQ(v2r3->GetName(), "V2R3");
  EXPECT_EQ(ZYLKRNVersionDefinition::GetDefinition(5), nullptr);
  v2r3->RegisterConstructor(OldType, [] { return static_cast<ZYLKRNObject*>(new OldNode); });
  v2r3->RegisterStreaming(OldType, &OldStream);
  v2r3->RegisterUnstreaming(OldType, &OldUnStream);
  // A constructor registered with V2R3 must not show up in the current version.
  EXPECT_EQ(ZYLKRNVersionDefinition::GetCurrentDefinition()->GetConstructor(OldType), nullptr);

  ZYLKRNContainer c;
  c.SetVersion(v2r3);
  auto* o = new OldNode;
  c.Add(o);
  o->SetValue(12);
  auto* plain = new TestNode;  // no V2R3 routine: its own Stream serves
  c.Add(plain);
  plain->SetValue(0.5);
  const std::vector<uint8_t> bytes = Save(c);
  EXPECT_EQ(gOldWrites, 1);

  // No version is set here: the container must take V2R3 from the stream.
  ZYLKRNContainer back;
  ASSERT_EQ(LoadId(bytes, back), 0u);
  EXPECT_EQ(gOldReads, 1);
  EXPECT_EQ(back.GetVersion(), v2r3);
  EXPECT_EQ(static_cast<TestNode*>(back.FindObjectFromTag(1))->GetValue(), 12);
  // Getting 0.5 back shows that the plain node did not pass through the short of OldStream.
  EXPECT_EQ(static_cast<TestNode*>(back.FindObjectFromTag(2))->GetValue(), 0.5);
}

}  // namespace
