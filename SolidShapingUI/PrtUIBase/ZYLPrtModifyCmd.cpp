#include "ZYLPrtModifyCmd.h"

#include "ZYLError.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMuiDisplayer.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyCmd, ZYLPrtPanelStateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
ZYLPrtModifyCmd* gCurrent = nullptr;
// The dialog-agent behaviour and command mode of the modify commands.
constexpr ZYLDlgEngBehavior kModifyBehavior = 0;
constexpr int kModifyCommandMode = 3;
}  // namespace

const char* ZYLPrtResourceNameAbove(const ZYLMetaClass* iClass, int iLevels) {
  const ZYLMetaClass* meta = iClass;
  for (int level = 0; meta && level < iLevels; ++level) meta = meta->GetMetaObjectOfBaseClass();
  return meta ? meta->IsA() : nullptr;
}

ZYLPrtModifyCmd::ZYLPrtModifyCmd(const ZYLString& iName, int iMode)
    : ZYLPrtPanelStateCmd(iName, kModifyBehavior, kModifyCommandMode, iMode), _errorPanel(new ZYLPrtErrorPanel) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::ZYLPrtModifyCmd");
  gCurrent = this;
}

ZYLPrtModifyCmd::~ZYLPrtModifyCmd() {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::~ZYLPrtModifyCmd");
  if (gCurrent == this) gCurrent = nullptr;
  if (_errorPanel) _errorPanel->RequestDelayedDestruction();
  _errorPanel = nullptr;
  _displayers.clear();
}

ZYLPrtModifyCmd* ZYLPrtModifyCmd::GetCurrentCmd() { return gCurrent; }

void ZYLPrtModifyCmd::DisplayError(ZYLError* iError) {
  ZYLPrtUITraceEntry("ZYLPrtModifyCmd::DisplayError");
  if (!iError) return;
  iError->PrintHistory();
  const ZYLUnicodeString message = iError->GetNLSMessage();
  iError->Flush();
  if (!_errorPanel) return;
  _errorPanel->DisplayBlocked(ZYLString(message.ConvertToChar()), _errorPanel->GetTitle());
  _errorPanel->SetVisibility(ZYLDlgHide);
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
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 1);
}

int ZYLPrtRunGuarded(const std::function<void()>& iChange) {
  try {
    iChange();
    return 1;
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    if (ZYLPrtModifyCmd* command = ZYLPrtModifyCmd::GetCurrentCmd())
      command->DisplayError(error);
    else
      error->Release();
    return 0;
  }
}
