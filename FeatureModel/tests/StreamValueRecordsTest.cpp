// Attribute value records and reference records of the feature stream:
// golden bytes, round trips of every value kind, references to features of
// the container and relative paths, and damaged records.
#include "CORBAAny.h"
#include "FeatureFixture.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecTechObject.h"
#include "ZYLSpecValues.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes StreamValueRecordsWritten(ZYLSpecNewStream& ioStream) {
  const ZYLSpecStream& buffer = ioStream.GetBuffer();
  return Bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
}

// Values returned by the reader belong to the caller. Wrapping them at once in this pointer frees
// them even when an assertion leaves the test early.
struct ValueDelete {
  void operator()(ZYLSpecValRoot* iValue) const { delete iValue; }
};
using StreamValueRecordsValue = std::unique_ptr<ZYLSpecValRoot, ValueDelete>;

ZYLRawColldouble Doubles(std::initializer_list<double> iValues) {
  ZYLRawColldouble list;
  for (double d : iValues) list.Append(d);
  return list;
}

ZYLListValZYLUnicodeString Strings(std::initializer_list<const char*> iValues) {
  ZYLListValZYLUnicodeString list;
  for (const char* s : iValues) list.Append(ZYLUnicodeString(s));
  return list;
}

// Fixture with a startup feature, one instance of it, and one writer and reader shared by the
// steps of a test. A test calls StartWrite, writes its records, takes the bytes, and hands them to
// StartRead before reading. Both start calls may be repeated within a test.
class StreamRecords : public FeatureTest {
 protected:
  StreamRecords() {
    _startup = StartUp("SrPad");
    _first = _startup->Instanciate(ZYLUnicodeString("P1"));
  }
  // A writer of this container.
  void StartWrite() {
    _writer.SetContainer(_container);
    _writer.StartWrite();
  }
  // A reader of the bytes written, its object list the container's table.
  void StartRead(const Bytes& iBytes) {
    _reader.SetContainer(_container);
    // References are stored as instance numbers, and the reader looks them up in this list.
    // Without it a number in the data could not be turned back into a feature.
    _reader.SetObjectList(_container->GetInstanceList(0));
    _reader.StartRead(iBytes.data(), static_cast<uint32_t>(iBytes.size()));
  }
  // Writes one value under the name "Attr", reads it back with _first as the owning feature, and
  // checks both error codes, the name and that no byte is left. These checks do not stop the test,
  // so the result may be null and callers must test it. The role is handed out only when oRole is
  // given.
  StreamValueRecordsValue RoundTrip(const ZYLSpecValRoot& iValue, const ZYLSpecAttribute* iAttribute = nullptr,
                  ZYLUnicodeString* oRole = nullptr) {
    StartWrite();
    _writer.WriteSpecValRoot(ZYLUnicodeString("Attr"), &iValue, iAttribute);
    EXPECT_EQ(_writer.GetErrorCode(), 0);
    StartRead(StreamValueRecordsWritten(_writer));
    ZYLUnicodeString name, type, role;
    StreamValueRecordsValue back(_reader.ReadSpecValRoot(_first, name, type, role));
    EXPECT_EQ(_reader.GetErrorCode(), 0);
    EXPECT_EQ(name.Std(), "Attr");
    EXPECT_EQ(_reader.GetBuffer().GetRemaining(), 0u) << "the record is read to its end";
    if (oRole) *oRole = role;
    return back;
  }

  ZYLSpecObject* _startup = nullptr;
  ZYLSpecObject* _first = nullptr;
  ZYLSpecNewStream _writer;
  ZYLSpecNewStream _reader;
};

TEST_F(StreamRecords, AnIntegerValueRecordByteByByte) {
  ZYLSpecValInteger value(5);
  value.SetHeader(3, sp_IN, sp_PRIVATE, 0, 1, 1, 0);
  StartWrite();
  _writer.WriteSpecValRoot(ZYLUnicodeString("Width"), &value, nullptr);
  // The length byte is the number of letters plus one, so "Width" starts with 6. Small numbers are
  // written as 129 plus the number: stamp 3 gives 132 and the value 5 gives 134. The byte 0xC5
  // packs the header, and 28 after it is the kind.
  const Bytes expected{6, 'W', 'i', 'd', 't', 'h', 132, 232, 0xC5, 28, 1, 134};
  EXPECT_EQ(StreamValueRecordsWritten(_writer), expected);
  EXPECT_EQ(expected[8] & 0x0F, 0x5) << "access 0 and quality input";
}

