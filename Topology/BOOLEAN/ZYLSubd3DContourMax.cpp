// The 3D contour maxes: insertion, graph volumes, duplicate contours.
#include "ZYLSubd3DContourMax.h"

#include "ZYLSubd3DContourMin.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DContourMaxSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DContourMax";

[[noreturn]] void ZYLSubd3DContourMaxRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DContourMaxSource, line);
}

}  // namespace

ZYLSubd3DContourMax::~ZYLSubd3DContourMax() = default;

void ZYLSubd3DContourMax::Insert(ZYLSubd3DContour*) { ZYLSubd3DContourMaxRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DContourMax::CreateGraphVolumes(ZYLSubdArray3DGraphVolumeP*) {
  ZYLSubd3DContourMaxRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubd3DContourMax::Contains(ZYLSubd3DContour*) { ZYLSubd3DContourMaxRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DContourMax::RemoveDuplicateContours() { ZYLSubd3DContourMaxRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCGAMEM_DEFINE_POOL(ZYLSubd3DContourMax, 50)
