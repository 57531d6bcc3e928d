// Techno links across folders: the names that directory and file extensions
// give and find in a temporary folder on disk, their listings, and the paths
// that CreateTechnoLink writes and SolveTechnoLink reads between them.
#include "ZYLBindParameters.h"
#include "ZYLITechnoLinkable.h"
#include "ZYLTechnoDir.h"
#include "ZYLTechnoFile.h"
#include "ZYLTechnoLinkServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
std::string Str(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

// Gives each test a folder holding "sub", "a.part" and "b.txt". Its name joins the process number
// and the test name, so tests running at the same time do not share files.
class TechnoFolderLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("technolinks_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder / "sub");
    std::ofstream(_folder / "a.part") << "a";
    std::ofstream(_folder / "b.txt") << "b";
  }
  void TearDown() override {
    // Lifts the load ban that a test may have set; it would otherwise hold for the tests that
    // follow in this process.
    ZYLBindParameters::ResetDefault();
    RemoveAllTechnoFileDir();
    // With an error code, remove_all reports a failure without throwing, so cleanup cannot fail a
    // test.
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  std::string Path(const char* iName = nullptr) const {
    return iName ? (_folder / iName).string() : _folder.string();
  }
  static ZYLITechnoLinkable_var Dir(const std::string& iPath) {
    // The reference returned by the creation call is adopted, so the smart pointer releases it.
    return ZYLITechnoLinkable_var(CreateTechnoDir(iPath.c_str(), IID_ZYLITechnoLinkable), ZYLAdopt);
  }
  static ZYLITechnoLinkable_var File(const std::string& iPath) {
    return ZYLITechnoLinkable_var(CreateTechnoFile(iPath.c_str(), IID_ZYLITechnoLinkable), ZYLAdopt);
  }
  static std::string NameOf(const ZYLITechnoLinkable_var& iFrom, ZYLBaseUnknown* iObject) {
    // Starts non-empty, so an empty answer shows that GetName cleared the text and did not just
    // leave it.
    ZYLUnicodeString name("stale");
    iFrom->GetName(iObject, name);
    return Str(name);
  }
  static std::string Link(ZYLITechnoLinkable* iFrom, ZYLITechnoLinkable* iTo, const char* iPrefix = "") {
    ZYLUnicodeString name(iPrefix);
    CreateTechnoLink(iFrom, iTo, name);
    return Str(name);
  }
  static ZYLBaseUnknown_var Solve(ZYLITechnoLinkable* iFrom, const char* iName) {
    ZYLBaseUnknown* found = nullptr;
    SolveTechnoLink(iFrom, ZYLUnicodeString(iName), IID_ZYLITechnoLinkable, found);
    return ZYLBaseUnknown_var(found, ZYLAdopt);
  }

  std::filesystem::path _folder;
};
}  // namespace

TEST_F(TechnoFolderLinks, ADirectoryNamesItsParentItsChildrenAndNothingElse) {
  ZYLITechnoLinkable_var dir = Dir(Path());
  ZYLITechnoLinkable_var parent = Dir(_folder.parent_path().string());
  ZYLITechnoLinkable_var sub = Dir(Path("sub"));
  ZYLITechnoLinkable_var file = File(Path("a.part"));
  // Not on disk: a directory object can be made for a path that does not exist.
  ZYLITechnoLinkable_var unrelated = Dir("/elsewhere/entirely");
  ASSERT_TRUE(dir && parent && sub && file && unrelated);
  EXPECT_EQ(NameOf(dir, parent), "..");
  EXPECT_EQ(NameOf(dir, sub), "sub");
  EXPECT_EQ(NameOf(dir, file), "a.part");
  EXPECT_EQ(NameOf(dir, unrelated), "");
  EXPECT_EQ(NameOf(dir, nullptr), "");
  ZYLUnicodeString protocol;
  dir->GetProtName(protocol);
  EXPECT_EQ(Str(protocol), "default");
}