TEST_F(StreamRecords, EveryValueKindComesBackEqual) {
  // The vector owns the values until the loop at the end of the test. Set and unset values stand
  // side by side, since an unset one must come back unset and not as zero or an empty text.
  std::vector<ZYLSpecValRoot*> values;
  values.push_back(new ZYLSpecValReal(2.5));
  values.push_back(new ZYLSpecValReal());  // unset
  values.push_back(new ZYLSpecValInteger(-70000));
  values.push_back(new ZYLSpecValString(ZYLUnicodeString("Sketch.1")));
  values.push_back(new ZYLSpecValError());
  auto* reals = new ZYLSpecValListReal();
  // Position 0 appends to a list, so this builds a list of three reals in the order given.
  for (double d : {0.0, 1.5, -1.0}) reals->SetDouble(d, 0);
  reals->SetCurrentPositionIndex(2);
  values.push_back(reals);
  auto* integers = new ZYLSpecValListInteger();
  for (int i : {1, 300, -2}) integers->SetInteger(i, 0);
  integers->SetKeepHoles(1);
  values.push_back(integers);
  auto* texts = new ZYLSpecValListStr();
  // An empty text and a repeated one are included on purpose: both must survive as members of
  // their own, keeping the list at three.
  for (const char* s : {"a", "", "a"}) texts->SetString(ZYLUnicodeString(s), 0);
  values.push_back(texts);
  auto* facets = new ZYLSpecValRealFacet();
  facets->SetDouble(4.0, 0);
  facets->SetFacetDouble(1, Doubles({1.0, 2.0}));
  facets->SetFacetString(3, Strings({"mm"}));
  values.push_back(facets);
  auto* textFacets = new ZYLSpecValStringFacet();
  textFacets->SetString(ZYLUnicodeString("b"), 0);
  textFacets->SetFacetString(2, Strings({"a", "b", "c"}));
  values.push_back(textFacets);
  values.push_back(new ZYLSpecValExternal(new ZYLSpecExternal(_SEQUENCE_octet(3, reinterpret_cast<const uint8_t*>("abc")), 2)));
  values.push_back(new ZYLSpecValListObject(1));
  values.push_back(new ZYLSpecValListStr());  // unset: 254 and nothing more
  // Headers: stamps, qualities, accesses, rights, the copy bit.
  int n = 0;
  for (ZYLSpecValRoot* v : values) {
    ++n;
    // With n running from 1 to 13, the remainders by 3 and by 2 meet in all six combinations. For
    // n = 4 the header is stamp 1004, quality 1, access 1, and then 0, 0, 1, 0 for the flags.
    v->SetHeader(1000 + n, n % 3, n % 3, n % 2, n % 2, (n + 1) % 2, n % 2);
  }
  for (ZYLSpecValRoot* v : values) {
    StreamValueRecordsValue back = RoundTrip(*v);
    ASSERT_NE(back, nullptr) << Str(v->Dump());
    // The dump compares content as text; the checks after it cover what a dump need not show, such
    // as the list type, the header and the access rights.
    EXPECT_EQ(Str(back->Dump()), Str(v->Dump()));
    EXPECT_EQ(back->GetType(), v->GetType());
    EXPECT_EQ(back->GetListType(), v->GetListType());
    EXPECT_EQ(back->TestAttributeValue(), v->TestAttributeValue()) << Str(v->Dump());
    int32_t s1, s2;
    int q1, q2, a1, a2, u1, u2;
    v->GetHeader(s1, q1, a1, u1);
    back->GetHeader(s2, q2, a2, u2);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(q1, q2);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(u1, u2);
    EXPECT_EQ(back->GetReadAccess(), v->GetReadAccess());
    EXPECT_EQ(back->GetWriteAccess(), v->GetWriteAccess());
    EXPECT_EQ(back->IsCopied(), v->IsCopied());
    EXPECT_EQ(back->HasFacets(), v->HasFacets());
    // The condition on HasFacets skips the loop for values without facets. Numbers and texts are
    // both fetched for each facet from 0 to 4, so a facet that was never set must also come back
    // empty.
    for (int f = 0; f < 5 && v->HasFacets(); ++f) {
      ZYLRawColldouble d1, d2;
      ZYLListValZYLUnicodeString t1, t2;
      v->GetFacet(f, d1, t1);
      back->GetFacet(f, d2, t2);
      EXPECT_TRUE(d1 == d2) << f;
      EXPECT_TRUE(t1 == t2) << f;
    }
    // Only list values have a current position and the setting for holes; the cast gives null for
    // the others and skips the block.
    if (auto* list = dynamic_cast<ZYLSpecValListExt*>(v)) {
      auto* backList = dynamic_cast<ZYLSpecValListExt*>(back.get());
      ASSERT_NE(backList, nullptr);
      EXPECT_EQ(backList->GetCurrentPosition(), list->GetCurrentPosition());
      EXPECT_EQ(backList->GetKeepHoles(), list->GetKeepHoles());
    }
  }
  auto* external = dynamic_cast<ZYLSpecValExternal*>(values[10]);
  ASSERT_NE(external, nullptr);
  for (ZYLSpecValRoot* v : values) delete v;
}

