/*
 * Edits a fillet between two faces through a two-state chart. The fillet itself holds the two
 * faces, so each pick or preselected face is written to it first, then journaled and listed in the
 * panel. PropagateFillet afterwards derives the highlight, the preview and the OK button from what
 * the fillet holds. SetFillet has to run before BuildGraph, which otherwise builds a chart that
 * can only cancel. The flags _graphBuilt and _propagated are shared by BuildGraph and Activate, to
 * keep the first preview from being built too early or twice.
 */
#include "ZYLPrtModifyFaceFilletCommand.h"

#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLIFillet.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyFaceFilletCommand, ZYLPrtModifyDressupFeatureCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00004000;
}  // namespace

ZYLPrtModifyFaceFilletCommand::ZYLPrtModifyFaceFilletCommand(int iMode, const ZYLString* iArgument)
    : ZYLPrtModifyDressupFeatureCmd("ModifyFaceFillet", iMode, iArgument),
      _face1(ZYLPrtFaceAgent(true)),
      _face2(ZYLPrtFaceAgent(false)),
      _radius(ZYLPrtEventAgent("RadiusAgent", {"ZYLPrtRadNotification"})),
      _object(ZYLPrtEventAgent("ObjectAgent", {"ZYLPrtObjectNotification"})),
      _panel(new ZYLPrtCreateFaceFilletPanel("FaceFilletPanel", iArgument)),
      _relimitation(ZYLPrtEventAgent("RelimitationAgent", {})) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::ZYLPrtModifyFaceFilletCommand");
  // The relimitation agent is created with no event at all and is given its four here, in the
  // shape context. In other contexts it stays deaf and BuildGraph puts it in no state.
  if (GetContextKind() == 1)
    for (const char* event : {"ZYLPrtConnectRelimitationNotification", "ZYLPrtMinRelimitationNotification",
                              "ZYLPrtMaxRelimitationNotification", "ZYLPrtUVRelimitationNotification"})
      _relimitation->AcceptOnNotify(nullptr, event);
  _panel->SetFatherCommand(this);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
}

ZYLPrtModifyFaceFilletCommand::~ZYLPrtModifyFaceFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::~ZYLPrtModifyFaceFilletCommand");
  // The callback points at a method of this object, so it is removed before anything else is taken
  // down.
  _radiusCallback.RemoveAll(*this);
  // The panel's destruction is only requested here and may come after this object is gone, so its
  // link to the father command is cut first.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  // The agents have two different pointer types; the list is typed on their common base so that
  // one loop can release them.
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_face1, _face2, _radius, _object, _relimitation})
    agent->Release();
  _fillet = ZYLIFaceFillet_var();
}

const char* ZYLPrtModifyFaceFilletCommand::GetResourceFilename(int iLevel) const {
  // Level 0 is this class and each higher level is passed to the base less one: level 2 here is
  // level 1 there.
  if (iLevel <= 0) return "ZYLPrtModifyFaceFilletCommand";
  return ZYLPrtModifyDressupFeatureCmd::GetResourceFilename(iLevel - 1);
}

void ZYLPrtModifyFaceFilletCommand::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::SetFillet");
  // Going from a fillet to none ends the radius subscription. This is done while the old fillet is
  // still held, before the handle is replaced.
  if (!iFillet && _fillet) _radiusCallback.RemoveAll(*this);
  _fillet = ZYLIFaceFillet_var(iFillet.Get());
  _panel->SetFillet(iFillet);
}

void ZYLPrtModifyFaceFilletCommand::Subscribe() {
  ZYLICkeParm_var radius = ZYLPrtParmHandle(_fillet ? _fillet->GetRadiusParm() : nullptr);
  // A second call adds nothing while a callback is registered, so one change of the radius does
  // not rebuild the preview twice. Without a fillet or a radius parameter there is nothing to
  // listen to.
  if (!radius || !_radiusCallback.IsEmpty()) return;
  if (ZYLIParmEvents_var events{radius.Get()})
    _radiusCallback.Add(*this, radius.Get(), events->GetChangeValueEventName(),
                        ZYLMethod(&ZYLPrtModifyFaceFilletCommand::UpdateRadiusParm));
}

void ZYLPrtModifyFaceFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::BuildGraph");
  // The rest of the method uses the fillet without testing it again, so this case has to leave
  // here, even before the base builds its part.
  if (!_fillet) {
    AddTransition(GetInitialState(""), GetCancelState());
    return;
  }
  try {
    ZYLPrtModifyDressupFeatureCmd::BuildGraph();
    const bool shape = GetContextKind() == 1;
    ZYLDialogState* initial = GetInitialState("");
    // This state takes the face picks. The radius agent is listened to here but drives no
    // transition: the preview follows the radius through the parameter callback, UpdateRadiusParm.
    ZYLDialogState* object = AddPanelState("ObjectState");
    object->AddDialogAgent(_radius);
    object->AddDialogAgent(_face1);
    object->AddDialogAgent(_face2);
    if (shape) object->AddDialogAgent(_relimitation);
    // The chart rests here once both faces are set. It has no _face1 agent, so a click on the face
    // list (_object) has to lead back to "ObjectState" before a face can be picked again.
    ZYLDialogState* select = AddPanelState("SelectState");
    select->AddDialogAgent(_object);
    select->AddDialogAgent(_radius);
    select->AddDialogAgent(_face2);
    if (shape) select->AddDialogAgent(_relimitation);
    using C = ZYLPrtModifyFaceFilletCommand;
    AddTransition(initial, object, Condition(&C::CondByPass), Action(&C::ActReadCSO));
    AddTransition(select, object, IsOutputSetCondition(_object), Action(&C::ActSelectObject));
    if (shape) AddTransition(select, select, IsOutputSetCondition(_relimitation), Action(&C::ActBoundary));
    AddTransition(object, object, IsOutputSetCondition(_face1), Action(&C::ActRsur));
    if (shape) AddTransition(object, object, IsOutputSetCondition(_relimitation), Action(&C::ActBoundary));
    // No user pick is needed for this transition: PropagateFillet values _face2 itself as soon as
    // the fillet holds both faces.
    AddTransition(object, select, IsOutputSetCondition(_face2));

    _panel->Initialize();
    Subscribe();
    _panel->SetSelectFaceList();
    ActCreateDimensions(nullptr);
    ZYLISpecObject_var feature(_fillet.Get());
    // Each entry pairs a face with the action that drops it: its slot is emptied and one "Face"
    // row leaves the panel. If only the first of two faces is lost, the count is 1, the second
    // slot stays filled and the next new face goes to the first.
    const int lost = ZYLPrtRepairFaces(
        *this, feature,
        {{_fillet->GetFace1(),
          [this] {
            _fillet->SetFace1(ZYLISpecObject_var());
            _panel->DelElemObjectList("Face");
          }},
         {_fillet->GetFace2(), [this] {
            _fillet->SetFace2(ZYLISpecObject_var());
            _panel->DelElemObjectList("Face");
          }}});
    // Read again from the fillet, since the repair may just have emptied a slot.
    if (_fillet->GetFace1() && _fillet->GetFace2())
      _panel->ClearSelectFaceList();
    else
      _panel->SetSelectFaceList();
    if (shape) {
      // The faces are named on the fillet's input: the shape they lie on.
      _panel->SetReferenceElementList(ZYLPrtInputShapeOf(feature));
    }
    // Set before the message is raised, because the raise leaves through the catch below. After a
    // loss _propagated therefore stays false and the next Activate builds the preview; with no
    // loss it becomes true and that Activate skips it.
    _graphBuilt = true;
    if (lost > 0) ZYLPrtRaiseFilletInput(8, 0, lost);
    _propagated = true;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFaceFilletCommand::BuildGraph");
    DisplayError(e.Take());
  }
}

ZYLBoolean ZYLPrtModifyFaceFilletCommand::CondByPass(void*) { return 1; }

bool ZYLPrtModifyFaceFilletCommand::AddFace(ZYLIRSur* iFace) {
  // The slots are tested one by one, not counted: if the first was withdrawn while the second is
  // held, the new face goes to the first. Nothing is changed when the method returns false, which
  // also happens when no reference can be made for the face.
  const bool first = !_fillet->GetFace1();
  if (!first && _fillet->GetFace2()) return false;
  ZYLISpecObject_var reference = ZYLPrtReferenceOf(iFace, ZYLPrtInputShapeOf(ZYLISpecObject_var(_fillet.Get())));
  if (!reference) return false;
  if (first) {
    _fillet->SetFace1(reference);
    SetFace1(reference);
  } else {
    _fillet->SetFace2(reference);
    SetFace2(reference);
  }
  _panel->SetObjectList("Face");
  return true;
}

void ZYLPrtModifyFaceFilletCommand::ApplyBoundary() {
  // Callers need not test the context themselves. They must have a fillet, which is used below
  // without a test.
  if (GetContextKind() != 1) return;
  const int mode = _panel->GetCurrentBoundaryRelimitation();
  ZYLIFillet_var(_fillet.Get())->ModifyBoundariesRelimitation(mode);
  SetBoundary(mode);
}

