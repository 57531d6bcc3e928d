/*
 * Shows text results for a node or branch picked in a combo, using a dialog with that combo above
 * a selector list. The constructor builds the widgets, fills the combo from the identifiers given,
 * may preselect one, and subscribes the callbacks. A pick in the combo makes ProcessTxtNodeBrCombo
 * fill the list from the project. OK, cancel and closing the window share one path: SelOK hides
 * the dialog and sends a notification, and destroying it is left to whoever owns it.
 */
#include "ZYLPpdResultAnalyzerDlg.h"

#include "ZYLCallbackManager.h"
#include "ZYLMetaClass.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"

ZYLImplementClass(ZYLPpdResultAnalyzerDlgOK, ZYLNotification, ZYLImplementation, "ZYLNull",
                  "DuvadAzadiZorirevuzuzoUI");
ZYLImplementClassNoCreate(ZYLPpdResultAnalyzerDlg, ZYLFrmDialog, ZYLImplementation, "ZYLNull",
                          "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr int ZYLPpdResultAnalyzerLeft = 2;
constexpr int ZYLPpdResultAnalyzerAllSides = 30;

// The dialog is attached to the creator's father rather than to the creator itself; without a
// creator the parent is null.
ZYLCommand* ZYLPpdResultAnalyzerFather(ZYLDialog* iCreator) { return iCreator ? iCreator->GetFather() : nullptr; }
}  // namespace

ZYLPpdResultAnalyzerDlg::ZYLPpdResultAnalyzerDlg(ZYLDialog* iCreator, ZYLPpdProject* iProject,
                                                 ZYLListValZYLUnicodeString iIds, const ZYLUnicodeString& iSelected,
                                                 const int& iSelect)
    : ZYLFrmDialog(ZYLPpdResultAnalyzerFather(iCreator), "ResultAnalyzerDlg", DialogStyle), _project(iProject) {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdResultAnalyzerDlg::Constructor\n");
  _frame = new ZYLDlgFrame(this, "MainTxtFrame", FrameStyle);
  _combo = new ZYLDlgCombo(_frame, "TxtNdBrCombo", ComboStyle);
  _combo->SetSensitivity(ZYLDlgInsensitive);
  _list = new ZYLDlgSelectorList(_frame, "TxtNodeBrSelList", 0);
  ZYLPpdFillCombo(_combo, iIds);
  // Preselects the first line whose text equals the identifier; when none matches, the selection
  // is left alone. Rows count from 0. The combo's callback is subscribed further down, so this
  // selection does not run it.
  if (iSelect == 1 && !iSelected.IsEmpty()) {
    for (int row = 0; row < _combo->GetLineCount(); ++row) {
      ZYLString line;
      if (_combo->GetLine(line, row) && line == ZYLString(iSelected.ConvertToChar())) {
        _combo->SetSelect(row, 1);
        break;
      }
    }
  }
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), ZYLCommandMethodOf(&ZYLPpdResultAnalyzerDlg::SelOK),
                           nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), ZYLCommandMethodOf(&ZYLPpdResultAnalyzerDlg::SelOK),
                           nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), ZYLCommandMethodOf(&ZYLPpdResultAnalyzerDlg::SelOK),
                           nullptr);
  AddAnalyseNotificationCB(_combo, _combo->GetComboSelectNotification(),
                           ZYLCommandMethodOf(&ZYLPpdResultAnalyzerDlg::ProcessTxtNodeBrCombo), nullptr);
  SetVisibility(ZYLDlgShow);
  SetDefaultButton(0);
  _frame->SetGridConstraints(_combo, 0, 0, 1, 1, ZYLPpdResultAnalyzerLeft);
  _frame->SetGridConstraints(_list, 1, 0, 1, 1, ZYLPpdResultAnalyzerLeft);
  // The father can be something other than a frame, or null; the cast then gives null and the grid
  // placement is skipped.
  if (auto* father = dynamic_cast<ZYLDlgFrame*>(GetFather()))
    father->SetGridConstraints(_frame, 0, 0, 1, 1, ZYLPpdResultAnalyzerAllSides);
}

ZYLPpdResultAnalyzerDlg::~ZYLPpdResultAnalyzerDlg() {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdResultAnalyzerDlg::Destructor\n");
  // The two child widgets are released before the frame that contains them.
  _list->Release();
  _combo->Release();
  _frame->Release();
}

void ZYLPpdResultAnalyzerDlg::SelOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdResultAnalyzerDlg::SelOK", [this] {
    SetVisibility(ZYLDlgHide);
    ZYLPpdResultAnalyzerDlgOK* notification = new ZYLPpdResultAnalyzerDlgOK();
    if (ZYLCallbackManager* manager = GetCallbackManager()) manager->DispatchCallbacks(notification, this);
    // Gives up the reference held since the new, after the subscribers have run; it is needed even
    // when there was no callback manager to dispatch.
    notification->Release();
  });
}

void ZYLPpdResultAnalyzerDlg::ProcessTxtNodeBrCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdResultAnalyzerDlg::ProcessTxtNodeBrCombo",
                    [this] { ZYLPpdShowTxtResults(_project, _combo, _list); });
}