TEST_F(StreamRecords, AFacetOfThreeStringsIsMinusThreeInFiveBytes) {
  ZYLSpecValStringFacet value;
  value.SetString(ZYLUnicodeString("b"), 0);
  value.SetFacetString(2, Strings({"x", "y", "z"}));
  StartWrite();
  _writer.WriteSpecValRoot(ZYLUnicodeString("S"), &value, nullptr);
  const Bytes bytes = StreamValueRecordsWritten(_writer);
  // The count of three texts is written with its sign turned. -3 is 0xFFFFFFFD, which in
  // little-endian order is FD FF FF FF, and it does not take the short one-byte form, so the mark
  // 128 precedes it.
  const Bytes minusThree{128, 0xFD, 0xFF, 0xFF, 0xFF};  // -3 as a raw little-endian long
  // The raw long has the byte order of the host, so this pattern can be looked for only on a
  // little-endian one.
  if (ZYLSpecNewStream::HostIsLittleEndian()) {
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), minusThree.begin(), minusThree.end()), bytes.end());
  }
}

TEST_F(StreamRecords, ARealWithoutUnitTakesItsAttributesTypeNameAndTheRoleFollows) {
  ZYLSpecAttribute* length = _startup->AddAttribute(ZYLUnicodeString("Length"), tk_real, tk_list,
                                                     ZYLUnicodeString("LENGTH"));
  ASSERT_NE(length, nullptr);
  length->SetRole(ZYLUnicodeString("Driving"));
  // The value itself carries no unit. The attribute passed to the writer supplies both the type
  // name "LENGTH" and the role, and the reader returns them through its last two arguments without
  // being given the attribute.
  ZYLSpecValReal value(3.0);
  ZYLUnicodeString role;
  StartWrite();
  _writer.WriteSpecValRoot(ZYLUnicodeString("Length"), &value, length);
  StartRead(StreamValueRecordsWritten(_writer));
  ZYLUnicodeString name, type;
  StreamValueRecordsValue back(_reader.ReadSpecValRoot(_first, name, type, role));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(type.Std(), "LENGTH");
  EXPECT_EQ(role.Std(), "Driving");
}

TEST_F(StreamRecords, ReferencesToFeaturesOfTheContainer) {
  ASSERT_EQ(_startup->GetInstanceNumber(), 1);
  StartWrite();
  _writer.WriteRelation(_startup);
  _writer.WriteRelation(nullptr);
  _writer.WriteRelation(_first);
  // A feature is written as 129 plus its instance number, so the startup with number 1 gives 130.
  // A null reference is the single byte 254.
  EXPECT_EQ(StreamValueRecordsWritten(_writer), (Bytes{130, 254, static_cast<uint8_t>(129 + _first->GetInstanceNumber())}));
  StartRead(StreamValueRecordsWritten(_writer));
  _SEQUENCE_octet name;
  int32_t index = -1;
  EXPECT_EQ(_reader.ReadRelation(name, index), _startup);
  EXPECT_EQ(_reader.ReadRelation(name, index), nullptr);
  EXPECT_EQ(_reader.ReadRelation(name, index), _first);
  // The null read in the middle is a valid reference to nothing. A failed read also returns null,
  // so only the error code tells the two apart.
  EXPECT_EQ(_reader.GetErrorCode(), 0);
}

