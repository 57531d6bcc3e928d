/*
 * Runs the dialog that edits a draft feature: a state chart in which panel events and geometry
 * picks, both received through dialog agents, drive actions on the draft. The constructor makes
 * the agents and the panel, SetDraft gives the command its feature, and BuildGraph then lays out
 * the states and loads the panel from the draft. The draft holds the edited values, so the
 * conditions that choose transitions and enable OK mostly question it afresh instead of keeping
 * copies. Elements the draft can no longer resolve are dropped from it while the panel is filled,
 * and are reported to the user. Colours, axis and reflect element are temporary display, taken
 * away by Cancel; OkAction clears the colours before the update and stores the draft's values as
 * defaults after it succeeds.
 */
#include "ZYLPrtDraftModifyCom.h"

#include "ZYLCkeParm.h"
#include "ZYLSpecLiteral.h"
#include "ZYLExecLog.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDraftExt.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtDraftSwitches.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNames.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtDraftModifyCom, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr ZYLDlgEngBehavior kPickBehavior = 0x800804;
constexpr ZYLDlgEngBehavior kAxisBehavior = 0x200;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x4000;

const char* DraftSupportsName() { return strDraftSupportToDraft.ConvertToChar(); }

// One agent accepts several events, so a transition that tests it fires for whichever of them
// came. The caller gets a bare pointer; the command keeps it and requests its destruction in its
// destructor.
ZYLDialogAgent* EventAgent(std::initializer_list<const char*> iEvents) {
  auto* agent = new ZYLDialogAgent;
  for (const char* event : iEvents) agent->AcceptOnNotify(nullptr, event);
  agent->SetRepeatMode(1);
  return agent;
}

// The first type goes through SetElementType and the following ones through AddElementType. For
// PullingDirectionMonoDim, ZYLIMfMonoDimResult is set, then ZYLGraphicElementIntersection and
// ZYLLine are added, so a pick of one of the three will do.
ZYLFeatureImportAgent* PickAgent(const char* iName, std::initializer_list<const char*> iTypes) {
  auto* agent = new ZYLFeatureImportAgent(iName, nullptr, 0, MfNoFeaturization, nullptr, 0);
  bool first = true;
  for (const char* type : iTypes) {
    first ? agent->SetElementType(type) : agent->AddElementType(type);
    first = false;
  }
  agent->SetBehavior(kPickBehavior);
  agent->SetRepeatMode(1);
  return agent;
}

}  // namespace

