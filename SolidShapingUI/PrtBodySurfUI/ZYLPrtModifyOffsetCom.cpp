/*
 * Edits one thick surface from a panel state that loops on itself. An agent's output runs an
 * action that writes an offset, side or surface change to the feature or reads one from it, then
 * refreshes the dimension and the preview. The flag _inputValid ties the actions together: while
 * the offsets are refused, a new side or surface is still stored but no preview is built.
 * BuildGraph ends with Initialize, which draws the first preview, so the first Activate skips its
 * own. Cancel also runs after an OK and ends by letting go of the feature and its parameter
 * subscriptions.
 */
#include "ZYLPrtModifyOffsetCom.h"

#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIRevol.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtSurfaceCommandServices.h"
#include "ZYLPrtUITrace.h"
#include "ZYLTrace.h"

#include <cmath>

ZYLImplementClassNoCreate(ZYLPrtModifyOffsetCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800844;
constexpr int kShownAgent = 1;
constexpr int kHiddenAgent = 0;
}  // namespace

// A null agent or an agent without a path counts as not refused. The wireframe test works on the
// path alone; the planar-face test needs an element that is a spec object, so an element of
// another kind passes.
int ZYLPrtOffsetSkinRefused(ZYLPathElementAgent* iAgent) {
  ZYLPathElement* path = iAgent ? iAgent->GetValue() : nullptr;
  if (!path) return 0;
  if (ZYLPrtSurfHoldsWireframePlane(path)) return 1;
  ZYLBaseUnknown* element = iAgent->GetElementValue();
  return element && ZYLISpecObject_var(element) && ZYLPrtSurfIsSinglePlanarFace(element) ? 1 : 0;
}

// The caller gives up its reference to iError: it goes to the command's DisplayError or, without a
// command, is released here. Either pointer may be null and the other half still runs.
void ZYLPrtRefusePick(ZYLPrtModifyCmd* iCommand, ZYLPathElementAgent* iAgent, ZYLError* iError) {
  if (iAgent) {
    iAgent->RemoveFromHSO();
    iAgent->InitializeAcquisition();
  }
  if (iCommand)
    iCommand->DisplayError(iError);
  else if (iError)
    iError->Release();
}

// --- the arrows ---------------------------------------------------------------------

ZYLPrtOffsetMultiAxis::ZYLPrtOffsetMultiAxis() = default;
ZYLPrtOffsetMultiAxis::~ZYLPrtOffsetMultiAxis() = default;

void ZYLPrtOffsetMultiAxis::Initialize() { ZYLPrtUITraceEntry("ZYLPrtOffsetMultiAxis::Initialize"); }

void ZYLPrtOffsetMultiAxis::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtOffsetMultiAxis::ActivateMan");
  // The arrows are not turned here. The notification leads to ReverseDirection, which calls
  // SetOpposite; turning them here too would flip them twice and leave them against the feature's
  // side.
  OnModify();
  Send(new ZYLPrtAxisRevNotification);
}

void ZYLPrtOffsetMultiAxis::SetConfiguration(ZYLISpecObject_var iSurface) {
  ZYLPrtUITraceEntry("ZYLPrtOffsetMultiAxis::SetConfiguration");
  if (!iSurface || !ZYLPrtSurfBodyOf(iSurface)) return;
  // The base places the arrows first and the stored side is applied on top. With a side other than
  // 0, a direction (0, 0, 1) becomes (0, 0, -1). This reads _offset, so SetOffset has to come
  // before it; without an offset the base's directions stay.
  ZYLPrtMultiAxisAgent::SetConfiguration(iSurface);
  ZYLIOffset_var offset(_offset.Get());
  if (offset && offset->GetIsensOffset() != 0) ReverseListDirection();
}

void ZYLPrtOffsetMultiAxis::SetOpposite() {
  ReverseListDirection();
  OnModify();
}

// Negates the vectors in place and does not signal the change; SetOpposite adds OnModify for that.
// Two calls cancel out.
void ZYLPrtOffsetMultiAxis::ReverseListDirection() {
  for (ZYLMathVector& direction : Directions()) direction = direction * -1.0;
}

// --- the command --------------------------------------------------------------------

