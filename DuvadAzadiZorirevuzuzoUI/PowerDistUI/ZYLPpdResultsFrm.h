// The results frame of the analysis panel's results tab. Its text section
// runs the text annotation ("TextAnnotate"), offers the nodes and branches
// with results in a combo and lists the chosen one's texts; its colour
// section runs the colour annotation ("ColorAnnotate").
//
// Callbacks run in a try block: the utilities' input errors 1 to 3 (program
// folder, master file, program not found) show as a warning box; other input
// errors are dropped; any other error goes on.
// Lifetime: made under the tab; the frame releases the widgets it made when
// it goes. The project is the panel's.
#ifndef ZYLPpdResultsFrm_h
#define ZYLPpdResultsFrm_h

#include "ZYLDlgWidgets.h"

#include <vector>

class ZYLPpdProject;

class ZYLPpdResultsFrm : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle FrameStyle = 0xc0001;
  static constexpr ZYLDlgStyle ComboStyle = 0x40000;

  // Builds the widgets under the tab; the project is asked of the panel
  // above the tab (none without a panel).
  explicit ZYLPpdResultsFrm(ZYLDialog* iParent);
  ~ZYLPpdResultsFrm() override;

  void ApplyTxtFilter(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void DisplayTxtResults(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ApplyClrFilter(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelClrAnnotate(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ResetColors(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

  ZYLPpdProject* GetProject() const { return _project; }

 private:
  ZYLDlgFrame* _txtResultsFrm = nullptr;
  ZYLDlgPushButton* _textAnnotate = nullptr;
  ZYLDlgCombo* _txtNodeBranchCombo = nullptr;
  ZYLDlgSelectorList* _txtResultsSelList = nullptr;
  ZYLDlgFrame* _clrResultsFrm = nullptr;
  ZYLDlgPushButton* _colorAnnotate = nullptr;
  ZYLCommand* _fatherWindow = nullptr;
  // Every widget made, released in the reverse order.
  std::vector<ZYLDialog*> _widgets;
  ZYLPpdProject* _project = nullptr;
};

#endif
