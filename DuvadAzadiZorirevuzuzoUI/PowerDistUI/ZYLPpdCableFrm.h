// The cables tab of the power distribution panel: prepares and starts the
// suite's cable pull program ("cablpull.exe", job files ".cpd") and wire
// sizing program ("Wwrsznec.exe", job files ".wsw") for the conduits of the
// current selection. It lists the selected plant elements with the cable
// diameter they allow, takes each program's job file typed, browsed or
// picked from the files used before, has the cable pull program make a new
// job file from the selection when the named one does not exist, and runs
// the programs (cable pull "SHORT" or "DETAILED" without waiting).
//
// Current files: a typed or browsed cable-pull path whose base name +
// ".cpd" exists makes that ".cpd" file current (the file the program will
// read), whatever extension was typed. The files used are kept per program
// in first-use order, one entry per path ignoring letter case. A refused
// browsed path leaves its file box open for another choice; a browse button
// pressed meanwhile closes it and opens a box of its own kind.
//
// Settings (the panel's repository "EdsaProject"), per program: the
// position of the current file ("CUR_CBLPULLFILE", "CUR_CBLSIZEFILE"; -1
// none), each entry's byte length and 8-bit text ("CBLPULL_L" n /
// "CBLPULL_S" n, "CBLSIZE_L" n / "CBLSIZE_S" n) and the count
// ("CBLPULL_COUNT", "CBLSIZE_COUNT"); an empty list writes nothing. Read
// defensively as ZYLPpdSettingList.h says.
//
// Lifetime: made on the panel's cables page, it lives as long as the panel;
// it releases the widgets it made and deletes a chooser or file box left
// open. The project, its conduit and the panel are not the tab's.
// Failures: the project's input errors show in message boxes as each
// callback's table says (InvalidInput as an error or raised again, the
// program errors 1 to 3 as warnings); other errors go on to the caller.
// Without a project nothing is checked, split or run.
#ifndef ZYLPpdCableFrm_h
#define ZYLPpdCableFrm_h

#include "ZYLAECBConverter.h"
#include "ZYLDlgWidgets.h"
#include "ZYLIAECElement.h"

#include <vector>

class ZYLCkeUnitFrame;
class ZYLError;
class ZYLICkeMagnitude;
class ZYLPpdConduit;
class ZYLPpdMRUFileChooser;
class ZYLPpdPanel;
class ZYLPpdProject;
class ZYLSettingRepository;

