/*
 * Runs the settings editors added by name behind one dialog. AddEditor finds a factory, makes the
 * editor, has it build and fill a page, then records both. The callbacks set in the constructor,
 * and Reset, pass each user action to the recorded editors in the order they were added. _editors
 * and _pages grow together, so one position stands for an editor and its frame.
 */
#include "ZYLSettingsDialog.h"

#include "ZYLIGenericFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLPropertyEditors.h"

#include <string>

ZYLImplementClass(ZYLEditorManager, ZYLBaseUnknown, ZYLImplementation, "ZYLEditorManager", "AppFrameExtras");
ZYLImplementClass(ZYLEditorManager2, ZYLBaseUnknown, ZYLImplementation, "ZYLEditorManager2", "AppFrameExtras");
ZYLImplementClassNoCreate(ZYLSettingsDialog, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "AppFrameExtras");

namespace {

constexpr const char* kSettingsDialogPrefix = "ZYL";
constexpr const char* kSettingsDialogInterface = "ZYLIUserSettings";

// Only a leading "ZYL" is dropped, unlike FactoryInterfaceOf, which drops other capitals too:
// "GDFoo" gives "ZYLIGDFooFactory" here and "ZYLIFooFactory" there.
std::string SettingsDialogFactoryInterface(const std::string& iEditor) {
  const std::string prefix(kSettingsDialogPrefix);
  const std::string bare = iEditor.compare(0, prefix.size(), prefix) == 0 ? iEditor.substr(prefix.size()) : iEditor;
  return prefix + "I" + bare + "Factory";
}

// The factory of the editor among the managers' extensions, or empty.
ZYLHandler<ZYLIGenericFactory> SettingsDialogFactory(const std::string& iEditor) {
  return ZYLFindEditorFactory(SettingsDialogFactoryInterface(iEditor), iEditor);
}

}  // namespace

ZYLSettingsDialog::ZYLSettingsDialog(ZYLCommand* iFather, const ZYLString& iName) : ZYLDlgDialog(iFather, iName) {
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), ZYLCommandMethodOf(&ZYLSettingsDialog::OnOK), nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), ZYLCommandMethodOf(&ZYLSettingsDialog::OnCancel),
                           nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), ZYLCommandMethodOf(&ZYLSettingsDialog::OnClose),
                           nullptr);
  // The dialog shows before AddEditor can run; until an editor is added, the callbacks loop over
  // an empty _editors and do nothing.
  SetVisibility(ZYLDlgShow);
}

ZYLSettingsDialog::~ZYLSettingsDialog() {
  // Left to the members' own destruction, _pages would go first, being declared last; clearing
  // here lets the editors go while their frames are still held.
  _editors.clear();
  _pages.clear();
}

int ZYLSettingsDialog::AddEditor(const char* iEditorName) {
  if (!iEditorName || !*iEditorName) return 0;
  ZYLHandler<ZYLIGenericFactory> factory = SettingsDialogFactory(iEditorName);
  if (!factory) return 0;
  ZYLHandler<ZYLBaseUnknown> made(factory->Create(ZYLUnicodeString(kSettingsDialogInterface)), ZYLAdopt);
  ZYLHandler<ZYLIUserSettings> editor(dynamic_cast<ZYLIUserSettings*>(made.Get()));
  if (!editor) return 0;
  auto page = ZYLMake<ZYLDlgFrame>(this, ZYLString(iEditorName));
  editor->BuildSettingFrame(page.Get());
  // Comes after BuildSettingFrame, since the values are shown in the page that call builds.
  editor->SetUserSettingsValue(nullptr);
  // Recorded only now, so an exception while building or showing leaves no half-made editor for OK
  // to commit.
  _editors.push_back(editor);
  _pages.push_back(page);
  return 1;
}

ZYLIUserSettings* ZYLSettingsDialog::GetEditor(int iIndex) const {
  return iIndex >= 1 && iIndex <= GetEditorCount() ? _editors[static_cast<size_t>(iIndex - 1)].Get() : nullptr;
}

ZYLDlgFrame* ZYLSettingsDialog::GetPageFrame(int iIndex) const {
  // The editor count bounds this index too, because AddEditor appends to both vectors.
  return iIndex >= 1 && iIndex <= GetEditorCount() ? _pages[static_cast<size_t>(iIndex - 1)].Get() : nullptr;
}

void ZYLSettingsDialog::Reset() {
  for (const auto& editor : _editors) editor->ResetUserSettingsValue();
}

void ZYLSettingsDialog::OnOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  for (const auto& editor : _editors) editor->CommitModification(nullptr);
}

void ZYLSettingsDialog::OnCancel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  for (const auto& editor : _editors) editor->CancelModification(nullptr);
}

void ZYLSettingsDialog::OnClose(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  for (const auto& editor : _editors) editor->CloseWindowFromEditor();
}
