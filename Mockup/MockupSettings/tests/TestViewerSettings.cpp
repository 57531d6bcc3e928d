// The viewer's settings: the page shows stored values (defaults for absent
// keys, an index naming no entry as absent) and locks, writes each change at
// once; the editor commits (one event), cancels (no event, values back) and
// resets (twelve keys, one event); the factory is found by name through the
// editor manager's two late types.
#include "ZYLAdmRCombo2.h"
#include "ZYLDMUSettingsEvents.h"
#include "ZYLFrameDriver.h"
#include "ZYLHYXNSettingsEditor.h"
#include "ZYLHYXNSettingsFrame.h"
#include "ZYLIHYXNSettingsEditorFactory.h"
#include "ZYLIUserSettings.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSettingRepository.h"
#include "ZYLSettingsDialog.h"
#include "ZYLTestScratch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Objects of the editor manager's two late types, as the frame's settings
// dialog holds them.
class TestEditorManager : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
// The fourth argument is the late type, and it need not match the C++ class name. Giving the
// frame's own type name here makes a plain test object answer for the manager, so handles to the
// factory interface can be built from it.
ZYLImplementClass(TestEditorManager, ZYLBaseUnknown, ZYLImplementation, "ZYLEditorManager", "MockupSettingsTests");
class TestEditorManager2 : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
ZYLImplementClass(TestEditorManager2, ZYLBaseUnknown, ZYLImplementation, "ZYLEditorManager2", "MockupSettingsTests");

// Fixture that points the user settings, administrator settings and message catalogs at scratch
// folders of its own, with one frame window open and a counter on the settings event. A test that
// writes an administrator file resets the repositories again before opening the page, so that the
// file is read.
class ViewerSettings : public ::testing::Test {
 protected:
  // The paths are set before the two resets, so whatever is read afterwards comes from the scratch
  // folders and not from what an earlier test left in memory.
  void SetUp() override {
    _userEnv = std::make_unique<ScopedEnv>("ZYLSettingPath", _user.Path());
    _adminEnv = std::make_unique<ScopedEnv>("ZYLAdminSettingPath", _admin.Path());
    _catalogEnv = std::make_unique<ScopedEnv>("ZYLMsgCatalogPath", _catalogs.Path());
    ZYLMsgCatalog::ResetCatalogs();
    ZYLSettingRepository::ResetRepositories();
    ZYLFrameDriver::Setup();
    // The callback below is registered on the current layout, and there is none while no window is
    // open (see WithoutACurrentLayoutNothingIsSent), so the window has to come first.
    ZYLFrameDriver::OpenWindow(ZYLMake<ZYLBaseUnknown>());
    ZYLFrmLayout::GetCurrentLayout()->GetCallbackManager()->AddCallback(
        ZYLDMUSettingsEvents::ZOD_SETTINGS_CHANGED(),
        [this](const char*, void*, ZYLNotification* iEvent, void* iData, ZYLCallback) {
          // Runs once per event sent, so a test can tell one event from two. The event carries
          // neither a notification nor data, and subscribers must not rely on either.
          ++_events;
          EXPECT_EQ(iEvent, nullptr);
          EXPECT_EQ(iData, nullptr);
        });
  }
  // The editor and the dialog with its page are let go while the frame still exists. The resets
  // then run while the scratch paths are still set, because the members holding those paths are
  // destroyed only after TearDown returns.
  void TearDown() override {
    _editor = nullptr;
    _dialog = nullptr;
    ZYLFrameDriver::Teardown();
    ZYLSettingRepository::ResetRepositories();
    ZYLMsgCatalog::ResetCatalogs();
  }
  // The editor made by its factory, its page built in a dialog and shown.
  ZYLHYXNSettingsFrame* OpenPage() {
    // Goes the way the frame does: from a manager object to the factory extending its late type,
    // then to the editor. A test calling OpenPage therefore also depends on the factory being
    // registered.
    auto manager = ZYLMake<TestEditorManager>();
    ZYLIHYXNSettingsEditorFactory_var factory(manager.Get());
    EXPECT_NE(factory.Get(), nullptr);
    // The expectation above records a failure but does not leave the function, so this return
    // keeps a missing factory from being used. Callers then get a null page.
    if (!factory) return nullptr;
    _editor = ZYLHandler<ZYLIUserSettings>(factory->Create("ZYLIUserSettings"), ZYLAdopt);
    _dialog = ZYLMake<ZYLDlgFrame>(nullptr, "SettingsDialog");
    _editor->BuildSettingFrame(_dialog.Get());
    // Building leaves the widgets without stored values; this call fills them in. It also commits
    // the viewer's repository, so what a test stored there before OpenPage becomes the state that
    // a later cancel goes back to.
    _editor->SetUserSettingsValue(nullptr);
    return dynamic_cast<ZYLHYXNSettingsFrame*>(_dialog->FindChild("SettingFrame"));
  }
  // Gives null for a child of another class as well as for a null one, so W must be the class the
  // page made or a base of it. Tests that need just the sensitivity ask for ZYLDialog and need not
  // know the kind of widget.
  template <class W>
  static W* Widget(ZYLHYXNSettingsFrame* iPage, const char* iName) {
    return dynamic_cast<W*>(iPage->FindChild(iName));
  }
  // Looked up by name at each use instead of being kept, because tests call ResetRepositories
  // halfway and go on reading afterwards.
  static ZYLSettingRepository* Viewer() { return ZYLSettingRepository::GetRepository("HYXNavigator"); }
  static ZYLSettingRepository* Interop() { return ZYLSettingRepository::GetRepository("Interoperability"); }
  // Returns -100 when ReadSetting does not report a value, which is how the tests tell an absent
  // key from one holding its default. No test may therefore store -100 as a real value; the case
  // tables use the same number for "do not store".
  static int Stored(ZYLSettingRepository* iRepository, const char* iKey) {
    int value = -100;
    return iRepository->ReadSetting(iKey, &value) == 1 ? value : -100;
  }
  static void Store(ZYLSettingRepository* iRepository, const char* iKey, int iValue) {
    iRepository->WriteSetting(iKey, &iValue);
  }
  // Starts at -1 so that a lock state GetLock did not fill in matches neither 0 nor 1 and fails
  // the comparison.
  static int Locked(ZYLSettingRepository* iRepository, const char* iKey) {
    int locked = -1;
    iRepository->GetLock(iKey, &locked);
    return locked;
  }

