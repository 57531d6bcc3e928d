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
#include <ostream>
#include <vector>
#include <string>
#include <utility>

#include "TestPeerBodies.h"
#include "TestPeerMatch.h"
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

// Two plates over one NURBS arch whose walls along it are tabulated
// cylinders over curves made apart (one the other run back, or the other
// raised): the walls are one surface by a map of their parameters, and the
// booleans confuse them as any two coincident walls. A plate's cap plane
// crossing the other's wall meets it along the arch moved to its height,
// on the arch's own parameter, so that it merges with the edges along the
// arch (a section fitted on a parameter of its own could not: 0x20003 in
// CreateMergedCurve).
struct ArchRow {
  const char* name;
  bool beside;  // the second plate on the arch's other side, else on the same side
  double base;  // the second plate's, along z
  double height;
  PeerOperation operation;
  // Ours where the peer keeps the wall in pieces on its two extrusion
  // surfaces, which its simplification does not take as one; empty: the
  // peer's.
  PeerCounts ours;
};

void PrintTo(const ArchRow& row, std::ostream* os) { *os << row.name; }

// The arch from (0, 0) to (4, 0) bulging to +y: a cubic of two spans.
PeerOutlineSegment ArchCurve() {
  return {{ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 0), ZYLMathPoint(2, 1.5, 0), ZYLMathPoint(3, 1, 0),
           ZYLMathPoint(4, 0, 0)},
          ZYLKnotVector(3, {0.0, 0.5, 1.0}, {4, 1, 4})};
}
PeerOutlineSegment OutlineLine(double x, double y) { return {{ZYLMathPoint(x, y, 0)}, {}}; }

// Under the arch, down to its chord: the arch run back from (4, 0).
std::vector<PeerOutlineSegment> UnderTheArch() { return {OutlineLine(0, 0), PeerReversedSegment(ArchCurve())}; }
// Over the arch, up to y = 3.
std::vector<PeerOutlineSegment> OverTheArch() {
  return {ArchCurve(), OutlineLine(4, 0), OutlineLine(4, 3), OutlineLine(0, 3)};
}

class PeerArchPlates : public ::testing::TestWithParam<ArchRow> {};

// The first plate under the arch over z in [0, 1].
TEST_P(PeerArchPlates, MatchOpenCascade) {
  const ArchRow& row = GetParam();
  ZYLGeoFactoryKRN factory;
  ZYLBody* a = BuildPeerOutlinePlateBody(factory, UnderTheArch(), 0, 1);
  ZYLBody* b = BuildPeerOutlinePlateBody(factory, row.beside ? OverTheArch() : UnderTheArch(), row.base, row.height);
  const PeerConversion first = PeerShapeOfBody(a), second = PeerShapeOfBody(b);
  ASSERT_TRUE(first.failure.empty()) << first.failure;
  ASSERT_TRUE(second.failure.empty()) << second.failure;
  const TopoDS_Shape expected = PeerBoolean(row.operation, first.shape, second.shape);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, row.operation, a, b); }), 0u);
  ASSERT_NE(result, nullptr);
  ExpectPeerMatch(result, expected, row.ours);
}

// The plates alone: the converter reads the tabulated walls, both kernels
// find them valid.
TEST(PeerArchPlateBodies, ConvertValid) {
  ZYLGeoFactoryKRN factory;
  for (const auto& outline : {UnderTheArch(), OverTheArch()}) {
    ZYLBody* body = BuildPeerOutlinePlateBody(factory, outline, 0, 1);
    const int32_t n = static_cast<int32_t>(outline.size());
    EXPECT_EQ(PeerCountBody(body), (PeerCounts{n + 2, 3 * n, 2 * n}));
    const PeerConversion converted = PeerShapeOfBody(body);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_TRUE(PeerValid(converted.shape));
  }
}

const ArchRow kArchRows[] = {
    {"beside union", true, 0, 1, PeerOperation::Union, {}},
    {"beside difference", true, 0, 1, PeerOperation::Diff, {}},
    {"beside raised union", true, 0.5, 1, PeerOperation::Union, {}},
    {"beside raised difference", true, 0.5, 1, PeerOperation::Diff, {}},
    {"beside taller union", true, 0, 2, PeerOperation::Union, {}},
    {"beside taller difference", true, 0, 2, PeerOperation::Diff, {}},
    {"beside within union", true, 0.25, 0.5, PeerOperation::Union, {}},
    {"beside within difference", true, 0.25, 0.5, PeerOperation::Diff, {4, 6, 4}},
    {"raised union", false, 0.5, 1, PeerOperation::Union, {4, 6, 4}},
    {"raised intersection", false, 0.5, 1, PeerOperation::Inter, {}},
    {"raised difference", false, 0.5, 1, PeerOperation::Diff, {}},
    {"raised reverse difference", false, 0.5, 1, PeerOperation::ReverseDiff, {}},
    {"within union", false, 0.25, 0.5, PeerOperation::Union, {4, 6, 4}},
    {"within difference", false, 0.25, 0.5, PeerOperation::Diff, {}},
};

std::string ArchRowName(const ::testing::TestParamInfo<ArchRow>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerArchPlates, ::testing::ValuesIn(kArchRows), ArchRowName);

}  // namespace
