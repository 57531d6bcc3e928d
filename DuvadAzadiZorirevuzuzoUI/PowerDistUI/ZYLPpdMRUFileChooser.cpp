/*
 * Shows a list of paths in a dialog and hands the picked one to whoever subscribed to it. A
 * selection in the list is copied into _selectedEntry at once; OK, cancel and window close then
 * end in one common step that hides the dialog and sends the notification, after cancel and close
 * have emptied the entry. The subscriber therefore has to read the entry, since the notification
 * carries no path. The second class only lays out a program list above a button and registers no
 * callbacks.
 */
#include "ZYLPpdMRUFileChooser.h"

#include "ZYLCallbackManager.h"
#include "ZYLMetaClass.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdUITrace.h"

ZYLImplementClassNoCreate(ZYLPpdMRUFileChosen, ZYLNotification, ZYLImplementation, "ZYLNull",
                          "DuvadAzadiZorirevuzuzoUI");
ZYLImplementClassNoCreate(ZYLPpdMRUFileChooser, ZYLFrmDialog, ZYLImplementation, "ZYLNull",
                          "DuvadAzadiZorirevuzuzoUI");
ZYLImplementClassNoCreate(ZYLPpdCheckFrm, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr int ZYLPpdMRUFileChooserJustify = 2;
constexpr int ZYLPpdMRUFileChooserCheckJustify = 126;
constexpr ZYLDlgStyle ZYLPpdMRUFileChooserSection = 1;

// The base class is constructed before the constructor body can test anything, so the null check
// on the opener has to sit in the initializer list.
ZYLCommand* ZYLPpdMRUFileChooserFather(ZYLDialog* iDialog) { return iDialog ? iDialog->GetFather() : nullptr; }
}  // namespace

ZYLPpdMRUFileChooser::ZYLPpdMRUFileChooser(ZYLDialog* iDialog, ZYLPpdPanel* iPanel, ZYLListValZYLUnicodeString iPaths)
    : ZYLFrmDialog(ZYLPpdMRUFileChooserFather(iDialog), "MRUFileChooser", DialogStyle), _panel(iPanel) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdMRUFileChooser : Constructor\n");
  _frame = new ZYLDlgFrame(this, "LstOfFilesFrm", FrameStyle);
  _list = new ZYLDlgMultiList(_frame, "MultiLstOfFiles", 0, 1);
  // Without a panel there is no message catalog to ask, and the column gets an empty title.
  _list->SetColumnTitles(
      {ZYLString(_panel ? _panel->GetMsgCatalogString("PowerDistUI_MRUDialog_ListColumn1").ConvertToChar() : "")});
  UpdateList(iPaths);
  _frame->SetGridConstraints(_list, 0, 0, 1, 1, ZYLPpdMRUFileChooserJustify);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), ZYLCommandMethodOf(&ZYLPpdMRUFileChooser::SelOK), nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), ZYLCommandMethodOf(&ZYLPpdMRUFileChooser::SelCancel),
                           nullptr);
  // Closing the window counts as a cancel, so a line picked earlier is not reported as chosen.
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), ZYLCommandMethodOf(&ZYLPpdMRUFileChooser::SelCancel),
                           nullptr);
  AddAnalyseNotificationCB(_list, _list->GetListSelectNotification(),
                           ZYLCommandMethodOf(&ZYLPpdMRUFileChooser::ChooseEntry), nullptr);
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdMRUFileChooser : Constructor\n");
}

ZYLPpdMRUFileChooser::~ZYLPpdMRUFileChooser() {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdMRUFileChooser : Destructor\n");
  // The list was created inside the frame and goes before it.
  if (_list) _list->Release();
  if (_frame) _frame->Release();
}

const char* ZYLPpdMRUFileChooser::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? "ZYLPpdMRUFileChooser" : ZYLFrmDialog::ClassName();
}

void ZYLPpdMRUFileChooser::UpdateList(ZYLListValZYLUnicodeString iPaths) {
  if (!_list) return;
  _list->ClearLine();
  // Skipped blanks make row numbers differ from list positions: "a", "", "b" gives two lines, with
  // "b" at position 3 of the list but on row 1.
  for (int i = 1; i <= iPaths.Size(); ++i)
    if (!iPaths[i].IsEmpty()) _list->SetColumnItem(0, ZYLString(iPaths[i].ConvertToChar()), -1, ZYLDlgInsert);
}

void ZYLPpdMRUFileChooser::ChooseEntry(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Emptied first, so that every early return below leaves no stale path from a previous
  // selection.
  _selectedEntry = ZYLUnicodeString();
  if (!_list || _list->GetLineCount() <= 0) return;
  int row = -1;
  if (_list->GetSelect(&row, 1) < 1 || row < 0 || row >= _list->GetLineCount()) return;
  ZYLString text;
  if (_list->GetColumnItem(0, text, row)) _selectedEntry = ZYLUnicodeString(text.CastToCharPtr());
}

void ZYLPpdMRUFileChooser::SelOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Hidden before the dispatch, because a subscriber may ask for this dialog's destruction while
  // it is being notified.
  SetVisibility(ZYLDlgHide);
  ZYLHandler<ZYLPpdMRUFileChosen> chosen = ZYLMake<ZYLPpdMRUFileChosen>();
  GetCallbackManager()->DispatchCallbacks(chosen.Get(), this);
}

void ZYLPpdMRUFileChooser::SelCancel(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData) {
  // The entry must be emptied before SelOK, which notifies the subscribers that read it.
  _selectedEntry = ZYLUnicodeString();
  SelOK(iCommand, iNotification, iData);
}

// ---------------------------------------------------------------------------

ZYLPpdCheckFrm::ZYLPpdCheckFrm(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "Check_Frame", FrameStyle) {
  _checkFrm = new ZYLDlgFrame(this, "CheckFrm", ZYLPpdMRUFileChooserSection);
  _programList = new ZYLDlgSelectorList(_checkFrm, "ProgramList", 0);
  _run = new ZYLDlgPushButton(this, "Run", 0);
  SetGridConstraints(_checkFrm, 0, 0, 1, 1, ZYLPpdMRUFileChooserCheckJustify);
  _checkFrm->SetGridConstraints(_programList, 0, 0, 1, 1, ZYLPpdMRUFileChooserCheckJustify);
  SetGridConstraints(_run, 1, 0, 1, 1, ZYLPpdMRUFileChooserCheckJustify);
}

ZYLPpdCheckFrm::~ZYLPpdCheckFrm() {
  // The program list goes before _checkFrm, the frame it was created in.
  _run->Release();
  _programList->Release();
  _checkFrm->Release();
}

const char* ZYLPpdCheckFrm::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? "ZYLPpdCheckFrm" : ZYLDlgFrame::ClassName();
}
