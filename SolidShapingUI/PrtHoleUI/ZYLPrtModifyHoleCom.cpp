/*
 * The dialog command that edits a hole: it owns the panel, the pick agents, the event agents and
 * the graphic agents, and joins them in a state chart. SetHole must come before BuildGraph,
 * because without a hole the chart only leads to cancel. Panel and handle events or picks fire
 * transitions; their actions run a Step method that changes the hole, then RefreshSteps rebuilds
 * the preview. Errors thrown on the way are caught in LimitFrame or RefreshVisu and displayed.
 * Activate and Desactivate show and hide everything, and Cancel detaches the agents before the
 * base class finishes.
 */
#include "ZYLPrtModifyHoleCom.h"

#include <memory>

#include "ZYLError.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIRevol.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLSpecObject.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtHoleUIServices.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyHoleCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr const char* kClass = "ZYLPrtModifyHoleCom";
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800820;
constexpr ZYLDlgEngBehavior kEventBehavior = 0x20;
constexpr int kEventMode = 3;
constexpr int kDisabled = 16;
constexpr int kEnabled = 8;
constexpr int kBlind = 0;

// Indexed by the Event enumeration, in parallel with kEventClasses: an event needs the same
// position in the enumeration and in both arrays.
const char* const kEventNames[] = {"NoNormalAgent",  "NormalAgent",    "BlindAgent",   "UpToNextAgent",
                                   "UpToLastAgent",  "UpToPlaneAgent", "UpToSurfaceAgent", "PreviewAgent",
                                   "RunThreadAgent", "GdimTypeAgent"};
// The class names do not follow the agent names everywhere: "UpToPlaneAgent" listens to
// ZYLPrtEndSurfNotification and "UpToSurfaceAgent" to ZYLPrtEndSkinNotification.
const char* const kEventClasses[] = {"ZYLPrtAxisNoNormalNotification", "ZYLPrtAxisNormalNotification",
                                     "ZYLPrtEndDimNotification",       "ZYLPrtEndNextNotification",
                                     "ZYLPrtEndLastNotification",      "ZYLPrtEndSurfNotification",
                                     "ZYLPrtEndSkinNotification",      "ZYLPrtPreviewNotification",
                                     "ZYLPrtThreadHoleNotification",   "ZYLPrtGdimTypeNotification"};

// The agent picks without featurizing; the Step methods featurize themselves, after they have
// checked what was picked.
ZYLFeatureImportAgent* PickAgent(const char* iName, const char* iType) {
  auto* agent = new ZYLFeatureImportAgent(iName, nullptr, 0, MfNoFeaturization, nullptr, 0);
  agent->SetElementType(iType);
  agent->SetBehavior(kPickBehavior);
  agent->SetRepeatMode(1);
  return agent;
}

