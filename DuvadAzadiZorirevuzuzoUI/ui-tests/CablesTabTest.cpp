// The cables tab: the diameter of the selected conduits, typed and browsed
// cable pull and wire sizing job files (a new cable pull job file made by
// the suite's program, whose argv log is golden), the runs, the files used
// before (one entry per path ignoring case, the chooser), and the tab's
// settings saved and read back (a golden "EdsaProject" file).
#include "PpdUIFixture.h"
#include "ZYLAECElementKit.h"
#include "ZYLApplicationFrame.h"
#include "ZYLCkeUnitFrame.h"
#include "ZYLPpdCableFrm.h"
#include "ZYLPpdConduit.h"
#include "ZYLPpdMRUFileChooser.h"
#include "ZYLSpecObject.h"

#include <filesystem>

namespace {

class PpdCablesTab : public PpdUITest {
 protected:
  ZYLPpdCableFrm* Cables() { return Panel()->GetCablesTab(); }
  ZYLPpdConduit* Conduit() { return Project()->GetPpdConduitObj(); }
  // A straight conduit along X from iFrom to iTo (mm), with an inside
  // diameter when one is given.
  ZYLIAECElement_var Conduit(const char* iLabel, double iFrom, double iTo, double iDiameter = 0.0) {
    ZYLSpecObject* feature = ZYLAECElementKit::CreateElement(Plant(_product), ZYLAECElementKit::PartType,
                                                          ZYLUnicodeString(iLabel), ZYLUnicodeString("Conduit"));
    const double normal[3] = {0, 0, 1};
    const double start[3] = {iFrom, 0, 0}, end[3] = {iTo, 0, 0};
    const double back[3] = {-1, 0, 0}, ahead[3] = {1, 0, 0};
    ZYLAECElementKit::AddConnector(feature, start, back, normal);
    ZYLAECElementKit::AddConnector(feature, end, ahead, normal);
    if (iDiameter > 0.0) ZYLAECElementKit::AddProperty(feature, ZYLUnicodeString("Inside_Diameter"), CORBAAny(iDiameter));
    return ZYLIAECElement_var(feature);
  }
  static void Select(const std::vector<ZYLIAECElement_var>& iElements) {
    ZYLCSO* cso = ZYLFrmEditor::GetCurrentEditor()->GetCSO();
    cso->Empty();
    for (const ZYLIAECElement_var& element : iElements) cso->AddElement(element->GetImpl(0));
  }
  // Two conduits end to end, selected.
  void SelectRun() { Select({Conduit("C1", 0, 1000, 40.5), Conduit("C2", 1000, 2500, 30.0)}); }
  static std::string Text(const char* iEditor) {
    return static_cast<ZYLDlgEditor*>(Find(iEditor))->GetText().CastToCharPtr();
  }
  // Types into the editor with an answer queued for a question (0: none).
  void TypeIn(const char* iEditor, const std::string& iText, int iAnswer = 0) {
    Cables();
    ZYLDlgNotify::Reset();
    _scene.ClearLog();
    if (iAnswer) ZYLFrameDriver::QueueAnswer(iAnswer);
    ASSERT_EQ(ZYLFrameDriver::Type(iEditor, iText.c_str()), 1);
    ppdtest::WaitForPrograms();
  }
  std::string SettingsFile() { return ppdtest::ReadText(_scene.Scratch() / "settings/EdsaProject.ZYLSettings"); }
  static std::string Started(const std::vector<std::string>& iArguments, const char* iProgram = "cablpull.exe") {
    std::string record = std::string("program ") + iProgram + "\n";
    for (size_t i = 0; i < iArguments.size(); ++i) record += "arg" + std::to_string(i + 1) + " " + iArguments[i] + "\n";
    return record + "end\n";
  }
};

// The smallest inside diameter of the selection is shown and kept by the
// conduit; nothing selected shows a box and leaves the field alone.
TEST_F(PpdCablesTab, DiameterFromTheSelection) {
  SelectRun();
  Cables()->ProcessCSO();
  EXPECT_DOUBLE_EQ(Cables()->GetDiameterField()->GetValue(), 30.0);
  EXPECT_DOUBLE_EQ(Conduit()->GetCableDia(), 30.0);
  EXPECT_EQ(Cables()->GetSelectionList()->GetLineCount(), 2);
  EXPECT_EQ(Shown(), Strings{});
  Select({});
  Cables()->ProcessCSO();
  EXPECT_EQ(Shown(), (Strings{"UnsupportedElements"}));
  EXPECT_DOUBLE_EQ(Cables()->GetDiameterField()->GetValue(), 30.0);
  EXPECT_EQ(Cables()->GetSelectionList()->GetLineCount(), 0);
}

// A typed cable pull job file: the base name + ".cpd" found becomes current
// whatever extension was typed; a missing one is made by the program ("-G",
// then "-S" with the selection's segments) when the user agrees.
TEST_F(PpdCablesTab, TypedCablePullFiles) {
  const std::string job1 = Work("JOB1.cpd", "old job\n");
  SelectRun();
  const std::string global = Conduit()->GetGlobalDataLoc().Std(), segments = Conduit()->GetSegmentDataLoc().Std();
  const std::string job2 = Work("NEW2.cpd");
  struct Case {
    const char* _name;
    std::string _typed;
    int _answer;
    Strings _shown;
    std::string _log;
    std::string _editor;
    Strings _files;
  };
  const Case cases[] = {
      {"another extension, the .cpd beside becomes current", Work("JOB1.txt"), 0, {}, "", job1, {job1}},
      {"nine characters", Work("ABCDEFGHI.cpd"), 0, {"MaxFileLength"}, "", Work("ABCDEFGHI.cpd"), {job1}},
      {"missing, no", Work("NEW1.cpd"), ZYLDlgNfyNo, {"UnableToFindFileNEW1.cpdCreateNewFile"}, "", "", {job1}},
      {"missing, yes",
       Work("NEW2.txt"),
       1,
       {"UnableToFindFileNEW2.cpdCreateNewFile", "NEW2.cpd:NewCablePullFileGenerated"},
       Started({job2, "-G" + global}) + Started({job2, "-S" + segments}),
       job2,
       {job1, job2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._name);
    TypeIn("OldCableLocEdt", c._typed, c._answer);
    EXPECT_EQ(Shown(), c._shown);
    EXPECT_EQ(_scene.Log(), c._log);
    EXPECT_EQ(Text("OldCableLocEdt"), c._editor);
    EXPECT_EQ(Ids(&Cables()->GetCablePullFiles()), c._files);
  }
  EXPECT_EQ(ppdtest::ReadText(job2), "cable pull job\n");
  EXPECT_EQ(Conduit()->GetJobFilePath().Std(), job2);

  // An empty selection has no segments: the typed text stays, not current.
  Select({});
  TypeIn("OldCableLocEdt", job1);
  EXPECT_EQ(Shown(), (Strings{"InsufficientSegmentPoints"}));
  EXPECT_EQ(Text("OldCableLocEdt"), job1);
  EXPECT_EQ(Conduit()->GetJobFilePath().Std(), job2);
}

// The two step buttons: the global step runs "-G" and reveals the segment
// step, which runs "-S" and hides both steps; without elements the segment
// step clears the job file. Each leaves its buttons insensitive.
TEST_F(PpdCablesTab, TheTwoStepButtons) {
  const std::string job = Work("JOB1.cpd", "job\n");
  SelectRun();
  TypeIn("OldCableLocEdt", job);
  const std::string global = Conduit()->GetGlobalDataLoc().Std(), segments = Conduit()->GetSegmentDataLoc().Std();
  ZYLDialog* globalButton = Find("ProcessGlobal");
  ZYLDialog* segmentButton = Find("ProcessSegments");
  ZYLDialog* segmentLabel = Find("DefCableSegDataLbl");
  ZYLDialog* globalLabel = Find("DefCableGblDataLbl");
  ASSERT_TRUE(globalButton && segmentButton && segmentLabel && globalLabel);
  const auto state = [&] {
    return std::vector<int>{globalButton->GetVisibility(),  globalButton->GetSensitivity(),
                            segmentButton->GetVisibility(), segmentButton->GetSensitivity(),
                            segmentLabel->GetVisibility(),  globalLabel->GetVisibility()};
  };
  EXPECT_EQ(state(), (std::vector<int>{ZYLDlgHide, ZYLDlgInsensitive, ZYLDlgHide, ZYLDlgInsensitive, ZYLDlgHide,
                                       ZYLDlgHide}));

  _scene.ClearLog();
  Cables()->ProcessGlobalData(nullptr, nullptr, nullptr);
  ppdtest::WaitForPrograms();
  EXPECT_EQ(_scene.Log(), Started({job, "-G" + global}));
  EXPECT_EQ(state(), (std::vector<int>{ZYLDlgHide, ZYLDlgInsensitive, ZYLDlgShow, ZYLDlgSensitive, ZYLDlgShow,
                                       ZYLDlgHide}));

  _scene.ClearLog();
  Cables()->ProcessSegmentData(nullptr, nullptr, nullptr);
  ppdtest::WaitForPrograms();
  EXPECT_EQ(_scene.Log(), Started({job, "-S" + segments}));
  EXPECT_EQ(state(), (std::vector<int>{ZYLDlgHide, ZYLDlgInsensitive, ZYLDlgHide, ZYLDlgInsensitive, ZYLDlgHide,
                                       ZYLDlgHide}));
  EXPECT_EQ(Text("OldCableLocEdt"), job);

  // No elements: a message, the job file cleared, no run.
  Select({});
  ZYLDlgNotify::Reset();
  _scene.ClearLog();
  Cables()->ProcessSegmentData(nullptr, nullptr, nullptr);
  ppdtest::WaitForPrograms();
  EXPECT_EQ(Shown(), (Strings{"NoElementsSelected"}));
  EXPECT_EQ(_scene.Log(), "");
  EXPECT_EQ(Text("OldCableLocEdt"), "");
}

// "SHORT" (or no line) runs with "-B", "DETAILED" with an empty option,
// neither waiting for the program; an empty file is refused.
TEST_F(PpdCablesTab, RunningTheCablePull) {
  const std::string job = Work("JOB1.cpd", "job\n");
  Cables();
  struct Case {
    int _line;
    const char* _option;
  };
  for (const Case& c : {Case{-1, "-B"}, Case{0, "-B"}, Case{1, ""}}) {
    SCOPED_TRACE(c._line);
    static_cast<ZYLDlgEditor*>(Find("OldCableLocEdt"))->SetText(job.c_str());
    if (c._line < 0)
      Cables()->GetResultCombo()->ClearSelect();
    else
      Cables()->GetResultCombo()->SetSelect(c._line, 0);
    _scene.ClearLog();
    // The program sleeps before it logs: the press returns first.
    ppdtest::ScopedEnv slow("PPD_STUB_SLEEP_MS", "300");
    ASSERT_EQ(ZYLFrameDriver::Push("RunCblPullBtn"), 1);
    EXPECT_EQ(_scene.Log(), "") << "no wait";
    ppdtest::WaitForPrograms();
    EXPECT_EQ(_scene.Log(), Started({job, c._option}));
  }
  static_cast<ZYLDlgEditor*>(Find("OldCableLocEdt"))->SetText("");
  ZYLDlgNotify::Reset();
  ASSERT_EQ(ZYLFrameDriver::Push("RunCblPullBtn"), 1);
  EXPECT_EQ(Shown(), (Strings{"InvalidCablePullFile"}));
}

// Wire sizing: only ".wsw" (any case), no base-name limit, a missing file
// taken when the user agrees; entries are one per path ignoring case, in
// the form first entered; the run waits for the program on the job file.
TEST_F(PpdCablesTab, WireSizingFiles) {
  const std::string size1 = Work("SIZE1.wsw", "");
  const std::string longName = Work("LONGNAME9.wsw");
  struct Case {
    const char* _name;
    std::string _typed;
    int _answer;
    Strings _shown;
    std::string _editor;
    Strings _files;
  };
  const Case cases[] = {
      {"found", size1, 0, {}, size1, {size1}},
      {"other case, one entry", Work("SIZE1.WSW"), 0, {}, size1, {size1}},
      {"nine characters, missing, yes", longName, 1, {"UnableToFindFile" + longName + "CreateNewFile"}, longName,
       {size1, longName}},
      {"another extension", Work("x.txt"), 0, {"InvalidWireSizeExt"}, Work("x.txt"), {size1, longName}},
      {"no extension", Work("SIZE1"), 0, {"InvalidWireSizeExt"}, Work("SIZE1"), {size1, longName}},
      {"empty", "", 0, {"InvalidFile"}, "", {size1, longName}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._name);
    TypeIn("SizeJobFile", c._typed, c._answer);
    EXPECT_EQ(Shown(), c._shown);
    EXPECT_EQ(Text("SizeJobFile"), c._editor);
    EXPECT_EQ(Ids(&Cables()->GetWireSizeFiles()), c._files);
  }
  static_cast<ZYLDlgEditor*>(Find("SizeJobFile"))->SetText(size1.c_str());
  _scene.ClearLog();
  ASSERT_EQ(ZYLFrameDriver::Push("SizeRun"), 1);
  EXPECT_EQ(_scene.Log(), Started({size1}, "Wwrsznec.exe"));
  EXPECT_EQ(Conduit()->GetJobFilePath().Std(), size1) << "the cable pull list is left alone";
  EXPECT_EQ(Ids(&Cables()->GetCablePullFiles()), Strings{});
}

// Browsing: a cable pull file without extension is looked for with ".cpd";
// refusals leave the box open for another choice.
TEST_F(PpdCablesTab, BrowsedFiles) {
  const std::string job1 = Work("JOB1.cpd", "");
  const std::string size1 = Work("SIZE1.wsw", "");
  struct Case {
    const char* _button;
    std::string _chosen;
    Strings _shown;
    bool _open;
  };
  const Case cases[] = {
      {"SelCblPullFilBtn", Work("JOB1"), {}, false},
      {"SelCblPullFilBtn", Work("JOB1.txt"), {"InvalidCablePullExt"}, true},
      {"SelCblPullFilBtn", Work("ABCDEFGHI.cpd"), {"MaxFileLength"}, true},
      {"SelWrSzFileBtn", Work("SIZE1"), {"InvalidWireSizeExt"}, true},
      {"SelWrSzFileBtn", Work("ABCDEFGHI.wsw"), {"MaxFileLength"}, true},
      {"SelWrSzFileBtn", size1, {}, false},
  };
  Cables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c._chosen);
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::QueueFile(c._chosen.c_str());
    ASSERT_EQ(ZYLFrameDriver::Push(c._button), 1);
    EXPECT_EQ(Shown(), c._shown);
    EXPECT_EQ(Cables()->GetFileBox() != nullptr, c._open);
    Cables()->FindFileCancelCB(nullptr, nullptr, nullptr);
    ZYLFrameDriver::Pump();
  }
  EXPECT_EQ(Text("OldCableLocEdt"), job1);
  EXPECT_EQ(Text("SizeJobFile"), size1);
}

