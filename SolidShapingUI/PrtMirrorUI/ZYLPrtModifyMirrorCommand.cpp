/*
 * Lets the user replace the plane of one mirror, which SetMirror must supply before Activate fills
 * the panel. In "NulState" a picked plane runs ActSelSupport, which changes the mirror, the panel
 * and the journal in that order and stays in the same state for another pick. Item and object
 * notifications switch between "NulState" and "ModState". Highlights go to two sets: the HSO holds
 * the current or picked plane, the ISO a plane that no longer resolves.
 */
#include "ZYLPrtModifyMirrorCommand.h"

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtTransfoPicks.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyMirrorCommand, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kSupportBehavior = 0x800850;
constexpr ZYLDlgEngBehavior kMirroringBehavior = 0x800800;
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x4000;
constexpr int kPlaneSetDefaultButton = 0x400;

// The null publisher means the event is accepted whoever sends it, so the agents need no pointer
// to the panel.
ZYLDialogAgent* EventAgent(const char* iEvent) {
  auto* agent = new ZYLDialogAgent;
  agent->AcceptOnNotify(nullptr, iEvent);
  return agent;
}

// ZYLRaise has to throw: returning normally from a noreturn function is undefined behaviour.
[[noreturn]] void RaiseNoPlane() {
  ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}
}  // namespace

ZYLPrtModifyMirrorCommand::ZYLPrtModifyMirrorCommand(int iMode)
    : ZYLPrtModifyCmd("ModifyMirror", iMode),
      _panel(new ZYLPrtCreateMirrorPanel("MirrorPanel")),
      _support(new ZYLFeatureImportAgent("_RefSupportAcq", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _mirroring(new ZYLPathElementAgent("_MirrSupportAcq", "ZYLIGeometricalElement")),
      _item(EventAgent(ZYLPrtItemNotification::ClassName())),
      _object(EventAgent(ZYLPrtObjectNotification::ClassName())) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::ZYLPrtModifyMirrorCommand");
  // Makes this command the receiver of what the panel sends; the destructor undoes the link.
  _panel->SetFatherCommand(this);
  // A plane: a plane feature, a plane of a feature, a face of a result.
  _support->SetElementType("ZYLPlane");
  _support->AddElementType("ZYLIMfBiDimResult");
  _support->AddElementType("ZYLIRSur");
  _support->AddElementType("ZYLIMfGeom");
  _support->AddElementType("ZYLIMfBRep");
  _support->SetBehavior(kSupportBehavior);
  _mirroring->SetPrompt("Sel Feature");
  _mirroring->AddElementType("ZYLIShape");
  _mirroring->AddElementType("ZYLIMechanicalTool");
  _mirroring->SetFilter(Filter(&ZYLPrtModifyMirrorCommand::_IsASolidItem));
  _mirroring->SetBehavior(kMirroringBehavior);
  AddCSOClient(_mirroring);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::ZYLPrtModifyMirrorCommand - OK");
}

ZYLPrtModifyMirrorCommand::~ZYLPrtModifyMirrorCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::~ZYLPrtModifyMirrorCommand");
  // The list type is spelled out because the four pointers have different static types, from which
  // no common element type could be deduced.
  for (ZYLCommand* agent : std::initializer_list<ZYLCommand*>{_support, _mirroring, _item, _object})
    agent->RequestDelayedDestruction();
  // The panel's deletion is delayed, so it can outlive this command; detaching it first keeps it
  // from sending to a destroyed parent.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _mirror = ZYLISpecObject_var();
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::~ZYLPrtModifyMirrorCommand - OK");
}

const char* ZYLPrtModifyMirrorCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyMirrorCommand";
  return ZYLPrtModifyCmd::GetResourceFilename(iLevel - 1);
}

// An object that is not a mirror gives a null interface handle: the plane check is skipped and the
// panel receives null, which its Initialize accepts.
void ZYLPrtModifyMirrorCommand::SetMirror(ZYLISpecObject_var iMirror) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::SetMirror");
  _mirror = iMirror;
  ZYLIMirror_var mirror(_mirror.Get());
  if (mirror && !CheckSupport(mirror->GetPlane())) {
    DisplayError(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
    // Removes the unusable reference, so that the panel and HighLightSpec find no plane rather
    // than the lost one. The mirror itself is kept.
    if (ZYLISpecAttrAccess_var access{_mirror.Get()})
      if (ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyMirrorSymPlane(access.Get()))
        access->UnsetAttributeValue(key);
  }
  _panel->SetMirror(mirror);
  _panel->SetDefaultButton(kPlaneSetDefaultButton);
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::SetMirror - OK");
}

void ZYLPrtModifyMirrorCommand::HighLightSpec() {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::HighLightSpec");
  ZYLIMirror_var mirror(_mirror.Get());
  ZYLISpecObject_var plane = mirror ? mirror->GetPlane() : ZYLISpecObject_var();
  if (!plane) return;
  // Emptied only once a plane is known, so a mirror without one leaves the current highlight as it
  // was.
  EmptySO();
  // AddInHSO returns a path that the caller must release; null is possible.
  if (ZYLPathElement* path = AddInHSO(plane.Get())) path->Release();
}

