// A session for each test, deleted afterwards, and a private folder.
#ifndef SessionFixture_h
#define SessionFixture_h

#include "FakeDocumentType.h"
#include "ZYLSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Gives each test a cleared FakeTypeLog, an open session and an empty place for its files.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeTypeLog::Get().Reset();
    // The process id and test name keep test programs running side by side apart, as in
    // zylom_4242_SaveTwice.
    _folder = std::filesystem::temp_directory_path() /
              ("zylom_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  }
  void TearDown() override {
    // A test may delete the session itself, hence the check.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSessionId, 0, 0);
    std::error_code ec;
    // The error_code form reports a failed removal without throwing.
    std::filesystem::remove_all(_folder, ec);
  }
  std::string PathOf(const std::string& iName) const { return (_folder / iName).string(); }

  static constexpr const char* kSessionId = "unit session";
  std::filesystem::path _folder;
};

#endif
