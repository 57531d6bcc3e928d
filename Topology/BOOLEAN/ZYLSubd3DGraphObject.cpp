// The base of the 3D graph's objects: its virtual operations belong to
// the 3D bars and the 3D connectors.
#include "ZYLSubd3DGraphObject.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DGraphObjectSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DGraphObject";

[[noreturn]] void ZYLSubd3DGraphObjectRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DGraphObjectSource, line);
}

}  // namespace

ZYLSubd3DGraphObject::~ZYLSubd3DGraphObject() { _c3bs = nullptr; }

void ZYLSubd3DGraphObject::PropagateC3bs(ZYLSubdConnected3DBarSet*) {
  ZYLSubd3DGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

void ZYLSubd3DGraphObject::PropagatePositionToTwin() {
  ZYLSubd3DGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

void ZYLSubd3DGraphObject::Destroy() { ZYLSubd3DGraphObjectRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
