// Switches trace channels of the feature modeler on for the life of the
// object and collects what they write on the standard error stream.
#ifndef TraceCapture_h
#define TraceCapture_h

#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class TraceCapture {
 public:
  // iChannels: the value of ZYLTRACE while the capture lasts.
  explicit TraceCapture(const char* iChannels = "SpecError") {
    const char* previous = std::getenv("ZYLTRACE");
    _hadPrevious = previous != nullptr;
    if (previous) _previous = previous;
    setenv("ZYLTRACE", iChannels, 1);
    ZYLTrace::ReadSwitches();
    testing::internal::CaptureStderr();
  }
  ~TraceCapture() {
    if (!_taken) Text();
    if (_hadPrevious)
      setenv("ZYLTRACE", _previous.c_str(), 1);
    else
      unsetenv("ZYLTRACE");
    ZYLTrace::ReadSwitches();
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Everything written so far (the capture ends).
  std::string Text() {
    for (int i = 0; i < static_cast<int>(ZYLSpecChannel::Count); ++i)
      ZYLSpecTrace(static_cast<ZYLSpecChannel>(i)).TraFlush();
    _taken = true;
    return testing::internal::GetCapturedStderr();
  }

 private:
  bool _hadPrevious = false;
  bool _taken = false;
  std::string _previous;
};

inline bool Contains(const std::string& iText, const std::string& iPart) {
  return iText.find(iPart) != std::string::npos;
}

#endif
