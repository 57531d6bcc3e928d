// The process-wide side of the command-state engine: which commands run,
// how a new one treats the running ones, and the hooks the frame installs.
//
// Starting a command (StartCommand, or RequestStart for the next pump) by
// its mode:
// - 0 exclusive: every running command started before is cancelled (Cancel
//   with ZYLStateCancelNotification 1, then undone when it asked for
//   ExecuteUndoAtEnd);
// - 1 shared: the current command is deactivated and resumed (activation
//   notification 1) when the shared one ends;
// - any other value leaves the running commands alone.
// The engine takes over the creation reference of a command it starts and
// releases it by delayed destruction when the command ends.
//
// Hooks (null: nothing happens): the undo mark taken at a command's first
// activation and the undo back to it; the current selection offered to a
// starting command's selection clients; a change of the current command.
#ifndef ZYLStateEngine_h
#define ZYLStateEngine_h

#include <cstdint>
#include <functional>
#include <vector>

class ZYLStateCommand;

struct ZYLStateEngineHooks {
  std::function<int64_t()> _takeUndoMark;
  std::function<void(int64_t)> _undoToMark;
  std::function<void(ZYLStateCommand*)> _offerSelection;
  std::function<void()> _currentChanged;
};

class ZYLStateEngine {
 public:
  static ZYLStateEngineHooks& Hooks();
  // Starts a command now (see above); null is ignored.
  static void StartCommand(ZYLStateCommand* iCommand);
  // Starts it at the next pump.
  static void RequestStart(ZYLStateCommand* iCommand);
  // The running command started last (the current one), or null.
  static ZYLStateCommand* GetCurrentCommand();
  // The running commands started by the engine, oldest first.
  static std::vector<ZYLStateCommand*> GetRunningCommands();
  // A command the engine started has ended: it leaves the running list, a
  // command it had deactivated is resumed, and it is released later.
  static void CommandEnded(ZYLStateCommand* iCommand);
  // Test fixtures: cancels the running commands (no undo), drops pending
  // starts, clears the hooks and pumps the pending queues.
  static void Reset();
};

#endif
