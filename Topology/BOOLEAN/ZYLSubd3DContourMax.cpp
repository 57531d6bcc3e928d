// The 3D contour maxes: insertion, graph volumes, duplicate contours.
#include "ZYLSubd3DContourMax.h"

#include <memory>

#include "ZYLSubd3DContourMin.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DContourMaxSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DContourMax";

[[noreturn]] void ZYLSubd3DContourMaxRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DContourMaxSource, line);
}

constexpr uint32_t ZYLSubd3DContourMaxNoChild = 0x20002;

}  // namespace

ZYLSubd3DContourMax::~ZYLSubd3DContourMax() = default;

ZYLSubd3DContour* ZYLSubd3DContourMax::GetChildAt(int32_t index) const { return _children[index]; }

// The contour goes into the child min that contains it; the last child
// takes it without a test.
void ZYLSubd3DContourMax::Insert(ZYLSubd3DContour* contour) {
  if (!contour) ZYLSubd3DContourMaxRaise(ZYLSubdErrAbort, __LINE__);
  SortChildren(_children);
  const int32_t count = _children.GetCount();
  if (count == 0)
    ZYLTopRaise(new ZYLSubd3DContourIntError(ZYLSubd3DContourMaxNoChild), ZYLSubd3DContourMaxSource, __LINE__);
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubd3DContourMin* child = _children[i];
    if (i == count - 1 || Holds(child, contour)) {
      child->Insert(contour);
      return;
    }
  }
}

void ZYLSubd3DContourMax::CreateGraphVolumes(ZYLSubdArray3DGraphVolumeP* volumes) {
  for (int32_t i = 0; i < _children.GetCount(); ++i) _children[i]->CreateGraphVolumes(volumes);
}

ZYLSubdBoolean ZYLSubd3DContourMax::Contains(ZYLSubd3DContour* contour) { return PathContains(contour); }

// A child min made on the same path as this max: when it holds holes it
// keeps the path (this max forgets it), else it is dropped.
void ZYLSubd3DContourMax::RemoveDuplicateContours() {
  for (int32_t i = _children.GetCount() - 1; i >= 0; --i) {
    ZYLSubd3DContourMin* child = _children[i];
    if (child->GetPath() != GetPath()) ZYLSubd3DContourMaxRaise(ZYLSubdErrAbort, __LINE__);
    if (child->GetChildren().GetCount() > 0) {
      SetPath(nullptr);
      child->RemoveDuplicateContours();
      continue;
    }
    if (_children.Remove(child) < 0) ZYLSubd3DContourMaxRaise(ZYLSubdErrAbort, __LINE__);
    std::unique_ptr<ZYLSubd3DContourMin> dropped(child);
    dropped->SetPath(nullptr);
    dropped->DestroyPath();
  }
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubd3DContourMax, 50)
