/*
 * Builds and runs the project page of the power distribution panel, where the user picks the
 * master file the analysis project works on. A path typed into the editor or chosen in the file
 * box goes through TakeMasterFile, which checks it, may offer to create the file and adds it to
 * _recentFiles. SetMasterFilePath then gives it to the project, shows it and switches the action
 * buttons on. A path from the recent files chooser or the saved settings goes straight to
 * SetMasterFilePath. View_OneLineDiagram and Edit_MasterFile run the project's programs on that
 * file through RunOnMasterFile. List positions count from 1, and the position in _curProjIndx is
 * what links the current file to the saved settings.
 */
#include "ZYLPpdProjFrm.h"

#include "ZYLApplicationFrame.h"
#include "ZYLFileServices.h"
#include "ZYLMetaClass.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdMRUFileChooser.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdSettingList.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"
#include "ZYLSettingRepository.h"

#include <algorithm>

ZYLImplementClassNoCreate(ZYLPpdProjFrm, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
using ZYLPpdProjFrmErr = ZYLPowerDistUtilsInputErr;

constexpr int ZYLPpdProjFrmAllSides = 30;
constexpr int ZYLPpdProjFrmLeft = 2;
constexpr int ZYLPpdProjFrmRight = 4;
// The separator starts in column 1 and spans 4 columns, so it runs under the label, the editor and
// the two buttons in columns 1 to 4 of the row above.
constexpr int ZYLPpdProjFrmSeparatorSpan = 4;
// These three are the message kinds passed to DisplayError and, for warnings, to the tables of
// ZYLPpdShowInputError.
constexpr int ZYLPpdProjFrmWarning = 2;
constexpr int ZYLPpdProjFrmInformation = 3;
constexpr int ZYLPpdProjFrmQuestion = 4;
// The answer of DisplayError that counts as consent; TakeMasterFile treats every other value as a
// refusal.
constexpr int ZYLPpdProjFrmYes = 1;
constexpr int ZYLPpdProjFrmViewerOption = 1;
// The dot belongs to the extension, because SplitPath's parts are joined again without adding one.
constexpr const char* ZYLPpdProjFrmMasterExtensions[] = {".mas", ".mps", ".mds", ".mss"};
// A flat list of pairs, each a label followed by its pattern. Keep the pairs whole, and keep the
// patterns in step with the master extensions above.
constexpr const char* ZYLPpdProjFrmFilters[] = {
    "3Phase Master File (*.mas)", "*.mas", "1Phase Master File (*.mps)", "*.mps",
    "DC Master File (*.mds)",     "*.mds", "1 Phase Transformer Master File (*.mss)", "*.mss"};
constexpr const char* ZYLPpdProjFrmInvalidMasterFile = "Invalid Master File Specified";

// Places a child on its father frame's grid, at (column, row).
void ZYLPpdProjFrmPlace(ZYLDlgFrame* iFrame, ZYLDialog* iChild, int iColumn, int iRow, int iJustification,
                        int iColumnSpan = 1) {
  // SetGridConstraints wants the row before the column, the reverse of this helper's arguments: a
  // call with (3, 1) lands in row 1, column 3. A null frame or child is skipped.
  if (iFrame && iChild) iFrame->SetGridConstraints(iChild, iRow, iColumn, 1, iColumnSpan, iJustification);
}

// True only for an existing regular file. A directory fails on the mode bit, and an empty path is
// refused before the file system is asked.
bool ZYLPpdProjFrmIsFile(const ZYLUnicodeString& iPath) {
  ZYLFileInfo info;
  return !iPath.IsEmpty() && ZYLGetFileInfo(iPath.ConvertToChar(), &info) == 0 && (info._Mode & ZYLFileModeRegular);
}
}  // namespace