  // Members are destroyed in reverse order, so the environment settings go before the folders they
  // name. Keep the folders declared first.
  ScratchFolder _user, _admin, _catalogs;
  std::unique_ptr<ScopedEnv> _userEnv, _adminEnv, _catalogEnv;
  ZYLHandler<ZYLIUserSettings> _editor;
  ZYLHandler<ZYLDlgFrame> _dialog;
  int _events = 0;
};

TEST_F(ViewerSettings, ThePageShowsStoredValuesAndTheDefaultsOfAbsentKeys) {
  struct Case {
    const char* _widget;
    const char* _key;
    int _stored;  // -100: absent
    double _shown;  // spinner value, or 1 ticked / 0 cleared
  };
  // Check buttons are ticked by a stored 1 alone: a stored 2 for ZODClashPreview shows cleared,
  // although its default is ticked. The rows with absent keys come before those that store
  // something, so none of them can pick up a value from an earlier row.
  const Case cases[] = {
      {"NumLengthDecPlacesEdt", "NumLenDecPlaces", -100, 4},  {"NumAngleDecPlacesEdt", "NumAngDecPlaces", -100, 2},
      {"NumAreaDecPlacesEdt", "NumAreDecPlaces", -100, 4},    {"NumVolumeDecPlacesEdt", "NumVolDecPlaces", -100, 4},
      {"UrlSymbolCheck", "NumUrlSymbol", -100, 1},            {"UrlNameCheck", "NumUrlName", -100, 0},
      {"CameraPreviewCheck", "ZODCameraPreview", -100, 1},    {"WrappingPreviewCheck", "ZODWrappingPreview", -100, 1},
      {"NumAngleDecPlacesEdt", "NumAngDecPlaces", 7, 7},      {"ClashPreviewCheck", "ZODClashPreview", 2, 0},
      {"ClashPreviewCheck", "ZODClashPreview", 0, 0},         {"UrlNameCheck", "NumUrlName", 1, 1},
      {"UrlNameCheck", "NumUrlName", 2, 0},                   {"SilhouettePreviewCheck", "ZODSilhouettePreview", 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k._key) + " " + std::to_string(k._stored));
    ZYLSettingRepository::ResetRepositories();
    if (k._stored != -100) Store(Viewer(), k._key, k._stored);
    ZYLHYXNSettingsFrame* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ZYLDialog* widget = page->FindChild(k._widget);
    ASSERT_NE(widget, nullptr);
    // The widget's class decides how the row is read: a spinner compares the number itself, while
    // for a check button any non-zero _shown means ticked.
    if (auto* spinner = dynamic_cast<ZYLDlgSpinner*>(widget))
      EXPECT_DOUBLE_EQ(spinner->GetCurrentValue(), k._shown);
    else
      EXPECT_EQ(dynamic_cast<ZYLDlgCheckButton*>(widget)->GetState(), k._shown ? ZYLDlgCheck : ZYLDlgUncheck);
    EXPECT_EQ(widget->GetSensitivity(), ZYLDlgSensitive);
  }
  EXPECT_EQ(_events, 0);
}

