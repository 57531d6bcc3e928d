// Output streams of the modeler: text written to a std::ostream, which can
// be switched to another stream or off. Three process-wide outputs: the
// standard output (std::cout), the error output (std::cerr) and the debug
// output (std::cout). Numbers are written in the C locale; doubles with
// the output's precision (significant digits, 6 by default).
#ifndef ZYLKRNOutput_h
#define ZYLKRNOutput_h

#include <cstdint>
#include <iosfwd>

#include "ZYLMathVector.h"

class ZYLKRNOutput {
 public:
  explicit ZYLKRNOutput(std::ostream* stream = nullptr);

  static ZYLKRNOutput& GetStandardOutput();
  static ZYLKRNOutput& GetErrorOutput();
  static ZYLKRNOutput& GetDebugOutput();

  // A null stream switches the output off.
  void SetStream(std::ostream* stream) { _stream = stream; }
  std::ostream* GetStream() const { return _stream; }
  void SetActive(bool active) { _active = active; }
  bool IsActive() const { return _active && _stream; }
  void SetPrecision(int digits) { _precision = digits < 1 ? 1 : (digits > 17 ? 17 : digits); }
  int GetPrecision() const { return _precision; }

  ZYLKRNOutput& operator<<(const char* text);
  ZYLKRNOutput& operator<<(char c);
  ZYLKRNOutput& operator<<(int v) { return operator<<(static_cast<long long>(v)); }
  ZYLKRNOutput& operator<<(long v) { return operator<<(static_cast<long long>(v)); }
  ZYLKRNOutput& operator<<(long long v);
  ZYLKRNOutput& operator<<(unsigned int v) { return operator<<(static_cast<unsigned long long>(v)); }
  ZYLKRNOutput& operator<<(unsigned long v) { return operator<<(static_cast<unsigned long long>(v)); }
  ZYLKRNOutput& operator<<(unsigned long long v);
  ZYLKRNOutput& operator<<(short v) { return operator<<(static_cast<long long>(v)); }
  ZYLKRNOutput& operator<<(unsigned short v) { return operator<<(static_cast<unsigned long long>(v)); }
  ZYLKRNOutput& operator<<(double v);
  ZYLKRNOutput& operator<<(float v) { return operator<<(static_cast<double>(v)); }
  ZYLKRNOutput& operator<<(const void* address);  // hexadecimal
  ZYLKRNOutput& operator<<(const ZYLMathPoint& p);  // "(x, y, z)"
  ZYLKRNOutput& operator<<(const ZYLMathVector& v);  // "(x, y, z)"
  void Flush();

 private:
  ZYLKRNOutput& Write(const char* text, size_t size);

  std::ostream* _stream;
  bool _active = true;
  int _precision = 6;
};

#endif
