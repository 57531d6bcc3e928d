/*
 * Builds the error object, storing null texts as empty strings, and throws the null-pointer case.
 */
#include "ZYLMathError.h"

ZYLMathError::ZYLMathError(int32_t id, const char* message, const char* file, int line)
    : _id(id), _message(message ? message : ""), _file(file ? file : ""), _line(line) {}

void ZYLThrowOnNullPointer(const char* file, int line) {
  throw ZYLMathError(ZYLMathError::NullPointer, "Null pointer", file, line);
}
