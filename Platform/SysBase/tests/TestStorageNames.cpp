// Element names compare as the compound-file format orders them: by length
// in 16-bit units, then unit by unit after the simple uppercase mapping of
// Unicode.
#include "TestStorageSupport.h"
#include "ZYLCompoundFile.h"

using namespace stgtest;

namespace {

std::u16string U16(const char* utf8) {
  std::u16string out;
  EXPECT_TRUE(ZYLCompoundFile::ToUtf16(utf8, out)) << utf8;
  return out;
}

struct NameCase {
  const char* a;
  const char* b;
  int order;  // sign of CompareNames(a, b)
};

TEST(StorageNames, CompareByLengthThenSimpleUpperCase) {
  const NameCase cases[] = {
      {"abc", "ABC", 0},
      {"\xC4\x81", "\xC4\x80", 0},          // ā Ā
      {"\xC5\x82", "\xC5\x81", 0},          // ł Ł
      {"\xCF\x82", "\xCE\xA3", 0},          // final ς Σ
      {"\xCF\x83", "\xCF\x82", 0},          // σ ς
      {"\xC2\xB5", "\xCE\x9C", 0},          // micro sign, capital mu
      {"\xEF\xBD\x81", "\xEF\xBC\xA1", 0},  // fullwidth a A
      {"\xC3\xBF", "\xC5\xB8", 0},          // ÿ Ÿ
      {"\xC7\x85", "\xC7\x86", 0},          // titlecase Dž, small dž: both upper to DŽ
      {"\xD1\x90", "\xD0\x80", 0},          // Cyrillic ѐ Ѐ
      {"\xE1\xB8\x81", "\xE1\xB8\x80", 0},  // ḁ Ḁ
      {"\xC3\x9F", "SS", -1},               // ß has no single upper unit: shorter first
      {"i", "\xC4\xB0", -1},                // I (0x49) before İ (0x130)
      {"b", "AA", -1},                      // length first
      {"a", "B", -1},
      {"a", "_", -1},                       // 'A' (0x41) before '_' (0x5F)
      {"Z", "_", -1},
      {"\xE2\x82\xAC", "\xC3\xBF", 1},      // € (0x20AC) after Ÿ (0x178)
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    int got = ZYLCompoundFile::CompareNames(U16(c.a), U16(c.b));
    EXPECT_EQ((got > 0) - (got < 0), c.order);
    int back = ZYLCompoundFile::CompareNames(U16(c.b), U16(c.a));
    EXPECT_EQ((back > 0) - (back < 0), -c.order);
  }
}

class StorageNameFiles : public StorageTest {};

TEST_F(StorageNameFiles, NamesEqualUnderTheMappingAreOneElement) {
  const std::string file = Path("names.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  const std::pair<const char*, const char*> pairs[] = {
      {"\xC4\x81", "\xC4\x80"}, {"\xC5\x82", "\xC5\x81"}, {"\xCF\x82", "\xCE\xA3"},
      {"\xC2\xB5", "\xCE\x9C"}, {"\xEF\xBD\x81", "\xEF\xBC\xA1"}};
  uint32_t seed = 0;
  for (const auto& [first, second] : pairs) {
    ASSERT_EQ(PutStream(root, first, Pattern(10, ++seed)), S_OK);
    ASSERT_EQ(PutStream(root, second, Pattern(20, seed)), S_OK);  // the same element again
  }
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);

  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
  ZYLStatStg st;
  std::vector<std::string> names;
  while (root->EnumElements(st, 0) == S_OK) names.push_back(st.name);
  // One element per pair, under its first name, in the format's order.
  EXPECT_EQ(names, (std::vector<std::string>{"\xC4\x81", "\xC5\x82", "\xC2\xB5", "\xCF\x82", "\xEF\xBD\x81"}));
  seed = 0;
  for (const auto& [first, second] : pairs) {
    Bytes data;
    ASSERT_EQ(GetStream(root, second, data), S_OK) << second;
    EXPECT_EQ(data, Pattern(20, ++seed));
  }
  root->Close(0);
}

}  // namespace