// Leaves the running Step method by an exception, so the hole is untouched when this is called
// before its SetLimit.
[[noreturn]] void RaiseLimit(uint32_t iId, const char* iKey) {
  ZYLRaise(new ZYLPrtLimitInputError(iId, iKey, ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

// A B-rep element that no longer finds its geometry.
bool IsLostBRep(const ZYLISpecObject_var& iElement) {
  ZYLIMfBRep_var brep(iElement.Get());
  if (!brep) return false;
  // The list is owned here and freed on return. A missing list counts as lost, just like an empty
  // one.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells(iElement->GetImplementationValue("ZYLCell"));
  return !cells || cells->Size() == 0;
}

// The first feature of the path from the leaf up (the part is none).
ZYLISpecObject_var FeatureInPath(ZYLPathElement* iPath) {
  // Path positions run from 1 at the root to GetSize() at the leaf. A null path gives 0, so the
  // loop is skipped and an empty handle comes back.
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos) {
    ZYLBaseUnknown* element = iPath->GetElement(pos);
    if (ZYLIPrtPart_var(element)) continue;
    if (ZYLISpecObject_var feature{element}) return feature;
  }
  return ZYLISpecObject_var();
}

// The picked face is the sketch's support: the support feature itself, or
// a face feature that recognises the picked face as its own.
bool IsSupportFace(const ZYLISpecObject_var& iSupport, const ZYLIRSur_var& iFace) {
  if (!iSupport || !iFace) return false;
  if (iFace->GetFeature() && iFace->GetFeature()->IsEqual(iSupport.Get())) return true;
  ZYLIMfRsur_var own(iSupport.Get());
  return own && own->IsSame(iFace.Get()) == 1;
}

// The pointer serves only to compare two bodies and is not dereferenced; a feature that is not
// mechanical gives null.
const void* BodyOf(const ZYLISpecObject_var& iFeature) {
  ZYLIMechanicalFeature_var mechanical(iFeature.Get());
  return mechanical ? mechanical->GetMechanicalFather() : nullptr;
}

}  // namespace

ZYLPrtModifyHoleCom::ZYLPrtModifyHoleCom(short iCreationMode)
    : ZYLPrtModifyCmd("ZYLPrtPanelStateCmd", iCreationMode),
      _panel(new ZYLPrtModifyHolePanel("HoleSettings")),
      _direction(PickAgent("Direction", "ZYLLine")),
      _plane(PickAgent("Plane", "ZYLPlane")),
      _rsur(PickAgent("Rsur", "ZYLIRSur")),
      _skin(PickAgent("Skin", "ZYLIMfBiDimResult")),
      _axis(new ZYLPrtHoleAxisAgent),
      _preview(new ZYLPrtHolePreviewAgent),
      _bottom(new ZYLPrtHoleBottomAgent),
      _journal(new ZYLPrtHoleJournalingAgent),
      _creationMode(iCreationMode) {
  ZYLPrtHoleTrace("ZYLPrtModifyHoleCom", kClass);
  // The command ends with its panel's OK or Cancel.
  SetRepeatMode(0);
  // Makes the command the panel's father, a link the destructor has to cut again.
  _panel->SetFatherCommand(this);
  for (int e = 0; e < EventCount; ++e) {
    auto* agent = new ZYLDialogAgent(kEventNames[e], kEventBehavior, kEventMode);
    agent->SetRepeatMode(1);
    // The panel's refused values and type changes come from the panel only.
    agent->AcceptOnNotify(e == GdimType ? static_cast<ZYLCommand*>(_panel) : nullptr, kEventClasses[e]);
    _events[static_cast<size_t>(e)] = agent;
  }
  // A parameter update in the panel fires the same transition as a preview request. RefreshSteps
  // then looks in that notification for an error the panel reported.
  _events[Preview]->AcceptOnNotify(_panel, "ZYLPrtUpdateParmNotification");
  if (ZYLPrtUIGetSwitches()._threadDebugMethod) _debug = new ZYLPrtHoleDebugThread;
}

ZYLPrtModifyHoleCom::~ZYLPrtModifyHoleCom() {
  ZYLPrtHoleTrace("~ZYLPrtModifyHoleCom", kClass);
  for (int e = 0; e < EventCount; ++e) {
    // Sender and class must be the same pair that the constructor gave to AcceptOnNotify.
    _events[static_cast<size_t>(e)]->IgnoreOnNotify(e == GdimType ? static_cast<ZYLCommand*>(_panel) : nullptr,
                                                   kEventClasses[e]);
    if (e == Preview) _events[Preview]->IgnoreOnNotify(_panel, "ZYLPrtUpdateParmNotification");
    _events[static_cast<size_t>(e)]->Release();
  }
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_direction, _plane, _rsur, _skin}) agent->Release();
  for (ZYLPrtObjectAgent* agent : std::initializer_list<ZYLPrtObjectAgent*>{_axis, _preview, _bottom}) agent->Release();
  // The journal lets go of the hole and its subscriptions first, whether or not Release destroys
  // it.
  _journal->SetHole(nullptr);
  _journal->Release();
  if (_debug) {
    // The qualified name calls the ZYLDialogAgent version directly and bypasses any override in
    // the debug agent.
    _debug->ZYLDialogAgent::SetVisibility(0);
    _debug->Release();
  }
  if (_threadPanel) {
    // The hole panel's handle goes first: the thread panel dies delayed.
    _panel->SetThreadPanel(nullptr);
    _threadPanel->RequestDelayedDestruction();
    _threadPanel->Release();
  }
  // The panel is destroyed later than this command, so its links to the hole and to the command
  // are cut now.
  _panel->SetFeature(nullptr);
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
}

const char* ZYLPrtModifyHoleCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyHoleCom";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  // Levels 0 and 1 are the names above; from level 2 the count restarts at the ZYLPrtPanelStateCmd
  // class, so level 3 asks for 1.
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

