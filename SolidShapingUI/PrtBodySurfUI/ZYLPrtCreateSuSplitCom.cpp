/*
 * Drives the creation of a split or a sew surface as a two-state dialog: a pick in the first state
 * makes the feature, and the second state runs the modify command on it. The base class holds the
 * agents, the chart and the journaled factory call, while the concrete classes choose the kind,
 * supply the modify command and say which factory call to make. The modify command must be set
 * before BuildGraph runs, since the chart wires it in only when it is there.
 */
#include "ZYLPrtCreateSuSplitCom.h"

#include <new>

#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtSurfaceCommandServices.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"

// CreateSuSplit is pure virtual, so this class cannot be instantiated and gets no creator; the two
// concrete classes below do.
ZYLImplementClassNoCreate(ZYLPrtCreateSuSplitCom, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtCreateSewingCom, ZYLPrtCreateSuSplitCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtCreateSplitCom, ZYLPrtCreateSuSplitCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");

// With nothrow, a failed allocation of the command gives the caller null instead of an exception.
ZYLBaseUnknown* fctCreateZYLPrtCreateSewingCom() { return new (std::nothrow) ZYLPrtCreateSewingCom; }
ZYLBaseUnknown* fctCreateZYLPrtCreateSplitCom() { return new (std::nothrow) ZYLPrtCreateSplitCom; }
ZYLRegisterCreator(ZYLPrtCreateSewingCom);
ZYLRegisterCreator(ZYLPrtCreateSplitCom);

namespace {
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800844;
constexpr int kSplit = 0;
constexpr int kSewing = 1;
constexpr int kCreationMode = 1;
constexpr int kNewSide = 0;
}  // namespace

ZYLPrtCreateSuSplitCom::ZYLPrtCreateSuSplitCom(int iKind)
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive),
      _biDim(new ZYLFeatureImportAgent("_AcqBiDim", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _rsur(new ZYLFeatureImportAgent("_AcqRsur", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _plane(new ZYLFeatureImportAgent("_AcqPlan", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _kind(iKind) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSuSplitCom::ZYLPrtCreateSuSplitCom");
  SetRepeatMode(0);
  _biDim->AddElementType("ZYLIMfBiDimResult");
  _biDim->SetBehavior(kPickBehavior);
  // Registered this way, the agent can also take an element selected before the command started.
  AddCSOClient(_biDim);
  if (_kind == kSewing) {
    ZYLPrtUITraceEntry("Passe dans Sewing");
    // The sew surface accepts surface results alone, so its face and plane agents stay without
    // type, filter and registration; BuildGraph must then keep them out of the state.
    return;
  }
  _plane->AddElementType("ZYLPlane");
  _rsur->AddElementType("ZYLIRSur");
  _rsur->SetFilter(Filter(&ZYLPrtCreateSuSplitCom::RsurFilter));
  _rsur->SetBehavior(kPickBehavior);
  _plane->SetBehavior(kPickBehavior);
  AddCSOClient(_rsur);
  AddCSOClient(_plane);
}

ZYLPrtCreateSuSplitCom::~ZYLPrtCreateSuSplitCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateSuSplitCom::~ZYLPrtCreateSuSplitCom");
  // All three agents are created for either kind, so all three are released, even those the sew
  // surface never used.
  for (ZYLFeatureImportAgent* agent : {_biDim, _rsur, _plane}) agent->Release();
  _biDim = _rsur = _plane = nullptr;
  // The concrete command asked the modify command for its destruction.
  _modify = nullptr;
}

int ZYLPrtCreateSuSplitCom::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSuSplitCom::Activate");
  return 0;
}

int ZYLPrtCreateSuSplitCom::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSuSplitCom::Desactivate");
  return 0;
}

ZYLBoolean ZYLPrtCreateSuSplitCom::RsurFilter(ZYLDialogAgent* iAgent, void*) { return ZYLPrtSplitFaceAccepted(iAgent); }

void ZYLPrtCreateSuSplitCom::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtCreateSuSplitCom::BuildGraph");
  using C = ZYLPrtCreateSuSplitCom;
  ZYLDialogState* support = GetInitialState("SelSupportState");
  support->AddDialogAgent(_biDim);
  // Without element types the sew surface's face and plane agents would
  // take any pick: they wait in no state.
  if (_kind != kSewing) {
    support->AddDialogAgent(_rsur);
    support->AddDialogAgent(_plane);
  }
  ZYLDialogState* direction = AddDialogState("ModDirState");
  if (_modify) direction->AddDialogAgent(_modify);
  AddTransition(support, direction, IsOutputSetCondition(_biDim), Action(&C::ActDecBiDim));
  // This transition and the next are added for both kinds. For the sew surface their agents wait
  // in no state, so a pick does not value them.
  AddTransition(support, direction, IsOutputSetCondition(_rsur), Action(&C::ActDecRsur));
  AddTransition(support, direction, IsOutputSetCondition(_plane), Action(&C::ActDecPlan));
  // Placed ahead of the modify command's output test, so that a cancelled end goes to the cancel
  // state and not to the normal end, which is the null target below.
  AddTransition(direction, GetCancelState(), Condition(&C::_EndCondition));
  if (_modify) AddTransition(direction, nullptr, IsOutputSetCondition(_modify));
}

ZYLBoolean ZYLPrtCreateSuSplitCom::_EndCondition(void*) {
  // When the last notification is of another class, or there is none, the cast gives null and the
  // condition is 0.
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && end->GetType() == ZYLStateEndCancel ? 1 : 0;
}

ZYLBoolean ZYLPrtCreateSuSplitCom::ActDecBiDim(void*) { return ActCreateSplit(_biDim); }
ZYLBoolean ZYLPrtCreateSuSplitCom::ActDecRsur(void*) { return ActCreateSplit(_rsur); }
ZYLBoolean ZYLPrtCreateSuSplitCom::ActDecPlan(void*) { return ActCreateSplit(_plane); }

ZYLBoolean ZYLPrtCreateSuSplitCom::ActCreateSplit(ZYLFeatureImportAgent* iAgent) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSuSplitCom::ActCreateSplit");
  try {
    const ZYLISpecObject_var element = ZYLPrtSplitElementOf(iAgent);
    // The virtual call selects the sew surface or the split. The feature is kept in _feature and
    // handed to the modify command within the transition's action.
    _feature = CreateSuSplit(element, kNewSide);
    if (_modify && _feature) _modify->SetSplit(_feature);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtCreateSplitCom::ActCreateSplit");
    // Take detaches the error from the exception; with no modify command to display it, it has to
    // be released here.
    if (_modify)
      _modify->DisplayError(e.Take());
    else
      e.Take()->Release();
  }
  ZYLPrtUITraceEntry("ZYLPrtCreateSuSplitCom::ActCreateSplit OK");
  // Returned after a failed creation too, so the chart still moves on to the modify state.
  return 1;
}

