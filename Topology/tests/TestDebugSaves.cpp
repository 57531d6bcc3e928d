// The saves an operation calls on the library's dump implementation: the
// federator's save lists the second object, then the federator, then the
// others, and names the dump after the federator; the operation's own line
// ends the log line. The domain binder names the topology domain.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestDebugFolder.h"
#include "ZYLCXDumpOneLine.h"
#include "ZYLCXKRNDomainBinder.h"
#include "ZYLCX_NKRNImpl.h"
#include "ZYLMathError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebugImpl.h"
#include "ZYLKRNOutput.h"

namespace {

class OperationLine : public ZYLCXDumpOneLine {
 public:
  void Dump(std::ostream& out) const override { out << "radius=2"; }
};

class DebugSavesTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    debugFolder = std::make_unique<TestDebugFolder>("zyl_saves_");
    ZYLCX_NKRN::SetOperatorName("Fillet");
  }
  void TearDown() override {
    ZYLCX_NKRN::SetDistinctNames(0);
    ZYLCX_NKRN::SetOperatorName("");
    debugFolder.reset();
    CubeTest::TearDown();
  }
  std::string Label(ZYLCXTopology* object) const {
    return std::string(object->IsA()).substr(3) + "_" + std::to_string(object->GetPersistentTag());
  }
  std::vector<std::string> Log() const { return TestFileLines(debugFolder->path / "ZYLCX_LOG.txt"); }
  std::unique_ptr<TestDebugFolder> debugFolder;
};

TEST_F(DebugSavesTest, TheFederatorsSaveOrdersAndNamesTheDump) {
  ZYLCX_NKRNImpl dumps;
  ZYLCX_NKRN::SetDistinctNames(1);
  const OperationLine line;
  ZYLCXFace *federator = cube->faces[0], *second = cube->faces[1], *other = cube->faces[2];
  dumps.SaveFederator(federator, second, {other}, "text", &line);
  const std::string name = "ZYLCX_000001_" + ZYLCX_NKRNImpl::FederatorName(federator->IsA(), federator->GetPersistentTag());
  EXPECT_TRUE(std::filesystem::exists(debugFolder->path / (name + ".NKRN")));
  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "     1 # Open(" + name + ");  " + Label(second) + " Fillet ( " + Label(federator) + " " +
                        Label(other) + "  ) text radius=2");
  // The federator given as the second object is listed once.
  dumps.SaveFederator(federator, federator, {}, "", nullptr);
  EXPECT_EQ(Log().back().find(Label(federator) + " Fillet (  )") != std::string::npos, true) << Log().back();
}

TEST_F(DebugSavesTest, PlainSavesAreNamedAfterTheOperator) {
  ZYLCX_NKRNImpl dumps;
  dumps.Save(cube->faces[0], cube->faces[1], "", nullptr);
  dumps.Save(std::vector<ZYLKRNObject*>{cube->faces[2]}, "", nullptr);
  ZYLKRNObject* none[] = {nullptr};
  dumps.Save(none, "", nullptr);  // nothing to save
  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "     1 # Open(ZYLCX_Fillet);  " + Label(cube->faces[0]) + " Fillet ( " + Label(cube->faces[1]) +
                        "  )");
  EXPECT_TRUE(std::filesystem::exists(debugFolder->path / "ZYLCX_Fillet.NKRN"));
}

TEST_F(DebugSavesTest, AContainerSavedIsLoadedWhole) {
  ZYLKRNDebugImpl::Save(&factory, "box.NKRN", 0);
  ASSERT_TRUE(std::filesystem::exists(debugFolder->path / "box.NKRN"));
  const std::unique_ptr<ZYLGeoFactoryKRN> loaded = ZYLKRNDebugImpl::Load("box.NKRN");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetContainer()->GetObjectCount(), factory.GetContainer()->GetObjectCount());
  EXPECT_EQ(loaded->GetResolution(), factory.GetResolution());
  // A factory of another resolution keeps it through the file.
  ZYLGeoFactoryKRN fine(factory.GetResolution() / 10);
  ZYLKRNDebugImpl::Save(&fine, "fine.NKRN", 0);
  const std::unique_ptr<ZYLGeoFactoryKRN> fineLoaded = ZYLKRNDebugImpl::Load("fine.NKRN");
  ASSERT_NE(fineLoaded, nullptr);
  EXPECT_EQ(fineLoaded->GetResolution(), fine.GetResolution());
  // A missing file, or one that is no saved factory, gives nothing.
  EXPECT_EQ(ZYLKRNDebugImpl::Load("missing.NKRN"), nullptr);
  // The write is announced on the modeler's debug output.
  std::ostringstream said;
  ZYLKRNOutput& debugOutput = ZYLKRNOutput::GetDebugOutput();
  std::ostream* const previous = debugOutput.GetStream();
  debugOutput.SetStream(&said);
  ZYLKRNDebugImpl::WriteContainer(cube->faces[0], "face.NKRN");
  debugOutput.SetStream(previous);
  EXPECT_EQ(said.str(), "**>> Writing File face.NKRN ... \n");
  EXPECT_GT(std::filesystem::file_size(debugFolder->path / "face.NKRN"), 0u);
  EXPECT_EQ(ZYLKRNDebugImpl::Load("face.NKRN"), nullptr);  // a bare container
  ZYLKRNDebugImpl::WriteContainer(static_cast<ZYLKRNObject*>(nullptr), "none.NKRN");
  EXPECT_FALSE(std::filesystem::exists(debugFolder->path / "none.NKRN"));
  EXPECT_THROW(ZYLKRNDebugImpl::Save(nullptr, "null.NKRN", 0), ZYLMathError);
}

TEST(DomainBinder, NamesTheTopologyDomain) {
  std::unique_ptr<ZYLCXKRNDomainBinder> binder = ZYLCXKRNDomainBinder::CreateItself("ZYLCXKRNDomainBinder");
  ASSERT_NE(binder, nullptr);
  EXPECT_STREQ(binder->GetDomainName(), "ZYLKRNTopology");
  EXPECT_EQ(ZYLCXKRNDomainBinder::CreateItself("Other"), nullptr);
  EXPECT_EQ(ZYLCXKRNDomainBinder::CreateItself(nullptr), nullptr);
}

}  // namespace
