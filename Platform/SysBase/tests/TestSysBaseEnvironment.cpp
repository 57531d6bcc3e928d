// Traces, environment, settings, files and paths.
#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLSettingRepository.h"
#include "ZYLTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // Takes a null iValue as a request to remove the variable, which differs from setting it to an
  // empty string.
  ScopedEnv(const char* iName, const char* iValue) : _name(iName) {
    if (const char* old = getenv(iName)) {
      _had = true;
      // The old value is copied before anything changes, because setenv and unsetenv may
      // invalidate the pointer that getenv returned.
      _old = old;
    }
    if (iValue)
      setenv(iName, iValue, 1);
    else
      unsetenv(iName);
  }
  // Puts back the earlier value, or removes the variable if there was none. Nested scopes on one
  // name unwind correctly because destructors run in reverse order.
  ~ScopedEnv() {
    if (_had)
      setenv(_name.c_str(), _old.c_str(), 1);
    else
      unsetenv(_name.c_str());
  }

 private:
  std::string _name, _old;
  // Keeps "was unset" apart from "was set but empty"; _old is an empty string in both cases.
  bool _had = false;
};

// mkdtemp replaces the X characters in place, so the pattern must be a writable array and not a
// literal. A failure comes back as an empty string, which callers can test for.
std::string MakeFolder() {
  char pattern[] = "/tmp/zylsysbase-XXXXXX";
  return mkdtemp(pattern) ? pattern : "";
}

// Goes one level deep only: rmdir fails on a folder that still has entries, so tests must not
// leave filled subfolders here. Results are ignored because this is cleanup.
void RemoveTree(const std::string& iFolder) {
  ZYLListValZYLString names;
  if (ZYLReadDirectory(iFolder.c_str(), nullptr, names) == 0)
    for (const ZYLString& n : names) std::remove((iFolder + "/" + n.CastToCharPtr()).c_str());
  rmdir(iFolder.c_str());
}

TEST(SysBaseTraces, ChannelsFollowZYLTRACE) {
  // The cases cover an unset variable, a list split by commas or spaces in any order, and the star
  // for every channel. "TestAlph" must not switch on "TestAlpha": names match whole, not by
  // prefix.
  struct Case {
    const char* _switch;
    int _alphaOn, _betaOn;
  } cases[] = {{nullptr, 0, 0}, {"TestAlpha", 1, 0}, {"x, TestBeta TestAlpha", 1, 1}, {"*", 1, 1}, {"TestAlph", 0, 0}};
  ZYLTrace alpha("TestAlpha", "first", 0, "STDOUT", 1024);
  // traopen hands back the address of the channel's flag. The loop reads through this one pointer
  // after each ReadSwitches, so the flag has to be updated in place.
  int* betaFlag = nullptr;
  int beta = traopen("TestBeta", 0, &betaFlag, "STDOUT", 50, "second");
  ASSERT_NE(betaFlag, nullptr);
  for (const auto& c : cases) {
    ScopedEnv env("ZYLTRACE", c._switch);
    ZYLTrace::ReadSwitches();
    EXPECT_EQ(alpha.IsActive(), c._alphaOn) << (c._switch ? c._switch : "(unset)");
    EXPECT_EQ(*betaFlag != 0, c._betaOn != 0) << (c._switch ? c._switch : "(unset)");
  }
  int* again = nullptr;
  EXPECT_EQ(traopen("TestBeta", 0, &again, "STDOUT", 50, "second"), beta) << "one channel per name";
  EXPECT_EQ(again, betaFlag);
  // The last ScopedEnv has ended by now, so this rereads the variable as it was before the test
  // and leaves no channel switched by the last case.
  ZYLTrace::ReadSwitches();
}

