// The data plug: debug lines written only at their thresholds, with their
// marks and indentation; the persistence plug-in library absent answers null.
#include "FakePlugs.h"
#include "ZYLEnv.h"
#include "ZYLMOBuilders.h"
#include "ZYLMORoutines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class DataPlug : public ::testing::Test {
 protected:
  void TearDown() override {
    ZYLMOModel::DeleteAll();
    ZYLMODataPlug::_SoftLevel = -1;
    ZYLMODataPlug::_DebugLevel = 0;
  }
  // The standard output of a read of an unknown model at this soft level.
  static std::string ReadAt(int iSoftLevel) {
    ZYLMODataPlug::_SoftLevel = iSoftLevel;
    ::testing::internal::CaptureStdout();
    ZYLMOEntity* top = nullptr;
    int error = 0;
    gimread("/tmp/unknown.ZYLStoredPart", top, error);
    return ::testing::internal::GetCapturedStdout();
  }
  FakePlugFactory _factory;
  FakePlugIn _plugIn{_factory};
};

TEST_F(DataPlug, DebugLinesOnlyAtTheirThresholds) {
  EXPECT_EQ(ReadAt(7), "");
  EXPECT_EQ(ReadAt(99999), "");
  const std::string lines = ReadAt(6);
  EXPECT_EQ(lines,
            "--> ::gimread name=/tmp/unknown.ZYLStoredPart\n"
            "<** ::gimread mnum=(nil) ier=206\n");
  EXPECT_EQ(ZYLMODataPlug::_DebugLevel, 0);
  // Nested lines are indented by the depth.
  ZYLMODataPlug::_SoftLevel = 0;
  ::testing::internal::CaptureStdout();
  ZYLMODebugLine(0, ZYLMODebugMark::Enter, "outer\n");
  ZYLMODebugLine(0, ZYLMODebugMark::Inside, "inside\n");
  ZYLMODebugLine(0, ZYLMODebugMark::Leave, "outer\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "--> ::outer\n  <-> ::inside\n<-- ::outer\n");
}

TEST_F(DataPlug, SoftLevelIsReadOnceFromTheEnvironment) {
  ASSERT_EQ(ZYLPutEnv("ZYLMO_SOFTLEVEL=64"), 0);
  ZYLMODataPlug::_SoftLevel = -1;
  EXPECT_TRUE(ZYLMODebugOn(64));
  EXPECT_EQ(ZYLMODataPlug::_SoftLevel, 64);
  ASSERT_EQ(ZYLPutEnv("ZYLMO_SOFTLEVEL=0"), 0);
  EXPECT_FALSE(ZYLMODebugOn(6)) << "read once";
  ::unsetenv("ZYLMO_SOFTLEVEL");
  ZYLMODataPlug::_SoftLevel = -1;
  EXPECT_FALSE(ZYLMODebugOn(64)) << "unset: silent";
  EXPECT_EQ(ZYLMODataPlug::_SoftLevel, 99999);
}

TEST_F(DataPlug, AbsentPlugInLibraryGivesNull) {
  ZYLMODataPlug* installed = ZYLMODataPlug::_DataPlugIn;
  EXPECT_EQ(LoadZYLMODataPlug(), installed);
  ZYLMODataPlug::_DataPlugIn = nullptr;
  EXPECT_EQ(LoadZYLMODataPlug(), nullptr);
  ZYLMODataPlug::_DataPlugIn = installed;
}

}  // namespace
