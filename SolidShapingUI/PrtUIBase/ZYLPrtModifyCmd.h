// The base of the commands that edit a solid feature through a panel: an
// error panel that shows a caught feature error, the temporary displays of
// the feature's inputs in the interactive set (displayers that leave the
// display when released), the resource file named after the class, and the
// process-wide current modify command through which the command's panels
// and 3D handles reach it.
//
// Current command: the newest living modify command: every constructor
// makes the new command current; a destroyed command leaves the living
// ones, so no reader ever reaches a destroyed command and the one before
// is current again. Panels and handles that know their own command (their
// father command, SetModifyCommand) use it; the current one is their
// fallback.
//
// DisplayError consumes the error: its history is traced, its message shown
// in the error panel (answered at once: headless boxes never block), the
// panel hidden again.
//
// Commands are neither copied nor assigned (each owns its panels).
#ifndef ZYLPrtModifyCmd_h
#define ZYLPrtModifyCmd_h

#include "ZYLPrtDialog.h"
#include "ZYLPrtPanelStateCmd.h"

#include <functional>
#include <vector>

class ZYLError;
class ZYLMetaClass;

class ZYLPrtModifyCmd : public ZYLPrtPanelStateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyCmd(const ZYLString& iName, int iMode);
  ~ZYLPrtModifyCmd() override;
  ZYLPrtModifyCmd(const ZYLPrtModifyCmd&) = delete;
  ZYLPrtModifyCmd& operator=(const ZYLPrtModifyCmd&) = delete;

  static ZYLPrtModifyCmd* GetCurrentCmd();
  void DisplayError(ZYLError* iError);
  int EmptyISO();
  void DisplayInISO(ZYLISpecObject_var iFeature);
  void DisplayBRepInISO(ZYLISpecObject_var iFeature);
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtErrorPanel* GetErrorPanel() const { return _errorPanel; }
  int GetDisplayerCount() const { return static_cast<int>(_displayers.size()); }

 private:
  ZYLPrtErrorPanel* _errorPanel;
  std::vector<ZYLBaseUnknown_var> _displayers;
};

// Runs a panel's or handle's change of the feature under the error
// handler of the commands: a platform error it raises is shown in the
// error panel of the command given, else of the current modify command,
// else in an error panel of its own; any other object thrown passes on.
// 1 when the change ran through.
int ZYLPrtRunGuarded(const std::function<void()>& iChange, ZYLPrtModifyCmd* iCommand = nullptr);

// Shows an error as a modify command does, in that panel (null: one of its
// own), and consumes it.
void ZYLPrtShowError(ZYLPrtErrorPanel* iPanel, ZYLError* iError);

// The name of the class iLevels above iClass (iClass itself at 0), null past
// the root: how resource files are searched from a class upwards.
const char* ZYLPrtResourceNameAbove(const ZYLMetaClass* iClass, int iLevels);

#endif
