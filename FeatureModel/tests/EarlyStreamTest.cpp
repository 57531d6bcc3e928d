// Compact feature records of the feature container stream: round trip,
// relays, non-persistent blocks, upgrades, older versions, unknown classes
// and damaged records.
#include "EarlyFixture.h"
#include "FeatureFixture.h"

#include "ZYLEarlyAppInfoAttribute.h"
#include "ZYLEarlyAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyUpdateAttribute.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecNewStream.h"

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A block whose class has no factory.
class ZYLTestEarlyOrphan : public ZYLTestEarlyData {
 public:
  // Writing needs only this name, so the record is produced normally and the failure appears when
  // it is read back.
  const char* GetName() override { return "ZYLTestEarlyNoFactory"; }
};

// Writes features of the fixture's container to bytes and reads them into a second container, so
// what is read cannot be confused with the originals. The features read are kept in _read in the
// order they were written.
class EarlyStream : public FeatureTest {
 protected:
  EarlyStream() : _target(new ZYLFeatContainer) {}
  ~EarlyStream() override {
    // The handlers let go of the features before the container that holds them is released.
    _read.clear();
    _target->Release();
  }

  // Produces the instance records, an end mark, then the relations in the same feature order,
  // which Read follows step by step. An iVersion of 0 or less keeps the writer's own version.
  Bytes Write(const std::vector<ZYLEarlySpecAttr*>& iFeatures, int iVersion = -1) {
    ZYLSpecNewStream writer;
    writer.SetContainer(_container);
    writer.StartWrite();
    if (iVersion > 0) writer.SetVersion(iVersion);
    for (ZYLEarlySpecAttr* f : iFeatures) {
      writer.WriteSpecInstance(f);
      // Entry i is the offset just past record i. The vector is not cleared between calls, so
      // these indexes fit only the first Write of a test.
      _ends.push_back(writer.GetBuffer().GetLength());
    }
    writer.GetBuffer().WriteUChar(ZYLSpecEndInstances);
    for (ZYLEarlySpecAttr* f : iFeatures) writer.WriteSpecEarlyRelations(f);
    EXPECT_EQ(writer.GetErrorCode(), 0);
    const ZYLSpecStream& buffer = writer.GetBuffer();
    // The bytes are copied out because the buffer belongs to the local writer.
    return Bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
  }

  // Reads the instances and then their relations into the target
  // container; the error code of the pass.
  int Read(const Bytes& iBytes, int iTableSize, int iVersion = -1) {
    ZYLSpecNewStream reader;
    reader.SetContainer(_target);
    // The table is sized before the first record is read, so that instances can be entered under
    // their numbers; callers pass the number of features written.
    _target->SetInstanceTableSize(iTableSize);
    reader.StartRead(iBytes.data(), static_cast<uint32_t>(iBytes.size()));
    if (iVersion > 0) reader.SetVersion(iVersion);
    _read.clear();
    for (;;) {
      ZYLSpecFeatureRecord record;
      // The loop ends both at the end mark and on an error, so Failed must be asked afterwards to
      // tell the two apart.
      if (!reader.ReadSpecInstance(record)) break;
      _read.push_back(ZYLHandler<ZYLEarlySpecAttr>(dynamic_cast<ZYLEarlySpecAttr*>(record._compact.Get())));
    }
    if (reader.Failed()) return reader.GetErrorCode();
    // Relations refer to other instances, possibly later ones, so they are resolved only once
    // every instance has been read and the list is complete.
    reader.SetObjectList(_target->GetInstanceList(0));
    for (auto& f : _read) reader.ReadSpecEarlyRelations(f.Get());
    return reader.GetErrorCode();
  }

  // The creation reference is given back at once and the container keeps the feature alive. The
  // pointer returned is borrowed: callers must not release it.
  ZYLTestEarlyFeature* Make(const char* iName) {
    auto* feature = new ZYLTestEarlyFeature(ZYLUnicodeString(iName), _container);
    feature->Release();
    return feature;
  }

  ZYLFeatContainer* _target;
  std::vector<ZYLHandler<ZYLEarlySpecAttr>> _read;
  std::vector<uint32_t> _ends;
};