ZYLPpdProjFrm::ZYLPpdProjFrm(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "Prj_Frame", FrameStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdProjFrm : Constructor\n");
  // A frame is made before the widgets it holds, as it is passed to their constructors as father.
  // The destructor walks _widgets backwards, so keep this order when adding widgets.
  _masterFrame = Made(new ZYLDlgFrame(this, "MasterFrame", SectionStyle));
  _defMstrFrame = Made(new ZYLDlgFrame(_masterFrame, "DefMstrFrame", FrameStyle));
  _masterIcon = Made(new ZYLDlgLabel(_defMstrFrame, "MasterLblIcon", 0));
  _masterFileLabel = Made(new ZYLDlgLabel(_defMstrFrame, "MasterFileLabel", 0));
  _masterFileEdt = Made(new ZYLDlgEditor(_defMstrFrame, "MasterFileEdt", 0));
  _selMRUFilesBtn = Made(new ZYLDlgPushButton(_defMstrFrame, "SelMRUFilesBtn", 0));
  _selEdsaFile = Made(new ZYLDlgPushButton(_defMstrFrame, "SelEdsaFile", 0));
  _horzSep1 = Made(new ZYLDlgSeparator(_defMstrFrame, "HorzSep1", 0));
  _view1LineDiaFrame = Made(new ZYLDlgFrame(_masterFrame, "View1LineDiaFrame", FrameStyle));
  _view1LineIconLbl = Made(new ZYLDlgLabel(_view1LineDiaFrame, "View1LineIconLbl", 0));
  _viewOneLineDiagram = Made(new ZYLDlgPushButton(_view1LineDiaFrame, "ViewOneLineDiagram", 0));
  _editMasterLbl = Made(new ZYLDlgLabel(_view1LineDiaFrame, "EditMasterLbl", 0));
  _editMaster = Made(new ZYLDlgPushButton(_view1LineDiaFrame, "EditMaster", 0));
  _synchFrame = Made(new ZYLDlgFrame(this, "SynchFrame", SectionStyle));
  _synchNdBrFrame = Made(new ZYLDlgFrame(_synchFrame, "SynchNdBrFrame", FrameStyle));
  _synchLblIcon = Made(new ZYLDlgLabel(_synchNdBrFrame, "SynchLblIcon", 0));
  _selNetFileFrame = Made(new ZYLDlgFrame(_synchNdBrFrame, "SelNetFileFrame", FrameStyle));
  _selNetFileLbl = Made(new ZYLDlgLabel(_selNetFileFrame, "SelNetFileLbl", 0));
  _netFileEditor = Made(new ZYLDlgEditor(_selNetFileFrame, "NetFileEditor", 0));
  _selNetFileBtn = Made(new ZYLDlgPushButton(_selNetFileFrame, "SelNetFileBtn", 0));
  _synchChildFrame = Made(new ZYLDlgFrame(_synchNdBrFrame, "SynchChildFrame", FrameStyle));
  _synchLbl = Made(new ZYLDlgLabel(_synchChildFrame, "SynchLbl", 0));
  _synchronize = Made(new ZYLDlgPushButton(_synchChildFrame, "Synchronize", 0));

  // The network file row is still placed and bound below, but stays hidden. The list type is
  // spelled out because the three widgets have different classes and no common type could be
  // deduced.
  for (ZYLDialog* hidden : std::initializer_list<ZYLDialog*>{_selNetFileLbl, _netFileEditor, _selNetFileBtn})
    hidden->SetVisibility(ZYLDlgHide);
  // The three action buttons start insensitive; SetMasterFilePath enables them once a path has
  // passed its check.
  DisableButtons();

  ZYLPpdProjFrmPlace(this, _masterFrame, 0, 0, ZYLPpdProjFrmAllSides);
  ZYLPpdProjFrmPlace(_masterFrame, _defMstrFrame, 0, 0, ZYLPpdProjFrmAllSides);
  ZYLPpdProjFrmPlace(_defMstrFrame, _masterIcon, 0, 0, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_defMstrFrame, _masterFileLabel, 1, 1, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_defMstrFrame, _masterFileEdt, 2, 1, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_defMstrFrame, _selMRUFilesBtn, 3, 1, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_defMstrFrame, _selEdsaFile, 4, 1, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_defMstrFrame, _horzSep1, 1, 2, ZYLPpdProjFrmAllSides, ZYLPpdProjFrmSeparatorSpan);
  ZYLPpdProjFrmPlace(_masterFrame, _view1LineDiaFrame, 0, 1, ZYLPpdProjFrmAllSides);
  ZYLPpdProjFrmPlace(_view1LineDiaFrame, _view1LineIconLbl, 0, 0, ZYLPpdProjFrmRight);
  ZYLPpdProjFrmPlace(_view1LineDiaFrame, _viewOneLineDiagram, 1, 0, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_view1LineDiaFrame, _editMasterLbl, 0, 2, ZYLPpdProjFrmRight);
  ZYLPpdProjFrmPlace(_view1LineDiaFrame, _editMaster, 1, 2, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(this, _synchFrame, 0, 1, ZYLPpdProjFrmAllSides);
  ZYLPpdProjFrmPlace(_synchFrame, _synchNdBrFrame, 0, 0, ZYLPpdProjFrmAllSides);
  ZYLPpdProjFrmPlace(_synchNdBrFrame, _synchLblIcon, 0, 0, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_synchNdBrFrame, _selNetFileFrame, 1, 1, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_selNetFileFrame, _selNetFileLbl, 0, 0, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_selNetFileFrame, _netFileEditor, 1, 0, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_selNetFileFrame, _selNetFileBtn, 2, 0, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_synchNdBrFrame, _synchChildFrame, 1, 2, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_synchChildFrame, _synchLbl, 0, 0, ZYLPpdProjFrmLeft);
  ZYLPpdProjFrmPlace(_synchChildFrame, _synchronize, 1, 0, ZYLPpdProjFrmLeft);

  // Binds one widget event to one method of this tab. The client data is null for every binding,
  // so the handlers work from the members alone.
  auto Bind = [this](ZYLCommand* iWidget, ZYLNotification* iEvent,
                     void (ZYLPpdProjFrm::*iMethod)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData)) {
    AddAnalyseNotificationCB(iWidget, iEvent, ZYLCommandMethodOf(iMethod), nullptr);
  };
  Bind(_masterFileEdt, _masterFileEdt->GetEditModifyNotification(), &ZYLPpdProjFrm::Keyin_MstrFileLocation);
  Bind(_selMRUFilesBtn, _selMRUFilesBtn->GetPushBActivateNotification(), &ZYLPpdProjFrm::SelMRUFile);
  Bind(_selEdsaFile, _selEdsaFile->GetPushBActivateNotification(), &ZYLPpdProjFrm::Sel_FindMasterFile);
  Bind(_viewOneLineDiagram, _viewOneLineDiagram->GetPushBActivateNotification(), &ZYLPpdProjFrm::View_OneLineDiagram);
  Bind(_editMaster, _editMaster->GetPushBActivateNotification(), &ZYLPpdProjFrm::Edit_MasterFile);
  Bind(_synchronize, _synchronize->GetPushBActivateNotification(), &ZYLPpdProjFrm::Synchronize);
  Bind(_selNetFileBtn, _selNetFileBtn->GetPushBActivateNotification(), &ZYLPpdProjFrm::SelNetFile);
  Bind(_netFileEditor, _netFileEditor->GetEditModifyNotification(), &ZYLPpdProjFrm::KeyImportFileName);

  // Without a panel above the parent, the tab has neither catalog texts nor a project: Text gives
  // empty strings and SplitPath empty parts.
  _panel = ZYLPpdPanel::FindPanel(iParent);
  // The project is borrowed: the destructor does not delete it. It is read from the panel once,
  // here, and the methods below use this pointer.
  _project = _panel ? _panel->GetProject() : nullptr;
  // SelMRUFile, GetMasterFilePath and SaveSettings dereference the list without a test, so it must
  // exist before any of them can run.
  _recentFiles = std::make_unique<ZYLListValZYLUnicodeString>();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdProjFrm : Constructor\n");
}

