// Instance and relations records of features: what a reader finds of a
// written container, startup table positions, refused kinds and damaged
// records.
#include "FeatureFixture.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecNewStream.h"
#include "ZYLUuid.h"

#include <cstring>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Checks feature records one at a time, below the level of a whole container. The shared writer is
// first bound to the fixture's container, then emits the instance records, an end byte and the
// relations records; the bytes are copied out and given to a separate reader. That reader works on
// the same live container, so references in the relations resolve to the original features and can
// be compared by pointer. Relations must be read in the order of the instance records, since each
// read takes the matching one.
class StreamFeatures : public FeatureTest {
 protected:
  Bytes Written() const {
    // The cast lets this const helper call GetBuffer, which is not const; the buffer is only read.
    const ZYLSpecStream& buffer = const_cast<ZYLSpecNewStream&>(_writer).GetBuffer();
    return Bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
  }
  void StartWrite() {
    _writer.SetContainer(_container);
    _writer.StartWrite();
  }
  void StartRead(ZYLSpecNewStream& ioReader, const Bytes& iBytes) {
    ioReader.SetContainer(_container);
    // The live instance list is what turns the feature numbers in relations records back into
    // objects, so it is set before reading starts.
    ioReader.SetObjectList(_container->GetInstanceList(0));
    ioReader.StartRead(iBytes.data(), static_cast<uint32_t>(iBytes.size()));
  }
  // The instance records, 222 and the relations records of the features.
  void WriteAll(const std::vector<ZYLSpecObject*>& iFeatures) {
    for (ZYLSpecObject* f : iFeatures) _writer.WriteSpecInstance(f);
    // The end byte separates the two passes. With all instance records ahead of it, a relation can
    // name a feature that comes later in the list as well as an earlier one.
    _writer.GetBuffer().WriteUChar(ZYLSpecEndInstances);
    for (ZYLSpecObject* f : iFeatures) _writer.WriteSpecObjectRelations(f);
  }

  ZYLSpecNewStream _writer;
};

TEST_F(StreamFeatures, AContainerReadsBackAsWritten) {
  ZYLSpecObject* pad = StartUp("SfPad");
  ZYLSpecAttribute* length = pad->AddAttribute(ZYLUnicodeString("Length"), tk_real);
  ZYLSpecAttribute* sketch = pad->AddAttribute(ZYLUnicodeString("Sketch"), tk_specobject);
  ZYLSpecAttribute* names = pad->AddAttribute(ZYLUnicodeString("Names"), tk_list, tk_string);
  pad->SetDouble(length, 20.0);
  ZYLSpecObject* first = pad->Instanciate(ZYLUnicodeString("Pad.1"));
  ZYLSpecObject* second = pad->Instanciate(ZYLUnicodeString("Pad.2"));
  second->SetUserId(ZYLUnicodeString("Housing"));
  second->SetDouble(length, 7.5);
  second->SetSpecObject(sketch, first);
  // Gives the string list one entry, so a list value is among those written.
  second->SetString(names, ZYLUnicodeString("a"), 0);
  // This order fixes the indexes used below: 0 is the startup, 1 is Pad.1 and 2 is Pad.2.
  const std::vector<ZYLSpecObject*> features{pad, first, second};

  StartWrite();
  WriteAll(features);
  ASSERT_EQ(_writer.GetErrorCode(), 0);
  const Bytes bytes = Written();

  ZYLSpecNewStream reader;
  StartRead(reader, bytes);
  std::vector<ZYLSpecFeatureRecord> records(features.size());
  for (ZYLSpecFeatureRecord& r : records)
    ASSERT_EQ(reader.ReadSpecInstance(r), 1) << reader.GetErrorCode() << " at " << reader.GetBuffer().GetPosition();
  ZYLSpecFeatureRecord end;
  EXPECT_EQ(reader.ReadSpecInstance(end), 0) << "222 ends the instances";
  // ReadSpecInstance returns 0 both at the end byte and on a refused record, so only the error
  // code shows that this was a normal end.
  EXPECT_EQ(reader.GetErrorCode(), 0);
  for (size_t i = 0; i < features.size(); ++i) {
    EXPECT_EQ(Str(records[i]._name), Str(features[i]->GetName()));
    EXPECT_EQ(records[i]._instanceNumber, features[i]->GetInstanceNumber());
    EXPECT_EQ(records[i]._updateStamp, features[i]->GetUpdateStamp());
    EXPECT_EQ(records[i]._timeStamp, features[i]->GetTimeStamp());
    // Compares all 16 raw bytes of the identifier.
    EXPECT_EQ(std::memcmp(records[i]._uuid.data(), features[i]->GetUUID()->GetBytes(), 16), 0);
  }
  EXPECT_EQ(Str(records[2]._userId), "Housing");
  ZYLSpecValRoot* value = records[2].FindValue(ZYLUnicodeString("Length"));
  ASSERT_NE(value, nullptr);
  // The instance's own 7.5 must be found, not the 20.0 of its startup, which is checked on record
  // 0 below.
  EXPECT_EQ(value->GetDouble(0), 7.5);
  ASSERT_NE(records[0].FindValue(ZYLUnicodeString("Length")), nullptr);
  EXPECT_EQ(records[0].FindValue(ZYLUnicodeString("Length"))->GetDouble(0), 20.0);
  EXPECT_EQ(records[1].FindValue(ZYLUnicodeString("Length")), nullptr) << "inherited values are not written";

  std::vector<ZYLSpecRelationsRecord> relations(features.size());
  for (size_t i = 0; i < features.size(); ++i)
    ASSERT_EQ(reader.ReadSpecObjectRelations(records[i], relations[i]), 1) << reader.GetErrorCode();
  // Nothing may be left over: a record read too short would leave bytes behind even if its fields
  // looked right.
  EXPECT_EQ(reader.GetBuffer().GetRemaining(), 0u);
  EXPECT_EQ(relations[0]._startUpForm, 1);
  EXPECT_EQ(Str(relations[0]._lateType), "SfPad");
  // The first instance names its startup as an object, which also enters it in the startup table;
  // the second can then refer to it by position 1.
  EXPECT_EQ(relations[1]._startUp._object, pad);
  EXPECT_EQ(relations[2]._startUpPosition, 1) << "the second instance finds its startup in the table";
  ASSERT_EQ(relations[2]._pointing.size(), 1u);
  EXPECT_EQ(Str(relations[2]._pointing[0]._attribute), "Sketch");
  EXPECT_EQ(relations[2]._pointing[0]._object._object, first);
}

