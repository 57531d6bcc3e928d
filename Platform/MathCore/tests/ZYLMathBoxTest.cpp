/*
 * Checks boxes with sides along the axes, and the tree that answers overlap queries over many of
 * them. The box test combines a unit box with others and then inflates and shrinks one until it is
 * empty. The tree tests add boxes, call Build with a tolerance and query: BoolBox writes one mask
 * per item and returns how many items overlap on every axis, while ListBox gives the indices of
 * those items. Items are numbered in the order they were added, empty ones included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ZYLMathBox.h"
#include "ZYLMathTreeDim.h"

namespace {
ZYLMathBox Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return ZYLMathBox(ZYLMathPoint(x0, y0, z0), ZYLMathPoint(x1, y1, z1));
}
}  // namespace

TEST(ZYLMathBox, UnionIntersectionInflateAndTolerantTests) {
  const ZYLMathBox unit = Box(0, 0, 0, 1, 1, 1), empty;
  struct Case {
    const char* name;
    ZYLMathBox other;
    double tol;
    bool intersecting;
    ZYLMathBox expectedUnion, expectedIntersection;
  };
  // The tolerance counts for the test but not for the intersection: boxes 0.0005 apart intersect
  // at 0.001, yet their common box is empty. A shared face gives a flat box, which is not empty.
  const Case cases[] = {
      {"overlap", Box(0.5, 0.5, 0.5, 2, 2, 2), 0, true, Box(0, 0, 0, 2, 2, 2), Box(0.5, 0.5, 0.5, 1, 1, 1)},
      {"touching face", Box(1, 0, 0, 2, 1, 1), 0, true, Box(0, 0, 0, 2, 1, 1), Box(1, 0, 0, 1, 1, 1)},
      {"gap below tol", Box(1.0005, 0, 0, 2, 1, 1), 0.001, true, Box(0, 0, 0, 2, 1, 1), empty},
      {"gap above tol", Box(1.002, 0, 0, 2, 1, 1), 0.001, false, Box(0, 0, 0, 2, 1, 1), empty},
      {"inside", Box(0.2, 0.2, 0.2, 0.3, 0.3, 0.3), 0, true, unit, Box(0.2, 0.2, 0.2, 0.3, 0.3, 0.3)},
      {"apart on one axis only", Box(0, 0, 5, 1, 1, 6), 0, false, Box(0, 0, 0, 1, 1, 6), empty},
      {"empty", empty, 10, false, unit, empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unit.IsIntersecting(c.other, c.tol), c.intersecting);
    EXPECT_EQ(c.other.IsIntersecting(unit, c.tol), c.intersecting);
    ZYLMathBox u = unit;
    u.SetToUnion(c.other);
    EXPECT_EQ(u, c.expectedUnion);
    ZYLMathBox i = unit;
    i.SetToIntersection(c.other);
    EXPECT_EQ(i, c.expectedIntersection);
    EXPECT_EQ(i.IsEmpty(), c.expectedIntersection.IsEmpty());
  }

  ZYLMathBox b = unit;
  b.Inflate(0.5);
  EXPECT_EQ(b, Box(-0.5, -0.5, -0.5, 1.5, 1.5, 1.5));
  // Each side moves in by 1: the low -0.5 and the high 1.5 meet at 0.5.
  b.Inflate(-1.0);
  EXPECT_EQ(b, Box(0.5, 0.5, 0.5, 0.5, 0.5, 0.5));  // a point box is not empty
  EXPECT_FALSE(b.IsEmpty());
  b.Inflate(-0.1);
  EXPECT_TRUE(b.IsEmpty());
  ZYLMathBox e;
  // Growing an empty box must not turn it into a real one.
  e.Inflate(3);
  EXPECT_TRUE(e.IsEmpty());
  // An empty box adds nothing to a union, so the result is the point alone.
  e.SetToUnion(ZYLMathPoint(1, 2, 3));
  EXPECT_EQ(e, Box(1, 2, 3, 1, 2, 3));

  EXPECT_TRUE(unit.IsContaining(ZYLMathPoint(1.0009, 0, 0), 0.001));
  EXPECT_FALSE(unit.IsContaining(ZYLMathPoint(1.0011, 0, 0), 0.001));
  EXPECT_FALSE(empty.IsContaining(ZYLMathPoint(), 1e9));
  EXPECT_TRUE(unit.IsContaining(Box(0, 0, 0, 1.0005, 1, 1), 0.001));
  EXPECT_FALSE(unit.IsContaining(Box(0, 0, 0, 1.0005, 1, 1)));

  ZYLMathBox2D flat(ZYLMathPoint2D(0, 0), ZYLMathPoint2D(1, 1));
  // The gap in x is 1.5 - 1 = 0.5; a gap equal to the tolerance still intersects.
  EXPECT_TRUE(flat.IsIntersecting(ZYLMathBox2D(ZYLMathPoint2D(1.5, 0), ZYLMathPoint2D(2, 1)), 0.5));
  EXPECT_FALSE(flat.IsIntersecting(ZYLMathBox2D(ZYLMathPoint2D(1.5, 0), ZYLMathPoint2D(2, 1)), 0.4));
}

TEST(ZYLMathTreeDim, OverlapMasksIn3D) {
  // Six boxes are added, one more than the 5 given here, so that number is no upper limit.
  ZYLMathTreeDim tree(3, 5);
  tree.AddBox(Box(0, 0, 0, 1, 1, 1));     // 0: full overlap
  tree.AddBox(Box(5, 0, 0, 6, 1, 1));     // 1: y and z only
  tree.AddBox(Box(0, 5, 5, 1, 6, 6));     // 2: x only
  tree.AddBox(Box(9, 9, 9, 10, 10, 10));  // 3: nothing
  tree.AddBox(ZYLMathBox());              // 4: empty
  tree.AddBox(Box(2.0005, 0, 0, 3, 1, 1));  // 5: full only with the tolerance
  tree.Build(0.001);
  std::vector<long> answers(static_cast<size_t>(tree.GetNumberOfItems()));
  EXPECT_EQ(tree.BoolBox(Box(0.5, 0.5, 0.5, 2, 2, 2), answers.data()), 2);
  // Bit 0 stands for x, bit 1 for y and bit 2 for z, so item 1 gets 2 + 4 = 6. Item 5 starts
  // 0.0005 beyond the query's end at x = 2, within the 0.001 given to Build.
  EXPECT_EQ(answers, (std::vector<long>{7, 6, 1, 0, 0, 7}));
  EXPECT_EQ(tree.BoolBox(ZYLMathBox(), answers.data()), 0);
  // An empty query still writes a 0 for each item, over the masks of the query before.
  EXPECT_EQ(answers, (std::vector<long>(6, 0)));
  EXPECT_THROW(tree.AddBox(ZYLMathBox2D()), ZYLMathError);
  EXPECT_THROW(ZYLMathTreeDim(4), ZYLMathError);
}

TEST(ZYLMathTreeDim, OverlapMasksIn2D) {
  ZYLMathTreeDim tree(2);
  const double lows[][2] = {{0, 0}, {3, 0}, {0, 3}, {1, 1}};
  const double highs[][2] = {{1, 1}, {4, 1}, {1, 4}, {1, 1}};
  for (int i = 0; i < 4; ++i) tree.AddBox(lows[i], highs[i]);
  tree.Build(0.0);
  long answers[4];
  EXPECT_EQ(tree.BoolBox(ZYLMathBox2D(ZYLMathPoint2D(0.5, 0.5), ZYLMathPoint2D(1, 1)), answers), 2);
  EXPECT_EQ(answers[0], 3);
  // Item 1 spans x from 3 to 4, clear of the query, and shares only y: bit 1, value 2.
  EXPECT_EQ(answers[1], 2);
  EXPECT_EQ(answers[2], 1);
  EXPECT_EQ(answers[3], 3);  // a point box touching the corner
}

// ListBox names exactly the items BoolBox answers full overlap for, in
// item order, through the hierarchy Build makes: many small boxes along a
// square's sides (the loops of a face), empty ones, flat ones, one across
// everything, with and without tolerance; and items added after Build.
TEST(ZYLMathTreeDim, ListBoxNamesTheItemsOfFullOverlap) {
  for (const double tolerance : {0.0, 0.01}) {
    SCOPED_TRACE(tolerance);
    ZYLMathTreeDim tree(2);
    constexpr int perSide = 50;
    const double step = 1.0 / perSide;
    // i / perSide picks the side and i % perSide the place along it: i = 120 is place 20 on the
    // third side, t = 0.4, a flat box from x = 0.58 to 0.6 at y = 1.
    for (int i = 0; i < 4 * perSide; ++i) {
      const double t = (i % perSide) * step;
      const double sides[4][4] = {
          {t, 0, t + step, 0}, {1, t, 1, t + step}, {1 - t - step, 1, 1 - t, 1}, {0, 1 - t - step, 0, 1 - t}};
      const double* side = sides[i / perSide];
      tree.AddBox(side, side + 2);
      if (i % 17 == 0) {
        // A low corner above the high one makes an empty box, which still takes an item number and
        // shifts those after it.
        const double empty[4] = {1, 1, 0, 0};
        tree.AddBox(empty, empty + 2);
      }
    }
    const double across[4] = {-1, 0.5, 2, 0.5};
    tree.AddBox(across, across + 2);
    tree.Build(tolerance);
    const int n = tree.GetNumberOfItems();
    // Each row is a low corner, then a high one. {1, 0, 0, 1} has its low x above its high x and
    // so is an empty query; {0.5, 0.5, 0.5, 0.5} is a point on the box across everything.
    const double queries[][4] = {{0.1, -0.01, 0.13, 0.01}, {0.5, 0.5, 0.5, 0.5}, {0.99, 0.99, 1.5, 1.5},
                                 {-2, -2, 2, 2},           {0.3, 0.3, 0.6, 0.6}, {1, 0, 0, 1},
                                 {0.02, 0, 0.02, 0}};
    std::vector<long> answers(static_cast<size_t>(n));
    std::vector<int> listed;
    for (const auto& q : queries) {
      tree.BoolBox(q, q + 2, answers.data());
      std::vector<int> expected;
      for (int item = 0; item < n; ++item)
        if (answers[static_cast<size_t>(item)] == 3) expected.push_back(item);
      // The vector still holds the previous query's items, so ListBox has to replace them, not
      // append.
      tree.ListBox(q, q + 2, listed);
      EXPECT_EQ(listed, expected);
    }
    // Added after Build: still listed.
    const double late[4] = {0.5, 0.5, 0.6, 0.6};
    tree.AddBox(late, late + 2);
    tree.ListBox(late, late + 2, listed);
    ASSERT_FALSE(listed.empty());
    // n was the item count before the late box, so it is that box's index, and item order puts it
    // last.
    EXPECT_EQ(listed.back(), n);
  }
}
