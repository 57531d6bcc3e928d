/*
 * Runs the dialog tab that works out a cable diameter from the selected elements and starts two
 * external programs, one for cable pulling and one for wire sizing. Button and edit notifications
 * lead to callbacks, most of which run their body through one wrapper that applies a per-callback
 * error policy. The file callbacks turn a typed, browsed or previously used path into the current
 * job file, which is kept in a per-kind list and shown in an editor. Data files are written
 * through the conduit before the project launches a program, so that order matters. Both lists are
 * saved to and restored from the settings repository.
 */
#include "ZYLPpdCableFrm.h"

#include "ZYLCkeParm.h"
#include "ZYLCkeUnitFrame.h"
#include "ZYLFileServices.h"
#include "ZYLMetaClass.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdConduit.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdMRUFileChooser.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdSettingList.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"
#include "ZYLSettingRepository.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLPpdCableFrm, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
using ZYLPpdCableFrmErr = ZYLPowerDistUtilsInputErr;

// This value and the two below are passed as the justification argument of SetGridConstraints, not
// as sizes or positions.
constexpr int ZYLPpdCableFrmAllSides = 30;
constexpr int ZYLPpdCableFrmLabel = 100;
constexpr int ZYLPpdCableFrmField = 98;
constexpr int ZYLPpdCableFrmSpan = 3;
// The four kinds from here on are handed to DisplayErrorPnl, and the error and warning kinds also
// serve as display kinds for input errors.
constexpr int ZYLPpdCableFrmError = 1;
constexpr int ZYLPpdCableFrmWarning = 2;
constexpr int ZYLPpdCableFrmInformation = 3;
constexpr int ZYLPpdCableFrmQuestion = 4;
// DisplayError returns the user's answer, and the question callers compare it with this value.
// Every other answer is taken as a refusal.
constexpr int ZYLPpdCableFrmYes = 1;
// Must match the position at which the constructor inserts "DETAILED" in the result combo, since
// ProcessResultsCombo compares the selected line number with it.
constexpr int ZYLPpdCableFrmDetailedLine = 1;
constexpr const char* ZYLPpdCableFrmPullProgram = "cablpull.exe";
constexpr const char* ZYLPpdCableFrmSizeProgram = "Wwrsznec.exe";
// Both extensions include the dot, because they are compared with what SplitPath returns and are
// appended directly to a base name.
constexpr const char* ZYLPpdCableFrmPullExtension = ".cpd";
constexpr const char* ZYLPpdCableFrmSizeExtension = ".wsw";

// What a callback does with an input error of the project: the display
// kind it is shown with, or one of these.
constexpr int ZYLPpdCableFrmDrop = 0;
// Zero and -1 lie outside the display kinds 1 to 4, so a single int can carry either a kind or one
// of these two policies.
constexpr int ZYLPpdCableFrmRaise = -1;

// The keys of one file list.
struct ZYLPpdCableFrmKeys {
  // Holds the position of the file shown in the editor, counted from 1, or -1 when the editor's
  // text is not in the list.
  const char* _current;
  // Holds the number of stored files, which LoadSettings must read first because the list reader
  // needs it.
  const char* _count;
  // Passed with _text to the list reader and writer. Both directions must use the same pair, or a
  // saved list can't be read back.
  const char* _length;
  const char* _text;
};
// Changing one of these strings cuts the tab off from the settings already stored under it.
constexpr ZYLPpdCableFrmKeys ZYLPpdCableFrmPullKeys = {"CUR_CBLPULLFILE", "CBLPULL_COUNT", "CBLPULL_L", "CBLPULL_S"};
constexpr ZYLPpdCableFrmKeys ZYLPpdCableFrmSizeKeys = {"CUR_CBLSIZEFILE", "CBLSIZE_COUNT", "CBLSIZE_L", "CBLSIZE_S"};

// Places a child on its father frame's grid, at (column, row).
void ZYLPpdCableFrmPlace(ZYLDlgFrame* iFrame, ZYLDialog* iChild, int iColumn, int iRow, int iJustification,
                         int iColumnSpan = 1) {
  // The parameters come as column then row, while SetGridConstraints takes row then column, so the
  // two are swapped here. A child always takes one row, and a null frame or child is skipped.
  if (iFrame && iChild) iFrame->SetGridConstraints(iChild, iRow, iColumn, 1, iColumnSpan, iJustification);
}

// Shows or drops an input error as the callback's table says; false when
// it is to be raised again (the caller then still owns it).
bool ZYLPpdCableFrmHandle(ZYLError* iError, int iInvalidInput, int iOthers) {
  const uint32_t id = iError->GetId();
  // These three errors are shown as warnings before the callback's table is looked at, so even a
  // callback that raises or drops everything else still reports them.
  if (id == ZYLPpdCableFrmErr::UndefinedZYLEDSAPath || id == ZYLPpdCableFrmErr::UndefinedJobFile ||
      id == ZYLPpdCableFrmErr::UnableToLocateExe) {
    ZYLPpdShowInputError(iError, {{id, ZYLPpdCableFrmWarning}});
    return true;
  }
  // Picks the callback's policy for this error. With iInvalidInput 1 and iOthers 0, an
  // InvalidInput error is shown as kind 1, while another id outside the three above is dropped in
  // silence.
  const int policy = id == ZYLPpdCableFrmErr::InvalidInput ? iInvalidInput : iOthers;
  if (policy == ZYLPpdCableFrmRaise) return false;
  if (policy != ZYLPpdCableFrmDrop) ZYLPpdShowInputError(iError, {{id, policy}});
  return true;
}

