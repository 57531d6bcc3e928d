// The result frame and the result dialog driven as a user would: the
// annotation buttons, the combos and their lists, OK, Cancel and close.
#include "PpdTestSupport.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdResultAnalyzerDlg.h"
#include "ZYLPpdResultsFrm.h"

namespace {

using ppdtest::StubScene;

std::vector<std::string> TestPpdResultUILines(ZYLDlgLineList* iList) {
  std::vector<std::string> lines;
  // Rows are counted from 0, and GetLine fills the string passed to it. Combos can be handed in as
  // well, since they convert to a line list.
  for (int row = 0; row < iList->GetLineCount(); ++row) {
    ZYLString line;
    iList->GetLine(line, row);
    lines.emplace_back(line.CastToCharPtr());
  }
  return lines;
}

using Lines = std::vector<std::string>;

// Dialogs and frames made through Keep are handed back for destruction at the end of the test, so
// the tests do not delete them themselves. The scene supplies the programs and folders behind the
// buttons.
class PpdResultUI : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
    _master = _scene.Work() + "/net1.mas";
    ppdtest::WriteText(_master, "");
  }
  void TearDown() override {
    // Destruction is requested here and carried out by Pump, so Pump has to run before the driver
    // is torn down.
    for (ZYLCommand* dialog : _made) dialog->RequestDelayedDestruction();
    ZYLFrameDriver::Pump();
    ZYLFrameDriver::Teardown();
  }
  // Top-level dialogs made by the test, released at its end.
  template <class T>
  T* Keep(T* iDialog) {
    _made.push_back(iDialog);
    return iDialog;
  }
  // A panel with a project of the scene's master file and its results tab.
  ZYLPpdResultsFrm* MakeFrame(bool iWithProject = true) {
    std::unique_ptr<ZYLPpdProject> project;
    if (iWithProject) {
      project = std::make_unique<ZYLPpdProject>();
      project->SetMasterFilePath(_master.c_str());
    }
    // The panel takes over the project, which is null when none was asked for. The _panel pointer
    // refers to the latest panel; an earlier one is still released through _made.
    _panel = Keep(new ZYLPpdPanel(std::move(project)));
    auto* tab = Keep(new ZYLDlgFrame(_panel, "ResultsTab"));
    // The frame is given just the tab, two levels below the project's owner; it reaches the
    // project through the panel above it.
    return Keep(new ZYLPpdResultsFrm(tab));
  }
  // Gives null when the name is unknown or belongs to another kind of dialog, so callers check the
  // result or rely on the name.
  ZYLDlgCombo* Combo(const char* iName) { return dynamic_cast<ZYLDlgCombo*>(ZYLFrameDriver::Find(iName)); }
  ZYLDlgLineList* List(const char* iName) { return dynamic_cast<ZYLDlgLineList*>(ZYLFrameDriver::Find(iName)); }

  StubScene _scene;
  std::string _master;
  ZYLPpdPanel* _panel = nullptr;
  std::vector<ZYLCommand*> _made;
};

