/*
 * Every operator<< ends in Write, the one place that tests IsActive before writing to the stream;
 * numbers are first formatted in a stack buffer, and points and vectors are built from the text
 * and double operators.
 */
#include "ZYLKRNOutput.h"

#include <cstdio>
#include <cstring>
#include <iostream>

ZYLKRNOutput::ZYLKRNOutput(std::ostream* stream) : _stream(stream) {}

ZYLKRNOutput& ZYLKRNOutput::GetStandardOutput() {
  static ZYLKRNOutput out(&std::cout);
  return out;
}

ZYLKRNOutput& ZYLKRNOutput::GetErrorOutput() {
  static ZYLKRNOutput out(&std::cerr);
  return out;
}

// A separate object from the standard output, though both start on std::cout: stream, active flag
// and precision are set independently.
ZYLKRNOutput& ZYLKRNOutput::GetDebugOutput() {
  static ZYLKRNOutput out(&std::cout);
  return out;
}

ZYLKRNOutput& ZYLKRNOutput::Write(const char* text, size_t size) {
  if (IsActive() && size > 0) _stream->write(text, static_cast<std::streamsize>(size));
  return *this;
}

ZYLKRNOutput& ZYLKRNOutput::operator<<(const char* text) {
  if (!text) text = "(null)";
  return Write(text, std::strlen(text));
}

ZYLKRNOutput& ZYLKRNOutput::operator<<(char c) { return Write(&c, 1); }

ZYLKRNOutput& ZYLKRNOutput::operator<<(long long v) {
  char buf[32];
  // snprintf answers the full length even when it truncates, so buf must hold the longest value:
  // 20 characters for the lowest 64-bit number, plus the null.
  const int n = std::snprintf(buf, sizeof buf, "%lld", v);
  return Write(buf, static_cast<size_t>(n));
}

ZYLKRNOutput& ZYLKRNOutput::operator<<(unsigned long long v) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%llu", v);
  return Write(buf, static_cast<size_t>(n));
}

ZYLKRNOutput& ZYLKRNOutput::operator<<(double v) {
  char buf[64];
  // With precision 6, 1234567.0 is written as 1.23457e+06.
  const int n = std::snprintf(buf, sizeof buf, "%.*g", _precision, v);
  return Write(buf, static_cast<size_t>(n));
}

ZYLKRNOutput& ZYLKRNOutput::operator<<(const void* address) {
  char buf[32];
  // Formatted as an integer because the text of %p varies by platform; null gives 0x0.
  const int n = std::snprintf(buf, sizeof buf, "0x%llx",
                              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
  return Write(buf, static_cast<size_t>(n));
}

ZYLKRNOutput& ZYLKRNOutput::operator<<(const ZYLMathPoint& p) {
  return *this << "(" << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ")";
}

ZYLKRNOutput& ZYLKRNOutput::operator<<(const ZYLMathVector& v) {
  return *this << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ")";
}

void ZYLKRNOutput::Flush() {
  if (IsActive()) _stream->flush();
}
