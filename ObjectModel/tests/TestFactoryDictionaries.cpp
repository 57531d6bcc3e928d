// Factory dictionaries read from folders of ZYLDictionaryPath.
#include "ZYLEnv.h"
#include "ZYLFactoryToken.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// ZYLFactoryToken, ZYLAppliToken and ZYLDictionaryPath hold process-wide state, so both ends of a
// test clear them; a token left behind would change the next test's counts. The process id and
// test name in the folder name keep parallel runs and sibling tests apart.
class DictionaryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFactoryToken::RemoveAll();
    ZYLAppliToken::RemoveAll();
    _root = fs::temp_directory_path() / ("zyl-dico-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an interrupted run under the same process id would feed its old
    // dictionaries to this test.
    fs::remove_all(_root);
    fs::create_directories(_root / "dirA");
    fs::create_directories(_root / "dirB");
  }
  void TearDown() override {
    ZYLFactoryToken::RemoveAll();
    ZYLAppliToken::RemoveAll();
    ZYLPutEnv("ZYLDictionaryPath=");
    unsetenv("ZYLDictionaryPath");
    fs::remove_all(_root);
  }
  void Write(const std::string& iRelative, const std::string& iText) {
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before a lookup reads the folder.
    std::ofstream(_root / iRelative) << iText;
  }
  void UsePath(const std::string& iValue) {
    std::string assignment = "ZYLDictionaryPath=" + iValue;
    ZYLPutEnv(assignment.c_str());
  }
  std::string Dir(const char* iName) { return (_root / iName).string(); }

  fs::path _root;
};

int CountFactoryTokens() {
  int n = 0;
  for (ZYLFactoryToken* t = ZYLFactoryToken::GetHead(); t; t = t->GetNext()) ++n;
  return n;
}

}  // namespace

TEST_F(DictionaryFixture, LaterDirectoryWinsForTheSamePair) {
  Write("dirA/b.fact", "Obj Fac1\n");
  Write("dirB/a.fact", "# comment\n   \t\nObj Fac1\n");
  UsePath(Dir("dirA") + ";" + Dir("dirB"));
  // The lookup itself reads the folders of the path; no separate load call is needed. The caller
  // owns the returned list, hence the unique_ptr.
  std::unique_ptr<ZYLListPtrZYLFactoryToken> list(ZYLFactoryToken::GetTokensFromFactory("Fac1"));
  ASSERT_EQ(list->Size(), 1);
  // Both files give the pair Obj/Fac1, yet one token is left. The comment line and the blank line
  // of dirB/a.fact add no token either.
  EXPECT_EQ(CountFactoryTokens(), 1);
  // These lists count from 1, so [1] is the first element.
  EXPECT_EQ((*list)[1]->GetObjectW(), "Obj");
  EXPECT_EQ((*list)[1]->GetFactory(), "Fac1");
}

TEST_F(DictionaryFixture, FileNamesAreFilteredByLengthAndExtension) {
  Write("dirA/.fact", "Skipped1 F\n");
  Write("dirA/x.facts", "Skipped2 F\n");
  Write("dirA/y.fact", "Kept F\n");
  // A bare extension is treated differently by the two kinds: ".fact", 5 characters, is passed
  // over, while ".appli", 6 characters, is read.
  Write("dirA/.appli", "App Obj DocumentType\n");
  UsePath(Dir("dirA"));
  std::unique_ptr<ZYLListPtrZYLFactoryToken> facts(ZYLFactoryToken::GetTokensFromFactory("F"));
  ASSERT_EQ(facts->Size(), 1);
  EXPECT_EQ((*facts)[1]->GetObjectW(), "Kept");
  std::unique_ptr<ZYLListPtrZYLAppliToken> applis(ZYLAppliToken::GetTokensFromAppli("App", ZYLAppliToken::Unspecified));
  ASSERT_EQ(applis->Size(), 1);
  EXPECT_EQ((*applis)[1]->GetDataType(), ZYLAppliToken::DocumentType);
}

TEST_F(DictionaryFixture, OneWordLineStopsTheFileKeepingEarlierTokens) {
  Write("dirA/a.fact", "First F\nLonely\nAfter F\n");
  // A line of this kind needs its third word: "App O2" stops the file, so the complete O3 line
  // after it is not read.
  Write("dirA/b.appli", "App O1 ReadableContainer\nApp O2\nApp O3 DocumentType\n");
  UsePath(Dir("dirA"));
  std::unique_ptr<ZYLListPtrZYLFactoryToken> facts(ZYLFactoryToken::GetTokensFromFactory("F"));
  ASSERT_EQ(facts->Size(), 1);
  EXPECT_EQ((*facts)[1]->GetObjectW(), "First");
  std::unique_ptr<ZYLListPtrZYLAppliToken> applis(ZYLAppliToken::GetTokensFromAppli("App", ZYLAppliToken::Unspecified));
  ASSERT_EQ(applis->Size(), 1);
  EXPECT_EQ((*applis)[1]->GetObjectW(), ZYLUnicodeString("O1"));
}

