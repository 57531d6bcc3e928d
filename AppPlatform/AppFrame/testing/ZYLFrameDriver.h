// The test driver of the headless frame: acts as a user would and reads back
// what the user would see. Test-only.
//
// Setup makes the frame (and the main application); Teardown cancels the
// running commands, closes the windows, and resets the process-wide queues
// (posted events, delayed destructions, message and file answers, the
// journal, the header list, the engine's hooks). Every action pumps
// afterwards, so what it caused has happened when it returns; nothing
// blocks.
//
// Picks: a pick is offered to the acquisition agents of the current state of
// the running command (its deepest running sub-command); the agent that takes
// it puts its path into the highlighted set, then is valued and its
// command's transitions run (which may take it out again). With no command
// running, or when no agent takes it, the pick becomes the current selection.
// A preselection replaces the preselected set. A contextual-menu request
// values only the agents waiting for one; EndContext sends ZYLEndContext to
// the running command.
#ifndef ZYLFrameDriver_h
#define ZYLFrameDriver_h

#include "ZYLApplicationFrame.h"
#include "ZYLCmdAccess.h"
#include "ZYLCommandHeader.h"
#include "ZYLDlgNotify.h"
#include "ZYLIEdit.h"
#include "ZYLStateCommand.h"

#include <string>
#include <vector>

class ZYLGraphContainer;

class ZYLFrameDriver {
 public:
  static ZYLApplicationFrame* Setup();
  static void Teardown();
  static void Pump();

  static ZYLFrmWindow* OpenWindow(ZYLBaseUnknown* iDocument, const char* iName = "Window");
  static ZYLFrmEditor* Editor() { return ZYLFrmEditor::GetCurrentEditor(); }

  // Starts the command of the header with that identifier; null when none.
  static ZYLCommand* StartCommand(const char* iHeaderId);
  static ZYLStateCommand* CurrentCommand();
  // The current state's name of the running command's deepest running
  // sub-command ("" when none).
  static std::string CurrentStateName();

  // 1 when an agent took the path.
  static int Pick(ZYLPathElement* iPath);
  static void Preselect(ZYLPathElement* iPath);
  static int ContextMenu(ZYLPathElement* iPath);
  static int EndContext();
  // A double-click on the path's leaf: its edition command (ZYLIEdit), or null.
  static ZYLCommand* DoubleClick(ZYLPathElement* iPath);
  // The graph container of the current window's tree box (for ZYLGraphDriver).
  static ZYLGraphContainer* Tree();

  // Widgets by name (the living one made last).
  static ZYLDialog* Find(const char* iName);
  static int PressOK(const char* iDialog);
  static int PressApply(const char* iDialog);
  static int PressCancel(const char* iDialog);
  static int Close(const char* iDialog);
  static int Push(const char* iButton);
  static int Click(const char* iCheck);
  static int Type(const char* iEditor, const char* iText);
  static int SelectLine(const char* iList, int iRow, int iAdd = 0);
  static int Spin(const char* iSpinner, double iValue);
  static int Drag(ZYLManipulator* iManipulator, const ZYLMathTransformation& iMove);

  static void QueueAnswer(int iAnswer) { ZYLDlgNotify::QueueAnswer(iAnswer); }
  static void QueueFile(const char* iPath) { ZYLDlgFile::QueueSelection(iPath); }

  // The children of an access tree node, in order: "name>header" for a
  // starter, "name" for anything else (a separator, a sub-menu).
  static std::vector<std::string> AccessEntries(const ZYLCmdAccess* iAccess);
};

#endif
