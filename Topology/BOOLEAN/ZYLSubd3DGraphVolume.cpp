// The volumes of a 3D graph: filling subdivision and composite volumes.
#include "ZYLSubd3DGraphVolume.h"

#include "ZYLSubd3DContourMax.h"
#include "ZYLSubd3DContourMin.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DGraphVolumeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DGraphVolume";

[[noreturn]] void ZYLSubd3DGraphVolumeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DGraphVolumeSource, line);
}

}  // namespace

ZYLSubd3DGraphVolume::~ZYLSubd3DGraphVolume() { _contour = nullptr; }

void ZYLSubd3DGraphVolume::FillVolume(ZYLSubdVolume*) { ZYLSubd3DGraphVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DGraphVolume::FillCompositeVolume(ZYLSubdCompositeVolume*) {
  ZYLSubd3DGraphVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubd3DGraphVolume::DestroyContours() { ZYLSubd3DGraphVolumeRaise(ZYLSubdErrToDo, __LINE__); }