TEST(SysBaseTraces, WritesOnlyWhenOn) {
  ZYLTrace channel("TestGamma", "third", 0, "STDOUT", 1024);
  int* flag = nullptr;
  int legacy = traopen("TestDelta", 0, &flag, "STDOUT", 50, "fourth");
  {
    ScopedEnv env("ZYLTRACE", "TestGamma,TestDelta");
    ZYLTrace::ReadSwitches();
    testing::internal::CaptureStdout();
    channel.TraPrint(11, "value %d\n", 5);
    channel.TraPut(1, "text");
    channel.TraPutLN("!");
    // Both channels are flushed before the capture ends, so that buffered text lands inside it. In
    // the expected string, the newline after "text!" comes from TraPutLN, while traprint adds none
    // after "legacy line".
    channel.TraFlush();
    traprint(legacy, "legacy %s", "line");
    traflush(legacy);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "value 5\ntext!\nlegacy line");
    EXPECT_EQ(channel.GetLevel(), 1);
  }
  // Leaving the scope restored ZYLTRACE, but the channels stay on until the switches are read
  // again. The silence expected below also needs an outer ZYLTRACE that doesn't enable these two
  // channels.
  ZYLTrace::ReadSwitches();
  testing::internal::CaptureStdout();
  channel.TraPrint(1, "hidden");
  channel.TraFlush();
  traput(legacy, 1, "hidden");
  traflush("STDOUT", 50);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(traprint(999, "x"), -1) << "unknown descriptor";
}

TEST(SysBaseEnv, GetPutAndPresence) {
  // Gives a known start with the variable absent, and at the end undoes whatever the ZYLPutEnv
  // calls below leave behind.
  ScopedEnv clean("ZYLTestVariable", nullptr);
  EXPECT_EQ(ZYLGetEnv("ZYLTestVariable"), nullptr);
  EXPECT_EQ(ZYLGetEnvValue("ZYLTestVariable", nullptr), -1);
  EXPECT_EQ(ZYLPutEnv("ZYLTestVariable="), 0);
  const char* value = nullptr;
  EXPECT_EQ(ZYLGetEnvValue("ZYLTestVariable", &value), 0) << "defined, even empty";
  EXPECT_STREQ(value, "");
  // Only the first equals sign separates name from value, so the value here is "a=b". Text with no
  // equals sign, or with nothing before it, is refused below.
  EXPECT_EQ(ZYLPutEnv("ZYLTestVariable=a=b"), 0);
  EXPECT_STREQ(ZYLGetEnv("ZYLTestVariable"), "a=b");
  EXPECT_EQ(ZYLPutEnv("novalue"), -1);
  EXPECT_EQ(ZYLPutEnv("=x"), -1);
}

// Gives each settings test its own empty user and administrator folders. GetRepository returns the
// same object for a repeated name, so repositories are dropped before and after each test to keep
// values from leaking between them.
class SysBaseSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    _user = MakeFolder();
    _admin = MakeFolder();
    _userEnv = std::make_unique<ScopedEnv>("ZYLSettingPath", _user.c_str());
    _adminEnv = std::make_unique<ScopedEnv>("ZYLAdminSettingPath", _admin.c_str());
    // Comes after both variables are set, so that repositories fetched by the test are loaded from
    // the new folders.
    ZYLSettingRepository::ResetRepositories();
  }
  void TearDown() override {
    ZYLSettingRepository::ResetRepositories();
    // Destroying the ScopedEnv objects is what restores the variables; they are held by pointer
    // because their values are known only once SetUp has made the folders.
    _userEnv.reset();
    _adminEnv.reset();
    RemoveTree(_user);
    RemoveTree(_admin);
  }
  std::string _user, _admin;
  std::unique_ptr<ScopedEnv> _userEnv, _adminEnv;
};

