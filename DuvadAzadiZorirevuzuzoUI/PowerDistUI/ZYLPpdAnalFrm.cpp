/*
 * Builds the analysis tab and binds each run button to a method that starts a calculation through
 * the project. The constructor makes the widgets, finds the panel, fills the combos with the
 * panel's texts, takes the project, lays out the grid and binds the buttons. At a click the
 * selected line picks a row of the method's option table, and RunOption compares the network types
 * before it runs or warns. Combo lines and table rows are matched by position alone, so both must
 * keep the same order.
 */
#include "ZYLPpdAnalFrm.h"

#include "ZYLMetaClass.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"

ZYLImplementClassNoCreate(ZYLPpdAnalFrm, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr int ZYLPpdAnalFrmRight = 2;
constexpr int ZYLPpdAnalFrmLeft = 4;
constexpr int ZYLPpdAnalFrmAllSides = 30;
constexpr int ZYLPpdAnalFrmFill = 126;
constexpr int ZYLPpdAnalFrmWarning = 2;
constexpr const char* ZYLPpdAnalFrmTitle = "PowerDistUI_AnalysisTab_ErrorDialogTitle";
constexpr const char* ZYLPpdAnalFrmInvalidType = "PowerDistUI_InvalidNetworkType";
constexpr const char* ZYLPpdAnalFrmInvalidExt = "PowerDistUI_InvalidMasterFileExt";
constexpr const char* ZYLPpdAnalFrmChoose3P = "PowerDistUI_ChooseAC3Phase";
constexpr const char* ZYLPpdAnalFrmChooseDC = "PowerDistUI_ChooseDC";
constexpr const char* ZYLPpdAnalFrmChoose1X = "PowerDistUI_Choose1PhaseTransformer";

// Places a child on its father frame's grid, at (column, row).
void ZYLPpdAnalFrmPlace(ZYLDlgFrame* iFrame, ZYLDialog* iChild, int iColumn, int iRow, int iJustification) {
  // A null child is passed over, which lets a group without a combo use the same layout loop. The
  // grid call takes the row before the column, the reverse of this function.
  if (iFrame && iChild) iFrame->SetGridConstraints(iChild, iRow, iColumn, 1, 1, iJustification);
}
}  // namespace

