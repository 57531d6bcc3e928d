// Octet arrays: construction, copies and their marshalled record.
#include "ZYLMarshal.h"
#include "ZYLOctetArray.h"
#include "ZYLPropertyMarshalling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests check that an octet array owns a copy of its bytes and survives a trip through a
// marshalling archive. Two helpers carry the archive work: WriteReferences turns objects into a
// buffer, and ReadArrays turns a buffer back into objects that the caller must release. The round
// trip, back reference, truncation and huge count tests all go through this pair, the last two
// after damaging the buffer in between. Because the source array is released before reading, what
// comes back can only stem from the buffer.
const unsigned char kBytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::vector<unsigned char> BytesOf(const ZYLOctetArray& iArray) {
  // An empty array has a null tab, and this returns before any pointer arithmetic on it.
  if (!iArray.GetTab()) return {};
  return {iArray.GetTab(), iArray.GetTab() + iArray.GetTabSize()};
}

// Writes the references to the given objects into a new archive buffer.
std::string WriteReferences(std::initializer_list<ZYLBaseUnknown*> iObjects) {
  ZYLMarshal archive(3);
  ZYLMarshalHandle handle = archive.OpenArchiving();
  for (ZYLBaseUnknown* object : iObjects) EXPECT_EQ(ZYLMarshalReference(object, handle), 1);
  // The length is asked for first because the flush fills a buffer the caller has sized; both
  // happen before the archive is closed.
  std::string buffer(static_cast<size_t>(archive.FlushBufferLength()), '\0');
  EXPECT_EQ(archive.FlushMarshalBuffer(buffer.data(), static_cast<int32_t>(buffer.size())), S_OK);
  EXPECT_EQ(archive.CloseArchiving(), S_OK);
  return buffer;
}

// Reads iCount references of octet arrays back; null entries for failures.
std::vector<ZYLOctetArray*> ReadArrays(const std::string& iBuffer, int iCount, HRESULT* oLast = nullptr) {
  ZYLMarshal archive(4);
  ZYLMarshalHandle handle = archive.OpenMemoryBuffer(iBuffer.data(), static_cast<int32_t>(iBuffer.size()));
  std::vector<ZYLOctetArray*> arrays;
  HRESULT status = S_OK;
  for (int i = 0; i < iCount; ++i) {
    // Reset on each turn, so a failed read leaves null in the list and not the pointer of the turn
    // before.
    ZYLOctetArray* array = nullptr;
    status = ZYLUnmarshalPropertyReference(handle, "ZYLStorageProperty", array);
    arrays.push_back(array);
  }
  // This is the status of the last read, not a summary: with iCount above 1 an earlier failure
  // shows only as a null entry.
  if (oLast) *oLast = status;
  archive.CloseArchiving();
  return arrays;
}

TEST(OctetArray, ConstructionCopiesOrStaysEmpty) {
  struct Case {
    const unsigned char* _bytes;
    int _size;
    int _expected;
  };
  // Bytes without a positive size and a size without bytes both give an empty array: {kBytes, -4}
  // and {nullptr, 5} end at size 0 with a null tab.
  const Case cases[] = {{nullptr, 0, 0}, {kBytes, 0, 0}, {kBytes, -4, 0}, {nullptr, 5, 0}, {kBytes, 3, 3}, {kBytes, 16, 16}};
  for (const Case& c : cases) {
    ZYLOctetArray array(c._bytes, c._size);
    EXPECT_EQ(array.GetTabSize(), c._expected) << c._size;
    EXPECT_EQ(array.GetSequence().length(), static_cast<uint32_t>(c._expected));
    if (c._expected == 0) {
      EXPECT_EQ(array.GetTab(), nullptr);
    } else {
      EXPECT_NE(array.GetTab(), c._bytes);  // a copy, not the caller's bytes
      EXPECT_EQ(BytesOf(array), std::vector<unsigned char>(kBytes, kBytes + c._expected));
    }
  }
}