// Runs a callback's body under its error table.
template <class Body>
void ZYLPpdCableFrmRun(const char* iName, int iInvalidInput, int iOthers, Body&& iBody) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdCableFrm : %s\n", iName);
  ZYLTry { iBody(); }
  // Input errors are the only class caught here. Other errors pass through to whoever called the
  // callback.
  ZYLCatch(ZYLInputError, e) {
    // A raised error leaves this block before the flush below, so it stays intact for the next
    // handler. Shown and dropped errors both reach the flush.
    if (!ZYLPpdCableFrmHandle(e, iInvalidInput, iOthers)) ZYLRaise(e, nullptr, 0);
    e->Flush();
  }
  ZYLEndTry
  ZYLPpdUITrace(2).TraPrint(1, "<-- ZYLPpdCableFrm : %s\n", iName);
}
}  // namespace

ZYLPpdCableFrm::ZYLPpdCableFrm(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "Cables_Frame", FrameStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdCableFrm : Constructor\n");
  // Must come before the first use of Text, which gets its strings from this panel and gives empty
  // ones without it. The column titles below already depend on it.
  _panel = ZYLPpdPanel::FindPanel(iParent);
  _lengthMagnitude = ZYLParmDictionary::FindMagnitude("LENGTH");
  // Father frames are made before their children, because each child's constructor takes its
  // father as an argument.
  _cableSpecs = Made(new ZYLDlgFrame(this, "CableSpecs", SectionStyle));
  _cablePull = Made(new ZYLDlgFrame(this, "CablePull", SectionStyle));
  _cableSize = Made(new ZYLDlgFrame(this, "CableSize", SectionStyle));
  _csoMultiList = Made(new ZYLDlgMultiList(_cableSpecs, "CSOMultiList", 0, 2));
  _csoMultiList->SetColumnTitles(
      {Text("PowerDistUI_CSO_Column1").ConvertToChar(), Text("PowerDistUI_CSO_Column2").ConvertToChar()});
  _cndtSizeFrm = Made(new ZYLDlgFrame(_cableSpecs, "ZYLCndtSizeFrm", FrameStyle));
  _diamLabel = Made(new ZYLDlgLabel(_cndtSizeFrm, "DiamLabel", 0));
  _xEditor = Made(new ZYLCkeUnitFrame(_cndtSizeFrm, "XEditor", _lengthMagnitude, 0.0, 0));
  _defineCblFrm = Made(new ZYLDlgFrame(_cablePull, "DefineCblFrm", FrameStyle));
  _separator = Made(new ZYLDlgSeparator(_cablePull, "CablePullSeparator1", 0));
  _chooseCblFrm = Made(new ZYLDlgFrame(_cablePull, "ChooseCblFrm", FrameStyle));
  _newCableLocLbl = Made(new ZYLDlgLabel(_defineCblFrm, "NewCableLocLbl", 0));
  _oldCableLocEdt = Made(new ZYLDlgEditor(_defineCblFrm, "OldCableLocEdt", 0));
  _selMRUCblPullFileBtn = Made(new ZYLDlgPushButton(_defineCblFrm, "SelMRUCblPullFileBtn", 0));
  _selMRUCblPullFileBtn->SetIconName("I_PpdComboIcon");
  _selCblPullFilBtn = Made(new ZYLDlgPushButton(_defineCblFrm, "SelCblPullFilBtn", 0));
  _cblPullResultLbl = Made(new ZYLDlgLabel(_defineCblFrm, "CblPullResultLbl", 0));
  _cblPullResultCmb = Made(new ZYLDlgCombo(_defineCblFrm, "CblPullResultCmb", ComboStyle));
  // The line numbers carry meaning: 0 gives the short result and 1 the detailed one.
  // ProcessResultsCombo tests the number and not the text, so a new line must not shift them.
  _cblPullResultCmb->SetLine("SHORT", 0, ZYLDlgInsert);
  _cblPullResultCmb->SetLine("DETAILED", 1, ZYLDlgInsert);
  _runCblPullBtn = Made(new ZYLDlgPushButton(_defineCblFrm, "RunCblPullBtn", 0));
  _defCableGblDataLbl = Made(new ZYLDlgLabel(_chooseCblFrm, "DefCableGblDataLbl", 0));
  _defCableSegDataLbl = Made(new ZYLDlgLabel(_chooseCblFrm, "DefCableSegDataLbl", 0));
  _processGlobal = Made(new ZYLDlgPushButton(_chooseCblFrm, "ProcessGlobal", 0));
  _processSegments = Made(new ZYLDlgPushButton(_chooseCblFrm, "ProcessSegments", 0));
  // The global and segment steps start out hidden and insensitive. ProcessGlobalData reveals the
  // segment step after its run, and ProcessSegmentData puts both steps back into this state.
  for (ZYLDialog* hidden : std::initializer_list<ZYLDialog*>{_defCableGblDataLbl, _defCableSegDataLbl, _processGlobal,
                                                             _processSegments})
    hidden->SetVisibility(ZYLDlgHide);
  _processGlobal->SetSensitivity(ZYLDlgInsensitive);
  _processSegments->SetSensitivity(ZYLDlgInsensitive);
  _sizeJobLabel = Made(new ZYLDlgLabel(_cableSize, "SizeJobLabel", 0));
  _sizeJobFile = Made(new ZYLDlgEditor(_cableSize, "SizeJobFile", 0));
  _selMRUCblSizeFileBtn = Made(new ZYLDlgPushButton(_cableSize, "SelMRUCblSizeFileBtn", 0));
  _selMRUCblSizeFileBtn->SetIconName("I_PpdComboIcon");
  _selWrSzFileBtn = Made(new ZYLDlgPushButton(_cableSize, "SelWrSzFileBtn", 0));
  _sizeRun = Made(new ZYLDlgPushButton(_cableSize, "SizeRun", 0));

  // From here on, each widget is placed on the grid of the frame that was passed to its
  // constructor. The numbers after the child are column and row, so the three sections stack in
  // rows 0, 1 and 2.
  ZYLPpdCableFrmPlace(this, _cableSpecs, 0, 0, ZYLPpdCableFrmAllSides);
  ZYLPpdCableFrmPlace(this, _cablePull, 0, 1, ZYLPpdCableFrmAllSides);
  ZYLPpdCableFrmPlace(this, _cableSize, 0, 2, ZYLPpdCableFrmAllSides);
  ZYLPpdCableFrmPlace(_cableSpecs, _csoMultiList, 0, 0, ZYLPpdCableFrmAllSides, 2);
  ZYLPpdCableFrmPlace(_cableSpecs, _cndtSizeFrm, 0, 1, ZYLPpdCableFrmAllSides);
  ZYLPpdCableFrmPlace(_cndtSizeFrm, _diamLabel, 0, 0, ZYLPpdCableFrmLabel);
  ZYLPpdCableFrmPlace(_cndtSizeFrm, _xEditor, 1, 0, ZYLPpdCableFrmLabel);
  ZYLPpdCableFrmPlace(_cablePull, _defineCblFrm, 0, 0, ZYLPpdCableFrmAllSides, ZYLPpdCableFrmSpan);
  ZYLPpdCableFrmPlace(_cablePull, _separator, 0, 1, ZYLPpdCableFrmAllSides, ZYLPpdCableFrmSpan);
  ZYLPpdCableFrmPlace(_cablePull, _chooseCblFrm, 0, 2, ZYLPpdCableFrmAllSides, ZYLPpdCableFrmSpan);
  ZYLPpdCableFrmPlace(_defineCblFrm, _newCableLocLbl, 0, 0, ZYLPpdCableFrmLabel);
  ZYLPpdCableFrmPlace(_defineCblFrm, _oldCableLocEdt, 1, 0, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_defineCblFrm, _selMRUCblPullFileBtn, 2, 0, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_defineCblFrm, _selCblPullFilBtn, 3, 0, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_defineCblFrm, _cblPullResultLbl, 0, 1, ZYLPpdCableFrmLabel);
  ZYLPpdCableFrmPlace(_defineCblFrm, _cblPullResultCmb, 1, 1, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_defineCblFrm, _runCblPullBtn, 2, 1, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_chooseCblFrm, _defCableGblDataLbl, 0, 0, ZYLPpdCableFrmLabel);
  ZYLPpdCableFrmPlace(_chooseCblFrm, _defCableSegDataLbl, 0, 1, ZYLPpdCableFrmLabel);
  ZYLPpdCableFrmPlace(_chooseCblFrm, _processGlobal, 1, 0, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_chooseCblFrm, _processSegments, 1, 1, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_cableSize, _sizeJobLabel, 0, 0, ZYLPpdCableFrmLabel);
  ZYLPpdCableFrmPlace(_cableSize, _sizeJobFile, 1, 0, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_cableSize, _selMRUCblSizeFileBtn, 2, 0, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_cableSize, _selWrSzFileBtn, 3, 0, ZYLPpdCableFrmField);
  ZYLPpdCableFrmPlace(_cableSize, _sizeRun, 2, 1, ZYLPpdCableFrmField);

  // Without a panel there is no project, and without a project no conduit. Either pointer can
  // therefore be null for the life of the tab, which is why the callbacks test them before use.
  _project = _panel ? _panel->GetProject() : nullptr;
  _conduit = _project ? _project->GetPpdConduitObj() : nullptr;

  // Binds a widget's notification to a member function of this tab with no client data, so the
  // callbacks take their input from the widgets and fields.
  auto Bind = [this](ZYLCommand* iWidget, ZYLNotification* iEvent,
                     void (ZYLPpdCableFrm::*iMethod)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData)) {
    AddAnalyseNotificationCB(iWidget, iEvent, ZYLCommandMethodOf(iMethod), nullptr);
  };
  Bind(_oldCableLocEdt, _oldCableLocEdt->GetEditModifyNotification(), &ZYLPpdCableFrm::Key_ExistingJobFile);
  Bind(_selCblPullFilBtn, _selCblPullFilBtn->GetPushBActivateNotification(), &ZYLPpdCableFrm::SelCblPullFile);
  Bind(_runCblPullBtn, _runCblPullBtn->GetPushBActivateNotification(), &ZYLPpdCableFrm::ProcessResultsCombo);
  Bind(_processSegments, _processSegments->GetPushBActivateNotification(), &ZYLPpdCableFrm::ProcessSegmentData);
  Bind(_processGlobal, _processGlobal->GetPushBActivateNotification(), &ZYLPpdCableFrm::ProcessGlobalData);
  Bind(_selMRUCblPullFileBtn, _selMRUCblPullFileBtn->GetPushBActivateNotification(),
       &ZYLPpdCableFrm::SelMRUCblPullFile);
  Bind(_sizeJobFile, _sizeJobFile->GetEditModifyNotification(), &ZYLPpdCableFrm::KeyWrSzFile);
  Bind(_selWrSzFileBtn, _selWrSzFileBtn->GetPushBActivateNotification(), &ZYLPpdCableFrm::SelWireSzFile);
  Bind(_sizeRun, _sizeRun->GetPushBActivateNotification(), &ZYLPpdCableFrm::RunWireSize);
  Bind(_selMRUCblSizeFileBtn, _selMRUCblSizeFileBtn->GetPushBActivateNotification(),
       &ZYLPpdCableFrm::SelMRUCblSizeFile);
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdCableFrm : Constructor\n");
}

