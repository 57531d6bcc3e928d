/*
 * Builds a frame with a text section and a colour section, and connects its two buttons and its
 * combo to callbacks that have the project analyse results and then show them. The text button
 * fills the combo, and choosing a line there fills the list below it, so the combo stays
 * insensitive until a text run yields identifiers. The colour button shows nothing in the frame
 * itself: it hands the identifiers and a 3D viewer of the current editor to the project. The work
 * of these callbacks runs inside ZYLPpdRunCallback, and they share _project, which may be null.
 */
#include "ZYLPpdResultsFrm.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"
#include "ZYLPpdAnalyzeResults.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"

ZYLImplementClassNoCreate(ZYLPpdResultsFrm, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

namespace {
constexpr int ZYLPpdResultsFrmLeft = 2;
constexpr int ZYLPpdResultsFrmRight = 4;
constexpr int ZYLPpdResultsFrmAllSides = 30;
constexpr ZYLDlgStyle ZYLPpdResultsFrmSection = 1;

// Places a child on its father frame's grid, at (column, row).
void ZYLPpdResultsFrmPlace(ZYLDlgFrame* iFrame, ZYLDialog* iChild, int iColumn, int iRow, int iJustification,
                           int iColumnSpan = 1) {
  // The helper takes the column first, but SetGridConstraints wants the row first, so the two are
  // swapped here; the row span is fixed at 1. The call with column 1, row 2 and span 2 puts the
  // separator in columns 1 and 2 of row 2.
  if (iFrame && iChild) iFrame->SetGridConstraints(iChild, iRow, iColumn, 1, iColumnSpan, iJustification);
}
}  // namespace

ZYLPpdResultsFrm::ZYLPpdResultsFrm(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "ResultsFrame", FrameStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdResultsFrm::Constructor\n");
  // Records each widget in the order of creation and returns it with its own type, so members and
  // locals need no cast. A widget made without it would not be released by the destructor. A
  // parent has to be made before its children, which also makes the reverse order right for the
  // release.
  auto Made = [this](auto* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  };
  // Text section.
  _txtResultsFrm = Made(new ZYLDlgFrame(this, "TxtResultsFrm", ZYLPpdResultsFrmSection));
  auto* txtIcon = Made(new ZYLDlgLabel(_txtResultsFrm, "TxtResultIconLbl", 0));
  auto* filterFrame = Made(new ZYLDlgFrame(_txtResultsFrm, "TxtFilterFrame", FrameStyle));
  auto* filterLabel = Made(new ZYLDlgLabel(filterFrame, "TxtFilterLbl", 0));
  _textAnnotate = Made(new ZYLDlgPushButton(filterFrame, "TextAnnotate", 0));
  auto* separator = Made(new ZYLDlgSeparator(_txtResultsFrm, "TxtHorSep1", 0));
  auto* viewLabel = Made(new ZYLDlgLabel(_txtResultsFrm, "ViewTxtResultLbl", 0));
  auto* viewFrame = Made(new ZYLDlgFrame(_txtResultsFrm, "ViewTxtResultFrm", FrameStyle));
  auto* comboFrame = Made(new ZYLDlgFrame(viewFrame, "TxtLblComboFrm", FrameStyle));
  auto* selectLabel = Made(new ZYLDlgLabel(comboFrame, "TxtResultSelLbl", 0));
  _txtNodeBranchCombo = Made(new ZYLDlgCombo(comboFrame, "TxtNodeBranchCombo", ComboStyle));
  // There is nothing to choose yet; ApplyTxtFilter makes the combo sensitive once it has
  // identifiers.
  _txtNodeBranchCombo->SetSensitivity(ZYLDlgInsensitive);
  _txtResultsSelList = Made(new ZYLDlgSelectorList(comboFrame, "TxtResultsSelList", 0));
  // Colour section.
  _clrResultsFrm = Made(new ZYLDlgFrame(this, "ClrResultsFrm", ZYLPpdResultsFrmSection));
  auto* clrIcon = Made(new ZYLDlgLabel(_clrResultsFrm, "ClrResultIconLbl", 0));
  auto* clrLabel = Made(new ZYLDlgLabel(_clrResultsFrm, "ClrFilterLbl", 0));
  _colorAnnotate = Made(new ZYLDlgPushButton(_clrResultsFrm, "ColorAnnotate", 0));

  ZYLPpdResultsFrmPlace(this, _txtResultsFrm, 0, 0, ZYLPpdResultsFrmAllSides);
  ZYLPpdResultsFrmPlace(_txtResultsFrm, txtIcon, 0, 0, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(_txtResultsFrm, filterFrame, 1, 1, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(filterFrame, filterLabel, 0, 0, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(filterFrame, _textAnnotate, 1, 0, ZYLPpdResultsFrmRight);
  ZYLPpdResultsFrmPlace(_txtResultsFrm, separator, 1, 2, ZYLPpdResultsFrmAllSides, 2);
  ZYLPpdResultsFrmPlace(_txtResultsFrm, viewLabel, 1, 3, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(_txtResultsFrm, viewFrame, 1, 4, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(viewFrame, comboFrame, 0, 0, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(comboFrame, selectLabel, 0, 0, ZYLPpdResultsFrmRight);
  ZYLPpdResultsFrmPlace(comboFrame, _txtNodeBranchCombo, 1, 0, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(comboFrame, _txtResultsSelList, 1, 1, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(this, _clrResultsFrm, 0, 1, ZYLPpdResultsFrmAllSides);
  ZYLPpdResultsFrmPlace(_clrResultsFrm, clrIcon, 0, 0, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(_clrResultsFrm, clrLabel, 1, 1, ZYLPpdResultsFrmLeft);
  ZYLPpdResultsFrmPlace(_clrResultsFrm, _colorAnnotate, 2, 1, ZYLPpdResultsFrmRight);

  // The tab's father window is the panel.
  ZYLPpdPanel* panel = ZYLPpdPanel::FindPanel(iParent);
  _fatherWindow = panel;
  // Without a panel the frame is still built in full and the project stays null, so code that uses
  // _project has to test it first.
  _project = panel ? panel->GetProject() : nullptr;

  // The callbacks are connected last because they use the widgets and _project, which are set by
  // now. They get no client data and work from the members alone.
  AddAnalyseNotificationCB(_textAnnotate, _textAnnotate->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLPpdResultsFrm::ApplyTxtFilter), nullptr);
  AddAnalyseNotificationCB(_txtNodeBranchCombo, _txtNodeBranchCombo->GetComboSelectNotification(),
                           ZYLCommandMethodOf(&ZYLPpdResultsFrm::DisplayTxtResults), nullptr);
  AddAnalyseNotificationCB(_colorAnnotate, _colorAnnotate->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLPpdResultsFrm::ApplyClrFilter), nullptr);
}

ZYLPpdResultsFrm::~ZYLPpdResultsFrm() {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdResultsFrm::Destructor\n");
  // Going backwards releases children before the frames that hold them: _colorAnnotate goes first
  // and _txtResultsFrm, the first one made, goes last.
  for (auto widget = _widgets.rbegin(); widget != _widgets.rend(); ++widget) (*widget)->Release();
}

void ZYLPpdResultsFrm::ApplyTxtFilter(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Runs the analysis and judges its outcome by the identifiers alone: an empty list leaves the
  // combo insensitive. An error thrown by the analysis leaves the lambda before anything is
  // cleared, so the earlier lines and texts then stay on display.
  ZYLPpdRunCallback("ZYLPpdResultsFrm::ApplyTxtFilter", [this] {
    ZYLListValZYLUnicodeString ids;
    if (_project) {
      _project->AnalyzeTextAnnotation();
      ids = _project->GetListOfNodesBranches(ZYLPpdAnalyzeResults::KindText);
      // ZYLPpdFillCombo only adds lines, so without this the identifiers of the previous run would
      // remain. The list goes too, as its texts belong to a selection that no longer exists.
      _txtNodeBranchCombo->ClearLine();
      _txtResultsSelList->ClearLine();
    }
    // Switched off first and on again only when there are identifiers, which also covers the case
    // without a project.
    _txtNodeBranchCombo->SetSensitivity(ZYLDlgInsensitive);
    ZYLPpdFillCombo(_txtNodeBranchCombo, ids);
    if (ids.Size() > 0) _txtNodeBranchCombo->SetSensitivity(ZYLDlgSensitive);
  });
}

void ZYLPpdResultsFrm::DisplayTxtResults(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdResultsFrm::DisplayTxtResults",
                    [this] { ZYLPpdShowTxtResults(_project, _txtNodeBranchCombo, _txtResultsSelList); });
}

void ZYLPpdResultsFrm::ApplyClrFilter(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdRunCallback("ZYLPpdResultsFrm::ApplyClrFilter", [this] {
    ZYLListValZYLUnicodeString ids;
    if (_project) {
      _project->AnalyzeColorAnnotation();
      ids = _project->GetListOfNodesBranches(ZYLPpdAnalyzeResults::KindColor);
    }
    // This return leaves only the lambda; ZYLPpdRunCallback still finishes normally. With no
    // identifiers or no project, no viewer is looked up and ColorWithEDSA_RGB is not called.
    if (ids.Size() == 0 || !_project) return;
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    ZYLISO* iso = editor ? editor->GetISO() : nullptr;
    if (!iso) return;
    // The viewer iteration is started before its first element is asked for. GetNext3DViewer is
    // called once, so at most one viewer is coloured per run.
    iso->Init3DViewerList();
    if (ZYLNavigation3DViewer* viewer = iso->GetNext3DViewer()) _project->ColorWithEDSA_RGB(viewer, ids);
  });
}

// Adds a trace line and forwards its arguments; the error handling is the one inside
// ApplyClrFilter.
void ZYLPpdResultsFrm::SelClrAnnotate(ZYLCommand* iCommand, ZYLNotification* iNotification,
                                      ZYLCommandClientData iData) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdResultsFrm::SelClrAnnotate\n");
  ApplyClrFilter(iCommand, iNotification, iData);
}

void ZYLPpdResultsFrm::ResetColors(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdResultsFrm::ResetColors\n");
}