TEST_F(StreamRecords, ARelativePathIsWrittenAfter127AndItsPathDownFollowsTheByteOrder) {
  ZYLRawCollint* down = new ZYLRawCollint;
  // 0x01020304 is too large for the one-byte form and forces a raw long, and its four bytes all
  // differ, so any change of order is visible.
  down->Append(0x01020304);
  ZYLRawCollint* index = new ZYLRawCollint;
  index->Append(2);
  auto* relative = new ZYLSpecRelative(1, down, index);
  StartWrite();
  _writer.WriteRelation(relative);
  // Gives up the reference held by the test; the bytes are already in the writer. The two lists
  // were handed to the relative object and are not deleted here.
  relative->Release();
  const Bytes bytes = StreamValueRecordsWritten(_writer);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], ZYLSpecMarkRelative);
  // 127, steps up, count, 128 and the long of the path down, count, index.
  ASSERT_EQ(bytes, (Bytes{127, 130, 130, 128, bytes[4], bytes[5], bytes[6], bytes[7], 130, 131}));
  Bytes other = bytes;  // as a writer of the other byte order writes it
  // Only the four bytes of the long have an order, at positions 4 to 7. The other entries are
  // single bytes and read the same on both kinds of host.
  std::reverse(other.begin() + 4, other.begin() + 8);
  for (int conversion : {0, 1}) {
    StartRead(conversion ? other : bytes);
    _reader.GetBuffer().SetConversion(conversion);
    _SEQUENCE_octet name;
    int32_t docIndex = 0;
    // Unlike the features of the container above, a relative path comes back with a reference that
    // the caller must release, as done at the end of the loop.
    ZYLSpecRoot* back = _reader.ReadRelation(name, docIndex);
    ASSERT_NE(back, nullptr);
    auto* read = static_cast<ZYLSpecRelative*>(back);
    EXPECT_EQ(read->GetPath().GetNumberOfTimesUp(), 1);
    ASSERT_EQ(read->GetPath().GetPathDown()->Size(), 1);
    // Collections count from 1. With conversion set, the reversed bytes are still taken in host
    // order, so 0x01020304 is expected back as 0x04030201; the path down is not turned round.
    EXPECT_EQ((*read->GetPath().GetPathDown())[1], conversion ? 0x04030201 : 0x01020304);
    EXPECT_EQ((*read->GetPath().GetPathIndex())[1], 2);
    back->Release();
  }
}

TEST_F(StreamRecords, ObjectListsComeBackWithTheirFeatures) {
  ZYLSpecObject* second = _startup->Instanciate(ZYLUnicodeString("P2"));
  ZYLSpecValListObject list;
  list.SetSpecObject(_first, nullptr, 0);
  list.SetSpecObject(second, nullptr, 0);
  StartWrite();
  _writer.WriteListValRoot(&list);
  StartRead(StreamValueRecordsWritten(_writer));
  // The list form has no name or header in front, so the caller must say which kind of member to
  // read. The members come back as the very features of the container, not as copies, which is why
  // pointers are compared.
  StreamValueRecordsValue back(_reader.ReadListValRoot(tk_specobject, _first, nullptr, 1));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetListSize(), 2);
  EXPECT_EQ(back->GetSpecObject(1), _first);
  EXPECT_EQ(back->GetSpecObject(2), second);
}