ZYLPrtModifyOffsetCom::ZYLPrtModifyOffsetCom(int iMode, ZYLISpecObject_var iFeature)
    : ZYLPrtModifyCmd("ModifyOffset", iMode),
      _feature(iFeature),
      _panel(new ZYLPrtOffsetPanel("OffsetPanel")),
      _firstOffset(new ZYLDialogAgent("FirstOffsetAgent")),
      _secondOffset(new ZYLDialogAgent("SecondOffsetAgent")),
      _reverse(new ZYLDialogAgent("ReverseAgent")),
      _mode(iMode),
      _skin(new ZYLFeatureImportAgent("_Skin", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _rsur(new ZYLFeatureImportAgent("_Rsur", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _manipulator(new ZYLPrtOffsetMultiAxis) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::ZYLPrtModifyOffsetCom");
  // The panel and the manipulator now point back to the command. The destructor clears these links
  // before it gives the two up.
  _panel->SetFatherCommand(this);
  _manipulator->SetFather(this);
  _manipulator->SetModifyCommand(this);
  SetRepeatMode(0);
  _skin->AddElementType("ZYLIMfBiDimResult");
  _skin->SetBehavior(kPickBehavior);
  _rsur->AddElementType("ZYLIRSur");
  _rsur->SetBehavior(kPickBehavior);
  // Without a feature the offset agents listen to nothing, as BuildGraph then goes straight to the
  // cancel state.
  if (iFeature) {
    SetOffset(iFeature);
    _firstOffset->SetRepeatMode(1);
    _firstOffset->AcceptOnNotify(_panel, "ZYLPrtLength1Notification");
    _secondOffset->SetRepeatMode(1);
    _secondOffset->AcceptOnNotify(_panel, "ZYLPrtLength2Notification");
  }
  _reverse->SetRepeatMode(1);
  // No sender is named, so the panel's button and an arrow's click both arrive through this one
  // agent.
  _reverse->AcceptOnNotify(nullptr, "ZYLPrtAxisRevNotification");
}

ZYLPrtModifyOffsetCom::~ZYLPrtModifyOffsetCom() {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::~ZYLPrtModifyOffsetCom");
  // The subscriptions go first, so that no parameter change calls UpdateOffsetCB on a command
  // whose panel and manipulator are already gone.
  _subscriptions.RemoveAll(*this);
  DropPath(_previewPath);
  DropPath(_surfacePath);
  for (ZYLDialogAgent* agent : {_firstOffset, _secondOffset, _reverse}) agent->RequestDelayedDestruction();
  _firstOffset = _secondOffset = _reverse = nullptr;
  _skin->Release();
  _rsur->Release();
  _skin = _rsur = nullptr;
  // The father link is cut before the release: another holder could keep the manipulator alive
  // longer than the command.
  _manipulator->SetFather(nullptr);
  _manipulator->Release();
  _manipulator = nullptr;
  // The panel's destruction is delayed, so it can outlive this destructor and must not keep a
  // pointer to the command.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
}

const char* ZYLPrtModifyOffsetCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyOffsetCom";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  // The first two levels are named here and the count restarts above them: level 3 asks for level
  // 1 from ZYLPrtPanelStateCmd.
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

void ZYLPrtModifyOffsetCom::SetOffset(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::SetOffset");
  // Must run before _feature is overwritten: ManageModelCB returns at once when there is no
  // feature, and the old subscriptions would then stay.
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
  _panel->SetOffset(ZYLIOffset_var(_feature.Get()));
  _manipulator->SetOffset(_feature);
}

void ZYLPrtModifyOffsetCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::BuildGraph");
  if (!_feature) {
    AddTransition(GetInitialState("NulState"), GetCancelState());
    return;
  }
  ZYLDialogState* nul = GetInitialPanelState("NulState");
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_firstOffset, _secondOffset, _skin, _rsur, _reverse})
    nul->AddDialogAgent(agent);
  using C = ZYLPrtModifyOffsetCom;
  AddTransition(nul, nul, IsOutputSetCondition(_firstOffset), Action(&C::UpdateOffset));
  AddTransition(nul, nul, IsOutputSetCondition(_secondOffset), Action(&C::UpdateOffset));
  AddTransition(nul, nul, IsOutputSetCondition(_reverse), Action(&C::ReverseDirection));
  AddTransition(nul, nul, IsOutputSetCondition(_skin), Action(&C::ActDecSkin));
  AddTransition(nul, nul, IsOutputSetCondition(_rsur), Action(&C::ActDecRsur));
  // Editing: a surface that no longer resolves in the part is taken out.
  ZYLIOffset_var offset(_feature.Get());
  // Done in editing mode only. The surface must also be a ZYLIMfBRep; one of another kind is left
  // in the feature without this test.
  if (_mode == 0 && offset) {
    ZYLISpecObject_var surface = offset->GetSurfaceOffset();
    if (surface && ZYLIMfBRep_var(surface.Get()) && !ZYLPrtSurfResolves(surface)) {
      DisplayBRepInISO(surface);
      offset->SwapSurface(ZYLISpecObject_var());
      DisplayError(new ZYLPrtThicknessInputError(0x20001, "PrtThicknessInp1", ZYLPrtErrorCatalog));
    }
  }
  // Runs last, so that the highlight and the arrows are set from the surface the feature holds
  // after the check above.
  Initialize();
}