// The reflect-line flag depends on iCreation: with 1 it comes from ZYLPrtDraftReflectLineSwitch
// and iReflectLine is ignored; with another value iReflectLine is taken as given.
ZYLPrtDraftModifyCom::ZYLPrtDraftModifyCom(int iCreation, int iReflectLine)
    : ZYLPrtModifyCmd("Modify Draft", iCreation),
      _panel(nullptr),
      _mode(EventAgent({"ZYLPrtModeStandardNotification", "ZYLPrtModeReflectLineKeepFaceNotification",
                        "ZYLPrtModeReflectLineKeepEdgeNotification"})),
      _neutralPropagation(EventAgent(
          {"ZYLPrtNoneNeutralPropagationNotification", "ZYLPrtSmoothNeutralPropagationNotification"})),
      _pullDirField(EventAgent({"ZYLPrtPullDirNotification"})),
      _neutralField(EventAgent({"ZYLPrtNeutralNotification"})),
      _partingField(EventAgent({"ZYLPrtPartingNotification"})),
      _supportField(EventAgent({"ZYLPrtSelectElementNotification"})),
      _axisReverse(EventAgent({"ZYLPrtAxisRevNotification"})),
      _associativity(EventAgent(
          {"ZYLPrtPullDirAssociativityNotification", "ZYLPrtPullDirNoAssociativityNotification"})),
      _selectionByNeutral(
          EventAgent({"ZYLPrtSelectionByNeutralNotification", "ZYLPrtNoSelectionByNeutralNotification"})),
      _partingNo(EventAgent({"ZYLPrtPartingNoNotification"})),
      _partingYes(EventAgent({"ZYLPrtPartingYesNotification"})),
      _pullBiDim(PickAgent("PullingDirectionBiDim", {"ZYLIMfBiDimResult", "ZYLPlane"})),
      _pullMonoDim(PickAgent("PullingDirectionMonoDim",
                             {"ZYLIMfMonoDimResult", "ZYLGraphicElementIntersection", "ZYLLine"})),
      _pullRSur(PickAgent("PullingDirectionRSur", {"ZYLIRSur"})),
      _pullREdge(PickAgent("PullingDirectionREdge", {"ZYLIREdge", "ZYLGraphicElementIntersection"})),
      _rsurSupport(new ZYLPathElementAgent("RsurSupport", "ZYLIRSur", kPickBehavior)),
      _rsurNeutral(PickAgent("RsurNeutral", {"ZYLIRSur"})),
      _biDimNeutral(PickAgent("BiDimNeutral", {"ZYLIMfBiDimResult", "ZYLPlane"})),
      _biDimParting(PickAgent("BiDimParting", {"ZYLIMfBiDimResult", "ZYLPlane"})),
      _rsurParting(PickAgent("RSurParting", {"ZYLIRSur"})),
      _axis(new ZYLPrtDraftAxis),
      _reflectFlag(iCreation == 1 ? ZYLPrtDraftReflectLineSwitch() : iReflectLine),
      _creation(iCreation) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ZYLPrtDraftModifyCom");
  // Made in the body because it needs _reflectFlag, which has its value here whatever the order in
  // which the members are declared.
  _panel = new ZYLPrtDraftPanel("DraftPanel", _reflectFlag);
  _panel->SetFatherCommand(this);
  _rsurSupport->SetRepeatMode(1);
  // These are the two pick agents that accept ZYLGraphicElementIntersection, and both get the same
  // filter.
  for (ZYLFeatureImportAgent* agent : {_pullMonoDim, _pullREdge})
    agent->SetFilter(Filter(&ZYLPrtDraftModifyCom::PickUnderPoint));
  for (ZYLDialogAgent* agent :
       {_mode, _neutralPropagation, _associativity, _selectionByNeutral, _partingNo, _partingYes})
    agent->InitializeAcquisition();
  _axis->SetBehavior(kAxisBehavior);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
}

// The angle callback goes first, while its publisher is still held. The panel loses its father
// before its delayed destruction, so that it does not point to a command that is already gone.
ZYLPrtDraftModifyCom::~ZYLPrtDraftModifyCom() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::~ZYLPrtDraftModifyCom");
  RemoveAngleCallback();
  if (_reflect) _reflect->Release();
  _reflect = nullptr;
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _axis->Release();
  // Destruction is requested, not carried out on the spot. An agent added to the constructor must
  // be added here too, since nothing else in this destructor reaches it.
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{
           _mode, _neutralPropagation, _pullDirField, _neutralField, _partingField, _supportField, _axisReverse,
           _associativity, _selectionByNeutral, _partingNo, _partingYes, _pullBiDim, _pullMonoDim, _pullRSur,
           _pullREdge, _rsurSupport, _rsurNeutral, _biDimNeutral, _biDimParting, _rsurParting})
    agent->RequestDelayedDestruction();
  _selectedPaths.clear();
  _neutralNeighbours.clear();
  _coloredSupports.clear();
}

// Level 0 or below names this command's own resources and level 1 those of ZYLPrtModifyCmd. Higher
// levels are counted again from ZYLPrtPanelStateCmd: level 2 asks for its level 0, level 3 for its
// level 1.
const char* ZYLPrtDraftModifyCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtDraftModifyCom";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

// Can be called repeatedly: the cookie and the publisher are cleared together, so a second call
// finds nothing to remove. The publisher is held as long as the cookie because RemoveCallback
// needs both.
void ZYLPrtDraftModifyCom::RemoveAngleCallback() {
  if (_angleCookie && _anglePublisher) RemoveCallback(_anglePublisher.Get(), _angleCookie);
  _angleCookie = 0;
  _anglePublisher = ZYLBaseUnknown_var();
}

// Giving a null draft ends the subscription to the angle at once; with another draft, FillPanel
// replaces it. _draft must be set before the panel is told, since Draft() is derived from it.
void ZYLPrtDraftModifyCom::SetDraft(ZYLISpecObject_var iDraft) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::SetDraft");
  if (!iDraft) RemoveAngleCallback();
  _draft = iDraft;
  _panel->SetDraft(Draft());
}