// Hands the hole to the agents and the panel. In creation mode 0 it first clears references to
// geometry that no longer exists. A null hole only empties _hole: the agents keep theirs, and
// Cancel or the destructor detaches them.
void ZYLPrtModifyHoleCom::SetHole(const ZYLINewHole_var& iHole) {
  ZYLPrtHoleTrace("SetHole", kClass);
  _hole = NULL_var;
  if (!iHole) return;
  _hole = iHole;
  if (_creationMode == 0) {
    ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(_hole.Get());
    if (!limit) return;
    int lost = 0;
    ZYLISpecObject_var direction;
    _hole->GetDirection(direction);
    if (IsLostBRep(direction)) {
      ++lost;
      DisplayBRepInISO(direction);
      // An empty direction means normal to the sketch, so the hole stays usable after the loss.
      _hole->SetDirection(ZYLISpecObject_var());
    }
    if (lost) DisplayError(new ZYLPrtPrismInputError(0x20005, "PrtPrismInp5", ZYLPrtErrorCatalog));
    lost = 0;
    const int type = limit->GetExtentType();
    // Types 3 and 4 are the ones set with a limiting element, by StepPlane and by StepRsur or
    // StepSkin; the others have none to lose.
    if (type == 3 || type == 4) {
      ZYLISpecObject_var element = limit->GetInit();
      if (IsLostBRep(element)) {
        ++lost;
        DisplayBRepInISO(element);
        limit->SetInit(ZYLISpecObject_var());
        _panel->FillLimit(ZYLISpecObject_var());
      }
    }
    if (lost) DisplayError(new ZYLPrtLimitInputError(0x20005, "PrtLimitInp5", ZYLPrtErrorCatalog));
  }
  _bottom->SetHole(_hole.Get());
  _axis->SetHole(_hole.Get());
  _preview->SetHole(_hole.Get());
  // Comes after the repairs above, so a journal that held no hole until now does not record them.
  _journal->SetHole(_hole.Get());
  _panel->SetFeature(_hole.Get());
  // A hole that already has a thread gets its thread panel now, hidden. RunThreadPanel then finds
  // it and only shows it, so the default thread values set there do not overwrite the existing
  // ones.
  if (ZYLPrtUIGetSwitches()._holeThread && _creationMode == 0 && _hole->GetThreadType() != 0 && !_threadPanel) {
    _threadPanel = new ZYLPrtThreadHolePanel("ThreadPanel");
    _threadPanel->SetFeature(_hole.Get());
    _threadPanel->BuildLayout();
    _threadPanel->SetVisibility(ZYLDlgHide);
    _panel->SetThreadPanel(_threadPanel);
    if (_debug) {
      _debug->SetHole(_hole.Get());
      _debug->ZYLDialogAgent::SetVisibility(1);
    }
  }
  ZYLIMechanicalFeature_var mechanical(_hole.Get());
  ZYLSpecObject* body = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  ZYLIShapeFeatureProperties_var polarity(static_cast<ZYLBaseUnknown*>(body));
  const bool removing = polarity && std::string(polarity->GetPolarity().ConvertToChar()) == "Remove";
  // The top limit test is skipped for a hole that is first in its tool or that lies in a body of
  // polarity "Remove".
  if (!_hole->IsFirstInTool() && !removing)
    if (ZYLIPrtHole_var hole{_hole.Get()}) ZYLPrtRunGuarded([&] { hole->TestChangeTopLimit(); });
}

ZYLBoolean ZYLPrtModifyHoleCom::OkAction(void* iData) {
  ZYLPrtHoleTrace("OkAction", kClass);
  const ZYLBoolean done = ZYLPrtModifyCmd::OkAction(iData);
  return done;
}

// --- chart --------------------------------------------------------------------