// Returns 0 in two cases: a missing plane shows nothing, while one that exists but no longer
// resolves is also drawn in the ISO. It stays there until ActSelSupport, Desactivate or Cancel
// empties the set.
ZYLBoolean ZYLPrtModifyMirrorCommand::CheckSupport(ZYLISpecObject_var iPlane) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::CheckSupport");
  if (!iPlane) return 0;
  if (ZYLPrtTransfoUsable(iPlane)) return 1;
  DisplayInISO(iPlane);
  return 0;
}

ZYLBoolean ZYLPrtModifyMirrorCommand::_IsASolidItem(ZYLDialogAgent* iAgent, void*) {
  auto* agent = dynamic_cast<ZYLPathElementAgent*>(iAgent);
  ZYLPathElement* path = agent ? agent->GetValue() : nullptr;
  if (!path) return 0;
  // Path elements are numbered from 1 to GetSize inclusive. For a path of 3 elements, 1, 2 and 3
  // are tried as mechanical tools, then the same three for shape feature properties; the first
  // match accepts the pick.
  for (int i = 1; i <= path->GetSize(); ++i)
    if (ZYLIMechanicalTool_var(path->GetElement(i))) return 1;
  for (int i = 1; i <= path->GetSize(); ++i)
    if (ZYLIShapeFeatureProperties_var(path->GetElement(i))) return 1;
  return 0;
}

ZYLBoolean ZYLPrtModifyMirrorCommand::ActSelSupport(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::ActSelSupport");
  try {
    // Both sets are cleared first, so the old plane, or a lost one shown by CheckSupport, does not
    // stay lit beside the new pick.
    EmptySO();
    EmptyISO();
    if (ZYLPathElement* picked = AddInHSO(_support->GetValue())) picked->Release();
    ZYLISpecObject_var plane = ZYLPrtTransfoPlane(_support);
    ZYLIMirror_var mirror(_mirror.Get());
    // A pick that gives no plane keeps the mirror's.
    if (!plane) RaiseNoPlane();
    if (mirror) {
      // Comes before the panel update and the journal: if the change throws, the selector still
      // shows the old plane and nothing is recorded.
      mirror->ModifyMirrorPlane(plane);
      _panel->SetObjectList(plane);
      ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
      if (record) {
        record->SetMethod("put_MirroringPlane", 0);
        record->SetInterfaceName(ZYLMOMirrorName);
        record->SetCalledObject(ZYLMOJournalObject(_mirror.Get(), ZYLMOMirrorName).Get());
        ZYLPrtTransfoAddReference(*record, plane, 1);
        ZYLIExecLogEnv::InsertLogItem(record);
      }
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyMirrorCommand::ActSelSupport");
    // Takes away the highlight of the pick, which was added before it was known to give a plane.
    EmptySO();
    DisplayError(e.Take());
  }
  // Done after success and failure alike. An agent that kept its output would satisfy its
  // transition again without a new action by the user.
  _support->InitializeAcquisition();
  _object->InitializeAcquisition();
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::ActSelSupport - OK");
  return 1;
}

ZYLBoolean ZYLPrtModifyMirrorCommand::ActSelMirroringElement(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::ActSelMirroringElement");
  return 1;
}

void ZYLPrtModifyMirrorCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::BuildGraph");
  ZYLDialogState* nul = GetInitialPanelState("NulState");
  nul->AddDialogAgent(_support);
  nul->AddDialogAgent(_item);
  ZYLDialogState* mod = AddPanelState("ModState");
  mod->AddDialogAgent(_mirroring);
  mod->AddDialogAgent(_object);
  // The state loops on itself, so the plane can be changed repeatedly; no transition here ends the
  // command, as that is left to the panel's buttons.
  AddTransition(nul, nul, IsOutputSetCondition(_support), Action(&ZYLPrtModifyMirrorCommand::ActSelSupport));
  AddTransition(nul, mod, IsOutputSetCondition(_item));
  AddTransition(mod, nul, IsOutputSetCondition(_object));
  AddTransition(mod, nul, IsOutputSetCondition(_mirroring),
                Action(&ZYLPrtModifyMirrorCommand::ActSelMirroringElement));
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::BuildGraph - OK");
}

int ZYLPrtModifyMirrorCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::Activate");
  try {
    _panel->Initialize();
    // Each activation starts with fresh agents, so output left from an earlier run cannot trigger
    // a transition. The casts give the list a single element type.
    for (ZYLDialogAgent* agent : {static_cast<ZYLDialogAgent*>(_support),
                                  static_cast<ZYLDialogAgent*>(_mirroring), _item, _object})
      agent->InitializeAcquisition();
    _panel->SetVisibility(ZYLDlgShow);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtModifyMirrorCommand::Activate");
    // The error is taken over and released without being displayed, and activation still returns
    // 0.
    e.Take()->Release();
  }
  return 0;
}

// The panel stays on screen while the command is inactive; only Cancel hides it.
int ZYLPrtModifyMirrorCommand::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::Desactivate");
  _panel->SetVisibility(ZYLDlgShow);
  EmptyISO();
  return 0;
}

int ZYLPrtModifyMirrorCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifyMirrorCommand::Cancel");
  _panel->SetVisibility(ZYLDlgHide);
  EmptyISO();
  // The base class runs last, after the panel is hidden and the ISO emptied, and its return value
  // is not passed on.
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  return 0;
}