TEST(OctetArray, SequenceCopyAndAssignment) {
  const _SEQUENCE_octet sequence(16, kBytes);
  ZYLOctetArray fromSequence(sequence);
  ASSERT_EQ(fromSequence.GetTabSize(), 16);
  _SEQUENCE_octet back = fromSequence.GetSequence();
  EXPECT_TRUE(back == sequence);
  // GetSequence hands out a copy, so changing the sequence cannot reach the bytes of the array.
  EXPECT_NE(back.buffer(), fromSequence.GetTab());

  ZYLOctetArray copy(fromSequence);
  EXPECT_EQ(BytesOf(copy), BytesOf(fromSequence));
  EXPECT_NE(copy.GetTab(), fromSequence.GetTab());

  // The target starts with 3 bytes and receives 16, so assignment has to replace its storage and
  // not just overwrite it.
  ZYLOctetArray target(kBytes, 3);
  target = fromSequence;
  EXPECT_EQ(BytesOf(target), BytesOf(fromSequence));
  // Assigning an empty array must drop the 16 bytes and bring the null tab back, the same state as
  // a fresh empty array.
  target = ZYLOctetArray();
  EXPECT_EQ(target.GetTabSize(), 0);
  EXPECT_EQ(target.GetTab(), nullptr);
}

TEST(OctetArray, MarshalRoundTrip) {
  // Size 0 is included because an empty array must come back as an object with no bytes, not as a
  // null reference.
  for (int size : {3, 0, 16}) {
    auto* array = new ZYLOctetArray(kBytes, size);
    const std::string buffer = WriteReferences({array});
    array->Release();
    std::vector<ZYLOctetArray*> read = ReadArrays(buffer, 1);
    ASSERT_NE(read[0], nullptr) << size;
    EXPECT_EQ(BytesOf(*read[0]), std::vector<unsigned char>(kBytes, kBytes + size));
    read[0]->Release();
  }
}

TEST(OctetArray, SecondReferenceIsABackReference) {
  auto* array = new ZYLOctetArray(kBytes, 16);
  const std::string once = WriteReferences({array});
  const std::string twice = WriteReferences({array, array});
  array->Release();
  // The second reference is far shorter than a second record of 16 bytes.
  EXPECT_LT(twice.size() - once.size(), 16u * ZYLMarshal::ByteItemSize);
  std::vector<ZYLOctetArray*> read = ReadArrays(twice, 2);
  ASSERT_NE(read[0], nullptr);
  // Both reads give one object, but each hands out its own reference, hence one Release per entry
  // below.
  EXPECT_EQ(read[0], read[1]);
  for (ZYLOctetArray* a : read) a->Release();
}

TEST(OctetArray, TruncatedRecordsFailCleanly) {
  auto* array = new ZYLOctetArray(kBytes, 16);
  const std::string buffer = WriteReferences({array});
  array->Release();
  // Cuts the record at each length from 0 to one byte short of complete, so the end falls inside
  // every item once.
  for (size_t length = 0; length < buffer.size(); ++length) {
    HRESULT status = S_OK;
    std::vector<ZYLOctetArray*> read = ReadArrays(buffer.substr(0, length), 1, &status);
    EXPECT_EQ(read[0], nullptr) << length;
    EXPECT_EQ(status, E_FAIL) << length;
  }
}

TEST(OctetArray, HugeCountIsRefused) {
  // A record whose byte count claims far more than the archive holds.
  auto* array = new ZYLOctetArray(kBytes, 1);
  std::string buffer = WriteReferences({array});
  array->Release();
  // The count is the int item (tag 'i' then 4 bytes) right before the byte.
  const size_t count = buffer.size() - 5 /*end*/ - 2 /*byte*/ - 4;
  ASSERT_EQ(buffer[count - 1], 'i');
  // With the low byte first, the count goes from 1 to 0x7F000001. It is still positive as a signed
  // int, so a test for negative counts would not catch it; it has to be compared with what the
  // archive holds.
  buffer[count + 3] = 0x7f;
  HRESULT status = S_OK;
  std::vector<ZYLOctetArray*> read = ReadArrays(buffer, 1, &status);
  EXPECT_EQ(read[0], nullptr);
  EXPECT_EQ(status, E_FAIL);
}

}  // namespace
