/*
 * Keeps one process-wide list of running commands in starting order. A start first cancels or
 * deactivates others according to the new command's mode, then lists the command and runs its
 * chart. An end comes back through CommandEnded, which unlists the command, passes on or resumes
 * the one it had deactivated, and schedules the release. Deferred starts are posted to a private
 * starter command and go through the same StartCommand.
 */
#include "ZYLStateEngine.h"

#include "ZYLApplication.h"
#include "ZYLCommandSelector.h"
#include "ZYLMetaClass.h"
#include "ZYLStateCommand.h"

#include <algorithm>

namespace {

struct Running {
  ZYLStateCommand* _command;
  ZYLStateCommand* _deactivated;  // the command it deactivated (shared mode), or null
};

struct EngineState {
  ZYLStateEngineHooks _hooks;
  std::vector<Running> _running;
};

EngineState& Engine() {
  static EngineState state;
  return state;
}

void CurrentChanged() {
  // Tested at each call because calling an empty std::function throws.
  if (Engine()._hooks._currentChanged) Engine()._hooks._currentChanged();
}

// The request posted for RequestStart: the starter command starts it.
class ZYLStateStartRequest : public ZYLNotification {
 public:
  explicit ZYLStateStartRequest(ZYLStateCommand* iCommand) : ZYLNotification(1), _command(iCommand) {}
  // A plain pointer: the command must still exist when the request is delivered.
  ZYLStateCommand* _command;
};

class ZYLStateStarter : public ZYLCommand {
 public:
  int AnalyseNotification(ZYLCommand*, ZYLNotification* iNotification) override {
    if (auto* request = dynamic_cast<ZYLStateStartRequest*>(iNotification)) ZYLStateEngine::StartCommand(request->_command);
    return 1;
  }
};

ZYLStateStarter& Starter() {
  static ZYLStateStarter* starter = new ZYLStateStarter;  // lives to the end of the process
  return *starter;
}

}  // namespace

ZYLStateEngineHooks& ZYLStateEngine::Hooks() { return Engine()._hooks; }

void ZYLStateEngine::StartCommand(ZYLStateCommand* iCommand) {
  if (!iCommand) return;
  EngineState& e = Engine();
  ZYLStateCommand* deactivated = nullptr;
  if (iCommand->GetCommandMode() == ZYLCommandModeExclusive) {
    // Cancel the running ones, the last started first; none is resumed.
    for (Running& r : e._running) r._deactivated = nullptr;
    while (!e._running.empty()) {
      ZYLStateCommand* victim = e._running.back()._command;
      auto cancel = ZYLMake<ZYLStateCancelNotification>(ZYLStateCancelInterruption);
      victim->End(ZYLStateEndCancel, cancel);
      // End reports to CommandEnded, which removes it; make sure it went.
      if (!e._running.empty() && e._running.back()._command == victim) e._running.pop_back();
    }
  } else if (iCommand->GetCommandMode() == ZYLCommandModeShared && !e._running.empty()) {
    deactivated = e._running.back()._command;
    deactivated->Desactivate(iCommand, nullptr);
  }
  // Listed before Start, so that a chart which ends during its own start is found by CommandEnded
  // and released.
  e._running.push_back({iCommand, deactivated});
  ZYLCommandSelector::GetCommandSelectorInstance()->NotifyActivation();
  CurrentChanged();
  iCommand->Start(0);
}

void ZYLStateEngine::RequestStart(ZYLStateCommand* iCommand) {
  if (!iCommand) return;
  ZYLApplication::PostNotification(&Starter(), &Starter(), new ZYLStateStartRequest(iCommand));
}

ZYLStateCommand* ZYLStateEngine::GetCurrentCommand() {
  const EngineState& e = Engine();
  return e._running.empty() ? nullptr : e._running.back()._command;
}

std::vector<ZYLStateCommand*> ZYLStateEngine::GetRunningCommands() {
  std::vector<ZYLStateCommand*> out;
  // A copy, so the caller can loop over it while commands start or end.
  for (const Running& r : Engine()._running) out.push_back(r._command);
  return out;
}

void ZYLStateEngine::CommandEnded(ZYLStateCommand* iCommand) {
  EngineState& e = Engine();
  auto it = std::find_if(e._running.begin(), e._running.end(),
                         [iCommand](const Running& r) { return r._command == iCommand; });
  // An unlisted command is ignored, so a second report neither releases it twice nor resumes
  // anything.
  if (it == e._running.end()) return;
  // Read before the erase, which invalidates the iterator. Example: B deactivated A, then C
  // deactivated B. If B ends first, C's link changes from B to A and resume becomes null, so A
  // stays inactive until C ends.
  ZYLStateCommand* resume = it->_deactivated;
  e._running.erase(it);
  // Commands that this one had deactivated now wait on its predecessor.
  for (Running& r : e._running)
    if (r._deactivated == iCommand) r._deactivated = resume, resume = nullptr;
  iCommand->RequestDelayedDestruction();
  CurrentChanged();
  if (resume && std::any_of(e._running.begin(), e._running.end(),
                            [resume](const Running& r) { return r._command == resume; }))
    resume->Start(1);
}

void ZYLStateEngine::Reset() {
  EngineState& e = Engine();
  // Cleared before the commands end, so their ends reach neither the undo hook nor the
  // current-change hook.
  e._hooks = ZYLStateEngineHooks{};
  // Without these links, ending one command cannot resume another that is about to be cancelled
  // too.
  for (Running& r : e._running) r._deactivated = nullptr;
  while (!e._running.empty()) {
    ZYLStateCommand* command = e._running.back()._command;
    command->End(ZYLStateEndCancel, nullptr);
    if (!e._running.empty() && e._running.back()._command == command) {
      e._running.pop_back();
      command->RequestDelayedDestruction();
    }
  }
  ZYLApplication::ResetPending();
}
