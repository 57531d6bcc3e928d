// The cache content dialog over real cache folders and settings.
#include "ZYLDMUCacheContent.h"
#include "ZYLFrameDriver.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSettingRepository.h"
#include "ZYLTestScratch.h"
#include "ZYLViewerExport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Gives each test its own scratch folder for settings, message catalog and caches. SetUp puts the
// environment and the catalog file in place before it resets the repositories and catalogs, and
// takes the repository pointer only after that reset.
struct CacheContent : testing::Test {
  void SetUp() override {
    settings = std::make_unique<ScopedEnv>("ZYLSettingPath", (scratch / "settings").c_str());
    catalogs = std::make_unique<ScopedEnv>("ZYLMsgCatalogPath", scratch.Path().c_str());
    variable = std::make_unique<ScopedEnv>("ZYLCache", nullptr);
    std::filesystem::create_directories(scratch / "settings");
    std::ofstream(scratch / "ZYLDMUCacheContent.ZYLMsg")
        << "ViewManipulate.StatusOn = \"On\";\nViewManipulate.StatusOff = \"Off\";\nViewManipulate.Unit = \"MB\";\n";
    ZYLSettingRepository::ResetRepositories();
    ZYLMsgCatalog::ResetCatalogs();
    ZYLViewerExportReset();
    ZYLFrameDriver::Setup();
    repository = ZYLSettingRepository::GetRepository("ZYLMONGXCache");
  }
  void TearDown() override {
    // Tests may end with the dialog still open, so it is closed here before the frame and the
    // repositories it was opened on are torn down.
    if (ZYLDialog::FindDialog("CacheContent")) ZYLFrameDriver::Close("CacheContent");
    ZYLFrameDriver::Teardown();
    ZYLSettingRepository::ResetRepositories();
    ZYLMsgCatalog::ResetCatalogs();
    ZYLViewerExportReset();
  }
  // Writes a cache of the given entry sizes in iFolder (the local cache
  // while the dialog is not open).
  void MakeCache(const std::string& iFolder, std::initializer_list<size_t> iSizes) {
    // Each call also redirects LocalCacheDir, so after several calls the last folder made is the
    // local cache. A test that needs other activation or folder settings must write them after
    // this call.
    int on = 1;
    ZYLString folder(iFolder.c_str());
    repository->WriteSetting("CacheActivation", &on);
    repository->WriteSetting("LocalCacheDir", &folder);
    int index = 0;
    for (size_t size : iSizes) {
      char path[260];
      // A failing ASSERT leaves only this helper, not the test that called it. The index restarts
      // at 0 in each call, so the part names repeat from one cache folder to the next.
      ASSERT_EQ(OpenToWriteInCacheWrapper(("/parts/p" + std::to_string(index++) + ".prt").c_str(), "vrp", path), 0);
      // The temporary stream closes at the end of the statement, so the file has its full size on
      // disk before SaveCacheWrapper runs.
      std::ofstream(path) << std::string(size, 'v');
    }
    ASSERT_EQ(SaveCacheWrapper("vrp"), 0);
  }
  static std::string Label(const char* iName) { return ZYLFrameDriver::Find(iName)->GetTitle().CastToCharPtr(); }
  static ZYLDlgCombo* Combo() { return dynamic_cast<ZYLDlgCombo*>(ZYLFrameDriver::Find("filterCombo")); }
  static ZYLDlgMultiList* Files() { return dynamic_cast<ZYLDlgMultiList*>(ZYLFrameDriver::Find("fileList")); }
  static std::string Line(ZYLDlgLineList* iList, int iRow, int iColumn = 0) {
    ZYLString text;
    iList->GetColumnItem(iColumn, text, iRow);
    return text.CastToCharPtr();
  }
  // Declared first and so destroyed last: the folder outlives the environment guards that point
  // into it.
  ScratchFolder scratch;
  std::unique_ptr<ScopedEnv> settings, catalogs, variable;
  ZYLSettingRepository* repository = nullptr;
};

