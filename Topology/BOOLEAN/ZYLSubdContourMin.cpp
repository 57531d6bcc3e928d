// The inner contours of a face cut.
#include "ZYLSubdContourMin.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdContourMinSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdContourMin";

[[noreturn]] void ZYLSubdContourMinRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdContourMinSource, line);
}

}  // namespace

// An inner contour consumes its path.
ZYLSubdContourMin::ZYLSubdContourMin(ZYLSubdPath* path) : ZYLSubdContour(path, ZYLSubdFalse) {}

ZYLSubdContourMin::~ZYLSubdContourMin() = default;

void ZYLSubdContourMin::AddContour(ZYLSubdContourMax*) { ZYLSubdContourMinRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdContourMin::CreateGraphFaces(ZYLSubdArrayGraphFaceP*) { ZYLSubdContourMinRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdContourMin::Contains(ZYLSubdContourMax*) { ZYLSubdContourMinRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdContourMin::Dump() { ZYLSubdContourMinRaise(ZYLSubdErrToDo, __LINE__); }

