// Errors of the geometric operators.
//
//   ZYLGeoOpIntError "NotSupported" (0x20001): the operator does not solve
//       this case (/p1: the operator, /p2: the kinds of geometry given).
//       It is raised instead of any answer that could be wrong.
//   ZYLGeoOpIntError "CheckFailed" (0x20002): a computed result failed its
//       check against the geometry (/p1 operator, /p2 what).
//   ZYLGeoOpInError "InvalidInput" (0x20001): a missing, malformed or
//       non-finite argument (/p1 operator, /p2 what).
//   ZYLGeoOpInError "NotRun" (0x20002): a result asked before Run
//       (/p1 operator).
//   ZYLGeoOpInError "NoCurrentResult" (0x20003): a getter called while no
//       point, curve or confusion is current (/p1 operator).
#ifndef ZYLGeoOpErrors_h
#define ZYLGeoOpErrors_h

#include <cstdint>

#include "ZYLError.h"

class ZYLGeoOpIntError : public ZYLInternalError {
  ZYLDeclareError(ZYLGeoOpIntError, ZYLInternalError);

 public:
  enum : uint32_t { NotSupported = 0x20001, CheckFailed = 0x20002 };
};

class ZYLGeoOpInError : public ZYLInputError {
  ZYLDeclareError(ZYLGeoOpInError, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0x20001, NotRun = 0x20002, NoCurrentResult = 0x20003 };
};

[[noreturn]] void ZYLGeoOpRaiseInt(uint32_t id, const char* op, const char* what, const char* file, int line);
[[noreturn]] void ZYLGeoOpRaiseIn(uint32_t id, const char* op, const char* what, const char* file, int line);

#define ZYLGeoOpNotSupported(op, kinds) ZYLGeoOpRaiseInt(ZYLGeoOpIntError::NotSupported, (op), (kinds), __FILE__, __LINE__)
#define ZYLGeoOpBadInput(op, what) ZYLGeoOpRaiseIn(ZYLGeoOpInError::InvalidInput, (op), (what), __FILE__, __LINE__)

#endif
