// The analysis tab: each run button checks the master file's network type
// against the selected option, then starts the suite's program (its argv log
// is golden) or shows one warning made of two catalog texts.
#include "PpdUIFixture.h"

namespace {

// A test makes a master file current with Master, presses a button with Run, then compares the
// returned log with Started and the boxes with Shown and Titles.
class PpdAnalysisTab : public PpdUITest {
 protected:
  // Makes the master file of that extension current; answers its path
  // without the extension (the programs' argument).
  std::string Master(const char* iExtension) {
    // The base name is the same for all extensions, so files from earlier rows stay beside the new
    // one. The path set in the project decides which is current.
    const std::string base = Work("PLANT");
    Work("PLANT" + std::string(iExtension), "");
    EXPECT_EQ(Project()->SetMasterFilePath((base + iExtension).c_str()), 0);
    return base;
  }
  // Presses the button with the combo's line selected (-1: none); answers
  // the stub log once every program started has ended.
  std::string Run(const char* iCombo, int iLine, const char* iButton) {
    Panel();
    // Boxes and log are emptied before the press, so what is read afterwards belongs to this press
    // alone, also when a test calls Run in a loop.
    ZYLDlgNotify::Reset();
    _scene.ClearLog();
    if (iCombo) {
      // The cast is unchecked: the name must be that of a combo. A button without one passes null
      // and skips the selection.
      auto* combo = static_cast<ZYLDlgCombo*>(Find(iCombo));
      if (iLine < 0)
        combo->ClearSelect();
      else
        combo->SetSelect(iLine, 0);
    }
    EXPECT_EQ(ZYLFrameDriver::Push(iButton), 1);
    // The programs write the log themselves and may still be running when the press returns; read
    // earlier, the log could be empty or half written.
    ppdtest::WaitForPrograms();
    return _scene.Log();
  }
  // The log record of a program started with exactly one argument, for example "program scdc.exe",
  // "arg1 <path>/PLANT" and "end", a line each.
  static std::string Started(const std::string& iProgram, const std::string& iArgument) {
    return "program " + iProgram + "\narg1 " + iArgument + "\nend\n";
  }
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& box : ZYLDlgNotify::GetShownMessages()) titles.push_back(box._title);
    return titles;
  }
};