ZYLPpdAnalFrm::ZYLPpdAnalFrm(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "Anal_Frame", FrameStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdAnalFrm::Constructor\n");
  // Records each widget in the order of making, father before child, and hands it back with its
  // own type for the member it belongs to.
  auto Made = [this](auto* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  };
  _progFrm = Made(new ZYLDlgFrame(this, "ProgFrm", ProgramFrameStyle));
  _shortCirFrm = Made(new ZYLDlgFrame(_progFrm, "ShortCirFrm", GroupStyle));
  _shortCirLbl = Made(new ZYLDlgLabel(_shortCirFrm, "ShortCirLbl", 0));
  _shortCirCmb = Made(new ZYLDlgCombo(_shortCirFrm, "ShortCirCmb", ComboStyle));
  _shortCirBtn = Made(new ZYLDlgPushButton(_shortCirFrm, "ShortCirBtn", 0));
  _loadFloFrm = Made(new ZYLDlgFrame(_progFrm, "LoadFloFrm", GroupStyle));
  _loadFloLbl = Made(new ZYLDlgLabel(_loadFloFrm, "LoadFloLbl", 0));
  _loadFloCmb = Made(new ZYLDlgCombo(_loadFloFrm, "LoadFloCmb", ComboStyle));
  _loadFloBtn = Made(new ZYLDlgPushButton(_loadFloFrm, "LoadFloBtn", 0));
  _mtrStartFrm = Made(new ZYLDlgFrame(_progFrm, "MtrStartFrm", GroupStyle));
  _mtrStartLbl = Made(new ZYLDlgLabel(_mtrStartFrm, "MtrStartLbl", 0));
  _mtrStartCmb = Made(new ZYLDlgCombo(_mtrStartFrm, "MtrStartCmb", ComboStyle));
  _mtrStartBtn = Made(new ZYLDlgPushButton(_mtrStartFrm, "MtrStartBtn", 0));
  _harmonFrm = Made(new ZYLDlgFrame(_progFrm, "HarmonFrm", GroupStyle));
  _harmonLbl = Made(new ZYLDlgLabel(_harmonFrm, "HarmonLbl", 0));
  _harmonCmb = Made(new ZYLDlgCombo(_harmonFrm, "HarmonCmb", ComboStyle));
  _harmonBtn = Made(new ZYLDlgPushButton(_harmonFrm, "HarmonBtn", 0));
  _winEdsaFrm = Made(new ZYLDlgFrame(_progFrm, "WinEdsaFrm", GroupStyle));
  _winEdsaLbl = Made(new ZYLDlgLabel(_winEdsaFrm, "WinEdsaLbl", 0));
  _winEdsaBtn = Made(new ZYLDlgPushButton(_winEdsaFrm, "WinEdsaBtn", 0));

  // The tab's father window is the panel.
  _panel = ZYLPpdPanel::FindPanel(iParent);

  // The options of each combo, one catalog text a line.
  const struct {
    ZYLDlgCombo* _combo;
    std::vector<const char*> _keys;
  } combos[] = {
      {_shortCirCmb,
       {"PowerDistUI_AnalysisTab_SC_Option1", "PowerDistUI_AnalysisTab_SC_Option2",
        "PowerDistUI_AnalysisTab_SC_Option3"}},
      {_loadFloCmb, {"PowerDistUI_AnalysisTab_LF_Option1", "PowerDistUI_AnalysisTab_LF_Option2"}},
      {_mtrStartCmb, {"PowerDistUI_AnalysisTab_MotorStart_Option1"}},
      {_harmonCmb, {"PowerDistUI_AnalysisTab_Harmonics_Option1"}},
  };
  for (const auto& combo : combos)
    for (std::size_t line = 0; line < combo._keys.size(); ++line)
      combo._combo->SetLine(Text(combo._keys[line]).ConvertToChar(), static_cast<int>(line), ZYLDlgInsert);

  // Stays null without a panel; the run methods test for it at each click.
  _project = _panel ? _panel->GetProject() : nullptr;

  ZYLPpdAnalFrmPlace(this, _progFrm, 0, 0, ZYLPpdAnalFrmFill);
  int row = 0;
  // The order of this list is the order on screen, from row 0 for short circuit to row 4 for the
  // front end.
  for (ZYLDlgFrame* group : {_shortCirFrm, _loadFloFrm, _mtrStartFrm, _harmonFrm, _winEdsaFrm})
    ZYLPpdAnalFrmPlace(_progFrm, group, 0, row++, ZYLPpdAnalFrmAllSides);
  const struct {
    ZYLDlgFrame* _frame;
    ZYLDlgLabel* _label;
    ZYLDlgCombo* _combo;
    ZYLDlgPushButton* _button;
  } groups[] = {{_shortCirFrm, _shortCirLbl, _shortCirCmb, _shortCirBtn},
                {_loadFloFrm, _loadFloLbl, _loadFloCmb, _loadFloBtn},
                {_mtrStartFrm, _mtrStartLbl, _mtrStartCmb, _mtrStartBtn},
                {_harmonFrm, _harmonLbl, _harmonCmb, _harmonBtn},
                {_winEdsaFrm, _winEdsaLbl, nullptr, _winEdsaBtn}};
  // Label, combo and button take columns 0, 1 and 2. The front end group has a null combo, so its
  // button moves up to column 1.
  for (const auto& group : groups) {
    ZYLPpdAnalFrmPlace(group._frame, group._label, 0, 0, ZYLPpdAnalFrmLeft);
    ZYLPpdAnalFrmPlace(group._frame, group._combo, 1, 0, ZYLPpdAnalFrmRight);
    ZYLPpdAnalFrmPlace(group._frame, group._button, group._combo ? 2 : 1, 0, ZYLPpdAnalFrmRight);
  }

  // Each button has a method of its own, so no client data is needed to tell them apart.
  AddAnalyseNotificationCB(_shortCirBtn, _shortCirBtn->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLPpdAnalFrm::RunShortCircuit), nullptr);
  AddAnalyseNotificationCB(_loadFloBtn, _loadFloBtn->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLPpdAnalFrm::RunLoadFlow), nullptr);
  AddAnalyseNotificationCB(_mtrStartBtn, _mtrStartBtn->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLPpdAnalFrm::RunMotorStart), nullptr);
  AddAnalyseNotificationCB(_harmonBtn, _harmonBtn->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLPpdAnalFrm::RunHarmonics), nullptr);
  AddAnalyseNotificationCB(_winEdsaBtn, _winEdsaBtn->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLPpdAnalFrm::RunWinEdsa), nullptr);
}

