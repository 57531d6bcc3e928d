/*
 * Wraps the C library's environment calls, answering null or -1 for null names, empty names and
 * malformed assignments.
 */
#include "ZYLEnv.h"

#include <cstdlib>
#include <cstring>
#include <string>

const char* ZYLGetEnv(const char* iName) {
  if (!iName || !*iName) return nullptr;
  return std::getenv(iName);
}

int ZYLGetEnvValue(const char* iName, const char** oValue) {
  const char* value = ZYLGetEnv(iName);
  if (oValue) *oValue = value;
  return value ? 0 : -1;
}

int ZYLPutEnv(const char* iAssignment) {
  if (!iAssignment) return -1;
  const char* eq = std::strchr(iAssignment, '=');
  if (!eq || eq == iAssignment) return -1;
  // The first '=' ends the name: "A=b=c" sets A to "b=c".
  std::string name(iAssignment, static_cast<size_t>(eq - iAssignment));
  return setenv(name.c_str(), eq + 1, 1) == 0 ? 0 : -1;
}