class ZYLPpdCableFrm : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle FrameStyle = 0x80001;
  static constexpr ZYLDlgStyle SectionStyle = 1;
  static constexpr ZYLDlgStyle ComboStyle = 0x40000;
  // The file kinds.
  static constexpr int CablePullKind = 1;
  static constexpr int WireSizeKind = 2;
  // The longest base name of a cable pull job file.
  static constexpr int MaxBaseName = 8;
  // The cable pull program's modes: make the job file, add the segments
  // (both wait), run short or detailed (neither waits).
  static constexpr int PullGlobal = 1;
  static constexpr int PullSegments = 2;
  static constexpr int PullShort = 3;
  static constexpr int PullDetailed = 4;

  explicit ZYLPpdCableFrm(ZYLDialog* iParent);
  ~ZYLPpdCableFrm() override;
  ZYLPpdCableFrm(const ZYLPpdCableFrm&) = delete;
  ZYLPpdCableFrm& operator=(const ZYLPpdCableFrm&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;

  // The selected plant elements and the diameter they allow.
  void ProcessCSO();
  // Settings in and out (null: nothing).
  void LoadCableSettings(ZYLSettingRepository* iRepository);
  void SaveCableSettings(ZYLSettingRepository* iRepository);
  // Changes nothing.
  void SetConduitOrTray(const ZYLIAECElement_var& iElement);

  // Callbacks.
  void Key_ExistingJobFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelCblPullFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ProcessResultsCombo(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ProcessSegmentData(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ProcessGlobalData(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelMRUCblPullFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void KeyWrSzFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelWireSzFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void RunWireSize(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelMRUCblSizeFile(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void CalcCableSize(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void ErrorOKCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void FindFileOKCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void FindFileCancelCB(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  // The chooser's ZYLPpdMRUFileChosen.
  void GetMRUCblPullFile(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                         ZYLCallback iCallbackId);
  void GetMRUCblSizeFile(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                         ZYLCallback iCallbackId);

  // Observation.
  const ZYLListValZYLUnicodeString& GetCablePullFiles() const { return _cablePullFiles; }
  const ZYLListValZYLUnicodeString& GetWireSizeFiles() const { return _wireSizeFiles; }
  ZYLDlgEditor* GetCablePullEditor() const { return _oldCableLocEdt; }
  ZYLDlgEditor* GetWireSizeEditor() const { return _sizeJobFile; }
  ZYLDlgCombo* GetResultCombo() const { return _cblPullResultCmb; }
  ZYLDlgMultiList* GetSelectionList() const { return _csoMultiList; }
  ZYLCkeUnitFrame* GetDiameterField() const { return _xEditor; }
  ZYLPpdMRUFileChooser* GetChooser() const { return _chooser; }
  ZYLDlgFile* GetFileBox() const { return _fileBox; }

 private:
  int WriteCableSegmentData();
  int FindFiles(int iKind);
  void SetCablePullFile(const ZYLUnicodeString& iPath);
  void SetCableSizeFile(const ZYLUnicodeString& iPath);
  static int AddIfUnique(ZYLListValZYLUnicodeString& ioList, const ZYLUnicodeString& iText);
  static int GetCurProjIndx(const ZYLListValZYLUnicodeString& iList, const ZYLUnicodeString& iText);
  void SaveSettings(int iKind, ZYLSettingRepository& iRepository);
  void LoadSettings(int iKind, ZYLSettingRepository& iRepository);
  int DisplayError(int iKind, const ZYLUnicodeString& iMessage);
  ZYLUnicodeString Text(const char* iKey);
  // The plant elements of the current selection (the caller deletes; null
  // when the converter gives none).
  ZYLListValZYLBaseUnknown_var* ElementsInCSO();
  // Step 6 of a typed cable-pull file: the file becomes current and, with a
  // conduit, the program makes it and adds the selection's segments.
  void GenerateCablePullFile(const ZYLUnicodeString& iCurrent, const ZYLUnicodeString& iJobFile);
  // The file of base name + iExtension in the folder, when it exists.
  static bool Exists(const ZYLUnicodeString& iPath);
  void OpenChooser(int iKind);
  void TakeChosen(int iKind);
  void CloseFileBox();
  template <class W>
  W* Made(W* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  }

  int _fileKind = CablePullKind;
  ZYLDlgFrame* _cableSpecs = nullptr;
  ZYLDlgFrame* _cablePull = nullptr;
  ZYLDlgFrame* _defineCblFrm = nullptr;
  ZYLDlgFrame* _chooseCblFrm = nullptr;
  ZYLDlgFrame* _cableSize = nullptr;
  ZYLDlgFrame* _cndtSizeFrm = nullptr;
  ZYLCkeUnitFrame* _xEditor = nullptr;
  ZYLPpdMRUFileChooser* _chooser = nullptr;
  ZYLDlgMultiList* _csoMultiList = nullptr;
  ZYLDlgLabel* _diamLabel = nullptr;
  ZYLDlgLabel* _newCableLocLbl = nullptr;
  ZYLDlgEditor* _oldCableLocEdt = nullptr;
  ZYLDlgPushButton* _selMRUCblPullFileBtn = nullptr;
  ZYLDlgPushButton* _selCblPullFilBtn = nullptr;
  ZYLDlgLabel* _cblPullResultLbl = nullptr;
  ZYLDlgCombo* _cblPullResultCmb = nullptr;
  ZYLDlgPushButton* _runCblPullBtn = nullptr;
  ZYLDlgSeparator* _separator = nullptr;
  ZYLDlgLabel* _defCableGblDataLbl = nullptr;
  ZYLDlgLabel* _defCableSegDataLbl = nullptr;
  ZYLDlgPushButton* _processGlobal = nullptr;
  ZYLDlgPushButton* _processSegments = nullptr;
  ZYLDlgLabel* _sizeJobLabel = nullptr;
  ZYLDlgEditor* _sizeJobFile = nullptr;
  ZYLDlgPushButton* _selMRUCblSizeFileBtn = nullptr;
  ZYLDlgPushButton* _selWrSzFileBtn = nullptr;
  ZYLDlgPushButton* _sizeRun = nullptr;
  const ZYLICkeMagnitude* _lengthMagnitude = nullptr;
  ZYLPpdPanel* _panel = nullptr;
  ZYLPpdProject* _project = nullptr;
  ZYLPpdConduit* _conduit = nullptr;
  ZYLAECBConverter _converter;
  ZYLListValZYLUnicodeString _cablePullFiles;
  ZYLListValZYLUnicodeString _wireSizeFiles;
  ZYLDlgFile* _fileBox = nullptr;
  ZYLCallback _fileBoxCookie = 0;
  std::vector<ZYLDialog*> _widgets;
};

#endif