ZYLBoolean ZYLPrtModifyFaceFilletCommand::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::ActReadCSO");
  try {
    ZYLSO* cso = GetCSO();
    const int size = cso ? cso->GetSize() : 0;
    if (size == 1) ZYLPrtUITraceEntry("CSO trouve: 1 element");
    if (size == 2) ZYLPrtUITraceEntry("CSO trouve: 2 elements");
    ZYLIShape_var contextual(_fillet.Get());
    // Only a selection of one or two elements is read; with three or more none is taken. Positions
    // start at 1.
    for (int i = 1; (size == 1 || size == 2) && i <= size; ++i) {
      auto* path = dynamic_cast<ZYLPathElement*>(cso->GetElement(i));
      if (!path) continue;
      ZYLPrtUITraceEntry(" CSO est un ZYLPathElement ");
      ZYLIRSur_var face = ZYLPrtPickedFace(path);
      // A preselected element that is no face, or is off the fillet's current tool, is passed over
      // silently, whereas ActRsur reports such a pick.
      if (!face || !contextual || !contextual->IsOnCurrentTool(path)) continue;
      // The result is not needed: when the fillet already holds both faces, the preselected ones
      // are simply not added.
      AddFace(face.Get());
    }
    // The selection is left as it is.
    ApplyBoundary();
    // Run even when nothing was preselected, as this gives a reopened fillet its first highlight
    // and preview.
    PropagateFillet();
    ActCreateDimensions(nullptr);
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyFaceFilletCommand::ActReadCSO");
    throw;
  }
  return 1;
}

ZYLBoolean ZYLPrtModifyFaceFilletCommand::ActRsur(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::ActRsur");
  EmptyISO();
  // The pick is read before the agent is reset for the next one.
  ZYLHandler<ZYLPathElement> path(_face1->GetValue());
  _face1->InitializeAcquisition();
  if (!path || !_fillet) return 1;
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    ZYLIRSur_var face = ZYLPrtPickedFace(path.Get());
    if (GetContextKind() == 1 && face) {
      ZYLPrtUITraceEntry("L'acquisition est une Face");
      // While the fillet has no input shape yet, the panel's reference list is filled from the
      // shape found under the pick.
      if (!ZYLPrtInputShapeOf(feature)) {
        ZYLIBRepAccess_var access(face.Get());
        if (ZYLISpecObject_var shape = GetShapeFromSelection(feature, access)) _panel->SetReferenceElementList(shape);
      }
    }
    ZYLIShape_var contextual(_fillet.Get());
    // The raise ends the action in the catch below, so the slots, the journal and the preview stay
    // as they were. Only the refused element leaves the highlight.
    if (!contextual || !contextual->IsOnCurrentTool(path.Get())) {
      if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
      ZYLPrtRaiseFilletInput(7);
    }
    if (!face) return 1;
    // Empty slots are skipped, so a position in this list is not a slot number. With the first
    // slot empty and the second held, the second face is at position 1.
    ZYLListVal<ZYLISpecObject_var> faces;
    if (ZYLISpecObject_var first = _fillet->GetFace1()) faces.Append(first);
    if (ZYLISpecObject_var second = _fillet->GetFace2()) faces.Append(second);
    const int from = LocatePath(path.Get(), &faces);
    ZYLPrtUITraceEntry(("iFrom: " + std::to_string(from)).c_str());
    // Position 1 means the first slot only if that slot is filled. Otherwise, as with a lone
    // second face, position 1 falls to the next branch and empties the second slot. A position
    // below 1 means the face is not held yet and is added.
    if (from == 1 && _fillet->GetFace1()) {
      _fillet->SetFace1(ZYLISpecObject_var());
      SetFace1(ZYLISpecObject_var());
      _panel->DelElemObjectList("Face");
    } else if (from >= 1) {
      _fillet->SetFace2(ZYLISpecObject_var());
      SetFace2(ZYLISpecObject_var());
      _panel->DelElemObjectList("Face");
    } else {
      AddFace(face.Get());
    }
    ApplyBoundary();
    PropagateFillet();
    ActCreateDimensions(nullptr);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFaceFilletCommand::ActRsur");
    DisplayError(e.Take());
  }
  return 1;
}

void ZYLPrtModifyFaceFilletCommand::PropagateFillet() {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::PropagateFillet");
  if (!_fillet) return;
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    ResetPreviewShape(feature);
    // The highlight is emptied and refilled from the two slots, so a withdrawn face or a stray
    // pick does not stay lit.
    if (ZYLHSO* hso = GetHSO()) hso->Empty();
    ZYLPrtHighlightFaces(*this, {_fillet->GetFace1(), _fillet->GetFace2()});
    // If the build throws, the lines below are skipped: the list, the OK button and the chart's
    // state stay as the last successful run left them.
    BuildPreviewShape(feature);
    if (_fillet->GetFace1() && _fillet->GetFace2()) {
      _panel->ClearSelectFaceList();
      _panel->SetOKSensitivity(ZYLDlgSensitive);
      // Values the agent without a pick, which makes the chart go from "ObjectState" to
      // "SelectState".
      _face2->SetValuation();
    } else {
      _panel->SetSelectFaceList();
      _panel->SetOKSensitivity(ZYLDlgInsensitive);
    }
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyFaceFilletCommand::PropagateFillet");
    throw;
  }
}

