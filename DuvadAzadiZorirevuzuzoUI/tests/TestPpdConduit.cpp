// The cable pull centre line and files of a conduit run built from plant
// elements drawn in the XY plane (millimetres).
#include "PpdTestSupport.h"
#include "ZYLAECElementKit.h"
#include "ZYLFeatContainer.h"
#include "ZYLPpdConduit.h"
#include "ZYLSpecObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds conduit runs from hand-placed connectors and checks what ZYLPpdConduit makes of them: the
// centre line, the segment and global files, and the cable values read from the elements. The
// geometry tests create elements in the fixture's container, gather them with Run, let
// ProcessConduitSegments work out points and segments, and read these back through Segments or the
// written file. Processing has to come before WriteSegmentData, which writes what the conduit
// holds at that moment. The conduit and the run list are shared within a test, so a later step
// starts from what the earlier one left.
struct TestPpdConduitConnector {
  double origin[3];
  double direction[3];
};

class PpdConduit : public ::testing::Test {
 protected:
  // The conduit is given a path because one built without it has no place for its files; the tests
  // use such a conduit, named nowhere, for that case.
  PpdConduit() : _container(new ZYLFeatContainer), _conduit(ZYLUnicodeString("/unused")) {}
  // The elements are created in the container and are not released one by one; the fixture gives
  // up only the container.
  ~PpdConduit() override { _container->Release(); }

  // An element of class iClass whose connectors are given in order.
  ZYLSpecObject* Element(const char* iLabel, const char* iClass,
                         const std::vector<TestPpdConduitConnector>& iConnectors,
                         const char* iLateType = ZYLAECElementKit::PartType) {
    ZYLSpecObject* element =
        ZYLAECElementKit::CreateElement(_container, iLateType, ZYLUnicodeString(iLabel), ZYLUnicodeString(iClass));
    // The elements lie in the XY plane, so one normal along Z fits every connector.
    const double normal[3] = {0, 0, 1};
    for (const TestPpdConduitConnector& c : iConnectors)
      ZYLAECElementKit::AddConnector(element, c.origin, c.direction, normal);
    return element;
  }
  // A straight conduit from a to b.
  ZYLSpecObject* Straight(const char* iLabel, double ax, double ay, double bx, double by) {
    // The two ends must differ: a length of 0 would make the division below yield no usable
    // direction.
    const double length = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / length, uy = (by - ay) / length;
    // Both connector directions point out of the conduit. From (0,0) to (1000,0) the unit vector
    // is (1,0), so the start gets (-1,0) and the end (1,0).
    return Element(iLabel, "Conduit", {{{ax, ay, 0}, {-ux, -uy, 0}}, {{bx, by, 0}, {ux, uy, 0}}});
  }
  // Refills one member list and returns its address, so the result of an earlier call changes with
  // the next call. A test that needs a run twice keeps the pointer and makes no other call
  // between.
  ZYLListValZYLBaseUnknown_var* Run(const std::vector<ZYLSpecObject*>& iElements) {
    _run.RemoveAll();
    for (ZYLSpecObject* e : iElements) _run.Append(ZYLBaseUnknown_var(e));
    return &_run;
  }
  // Writes each segment as "(kind:from,to)" with point numbers counted from 1; a bend adds a third
  // number. A straight followed by an elbow reads "(1:1,2)(2:2,3,4)".
  std::string Segments() {
    std::string text;
    for (const ZYLPpdSegData& s : _conduit.GetSegments()) {
      int kind = 0, index[3] = {0, 0, 0};
      s.GetSegmentData(kind, index);
      text += "(" + std::to_string(kind) + ":" + std::to_string(index[0]) + "," + std::to_string(index[1]) +
              (kind == ZYLPpdSegData::Bend ? "," + std::to_string(index[2]) : std::string()) + ")";
    }
    return text;
  }
  // Gives an empty text when the file cannot be opened, so a missing file shows up as a failed
  // comparison.
  std::string SegmentFile() { return ppdtest::ReadText(_conduit.GetSegmentDataLoc().Std()); }

