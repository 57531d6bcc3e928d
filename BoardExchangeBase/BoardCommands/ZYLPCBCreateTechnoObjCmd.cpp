/*
 * Makes a zone of the edited product, or of the root product when none is edited, with its type
 * taken from a line chosen in a panel. BuildGraph creates the panel and three agents that listen
 * for OK, CANCEL and the window close. OK leads to APPLYButton, which stores the line in _zoneType
 * and calls CreateZone; that wraps MakeZone to catch and show platform errors. MakeZone reads
 * _zoneType, so the type must be stored first. The other two agents only hide the panel.
 */
#include "ZYLPCBCreateTechnoObjCmd.h"

#include "ZYLIPcbObject.h"
#include "ZYLPcbObjectImpl.h"

ZYLImplementClassNoCreate(ZYLPCBCreateTechnoObjCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLPCBImplementCommandCreator(ZYLPCBCreateTechnoObjCmd);

namespace {

constexpr const char* kZoneCommandName = "ZYLPCBCreateTechnoObjCmd";
constexpr int kPanelAgentMode = 3;
constexpr const char* kSubType = "ElecSubType";

// Boards and zones are tested together because MakeZone turns down a target that is already either
// of them.
bool IsBoardObject(const std::string& iType) { return iType == ZYLPCBBoardType || iType == ZYLPCBZoneType; }

}  // namespace

ZYLPCBCreateTechnoObjCmd::ZYLPCBCreateTechnoObjCmd() : ZYLStateCommand(kZoneCommandName, 0, ZYLCommandModeExclusive) {
  ZYLPCBCmdTrace(0, "<-> ZYLPCBCreateTechnoObjCmd::ZYLPCBCreateTechnoObjCmd");
  // OK, CANCEL or the close end the command.
  SetRepeatMode(0);
}

ZYLPCBCreateTechnoObjCmd::~ZYLPCBCreateTechnoObjCmd() {
  ZYLPCBCmdTrace(0, "<-> ZYLPCBCreateTechnoObjCmd::~ZYLPCBCreateTechnoObjCmd");
  if (_panel) _panel->RequestDelayedDestruction();
  _panel = nullptr;
  ZYLPCBSetBoardContext();
  // The loop runs over the addresses of the members, so each member itself is cleared and not a
  // copy of its pointer.
  for (ZYLDialogAgent** agent : {&_okAgent, &_closeAgent, &_exitAgent}) {
    if (*agent) (*agent)->RequestDelayedDestruction();
    *agent = nullptr;
  }
  ZYLPCBReleaseBox(_messageBox);
}

const char* ZYLPCBCreateTechnoObjCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return kZoneCommandName;
  return ZYLStateCommand::GetResourceFilename(iLevel - 1);
}

void ZYLPCBCreateTechnoObjCmd::BuildGraph() {
  ZYLPCBCmdTrace(1, "-> ZYLPCBCreateTechnoObjCmd::BuildGraph");
  // The panel has to exist before the agents, since each of them subscribes to one of its
  // notifications.
  _panel = new ZYLPCBWindowsTechno;
  _okAgent = new ZYLDialogAgent("OKBOX", 0, kPanelAgentMode);
  _okAgent->AcceptOnNotify(_panel, _panel->GetDiaOKNotification());
  _closeAgent = new ZYLDialogAgent("CLOSEBOX", 0, kPanelAgentMode);
  _closeAgent->AcceptOnNotify(_panel, _panel->GetDiaCANCELNotification());
  _exitAgent = new ZYLDialogAgent("ExitBOX", 0, kPanelAgentMode);
  _exitAgent->AcceptOnNotify(_panel, _panel->GetWindCloseNotification());
  ZYLDialogState* selection = GetInitialState("Selection2");
  for (ZYLDialogAgent* agent : {_okAgent, _closeAgent, _exitAgent}) selection->AddDialogAgent(agent);
  // All three transitions lead to no further state, so whichever agent is valued first ends the
  // command; only this one can make a zone.
  AddTransition(selection, nullptr, IsOutputSetCondition(_okAgent), Action(&ZYLPCBCreateTechnoObjCmd::APPLYButton));
  AddTransition(selection, nullptr, IsOutputSetCondition(_closeAgent),
                Action(&ZYLPCBCreateTechnoObjCmd::CLOSEButton));
  AddTransition(selection, nullptr, IsOutputSetCondition(_exitAgent), Action(&ZYLPCBCreateTechnoObjCmd::CLOSEButton));
  ZYLPCBCmdTrace(1, "<- ZYLPCBCreateTechnoObjCmd::BuildGraph");
}

