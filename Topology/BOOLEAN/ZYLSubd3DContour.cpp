// The 3D contours' common part: the path and the containment test.
#include "ZYLSubd3DContour.h"

#include <memory>
#include <utility>

#include "ZYLSubd3DPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DContourSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DContour";

[[noreturn]] void ZYLSubd3DContourRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DContourSource, line);
}

}  // namespace

ZYLSubd3DContour::~ZYLSubd3DContour() { _path = nullptr; }

// The path is forgotten first: it is deleted even when one of its bars
// fails to destroy itself.
void ZYLSubd3DContour::DestroyPath() {
  if (!_path) return;
  std::unique_ptr<ZYLSubd3DPath> path(std::exchange(_path, nullptr));
  path->Destroy3DBars();
}

void ZYLSubd3DContour::RemoveDuplicateContours() {
  ZYLSubd3DContourRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

// The root contains everything. A grouping node (no path) or a contour
// without path cannot be tested: undecided, which the insertion turns
// into InvalidBoolean rather than reading through a missing path.
ZYLSubdBoolean ZYLSubd3DContour::PathContains(ZYLSubd3DContour* contour) {
  if (!contour) ZYLSubd3DContourRaise(ZYLSubdErrAbort, __LINE__);
  if (_isRoot == ZYLSubdTrue) return ZYLSubdTrue;
  if (!_path || !contour->GetPath()) return ZYLSubdUndetermined;
  const ZYLSubdPosition position = _path->CalculatePositionOfPath(contour->GetPath());
  return position == ZYLSubdPosIn ? ZYLSubdTrue : (position == ZYLSubdPosOut ? ZYLSubdFalse : ZYLSubdUndetermined);
}

bool ZYLSubd3DContour::Holds(ZYLSubd3DContour* container, ZYLSubd3DContour* contour) {
  const ZYLSubdBoolean answer = container->Contains(contour);
  if (answer != ZYLSubdTrue && answer != ZYLSubdFalse) ZYLSubd3DContourRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  return answer == ZYLSubdTrue;
}