TEST_F(CacheContent, WithoutSettingsTheDefaultsShow) {
  // Runs once with a null value and once with a folder. The cast gives both list elements the same
  // type, which the deduction of the list needs.
  for (const char* cacheVariable : {static_cast<const char*>(nullptr), "/var/cache/zyl"}) {
    ScopedEnv set("ZYLCache", cacheVariable);
    ZYLHandler<ZYLCommandHeader> header =
        ZYLMake<ZYLCommandHeader>(ZYLString("CacheContent"), ZYLString("MockupCommands"), ZYLString("ZYLDMUCacheContent"));
    ASSERT_NE(ZYLFrameDriver::StartCommand("CacheContent"), nullptr);
    EXPECT_EQ(Label("status2"), "Off");
    EXPECT_EQ(Label("status6"), "100MB");
    // The combo has one row in both passes; with the null value its text is empty.
    ASSERT_EQ(Combo()->GetLineCount(), 1);
    EXPECT_EQ(Line(Combo(), 0), cacheVariable ? cacheVariable : "");
    EXPECT_EQ(Combo()->GetSelect(), 0);
    // The dialog must be gone before the next pass, which starts the same command again and has to
    // read the other value of the variable.
    ZYLFrameDriver::PressCancel("CacheContent");
    EXPECT_EQ(ZYLDialog::FindDialog("CacheContent"), nullptr);
  }
}

TEST_F(CacheContent, UsedSizeInWholeMegabytesAndUnknownActivation) {
  MakeCache(scratch / "local", {1048576, 524288});  // 1.5 MB
  // Written after MakeCache, which sets the activation to 1. The value 2 is neither on nor off,
  // and the status label is expected to stay empty.
  int activation = 2;
  repository->WriteSetting("CacheActivation", &activation);
  const int64_t fiveGiB = int64_t(5) << 30;  // past what 32 bits hold
  // 5 GiB is 5368709120 bytes, and divided by 1048576 that gives the 5120MB expected below.
  repository->WriteSetting("CacheSize", &fiveGiB);
  fctCreateZYLDMUCacheContent();
  // The two files add up to 1572864 bytes; the expected text shows that the part megabyte is cut
  // off, not rounded up to 2.
  EXPECT_EQ(Label("status4"), "1 MB");
  EXPECT_EQ(Label("status2"), "");
  EXPECT_EQ(Label("status6"), "5120MB");
  ASSERT_EQ(Files()->GetLineCount(), 2);
  EXPECT_EQ(Line(Files(), 0, 2), "vrp");
  // The order of the rows is not fixed by the test: the first row picks which of the two orders is
  // expected, and both sizes must still appear.
  EXPECT_EQ(Line(Files(), 0, 1) + "," + Line(Files(), 1, 1), Line(Files(), 0, 1) == "1048576" ? "1048576,524288" : "524288,1048576");
}

TEST_F(CacheContent, ReleaseFoldersComeFromThePathsTheKeyHolds) {
  MakeCache(scratch / "release", {10, 20, 30});
  std::filesystem::create_directories(scratch / "empty");
  // Made last so that LocalCacheDir ends on this folder and the three-file cache is reached only
  // through the release paths.
  MakeCache(scratch / "local", {5});
  // A user file claiming four billion paths, holding two.
  const unsigned int claimed = 4000000000u;
  repository->WriteSetting("NbReleaseDir", &claimed);
  const ZYLString paths[] = {ZYLString((scratch / "release").c_str()), ZYLString((scratch / "empty").c_str())};
  repository->WriteSetting("ReleaseCachePath", paths, 2);
  fctCreateZYLDMUCacheContent();
  // One row for the local cache plus the two paths really stored, whatever the claimed count says.
  ASSERT_EQ(Combo()->GetLineCount(), 3);
  EXPECT_EQ(Files()->GetLineCount(), 1);
  // Row 1 is the release folder with three files, row 2 the empty one and row 0 the local cache
  // with one. Going back to row 0 checks that the list is filled again after having been emptied.
  ZYLFrameDriver::SelectLine("filterCombo", 1);
  EXPECT_EQ(Files()->GetLineCount(), 3);
  ZYLFrameDriver::SelectLine("filterCombo", 2);
  EXPECT_EQ(Files()->GetLineCount(), 0);
  ZYLFrameDriver::SelectLine("filterCombo", 0);
  EXPECT_EQ(Files()->GetLineCount(), 1);
  // A smaller count limits the paths shown.
  ZYLFrameDriver::Close("CacheContent");
  const unsigned int one = 1;
  // Both paths are still stored, so the count of 1 is now the limit: the local cache and one
  // release folder make two rows.
  repository->WriteSetting("NbReleaseDir", &one);
  fctCreateZYLDMUCacheContent();
  EXPECT_EQ(Combo()->GetLineCount(), 2);
}

}  // namespace
