// The base of the planar graph's objects: its virtual operations belong to
// the bars and the connectors.
#include "ZYLSubdGraphObject.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdGraphObjectSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdGraphObject";

[[noreturn]] void ZYLSubdGraphObjectRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdGraphObjectSource, line);
}

}  // namespace

ZYLSubdGraphObject::~ZYLSubdGraphObject() { _cbs = nullptr; }

void ZYLSubdGraphObject::PropagatePosition(ZYLSubdConnectedBarSet*) {
  ZYLSubdGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

void ZYLSubdGraphObject::SetClass(ZYLCXCell*) { ZYLSubdGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }

void ZYLSubdGraphObject::Destroy() { ZYLSubdGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