TEST_F(PpdAnalysisTab, NetworkTypeGroupAndLine) {
  struct Case {
    const char* _extension;
    const char* _combo;
    int _line;
    const char* _button;
    const char* _program;  // null: nothing starts
    const char* _message;  // null: no box
  };
  const Case cases[] = {
      {".mas", "ShortCirCmb", 0, "ShortCirBtn", "scac3p.exe", nullptr},
      {".mds", "ShortCirCmb", 1, "ShortCirBtn", "scdc.exe", nullptr},
      {".mss", "ShortCirCmb", 2, "ShortCirBtn", "scac1pxf.exe", nullptr},
      {".mas", "ShortCirCmb", 2, "ShortCirBtn", nullptr, "InvalidNetworkTypeChoose1PhaseTransformer"},
      {".mas", "ShortCirCmb", 1, "ShortCirBtn", nullptr, "InvalidNetworkTypeChooseDC"},
      {".mps", "ShortCirCmb", 0, "ShortCirBtn", nullptr, "InvalidNetworkTypeChooseAC3Phase"},
      {".mas", "ShortCirCmb", -1, "ShortCirBtn", nullptr, nullptr},
      {".mas", "LoadFloCmb", 0, "LoadFloBtn", "Aclfmain.exe", nullptr},
      {".mds", "LoadFloCmb", 1, "LoadFloBtn", "dclfmain.exe", nullptr},
      {".mds", "LoadFloCmb", 0, "LoadFloBtn", nullptr, "InvalidNetworkTypeChooseAC3Phase"},
      {".mas", "LoadFloCmb", 1, "LoadFloBtn", nullptr, "InvalidMasterFileExtChooseDC"},
      {".mas", "LoadFloCmb", -1, "LoadFloBtn", nullptr, nullptr},
      {".mas", "MtrStartCmb", 0, "MtrStartBtn", "mstrmain.exe", nullptr},
      {".mps", "MtrStartCmb", 0, "MtrStartBtn", nullptr, "InvalidNetworkTypeChooseAC3Phase"},
      {".mas", "MtrStartCmb", -1, "MtrStartBtn", nullptr, nullptr},
      // Harmonics runs whatever its combo shows.
      {".mas", "HarmonCmb", 0, "HarmonBtn", "harmmain.exe", nullptr},
      {".mas", "HarmonCmb", -1, "HarmonBtn", "harmmain.exe", nullptr},
      {".mss", "HarmonCmb", -1, "HarmonBtn", nullptr, "InvalidNetworkTypeChooseAC3Phase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c._button) + " line " + std::to_string(c._line) + " " + c._extension);
    // The master file must be current before the press, since the button checks its type at that
    // moment.
    const std::string base = Master(c._extension);
    const std::string log = Run(c._combo, c._line, c._button);
    // A refused row expects an empty log, so a program started in spite of the warning fails it.
    EXPECT_EQ(log, c._program ? Started(c._program, base) : "");
    EXPECT_EQ(Shown(), c._message ? Strings{c._message} : Strings{});
    // Comparing the whole list of titles also proves that there was one box and no second.
    EXPECT_EQ(Titles(), c._message ? Strings{"AnalysisTab_ErrorDialogTitle"} : Strings{});
  }
}

TEST_F(PpdAnalysisTab, TheCombosOfferTheCatalogOptions) {
  Panel();
  const struct {
    const char* _combo;
    Strings _lines;
  } combos[] = {{"ShortCirCmb", {"SC_Option1", "SC_Option2", "SC_Option3"}},
                {"LoadFloCmb", {"LF_Option1", "LF_Option2"}},
                {"MtrStartCmb", {"MotorStart_Option1"}},
                {"HarmonCmb", {"Harmonics_Option1"}}};
  for (const auto& c : combos) {
    auto* combo = static_cast<ZYLDlgCombo*>(Find(c._combo));
    Strings lines;
    // The number of lines read so far is also the index of the next one. The limit of 10 ends the
    // loop should GetLine keep succeeding.
    for (ZYLString line; lines.size() < 10 && combo->GetLine(line, static_cast<int>(lines.size()));)
      lines.push_back(line.CastToCharPtr());
    EXPECT_EQ(lines, c._lines) << c._combo;
    // No line is selected at first, so the rows with line -1 above match a freshly opened tab.
    EXPECT_EQ(combo->GetSelect(), -1) << c._combo;
  }
}

TEST_F(PpdAnalysisTab, TheFrontEndStartsWithoutArgumentsWhateverTheType) {
  // With this type the other buttons refuse their AC 3 phase option, yet the front end starts. Its
  // record has no "arg1" line, so Started does not fit here.
  Master(".mps");
  EXPECT_EQ(Run(nullptr, -1, "WinEdsaBtn"), "program winedsa.exe\nend\n");
  EXPECT_EQ(Shown(), Strings{});
}

TEST_F(PpdAnalysisTab, WithoutProjectNothingHappens) {
  // The panel is put in place before Run asks for one, so the presses reach a panel whose project
  // is null.
  _panel = new ZYLPpdPanel(std::unique_ptr<ZYLPpdProject>());
  ASSERT_EQ(_panel->GetProject(), nullptr);
  // The last pair spells out its types: deduced from nullptr, it would differ from the others and
  // the list would not compile.
  for (const auto& [combo, button] : {std::pair{"ShortCirCmb", "ShortCirBtn"}, std::pair{"LoadFloCmb", "LoadFloBtn"},
                                      std::pair{"MtrStartCmb", "MtrStartBtn"}, std::pair{"HarmonCmb", "HarmonBtn"},
                                      std::pair<const char*, const char*>{nullptr, "WinEdsaBtn"}}) {
    SCOPED_TRACE(button);
    EXPECT_EQ(Run(combo, 0, button), "");
    EXPECT_EQ(Shown(), Strings{});
  }
}

TEST_F(PpdAnalysisTab, TheProjectsErrorsShowAsOneWarningAndTheTabStaysUsable) {
  // No master file: the initial type passes, the project finds no job file.
  EXPECT_EQ(Run("ShortCirCmb", 0, "ShortCirBtn"), "");
  // This text comes from the project and is shown as it is, unlike the catalog names in the table
  // above.
  EXPECT_EQ(Shown(), Strings{"No valid master file is set."});
  // The program missing from the program folder.
  const std::string base = Master(".mas");
  std::filesystem::remove(_scene.Bin() + "/mstrmain.exe");
  EXPECT_EQ(Run("MtrStartCmb", 0, "MtrStartBtn"), "");
  ASSERT_EQ(Shown().size(), 1u);
  // Only the program's name is looked for, which leaves the rest of the wording free.
  EXPECT_NE(Shown()[0].find("mstrmain.exe"), std::string::npos) << Shown()[0];
  // The same panel and master file now start another program, so the failure before left nothing
  // blocked.
  EXPECT_EQ(Run("LoadFloCmb", 0, "LoadFloBtn"), Started("Aclfmain.exe", base));
}

}  // namespace
