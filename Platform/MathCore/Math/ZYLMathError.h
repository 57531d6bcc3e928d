// Error raised by the mathematics layer: an identifier, a message, and the
// source file and line where it was raised.
#ifndef ZYLMathError_h
#define ZYLMathError_h

#include <cstdint>
#include <exception>
#include <string>

class ZYLMathError : public std::exception {
 public:
  enum : int32_t {
    NullPointer = 0x20001,      // a required object is missing
    InvalidInput = 0x20002,     // a degenerate or malformed argument
    IndexOutOfRange = 0x20003,  // an index outside a set or a grid
    OutOfMemory = 0x20004       // an allocation the system refused
  };

  ZYLMathError(int32_t id, const char* message, const char* file, int line);

  int32_t GetId() const { return _id; }
  const char* GetFile() const { return _file.c_str(); }
  int GetLine() const { return _line; }
  const char* what() const noexcept override { return _message.c_str(); }

 private:
  int32_t _id;
  std::string _message;
  std::string _file;
  int _line;
};

// Raises ZYLMathError NullPointer carrying the caller's source position.
[[noreturn]] void ZYLThrowOnNullPointer(const char* file, int line);

#define ZYLMathRaise(id, message) throw ZYLMathError((id), (message), __FILE__, __LINE__)

#endif