TEST_F(ViewerSettings, ShowingAgainClearsATickedSymbolStoredAsOff) {
  ZYLHYXNSettingsFrame* page = OpenPage();
  auto* symbol = Widget<ZYLDlgCheckButton>(page, "UrlSymbolCheck");
  ASSERT_EQ(symbol->GetState(), ZYLDlgCheck);
  // The absent key showed its default, ticked. Storing 0 behind the page's back and showing again
  // proves that a show also clears a button, and does not merely tick those that are on.
  Store(Viewer(), "NumUrlSymbol", 0);
  _editor->SetUserSettingsValue(nullptr);
  EXPECT_EQ(symbol->GetState(), ZYLDlgUncheck);
}

TEST_F(ViewerSettings, AChangeIsWrittenAtOnceAndCancelRollsItBack) {
  Store(Viewer(), "NumLenDecPlaces", 3);
  ZYLHYXNSettingsFrame* page = OpenPage();  // showing commits the stored 3
  // 7.9 tells truncation from rounding, which would store 8.
  ASSERT_EQ(Widget<ZYLDlgSpinner>(page, "NumLengthDecPlacesEdt")->Spin(7.9), 1);
  EXPECT_EQ(Stored(Viewer(), "NumLenDecPlaces"), 7) << "truncated, before any commit";
  ASSERT_EQ(Widget<ZYLDlgCheckButton>(page, "UrlNameCheck")->Click(), 1);
  EXPECT_EQ(Stored(Viewer(), "NumUrlName"), 1);
  // The key is absent and its button starts ticked by default, so the first click clears it and
  // writes 0. The hyperlink name above starts cleared, so its click writes 1.
  ASSERT_EQ(Widget<ZYLDlgCheckButton>(page, "OffsetPreviewCheck")->Click(), 1);
  EXPECT_EQ(Stored(Viewer(), "ZODOffsetPreview"), 0);
  ASSERT_EQ(Widget<ZYLAdmRCombo2>(page, "Code_page_Dest")->UserSelect(4), 1);
  EXPECT_EQ(Stored(Interop(), "Code_page_Dest"), 4);
  // Cancel has to undo both repositories. The length goes back to the 3 committed by the show,
  // while keys that were absent become absent again and are not left holding their defaults.
  _editor->CancelModification(nullptr);
  EXPECT_EQ(_events, 0);
  EXPECT_EQ(Stored(Viewer(), "NumLenDecPlaces"), 3);
  EXPECT_EQ(Stored(Viewer(), "NumUrlName"), -100);
  EXPECT_EQ(Stored(Viewer(), "ZODOffsetPreview"), -100);
  EXPECT_EQ(Stored(Interop(), "Code_page_Dest"), -100);
}