TEST_F(DictionaryFixture, OverlongLinesAreSplitWithoutOverflow) {
  // A 5,000-character word: the reads cut it; no read passes its buffer.
  std::string longWord(5000, 'w');
  Write("dirA/a.fact", "Before F\n" + longWord + " F\nAfter F\n");
  UsePath(Dir("dirA"));
  std::unique_ptr<ZYLListPtrZYLFactoryToken> facts(ZYLFactoryToken::GetTokensFromFactory("F"));
  // The pieces of the long line hold one word each: the first stops the file.
  ASSERT_EQ(facts->Size(), 1);
  EXPECT_EQ((*facts)[1]->GetObjectW(), "Before");
}

TEST_F(DictionaryFixture, UnsetPathGivesEmptyListsAndRetriesLater) {
  unsetenv("ZYLDictionaryPath");
  // A lookup made without a path must not count as a completed load, or the second lookup below
  // would not read dirB.
  std::unique_ptr<ZYLListPtrZYLFactoryToken> none(ZYLFactoryToken::GetTokensFromObject("Obj"));
  EXPECT_EQ(none->Size(), 0);
  EXPECT_EQ(ZYLFactoryToken::GetHead(), nullptr);
  Write("dirB/a.fact", "Obj Fac\n");
  UsePath(Dir("dirB"));
  std::unique_ptr<ZYLListPtrZYLFactoryToken> found(ZYLFactoryToken::GetTokensFromObject("Obj"));
  EXPECT_EQ(found->Size(), 1);
}

TEST_F(DictionaryFixture, EmptyNameStillFillsTheRegistry) {
  Write("dirA/a.appli", "App Obj DocumentType\n");
  UsePath(Dir("dirA"));
  // The empty name matches no token, but the dictionaries are loaded before that is decided, which
  // the non-null head shows.
  std::unique_ptr<ZYLListPtrZYLAppliToken> list(ZYLAppliToken::GetTokensFromAppli("", ZYLAppliToken::Unspecified));
  EXPECT_EQ(list->Size(), 0);
  EXPECT_NE(ZYLAppliToken::GetHead(), nullptr);
}

TEST_F(DictionaryFixture, GetTokenFiltersOnDataType) {
  // The constructor links the token into the registry, so the pointer need not be kept; RemoveAll
  // in TearDown clears it.
  new ZYLAppliToken("App", "Obj", "DocumentType");
  // A precise type must equal the stored one, while Unspecified in the request accepts any stored
  // type.
  EXPECT_EQ(ZYLAppliToken::GetToken("App", "Obj", ZYLAppliToken::ReadableContainer), nullptr);
  EXPECT_NE(ZYLAppliToken::GetToken("App", "Obj", ZYLAppliToken::Unspecified), nullptr);
  EXPECT_NE(ZYLAppliToken::GetToken("App", "Obj", ZYLAppliToken::DocumentType), nullptr);
  EXPECT_EQ(ZYLAppliToken::GetToken("", "Obj", ZYLAppliToken::Unspecified), nullptr);
  // A later token with the same pair and any type replaces it.
  new ZYLAppliToken("App", "Obj", "Other");
  ASSERT_NE(ZYLAppliToken::GetHead(), nullptr);
  EXPECT_EQ(ZYLAppliToken::GetHead()->GetNext(), nullptr);
  EXPECT_EQ(ZYLAppliToken::GetHead()->GetDataType(), ZYLAppliToken::Unspecified);
}

TEST_F(DictionaryFixture, SamePairReplacesAndDestructionUnlinks) {
  new ZYLFactoryToken("Fac", "Obj");
  auto* other = new ZYLFactoryToken("Fac", "Other");
  new ZYLFactoryToken("Fac", "Obj");
  // Three constructions but two distinct pairs: the second Fac/Obj took the place of the first.
  // Deleting a token unlinks it, which brings the count from 2 to 1.
  EXPECT_EQ(CountFactoryTokens(), 2);
  delete other;
  EXPECT_EQ(CountFactoryTokens(), 1);
  EXPECT_EQ(ZYLFactoryToken::GetHead()->GetObjectW(), "Obj");
}
