// The check-up of bodies, lumps, shells, loops, wires, edges and vertices:
// the unit box is clean, each broken box reports its offence, the close
// vertices, gaps of loop continuity and the exemption list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestCheckUpCube.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLKRNDebug.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"

namespace {

using Finding = ZYLCX_CHECKUP::Finding;


// Checks the cube whole: the body, then (each object once per reporter)
// the shell inside its volume, the loops inside the shell, the edges.
void CheckCube(ZYLCX_CHECKUP& reporter, Cube& cube, ZYLCXShell* shell = nullptr) {
  // The body is generated first, before the guard object below exists, so it is checked without a
  // surrounding volume.
  reporter.Generate(cube.body);
  // This object stays alive until the function returns, so the shell, loops and edges below are
  // all generated while it is in place.
  const CheckUpInsideVolume inside(cube.body, cube.volume, nullptr);
  reporter.Generate(shell ? shell : cube.shell);
  // Must name the same shell as the line above: when a replacement shell is passed, the loops have
  // to be checked against it and not against the cube's own.
  ZYLCXShell::CheckupCurrent = shell ? shell : cube.shell;
  for (ZYLCXLoop* loop : cube.loops) reporter.Generate(loop);
  for (ZYLCXEdge* edge : cube.edges) reporter.Generate(edge);
}

// Subject and keyword must both match exactly, so a finding with the right subject but another
// keyword is not counted.
int Count(const ZYLCX_CHECKUP& reporter, const std::string& subject, const std::string& keyword) {
  return static_cast<int>(std::count_if(reporter.GetFindings().begin(), reporter.GetFindings().end(),
                                        [&](const Finding& f) { return f.subject == subject && f.keyword == keyword; }));
}

// Findings of kind KindRespect are left out, so the text shows what went wrong and can serve as
// the failure message of an assertion.
std::string Describe(const ZYLCX_CHECKUP& reporter) {
  std::string text;
  for (const Finding& f : reporter.GetFindings())
    if (f.kind != ZYLCX_CHECKUP::KindRespect) text += f.subject + "/" + f.keyword + " ";
  return text;
}

using CheckUpTest = CheckUpCubeTest;

TEST_F(CheckUpTest, TheUnitBoxIsClean) {
  ZYLCX_CHECKUP reporter("box", 1);
  CheckCube(reporter, *cube);
  // The error count and the text are tested separately, because the text would also show a finding
  // that is not a KindRespect but is not counted as an error.
  EXPECT_EQ(reporter.NumberOfErrors(), 0) << Describe(reporter);
  EXPECT_EQ(Describe(reporter), "");
  EXPECT_EQ(Count(reporter, "IsAConnexDomain", ""), 2);  // the lump and the shell
  EXPECT_EQ(Count(reporter, "ClosedEdges", ""), 6);
  EXPECT_EQ(Count(reporter, "GeometryMatterSide", ""), 6);
  EXPECT_EQ(Count(reporter, "DomainIn3D", ""), 1);
  EXPECT_EQ(Count(reporter, "ActiveBody", ""), 1 + 1 + 1 + 6 + 6);  // body, lump, shell, loops, faces
  // The references are null again.
  EXPECT_EQ(ZYLCXBody::CheckupCurrent, nullptr);
  EXPECT_EQ(ZYLCXBody::CheckupCurrentActive, nullptr);
}

TEST_F(CheckUpTest, ASecondGenerateWithTheSameReporterReportsNothingMore) {
  ZYLCX_CHECKUP reporter("twice", 1);
  CheckCube(reporter, *cube);
  const size_t first = reporter.GetFindings().size();
  // Without this, two runs that both report nothing would pass the comparison below.
  ASSERT_GT(first, 0u);
  CheckCube(reporter, *cube);
  EXPECT_EQ(reporter.GetFindings().size(), first);
}

// One mutation of the unit box and the offence it must give.
struct BrokenBox {
  // Also becomes the test's name in gtest, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture. A mutation that builds
  // its own shell hands it back through the last parameter; left null, the cube's own shell is
  // checked.
  void (*mutate)(Cube&, ZYLGeoFactoryKRN&, ZYLCXShell*&);
  const char* subject;
  const char* keyword;
  int count;  // 0: at least one
};

// Removing or reversing one square face disturbs its four border edges, hence the count of 4 in
// the first two rows.
const BrokenBox kBrokenBoxes[] = {
    {"FaceMissingFromTheShell",
     [](Cube& c, ZYLGeoFactoryKRN&, ZYLCXShell*&) { c.shell->RemoveCellImpl(c.faces[1]); }, "EulerOnAdjacentLoop",
     "NoAdjacence", 4},
    {"OneFaceReversed",
     [](Cube& c, ZYLGeoFactoryKRN&, ZYLCXShell*&) { c.shell->SetStoredOrientation(2, ZYLSubdFalse); },
     "EulerOnAdjacentLoop", "Disoriented", 4},
    {"AFaceListedTwice",
     [](Cube& c, ZYLGeoFactoryKRN&, ZYLCXShell*&) {
       // Links a face the shell already holds once more, at the end of its list.
       c.shell->LinkFace(c.faces[3]->GetSubdFace(), ZYLSubdTrue, c.shell->GetNbFaces());
     },
     "Face", "Twice", 1},
    {"AShellOfTwoDisjointFaces",
     [](Cube& c, ZYLGeoFactoryKRN&, ZYLCXShell*& shell) {
       // The cube keeps its own shell; this second one holds two faces with no edge in common and
       // is checked in its place.
       shell = c.body->CreateShellInContainer(1);
       shell->AddCellImpl(c.faces[0], 1);
       shell->AddCellImpl(c.faces[1], 1);
     },
     "IsAConnexDomain", "denied", 1},
    {"ALoopWhoseEdgesDoNotShareAVertex",
     [](Cube& c, ZYLGeoFactoryKRN& factory, ZYLCXShell*&) {
       // The vertex is new, so no other edge ends on it: the neighbours of edge 0-1 in its loops
       // still use the old vertex.
       ZYLCXVertex* loose = c.body->CreateVertexInContainer();
       ZYLMacroPoint* macro = factory.CreateMacroPoint();
       macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(1, 0, 0)));
       loose->SetPoint(macro, 1);
       c.Edge(0, 1).first->SetEndVertex(loose);
     },
     "AdjacentEdges", "DisjointVertices", 0},
    {"AnOuterLoopTurningClockwise",
     [](Cube& c, ZYLGeoFactoryKRN&, ZYLCXShell*&) { c.loops[0]->SetOriVsFace(-1); }, "GeometryMatterSide", "failed",
     1},
    {"AnEmptyShell", [](Cube& c, ZYLGeoFactoryKRN&, ZYLCXShell*& shell) { shell = c.body->CreateShellInContainer(1); },
     "Face", "Empty", 1},
};

