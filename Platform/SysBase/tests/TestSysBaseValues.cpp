// Strings, tokens, identifiers and times.
#include "ZYLString.h"
#include "ZYLTime.h"
#include "ZYLToken.h"
#include "ZYLUnicodeString.h"
#include "ZYLUuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The expected codes are 1 for identical texts, 2 for texts that differ only in case, and 0 for
// different texts.
struct CompareCase {
  const char* _a;
  const char* _b;
  int _expected;
};

TEST(SysBaseStrings, CompareTable) {
  const CompareCase cases[] = {
      {"Part", "Part", 1},       {"Part", "part", 2},       {"PART", "pArT", 2}, {"Part", "Parts", 0},
      {"Part", "Pert", 0},       {"", "", 1},               {"a", "", 0},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 2},  // "Été" / "éTÉ"
      {"\xC3\xA9", "e", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZYLUnicodeString(c._a).Compare(c._b), c._expected) << c._a << " / " << c._b;
    // Rows with accented letters, recognised by their lead byte C3, are checked for
    // ZYLUnicodeString only.
    if (std::string(c._a).find('\xC3') == std::string::npos) {
      EXPECT_EQ(ZYLString(c._a).Compare(c._b), c._expected) << c._a << " / " << c._b;
    }
  }
}

TEST(SysBaseStrings, Utf8AndUtf16RoundTrip) {
  // "Ä€😀" : two BMP characters and one outside it.
  const char* utf8 = "\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80";
  ZYLUnicodeString s(utf8);
  EXPECT_EQ(s.GetLengthInChar(), 3);
  // The three characters take 2, 3 and 4 bytes in UTF-8, 9 in all.
  EXPECT_EQ(s.GetLengthInByte(), 9);
  std::u16string utf16 = s.ConvertToUTF16();
  // The first two characters take one unit each and the third takes two. U+1F600 less 0x10000 is
  // 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
  ASSERT_EQ(utf16.size(), 4u);
  EXPECT_EQ(utf16[0], 0x00C4);
  EXPECT_EQ(utf16[2], 0xD83D);
  EXPECT_EQ(utf16[3], 0xDE00);
  ZYLUnicodeString back(utf16.c_str());
  EXPECT_EQ(back.Compare(s), 1);
  EXPECT_STREQ(back.ConvertToChar(), utf8);
  // A lone surrogate and invalid bytes become U+FFFD.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  // The literal is split before "b" because the compiler would otherwise read that letter as a
  // further hexadecimal digit of \xBD.
  EXPECT_STREQ(ZYLUnicodeString(lone).ConvertToChar(), "a\xEF\xBF\xBD" "b");
  EXPECT_STREQ(ZYLUnicodeString("x\xFFy").ConvertToChar(), "x\xEF\xBF\xBDy");
  EXPECT_STREQ(ZYLUnicodeString("\xC3").ConvertToChar(), "\xEF\xBF\xBD") << "truncated sequence";
}

TEST(SysBaseStrings, SearchSubStringAndPieces) {
  ZYLUnicodeString name("\xC3\xA9t\xC3\xA9.part.ZYLPart");  // "été.part.ZYLPart"
  // Positions count characters, not bytes: the first dot is at 3, although five bytes stand before
  // it. A search starting at 4 skips it and finds the one at 8.
  EXPECT_EQ(name.SearchSubString("."), 3);
  EXPECT_EQ(name.SearchSubString(".", 4), 8);
  EXPECT_EQ(name.SearchSubString(".", 0, 2), 8) << "mode 2 finds the last one";
  EXPECT_EQ(name.SearchSubString("zip"), -1);
  // An empty search text counts as not found rather than as found at 0.
  EXPECT_EQ(name.SearchSubString(""), -1);
  // A length beyond the end is cut to what is left, here seven characters.
  EXPECT_STREQ(name.SubString(9, 100).ConvertToChar(), "ZYLPart");
  EXPECT_STREQ(name.SubString(0, 3).ConvertToChar(), "\xC3\xA9t\xC3\xA9");
  ZYLUnicodeString upper(name);
  upper.ToUpper();
  EXPECT_STREQ(upper.ConvertToChar(), "\xC3\x89T\xC3\x89.PART.ZYLPART");
  char small[4];
  // When the text does not fit, the buffer is left empty instead of holding a cut text, so only
  // the return value tells failure from an empty string.
  EXPECT_EQ(name.ConvertToChar(small, sizeof small), -1);
  EXPECT_STREQ(small, "");
  char big[64];
  EXPECT_EQ(name.ConvertToChar(big, sizeof big), 0);
  EXPECT_STREQ(big, name.ConvertToChar());
}

