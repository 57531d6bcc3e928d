// The contours of a face cut: what both kinds share.
#include "ZYLSubdContour.h"

#include <memory>

#include "ZYLKRNOutput.h"
#include "ZYLSubdContourMax.h"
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

// The path is forgotten first, so that a failure while its bars go leaves
// no pointer to a deleted path behind.
void ZYLSubdContour::ClearPath() {
  std::unique_ptr<ZYLSubdPath> path(_path);
  _path = nullptr;
  if (path) path->DestroyBars();
}

void ZYLSubdContour::Dump() {
  if (_path)
    _path->Dump();
  else
    ZYLKRNOutput::GetStandardOutput() << "[No Closed]";
}

int64_t ZYLSubdContour::GetComplexity() {
  if (!_path) ZYLSubdContourRaise(ZYLSubdErrAbort, __LINE__);
  if (_complexity < 0) _complexity = _path->EvaluateComplexity();
  return _complexity;
}

ZYLSubdBoolean ZYLSubdContour::ContainsPathOf(ZYLSubdContourMax* contour) {
  if (!contour) ZYLSubdContourRaise(ZYLSubdErrAbort, __LINE__);
  if (_containsAll == ZYLSubdTrue) return ZYLSubdTrue;
  if (!_path || !contour->GetPath()) ZYLSubdContourRaise(ZYLSubdErrAbort, __LINE__);
  switch (_path->ContainsPath(contour->GetPath(), ZYLSubdFalse)) {
    case ZYLSubdPosIn:
      return ZYLSubdTrue;
    case ZYLSubdPosOut:
      return ZYLSubdFalse;
    default:
      return ZYLSubdUndetermined;
  }
}

// A contour that contains everything is never tested and counts as the
// most complex one, whether it has a path or not; it sorts last.
int32_t ZYLSubdContour::CompareComplexity(ZYLSubdContour* first, ZYLSubdContour* second) {
  if (!first || !second) ZYLSubdContourRaise(ZYLSubdErrAbort, __LINE__);
  const bool firstAll = first->GetContainsAll() == ZYLSubdTrue;
  const bool secondAll = second->GetContainsAll() == ZYLSubdTrue;
  if (firstAll || secondAll) return firstAll == secondAll ? 0 : (firstAll ? 1 : -1);
  const int64_t a = first->GetComplexity();
  const int64_t b = second->GetComplexity();
  return a > b ? 1 : (a < b ? -1 : 0);
}

// Reads only what SortChildren computed: nothing raises inside the sort.
int ZYLSubdContour::CompareEntries(const void* first, const void* second) {
  const ZYLSubdContour* a = *static_cast<ZYLSubdContour* const*>(first);
  const ZYLSubdContour* b = *static_cast<ZYLSubdContour* const*>(second);
  const bool firstAll = a->_containsAll == ZYLSubdTrue;
  const bool secondAll = b->_containsAll == ZYLSubdTrue;
  if (firstAll || secondAll) return firstAll == secondAll ? 0 : (firstAll ? 1 : -1);
  return a->_complexity > b->_complexity ? 1 : (a->_complexity < b->_complexity ? -1 : 0);
}