TEST_F(SysBaseSettings, WriteCommitSaveAndReadBack) {
  ZYLSettingRepository* repo = ZYLSettingRepository::GetRepository("SymbolicLinks");
  ASSERT_NE(repo, nullptr);
  EXPECT_EQ(ZYLSettingRepository::GetRepository("SymbolicLinks"), repo);
  int roll = 1800000;
  // The tab and the quotes matter because settings files separate fields with tabs and put values
  // in quotes, so both must survive saving and loading.
  ZYLString path("/a;/b c\t\"quoted\"");
  ZYLUnicodeString names[] = {"\xC3\xA9t\xC3\xA9", "second"};
  EXPECT_EQ(repo->WriteSetting("TimeRollSetting", &roll), 1);
  EXPECT_EQ(repo->WriteSetting("FileLinkPath", &path), 1);
  EXPECT_EQ(repo->WriteSetting("DocLocators", names, 2), 2);
  repo->Commit();
  // This write follows the Commit, so Rollback discards the 5 and the value returns to 1800000.
  int changed = 5;
  repo->WriteSetting("TimeRollSetting", &changed);
  repo->Rollback();
  int value = 0;
  EXPECT_EQ(repo->ReadSetting("TimeRollSetting", &value), 1);
  EXPECT_EQ(value, roll) << "rolled back to the commit";
  ASSERT_EQ(repo->SaveRepository(), 0);

  // Without this the reads below would be answered from memory and prove nothing about the saved
  // file. The repository is fetched again rather than reusing the old pointer.
  ZYLSettingRepository::ResetRepositories();
  repo = ZYLSettingRepository::GetRepository("SymbolicLinks");
  value = 0;
  EXPECT_EQ(repo->ReadSetting("TimeRollSetting", &value, 1), 1);
  EXPECT_EQ(value, roll);
  ZYLString readPath;
  EXPECT_EQ(repo->ReadSetting("FileLinkPath", &readPath), 1);
  EXPECT_STREQ(readPath, path);
  ZYLUnicodeString readNames[3];
  // The return value is the number of elements read: room for three, but two were stored. A
  // request for one then gives 1.
  EXPECT_EQ(repo->ReadSetting("DocLocators", readNames, 3), 2);
  // Compare returns 1 for equal strings, unlike strcmp.
  EXPECT_EQ(readNames[0].Compare(names[0]), 1);
  EXPECT_EQ(repo->ReadSetting("DocLocators", readNames, 1), 1) << "no more than asked";
}

TEST_F(SysBaseSettings, CharacterArraysKeepTheirBytes) {
  ZYLSettingRepository* repo = ZYLSettingRepository::GetRepository("EdsaProject");
  // Holds 23 bytes, counting each accented letter as two, with a space, quotes and a backslash
  // that the file format must carry unchanged.
  const std::string path = "/plant/\xC3\xA9t\xC3\xA9 \"1\"\\N1.mas";
  ASSERT_EQ(repo->WriteSetting("FilePath1", path.data(), static_cast<int>(path.size())),
            static_cast<int>(path.size()));
  ASSERT_EQ(repo->SaveRepository(), 0);
  ZYLSettingRepository::ResetRepositories();
  repo = ZYLSettingRepository::GetRepository("EdsaProject");
  // Zero filling supplies the terminator that the std::string conversion below relies on, since
  // only the stored bytes are expected from ReadSetting.
  char buffer[64] = {};
  EXPECT_EQ(repo->ReadSetting("FilePath1", buffer, static_cast<int>(sizeof buffer)), static_cast<int>(path.size()));
  EXPECT_EQ(std::string(buffer), path) << "every byte back, no terminator needed";
  // The x filler exposes stray writes: reading three bytes gives "/pl", and the fourth must stay
  // x, so no terminator is added either.
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(repo->ReadSetting("FilePath1", small, 3), 3) << "no more than asked";
  EXPECT_EQ(std::string(small, 4), "/plx");
  EXPECT_EQ(repo->ReadSetting("FilePath2", buffer, 8), 0) << "absent";
  // Type mismatches fail in both directions with -1, as does a count of zero, while 0 is kept for
  // a key that is absent.
  int number = 3;
  repo->WriteSetting("NumberOfLines", &number);
  EXPECT_EQ(repo->ReadSetting("NumberOfLines", buffer, 8), -1) << "another type";
  EXPECT_EQ(repo->ReadSetting("FilePath1", &number), -1);
  EXPECT_EQ(repo->ReadSetting("FilePath1", buffer, 0), -1);
  EXPECT_EQ(repo->WriteSetting("FilePath1", path.data(), 0), -1);
}