TEST_F(TechnoFolderLinks, ADirectoryFindsWhatItsFolderHoldsOnDiskOnly) {
  ZYLITechnoLinkable_var dir = Dir(Path());
  const ZYLBaseUnknown_var up(dir->GetObjectFromNameOnly("..", IID_ZYLITechnoLinkable), ZYLAdopt);
  ASSERT_TRUE(up);
  // The lookup must answer the registered object of that path and not a second one.
  EXPECT_EQ(up->GetImpl(0), ZYLTechnoDir::Find(_folder.parent_path().string().c_str()));
  const ZYLBaseUnknown_var sub(dir->GetObjectFromNameOnly("sub", IID_ZYLITechnoLinkable), ZYLAdopt);
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->GetImpl(0)->IsAKindOf("ZYLTechnoDir"));
  const ZYLBaseUnknown_var file(dir->GetObjectFromNameOnly("a.part", "ZYLITechnoLinkable"), ZYLAdopt);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetImpl(0), ZYLTechnoFile::Find(Path("a.part").c_str()));
  // Registered but not on disk; a name that is a path; an unknown interface.
  ZYLTechnoFile::Create(Path("ghost.part").c_str());
  // Being registered is not enough: the entry must be found on disk.
  EXPECT_EQ(dir->GetObjectFromNameOnly("ghost.part", IID_ZYLITechnoLinkable), nullptr);
  // This path leads to a file that exists, yet a lookup takes one component per step.
  EXPECT_EQ(dir->GetObjectFromNameOnly("sub/../a.part", IID_ZYLITechnoLinkable), nullptr);
  EXPECT_EQ(dir->GetObjectFromNameOnly("a.part", "NoSuchInterfaceAnywhere"), nullptr);
  // A folder that cannot be listed names nothing below it.
  ZYLITechnoLinkable_var gone = Dir(Path("gone"));
  EXPECT_EQ(gone->GetObjectFromNameOnly("a.part", IID_ZYLITechnoLinkable), nullptr);
}

TEST_F(TechnoFolderLinks, ADirectoryListsItsParentFirstThenItsEntriesInOrder) {
  ZYLITechnoLinkable_var dir = Dir(Path());
  ZYLListPtrZYLBaseUnknown listed;
  // The parent counts as well: ".." plus the three entries of the folder.
  ASSERT_EQ(dir->ListNamedObjects(listed, IID_ZYLITechnoLinkable), 4);
  ASSERT_EQ(listed.Size(), 4);
  const char* expected[] = {"..", "a.part", "b.txt", "sub"};
  // The list counts from 1 and the array from 0. Each listed object carries a reference that has
  // to be released here.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(NameOf(dir, listed[i]), expected[i - 1]) << i;
    listed[i]->Release();
  }
  ZYLListPtrZYLBaseUnknown none;
  EXPECT_EQ(dir->ListNamedObjects(none, "NoSuchInterfaceAnywhere"), 0);
  EXPECT_EQ(none.Size(), 0);
  ZYLListPtrZYLBaseUnknown untouched;
  // One entry goes in beforehand, so an unchanged size shows that GetPathObject neither added to
  // the list nor cleared it.
  untouched.Append(dir.Get());
  EXPECT_EQ(dir->GetPathObject("a.part", IID_ZYLITechnoLinkable, untouched), nullptr);
  EXPECT_EQ(untouched.Size(), 1);
}

TEST_F(TechnoFolderLinks, AFileNamesItsFolderAndAnythingElseRootContainer) {
  ZYLITechnoLinkable_var file = File(Path("b.txt"));
  ZYLITechnoLinkable_var dir = Dir(Path());
  EXPECT_EQ(NameOf(file, dir), "..");
  // The file's own folder is "..", while "sub" is merely a neighbour and falls under the catch-all
  // name.
  EXPECT_EQ(NameOf(file, Dir(Path("sub"))), "RootContainer");
  EXPECT_EQ(NameOf(file, nullptr), "");
  const ZYLBaseUnknown_var up(file->GetObjectFromNameOnly("..", IID_ZYLITechnoLinkable), ZYLAdopt);
  ASSERT_TRUE(up);
  EXPECT_TRUE(up == dir);
  // A file of no registered document type lists its folder alone and finds
  // no root container, without raising.
  ZYLListPtrZYLBaseUnknown listed;
  EXPECT_EQ(file->ListNamedObjects(listed, IID_ZYLITechnoLinkable), 1);
  for (int i = 1; i <= listed.Size(); ++i) listed[i]->Release();
  EXPECT_EQ(file->GetObjectFromNameOnly("RootContainer", IID_ZYLITechnoLinkable), nullptr);
}