  ZYLFeatContainer* _container;
  ZYLPpdConduit _conduit;
  ZYLListValZYLBaseUnknown_var _run;
};

// Lines end with two carriage returns and a line feed. The files are read in binary, so the
// comparison covers these bytes as well.
constexpr const char* TestPpdConduitEnd = "\r\r\n";

// The ending follows the last line too, so a file without its final line end would not match.
std::string TestPpdConduitLines(const std::vector<std::string>& iLines) {
  std::string text;
  for (const std::string& line : iLines) text += line + TestPpdConduitEnd;
  return text;
}

TEST_F(PpdConduit, CollinearPairGivesThreePointsAndTwoStraights) {
  _conduit.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors,
                                  Run({Straight("C1", 0, 0, 1000, 0), Straight("C2", 1000, 0, 2000.5, 0)}));
  // Four connectors give three points, because the joint at x = 1000 is stored once and used by
  // both segments.
  EXPECT_EQ(Segments(), "(1:1,2)(1:2,3)");
  ASSERT_EQ(_conduit.WriteSegmentData(), ZYLPpdConduit::SegWritten);
  // Millimetres are written as metres with six decimals: 2000.5 becomes 2.000500. Each segment
  // line starts with its own number, followed by its point numbers.
  EXPECT_EQ(SegmentFile(), TestPpdConduitLines({"Conduit CenterLine", "unit, meter", "points,3",
                                                "1, 0.000000,0.000000,0.000000", "2, 1.000000,0.000000,0.000000",
                                                "3, 2.000500,0.000000,0.000000", "Segments,2", "1,1,2", "2,2,3"}));
}

TEST_F(PpdConduit, NinetyDegreeElbowGivesABendOverItsCorner) {
  // The elbow goes from (1000,0) to (1100,100). The lines through its two connectors cross at
  // (1100,0), which becomes point 3, so the bend runs over points 2, 3 and 4.
  ZYLSpecObject* elbow = Element("E1", "Conduit Elbow", {{{1000, 0, 0}, {-1, 0, 0}}, {{1100, 100, 0}, {0, 1, 0}}});
  // The pointer is kept because the length is asked of the same run at the end.
  ZYLListValZYLBaseUnknown_var* run =
      Run({Straight("C1", 0, 0, 1000, 0), elbow, Straight("C2", 1100, 100, 1100, 1100)});
  _conduit.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors, run);
  EXPECT_EQ(Segments(), "(1:1,2)(2:2,3,4)(1:4,5)");
  ASSERT_EQ(_conduit.WriteSegmentData(), ZYLPpdConduit::SegWritten);
  EXPECT_EQ(SegmentFile(),
            TestPpdConduitLines({"Conduit CenterLine", "unit, meter", "points,5", "1, 0.000000,0.000000,0.000000",
                                 "2, 1.000000,0.000000,0.000000", "3, 1.100000,0.000000,0.000000",
                                 "4, 1.100000,0.100000,0.000000", "5, 1.100000,1.100000,0.000000", "Segments,3",
                                 "1,1,2", "2,2,3,4", "3,4,5"}));
  // Lengths: two straights of 1000 and the bend 100 * 90 * 3.142 / 180.
  EXPECT_NEAR(_conduit.GetTotalLength(run), 2000.0 + 100.0 * 90.0 * 3.142 / 180.0, 1e-9);
}