TEST_F(ViewerSettings, CommitSavesBothRepositoriesAndSendsOneEvent) {
  ZYLHYXNSettingsFrame* page = OpenPage();
  Widget<ZYLDlgSpinner>(page, "NumVolumeDecPlacesEdt")->Spin(9);
  Widget<ZYLAdmRCombo2>(page, "Code_page")->UserSelect(2);
  _editor->CommitModification(nullptr);
  EXPECT_EQ(_events, 1);
  // Saved: a fresh read of the files has the values.
  ZYLSettingRepository::ResetRepositories();
  EXPECT_EQ(Stored(Viewer(), "NumVolDecPlaces"), 9);
  EXPECT_EQ(Stored(Interop(), "Code_page"), 2);
  // Nothing has changed since the commit, so there is nothing to take back: the 9 stays and the
  // event count remains 1.
  _editor->CancelModification(nullptr);
  EXPECT_EQ(Stored(Viewer(), "NumVolDecPlaces"), 9);
  EXPECT_EQ(_events, 1);
}

TEST_F(ViewerSettings, ResetWritesTwelveKeysKeepsFiveAndSendsOneEvent) {
  // The administrator's value 3 differs from both the user's 6 and the page's default 8, so the
  // last check of this test can tell which of the three the reset left in force.
  _admin.Write("Interoperability.ZYLSettings", "Code_page\t-\tint\t\"3\"\n");
  ZYLSettingRepository::ResetRepositories();
  // Zero differs from the default of these keys except NumUrlName, which gets 1 further down so
  // that its reset to 0 can be seen. ZODWrappingPreview and ZODThicknessPreview are set to 0 to
  // show that the reset leaves them alone.
  for (const char* key : {"NumLenDecPlaces", "NumAngDecPlaces", "NumUrlSymbol", "NumUrlName", "ZODCameraPreview",
                          "ZODShuttlePreview", "ZODWrappingPreview", "ZODThicknessPreview"})
    Store(Viewer(), key, 0);
  Store(Viewer(), "NumUrlName", 1);
  Store(Viewer(), "NumLenDecPlaces", 9);
  Store(Interop(), "Code_page", 6);
  _editor = nullptr;
  OpenPage();
  _editor->ResetUserSettingsValue();
  EXPECT_EQ(_events, 1);
  // Dropping the repositories from memory means the checks below see just what the reset saved;
  // values merely written would be lost here.
  ZYLSettingRepository::ResetRepositories();  // what was saved
  struct Case {
    const char* _key;
    int _value;
  };
  // The first twelve rows are the keys the reset writes, including ones that were absent, such as
  // NumAreDecPlaces. The last five are kept as they were: two still hold 0 and three are still
  // absent, not filled with defaults.
  for (const Case& k : {Case{"NumLenDecPlaces", 4}, Case{"NumAngDecPlaces", 2}, Case{"NumAreDecPlaces", 4},
                        Case{"NumVolDecPlaces", 4}, Case{"NumUrlSymbol", 1}, Case{"NumUrlName", 0},
                        Case{"ZODCameraPreview", 1}, Case{"ZODClashPreview", 1}, Case{"ZODDistancePreview", 1},
                        Case{"ZODGroupPreview", 1}, Case{"ZODSectionPreview", 1}, Case{"ZODShuttlePreview", 1},
                        Case{"ZODWrappingPreview", 0}, Case{"ZODThicknessPreview", 0}, Case{"ZODOffsetPreview", -100},
                        Case{"ZODSweptVolPreview", -100}, Case{"ZODSilhouettePreview", -100}})
    EXPECT_EQ(Stored(Viewer(), k._key), k._value) << k._key;
  EXPECT_EQ(Stored(Interop(), "Code_page"), 3) << "the administrator's value again";
}

