/*
 * Registers the two error classes of the geometric operators with their message tables, and raises
 * them through one shared template, so both public functions differ only in the class they pick.
 */
#include "ZYLGeoOpErrors.h"

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLGeoOpIntError, ZYLInternalError, "GeometryOperators");
ZYLDefineErrorTable(ZYLGeoOpIntError,
                    {{ZYLGeoOpIntError::NotSupported, "NotSupported", "Not supported",
                      "The operator /p1 does not solve this case: /p2."},
                     {ZYLGeoOpIntError::CheckFailed, "CheckFailed", "Result check failed",
                      "The result of /p1 failed its check: /p2."}});

ZYLImplementError(ZYLGeoOpInError, ZYLInputError, "GeometryOperators");
ZYLDefineErrorTable(ZYLGeoOpInError,
                    {{ZYLGeoOpInError::InvalidInput, "InvalidInput", "Invalid input",
                      "Invalid input to /p1: /p2."},
                     {ZYLGeoOpInError::NotRun, "NotRun", "Operator not run", "The operator /p1 has not been run."},
                     {ZYLGeoOpInError::NoCurrentResult, "NoCurrentResult", "No current result",
                      "The operator /p1 has no current result."}});

namespace {
// The id alone does not tell the error: 0x20001 is NotSupported in ZYLGeoOpIntError but
// InvalidInput in ZYLGeoOpInError, so E and id must belong together. ZYLRaise must not return, as
// this function is declared noreturn.
template <class E>
[[noreturn]] void Raise(uint32_t id, const char* op, const char* what, const char* file, int line) {
  // The order of params fixes the messages: op fills /p1 and what fills /p2, with null turned into
  // an empty text.
  E* error = new E(id);
  const char* params[2] = {op ? op : "", what ? what : ""};
  error->SetNLSParameters(2, params);
  ZYLRaise(error, file, line);
}
}  // namespace

void ZYLGeoOpRaiseInt(uint32_t id, const char* op, const char* what, const char* file, int line) {
  Raise<ZYLGeoOpIntError>(id, op, what, file, line);
}
void ZYLGeoOpRaiseIn(uint32_t id, const char* op, const char* what, const char* file, int line) {
  Raise<ZYLGeoOpInError>(id, op, what, file, line);
}