void ZYLPrtModifyOffsetCom::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::Initialize");
  _panel->Initialize();
  _panel->SetVisibility(ZYLDlgShow);
  _manipulator->Initialize();
  if (ZYLIOffset_var offset{_feature.Get()}) {
    if (ZYLISpecObject_var surface = offset->GetSurfaceOffset()) {
      DropPath(_surfacePath);
      // The handle adopts the reference AddInHSO returns, so dropping the handle releases it.
      if (ZYLPathElement* path = AddInHSO(surface.Get())) _surfacePath = ZYLHandler<ZYLPathElement>(path, ZYLAdopt);
      _manipulator->SetConfiguration(surface);
    }
    _manipulator->SetVisibility(kShownAgent);
  }
  UpdateDim();
  // ActPrevisu empties the highlighted set and clears both path handles, so the surface path added
  // above gives way to the result's body.
  ActPrevisu();
  // Subscribing comes after the first dimension update and preview, so parameter events raised by
  // those do not call UpdateOffset while the command is still opening.
  ManageModelCB(1);
  _firstActivation = 1;
}

int ZYLPrtModifyOffsetCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::Activate");
  if (!_feature) return 1;
  // Initialize has already built the preview and set the flag to 1. The first activation skips the
  // build and clears the flag; a later one, on return to the command, builds it again.
  if (!_firstActivation) ActPrevisu();
  _firstActivation = 0;
  for (ZYLDialogAgent* agent : std::initializer_list<ZYLDialogAgent*>{_firstOffset, _secondOffset, _skin, _rsur, _reverse})
    agent->InitializeAcquisition();
  return 0;
}

int ZYLPrtModifyOffsetCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::Cancel");
  // Comes before the feature test, so the set is emptied even when there is no feature.
  EmptyISO();
  if (!_feature) return 1;
  _panel->SetVisibility(ZYLDlgHide);
  _manipulator->SetVisibility(kHiddenAgent);
  // The engine calls Cancel at every end: an OK end keeps the shape built.
  if (GetEndType() == ZYLStateEndCancel)
    if (ZYLIPrtManageFeatBuild_var build{_feature.Get()}) build->ShapeIsNotUpToDate();
  DropPath(_previewPath);
  DropPath(_surfacePath);
  // The base undoes (and, editing, rebuilds) the feature it is given.
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  // Comes after the base's Cancel, which still needs the feature. It also ends the subscriptions,
  // and a second Cancel then finds no feature and returns 1.
  SetOffset(ZYLISpecObject_var());
  return 0;
}

ZYLBoolean ZYLPrtModifyOffsetCom::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtModifyTOffsetCom::OkAction");
  // The update lets the preview's body go: its highlight leaves first.
  DropPath(_previewPath);
  // The offsets are remembered once the update took them.
  const ZYLBoolean done = ZYLPrtModifyCmd::OkAction(iData);
  // When the update fails, the part's remembered offsets keep their former values.
  if (done) ActOK();
  return done;
}

void ZYLPrtModifyOffsetCom::ActOK() {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::ActOK");
  ZYLIOffset_var offset(_feature.Get());
  if (!offset) return;
  offset->SetDefaultValue(strTopOffset, offset->GetTopOffset());
  offset->SetDefaultValue(strBotOffset, offset->GetBotOffset());
}

// Returns 0 only when there is no feature, and otherwise 1, even if nothing could be subscribed.
int ZYLPrtModifyOffsetCom::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    ZYLPrtUITraceEntry("Remove ManageModelCB");
    return 1;
  }
  // A second call with iOn set adds nothing, so one parameter change does not call UpdateOffsetCB
  // twice.
  if (!_subscriptions.IsEmpty()) return 1;
  ZYLIOffset_var offset(_feature.Get());
  if (!offset) return 1;
  for (const ZYLICkeParm_var& parm : {offset->GetTopOffsetParm(), offset->GetBotOffsetParm()})
    if (ZYLIParmEvents_var events{parm.Get()})
      _subscriptions.Add(*this, parm.Get(), events->GetChangeValueEventName(),
                         ZYLMethod(&ZYLPrtModifyOffsetCom::UpdateOffsetCB));
  ZYLPrtUITraceEntry("Pose ManageModelCB");
  return 1;
}