// gtest builds a new fixture for each row, so one mutation does not carry over into the next.
class BrokenBoxTest : public CheckUpTest, public ::testing::WithParamInterface<BrokenBox> {};

TEST_P(BrokenBoxTest, ReportsItsOffence) {
  const BrokenBox& row = GetParam();
  ZYLCXShell* shell = nullptr;
  // Runs before the reporter sees anything; shell is still null afterwards unless the row sets it.
  row.mutate(*cube, factory, shell);
  ZYLCX_CHECKUP reporter(row.name, 1);
  CheckCube(reporter, *cube, shell);
  const int found = Count(reporter, row.subject, row.keyword);
  // The exact count applies to the named offence alone, since a mutation may cause other findings
  // as well.
  if (row.count)
    EXPECT_EQ(found, row.count) << Describe(reporter);
  else
    EXPECT_GT(found, 0) << Describe(reporter);
  EXPECT_GT(reporter.NumberOfRepressiveErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(UnitBox, BrokenBoxTest, ::testing::ValuesIn(kBrokenBoxes),
                         [](const ::testing::TestParamInfo<BrokenBox>& info) { return std::string(info.param.name); });

TEST_F(CheckUpTest, TheClockwiseOuterLoopSaysSo) {
  cube->loops[0]->SetOriVsFace(-1);
  ZYLCX_CHECKUP reporter("clockwise", 0);
  reporter.Generate(cube->loops[0]);
  const auto& findings = reporter.GetFindings();
  const auto it = std::find_if(findings.begin(), findings.end(),
                               [](const Finding& f) { return f.subject == "GeometryMatterSide"; });
  // Stops the test here if there is no such finding, as the iterator is dereferenced below.
  ASSERT_NE(it, findings.end());
  EXPECT_EQ(it->strings, (std::vector<std::string>{"Outer", "ClockWise"}));
  EXPECT_EQ(it->integers, (std::vector<int32_t>{4}));
}

TEST_F(CheckUpTest, AnUnsetLoopOrientationIsNamed) {
  // Zero is neither of the two turning directions, so the second string names the unset value
  // where the clockwise case has "ClockWise".
  cube->loops[0]->SetOriVsFace(0);
  ZYLCX_CHECKUP reporter("unset", 0);
  reporter.Generate(cube->loops[0]);
  const auto& findings = reporter.GetFindings();
  const auto it = std::find_if(findings.begin(), findings.end(),
                               [](const Finding& f) { return f.subject == "GeometryMatterSide"; });
  ASSERT_NE(it, findings.end());
  EXPECT_EQ(it->keyword, "failed");
  EXPECT_EQ(it->strings[1], "(unset OriVsFace)");
}

}  // namespace

namespace {

TEST_F(CheckUpTest, AHoleInAShellOutsideAnyVolumeIsNoOffence) {
  cube->shell->RemoveCellImpl(cube->faces[1]);
  ZYLCX_CHECKUP reporter("open shell", 0);
  // The same removal gives four NoAdjacence offences in the table above; here no
  // CheckUpInsideVolume surrounds the call, so the open border is accepted.
  reporter.Generate(cube->shell);
  EXPECT_EQ(Count(reporter, "EulerOnAdjacentLoop", "NoAdjacence"), 0);
  EXPECT_EQ(Count(reporter, "EulerOnAdjacentLoop", "Disoriented"), 0);
  EXPECT_EQ(reporter.NumberOfErrors(), 0) << Describe(reporter);
}

TEST_F(CheckUpTest, AFaceListedTwiceStopsTheShellsCheckUp) {
  cube->shell->LinkFace(cube->faces[3]->GetSubdFace(), ZYLSubdTrue, cube->shell->GetNbFaces());
  ZYLCX_CHECKUP reporter("twice", 1);
  reporter.Generate(cube->shell);
  ASSERT_EQ(Count(reporter, "Face", "Twice"), 1);
  const auto& findings = reporter.GetFindings();
  const auto twice = std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.keyword == "Twice"; });
  // Positions count from 1: faces[3] stands fourth, and its second listing follows the six faces
  // as number 7.
  EXPECT_EQ(twice->integers, (std::vector<int32_t>{4, 7}));
  EXPECT_EQ(twice->strings, (std::vector<std::string>{"Left", "Left"}));
  // Nothing else about that shell, and its faces are not checked.
  EXPECT_EQ(Count(reporter, "IsAConnexDomain", ""), 0);
  // A mark still at 0 shows that the check-up stopped before it reached the faces.
  EXPECT_EQ(cube->faces[0]->GetCheckMark(), 0);
}

}  // namespace