void ZYLPrtModifyHoleCom::BuildGraph() {
  ZYLPrtHoleTrace("BuildGraph", kClass);
  // The helper also gives null when the sketch object lacks the sketch interface, so GetSketch is
  // asked again: the hole is dropped only when it has no sketch object at all.
  if (_hole && !ZYLPrtHoleSketch(_hole.Get())) {
    ZYLISpecObject_var sketch;
    if (ZYLIPrtHole_var hole{_hole.Get()}) hole->GetSketch(sketch);
    if (!sketch) _hole = NULL_var;
  }
  // The chart still needs a way out, so the initial state leads straight to cancel, with no
  // condition.
  if (!_hole) {
    AddTransition(GetInitialState("ModifState"), GetCancelState());
    return;
  }
  // ModifState is the resting state. The three others each wait for one pick: a direction, a plane
  // or a surface.
  ZYLDialogState* modif = GetInitialPanelState("ModifState");
  ZYLDialogState* dir = AddPanelState("DirState");
  ZYLDialogState* plane = AddPanelState("PlaneState");
  ZYLDialogState* surface = AddPanelState("SurfaceState");
  const auto ev = [this](Event e) { return _events[static_cast<size_t>(e)]; };
  const auto add = [](ZYLDialogState* iState, std::initializer_list<ZYLCommand*> iAgents) {
    for (ZYLCommand* agent : iAgents) iState->AddDialogAgent(agent);
  };
  // An agent reacts only in the states that list it. The preview handle and the journal are listed
  // in this state alone.
  add(modif, {ev(NoNormal), ev(Normal), _bottom, _axis, _preview, _journal, ev(Blind), ev(UpToNext), ev(UpToLast),
              ev(UpToPlane), ev(RunThread), ev(UpToSurface), ev(Preview), ev(GdimType)});
  add(dir, {ev(Normal), _bottom, _axis, _direction, ev(Blind), ev(UpToNext), ev(UpToLast), ev(UpToPlane),
            ev(UpToSurface)});
  add(plane, {_bottom, _axis, _plane, _direction, ev(Blind), ev(UpToNext), ev(UpToLast), ev(UpToSurface)});
  add(surface, {_bottom, _axis, _skin, _rsur, _direction, ev(Blind), ev(UpToNext), ev(UpToLast), ev(UpToPlane)});
  // Static because the actions keep the addresses and StepLimit reads them long after this method
  // has returned.
  static int blind = 0, next = 5, last = 2;
  const auto on = [this](ZYLDialogAgent* iAgent) { return IsOutputSetCondition(iAgent); };
  // An agent that fired keeps its output set; without InitializeAcquisition its condition would
  // still hold and it could not serve for a new event.
  const auto rearm = [this](ZYLDialogAgent* iAgent) { return Action(&ZYLPrtModifyHoleCom::Rearm, iAgent); };
  const auto then = [this](ZYLDiaAction* a, ZYLDiaAction* b) { return AndAction(a, b); };
  // Used on the way into a pick state: OK and Apply stay locked until the pick is made or dropped.
  const auto disable = [&](ZYLDialogAgent* iAgent) {
    return then(Action(&ZYLPrtModifyHoleCom::Disable), rearm(iAgent));
  };
  // Used on the way back to ModifState: the step runs first, then OK and Apply are unlocked, then
  // the agent that fired is rearmed.
  const auto enable = [&](ZYLDiaAction* iStep, ZYLDialogAgent* iAgent) {
    return then(then(iStep, Action(&ZYLPrtModifyHoleCom::Enable)), rearm(iAgent));
  };
  const auto limit = [&](int* iType) { return Action(&ZYLPrtModifyHoleCom::ModifyLimit, iType); };
  const auto normal = [&] { return Action(&ZYLPrtModifyHoleCom::SetDirToNormal); };
  // ModifState.
  AddTransition(modif, dir, on(ev(NoNormal)), disable(ev(NoNormal)));
  AddTransition(modif, modif, on(ev(Normal)), then(normal(), rearm(ev(Normal))));
  AddTransition(modif, modif, on(ev(Blind)), then(limit(&blind), rearm(ev(Blind))));
  AddTransition(modif, modif, on(ev(UpToNext)), then(limit(&next), rearm(ev(UpToNext))));
  AddTransition(modif, modif, on(ev(UpToLast)), then(limit(&last), rearm(ev(UpToLast))));
  AddTransition(modif, plane, on(ev(UpToPlane)), disable(ev(UpToPlane)));
  AddTransition(modif, surface, on(ev(UpToSurface)), disable(ev(UpToSurface)));
  AddTransition(modif, modif, on(ev(Preview)), then(Action(&ZYLPrtModifyHoleCom::RefreshVisu), rearm(ev(Preview))));
  // This action and the next rearm their agent themselves, so they are not wrapped with rearm.
  AddTransition(modif, modif, on(ev(RunThread)), Action(&ZYLPrtModifyHoleCom::RunThreadPanel));
  AddTransition(modif, modif, on(ev(GdimType)), Action(&ZYLPrtModifyHoleCom::GdimTypeInitialisation));
  // PlaneState.
  AddTransition(plane, modif, on(_plane), enable(Action(&ZYLPrtModifyHoleCom::ModifyPlaneLimit), _plane));
  // A limit chosen in the panel while a plane is awaited replaces the pick and returns to
  // ModifState; the other pick states do the same.
  AddTransition(plane, modif, on(ev(Blind)), enable(limit(&blind), ev(Blind)));
  AddTransition(plane, modif, on(ev(UpToNext)), enable(limit(&next), ev(UpToNext)));
  AddTransition(plane, modif, on(ev(UpToLast)), enable(limit(&last), ev(UpToLast)));
  // Going from one pick state to another uses disable again, so OK and Apply stay locked.
  AddTransition(plane, surface, on(ev(UpToSurface)), disable(ev(UpToSurface)));
  AddTransition(plane, dir, on(ev(NoNormal)), disable(ev(NoNormal)));
  AddTransition(plane, modif, on(ev(Normal)), enable(normal(), ev(Normal)));
  // SurfaceState.
  AddTransition(surface, modif, on(_rsur), enable(Action(&ZYLPrtModifyHoleCom::ModifyRsurLimit), _rsur));
  // Two agents serve this state: _rsur for the face of a solid, _skin for a whole surface feature.
  // Whichever is filled first ends the wait.
  AddTransition(surface, modif, on(_skin), enable(Action(&ZYLPrtModifyHoleCom::ModifySkinLimit), _skin));
  AddTransition(surface, modif, on(ev(Blind)), enable(limit(&blind), ev(Blind)));
  AddTransition(surface, modif, on(ev(UpToNext)), enable(limit(&next), ev(UpToNext)));
  AddTransition(surface, modif, on(ev(UpToLast)), enable(limit(&last), ev(UpToLast)));
  AddTransition(surface, plane, on(ev(UpToPlane)), disable(ev(UpToPlane)));
  AddTransition(surface, dir, on(ev(NoNormal)), disable(ev(NoNormal)));
  AddTransition(surface, modif, on(ev(Normal)), enable(normal(), ev(Normal)));
  // DirState.
  AddTransition(dir, modif, on(ev(Normal)), enable(normal(), ev(Normal)));
  // A picked line or edge ends the wait; the Normal event above ends it without a pick.
  AddTransition(dir, modif, on(_direction), enable(Action(&ZYLPrtModifyHoleCom::ModifyDirection), _direction));
  AddTransition(dir, modif, on(ev(Blind)), enable(limit(&blind), ev(Blind)));
  AddTransition(dir, modif, on(ev(UpToNext)), enable(limit(&next), ev(UpToNext)));
  AddTransition(dir, modif, on(ev(UpToLast)), enable(limit(&last), ev(UpToLast)));
  AddTransition(dir, plane, on(ev(UpToPlane)), disable(ev(UpToPlane)));
  AddTransition(dir, surface, on(ev(UpToSurface)), disable(ev(UpToSurface)));
  _graphBuilt = 1;
}

