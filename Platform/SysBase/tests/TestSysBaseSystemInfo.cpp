// Operating-system code, stack print and crash-report informations.
#include "ZYLAbendInfo.h"
#include "ZYLSystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(SysBaseSystemInfo, OperatingSystemCodeAndTestOverride) {
  EXPECT_EQ(ZYLGetOperatingSystem(0), ZYLOSUnix);
  EXPECT_EQ(ZYLGetOperatingSystem(1), -1) << "only query 0 exists";
  // The setter returns the override it replaces, or -1 when there was none. That is why the second
  // call returns ZYLOSWindows. The override outlives the test unless it is undone, so the last
  // call must restore the real code.
  EXPECT_EQ(ZYLSetOperatingSystemForTests(ZYLOSWindows), -1);
  EXPECT_EQ(ZYLGetOperatingSystem(0), 6);
  EXPECT_EQ(ZYLSetOperatingSystemForTests(-5), ZYLOSWindows);
  EXPECT_EQ(ZYLGetOperatingSystem(0), ZYLOSUnix) << "a negative code restores the real one";
}

TEST(SysBaseSystemInfo, StackTraceWritesFramesToStandardError) {
  ::testing::internal::CaptureStderr();
  const int frames = ZYLStackTrace();
  // Fetching the text also ends the capture, so it must happen before the checks in order that
  // their own messages reach the real stream.
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_GT(frames, 1);
  EXPECT_FALSE(printed.empty());
}

TEST(SysBaseSystemInfo, StackFramesAreTextsOfTheCallersFrames) {
  const std::vector<std::string> frames = ZYLStackFrames();
  ASSERT_GT(frames.size(), 1u);
  for (const std::string& frame : frames) EXPECT_FALSE(frame.empty());
}

// Only the pointer is kept, so the text must outlive the object; the tests pass literals. A null
// text stands for an information that has nothing to say.
class TestAbendInfo : public ZYLAbendInfo {
 public:
  TestAbendInfo(int iKind, const char* iText) : ZYLAbendInfo(iKind), _text(iText) {}
  // The copy comes from strdup, so whoever calls Dump has to release it with free.
  char* Dump() override { return _text ? strdup(_text) : nullptr; }

 private:
  const char* _text;
};

TEST(SysBaseAbendInfo, ReportListsLivingInformationsOfDeclaredKinds) {
  constexpr int kDeclared = 901, kUndeclared = 902, kSilent = 903;
  // An empty library name is refused and declares nothing, so the query that follows still finds
  // no entry.
  EXPECT_EQ(ZYLAbendInfo::SetInformationSpecs(kDeclared, "", 1, 0), -1);
  EXPECT_EQ(ZYLAbendInfo::GetInformationSpecs(kDeclared, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(ZYLAbendInfo::SetInformationSpecs(kDeclared, "TestLibrary", 2, 5), 0);
  EXPECT_EQ(ZYLAbendInfo::SetInformationSpecs(kSilent, "QuietLibrary", 1, 0), 0);
  const char* owner = nullptr;
  int first = 0, second = 0;
  ASSERT_EQ(ZYLAbendInfo::GetInformationSpecs(kDeclared, &owner, &first, &second), 0);
  EXPECT_STREQ(owner, "TestLibrary");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 5);
  {
    // Construction alone enters these objects in the report. The inner block ends their lives
    // before the second Report, while the declared kinds remain.
    TestAbendInfo declared(kDeclared, "\n state: saving\n");
    TestAbendInfo undeclared(kUndeclared, "hidden");
    TestAbendInfo silent(kSilent, nullptr);
    EXPECT_EQ(declared.GetInformationKind(), kDeclared);
    const std::string report = ZYLAbendInfo::Report();
    // The heading is built from the declared library and the kind, and the text of Dump follows it
    // unchanged.
    EXPECT_NE(report.find("TestLibrary (kind 901):\n state: saving\n"), std::string::npos) << report;
    EXPECT_NE(report.find("QuietLibrary (kind 903):\n"), std::string::npos) << "no text, still listed: " << report;
    EXPECT_EQ(report.find("hidden"), std::string::npos) << "an undeclared kind is not reported";
  }
  EXPECT_EQ(ZYLAbendInfo::Report().find("TestLibrary"), std::string::npos) << "a destroyed information leaves";
}

}  // namespace
