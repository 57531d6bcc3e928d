/*
 * Runs the dialog that edits the three faces of a tritangent fillet, as a state chart set up in
 * BuildGraph. SetFillet must come first, because the chart, its actions and the preview work on
 * _fillet. A pick reaches an action through an agent; the action changes the fillet, its journal
 * and the panel lists, then PropagateFillet redraws highlight, colour and preview from what the
 * fillet now holds. PropagateFillet also raises _toRemoveState or _complete, which moves the chart
 * onward without a click. In shape kind, _boundary adds relimitation changes as a further input.
 */
#include "ZYLPrtModifyTriFilletCommand.h"

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLIFillet.h"
#include "ZYLIVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyTriFilletCommand, ZYLPrtModifyDressupFeatureCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x00004000;
constexpr int kRemoveColour[3] = {200, 100, 100};
}  // namespace

ZYLPrtModifyTriFilletCommand::ZYLPrtModifyTriFilletCommand(int iMode, const ZYLString* iArgument)
    : ZYLPrtModifyDressupFeatureCmd("ModifyTriFillet", iMode, iArgument),
      _face1(ZYLPrtFaceAgent(true)),
      _remove(ZYLPrtFaceAgent(true)),
      _toRemoveState(ZYLPrtFaceAgent(false)),
      _complete(ZYLPrtFaceAgent(false)),
      _object(ZYLPrtEventAgent("ObjectAgent", {"ZYLPrtObjectNotification"})),
      _selectElement(ZYLPrtEventAgent("SelectElementAgent", {"ZYLPrtSelectElementNotification"})),
      _panel(new ZYLPrtCreateTriFilletPanel("TriFilletPanel", iArgument)),
      _boundary(ZYLPrtEventAgent("BoundaryAgent", {})) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::ZYLPrtModifyTriFilletCommand");
  // In part kind the agent is given none of these events, and BuildGraph likewise leaves it out of
  // the states.
  if (GetContextKind() == 1)
    for (const char* event : {"ZYLPrtConnectRelimitationNotification", "ZYLPrtMinRelimitationNotification",
                              "ZYLPrtMaxRelimitationNotification", "ZYLPrtUVRelimitationNotification"})
      _boundary->AcceptOnNotify(nullptr, event);
  _panel->SetFatherCommand(this);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
}

ZYLPrtModifyTriFilletCommand::~ZYLPrtModifyTriFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::~ZYLPrtModifyTriFilletCommand");
  // The colour comes off while _coloured still holds the accesses it was set through.
  ResetColorizeRemove();
  // Destruction of the panel is delayed, so it can outlive this command; it is detached first so
  // that it does not keep a father that is gone.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_face1, _remove, _toRemoveState, _complete, _object,
                                                               _selectElement, _boundary})
    agent->Release();
  _fillet = ZYLITritangentFillet_var();
}

const char* ZYLPrtModifyTriFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyTriFilletCommand";
  return ZYLPrtModifyDressupFeatureCmd::GetResourceFilename(iLevel - 1);
}

// The command and the panel each get the fillet, so both have to be changed together here. A null
// fillet makes BuildGraph lead straight to the cancel state and Activate return 1.
void ZYLPrtModifyTriFilletCommand::SetFillet(ZYLISpecObject_var iFillet) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::SetFillet");
  _fillet = ZYLITritangentFillet_var(iFillet.Get());
  _panel->SetFillet(iFillet);
}

void ZYLPrtModifyTriFilletCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::BuildGraph");
  if (!_fillet) {
    AddTransition(GetInitialState(""), GetCancelState());
    return;
  }
  ZYLPrtModifyDressupFeatureCmd::BuildGraph();
  const bool shape = GetContextKind() == 1;
  ZYLDialogState* initial = GetInitialState("");
  ZYLDialogState* object = AddPanelState("ObjectState");
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_selectElement, _face1, _toRemoveState,
                                                                       _complete, _remove})
    object->AddDialogAgent(agent);
  ZYLDialogState* select = AddPanelState("SelectState");
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_object, _selectElement, _toRemoveState})
    select->AddDialogAgent(agent);
  ZYLDialogState* remove = AddPanelState("RemoveState");
  remove->AddDialogAgent(_selectElement);
  remove->AddDialogAgent(_remove);
  if (shape)
    for (ZYLDialogState* state : {object, select, remove}) state->AddDialogAgent(_boundary);
  using C = ZYLPrtModifyTriFilletCommand;
  AddTransition(initial, object, Condition(&C::CondByPass), Action(&C::ActReadCSO));
  AddTransition(object, object, IsOutputSetCondition(_face1), Action(&C::ActRsur));
  if (shape) AddTransition(object, object, IsOutputSetCondition(_boundary), Action(&C::ActBoundary));
  // These two transitions need no action: PropagateFillet has already updated the fillet's display
  // when it raises the agents they wait for.
  AddTransition(object, remove, IsOutputSetCondition(_toRemoveState));
  AddTransition(object, select, IsOutputSetCondition(_complete));
  AddTransition(object, remove, IsOutputSetCondition(_selectElement), Action(&C::ActRemoveObject));
  AddTransition(remove, select, IsOutputSetCondition(_remove), Action(&C::ActRemove));
  AddTransition(remove, object, IsOutputSetCondition(_object), Action(&C::ActSelectObject));
  if (shape) AddTransition(remove, remove, IsOutputSetCondition(_boundary), Action(&C::ActBoundary));
  AddTransition(select, object, IsOutputSetCondition(_object), Action(&C::ActSelectObject));
  AddTransition(select, remove, IsOutputSetCondition(_selectElement), Action(&C::ActRemoveObject));
  if (shape) AddTransition(select, select, IsOutputSetCondition(_boundary), Action(&C::ActBoundary));

  try {
    _panel->Initialize();
    ZYLISpecObject_var feature(_fillet.Get());
    // Each entry pairs a held face with the step that empties its slot and its panel entry. These
    // steps write no journal record, unlike a withdrawal in ActRsur.
    const int lost = ZYLPrtRepairFaces(
        *this, feature,
        {{_fillet->GetFace1(),
          [this] {
            _fillet->SetFace1(ZYLISpecObject_var());
            _panel->DelElemObjectList("Face");
          }},
         {_fillet->GetFace2(),
          [this] {
            _fillet->SetFace2(ZYLISpecObject_var());
            _panel->DelElemObjectList("Face");
          }},
         {_fillet->GetRemoveFace(), [this] {
            _fillet->SetRemoveFace(ZYLISpecObject_var());
            _panel->DeleteRemoveList();
          }}});
    // Marked after the repair, so that emptied slots count as missing: a fillet that lost only its
    // second face gets the face list marked again, with lost equal to 1.
    SelectionLook();
    // The faces are named on the fillet's input: the shape they lie on.
    if (shape) _panel->SetReferenceElementList(ZYLPrtInputShapeOf(feature));
    // Raised last, since the error leaves for the catch below and the panel has to be complete by
    // then.
    if (lost > 0) ZYLPrtRaiseFilletInput(8, 0, lost);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTriFilletCommand::BuildGraph");
    DisplayError(e.Take());
  }
}

// Marks the panel list that waits for the next pick, supports before the face to remove. With
// Face1 empty and a remove face held, the first test wins and the face list is marked; with all
// three held, neither list is.
void ZYLPrtModifyTriFilletCommand::SelectionLook() {
  if (!_fillet->GetFace1() || !_fillet->GetFace2()) {
    _panel->SetSelectFaceList();
  } else if (!_fillet->GetRemoveFace()) {
    _panel->ClearSelectFaceList();
    _panel->SetSelectRemoveFaceList();
  } else {
    _panel->ClearSelectFaceList();
    _panel->ClearSelectRemoveFaceList();
  }
}

// Constantly true, so the chart leaves the initial state at once and ActReadCSO runs on the way
// into "ObjectState".
ZYLBoolean ZYLPrtModifyTriFilletCommand::CondByPass(void*) { return 1; }

// The reference is made against the fillet's input shape, not the fillet's own result, so it names
// a face that exists before the fillet is applied.
ZYLISpecObject_var ZYLPrtModifyTriFilletCommand::FaceOf(ZYLIRSur* iFace) {
  return ZYLPrtReferenceOf(iFace, ZYLPrtInputShapeOf(ZYLISpecObject_var(_fillet.Get())));
}

