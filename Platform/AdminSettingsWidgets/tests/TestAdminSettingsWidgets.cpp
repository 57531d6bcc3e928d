// Administered widgets: they show their stored setting (the default when it
// is absent or names no line), write the user's change at once, and are
// insensitive while the setting is locked by the user or the administrator.
#include "ZYLAdmRCombo2.h"
#include "ZYLAdmREditor2.h"
#include "ZYLSettingRepository.h"
#include "ZYLTestScratch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Points the user and administrator setting paths at scratch folders for the length of one test.
// The paths are set before ResetRepositories, so a repository fetched afterwards starts from these
// folders.
class AdminSettingsWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    _userEnv = std::make_unique<ScopedEnv>("ZYLSettingPath", _user.Path());
    _adminEnv = std::make_unique<ScopedEnv>("ZYLAdminSettingPath", _admin.Path());
    ZYLSettingRepository::ResetRepositories();
  }
  void TearDown() override { ZYLSettingRepository::ResetRepositories(); }
  static ZYLSettingRepository* Repository() { return ZYLSettingRepository::GetRepository("Interoperability"); }
  // Lines read "0", "1" and so on, so a line's text equals its index. They are added after
  // construction, hence a test calls SetDefaultSelect or Refresh before it checks the selection.
  static ZYLHandler<ZYLAdmRCombo2> Combo(int iLines) {
    auto combo = ZYLMake<ZYLAdmRCombo2>(nullptr, "Code_page_Dest", 0, "Interoperability", "Code_page_Dest");
    for (int i = 0; i < iLines; ++i) combo->SetLine(ZYLString(std::to_string(i).c_str()));
    return combo;
  }
  // The folders are declared before the environment guards and so are destroyed after them: the
  // variables stop naming a folder before it goes.
  ScratchFolder _user, _admin;
  std::unique_ptr<ScopedEnv> _userEnv, _adminEnv;
};

TEST_F(AdminSettingsWidgets, AComboShowsTheStoredLineOrItsDefaultWhenTheSettingNamesNone) {
  struct Case {
    int _stored;  // -100: absent
    int _shown;
  };
  // With 18 lines the valid indexes are 0 to 17: 17 is the last that is shown as stored, while 18,
  // 40 and -1 name no line and give the default 11.
  for (const Case& k : {Case{-100, 11}, Case{3, 3}, Case{0, 0}, Case{17, 17}, Case{18, 11}, Case{40, 11},
                        Case{-1, 11}}) {
    ZYLSettingRepository::ResetRepositories();
    if (k._stored != -100) Repository()->WriteSetting("Code_page_Dest", &k._stored);
    auto combo = Combo(18);
    combo->SetDefaultSelect(11, 0);
    EXPECT_EQ(combo->GetSelect(), k._shown) << k._stored;
  }
}

TEST_F(AdminSettingsWidgets, TheUsersSelectionIsWrittenAtOnceAndRolledBack) {
  auto combo = Combo(18);
  combo->SetDefaultSelect(11, 0);
  // Commits while the key is still absent, which gives the later Rollback a state without the
  // selection to return to.
  Repository()->Commit();
  EXPECT_EQ(combo->UserSelect(4), 1);
  int stored = -1;
  EXPECT_EQ(Repository()->ReadSetting("Code_page_Dest", &stored), 1);
  EXPECT_EQ(stored, 4);
  Repository()->Rollback();
  EXPECT_EQ(Repository()->ReadSetting("Code_page_Dest", &stored), 0);
  combo->Refresh();
  EXPECT_EQ(combo->GetSelect(), 11);
}