TEST_F(PpdConduit, FortyFiveDegreeElbowIsTakenAsStraight) {
  const double r = 100.0, s = std::sqrt(0.5);
  // End of a 45 degree arc of radius 100 that starts at (1000,0): 1000 + 70.711 and 100 - 70.711,
  // in the file 1.070711 and 0.029289.
  const double ex = 1000 + r * s, ey = r - r * s;
  ZYLSpecObject* elbow = Element("E1", "Conduit Elbow", {{{1000, 0, 0}, {-1, 0, 0}}, {{ex, ey, 0}, {s, s, 0}}});
  _conduit.ProcessConduitSegments(
      ZYLPpdConduit::CoincidentConnectors,
      Run({Straight("C1", 0, 0, 1000, 0), elbow, Straight("C2", ex, ey, ex + 1000 * s, ey + 1000 * s)}));
  // Kind 1 for the elbow: its two ends are joined directly and no corner point is added, which
  // leaves four points instead of five.
  EXPECT_EQ(Segments(), "(1:1,2)(1:2,3)(1:3,4)");
  // Two straights meeting at 45 degrees: written up to the first one.
  EXPECT_EQ(_conduit.WriteSegmentData(), ZYLPpdConduit::SegStraightsAtAngle);
  // The counts are written ahead of the segments, so the file still announces 4 points and 3
  // segments although only the first segment line follows.
  EXPECT_EQ(SegmentFile(),
            TestPpdConduitLines({"Conduit CenterLine", "unit, meter", "points,4", "1, 0.000000,0.000000,0.000000",
                                 "2, 1.000000,0.000000,0.000000", "3, 1.070711,0.029289,0.000000",
                                 "4, 1.777817,0.736396,0.000000", "Segments,3", "1,1,2"}));
}

TEST_F(PpdConduit, SegmentFileAnswers) {
  // One conduit: no centre line.
  _conduit.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors, Run({Straight("C1", 0, 0, 1000, 0)}));
  EXPECT_EQ(_conduit.WriteSegmentData(), ZYLPpdConduit::SegTooFewPoints);
  // Straights at a right angle without an elbow.
  _conduit.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors,
                                  Run({Straight("C1", 0, 0, 1000, 0), Straight("C2", 1000, 0, 1000, 1000)}));
  // The points exist, so this is not SegTooFewPoints; the turn without an elbow is what stops the
  // writing.
  EXPECT_EQ(_conduit.WriteSegmentData(), ZYLPpdConduit::SegStraightsAtAngle);
  // A file that cannot be opened (a folder in its place).
  const std::string path = _conduit.GetSegmentDataLoc().Std();
  // The earlier writing can have left a file here, and create_directory answers true only when it
  // really makes the folder.
  std::filesystem::remove(path);
  ASSERT_TRUE(std::filesystem::create_directory(path));
  // The right-angled run is still loaded, so the failed opening is reported ahead of the angle.
  EXPECT_EQ(_conduit.WriteSegmentData(), ZYLPpdConduit::SegCannotOpen);
  std::filesystem::remove(path);
  // No place for the file.
  ZYLPpdConduit nowhere;
  // This run is a valid one, two straights in line, so only the missing path can be the reason for
  // the answer.
  nowhere.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors,
                                 Run({Straight("C1", 0, 0, 1000, 0), Straight("C2", 1000, 0, 2000, 0)}));
  EXPECT_EQ(nowhere.WriteSegmentData(), ZYLPpdConduit::SegNoPath);
}

TEST_F(PpdConduit, GlobalFile) {
  const std::vector<std::string> fixed = {"CABLESIZE=5090 kcmil", "CABLEOD=0.02", "CABLEINSULAT=THHW",
                                          "CABLEMATERIAL=COPPER", "CABLEWEIGHT=14"};
  // A diameter of 0 counts as not set and gives 0.0762, which is the 3 inch of RACEWAYSIZE in
  // metres (3 * 0.0254). A diameter that is set, such as 0.05, is written as it stands.
  for (const auto& [diameter, line] :
       std::vector<std::pair<double, std::string>>{{0.0, "RACEWAYDIAMETER=0.0762"}, {0.05, "RACEWAYDIAMETER=0.05"}}) {
    _conduit.SetCableDia(diameter);
    ASSERT_EQ(_conduit.GenerateGlobalFile(), 0);
    // RACEWAYSIZE stays at 3 inch whatever the diameter; only the third line changes.
    std::vector<std::string> lines = {"unit, meter", "RACEWAYSIZE=3 inch", line};
    lines.insert(lines.end(), fixed.begin(), fixed.end());
    EXPECT_EQ(ppdtest::ReadText(_conduit.GetGlobalDataLoc().Std()), TestPpdConduitLines(lines));
  }
  ZYLPpdConduit nowhere;
  // Without a path both calls answer 1, the same value as for a file that cannot be opened.
  EXPECT_EQ(nowhere.WriteGlobalData(), 1);
  EXPECT_EQ(nowhere.GenerateGlobalFile(), 1);
  // A global file that cannot be written is a failure, not a success.
  const std::string path = _conduit.GetGlobalDataLoc().Std();
  std::filesystem::remove(path);
  ASSERT_TRUE(std::filesystem::create_directory(path));
  EXPECT_EQ(_conduit.WriteGlobalData(), 1);
  EXPECT_EQ(_conduit.GenerateGlobalFile(), 1);
  std::filesystem::remove(path);
}