ZYLPpdProjFrm::~ZYLPpdProjFrm() {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdProjFrm : Destructor\n");
  // The subscription is removed before the release, so the chooser cannot call back into a tab
  // that is going away.
  if (_chooser) {
    RemoveSubscriberCallbacks(_chooser);
    _chooser->Release();
    _chooser = nullptr;
  }
  // Only a dialog still open is found here, as CloseDialog sets the pointer of a closed one to
  // null.
  for (ZYLDlgFile* dialog : {_netFileDialog, _masterFileDialog})
    if (dialog) dialog->Release();
  ManageLists(ListsDelete);
  // Backwards, so that children go before the father frames made ahead of them.
  for (auto widget = _widgets.rbegin(); widget != _widgets.rend(); ++widget) (*widget)->Release();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdProjFrm : Destructor\n");
}

const char* ZYLPpdProjFrm::GetResourceFilename(int iLevel) const {
  // Level 0 or below names this class's own resources, a higher level those of the base frame
  // class.
  return iLevel <= 0 ? "ZYLPpdProjFrm" : ZYLDlgFrame::ClassName();
}

// ---------------------------------------------------------------------------
// Helpers.

ZYLUnicodeString ZYLPpdProjFrm::Text(const char* iKey) const {
  // Empty without a panel, and also when the panel's catalog lacks the key, so a caller that must
  // show something needs its own fallback.
  return _panel ? _panel->GetMsgCatalogString(iKey) : ZYLUnicodeString();
}