ZYLPpdAnalFrm::~ZYLPpdAnalFrm() {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdAnalFrm::Destructor\n");
  // The reverse of the making order, so that a child is released before the frame it sits in.
  for (auto widget = _widgets.rbegin(); widget != _widgets.rend(); ++widget) (*widget)->Release();
}

// Level 0 or less names this class's own resource file, a higher level the base class.
const char* ZYLPpdAnalFrm::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? "ZYLPpdAnalFrm" : ZYLDlgFrame::ClassName();
}

// An empty text stands for a missing panel, so callers need no test of their own.
ZYLUnicodeString ZYLPpdAnalFrm::Text(const char* iKey) {
  return _panel ? _panel->GetMsgCatalogString(iKey) : ZYLUnicodeString();
}

int ZYLPpdAnalFrm::DisplayError(int iKind, const ZYLUnicodeString& iMessage) {
  ZYLPpdErrorHandler handler;
  return handler.DisplayErrorPnl(iKind, iMessage, Text(ZYLPpdAnalFrmTitle));
}

// The project must not be null here: the callers return first without one. With "1X" chosen on a
// "3P" network nothing is run, and one box shows the two catalog texts joined.
void ZYLPpdAnalFrm::RunOption(const Option& iOption) {
  if (_project->GetNetworkType() == iOption._networkType)
    (_project->*iOption._run)();
  else
    DisplayError(ZYLPpdAnalFrmWarning, Text(iOption._firstKey) + Text(iOption._secondKey));
}

void ZYLPpdAnalFrm::RunShortCircuit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  static const Option options[] = {
      {"3P", &ZYLPpdProject::Run_SCAC3P, ZYLPpdAnalFrmInvalidType, ZYLPpdAnalFrmChoose3P},
      {"DC", &ZYLPpdProject::Run_SCDC, ZYLPpdAnalFrmInvalidType, ZYLPpdAnalFrmChooseDC},
      {"1X", &ZYLPpdProject::Run_SCAC1PXF, ZYLPpdAnalFrmInvalidType, ZYLPpdAnalFrmChoose1X},
  };
  ZYLPpdRunCallback("ZYLPpdAnalFrm::RunShortCircuit", [this] {
    const int line = _shortCirCmb->GetSelect();
    if (!_project) return;
    // A line outside the table, such as a negative one, gives null, and the click ends without a
    // message.
    if (const Option* option = OptionOf(options, line)) RunOption(*option);
  });
}

void ZYLPpdAnalFrm::RunLoadFlow(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  static const Option options[] = {
      {"3P", &ZYLPpdProject::Run_ACLFMAIN, ZYLPpdAnalFrmInvalidType, ZYLPpdAnalFrmChoose3P},
      {"DC", &ZYLPpdProject::Run_DCLFMAIN, ZYLPpdAnalFrmInvalidExt, ZYLPpdAnalFrmChooseDC},
  };
  ZYLPpdRunCallback("ZYLPpdAnalFrm::RunLoadFlow", [this] {
    const int line = _loadFloCmb->GetSelect();
    if (!_project) return;
    if (const Option* option = OptionOf(options, line)) RunOption(*option);
  });
}

void ZYLPpdAnalFrm::RunMotorStart(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  static const Option options[] = {
      {"3P", &ZYLPpdProject::Run_MSTRMAIN, ZYLPpdAnalFrmInvalidType, ZYLPpdAnalFrmChoose3P},
  };
  ZYLPpdRunCallback("ZYLPpdAnalFrm::RunMotorStart", [this] {
    const int line = _mtrStartCmb->GetSelect();
    if (!_project) return;
    if (const Option* option = OptionOf(options, line)) RunOption(*option);
  });
}

void ZYLPpdAnalFrm::RunHarmonics(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Its only option always applies: the selected line is read, not used.
  static const Option option{"3P", &ZYLPpdProject::Run_HARMMAIN, ZYLPpdAnalFrmInvalidType, ZYLPpdAnalFrmChoose3P};
  ZYLPpdRunCallback("ZYLPpdAnalFrm::RunHarmonics", [this] {
    [[maybe_unused]] const int line = _harmonCmb->GetSelect();
    if (!_project) return;
    // The network type is still checked here: a network other than "3P" gets the warning and no
    // run.
    RunOption(option);
  });
}

// Needs no option and compares no network type; only a missing project stops it.
void ZYLPpdAnalFrm::RunWinEdsa(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdAnalFrm::RunWinEdsa", [this] {
    if (_project) _project->Run_WINEDSA();
  });
}
