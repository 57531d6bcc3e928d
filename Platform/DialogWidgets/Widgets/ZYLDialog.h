// The base of every headless dialog object (windows, frames, widgets, menus).
// A dialog object is a command: its father is the dialog or command above
// it, so the notifications it publishes go to the analyse callbacks
// registered on it, then up the command tree (where agents take them).
//
// Each dialog object is named and keeps real state that tests read back:
// sensitivity (ZYLDlgSensitive 8 / ZYLDlgInsensitive 16), visibility
// (ZYLDlgShow 2 / ZYLDlgHide 4 / 0), title, style word (stored only) and
// help texts. Nothing is drawn and nothing blocks.
//
// Resources: GetResource(key) looks for a text registered for the object's
// class (ZYLDlgResources::Register), then for its base classes up the chain,
// and answers the given default when none is found.
//
// Lifetime: counted objects; a dialog holds no reference on its children (the
// creator owns them, as commands own their panels); a child whose father
// dies is left without father.
#ifndef ZYLDialog_h
#define ZYLDialog_h

#include "ZYLCommand.h"
#include "ZYLNotification.h"

#include <cstdint>
#include <string>

using ZYLDlgStyle = uint64_t;

inline constexpr int ZYLDlgSensitive = 8;
inline constexpr int ZYLDlgInsensitive = 16;
inline constexpr int ZYLDlgShow = 2;
inline constexpr int ZYLDlgHide = 4;
inline constexpr int ZYLDlgManipulatorHide = 0;

// Declares a widget notification class (never auto-deleted: each widget
// keeps one and publishes it again at each event).
#define ZYLDlgDeclareNotification(Cls)        \
  class Cls : public ZYLNotification {       \
    ZYLDeclareClass;                         \
                                             \
   public:                                   \
    Cls() : ZYLNotification(0) {}            \
  }

ZYLDlgDeclareNotification(ZYLDlgDiaOKNotification);
ZYLDlgDeclareNotification(ZYLDlgDiaAPPLYNotification);
ZYLDlgDeclareNotification(ZYLDlgDiaCANCELNotification);
ZYLDlgDeclareNotification(ZYLDlgWindCloseNotification);
ZYLDlgDeclareNotification(ZYLDlgDiaPREVIEWNotification);
ZYLDlgDeclareNotification(ZYLDlgPushBActivateNotification);
ZYLDlgDeclareNotification(ZYLDlgChkBModifyNotification);
ZYLDlgDeclareNotification(ZYLDlgRadBModifyNotification);
ZYLDlgDeclareNotification(ZYLDlgComboSelectNotification);
ZYLDlgDeclareNotification(ZYLDlgListSelectNotification);
ZYLDlgDeclareNotification(ZYLDlgEditModifyNotification);
ZYLDlgDeclareNotification(ZYLDlgSpinnerModifyNotification);
ZYLDlgDeclareNotification(ZYLDlgTabSelectNotification);
ZYLDlgDeclareNotification(ZYLDlgMenuIActivateNotification);
ZYLDlgDeclareNotification(ZYLDlgChkIModifyNotification);
ZYLDlgDeclareNotification(ZYLDlgNfyOKNotification);
ZYLDlgDeclareNotification(ZYLDlgFileOKNotification);
ZYLDlgDeclareNotification(ZYLDlgPushBRepeatNotification);

class ZYLDialog : public ZYLCommand {
  ZYLDeclareClass;

 public:
  ZYLDialog(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDialog() override;

  virtual void SetSensitivity(int iState) { _sensitivity = iState; }
  virtual int GetSensitivity() const { return _sensitivity; }
  virtual void SetVisibility(int iState) { _visibility = iState; }
  virtual int GetVisibility() const { return _visibility; }
  virtual void SetTitle(const ZYLString& iTitle) { _title = iTitle; }
  virtual const ZYLString& GetTitle() const { return _title; }
  void SetHelp(const ZYLString& iHelp) { _help = iHelp; }
  const ZYLString& GetHelp() const { return _help; }
  ZYLDlgStyle GetStyle() const { return _style; }
  // Icon names (a check button may have a second one for its set state).
  void SetIconName(const ZYLString& iIcon, const ZYLString& iSecond = ZYLString()) {
    _icon = iIcon;
    _secondIcon = iSecond;
  }
  const ZYLString& GetIconName() const { return _icon; }
  const ZYLString& GetSecondIconName() const { return _secondIcon; }

  // The text of iKey for this object's class or a base class, else iDefault.
  std::string GetResource(const char* iKey, const char* iDefault = "") const;
  // The first dialog object named iName below this one (depth first), or null.
  ZYLDialog* FindChild(const char* iName) const;
  // The living dialog object named iName made last (any father), or null;
  // for test drivers.
  static ZYLDialog* FindDialog(const char* iName);

 private:
  ZYLDlgStyle _style;
  int _sensitivity = ZYLDlgSensitive;
  int _visibility = ZYLDlgShow;
  ZYLString _title;
  ZYLString _help;
  ZYLString _icon;
  ZYLString _secondIcon;
};

// Texts of dialog classes, by class name and key.
class ZYLDlgResources {
 public:
  static void Register(const char* iClassName, const char* iKey, const char* iText);
  // The text registered for the class, or null.
  static const char* Find(const char* iClassName, const char* iKey);
  static void Reset();
};

#endif