// Four records cover the cases: a reference with values and a link, the feature it points to, an
// instance with one overridden slot, and a bare feature whose slots exist only in the stream.
TEST_F(EarlyStream, RoundTripWithRelaysNonPersistentBlocksUpgradesAndObjectLists) {
  ZYLTestEarlyFeature* reference = Make("Ref");
  ZYLTestEarlyFeature* pointed = Make("Pointed");
  reference->SetCurrentAttribute("Values");
  reference->SetInteger(5, 1);
  ZYLRawColldouble lengths;
  lengths.Append(1.5);
  lengths.Append(2.5);
  reference->SetListDouble(lengths);
  reference->SetCurrentAttribute("Inputs");
  reference->SetSpecObject(ZYLISpecObject_var(static_cast<ZYLSpecObject*>(pointed)), 0);
  ZYLHandler<ZYLEarlySpecAttr> instance(reference->InstanciateEarly(ZYLUnicodeString("Inst"), nullptr), ZYLAdopt);
  instance->SetCurrentAttribute("Values");
  // Setting a value gives the instance its own "Values" block, while "Inputs" is left alone and so
  // remains a relay to the reference.
  instance->SetInteger(8, 2);
  ZYLHandler<ZYLTestEarlyBare> bare(new ZYLTestEarlyBare(ZYLUnicodeString("Bare"), _container), ZYLAdopt);
  bare->AddAttribute(new ZYLTestEarlyDataOld, "Old", 0, sp_NEUTRAL, 0);
  bare->AddAttribute(new ZYLTestEarlyScratch, "Scratch", 0, sp_NEUTRAL, 0);
  bare->AddAttribute(new ZYLTestEarlyData, "Marked", ZYLEarlySpecAttr::kAppInfoSlot, sp_OUT, 0);
  bare->SetCurrentAttribute("Old");
  bare->SetInteger(11, 1);
  bare->SetCurrentAttribute("Marked");
  bare->SetAppInfo(tk_integer, 1, 77);

  // The order here fixes the indexes used below in _read and _ends: 0 reference, 1 pointed, 2
  // instance, 3 bare.
  const Bytes bytes = Write({reference, pointed, instance.Get(), bare.Get()});
  // A record without own stream ends with the integer 0 (129).
  EXPECT_EQ(bytes[_ends[3] - 1], 129);

  ASSERT_EQ(Read(bytes, 4), 0);
  ASSERT_EQ(_read.size(), 4u);
  ZYLEarlySpecAttr* ref = _read[0].Get();
  ZYLEarlySpecAttr* inst = _read[2].Get();
  ZYLEarlySpecAttr* readBare = _read[3].Get();
  // Instance numbers survive the stream: the number held by the original finds the feature read.
  EXPECT_EQ(_target->RetrieveInstanceFromNumber(reference->GetInstanceNumber()), ref);
  EXPECT_EQ(Str(inst->GetName()), "Inst");
  EXPECT_EQ(inst->GetReferencePtr(), ref);
  // The relay slot came back as a relay: its values are the reference's.
  EXPECT_TRUE(inst->GetSlot(2)->IsRelay());
  inst->SetCurrentAttribute("Values");
  EXPECT_EQ(inst->GetInteger(2), 8);
  ref->SetCurrentAttribute("Values");
  EXPECT_EQ(ref->GetInteger(1), 5);
  EXPECT_EQ(ref->GetDoubleListSize(), 2);
  // Object lists with their inverse early links, one per object.
  ref->SetCurrentAttribute("Inputs");
  ZYLISpecObject_var first(ref->GetSpecObject(1), ZYLAdopt);
  EXPECT_TRUE(first == ZYLISpecObject_var(static_cast<ZYLSpecObject*>(_read[1].Get())));
  ASSERT_TRUE(_read[1]->GetInverseEarlyLinks());
  // The instance shows the same object through its relay, yet the count is 1, as a relay adds no
  // inverse link of its own.
  EXPECT_EQ(_read[1]->GetInverseEarlyLinks()->Size(), 1);
  inst->SetCurrentAttribute("Inputs");
  ZYLISpecObject_var throughRelay(inst->GetSpecObject(1), ZYLAdopt);
  EXPECT_TRUE(throughRelay == first);
  // The non-persistent slot is not there; the old block was upgraded.
  EXPECT_EQ(readBare->GetSlotCount(), 2);
  EXPECT_STREQ(readBare->GetSlot(1)->GetData()->GetName(), "ZYLTestEarlyData");
  readBare->SetCurrentAttribute("Old");
  EXPECT_EQ(readBare->GetInteger(1), 11);
  readBare->SetCurrentAttribute("Marked");
  EXPECT_EQ(readBare->GetAppInfo(tk_integer, 1), 77);
  EXPECT_EQ(readBare->GetQuality(), sp_OUT);
}