TEST_F(SysBaseSettings, AbsentKeysWrongTypesAndBadNames) {
  ZYLSettingRepository* repo = ZYLSettingRepository::GetRepository("WarmStart");
  int value = 77;
  EXPECT_EQ(repo->ReadSetting("TimeRollSetting", &value), 0);
  EXPECT_EQ(value, 77) << "untouched when absent";
  repo->WriteSetting("TimeRollSetting", &value);
  ZYLString text;
  EXPECT_EQ(repo->ReadSetting("TimeRollSetting", &text), -1) << "holds an integer";
  EXPECT_EQ(repo->ReadSetting(nullptr, &value), -1);
  EXPECT_EQ(repo->ReadSetting("TimeRollSetting", &value, 0), -1);
  // Settings are stored one per line, so a line break inside a key would split its entry.
  EXPECT_EQ(repo->WriteSetting("bad\nkey", &value), -1);
  // The repository name becomes part of a file name, so separators of either style, an empty name
  // and null must give no repository.
  for (const char* bad : {"../escape", "a/b", "a\\b", "", static_cast<const char*>(nullptr)})
    EXPECT_EQ(ZYLSettingRepository::GetRepository(bad), nullptr) << (bad ? bad : "(null)");
}

TEST_F(SysBaseSettings, AdministratorLayerAndLocks) {
  // Each line holds key, lock mark, type and quoted value, split by tabs; L locks and a dash does
  // not. The temporary stream closes at the end of the statement, so the file is complete before
  // GetRepository loads it. The malformed last line must not spoil the others.
  std::ofstream(_admin + "/Interoperability.ZYLSettings") << "Code_page\tL\tint\t\"8\"\n"
                                                          << "Path\t-\ttext\t\"/shared\"\n"
                                                          << "garbage line\n";
  ZYLSettingRepository* repo = ZYLSettingRepository::GetRepository("Interoperability");
  int page = 0;
  EXPECT_EQ(repo->ReadSetting("Code_page", &page), 1);
  EXPECT_EQ(page, 8);
  int mine = 3;
  EXPECT_EQ(repo->WriteSetting("Code_page", &mine), -1) << "locked by the administrator";
  int locked = 0;
  EXPECT_EQ(repo->GetLock("Code_page", &locked), 0);
  EXPECT_EQ(locked, 1);
  // A lock from the administrator file can't be lifted here, whereas the one set by Lock on "Path"
  // further down can.
  EXPECT_EQ(repo->Unlock("Code_page"), -1);
  ZYLString own("/mine");
  EXPECT_EQ(repo->WriteSetting("Path", &own), 1);
  ZYLString path;
  repo->ReadSetting("Path", &path);
  EXPECT_STREQ(path, "/mine");
  // Drops the user's "/mine", so the administrator's "/shared" shows through again.
  repo->ResetToAdminValues();
  repo->ReadSetting("Path", &path);
  EXPECT_STREQ(path, "/shared");
  EXPECT_EQ(repo->Lock("Path"), 0);
  EXPECT_EQ(repo->GetLock("Path", &locked), 0);
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(repo->Unlock("Path"), 0);
}

TEST(SysBaseFiles, PathHelpersTable) {
  struct SplitCase {
    const char* _path;
    const char* _folder;
    const char* _file;
  } splits[] = {{"/a/b/c.txt", "/a/b", "c.txt"},
                {"C:\\docs\\part.ZYLPart", "C:/docs", "part.ZYLPart"},
                {"mixed/dir\\file", "mixed/dir", "file"},
                {"plain", "", "plain"},
                {"/root", "/", "root"},
                {"dir/", "dir", ""}};
  for (const auto& c : splits) {
    char folder[ZYLMaxPath], file[ZYLMaxPath];
    ASSERT_EQ(ZYLSplitPath(c._path, folder, file), 0) << c._path;
    EXPECT_STREQ(folder, c._folder) << c._path;
    EXPECT_STREQ(file, c._file) << c._path;
  }
  struct MakeCase {
    const char* _folder;
    const char* _name;
    const char* _path;
  } makes[] = {{"/a/b", "c", "/a/b/c"}, {"/a/b/", "/c", "/a/b/c"}, {"a\\b\\", "c", "a/b/c"},
               {"", "c", "c"},          {"/a", "", "/a"},          {"/", "x", "/x"}};
  for (const auto& c : makes) {
    char path[ZYLMaxPath];
    ASSERT_EQ(ZYLMakePath(c._folder, c._name, path), 0);
    EXPECT_STREQ(path, c._path) << c._folder << " + " << c._name;
  }
}

