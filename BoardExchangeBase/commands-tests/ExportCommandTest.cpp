/*
 * Checks the board export from the rule that completes a file name up to the file on disk and the
 * box that reports the outcome. The fixture registers the command's header, and OpenBoard makes a
 * board and shows its document in a window. A test then starts the command, queues a file name as
 * the user's answer, shows the box and pumps the pending work before it reads the results. Whether
 * a window is open, and whether its document holds a board, decides between success and failure.
 */
#include "BoardCommandFrame.h"
#include "BoardShapeFixture.h"
#include "ZYLBoardServices.h"
#include "ZYLCommandHeader.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPCBExportCmd.h"
#include "ZYLPCBExportWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Filters 0, 1 and 2 add ".idf", ".brd" and ".bdf" to a bare name, and 7, outside that range,
// counts as 0. The names here that have a dot stay as they are, even when the ending disagrees
// with the filter ("board.idf" with 1) or is none of the three ("my.idf.old").
TEST(ExportFileName, TheFlavourCompletesOnlyABareName) {
  struct Case {
    const char* name;
    int filter;
    const char* written;
  };
  for (const Case& c : {Case{"board", 1, "board.brd"}, Case{"board", 0, "board.idf"}, Case{"board", 2, "board.bdf"},
                        Case{"board", 7, "board.idf"}, Case{"board.idf", 1, "board.idf"},
                        Case{"my.idf.old", 0, "my.idf.old"}, Case{"my.idf.old", 2, "my.idf.old"},
                        Case{"a.bdf", 0, "a.bdf"}, Case{"a.brdx", 1, "a.brdx"}}) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.filter));
    EXPECT_EQ(ZYLPcbExportFileName(c.name, c.filter), c.written);
  }
}

// A file that cannot be opened gives an empty string, so a search in the result fails as a normal
// check and needs no separate test for existence.
std::string ReadAll(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// F_OK asks only whether the path exists, not whether it can be read.
bool Exists(const std::string& iPath) { return ::access(iPath.c_str(), F_OK) == 0; }

// A product document holding a board with its pad, in a window whose
// UI-active object is the board's instance; the export command behind the
// header "Export".
class ExportCommand : public BoardShapeTest {
 protected:
  void SetUp() override {
    BoardShapeTest::SetUp();
    // The frame comes up after the document fixture and goes down before it, so that no window is
    // left on a document already torn down.
    BoardCommandFrameUp();
    (new ZYLCommandHeader("Export", "BoardCommands", "ZYLPCBExportCmd"))->Release();
    // The process id and the test's name keep tests that run at the same time from writing to the
    // same file.
    _base = ::testing::TempDir() + "export-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  void TearDown() override {
    BoardCommandFrameDown();
    // Tries the bare name and each of the three extensions. Removing a file that was not written
    // fails without effect, so no record of the written ones is kept.
    for (const char* extension : {"", ".idf", ".brd", ".bdf"}) std::remove((_base + extension).c_str());
    BoardShapeTest::TearDown();
  }
  void OpenBoard() {
    ZYLIProduct_var board = AddObject("Board", "ElecBoard");
    // The last point repeats the first, which closes the outline: a rectangle of 100 by 50.
    ZYLRawColldouble outline = BoardOutline({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, {0, 0, 0}});
    double thickness = 1.6;
    ASSERT_EQ(Shape(board)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathDirection(0, 0, 1), &thickness), S_OK);
    // The window comes first because the UI-active path is set on its editor.
    ZYLFrameDriver::OpenWindow(_document);
    ZYLPathElement active(_root.Get());
    active.AddChildElement(Instance(board).Get());
    ZYLFrameDriver::Editor()->SetUIActiveObject(active);
  }
  // Starts the command; its box, shown.
  ZYLPCBExportWindow* Start() {
    ZYLFrameDriver::StartCommand("Export");
    auto* window = dynamic_cast<ZYLPCBExportWindow*>(ZYLFrameDriver::Find("ZYLPCBExportWindow"));
    // ASSERT needs a void function, so a failure is only recorded here and the null is returned
    // for the caller to stop on.
    EXPECT_NE(window, nullptr);
    if (window) {
      EXPECT_EQ(window->GetVisibility(), ZYLDlgShow);
    }
    return window;
  }
  // The user names the file, with that filter and unit row, and presses OK.
  void Choose(ZYLPCBExportWindow* iWindow, const std::string& iName, int iFilter, int iUnitRow) {
    iWindow->SetActiveFilterIndex(iFilter);
    ZYLFrameDriver::SelectLine("combo2", iUnitRow);
    // The answer has to be waiting before the box is shown; Pump then runs what the box leaves
    // pending.
    ZYLFrameDriver::QueueFile(iName.c_str());
    iWindow->Show();
    ZYLFrameDriver::Pump();
  }
  static std::string Name(const char* iKey) { return BuildNameZYLUni(iKey).Std(); }
  std::string _base;
};