TEST_F(TechnoFolderLinks, LinksClimbToTheCommonFolderAndSolveBack) {
  ZYLITechnoLinkable_var a = File(Path("a.part"));
  ZYLITechnoLinkable_var b = File(Path("b.txt"));
  ZYLITechnoLinkable_var dir = Dir(Path());
  ZYLITechnoLinkable_var sub = Dir(Path("sub"));
  // Borrowed pointers: the smart pointers above must outlive the table.
  struct Case {
    ZYLITechnoLinkable* from;
    ZYLITechnoLinkable* to;
    const char* path;
  };
  // From a.part to "sub" the path climbs once to the shared folder and then goes down, giving
  // "..!sub". From the folder itself there is nothing to climb, so "sub" is enough.
  const Case cases[] = {{a, sub, "default:..!sub"}, {sub, a, "default:..!a.part"}, {a, b, "default:..!b.txt"},
                        {a, dir, "default:.."},     {dir, sub, "default:sub"},      {sub, dir, "default:.."}};
  for (const Case& c : cases) {
    EXPECT_EQ(Link(c.from, c.to), c.path);
    EXPECT_EQ(Link(c.from, c.to, "prefix "), std::string("prefix ") + c.path);
    const ZYLBaseUnknown_var found = Solve(c.from, c.path);
    EXPECT_TRUE(found && found->GetImpl(0) == c.to->GetImpl(0)) << c.path;
  }
  // The same object: the name is left as it was; the empty path names the
  // start itself.
  EXPECT_EQ(Link(a, a, "kept"), "kept");
  EXPECT_TRUE(Solve(a, "") == a);
  // Once the protocol is taken off nothing is left, which again means the start object.
  EXPECT_TRUE(Solve(a, "default:") == a);
}

TEST_F(TechnoFolderLinks, PathsThatNameNothingSolveToNull) {
  ZYLITechnoLinkable_var a = File(Path("a.part"));
  // In order: a first step that finds nothing, a protocol without an interface, a missing last
  // step, a missing name after climbing past the folder, a colon with no protocol before it, and
  // empty step names.
  const char* names[] = {"default:nothing!sub", "unknownprotocol:..!sub", "default:..!sub!nothing",
                         "default:..!a.part!..!..!missing", ":..", "default:!!"};
  for (const char* name : names) EXPECT_FALSE(Solve(a, name)) << name;
  // A non-null value to start with, so the null expected below must have been written by the call.
  // It is not a usable object.
  ZYLBaseUnknown* found = reinterpret_cast<ZYLBaseUnknown*>(&found);
  SolveTechnoLink(a, "default:..!sub", "NoSuchInterfaceAnywhere", found);
  EXPECT_EQ(found, nullptr);
  SolveTechnoLink(a, "default:..!sub", "ZYLITechnoLinkable", found);
  ASSERT_NE(found, nullptr);
  found->Release();
}

TEST_F(TechnoFolderLinks, ObjectsWithoutCommonFolderGiveTheEmptyName) {
  // A bare file name has no folder part and so no father; the two chains never meet.
  ZYLITechnoLinkable_var loose = File("loose.part");
  ZYLITechnoLinkable_var a = File(Path("a.part"));
  // The prefix is wiped as well, unlike a link from an object to itself, which keeps it.
  EXPECT_EQ(Link(a, loose, "prefix"), "");
  EXPECT_EQ(Link(loose, a, "prefix"), "");
}

// A name the reader would cut at "!" or ":" is not written: the path would
// solve to another object.
TEST_F(TechnoFolderLinks, AStepNameHoldingASeparatorWritesNoPath) {
  std::ofstream(_folder / "odd!name.part") << "x";
  std::ofstream(_folder / "odd:name.part") << "x";
  // Makes the wrong cut findable: a reader stopping at "!" in "odd!name.part" would look up "odd",
  // which exists.
  std::ofstream(_folder / "odd") << "x";
  ZYLITechnoLinkable_var a = File(Path("a.part"));
  for (const char* odd : {"odd!name.part", "odd:name.part"}) {
    ZYLITechnoLinkable_var target = File(Path(odd));
    EXPECT_EQ(Link(a, target, "prefix"), "") << odd;
    ZYLUnicodeString name("prefix");
    ZYLListPtrZYLBaseUnknown path;
    path.Append(Dir(Path()).Get());
    path.Append(target.Get());
    a->GetPathName(path, name);
    // GetPathName leaves the text alone on failure, whereas CreateTechnoLink above empties it.
    EXPECT_EQ(Str(name), "prefix") << odd;
  }
}

// Under ProhibitLoad a file's document is only looked for in the session.
TEST_F(TechnoFolderLinks, UnderProhibitLoadNoDocumentIsOpened) {
  // Stays in force until TearDown resets it.
  ZYLBindParameters::ProhibitLoad();
  ZYLITechnoLinkable_var a = File(Path("a.part"));
  ZYLListPtrZYLBaseUnknown listed;
  EXPECT_EQ(a->ListNamedObjects(listed, IID_ZYLITechnoLinkable), 1);
  for (int i = 1; i <= listed.Size(); ++i) listed[i]->Release();
  EXPECT_FALSE(Solve(a, "default:RootContainer"));
}