TEST(SysBaseFiles, SmallBuffersAreNeverOverrun) {
  char folder[8] = "keep", file[8] = "keep";
  // Neither part fits in 8 bytes: the folder needs 20 with its terminator and "name.txt" needs 9.
  EXPECT_EQ(ZYLSplitPath("/a/very/long/folder/name.txt", folder, file, 8), -1);
  EXPECT_STREQ(folder, "keep") << "nothing written when it does not fit";
  EXPECT_STREQ(file, "keep");
  char path[6] = "keep";
  // "/abc/def" needs 9 bytes and fails, while "/a/b" needs 5 and fits in the 6 available.
  EXPECT_EQ(ZYLMakePath("/abc", "def", path, sizeof path), -1);
  EXPECT_STREQ(path, "keep");
  EXPECT_EQ(ZYLMakePath("/a", "b", path, sizeof path), 0);
  EXPECT_STREQ(path, "/a/b");
  char tmp[2];
  // "/tmp", for example, needs 5 bytes; the check holds for any temporary path of two or more
  // characters.
  EXPECT_EQ(ZYLGetTempDirectory(tmp, sizeof tmp), -1);
}

TEST(SysBaseFiles, InfoAccessFindListAndDelete) {
  std::string folder = MakeFolder();
  ASSERT_FALSE(folder.empty());
  // b.fact is created before a.fact so that the listing below shows sorted order, not creation
  // order.
  std::ofstream(folder + "/b.fact") << "12345";
  std::ofstream(folder + "/a.fact") << "1";
  std::ofstream(folder + "/c.appli") << "";
  ZYLFileInfo info;
  ASSERT_EQ(ZYLGetFileInfo((folder + "/b.fact").c_str(), &info), 0);
  EXPECT_EQ(info._Size, 5);
  EXPECT_TRUE(info._Mode & ZYLFileModeRegular);
  EXPECT_GT(info._ModifyTime, 0);
  ASSERT_EQ(ZYLGetFileInfo(folder.c_str(), &info), 0);
  EXPECT_TRUE(info._Mode & ZYLFileModeFolder);
  EXPECT_EQ(ZYLGetFileInfo((folder + "/none").c_str(), &info), -1);
  EXPECT_EQ(ZYLFileAccess((folder + "\\a.fact").c_str(), 0), 0) << "backslashes accepted";
  EXPECT_EQ(ZYLFileAccess((folder + "/a.fact").c_str(), 2), 0);
  EXPECT_EQ(ZYLFileAccess((folder + "/none").c_str(), 0), -1);

  char found[ZYLMaxPath];
  // The list is separated by semicolons, and a folder that doesn't exist is passed over instead of
  // ending the search.
  std::string list = "/nonexistent;" + folder;
  ASSERT_EQ(ZYLFindPath("c.appli", list.c_str(), found), 0);
  EXPECT_EQ(std::string(found), folder + "/c.appli");
  EXPECT_EQ(ZYLFindPath("missing", list.c_str(), found), -1);

  ZYLListValZYLString names;
  ASSERT_EQ(ZYLReadDirectory(folder.c_str(), "*.fact", names), 0);
  ASSERT_EQ(names.Size(), 2);
  // The list counts from 1, so names[1] is its first element.
  EXPECT_STREQ(names[1], "a.fact");
  EXPECT_STREQ(names[2], "b.fact");
  EXPECT_EQ(ZYLReadDirectory((folder + "/none").c_str(), nullptr, names), -1);

  EXPECT_EQ(ZYLDeleteFile((folder + "/a.fact").c_str()), 0);
  EXPECT_EQ(ZYLDeleteFile((folder + "/a.fact").c_str()), -1);
  RemoveTree(folder);
}