ZYLBoolean ZYLPrtModifyFaceFilletCommand::ActSelectObject(void*) {
  _object->InitializeAcquisition();
  // The value given by PropagateFillet has to be cleared as well, or the chart would have cause to
  // go straight back to "SelectState".
  _face2->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyFaceFilletCommand::ActBoundary(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::ActBoundary");
  _relimitation->InitializeAcquisition();
  if (!_fillet) return 1;
  ZYLPrtRunGuarded(
      [this] {
        // A new relimitation leaves the faces alone, so only the preview is rebuilt, not the
        // highlight or the OK state.
        ApplyBoundary();
        ZYLISpecObject_var feature(_fillet.Get());
        ResetPreviewShape(feature);
        BuildPreviewShape(feature);
      },
      this);
  return 1;
}

// Called by the radius parameter's change event, not by the chart. It also resets the radius
// agent, which no transition does.
void ZYLPrtModifyFaceFilletCommand::UpdateRadiusParm(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::UpdateRadiusParm");
  _radius->InitializeAcquisition();
  if (!_fillet) return;
  ZYLISpecObject_var feature(_fillet.Get());
  ResetPreviewShape(feature);
  BuildPreviewShape(feature);
}

ZYLBoolean ZYLPrtModifyFaceFilletCommand::ActCreateDimensions(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::ActCreateDimensions");
  ZYLPrtUITraceEntry("Visualisation de la cotation du Fillet");
  try {
    ZYLPrtRefreshDimensions(ZYLISpecObject_var(_fillet.Get()));
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyFaceFilletCommand::ActCreateDimensions ");
    throw;
  }
  return 1;
}

// After a withdrawal the callers pass an empty handle, so the emptied slot is journaled too.
void ZYLPrtModifyFaceFilletCommand::SetFace1(const ZYLISpecObject_var& iFace) {
  ZYLPrtUITraceEntry("Activation du Journaling : Ajout Face1");
  ZYLPrtJournalFace("put_FirstFace", ZYLMOFaceFilletName, ZYLISpecObject_var(_fillet.Get()), iFace);
}

void ZYLPrtModifyFaceFilletCommand::SetFace2(const ZYLISpecObject_var& iFace) {
  ZYLPrtUITraceEntry("Activation du Journaling : Ajout Face2");
  ZYLPrtJournalFace("put_SecondFace", ZYLMOFaceFilletName, ZYLISpecObject_var(_fillet.Get()), iFace);
}

void ZYLPrtModifyFaceFilletCommand::SetBoundary(int iMode) {
  ZYLPrtUITraceEntry("Activation du Journaling : Boundary");
  ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, ZYLISpecObject_var(_fillet.Get()),
                       ZYLPrtBoundaryCode(iMode));
}

ZYLBoolean ZYLPrtModifyFaceFilletCommand::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::OkAction");
  // The default is taken from the fillet's present radius, and only if the fillet offers the
  // interface that stores it.
  if (_fillet)
    if (ZYLIPrtFaceFillet_var defaults{_fillet.Get()}) defaults->SetDefaultRadius(_fillet->GetRadius());
  // The preview body leaves the part before the fillet is built for good.
  ResetPreviewShape(ZYLISpecObject_var(_fillet.Get()));
  return ZYLPrtModifyDressupFeatureCmd::OkAction(iData);
}

int ZYLPrtModifyFaceFilletCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::Activate");
  if (!_fillet) return 1;
  try {
    _radius->InitializeAcquisition();
    _relimitation->InitializeAcquisition();
    // The engine activates a command once before its chart is built: the
    // preview waits for the chart.
    if (_graphBuilt && !_propagated) PropagateFillet();
    // The flag serves for one activation. After a BuildGraph that lost no face, the first Activate
    // skips the preview and clears the flag, and the second one builds it.
    _propagated = false;
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFaceFilletCommand::Activate");
    e.Take()->Flush();
  }
  return 0;
}

int ZYLPrtModifyFaceFilletCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyFaceFilletCommand::Cancel");
  if (!_fillet) return 1;
  try {
    // The preview is removed first, while the fillet it belongs to is still held.
    ResetPreviewShape(ZYLISpecObject_var(_fillet.Get()));
    EmptyISO();
    // The base's undo and rebuild of an edited fillet need the fillet: it
    // is forgotten afterwards.
    ZYLPrtModifyDressupFeatureCmd::Cancel(iFromClient, iNotification);
    // This also ends the radius subscription. A second Cancel then finds no fillet and returns 1
    // at once.
    SetFillet(ZYLISpecObject_var());
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyFaceFilletCommand::Cancel");
    e.Take()->Flush();
  }
  return 0;
}
