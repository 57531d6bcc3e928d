// Errors of the geometric kernel, and the report of a refused change on a
// frozen object.
#ifndef ZYLKRNError_h
#define ZYLKRNError_h

#include <cstdint>

#include "ZYLError.h"

class ZYLKRNObject;

class ZYLKRNError : public ZYLInternalError {
  ZYLDeclareError(ZYLKRNError, ZYLInternalError);

 public:
  enum : uint32_t {
    FrozenObject = 0x20001,    // a change asked of a frozen object (/p1: operation)
    DeletedObject = 0x20002,   // an operation on an object removed from its container
    InvalidInput = 0x20003,    // a missing or malformed argument (/p1: operation)
    BadStream = 0x20004,       // a container stream that is truncated or corrupted (/p1: what)
    UnknownType = 0x20005,     // a stream names a type with no registered constructor
    NotReferenced = 0x20006,   // a reference released that was never taken
    NotRemovable = 0x20007     // a removal of an object marked not removable
  };
};

// Raises ZYLKRNError `id` with one text parameter, at the caller's position.
[[noreturn]] void ZYLKRNRaise(uint32_t id, const char* text, const char* file, int line);
#define ZYLKRNThrow(id, text) ZYLKRNRaise((id), (text), __FILE__, __LINE__)

// Frozen-object report. Callers test the object's state and call Error
// before they change anything; Error always raises ZYLKRNError FrozenObject
// naming the refused operation. Mode is the caller's (0 or 1) and is kept
// as the error's information value.
struct ZYLCX_FREEZE {
  [[noreturn]] static void Error(const ZYLKRNObject* object, const char* operation, int mode);
};

#endif