// The chooser and file box are detached from their callbacks before release, so that neither can
// call back into a tab that is going away. Both pointers are null when the window was closed
// earlier, because the closing methods clear them.
ZYLPpdCableFrm::~ZYLPpdCableFrm() {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdCableFrm : Destructor\n");
  _cablePullFiles = ZYLListValZYLUnicodeString();
  _wireSizeFiles = ZYLListValZYLUnicodeString();
  if (_chooser) {
    RemoveSubscriberCallbacks(_chooser);
    _chooser->Release();
    _chooser = nullptr;
  }
  if (_fileBox) {
    RemoveAnalyseNotificationCB(_fileBoxCookie);
    _fileBox->Release();
    _fileBox = nullptr;
  }
  // Walks the list from its end, so widgets added later, such as children made after their father
  // frames, are released first.
  for (auto widget = _widgets.rbegin(); widget != _widgets.rend(); ++widget) (*widget)->Release();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdCableFrm : Destructor\n");
}

// Level 0 or below names this tab's own resource file, and higher levels fall back to that of the
// base frame.
const char* ZYLPpdCableFrm::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? "ZYLPpdCableFrm" : ZYLDlgFrame::ClassName();
}

// ---------------------------------------------------------------------------
// Helpers.

ZYLUnicodeString ZYLPpdCableFrm::Text(const char* iKey) {
  // Without a panel there is no message catalog, so callers get an empty string and carry on.
  return _panel ? _panel->GetMsgCatalogString(iKey) : ZYLUnicodeString();
}

