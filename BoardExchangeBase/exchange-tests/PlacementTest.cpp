/*
 * Pins how ZYLIdfConverter turns component data into IDF placement text and how it decides which
 * board face a component sits on. The field tests compare exact strings, so column widths, quoting
 * and the six decimals are part of the contract. The side tests depend on call order: the face
 * planes must be set before a comparison can succeed, and a board transformation, where one is
 * set, is taken out of the component's position before it is compared with them.
 */
#include "ZYLIdfConverter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>


namespace {

TEST(PlacementFields, NamesAndDesignators) {
  // A dot that isn't the first character goes together with up to two characters after it, so
  // "C1.123" keeps its final 3 and becomes "C13", while ".5" stays whole.
  const std::pair<std::string, std::string> designators[] = {
      {"U12.1", "U12"}, {".5", ".5"}, {"R3.12", "R3"}, {"C1.123", "C13"}, {"C7.", "C7"}, {"J2", "J2"}};
  for (const auto& [name, written] : designators) EXPECT_EQ(ZYLIdfConverter::ReferenceDesignator(name), written) << name;
  // One trailing underscore or dot is dropped; a name ending in a digit and an empty one pass
  // through.
  const std::pair<std::string, std::string> regions[] = {
      {"Region_1_", "Region_1"}, {"Region_1", "Region_1"}, {"", ""}, {"A.", "A"}};
  for (const auto& [alias, written] : regions) EXPECT_EQ(ZYLIdfConverter::RegionName(alias), written) << alias;

  ZYLListValZYLUnicodeString types;
  EXPECT_EQ(ZYLIdfConverter::FindTypeInAlist("PLACE_KEEPOUT", nullptr), 0);
  EXPECT_EQ(ZYLIdfConverter::FindTypeInAlist("PLACE_KEEPOUT", &types), 0);
  types.Append("PLACE_KEEPOUT");
  types.Append("ROUTE_KEEPOUT");
  EXPECT_EQ(ZYLIdfConverter::FindTypeInAlist("ROUTE_KEEPOUT", &types), 1);
  // A mere prefix of an entry doesn't match.
  EXPECT_EQ(ZYLIdfConverter::FindTypeInAlist("ROUTE", &types), 0);
}

TEST(PlacementFields, KeepoutHeights) {
  ZYLIdfConverter converter;
  const double zero = 0.0;
  // Heights come in metres: 0.005 gives 5 mm, or 0.005 / 0.0000254 = 196.850394 in THOU. The
  // second height is a pointer so that a height of zero, which is written, differs from none,
  // which leaves out the column and its separator.
  EXPECT_EQ(converter.KeepoutHeights(0.005, &zero, 1.0), "5.000000   0.000000");
  EXPECT_EQ(converter.KeepoutHeights(0.005, nullptr, 1.0), "5.000000");
  converter.SetUnit("THOU");
  EXPECT_EQ(converter.KeepoutHeights(0.005, &zero, 1.0), "196.850394   0.000000");
}

TEST(PlacementFields, TwoRecordsPerComponentWithQuotedTexts) {
  // The process id keeps parallel test runs from sharing one output file.
  const std::string path = ::testing::TempDir() + "placement-" + std::to_string(::getpid()) + ".idf";
  ZYLIdfConverter converter;
  ASSERT_EQ(converter.OpenOutput(path), S_OK);
  converter.WritePlacement("SO8", "Part 42", "U12", 10, 5, 180, "BOTTOM", "PLACED");
  // Closing comes before reading, so that buffered text has reached the file.
  EXPECT_EQ(converter.CloseOutput(), S_OK);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "SO8              \"Part 42\"              U12\n"
            "10.000000          5.000000          180.000000          BOTTOM      PLACED\n");
  std::remove(path.c_str());
}

