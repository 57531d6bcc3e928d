// A fresh debug folder for one test (under the temporary directory, named
// after the process and the test), set as the platform's debug folder
// while it lives and removed with everything in it afterwards; and the
// lines of a text file.
#ifndef TestDebugFolder_h
#define TestDebugFolder_h

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZYLKRNDebug.h"

struct TestDebugFolder {
  explicit TestDebugFolder(const char* kind)
      : path(std::filesystem::temp_directory_path() /
             (std::string(kind) + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    Empty();
    ZYLKRNSetDebugFolder(path);
  }
  ~TestDebugFolder() {
    ZYLKRNSetDebugFolder({});
    std::filesystem::remove_all(path);
  }
  TestDebugFolder(const TestDebugFolder&) = delete;
  TestDebugFolder& operator=(const TestDebugFolder&) = delete;
  void Empty() const {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  std::filesystem::path path;
};

inline std::vector<std::string> TestFileLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

#endif
