// Helpers of the topology tests.
#ifndef TestTopologyHelpers_h
#define TestTopologyHelpers_h

#include <cstdint>
#include <functional>
#include <sstream>

#include "ZYLError.h"
#include "ZYLKRNOutput.h"

// The identifier of the error fn raises (0 when it raises none), with the
// class name of the error in className when given.
inline uint32_t RaisedId(const std::function<void()>& fn, const char** className = nullptr) {
  try {
    fn();
  } catch (ZYLErrorException& e) {
    if (className) *className = e.Peek() ? e.Peek()->IsA() : nullptr;
    return e.Peek() ? e.Peek()->GetId() : 0xFFFFFFFFu;
  }
  return 0;
}

// Captures the modeler's error output while it lives.
class ErrorOutput {
 public:
  ErrorOutput() : _previous(ZYLKRNOutput::GetErrorOutput().GetStream()) { ZYLKRNOutput::GetErrorOutput().SetStream(&text); }
  ~ErrorOutput() { ZYLKRNOutput::GetErrorOutput().SetStream(_previous); }
  ErrorOutput(const ErrorOutput&) = delete;
  ErrorOutput& operator=(const ErrorOutput&) = delete;
  std::ostringstream text;

 private:
  std::ostream* _previous;
};

#endif