// Shows the message in a panel titled for this tab and returns the panel's answer, which matters
// just to the callers that ask a question.
int ZYLPpdCableFrm::DisplayError(int iKind, const ZYLUnicodeString& iMessage) {
  ZYLPpdErrorHandler handler;
  return handler.DisplayErrorPnl(iKind, iMessage, Text("PowerDistUI_CableTab_ErrorDialogTitle"));
}

// The callers take ownership of the returned list by putting it into a unique_ptr. They also test
// it for null before use.
ZYLListValZYLBaseUnknown_var* ZYLPpdCableFrm::ElementsInCSO() {
  return _converter.GetObjectsInCSO(ZYLIAECElement::ClassName());
}

// An empty path, a failed file query and a path that is not a regular file all give false, so a
// directory doesn't count as an existing job file.
bool ZYLPpdCableFrm::Exists(const ZYLUnicodeString& iPath) {
  ZYLFileInfo info;
  return !iPath.IsEmpty() && ZYLGetFileInfo(iPath.ConvertToChar(), &info) == 0 && (info._Mode & ZYLFileModeRegular);
}

void ZYLPpdCableFrm::SetConduitOrTray(const ZYLIAECElement_var&) {}

// ---------------------------------------------------------------------------
// The selection and the diameter.

void ZYLPpdCableFrm::ProcessCSO() {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdCableFrm : ProcessCSO\n");
  // Rows of the previous selection go first, because the loop below only inserts.
  _csoMultiList->ClearLine();
  double diameter = 0.0;
  if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> elements(ElementsInCSO()); elements) {
    // The diameter is computed from the whole selection, including elements that get no row in the
    // list because they have no label.
    if (_conduit) diameter = _conduit->CalculateCableDia(elements.get());
    // These lists count from 1, so the last valid index is Size().
    for (int i = 1; i <= elements->Size(); ++i) {
      const ZYLIAECElement_var element((*elements)[i].Get());
      if (!element) continue;
      const ZYLUnicodeString name = element->GetLabel();
      if (name.IsEmpty()) continue;
      // Position -1 lets the list choose the row. The returned number is then used to put the
      // class name in the second column of that same row.
      const int row = _csoMultiList->SetColumnItem(0, name.ConvertToChar(), -1, ZYLDlgInsert);
      const ZYLIAECClass_var kind = element->GetClass();
      const ZYLUnicodeString className = kind ? kind->GetUserName() : ZYLUnicodeString();
      if (!className.IsEmpty()) _csoMultiList->SetColumnItem(1, className.ConvertToChar(), row, ZYLDlgReplace);
    }
  }
  // A positive diameter goes both to the editor and to the conduit, so that the two agree.
  // Otherwise neither is touched: the earlier value stays in place and the user is told that the
  // selection gave none.
  if (diameter > 0.0 && _conduit) {
    _xEditor->SetValue(diameter, _lengthMagnitude);
    _conduit->SetCableDia(diameter);
  } else {
    DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_CableTab_UnsupportedElements"));
  }
}

void ZYLPpdCableFrm::CalcCableSize(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { ProcessCSO(); }

void ZYLPpdCableFrm::ErrorOKCB(ZYLCommand* iCommand, ZYLNotification*, ZYLCommandClientData) {
  if (!iCommand) return;
  RemoveSubscriberCallbacks(iCommand);
  // Destruction is delayed because this runs inside a notification of the very dialog being
  // removed. Its callbacks are taken off first, so it can't call back in the meantime.
  iCommand->RequestDelayedDestruction();
}

// ---------------------------------------------------------------------------
// The segment data and a new cable pull job file.

int ZYLPpdCableFrm::WriteCableSegmentData() {
  // Starts as a failure, so an early return or an error swallowed by the wrapper makes the callers
  // stop. They go on only when WriteSegmentData returns zero.
  int result = 1;
  ZYLPpdCableFrmRun("WriteCableSegmentData", ZYLPpdCableFrmError, ZYLPpdCableFrmDrop, [&] {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> elements(ElementsInCSO());
    if (!elements) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_NoElementsSelected"));
      return;
    }
    if (!_conduit) return;
    ZYLListValZYLUnicodeString invalid;
    // The checks run in a fixed order: the selection must be valid, then its segments are
    // processed, and only then is their data written. Any nonzero result ends the sequence with a
    // message.
    if (_conduit->AreSegmentsValidForCablePull(elements.get(), invalid) != 0) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_CableTab_InvalidObjectsForCablePull"));
      return;
    }
    if (_conduit->ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors, elements.get()) != 0) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_CableTab_SegmentError"));
      return;
    }
    result = _conduit->WriteSegmentData();
    const char* key = nullptr;
    // Turns the write result into a message key. The result itself is returned unchanged, so
    // callers can rely on it whether or not a message was shown.
    switch (result) {
      case ZYLPpdConduit::SegWritten: break;
      case ZYLPpdConduit::SegNoPath:
      case ZYLPpdConduit::SegCannotOpen: key = "PowerDistUI_CableTab_UnableToWriteSegmentData"; break;
      case ZYLPpdConduit::SegTooFewPoints: key = "PowerDistUI_CableTab_InsufficientSegmentPoints"; break;
      case ZYLPpdConduit::SegNoSegment: key = "PowerDistUI_CableTab_InsufficientSegments"; break;
      case ZYLPpdConduit::SegStraightsAtAngle: key = "PowerDistUI_CableTab_PerpendicularLinearSegments"; break;
      default: key = "PowerDistUI_CableTab_SegmentError"; break;
    }
    if (key) DisplayError(ZYLPpdCableFrmInformation, Text(key));
  });
  return result;
}