TEST_F(StreamFeatures, AStartupsRelationsStartWith4And254) {
  ZYLSpecObject* pad = StartUp("SfLone");
  StartWrite();
  _writer.WriteSpecObjectRelations(pad);
  const Bytes bytes = Written();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[1], 254);
  EXPECT_EQ(bytes[2], 254) << "no supertype";
}

TEST_F(StreamFeatures, StartupPositionsUpTo31RideInTheFlagByte) {
  std::vector<ZYLSpecObject*> instances;
  // Each instance has a startup of its own, so writing the 32 relations fills the table with 32
  // different entries.
  for (int i = 1; i <= 32; ++i)
    instances.push_back(StartUp(("SfType" + std::to_string(i)).c_str())->Instanciate());
  StartWrite();
  for (ZYLSpecObject* f : instances) _writer.WriteSpecObjectRelations(f);
  ASSERT_EQ(_writer.GetStartUpTable().size(), 32u);
  // Second instances of types 31 and 32: their startups are already in the table, so their records
  // use the position and not the full reference.
  ZYLSpecObject* again31 = instances[30]->GetStartUpPtr()->Instanciate();
  ZYLSpecObject* again32 = instances[31]->GetStartUpPtr()->Instanciate();
  // The length before the write is the offset at which the next record starts, so its first bytes
  // can be checked.
  uint32_t before = _writer.GetBuffer().GetLength();
  _writer.WriteSpecObjectRelations(again31);
  // The position is shifted left by 3 in the flag byte: 31 << 3 is 248, which still fits, while 32
  // << 3 would be 256 and does not.
  EXPECT_EQ(Written()[before], 31 << 3);
  before = _writer.GetBuffer().GetLength();
  _writer.WriteSpecObjectRelations(again32);
  const Bytes bytes = Written();
  // Position 32 leaves the flag byte at 0; a 253 follows, then the position as an integer, 129 +
  // 32 = 161.
  EXPECT_EQ(bytes[before], 0);
  EXPECT_EQ(bytes[before + 1], 253);
  EXPECT_EQ(bytes[before + 2], 129 + 32) << "32 in the integer form";
}