// Fills Face1 if it is empty, otherwise Face2. After Face1 is withdrawn while Face2 stays, the
// next face therefore goes into slot 1 again. Returns false with the fillet unchanged when both
// slots are taken or no reference can be made.
bool ZYLPrtModifyTriFilletCommand::AddSupport(ZYLIRSur* iFace) {
  const bool first = !_fillet->GetFace1();
  if (!first && _fillet->GetFace2()) return false;
  ZYLISpecObject_var reference = FaceOf(iFace);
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

// Copies the panel's relimitation to the fillet and journals it, in shape kind only. ActReadCSO,
// ActRsur and ActBoundary call it before the preview is rebuilt, so that the preview is built with
// the current mode.
void ZYLPrtModifyTriFilletCommand::ApplyBoundary() {
  if (GetContextKind() != 1) return;
  const int mode = _panel->GetCurrentBoundaryRelimitation();
  ZYLIFillet_var(_fillet.Get())->ModifyBoundariesRelimitation(mode);
  SetBoundary(mode);
}

// Turns the existing selection into faces by position, not by how many were accepted: if element 1
// is refused, element 2 still goes to Face2 and Face1 keeps what it had. Errors are passed on to
// the caller, whereas the pick actions display theirs.
ZYLBoolean ZYLPrtModifyTriFilletCommand::ActReadCSO(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::ActReadCSO");
  try {
    ZYLSO* cso = GetCSO();
    const int size = cso ? cso->GetSize() : 0;
    ZYLIShape_var contextual(_fillet.Get());
    // The size test sits in the loop condition, so with 4 elements the body is not entered at all,
    // instead of the first 3 being read. A null selection counts as size 0.
    for (int i = 1; size <= 3 && i <= size; ++i) {
      auto* path = dynamic_cast<ZYLPathElement*>(cso->GetElement(i));
      ZYLIRSur_var face = ZYLPrtPickedFace(path);
      if (!face || !contextual || !contextual->IsOnCurrentTool(path)) continue;
      if (i == 3) {
        // Taken by ActRemove once "RemoveState" is reached.
        _remove->SetValue(path);
        _remove->SetValuation();
        continue;
      }
      ZYLISpecObject_var reference = FaceOf(face.Get());
      if (!reference) continue;
      if (i == 1) {
        _fillet->SetFace1(reference);
        SetFace1(reference);
      } else {
        _fillet->SetFace2(reference);
        SetFace2(reference);
      }
      _panel->SetObjectList("Face");
    }
    // The selection is left as it is.
    ApplyBoundary();
    // With three good faces, both supports are set but the fillet has no remove face yet, so this
    // call raises _toRemoveState. The chart then enters "RemoveState", where _remove already has
    // its value.
    PropagateFillet();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyTriFilletCommand::ActReadCSO");
    throw;
  }
  return 1;
}

// Looks the picked face up among the held supports: found means withdraw, not found means
// AddSupport. The result of AddSupport is not needed, because PropagateFillet rebuilds the
// highlight from the held faces, which also drops an ignored third face.
ZYLBoolean ZYLPrtModifyTriFilletCommand::ActRsur(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::ActRsur");
  EmptyISO();
  // The path is read into a handle before the agent is reset; the reset lets the same transition
  // wait for a new pick.
  ZYLHandler<ZYLPathElement> path(_face1->GetValue());
  _face1->InitializeAcquisition();
  if (!path || !_fillet) return 1;
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    if (ZYLIRSur_var face = ZYLPrtPickedFace(path.Get())) {
      // A fillet in shape kind may have no input shape yet; the shape is then worked out from the
      // picked face.
      if (GetContextKind() == 1 && !ZYLPrtInputShapeOf(feature)) {
        ZYLIBRepAccess_var access(face.Get());
        if (ZYLISpecObject_var shape = GetShapeFromSelection(feature, access)) _panel->SetReferenceElementList(shape);
      }
      ZYLIShape_var contextual(_fillet.Get());
      if (!contextual || !contextual->IsOnCurrentTool(path.Get())) {
        // The refused face has to leave the highlight here, since the error skips PropagateFillet,
        // which would otherwise rebuild that set.
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(7);
      }
      ZYLListVal<ZYLISpecObject_var> faces;
      if (ZYLISpecObject_var first = _fillet->GetFace1()) faces.Append(first);
      if (ZYLISpecObject_var second = _fillet->GetFace2()) faces.Append(second);
      // The list holds only filled slots, so an index is not a slot number. With Face1 empty and
      // Face2 held, a pick on Face2 gives 1; the extra test on Face1 sends that case to the second
      // branch, which clears Face2.
      const int from = LocatePath(path.Get(), &faces);
      if (from == 1 && _fillet->GetFace1()) {
        _fillet->SetFace1(ZYLISpecObject_var());
        SetFace1(ZYLISpecObject_var());
        _panel->DelElemObjectList("Face");
      } else if (from >= 1) {
        _fillet->SetFace2(ZYLISpecObject_var());
        SetFace2(ZYLISpecObject_var());
        _panel->DelElemObjectList("Face");
      } else {
        AddSupport(face.Get());
      }
    }
    ApplyBoundary();
    PropagateFillet();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTriFilletCommand::ActRsur");
    DisplayError(e.Take());
  }
  return 1;
}

