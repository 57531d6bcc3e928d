/*
 * Checks that a positive override replaces the processor count and that zero or a negative one
 * restores it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ZYLThreads.h"

TEST(ZYLThreads, OverrideAndReset) {
  const int real = ZYLThreads::GetProcessorsNumber();
  EXPECT_GE(real, 1);
  struct Case { int set; int expected; };
  // The 0 row follows 64, so it exercises the removal of an override that is actually set.
  const Case cases[] = {{1, 1}, {2, 2}, {64, 64}, {0, real}, {-3, real}};
  for (const Case& c : cases) {
    ZYLThreads::SetProcessorsNumberOverride(c.set);
    EXPECT_EQ(ZYLThreads::GetProcessorsNumber(), c.expected) << "override " << c.set;
  }
  ZYLThreads::SetProcessorsNumberOverride(0);
}

TEST(ZYLThreads, WithoutOverrideMatchesTheMachine) {
  ZYLThreads::SetProcessorsNumberOverride(0);
  const unsigned hw = std::thread::hardware_concurrency();
  EXPECT_EQ(ZYLThreads::GetProcessorsNumber(), hw == 0 ? 1 : static_cast<int>(hw));
}
