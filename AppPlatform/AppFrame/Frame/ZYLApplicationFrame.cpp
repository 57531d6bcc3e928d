/*
 * Runs the single application frame: its layout of open windows, the editor and selection sets
 * behind each window, and the events sent when windows open, switch or close. The current editor
 * is not stored; it is looked up from the frame pointer through the layout and its current window,
 * so changing that one window pointer redirects whoever asks. The state engine's hooks use this
 * lookup, so undo marks and offered selections go to the window that is current when a hook runs.
 * CreateFrame has to come before any window is opened.
 */
#include "ZYLApplicationFrame.h"

#include "ZYLFrmWorkshops.h"

#include "ZYLApplication.h"
#include "ZYLFrmWindowCamera.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigBox.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"
#include "ZYLUndoDocument.h"

#include <algorithm>

ZYLImplementClass(ZYLCSOChangeNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLImplementClass(ZYLCSO, ZYLSO, ZYLImplementation, "ZYLNull", "AppFrame");
// The NoCreate form goes to the classes that cannot be built without arguments from outside: the
// editor and the window need a document, and the frame's constructor is private.
ZYLImplementClassNoCreate(ZYLFrmEditor, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLImplementClassNoCreate(ZYLFrmWindow, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLImplementClass(ZYLFrmLayout, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLImplementClassNoCreate(ZYLApplicationFrame, ZYLCommand, ZYLImplementation, "ZYLNull", "AppFrame");

namespace {

// Set by CreateFrame and cleared by DeleteFrame, which also gives up the reference that came with
// the new object.
ZYLApplicationFrame* gFrame = nullptr;

}  // namespace

// --- current selection -------------------------------------------------------

ZYLCSO::ZYLCSO() = default;
ZYLCSO::~ZYLCSO() = default;

// The count rises whether or not anyone listens, so GetChangeCount stays right when the callers
// skip building a notification.
bool ZYLCSO::CountChange() {
  ++_changes;
  // Nobody to tell: the change's notification and lists are not made.
  return GetCallbackManager()->GetCallbackCount() > 0;
}

// Both lists are moved into the notification, whose handles keep the members that left alive while
// the callbacks run.
void ZYLCSO::Publish(std::vector<ZYLBaseUnknown_var> iEntered, std::vector<ZYLBaseUnknown_var> iLeft) {
  auto change = ZYLMake<ZYLCSOChangeNotification>();
  change->_entered = std::move(iEntered);
  change->_left = std::move(iLeft);
  GetCallbackManager()->DispatchCallbacks(change, this);
}

int ZYLCSO::AddElement(ZYLBaseUnknown* iObject) {
  // An object the base set refuses ends here, so it is neither counted nor published.
  if (!ZYLSO::AddElement(iObject)) return 0;
  if (!CountChange()) return 1;
  std::vector<ZYLBaseUnknown_var> entered;
  entered.emplace_back(iObject);
  Publish(std::move(entered), {});
  return 1;
}

int ZYLCSO::RemoveElement(ZYLBaseUnknown* iObject) {
  // The removed member comes back in a handle, so it can still be listed as having left after the
  // set has dropped it.
  ZYLBaseUnknown_var member = TakeElement(iObject);
  if (!member) return 0;
  if (!CountChange()) return 1;
  std::vector<ZYLBaseUnknown_var> left;
  left.push_back(std::move(member));
  Publish({}, std::move(left));
  return 1;
}

void ZYLCSO::Empty() {
  // Emptying an empty set is no change: no count, no notification.
  if (GetSize() == 0) return;
  // Nobody to tell: the members go without a list of them being made.
  if (!CountChange()) {
    ZYLSO::Empty();
    return;
  }
  std::vector<ZYLBaseUnknown_var> left;
  // The handles are taken before the set is emptied; afterwards there would be no members to list.
  for (ZYLBaseUnknown* member : GetMembers()) left.emplace_back(member);
  ZYLSO::Empty();
  Publish({}, std::move(left));
}

// Uses the base class's Empty and AddElement, so the whole replacement counts once. A member
// present before and after is in both lists: going from {A, B} to {B, C} publishes A and B as
// left, B and C as entered. The count rises even when the old and new members are the same.
void ZYLCSO::SetElements(const std::vector<ZYLBaseUnknown*>& iObjects) {
  std::vector<ZYLBaseUnknown_var> left;
  for (ZYLBaseUnknown* member : GetMembers()) left.emplace_back(member);
  ZYLSO::Empty();
  std::vector<ZYLBaseUnknown_var> entered;
  for (ZYLBaseUnknown* object : iObjects)
    if (ZYLSO::AddElement(object)) entered.emplace_back(object);
  if (CountChange()) {
    Publish(std::move(entered), std::move(left));
    return;
  }
  // Nobody told: the members that left go here, all at once.
  ZYLPathElement::ReleaseInOrder(left.size(), [&](size_t i) -> ZYLBaseUnknown_var& { return left[i]; });
}

// --- editor, window, layout -----------------------------------------------------

ZYLFrmEditor::ZYLFrmEditor(ZYLBaseUnknown* iDocument, ZYLDialog* iDecorator)
    : _document(iDocument),
      _cso(ZYLMake<ZYLCSO>()),
      _hso(ZYLMake<ZYLHSO>()),
      _pso(ZYLMake<ZYLPSO>()),
      _iso(ZYLMake<ZYLISO>()),
      _active(ZYLMake<ZYLPathElement>()),
      _decorator(iDecorator) {}

ZYLFrmEditor::~ZYLFrmEditor() = default;

ZYLFrmEditor* ZYLFrmEditor::GetCurrentEditor() {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  // Without a frame or an open window the layout is null, and the null is passed on instead of
  // being dereferenced.
  ZYLFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetEditor() : nullptr;
}

namespace {

// The window's dialog, under the frame's main window when the window's
// father is the frame.
ZYLHandler<ZYLDialog> MakeDecorator(const char* iName, ZYLCommand* iFather) {
  // The cast gives null for a father that is not the frame; that father is then used as it is.
  auto* frame = dynamic_cast<ZYLApplicationFrame*>(iFather);
  ZYLCommand* father = frame && frame->GetMainWindow() ? frame->GetMainWindow() : iFather;
  return ZYLHandler<ZYLDialog>(new ZYLDlgDialog(father, iName ? iName : ""), ZYLAdopt);
}

}  // namespace

ZYLICamera* ZYLFrmWindow::GetCamera() const {
  auto camera = ZYLMake<ZYLFrmWindowCamera>(&_viewer->GetMain3DViewpoint(), _name.c_str());
  void* out = nullptr;
  // The query gives out a reference of its own, which outlasts the local handler and passes to the
  // caller. A failed query answers null.
  if (FAILED(camera->QueryInterface(IID_ZYLICamera, &out))) return nullptr;
  return static_cast<ZYLICamera*>(out);
}

ZYLFrmWindow::ZYLFrmWindow(const char* iName, ZYLBaseUnknown* iDocument, ZYLCommand* iFather)
    : _name(iName ? iName : ""),
      _viewer(ZYLMake<ZYL3DViewer>(iName)),
      _tree(std::make_unique<ZYLNavigBox>(iFather, "ZYLNavigBox")),
      _editor(ZYLMake<ZYLFrmEditor>(iDocument, MakeDecorator(iName, iFather))) {
  // Each window makes its own editor and so its own sets; this interactive set is therefore given
  // this window's viewer.
  if (_editor->GetISO()) _editor->GetISO()->Add3DViewer(_viewer.Get());
}

ZYLFrmWindow::~ZYLFrmWindow() = default;

ZYLFrmLayout* ZYLFrmLayout::GetCurrentLayout() {
  // The layout object lives as long as the frame but is hidden here while no window is open. Code
  // that wants to subscribe before the first window opens has to reach it through the frame's
  // GetLayout.
  if (!gFrame || !gFrame->GetLayout() || gFrame->GetLayout()->GetWindows().empty()) return nullptr;
  return gFrame->GetLayout();
}

ZYLFrmLayout::ZYLFrmLayout() = default;
ZYLFrmLayout::~ZYLFrmLayout() = default;

ZYLFrmWindow* ZYLFrmLayout::GetCurrentWindow() const { return _current; }

// --- frame --------------------------------------------------------------------------

ZYLApplicationFrame* ZYLApplicationFrame::GetFrame() { return gFrame; }

ZYLApplicationFrame* ZYLApplicationFrame::CreateFrame() {
  // gFrame is assigned only once the constructor has returned, so code called from inside the
  // constructor still gets null from GetFrame. Later calls answer the same frame.
  if (!gFrame) gFrame = new ZYLApplicationFrame;
  return gFrame;
}

void ZYLApplicationFrame::DeleteFrame() {
  if (!gFrame) return;
  // Windows close from the last opened to the first, each through CloseWindow, so their deletion
  // events go out while gFrame still leads to the frame.
  ZYLApplicationFrame* frame = gFrame;
  while (!frame->_layout->_windows.empty()) frame->CloseWindow(frame->_layout->_windows.back().Get());
  // Empty hooks replace the ones from InstallHooks, so the engine stops calling into the frame
  // before it goes.
  ZYLStateEngine::Hooks() = ZYLStateEngineHooks{};
  gFrame = nullptr;
  // Copied out first, because the release below may destroy the frame and this member with it. The
  // application is released last, after the frame that was built on it.
  ZYLApplication* own = frame->_ownApplication;
  frame->Release();
  if (own) own->Release();
}

ZYLApplicationFrame::ZYLApplicationFrame()
    : ZYLCommand(nullptr, "ZYLApplicationFrame"), _layout(ZYLMake<ZYLFrmLayout>()) {
  // Made before the main window and the workshops, so that they find an application in place. The
  // member stays null when one already existed, which is how DeleteFrame knows to leave that one
  // alone.
  if (!ZYLApplication::MainApplication()) _ownApplication = new ZYLApplication("ZYLApplicationFrame");
  _mainWindow = ZYLHandler<ZYLDlgDialog>(new ZYLDlgDialog(this, "MainWindow"), ZYLAdopt);
  _mainWindow->SetVisibility(ZYLDlgShow);
  _workshops = std::make_unique<ZYLFrmWorkshops>(this);
  InstallHooks();
}

ZYLApplicationFrame::~ZYLApplicationFrame() = default;

ZYLApplication* ZYLApplicationFrame::GetApplication() const { return ZYLApplication::MainApplication(); }

// The lambdas capture nothing and look up the editor at each call, so they hold no pointer to a
// window that may have closed.
void ZYLApplicationFrame::InstallHooks() {
  ZYLStateEngineHooks& hooks = ZYLStateEngine::Hooks();
  // A mark of 0 means that there was no editor or no undo manager to take one; the undo hook below
  // ignores marks that are not positive.
  hooks._takeUndoMark = []() -> int64_t {
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    ZYLUndoDocument* undo = editor ? ZYLUndoDocument::GetUndoManager(editor->GetDocument()) : nullptr;
    return undo ? undo->NewTransaction() : 0;
  };
  hooks._undoToMark = [](int64_t iMark) {
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    ZYLUndoDocument* undo = editor ? ZYLUndoDocument::GetUndoManager(editor->GetDocument()) : nullptr;
    if (undo && iMark > 0) undo->AbortTransaction(static_cast<int32_t>(iMark));
  };
  hooks._offerSelection = [](ZYLStateCommand* iCommand) {
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    if (!editor || editor->GetCSO()->GetSize() == 0) return;
    // Valuing an agent may end the command, so this reference keeps it alive until the loops are
    // done.
    ZYLBaseUnknown_var keep(iCommand);
    // Working on a copy keeps the indexes in step with the taken flags if the selection changes
    // while the command reacts.
    const std::vector<ZYLBaseUnknown*> members = editor->GetCSO()->GetMembers();
    // Each selected object values one client at most: the first that takes it.
    std::vector<bool> taken(members.size(), false);
    // The client list is copied because the command may change it when an agent is valued.
    // IsRunning is asked again for each client, so offering stops once the command has ended.
    for (ZYLDialogAgent* client : std::vector<ZYLDialogAgent*>(iCommand->GetCSOClients())) {
      auto* agent = dynamic_cast<ZYLAcquisitionAgent*>(client);
      if (!agent || !iCommand->IsRunning()) continue;
      for (size_t m = 0; m < members.size(); ++m) {
        ZYLBaseUnknown* member = members[m];
        // With members A and B and two clients that accept both, the first client takes A and
        // leaves the loop, and the second skips A and takes B. A refused member stays free for
        // later clients; an accepted one counts as taken even if Valuate then answers false.
        if (taken[m] || !agent->OfferObject(member, ZYLAcquisitionSelection)) continue;
        taken[m] = true;
        auto event = ZYLMake<ZYLNotification>(0);
        if (agent->Valuate(event)) iCommand->AgentValued(agent, event);
        break;
      }
    }
  };
}

ZYLFrmWindow* ZYLApplicationFrame::OpenWindow(ZYLBaseUnknown* iDocument, const char* iName) {
  auto window = ZYLMake<ZYLFrmWindow>(iName, iDocument, this);
  // The local handler lets go on return; the window lives on through the reference the layout's
  // list takes.
  return OpenWindow(window.Get());
}

ZYLFrmWindow* ZYLApplicationFrame::OpenWindow(ZYLFrmWindow* iWindow) {
  if (!iWindow) return nullptr;
  ZYLHandler<ZYLFrmWindow> window(iWindow);
  ZYLCallbackManager* manager = _layout->GetCallbackManager();
  // Sent while the old window is still current, so a callback that asks for the current editor
  // gets the old one. The events after the switch see the new one.
  if (ZYLFrmWindow* previous = _layout->_current)
    manager->DispatchCallbacks(ZYLFrmLayout::kWindowDeactivated, nullptr, previous);
  _layout->_windows.push_back(window);
  _layout->_current = window.Get();
  manager->DispatchCallbacks(ZYLFrmLayout::kWindowCreated, nullptr, window.Get());
  manager->DispatchCallbacks(ZYLFrmLayout::kEditorActivated, nullptr, window->GetEditor());
  manager->DispatchCallbacks(ZYLFrmLayout::kWindowActivated, nullptr, window.Get());
  manager->DispatchCallbacks(ZYLFrmLayout::kViewerActivated, nullptr, window->GetViewer());
  return window.Get();
}

int ZYLApplicationFrame::ActivateWindow(ZYLFrmWindow* iWindow) {
  auto& windows = _layout->_windows;
  // Only addresses are compared, so a null or unknown pointer is turned down without being
  // dereferenced.
  if (std::none_of(windows.begin(), windows.end(), [iWindow](const auto& w) { return w.Get() == iWindow; })) return 0;
  // Already current: success, with no events sent.
  if (_layout->_current == iWindow) return 1;
  ZYLCallbackManager* manager = _layout->GetCallbackManager();
  if (ZYLFrmWindow* previous = _layout->_current)
    manager->DispatchCallbacks(ZYLFrmLayout::kWindowDeactivated, nullptr, previous);
  _layout->_current = iWindow;
  manager->DispatchCallbacks(ZYLFrmLayout::kEditorActivated, nullptr, iWindow->GetEditor());
  manager->DispatchCallbacks(ZYLFrmLayout::kWindowActivated, nullptr, iWindow);
  manager->DispatchCallbacks(ZYLFrmLayout::kViewerActivated, nullptr, iWindow->GetViewer());
  return 1;
}

void ZYLApplicationFrame::CloseWindow(ZYLFrmWindow* iWindow) {
  auto& windows = _layout->_windows;
  auto it = std::find_if(windows.begin(), windows.end(), [iWindow](const auto& w) { return w.Get() == iWindow; });
  if (it == windows.end()) return;
  // Keeps the window alive through the erase. If this is the last reference, the window is
  // destroyed on return, when the list and the current window are settled again.
  ZYLHandler<ZYLFrmWindow> closing = *it;
  _layout->GetCallbackManager()->DispatchCallbacks(ZYLFrmLayout::kWindowDeleted, nullptr, iWindow);
  windows.erase(it);
  // The fallback is the last window in opening order, not the one active before: with A, B and C
  // opened and A current, closing A makes C current. Only the deletion event is sent.
  if (_layout->_current == iWindow) _layout->_current = windows.empty() ? nullptr : windows.back().Get();
}
