#include "ZYLIdfConverter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

ZYLRawColldouble Loop(std::initializer_list<double> iTriples) {
  ZYLRawColldouble list;
  for (double value : iTriples) list.Append(value);
  return list;
}

int Outer(const std::vector<ZYLRawColldouble*>& iLoops) {
  ZYLListPtrZYLListOfDouble lists;
  for (ZYLRawColldouble* loop : iLoops) lists.Append(loop);
  return ZYLIdfConverter().AnalyseListofDomain(lists);
}

TEST(OuterLoop, TheLoopReachingHighestIsTheOuterOne) {
  ZYLRawColldouble rectangle = Loop({0, 0, 0, 100, 0, 0, 100, 50, 0, 0, 50, 0, 0, 0, 0});
  // A hole r 5 about (50, 25) as two half circles.
  ZYLRawColldouble hole = Loop({55, 25, 0, 45, 25, 180, 55, 25, 180});
  EXPECT_EQ(Outer({&rectangle, &hole}), 1);
  EXPECT_EQ(Outer({&hole, &rectangle}), 2);
  // Equal loops: the later one.
  ZYLRawColldouble copy = rectangle;
  EXPECT_EQ(Outer({&rectangle, &copy}), 2);
  EXPECT_EQ(Outer({}), 1);
}

TEST(OuterLoop, AnArcCountsWithTheTopItPasses) {
  // A board whose top end is a half circle bulging up to y = 100 ...
  ZYLRawColldouble arched = Loop({0, 0, 0, 100, 0, 0, 100, 50, 0, 0, 50, 180, 0, 0, 0});
  // ... holds a cut-out reaching y = 90, above both ends of the arc.
  ZYLRawColldouble inner = Loop({40, 60, 0, 60, 60, 0, 60, 90, 0, 40, 90, 0, 40, 60, 0});
  EXPECT_EQ(Outer({&arched, &inner}), 1);
  EXPECT_EQ(Outer({&inner, &arched}), 2);
  // Turned the other way the arc bulges down: its ends count, and the
  // cut-out is higher.
  ZYLRawColldouble hollow = Loop({0, 0, 0, 100, 0, 0, 100, 50, 0, 0, 50, -180, 0, 0, 0});
  EXPECT_EQ(Outer({&hollow, &inner}), 2);
  // An eighth of a circle r 10 that stops before the top counts with its
  // higher end (7.07), below a level of 8.
  ZYLRawColldouble eighth = Loop({10, 0, 0, 7.0710678, 7.0710678, 45});
  ZYLRawColldouble level = Loop({0, 8, 0, 5, 8, 0});
  EXPECT_EQ(Outer({&eighth, &level}), 2);
  EXPECT_EQ(Outer({&level, &eighth}), 1);
}

TEST(OuterLoop, AZeroChordGivesItsStart) {
  ZYLRawColldouble circle = Loop({5, 0, 0, 5, 0, 180});
  ZYLRawColldouble low = Loop({0, -1, 0, 1, -1, 0});
  EXPECT_EQ(Outer({&circle, &low}), 1);
  EXPECT_EQ(Outer({&low, &circle}), 2);
  // The argument is emptied; the lists stay as they were.
  ZYLListPtrZYLListOfDouble lists;
  lists.Append(&circle);
  ZYLIdfConverter().AnalyseListofDomain(lists);
  EXPECT_EQ(lists.Size(), 1);
  EXPECT_EQ(circle.Size(), 6);
}

}  // namespace
