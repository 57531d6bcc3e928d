// The frame's settings dialog: one page per settings editor. An editor is
// named; its factory is an extension of the editor manager's late types
// "ZYLEditorManager", then "ZYLEditorManager2", answering the factory
// interface named after the editor ("ZYLI" + the name without its "ZYL"
// prefix + "Factory": "ZYLFooEditor" gives "ZYLIFooEditorFactory"), a
// generic factory whose Support accepts the name. The editor is made through
// ZYLIUserSettings; the dialog gives it a page frame (named after the
// editor) to build its page in and asks it to show the stored values.
//
// The dialog is shown once made. OK commits every editor, Cancel cancels every editor, closing the window
// asks each to close, Reset asks each for its defaults; the dialog adds no
// other behaviour. Repository arguments are null: editors keep their own.
//
// Lifetime: a counted dialog; it keeps its editors and their page frames
// until it dies. Failures: a name no factory supports adds nothing (0).
#ifndef ZYLSettingsDialog_h
#define ZYLSettingsDialog_h

#include "ZYLDlgWidgets.h"
#include "ZYLIUserSettings.h"

#include <vector>

// Objects of the editor manager's two late types, whose extensions are the
// editor factories.
class ZYLEditorManager : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
class ZYLEditorManager2 : public ZYLBaseUnknown {
  ZYLDeclareClass;
};

class ZYLSettingsDialog : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  ZYLSettingsDialog(ZYLCommand* iFather, const ZYLString& iName);
  ~ZYLSettingsDialog() override;

  // Makes the named editor and its page; 1, or 0 when no factory makes it.
  int AddEditor(const char* iEditorName);
  int GetEditorCount() const { return static_cast<int>(_editors.size()); }
  // The editor of that 1-based position, or null.
  ZYLIUserSettings* GetEditor(int iIndex) const;
  // The page frame of that 1-based position, or null.
  ZYLDlgFrame* GetPageFrame(int iIndex) const;
  // The user asks for the default values.
  void Reset();

 private:
  void OnOK(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnCancel(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnClose(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  std::vector<ZYLHandler<ZYLIUserSettings>> _editors;
  std::vector<ZYLHandler<ZYLDlgFrame>> _pages;
};

#endif