TEST_F(StreamFeatures, KindsWithoutARecordAreRefusedBothWays) {
  // A plain feature whose type would be the compact class, which no record
  // fits, is not made.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { StartUp("ZYLEarlySpecAttr"); }), ZYLSpecInputError::TypeMismatch);
  // Kind 3 is a compact feature record (see EarlyStreamTest): these bytes
  // are not one.
  {
    ZYLSpecNewStream reader;
    StartRead(reader, Bytes{3, 1, 129});
    ZYLSpecFeatureRecord record;
    EXPECT_EQ(reader.ReadSpecInstance(record), 0);
    // Only a nonzero code is required, since the kind itself is known and the failure comes from
    // the bytes after it.
    EXPECT_NE(reader.GetErrorCode(), 0);
  }
  // Operations and composites: a feature record follows, these bytes are
  // none.
  for (uint8_t kind : {4, 6}) {
    ZYLSpecNewStream reader;
    StartRead(reader, Bytes{kind, 1, 129});
    ZYLSpecFeatureRecord record;
    EXPECT_EQ(reader.ReadSpecInstance(record), 0) << int(kind);
    EXPECT_NE(reader.GetErrorCode(), 0) << int(kind);
  }
  // These kinds are refused on the kind byte itself, so the exact code is checked. 221 lies just
  // below the end byte 222, and 255 is the highest byte value.
  for (uint8_t kind : {8, 9, 221, 255}) {
    ZYLSpecNewStream reader;
    StartRead(reader, Bytes{kind, 1, 129});
    ZYLSpecFeatureRecord record;
    EXPECT_EQ(reader.ReadSpecInstance(record), 0) << int(kind);
    EXPECT_EQ(reader.GetErrorCode(), ZYLSpecStreamBadKind) << int(kind);
  }
  // A literal's record cut after its kind byte is a short read.
  ZYLSpecNewStream reader;
  StartRead(reader, Bytes{2, 1, 129});
  ZYLSpecFeatureRecord record;
  EXPECT_EQ(reader.ReadSpecInstance(record), 0);
  EXPECT_EQ(reader.GetErrorCode(), ZYLSpecStreamShortRead);
}

TEST_F(StreamFeatures, EveryTruncatedPrefixIsRefused) {
  ZYLSpecObject* pad = StartUp("SfCut");
  ZYLSpecAttribute* length = pad->AddAttribute(ZYLUnicodeString("Length"), tk_real);
  ZYLSpecAttribute* sketch = pad->AddAttribute(ZYLUnicodeString("Sketch"), tk_specobject);
  pad->SetDouble(length, 2.0);
  ZYLSpecObject* first = pad->Instanciate(ZYLUnicodeString("A"));
  ZYLSpecObject* second = pad->Instanciate(ZYLUnicodeString("B"));
  // Puts a reference between features into the stream, so some of the cuts fall inside a pointing
  // value.
  second->SetSpecObject(sketch, first);
  const std::vector<ZYLSpecObject*> features{pad, first, second};
  StartWrite();
  WriteAll(features);
  const Bytes bytes = Written();
  // Runs up to a stream that lacks only its last byte, so even the final byte must be missed by
  // the reader.
  for (size_t n = 0; n < bytes.size(); ++n) {
    // The block holds just the bytes of the prefix, so a memory checker can catch a read past the
    // cut, which spare vector capacity could hide. For n = 0 one byte is allocated.
    std::unique_ptr<uint8_t[]> prefix(new uint8_t[n ? n : 1]);
    std::memcpy(prefix.get(), bytes.data(), n);
    ZYLSpecNewStream reader;
    reader.SetContainer(_container);
    reader.SetObjectList(_container->GetInstanceList(0));
    reader.StartRead(prefix.get(), static_cast<uint32_t>(n));
    std::vector<ZYLSpecFeatureRecord> records(features.size());
    // Results are ignored on purpose: the code is checked once, after all the calls, so an error
    // met early has to outlast the reads that follow it.
    for (ZYLSpecFeatureRecord& r : records) reader.ReadSpecInstance(r);
    ZYLSpecFeatureRecord end;
    reader.ReadSpecInstance(end);
    for (const ZYLSpecFeatureRecord& r : records) {
      ZYLSpecRelationsRecord relations;
      reader.ReadSpecObjectRelations(r, relations);
    }
    EXPECT_NE(reader.GetErrorCode(), 0) << "prefix of " << n << " bytes";
  }
}

}  // namespace
