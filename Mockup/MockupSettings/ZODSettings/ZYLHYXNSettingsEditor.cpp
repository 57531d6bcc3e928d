/*
 * Ties the settings page to the two repositories behind it. The page's callbacks write each change
 * into a repository at once, so this editor only has to save, commit, roll back or reset what is
 * there, and it never collects values from the widgets. The page has to be built before stored
 * values can be shown on it. The factory at the end creates the editor for both editor managers.
 */
#include "ZYLHYXNSettingsEditor.h"

#include "ZYLApplicationFrame.h"
#include "ZYLDMUSettingsEvents.h"
#include "ZYLHYXNSettingKeys.h"
#include "ZYLHYXNSettingsFrame.h"
#include "ZYLIHYXNSettingsEditorFactory.h"
#include "ZYLIUserSettings.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSettingRepository.h"

// The editor extends nothing: its late type is the null type "ZYLNull".
ZYLImplementClass(ZYLHYXNSettingsEditor, ZYLEditor, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLBindInterface(ZYLIUserSettings, ZYLHYXNSettingsEditor);
ZYLImplementClass(ZYLHYXNSettingsEditorFactory, ZYLEditorFactory, ZYLDataExtension, "ZYLEditorManager",
                  "NavigatorHYXUI");
ZYLBindInterface(ZYLIHYXNSettingsEditorFactory, ZYLHYXNSettingsEditorFactory);
ZYLDefineInterface(ZYLIHYXNSettingsEditorFactory,
                   {0x3e7b5a10, 0x4c2d, 0x4f81, {0xa6, 0x19, 0x5d, 0x02, 0x7c, 0x3b, 0x91, 0x6e}});

namespace {

constexpr const char* kHYXNSettingsEditorName = "ZYLHYXNSettingsEditor";
constexpr const char* kHYXNSettingsEditorCatalog = "ZYLHYXNSettings";
constexpr const char* kHYXNSettingsEditorTitleKey = "ZYLHYXNSettings.Title";
constexpr const char* kHYXNSettingsEditorWorkshop = "PRDWorkshop";
constexpr const char* kHYXNSettingsEditorSecondManager = "ZYLEditorManager2";
constexpr const char* kHYXNSettingsEditorPageName = "SettingFrame";
constexpr ZYLDlgStyle kHYXNSettingsEditorPageStyle = 0xc0000;
constexpr int kHYXNSettingsEditorCode = 3;

// The class macro names only one extended type, so the second manager is bound here, while the
// static objects of this file are initialised. The constant exists to make that call run; its
// value is not read.
[[maybe_unused]] const HRESULT kHYXNSettingsEditorSecondManagerBound =
    ZYLHYXNSettingsEditorFactory::MetaObject()->SetExtensionOf(fct_FindMetaObject(kHYXNSettingsEditorSecondManager));

// Sends the settings-changed event through the current layout's callback
// manager; nothing without a current layout.
void HYXNSettingsEditorSendChanged() {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  ZYLCallbackManager* manager = layout ? layout->GetCallbackManager() : nullptr;
  if (manager) manager->DispatchCallbacks(ZYLDMUSettingsEvents::ZOD_SETTINGS_CHANGED(), nullptr, nullptr);
}

// The result may be null, and the callers test it for each repository separately, so one that is
// absent does not keep the other from being handled.
ZYLSettingRepository* HYXNSettingsEditorRepository(const char* iName) {
  return ZYLSettingRepository::GetRepository(iName);
}

}  // namespace

ZYLHYXNSettingsEditor::ZYLHYXNSettingsEditor() = default;
ZYLHYXNSettingsEditor::~ZYLHYXNSettingsEditor() = default;

ZYLHYXNSettingsFrame* ZYLHYXNSettingsEditor::GetPage() const { return _page.Get(); }

void ZYLHYXNSettingsEditor::BuildSettingFrame(ZYLDlgFrame* iParent) {
  // Assigning to the handler gives up the reference on a page built earlier, so GetPage and the
  // showing of values work on the newest page only.
  _page = ZYLMake<ZYLHYXNSettingsFrame>(iParent, ZYLString(kHYXNSettingsEditorPageName), kHYXNSettingsEditorPageStyle);
  _page->Build();
}

ZYLUnicodeString ZYLHYXNSettingsEditor::GetEditorTitle() {
  return ZYLMsgCatalog::BuildMessage(kHYXNSettingsEditorCatalog, kHYXNSettingsEditorTitleKey, nullptr, 0,
                                     ZYLUnicodeString());
}

void ZYLHYXNSettingsEditor::SetUserSettingsValue(ZYLSettingRepository*) {
  if (!_page) return;
  _page->ShowViewerSettings();
  _page->ShowCompatibilitySettings();
}

// The new values are already in the repositories, written there by the page's callbacks, so no
// widget is read here.
void ZYLHYXNSettingsEditor::CommitModification(ZYLSettingRepository*) {
  if (ZYLSettingRepository* viewer = HYXNSettingsEditorRepository(ZYLHYXNSettingRepository)) {
    viewer->SaveRepository();
    viewer->Commit();
  }
  // Comes after the viewer's repository is saved and committed, so subscribers that read it on
  // this event find the new values. "Interoperability" is saved only afterwards, and the event is
  // sent even if the viewer's repository is null.
  HYXNSettingsEditorSendChanged();
  if (ZYLSettingRepository* interop = HYXNSettingsEditorRepository(ZYLHYXNSettingInteropRepository)) {
    interop->SaveRepository();
    interop->Commit();
  }
}

// Undoes changes in the repositories because the page wrote them there directly; dropping the page
// alone would not take them back.
void ZYLHYXNSettingsEditor::CancelModification(ZYLSettingRepository*) {
  if (ZYLSettingRepository* viewer = HYXNSettingsEditorRepository(ZYLHYXNSettingRepository)) viewer->Rollback();
  if (ZYLSettingRepository* interop = HYXNSettingsEditorRepository(ZYLHYXNSettingInteropRepository)) interop->Rollback();
}

void ZYLHYXNSettingsEditor::ResetUserSettingsValue() {
  if (ZYLSettingRepository* viewer = HYXNSettingsEditorRepository(ZYLHYXNSettingRepository)) {
    // Writes defaults from the key table, such as 4 for "NumLenDecPlaces" and 2 for
    // "NumAngDecPlaces". The previews from thickness to wrapping are not in the list and keep
    // their stored values.
    for (ZYLHYXNSettingIndex key : ZYLHYXNSettingResetOrder)
      viewer->WriteSetting(ZYLHYXNSettingKeys[key]._key, &ZYLHYXNSettingKeys[key]._default, 1);
    viewer->SaveRepository();
    viewer->Commit();
  }
  HYXNSettingsEditorSendChanged();
  if (ZYLSettingRepository* interop = HYXNSettingsEditorRepository(ZYLHYXNSettingInteropRepository)) {
    // This repository goes back to the administrator's values, not to defaults held in the code.
    interop->ResetToAdminValues();
    interop->SaveRepository();
  }
}

ZYLBoolean ZYLHYXNSettingsEditor::QueryAcceptDocument(ZYLDocument*) { return 1; }
ZYLString ZYLHYXNSettingsEditor::GetWorkshopName() { return ZYLString(kHYXNSettingsEditorWorkshop); }
int ZYLHYXNSettingsEditor::GetEditorCode() { return kHYXNSettingsEditorCode; }

ZYLHYXNSettingsEditorFactory::ZYLHYXNSettingsEditorFactory() = default;
ZYLHYXNSettingsEditorFactory::~ZYLHYXNSettingsEditorFactory() = default;
ZYLHYXNSettingsEditorFactory::ZYLHYXNSettingsEditorFactory(const ZYLHYXNSettingsEditorFactory& iOther)
    : ZYLEditorFactory(iOther) {}
// The factory declares no data of its own, so there is nothing to copy.
ZYLHYXNSettingsEditorFactory& ZYLHYXNSettingsEditorFactory::operator=(const ZYLHYXNSettingsEditorFactory&) {
  return *this;
}

const char* ZYLHYXNSettingsEditorFactory::EditorName() const { return kHYXNSettingsEditorName; }
ZYLEditor* ZYLHYXNSettingsEditorFactory::NewEditor() { return new ZYLHYXNSettingsEditor(); }
