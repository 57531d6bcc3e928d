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

// Captures one of the modeler's outputs while it lives.
class OutputCapture {
 public:
  explicit OutputCapture(ZYLKRNOutput& output) : _output(output), _previous(output.GetStream()) {
    _output.SetStream(&text);
  }
  ~OutputCapture() { _output.SetStream(_previous); }
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;
  std::ostringstream text;

 private:
  ZYLKRNOutput& _output;
  std::ostream* _previous;
};

class ErrorOutput : public OutputCapture {
 public:
  ErrorOutput() : OutputCapture(ZYLKRNOutput::GetErrorOutput()) {}
};

#endif