TEST(SysBaseFiles, EntryPointsOnlyFromTheLibraryFolder) {
  // Starts as a non-null dummy, so the null check below proves that a failed call clears the
  // address.
  void* address = reinterpret_cast<void*>(1);
  {
    ScopedEnv off("ZYLLibraryPath", nullptr);
    EXPECT_EQ(ZYLGetEntryPoint("c", "strlen", &address), -1) << "off when unset";
    EXPECT_EQ(address, nullptr);
  }
  // A folder holding one library (the C library under another name).
  std::string folder = MakeFolder();
  ZYLFileInfo info;
  const char* libc = "/lib/x86_64-linux-gnu/libc.so.6";
  if (ZYLGetFileInfo(libc, &info) != 0) GTEST_SKIP() << "no C library at " << libc;
  // The entry point is asked for by the bare name "zyltestc", which maps to libzyltestc.so in the
  // folder. Linking the C library there gives a real library with a known symbol, strlen.
  ASSERT_EQ(symlink(libc, (folder + "/libzyltestc.so").c_str()), 0);
  {
    ScopedEnv on("ZYLLibraryPath", folder.c_str());
    ASSERT_EQ(ZYLGetEntryPoint("zyltestc", "strlen", &address), 0);
    EXPECT_NE(address, nullptr);
    EXPECT_EQ(ZYLGetEntryPoint("zyltestc", "no_such_entry_zyl", &address), -1);
    EXPECT_EQ(ZYLGetEntryPoint("../zyltestc", "strlen", &address), -1) << "paths are refused";
    EXPECT_EQ(ZYLGetEntryPoint("/lib/x86_64-linux-gnu/c", "strlen", &address), -1);
    EXPECT_EQ(ZYLGetEntryPoint("nolib", "strlen", &address), -1);
  }
  // Removes the link itself, not the C library it points to, and leaves the folder empty for
  // rmdir.
  std::remove((folder + "/libzyltestc.so").c_str());
  rmdir(folder.c_str());
}

}  // namespace

TEST_F(SysBaseSettings, SixtyFourBitIntegersKeepSizesPastTwoGigabytes) {
  ZYLSettingRepository* repo = ZYLSettingRepository::GetRepository("ZYLMONGXCache");
  // 5 << 30 is 5368709120, too big for a 32-bit int, so the cast must come before the shift.
  const int64_t sizes[] = {int64_t(5) << 30, -1, INT64_MAX};
  EXPECT_EQ(repo->WriteSetting("CacheSize", sizes, 3), 3);
  ASSERT_EQ(repo->SaveRepository(), 0);
  ZYLSettingRepository::ResetRepositories();
  repo = ZYLSettingRepository::GetRepository("ZYLMONGXCache");
  int64_t read[3] = {};
  EXPECT_EQ(repo->ReadSetting("CacheSize", read, 3), 3);
  EXPECT_EQ(read[0], int64_t(5) << 30);
  EXPECT_EQ(read[1], -1);
  EXPECT_EQ(read[2], INT64_MAX);
  int narrow = 0;
  EXPECT_EQ(repo->ReadSetting("CacheSize", &narrow), -1) << "not truncated into an int";
  // An int key reads as a 64-bit integer; text past the range is refused.
  int small = 42;
  // Widening is allowed where narrowing was refused. read[0] still holds 5368709120 beforehand, so
  // 42 can only come from this read.
  repo->WriteSetting("Small", &small);
  EXPECT_EQ(repo->ReadSetting("Small", read), 1);
  EXPECT_EQ(read[0], 42);
  // The value is about 1e20, while INT64_MAX is about 9.2e18. The file is written before "Big" is
  // first fetched, so the load sees it.
  std::ofstream(_user + "/Big.ZYLSettings") << "Size\t-\tint64\t\"99999999999999999999\"\n";
  EXPECT_EQ(ZYLSettingRepository::GetRepository("Big")->ReadSetting("Size", read), -1);
}