// Shows the message under the tab's common title and returns the user's answer, which matters only
// for the question kind.
int ZYLPpdProjFrm::DisplayError(int iKind, const ZYLUnicodeString& iMessage) {
  ZYLPpdErrorHandler handler;
  return handler.DisplayErrorPnl(iKind, iMessage, Text("PowerDistUI_ProjTab_ErrorDialogTitle"));
}

void ZYLPpdProjFrm::EnableButtons() {
  for (ZYLDialog* button : std::initializer_list<ZYLDialog*>{_viewOneLineDiagram, _editMaster, _synchronize})
    button->SetSensitivity(ZYLDlgSensitive);
}

void ZYLPpdProjFrm::DisableButtons() {
  for (ZYLDialog* button : std::initializer_list<ZYLDialog*>{_viewOneLineDiagram, _editMaster, _synchronize})
    button->SetSensitivity(ZYLDlgInsensitive);
}

// The project does the splitting and the extension is the return value. Without a project every
// part comes back empty, so ValidatePath then finds no file and refuses any path.
ZYLUnicodeString ZYLPpdProjFrm::SplitPath(const ZYLUnicodeString& iPath, ZYLUnicodeString* oDirectory,
                                          ZYLUnicodeString* oBaseName) const {
  if (_project) return _project->SplitPath(iPath, oDirectory, oBaseName);
  if (oDirectory) *oDirectory = ZYLUnicodeString();
  if (oBaseName) *oBaseName = ZYLUnicodeString();
  return ZYLUnicodeString();
}

// The result is a code, not a truth value: the callers read 0 as an accepted extension and
// anything else as refused.
int ZYLPpdProjFrm::ValidateExtension(const ZYLUnicodeString& iExtension) const {
  for (const char* extension : ZYLPpdProjFrmMasterExtensions)
    if (iExtension.Compare(extension) != 0) return 0;
  return 1;
}

// Returns 0 for a usable master file, 1 for an empty path or one that is no regular file, and 2
// for an existing file whose extension is refused. TakeMasterFile offers to create a file on 1
// only, so the codes must stay distinct.
int ZYLPpdProjFrm::ValidatePath(const ZYLUnicodeString& iPath) const {
  if (iPath.IsEmpty()) return 1;
  ZYLUnicodeString directory, base;
  // Blanks at both ends are dropped for the check only; the caller goes on with its own untrimmed
  // string.
  const ZYLUnicodeString extension = SplitPath(iPath.Strip(ZYLStripBoth), &directory, &base);
  // The parts are joined without a separator, so the directory must bring its own trailing one.
  if (!ZYLPpdProjFrmIsFile(directory + base + extension)) return 1;
  return ValidateExtension(extension) == 0 ? 0 : 2;
}

void ZYLPpdProjFrm::CheckForDuplicates(const ZYLUnicodeString& iPath) {
  // Locate gives 0 for an absent path. A new path goes to the end, so the positions of the others,
  // and with them _curProjIndx, stay valid.
  if (_recentFiles && !_recentFiles->Locate(iPath)) _recentFiles->Append(iPath);
}

