// Text services of names: the text form, escaped text, printable
// identifiers and byte order.
#include "ZYLByteOrder.h"
#include "ZYLNameServices.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

namespace {
// Keeps a null field apart from an empty one in the comparison, and keeps std::string from being
// built on a null pointer.
std::string Field(const char* iText) { return iText ? std::string(iText) : std::string("<null>"); }
}  // namespace

struct SplitTextCase {
  const char* text;
  bool ok;
  const char* fields[4];  // "<null>" for a field left null
};

class SplitTextTable : public ::testing::TestWithParam<SplitTextCase> {};

TEST_P(SplitTextTable, FieldsAndFailures) {
  const SplitTextCase& c = GetParam();
  char *id = nullptr, *rel = nullptr, *loc = nullptr, *hint = nullptr;
  const char* text = c.text;
  ASSERT_EQ(ZYLSplitName(text, id, rel, loc, hint), c.ok) << Field(c.text);
  if (!c.ok) return;
  EXPECT_EQ(Field(id), c.fields[0]);
  EXPECT_EQ(Field(rel), c.fields[1]);
  EXPECT_EQ(Field(loc), c.fields[2]);
  EXPECT_EQ(Field(hint), c.fields[3]);
}

// An escaped delimiter is ordinary text and keeps its backslash in the result. A bracket left open
// at the end still counts as success, but the text behind it is lost: "<abc" gives an empty
// identifier and not "abc".
INSTANTIATE_TEST_SUITE_P(
    Text, SplitTextTable,
    ::testing::Values(SplitTextCase{"<a>b<c>d", true, {"a", "b", "c", "d"}},
                      SplitTextCase{"<a>b", true, {"a", "b", "<null>", "<null>"}},
                      SplitTextCase{"a>b", false, {}}, SplitTextCase{"<a>b>c", false, {}},
                      SplitTextCase{"<a<b", false, {}}, SplitTextCase{nullptr, false, {}},
                      SplitTextCase{"<abc", true, {"", "<null>", "<null>", "<null>"}},
                      SplitTextCase{"<a>b<cd", true, {"a", "b", "", "<null>"}},
                      SplitTextCase{"<a\\>b>c\\<d", true, {"a\\>b", "c\\<d", "<null>", "<null>"}},
                      SplitTextCase{"<a>b\\", true, {"a", "b\\", "<null>", "<null>"}}));

TEST(NameText, SplitRefusesTextsLongerThanItsBuffer) {
  // 3 + 1021 = 1024 characters pass and one more is refused. After the refusal id is null,
  // although the call before had filled it.
  std::string text = "<a>" + std::string(1021, 'r');
  char *id, *rel, *loc, *hint;
  const char* p = text.c_str();
  EXPECT_TRUE(ZYLSplitName(p, id, rel, loc, hint));
  EXPECT_EQ(std::strlen(rel), 1021u);
  text.push_back('r');
  p = text.c_str();
  EXPECT_FALSE(ZYLSplitName(p, id, rel, loc, hint));
  EXPECT_EQ(id, nullptr);
}

TEST(NameText, AssembleAndAppend) {
  char* name = ZYLAssembleName("a", "b", nullptr, "d");
  ASSERT_NE(name, nullptr);
  // The missing locator keeps its brackets because a hint follows; without them "d" would be taken
  // as part of the relative name.
  EXPECT_STREQ(name, "<a>b<>d");
  char* appended = ZYLAppendName(name, "x");
  ASSERT_NE(appended, nullptr);
  EXPECT_STREQ(appended, "<a>bx<>d");
  // With nothing to add, the same pointer comes back and not a copy, so a caller must compare the
  // two before deleting both.
  EXPECT_EQ(ZYLAppendName(name, ""), name);
  EXPECT_EQ(ZYLAppendName(name, nullptr), name);
  EXPECT_EQ(ZYLAppendName(nullptr, "x"), nullptr);
  EXPECT_EQ(ZYLAppendName("a>b", "x"), nullptr);
  delete[] appended;
  delete[] name;
  char* plain = ZYLAssembleName("a", nullptr, "", nullptr);
  EXPECT_STREQ(plain, "<a>");
  delete[] plain;
  EXPECT_EQ(ZYLAssembleName("", "b", "c", "d"), nullptr);
  EXPECT_EQ(ZYLAssembleName(nullptr, "b", "c", "d"), nullptr);
}

