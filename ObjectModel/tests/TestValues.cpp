// Tagged values, the UUID table and the stream definition buffer.
#include "CORBAAny.h"
#include "ZYLEventSubscriber.h"
#include "ZYLStreamDefinition.h"
#include "ZYLUuid.h"
#include "ZYLUuidTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(CORBAAnyValues, ExtractionsAnswerOnlyForTheirOwnKind) {
  CORBAAny us(static_cast<uint16_t>(7));
  int16_t s = 0;
  uint16_t u = 0;
  // A result of 0 does not mean the output is untouched: the value 7 is still written to the
  // signed variable, and only the return value tells that the kinds differ.
  EXPECT_EQ(us >> s, 0);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(us >> u, 1);
  EXPECT_EQ(u, 7);

  CORBAAny minusOne(static_cast<int32_t>(-1));
  uint32_t ul = 0;
  // The same holds here: the bits of -1 read as unsigned give 4294967295 (2^32 - 1).
  EXPECT_EQ(minusOne >> ul, 0);
  EXPECT_EQ(ul, 4294967295u);
  double d = 2.5;
  // An integer is not converted to a double, so this output does keep its old value.
  EXPECT_EQ(minusOne >> d, 0);
  EXPECT_EQ(d, 2.5);

  CORBAAny text(ZYLUnicodeString("caf\xc3\xa9"));
  char* copy = nullptr;
  ASSERT_EQ(text >> copy, 1);
  EXPECT_STREQ(copy, "caf\xc3\xa9");
  // This copy is released with free, unlike the text from ZYLStreamDefinition::ReadString, which
  // takes delete[].
  std::free(copy);
}

TEST(CORBAAnyValues, EqualityComparesTheData) {
  struct Case {
    CORBAAny _a;
    CORBAAny _b;
    bool _equal;
  };
  _SEQUENCE_octet bytes1(3, reinterpret_cast<const uint8_t*>("abc"));
  _SEQUENCE_octet bytes2(3, reinterpret_cast<const uint8_t*>("abd"));
  CORBAAny b1, b2, c1, c2, o1, o2, s1, s2, e1, e2;
  b1 << CORBAAny::from_boolean(1);
  b2 << CORBAAny::from_boolean(0);
  c1 << CORBAAny::from_char('a');
  c2 << CORBAAny::from_char('b');
  o1 << CORBAAny::from_octet(1);
  o2 << CORBAAny::from_octet(1);
  s1 << bytes1;
  s2 << bytes2;
  e1 << _SEQUENCE_CORBAAny();
  e2 << _SEQUENCE_CORBAAny();
  // Equality needs the same kind as well as the same data: signed 5 differs from unsigned 5, and
  // "abc" as plain text differs from "abc" as Unicode text. Two empty sequences are equal, and so
  // are two values without content.
  const Case cases[] = {
      {CORBAAny("abc"), CORBAAny("abd"), false},
      {CORBAAny("abc"), CORBAAny(ZYLUnicodeString("abc")), false},
      {CORBAAny(static_cast<int32_t>(5)), CORBAAny(static_cast<int32_t>(5)), true},
      {CORBAAny(static_cast<int32_t>(5)), CORBAAny(static_cast<uint32_t>(5)), false},
      {b1, b2, false},
      {c1, c2, false},
      {o1, o2, true},
      {s1, s2, false},
      {s1, s1, true},
      {e1, e2, true},
      {CORBAAny(), CORBAAny(), true},
  };
  int i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c._a == c._b, c._equal) << "case " << i;
    EXPECT_EQ(c._a != c._b, !c._equal) << "case " << i;
    ++i;
  }
}

TEST(CORBAAnyValues, CopiesKindsWithoutDataAndCountsInterfaces) {
  // A kind with a null value and length 0; the copy has to keep the kind although there is no data
  // to copy.
  CORBAAny placeholder(CORBAAny::tk_ulong, nullptr, 0);
  CORBAAny copy;
  copy = placeholder;
  EXPECT_EQ(copy.type(), CORBAAny::tk_ulong);
  EXPECT_EQ(copy.value(), nullptr);

  // The values and lists that refer to the object live in the inner block. Once they are gone the
  // final Release() must reach 0, which fails if one of them kept a reference too many.
  auto* object = new ZYLEventSubscriber;
  {
    CORBAAny a(object);
    CORBAAny b(a);
    EXPECT_TRUE(a == b);
    ZYLListValZYLBaseUnknown_var list;
    list.Append(ZYLBaseUnknown_var(object));
    CORBAAny sequence;
    sequence << list;
    ZYLListValZYLBaseUnknown_var back;
    back << sequence;
    EXPECT_EQ(back.Size(), 1);
    // A sequence with a non-interface element leaves the list unchanged.
    _SEQUENCE_CORBAAny mixed;
    mixed.Append(CORBAAny(object));
    mixed.Append(CORBAAny(static_cast<int32_t>(3)));
    back << mixed;
    EXPECT_EQ(back.Size(), 1);
  }
  EXPECT_EQ(object->Release(), 0u);
}