TEST_F(PpdResultUI, TextResultsThroughTheFrame) {
  // Writing the network file directly spares the editors: two nodes, then one branch. The
  // annotation program derives its results from these ids.
  ppdtest::WriteText(_scene.Work() + "/net1.net", "2\nN1\nN2\n1\nN1       N2\n");
  ZYLPpdResultsFrm* frame = MakeFrame();
  ASSERT_NE(frame->GetProject(), nullptr);
  ZYLDlgCombo* combo = Combo("TxtNodeBranchCombo");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(combo->GetStyle(), ZYLPpdResultsFrm::ComboStyle);
  ASSERT_EQ(ZYLFrameDriver::Push("TextAnnotate"), 1);
  EXPECT_EQ(TestPpdResultUILines(combo), (Lines{"N1", "N2", "N1->N2"}));
  EXPECT_EQ(combo->GetSensitivity(), ZYLDlgSensitive);
  ASSERT_EQ(ZYLFrameDriver::SelectLine("TxtNodeBranchCombo", 1), 1);
  EXPECT_EQ(TestPpdResultUILines(List("TxtResultsSelList")), (Lines{"V=1.00 pu", "I=2.00 A"}));
  ASSERT_EQ(ZYLFrameDriver::SelectLine("TxtNodeBranchCombo", 2), 1);
  EXPECT_EQ(TestPpdResultUILines(List("TxtResultsSelList")), (Lines{"P=3.00 kW"}));
  // Without result files the combo is emptied and stays insensitive.
  ppdtest::WriteText(_scene.Work() + "/net1.net", "");
  ASSERT_EQ(ZYLFrameDriver::Push("TextAnnotate"), 1);
  EXPECT_TRUE(TestPpdResultUILines(combo).empty());
  EXPECT_TRUE(TestPpdResultUILines(List("TxtResultsSelList")).empty());
  EXPECT_EQ(combo->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_TRUE(ZYLDlgNotify::GetShownMessages().empty());
}

// The colour annotation hands its identifiers to the project with the
// current window's viewer, which is redrawn once; without a window nothing
// is coloured.
TEST_F(PpdResultUI, ColourAnnotationRedrawsTheCurrentViewer) {
  ppdtest::WriteText(_scene.Work() + "/net1.net", "1\nN1\n1\nN1       N2\n");
  MakeFrame();
  // No window is open yet. The button still answers 1, and this press must not count towards the
  // redraws checked below.
  ASSERT_EQ(ZYLFrameDriver::Push("ColorAnnotate"), 1);
  ZYLBaseUnknown_var document(new ZYLBaseUnknown, ZYLAdopt);
  ZYLFrmWindow* window = ZYLFrameDriver::OpenWindow(document.Get());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(ZYLFrameDriver::Push("ColorAnnotate"), 1);
  // Two presses so far but one redraw, which belongs to the press made with the window open.
  EXPECT_EQ(window->GetViewer()->GetRedrawCount(), 1);
  // No colour result: no colouring, no redraw.
  ppdtest::WriteText(_scene.Work() + "/net1.net", "");
  ASSERT_EQ(ZYLFrameDriver::Push("ColorAnnotate"), 1);
  // The count is a running total, so a value still at 1 means that the third press did not redraw.
  EXPECT_EQ(window->GetViewer()->GetRedrawCount(), 1);
  EXPECT_TRUE(ZYLDlgNotify::GetShownMessages().empty());
}

// The utilities' errors 1 to 3 show as warnings; the frame goes on.
TEST_F(PpdResultUI, CallbackErrorsShowAsWarnings) {
  MakeFrame();
  std::filesystem::remove(_scene.Bin() + "/netannot.exe");
  std::filesystem::remove(_scene.Bin() + "/clrannot.exe");
  // The order of the presses fixes the order of the boxes: netannot.exe is reported first,
  // clrannot.exe second.
  ZYLFrameDriver::Push("TextAnnotate");
  ZYLFrameDriver::Push("ColorAnnotate");
  const auto& shown = ZYLDlgNotify::GetShownMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]._title, "Power Distribution Warning");
  EXPECT_EQ(shown[0]._message, "The analysis program netannot.exe cannot be found.");
  EXPECT_EQ(shown[1]._message, "The analysis program clrannot.exe cannot be found.");
  // Without a project nothing runs and nothing is shown.
  ZYLDlgNotify::Reset();
  // The two programs are still missing, so an attempt to start one would show a box; the empty
  // record proves that the frame stops before that.
  MakeFrame(false);
  EXPECT_EQ(ZYLFrameDriver::Push("TextAnnotate"), 1);
  EXPECT_TRUE(ZYLDlgNotify::GetShownMessages().empty());
}

struct TestPpdResultUIOK {
  int _count = 0;
};