// Gives the position from 1, 0 when the path is not in the list, and -1 for an empty path or no
// list.
int ZYLPpdProjFrm::GetCurProjIndx(const ZYLUnicodeString& iPath) const {
  if (iPath.IsEmpty() || !_recentFiles) return -1;
  return _recentFiles->Locate(iPath);
}

// ---------------------------------------------------------------------------
// The master file.

void ZYLPpdProjFrm::SetMasterFilePath(const ZYLUnicodeString& iPath) {
  // Makes an existing file the current master file. It does not add the path to _recentFiles; the
  // caller does that beforehand if it is wanted. Input errors are shown and flushed here, so
  // callers do not see them.
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : SetMasterFilePath\n");
  ZYLTry {
    if (iPath.IsEmpty() || ValidatePath(iPath) != 0) ZYLThrow(ZYLPpdProjFrmErr::Create(ZYLPpdProjFrmErr::InvalidInput));
    EnableButtons();
    if (_project) {
      // The project comes first: if it throws, the editor text and _curProjIndx keep their former
      // values.
      _project->SetMasterFilePath(iPath);
      // A path of WholePathShown characters or more is cut to its file name, so the editor's text
      // is not always the full path; the project holds that.
      if (iPath.GetLengthInChar() < WholePathShown) {
        _masterFileEdt->SetText(iPath.ConvertToChar());
      } else {
        ZYLUnicodeString directory, base;
        const ZYLUnicodeString extension = SplitPath(iPath, &directory, &base);
        _masterFileEdt->SetText((base + extension).ConvertToChar());
      }
      // For a path already in the list this is its position, for example 3 for the third entry.
      // SaveSettings writes it as "CUR_PROJ".
      _curProjIndx = GetCurProjIndx(iPath);
    }
  }
  ZYLCatch(ZYLInputError, e) {
    const uint32_t id = e->GetId();
    if (id == ZYLPpdProjFrmErr::InvalidInput) {
      DisplayError(ZYLPpdProjFrmInformation, Text("PowerDistUI_InvalidMasterFile"));
      DisableButtons();
    } else {
      ZYLPpdShowInputError(e, {{ZYLPpdProjFrmErr::UndefinedZYLEDSAPath, ZYLPpdProjFrmWarning},
                               {ZYLPpdProjFrmErr::UnableToLocateExe, ZYLPpdProjFrmWarning},
                               {ZYLPpdProjFrmErr::UndefinedJobFile, ZYLPpdProjFrmWarning}});
      // The buttons were enabled before the project was asked. Only a missing job file turns them
      // off again; the other two warnings leave them on.
      if (id == ZYLPpdProjFrmErr::UndefinedJobFile) DisableButtons();
    }
    e->Flush();
  }
  ZYLEndTry
}

// Common route of the typed and the browsed path: check the extension, offer to create a missing
// file, then record the path and make it current.
void ZYLPpdProjFrm::TakeMasterFile(const ZYLUnicodeString& iPath) {
  ZYLUnicodeString directory, base;
  const ZYLUnicodeString extension = SplitPath(iPath, &directory, &base);
  // The extension is checked first, so that the user is not asked to create a file the tab would
  // refuse afterwards.
  if (ValidateExtension(extension) != 0) {
    DisplayError(ZYLPpdProjFrmInformation, Text("PowerDistUI_InvalidMasterFileExt") + iPath + "\n" +
                                               Text("PowerDistUI_ValidMasterFileExtInfo"));
    return;
  }
  if (ValidatePath(iPath) == 1) {
    const int answer = DisplayError(ZYLPpdProjFrmQuestion,
                                    Text("PowerDistUI_UnableToFindFile") + iPath + "\n" + Text("PowerDistUI_CreateNewFile"));
    // Any answer but yes leaves the project, the list and the editor as they were.
    if (answer != ZYLPpdProjFrmYes) return;
    if (_project) {
      _project->CreateNewMasterFile(iPath, extension);
      _project->SetMasterFilePath(iPath);
    }
  }
  // Checked again because the file may have just been created. If it still does not exist, nothing
  // is listed or shown.
  if (ValidatePath(iPath) == 0) {
    // The path must be listed before SetMasterFilePath looks up its position. With two files
    // listed, a new one is appended as the third and _curProjIndx becomes 3; in the other order it
    // would be 0.
    CheckForDuplicates(iPath);
    SetMasterFilePath(iPath);
  }
}

