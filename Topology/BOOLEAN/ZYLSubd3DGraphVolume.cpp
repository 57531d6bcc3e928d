// The volumes of a 3D graph: filling subdivision and composite volumes.
#include "ZYLSubd3DGraphVolume.h"

#include <memory>
#include <utility>

#include "ZYLSubd3DContourMax.h"
#include "ZYLSubd3DContourMin.h"
#include "ZYLSubd3DPath.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DGraphVolumeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DGraphVolume";

[[noreturn]] void ZYLSubd3DGraphVolumeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DGraphVolumeSource, line);
}

// The path of a contour of this volume; a contour or path missing raises
// Abort.
ZYLSubd3DPath* ZYLSubd3DGraphVolumePath(ZYLSubd3DContour* contour, int line) {
  ZYLSubd3DPath* path = contour ? contour->GetPath() : nullptr;
  if (!path) ZYLSubd3DGraphVolumeRaise(ZYLSubdErrAbort, line);
  return path;
}

}  // namespace

ZYLSubd3DGraphVolume::~ZYLSubd3DGraphVolume() { _contour = nullptr; }

void ZYLSubd3DGraphVolume::FillVolume(ZYLSubdVolume* volume) {
  if (!volume) ZYLSubd3DGraphVolumeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubd3DPath* outer = ZYLSubd3DGraphVolumePath(_contour, __LINE__);
  ZYLCXShell* shell = volume->CloneBoundary();
  volume->LinkExternalShell(shell, ZYLSubdTrue);
  outer->Export3DBarFaces(shell);
  for (int32_t i = 0; i < _contourMaxes.GetCount(); ++i) {
    ZYLSubd3DPath* hole = ZYLSubd3DGraphVolumePath(_contourMaxes[i], __LINE__);
    ZYLCXShell* inner = volume->CloneBoundary();
    volume->LinkInternalShell(inner, ZYLSubdTrue);
    hole->Export3DBarFaces(inner);
  }
}

void ZYLSubd3DGraphVolume::FillCompositeVolume(ZYLSubdCompositeVolume* volume) {
  if (!volume) ZYLSubd3DGraphVolumeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubd3DPath* outer = ZYLSubd3DGraphVolumePath(_contour, __LINE__);
  volume->LinkExternalCompositeShell(outer->ReleaseCompositeShell(), ZYLSubdTrue);
  for (int32_t i = 0; i < _contourMaxes.GetCount(); ++i) {
    ZYLSubd3DPath* hole = ZYLSubd3DGraphVolumePath(_contourMaxes[i], __LINE__);
    volume->LinkInternalCompositeShell(hole->ReleaseCompositeShell(), ZYLSubdTrue);
  }
}

// Each contour leaves this volume before it is destroyed, so a failure
// half-way leaves the rest to the graph's clean-up, never a contour twice.
void ZYLSubd3DGraphVolume::DestroyContours() {
  if (_contour) {
    std::unique_ptr<ZYLSubd3DContourMin> contour(std::exchange(_contour, nullptr));
    contour->DestroyPath();
  }
  for (int32_t i = 0; i < _contourMaxes.GetCount(); ++i) {
    std::unique_ptr<ZYLSubd3DContourMax> hole(std::exchange(_contourMaxes[i], nullptr));
    if (hole) hole->DestroyPath();
  }
  _contourMaxes.Flush();
}