ZYLISpecObject_var ZYLPrtCreateSuSplitCom::CreateThroughFactory(const ZYLISpecObject_var& iSurface, int iSide,
                                                                bool iSewing) {
  ZYLBaseUnknown_var container;
  // The container comes back through the argument, so this call must precede the journaling, which
  // names the container as the called object.
  ZYLIPrtFactory_var factory = ZYLPrtSurfFactory(container);
  // An empty record only skips the journaling; the feature is made all the same.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (record) {
    record->SetMethod(iSewing ? "AddNewSewSurface" : "AddNewSplit", 3);
    record->SetInterfaceName(ZYLMOShapeFactoryName);
    record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
    ZYLMOReference_var reference;
    GetReferenceFromSpec(iSurface.Get(), reference);
    record->SetInputObject(reference.Get(), 1, 1);
    // Any nonzero side is journaled as 1, while the factory receives iSide unchanged: side 2 would
    // be recorded as 1. The positions are 1 for the element, 2 for the side and 3 for the result.
    record->SetIntegerArgument(iSide != 0 ? 1 : 0, 2);
  }
  ZYLISpecObject_var made = iSewing ? factory->CreateSewing(iSurface, iSide) : factory->CreateSplit(iSurface, iSide);
  // The record is inserted only once the feature exists, so a creation that throws or returns
  // nothing leaves no line in the macro.
  if (record && made) {
    record->SetOutputObject(ZYLMOJournalObject(made.Get(), iSewing ? ZYLMOSewingName : ZYLMOSplitName).Get(), 0, 3);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
  return made;
}

// --- sew surface and split ----------------------------------------------------------

ZYLPrtCreateSewingCom::ZYLPrtCreateSewingCom() : ZYLPrtCreateSuSplitCom(kSewing) {
  SetModifyCommand(new ZYLPrtModifySplitCommand(kCreationMode, kSewing));
}

ZYLPrtCreateSewingCom::~ZYLPrtCreateSewingCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateSewingCom::~ZYLPrtCreateSewingCom");
  // This runs before the base destructor clears _modify, so the pointer is still there to use; the
  // base does not destroy the modify command itself.
  if (ZYLPrtModifySplitCommand* modify = GetModifyCommand()) modify->RequestDelayedDestruction();
}

const char* ZYLPrtCreateSewingCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateSewingCom";
  // Level 1 starts from the meta object of ZYLPrtCreateCmd, so the shared abstract class in
  // between adds no resource level.
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

ZYLISpecObject_var ZYLPrtCreateSewingCom::CreateSuSplit(ZYLISpecObject_var iSurface, const int& iSide) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSewingCom::CreateSuSplit");
  return CreateThroughFactory(iSurface, iSide, true);
}

ZYLPrtCreateSplitCom::ZYLPrtCreateSplitCom() : ZYLPrtCreateSuSplitCom(kSplit) {
  SetModifyCommand(new ZYLPrtModifySplitCommand(kCreationMode, kSplit));
}

ZYLPrtCreateSplitCom::~ZYLPrtCreateSplitCom() {
  ZYLPrtUITraceEntry("ZYLPrtCreateSplitCom::~ZYLPrtCreateSplitCom");
  if (ZYLPrtModifySplitCommand* modify = GetModifyCommand()) modify->RequestDelayedDestruction();
}

const char* ZYLPrtCreateSplitCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateSplitCom";
  return ZYLPrtResourceNameAbove(ZYLPrtCreateCmd::MetaObject(), iLevel - 1);
}

ZYLISpecObject_var ZYLPrtCreateSplitCom::CreateSuSplit(ZYLISpecObject_var iSurface, const int& iSide) {
  ZYLPrtUITraceEntry("ZYLPrtCreateSplitCom::CreateSuSplit");
  // The flag selects three things together: the factory call, the journaled method name and the
  // name given to the output object.
  return CreateThroughFactory(iSurface, iSide, false);
}