// A parameter changed outside the panel takes the same path as a panel entry, validity test
// included.
void ZYLPrtModifyOffsetCom::UpdateOffsetCB(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  UpdateOffset(nullptr);
}

ZYLBoolean ZYLPrtModifyOffsetCom::UpdateOffset(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::UpdateOffset");
  if (TestInputValidity()) {
    ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::TestInput OK");
    _panel->SetOKSensitivity(ZYLDlgSensitive);
    _panel->SetApplySensitivity(ZYLDlgSensitive);
    // ReverseDirection and ActSurface read this flag before they build a preview. When the test
    // fails, ActPrevisu is not called and the last valid preview stays in view.
    _inputValid = 1;
    UpdateDim();
    ActPrevisu();
  } else {
    ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::TestInput KO");
    _panel->SetOKSensitivity(ZYLDlgInsensitive);
    _panel->SetApplySensitivity(ZYLDlgInsensitive);
    _inputValid = 0;
  }
  return 1;
}

// Not a plain query: a refused sum also shows the error. Without the offset interface it returns 0
// and shows nothing.
int ZYLPrtModifyOffsetCom::TestInputValidity() {
  ZYLIOffset_var offset(_feature.Get());
  if (!offset) return 0;
  ZYLBaseUnknown_var container = _feature->GetFeatContainer();
  ZYLIPrtContainer_var parts(container.Get());
  ZYLGeoFactory* factory = parts ? parts->GetGeometricContainer() : nullptr;
  // Without a factory the tolerance is 0, and only a sum of exactly 0 is refused.
  const double tolerance = factory ? factory->GetResolution() : 0.0;
  if (ZYLTrace* trace = GetPrtUITrace()) trace->TraPrint(1, "Recuperation TolModel OK : Tol = %g\n", tolerance);
  // The offsets are signed and their sum is what counts. Top 5 and bottom -3 give 2 and pass; top
  // 5 and bottom -5 give 0 and are refused; -2 and -1 pass through the absolute value.
  if (std::abs(offset->GetTopOffset() + offset->GetBotOffset()) > tolerance) return 1;
  DisplayError(new ZYLPrtShellInputError(0x20002, "PrtShellInp2", ZYLPrtErrorCatalog));
  return 0;
}

