// The union of two prisms over regular polygons of many corners, as the
// boolean benchmark runs it: the second turned by half a step and raised
// by half the height, its side edges standing ten times the resolution
// inside the first one's faces. Each side face of one crosses two side
// faces of the other at half a step's angle, so every crossing of a
// bottom or top edge with a side face is grazing: the edge stays within
// the resolution of the face over a stretch of resolution / angle around
// the crossing, which grows with the corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLMathConstants.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr double kManyPrismHeight = 10;
constexpr double kManyPrismMargin = 10 * ZYLGeoResolution;

// R (1 - cos(pi / sides)) = kManyPrismMargin.
std::pair<PeerSolid, PeerSolid> ManyCornerPrisms(int32_t sides) {
  const double radius = kManyPrismMargin / (1 - std::cos(ZYLPI / sides));
  return {PeerPrism(0, 0, 0, sides, radius, kManyPrismHeight, 0),
          PeerPrism(0, 0, kManyPrismHeight / 2, sides, radius, kManyPrismHeight, ZYLPI / sides)};
}

// The union of the two prisms of sides corners: it runs through, keeps
// every side face of both halves (two pieces of each prism's side faces
// meet at each crossing line), and measures as Open CASCADE's.
void ExpectManyCornerUnion(int32_t sides, bool withPeer) {
  const auto [first, second] = ManyCornerPrisms(sides);
  ZYLGeoFactoryKRN factory;
  ZYLBody* a = BuildPeerBody(factory, first);
  ZYLBody* b = BuildPeerBody(factory, second);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.Union(a, b); }), 0u);
  ASSERT_NE(result, nullptr);
  // Each prism keeps its cap and its n side faces, cut in two at its
  // crossings with the other: 4n + 2 faces, 12n edges, 8n vertices.
  EXPECT_EQ(PeerCountBody(result), (PeerCounts{4 * sides + 2, 12 * sides, 8 * sides}));
  if (!withPeer) return;
  const TopoDS_Shape expected = PeerBoolean(PeerOperation::Union, BuildPeerShape(first), BuildPeerShape(second));
  EXPECT_EQ(PeerCountBody(result), PeerCountShape(expected));
  const PeerConversion converted = PeerShapeOfBody(result);
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  const double volume = PeerVolume(expected);
  EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
}

TEST(PeerManyCornerPrisms, UnionOfAHundredSidesMatchesOpenCascade) { ExpectManyCornerUnion(100, true); }

// At 5,000 corners the grazing stretch runs about 3 resolutions on each
// side of a crossing: two intersection vertices of one bottom edge of the
// raised prism, found from its side face and from its bottom face at one
// crossing with a side face of the other prism, fall 1.05 resolutions
// apart along the edge and must still couple (they once stayed missing and
// the report stopped on 0x20001). About 100 s in a Release build: it runs
// when the environment variable ZYL_SLOW_TESTS is set to 1 and is skipped,
// saying so, otherwise.
TEST(PeerManyCornerPrisms, Slow_UnionOfFiveThousandSides) {
  const char* slow = std::getenv("ZYL_SLOW_TESTS");
  if (!slow || std::string(slow) != "1") GTEST_SKIP() << "a slow test: set ZYL_SLOW_TESTS=1 to run it";
  ExpectManyCornerUnion(5000, false);
}

}  // namespace
