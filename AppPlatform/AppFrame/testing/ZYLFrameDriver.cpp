/*
 * Drives the frame from tests by calling the same engine, editor and widget entry points a user's
 * gesture would reach. Picks, preselections and menu requests go through one helper that offers a
 * path to the current command's agents, while widget actions go through another that finds the
 * widget by name and type. Both kinds of action finish by pumping, so posted work has run before
 * the result is returned. The state is process-wide, which is why a test must end with Teardown.
 */
#include "ZYLFrameDriver.h"

#include "ZYLApplication.h"
#include "ZYLExecLog.h"
#include "ZYLNavigBox.h"
#include "ZYLStateEngine.h"

ZYLApplicationFrame* ZYLFrameDriver::Setup() { return ZYLApplicationFrame::CreateFrame(); }

void ZYLFrameDriver::Teardown() {
  // The engine is reset first, so running commands are cancelled while the frame and its windows
  // still exist; the queues are cleared after the frame is gone.
  ZYLStateEngine::Reset();
  ZYLApplicationFrame::DeleteFrame();
  ZYLApplication::ResetPending();
  ZYLDlgNotify::Reset();
  ZYLDlgFile::ResetQueue();
  ZYLDlgResources::Reset();
  ZYLExecLogJournal::Reset();
  ZYLCommandHeader::ResetList();
  ZYLVisManager::Reset();
}

void ZYLFrameDriver::Pump() {
  // Without a main application the pending work is still run, through the static call, so actions
  // behave the same before Setup.
  if (ZYLApplication* app = ZYLApplication::MainApplication())
    app->Pump();
  else
    ZYLApplication::PumpPending();
}

ZYLFrmWindow* ZYLFrameDriver::OpenWindow(ZYLBaseUnknown* iDocument, const char* iName) {
  ZYLApplicationFrame* frame = Setup();
  ZYLFrmWindow* window = frame->OpenWindow(iDocument, iName);
  Pump();
  return window;
}

ZYLCommand* ZYLFrameDriver::StartCommand(const char* iHeaderId) {
  ZYLCommandHeader* header = ZYLCommandHeader::GetHeaderFromList(iHeaderId);
  // An unknown identifier gives a null command, yet the pump below still runs.
  ZYLCommand* command = header ? header->StartCommand() : nullptr;
  Pump();
  return command;
}

ZYLStateCommand* ZYLFrameDriver::CurrentCommand() { return ZYLStateEngine::GetCurrentCommand(); }

std::string ZYLFrameDriver::CurrentStateName() {
  ZYLStateCommand* command = CurrentCommand();
  return command ? command->GetActiveLeaf()->GetCurrentStateName() : "";
}

namespace {

// Offers a path to the agents of the current command, answering 0 when there is no command or no
// path. The kind tells each agent which gesture this is, and the event travels along with the
// offer.
int Offer(ZYLPathElement* iPath, ZYLAcquisitionKind iKind, ZYLNotification* iEvent) {
  ZYLStateCommand* command = ZYLStateEngine::GetCurrentCommand();
  if (!command || !iPath) return 0;
  return command->OfferToAgents(
      [&](ZYLDialogAgent* iAgent) {
        // Agents that are not acquisition agents fail the cast and decline, so the offer can pass
        // over them.
        auto* agent = dynamic_cast<ZYLAcquisitionAgent*>(iAgent);
        return agent && agent->OfferObject(iPath, iKind);
      },
      iEvent);
}

}  // namespace

int ZYLFrameDriver::Pick(ZYLPathElement* iPath) {
  if (!iPath) return 0;
  // Held for the whole call, because transitions and the pump may drop other references to the
  // path before it is last used here.
  ZYLHandler<ZYLPathElement> keep(iPath);
  ZYLFrmEditor* editor = Editor();
  auto event = ZYLMake<ZYLNotification>(0);
  // Highlighted as an agent takes it, before the transitions it starts (a
  // command may take a refused pick out again); a pick no agent takes
  // leaves the highlighted set and becomes the current selection.
  const bool wasHighlighted = editor && editor->GetHSO()->IsPresent(iPath);
  if (editor && !wasHighlighted) editor->GetHSO()->AddElement(iPath);
  int taken = Offer(iPath, ZYLAcquisitionPick, event);
  if (editor && !taken) {
    // Only a highlight added by this call is undone: a path that was highlighted beforehand stays
    // so, and still becomes the current selection.
    if (!wasHighlighted) editor->GetHSO()->RemoveElement(iPath);
    editor->GetCSO()->SetElements({iPath});
  }
  Pump();
  return taken;
}

void ZYLFrameDriver::Preselect(ZYLPathElement* iPath) {
  ZYLFrmEditor* editor = Editor();
  if (!editor) return;
  // Emptied before the null test, so a null path simply clears the preselection and no agent is
  // asked.
  editor->GetPSO()->Empty();
  if (iPath) {
    editor->GetPSO()->AddElement(iPath);
    auto event = ZYLMake<ZYLNotification>(0);
    Offer(iPath, ZYLAcquisitionPreselect, event);
  }
  Pump();
}