// Expects the segment data to be written already, as both callers do through
// WriteCableSegmentData. The file is made current first, which also gives its path to the conduit
// ahead of the runs. The global run comes next, and the segment run follows only if the job file
// then exists on disk.
void ZYLPpdCableFrm::GenerateCablePullFile(const ZYLUnicodeString& iCurrent, const ZYLUnicodeString& iJobFile) {
  SetCablePullFile(iCurrent);
  if (!_conduit) return;
  if (_conduit->GenerateGlobalFile() == 0 && _project) _project->Run_CABLPULL(PullGlobal);
  ZYLUnicodeString directory, base;
  const ZYLUnicodeString extension = _project ? _project->SplitPath(iJobFile, &directory, &base) : ZYLUnicodeString();
  // This is the test of whether the job file is there after the global run. If it isn't, the
  // segment run is skipped and the user sees the file's name without its directory.
  if (!Exists(iJobFile)) {
    DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_UnableToFindFile") + base + extension);
    return;
  }
  if (!_project) return;
  _project->Run_CABLPULL(PullSegments);
  DisplayError(ZYLPpdCableFrmInformation,
               base + extension + ":" + Text("PowerDistUI_CableTab_NewCablePullFileGenerated"));
}

void ZYLPpdCableFrm::Key_ExistingJobFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCableFrmRun("Key_ExistingJobFile", ZYLPpdCableFrmError, ZYLPpdCableFrmDrop, [&] {
    // Segment data is written before the typed path is read. On failure the field keeps what was
    // typed, whereas FindFileOKCB clears it in the same case.
    if (WriteCableSegmentData() != 0) return;
    const ZYLUnicodeString typed(_oldCableLocEdt->GetText().CastToCharPtr());
    // The result is not used, so this check can stop the callback just by raising an error. It
    // comes before the test for an empty field and so runs even when nothing was typed.
    if (_project) _project->DoesEDSAExeExist(ZYLPpdCableFrmPullProgram);
    if (typed.IsEmpty() || !_project) return;
    ZYLUnicodeString directory, base;
    _project->SplitPath(typed, &directory, &base);
    // The limit applies to the base name alone and doesn't count the directory or the extension.
    if (base.GetLengthInChar() > MaxBaseName) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_MaxFileLength"));
      return;
    }
    // The program reads base name + ".cpd": that file becomes current,
    // whatever extension was typed.
    const ZYLUnicodeString jobFile = directory + base + ZYLPpdCableFrmPullExtension;
    if (Exists(jobFile)) {
      SetCablePullFile(jobFile);
      return;
    }
    // The job file is missing, so the user chooses: yes generates it from the segment data written
    // above, anything else empties the field.
    const int answer = DisplayError(ZYLPpdCableFrmQuestion, Text("PowerDistUI_UnableToFindFile") + base +
                                                                ZYLPpdCableFrmPullExtension +
                                                                Text("PowerDistUI_CreateNewFile"));
    if (answer != ZYLPpdCableFrmYes) {
      _oldCableLocEdt->SetText("");
      return;
    }
    GenerateCablePullFile(jobFile, jobFile);
  });
}

// ---------------------------------------------------------------------------
// Browsing.

void ZYLPpdCableFrm::SelCblPullFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Recorded because the box's OK callback gets no kind as an argument. FindFileOKCB reads this
  // field to know which program, extension and list the chosen path belongs to.
  _fileKind = CablePullKind;
  FindFiles(CablePullKind);
}

void ZYLPpdCableFrm::SelWireSzFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _fileKind = WireSizeKind;
  FindFiles(WireSizeKind);
}