// Clears the field and mode agents so that an event received before the activation does not fire a
// transition now. Returns 1 without a draft, 0 otherwise.
int ZYLPrtDraftModifyCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::Activate");
  if (!_draft) return 1;
  for (ZYLDialogAgent* agent : {_neutralField, _partingField, _supportField, _pullDirField, _mode})
    agent->InitializeAcquisition();
  return 0;
}

// Leaves the axis, the colours and the reflect element displayed; Cancel is where they are taken
// away.
int ZYLPrtDraftModifyCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::Desactivate");
  return 0;
}

// Without a draft it returns 1 before the base class is reached. Otherwise the display is cleaned
// up first and the base class cancels last.
int ZYLPrtDraftModifyCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::Cancel");
  if (!_draft) return 1;
  // A failure while hiding the axis or resetting the colours is traced and its error released, so
  // that the reflect element is still removed and the base class still cancels.
  try {
    _axis->SetVisibility(0);
    ResetColorizeNeutral();
    ResetColorSupport();
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtDraftModifyCom::Cancel");
    e.Take()->Release();
  }
  // The element leaves the ISO before this command gives up its own reference. The pointer is then
  // nulled, or the destructor would release it a second time.
  if (_reflect) {
    if (ZYLSO* iso = GetISO()) iso->RemoveElement(_reflect);
    _reflect->Release();
    _reflect = nullptr;
  }
  // The call names ZYLPrtPanelStateCmd, as OkAction does, so an override in the direct base
  // ZYLPrtModifyCmd would not run.
  ZYLPrtPanelStateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

ZYLBoolean ZYLPrtDraftModifyCom::OkAction(void* iData) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::OkAction");
  // The colours go before the update (it replaces the faces they are on);
  // a refused update keeps the command open as it was, coloured again and
  // the defaults not stored.
  ResetColorizeNeutral();
  ResetColorSupport();
  // The base class decides whether the update is accepted. On 0 this method returns 0 as well, and
  // the neutral element is coloured again only if the draft has one, as in FillPanel.
  if (!ZYLPrtPanelStateCmd::OkAction(iData)) {
    HighlightSupport();
    if (ZYLIDraft_var edited = Draft(); edited && edited->GetNeutral()) ColorizeNeutral();
    return 0;
  }
  ZYLIDraft_var draft = Draft();
  ZYLIPrtDraft_var defaults(_draft.Get());
  // An object that lacks one of the two interfaces stores no defaults, and OK still succeeds. The
  // pulling direction is stored twice, as the element it comes from and as its three components.
  if (draft && defaults) {
    defaults->SetDefaultAngle(draft->GetAngle());
    defaults->SetDefaultPullingDirection(draft->GetPullingDirectionObject());
    const ZYLMathDirection pull = draft->GetPullingDirection();
    defaults->SetDefaultPullingDirectionVector(pull.GetX(), pull.GetY(), pull.GetZ());
  }
  return 1;
}

// --- journal ------------------------------------------------------------------

void ZYLPrtDraftModifyCom::JournalOnDomain(const char* iMethod,
                                           const std::function<void(ZYLICallTrac2&)>& iArguments) {
  // The query's result is adopted, so the smart pointer releases it without adding a reference.
  // With no active log the method ends here and iArguments is not called.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(ZYLMODraftDomainName);
  // The draft is its own single domain.
  record->SetCalledObject(ZYLMOJournalObject(_draft.Get(), ZYLMODraftDomainName).Get());
  // The caller fills in the arguments once the method, interface and called object are set, and
  // before the record is inserted in the log.
  iArguments(*record);
  ZYLIExecLogEnv::InsertLogItem(record);
}

// Works like JournalOnDomain, but records the call on the draft object itself, under
// ZYLMODraftName, instead of on its domain.
void ZYLPrtDraftModifyCom::JournalOnDraft(const char* iMethod,
                                          const std::function<void(ZYLICallTrac2&)>& iArguments) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(ZYLMODraftName);
  record->SetCalledObject(ZYLMOJournalObject(_draft.Get(), ZYLMODraftName).Get());
  iArguments(*record);
  ZYLIExecLogEnv::InsertLogItem(record);
}