ZYLBoolean ZYLPCBCreateTechnoObjCmd::CLOSEButton(void*) {
  if (_panel) _panel->SetVisibility(ZYLDlgHide);
  return ZYLTrue;
}

ZYLBoolean ZYLPCBCreateTechnoObjCmd::APPLYButton(void* iData) {
  // Cleared first, so that an earlier choice cannot pass for the present one when no line is
  // selected.
  _zoneType = ZYLUnicodeString();
  ZYLDlgSelectorList* list = _panel ? _panel->GetList() : nullptr;
  int row = -1;
  ZYLString text;
  // The tests run in order: row is still -1 until GetSelect reports exactly one line, and only
  // then does GetLine use it. If either call fails, _zoneType stays empty.
  if (list && list->GetSelect(&row, 1) == 1 && list->GetLine(text, row)) _zoneType = text.CastToCharPtr();
  if (_panel) _panel->SetVisibility(ZYLDlgHide);
  // No line chosen: nothing is made, as after CANCEL.
  if (_zoneType.Std().empty()) {
    ZYLPCBCmdTrace(2, "ZYLPCBCreateTechnoObjCmd::APPLYButton : no zone type selected");
    return ZYLTrue;
  }
  // The answer can be ignored, as CreateZone returns ZYLTrue even after it has caught an error.
  CreateZone(iData);
  return ZYLTrue;
}

ZYLBoolean ZYLPCBCreateTechnoObjCmd::CreateZone(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBCreateTechnoObjCmd::CreateZone");
  ZYLTry { MakeZone(); }
  ZYLCatch(ZYLError, e) {
    ZYLPCBShowCaughtError(_messageBox, e, "ZYLPCBCreateTechnoObjCmd:: CreateZone()");
    e->Flush();
  }
  ZYLEndTry;
  ZYLPCBCmdTrace(1, "<- ZYLPCBCreateTechnoObjCmd::CreateZone");
  return ZYLTrue;
}

// Each early return is traced on the error channel, except for a missing document, and none of
// them shows a box; the user sees a message only for an error that CreateZone catches.
void ZYLPCBCreateTechnoObjCmd::MakeZone() {
  const ZYLPCBBusyCursor busy;
  ZYLBaseUnknown* document = ZYLPCBCurrentDocument();
  if (!document) return;
  ZYLPCBOpenParameterCatalog(document, "ZYLPCBCreateTechnoObjCmd::CreateZone");
  const ZYLIProduct_var root = ZYLPCBLastRootProduct(document);
  const ZYLIProduct_var edited = ZYLPCBEditedProduct();
  const std::string type = _zoneType.Std();
  ZYLIProduct_var target;
  if (edited) {
    target = ZYLPcbReferenceOf(edited);
    if (IsBoardObject(ZYLPCBClassType(target.Get()))) {
      ZYLPCBCmdTrace(2, "ZYLPCBCreateTechnoObjCmd::CreateZone : already a board object");
      return;
    }
  } else {
    if (!root || IsBoardObject(ZYLPCBClassType(root.Get()))) {
      ZYLPCBCmdTrace(2, "ZYLPCBCreateTechnoObjCmd::CreateZone : no root product or already a board object");
      return;
    }
    target = root;
    // The chosen type becomes the suffix: with the line "Cutout", the part "Part1" is renamed
    // "Part1_Cutout". In the edited case no part is renamed, and only the instance gets a name.
    ZYLPCBRenameActivePart("_" + type);
  }
  // The factory is asked of the root product in both cases, even when the target is the edited
  // product's reference.
  ZYLIPcbFactory_var factory(root);
  if (!factory) {
    ZYLPCBCmdTrace(2, "ZYLPCBCreateTechnoObjCmd::CreateZone : no board factory");
    return;
  }
  // AddZone gets its own variable, so target still means the product chosen above when the subtype
  // and the instance are looked up below.
  ZYLIProduct_var zone = target;
  factory->AddZone(ZYLUnicodeString(), zone);
  ZYLPCBSetBoardContext();
  // The chosen text ends up in two places: as "ElecSubType" on the product's reference, and as the
  // name of its instance under the root product.
  ZYLPcbSetText(ZYLPcbReferenceOf(target).Get(), kSubType, type.c_str(), ZYLPCBErrorChannel);
  if (!ZYLPcbNameInstance(ZYLPcbInstanceOf(root, target.Get(), true), _zoneType, false))
    ZYLPCBCmdTrace(2, "ZYLPCBCreateTechnoObjCmd::CreateZone : no instance to name");
}
