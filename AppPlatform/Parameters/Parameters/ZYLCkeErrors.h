// Errors of the parameters library (ZYLCkeInputError, an input error):
//   "BadExpression" (0x20001): a relation text that does not read (/p1 the
//       text, /p2 where it stops);
//   "UnknownName" (0x20002): a name a relation reads that is not one of its
//       inputs a1..an (/p1 the name);
//   "WrongMagnitude" (0x20003): a value or parameter of another magnitude
//       than the one asked (/p1 the parameter);
//   "DrivenParameter" (0x20004): a parameter driven by a relation valuated
//       by hand, or a second relation made to drive it while one does (/p1
//       the parameter, /p2 the relation in place, when known);
//   "RelationCycle" (0x20005): a relation that would drive one of its own
//       inputs, directly or through others (/p1 the relation);
//   "NoParameter" (0x20006): a literal asked as a parameter once its
//       parameter is gone (/p1 the literal).
// All are raised with the source file and line.
#ifndef ZYLCkeErrors_h
#define ZYLCkeErrors_h

#include <cstdint>

#include "ZYLError.h"

class ZYLCkeInputError : public ZYLInputError {
  ZYLDeclareError(ZYLCkeInputError, ZYLInputError);

 public:
  enum : uint32_t {
    BadExpression = 0x20001,
    UnknownName = 0x20002,
    WrongMagnitude = 0x20003,
    DrivenParameter = 0x20004,
    RelationCycle = 0x20005,
    NoParameter = 0x20006
  };
};

[[noreturn]] void ZYLCkeRaise(uint32_t id, const char* p1, const char* p2, const char* file, int line);

#endif
