/*
 * Runs the dialog that edits a shell's thicknesses and faces to remove. SetShell ties the shell to
 * the panel and builds a ZYLPrtOpenings whose callbacks change the shell and the panel's face
 * lines. BuildGraph then opens the panel and seeds the openings from the faces already stored.
 * After that, preselected faces go through ActReadCSO and picks through Pick, both ending in the
 * openings' toggle. SetShell must come before BuildGraph, and OK or Cancel closes the work through
 * the base class.
 */
#include "ZYLPrtModifyShellCom.h"

#include "ZYLError.h"
#include "ZYLIShape.h"
#include "ZYLIShellFeatures.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyShellCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00400000;
constexpr unsigned kShellInp3 = 0x20003;
constexpr const char* kMOShell = "ZYLMOShell";
}  // namespace

// Null entries are skipped, not counted as lost, and a null list gives 0. For three entries of
// which one is null and one does not resolve, the result is 1.
int ZYLPrtLostFaces(ZYLPrtFaceFeatures* iFaces) {
  int lost = 0;
  for (int i = 1; iFaces && i <= iFaces->Size(); ++i)
    if ((*iFaces)[i] && !ZYLPrtReferenceResolves((*iFaces)[i])) ++lost;
  return lost;
}

ZYLPrtModifyShellCom::ZYLPrtModifyShellCom(int iMode)
    : ZYLPrtModifyCmd("ModifyShell", iMode),
      _panel(new ZYLPrtCreateShellPanel("ShellPanel")),
      _first(ZYLPrtFaceAgent()),
      _next(ZYLPrtFaceAgent()) {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::ZYLPrtModifyShellCom");
  // The panel finds this command through its father link when it has a warning to display.
  _panel->SetFatherCommand(this);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
}

ZYLPrtModifyShellCom::~ZYLPrtModifyShellCom() {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::~ZYLPrtModifyShellCom");
  EmptyISO();
  // The openings go first, because they hold a reference to this command and callbacks that use
  // _panel. The panel then loses its shell and father link before its delayed destruction, since
  // it can outlive this command and must not call back into it.
  _openings.reset();
  _panel->SetShell(ZYLISpecObject_var());
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  _first->Release();
  _next->Release();
  _shell = ZYLISpecObject_var();
}

const char* ZYLPrtModifyShellCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyShellCom";
  return ZYLPrtModifyCmd::GetResourceFilename(iLevel - 1);
}

// Replaces everything bound to the previous shell. With null, or a feature that is not a shell,
// _openings stays null, and the methods that use it check for that.
void ZYLPrtModifyShellCom::SetShell(ZYLISpecObject_var iShell) {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::SetShell");
  _shell = iShell;
  _panel->SetShell(iShell);
  _openings.reset();
  ZYLIShell_var shell(iShell.Get());
  if (!shell) return;
  // The values are matched by position, so their order must follow the fields of Feature. The
  // callbacks on the shell hold their own handle to it; those on the panel go through this
  // command, which therefore has to outlive the openings.
  ZYLPrtOpenings::Feature feature{iShell,
                                  [shell] { return shell->GetShellSpec(); },
                                  [shell](const ZYLISpecObject_var& iFace) { shell->AddFaceToRemove(iFace); },
                                  [shell](const ZYLISpecObject_var& iFace) { shell->WithdrawFaceToRemove(iFace); },
                                  [this](bool iShow) { _panel->SetObjectList("Face", iShow); },
                                  [this](bool iShow) { _panel->DelElemObjectList("Face", iShow); },
                                  [this] { _panel->UpdateDim(); },
                                  kMOShell,
                                  "AddFaceToRemove",
                                  "WithdrawFaceToRemove"};
  _openings = std::make_unique<ZYLPrtOpenings>(*this, std::move(feature));
}

void ZYLPrtModifyShellCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::BuildGraph");
  ZYLDialogState* initial = GetInitialState("InitialState");
  ZYLDialogState* second = AddPanelState("SecondState");
  second->AddDialogAgent(_first);
  ZYLDialogState* object = AddPanelState("ObjectState");
  // The second agent stays in use for one pick after another, in a state that loops onto itself.
  _next->SetRepeatMode(1);
  object->AddDialogAgent(_next);
  ZYLPrtModifyCmd::BuildGraph();
  using C = ZYLPrtModifyShellCom;
  // The condition is constantly true, so the command leaves the initial state without user input
  // and ActReadCSO handles the preselection on the way.
  AddTransition(initial, second, Condition(&C::CondBidon), Action(&C::ActReadCSO));
  AddTransition(second, object, IsOutputSetCondition(_first), Action(&C::ActRsur1));
  AddTransition(object, object, IsOutputSetCondition(_next), Action(&C::ActRsurn));
  ZYLIShell_var shell(_shell.Get());
  if (!shell) return;
  std::unique_ptr<ZYLPrtFaceFeatures> faces(shell->GetShellSpec());
  ZYLPrtUITraceEntry(("Taille de la liste :" + std::to_string(faces ? faces->Size() : 0)).c_str());
  if (ZYLPrtLostFaces(faces.get()) > 0)
    DisplayError(new ZYLPrtShellInputError(kShellInp3, "PrtShellInp3", ZYLPrtErrorCatalog));
  // Initialize gives the panel one line for each stored face, and Seed then records and highlights
  // those faces without adding lines. Calling the panel's SetObjectList from Seed would count them
  // twice.
  _panel->Initialize();
  if (_openings) _openings->Seed();
}