// Opens a file box for one kind of job file, starting in the temporary directory when that can be
// found. The choice itself is handled in FindFileOKCB, and the return value is always 0.
int ZYLPpdCableFrm::FindFiles(int iKind) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdCableFrm : FindFiles\n");
  // A box left open by a refused choice gives way to the new one: the kind
  // just set must be the one of the box that answers.
  CloseFileBox();
  _fileBox = new ZYLDlgFile(this, "SelectEDSAFileDialogBox", 0);
  const bool pull = iKind == CablePullKind;
  _fileBox->SetTitle(Text(pull ? "PowerDistUI_FindEdsaCblPullFile" : "PowerDistUI_FindEdsaWireSizeFile").ConvertToChar());
  char temp[ZYLMaxPath] = "";
  if (ZYLGetTempDirectory(temp, sizeof temp) == 0) _fileBox->SetFileName(temp);
  if (pull)
    _fileBox->SetFilterStrings({"Cable Pull Data (*.cpd)", "*.cpd"});
  else
    _fileBox->SetFilterStrings({"Wire Sizing (*.wsw)", "*.wsw"});
  _fileBox->SetVisibility(ZYLDlgShow);
  // Bound before Show, since the box may answer while Show is still running. The cookie is kept so
  // that CloseFileBox and the destructor can undo the binding.
  _fileBoxCookie = AddAnalyseNotificationCB(_fileBox, _fileBox->GetFileOKNotification(),
                                            ZYLCommandMethodOf(&ZYLPpdCableFrm::FindFileOKCB), nullptr);
  // The headless box answers at once: no path chosen counts as a cancel.
  if (_fileBox->Show() == 0) FindFileCancelCB(nullptr, nullptr, nullptr);
  return 0;
}

// Does nothing without an open box, so it can be called again after the box has gone. The binding
// is removed first and destruction is delayed, because the call may come from the box's own OK
// notification. Clearing the pointer keeps the destructor from releasing the box a second time.
void ZYLPpdCableFrm::CloseFileBox() {
  if (!_fileBox) return;
  RemoveAnalyseNotificationCB(_fileBoxCookie);
  _fileBoxCookie = 0;
  _fileBox->SetVisibility(ZYLDlgHide);
  _fileBox->RequestDelayedDestruction();
  _fileBox = nullptr;
}

void ZYLPpdCableFrm::FindFileCancelCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { CloseFileBox(); }

void ZYLPpdCableFrm::FindFileOKCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_fileBox) return;
  const ZYLUnicodeString chosen(_fileBox->GetSelection().CastToCharPtr());
  // These two flags decide the fate of the box when the function ends. A refused choice sets
  // keepOpen so the user can pick again, and raised stays true if an error escapes the wrapper,
  // which also leaves the box in place. Every other ending closes it.
  bool keepOpen = false;
  bool raised = true;
  struct Closer {
    ZYLPpdCableFrm* _tab;
    const bool& _keepOpen;
    const bool& _raised;
    ~Closer() {
      if (!_keepOpen && !_raised) _tab->CloseFileBox();
    }
  } closer{this, keepOpen, raised};
  ZYLPpdCableFrmRun("FindFileOKCB", ZYLPpdCableFrmError, ZYLPpdCableFrmDrop, [&] {
    if (!_project) return;
    const bool pull = _fileKind == CablePullKind;
    _project->DoesEDSAExeExist(pull ? ZYLPpdCableFrmPullProgram : ZYLPpdCableFrmSizeProgram);
    ZYLUnicodeString directory, base;
    ZYLUnicodeString extension = _project->SplitPath(chosen, &directory, &base);
    const char* refusal = nullptr;
    // The first rule broken decides the message. The code reads a zero from Compare as a
    // difference, so a cable pull file may have no extension or ".cpd", while a wire sizing file
    // must have ".wsw".
    if (base.GetLengthInChar() > MaxBaseName)
      refusal = "PowerDistUI_MaxFileLength";
    else if (pull && !extension.IsEmpty() && extension.Compare(ZYLPpdCableFrmPullExtension) == 0)
      refusal = "PowerDistUI_InvalidCablePullExt";
    else if (!pull && extension.Compare(ZYLPpdCableFrmSizeExtension) == 0)
      refusal = "PowerDistUI_InvalidWireSizeExt";
    if (refusal) {
      DisplayError(ZYLPpdCableFrmInformation, Text(refusal));
      keepOpen = true;
      return;
    }
    // A cable pull choice without an extension gets the default one, so "job" is looked up and
    // made current as "job.cpd".
    if (pull && extension.IsEmpty()) extension = ZYLPpdCableFrmPullExtension;
    const ZYLUnicodeString file = directory + base + extension;
    if (Exists(file)) {
      if (pull)
        SetCablePullFile(file);
      else
        SetCableSizeFile(file);
      return;
    }
    const int answer = DisplayError(ZYLPpdCableFrmQuestion, Text("PowerDistUI_UnableToFindFile") + chosen +
                                                                Text("PowerDistUI_CreateNewFile"));
    if (answer != ZYLPpdCableFrmYes) return;
    // Hidden during the work below, which may show messages and run programs. The box itself is
    // closed by closer at the end.
    _fileBox->SetVisibility(ZYLDlgHide);
    // For wire sizing, agreeing to a new file just makes its path current. No data is written
    // here.
    if (!pull) {
      SetCableSizeFile(file);
      return;
    }
    if (WriteCableSegmentData() != 0) {
      _oldCableLocEdt->SetText("");
      return;
    }
    GenerateCablePullFile(file, file);
  });
  raised = false;
}

// ---------------------------------------------------------------------------
// Running.

void ZYLPpdCableFrm::ProcessResultsCombo(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCableFrmRun("ProcessResultsCombo", ZYLPpdCableFrmRaise, ZYLPpdCableFrmRaise, [&] {
    const ZYLUnicodeString job(_oldCableLocEdt->GetText().CastToCharPtr());
    if (job.IsEmpty()) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_CableTab_InvalidCablePullFile"));
      return;
    }
    if (!_project) return;
    // Run_CABLPULL gets nothing but a mode, so the job path has to be given to the conduit before
    // the run.
    if (_conduit) _conduit->SetJobFilePath(job);
    _project->Run_CABLPULL(_cblPullResultCmb->GetSelect() == ZYLPpdCableFrmDetailedLine ? PullDetailed : PullShort);
  });
}