TEST_F(StreamRecords, PropertiesOfEveryKindComeBack) {
  ZYLIProperty_var properties(_first);
  ASSERT_TRUE(properties);
  CORBAAny flag;
  // A CORBA any needs the from_boolean wrapper to hold a boolean; a bare 1 would be stored as a
  // number and test a different kind.
  flag << CORBAAny::from_boolean(1);
  CORBAAny block;
  block << _SEQUENCE_octet(3, reinterpret_cast<const uint8_t*>("xyz"));
  properties->define_property("Short", CORBAAny(static_cast<int16_t>(-3)));
  properties->define_property("Long", CORBAAny(static_cast<int32_t>(-70000)));
  // 65535 is the largest unsigned 16-bit number; read back through a signed type it would turn
  // into -1.
  properties->define_property("UShort", CORBAAny(static_cast<uint16_t>(65535)));
  properties->define_property("Double", CORBAAny(0.25));
  properties->define_property("Flag", flag);
  properties->define_property("Text", CORBAAny("plain"));
  properties->define_property("Block", block);
  CORBAAny unicode;
  unicode << ZYLUnicodeString("wide");
  // Makes sure the any really holds the Unicode kind before writing; otherwise the last check
  // would pass without ever testing it.
  ASSERT_EQ(unicode.type(), CORBAAny::tk_unicode);
  properties->define_property("Unicode", unicode);
  StartWrite();
  _writer.WriteProperties(_first);
  _writer.WriteProperties(nullptr);
  const Bytes bytes = StreamValueRecordsWritten(_writer);
  EXPECT_EQ(bytes.back(), 129) << "an object without properties: the count 0";

  ZYLSpecObject* other = _startup->Instanciate(ZYLUnicodeString("P9"));
  StartRead(bytes);
  // The properties are read into a second feature, so the comparison below cannot find the values
  // defined on _first by mistake. The second call consumes the record of the null object, whose
  // count is 0.
  ASSERT_EQ(_reader.ReadProperties(other), 1) << _reader.GetErrorCode();
  ASSERT_EQ(_reader.ReadProperties(nullptr), 1);
  EXPECT_EQ(_reader.GetBuffer().GetRemaining(), 0u);
  ZYLIProperty_var back(other);
  for (const char* name : {"Short", "Long", "UShort", "Double", "Flag", "Text", "Block"})
    EXPECT_TRUE(back->get_property_value(name) == properties->get_property_value(name)) << name;
  // A Unicode string comes back with its text, as a string.
  ZYLUnicodeString text;
  back->get_property_value("Unicode") >> text;
  EXPECT_EQ(text.Std(), "wide");
}

// Properties read are no change to undo; a property defined afterwards is.
TEST_F(StreamRecords, PropertiesReadRecordNoUndo) {
  ZYLIProperty_var properties(_first);
  ASSERT_TRUE(properties);
  properties->define_property("Text", CORBAAny("plain"));
  properties->define_property("CreationDate", CORBAAny("today"));
  StartWrite();
  _writer.WriteProperties(_first);
  const Bytes bytes = StreamValueRecordsWritten(_writer);
  // The feature is created before the transaction opens. Its creation would otherwise be recorded
  // there, and the transaction could not be empty in the next check.
  ZYLSpecObject* other = _startup->Instanciate(ZYLUnicodeString("P9"));
  const int transaction = _container->NewTransaction();
  ASSERT_TRUE(_container->IsEmptyTransaction(transaction));
  StartRead(bytes);
  ASSERT_EQ(_reader.ReadProperties(other), 1) << _reader.GetErrorCode();
  ZYLIProperty_var back(other);
  EXPECT_TRUE(back->get_property_value("CreationDate") == properties->get_property_value("CreationDate"));
  EXPECT_TRUE(_container->IsEmptyTransaction(transaction));
  // The counter-check: an ordinary definition on the same object is recorded, so the empty
  // transaction above is due to the reading and not to a container that records nothing.
  back->define_property("More", CORBAAny("later"));
  EXPECT_FALSE(_container->IsEmptyTransaction(transaction));
}