TEST(UuidTable, MapsOldToNewOnly) {
  // The two default-constructed identifiers must differ: if a equalled b, the last lookup would
  // find the entry.
  ZYLUuid a, b;
  auto* table = new ZYLUuidTable;
  ZYLUuid out;
  EXPECT_EQ(table->GetNewUuid(a, out), E_FAIL);
  EXPECT_EQ(table->AddUuidsInTable(a, b), S_OK);
  EXPECT_EQ(table->GetNewUuid(a, out), S_OK);
  EXPECT_EQ(out, b);
  EXPECT_EQ(table->GetNewUuid(b, out), E_FAIL);
  ZYLIUuidTable_var itf(table);
  ASSERT_TRUE(!!itf);
  table->Release();
}

TEST(StreamDefinition, GrowsInStepsOf50000) {
  struct Case {
    uint32_t _start;
    uint32_t _needed;
    uint32_t _capacity;
  };
  // The capacity grows from the starting size by as many steps of 50000 as are needed: 100001
  // bytes from 50000 take two steps, to 150000. An exact fit does not grow, and a start of 10
  // gives 50010, so the result is not rounded to a multiple of the step.
  const Case cases[] = {{50000, 50001, 100000}, {50000, 100001, 150000}, {50000, 50000, 50000}, {10, 11, 50010}};
  for (const Case& c : cases) {
    ZYLStreamDefinition stream(c._start);
    std::vector<uint8_t> bytes(c._needed, 0x5a);
    stream.WriteUChar(bytes.data(), c._needed);
    EXPECT_EQ(stream.GetCapacity(), c._capacity) << c._needed;
    EXPECT_EQ(stream.GetLength(), c._needed);
  }
}

TEST(StreamDefinition, ShortReadsChangeNothing) {
  const uint8_t three[] = {1, 2, 3};
  ZYLStreamDefinition stream(three, 3);
  int32_t value = 77;
  // Three bytes cannot fill a 4-byte integer, so the read fails without using up any of them.
  EXPECT_EQ(stream.ReadLong(value), 0);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(stream.GetCurrentPosition(), 0u);
  uint8_t first = 0;
  EXPECT_EQ(stream.ReadUChar(first), 1);
  int16_t pair[2] = {9, 9};
  // Two bytes are left, enough for one of the two values, yet not even the first is written: the
  // array is read whole or not at all.
  EXPECT_EQ(stream.ReadShort(pair, 2), 0);
  EXPECT_EQ(pair[0], 9);
  stream.Advance(100);
  EXPECT_EQ(stream.peek(), -1);

  // A string whose length runs past the data leaves the output alone.
  ZYLStreamDefinition lying;
  lying.WriteULong(1000);
  // Announces 1000 bytes of text, of which a single one follows.
  lying.WriteUChar('x');
  char* text = nullptr;
  EXPECT_EQ(lying.ReadString(text), 0);
  EXPECT_EQ(text, nullptr);
}

TEST(StreamDefinition, ConversionAndTextRoundTrip) {
  const uint8_t bytes[] = {1, 2, 3, 4};
  ZYLStreamDefinition stream(bytes, 4);
  stream.SetConversion(1);
  int32_t value = 0;
  ASSERT_EQ(stream.ReadLong(value), 1);
  uint8_t memory[4];
  // Looking at the bytes in memory makes the check independent of the host's byte order: with
  // conversion on, 1 2 3 4 is stored as 4 3 2 1.
  std::memcpy(memory, &value, 4);
  EXPECT_EQ(memory[0], 4);

  ZYLStreamDefinition text;
  text.WriteUnicode(ZYLUnicodeString(""));
  EXPECT_EQ(text.GetLength(), 2u);
  text.WriteUnicode(ZYLUnicodeString("\xc3\xa9t\xc3\xa9"));
  text.WriteString("abc");
  text.WriteDouble(1.5);
  ZYLUnicodeString a("unchanged"), b;
  // Reading an empty text succeeds but leaves the output as it was, so a caller must not take the
  // old content for the text read.
  EXPECT_EQ(text.ReadUnicode(a), 1);
  EXPECT_STREQ(a.ConvertToChar(), "unchanged");
  EXPECT_EQ(text.ReadUnicode(b), 1);
  EXPECT_STREQ(b.ConvertToChar(), "\xc3\xa9t\xc3\xa9");
  char* s = nullptr;
  ASSERT_EQ(text.ReadString(s), 1);
  EXPECT_STREQ(s, "abc");
  delete[] s;
  double d = 0;
  EXPECT_EQ(text.ReadDouble(d), 1);
  EXPECT_EQ(d, 1.5);
  std::string huge(70000, 'a');
  // 70000 characters are more than a 16-bit length can express (65535), and the write answers 0.
  EXPECT_EQ(text.WriteUnicode(ZYLUnicodeString(huge.c_str())), 0);
}

}  // namespace
