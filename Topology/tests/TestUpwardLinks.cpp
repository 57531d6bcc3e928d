// The upward-link control with the library's debug implementation
// installed: its switch, its report in the debug folder, its anomaly lines
// and summary, and the exit hook called after the report is closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestDebugFolder.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXUpwardLinkControl.h"
#include "ZYLKRNDebugImpl.h"

namespace {

std::vector<int> upwardExitCalls;
void RecordUpwardExit(int status) { upwardExitCalls.push_back(status); }

// A cube, a fresh debug folder, the environment variables of the control
// set as each test asks, the implementation made after them.
class UpwardLinksTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    debugFolder = std::make_unique<TestDebugFolder>("zyl_upward_");
    folder = debugFolder->path;
    ZYLCXResetUpwardLinkReport();
    upwardExitCalls.clear();
    previousHook = ZYLCXSetUpwardLinksExitHook(&RecordUpwardExit);
  }
  void TearDown() override {
    if (debug) ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0);
    debug.reset();
    ZYLCXSetUpwardLinksExitHook(previousHook);
    ZYLCXResetUpwardLinkReport();
    debugFolder.reset();
    ::unsetenv("CheckUpwards");
    ::unsetenv("CheckUpwardLinks");
    CubeTest::TearDown();
  }
  // Installs the implementation with "CheckUpwards" set or not, and turns
  // the temporary-change flag on.
  void Install(bool switchOn) {
    if (switchOn) ::setenv("CheckUpwards", "1", 1);
    debug = std::make_unique<ZYLKRNDebugImpl>();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  }
  // Takes away the upward link back to three of the cube's edges from
  // their start vertex (downward links without their upward link); Mend
  // gives them back.
  void BreakThreeLinks() {
    for (int i = 0; i < 3; ++i) {
      ZYLCXEdge* edge = cube->edges[i];
      ZYLCXLinkType link;
      for (int32_t k = 0; k < edge->GetNumberOfDownwardLinks(); ++k) {
        ZYLCXTopology* lower = edge->GetDownwardLink(k, link);
        if (lower && lower->CastToVertex()) {
          lower->RemoveUpwardLink(edge, link);
          broken.push_back({lower, edge, link});
          break;
        }
      }
    }
  }
  void Mend() {
    for (const Broken& b : broken) b.lower->AddUpwardLink(b.upper, b.link);
    broken.clear();
  }
  struct Broken {
    ZYLCXTopology* lower;
    ZYLCXTopology* upper;
    ZYLCXLinkType link;
  };
  std::vector<Broken> broken;
  std::unique_ptr<TestDebugFolder> debugFolder;
  std::filesystem::path folder;
  std::unique_ptr<ZYLKRNDebugImpl> debug;
  ZYLCXUpwardLinksExitHook previousHook = nullptr;
};

TEST_F(UpwardLinksTest, SwitchOffWritesNoFile) {
  Install(false);
  ZYLCXTopology::CheckActivation();
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksIsOn(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(UpwardLinksTest, SoundCubeLeavesAnEmptyReportInTheFolder) {
  Install(true);
  ASSERT_EQ(ZYLKRNDebug::CheckUpwardLinksIsOn(), 1);
  ZYLCXTopology::CheckActivation();
  EXPECT_EQ(ZYLCXGetUpwardLinkState().anomalies, 0);
  const std::filesystem::path report = folder / "VELDT.CheckUpwardLinks";
  EXPECT_EQ(ZYLCXGetUpwardLinkReport(), report);
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(std::filesystem::file_size(report), 0u);
}

// Three edges lose their upward link from vertex 0 (whose stored count
// stays 3): three link lines, the count line, then the summary with its
// numbers right-aligned in 7 and an empty line.
TEST_F(UpwardLinksTest, AnomaliesThenTheSummary) {
  Install(true);
  BreakThreeLinks();
  ZYLCXTopology::CheckActivation();
  const int control = ZYLCXGetUpwardLinkState().controlNumber;
  EXPECT_EQ(ZYLCXGetUpwardLinkState().anomalies, 4);
  Mend();
  const std::vector<std::string> lines = TestFileLines(folder / "VELDT.CheckUpwardLinks");
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_EQ(lines.size(), 6u) << all;
  const std::string vertex = "ZYLCXVertex_" + std::to_string(cube->vertices[0]->GetPersistentTag());
  EXPECT_EQ(lines[0], "wrong number of UpwardLinks :" + vertex +
                          "  active in Body_" + std::to_string(cube->body->GetPersistentTag()) +
                          "  Found(computed) = 0 Expected(realLinks) = 3");
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(lines[i].rfind("DownwardLink Without equivalent UpwardLink :ZYLCXEdge_", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(" Gives with no feed-back " + vertex), std::string::npos) << lines[i];
  }
  std::ostringstream summary;
  summary << "-----------Control #" << std::setw(7) << control << " detect ***       4 anomalies -----";
  EXPECT_EQ(lines[4], summary.str());
  EXPECT_EQ(lines[5], "");
  EXPECT_TRUE(upwardExitCalls.empty());
  // Mended, the next control finds nothing and adds nothing.
  ZYLCXTopology::CheckActivation();
  EXPECT_EQ(ZYLCXGetUpwardLinkState().anomalies, 0);
  EXPECT_EQ(TestFileLines(folder / "VELDT.CheckUpwardLinks").size(), 6u);
}

// "CheckUpwardLinks" 55 calls the hook with 55 once the report is whole;
// 54 goes on. The default hook raises an error carrying 55.
TEST_F(UpwardLinksTest, ExitStatusCallsTheHook) {
  const struct {
    const char* value;
    bool defaultHook;
    size_t calls;
    uint32_t raised;
  } rows[] = {{"54", false, 0, 0}, {"55", false, 1, 0}, {"55", true, 0, 55}};
  Install(true);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    ::setenv("CheckUpwardLinks", row.value, 1);
    ZYLCXResetUpwardLinkReport();
    upwardExitCalls.clear();
    if (row.defaultHook) ZYLCXSetUpwardLinksExitHook(nullptr);
    BreakThreeLinks();
    const uint32_t raised = RaisedId([] { ZYLCXTopology::CheckActivation(); });
    Mend();
    if (row.defaultHook) ZYLCXSetUpwardLinksExitHook(&RecordUpwardExit);
    EXPECT_EQ(raised, row.raised);
    EXPECT_EQ(upwardExitCalls.size(), row.calls);
    if (row.calls) {
      EXPECT_EQ(upwardExitCalls[0], 55);
    }
    // The summary is in the report before the hook runs.
    const std::vector<std::string> lines = TestFileLines(folder / "VELDT.CheckUpwardLinks");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find(" anomalies -----"), std::string::npos);
  }
}

// Turning the control on runs it once, a second "on" does not, "off"
// runs it once more.
TEST_F(UpwardLinksTest, TemporaryChangeRunsTheControl) {
  ::setenv("CheckUpwards", "1", 1);
  debug = std::make_unique<ZYLKRNDebugImpl>();
  const int start = ZYLCXGetUpwardLinkState().controlNumber;
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1), 0);
  EXPECT_EQ(ZYLCXGetUpwardLinkState().controlNumber, start + 1);
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1), 1);
  EXPECT_EQ(ZYLCXGetUpwardLinkState().controlNumber, start + 1);
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0), 1);
  EXPECT_EQ(ZYLCXGetUpwardLinkState().controlNumber, start + 2);
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksIsOn(), 0);
}

}  // namespace
