// The file box of the board file export: the file name, one of three file
// flavours (filters; the flavour only decides the extension a bare name is
// given, ZYLPcbExportFileName) and the file's unit, "MM" (row 0, selected
// at first) or "THOU" (row 1) in the combo "combo2", beside the label
// "identifier". The box is made on the frame's main window, builds its
// controls and shows itself; its controls go with it.
#ifndef ZYLPCBExportWindow_h
#define ZYLPCBExportWindow_h

#include "ZYLDlgWidgets.h"

#include <string>

// The extension of filter iFilter (".idf", ".brd" for 1, ".bdf" for 2).
const char* ZYLPcbExportExtension(int iFilter);
// The file written for a chosen name and filter: the name unchanged when
// it holds the filter's extension or any of ".idf", ".brd", ".bdf"
// anywhere, else with the filter's extension appended.
std::string ZYLPcbExportFileName(const std::string& iName, int iFilter);

class ZYLPCBExportWindow : public ZYLDlgFile {
  ZYLDeclareClass;

 public:
  ZYLPCBExportWindow();
  ~ZYLPCBExportWindow() override;
  ZYLPCBExportWindow(const ZYLPCBExportWindow&) = delete;
  ZYLPCBExportWindow& operator=(const ZYLPCBExportWindow&) = delete;

  void Build();
  virtual const char* GetResourceFilename(int iLevel = 0) const;

  ZYLDlgCombo* GetUnitCombo() const { return _units; }
  ZYLDlgLabel* GetLabel() const { return _label; }
  ZYLDlgFrame* GetControlFrame() const { return _frame; }

 private:
  ZYLDlgFrame* _frame = nullptr;
  ZYLDlgLabel* _label = nullptr;
  ZYLDlgCombo* _units = nullptr;
};

#endif