// Receives what the project throws inside TakeMasterFile, since the tab's own SetMasterFilePath
// handles its input errors itself. Invalid input is told with the caller's text, the other known
// errors as warnings. The buttons are left as they are.
void ZYLPpdProjFrm::HandleMasterFileError(ZYLError* iError, const ZYLUnicodeString& iInvalidText) {
  if (iError->GetId() == ZYLPpdProjFrmErr::InvalidInput)
    DisplayError(ZYLPpdProjFrmInformation, iInvalidText);
  else
    ZYLPpdShowInputError(iError, {{ZYLPpdProjFrmErr::UndefinedZYLEDSAPath, ZYLPpdProjFrmWarning},
                                  {ZYLPpdProjFrmErr::UnableToLocateExe, ZYLPpdProjFrmWarning},
                                  {ZYLPpdProjFrmErr::UndefinedJobFile, ZYLPpdProjFrmWarning}});
}

void ZYLPpdProjFrm::Keyin_MstrFileLocation(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : Keyin_MstrFileLocation\n");
  ZYLTry { TakeMasterFile(ZYLUnicodeString(_masterFileEdt->GetText().CastToCharPtr())); }
  ZYLCatch(ZYLInputError, e) {
    ZYLUnicodeString invalid = Text("PowerDistUI_InvalidMasterFile");
    // A catalog without this key would give an empty message box, so a fixed English text steps
    // in.
    if (invalid.IsEmpty()) invalid = ZYLPpdProjFrmInvalidMasterFile;
    HandleMasterFileError(e, invalid);
    e->Flush();
  }
  ZYLEndTry
}

void ZYLPpdProjFrm::Sel_FindMasterFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : Sel_FindMasterFile\n");
  // The first opening starts in the temporary directory; a return of 0 means the call succeeded.
  // If it fails, the box opens without a preset name.
  if (_browseDirectory.IsEmpty()) {
    char temp[ZYLMaxPath] = "";
    if (ZYLGetTempDirectory(temp, sizeof temp) == 0) _browseDirectory = temp;
  }
  // One box at a time: while the pointer is set, a further click does nothing.
  if (_masterFileDialog) return;
  _masterFileDialog = new ZYLDlgFile(this, "SelectEDSAFileDialogBox", 0);
  _masterFileDialog->SetTitle(Text("PowerDistUI_FindEdsaMasterFile").ConvertToChar());
  if (!_browseDirectory.IsEmpty()) _masterFileDialog->SetFileName(_browseDirectory.ConvertToChar());
  _masterFileDialog->SetFilterStrings(std::vector<ZYLString>(std::begin(ZYLPpdProjFrmFilters), std::end(ZYLPpdProjFrmFilters)));
  _masterFileDialog->SetVisibility(ZYLDlgShow);
  // The cookie is kept so that CloseDialog can remove this callback before the dialog is
  // destroyed.
  _masterDialogCookies = {AddAnalyseNotificationCB(_masterFileDialog, _masterFileDialog->GetFileOKNotification(),
                                                   ZYLCommandMethodOf(&ZYLPpdProjFrm::FindFileOKCB), iData)};
  // The headless box answers at once: no path chosen counts as a cancel.
  if (_masterFileDialog->Show() == 0) FindFileCancelCB(nullptr, nullptr, iData);
}

// Takes the pointer by reference so that the member itself becomes null. That lets the box be
// opened again and keeps the destructor from releasing it a second time. A second call finds null
// and returns, so a cancel after an OK does no harm.
void ZYLPpdProjFrm::CloseDialog(ZYLDlgFile*& ioDialog, std::vector<ZYLCallback>& ioCookies) {
  if (!ioDialog) return;
  ioDialog->SetVisibility(ZYLDlgHide);
  for (ZYLCallback cookie : ioCookies) RemoveAnalyseNotificationCB(cookie);
  ioCookies.clear();
  // Destruction is delayed because this also runs inside the dialog's own OK callback.
  ioDialog->RequestDelayedDestruction();
  ioDialog = nullptr;
}

