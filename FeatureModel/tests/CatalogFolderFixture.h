// A test whose catalogs and parts live in a folder of their own that is the
// catalog path ("ZYLGraphicPath"): the folder is made and the session opened
// before each test, and both go after it with the local catalog path reset.
//
// Lifetime: documents belong to the session; CloseSession frees them.
#pragma once

#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class CatalogFolderTest : public ::testing::Test {
 protected:
  // iPrefix names the folder (with the process and the test); iSession the
  // session.
  CatalogFolderTest(const char* iPrefix, const char* iSession) : _prefix(iPrefix), _session(iSession) {}

  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              (_prefix + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    setenv("ZYLGraphicPath", _folder.string().c_str(), 1);
    CleanLocalCatalogPath();
    NewSession();
  }
  void TearDown() override {
    CloseSession();
    unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  void CloseSession() const {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(_session.c_str(), 0, 0);
  }
  void NewSession() const {
    CloseSession();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(_session.c_str(), session), S_OK);
  }
  std::string File(const char* iName) const { return (_folder / iName).string(); }

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;

 private:
  std::string _prefix;
  std::string _session;
};
