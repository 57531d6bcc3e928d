// The result dialog of the panel's navigator tab: a combo of nodes and
// branches with results and the chosen one's result texts. OK, Cancel and
// closing the window hide it and send ZYLPpdResultAnalyzerDlgOK through the
// dialog's callback manager; the dialog is not destroyed then.
// Lifetime: made in its father window; it releases its widgets when it goes.
// The project is not the dialog's. Callback errors are handled as in the results frame.
#ifndef ZYLPpdResultAnalyzerDlg_h
#define ZYLPpdResultAnalyzerDlg_h

#include "ZYLFrmDialog.h"
#include "ZYLNotification.h"

class ZYLPpdProject;

class ZYLPpdResultAnalyzerDlgOK : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLPpdResultAnalyzerDlgOK() : ZYLNotification(0) {}
};

class ZYLPpdResultAnalyzerDlg : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle DialogStyle = 0x40601;
  static constexpr ZYLDlgStyle FrameStyle = 0x80001;
  static constexpr ZYLDlgStyle ComboStyle = 0x40000;

  // Made in the creating dialog's father window; offers the identifiers and,
  // with iSelect 1, selects iSelected (when not empty).
  ZYLPpdResultAnalyzerDlg(ZYLDialog* iCreator, ZYLPpdProject* iProject, ZYLListValZYLUnicodeString iIds,
                          const ZYLUnicodeString& iSelected, const int& iSelect);
  ~ZYLPpdResultAnalyzerDlg() override;

  void SelOK(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ProcessTxtNodeBrCombo(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

 private:
  ZYLDlgFrame* _frame = nullptr;
  ZYLDlgCombo* _combo = nullptr;
  ZYLDlgSelectorList* _list = nullptr;
  ZYLPpdProject* _project = nullptr;
};

#endif