void ZYLPpdProjFrm::FindFileCancelCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  CloseDialog(_masterFileDialog, _masterDialogCookies);
}

void ZYLPpdProjFrm::FindFileOKCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : FindFileOKCB\n");
  if (!_masterFileDialog) return;
  // The selection is copied before CloseDialog, which sets the dialog pointer to null. The box is
  // closed before TakeMasterFile, which may open a question box of its own.
  const ZYLUnicodeString chosen(_masterFileDialog->GetSelection().CastToCharPtr());
  CloseDialog(_masterFileDialog, _masterDialogCookies);
  ZYLTry { TakeMasterFile(chosen); }
  ZYLCatch(ZYLInputError, e) {
    HandleMasterFileError(e, Text("PowerDistUI_InvalidMasterFile"));
    e->Flush();
  }
  ZYLEndTry
}

// ---------------------------------------------------------------------------
// Files used before.

void ZYLPpdProjFrm::SelMRUFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : SelMRUFile\n");
  // Only one chooser is open at a time; GetMRUFile sets the pointer back to null.
  if (_chooser) return;
  _chooser = new ZYLPpdMRUFileChooser(this, _panel, *_recentFiles);
  _chooser->SetVisibility(ZYLDlgShow);
  _chooser->SetTitle(Text("PowerDistUI_ProjTab_MRUMasterFiles").ConvertToChar());
  AddCallback(_chooser, ZYLPpdMRUFileChosen::ClassName(), ZYLMethod(&ZYLPpdProjFrm::GetMRUFile), nullptr);
}

// Runs when the chooser publishes its choice. An empty entry keeps the current master file, and
// the chooser is closed in either case.
void ZYLPpdProjFrm::GetMRUFile(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_chooser) return;
  ZYLUnicodeString entry;
  _chooser->GetSelectedEntry(entry);
  // This bypasses TakeMasterFile, so a listed file that has since disappeared brings the invalid
  // file message, not an offer to create it.
  if (!entry.IsEmpty()) SetMasterFilePath(entry);
  RemoveSubscriberCallbacks(_chooser);
  _chooser->RequestDelayedDestruction();
  _chooser = nullptr;
}

// Shared end of the three callbacks below. It takes the box from the notification and resets no
// member, so it does not suit the chooser or the file dialogs, whose pointers must become null.
void ZYLPpdProjFrm::CloseBox(ZYLCommand* iBox) {
  if (!iBox) return;
  RemoveSubscriberCallbacks(iBox);
  iBox->RequestDelayedDestruction();
}

void ZYLPpdProjFrm::ErrorOKCB(ZYLCommand* iCommand, ZYLNotification*, ZYLCommandClientData) { CloseBox(iCommand); }
void ZYLPpdProjFrm::ErrorCancelCB(ZYLCommand* iCommand, ZYLNotification*, ZYLCommandClientData) { CloseBox(iCommand); }
// Only closes the box, like the two above; the file itself is created in TakeMasterFile.
void ZYLPpdProjFrm::CreateNewFile(ZYLCommand* iCommand, ZYLNotification*, ZYLCommandClientData) { CloseBox(iCommand); }

// ---------------------------------------------------------------------------
// Settings.

void ZYLPpdProjFrm::GetMasterFilePath(ZYLSettingRepository* iRepository) {
  // Restores the saved state rather than returning a path: it clears the editor, reads the recent
  // files and makes the saved current one the master file. It is the counterpart of SaveSettings
  // and must use the same keys.
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : GetMasterFilePath\n");
  ZYLTry {
    _masterFileEdt->SetText("");
    if (iRepository) {
      int lines = 0;
      // A result below 1 means no value was read, so the count falls back to 0. "CUR_PROJ" is
      // treated the same way.
      if (iRepository->ReadSetting("NumberOfLines", &lines) < 1) lines = 0;
      ZYLPpdReadSettingList(*iRepository, lines, "PathLength", "FilePath", *_recentFiles);
      int current = 0;
      if (iRepository->ReadSetting("CUR_PROJ", &current) < 1) current = 0;
      if (_recentFiles->Size() > 0 && current > 0) {
        // The index is kept even when it lies beyond the list, but no file is selected then. With
        // "CUR_PROJ" 5 and 3 paths read, _curProjIndx is 5, and SaveSettings leaves the key alone
        // until another file is chosen.
        _curProjIndx = current;
        if (current <= _recentFiles->Size()) SetMasterFilePath((*_recentFiles)[current]);
      }
    }
  }
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdProjFrmErr::UndefinedZYLEDSAPath, ZYLPpdProjFrmWarning},
                             {ZYLPpdProjFrmErr::UnableToLocateExe, ZYLPpdProjFrmWarning},
                             {ZYLPpdProjFrmErr::UndefinedJobFile, ZYLPpdProjFrmWarning},
                             {ZYLPpdProjFrmErr::InvalidInput, ZYLPpdProjFrmWarning}});
    e->Flush();
  }
  ZYLEndTry
}