// A browse button pressed while a refused box of the other kind is still
// open opens a box of its own kind, and the choice made there is taken for
// that kind.
TEST_F(PpdCablesTab, ABrowseReplacesABoxLeftOpen) {
  const std::string job1 = Work("JOB1.cpd", "");
  Cables();
  ZYLFrameDriver::QueueFile(Work("SIZE1").c_str());
  ASSERT_EQ(ZYLFrameDriver::Push("SelWrSzFileBtn"), 1);
  ASSERT_NE(Cables()->GetFileBox(), nullptr);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::QueueFile(job1.c_str());
  ASSERT_EQ(ZYLFrameDriver::Push("SelCblPullFilBtn"), 1);
  EXPECT_EQ(Shown(), Strings{});
  EXPECT_EQ(Cables()->GetFileBox(), nullptr);
  EXPECT_EQ(Text("OldCableLocEdt"), job1);
  EXPECT_EQ(Text("SizeJobFile"), "");
  ZYLFrameDriver::Pump();
}

// One chooser at a time; its cancel changes nothing, its choice becomes
// current.
TEST_F(PpdCablesTab, TheChooserOfFilesUsedBefore) {
  const std::string first = Work("SIZE1.wsw", ""), second = Work("SIZE2.wsw", "");
  TypeIn("SizeJobFile", first);
  TypeIn("SizeJobFile", second);
  ASSERT_EQ(ZYLFrameDriver::Push("SelMRUCblSizeFileBtn"), 1);
  ZYLPpdMRUFileChooser* chooser = Cables()->GetChooser();
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(ZYLFrameDriver::Push("SelMRUCblPullFileBtn"), 1);
  EXPECT_EQ(Cables()->GetChooser(), chooser);
  ASSERT_EQ(chooser->PressCancel(), 1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Cables()->GetChooser(), nullptr);
  EXPECT_EQ(Text("SizeJobFile"), second);
  ASSERT_EQ(ZYLFrameDriver::Push("SelMRUCblSizeFileBtn"), 1);
  ASSERT_EQ(ZYLFrameDriver::SelectLine("MultiLstOfFiles", 0), 1);
  ASSERT_EQ(Cables()->GetChooser()->PressOK(), 1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Text("SizeJobFile"), first);
  EXPECT_EQ(Ids(&Cables()->GetWireSizeFiles()), (Strings{first, second}));
}

