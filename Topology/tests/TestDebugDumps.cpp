// The dumps of the library's debug implementation: dump and log names, the
// frozen federator dumped once, the replay file name and text, and every
// file kept in the debug folder whatever the names from the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestDebugFolder.h"
#include "ZYLCX_NKRNImpl.h"
#include "ZYLKRNDebugImpl.h"

namespace {

class DebugDumpsTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    debugFolder = std::make_unique<TestDebugFolder>("zyl_dumps_");
    folder = debugFolder->path;
    ZYLCX_NKRN::SetOperatorName("Boolean");
  }
  void TearDown() override {
    ZYLCX_NKRN::SetDistinctNames(0);
    ZYLCX_NKRN::SetOperatorName("");
    debugFolder.reset();
    for (const char* name : {"ZYLCX_NKRN_PREFIX", "ODT_LOG_NAME"}) ::unsetenv(name);
    CubeTest::TearDown();
  }
  // Every file under the folder, relative to it.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::unique_ptr<TestDebugFolder> debugFolder;
  std::filesystem::path folder;
};

TEST_F(DebugDumpsTest, PrefixAndNames) {
  const struct {
    const char* prefix;
    const char* odt;
    int distinct;
    const char* name;
    const char* log;
  } rows[] = {
      {nullptr, nullptr, 0, "ZYLCX_Boolean.NKRN", "ZYLCX_LOG.txt"},
      {nullptr, "odt", 1, "odt_000001_Boolean.NKRN", "odt_LOG.txt"},
      {"pre", "odt", 0, "pre_Boolean.NKRN", "pre_LOG.txt"},
      // Names from the environment stay in the folder.
      {"../../escape", nullptr, 0, "escape_Boolean.NKRN", "escape_LOG.txt"},
      {"/tmp/abs", nullptr, 0, "tmp/abs_Boolean.NKRN", "tmp/abs_LOG.txt"},
      {"..\\..\\win", nullptr, 0, "win_Boolean.NKRN", "win_LOG.txt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    debugFolder->Empty();
    if (row.prefix) ::setenv("ZYLCX_NKRN_PREFIX", row.prefix, 1);
    else ::unsetenv("ZYLCX_NKRN_PREFIX");
    if (row.odt) ::setenv("ODT_LOG_NAME", row.odt, 1);
    else ::unsetenv("ODT_LOG_NAME");
    ZYLCX_NKRN::SetDistinctNames(row.distinct);
    ZYLCX_NKRNImpl dumps;
    ASSERT_EQ(ZYLCX_NKRN::GetInstalled(), &dumps);
    ZYLKRNObject* objects[] = {cube->faces[0], nullptr};
    ZYLCX_NKRN::Dump(objects, "");
    std::vector<std::string> expected = {row.log, row.name};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
  }
  EXPECT_EQ(ZYLCX_NKRN::GetInstalled(), nullptr);
}

TEST_F(DebugDumpsTest, FederatorTagGroups) {
  EXPECT_EQ(ZYLCX_NKRNImpl::FederatorName("ZYLCXFace", 1002003004u), "CXFace_1_002_003_004");
  EXPECT_EQ(ZYLCX_NKRNImpl::FederatorName("Body", 7u), "Body_0_000_000_007");
}

// A frozen federator dumped twice with distinct names off: one file named
// by the prefix joined to the federator, two log lines and two saves done;
// a dump while dumps are deactivated does nothing.
TEST_F(DebugDumpsTest, FrozenFederatorDumpedOnce) {
  ZYLCX_NKRNImpl dumps;
  ZYLCXFace* face = cube->faces[0];
  face->SetFrozen(1);
  ZYLKRNObject* objects[] = {face, cube->faces[1], nullptr};
  const int savesBefore = ZYLCX_NKRN::GetSavesDone();
  ZYLCX_NKRN::Dump(objects, "first", face);
  ZYLCX_NKRN::Dump(objects, "second", face);
  const int previous = ZYLCX_NKRN::TemporaryDesactivate(1);
  ZYLCX_NKRN::Dump(objects, "off", face);
  ZYLCX_NKRN::TemporaryDesactivate(previous);
  EXPECT_EQ(ZYLCX_NKRN::GetSavesDone() - savesBefore, 2);
  const std::string name = "ZYLCX" + ZYLCX_NKRNImpl::FederatorName(face->IsA(), face->GetPersistentTag());
  EXPECT_EQ(Files(), (std::vector<std::string>{name + ".NKRN", "ZYLCX_LOG.txt"}));
  EXPECT_GT(std::filesystem::file_size(folder / (name + ".NKRN")), 0u);
  face->SetFrozen(0);
  const std::vector<std::string> log = TestFileLines(folder / "ZYLCX_LOG.txt");
  ASSERT_EQ(log.size(), 2u);
  const std::string first = "     1 # Open(" + name + ");  CXFace_" + std::to_string(face->GetPersistentTag()) +
                            " Boolean ( CXFace_" + std::to_string(cube->faces[1]->GetPersistentTag()) + "  ) first";
  EXPECT_EQ(log[0], first);
  EXPECT_EQ(log[1].substr(0, 6), "     2");
}

TEST_F(DebugDumpsTest, ReplayNameAndText) {
  const struct {
    const char* logbook;
    const char* file;
  } rows[] = {
      {"C:\\logs\\run.v1\\book.txt", "logs/run.v1/book.NKRN"},
      {"dir.v2\\book", "dir.v2/book.NKRN"},
      {"..\\..\\etc\\x.txt", "etc/x.NKRN"},
      {"/abs/path.txt", "abs/path.NKRN"},
      {nullptr, "KRNLOGBOOK.NKRN"},
  };
  for (const auto& row : rows) EXPECT_EQ(ZYLKRNDebugImpl::ReplayFileName(row.logbook), row.file);

  // A quote, a backslash and a newline cannot leave the string literal.
  const std::string text = ZYLKRNDebugImpl::ReplayText("f1", "a\"); system(\"x\\\n");
  EXPECT_NE(text.find("ifstream streamarea(\"a\\\"); system(\\\"x\\\\\\012\", ios::binary ) ;"), std::string::npos)
      << text;
  EXPECT_EQ(text.rfind("    {\n", 0), 0u);
  EXPECT_NE(text.find("      f1 = ZYLLoadKRNContainer(streamarea);\n    }\n"), std::string::npos);
}

}  // namespace
