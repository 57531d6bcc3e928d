// The bytes of the property-set stream: golden bytes, byte order, kinds,
// and damaged or hostile streams.
#include "TestPropertySetsSupport.h"
#include "ZYLPropertySetStream.h"

#include <memory>
#include <string>

namespace {

// Writes the sets and gives the bytes.
Bytes Write(ZYLListValZYLBaseUnknown_var& sets, ZYLListValZYLUnicodeString& names) {
  ZYLPropertySetStream writer;
  EXPECT_EQ(writer.SetProperties(&sets, &names), S_OK);
  writer.SetVersion(1);
  std::unique_ptr<ZYLStreamArea> area(writer.WriteAll());
  // WriteAll gives null for lists it refuses, and an empty result stands for that. A written
  // stream holds at least its seven header bytes, so the two outcomes cannot be confused.
  if (!area) return {};
  EXPECT_EQ(writer.GetStreamArea(), area.get());
  auto* data = static_cast<uint8_t*>(area->Get());
  Bytes bytes(data, data + area->length());
  // The bytes are copied out first because the buffer is an array of its own, freed here, while
  // the unique_ptr deletes just the area object.
  delete[] data;
  return bytes;
}

struct ReadResult {
  int status = -1;
  uint16_t version = 0;
  ZYLListValZYLBaseUnknown_var sets;
  ZYLListValZYLUnicodeString names;
  // Looks the value up through the set's ZYLIProperty interface. iSet counts from 1, as the lists
  // do, and a set without that interface gives an empty value.
  CORBAAny Value(int iSet, const char* iName) const {
    ZYLIProperty_var values(sets[iSet].Get());
    return values ? values->get_property_value(iName) : CORBAAny();
  }
};

// The bytes are taken by value because the area wants a writable pointer, and the local copy lasts
// until ReadAll is done. The lists are handed over before the read so that the reader fills those
// of the result.
ReadResult Read(Bytes bytes) {
  ReadResult r;
  ZYLStreamArea area;
  area.Put(bytes.data());
  area.length(static_cast<uint32_t>(bytes.size()));
  ZYLPropertySetStream reader;
  reader.SetProperties(&r.sets, &r.names);
  reader.SetStreamArea(&area);
  r.status = reader.ReadAll();
  r.version = reader.GetVersion();
  // Names and sets are parallel lists, and this must hold for damaged streams too: a failed read
  // may not leave a name without its set.
  EXPECT_EQ(r.sets.Size(), r.names.Size());
  return r;
}

TEST_F(PropertySetsTest, GoldenBytesOfTwoSets) {
  ASSERT_EQ(ZYLPropertySetStream::ByteOrderMarker(), 1);  // the golden bytes are little-endian
  TestSet a("A");
  TestSet preview("ZYLPreview");
  a.values->define_property("n", CORBAAny(int32_t(5)));
  preview.values->define_property("ThumbnailFormat", CORBAAny(uint16_t(3)));
  ZYLListValZYLBaseUnknown_var sets;
  sets.Append(a.object);
  sets.Append(preview.object);
  ZYLListValZYLUnicodeString names;
  names.Append("A");
  names.Append("ZYLPreview");
  // Marker 01, version 01 00, set count 02 00 00 00. Set A is a two-byte length and 0x41, a
  // property count of 1, then the name n, kind 3 and the value 5 in four bytes. The preview set is
  // the length 0A 00 and ten letters with no count after them, although a property was defined on
  // it. That makes 37 bytes.
  const Bytes expected = {0x01, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x41, 0x01, 0x00, 0x00,
                          0x00, 0x01, 0x00, 0x6E, 0x03, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0A,
                          0x00, 'Z',  'Y',  'L',  'P',  'r',  'e',  'v',  'i',  'e',  'w'};
  const Bytes bytes = Write(sets, names);
  EXPECT_EQ(bytes, expected);

  const ReadResult r = Read(bytes);
  EXPECT_EQ(r.status, ZYLPropertySetStream::ReadDone);
  EXPECT_EQ(r.version, 1);
  ASSERT_EQ(r.names.Size(), 2);
  EXPECT_EQ(r.names[2], ZYLUnicodeString("ZYLPreview"));
  EXPECT_STREQ(r.sets[1]->IsA(), "A");
  EXPECT_EQ(r.Value(1, "n"), CORBAAny(int32_t(5)));
  // The preview set keeps its values in a stream of its own.
  EXPECT_EQ(ZYLIProperty_var(r.sets[2].Get())->get_number_of_properties(), 0u);
}

TEST_F(PropertySetsTest, EveryKindRoundTripsAndKindsWithoutBytesReadBackEmpty) {
  _SEQUENCE_CORBAAny deep;
  deep.Append(CORBAAny(uint32_t(9)));
  CORBAAny deepValue;
  deepValue << deep;
  _SEQUENCE_CORBAAny inner;
  inner.Append(CORBAAny("in"));
  inner.Append(deepValue);
  inner.Append(CORBAAny(ZYLUnicodeString("\xe2\x82\xac")));
  const uint8_t raw[] = {0, 255, 7};
  CORBAAny sequence, octets, boolean, emptyOctets;
  sequence << inner;
  octets << _SEQUENCE_octet(3, raw);
  boolean << CORBAAny::from_boolean(1);
  emptyOctets << _SEQUENCE_octet();
  struct Case {
    CORBAAny value;
    CORBAAny expected;
  };
  CORBAAny character, octet;
  character << CORBAAny::from_char('c');
  octet << CORBAAny::from_octet(9);
  TestSet target("PsTarget");
  const Case cases[] = {
      {CORBAAny(int16_t(-3)), CORBAAny(int16_t(-3))},
      {CORBAAny(int32_t(-100000)), CORBAAny(int32_t(-100000))},
      {CORBAAny(uint16_t(60000)), CORBAAny(uint16_t(60000))},
      {CORBAAny(uint32_t(3000000000u)), CORBAAny(uint32_t(3000000000u))},
      {CORBAAny(-0.125), CORBAAny(-0.125)},
      {boolean, boolean},
      {CORBAAny("eight bit"), CORBAAny("eight bit")},
      {sequence, sequence},
      {octets, octets},
      {emptyOctets, emptyOctets},
      {CORBAAny(ZYLUnicodeString("h\xc3\xa9")), CORBAAny(ZYLUnicodeString("h\xc3\xa9"))},
      {character, CORBAAny()},
      {octet, CORBAAny()},
      {CORBAAny(target.object), CORBAAny()},
      {CORBAAny(static_cast<CORBAAny::TCKind>(42), nullptr, 0), CORBAAny()},
      // Placeholders (a kind and no data) come back as zeros of their kind.
      {CORBAAny(CORBAAny::tk_long, nullptr, 0), CORBAAny(int32_t(0))},
  };
  TestSet set("PsAll");
  for (size_t i = 0; i < std::size(cases); ++i)
    set.values->define_property(("p" + std::to_string(i)).c_str(), cases[i].value);
  ZYLListValZYLBaseUnknown_var sets;
  sets.Append(set.object);
  ZYLListValZYLUnicodeString names;
  names.Append("PsAll");
  const Bytes bytes = Write(sets, names);
  ASSERT_FALSE(bytes.empty());

  // Kinds 8, 9 and 10 are written as the kind alone: 4 bytes after the name.
  const ReadResult r = Read(bytes);
  ASSERT_EQ(r.status, ZYLPropertySetStream::ReadDone);
  ASSERT_EQ(r.sets.Size(), 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CORBAAny got = r.Value(1, ("p" + std::to_string(i)).c_str());
    EXPECT_EQ(got, cases[i].expected) << i;
    EXPECT_EQ(got.type(), cases[i].expected.type()) << i;
  }
  // The two empty lists were filled once, not appended to.
  ReadResult again = Read(bytes);
  EXPECT_EQ(again.sets.Size(), 1);
}

TEST_F(PropertySetsTest, KindsWithoutBytesAreTheKindAlone) {
  TestSet set("PsKindAlone");
  CORBAAny character;
  character << CORBAAny::from_char('c');
  set.values->define_property("c", character);
  ZYLListValZYLBaseUnknown_var sets;
  sets.Append(set.object);
  ZYLListValZYLUnicodeString names;
  // The name in the list differs from the set's late type, PsKindAlone. The expected bytes hold S,
  // so the stream takes its set names from the list and not from the objects.
  names.Append("S");
  Bytes expected = {0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00};
  PutName(expected, "S");
  Put32(expected, 1);
  PutName(expected, "c");
  Put32(expected, 8);
  EXPECT_EQ(Write(sets, names), expected);
}

TEST_F(PropertySetsTest, BigEndianStreamIsReadWithConversion) {
  // Marker 0 says that the numbers after it have their high byte first. Version, counts, name
  // lengths, kinds and values all have to be converted on a little-endian host, while the text
  // bytes keep their order.
  Bytes b = {0x00};
  Put16(b, 7, true);
  Put32(b, 1, true);
  PutName(b, "PsBig", true);
  Put32(b, 6, true);
  PutName(b, "s", true);
  Put32(b, 2, true);
  Put16(b, 0xFFFE, true);  // -2
  PutName(b, "l", true);
  Put32(b, 3, true);
  Put32(b, 0x01020304, true);
  PutName(b, "d", true);
  Put32(b, 6, true);
  for (uint8_t byte : {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}) b.push_back(byte);  // pi
  PutName(b, "t", true);
  Put32(b, 11, true);
  Put32(b, 2, true);
  b.insert(b.end(), {'h', 'i'});
  PutName(b, "q", true);
  Put32(b, 12, true);
  // One element follows: its kind 4 and two bytes of value. It has no name, since the members of a
  // sequence are told apart by position.
  Put32(b, 1, true);
  Put32(b, 4, true);
  Put16(b, 0x1234, true);
  PutName(b, "u", true);
  Put32(b, 14, true);
  Put32(b, 2, true);
  b.insert(b.end(), {0xC3, 0xA9});

  const ReadResult r = Read(b);
  ASSERT_EQ(r.status, ZYLPropertySetStream::ReadDone);
  EXPECT_EQ(r.version, 7);
  EXPECT_EQ(r.Value(1, "s"), CORBAAny(int16_t(-2)));
  EXPECT_EQ(r.Value(1, "l"), CORBAAny(int32_t(0x01020304)));
  EXPECT_EQ(r.Value(1, "d"), CORBAAny(3.141592653589793));
  EXPECT_EQ(r.Value(1, "t"), CORBAAny("hi"));
  _SEQUENCE_CORBAAny inner;
  inner.Append(CORBAAny(uint16_t(0x1234)));
  CORBAAny sequence;
  sequence << inner;
  EXPECT_EQ(r.Value(1, "q"), sequence);
  EXPECT_EQ(r.Value(1, "u"), CORBAAny(ZYLUnicodeString("\xc3\xa9")));
}

TEST_F(PropertySetsTest, MisuseIsRefused) {
  ZYLPropertySetStream stream;
  EXPECT_EQ(stream.WriteAll(), nullptr);
  EXPECT_EQ(stream.ReadAll(), ZYLPropertySetStream::ReadNoArea);
  ZYLListValZYLBaseUnknown_var sets;
  ZYLListValZYLUnicodeString names;
  names.Append("x");
  EXPECT_EQ(stream.SetProperties(&sets, &names), E_FAIL);
  EXPECT_EQ(stream.SetProperties(nullptr, &names), E_FAIL);
  EXPECT_EQ(stream.SetProperties(&sets, nullptr), E_FAIL);

  // Reading without lists works on lists of its own.
  Bytes empty = {0x01, 0x01, 0x00, 0, 0, 0, 0};
  ZYLStreamArea area;
  area.Put(empty.data());
  area.length(7);
  stream.SetStreamArea(&area);
  EXPECT_EQ(stream.ReadAll(), ZYLPropertySetStream::ReadDone);
}

TEST_F(PropertySetsTest, WhatCannotBeReadBackIsNotWritten) {
  TestSet set("PsTooMuch");
  ZYLListValZYLBaseUnknown_var sets;
  sets.Append(set.object);
  ZYLListValZYLUnicodeString names;
  // A name's length is stored in 16 bits, so 70000 would be cut to 4464 and a reader would lose
  // its place in the stream.
  names.Append(ZYLUnicodeString(std::string(70000, 'x').c_str()));
  EXPECT_TRUE(Write(sets, names).empty());  // a name past 65,535 bytes

  names[1] = "";
  EXPECT_TRUE(Write(sets, names).empty());  // a set without a name

  names[1] = "PsTooMuch";
  CORBAAny value(int32_t(1));
  // The loop runs MaxNesting + 1 times and wraps the value in a one-element list on each turn,
  // which gives one level more than the writer accepts.
  for (int i = 0; i <= ZYLPropertySetStream::MaxNesting; ++i) {
    _SEQUENCE_CORBAAny one;
    one.Append(value);
    value << one;
  }
  set.values->define_property("deep", value);
  EXPECT_TRUE(Write(sets, names).empty());
}

// A valid stream with one plain set holding every kind that has bytes.
Bytes Sample() {
  Bytes b = {0x01, 0x01, 0x00};
  // Two sets: PsDamaged with its values, then ZYLInformations, which is a name alone. With that
  // second name at the end, a cut right after the first set still leaves a set missing, so no
  // shorter stream is valid by chance.
  Put32(b, 2);
  PutName(b, "PsDamaged");
  Put32(b, 4);
  PutName(b, "t");
  Put32(b, 11);
  Put32(b, 3);
  b.insert(b.end(), {'a', 'b', 'c'});
  PutName(b, "q");
  Put32(b, 12);
  Put32(b, 2);
  Put32(b, 6);
  for (int i = 0; i < 8; ++i) b.push_back(0);
  Put32(b, 13);
  Put32(b, 2);
  b.insert(b.end(), {9, 9});
  PutName(b, "u");
  Put32(b, 14);
  Put32(b, 1);
  b.push_back('z');
  PutName(b, "b");
  Put32(b, 7);
  b.push_back(1);
  PutName(b, "ZYLInformations");
  return b;
}

TEST_F(PropertySetsTest, EveryTruncationIsAFailureAndNeverReadsPastTheEnd) {
  const Bytes whole = Sample();
  ASSERT_EQ(Read(whole).status, ZYLPropertySetStream::ReadDone);
  for (size_t n = 0; n < whole.size(); ++n) {
    // An exact-size copy: ASan sees any read past the end.
    const ReadResult r = Read(Bytes(whole.begin(), whole.begin() + static_cast<long>(n)));
    // Marker and version take three bytes, so fewer than that is a bad header. At n = 3 the header
    // is complete and the set count is what is missing, which is bad data.
    EXPECT_EQ(r.status, n < 3 ? ZYLPropertySetStream::ReadBadHeader : ZYLPropertySetStream::ReadBadData) << n;
  }
}

TEST_F(PropertySetsTest, HostileCountsAndNamesAreRefused) {
  ZYLObject::DefType("PsNotASet", "PsOtherRoot");
  struct Case {
    const char* what;
    Bytes bytes;
  };
  auto header = [](uint32_t sets) {
    Bytes b = {0x01, 0x01, 0x00};
    Put32(b, sets);
    return b;
  };
  auto oneProperty = [&](uint32_t kind) {
    Bytes b = header(1);
    PutName(b, "PsHostile");
    Put32(b, 1);
    PutName(b, "v");
    Put32(b, kind);
    return b;
  };
  std::vector<Case> cases;
  // The stream ends right after this count. A reader that reserved memory by it would ask for
  // billions of entries before noticing that no data follows.
  cases.push_back({"set count", header(0xFFFFFFFFu)});
  Bytes b = header(1);
  PutName(b, "PsHostile");
  Put32(b, 0xFFFFFFF0u);
  cases.push_back({"property count", b});
  for (uint32_t kind : {11u, 12u, 13u, 14u}) {
    b = oneProperty(kind);
    Put32(b, 0xFFFFFFFFu);
    cases.push_back({"length of a kind", b});
  }
  b = oneProperty(12);
  // Each turn adds a list whose one element is itself a list. With the outer list and the closing
  // count of 0 this makes 1001 well-formed levels, so the depth is the sole reason to refuse the
  // stream.
  for (int i = 0; i < 1000; ++i) {
    Put32(b, 1);
    Put32(b, 12);
  }
  Put32(b, 0);
  cases.push_back({"nesting", b});
  // Both entries are complete, as a preview set is a name alone. It is the repeated name that
  // makes the stream bad.
  b = header(2);
  PutName(b, "ZYLPreview");
  PutName(b, "ZYLPreview");
  cases.push_back({"same set twice", b});
  // The length 5 is passed because a C string would end at the leading null. PutName measures with
  // strlen and would write a length of 0, so the name is put in by hand below.
  for (const std::string& bad : {std::string(), std::string("\0late", 5)}) {
    b = header(1);
    Put16(b, uint16_t(bad.size()));
    b.insert(b.end(), bad.begin(), bad.end());
    Put32(b, 0);
    cases.push_back({"empty name or null character", b});
  }
  b = header(1);
  PutName(b, "PsNotASet");
  Put32(b, 0);
  cases.push_back({"late type of another kind", b});

  for (const Case& c : cases) {
    const ReadResult r = Read(c.bytes);
    EXPECT_EQ(r.status, ZYLPropertySetStream::ReadBadData) << c.what;
    // Sets read before the damage may stay in the list, but whatever is there must still be a
    // property set.
    for (int i = 1; i <= r.sets.Size(); ++i) EXPECT_TRUE(r.sets[i]->IsAKindOf("ZYLPropertySet")) << c.what;
  }
}

}  // namespace
