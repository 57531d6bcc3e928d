// The 3D paths: bar counts, the composite shell of the bars and the
// positions it gives, the export of the bars' faces.
#include "ZYLSubd3DPath.h"

#include "ZYLSubd3DBar.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DPathSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DPath";

[[noreturn]] void ZYLSubd3DPathRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubd3DPathSource, line); }

}  // namespace

ZYLSubd3DPath::~ZYLSubd3DPath() {
  // The composite shell still held goes with the path; its isolation is
  // the builder's (a failure there must be flushed here).
  delete _composite;
  _composite = nullptr;
}

void ZYLSubd3DPath::Add3DBar(ZYLSubd3DBar*) { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DPath::RecountBars() { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DPath::SetAllExternal() { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubd3DPath::HasExternalBars() const { return _externalCount > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
ZYLSubdBoolean ZYLSubd3DPath::HasInternalBars() const { return _internalCount > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
ZYLSubdBoolean ZYLSubd3DPath::HasInternalBoundaryBars() const {
  return _internalBoundaryCount > 0 ? ZYLSubdTrue : ZYLSubdFalse;
}
ZYLSubdBoolean ZYLSubd3DPath::AllBarsAreInternalBoundary() const {
  return _internalBoundaryCount == _bars.GetCount() ? ZYLSubdTrue : ZYLSubdFalse;
}
ZYLSubdCompositeShell* ZYLSubd3DPath::GetCompositeShell() { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdCompositeShell* ZYLSubd3DPath::ReleaseCompositeShell() { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdPosition ZYLSubd3DPath::CalculatePositionOfPoint(ZYLMathPoint&) { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdPosition ZYLSubd3DPath::CalculatePositionOfBar(ZYLSubd3DBar*) { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdPosition ZYLSubd3DPath::CalculatePositionOfPath(ZYLSubd3DPath*) { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubd3DPath::CalculateOrientation() { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
int64_t ZYLSubd3DPath::EvaluateComplexity() { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdPosition ZYLSubd3DPath::CalculatePosition(ZYLSubd3DBar*, int) { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DPath::Export3DBarFaces(ZYLCXShell*) { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubd3DPath::Destroy3DBars() { ZYLSubd3DPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCGAMEM_DEFINE_POOL(ZYLSubd3DPath, 20)
