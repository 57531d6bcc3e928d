/*
 * Runs a one-state dialog chart that turns the name, flavour and unit chosen in a file box into
 * one write through ZYLIdfConverter. BuildGraph makes the window and ties its three notifications
 * to transitions that end the command, so the callbacks can use _window without testing it. The OK
 * callback does the whole export and reports the result; the other two only trace. The destructor
 * lets go of what BuildGraph and the OK callback made.
 */
#include "ZYLPCBExportCmd.h"

#include "ZYLPCBExportWindow.h"
#include "ZYLPcbCommandResources.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIdfConverter.h"

#include <memory>

ZYLImplementClass(ZYLPCBExportCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLPCBImplementCommandCreator(ZYLPCBExportCmd);

namespace {

constexpr ZYLDlgStyle kInformationStyle = 0x400;
constexpr int kExportAgentMode = 3;

}  // namespace

ZYLPCBExportCmd::ZYLPCBExportCmd() : ZYLStateCommand("ZYLPCBExportCmd", 0, ZYLCommandModeExclusive) {
  ZYLPCBCmdTrace(0, "ZYLPCBExportCmd::ZYLPCBExportCmd");
}

// Also runs for a command whose BuildGraph was never called: the members are then still null,
// hence the tests before each release.
ZYLPCBExportCmd::~ZYLPCBExportCmd() {
  ZYLPCBCmdTrace(1, "-> ZYLPCBExportCmd::~ZYLPCBExportCmd");
  if (_window) _window->RequestDelayedDestruction();
  _window = nullptr;
  if (_box) {
    ZYLPCBReleaseBox(_box);
  } else {
    ZYLPCBCmdTrace(0, "ZYLPCBExportCmd: no message box");
  }
  for (ZYLDialogAgent** agent : {&_open, &_close, &_cancel}) {
    if (*agent) (*agent)->Release();
    *agent = nullptr;
  }
  ZYLPCBCmdTrace(1, "<- ZYLPCBExportCmd::~ZYLPCBExportCmd");
}

const char* ZYLPCBExportCmd::GetResourceFilename(int iLevel) const {
  return ZYLPcbResourceName("ZYLPCBExportCmd", ZYLStateCommand::MetaObject(), iLevel);
}

void ZYLPCBExportCmd::BuildGraph() {
  ZYLPCBCmdTrace(1, "-> ZYLPCBExportCmd::BuildGraph");
  // A transition to the end ends the command.
  SetRepeatMode(0);
  // The window's constructor builds its controls and shows the box, so it is on screen from here
  // on. It must exist before the agents below can subscribe to its notifications.
  _window = new ZYLPCBExportWindow;
  _open = new ZYLDialogAgent("OpenBOX", 0, kExportAgentMode);
  _open->AcceptOnNotify(_window, _window->GetFileOKNotification());
  _close = new ZYLDialogAgent("CloseBOX", 0, kExportAgentMode);
  _close->AcceptOnNotify(_window, ZYLDlgWindCloseNotification::ClassName());
  _cancel = new ZYLDialogAgent("CancelBOX", 0, kExportAgentMode);
  _cancel->AcceptOnNotify(_window, ZYLDlgDiaCANCELNotification::ClassName());
  ZYLDialogState* waiting = GetInitialState("--");
  waiting->AddDialogAgent(_open);
  waiting->AddDialogAgent(_cancel);
  waiting->AddDialogAgent(_close);
  AddTransition(waiting, nullptr, IsOutputSetCondition(_open), Action(&ZYLPCBExportCmd::cb_OK_Activation));
  AddTransition(waiting, nullptr, IsOutputSetCondition(_cancel), Action(&ZYLPCBExportCmd::cb_Cancel_Activation));
  AddTransition(waiting, nullptr, IsOutputSetCondition(_close), Action(&ZYLPCBExportCmd::cb_Exit_Activation));
  ZYLPCBCmdTrace(1, "<- ZYLPCBExportCmd::BuildGraph");
}

ZYLBoolean ZYLPCBExportCmd::cb_OK_Activation(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBExportCmd::cb_OK_Activation");
  // The flavour only matters for a name without a known extension: "board" with filter 1 is
  // written as "board.brd", while "board.idf" stays as it is.
  const ZYLUnicodeString fileName(
      ZYLPcbExportFileName(_window->GetSelection().CastToCharPtr(), _window->GetActiveFilterIndex()).c_str());
  ZYLPCBCmdTrace(0, "ZYLPCBExportCmd: file " + fileName.Std());
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  if (frame) frame->SetBusyCursor(1);
  auto* document = dynamic_cast<ZYLDocument*>(ZYLPCBCurrentDocument());
  // Starting from failure makes the path without a document end in the "NoSuccess.Message" box.
  HRESULT status = E_FAIL;
  if (document) {
    // The area designates the name; it does not own it.
    const auto area = std::make_unique<ZYLStreamArea>();
    // The area keeps a pointer to fileName, so fileName has to stay alive until Transcript has
    // returned.
    area->Put(const_cast<ZYLUnicodeString*>(&fileName));
    const ZYLHandler<ZYLIdfConverter> converter(new ZYLIdfConverter, ZYLAdopt);
    ZYLString unit;
    // The text of the selected row is itself the unit given to the converter; if no row can be
    // read, SetUnit is not called.
    if (ZYLDlgCombo* units = _window->GetUnitCombo(); units && units->GetLine(unit, units->GetSelect()))
      converter->SetUnit(ZYLUnicodeString(unit.CastToCharPtr()));
    converter->Transcript(document, area.get());
    status = converter->GetLastStatus();
  } else {
    ZYLPCBCmdTrace(2, "ZYLPCBExportCmd::cb_OK_Activation: no document");
  }
  if (frame) frame->SetBusyCursor(0);
  _window->SetVisibility(ZYLDlgHide);
  // The confirmation only for a file written whole, else the failure box.
  if (frame) {
    ZYLPCBReleaseBox(_box);
    _box = new ZYLDlgNotify(frame->GetMainWindow(), "__", kInformationStyle);
    // Only S_OK counts as success; another success code, such as S_FALSE, would show the failure
    // text.
    _box->DisplayBlocked(BuildNameZYLUni(status == S_OK ? "Success.Message" : "NoSuccess.Message").Std(),
                         BuildNameZYLUni("Info.Title").Std());
  }
  ZYLPCBCmdTrace(1, "<- ZYLPCBExportCmd::cb_OK_Activation");
  return 1;
}

ZYLBoolean ZYLPCBExportCmd::cb_Cancel_Activation(void*) {
  ZYLPCBCmdTrace(1, "ZYLPCBExportCmd::cb_Cancel_Activation");
  return 1;
}

ZYLBoolean ZYLPCBExportCmd::cb_Exit_Activation(void*) {
  ZYLPCBCmdTrace(1, "ZYLPCBExportCmd::cb_Exit_Activation");
  return 1;
}
