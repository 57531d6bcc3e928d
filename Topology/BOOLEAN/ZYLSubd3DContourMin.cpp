// The 3D contour mins: insertion into the tree, graph volumes.
#include "ZYLSubd3DContourMin.h"

#include <memory>
#include <vector>

#include "ZYLSubd3DContourMax.h"
#include "ZYLSubd3DGraphVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DContourMinSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DContourMin";

[[noreturn]] void ZYLSubd3DContourMinRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DContourMinSource, line);
}

}  // namespace

ZYLSubd3DContourMin::~ZYLSubd3DContourMin() = default;

ZYLSubd3DContour* ZYLSubd3DContourMin::GetChildAt(int32_t index) const { return _children[index]; }

// A contour max (a hole with its islands) goes into the child that
// contains it; otherwise it takes in the children it contains and becomes
// a child itself.
void ZYLSubd3DContourMin::Insert(ZYLSubd3DContour* contour) {
  auto* hole = dynamic_cast<ZYLSubd3DContourMax*>(contour);
  if (!hole) ZYLSubd3DContourMinRaise(ZYLSubdErrAbort, __LINE__);
  SortChildren(_children);
  for (int32_t i = 0; i < _children.GetCount(); ++i) {
    ZYLSubd3DContourMax* child = _children[i];
    if (child->GetChildren().GetCount() > 0 && Holds(child, hole)) {
      child->Insert(hole);
      return;
    }
  }
  if (hole->GetChildren().GetCount() > 0) {
    std::vector<bool> moved(static_cast<size_t>(_children.GetCount()), false);
    bool anyMoved = false;
    for (int32_t i = 0; i < _children.GetCount(); ++i) {
      ZYLSubd3DContourMax* child = _children[i];
      if (!Holds(hole, child)) continue;
      hole->Insert(child);
      moved[static_cast<size_t>(i)] = anyMoved = true;
    }
    // The moved children leave in one pass, the others keeping their order.
    if (anyMoved) {
      int32_t kept = 0;
      const int32_t count = _children.GetCount();
      for (int32_t i = 0; i < count; ++i)
        if (!moved[static_cast<size_t>(i)]) _children[kept++] = _children[i];
      _children.RemoveAllFrom(kept);
    }
  }
  _children.Add(hole);
  SetChildrenSorted(ZYLSubdFalse);
}

// A new graph volume: this contour is its outer shell, each child max a
// hole; the islands inside the holes make further volumes.
void ZYLSubd3DContourMin::CreateGraphVolumes(ZYLSubdArray3DGraphVolumeP* volumes) {
  if (!volumes) ZYLSubd3DContourMinRaise(ZYLSubdErrAbort, __LINE__);
  auto made = std::make_unique<ZYLSubd3DGraphVolume>();
  ZYLSubd3DGraphVolume* volume = made.get();
  volumes->Add(volume);
  made.release();
  volume->SetContour(this);
  for (int32_t i = 0; i < _children.GetCount(); ++i) {
    ZYLSubd3DContourMax* hole = _children[i];
    volume->AddContourMax(hole);
    hole->CreateGraphVolumes(volumes);
  }
}

ZYLSubdBoolean ZYLSubd3DContourMin::Contains(ZYLSubd3DContour* contour) { return PathContains(contour); }

void ZYLSubd3DContourMin::RemoveDuplicateContours() {
  for (int32_t i = _children.GetCount() - 1; i >= 0; --i) _children[i]->RemoveDuplicateContours();
}
