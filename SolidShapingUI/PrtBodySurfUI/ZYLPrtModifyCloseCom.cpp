/*
 * Edits an existing close feature by letting the user replace its closing surface. A pick passes
 * the filter, sets the agent and fires a transition from the single state back to itself, whose
 * action swaps the element, journals it and updates the panel. All of this depends on _feature,
 * which must be set before BuildGraph runs; without it the graph leads straight to the cancel
 * state, and Activate and Cancel return 1 without acting.
 */
#include "ZYLPrtModifyCloseCom.h"

#include "ZYLExecLog.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtSurfaceCommandServices.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyCloseCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800844;
}  // namespace

// Accepts the pick only if the agent is a path element agent holding an element that is not a
// single planar face; a wrong agent type or an empty value is refused.
ZYLBoolean ZYLPrtCloseAccepts(ZYLDialogAgent* iAgent) {
  auto* agent = dynamic_cast<ZYLPathElementAgent*>(iAgent);
  ZYLBaseUnknown* element = agent ? agent->GetElementValue() : nullptr;
  if (!element) return 0;
  return ZYLPrtSurfIsSinglePlanarFace(element) ? 0 : 1;
}

ZYLPrtModifyCloseCom::ZYLPrtModifyCloseCom(int iMode, ZYLISpecObject_var iFeature)
    : ZYLPrtModifyCmd("ModifyClose", iMode),
      _panel(new ZYLPrtClosePanel("ClosePanel")),
      _skin(new ZYLFeatureImportAgent("_Skin", nullptr, 0, MfNoFeaturization, nullptr, 0)) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::ZYLPrtModifyCloseCom");
  _panel->SetFatherCommand(this);
  _skin->SetElementType("ZYLIMfBiDimResult");
  _skin->SetFilter(Filter(&ZYLPrtModifyCloseCom::IsNotAPlane));
  _skin->SetBehavior(kPickBehavior);
  SetRepeatMode(0);
  if (iFeature) SetClose(iFeature);
}

ZYLPrtModifyCloseCom::~ZYLPrtModifyCloseCom() {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::~ZYLPrtModifyCloseCom");
  // The path highlighted by Initialize is taken out of the highlighted set here, if that set can
  // still be reached.
  if (_elementPath)
    if (ZYLHSO* hso = GetHSO()) hso->RemoveElement(_elementPath.Get());
  _skin->Release();
  _skin = nullptr;
  // The panel is destroyed later than the command, so its link to the father command is cut first;
  // otherwise it would point at a destroyed object.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
}

const char* ZYLPrtModifyCloseCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyCloseCom";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

// Keeps the command and the panel on the same feature; a null feature clears both.
void ZYLPrtModifyCloseCom::SetClose(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::SetClose");
  _feature = iFeature;
  _panel->SetClose(ZYLIClose_var(_feature.Get()));
}

ZYLBoolean ZYLPrtModifyCloseCom::IsNotAPlane(ZYLDialogAgent* iAgent, void*) { return ZYLPrtCloseAccepts(iAgent); }

void ZYLPrtModifyCloseCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::BuildGraph");
  if (!_feature) {
    AddTransition(GetInitialState("NulState"), GetCancelState());
    return;
  }
  ZYLDialogState* nul = GetInitialPanelState("NulState");
  nul->AddDialogAgent(_skin);
  // The transition returns to the same state, so the user can pick one surface after another
  // without leaving the command.
  AddTransition(nul, nul, IsOutputSetCondition(_skin), Action(&ZYLPrtModifyCloseCom::ActCloseElement));
  Initialize();
}

void ZYLPrtModifyCloseCom::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::Initialize");
  if (ZYLIClose_var close{_feature.Get()})
    if (ZYLISpecObject_var element = close->GetCloseElement())
      if (ZYLPathElement* path = AddInHSO(element.Get())) _elementPath = ZYLHandler<ZYLPathElement>(path, ZYLAdopt);
  _panel->Initialize();
  _panel->SetVisibility(ZYLDlgShow);
}

int ZYLPrtModifyCloseCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::Activate");
  if (!_feature) return 1;
  _skin->InitializeAcquisition();
  return 0;
}

int ZYLPrtModifyCloseCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::Cancel");
  if (!_feature) return 1;
  _panel->SetVisibility(ZYLDlgHide);
  // The base undoes (and, editing, rebuilds) the feature it is given.
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  // The feature is dropped only after the base has dealt with it. A second Cancel then finds none
  // and returns 1.
  SetClose(ZYLISpecObject_var());
  return 0;
}

ZYLBoolean ZYLPrtModifyCloseCom::ActCloseElement(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCloseCom::ActCloseElement");
  // The previous selection is emptied before the new pick is added, so the two are not shown
  // together.
  EmptySO();
  if (ZYLPathElement* path = AddInHSO(_skin->GetValue())) path->Release();
  ZYLISpecObject_var element(_skin->GetElementValue());
  if (ZYLIClose_var close{_feature.Get()}) close->SwapCloseElement(element);
  ZYLPrtUITraceEntry("Journaling : Modif Close Element");
  ZYLPrtJournalReference("put_Surface", ZYLMOCloseSurfaceName, _feature, element);
  _panel->UpdatePrompt();
  // Resets the agent for the next pick. This must come last, since the path and the element are
  // read from the agent above.
  _skin->InitializeAcquisition();
  return 1;
}
