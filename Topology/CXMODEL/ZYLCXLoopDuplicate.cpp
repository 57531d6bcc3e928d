// The coincident copy of a loop as a confused loop.
#include "ZYLCXDomain.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXLoopDuplicateSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXLoop";

[[noreturn]] void ZYLCXLoopDuplicateRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXLoopDuplicateSource, line);
}

}  // namespace

ZYLSubdConfusedLoop* ZYLCXEdgeDomain::Duplicate(ZYLSubdBoolean) { ZYLCXLoopDuplicateRaise(ZYLSubdErrToDo, __LINE__); }
