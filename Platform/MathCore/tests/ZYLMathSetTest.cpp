/*
 * Checks that sets and grids count from zero and throw on an index out of range, and that Simplify
 * thins out a list of points without moving those it keeps.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ZYLMathSetOf.h"
#include "ZYLMathSetOfPointsND.h"

TEST(ZYLMathSetOf, ZeroBasedAndChecked) {
  ZYLMathSetOfLongs longs;
  int64_t address = reinterpret_cast<int64_t>(&longs);
  longs.Append(address);
  longs.Append(-1);
  EXPECT_EQ(longs.Size(), 2);
  EXPECT_EQ(longs[0], address);  // 64-bit values keep an address whole
  EXPECT_THROW(longs.Get(2), ZYLMathError);
  EXPECT_THROW(longs.Get(-1), ZYLMathError);

  ZYLMathSetOfPoints points(3);
  points.Set(2, ZYLMathPoint(1, 2, 3));
  EXPECT_EQ(points.Get(2), ZYLMathPoint(1, 2, 3));
  EXPECT_THROW(points.Set(3, ZYLMathPoint()), ZYLMathError);
  EXPECT_THROW(ZYLMathSetOfVectors(-1), ZYLMathError);

  ZYLMathGridOfVectors grid(2, 3);
  grid.Set(1, 2, ZYLMathVector(4, 5, 6));
  EXPECT_EQ(grid.Get(1, 2), ZYLMathVector(4, 5, 6));
  // A cell that was never set holds the default vector.
  EXPECT_EQ(grid.Get(0, 0), ZYLMathVector());
  EXPECT_THROW(grid.Get(2, 0), ZYLMathError);
  EXPECT_THROW(grid.Get(0, 3), ZYLMathError);
}

TEST(ZYLMathSetOfPointsND, SimplifyKeepsTheShape) {
  // A sampled linear mapping reduces to its ends; a kink and duplicates
  // are handled.
  struct Case {
    std::vector<std::array<double, 2>> in;
    double tol;
    std::vector<std::array<double, 2>> out;
  };
  // The first case samples 1 + 3x, so only its ends stay. In the fourth the middle point is 0.001
  // off the chord, within 0.01, and goes. Two equal points both stay, being the ends.
  const Case cases[] = {
      {{{0, 1}, {0.1, 1.3}, {0.2, 1.6}, {0.7, 3.1}, {0.9, 3.7}}, 1e-12, {{0, 1}, {0.9, 3.7}}},
      {{{0, 0}, {1, 1}, {2, 0}}, 1e-12, {{0, 0}, {1, 1}, {2, 0}}},
      {{{0, 0}, {1, 1}, {1, 1}, {2, 2}, {3, 2}}, 1e-12, {{0, 0}, {2, 2}, {3, 2}}},
      {{{0, 0}, {1, 0.001}, {2, 0}}, 0.01, {{0, 0}, {2, 0}}},
      {{{5, 5}, {5, 5}}, 1e-12, {{5, 5}, {5, 5}}},
  };
  for (const Case& c : cases) {
    ZYLMathSetOfPointsND set(2, 15);
    for (const auto& p : c.in) set.AddPoint(p.data());
    set.Simplify(c.tol);
    ASSERT_EQ(set.GetNumberOfPoints(), static_cast<int>(c.out.size()));
    for (size_t i = 0; i < c.out.size(); ++i) {
      double q[2];
      set.GetPoint(static_cast<int>(i), q);
      // Exact comparison holds because the points kept are input points, not recomputed ones.
      EXPECT_EQ(q[0], c.out[i][0]);
      EXPECT_EQ(q[1], c.out[i][1]);
    }
  }
  ZYLMathSetOfPointsND set(3);
  // No point has been added, so even index 0 is out of range.
  EXPECT_THROW(set.GetCoord(0, 0), ZYLMathError);
  EXPECT_THROW(ZYLMathSetOfPointsND(0), ZYLMathError);
}
