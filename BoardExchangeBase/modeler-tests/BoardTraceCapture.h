// The lines the board modeler's three channels write while an action
// runs (the channels switched on for it only, stderr captured).
#ifndef BoardTraceCapture_h
#define BoardTraceCapture_h

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ZYLTrace.h"

namespace {

using Lines = std::vector<std::string>;

Lines TraceOf(const std::function<void()>& iRun) {
  ::setenv("ZYLTRACE", "BOARDMODELER0,BOARDMODELER1,BOARDMODELER2", 1);
  ZYLTrace::ReadSwitches();
  ::testing::internal::CaptureStderr();
  try {
    iRun();
  } catch (...) {
    ::testing::internal::GetCapturedStderr();
    ::unsetenv("ZYLTRACE");
    ZYLTrace::ReadSwitches();
    throw;
  }
  const std::string text = ::testing::internal::GetCapturedStderr();
  ::unsetenv("ZYLTRACE");
  ZYLTrace::ReadSwitches();
  Lines lines;
  size_t from = 0;
  for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  return lines;
}

bool Holds(const Lines& iLines, const std::string& iLine) {
  return std::find(iLines.begin(), iLines.end(), iLine) != iLines.end();
}

}  // namespace

#endif