TEST_F(PpdConduit, OnlyConduitsAndElbowsPullCables) {
  ZYLListValZYLUnicodeString texts;
  // No run at all counts as valid and adds no text.
  EXPECT_EQ(_conduit.AreSegmentsValidForCablePull(nullptr, texts), 0);
  EXPECT_EQ(_conduit.AreSegmentsValidForCablePull(Run({Straight("C1", 0, 0, 1, 0), Element("E1", "Conduit Elbow", {})}),
                                                  texts),
            0);
  EXPECT_EQ(texts.Size(), 0);
  // The tray is refused, the element with an empty class is passed over, and "conduit" in small
  // letters is refused, so the class name is compared with its case.
  EXPECT_EQ(_conduit.AreSegmentsValidForCablePull(
                Run({Element("T1", "Tray", {}), Element("X", "", {}), Element("c2", "conduit", {})}), texts),
            1);
  ASSERT_EQ(texts.Size(), 2);
  // The list counts from 1, and each refused element is named as "label(class)" in run order.
  EXPECT_EQ(texts[1].Std(), "T1(Tray)");
  EXPECT_EQ(texts[2].Std(), "c2(conduit)");
}

TEST_F(PpdConduit, SmallestInsideDiameterOfThoseThatHaveOne) {
  auto withDiameter = [&](const char* iLabel, double iDiameter) {
    ZYLSpecObject* e = Straight(iLabel, 0, 0, 1, 0);
    // A diameter of 0 means that the element gets no property at all, which is how kNone stands
    // for a missing value.
    if (iDiameter > 0) ZYLAECElementKit::AddProperty(e, ZYLUnicodeString("Inside_Diameter"), CORBAAny(iDiameter));
    return e;
  };
  constexpr double kNone = 0.0;
  // An element without the property is skipped wherever it stands, so {none, 50, 40} still gives
  // 40. When no element has one, or the run is empty, the answer is -1.
  const std::vector<std::pair<std::vector<double>, double>> cases = {
      {{50, 40}, 40}, {{kNone, 50, 40}, 40}, {{40, kNone, 50}, 40}, {{kNone}, -1}, {{}, -1}};
  for (const auto& [diameters, expected] : cases) {
    std::vector<ZYLSpecObject*> elements;
    for (double d : diameters) elements.push_back(withDiameter("C", d));
    EXPECT_EQ(_conduit.CalculateCableDia(Run(elements)), expected) << diameters.size();
  }
  EXPECT_EQ(_conduit.CalculateCableDia(nullptr), -1);
  // Every property whose name holds the name gives its text, joined.
  ZYLSpecObject* e = Straight("C", 0, 0, 1, 0);
  ZYLAECElementKit::AddProperty(e, ZYLUnicodeString("Inside_Diameter"), CORBAAny(40.5));
  ZYLAECElementKit::AddProperty(e, ZYLUnicodeString("Max_Inside_Diameter"), CORBAAny(int32_t{60}));
  ZYLUnicodeString text("old");
  EXPECT_EQ(_conduit.GetCableProperty(ZYLIAECElement_var(e), ZYLUnicodeString("Inside_Diameter"), text), 1);
  // "Max_Inside_Diameter" contains the name asked for, so its 60 is put straight behind 40.5 with
  // no separator.
  EXPECT_EQ(text.Std(), "40.560");
  // No match answers 0 and also clears the text left by the call before.
  EXPECT_EQ(_conduit.GetCableProperty(ZYLIAECElement_var(e), ZYLUnicodeString("Weight"), text), 0);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(PpdConduit, LengthsTakeTheNearestPairOverAllPairs) {
  EXPECT_EQ(_conduit.GetTotalLength(nullptr), 0.0);
  // A length needs at least two elements: a single conduit of 1000 counts as 0.
  EXPECT_EQ(_conduit.GetTotalLength(Run({Straight("C1", 0, 0, 1000, 0)})), 0.0);
  // The joining connector of C1 is listed first; C2's far end is listed
  // last and lies far away: the nearest pair is C1's first connector with
  // C2's first, though C1's second is nearer to C2's far end than the
  // first connector is.
  ZYLSpecObject* c1 = Element("C1", "Conduit", {{{1000, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {-1, 0, 0}}});
  ZYLSpecObject* c2 = Element("C2", "Conduit", {{{1000, 0, 0}, {-1, 0, 0}}, {{3000, 0, 0}, {1, 0, 0}}});
  // C1 adds 1000 and C2 adds 2000. The total is asked without ProcessConduitSegments, yet the
  // segments are there afterwards, so asking for the length works them out itself.
  EXPECT_DOUBLE_EQ(_conduit.GetTotalLength(Run({c1, c2})), 3000.0);
  EXPECT_EQ(Segments(), "(1:1,2)(1:2,3)");
}

TEST_F(PpdConduit, StringsOfSegmentsAndOldStrings) {
  // A string of two segments, then a conduit.
  const double dx[3] = {1, 0, 0}, dz[3] = {0, 0, 1};
  // Adds one node on the X axis, with its directions along X and Z.
  auto node = [&](ZYLSpecObject* iOwner, double x) {
    const double o[3] = {x, 0, 0};
    ZYLAECElementKit::AddSegmentNode(iOwner, o, dx, dz);
  };
  ZYLSpecObject* string =
      Element("S1", "Conduit", {{{0, 0, 0}, {-1, 0, 0}}, {{2000, 0, 0}, {1, 0, 0}}}, ZYLAECElementKit::StringType);
  // The segments run from 0 to 1000 and from 1000 to 2000, so together they span the string's own
  // connectors.
  for (double from : {0.0, 1000.0}) {
    ZYLSpecObject* segment = Element("G", "Conduit", {});
    node(segment, from);
    node(segment, from + 1000);
    ZYLAECElementKit::AddSegment(string, segment);
  }
  _conduit.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors, Run({string, Straight("C1", 2000, 0, 3000, 0)}));
  // The string counts as its two segments, not as one straight: points at 0, 1000, 2000 and 3000,
  // with each shared end stored once.
  EXPECT_EQ(Segments(), "(1:1,2)(1:2,3)(1:3,4)");
  ASSERT_EQ(_conduit.GetPoints().size(), 4u);
  // GetPoints counts from 0, unlike the point numbers in the segments, and holds millimetres;
  // metres appear only in the file.
  EXPECT_EQ(_conduit.GetPoints()[3].GetX(), 3000.0);

  // Strings of the previous generation: exactly two nodes.
  ZYLListValZYLUnicodeString texts;
  ZYLSpecObject* old = Element("L1", "Conduit", {}, ZYLAECElementKit::StringType);
  node(old, 0);
  // One node is too few; the refusal adds the string's label to the texts.
  EXPECT_EQ(_conduit.ConvertLGXAECSegmentData(ZYLIAECString_var(old), texts), ZYLPpdConduit::LGXBadNodeCount);
  ASSERT_EQ(texts.Size(), 1);
  EXPECT_EQ(texts[1].Std(), "L1");
  // The second node brings the count to the required two.
  node(old, 500);
  // Processing a null run drops the three segments of the earlier run, so the text checked below
  // comes from the old string alone.
  _conduit.ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors, nullptr);
  EXPECT_EQ(_conduit.ConvertLGXAECSegmentData(ZYLIAECString_var(old), texts), ZYLPpdConduit::LGXConverted);
  EXPECT_EQ(Segments(), "(1:1,2)");
}

}  // namespace