TEST_F(AdminSettingsWidgets, LockedSettingsMakeTheWidgetsInsensitive) {
  auto combo = Combo(3);
  auto path = ZYLMake<ZYLAdmREditor2>(nullptr, "PROJECT_File_Path", 0, "Interoperability", "PROJECT_File_Path");
  EXPECT_EQ(combo->GetSensitivity(), ZYLDlgSensitive);
  EXPECT_EQ(combo->Lock(), 0);
  EXPECT_EQ(combo->GetSensitivity(), ZYLDlgInsensitive);
  int locked = 0;
  EXPECT_EQ(combo->GetLock(&locked), 0);
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(combo->UserSelect(1), 0) << "an insensitive combo refuses the user";
  EXPECT_EQ(combo->Unlock(), 0);
  EXPECT_EQ(combo->GetSensitivity(), ZYLDlgSensitive);
  EXPECT_EQ(path->Lock(), 0);
  // Type answers 0 when the locked field refuses the text, as UserSelect does for the combo.
  EXPECT_EQ(path->Type("/elsewhere"), 0);
  EXPECT_EQ(path->Unlock(), 0);
  EXPECT_EQ(path->GetSensitivity(), ZYLDlgSensitive);
}

TEST_F(AdminSettingsWidgets, AnAdministratorsLockShowsTheAdministratorsValue) {
  // The fields are separated by tabs: the key, the L, the value's type and the quoted value.
  _admin.Write("Interoperability.ZYLSettings", "PROJECT_File_Path\tL\ttext\t\"/shared/project\"\n");
  // SetUp has already reset the repositories once; this second reset comes after the file is
  // written, so that the next fetch reads it.
  ZYLSettingRepository::ResetRepositories();
  auto path = ZYLMake<ZYLAdmREditor2>(nullptr, "PROJECT_File_Path", 0, "Interoperability", "PROJECT_File_Path");
  path->SetDefaultText("");
  EXPECT_EQ(std::string(path->GetText().CastToCharPtr()), "/shared/project");
  EXPECT_EQ(path->GetSensitivity(), ZYLDlgInsensitive);
  // A user's Unlock cannot lift the administrator's lock: it answers -1 and the field stays
  // insensitive.
  EXPECT_EQ(path->Unlock(), -1);
  EXPECT_EQ(path->GetSensitivity(), ZYLDlgInsensitive);
}

TEST_F(AdminSettingsWidgets, ATextFieldShowsItsDefaultThenWritesWhatIsTyped) {
  auto path = ZYLMake<ZYLAdmREditor2>(nullptr, "PROJECT_File_Path", 0, "Interoperability", "PROJECT_File_Path");
  path->SetDefaultText("none");
  EXPECT_EQ(std::string(path->GetText().CastToCharPtr()), "none");
  EXPECT_EQ(path->Type("/projects/a"), 1);
  ZYLUnicodeString stored;
  EXPECT_EQ(Repository()->ReadSetting("PROJECT_File_Path", &stored), 1);
  EXPECT_EQ(std::string(stored.ConvertToChar()), "/projects/a");
  // A second field under another name but with the same key shows the typed text straight from its
  // constructor, though nothing was committed.
  auto again = ZYLMake<ZYLAdmREditor2>(nullptr, "other", 0, "Interoperability", "PROJECT_File_Path");
  EXPECT_EQ(std::string(again->GetText().CastToCharPtr()), "/projects/a");
}

TEST_F(AdminSettingsWidgets, WithoutARepositoryTheWidgetsShowTheirDefaults) {
  // "../bad" is no bare name, so the lookup yields no repository and each setting call answers -1.
  auto combo = ZYLMake<ZYLAdmRCombo2>(nullptr, "c", 0, "../bad", "key");
  combo->SetLine("a");
  combo->SetLine("b");
  combo->SetDefaultSelect(1, 0);
  EXPECT_EQ(combo->GetSelect(), 1);
  EXPECT_EQ(combo->Lock(), -1);
  int locked = 0;
  EXPECT_EQ(combo->GetLock(&locked), -1);
  // The combo stays sensitive without a repository, so the user's choice is accepted; OnSelect
  // then returns before it writes anything.
  EXPECT_EQ(combo->UserSelect(0), 1);
}
