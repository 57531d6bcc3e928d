// The 3D contours' common part: the path and the containment test.
#include "ZYLSubd3DContour.h"

#include "ZYLSubd3DPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DContourSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DContour";

[[noreturn]] void ZYLSubd3DContourRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DContourSource, line);
}

}  // namespace

ZYLSubd3DContour::~ZYLSubd3DContour() { _path = nullptr; }

void ZYLSubd3DContour::DestroyPath() { ZYLSubd3DContourRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubd3DContour::RemoveDuplicateContours() {
  ZYLSubd3DContourRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}
