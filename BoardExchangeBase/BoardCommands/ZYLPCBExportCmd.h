// The board file export command: opens the export box (ZYLPCBExportWindow)
// and waits in its one state "--" for OK, CANCEL or the box's close. OK
// writes the board of the current document to the named file (the name
// completed by the chosen flavour's extension, the unit of the combo)
// through the board file writer, hides the box and tells the user how it
// went: "Success.Message" when the writer reports the file whole, the
// failure box ("NoSuccess.Message") otherwise, also when there is no
// document to write. CANCEL and close end the command without writing.
// The box and the message box stay until the command goes, which asks
// their delayed destruction.
#ifndef ZYLPCBExportCmd_h
#define ZYLPCBExportCmd_h

#include "ZYLPCBCommandSupport.h"

#include "ZYLStateCommand.h"

class ZYLPCBExportWindow;

class ZYLPCBExportCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPCBExportCmd();
  ~ZYLPCBExportCmd() override;
  ZYLPCBExportCmd(const ZYLPCBExportCmd&) = delete;
  ZYLPCBExportCmd& operator=(const ZYLPCBExportCmd&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean cb_OK_Activation(void* iData);
  ZYLBoolean cb_Cancel_Activation(void* iData);
  ZYLBoolean cb_Exit_Activation(void* iData);

  ZYLPCBExportWindow* GetExportWindow() const { return _window; }
  ZYLDlgNotify* GetMessageBox() const { return _box; }

 private:
  ZYLDlgNotify* _box = nullptr;
  ZYLPCBExportWindow* _window = nullptr;
  ZYLDialogAgent* _open = nullptr;
  ZYLDialogAgent* _close = nullptr;
  ZYLDialogAgent* _cancel = nullptr;
};

// The new command (the dictionary's creation function under "ZYLPCBExportCmd").
ZYLBaseUnknown* fctCreateZYLPCBExportCmd();

#endif
