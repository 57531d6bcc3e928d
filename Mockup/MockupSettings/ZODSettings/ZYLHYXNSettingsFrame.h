// The page of the viewer's settings in the frame's settings dialog: four
// sections (hyperlinks, measurement, previews, compatibility with the
// previous product generation) over the repositories "HYXNavigator" and
// "Interoperability" (ZYLHYXNSettingKeys.h), each setting beside a lock.
//
// Build makes the widgets (no stored value shown yet); ShowViewerSettings
// then ShowCompatibilitySettings show the stored values and locks. Every
// change the user makes is written into its repository at once (not saved:
// saving, rolling back and resetting are the settings editor's); ticking a
// lock locks its setting. The administered widgets of the compatibility
// section read and write their settings themselves.
//
// Lifetime: a counted dialog frame made by the editor in the settings
// dialog; it owns its widgets, which die with it. Failures: without the
// "HYXNavigator" repository the page stays empty and the show operations do
// nothing; nothing throws.
#ifndef ZYLHYXNSettingsFrame_h
#define ZYLHYXNSettingsFrame_h

#include "ZYLDlgWidgets.h"
#include "ZYLHYXNSettingKeys.h"

#include <array>
#include <vector>

class ZYLAdmRCombo2;
class ZYLAdmREditor2;
class ZYLSettingRepository;

class ZYLHYXNSettingsFrame : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ZYLHYXNSettingsFrame(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle);
  ~ZYLHYXNSettingsFrame() override;

  // "ZYLHYXNSettingsFrame" for a level of 0 or less, else the parent
  // class's file for the level minus one (the class name of a dialog frame).
  ZYLString GetResourceFilename(int iLevel) const;

  // Makes the widgets, lays them out, subscribes to them and shows the page;
  // once only (a second call does nothing).
  void Build();
  // Commits "HYXNavigator", then shows each of its keys (absent keys as
  // their defaults) and its lock, the value widget insensitive while locked.
  void ShowViewerSettings();
  // The compatibility widgets' defaults (empty path, language 8, code page
  // 11) and the locks of their settings.
  void ShowCompatibilitySettings();

  // The widget of a key (a check button or a spinner) and its lock; for
  // tests and the editor.
  ZYLDialog* GetValueWidget(ZYLHYXNSettingIndex iKey) const { return _value[iKey]; }
  ZYLDlgLock* GetLockWidget(ZYLHYXNSettingIndex iKey) const { return _lock[iKey]; }

 private:
  template <class W>
  W* Make(ZYLDialog* iParent, const char* iName, ZYLDlgStyle iStyle);
  template <class W, class... Args>
  W* MakeWith(ZYLDialog* iParent, const char* iName, ZYLDlgStyle iStyle, Args... iArgs);
  ZYLDlgFrame* MakeSection(const char* iLabel, const char* iSeparator, const char* iFrame,
                           std::vector<ZYLDialog*>& ioRows);
  void BuildHyperlinks(ZYLDlgFrame* iFrame);
  void BuildMeasurement(ZYLDlgFrame* iFrame);
  void BuildPreviews(ZYLDlgFrame* iFrame);
  void BuildCompatibility(ZYLDlgFrame* iFrame);
  void Subscribe();
  void OnValue(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnLock(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnCompatibilityLock(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);

  std::vector<ZYLHandler<ZYLDialog>> _widgets;  // in creation order
  std::array<ZYLDialog*, ZYLHYXNSettingCount> _value{};
  std::array<ZYLDlgLock*, ZYLHYXNSettingCount> _lock{};
  ZYLAdmREditor2* _path = nullptr;
  ZYLAdmRCombo2* _codePage = nullptr;
  ZYLAdmRCombo2* _codePageDest = nullptr;
  ZYLDlgLock* _pathLock = nullptr;
  ZYLDlgLock* _codePageLock = nullptr;
  ZYLDlgLock* _codePageDestLock = nullptr;
};

#endif