// Closed with a chooser and a refused file box still open, the tab takes
// both with it, once each (ASan), and a later pump finds nothing of them.
TEST_F(PpdCablesTab, ClosedWithAChooserAndAFileBoxOpen) {
  Cables();
  ZYLFrameDriver::QueueFile(Work("SIZE1").c_str());
  ASSERT_EQ(ZYLFrameDriver::Push("SelWrSzFileBtn"), 1);
  ASSERT_NE(Cables()->GetFileBox(), nullptr);
  ASSERT_EQ(ZYLFrameDriver::Push("SelMRUCblPullFileBtn"), 1);
  ASSERT_NE(Cables()->GetChooser(), nullptr);
  _panel->Release();
  _panel = nullptr;
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Find("MRUFileChooser"), nullptr);
  EXPECT_EQ(Find("SelectEDSAFileDialogBox"), nullptr);
}

// The settings written at close, byte for byte, and read back by a new
// panel: byte lengths, so a UTF-8 path comes back whole; a typed text not
// in the list stores -1.
TEST_F(PpdCablesTab, SettingsAreSavedAsTheGoldenFileAndReadBack) {
  const std::string first = Work("JOB1.cpd", ""), second = Work("\xC3\xA9tage.cpd", "");
  const std::string size = Work("SIZE1.wsw", "");
  SelectRun();
  TypeIn("OldCableLocEdt", first);
  TypeIn("OldCableLocEdt", second);
  TypeIn("SizeJobFile", size);
  // A refused text: not in the list.
  TypeIn("OldCableLocEdt", Work("ABCDEFGHI.cpd"));
  Panel()->SaveEDSASettings();
  const std::string golden = ppdtest::ReadText(PPD_UI_DATA_DIR "/EdsaProjectCables.golden");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(SettingsFile(), ppdtest::Replace(golden, {{"{FIRST}", first},
                                                      {"{FIRSTLENGTH}", std::to_string(first.size())},
                                                      {"{SECOND}", second},
                                                      {"{SECONDLENGTH}", std::to_string(second.size())},
                                                      {"{SIZE}", size},
                                                      {"{SIZELENGTH}", std::to_string(size.size())}}));
  _panel->Release();
  _panel = nullptr;
  ZYLSettingRepository::ResetRepositories();
  Panel()->LoadEDSASettings();
  EXPECT_EQ(Ids(&Cables()->GetCablePullFiles()), (Strings{first, second}));
  EXPECT_EQ(Ids(&Cables()->GetWireSizeFiles()), (Strings{size}));
  EXPECT_EQ(Text("OldCableLocEdt"), "") << "-1 selects nothing";
  EXPECT_EQ(Text("SizeJobFile"), size);
}