TEST(SysBaseStrings, StripModes) {
  struct Case {
    const char* _text;
    int _mode;
    const char* _expected;
  };
  // Tabs are stripped like blanks, blanks inside the text stay, a text made only of blanks becomes
  // empty, and mode 0 changes nothing.
  const Case cases[] = {
      {"  \tC:/a b/N1.mas \t ", ZYLStripBoth, "C:/a b/N1.mas"},
      {"  x  ", ZYLStripLeading, "x  "},
      {"  x  ", ZYLStripTrailing, "  x"},
      {" \t ", ZYLStripBoth, ""},
      {" \t ", ZYLStripTrailing, ""},
      {"", ZYLStripBoth, ""},
      {" \xC3\xA9 ", ZYLStripBoth, "\xC3\xA9"},
      {"  x  ", 0, "  x  "},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(ZYLUnicodeString(c._text).Strip(c._mode).ConvertToChar(), c._expected)
        << "'" << c._text << "' mode " << c._mode;
}

TEST(SysBaseStrings, HashKeyIsStable) {
  // Values fixed once: the hash must not change between runs or builds.
  EXPECT_EQ(ZYLUnicodeString("").ComputeHashKey(), 2166136261u);
  EXPECT_EQ(ZYLUnicodeString("a").ComputeHashKey(), 0xE40C292Cu);
  EXPECT_EQ(ZYLUnicodeString("Length").ComputeHashKey(), ZYLUnicodeString("Length").ComputeHashKey());
  // The key depends on case, so two texts for which Compare gives 2 can have different keys.
  EXPECT_NE(ZYLUnicodeString("Length").ComputeHashKey(), ZYLUnicodeString("length").ComputeHashKey());
}

TEST(SysBaseStrings, Numbers) {
  ZYLUnicodeString s;
  s.BuildFromNum(-42);
  EXPECT_STREQ(s.ConvertToChar(), "-42");
  int i = 0;
  EXPECT_EQ(s.ConvertToNum(&i), 1);
  EXPECT_EQ(i, -42);
  double d = 0;
  EXPECT_EQ(ZYLUnicodeString("2.5").ConvertToNum(&d), 1);
  EXPECT_EQ(d, 2.5);
  // The whole text has to be a number: digits followed by letters are refused, not read as 12.
  EXPECT_EQ(ZYLUnicodeString("12abc").ConvertToNum(&i), 0);
  EXPECT_EQ(ZYLString("99999999999").ConvertToNum(&i), 0) << "out of range";
  ZYLString t;
  t.BuildFromNum(0.1);
  // The short form is expected, not the long decimal expansion of the nearest double.
  EXPECT_STREQ(t, "0.1");
}

TEST(SysBaseStrings, Tokens) {
  // Every character of the argument is a separator and a run of them counts as one, so "b..c"
  // yields no empty token. An empty result therefore means the end of the text.
  ZYLToken tok(ZYLString("  a.b..c  "));
  EXPECT_STREQ(tok.GetNextToken(" ."), "a");
  EXPECT_STREQ(tok.GetNextToken(" ."), "b");
  EXPECT_STREQ(tok.GetNextToken(" ."), "c");
  EXPECT_STREQ(tok.GetNextToken(" ."), "");
  ZYLToken field(ZYLString(" PART  12 "));
  EXPECT_STREQ(field.GetNextToken(), "PART");
}

TEST(SysBaseUuid, FreshDistinctAndTimed) {
  std::set<std::string> texts;
  uint32_t before = static_cast<uint32_t>(ZYLTime::GetCurrentTime().GetTime());
  for (int i = 0; i < 1000; ++i) {
    ZYLUuid id;
    texts.insert(id.UUID_to_chaine().CastToCharPtr());
    uint32_t second = id.GetCreationSecond();
    // The creation second may lie one below the second read before the loop and up to five above
    // it, which leaves room for rounding and for the time the loop takes.
    EXPECT_GE(second + 1, before);
    EXPECT_LE(second, before + 5);
  }
  EXPECT_EQ(texts.size(), 1000u);
  uint8_t raw[16];
  EXPECT_EQ(getuuid(raw), 0);
}

TEST(SysBaseUuid, TextFormIsStable) {
  uint8_t bytes[16];
  // The bytes run 0x00, 0x11, 0x22 up to 0xFF, so each one shows its position; bytes 8 to 11 are
  // 0x88 to 0xBB.
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i * 17);
  ZYLUuid id(bytes);
  EXPECT_STREQ(id.UUID_to_chaine(), "008i4cq4alj7f24platspnfevs");  // 26 base-32 digits
  EXPECT_EQ(id.GetCreationSecond(), 0x8899AABBu) << "big-endian bytes 8-11";
  ZYLUuid same(bytes);
  EXPECT_TRUE(same == id);
  bytes[15] = 0;
  // Only the last byte differs, 0 against 0xFF, so the order must take all 16 bytes into account.
  // It also shows that id kept its own copy of the array.
  EXPECT_TRUE(ZYLUuid(bytes) < id);
}

TEST(SysBaseTime, SpansAndComparison) {
  ZYLTime now = ZYLTime::GetCurrentTime();
  ZYLTime earlier = now - ZYLTimeSpan(1, 2, 3, 4);
  // The span's arguments are days, hours, minutes and seconds: 1 day, 2 hours, 3 minutes and 4
  // seconds.
  EXPECT_EQ(now.GetTime() - earlier.GetTime(), 86400 + 7200 + 180 + 4);
  EXPECT_TRUE(earlier < now);
  EXPECT_TRUE(earlier + ZYLTimeSpan(1, 2, 3, 4) == now);
  ZYLResetTimes(-1);
  uint32_t cpu = 99, elapsed = 99;
  ZYLGetTimes(0, &cpu, &elapsed);
  EXPECT_LT(elapsed, 5000u);
  EXPECT_EQ(RealMemCost(0), 0);
  EXPECT_GE(RealMemCost(10), 10);
  // The cost is the request rounded up to a multiple of 8, so 10 cannot cost less than 16, while a
  // request of 0 costs nothing.
  EXPECT_EQ(RealMemCost(10) % 8, 0);
}

}  // namespace
