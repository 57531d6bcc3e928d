// The 3D contour mins: insertion into the tree, graph volumes.
#include "ZYLSubd3DContourMin.h"

#include "ZYLSubd3DContourMax.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DContourMinSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DContourMin";

[[noreturn]] void ZYLSubd3DContourMinRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DContourMinSource, line);
}

}  // namespace

ZYLSubd3DContourMin::~ZYLSubd3DContourMin() = default;

void ZYLSubd3DContourMin::Insert(ZYLSubd3DContour*) { ZYLSubd3DContourMinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DContourMin::CreateGraphVolumes(ZYLSubdArray3DGraphVolumeP*) {
  ZYLSubd3DContourMinRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubd3DContourMin::Contains(ZYLSubd3DContour*) { ZYLSubd3DContourMinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DContourMin::RemoveDuplicateContours() { ZYLSubd3DContourMinRaise(ZYLSubdErrToDo, __LINE__); }
