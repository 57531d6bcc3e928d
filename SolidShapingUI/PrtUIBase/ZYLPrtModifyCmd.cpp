/*
 * Keeps a list of the living modify commands and gives them error reporting and temporary
 * displays. A constructor adds its command and the destructor takes it out, which lets
 * GetCurrentCmd and ZYLPrtRunGuarded find a command without being given one. Errors raised by a
 * guarded change go through DisplayError to ZYLPrtShowError, or straight there when no command is
 * living.
 */
#include "ZYLPrtModifyCmd.h"

#include "ZYLError.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMuiDisplayer.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyCmd, ZYLPrtPanelStateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
// The living modify commands, oldest first: the newest is the current one.
std::vector<ZYLPrtModifyCmd*> gLiving;
// The dialog-agent behaviour and command mode of the modify commands.
constexpr ZYLDlgEngBehavior kModifyBehavior = 0;
constexpr int kModifyCommandMode = 3;
}  // namespace

const char* ZYLPrtResourceNameAbove(const ZYLMetaClass* iClass, int iLevels) {
  const ZYLMetaClass* meta = iClass;
  // At iLevels 0 the loop does not run and iClass names itself; climbing past the root makes meta
  // null, which ends the loop.
  for (int level = 0; meta && level < iLevels; ++level) meta = meta->GetMetaObjectOfBaseClass();
  return meta ? meta->IsA() : nullptr;
}

ZYLPrtModifyCmd::ZYLPrtModifyCmd(const ZYLString& iName, int iMode)
    : ZYLPrtPanelStateCmd(iName, kModifyBehavior, kModifyCommandMode, iMode), _errorPanel(new ZYLPrtErrorPanel) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::ZYLPrtModifyCmd");
  gLiving.push_back(this);
}

ZYLPrtModifyCmd::~ZYLPrtModifyCmd() {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::~ZYLPrtModifyCmd");
  // Erased by value because commands may end in any order: of A, B and C, ending B leaves C
  // current.
  std::erase(gLiving, this);
  if (_errorPanel) _errorPanel->RequestDelayedDestruction();
  _errorPanel = nullptr;
  _displayers.clear();
}

ZYLPrtModifyCmd* ZYLPrtModifyCmd::GetCurrentCmd() { return gLiving.empty() ? nullptr : gLiving.back(); }

void ZYLPrtModifyCmd::DisplayError(ZYLError* iError) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::DisplayError");
  ZYLPrtShowError(_errorPanel, iError);
}

void ZYLPrtShowError(ZYLPrtErrorPanel* iPanel, ZYLError* iError) {
  if (!iError) return;
  iError->PrintHistory();
  const ZYLUnicodeString message = iError->GetNLSMessage();
  // Comes after the history and message are read, since the error is given up here.
  iError->Flush();
  ZYLHandler<ZYLPrtErrorPanel> panel(iPanel);
  // ZYLAdopt takes over the new panel's first reference, so this temporary panel goes when the
  // handle does.
  if (!panel) panel = ZYLHandler<ZYLPrtErrorPanel>(new ZYLPrtErrorPanel, ZYLAdopt);
  panel->DisplayBlocked(ZYLString(message.ConvertToChar()), panel->GetTitle());
  panel->SetVisibility(ZYLDlgHide);
}

int ZYLPrtModifyCmd::EmptyISO() {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::EmptyISO");
  _displayers.clear();
  return 1;
}

void ZYLPrtModifyCmd::DisplayInISO(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::DisplayInISO");
  DisplayBRepInISO(iFeature);
}

void ZYLPrtModifyCmd::DisplayBRepInISO(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::DisplayBRepInISO");
  if (!iFeature || !ZYLIMfBRep_var(iFeature.Get())) return;
  auto displayer = ZYLMake<ZYLMuiDisplayer>(0);
  displayer->Show(iFeature.Get());
  _displayers.emplace_back(displayer.Get());
}

const char* ZYLPrtModifyCmd::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyCmd";
  // Level 0 is this class, so level 1 gives ZYLPrtPanelStateCmd itself and level 2 its base.
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 1);
}

int ZYLPrtRunGuarded(const std::function<void()>& iChange, ZYLPrtModifyCmd* iCommand) {
  try {
    iChange();
    return 1;
  } catch (ZYLErrorException& e) {
    // Nothing is undone here: what iChange altered before it threw stays altered.
    ZYLError* error = e.Take();
    if (ZYLPrtModifyCmd* command = iCommand ? iCommand : ZYLPrtModifyCmd::GetCurrentCmd())
      command->DisplayError(error);
    else
      ZYLPrtShowError(nullptr, error);
    return 0;
  }
}