TEST_F(EarlyStream, Version6RecordGivesAnExistingSlotTheClassItsFlagsAsk) {
  ZYLTestEarlyFeature* feature = Make("Six");
  // Written with "Values" as an update slot; the class makes it plain.
  ZYLEarlyData* data = feature->GetSlot(1)->ReleaseData();
  // Slot 1 is rebuilt around the same block with other flags and quality, so the record disagrees
  // with what the class constructor makes.
  feature->SetAttribute(feature->MakeSlot(data, "Values", ZYLEarlySpecAttr::kUpdateSlot, sp_IN, 0), 1);
  data->Lock();
  const Bytes six = Write({feature}, 6);
  // The reader is told the same version as the writer; the version decides whether the record's
  // flags or the constructor's slot win.
  ASSERT_EQ(Read(six, 1, 6), 0);
  ASSERT_EQ(_read.size(), 1u);
  EXPECT_TRUE(_read[0]->GetSlot(1)->IsUpdatable());
  EXPECT_EQ(_read[0]->GetSlot(1)->GetQuality(), sp_IN);
  // Both records carry the same feature, so the second read gets a fresh container. The handlers
  // are cleared before the old one goes.
  _read.clear();
  _target->Release();
  _target = new ZYLFeatContainer;
  const Bytes eight = Write({feature});
  ASSERT_EQ(Read(eight, 1), 0);
  EXPECT_FALSE(_read[0]->GetSlot(1)->IsUpdatable()) << "versions 7 and 8 keep the slot";
}

// The failed record must neither come back as a feature nor stay registered under number 1.
TEST_F(EarlyStream, UnknownBlockClassFailsWithItsCodeAndLeavesNothing) {
  ZYLHandler<ZYLTestEarlyBare> bare(new ZYLTestEarlyBare(ZYLUnicodeString("Bare"), _container), ZYLAdopt);
  bare->AddAttribute(new ZYLTestEarlyOrphan, "Lost", 0, sp_NEUTRAL, 0);
  const Bytes bytes = Write({bare.Get()});
  EXPECT_EQ(Read(bytes, 1), ZYLSpecStreamUnknownClass);
  EXPECT_TRUE(_read.empty());
  EXPECT_EQ(_target->RetrieveInstanceFromNumber(1), nullptr);
}

TEST_F(EarlyStream, UnknownFeatureClassFailsWithItsCode) {
  ZYLTestEarlyFeature* feature = Make("Renamed");
  Bytes bytes = Write({feature});
  // The class name follows the feature's name: make it unknown.
  const std::string known = "ZYLTestEarlyFeature";
  // The feature is called "Renamed" so that the search can only hit the class name. One character
  // is replaced, giving "ZYLTXstEarlyFeature"; the length is unchanged, so the bytes that follow
  // still line up.
  auto at = std::search(bytes.begin(), bytes.end(), known.begin(), known.end());
  ASSERT_NE(at, bytes.end());
  *(at + 4) = 'X';
  EXPECT_EQ(Read(bytes, 1), ZYLSpecStreamUnknownClass);
  EXPECT_EQ(_target->RetrieveInstanceFromNumber(1), nullptr);
}

// Cuts the stream at each length from 0 up to one byte short of the first record's end. Each
// prefix must give an error and leave no half-read instance behind.
TEST_F(EarlyStream, EveryTruncatedPrefixIsRefused) {
  ZYLTestEarlyFeature* reference = Make("Ref");
  reference->SetCurrentAttribute("Values");
  reference->SetInteger(3, 2);
  reference->SetString(ZYLUnicodeString("text"), 0);
  ZYLHandler<ZYLEarlySpecAttr> instance(reference->InstanciateEarly(ZYLUnicodeString("Inst"), nullptr), ZYLAdopt);
  const Bytes bytes = Write({reference, instance.Get()});
  for (size_t length = 0; length < _ends[0]; ++length) {
    // Each length starts with an empty container, so an instance left by an earlier prefix cannot
    // influence the next check.
    _target->Release();
    _target = new ZYLFeatContainer;
    const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(length));
    EXPECT_NE(Read(prefix, 2), 0) << length;
    EXPECT_EQ(_target->RetrieveInstanceFromNumber(1), nullptr) << length;
  }
}

}  // namespace