// Damaged records: an error code, nothing read past the data, nothing
// leaked.
TEST_F(StreamRecords, DamagedRecordsAreRefused) {
  struct Case {
    const char* _what;
    Bytes _bytes;
    int _code;
  };
  // Each record starts with the name "A" (length 1 plus 1, then the letter) and the stamp 0 as
  // 129, and goes wrong after that. The list count FF FF FF 7F is 2147483647 and the facet count
  // 00 00 00 40 is 1073741824 in little-endian order, both far beyond the few bytes given.
  const Case cases[] = {
      {"no information block", {2, 'A', 129, 229, 0, 0, 0, 0, 1}, ZYLSpecStreamNoTypeInfo},
      {"a kind of no table", {2, 'A', 129, 232, 0x00, 99, 1, 129}, ZYLSpecStreamUnknownKind},
      {"an object of a class of no record", {2, 'A', 129, 232, 0x00, 23, 1, 4, 'X', 'y', 'z', 129},
       ZYLSpecStreamUnknownKind},
      {"a list longer than the data", {2, 'A', 129, 232, 0x20, 28, 1, 128, 0xFF, 0xFF, 0xFF, 0x7F},
       ZYLSpecStreamBeyondData},
      {"a facet count beyond the data", {2, 'A', 129, 233, 0x00, 7, 1, 1, 232, 128, 0, 0, 0, 0x40},
       ZYLSpecStreamBeyondData},
  };
  for (const Case& c : cases) {
    // The same reader serves all cases, so each start must leave the failure of the case before it
    // behind; every case has to report its own code.
    StartRead(c._bytes);
    ZYLUnicodeString name, type, role;
    StreamValueRecordsValue back(_reader.ReadSpecValRoot(_first, name, type, role));
    EXPECT_EQ(back, nullptr) << c._what;
    EXPECT_EQ(_reader.GetErrorCode(), c._code) << c._what;
  }
  // An instance number beyond the object list.
  StartRead(Bytes{129 + 50});
  _SEQUENCE_octet name;
  int32_t index = 0;
  EXPECT_EQ(_reader.ReadRelation(name, index), nullptr);
  // Null alone would also be the answer for a valid null reference; the code shows that instance
  // 50 was refused.
  EXPECT_EQ(_reader.GetErrorCode(), ZYLSpecStreamBadInstance);
}

TEST_F(StreamRecords, EveryTruncatedPrefixOfValueRecordsIsRefused) {
  auto* facets = new ZYLSpecValRealFacet();
  facets->SetDouble(4.0, 0);
  facets->SetFacetDouble(0, Doubles({1.0, 2.0}));
  facets->SetFacetString(4, Strings({"deg"}));
  auto* texts = new ZYLSpecValListStr();
  for (const char* s : {"u", "v"}) texts->SetString(ZYLUnicodeString(s), 0);
  // From here the array owns the four values, including the two built above, and frees them at the
  // end of the test.
  StreamValueRecordsValue values[] = {StreamValueRecordsValue(new ZYLSpecValInteger(7)), StreamValueRecordsValue(facets), StreamValueRecordsValue(texts),
                    StreamValueRecordsValue(new ZYLSpecValExternal(new ZYLSpecExternal(_SEQUENCE_octet(2, reinterpret_cast<const uint8_t*>("xy")), 1)))};
  StartWrite();
  for (const StreamValueRecordsValue& v : values) _writer.WriteSpecValRoot(ZYLUnicodeString("N"), v.get(), nullptr);
  const Bytes bytes = StreamValueRecordsWritten(_writer);
  // Tries each cut from 0 bytes up to one short of the whole. The complete data is left out, since
  // it would be read without error.
  for (size_t n = 0; n < bytes.size(); ++n) {
    // The prefix gets a heap block of exactly its own size, so a memory checker notices even one
    // byte read past the end. For n = 0 one byte is allocated, but the reader is still told the
    // length 0.
    std::unique_ptr<uint8_t[]> prefix(new uint8_t[n ? n : 1]);
    std::memcpy(prefix.get(), bytes.data(), n);
    ZYLSpecNewStream reader;
    reader.StartRead(prefix.get(), static_cast<uint32_t>(n));
    int read = 0;
    // Goes on reading after a failure on purpose: later calls must not crash or clear the error.
    // Whole records before the cut may still come back, so the test only asks for fewer than four.
    for (int i = 0; i < 4; ++i) {
      ZYLUnicodeString name, type, role;
      StreamValueRecordsValue back(reader.ReadSpecValRoot(_first, name, type, role));
      if (back) ++read;
    }
    EXPECT_LT(read, 4) << n;
    EXPECT_NE(reader.GetErrorCode(), 0) << "prefix of " << n << " bytes";
  }
}

}  // namespace
