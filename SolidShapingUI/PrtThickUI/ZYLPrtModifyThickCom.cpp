/*
 * Lets the user choose the faces that a thickness feature thickens, in a three-state dialog.
 * SetThickness comes first: it builds the _faces object to which the picks, the preselection and
 * the outline are handed, and BuildGraph reads the same thickness for its opening checks. The
 * first pick arrives through _first and later ones through _next; both go through Pick, which
 * either toggles the face or refuses it with a message. After an accepted change Sensitivity
 * matches the OK button to the face count. Cancel and the destructor take this apart in a fixed
 * order.
 */
#include "ZYLPrtModifyThickCom.h"

#include "ZYLError.h"
#include "ZYLIShape.h"
#include "ZYLIShellFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtModifyShellCom.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyThickCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00400000;
constexpr unsigned kThicknessInp2 = 0x20002;
}  // namespace

ZYLPrtModifyThickCom::ZYLPrtModifyThickCom(int iMode)
    : ZYLPrtModifyCmd("ModifyThick", iMode),
      _panel(new ZYLPrtCreateThickPanel("ThickPanel")),
      _first(ZYLPrtFaceAgent()),
      _next(ZYLPrtFaceAgent()) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::ZYLPrtModifyThickCom");
  _panel->SetFatherCommand(this);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
}

// The order matters. _faces goes first because its callbacks capture this command and call _panel,
// which is nulled further down. The panel is destroyed with a delay and can outlast the command,
// so it is cut off from the thickness and from its father command beforehand.
ZYLPrtModifyThickCom::~ZYLPrtModifyThickCom() {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::~ZYLPrtModifyThickCom");
  EmptyISO();
  _faces.reset();
  _panel->SetThickness(ZYLISpecObject_var());
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  _first->Release();
  _next->Release();
  _thickness = ZYLISpecObject_var();
}

const char* ZYLPrtModifyThickCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyThickCom";
  return ZYLPrtModifyCmd::GetResourceFilename(iLevel - 1);
}

// Also serves to clear the command: with a null feature, or one that does not answer ZYLIThick,
// the panel receives the handle but _faces stays empty. The other methods test _faces for that
// reason.
void ZYLPrtModifyThickCom::SetThickness(ZYLISpecObject_var iThickness) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::SetThickness");
  _thickness = iThickness;
  _panel->SetThickness(iThickness);
  _faces.reset();
  ZYLIThick_var thick(iThickness.Get());
  if (!thick) return;
  // The callbacks hold the interface handle by value, so it stays valid as long as they do. Those
  // that capture this hold a bare pointer, so _faces must not outlive the command or its panel.
  ZYLPrtOpenings::Feature feature{iThickness,
                                  [thick] { return thick->GetThickSpec(); },
                                  [thick](const ZYLISpecObject_var& iFace) { thick->AddFaceToThicken(iFace); },
                                  [thick](const ZYLISpecObject_var& iFace) { thick->WithdrawFaceToThicken(iFace); },
                                  [this](bool iShow) { _panel->SetObjectList("Face", iShow); },
                                  [this](bool iShow) { _panel->DelElemObjectList("Face", iShow); },
                                  [this] { _panel->UpdateDim(); },
                                  "ZYLMOThickness",
                                  "AddFaceToThicken",
                                  "WithdrawFaceToThicken"};
  _faces = std::make_unique<ZYLPrtOpenings>(*this, std::move(feature));
}

void ZYLPrtModifyThickCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::BuildGraph");
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* second = AddPanelState("SecondState");
  second->AddDialogAgent(_first);
  ZYLDialogState* object = AddPanelState("ObjectState");
  // The object state loops on itself for each further face, so its agent is set to repeat, unlike
  // _first, which serves one transition.
  _next->SetRepeatMode(1);
  object->AddDialogAgent(_next);
  ZYLPrtModifyCmd::BuildGraph();
  using C = ZYLPrtModifyThickCom;
  // The condition is constantly true, so this transition waits for no input: the preselection is
  // read and the dialog moves on to wait for the first pick.
  AddTransition(initial, second, Condition(&C::CondBidon), Action(&C::ActReadCSO));
  AddTransition(second, object, IsOutputSetCondition(_first), Action(&C::ActRsur1));
  AddTransition(object, object, IsOutputSetCondition(_next), Action(&C::ActRsurn));
  ZYLIThick_var thick(_thickness.Get());
  if (!thick) return;
  // GetThickSpec hands over an object that the caller must free, hence the unique_ptr. It can be
  // null, which the sensitivity test below allows for.
  std::unique_ptr<ZYLPrtFaceFeatures> faces(thick->GetThickSpec());
  if (ZYLPrtLostFaces(faces.get()) > 0)
    DisplayError(new ZYLPrtThicknessInputError(kThicknessInp2, "PrtThicknessInp2", ZYLPrtErrorCatalog));
  _panel->Initialize();
  // Seed has not run yet, so the button state comes from the size of the specification and not
  // from _faces as in Sensitivity. A null or empty specification leaves OK insensitive.
  _panel->SetOKSensitivity(faces && faces->Size() > 0 ? ZYLDlgSensitive : ZYLDlgInsensitive);
  if (_faces) _faces->Seed();
}

