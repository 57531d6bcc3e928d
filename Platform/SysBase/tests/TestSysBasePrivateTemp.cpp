// The private temporary folder: one per process, and the predicate that
// tells a file of it by name prefix.
#include "ZYLFileServices.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZYLPrivateTemp, FolderAndPredicate) {
  char folder[ZYLMaxPath];
  // The size is passed with the buffer and 0 means success. The ASSERT stops the test here on
  // failure, as the later steps all build on this path.
  ASSERT_EQ(ZYLGetPrivateTempDirectory(folder, sizeof folder), 0);
  char again[ZYLMaxPath];
  ASSERT_EQ(ZYLGetPrivateTempDirectory(again, sizeof again), 0);
  EXPECT_STREQ(folder, again);
  ZYLFileInfo info;
  ASSERT_EQ(ZYLGetFileInfo(folder, &info), 0);
  EXPECT_TRUE(info._Mode & ZYLFileModeFolder);
  // Four bytes cannot hold the folder's path and its terminator, so the call must report -1.
  char small[4];
  EXPECT_EQ(ZYLGetPrivateTempDirectory(small, sizeof small), -1);

  const std::string f = folder;
  std::string backslashed = f + "\\ccp_dummy3";
  struct Case {
    std::string path;
    const char* prefix;
    int expected;
  } cases[] = {
      {f + "/ccp_dummy1", "ccp_d", 1},
      {f + "/ccp_d", "ccp_d", 1},
      {backslashed, "ccp_d", 1},
      {f + "/ccp_", "ccp_d", 0},
      {f + "/other", "ccp_d", 0},
      {f + "/other", nullptr, 1},
      {f + "/sub/ccp_dummy1", "ccp_d", 0},
      {f, "", 0},
      {f + "x/ccp_dummy1", "ccp_d", 0},
      {"/tmp/ccp_dummy1", "ccp_d", 0},
      {"e:\\tmp\\ccp_dummy1", "ccp_d", 0},
  };
  // The prefix is matched against a name directly inside the folder. "ccp_" is shorter than
  // "ccp_d" and gives 0, a null prefix accepts any name, and neither a file in "sub" nor one in a
  // sibling folder ending in "x" counts.
  for (const Case& c : cases) EXPECT_EQ(ZYLIsPrivateTempFile(c.path.c_str(), c.prefix), c.expected) << c.path;
  EXPECT_EQ(ZYLIsPrivateTempFile(nullptr, "ccp_d"), 0);
}