ZYLBoolean ZYLPrtModifyHoleCom::Disable(void*) {
  _panel->SetOKSensitivity(kDisabled);
  _panel->SetApplySensitivity(kDisabled);
  return 1;
}

ZYLBoolean ZYLPrtModifyHoleCom::Enable(void*) {
  _panel->SetOKSensitivity(kEnabled);
  _panel->SetApplySensitivity(kEnabled);
  return 1;
}

ZYLBoolean ZYLPrtModifyHoleCom::Rearm(void* iAgent) {
  // A null agent is ignored, and the action reports success either way.
  if (auto* agent = static_cast<ZYLDialogAgent*>(iAgent)) agent->InitializeAcquisition();
  return 1;
}

// --- actions --------------------------------------------------------------------

ZYLBoolean ZYLPrtModifyHoleCom::LimitFrame(void (ZYLPrtModifyHoleCom::*iStep)(void*), void* iData,
                                           std::initializer_list<ZYLDialogAgent*> iRearmed) {
  // Common frame of the limit and direction actions: run the step, then rebuild the preview. An
  // error from either lands in the same handler, so a step may already have changed the hole when
  // the rebuild fails.
  try {
    (this->*iStep)(iData);
    RefreshSteps();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    // The kind is read before the error is handed to DisplayError, since the pointer is not used
    // after that.
    const bool holeInput = error && error->IsAKindOf("ZYLPrtHoleInputError");
    // Clears the refused pick or event, so that the user can try again.
    for (ZYLDialogAgent* agent : iRearmed) agent->InitializeAcquisition();
    DisplayError(error);
    // Only a hole input error counts as handled and gives 1; another kind gives 0.
    return holeInput ? 1 : 0;
  }
  return 1;
}