ZYLBoolean ZYLPrtModifyOffsetCom::ReverseDirection(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::ReverseDirection");
  if (ZYLIOffset_var offset{_feature.Get()}) {
    offset->ReverseOffdir();
    ZYLPrtUITraceEntry("Journaling : Modif Direction");
    ZYLPrtSurfJournalPlain("swap_OffsetSide", ZYLMOThickSurfaceName, _feature);
    // Keeps the arrows in step with the side just reversed in the feature, with no need to place
    // them again from the surface.
    _manipulator->SetOpposite();
    // The side is already changed and journaled at this point. With refused offsets only the
    // dimension and the preview wait for a valid entry.
    if (_inputValid) {
      UpdateDim();
      ActPrevisu();
    }
  }
  _reverse->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyOffsetCom::ActDecSkin(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::ActDecSkin");
  // Clears what an earlier step displayed there, such as the unresolved surface shown by
  // BuildGraph.
  EmptyISO();
  if (ZYLPrtOffsetSkinRefused(_skin))
    ZYLPrtRefusePick(this, _skin, new ZYLPrtOffsetInputError(0x20001, "PrtOffsetInp1", ZYLPrtErrorCatalog));
  else
    ActSurface(_skin);
  return 1;
}

ZYLBoolean ZYLPrtModifyOffsetCom::ActDecRsur(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::ActDecRsur");
  EmptyISO();
  ZYLPathElement* path = _rsur->GetValue();
  // The context test comes first: a face picked in context is taken without comparing bodies.
  // Outside a context, the face's body must be the current one.
  if (path && _rsur->ElementInContext(path)) {
    ZYLPrtUITraceEntry("On a selectionne une Rsur en contexte d assemblage");
    ActSurface(_rsur);
  } else if (ZYLPrtSurfSame(ZYLPrtSurfToolOf(path).Get(), ZYLPrtSurfCurrentBody(ZYLPrtSurfPart()).Get())) {
    ActSurface(_rsur);
  } else {
    ZYLPrtRefusePick(this, _rsur, new ZYLPrtFilletInputError(0x20007, "PrtFilletInp7", ZYLPrtErrorCatalog));
  }
  return 1;
}

ZYLBoolean ZYLPrtModifyOffsetCom::ActSurface(ZYLFeatureImportAgent* iAgent) {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::ActSurface");
  ZYLIOffset_var offset(_feature.Get());
  ZYLPathElement* path = iAgent->GetValue();
  if (!offset || !path) return 1;
  // 1. The pick in the highlighted set.
  EmptySO();
  // The reference is not kept, unlike in Initialize: the preview that follows empties the set
  // anyway.
  if (ZYLPathElement* shown = AddInHSO(path)) shown->Release();
  // 2. The new surface: a reference surface stands for the element of its
  // context, else for its import.
  ZYLBaseUnknown* value = iAgent->GetElementValue();
  // Three cases follow. A reference surface in context gives way to its context element; a value
  // that is already a spec object is used as it is; a bare face is imported.
  ZYLISpecObject_var surface(value);
  if (ZYLIRSur_var(value)) {
    if (iAgent->ElementInContext(path)) {
      surface = ZYLPrtSurfContextElement(path);
    } else if (!surface) {
      ZYLPrtUITraceEntry("Creation d'un import");
      // The import needs the feature's input shape. Without one, surface stays empty and the
      // feature is given an empty surface.
      if (ZYLPrtInputShapeOf(_feature)) surface = ZYLPrtSurfImportFace(value);
    }
  }
  // 3. and 4. The feature's surface, journaled.
  offset->SwapSurface(surface);
  ZYLPrtUITraceEntry("Journaling : Modif Surface");
  ZYLPrtJournalReference("put_Surface", ZYLMOThickSurfaceName, _feature, surface);
  // 5. The arrows on the new surface.
  _skin->InitializeAcquisition();
  _rsur->InitializeAcquisition();
  _manipulator->SetVisibility(kHiddenAgent);
  if (surface) _manipulator->SetConfiguration(surface);
  _manipulator->SetVisibility(kShownAgent);
  // 6. The preview and the panel.
  if (_inputValid) {
    UpdateDim();
    ActPrevisu();
  }
  _panel->UpdatePrompt();
  return 1;
}

// Takes the path out of the highlighted set and clears the caller's handle, so a second call does
// nothing. Without a set the handle is still cleared.
void ZYLPrtModifyOffsetCom::DropPath(ZYLHandler<ZYLPathElement>& ioPath) {
  if (ioPath)
    if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(ioPath.Get());
  ioPath = ZYLHandler<ZYLPathElement>();
}

void ZYLPrtModifyOffsetCom::UpdateDim() {
  ZYLIOffset_var offset(_feature.Get());
  if (!offset) return;
  try {
    offset->UpdateDim();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyOffsetCom::UpdateDim");
    // A failed dimension update is traced and its error released, not shown, so that the caller
    // goes on to the preview.
    e.Take()->Release();
  }
}

void ZYLPrtModifyOffsetCom::ActPrevisu() {
  ZYLPrtUITraceEntry("ZYLPrtModifyOffsetCom::ActPrevisu");
  // The whole set is emptied, so the two handles are simply reset; DropPath would look for
  // elements that are no longer there.
  if (ZYLHSO* hso = GetHSO()) hso->Empty();
  _previewPath = ZYLHandler<ZYLPathElement>();
  _surfacePath = ZYLHandler<ZYLPathElement>();
  try {
    // Must come before GetBody, which is read for the shape just built.
    if (ZYLIPrtPreview_var preview{_feature.Get()}) preview->BuildPreviewShape();
    ZYLIPrtManageFeatBuild_var build(_feature.Get());
    ZYLBody_var body = build ? build->GetBody() : ZYLBody_var();
    if (body)
      if (ZYLPathElement* path = AddInHSO(body.Get())) _previewPath = ZYLHandler<ZYLPathElement>(path, ZYLAdopt);
  } catch (ZYLErrorException& e) {
    // The error taken from the exception is handed to the error panel, so it is not released here
    // as it is in UpdateDim.
    DisplayError(e.Take());
    DropPath(_previewPath);
  }
}