int ZYLFrameDriver::ContextMenu(ZYLPathElement* iPath) {
  auto event = ZYLMake<ZYLContext>();
  // A null path needs no test here, since Offer answers 0 for it.
  int taken = Offer(iPath, ZYLAcquisitionContextMenu, event);
  Pump();
  return taken;
}

int ZYLFrameDriver::EndContext() {
  ZYLStateCommand* command = ZYLStateEngine::GetCurrentCommand();
  if (!command) return 0;
  // The notification goes to the deepest active sub-command, the one whose state is waiting, not
  // to the outer command.
  ZYLStateCommand* leaf = command->GetActiveLeaf();
  ZYLCommand sender(nullptr, "ContextMenu");
  auto event = ZYLMake<ZYLEndContext>();
  int taken = sender.SendNotification(leaf, event);
  Pump();
  return taken;
}

ZYLCommand* ZYLFrameDriver::DoubleClick(ZYLPathElement* iPath) {
  ZYLCommand* command = ZYLEditObject(iPath);
  Pump();
  return command;
}

ZYLGraphContainer* ZYLFrameDriver::Tree() {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  ZYLFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window && window->GetTreeBox() ? window->GetTreeBox()->GetGraphContainer() : nullptr;
}

ZYLDialog* ZYLFrameDriver::Find(const char* iName) { return ZYLDialog::FindDialog(iName); }

namespace {

template <class T>
T* FindAs(const char* iName) {
  return dynamic_cast<T*>(ZYLDialog::FindDialog(iName));
}

// Common path of the widget actions: 0 when no widget has that name or it is of another type,
// otherwise whatever the action returned.
template <class T, class F>
int Act(const char* iName, F iAction) {
  T* widget = FindAs<T>(iName);
  if (!widget) return 0;
  // An action such as Close can lead to the widget's destruction, so a reference is held until the
  // pump has finished.
  ZYLBaseUnknown_var keep(widget);
  int done = iAction(*widget);
  ZYLFrameDriver::Pump();
  return done;
}

}  // namespace

int ZYLFrameDriver::PressOK(const char* iDialog) {
  return Act<ZYLDlgDialog>(iDialog, [](ZYLDlgDialog& d) { return d.PressOK(); });
}
int ZYLFrameDriver::PressApply(const char* iDialog) {
  return Act<ZYLDlgDialog>(iDialog, [](ZYLDlgDialog& d) { return d.PressApply(); });
}
int ZYLFrameDriver::PressCancel(const char* iDialog) {
  return Act<ZYLDlgDialog>(iDialog, [](ZYLDlgDialog& d) { return d.PressCancel(); });
}
int ZYLFrameDriver::Close(const char* iDialog) {
  return Act<ZYLDlgDialog>(iDialog, [](ZYLDlgDialog& d) { return d.Close(); });
}
int ZYLFrameDriver::Push(const char* iButton) {
  // A name may belong to either of two button types, so the item type is tried first; if neither
  // cast succeeds, the second Act answers 0.
  if (FindAs<ZYLDlgPushItem>(iButton))
    return Act<ZYLDlgPushItem>(iButton, [](ZYLDlgPushItem& b) { return b.Push(); });
  return Act<ZYLDlgPushButton>(iButton, [](ZYLDlgPushButton& b) { return b.Push(); });
}
int ZYLFrameDriver::Click(const char* iCheck) {
  return Act<ZYLDlgCheckButton>(iCheck, [](ZYLDlgCheckButton& c) { return c.Click(); });
}
int ZYLFrameDriver::Type(const char* iEditor, const char* iText) {
  return Act<ZYLDlgEditor>(iEditor, [iText](ZYLDlgEditor& e) { return e.Type(iText); });
}
int ZYLFrameDriver::SelectLine(const char* iList, int iRow, int iAdd) {
  return Act<ZYLDlgLineList>(iList, [iRow, iAdd](ZYLDlgLineList& l) { return l.UserSelect(iRow, iAdd); });
}
int ZYLFrameDriver::Spin(const char* iSpinner, double iValue) {
  return Act<ZYLDlgSpinner>(iSpinner, [iValue](ZYLDlgSpinner& s) { return s.Spin(iValue); });
}

int ZYLFrameDriver::Drag(ZYLManipulator* iManipulator, const ZYLMathTransformation& iMove) {
  if (!iManipulator) return 0;
  // Follows the same hold, act and pump sequence as Act, but the manipulator is passed in directly
  // and not looked up by name.
  ZYLBaseUnknown_var keep(iManipulator);
  int done = iManipulator->Drag(iMove);
  Pump();
  return done;
}

// Lists direct children only, without descending into sub-menus. The access must not be null, as
// it is used unchecked.
std::vector<std::string> ZYLFrameDriver::AccessEntries(const ZYLCmdAccess* iAccess) {
  std::vector<std::string> entries;
  for (const auto& child : iAccess->GetChildren()) {
    std::string entry = child->GetName().CastToCharPtr();
    // A starter named "Pad" whose command is "PadHdr" gives "Pad>PadHdr"; a separator named "Sep"
    // stays "Sep".
    if (auto* starter = dynamic_cast<const ZYLCmdStarter*>(child.get()))
      entry += std::string(">") + starter->GetAccessCommand().CastToCharPtr();
    entries.push_back(entry);
  }
  return entries;
}