ZYLBoolean ZYLPrtModifyHoleCom::ModifyLimit(void* iData) {
  ZYLPrtHoleTrace("ModifyLimit", kClass);
  // The step does not know which of the three events fired, so all of them are rearmed on failure.
  return LimitFrame(&ZYLPrtModifyHoleCom::StepLimit, iData, {_events[Blind], _events[UpToNext], _events[UpToLast]});
}

// Sets a limit that needs no element. BuildGraph passes 0, 2 or 5; a value outside 0, 1, 2 and 5
// changes nothing.
void ZYLPrtModifyHoleCom::StepLimit(void* iData) {
  if (!_hole || !iData) return;
  const int type = *static_cast<int*>(iData);
  if (type == kBlind) {
    _hole->SetLimit(kBlind, ZYLISpecObject_var());
  } else if (type == 1 || type == 2 || type == 5) {
    ZYLIPrtHole_var hole(_hole.Get());
    int topType = 0;
    ZYLISpecObject_var topElement;
    if (hole) hole->GetTopLimit(topType, topElement);
    // With a top limit of type 3 these limits are refused, and the error is raised before
    // SetLimit, so the old limit stays. A blind limit is not tested.
    if (topType == 3) RaiseLimit(0x20003, "PrtLimitInp3");
    _hole->SetLimit(type, ZYLISpecObject_var());
  }
}

// The feature that carries the hole's sketch. The plane and face steps refuse it as a limit, since
// the hole starts there.
ZYLISpecObject_var ZYLPrtModifyHoleCom::SketchSupport() const {
  ZYLISketch_var sketch = ZYLPrtHoleSketch(_hole.Get());
  return sketch ? sketch->GetSupportFeature() : ZYLISpecObject_var();
}

ZYLBoolean ZYLPrtModifyHoleCom::ModifyPlaneLimit(void*) {
  ZYLPrtHoleTrace("ModifyPlaneLimit", kClass);
  return LimitFrame(&ZYLPrtModifyHoleCom::StepPlane, nullptr, {_plane});
}

void ZYLPrtModifyHoleCom::StepPlane(void*) {
  if (!_hole) return;
  const ZYLISpecObject_var support = SketchSupport();
  ZYLISpecObject_var element = FeatureInPath(_plane->GetValue());
  // Keeps the feature found in the path only when it is a plane or a B-rep feature. Anything else,
  // such as the solid that owns a picked face, is dropped and the face itself is used below.
  if (element && !ZYLPrtPlaneOf(element.Get()) && !ZYLIMfBRep_var(element.Get())) element = NULL_var;
  if (!element) {
    // A face picked: featurized alone, unless it is the sketch's support.
    ZYLIRSur_var face(_plane->GetElementValue());
    // Tested before featurizing, so that no feature is created for a refused face.
    if (face && IsSupportFace(support, face)) RaiseLimit(0x20004, "PrtLimitInp4");
    if (ZYLIFeaturize_var featurize{_plane->GetElementValue()}) element = featurize->Featurize(MfNoFeaturization);
  } else if (support && element->IsEqual(support.Get())) {
    RaiseLimit(0x20004, "PrtLimitInp4");
  }
  // The element is still empty when the pick could not be featurized; the limit then takes type 3
  // without an element, and the panel is filled to match.
  _hole->SetLimit(3, element);
  _panel->FillLimit(element);
}

ZYLBoolean ZYLPrtModifyHoleCom::ModifyRsurLimit(void*) {
  ZYLPrtHoleTrace("ModifyRsurLimit", kClass);
  return LimitFrame(&ZYLPrtModifyHoleCom::StepRsur, nullptr, {_rsur});
}