ZYLBoolean ZYLPrtModifyThickCom::CondBidon(void*) { return 1; }

void ZYLPrtModifyThickCom::Sensitivity() {
  _panel->SetOKSensitivity(_faces && _faces->GetCount() > 0 ? ZYLDlgSensitive : ZYLDlgInsensitive);
}

void ZYLPrtModifyThickCom::AddOpening(ZYLPathElement* iPath) {
  if (!_faces) return;
  _faces->Toggle(iPath);
  Sensitivity();
}

// Without _faces the answer is true, so Pick stays silent instead of reporting a refused face.
// False is kept for a face that TogglePicked could not take, and then the OK button is left alone.
bool ZYLPrtModifyThickCom::AddPickedOpening(ZYLPathElement* iPath) {
  if (!_faces) return true;
  if (!_faces->TogglePicked(iPath)) return false;
  Sensitivity();
  return true;
}

void ZYLPrtModifyThickCom::PropagateThick(ZYLIRSur* iFace) {
  if (_faces) _faces->Outline(iFace);
}

// Takes over what was selected before the command started. It answers 1 on each path, including
// when there is no selection, no shape or no _faces.
ZYLBoolean ZYLPrtModifyThickCom::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::ActReadCSO");
  ZYLSO* cso = GetCSO();
  ZYLIShape_var shape(_thickness.Get());
  if (!cso || !shape || !_faces) return 1;
  bool any = false;
  // The selection is indexed from 1 to GetSize, and a null element ends the reading.
  for (int i = 1; i <= cso->GetSize(); ++i) {
    ZYLBaseUnknown* element = cso->GetElement(i);
    if (!element) break;
    auto* path = dynamic_cast<ZYLPathElement*>(element);
    // Elements that are not paths, not faces or not on the current body are passed over without a
    // message, whereas Pick reports a face it refuses.
    if (!path || !ZYLPrtPickedFace(path) || !shape->IsOnCurrentTool(path)) continue;
    // The sets are shown once, after the last face.
    if (_faces->TogglePicked(path, false)) any = true;
  }
  // With five selected elements of which two are accepted, there are two toggles but one Refresh
  // and one Sensitivity. With none accepted, neither is called.
  if (any) {
    _faces->Refresh(true);
    Sensitivity();
  }
  // The selection is left as it is.
  return 1;
}

// Shared by both pick actions. The temporary display is emptied before the path is tested, so even
// an empty pick clears it.
void ZYLPrtModifyThickCom::Pick(ZYLPathElementAgent* iAgent) {
  ZYLHandler<ZYLPathElement> path(iAgent->GetValue());
  EmptyISO();
  if (!path) return;
  ZYLIShape_var shape(_thickness.Get());
  // A face the part cannot name is refused as a face off the body.
  if (shape && shape->IsOnCurrentTool(path.Get()) && AddPickedOpening(path.Get())) return;
  // A refused face is taken out of the highlighted set so that it does not look chosen, and then
  // the reason is shown.
  if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
  DisplayError(new ZYLPrtFilletInputError(ZYLPrtFilletInputId(7), "PrtFilletInp7", ZYLPrtErrorCatalog));
}

ZYLBoolean ZYLPrtModifyThickCom::ActRsur1(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::ActRsur1");
  Pick(_first);
  return 1;
}

ZYLBoolean ZYLPrtModifyThickCom::ActRsurn(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::ActRsurn");
  Pick(_next);
  // The same agent serves the next turn of the loop, so its value is cleared here to let it
  // acquire another face. _first needs no such reset because its state has been left.
  _next->InitializeAcquisition();
  return 1;
}

// Both interfaces must be answered: the thickness supplies the offset and the shape stores it as
// the default under strThick. If either is absent, nothing is stored.
void ZYLPrtModifyThickCom::ActOK() {
  ZYLIThick_var thick(_thickness.Get());
  if (ZYLIShape_var shape{_thickness.Get()}; shape && thick) shape->SetDefaultValue(strThick, thick->GetOffset());
}

// The default is stored before the base runs its own OK handling, and the result returned is that
// of the base.
ZYLBoolean ZYLPrtModifyThickCom::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::OkAction");
  ActOK();
  return ZYLPrtModifyCmd::OkAction(iData);
}

// Clears both agents, so a value left from an earlier activation cannot fire a transition.
int ZYLPrtModifyThickCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::Activate");
  _first->InitializeAcquisition();
  _next->InitializeAcquisition();
  return 0;
}

int ZYLPrtModifyThickCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyThickCom::Cancel");
  // The base undoes what the command did (and, under the create command,
  // the creation) while the thickness is still known.
  if (_thickness) ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  // Comes after the base call, which still needs the feature. Clearing it drops _faces and the
  // panel's handle, and a second Cancel then skips the base because _thickness is null.
  SetThickness(ZYLISpecObject_var());
  EmptyISO();
  return 0;
}
