// The conversion dump: the level from DXDUMPKRN, the face file's lines, and
// the recording operations' bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ZYLDXDumpFace.h"
#include "ZYLTestScratch.h"

namespace {

// A file that cannot be opened gives an empty string, so a check that a line is present fails on a
// missing report, while a check that a line is absent passes.
std::string Text(const std::string& iPath) {
  std::ifstream in(iPath);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ConversionDumpTest : public ::testing::Test {
 protected:
  // The dump is reached through free functions and lives outside the fixture, so it is reset here
  // to keep one test's level and prefix out of the next.
  void TearDown() override { DXDumpReset(); }
  // A face record after DXDumpInit with the variable's value (null: unset).
  ZYLDXDumpFace* Face(const char* iValue, const char* iIdentifier = "Face12") {
    {
      // Held by pointer so that the setting lasts through DXDumpInit and ends with the block. The
      // face is created after that, so the tests rely on the level having been read during
      // DXDumpInit.
      std::unique_ptr<ScopedEnv> env;
      if (iValue) env = std::make_unique<ScopedEnv>("DXDUMPKRN", iValue);
      else ::unsetenv("DXDUMPKRN");
      DXDumpInit((scratch / "run").c_str());
    }
    DXDumpNewFace(iIdentifier);
    return DXDumpGetFace();
  }
  ScratchFolder scratch;
};

TEST_F(ConversionDumpTest, LevelFromTheVariable) {
  // Empty or non-numeric text counts as level 1, and leading digits are enough: "3x" gives 3.
  struct Case {
    const char* value;
    int level;
  };
  // A level set by a previous run does not survive an unset variable.
  for (const Case& c : {Case{"5", 5}, Case{nullptr, 0}, Case{"", 1}, Case{"abc", 1}, Case{"0", 0}, Case{"3x", 3}}) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    Face(c.value);
    EXPECT_EQ(c.level, DXDumpGetLevel());
    // Level 0 alone does not tell two cases apart: "0" gives level 0 with a prefix, an unset
    // variable gives level 0 without one.
    EXPECT_EQ(c.value == nullptr, DXDumpGetPrefix() == nullptr);
  }
}

TEST_F(ConversionDumpTest, FailedFaceWithoutCauseListsNoSurface) {
  for (int level : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(level);
    ZYLDXDumpFace* face = Face(std::to_string(level).c_str());
    EXPECT_EQ("12", face->GetFaceName());
    // One boundary with one edge and no cause recorded, so the diagnostic has to fall back to the
    // line about the missing surface.
    face->SetBoundaryCount(1);
    face->SetEdgeCount(1);
    face->SetEdgeInputCurveType("Line");
    face->WriteReport(0);
    const std::string text = Text(scratch / "run_12.dgc");
    EXPECT_NE(std::string::npos, text.find("*** Diagnostic ***\n<NS> Pas de surface KRN creee par KZNGXEngine\n"));
    // The odd levels 1, 3 and 5 add the details; 2 and 4 stop at the diagnostic.
    const bool details = level % 2 == 1;
    EXPECT_EQ(details, text.find("*** Details ***") != std::string::npos);
    EXPECT_EQ(details, text.find("  Type (d'entree) de la courbe: Line") != std::string::npos);
  }
}

TEST_F(ConversionDumpTest, SuccessfulFacesOnlyAtFourAndFive) {
  for (int level : {1, 4}) {
    ZYLDXDumpFace* face = Face(std::to_string(level).c_str(), "F7");
    // Whatever an earlier turn wrote must not satisfy the existence check. The level 4 turn comes
    // last, so its file is still there for the text check after the loop.
    std::filesystem::remove(scratch / "run_7.dgc");
    face->WriteReport(1);
    EXPECT_EQ(level == 4, std::filesystem::exists(scratch / "run_7.dgc"));
  }
  EXPECT_NE(std::string::npos, Text(scratch / "run_7.dgc").find("Face OK"));
}

TEST_F(ConversionDumpTest, RecordsOutsideTheBoundariesDoNothing) {
  ZYLDXDumpFace* face = Face("1", "none");
  EXPECT_EQ("", face->GetFaceName());
  // Before SetBoundaryCount, and past the count.
  face->AddBoundaryCause(3);
  face->SetEdgeCount(2);
  face->AddEdgeCause(4);
  face->SetBoundaryCount(1);
  // With a count of 1 the only boundary is index 0, so this step leaves the current one past the
  // end and the calls below have nothing to write to.
  face->NextBoundary();
  face->AddBoundaryCause(3);
  face->SetEdgeCount(2);
  face->AddEdgeCause(4);
  face->SetEdgeCurveCount(1);
  face->WriteReport(0);
  const std::string text = Text(scratch / "run_.dgc");
  EXPECT_EQ(std::string::npos, text.find("<NRI>"));
  EXPECT_EQ(std::string::npos, text.find("<NRC>"));
}

TEST_F(ConversionDumpTest, FaceNameIsTheIdentifierFromItsFirstDigitAndStaysBesideThePrefix) {
  EXPECT_EQ("", Face("1", "Face")->GetFaceName());
  // An identifier without a digit leaves the name empty, and the file is then the prefix, an
  // underscore and the extension.
  EXPECT_EQ(scratch / "run_.dgc", DXDumpGetFace()->GetFileName());
  // A name read from a model cannot send the file into another folder.
  std::filesystem::create_directory(scratch / "run_1");
  ZYLDXDumpFace* face = Face("1", "F1/x");
  // The name keeps its slash; only the file name has it replaced, giving run_1_x.dgc.
  EXPECT_EQ("1/x", face->GetFaceName());
  face->WriteReport(0);
  EXPECT_TRUE(std::filesystem::exists(scratch / "run_1_x.dgc"));
  EXPECT_TRUE(std::filesystem::is_empty(scratch / "run_1"));
}

TEST_F(ConversionDumpTest, NextEdgeWraps) {
  ZYLDXDumpFace* face = Face("1");
  face->SetBoundaryCount(1);
  face->SetEdgeCount(3);
  // With three edges the index goes 0, 1, 2 and back to 0.
  for (int i = 0; i < 3; ++i) face->NextEdge();
  EXPECT_EQ(0, face->GetCurrentEdge());
}

TEST_F(ConversionDumpTest, EdgeLinesInOrder) {
  ZYLDXDumpFace* face = Face("1");
  face->SetSurfaceType("Plane");
  face->SetBoundaryCount(1);
  face->SetEdgeCount(1);
  face->AddEdgeCause(13);
  // The two orientations are reported separately: -1 gives the "inverse" line against the support
  // curve, 1 gives FORWARD in the loop.
  face->SetEdgeCurveOrientation(-1);
  face->SetEdgeLoopOrientation(1);
  const double init[2] = {0.5, 0.25}, start[2] = {0, 0}, end[2] = {1, 0};
  face->AddEdgePCurve(1, init, start, end, ZYLDXProjection, 0);
  // A null point is allowed and is reported as "Sans point d'init".
  face->AddEdgeInitPoint(0, nullptr);
  face->AddFaceCause(8);
  face->WriteReport(0);
  const std::string text = Text(scratch / "run_12.dgc");
  EXPECT_NE(std::string::npos, text.find("Type de la surface d'entree:      Plane\n"));
  EXPECT_NE(std::string::npos, text.find("<NPC> Pas de pcurves creees pour une frontiere\n"));
  // No curve type was set for this edge, so it is reported as "inconnu". Edges are numbered from 0
  // in the text.
  EXPECT_NE(std::string::npos,
            text.find("  Arete No 0\n  <NCC> Pas de courbe 3D creee pour une arete\n  Type (d'entree) de la courbe: "
                      "inconnu\n"));
  EXPECT_NE(std::string::npos, text.find("  Orientation inverse par rapport a la courbe support\n  Arete prise FORWARD"));
  EXPECT_NE(std::string::npos,
            text.find("    Pcurve par projection: (totale) Start: (0 ; 0) End: (1 ; 0) Point d'init: (0.5 ; 0.25) \n"));
  EXPECT_NE(std::string::npos, text.find("    Pas de PCurve calculeeSans point d'init \n"));
}

}  // namespace