// Replaces the face to remove; there is no toggle, so picking the held face again just sets it
// again. If no reference can be made, the former face stays and PropagateFillet colours it once
// more.
ZYLBoolean ZYLPrtModifyTriFilletCommand::ActRemove(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::ActRemove");
  EmptyISO();
  ZYLHandler<ZYLPathElement> path(_remove->GetValue());
  _remove->InitializeAcquisition();
  if (!_fillet) return 1;
  try {
    if (ZYLIRSur_var face = ZYLPrtPickedFace(path.Get())) {
      ZYLIShape_var contextual(_fillet.Get());
      if (!contextual || !contextual->IsOnCurrentTool(path.Get())) {
        if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(path.Get());
        ZYLPrtRaiseFilletInput(7);
      }
      ResetColorizeRemove();
      if (ZYLISpecObject_var reference = FaceOf(face.Get())) {
        _fillet->SetRemoveFace(reference);
        SetRemoveFace(reference);
        // Emptied before it is filled, so a replacement does not leave the former face in the
        // list.
        _panel->DeleteRemoveList();
        _panel->SetRemoveList("RemoveFace");
      }
    }
    PropagateFillet();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTriFilletCommand::ActRemove");
    DisplayError(e.Take());
  }
  return 1;
}

// No face changes here, so only the preview is rebuilt; highlight, colour and the OK button stay
// as they are.
ZYLBoolean ZYLPrtModifyTriFilletCommand::ActBoundary(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::ActBoundary");
  _boundary->InitializeAcquisition();
  if (!_fillet) return 1;
  ZYLPrtRunGuarded(
      [this] {
        ApplyBoundary();
        ZYLISpecObject_var feature(_fillet.Get());
        ResetPreviewShape(feature);
        BuildPreviewShape(feature);
      },
      this);
  return 1;
}

// Besides the click itself, the two agents raised by PropagateFillet are cleared. If _complete
// stayed valued, its transition would take the chart out of "ObjectState" again before a support
// could be picked.
ZYLBoolean ZYLPrtModifyTriFilletCommand::ActSelectObject(void*) {
  _object->InitializeAcquisition();
  _toRemoveState->InitializeAcquisition();
  _complete->InitializeAcquisition();
  return 1;
}

// Clears the click so that it counts for one move into "RemoveState"; the face picked there comes
// through _remove.
ZYLBoolean ZYLPrtModifyTriFilletCommand::ActRemoveObject(void*) {
  _selectElement->InitializeAcquisition();
  return 1;
}

// Derives the whole display from the fillet's three slots, so the calling actions only have to
// change the fillet. The old preview, highlight and colour are taken away before new ones are
// made. An error is rethrown for the calling action to deal with.
void ZYLPrtModifyTriFilletCommand::PropagateFillet() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::PropagateFillet");
  if (!_fillet) return;
  try {
    ZYLISpecObject_var feature(_fillet.Get());
    ResetPreviewShape(feature);
    if (ZYLHSO* hso = GetHSO()) hso->Empty();
    ResetColorizeRemove();
    ZYLPrtHighlightFaces(*this, {_fillet->GetFace1(), _fillet->GetFace2()});
    if (_fillet->GetRemoveFace()) ColorizeRemove();
    BuildPreviewShape(feature);
    // All three faces held: OK becomes sensitive and _complete is raised. Both supports but no
    // remove face: _toRemoveState is raised. A support missing: neither is raised and OK is
    // insensitive, even if a remove face is held, so the chart waits for another support.
    const bool supports = _fillet->GetFace1() && _fillet->GetFace2();
    if (supports && _fillet->GetRemoveFace()) {
      _panel->SetOKSensitivity(ZYLDlgSensitive);
      _complete->SetValuation();
    } else {
      _panel->SetOKSensitivity(ZYLDlgInsensitive);
    }
    if (supports && !_fillet->GetRemoveFace()) _toRemoveState->SetValuation();
    SelectionLook();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtModifyTriFilletCommand::PropagateFillet");
    throw;
  }
}