TEST(NameText, EscapedTextRoundTrip) {
  const uint8_t bytes[] = {'<', 0, 'x'};
  const char* text = AsString(3, bytes, 1);
  ASSERT_NE(text, nullptr);
  // A zero byte is written as '#' and '0', so the result remains an ordinary C string. The count
  // in read below is in text characters: 5 of them stand for 3 bytes.
  EXPECT_STREQ(text, "#<#0x");
  int read = -1;
  const _SEQUENCE_octet& value = AsSequence(text, &read);
  ASSERT_EQ(value.length(), 3u);
  EXPECT_EQ(std::memcmp(value.buffer(), bytes, 3), 0);
  EXPECT_EQ(read, 5);

  EXPECT_STREQ(AsString("a#b;c>", 1), "a##b#;c#>");
  EXPECT_STREQ(AsString("a#b;c>", 0), "a#b;c>");
  // An unescaped ';' ends the value and is not counted in read, so the caller can go on from that
  // position. Behind a '#' it is data, and both characters are counted.
  const _SEQUENCE_octet& first = AsSequence("ab;cd", &read);
  EXPECT_EQ(std::string(first.buffer(), first.buffer() + first.length()), "ab");
  EXPECT_EQ(read, 2);
  const _SEQUENCE_octet& escapedStop = AsSequence("a#;b", &read);
  EXPECT_EQ(std::string(escapedStop.buffer(), escapedStop.buffer() + escapedStop.length()), "a;b");
  EXPECT_EQ(read, 4);
  EXPECT_EQ(AsSequence("ab#", &read).length(), 2u);  // a lone '#' ends the text
  EXPECT_EQ(AsSequence(nullptr, &read).length(), 0u);
  EXPECT_EQ(read, 0);
  EXPECT_STREQ(AsString(ZYLUnicodeString("\xC3\xA9<"), 1), "\xC3\xA9#<");
}

TEST(NameText, EscapedTextLimits) {
  const std::string full(1024, 'a');
  EXPECT_NE(AsString(1024, reinterpret_cast<const uint8_t*>(full.data()), 1), nullptr);
  const std::string over(1025, 'a');
  EXPECT_EQ(AsString(1025, reinterpret_cast<const uint8_t*>(over.data()), 0), nullptr);
  EXPECT_EQ(AsString(-1, reinterpret_cast<const uint8_t*>(full.data()), 0), nullptr);
  EXPECT_EQ(AsString(3, nullptr, 0), nullptr);
  // The limit applies to the escaped text: 1024 characters go in, but the '#' is doubled.
  std::string escapes = std::string(1023, 'a') + "#";  // 1025 characters once escaped
  EXPECT_EQ(AsString(escapes.c_str(), 1), nullptr);
  EXPECT_EQ(AsString(full.c_str(), 0), std::string(full));

  // 1024 two-byte characters: 2048 bytes in the 8-bit form.
  std::string accents;
  for (int i = 0; i < 1024; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(AsString(ZYLUnicodeString(accents.c_str()), 0), nullptr);
  EXPECT_EQ(AsString(ZYLUnicodeString(accents.c_str()), 1), nullptr);
  EXPECT_NE(AsString(ZYLUnicodeString(std::string(512, 'a').c_str()), 1), nullptr);

  // Values: 1024 bytes read, 1025 refused.
  int read = -1;
  EXPECT_EQ(AsSequence(std::string(1024, 'z').c_str(), &read).length(), 1024u);
  EXPECT_EQ(read, 1024);
  // For reading, the limit counts decoded bytes: 2050 characters stand for 1025 bytes. The refusal
  // gives an empty value and sets read to 0.
  std::string doubled;
  for (int i = 0; i < 1025; ++i) doubled += "#<";
  EXPECT_EQ(AsSequence(doubled.c_str(), &read).length(), 0u);
  EXPECT_EQ(read, 0);
}

TEST(NameText, PrintableIdentifiers) {
  const uint8_t bytes[] = {0x0A, 0xFF};
  char text[5] = "????";
  BinaryToPrintableUUID(bytes, text, 2);
  EXPECT_STREQ(text, "0aff");

  uint8_t back[2] = {0, 0};
  EXPECT_EQ(PrintableToBinaryUUID("0AfF", back, 2), 1);
  EXPECT_EQ(back[0], 0x0A);
  EXPECT_EQ(back[1], 0xFF);
  // A text that ends early is not read past its end.
  uint8_t partial[3] = {9, 9, 9};
  // The lone digit "a" goes into the high half of its byte, giving A0, and the byte without digits
  // is set to 0 in place of its 9. The return value is 0 for the incomplete text, against 1 above.
  EXPECT_EQ(PrintableToBinaryUUID("12a", partial, 3), 0);
  EXPECT_EQ(partial[0], 0x12);
  EXPECT_EQ(partial[1], 0xA0);
  EXPECT_EQ(partial[2], 0x00);
  EXPECT_EQ(PrintableToBinaryUUID(nullptr, partial, 1), 0);
}

TEST(NameText, ByteOrder) {
  int i = 0x01020304;
  UnixFormat(i);
  EXPECT_EQ(i, 0x04030201);
  short s = 0x0102;
  UnixFormat(s);
  EXPECT_EQ(s, 0x0201);
  unsigned short u = 0xA1B2;
  UnixFormat(u);
  EXPECT_EQ(u, 0xB2A1);
  // The constants need a long of 64 bits.
  long l = 0x0102030405060708L;
  UnixFormat(l);
  EXPECT_EQ(l, 0x0807060504030201L);

  // Stored values are little-endian whatever the host.
  int value = 0x11223344;
  WindowsFormat(value);
  unsigned char stored[4];
  // Copying the memory shows the stored byte order itself; comparing the int would depend on the
  // host.
  std::memcpy(stored, &value, 4);
  EXPECT_EQ(stored[0], 0x44);
  EXPECT_EQ(stored[3], 0x11);
  LocalFormat(value);
  EXPECT_EQ(value, 0x11223344);
}