ZYLBoolean ZYLPrtModifyShellCom::CondBidon(void*) { return 1; }

// Unlike AddPickedOpening, this lets an error thrown while naming the face reach the caller.
void ZYLPrtModifyShellCom::AddOpening(ZYLPathElement* iPath) {
  if (_openings) _openings->Toggle(iPath);
}

// Without openings the answer is true, so Pick reports no error when there is nothing to change.
bool ZYLPrtModifyShellCom::AddPickedOpening(ZYLPathElement* iPath) {
  return !_openings || _openings->TogglePicked(iPath);
}

void ZYLPrtModifyShellCom::PropagateShell(ZYLIRSur* iFace) {
  if (_openings) _openings->Outline(iFace);
}

ZYLBoolean ZYLPrtModifyShellCom::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::ActReadCSO");
  ZYLSO* cso = GetCSO();
  ZYLIShape_var shape(_shell.Get());
  if (!cso || !shape || !_openings) return 1;
  ZYLPrtUITraceEntry(("CSO Size " + std::to_string(cso->GetSize())).c_str());
  bool any = false;
  for (int i = 1; i <= cso->GetSize(); ++i) {
    ZYLPrtUITraceEntry("CSO trouve");
    ZYLBaseUnknown* element = cso->GetElement(i);
    // A null element ends the scan, while an element that is no path, no face or not on the
    // shell's body is only skipped.
    if (!element) break;
    auto* path = dynamic_cast<ZYLPathElement*>(element);
    if (!path || !ZYLPrtPickedFace(path) || !shape->IsOnCurrentTool(path)) continue;
    ZYLPrtUITraceEntry("La Rsur est dans le meme PartBody que le Shell");
    // The sets are shown once, after the last face.
    if (_openings->TogglePicked(path, false)) any = true;
  }
  // One refresh serves the whole preselection: with five faces the dimensions and highlights are
  // redrawn once, not five times.
  if (any) _openings->Refresh(true);
  // The selection is left as it is.
  return 1;
}

// Handles a pick from either agent. A face off the shell's body and a face that cannot be named
// end the same way: the path leaves the highlighted set and the error is shown.
void ZYLPrtModifyShellCom::Pick(ZYLPathElementAgent* iAgent, const char* iTrace) {
  ZYLHandler<ZYLPathElement> path(iAgent->GetValue());
  EmptyISO();
  if (!path) return;
  ZYLIShape_var shape(_shell.Get());
  if (shape && shape->IsOnCurrentTool(path.Get())) {
    ZYLPrtUITraceEntry(iTrace);
    if (AddPickedOpening(path.Get())) return;
  }
  if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
  DisplayError(new ZYLPrtFilletInputError(ZYLPrtFilletInputId(7), "PrtFilletInp7", ZYLPrtErrorCatalog));
}

ZYLBoolean ZYLPrtModifyShellCom::ActRsur1(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::ActRsur1");
  Pick(_first, "La Rsur1 est dans le meme PartBody que le Shell");
  return 1;
}

ZYLBoolean ZYLPrtModifyShellCom::ActRsurn(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::ActRsurn");
  Pick(_next, "La Rsurn est dans le meme PartBody que le Shell");
  // The agent is reset after its value has been used, so that the next pick counts as a new
  // output.
  _next->InitializeAcquisition();
  return 1;
}

// These are the values ActCreateShell reads back for the next shell. They are taken from the
// shell, which already holds what the editors wrote.
ZYLBoolean ZYLPrtModifyShellCom::ActOK(void*) {
  ZYLIShell_var shell(_shell.Get());
  ZYLIShape_var shape(_shell.Get());
  if (!shell || !shape) return 1;
  shape->SetDefaultValue(strExtOffset, shell->GetExtOffset());
  shape->SetDefaultValue(strIntOffset, shell->GetIntOffset());
  return 1;
}

ZYLBoolean ZYLPrtModifyShellCom::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTShellCom::OkAction");
  // The defaults are stored before the base handles OK, while the shell is still held here.
  ActOK(iData);
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::OkAction - OK");
  return ZYLPrtModifyCmd::OkAction(iData);
}

// Both agents are cleared, so a pick left from before does not fire a transition.
int ZYLPrtModifyShellCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::Activate");
  _first->InitializeAcquisition();
  _next->InitializeAcquisition();
  return 0;
}

// SetShell with null at the end makes a second Cancel harmless: it finds no shell, skips the base
// and only clears again.
int ZYLPrtModifyShellCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyShellCom::Cancel");
  // The base undoes what the command did (and, under the create command,
  // the creation) while the shell is still known.
  if (_shell) ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  SetShell(ZYLISpecObject_var());
  EmptyISO();
  return 0;
}
