// The debug registry records addresses with their two numbers, in order,
// refuses null and forgets everything on reset.
#include "ZYLDebugPointers.h"

#include <gtest/gtest.h>

namespace {

TEST(SysBaseDebugPointers, RecordsInOrderAndRefusesNull) {
  ZYLResetDebugPointers();
  int first = 0;
  int second = 0;
  EXPECT_EQ(AddPointerForDebug(&first, 50, 50), 1);
  EXPECT_EQ(AddPointerForDebug(nullptr, 1, 2), 0);
  EXPECT_EQ(AddPointerForDebug(&second, 3, 4), 1);
  EXPECT_EQ(AddPointerForDebug(&first, 5, 6), 1) << "an address may come again";
  const std::vector<ZYLDebugPointer> entries = ZYLGetDebugPointers();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]._object, &first);
  EXPECT_EQ(entries[0]._first, 50);
  EXPECT_EQ(entries[0]._second, 50);
  EXPECT_EQ(entries[1]._object, &second);
  EXPECT_EQ(entries[2]._second, 6);
  ZYLResetDebugPointers();
  EXPECT_TRUE(ZYLGetDebugPointers().empty());
}

}  // namespace