TEST_F(ViewerSettings, TheHyperlinkLockLocksBothKeysAndLocksShowInsensitive) {
  ZYLHYXNSettingsFrame* page = OpenPage();
  auto* urlLock = Widget<ZYLDlgLock>(page, "UrlLock");
  ASSERT_EQ(urlLock->Click(), 1);
  EXPECT_EQ(Locked(Viewer(), "NumUrlSymbol"), 1);
  EXPECT_EQ(Locked(Viewer(), "NumUrlName"), 1);
  // Shown again before the sensitivity is checked, since showing is the step that reads the locks
  // back and applies them to the value widgets. One lock stands for two keys here, so both buttons
  // must follow it.
  _editor->SetUserSettingsValue(nullptr);
  EXPECT_EQ(Widget<ZYLDialog>(page, "UrlSymbolCheck")->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(Widget<ZYLDialog>(page, "UrlNameCheck")->GetSensitivity(), ZYLDlgInsensitive);
  ASSERT_EQ(urlLock->Click(), 1);
  EXPECT_EQ(Locked(Viewer(), "NumUrlSymbol"), 0);
  EXPECT_EQ(Locked(Viewer(), "NumUrlName"), 0);
  // Outside the hyperlink section a lock covers one key: locking the area's decimals leaves the
  // volume's unlocked.
  ASSERT_EQ(Widget<ZYLDlgLock>(page, "NumAreLock")->Click(), 1);
  EXPECT_EQ(Locked(Viewer(), "NumAreDecPlaces"), 1);
  EXPECT_EQ(Locked(Viewer(), "NumVolDecPlaces"), 0);
}

TEST_F(ViewerSettings, AnAdministratorLockedKeyIsInsensitive) {
  // The L in the second field locks the key, where the reset test has a dash. The values 0 and 2
  // differ from the defaults 1 and 8, so the checks prove that the administrator's values are
  // shown and not the defaults.
  _admin.Write("HYXNavigator.ZYLSettings", "ZODCameraPreview\tL\tint\t\"0\"\n");
  _admin.Write("Interoperability.ZYLSettings", "Code_page\tL\tint\t\"2\"\n");
  ZYLSettingRepository::ResetRepositories();
  ZYLHYXNSettingsFrame* page = OpenPage();
  EXPECT_EQ(Widget<ZYLDlgCheckButton>(page, "CameraPreviewCheck")->GetState(), ZYLDlgUncheck);
  EXPECT_EQ(Widget<ZYLDialog>(page, "CameraPreviewCheck")->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(Widget<ZYLDlgLock>(page, "CameraLock")->IsLocked(), 1);
  EXPECT_EQ(Widget<ZYLDialog>(page, "ClashPreviewCheck")->GetSensitivity(), ZYLDlgSensitive);
  auto* combo = Widget<ZYLAdmRCombo2>(page, "Code_page");
  EXPECT_EQ(combo->GetSelect(), 2);
  EXPECT_EQ(combo->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(Widget<ZYLDlgLock>(page, "Lock_Cpage")->IsLocked(), 1);
  EXPECT_EQ(Widget<ZYLDlgLock>(page, "Lock_Cpdesp")->IsLocked(), 0);
}

TEST_F(ViewerSettings, ACompatibilityLockLocksItsSetting) {
  ZYLHYXNSettingsFrame* page = OpenPage();
  ASSERT_EQ(Widget<ZYLDlgLock>(page, "Lock_Cpdesp")->Click(), 1);
  EXPECT_EQ(Locked(Interop(), "Code_page_Dest"), 1);
  // No show is needed in between: the administered combo becomes insensitive as soon as its
  // setting is locked.
  EXPECT_EQ(Widget<ZYLDialog>(page, "Code_page_Dest")->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(Locked(Interop(), "Code_page"), 0);
  ASSERT_EQ(Widget<ZYLDlgLock>(page, "Lock_Cpdesp")->Click(), 1);
  EXPECT_EQ(Locked(Interop(), "Code_page_Dest"), 0);
  ASSERT_EQ(Widget<ZYLDlgLock>(page, "Lock_Path")->Click(), 1);
  EXPECT_EQ(Locked(Interop(), "PROJECT_File_Path"), 1);
}

TEST_F(ViewerSettings, StoredCodePagesThatNameNoEntryReadAsAbsent) {
  struct Case {
    int _page, _dest;  // stored; -100 absent
    int _shownPage, _shownDest;
  };
  // There are 9 languages (0 to 8) and 18 code pages (0 to 17). The pair 9 and 18 is one past each
  // end and falls back to 8 and 11, as do -1 and 40. Zero is a valid entry and must not be taken
  // for absent. The row with nothing stored comes first; the later ones store both keys.
  for (const Case& k : {Case{-100, -100, 8, 11}, Case{0, 17, 0, 17}, Case{9, 18, 8, 11}, Case{-1, 40, 8, 11},
                        Case{8, 0, 8, 0}}) {
    SCOPED_TRACE(std::to_string(k._page) + " " + std::to_string(k._dest));
    ZYLSettingRepository::ResetRepositories();
    if (k._page != -100) Store(Interop(), "Code_page", k._page);
    if (k._dest != -100) Store(Interop(), "Code_page_Dest", k._dest);
    ZYLHYXNSettingsFrame* page = OpenPage();
    auto* languages = Widget<ZYLAdmRCombo2>(page, "Code_page");
    auto* codePages = Widget<ZYLAdmRCombo2>(page, "Code_page_Dest");
    ASSERT_EQ(languages->GetLineCount(), 9);
    ASSERT_EQ(codePages->GetLineCount(), 18);
    EXPECT_EQ(languages->GetSelect(), k._shownPage);
    EXPECT_EQ(codePages->GetSelect(), k._shownDest);
  }
  ZYLString text;
  Widget<ZYLAdmRCombo2>(OpenPage(), "Code_page_Dest")->GetLine(text, 11);
  EXPECT_EQ(std::string(text.CastToCharPtr()), "ISO8859-1");
}

TEST_F(ViewerSettings, ThePageLaysOutItsWidgetsAndTakesIconsFromTheHeaderCatalogs) {
  // Written before the page is opened, because the labels take their icons while it is built. Just
  // two icons are defined, in one catalog, so a label that looks in another one ends up with an
  // empty icon name.
  _catalogs.Write("ZYLNavigationHYXHeader.ZYLMsg",
                  "ZYLNavigationHYXHeader.SpaceClash.Icon.Normal = \"I_Clash\";\n"
                  "ZYLNavigationHYXHeader.ZYLNavigationHYXCamera.Icon.Normal = \"I_Camera\";\n");
  ZYLHYXNSettingsFrame* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(page->GetStyle(), 0xc0000u);
  EXPECT_EQ(std::string(page->GetResourceFilename(0).CastToCharPtr()), "ZYLHYXNSettingsFrame");
  // Levels of 0 and below all name this class. Level 1 is handed to the parent class as level 0,
  // which answers with its own name.
  EXPECT_EQ(std::string(page->GetResourceFilename(-2).CastToCharPtr()), "ZYLHYXNSettingsFrame");
  EXPECT_EQ(std::string(page->GetResourceFilename(1).CastToCharPtr()), "ZYLDlgFrame");
  EXPECT_EQ(std::string(Widget<ZYLDlgLabel>(page, "ClashLabel")->GetIconName().CastToCharPtr()), "I_Clash");
  EXPECT_EQ(std::string(Widget<ZYLDlgLabel>(page, "CameraLabel")->GetIconName().CastToCharPtr()), "I_Camera");
  EXPECT_EQ(std::string(Widget<ZYLDlgLabel>(page, "WrappingLabel")->GetIconName().CastToCharPtr()), "")
      << "the shape tools' catalog is missing";
  struct Case {
    const char* _widget;
    const char* _parent;
  };
  // FindChild searches nested frames from the page down, so finding a widget does not show where
  // it sits. The father's name pins down the immediate parent.
  for (const Case& k : {Case{"UrlLock", "HyperlinksFrame"}, Case{"NumVolumeDecPlacesEdt", "MeasurementFrame"},
                        Case{"ShuttleFrame", "LeftPreviewFrame"}, Case{"SweptVolFrame", "RightPreviewFrame"},
                        Case{"WrappingPreviewCheck", "WrappingFrame"}, Case{"Code_page", "CPage"},
                        Case{"PROJECT_File_Path", "Path"}, Case{"DestCP", "LGXDeclarations"}}) {
    ZYLDialog* widget = page->FindChild(k._widget);
    ASSERT_NE(widget, nullptr) << k._widget;
    EXPECT_EQ(std::string(widget->GetFather()->GetName()), k._parent) << k._widget;
  }
  auto* spinner = Widget<ZYLDlgSpinner>(page, "NumLengthDecPlacesEdt");
  EXPECT_DOUBLE_EQ(spinner->GetMinimum(), 0.0);
  EXPECT_DOUBLE_EQ(spinner->GetMaximum(), 10.0);
  EXPECT_EQ(spinner->GetFormat(), "%g");
}

TEST_F(ViewerSettings, TheFactoryIsFoundThroughBothManagerTypesAndSupportsOnlyItsEditor) {
  for (ZYLHandler<ZYLBaseUnknown> manager :
       {ZYLHandler<ZYLBaseUnknown>(ZYLMake<TestEditorManager>()), ZYLHandler<ZYLBaseUnknown>(ZYLMake<TestEditorManager2>())}) {
    ZYLIHYXNSettingsEditorFactory_var factory(manager.Get());
    ASSERT_NE(factory.Get(), nullptr) << manager->IsA();
    struct Case {
      const char* _name;
      ZYLBoolean _supported;
    };
    // Support compares the whole name exactly: a difference in case, a trailing blank, the
    // factory's own name and an empty name are all refused.
    for (const Case& k : {Case{"ZYLHYXNSettingsEditor", 1}, Case{"ZYLHYXNSettingsEditorFactory", 0},
                          Case{"zylhyxnsettingseditor", 0}, Case{"ZYLHYXNSettingsEditor ", 0}, Case{"", 0}})
      EXPECT_EQ(factory->Support(k._name), k._supported) << k._name;
    ZYLHandler<ZYLIUserSettings> a(factory->Create("ZYLIUserSettings"), ZYLAdopt);
    ZYLHandler<ZYLIUserSettings> b(factory->Create("ZYLIUserSettings"), ZYLAdopt);
    ASSERT_NE(a.Get(), nullptr);
    // The objects behind the interfaces are compared, since two interface pointers could differ
    // and still lead to one editor.
    EXPECT_NE(a->GetImpl(0), b->GetImpl(0)) << "a new editor each time";
    EXPECT_EQ(factory->Create("ZYLIHYXNSettingsEditorFactory"), nullptr);
    EXPECT_EQ(factory->Create("NoSuchInterface"), nullptr);
  }
  ZYLMetaClass* meta = ZYLHYXNSettingsEditorFactory::MetaObject();
  EXPECT_EQ(meta->GetNumberOfExtendedTypes(), 2);
  // Extended types are counted from 1, so index 2 is the second and last one.
  EXPECT_EQ(std::string(meta->GetExtendedType(2)), "ZYLEditorManager2");
}

TEST_F(ViewerSettings, TheEditorAnswersItsQueriesAndExtendsNothing) {
  _catalogs.Write("ZYLHYXNSettings.ZYLMsg", "ZYLHYXNSettings.Title = \"Mock-up viewer\";\n");
  auto editor = ZYLMake<ZYLHYXNSettingsEditor>();
  EXPECT_EQ(std::string(editor->GetEditorTitle().ConvertToChar()), "Mock-up viewer");
  EXPECT_EQ(std::string(editor->GetWorkshopName().CastToCharPtr()), "PRDWorkshop");
  EXPECT_EQ(editor->GetEditorCode(), 3);
  EXPECT_EQ(editor->QueryAcceptDocument(nullptr), 1);
  // The editor's late type is the null type every plain class names.
  EXPECT_STREQ(ZYLHYXNSettingsEditor::MetaObject()->GetLateType(), "ZYLNull");
  EXPECT_STREQ(ZYLHYXNSettingsEditor::MetaObject()->GetLateType(), ZYLEditor::MetaObject()->GetLateType());
  EXPECT_STREQ(ZYLHYXNSettingsEditor::MetaObject()->GetFrameworkName(), "NavigatorHYXUI");
  editor->SetUserSettingsValue(nullptr);  // no page yet: nothing
  EXPECT_EQ(editor->GetPage(), nullptr);
  ZYLMsgCatalog::ResetCatalogs();
  _catalogEnv = std::make_unique<ScopedEnv>("ZYLMsgCatalogPath", _user.Path());
  EXPECT_TRUE(editor->GetEditorTitle().IsEmpty()) << "no catalog: empty title";
}

TEST_F(ViewerSettings, WithoutACurrentLayoutNothingIsSent) {
  // This text is what subscribers register under, so changing it would silently cut off any that
  // spell it out themselves.
  EXPECT_STREQ(ZYLDMUSettingsEvents::ZOD_SETTINGS_CHANGED(), "ZYLDMUSettingsEventsZOD_SETTINGS_CHANGEDEvt");
  auto editor = ZYLMake<ZYLHYXNSettingsEditor>();
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  while (!frame->GetLayout()->GetWindows().empty()) frame->CloseWindow(frame->GetLayout()->GetWindows().back().Get());
  ASSERT_EQ(ZYLFrmLayout::GetCurrentLayout(), nullptr);
  // Commit and reset must still do their work when there is no layout to send through. The 5 is
  // committed, then the reset replaces it with the default 4, which the last check finds.
  Store(Viewer(), "NumVolDecPlaces", 5);
  editor->CommitModification(static_cast<ZYLSettingRepository*>(nullptr));
  editor->ResetUserSettingsValue();
  EXPECT_EQ(_events, 0);
  EXPECT_EQ(Stored(Viewer(), "NumVolDecPlaces"), 4);
}

TEST_F(ViewerSettings, ABuiltPageReplacesTheLastAndLiveWidgetsStayConstant) {
  auto editor = ZYLMake<ZYLHYXNSettingsEditor>();
  auto dialog = ZYLMake<ZYLDlgFrame>(nullptr, "SettingsDialog");
  editor->BuildSettingFrame(dialog.Get());
  // The handle keeps the first page alive while the second is made, so the two cannot share an
  // address and the comparison below means something.
  ZYLHandler<ZYLHYXNSettingsFrame> first(editor->GetPage());
  const size_t children = dialog->GetChildren().Size();
  editor->BuildSettingFrame(dialog.Get());
  EXPECT_NE(editor->GetPage(), first.Get());
  // The test's own reference has to go before the children are counted, or the first page would be
  // kept alive by the test and not by the editor.
  first = nullptr;
  EXPECT_EQ(dialog->GetChildren().Size(), children) << "the page built before is gone with its widgets";
}

TEST_F(ViewerSettings, TheFramesSettingsDialogFindsTheEditorByNameAndDrivesIt) {
  auto dialog = ZYLMake<ZYLSettingsDialog>(nullptr, ZYLString("Options"));
  ASSERT_EQ(dialog->AddEditor("ZYLHYXNSettingsEditor"), 1);
  auto* page = dynamic_cast<ZYLHYXNSettingsFrame*>(dialog->GetPageFrame(1)->FindChild("SettingFrame"));
  ASSERT_NE(page, nullptr);
  // The test never asks for a show, so seeing the default 2 here proves that the dialog itself has
  // the editor fill in the page it built.
  EXPECT_DOUBLE_EQ(Widget<ZYLDlgSpinner>(page, "NumAngleDecPlacesEdt")->GetCurrentValue(), 2.0);
  Widget<ZYLDlgSpinner>(page, "NumAngleDecPlacesEdt")->Spin(5);
  EXPECT_EQ(dialog->PressCancel(), 1);
  EXPECT_EQ(Stored(Viewer(), "NumAngDecPlaces"), -100);
  EXPECT_EQ(_events, 0);
  // The same page is used again after the cancel, so cancelling must leave its widgets subscribed
  // and still writing to the repository.
  Widget<ZYLDlgSpinner>(page, "NumAngleDecPlacesEdt")->Spin(6);
  EXPECT_EQ(dialog->PressOK(), 1);
  EXPECT_EQ(_events, 1);
  // The reset sends an event of its own after the one from OK, and writes the default 2 over the 6
  // that OK had committed.
  dialog->Reset();
  EXPECT_EQ(_events, 2);
  EXPECT_EQ(Stored(Viewer(), "NumAngDecPlaces"), 2);
}