// The vector is written as three doubles at positions 1 to 3. It comes from _pullDir, not from the
// draft, so _pullDir must be up to date before the call.
void ZYLPrtDraftModifyCom::JournalPullingDirection() {
  JournalOnDomain("SetPullingDirection", [this](ZYLICallTrac2& ioRecord) {
    ioRecord.SetDoubleArgument(_pullDir.GetX(), 1);
    ioRecord.SetDoubleArgument(_pullDir.GetY(), 2);
    ioRecord.SetDoubleArgument(_pullDir.GetZ(), 3);
  });
}

// --- shared steps -------------------------------------------------------------

ZYLISpecObject_var ZYLPrtDraftModifyCom::DatumFromPath(ZYLPathElement* iPath, const char* iType) {
  return ZYLPrtDraftDatumFromPath(iPath, iType);
}

// The error is taken out of the exception and handed to DisplayError, so it is not released here
// as it is in Cancel.
void ZYLPrtDraftModifyCom::DisplayFirstError(ZYLErrorException& iError, const char* iOperation) {
  ZYLPrtUITraceError(iOperation);
  DisplayError(iError.Take());
}

// --- OK rule ------------------------------------------------------------------

ZYLBoolean ZYLPrtDraftModifyCom::CondRsurSupport(void*) {
  ZYLIDraft_var draft = Draft();
  // A missing draft counts as having faces; CondToCreate therefore tests for the draft itself
  // before it uses this result.
  if (!draft) return 1;
  // Counted on the attribute: the OK rule runs after every pick.
  ZYLISpecAttrAccess_var attributes(_draft.Get());
  // The list size is read straight from the attribute, which avoids building the list of elements.
  // The lambda builds that list, and owns it, when the object does not give ZYLISpecAttrAccess.
  const bool none = attributes ? attributes->GetListSize(DraftSupportsName()) == 0 : [&] {
    std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
    return !supports || supports->Size() == 0;
  }();
  // Only an empty list together with selection mode 0 gives 0. With mode 1 an empty list still
  // gives 1, since no faces have to be picked by hand.
  return none && draft->GetMultiselMode() == 0 ? 0 : 1;
}

// As with the faces, a missing draft counts as met.
ZYLBoolean ZYLPrtDraftModifyCom::CondRsurNeutral(void*) {
  ZYLIDraft_var draft = Draft();
  return !draft || draft->GetNeutral() ? 1 : 0;
}

// Modes 1 and 2 need faces only; mode 0 also needs a neutral element. With one face and no neutral
// element, mode 1 gives 1, while mode 0 with selection mode 0 falls through every test and gives
// 0. Without a draft the answer is 0, although the two conditions used here would give 1.
ZYLBoolean ZYLPrtDraftModifyCom::CondToCreate(void*) {
  ZYLIDraft_var draft = Draft();
  if (!draft) return 0;
  const int mode = draft->GetMode();
  const int selection = draft->GetMultiselMode();
  const bool faces = CondRsurSupport() != 0;
  const bool neutral = draft->GetNeutral() ? true : false;
  if (faces && (mode == 1 || mode == 2)) return 1;
  if (faces && mode == 0 && CondRsurNeutral()) return 1;
  return selection == 1 && neutral ? 1 : 0;
}

void ZYLPrtDraftModifyCom::PushButtonOK() {
  _panel->SetOKSensitivity(CondToCreate() ? ZYLDlgSensitive : ZYLDlgInsensitive);
}

// Reads the panel's selection mode, where CondToSelectNeutral reads the draft's. The chart uses it
// and its negation to choose the state that follows a change of selection mode.
ZYLBoolean ZYLPrtDraftModifyCom::CondToSelect(void*) { return _panel->GetSelectionMode() != 1 ? 1 : 0; }

// Not a pure test: in selection mode 1 it also clears both neutral agents, so the refused plane
// pick is forgotten and another pick can be made. BuildGraph puts it before the _biDimNeutral
// transition, while _rsurNeutral has no such condition.
ZYLBoolean ZYLPrtDraftModifyCom::CondToSelectNeutral(void*) {
  ZYLIDraft_var draft = Draft();
  if (draft && draft->GetMultiselMode() == 1) {
    _rsurNeutral->InitializeAcquisition();
    _biDimNeutral->InitializeAcquisition();
    return 0;
  }
  return 1;
}