// Settings written by hand are read as the project tab reads its own; an
// empty list at save leaves the keys stored before.
TEST_F(PpdCablesTab, SettingsReadBackDefensivelyAndAnEmptyListKeepsItsKeys) {
  ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository("EdsaProject");
  const std::string job = Work("JOB1.cpd", "");
  const std::string huge(2000, 'x');
  const int count = 2147483647, zero = 0, length = static_cast<int>(job.size()), hugeLength = 2000, current = 3;
  repository->WriteSetting("CBLPULL_COUNT", &count);
  repository->WriteSetting("CBLPULL_L1", &zero);
  repository->WriteSetting("CBLPULL_S1", "ignored", 7);
  repository->WriteSetting("CBLPULL_L2", &length);
  repository->WriteSetting("CBLPULL_S2", job.data(), length);
  repository->WriteSetting("CBLPULL_L3", &hugeLength);
  repository->WriteSetting("CBLPULL_S3", huge.data(), hugeLength);
  repository->WriteSetting("CUR_CBLPULLFILE", &current);
  repository->WriteSetting("CBLSIZE_COUNT", &count);
  Panel()->LoadEDSASettings();
  EXPECT_EQ(Ids(&Cables()->GetCablePullFiles()), (Strings{job}));
  EXPECT_EQ(Text("OldCableLocEdt"), "") << "current beyond the list";
  EXPECT_EQ(Ids(&Cables()->GetWireSizeFiles()), Strings{});
  Panel()->SaveEDSASettings();
  const std::string saved = SettingsFile();
  EXPECT_NE(saved.find("CBLSIZE_COUNT\t-\tint\t\"2147483647\""), std::string::npos);
  EXPECT_NE(saved.find("CBLPULL_COUNT\t-\tint\t\"1\""), std::string::npos);
  EXPECT_NE(saved.find("CUR_CBLPULLFILE\t-\tint\t\"-1\""), std::string::npos);
}

}  // namespace
