// The project tab of the power distribution panel: the master file of the
// analysis project (typed, browsed, picked from the files used before, or
// made by the suite), the suite's one-line diagram viewer and master data
// editor on it, and the synchronisation of the document's network with the
// suite's ".net" file beside the master file.
//
// Settings (repository "EdsaProject"): "NumberOfLines", "PathLength" n and
// "FilePath" n for each file used before (n from 1; the length is the
// path's byte length, the path its 8-bit text without terminator), and
// "CUR_PROJ", the position of the current master file in that list (0 not
// in it, -1 none). Read defensively: a length above 1,024 skips its entry,
// a count above 10,000 reads as 10,000.
//
// The ".net" file: line 1 the node count N, then N node lines (the node is
// the first token of characters 1 to 8), then the branch count M and M
// branch lines (from-node: first token of characters 1 to 8; to-node: of
// characters 10 to 17; character 9 is the layout's separator). A count that
// is no number, or one beyond the int range, counts as 0. A line longer than
// 79 characters is one record: its rest is skipped. Lines after the last
// counted branch are ignored. The synchronisation offers to create what the
// file names and the model lacks, then to unlink and delete what the model
// holds and the file no longer names; a file that cannot be read asks
// nothing. The look-ups of a synchronisation are hashed (first in order
// wins), so that it grows with the file and the model, not their product.
//
// Lifetime: made on the panel's project page; it releases the widgets it
// made, and deletes the dialogs and the chooser left open and its lists.
// The project and the panel are not the tab's. Failures: the project's input
// errors are shown in message boxes (kinds as each operation says); other
// errors go on to the caller.
#ifndef ZYLPpdProjFrm_h
#define ZYLPpdProjFrm_h

#include "ZYLDlgWidgets.h"
#include "ZYLPpdIdIndex.h"
#include "ZYLPpdSettingList.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class ZYLError;
class ZYLPpdMRUFileChooser;
class ZYLPpdPanel;
class ZYLPpdProject;
class ZYLSettingRepository;

