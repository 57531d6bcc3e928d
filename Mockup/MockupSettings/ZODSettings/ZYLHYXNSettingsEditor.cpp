#include "ZYLHYXNSettingsEditor.h"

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

constexpr const char* kSettingsEditorName = "ZYLHYXNSettingsEditor";
constexpr const char* kSettingsEditorCatalog = "ZYLHYXNSettings";
constexpr const char* kSettingsEditorTitleKey = "ZYLHYXNSettings.Title";
constexpr const char* kSettingsEditorWorkshop = "PRDWorkshop";
constexpr const char* kSettingsEditorSecondManager = "ZYLEditorManager2";
constexpr const char* kSettingsEditorPageName = "SettingFrame";
constexpr ZYLDlgStyle kSettingsEditorPageStyle = 0xc0000;
constexpr int kSettingsEditorCode = 3;

[[maybe_unused]] const HRESULT kSettingsEditorSecondManagerBound =
    ZYLHYXNSettingsEditorFactory::MetaObject()->SetExtensionOf(fct_FindMetaObject(kSettingsEditorSecondManager));

ZYLSettingRepository* SettingsEditorRepository(const char* iName) {
  return ZYLSettingRepository::GetRepository(iName);
}

}  // namespace

ZYLHYXNSettingsEditor::ZYLHYXNSettingsEditor() = default;
ZYLHYXNSettingsEditor::~ZYLHYXNSettingsEditor() = default;

ZYLHYXNSettingsFrame* ZYLHYXNSettingsEditor::GetPage() const { return _page.Get(); }

void ZYLHYXNSettingsEditor::BuildSettingFrame(ZYLDlgFrame* iParent) {
  _page = ZYLMake<ZYLHYXNSettingsFrame>(iParent, ZYLString(kSettingsEditorPageName), kSettingsEditorPageStyle);
  _page->Build();
}

ZYLUnicodeString ZYLHYXNSettingsEditor::GetEditorTitle() {
  return ZYLMsgCatalog::BuildMessage(kSettingsEditorCatalog, kSettingsEditorTitleKey, nullptr, 0,
                                     ZYLUnicodeString());
}

void ZYLHYXNSettingsEditor::SetUserSettingsValue(ZYLSettingRepository*) {
  if (!_page) return;
  _page->ShowViewerSettings();
  _page->ShowCompatibilitySettings();
}

void ZYLHYXNSettingsEditor::CommitModification(ZYLSettingRepository*) {
  if (ZYLSettingRepository* viewer = SettingsEditorRepository(ZYLHYXNSettingRepository)) {
    viewer->SaveRepository();
    viewer->Commit();
  }
  ZYLDMUSettingsEvents::Send();
  if (ZYLSettingRepository* interop = SettingsEditorRepository(ZYLHYXNSettingInteropRepository)) {
    interop->SaveRepository();
    interop->Commit();
  }
}

void ZYLHYXNSettingsEditor::CancelModification(ZYLSettingRepository*) {
  if (ZYLSettingRepository* viewer = SettingsEditorRepository(ZYLHYXNSettingRepository)) viewer->Rollback();
  if (ZYLSettingRepository* interop = SettingsEditorRepository(ZYLHYXNSettingInteropRepository)) interop->Rollback();
}

void ZYLHYXNSettingsEditor::ResetUserSettingsValue() {
  if (ZYLSettingRepository* viewer = SettingsEditorRepository(ZYLHYXNSettingRepository)) {
    for (ZYLHYXNSettingIndex key : ZYLHYXNSettingResetOrder)
      viewer->WriteSetting(ZYLHYXNSettingKeys[key]._key, &ZYLHYXNSettingKeys[key]._default, 1);
    viewer->SaveRepository();
    viewer->Commit();
  }
  ZYLDMUSettingsEvents::Send();
  if (ZYLSettingRepository* interop = SettingsEditorRepository(ZYLHYXNSettingInteropRepository)) {
    interop->ResetToAdminValues();
    interop->SaveRepository();
  }
}

ZYLBoolean ZYLHYXNSettingsEditor::QueryAcceptDocument(ZYLDocument*) { return 1; }
ZYLString ZYLHYXNSettingsEditor::GetWorkshopName() { return ZYLString(kSettingsEditorWorkshop); }
int ZYLHYXNSettingsEditor::GetEditorCode() { return kSettingsEditorCode; }

ZYLHYXNSettingsEditorFactory::ZYLHYXNSettingsEditorFactory() = default;
ZYLHYXNSettingsEditorFactory::~ZYLHYXNSettingsEditorFactory() = default;
ZYLHYXNSettingsEditorFactory::ZYLHYXNSettingsEditorFactory(const ZYLHYXNSettingsEditorFactory& iOther)
    : ZYLEditorFactory(iOther) {}
ZYLHYXNSettingsEditorFactory& ZYLHYXNSettingsEditorFactory::operator=(const ZYLHYXNSettingsEditorFactory&) {
  return *this;
}

const char* ZYLHYXNSettingsEditorFactory::EditorName() const { return kSettingsEditorName; }
ZYLEditor* ZYLHYXNSettingsEditorFactory::NewEditor() { return new ZYLHYXNSettingsEditor(); }
