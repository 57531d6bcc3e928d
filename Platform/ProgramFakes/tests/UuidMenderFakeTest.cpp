// The program hook: a registered fake runs in place of the program, whatever
// folder the path names; once removed, the path is started for real.
#include "ZYLProcess.h"
#include "ZYLUuidMenderFake.h"

#include <gtest/gtest.h>

TEST(UuidMenderFake, RecordsTheArgumentsInPlaceOfTheProgram) {
  ZYLUuidMenderFake::Install();
  const char* argv[] = {"/no/such/folder/UuidMender", "/a b/doc;rm.ZYLPart", "3", "/a b/doc;rm.ZYLPart", nullptr};
  int pid = -5, result = -5;
  EXPECT_EQ(ZYLStartProcess("/no/such/folder/UuidMender", argv, 1, &pid, &result), 0);
  EXPECT_EQ(pid, 0);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(ZYLUuidMenderFake::Calls().size(), 1u);
  EXPECT_EQ(ZYLUuidMenderFake::Calls()[0],
            (std::vector<std::string>{"/no/such/folder/UuidMender", "/a b/doc;rm.ZYLPart", "3", "/a b/doc;rm.ZYLPart"}));
  ZYLUuidMenderFake::Uninstall();
  EXPECT_EQ(ZYLFindProgramFake("UuidMender"), nullptr);
  // Not registered any more: the missing program cannot start.
  EXPECT_EQ(ZYLStartProcess("/no/such/folder/UuidMender", argv, 1, &pid, &result), -1);
  EXPECT_EQ(ZYLUuidMenderFake::Calls().size(), 1u);
}
