// The registries of techno directories and files: one object per path,
// ancestors made from the root down, removal of subtrees, and the session's
// cleanup through the hook the library sets when it is loaded.
#include "ZYLITechnoLinkable.h"
#include "ZYLSession.h"
#include "ZYLTechnoDir.h"
#include "ZYLTechnoFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Str(const ZYLString& iText) { return iText.CastToCharPtr(); }

class TechnoRegistries : public ::testing::Test {
 protected:
  ~TechnoRegistries() override { RemoveAllTechnoFileDir(); }
};
}  // namespace

TEST_F(TechnoRegistries, ADirectoryIsMadeWithItsAncestorsFromTheRootDown) {
  ZYLTechnoDir* c = ZYLTechnoDir::Create("/r1/a/b/c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Str(c->GetName()), "c");
  EXPECT_EQ(Str(c->GetCompletePath()), "/r1/a/b/c");
  ZYLTechnoDir* b = c->GetFatherDirectory();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Str(b->GetCompletePath()), "/r1/a/b");
  EXPECT_EQ(b->FindChild("c"), c);
  // The chain ends at one root, the folder "/", named "".
  ZYLTechnoDir* top = c;
  int depth = 0;
  while (top->GetFatherDirectory()) {
    top = top->GetFatherDirectory();
    ++depth;
  }
  EXPECT_EQ(depth, 4);
  ASSERT_NE(ZYLTechnoDir::GetRoots(), nullptr);
  EXPECT_EQ(ZYLTechnoDir::GetRoots()->Size(), 1);
  EXPECT_EQ((*ZYLTechnoDir::GetRoots())[1], top);
  EXPECT_EQ(Str(top->GetName()), "");
  EXPECT_EQ(Str(top->GetCompletePath()), "//");
  // The same path again: the same object, no second child.
  EXPECT_EQ(ZYLTechnoDir::Create("/r1/a/b/c"), c);
  EXPECT_EQ(ZYLTechnoDir::Create("/r1/a/b/c/"), c);
  EXPECT_EQ(b->GetChildren()->Size(), 1);
  EXPECT_EQ(ZYLTechnoDir::Find("/r1/a/b"), b);
  EXPECT_EQ(ZYLTechnoDir::Create("c", b), c);
}

TEST_F(TechnoRegistries, FindCreatesNothingAndFollowsTheFolders) {
  EXPECT_EQ(ZYLTechnoDir::Find("/nowhere/x"), nullptr);
  EXPECT_EQ(ZYLTechnoDir::GetRoots(), nullptr);
  // A root named like the last component is not the folder of another path.
  ZYLTechnoDir* root = ZYLTechnoDir::Create("x", nullptr);
  EXPECT_EQ(Str(root->GetCompletePath()), "x");
  EXPECT_EQ(ZYLTechnoDir::Find("x"), root);
  EXPECT_EQ(ZYLTechnoDir::Find("/nowhere/x"), nullptr);
  EXPECT_EQ(ZYLTechnoDir::Find("x", nullptr), root);
}

TEST_F(TechnoRegistries, FilesCompareWholePathsAndHoldTheirFolder) {
  ZYLTechnoFile* one = ZYLTechnoFile::Create("/r2/one/a.part");
  ZYLTechnoFile* two = ZYLTechnoFile::Create("/r2/two/a.part");
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one, two);
  EXPECT_EQ(ZYLTechnoFile::Create("/r2/one/a.part"), one);
  EXPECT_EQ(ZYLTechnoFile::Find("/r2/two/a.part"), two);
  EXPECT_EQ(ZYLTechnoFile::Find("/r2/three/a.part"), nullptr);
  EXPECT_EQ(Str(one->GetName()), "a.part");
  ZYLTechnoDir* folder = ZYLTechnoDir::Find("/r2/one");
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(one->GetFatherDirectory(), folder);
  EXPECT_EQ(ZYLTechnoFile::Find("a.part", folder), one);
  // A file without a folder part has no father.
  ZYLTechnoFile* alone = ZYLTechnoFile::Create("loose.part");
  EXPECT_EQ(alone->GetFatherDirectory(), nullptr);
  EXPECT_EQ(Str(alone->GetCompletePath()), "loose.part");
  EXPECT_EQ(ZYLTechnoFile::GetFiles()->Size(), 3);
}

TEST_F(TechnoRegistries, RemovingADirectoryRemovesItsSubtreeAndLeavesFilesTheirFolder) {
  ZYLTechnoFile* file = ZYLTechnoFile::Create("/r3/a/b/f.part");
  ZYLTechnoDir* a = ZYLTechnoDir::Find("/r3/a");
  ZYLTechnoDir* b = ZYLTechnoDir::Find("/r3/a/b");
  ZYLTechnoDir::Create("/r3/a/c");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->remove();
  EXPECT_EQ(ZYLTechnoDir::Find("/r3/a"), nullptr);
  EXPECT_EQ(ZYLTechnoDir::Find("/r3/a/b"), nullptr);
  EXPECT_EQ(ZYLTechnoDir::Find("/r3/a/c"), nullptr);
  EXPECT_NE(ZYLTechnoDir::Find("/r3"), nullptr);
  // The file still holds its folder (alive through the file's reference).
  EXPECT_EQ(ZYLTechnoFile::Find("/r3/a/b/f.part"), file);
  EXPECT_EQ(file->GetFatherDirectory(), b);
  EXPECT_EQ(Str(b->GetCompletePath()), "/r3/a/b");
}

TEST_F(TechnoRegistries, RemoveAllEmptiesBothRegistriesAndInterfacesKeepTheirObjects) {
  ZYLBaseUnknown* held = CreateTechnoFile("/r4/x/f.part", IID_ZYLBaseUnknown);
  ASSERT_NE(held, nullptr);
  ZYLBaseUnknown* dir = FindTechnoDir("/r4/x", IID_ZYLBaseUnknown);
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(FindTechnoDir("/r4/nowhere", IID_ZYLBaseUnknown), nullptr);
  EXPECT_EQ(FindTechnoFile("/r4/nowhere.part", "ZYLBaseUnknown"), nullptr);
  EXPECT_EQ(FindTechnoFile("/r4/x/f.part", "NoSuchInterfaceAnywhere"), nullptr);
  RemoveAllTechnoFileDir();
  EXPECT_EQ(ZYLTechnoFile::GetFiles(), nullptr);
  EXPECT_EQ(ZYLTechnoDir::GetRoots(), nullptr);
  EXPECT_EQ(Str(static_cast<ZYLTechnoFile*>(held->GetImpl(0))->GetName()), "f.part");
  held->Release();
  dir->Release();
}

TEST_F(TechnoRegistries, TheSessionEmptiesTheRegistriesWhenItGoes) {
  // Opening documents for links may have made a session already.
  if (ZYLSession* made = ZYLSession::GetPtrSession()) Delete_Session(made->Get_Id_Session(), 0, 0);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("techno session", session), S_OK);
  ZYLTechnoFile::Create("/r5/y/g.part");
  ASSERT_NE(ZYLTechnoFile::GetFiles(), nullptr);
  Delete_Session("techno session", 0, 0);
  EXPECT_EQ(ZYLTechnoFile::GetFiles(), nullptr);
  EXPECT_EQ(ZYLTechnoDir::GetRoots(), nullptr);
}
