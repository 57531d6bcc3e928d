// The analysis tab of the power distribution panel (page "AnalysisTab"): one
// group per analysis of the suite (short circuit, load flow, motor starting,
// harmonics), each a label, a combo of options and a run button, and the
// suite's front end (label and button). A run button checks that the
// network type of the project's master file suits the selected option and
// then starts the matching program through the project, which waits for it
// (the front end does not wait); a mismatch shows one warning box.
//
// Lifetime: made by the panel on its page; the frame releases the widgets it
// made when it goes. The project is the panel's, taken once at construction
// (null without one: every button then does nothing).
// Failures: the utilities' input errors 1 to 3 (program folder, master file,
// program not found) show as a warning box; other input errors are dropped;
// any other error goes on to the caller.
#ifndef ZYLPpdAnalFrm_h
#define ZYLPpdAnalFrm_h

#include "ZYLDlgWidgets.h"
#include "ZYLUnicodeString.h"

#include <cstddef>
#include <vector>

class ZYLPpdPanel;
class ZYLPpdProject;

class ZYLPpdAnalFrm : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle FrameStyle = 0xc0001;
  static constexpr ZYLDlgStyle ProgramFrameStyle = 0x80001;
  static constexpr ZYLDlgStyle GroupStyle = 1;
  static constexpr ZYLDlgStyle ComboStyle = 0x40000;

  // Builds the widgets under the tab page; the panel is the page's father
  // window (none: no project).
  explicit ZYLPpdAnalFrm(ZYLDialog* iParent);
  ~ZYLPpdAnalFrm() override;
  ZYLPpdAnalFrm(const ZYLPpdAnalFrm&) = delete;
  ZYLPpdAnalFrm& operator=(const ZYLPpdAnalFrm&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;

  void RunShortCircuit(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void RunLoadFlow(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void RunMotorStart(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void RunHarmonics(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void RunWinEdsa(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

  ZYLPpdProject* GetProject() const { return _project; }

 private:
  // One option of a group: the network type it needs, the project's run
  // operation and the two catalog keys of its mismatch warning.
  struct Option {
    const char* _networkType;
    void (ZYLPpdProject::*_run)();
    const char* _firstKey;
    const char* _secondKey;
  };
  // Runs the option when the network type suits it, else warns.
  void RunOption(const Option& iOption);
  // The option of the selected line, null when the line has none.
  template <std::size_t N>
  static const Option* OptionOf(const Option (&iOptions)[N], int iLine) {
    return iLine >= 0 && static_cast<std::size_t>(iLine) < N ? &iOptions[iLine] : nullptr;
  }
  int DisplayError(int iKind, const ZYLUnicodeString& iMessage);
  ZYLUnicodeString Text(const char* iKey);

  ZYLDlgFrame* _progFrm = nullptr;
  ZYLPpdProject* _project = nullptr;
  ZYLPpdPanel* _panel = nullptr;
  ZYLDlgFrame* _shortCirFrm = nullptr;
  ZYLDlgLabel* _shortCirLbl = nullptr;
  ZYLDlgCombo* _shortCirCmb = nullptr;
  ZYLDlgPushButton* _shortCirBtn = nullptr;
  ZYLDlgFrame* _loadFloFrm = nullptr;
  ZYLDlgLabel* _loadFloLbl = nullptr;
  ZYLDlgCombo* _loadFloCmb = nullptr;
  ZYLDlgPushButton* _loadFloBtn = nullptr;
  ZYLDlgFrame* _mtrStartFrm = nullptr;
  ZYLDlgLabel* _mtrStartLbl = nullptr;
  ZYLDlgCombo* _mtrStartCmb = nullptr;
  ZYLDlgPushButton* _mtrStartBtn = nullptr;
  ZYLDlgFrame* _harmonFrm = nullptr;
  ZYLDlgLabel* _harmonLbl = nullptr;
  ZYLDlgCombo* _harmonCmb = nullptr;
  ZYLDlgPushButton* _harmonBtn = nullptr;
  ZYLDlgFrame* _winEdsaFrm = nullptr;
  ZYLDlgLabel* _winEdsaLbl = nullptr;
  ZYLDlgPushButton* _winEdsaBtn = nullptr;
  // Every widget made, released in the reverse order.
  std::vector<ZYLDialog*> _widgets;
};

#endif