void ZYLPpdProjFrm::SaveProjectSettings(ZYLSettingRepository* iRepository) { SaveSettings(iRepository); }

void ZYLPpdProjFrm::SaveSettings(ZYLSettingRepository* iRepository) {
  if (!iRepository) {
    ZYLPpdUITrace(2).TraPrint(1, "No EdsaProject repository to save\n");
    return;
  }
  const int size = _recentFiles->Size();
  ZYLPpdWriteSettingList(*iRepository, *_recentFiles, "PathLength", "FilePath");
  // Written only for a list that is not empty and an index within its size. A value of 0 or -1
  // passes as well, and GetMasterFilePath reads it back as no current file.
  if (size > 0 && size >= _curProjIndx) iRepository->WriteSetting("CUR_PROJ", &_curProjIndx);
  // Written even when the size is 0, since this count tells the next GetMasterFilePath how many
  // paths to read.
  iRepository->WriteSetting("NumberOfLines", &size);
}

// ---------------------------------------------------------------------------
// The suite's programs on the master file.

template <class Run>
void ZYLPpdProjFrm::RunOnMasterFile(const char* iOperation, Run&& iRun) {
  // Common frame of the two program buttons. It reads the project's master file, checks the disk
  // again, as the file may have gone since it was accepted, and passes the path and the result to
  // iRun. With no project, or a path without a directory, iRun is not called.
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : %s\n", iOperation);
  if (!_project) return;
  ZYLTry {
    const ZYLUnicodeString path = _project->GetMasterFilePath();
    ZYLUnicodeString directory, base;
    const ZYLUnicodeString extension = SplitPath(path, &directory, &base);
    if (!directory.IsEmpty()) iRun(path, ZYLPpdProjFrmIsFile(directory + base + extension));
  }
  // iRun is called inside the try block, so input errors thrown by the project's programs are
  // shown here and the callbacks need no handling of their own.
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdProjFrmErr::UndefinedZYLEDSAPath, ZYLPpdProjFrmWarning},
                             {ZYLPpdProjFrmErr::UnableToLocateExe, ZYLPpdProjFrmWarning},
                             {ZYLPpdProjFrmErr::UndefinedJobFile, ZYLPpdProjFrmWarning}});
    e->Flush();
  }
  ZYLEndTry
}

void ZYLPpdProjFrm::View_OneLineDiagram(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The path is ignored, as the project opens the viewer on the master file it already holds; only
  // the result of the disk check matters.
  RunOnMasterFile("View_OneLineDiagram", [this](const ZYLUnicodeString&, bool iFound) {
    if (iFound)
      _project->View_OneLineDiagram(ZYLPpdProjFrmViewerOption);
    else
      DisplayError(ZYLPpdProjFrmInformation, Text("PowerDistUI_InvalidMasterFile"));
  });
}

void ZYLPpdProjFrm::Edit_MasterFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  RunOnMasterFile("Edit_MasterFile", [this](const ZYLUnicodeString& iPath, bool iFound) {
    // A file that has gone brings no message from the tab here, unlike in View_OneLineDiagram. The
    // path goes back to the project, and an input error it throws is handled by RunOnMasterFile.
    if (iFound)
      _project->EditMasterData();
    else
      _project->SetMasterFilePath(iPath);  // refused by the project: dropped
  });
}