void ZYLPpdCableFrm::ProcessGlobalData(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCableFrmRun("ProcessGlobalData", ZYLPpdCableFrmRaise, ZYLPpdCableFrmRaise, [&] {
    // Its destructor makes the global button insensitive on every way out, whether after success,
    // after a failed write or when an error is raised.
    struct Insensitive {
      ZYLDialog* _button;
      ~Insensitive() { _button->SetSensitivity(ZYLDlgInsensitive); }
    } last{_processGlobal};
    if (!_project || !_conduit || _conduit->GenerateGlobalFile() != 0) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_CableTab_UnableToWriteGlobalData"));
      return;
    }
    _project->Run_CABLPULL(PullGlobal);
    // The segment step is opened up after the global run, which keeps the user to that order.
    _processSegments->SetSensitivity(ZYLDlgSensitive);
    _defCableSegDataLbl->SetVisibility(ZYLDlgShow);
    _processSegments->SetVisibility(ZYLDlgShow);
  });
}

void ZYLPpdCableFrm::ProcessSegmentData(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCableFrmRun("ProcessSegmentData", ZYLPpdCableFrmRaise, ZYLPpdCableFrmRaise, [&] {
    // Resets both steps when the callback ends, including the early returns, so a failed segment
    // step can't be repeated by pressing the same button again.
    struct HideSteps {
      ZYLPpdCableFrm* _tab;
      ~HideSteps() {
        for (ZYLDialog* step : std::initializer_list<ZYLDialog*>{_tab->_processGlobal, _tab->_processSegments,
                                                                 _tab->_defCableSegDataLbl, _tab->_defCableGblDataLbl})
          step->SetVisibility(ZYLDlgHide);
        _tab->_processGlobal->SetSensitivity(ZYLDlgInsensitive);
        _tab->_processSegments->SetSensitivity(ZYLDlgInsensitive);
      }
    } last{this};
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> elements(ElementsInCSO());
    // A missing conduit is reported with the same message as an empty selection. Here, as after a
    // segment error, the job field is cleared.
    if (!_conduit || !elements || elements->Size() == 0) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_NoElementsSelected"));
      _oldCableLocEdt->SetText("");
      return;
    }
    if (_conduit->ProcessConduitSegments(ZYLPpdConduit::CoincidentConnectors, elements.get()) != 0) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_CableTab_SegmentError"));
      _oldCableLocEdt->SetText("");
      return;
    }
    if (_project) _project->Run_CABLPULL(PullSegments);
  });
}

void ZYLPpdCableFrm::KeyWrSzFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdCableFrmRun("KeyWrSzFile", ZYLPpdCableFrmError, ZYLPpdCableFrmDrop, [&] {
    const ZYLUnicodeString typed(_sizeJobFile->GetText().CastToCharPtr());
    // Runs before the empty test, as in Key_ExistingJobFile, so an error about the program is
    // reported even for an empty field.
    if (_project) _project->DoesEDSAExeExist(ZYLPpdCableFrmSizeProgram);
    if (typed.IsEmpty()) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_InvalidFile"));
      return;
    }
    if (!_project) return;
    ZYLUnicodeString directory, base;
    const ZYLUnicodeString extension = _project->SplitPath(typed, &directory, &base);
    // Unlike the cable pull field, which replaces any extension with its own, this one refuses a
    // path that doesn't end in ".wsw". The typed text can therefore be used as it stands below.
    if (extension.Compare(ZYLPpdCableFrmSizeExtension) == 0) {
      DisplayError(ZYLPpdCableFrmInformation, Text("PowerDistUI_InvalidWireSizeExt"));
      return;
    }
    if (Exists(directory + base + ZYLPpdCableFrmSizeExtension)) {
      SetCableSizeFile(typed);
      return;
    }
    const int answer = DisplayError(ZYLPpdCableFrmQuestion, Text("PowerDistUI_UnableToFindFile") + typed +
                                                                Text("PowerDistUI_CreateNewFile"));
    if (answer == ZYLPpdCableFrmYes) SetCableSizeFile(typed);
  });
}

void ZYLPpdCableFrm::RunWireSize(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Both policies drop, so apart from the three errors that are shown as warnings everywhere, an
  // input error ends this callback without a message. An empty field ends it silently too.
  ZYLPpdCableFrmRun("RunWireSize", ZYLPpdCableFrmDrop, ZYLPpdCableFrmDrop, [&] {
    const ZYLUnicodeString job(_sizeJobFile->GetText().CastToCharPtr());
    if (job.IsEmpty() || !_conduit) return;
    _conduit->SetJobFilePath(job);
    if (_project) _project->Run_WWRSZNEC();
  });
}

// ---------------------------------------------------------------------------
// Current files and the files used before.

int ZYLPpdCableFrm::AddIfUnique(ZYLListValZYLUnicodeString& ioList, const ZYLUnicodeString& iText) {
  if (iText.IsEmpty()) return 0;
  for (int i = 1; i <= ioList.Size(); ++i)
    if (ioList[i].Compare(iText) != 0) return i;
  ioList.Append(iText);
  return ioList.Size();
}

// Puts the path in the list once, shows it in the editor and passes it to the conduit. An empty
// path changes nothing, so the previous file stays current.
void ZYLPpdCableFrm::SetCablePullFile(const ZYLUnicodeString& iPath) {
  const int position = AddIfUnique(_cablePullFiles, iPath);
  if (position == 0) return;
  const ZYLUnicodeString& entry = _cablePullFiles[position];
  _oldCableLocEdt->SetText(entry.ConvertToChar());
  if (_project && _conduit) _conduit->SetJobFilePath(entry);
}

// Unlike its cable pull counterpart, this doesn't tell the conduit. RunWireSize takes the path
// from the editor and sets it just before the run.
void ZYLPpdCableFrm::SetCableSizeFile(const ZYLUnicodeString& iPath) {
  const int position = AddIfUnique(_wireSizeFiles, iPath);
  if (position == 0) return;
  _sizeJobFile->SetText(_wireSizeFiles[position].ConvertToChar());
}