// Limits the hole by a picked face. The treatment depends on the feature that carries the face:
// one with shape input and output belongs to a solid's build and is checked, another is featurized
// directly.
void ZYLPrtModifyHoleCom::StepRsur(void*) {
  if (!_hole) return;
  const ZYLISpecObject_var support = SketchSupport();
  ZYLIRSur_var face(_rsur->GetElementValue());
  ZYLISpecObject_var element;
  if (face) {
    ZYLISpecObject_var carrier = face->GetSelectingFeature();
    ZYLIFeaturize_var featurize(face.Get());
    if (!ZYLIShapeInOutAccess_var(carrier.Get())) {
      if (featurize) element = featurize->Featurize(MfNoFeaturization);
    } else {
      if (IsSupportFace(support, face)) RaiseLimit(0x20004, "PrtLimitInp4");
      // The face must come from the same body as the hole; one from another body is refused.
      if (BodyOf(carrier) != BodyOf(ZYLISpecObject_var(_hole.Get()))) RaiseLimit(0x20006, "PrtLimitInp6");
      ZYLISpecObject_var input;
      // The face is featurized against the hole's input feature, the shape before the hole, so
      // that the limit does not rest on the hole's own result. Without an input it is featurized
      // alone.
      if (ZYLIShapeInOutAccess_var edited{_hole.Get()}) edited->GetInputFeature(input);
      if (featurize) element = input ? featurize->Featurize(input, MfNoFeaturization) : featurize->Featurize(MfNoFeaturization);
    }
  }
  _hole->SetLimit(4, element);
  _panel->FillLimit(element);
}

ZYLBoolean ZYLPrtModifyHoleCom::ModifySkinLimit(void*) {
  return LimitFrame(&ZYLPrtModifyHoleCom::StepSkin, nullptr, {_skin});
}

void ZYLPrtModifyHoleCom::StepSkin(void*) {
  if (!_hole) return;
  ZYLISpecObject_var element = FeatureInPath(_skin->GetValue());
  // A surface feature shares limit type 4 with a picked face; only the element differs.
  _hole->SetLimit(4, element);
  _panel->FillLimit(element);
}

ZYLBoolean ZYLPrtModifyHoleCom::ModifyDirection(void*) {
  ZYLPrtHoleTrace("ModifyDirection", kClass);
  return LimitFrame(&ZYLPrtModifyHoleCom::StepDirection, nullptr, {_direction});
}

void ZYLPrtModifyHoleCom::StepDirection(void*) {
  if (!_hole) return;
  // A line feature of the path; else (an edge of a solid) the picked
  // element featurized.
  ZYLISpecObject_var line = FeatureInPath(_direction->GetValue());
  // A feature that is not a line, such as the solid owning a picked edge, is dropped so that the
  // edge itself is featurized.
  if (line && !ZYLPrtLineOf(line.Get())) line = NULL_var;
  if (!line)
    if (ZYLIFeaturize_var featurize{_direction->GetElementValue()}) line = featurize->Featurize(MfNoFeaturization);
  // If neither way gave a line, the empty handle sets the direction normal to the sketch, as
  // StepNormal does.
  _hole->SetDirection(line);
  _panel->FillDirection(line);
}

ZYLBoolean ZYLPrtModifyHoleCom::SetDirToNormal(void*) {
  return LimitFrame(&ZYLPrtModifyHoleCom::StepNormal, nullptr, {_events[Normal]});
}

void ZYLPrtModifyHoleCom::StepNormal(void*) {
  if (!_hole) return;
  _hole->SetDirection(ZYLISpecObject_var());
  _panel->FillDirection(ZYLISpecObject_var());
}

// Applies the error rule of LimitFrame but rearms nothing: the transition in BuildGraph rearms the
// Preview agent.
ZYLBoolean ZYLPrtModifyHoleCom::RefreshVisu(void*) {
  ZYLPrtHoleTrace("RefreshVisu", kClass);
  try {
    RefreshSteps();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    const bool holeInput = error && error->IsAKindOf("ZYLPrtHoleInputError");
    DisplayError(error);
    return holeInput ? 1 : 0;
  }
  return 1;
}

// Rebuilds the preview shape and highlights the hole's body. It throws on failure, so each caller
// catches: LimitFrame, RefreshVisu and Activate.
void ZYLPrtModifyHoleCom::RefreshSteps() {
  _CleanGDims();
  // The selection is emptied before the rebuild, so the former body does not stay in it next to
  // the new one.
  EmptySO();
  if (!_hole) return;
  if (ZYLIPrtPreview_var preview{_hole.Get()}) preview->BuildPreviewShape();
  if (ZYLIPrtManageFeatBuild_var build{_hole.Get()})
    if (ZYLBody_var body = build->GetBody()) AddInHSO(body.Get());
  // A refused value the panel reported: shown as the step's error.
  if (auto* reported = dynamic_cast<ZYLPrtErrorNotification*>(GetLastNotification())) {
    ZYLError* error = nullptr;
    reported->GetError(error);
    if (error) {
      // The error is taken out of the notification before it is thrown, so that one owner remains
      // and the same notification cannot raise it again.
      reported->SetErrorId(nullptr);
      ZYLThrow(error);
    }
  }
}