// --- states -------------------------------------------------------------------

ZYLBoolean ZYLPrtDraftModifyCom::SetHighlightSupport(void*) {
  ZYLIDraft_var draft = Draft();
  // In selection mode 1 the face list is greyed out; a missing draft leaves it sensitive.
  _panel->SetObjectSensitivity(draft && draft->GetMultiselMode() == 1 ? ZYLDlgInsensitive : ZYLDlgSensitive);
  return 1;
}
// This and the three actions below run when their state is left, and clear the panel field that
// leads into it. If _supportField stayed set when support is left for neutral, the transition from
// neutral back to support would fire at once.
ZYLBoolean ZYLPrtDraftModifyCom::ResetSupportPanelAcq(void*) {
  _supportField->InitializeAcquisition();
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ResetPullDirPanelAcq(void*) {
  _pullDirField->InitializeAcquisition();
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ResetNeutralPanelAcq(void*) {
  _neutralField->InitializeAcquisition();
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ResetPartingPanelAcq(void*) {
  _partingField->InitializeAcquisition();
  return 1;
}

// Builds the chart, then fills the panel. Most picks that complete an input lead to the option
// state, which waits for the next event; the fields lead from one state to another.
void ZYLPrtDraftModifyCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::BuildGraph");
  if (!_draft) {
    // With no draft to edit, the chart's one transition leads straight to the cancel state.
    AddTransition(GetInitialState(""), GetCancelState());
    return;
  }
  try {
    // The initial state holds no agent: the chart moves on at once.
    ZYLDialogState* initial = GetInitialState("");
    ZYLDialogState* support = AddPanelState("SupportToDraft");
    ZYLDialogState* pulling = AddPanelState("PullingDirection");
    ZYLDialogState* neutral = AddPanelState("NeutralElement");
    ZYLDialogState* parting = AddPanelState("PartingElement");
    ZYLDialogState* option = AddPanelState("PanelOption");
    auto agents = [](ZYLDialogState* iState, std::initializer_list<ZYLDialogAgent*> iAgents) {
      for (ZYLDialogAgent* agent : iAgents) iState->AddDialogAgent(agent);
    };
    // A state hears only the agents given to it, so a transition that tests an agent needs that
    // agent in its state's list. _associativity, for example, is listed in option alone, and its
    // one transition starts there.
    agents(support, {_rsurSupport, _neutralField, _pullDirField, _partingField, _mode, _axisReverse, _partingNo,
                     _partingYes, _neutralPropagation, _selectionByNeutral});
    agents(pulling, {_mode, _pullMonoDim, _pullBiDim, _pullRSur, _pullREdge, _axis, _axisReverse, _neutralField,
                     _partingField, _supportField, _partingNo, _partingYes, _selectionByNeutral});
    agents(neutral, {_mode, _neutralPropagation, _biDimNeutral, _rsurNeutral, _axisReverse, _pullDirField,
                     _supportField, _partingNo, _partingYes, _partingField, _selectionByNeutral});
    agents(parting, {_mode, _biDimParting, _rsurParting, _axisReverse, _partingNo, _neutralField, _pullDirField,
                     _supportField, _selectionByNeutral});
    agents(option, {_mode, _neutralPropagation, _supportField, _neutralField, _pullDirField, _partingField, _axis,
                    _axisReverse, _associativity, _partingNo, _partingYes, _selectionByNeutral});
    using Self = ZYLPrtDraftModifyCom;
    // The support state is the one with an enter action, which refreshes the face list's
    // sensitivity on each entry, as the selection mode may have changed in another state.
    support->SetEnterAction(Action(&Self::SetHighlightSupport));
    support->SetLeaveAction(Action(&Self::ResetSupportPanelAcq));
    pulling->SetLeaveAction(Action(&Self::ResetPullDirPanelAcq));
    neutral->SetLeaveAction(Action(&Self::ResetNeutralPanelAcq));
    parting->SetLeaveAction(Action(&Self::ResetPartingPanelAcq));
    auto on = [this](ZYLCommand* iAgent) { return IsOutputSetCondition(iAgent); };
    auto both = [this](ZYLStateCondition* iFirst, ZYLStateCondition* iSecond) {
      return AndCondition(iFirst, iSecond);
    };
    auto act = [this](ZYLBoolean (Self::*iMethod)(void*)) { return Action(iMethod); };
    // These two conditions are opposites, so the chart always has a way out of the initial state.
    // A draft with faces, or in selection mode 1, goes to option; one without faces in mode 0 goes
    // to support and runs ActReadCSO.
    AddTransition(initial, option, Condition(&Self::CondRsurSupport));
    AddTransition(initial, support, NotCondition(&Self::CondRsurSupport), act(&Self::ActReadCSO));
    // Faces to draft.
    AddTransition(support, support, both(Condition(&Self::CondAddSupport), on(_rsurSupport)),
                  act(&Self::ActDraftElement));
    // Opposite of the transition above on the same agent: one picked face is either added or
    // removed, depending on CondAddSupport. Both stay in support, ready for the next face.
    AddTransition(support, support, both(NotCondition(&Self::CondAddSupport), on(_rsurSupport)),
                  act(&Self::ActDeleteDraftElement));
    AddTransition(support, support, on(_mode), act(&Self::ActMode));
    AddTransition(support, support, on(_axisReverse), act(&Self::ActPullDirReverse));
    AddTransition(support, neutral, on(_neutralField));
    AddTransition(support, pulling, on(_pullDirField));
    AddTransition(support, parting, on(_partingField));
    AddTransition(support, support, on(_partingNo), act(&Self::ActPartingOption));
    AddTransition(support, parting, on(_partingYes), act(&Self::ActPartingOption));
    AddTransition(support, support, on(_neutralPropagation), act(&Self::ActNeutralPropagation));
    AddTransition(support, neutral, on(_selectionByNeutral), act(&Self::ActSelectionMode));
    // Pulling direction.
    AddTransition(pulling, option, on(_pullMonoDim), act(&Self::ActPullDirMonoDim));
    AddTransition(pulling, option, on(_pullBiDim), act(&Self::ActPullDirBiDim));
    AddTransition(pulling, option, on(_pullRSur), act(&Self::ActPullDirRSur));
    AddTransition(pulling, option, on(_pullREdge), act(&Self::ActPullDirREdge));
    AddTransition(pulling, pulling, on(_axisReverse), act(&Self::ActPullDirReverse));
    AddTransition(pulling, parting, on(_partingField));
    AddTransition(pulling, support, on(_supportField));
    AddTransition(pulling, neutral, on(_neutralField));
    AddTransition(pulling, parting, on(_partingYes), act(&Self::ActPartingOption));
    AddTransition(pulling, pulling, on(_partingNo), act(&Self::ActPartingOption));
    AddTransition(pulling, pulling, on(_selectionByNeutral), act(&Self::ActSelectionMode));
    // Neutral element.
    AddTransition(neutral, option, on(_rsurNeutral), act(&Self::ActNeutralRSur));
    AddTransition(neutral, option, both(Condition(&Self::CondToSelectNeutral), on(_biDimNeutral)),
                  act(&Self::ActNeutralBiDim));
    AddTransition(neutral, neutral, on(_mode), act(&Self::ActMode));
    AddTransition(neutral, neutral, on(_axisReverse), act(&Self::ActPullDirReverse));
    AddTransition(neutral, option, on(_neutralPropagation), act(&Self::ActNeutralPropagation));
    AddTransition(neutral, parting, on(_partingField));
    AddTransition(neutral, support, on(_supportField));
    AddTransition(neutral, pulling, on(_pullDirField));
    AddTransition(neutral, parting, on(_partingYes), act(&Self::ActPartingOption));
    AddTransition(neutral, neutral, on(_partingNo), act(&Self::ActPartingOption));
    // While the panel's selection mode is 1 the chart stays here, since the faces then follow from
    // the neutral element. In the opposite case below it goes to support, where they are picked by
    // hand.
    AddTransition(neutral, neutral, both(NotCondition(&Self::CondToSelect), on(_selectionByNeutral)),
                  act(&Self::ActSelectionMode));
    AddTransition(neutral, support, both(Condition(&Self::CondToSelect), on(_selectionByNeutral)),
                  act(&Self::ActSelectionMode));
    // Parting element.
    AddTransition(parting, option, on(_biDimParting), act(&Self::ActPartingBiDim));
    AddTransition(parting, option, on(_rsurParting), act(&Self::ActPartingRSur));
    AddTransition(parting, parting, on(_mode), act(&Self::ActMode));
    AddTransition(parting, parting, on(_axisReverse), act(&Self::ActPullDirReverse));
    AddTransition(parting, option, on(_partingNo), act(&Self::ActPartingOption));
    AddTransition(parting, support, on(_supportField));
    AddTransition(parting, neutral, on(_neutralField));
    AddTransition(parting, pulling, on(_pullDirField));
    AddTransition(parting, parting, on(_selectionByNeutral), act(&Self::ActSelectionMode));
    // Waiting.
    AddTransition(option, pulling, on(_pullDirField));
    AddTransition(option, parting, on(_partingField));
    AddTransition(option, support, on(_supportField));
    AddTransition(option, neutral, on(_neutralField));
    AddTransition(option, option, on(_neutralPropagation), act(&Self::ActNeutralPropagation));
    AddTransition(option, option, on(_axisReverse), act(&Self::ActPullDirReverse));
    AddTransition(option, option, on(_associativity), act(&Self::ActPullDirAssociativity));
    // The same split as in the neutral state: selection mode 1 leads to neutral, another mode to
    // support.
    AddTransition(option, support, both(Condition(&Self::CondToSelect), on(_selectionByNeutral)),
                  act(&Self::ActSelectionMode));
    AddTransition(option, neutral, both(NotCondition(&Self::CondToSelect), on(_selectionByNeutral)),
                  act(&Self::ActSelectionMode));
    AddTransition(option, option, on(_mode), act(&Self::ActMode));
    AddTransition(option, option, on(_partingNo), act(&Self::ActPartingOption));
    AddTransition(option, parting, on(_partingYes), act(&Self::ActPartingOption));
    // The panel is initialised before FillPanel writes into it. Both calls stand inside the try,
    // so an error raised while loading the draft is displayed like one raised while building the
    // chart.
    _panel->Initialize();
    FillPanel();
  } catch (ZYLErrorException& e) {
    DisplayFirstError(e, "ZYLPrtDraftModifyCom::BuildGraph");
  }
}

// Copies the draft into the panel, one input after the other. An element that no longer resolves
// is taken off the draft, shown in the ISO and counted; the count decides at the end between one
// error message and the normal display.
void ZYLPrtDraftModifyCom::FillPanel() {
  ZYLPrtUITraceEntry("Edit");
  ZYLIDraft_var draft = Draft();
  if (!draft) return;
  int unresolved = 0;
  // Faces to draft.
  ZYLPrtDraftElements lost;
  // The returned list belongs to this method, and may be null. Its indices start at 1.
  std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
  for (int i = 1; supports && i <= supports->Size(); ++i) {
    const ZYLISpecObject_var& face = (*supports)[i];
    if (ZYLPrtDraftUnresolved(face)) {
      // Lost faces are collected and deleted after the loop, in one call. With three faces of
      // which the second is lost, the panel gets two "Face" entries, lost holds one face and
      // unresolved becomes 1.
      lost.Append(face);
      ++unresolved;
      DisplayInISO(face);
    } else {
      _panel->SetObjectList("Face");
    }
  }
  _panel->SetSelectionModeSensitivity(supports && supports->Size() > 0 ? ZYLDlgInsensitive : ZYLDlgSensitive);
  if (lost.Size() > 0) draft->DeleteSupportToDraft(lost);
  // Neutral element.
  if (ZYLISpecObject_var neutral = draft->GetNeutral()) {
    if (ZYLPrtDraftUnresolved(neutral)) {
      ++unresolved;
      // The draft lets go of the element first; the local variable still holds it for DisplayInISO
      // below.
      draft->Neutral(ZYLISpecObject_var());
      _panel->DeleteNeutralList();
      _panel->NeutralKO();
      DisplayInISO(neutral);
    } else {
      _panel->SetNeutralList(ZYLIMfBRep_var(neutral.Get()) ? "Face" : ZYLPrtDraftFieldLabel(neutral));
      _panel->NeutralOK();
    }
  }
  _panel->SetNeutralPropagation(draft->GetNeutralPropagation());
  // Parting element.
  ZYLISpecObject_var partingElement = draft->GetParting();
  // Without a parting element the option is shown as off and its field is greyed out.
  _panel->SetPartingOption(partingElement ? 1 : 0);
  if (partingElement)
    _panel->SetPartingList("PartingElement");
  else
    _panel->SetPartingSensitivity(ZYLDlgInsensitive);
  // Pulling direction.
  const ZYLMathDirection pull = draft->GetPullingDirection();
  _pullDir = ZYLMathVector(pull.GetX(), pull.GetY(), pull.GetZ());
  ZYLISpecObject_var pullElement = draft->GetPullingDirectionObject();
  // Associativity means that the direction follows an element. It is 1 with a resolved element and
  // 0 with none; an unresolved one starts at 1 and is set back to 0 once the draft has dropped it.
  int associativity = pullElement ? 1 : 0;
  if (pullElement && ZYLPrtDraftUnresolved(pullElement)) {
    ++unresolved;
    draft->ModifyPullingDirection(ZYLISpecObject_var());
    associativity = 0;
    DisplayInISO(pullElement);
  } else {
    _pullElement = pullElement;
    _panel->SetPullDirList("PullingDirection");
    _panel->ResetHighlight();
    if (_creation == 1) _panel->SetHighlightObject();
  }
  _panel->SetPullDirAssociativity(associativity);
  // With no element to follow there is nothing to switch on, so the option is greyed out.
  if (associativity == 0) _panel->SetPullDirAssociativitySensitivity(ZYLDlgInsensitive);
  // The axis.
  _axis->SetOrigin(_origin);
  // A zero vector has no direction, so the axis then keeps the one it had.
  if (_pullDir.Norm() > 0.0) _axis->SetFirstAxis(ZYLMathDirection(_pullDir));
  _axis->OnModify();
  _axis->SetVisibility(1);
  // Selection mode.
  const int selection = draft->GetMultiselMode();
  _panel->SetSelectionMode(selection);
  _panel->SetObjectSensitivity(selection == 1 ? ZYLDlgInsensitive : ZYLDlgSensitive);
  // One message stands for all the lost elements, however many there are. In that case the
  // colouring, the mode change and the OK update below are skipped.
  if (unresolved > 0) {
    DisplayError(new ZYLPrtContextuelInputError(0x20001, "PrtContextuelInp1", ZYLPrtErrorCatalog));
  } else {
    HighlightSupport();
    if (draft->GetNeutral()) ColorizeNeutral();
    // A new draft starts in mode 1 when the reflect-line flag is set; an existing draft keeps its
    // own mode.
    if (_creation == 1 && _reflectFlag) draft->ModifyMode(1);
    // An existing draft already has its inputs, so its dimension, OK state and reflect line are
    // shown at once.
    if (_creation == 0) {
      DimensionVizualisation();
      PushButtonOK();
      ReflectLineVizualisation();
    }
  }
  // The angle's change events keep the OK button up to date.
  RemoveAngleCallback();
  // The earlier subscription has just been removed, so filling the panel again does not leave two.
  // A draft without an angle parameter, or a parameter without a literal, gives a null events
  // handle and no subscription.
  ZYLCkeParm* angle = draft->GetAngleParm();
  ZYLBaseUnknown* literal = angle ? static_cast<ZYLBaseUnknown*>(angle->GetLiteral()) : nullptr;
  if (ZYLIParmEvents_var events{literal}) {
    _angleCookie = AddCallback(literal, events->GetChangeValueEventName(),
                               ZYLMethod(&ZYLPrtDraftModifyCom::UpdateAngleParm), nullptr);
    // The publisher is kept only for a valid cookie, the pair that RemoveAngleCallback expects.
    if (_angleCookie) _anglePublisher = ZYLBaseUnknown_var(literal);
  }
}

// Called when the angle's literal changes. It uses none of its arguments: PushButtonOK works out
// the button's state again from the draft.
void ZYLPrtDraftModifyCom::UpdateAngleParm(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::UpdateAngleParm");
  if (ZYLIDraft_var draft = Draft()) draft->GetMode();
  PushButtonOK();
}
