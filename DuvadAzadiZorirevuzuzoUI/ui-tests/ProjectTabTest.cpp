// The project tab: typed, browsed and recent master files, the master file
// created by the suite, the field's text, the chooser, and the tab's
// settings saved and read back (a golden "EdsaProject" file).
#include "PpdUIFixture.h"
#include "ZYLPpdMRUFileChooser.h"

#include <unistd.h>

namespace {

// Helpers that read the tab's dialogs by name and the settings file from disk. They hold no state
// of their own; the panel and the recent list live in the fixture and carry over between the steps
// of one test.
class PpdProjectTab : public PpdUITest {
 protected:
  // Asked for by name on each call, so a test that has just reset the repositories writes to the
  // current one, not to a pointer kept from before.
  static ZYLSettingRepository* Repository() { return ZYLSettingRepository::GetRepository("EdsaProject"); }
  // The result of Find is used unchecked, so the panel must exist before this is called.
  static int Sensitivity(const char* iName) { return Find(iName)->GetSensitivity(); }
  // Tab() comes first because it makes the panel, and with it the buttons, when there is none yet.
  // States other than ZYLDlgSensitive count as "off", and the order of names here is the order of
  // the expected lists below.
  Strings Buttons() {
    Tab();
    Strings states;
    for (const char* name : {"ViewOneLineDiagram", "EditMaster", "Synchronize"})
      states.push_back(Sensitivity(name) == ZYLDlgSensitive ? "on" : "off");
    return states;
  }
  static std::string FieldText() { return static_cast<ZYLDlgEditor*>(Find("MasterFileEdt"))->GetText().CastToCharPtr(); }
  // Reads what is on disk, so settings show up here only after SaveEDSASettings has run. The
  // folder must stay the one the fixture puts in ZYLSettingPath.
  std::string SettingsFile() { return ppdtest::ReadText(_scene.Scratch() / "settings/EdsaProject.ZYLSettings"); }
};

const Strings kPpdProjectTabOn{"on", "on", "on"};
const Strings kPpdProjectTabOff{"off", "off", "off"};

// The cases run in order on one panel and build on each other: the last expects {master, missing}
// only because the second put master in the list. Reordering them changes the expected values.
TEST_F(PpdProjectTab, TypedPaths) {
  const std::string master = Work("PLANT1.MSS", "");
  const std::string text = Work("notes.txt", "");
  Tab();
  // Without a text, Work only builds the path and writes no file, which is what makes this one
  // missing.
  const std::string missing = Work("NEW1.mas");
  struct Case {
    const char* _name;
    std::string _path;
    int _answer;
    Strings _shown;
    Strings _recent;
    Strings _buttons;
  };
  // Answering no to the missing file leaves the list at {master} and the buttons on, because the
  // earlier master file stays set. The wrong extension is refused although notes.txt exists, with
  // one message and nothing added to the list.
  const Case cases[] = {
      {"wrong extension", text, 0, {"InvalidMasterFileExt" + text + "\nValidMasterFileExtInfo"}, {}, kPpdProjectTabOff},
      {"capitals pass", master, 0, {}, {master}, kPpdProjectTabOn},
      {"the same file again", master, 0, {}, {master}, kPpdProjectTabOn},
      {"missing, no", missing, ZYLDlgNfyNo, {"UnableToFindFile" + missing + "\nCreateNewFile"}, {master}, kPpdProjectTabOn},
      {"missing, yes", missing, 1, {"UnableToFindFile" + missing + "\nCreateNewFile"}, {master, missing}, kPpdProjectTabOn},
  };
  EXPECT_EQ(Buttons(), kPpdProjectTabOff) << "insensitive until a master file is taken";
  for (const Case& c : cases) {
    SCOPED_TRACE(c._name);
    ZYLDlgNotify::Reset();
    // Clearing the log in each round means that the check after the loop sees only the programs of
    // the last case, the one answered yes.
    _scene.ClearLog();
    // The answer has to be queued before typing, since the question is asked and answered inside
    // Type. 0 stands for no question expected.
    if (c._answer) ZYLFrameDriver::QueueAnswer(c._answer);
    ASSERT_EQ(ZYLFrameDriver::Type("MasterFileEdt", c._path.c_str()), 1);
    EXPECT_EQ(Shown(), c._shown);
    EXPECT_EQ(Ids(&Tab()->GetRecentFiles()), c._recent);
    EXPECT_EQ(Buttons(), c._buttons);
  }
  // The suite made the new master file, and the project took it.
  EXPECT_NE(_scene.Log().find("program wjobmast.exe"), std::string::npos);
  EXPECT_EQ(Project()->GetMasterFilePath().Std(), missing);
  // The index counts from 1: in {master, missing} the new file is second, so 2.
  EXPECT_EQ(Tab()->GetCurrentProjectIndex(), 2);
  EXPECT_EQ(Project()->GetNetworkType().Std(), "3P");
}

// The limit lies between 29 and 30 characters: "work/" is 5, the letters A to T are 20 and ".mas"
// is 4, giving 29, shown whole. One more letter gives 30 and only the file name is shown. Relative
// paths keep these lengths independent of where the scratch folder lies.
TEST_F(PpdProjectTab, TheFieldShowsShortPathsWholeAndLongOnesByName) {
  const std::string folder = _scene.Scratch().Path();
  char old[ZYLMaxPath] = "";
  // The working directory belongs to the whole process, so it is saved here and put back at the
  // end for the tests that follow.
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  const std::string short29 = "work/ABCDEFGHIJKLMNOPQRST.mas";  // 29 characters
  const std::string long30 = "work/ABCDEFGHIJKLMNOPQRSTU.mas";  // 30 characters
  Work("ABCDEFGHIJKLMNOPQRST.mas", "");
  Work("ABCDEFGHIJKLMNOPQRSTU.mas", "");
  Tab()->SetMasterFilePath(short29.c_str());
  EXPECT_EQ(FieldText(), short29);
  Tab()->SetMasterFilePath(long30.c_str());
  EXPECT_EQ(FieldText(), "ABCDEFGHIJKLMNOPQRSTU.mas");
  ASSERT_EQ(chdir(old), 0);
}

TEST_F(PpdProjectTab, BrowseAndRecentFilesOpenOneDialogAtATime) {
  const std::string first = Work("PLANT1.mss", "");
  const std::string second = Work("PLANT2.mds", "");
  ZYLPpdProjFrm* tab = Tab();
  // Browse: the headless box answers at once with the path queued; the
  // choice is taken and the box goes. Without a path it counts as cancelled.
  ZYLFrameDriver::QueueFile(second.c_str());
  ASSERT_EQ(ZYLFrameDriver::Push("SelEdsaFile"), 1);
  EXPECT_EQ(tab->GetMasterFileDialog(), nullptr);
  EXPECT_EQ(Project()->GetMasterFilePath().Std(), second);
  EXPECT_EQ(Project()->GetNetworkType().Std(), "DC");
  ASSERT_EQ(ZYLFrameDriver::Push("SelEdsaFile"), 1);
  EXPECT_EQ(tab->GetMasterFileDialog(), nullptr);
  EXPECT_EQ(Project()->GetMasterFilePath().Std(), second);
  ASSERT_EQ(ZYLFrameDriver::Type("MasterFileEdt", first.c_str()), 1);
  // Files are listed in the order they were taken, not the latest first.
  EXPECT_EQ(Ids(&tab->GetRecentFiles()), (Strings{second, first}));

  // Recent files: one chooser; the line chosen becomes the master file.
  ASSERT_EQ(ZYLFrameDriver::Push("SelMRUFilesBtn"), 1);
  ZYLPpdMRUFileChooser* chooser = tab->GetChooser();
  ASSERT_NE(chooser, nullptr);
  // A second push while the chooser is open must give back the same chooser, not a new one.
  ASSERT_EQ(ZYLFrameDriver::Push("SelMRUFilesBtn"), 1);
  EXPECT_EQ(tab->GetChooser(), chooser);
  EXPECT_EQ(chooser->GetList()->GetLineCount(), 2);
  ASSERT_EQ(ZYLFrameDriver::SelectLine("MultiLstOfFiles", 0), 1);
  ASSERT_EQ(chooser->PressOK(), 1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(tab->GetChooser(), nullptr);
  EXPECT_EQ(Project()->GetMasterFilePath().Std(), second);
  // Chooser rows count from 0 and the project index from 1, so row 0 becomes index 1.
  EXPECT_EQ(tab->GetCurrentProjectIndex(), 1);
}

TEST_F(PpdProjectTab, TheChooserDeliversTheSelectedLineOrNothing) {
  ZYLListValZYLUnicodeString paths;
  for (const char* path : {"/b/2.mas", "", "/a/1.mas", "/b/2.mas"}) paths.Append(path);
  auto* chooser = new ZYLPpdMRUFileChooser(Tab(), Panel(), paths);
  Strings lines;
  for (int row = 0; row < chooser->GetList()->GetLineCount(); ++row) {
    ZYLString line;
    chooser->GetList()->GetColumnItem(0, line, row);
    lines.push_back(line.CastToCharPtr());
  }
  EXPECT_EQ(lines, (Strings{"/b/2.mas", "/a/1.mas", "/b/2.mas"})) << "in order, empty ones skipped";
  ZYLUnicodeString entry;
  // Row 1 is "/a/1.mas" because the empty path took no row; the repeated "/b/2.mas" keeps its own.
  ASSERT_EQ(ZYLFrameDriver::SelectLine("MultiLstOfFiles", 1), 1);
  chooser->GetSelectedEntry(entry);
  EXPECT_EQ(entry.Std(), "/a/1.mas");
  chooser->SetVisibility(ZYLDlgShow);
  ASSERT_EQ(chooser->PressCancel(), 1);
  ZYLFrameDriver::Pump();
  // entry still holds "/a/1.mas" from the call above, so finding it empty shows that
  // GetSelectedEntry clears it when there is no choice.
  chooser->GetSelectedEntry(entry);
  EXPECT_TRUE(entry.IsEmpty()) << "a cancel delivers nothing";
  EXPECT_EQ(chooser->GetVisibility(), ZYLDlgHide);
  chooser->UpdateList(ZYLListValZYLUnicodeString());
  EXPECT_EQ(chooser->GetList()->GetLineCount(), 0);
  chooser->SetVisibility(ZYLDlgShow);
  ASSERT_EQ(chooser->PressOK(), 1);
  ZYLFrameDriver::Pump();
  chooser->GetSelectedEntry(entry);
  EXPECT_TRUE(entry.IsEmpty());
  // This chooser was made by the test itself, so the test releases it.
  chooser->Release();
}

// The settings written at close, byte for byte, and read back by a new
// panel: the path's byte length is stored, so a UTF-8 path comes back whole.
TEST_F(PpdProjectTab, SettingsAreSavedAsTheGoldenFileAndReadBack) {
  const std::string first = Work("PLANT1.mss", "");
  // The name has 9 characters but takes 10 bytes, as the first letter is two bytes in UTF-8. A
  // length stored in characters would cut off the last byte.
  const std::string second = Work("\xC3\xA9tage.mas", "");
  Tab();
  ASSERT_EQ(ZYLFrameDriver::Type("MasterFileEdt", first.c_str()), 1);
  ASSERT_EQ(ZYLFrameDriver::Type("MasterFileEdt", second.c_str()), 1);
  Panel()->SaveEDSASettings();
  const std::string golden = ppdtest::ReadText(PPD_UI_DATA_DIR "/EdsaProject.golden");
  ASSERT_FALSE(golden.empty());
  const std::string work = _scene.Work();
  // The paths depend on the scratch folder, so the golden file holds placeholders for them and for
  // their byte lengths, filled in here.
  EXPECT_EQ(SettingsFile(),
            ppdtest::Replace(golden, {{"{FIRST}", first},
                                      {"{FIRSTLENGTH}", std::to_string(first.size())},
                                      {"{SECOND}", second},
                                      {"{SECONDLENGTH}", std::to_string(second.size())}}));

  // Dropping the panel and the repositories leaves the saved file as the only source for the load
  // below. The pointer must be cleared, or Panel() would hand out the released panel.
  _panel->Release();
  _panel = nullptr;
  ZYLSettingRepository::ResetRepositories();
  Panel()->LoadEDSASettings();
  EXPECT_EQ(Ids(&Tab()->GetRecentFiles()), (Strings{first, second}));
  EXPECT_EQ(Tab()->GetCurrentProjectIndex(), 2);
  EXPECT_EQ(Project()->GetMasterFilePath().Std(), second);
  EXPECT_EQ(Buttons(), kPpdProjectTabOn);
}

// Settings written by hand: entries that fail are skipped, the current index
// beyond the list selects nothing, and untrusted counts and lengths are
// bounded (a count of 2^31 - 1 reads as 10,000 lines, a length above 1,024
// skips its entry).
TEST_F(PpdProjectTab, SettingsReadBackDefensively) {
  const std::string first = Work("PLANT1.mss", "");
  const std::string third = Work("PLANT3.mas", "");
  const std::string huge(2000, 'x');
  struct Case {
    const char* _name;
    int _lines;
    int _current;
    Strings _recent;
    Strings _buttons;
  };
  const Case cases[] = {
      {"three lines, the second empty, current beyond", 3, 3, {first, third}, kPpdProjectTabOff},
      {"current at the second", 3, 2, {first, third}, kPpdProjectTabOn},
      {"current 0", 3, 0, {first, third}, kPpdProjectTabOff},
      {"a count of 2^31 - 1", 2147483647, 1, {first, third}, kPpdProjectTabOn},
      {"a negative count", -4, 1, {}, kPpdProjectTabOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._name);
    if (_panel) _panel->Release();
    _panel = nullptr;
    // Each round starts from fresh repositories, so the values of the case before cannot show
    // through.
    ZYLSettingRepository::ResetRepositories();
    ZYLSettingRepository* repository = Repository();
    const int zero = 0;
    const int length1 = static_cast<int>(first.size());
    const int length3 = static_cast<int>(third.size());
    const int length4 = static_cast<int>(huge.size());
    repository->WriteSetting("NumberOfLines", &c._lines);
    repository->WriteSetting("PathLength1", &length1);
    repository->WriteSetting("FilePath1", first.data(), length1);
    repository->WriteSetting("PathLength2", &zero);
    // The text is 7 bytes long while its stored length is 0, so it is the length that makes the
    // entry count as empty.
    repository->WriteSetting("FilePath2", "ignored", 7);
    repository->WriteSetting("PathLength3", &length3);
    repository->WriteSetting("FilePath3", third.data(), length3);
    // Entry 4 is reached only by the case with the huge count; the counts of 3 stop before it. Its
    // length of 2000 then has it skipped.
    repository->WriteSetting("PathLength4", &length4);
    repository->WriteSetting("FilePath4", huge.data(), length4);
    repository->WriteSetting("CUR_PROJ", &c._current);
    Panel()->LoadEDSASettings();
    EXPECT_EQ(Ids(&Tab()->GetRecentFiles()), c._recent);
    EXPECT_EQ(Buttons(), c._buttons);
  }
}

// Saving an empty list sets the count to 0 but leaves the old path and CUR_PROJ in the file, so
// NumberOfLines, not the presence of a FilePath entry, tells how many entries are valid.
TEST_F(PpdProjectTab, AnEmptyListLeavesTheOldEntries) {
  const int one = 1;
  const int length = 3;
  Repository()->WriteSetting("NumberOfLines", &one);
  Repository()->WriteSetting("PathLength1", &length);
  Repository()->WriteSetting("FilePath1", "old", length);
  Repository()->WriteSetting("CUR_PROJ", &one);
  Panel()->SaveEDSASettings();
  const std::string saved = SettingsFile();
  EXPECT_NE(saved.find("FilePath1\t-\tchars\t\"old\""), std::string::npos);
  EXPECT_NE(saved.find("CUR_PROJ\t-\tint\t\"1\""), std::string::npos);
  EXPECT_NE(saved.find("NumberOfLines\t-\tint\t\"0\""), std::string::npos);
}

TEST_F(PpdProjectTab, TheSuitesProgramsRunOnTheMasterFile) {
  const std::string master = Work("PLANT1.mas", "");
  Tab();
  ASSERT_EQ(ZYLFrameDriver::Type("MasterFileEdt", master.c_str()), 1);
  _scene.ClearLog();
  ASSERT_EQ(ZYLFrameDriver::Push("EditMaster"), 1);
  EXPECT_NE(_scene.Log().find("program wjobmast.exe"), std::string::npos);
  ASSERT_EQ(ZYLFrameDriver::Push("ViewOneLineDiagram"), 1);
  // The log is read only after the started programs have ended, so the diagram program has had
  // time to write its line.
  ppdtest::WaitForPrograms();
  EXPECT_NE(_scene.Log().find("program wjobgrph.exe"), std::string::npos);
  // The master file gone: the project refuses it, nothing starts.
  std::remove(master.c_str());
  // Cleared after the file is removed, so an empty log below proves that this push started no
  // program.
  _scene.ClearLog();
  ZYLDlgNotify::Reset();
  ASSERT_EQ(ZYLFrameDriver::Push("EditMaster"), 1);
  EXPECT_EQ(Shown(), (Strings{"No valid master file is set."}));
  EXPECT_EQ(_scene.Log(), "");
}

}  // namespace

namespace {

// The three callbacks share one signature and are run in turn on a box of their own. Each gets
// null for its last two arguments, so closing the box must not depend on them.
TEST_F(PpdProjectTab, MessageBoxCallbacksCloseTheirBox) {
  for (auto close : {&ZYLPpdProjFrm::ErrorOKCB, &ZYLPpdProjFrm::ErrorCancelCB, &ZYLPpdProjFrm::CreateNewFile}) {
    auto* box = new ZYLDlgNotify(Tab(), "TabBox", 0);
    (Tab()->*close)(box, nullptr, nullptr);
    // The box has to outlive the callback that closes it; it goes only when the pump runs.
    EXPECT_EQ(Find("TabBox"), box) << "destroyed later, not at once";
    ZYLFrameDriver::Pump();
    EXPECT_EQ(Find("TabBox"), nullptr);
  }
}

}  // namespace