void ZYLPpdCableFrm::OpenChooser(int iKind) {
  // Both kinds share one chooser, so while it is open a click on either button is ignored.
  if (_chooser) return;
  const bool pull = iKind == CablePullKind;
  _chooser = new ZYLPpdMRUFileChooser(this, _panel, pull ? _cablePullFiles : _wireSizeFiles);
  _chooser->SetVisibility(ZYLDlgShow);
  _chooser->SetTitle(
      Text(pull ? "PowerDistUI_CableTab_MRUCblPullFiles" : "PowerDistUI_CableTab_MRUWireSizeFiles").ConvertToChar());
  // The kind is fixed by which callback is bound here, so it doesn't rely on _fileKind, which
  // belongs to the file box.
  AddCallback(_chooser, ZYLPpdMRUFileChosen::ClassName(),
              ZYLMethod(pull ? &ZYLPpdCableFrm::GetMRUCblPullFile : &ZYLPpdCableFrm::GetMRUCblSizeFile), nullptr);
}

void ZYLPpdCableFrm::TakeChosen(int iKind) {
  if (!_chooser) return;
  ZYLUnicodeString entry;
  _chooser->GetSelectedEntry(entry);
  // Without a selected entry the current file stays as it is, but the chooser is closed all the
  // same.
  if (!entry.IsEmpty()) {
    if (iKind == CablePullKind)
      SetCablePullFile(entry);
    else
      SetCableSizeFile(entry);
  }
  RemoveSubscriberCallbacks(_chooser);
  // Delayed because this runs inside the chooser's own event. Clearing the pointer afterwards lets
  // OpenChooser create a new one.
  _chooser->RequestDelayedDestruction();
  _chooser = nullptr;
}

void ZYLPpdCableFrm::SelMRUCblPullFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  OpenChooser(CablePullKind);
}

void ZYLPpdCableFrm::SelMRUCblSizeFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  OpenChooser(WireSizeKind);
}

void ZYLPpdCableFrm::GetMRUCblPullFile(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  TakeChosen(CablePullKind);
}

void ZYLPpdCableFrm::GetMRUCblSizeFile(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  TakeChosen(WireSizeKind);
}

// ---------------------------------------------------------------------------
// Settings.

int ZYLPpdCableFrm::GetCurProjIndx(const ZYLListValZYLUnicodeString& iList, const ZYLUnicodeString& iText) {
  if (iText.IsEmpty()) return -1;
  for (int i = 1; i <= iList.Size(); ++i)
    if (iList[i].Std() == iText.Std()) return i;
  return -1;
}

void ZYLPpdCableFrm::SaveSettings(int iKind, ZYLSettingRepository& iRepository) {
  const bool pull = iKind == CablePullKind;
  const ZYLListValZYLUnicodeString& files = pull ? _cablePullFiles : _wireSizeFiles;
  const ZYLPpdCableFrmKeys& keys = pull ? ZYLPpdCableFrmPullKeys : ZYLPpdCableFrmSizeKeys;
  // An empty list writes nothing at all, so whatever the repository holds for this kind remains.
  if (files.Size() == 0) return;
  const ZYLDlgEditor* editor = pull ? _oldCableLocEdt : _sizeJobFile;
  // The current file is found from the editor's text. If the user typed something that never
  // entered the list, -1 is stored, and LoadSettings then leaves the editor alone.
  const int current = GetCurProjIndx(files, ZYLUnicodeString(editor->GetText().CastToCharPtr()));
  iRepository.WriteSetting(keys._current, &current);
  ZYLPpdWriteSettingList(iRepository, files, keys._length, keys._text);
  const int count = files.Size();
  iRepository.WriteSetting(keys._count, &count);
}

void ZYLPpdCableFrm::LoadSettings(int iKind, ZYLSettingRepository& iRepository) {
  const bool pull = iKind == CablePullKind;
  ZYLListValZYLUnicodeString& files = pull ? _cablePullFiles : _wireSizeFiles;
  const ZYLPpdCableFrmKeys& keys = pull ? ZYLPpdCableFrmPullKeys : ZYLPpdCableFrmSizeKeys;
  int count = 0;
  // A setting that can't be read counts as zero, which asks the list reader for no entries.
  if (iRepository.ReadSetting(keys._count, &count) < 1) count = 0;
  ZYLPpdReadSettingList(iRepository, count, keys._length, keys._text, files);
  int current = 0;
  if (iRepository.ReadSetting(keys._current, &current) < 1) current = 0;
  // The stored position is checked against the list as it was actually read, so -1, 0 or a
  // position past the end leaves the editor unchanged. The text is set directly and the conduit
  // isn't told. ProcessResultsCombo and RunWireSize pass the path on when they run.
  if (current >= 1 && current <= files.Size())
    (pull ? _oldCableLocEdt : _sizeJobFile)->SetText(files[current].ConvertToChar());
}

void ZYLPpdCableFrm::SaveCableSettings(ZYLSettingRepository* iRepository) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdCableFrm : SaveCableSettings\n");
  // A null repository is accepted and nothing is saved. The two kinds use separate keys, so
  // neither overwrites the other.
  if (!iRepository) return;
  SaveSettings(CablePullKind, *iRepository);
  SaveSettings(WireSizeKind, *iRepository);
}

void ZYLPpdCableFrm::LoadCableSettings(ZYLSettingRepository* iRepository) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdCableFrm : LoadCableSettings\n");
  if (!iRepository) return;
  LoadSettings(CablePullKind, *iRepository);
  LoadSettings(WireSizeKind, *iRepository);
}
