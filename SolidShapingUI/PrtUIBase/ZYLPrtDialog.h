// The base of the feature panels and the error panel.
//
// ZYLPrtDialog: a frame dialog on the frame's main window holding a root
// frame "FrmRoot" with the main frame "FrmMain" (where the concrete panel
// builds) above the push-button frame "FrmPshBtn" with the More/Less button
// "PshMore", and the More frame "FrmMore" beside the root, hidden until the
// button (or SetMoreVisibility with 2) shows it. With the style bit
// 0x00040000 the panel has no More frame, no button frame and no button.
// The standard buttons' titles and the More and Less titles come from the
// resource keys "OKTitle", "APPLYTitle", "CANCELTitle", "HELPTitle",
// "MORETitle" and "LESSTitle" when the resources give them.
//
// Events: _Send hands a notification to the panel's command: the one given
// by SetFatherCommand, else the panel's father; without either nothing is
// sent. A new (auto-delete) event is taken over: by the routing, or
// released when nothing is sent. The panel keeps its place on the main window, so its own button
// notifications reach the command only through what the concrete panel
// forwards.
//
// ZYLPrtErrorPanel: the hidden message box "ZYLPrtErrorPanel" titled
// "Feature Definition Error" in which a modify command shows a caught error.
//
// Lifetime: the widgets are the panel's (released with it).
#ifndef ZYLPrtDialog_h
#define ZYLPrtDialog_h

#include "ZYLFrmDialog.h"
#include "ZYLFrmNotify.h"
#include "ZYLUnicodeString.h"

#include <string>

inline constexpr unsigned long ZYLPrtDialogNoMore = 0x00040000;

class ZYLPrtDialog : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  ZYLPrtDialog(const ZYLString& iName, unsigned long iStyle);
  ~ZYLPrtDialog() override;
  ZYLPrtDialog(const ZYLPrtDialog&) = delete;
  ZYLPrtDialog& operator=(const ZYLPrtDialog&) = delete;

  ZYLDlgFrame* GetMainFrame() const { return _main; }
  ZYLDlgFrame* GetMoreFrame() const { return _more; }
  ZYLDlgPushButton* GetMoreButton() const { return _moreButton; }
  void SetMoreTitle(const ZYLUnicodeString& iText);
  void SetLessTitle(const ZYLUnicodeString& iText);
  int IsMoreShown() const { return _shown; }
  void SetFatherCommand(ZYLCommand* iCommand) { _command = iCommand; }
  ZYLCommand* GetFatherCommand() const { return _command; }
  // The titles of the OK, Apply, Cancel and Help buttons ("" for the
  // frame's own), by that index.
  const std::string& GetButtonTitle(int iButton) const { return _buttonTitles[iButton & 3]; }
  void SetOKTitle(const std::string& iTitle) { _buttonTitles[0] = iTitle; }
  void SetAPPLYTitle(const std::string& iTitle) { _buttonTitles[1] = iTitle; }
  void SetCANCELTitle(const std::string& iTitle) { _buttonTitles[2] = iTitle; }
  void SetHELPTitle(const std::string& iTitle) { _buttonTitles[3] = iTitle; }
  virtual const char* GetResourceFilename(int iLevel = 0) const;
  // The resource text of the key; oFound false (and "") when the
  // resources lack it.
  std::string GetResourceValueFromKey(const char* iKey, bool& oFound) const;

  void SetMoreVisibility(unsigned long iVisibility);
  void _Send(ZYLNotification* iNotification);

 private:
  void _PshBtnMoreCBFn(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void _LayoutThis();
  void _LayoutRoot();
  void _LayoutMore();
  void _LayoutPshBtn();
  ZYLDlgFrame* _root = nullptr;
  ZYLDlgFrame* _more = nullptr;
  ZYLDlgFrame* _main = nullptr;
  ZYLDlgFrame* _buttonFrame = nullptr;
  ZYLDlgPushButton* _moreButton = nullptr;
  ZYLCallback _moreCookie = 0;
  short _shown = 0;
  ZYLUnicodeString _moreTitle;
  ZYLUnicodeString _lessTitle;
  ZYLCommand* _command = nullptr;
  std::string _buttonTitles[4];
};

class ZYLPrtErrorPanel : public ZYLFrmNotify {
  ZYLDeclareClass;

 public:
  ZYLPrtErrorPanel();
  ~ZYLPrtErrorPanel() override;
  virtual const char* GetResourceFilename(int iLevel = 0) const;
};

#endif