// Works cell by cell on the geometry behind the remove face. The reset at the start keeps a
// repeated call from piling up accesses, and without a fillet, a remove face or cells nothing is
// coloured.
void ZYLPrtModifyTriFilletCommand::ColorizeRemove() {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::ColorizeRemove");
  ResetColorizeRemove();
  ZYLIMfBRep_var brep(_fillet ? _fillet->GetRemoveFace().Get() : nullptr);
  std::vector<ZYLCell*> cells;
  if (!brep || FAILED(brep->GetCells(cells))) return;
  for (ZYLCell* cell : cells) {
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{cell}, ZYLISpecObject_var());
    // The handle takes its own reference and the Release gives up the one from new, so the access
    // lives only as long as a handle holds it.
    ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    if (ZYLIFaceForceColor_var colour{held.Get()}) {
      colour->SetColor(kRemoveColour[0], kRemoveColour[1], kRemoveColour[2]);
      // Kept because the colour is reset through the same access object; an access that offers no
      // colour interface is dropped at the end of the pass.
      _coloured.push_back(held);
    }
  }
}

void ZYLPrtModifyTriFilletCommand::ResetColorizeRemove() {
  for (const ZYLBaseUnknown_var& access : _coloured)
    if (ZYLIFaceForceColor_var colour{access.Get()}) colour->ResetColor();
  _coloured.clear();
}

// A null face records the withdrawal of the support, which is how ActRsur uses it.
void ZYLPrtModifyTriFilletCommand::SetFace1(const ZYLISpecObject_var& iFace) {
  ZYLPrtJournalFace("put_FirstFace", ZYLMOTritangentFilletName, ZYLISpecObject_var(_fillet.Get()), iFace);
}

void ZYLPrtModifyTriFilletCommand::SetFace2(const ZYLISpecObject_var& iFace) {
  ZYLPrtJournalFace("put_SecondFace", ZYLMOTritangentFilletName, ZYLISpecObject_var(_fillet.Get()), iFace);
}

void ZYLPrtModifyTriFilletCommand::SetRemoveFace(const ZYLISpecObject_var& iFace) {
  ZYLPrtJournalFace("put_FaceToRemove", ZYLMOTritangentFilletName, ZYLISpecObject_var(_fillet.Get()), iFace);
}

// The panel's mode is turned into the scripting code by ZYLPrtBoundaryCode before it is recorded,
// while the fillet itself receives the mode unchanged in ApplyBoundary.
void ZYLPrtModifyTriFilletCommand::SetBoundary(int iMode) {
  ZYLPrtJournalInteger("put_FilletBoundaryRelimitation", ZYLMOFilletName, ZYLISpecObject_var(_fillet.Get()),
                       ZYLPrtBoundaryCode(iMode));
}

// Takes the colour off along with the preview, then leaves the actual validation to the base
// class, whose result is returned.
ZYLBoolean ZYLPrtModifyTriFilletCommand::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::OkAction");
  ResetColorizeRemove();
  ResetPreviewShape(ZYLISpecObject_var(_fillet.Get()));
  return ZYLPrtModifyDressupFeatureCmd::OkAction(iData);
}

// The base class is not called; the result only tells whether a fillet was set, 0 for yes and 1
// for no.
int ZYLPrtModifyTriFilletCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::Activate");
  return _fillet ? 0 : 1;
}

// Without a fillet there is nothing to undo and 1 is returned before the base class is reached.
// Otherwise the display is restored first, then the base cancels. An error is flushed instead of
// shown, and the result is still 0.
int ZYLPrtModifyTriFilletCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTriFilletCommand::Cancel");
  if (!_fillet) return 1;
  try {
    ResetColorizeRemove();
    ResetPreviewShape(ZYLISpecObject_var(_fillet.Get()));
    EmptyISO();
    ZYLPrtModifyDressupFeatureCmd::Cancel(iFromClient, iNotification);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyTriFilletCommand::Cancel");
    e.Take()->Flush();
  }
  return 0;
}