TEST_F(ExportCommand, TheBoxOffersThreeFlavoursAndTwoUnits) {
  ZYLPCBExportWindow* window = Start();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetStyle(), 0x800C00u);
  const std::vector<ZYLString>& filters = window->GetFilterStrings();
  // The strings come in pairs, a label and then its pattern, so six make three flavours: index 2
  // is the second label and index 5 the third pattern.
  ASSERT_EQ(filters.size(), 6u);
  EXPECT_STREQ(filters[2].CastToCharPtr(), "IDF 2.0 (MG) (*.brd)");
  EXPECT_STREQ(filters[5].CastToCharPtr(), "*.bdf");
  EXPECT_EQ(window->GetActiveFilterIndex(), 0);
  ZYLDlgCombo* units = window->GetUnitCombo();
  ASSERT_NE(units, nullptr);
  ZYLString first, second;
  ASSERT_EQ(units->GetLineCount(), 2);
  units->GetLine(first, 0);
  units->GetLine(second, 1);
  EXPECT_STREQ(first.CastToCharPtr(), "MM");
  EXPECT_STREQ(second.CastToCharPtr(), "THOU");
  EXPECT_EQ(units->GetSelect(), 0);
  EXPECT_STREQ(window->GetResourceFilename(0), "ZYLPCBExportWindow");
  EXPECT_STREQ(window->GetResourceFilename(1), "ZYLDlgFile");
  EXPECT_STREQ(ZYLFrameDriver::CurrentCommand()->GetResourceFilename(0), "ZYLPCBExportCmd");
  EXPECT_STREQ(ZYLFrameDriver::CurrentCommand()->GetResourceFilename(1), "ZYLStateCommand");
}

TEST_F(ExportCommand, OKWritesTheNamedFileInTheChosenUnitAndConfirms) {
  struct Case {
    int filter;
    int unit;
    const char* extension;
    const char* unitWord;
  };
  for (const Case& c : {Case{1, 0, ".brd", "MM"}, Case{0, 1, ".idf", "THOU"}}) {
    SCOPED_TRACE(c.extension);
    // Clears the box of the pass before, so that the count of one below belongs to this export
    // alone.
    ZYLDlgNotify::Reset();
    // Only the first pass opens the document; the second finds the editor there and exports the
    // same board in another flavour and unit.
    if (!ZYLFrameDriver::Editor()) OpenBoard();
    ZYLPCBExportWindow* window = Start();
    ASSERT_NE(window, nullptr);
    Choose(window, _base, c.filter, c.unit);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    const std::string written = ReadAll(_base + c.extension);
    EXPECT_NE(written.find(".BOARD_OUTLINE"), std::string::npos);
    EXPECT_NE(written.find(c.unitWord), std::string::npos);
    const auto& shown = ZYLDlgNotify::GetShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]._message, Name("Success.Message"));
    EXPECT_EQ(shown[0]._title, Name("Info.Title"));
    EXPECT_EQ(shown[0]._style, 0x400u);
  }
}

TEST_F(ExportCommand, AFileNotWrittenWholeShowsTheFailureBox) {
  // No window: no document to write.
  ZYLPCBExportWindow* window = Start();
  ASSERT_NE(window, nullptr);
  Choose(window, _base, 0, 0);
  EXPECT_FALSE(Exists(_base + ".idf"));
  const auto& shown = ZYLDlgNotify::GetShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]._message, Name("NoSuccess.Message"));
  EXPECT_EQ(shown[0]._title, Name("Info.Title"));
  // A document without board: the file is opened but not whole.
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::OpenWindow(_document);
  // The first box ended together with its command, so the second attempt needs a new one.
  window = Start();
  ASSERT_NE(window, nullptr);
  Choose(window, _base, 0, 0);
  ASSERT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._message, Name("NoSuccess.Message"));
}

TEST_F(ExportCommand, CancelAndCloseWriteNothingAndSayNothing) {
  OpenBoard();
  for (const char* event : {"cancel", "close"}) {
    SCOPED_TRACE(event);
    ZYLPCBExportWindow* window = Start();
    ASSERT_NE(window, nullptr);
    if (std::string(event) == "cancel") {
      // The event is published on the window itself, as the box would send it, and takes effect
      // with the Pump below.
      window->PublishNotification(ZYLMake<ZYLDlgDiaCANCELNotification>().Get());
    } else {
      window->PublishNotification(ZYLMake<ZYLDlgWindCloseNotification>().Get());
    }
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    // Filter 0 is active when the box opens, so ".idf" is the extension an export would have used
    // here.
    EXPECT_FALSE(Exists(_base + ".idf"));
    EXPECT_TRUE(ZYLDlgNotify::GetShownMessages().empty());
    // The box went with the command.
    EXPECT_EQ(ZYLFrameDriver::Find("ZYLPCBExportWindow"), nullptr);
  }
}

}  // namespace
