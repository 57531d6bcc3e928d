// The contours of a face cut: what both kinds share.
#include "ZYLSubdContour.h"

#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdContourSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdContour";

[[noreturn]] void ZYLSubdContourRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdContourSource, line); }

}  // namespace

ZYLSubdContour::ZYLSubdContour(ZYLSubdPath* path, ZYLSubdBoolean consumed) : _path(path) {
  if (consumed != ZYLSubdTrue && consumed != ZYLSubdFalse) ZYLSubdContourRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (path && consumed == ZYLSubdFalse) path->MarkUsed();
}

ZYLSubdContour::~ZYLSubdContour() { _path = nullptr; }

void ZYLSubdContour::ClearPath() { ZYLSubdContourRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdContour::Dump() { ZYLSubdContourRaise(ZYLSubdErrToDo, __LINE__); }

int64_t ZYLSubdContour::GetComplexity() {
  if (!_path) ZYLSubdContourRaise(ZYLSubdErrAbort, __LINE__);
  if (_complexity < 0) _complexity = _path->EvaluateComplexity();
  return _complexity;
}

int32_t ZYLSubdContour::CompareComplexity(ZYLSubdContour*, ZYLSubdContour*) { ZYLSubdContourRaise(ZYLSubdErrToDo, __LINE__); }