TEST_F(PpdResultUI, DialogSelectionAndClosing) {
  ppdtest::WriteText(_scene.Work() + "/net1.net", "2\nN1\nN2\n0\n");
  ZYLPpdProject project;
  project.SetMasterFilePath(_master.c_str());
  project.AnalyzeTextAnnotation();
  ZYLListValZYLUnicodeString ids = project.GetListOfNodesBranches(1);
  // An empty id is added to the two real ones; the dialog must leave it out, so its combo still
  // lists N1 and N2.
  ids.Append("");
  auto* creator = Keep(new ZYLDlgFrame(ZYLApplicationFrame::GetFrame()->GetMainWindow(), "Navigator"));
  auto* navigator = Keep(new ZYLDlgFrame(creator, "NavigatorInner"));

  struct Row {
    const char* selected;
    int flag;
    int expectedRow;
  };
  // A line is preselected when the flag is 1 and the id is in the list: N2 with flag 1 gives row
  // 1. With flag 0, an empty id or an unknown one, the combo stays at -1, meaning no selection.
  for (const Row& row : std::vector<Row>{{"N2", 1, 1}, {"N2", 0, -1}, {"", 1, -1}, {"none", 1, -1}}) {
    SCOPED_TRACE(std::string(row.selected) + " " + std::to_string(row.flag));
    auto* dialog = new ZYLPpdResultAnalyzerDlg(navigator, &project, ids, row.selected, row.flag);
    // The dialog hangs under the navigator's father, not under the navigator passed to it.
    EXPECT_EQ(dialog->GetFather(), creator);
    EXPECT_EQ(dialog->GetStyle(), ZYLPpdResultAnalyzerDlg::DialogStyle);
    ZYLDlgCombo* combo = Combo("TxtNdBrCombo");
    EXPECT_EQ(TestPpdResultUILines(combo), (Lines{"N1", "N2"}));
    EXPECT_EQ(combo->GetSelect(), row.expectedRow);
    EXPECT_EQ(combo->GetSensitivity(), ZYLDlgInsensitive);
    // Destroyed within the loop so that the next lookup of "TxtNdBrCombo" by name finds the new
    // dialog's combo.
    dialog->RequestDelayedDestruction();
    ZYLFrameDriver::Pump();
  }

  auto* dialog = Keep(new ZYLPpdResultAnalyzerDlg(navigator, &project, ids, "N1", 1));
  // The combo stays insensitive: the user cannot choose, a program can.
  EXPECT_EQ(ZYLFrameDriver::SelectLine("TxtNdBrCombo", 1), 0);
  // Set from the program, the selection gets past the insensitive state, and the result list is
  // filled for N2.
  Combo("TxtNdBrCombo")->SetSelect(1, 1);
  EXPECT_EQ(TestPpdResultUILines(List("TxtNodeBrSelList")), (Lines{"V=1.00 pu", "I=2.00 A"}));
  TestPpdResultUIOK received;
  // The name of the notification speaks of OK, but the loop below expects it for Cancel and close
  // as well.
  dialog->GetCallbackManager()->AddCallback(
      "ZYLPpdResultAnalyzerDlgOK",
      [&received](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++received._count; });
  // OK, Cancel and close: each hides the dialog and sends one notification.
  int expected = 0;
  for (const auto& press : std::vector<std::function<int()>>{
           [] { return ZYLFrameDriver::PressOK("ResultAnalyzerDlg"); },
           [] { return ZYLFrameDriver::PressCancel("ResultAnalyzerDlg"); },
           [] { return ZYLFrameDriver::Close("ResultAnalyzerDlg"); }}) {
    // Each of the three ways hides the dialog, so it has to be shown again before the next press.
    dialog->SetVisibility(ZYLDlgShow);
    ASSERT_EQ(press(), 1);
    EXPECT_EQ(received._count, ++expected);
    EXPECT_EQ(dialog->GetVisibility(), ZYLDlgHide);
  }
  // Closing hides the dialog without destroying it, which is why it can still be found by name and
  // be shown again.
  EXPECT_EQ(ZYLFrameDriver::Find("ResultAnalyzerDlg"), dialog);
}

TEST_F(PpdResultUI, PanelProject) {
  ZYLPpdPanel* empty = Keep(new ZYLPpdPanel());
  EXPECT_EQ(empty->GetProject(), nullptr);
  EXPECT_EQ(empty->GetStyle(), ZYLPpdPanel::PanelStyle);
  EXPECT_EQ(empty->GetFather(), ZYLApplicationFrame::GetFrame()->GetMainWindow());
  ZYLPpdResultsFrm* frame = MakeFrame();
  // Both must give the same pointer: the frame uses the panel's project and holds no copy of it.
  EXPECT_EQ(frame->GetProject(), _panel->GetProject());
  EXPECT_EQ(ZYLPpdPanel::FindPanel(frame), _panel);
}

}  // namespace