void ZYLPrtModifyHoleCom::_CleanGDims() {
  if (!_dimensionsDirty) return;
  _dimensionsDirty = 0;
}

ZYLBoolean ZYLPrtModifyHoleCom::GdimTypeInitialisation(void*) {
  _dimensionsDirty = 1;
  _events[GdimType]->InitializeAcquisition();
  return 1;
}

// Shows the thread panel, creating it at the first request. The thread defaults are set only at
// that creation, so reopening the panel keeps what the user entered.
ZYLBoolean ZYLPrtModifyHoleCom::RunThreadPanel(void*) {
  ZYLPrtHoleTrace("RunThreadPanel", kClass);
  if (_hole) {
    if (_threadPanel) {
      _threadPanel->SetVisibility(ZYLDlgShow);
    } else {
      _threadPanel = new ZYLPrtThreadHolePanel("ThreadPanel");
      _threadPanel->SetFeature(_hole.Get());
      _threadPanel->BuildLayout();
      _threadPanel->SetVisibility(ZYLDlgShow);
      _panel->SetThreadPanel(_threadPanel);
      if (ZYLIPrtHole_var hole{_hole.Get()}) {
        double diameter = 0.0, pitch = 0.0, holeDiameter = 0.0;
        hole->GetThreadDiameter(diameter);
        hole->GetPitch(pitch);
        hole->SetThreadSense(0);
        // Only values still at zero get a default: a pitch of 1.0, and a thread diameter of 1.1
        // times the hole's, so 11 for a hole of 10.
        if (pitch == 0.0) hole->SetPitch(1.0);
        _hole->GetDiameter(holeDiameter);
        if (diameter == 0.0) hole->SetThreadDiameter(1.1 * holeDiameter);
      }
    }
  }
  // Rearmed even without a hole, because the transition does not do it.
  _events[RunThread]->InitializeAcquisition();
  return 1;
}

void ZYLPrtModifyHoleCom::ShowSketchVisu(int) {}

// --- life -----------------------------------------------------------------------

int ZYLPrtModifyHoleCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtHoleTrace("Activate", kClass);
  if (!_hole) return 1;
  try {
    // Showing the preview agent also makes it subscribe to the hole, so it follows changes from
    // here on.
    _bottom->SetVisibility(1);
    _axis->SetVisibility(1);
    _preview->SetVisibility(1);
    _panel->SetVisibility(ZYLDlgShow);
    RefreshSteps();
    ShowSketchVisu(1);
  } catch (ZYLErrorException& e) {
    // The error is discarded without a message and activation returns 1, the same value as without
    // a hole.
    if (ZYLError* error = e.Take()) error->Flush();
    return 1;
  }
  return 0;
}

// Mirrors Activate. The journal is not touched, so it keeps following the hole while the command
// is inactive.
int ZYLPrtModifyHoleCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  if (!_hole) return 1;
  _bottom->SetVisibility(0);
  _axis->SetVisibility(0);
  _preview->SetVisibility(0);
  _panel->SetVisibility(ZYLDlgHide);
  ShowSketchVisu(0);
  return 0;
}

int ZYLPrtModifyHoleCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtHoleTrace("Cancel", kClass);
  if (!_hole) return 1;
  // A local handle keeps the hole alive until its shape has been marked below, whatever the agents
  // release.
  ZYLINewHole_var hole = _hole;
  // Detached before the base class cancels, so that what happens to the hole from here on is
  // neither redrawn nor journaled by these agents.
  _bottom->SetHole(nullptr);
  _axis->SetHole(nullptr);
  _preview->SetHole(nullptr);
  _journal->SetHole(nullptr);
  _panel->SetFeature(nullptr);
  _bottom->SetVisibility(0);
  _axis->SetVisibility(0);
  _preview->SetVisibility(0);
  _panel->SetVisibility(ZYLDlgHide);
  if (ZYLPrtUIGetSwitches()._holeThread && _threadPanel) _threadPanel->SetVisibility(ZYLDlgHide);
  ShowSketchVisu(0);
  // The preview changed the built shape, so it is marked out of date for the next update to
  // rebuild it.
  if (ZYLIPrtManageFeatBuild_var build{hole.Get()}) build->ShapeIsNotUpToDate();
  return ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
}
