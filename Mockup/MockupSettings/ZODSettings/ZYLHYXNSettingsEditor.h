// The editor of the viewer's settings in the frame's settings dialog
// (ZYLIUserSettings): it builds the settings page (ZYLHYXNSettingsFrame),
// shows the stored values on it, and saves, rolls back or resets the
// repositories "HYXNavigator" and "Interoperability". Saving and resetting
// send ZOD_SETTINGS_CHANGED (ZYLDMUSettingsEvents) through the frame's
// current layout; cancelling sends nothing. No operation refreshes the
// page. The repository arguments the dialog passes are not used.
//
// ZYLHYXNSettingsEditorFactory makes it by name ("ZYLHYXNSettingsEditor")
// for the editor manager: an extension of "ZYLEditorManager" and
// "ZYLEditorManager2" answering ZYLIHYXNSettingsEditorFactory.
//
// Lifetime: counted; the editor keeps a reference on the page it built last
// (a child of the settings dialog, not deleted by the editor). Failures:
// none reported; showing values before a page is built does nothing, and
// the event is not sent without a current layout.
#ifndef ZYLHYXNSettingsEditor_h
#define ZYLHYXNSettingsEditor_h

#include "ZYLEditor.h"
#include "ZYLEditorFactory.h"

class ZYLHYXNSettingsFrame;

class ZYLHYXNSettingsEditor : public ZYLEditor {
  ZYLDeclareClass;

 public:
  ZYLHYXNSettingsEditor();
  ~ZYLHYXNSettingsEditor() override;

  void BuildSettingFrame(ZYLDlgFrame* iParent) override;
  ZYLUnicodeString GetEditorTitle() override;
  void SetUserSettingsValue(ZYLSettingRepository* iRepository) override;
  void ResetUserSettingsValue() override;
  void CommitModification(ZYLSettingRepository* iRepository) override;
  using ZYLEditor::CommitModification;
  void CancelModification(ZYLSettingRepository* iRepository) override;
  using ZYLEditor::CancelModification;
  ZYLBoolean QueryAcceptDocument(ZYLDocument* iDocument) override;
  ZYLString GetWorkshopName() override;
  int GetEditorCode() override;

  // The page built last, or null.
  ZYLHYXNSettingsFrame* GetPage() const;

 private:
  ZYLHandler<ZYLHYXNSettingsFrame> _page;
};

class ZYLHYXNSettingsEditorFactory : public ZYLEditorFactory {
  ZYLDeclareClass;

 public:
  ZYLHYXNSettingsEditorFactory();
  ~ZYLHYXNSettingsEditorFactory() override;

 protected:
  ZYLHYXNSettingsEditorFactory(const ZYLHYXNSettingsEditorFactory&);
  ZYLHYXNSettingsEditorFactory& operator=(const ZYLHYXNSettingsEditorFactory&);
  const char* EditorName() const override;
  ZYLEditor* NewEditor() override;
};

#endif