class ZYLPpdProjFrm : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle FrameStyle = 0x80001;
  static constexpr ZYLDlgStyle SectionStyle = 1;
  // The master-file field shows the whole path below this many characters.
  static constexpr int WholePathShown = 30;
  // The limits of the settings read back.
  static constexpr int MaxSettingPathLength = ZYLPpdMaxSettingLength;
  static constexpr int MaxSettingLines = ZYLPpdMaxSettingEntries;
  // The working lists of a synchronisation.
  static constexpr int ListsCreate = 1;
  static constexpr int ListsDelete = 2;
  // The mode in which AddToNodeList and AddToBranchList create.
  static constexpr int AddCreate = 2;
  // The longest base name of a ".net" file, the characters used of a line.
  static constexpr int MaxNetBaseName = 8;
  static constexpr int NetLineCharacters = 79;

  explicit ZYLPpdProjFrm(ZYLDialog* iParent);
  ~ZYLPpdProjFrm() override;
  ZYLPpdProjFrm(const ZYLPpdProjFrm&) = delete;
  ZYLPpdProjFrm& operator=(const ZYLPpdProjFrm&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;

  // Settings in and out (the panel's load and save).
  void GetMasterFilePath(ZYLSettingRepository* iRepository);
  void SaveProjectSettings(ZYLSettingRepository* iRepository);
  // Makes a path the project's master file (refused paths: a message).
  void SetMasterFilePath(const ZYLUnicodeString& iPath);

  // Callbacks.
  void Keyin_MstrFileLocation(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelMRUFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Sel_FindMasterFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void FindFileOKCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void FindFileCancelCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void View_OneLineDiagram(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Edit_MasterFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Synchronize(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelNetFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void KeyImportFileName(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void FindNetFileOKCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void FindNetFileCancelCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  // Close a message box of the tab: its OK (ErrorOKCB, CreateNewFile) or
  // cancel (ErrorCancelCB) notification; the tab's callbacks on the box go
  // and the box is destroyed later.
  void ErrorOKCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ErrorCancelCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CreateNewFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void GetMRUFile(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                  ZYLCallback iCallback);

  // Reads one ".net" file and synchronises the network with it.
  void ImportNETFile(const ZYLUnicodeString& iPath);
  // 1 when the identifier is not empty and in the list, else 0.
  int KeepOrDeleteNdBr(const ZYLUnicodeString& iId, const ZYLListValZYLUnicodeString* iList) const;
  void SetImportFilePath(const ZYLUnicodeString& iPath);

  // Observation.
  const ZYLListValZYLUnicodeString& GetRecentFiles() const { return *_recentFiles; }
  int GetCurrentProjectIndex() const { return _curProjIndx; }
  ZYLPpdMRUFileChooser* GetChooser() const { return _chooser; }
  ZYLDlgFile* GetMasterFileDialog() const { return _masterFileDialog; }

 private:
  void SaveSettings(ZYLSettingRepository* iRepository);
  void CloseBox(ZYLCommand* iBox);
  void EnableButtons();
  void DisableButtons();
  int ValidateExtension(const ZYLUnicodeString& iExtension) const;
  int ValidatePath(const ZYLUnicodeString& iPath) const;
  ZYLUnicodeString SplitPath(const ZYLUnicodeString& iPath, ZYLUnicodeString* oDirectory,
                             ZYLUnicodeString* oBaseName) const;
  void CheckForDuplicates(const ZYLUnicodeString& iPath);
  int GetCurProjIndx(const ZYLUnicodeString& iPath) const;
  int DisplayError(int iKind, const ZYLUnicodeString& iMessage);
  ZYLUnicodeString Text(const char* iKey) const;
  // Steps 2 to 4 of a typed path (the dialog's choice too).
  void TakeMasterFile(const ZYLUnicodeString& iPath);
  void HandleMasterFileError(ZYLError* iError, const ZYLUnicodeString& iInvalidText);
  template <class Run>
  void RunOnMasterFile(const char* iOperation, Run&& iRun);
  void CloseDialog(ZYLDlgFile*& ioDialog, std::vector<ZYLCallback>& ioCookies);

  // The synchronisation.
  void ReadNetFile(std::FILE* iFile);
  void SynchronizeNdBr();
  void PromptForNewNdBr();
  void PromptForDelNdBr();
  void ManageLists(int iMode);
  void AddToNodeList(int iMode, const ZYLUnicodeString& iId);
  void AddToBranchList(int iMode, const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId);
  void AddNodeRead(const ZYLUnicodeString& iId);
  void AddBranchRead(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId);

  template <class W>
  W* Made(W* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  }

  ZYLDlgFrame* _masterFrame = nullptr;
  ZYLDlgLabel* _masterIcon = nullptr;
  ZYLDlgFrame* _defMstrFrame = nullptr;
  ZYLDlgLabel* _masterFileLabel = nullptr;
  ZYLDlgEditor* _masterFileEdt = nullptr;
  ZYLDlgPushButton* _selMRUFilesBtn = nullptr;
  ZYLDlgPushButton* _selEdsaFile = nullptr;
  ZYLDlgSeparator* _horzSep1 = nullptr;
  ZYLDlgFrame* _view1LineDiaFrame = nullptr;
  ZYLDlgLabel* _view1LineIconLbl = nullptr;
  ZYLDlgPushButton* _viewOneLineDiagram = nullptr;
  ZYLDlgLabel* _editMasterLbl = nullptr;
  ZYLDlgPushButton* _editMaster = nullptr;
  ZYLDlgFrame* _synchFrame = nullptr;
  ZYLDlgLabel* _synchLblIcon = nullptr;
  ZYLDlgFrame* _synchNdBrFrame = nullptr;
  ZYLDlgFrame* _synchChildFrame = nullptr;
  ZYLDlgLabel* _synchLbl = nullptr;
  ZYLDlgPushButton* _synchronize = nullptr;
  ZYLDlgFrame* _selNetFileFrame = nullptr;
  ZYLDlgLabel* _selNetFileLbl = nullptr;
  ZYLDlgEditor* _netFileEditor = nullptr;
  ZYLDlgPushButton* _selNetFileBtn = nullptr;
  ZYLPpdMRUFileChooser* _chooser = nullptr;
  ZYLDlgFile* _netFileDialog = nullptr;
  ZYLPpdProject* _project = nullptr;
  ZYLPpdPanel* _panel = nullptr;
  ZYLDlgFile* _masterFileDialog = nullptr;
  int _curProjIndx = 0;
  ZYLUnicodeString _browseDirectory;
  std::unique_ptr<ZYLListValZYLUnicodeString> _recentFiles;
  std::unique_ptr<ZYLListValZYLUnicodeString> _newNodes;
  std::unique_ptr<ZYLListValZYLUnicodeString> _newBranches;
  std::unique_ptr<ZYLListValZYLUnicodeString> _nodesRead;
  std::unique_ptr<ZYLListValZYLUnicodeString> _branchesRead;
  std::unique_ptr<ZYLListValZYLUnicodeString> _nodesToDelete;
  std::unique_ptr<ZYLListValZYLUnicodeString> _branchesToDelete;
  // The hashed indexes of the identifiers read (positions in the lists read).
  ZYLPpdIdIndex _nodesReadIndex;
  ZYLPpdIdIndex _branchesReadIndex;
  // Subscriptions on the open file dialogs.
  std::vector<ZYLCallback> _masterDialogCookies;
  std::vector<ZYLCallback> _netDialogCookies;
  std::vector<ZYLDialog*> _widgets;
};

#endif