TEST(PlacementSides, PlanesOnTheBoardFaces) {
  ZYLIdfConverter converter;
  const ZYLMathTransformation identity;
  const ZYLMathPlane top(ZYLMathPoint(0, 0, 1.6), ZYLMathVector(0, 0, 1));
  const ZYLMathPlane bottom(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, -1));
  // No board yet: no side.
  EXPECT_EQ(converter.ComparePlaneToTop(top, identity), 0);
  converter.SetSidePlanes(top, bottom);
  // The board lies 10 up; a sketch plane at z 0 placed 11.6 up is on top,
  // placed 10 up on the bottom, turned over still on the bottom.
  double boardCoefs[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 10};
  // The twelve values are nine rotation terms, then the shift. With the board 10 up, a sketch at
  // 11.6 lies at 1.6 on the board, which is the top plane.
  converter.SetCoordinateTransfoPS(ZYLMathTransformation(boardCoefs));
  const ZYLMathPlane sketch(ZYLMathPoint(5, 5, 0), ZYLMathVector(0, 0, 1));
  double onTop[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 11.6};
  double onBottom[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 10};
  double turned[12] = {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 10};
  EXPECT_EQ(converter.ComparePlaneToTop(sketch, ZYLMathTransformation(onTop)), 1);
  EXPECT_EQ(converter.ComparePlaneToBottom(sketch, ZYLMathTransformation(onTop)), 0);
  EXPECT_EQ(converter.ComparePlaneToTop(sketch, ZYLMathTransformation(onBottom)), 0);
  EXPECT_EQ(converter.ComparePlaneToBottom(sketch, ZYLMathTransformation(onBottom)), 1);
  // The turned normal points down and the unturned one up, yet both match the bottom: the planes
  // must be parallel, but the sense of the normal doesn't count.
  EXPECT_EQ(converter.ComparePlaneToBottom(sketch, ZYLMathTransformation(turned)), 1);
  // Tilted: parallel fails.
  const ZYLMathPlane tilted(ZYLMathPoint(0, 0, 1.6), ZYLMathVector(0, 1, 1));
  // Relative to the board this plane still passes through the top plane's own point, so only its
  // direction can make the comparison fail.
  EXPECT_EQ(converter.ComparePlaneToTop(tilted, ZYLMathTransformation(boardCoefs)), 0);
}

}  // namespace

namespace {

// One placement and its expected result. Where pad is false, no sketch plane is passed and the
// side has to follow from the height of the shift alone.
struct PlaceCase {
  const char* what;
  double coefs[12];
  bool pad;
  double x, y, rotation;
  const char* side;
};

// No board transformation is set here, so the expected x and y equal the shift in each case.
// Turning over about x leaves the x axis unchanged, yet 180 is expected on the bottom; the
// unturned bottom case without a pad expects 0.
TEST(PlacementSides, ComponentsOnEitherFace) {
  ZYLIdfConverter converter;
  converter.SetSidePlanes(ZYLMathPlane(ZYLMathPoint(0, 0, 1.6), ZYLMathVector(0, 0, 1)),
                          ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, -1)));
  const ZYLMathPlane sketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1));
  const PlaceCase cases[] = {
      {"on top", {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 5, 1.6}, true, 10, 5, 0, "TOP"},
      {"on top turned a quarter", {0, -1, 0, 1, 0, 0, 0, 0, 1, 10, 5, 1.6}, true, 10, 5, 90, "TOP"},
      {"turned over onto the bottom", {1, 0, 0, 0, -1, 0, 0, 0, -1, 20, 5, 0}, true, 20, 5, 180, "BOTTOM"},
      {"without pad at z 0", {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 4, 0}, false, 3, 4, 0, "BOTTOM"},
      {"without pad at the thickness", {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 4, 1.6}, false, 3, 4, 0, "TOP"},
  };
  for (const PlaceCase& c : cases) {
    double x = 0, y = 0, rotation = 0;
    std::string side;
    converter.PlaceComponent(ZYLMathTransformation(c.coefs), c.pad ? &sketch : nullptr, x, y, rotation, side);
    EXPECT_NEAR(x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(y, c.y, 1e-9) << c.what;
    EXPECT_NEAR(rotation, c.rotation, 1e-6) << c.what;
    EXPECT_EQ(side, c.side) << c.what;
  }
}

}  // namespace
