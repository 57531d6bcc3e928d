// The 3D paths: bar counts, the composite shell of the bars and the
// positions it gives, the export of the bars' faces.
#include "ZYLSubd3DPath.h"

#include <exception>
#include <memory>

#include "ZYLCXShell.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DPathSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DPath";

[[noreturn]] void ZYLSubd3DPathRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubd3DPathSource, line); }

// Isolates and deletes a composite shell; what its isolation raises is
// discarded (a teardown on the way out must not throw).
void ZYLSubd3DPathDiscard(ZYLSubdCompositeShell* composite) noexcept {
  if (!composite) return;
  try {
    composite->Isolate();
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
  } catch (...) {
    // The composite goes all the same.
  }
  delete composite;
}

struct ZYLSubd3DPathDiscarder {
  void operator()(ZYLSubdCompositeShell* composite) const noexcept { ZYLSubd3DPathDiscard(composite); }
};

}  // namespace

ZYLSubd3DPath::~ZYLSubd3DPath() {
  ZYLSubd3DPathDiscard(_composite);
  _composite = nullptr;
}

// --- bars and counts

void ZYLSubd3DPath::Count(ZYLSubd3DBar* bar) {
  const ZYLSubdBoolean external = bar->IsExternalBoundary();
  if (external == ZYLSubdTrue) {
    ++_externalCount;
  } else if (external == ZYLSubdFalse) {
    ++_internalCount;
    const ZYLSubdBoolean internalBoundary = bar->IsInternalBoundary();
    if (internalBoundary == ZYLSubdTrue)
      ++_internalBoundaryCount;
    else if (internalBoundary != ZYLSubdFalse)
      ZYLSubd3DPathRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  } else {
    ZYLSubd3DPathRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
}

void ZYLSubd3DPath::Add3DBar(ZYLSubd3DBar* bar) {
  if (!bar) ZYLSubd3DPathRaise(ZYLSubdErrAbort, __LINE__);
  _bars.Add(bar);
  Count(bar);
}

void ZYLSubd3DPath::RecountBars() {
  _externalCount = _internalCount = _internalBoundaryCount = 0;
  for (int32_t i = 0; i < _bars.GetCount(); ++i) Count(_bars[i]);
}

void ZYLSubd3DPath::SetAllExternal() {
  _externalCount = _bars.GetCount();
  _internalCount = _internalBoundaryCount = 0;
  for (int32_t i = 0; i < _bars.GetCount(); ++i) _bars[i]->SetIsExternalBoundary(ZYLSubdTrue);
}

ZYLSubdBoolean ZYLSubd3DPath::HasExternalBars() const { return _externalCount > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
ZYLSubdBoolean ZYLSubd3DPath::HasInternalBars() const { return _internalCount > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
ZYLSubdBoolean ZYLSubd3DPath::HasInternalBoundaryBars() const {
  return _internalBoundaryCount > 0 ? ZYLSubdTrue : ZYLSubdFalse;
}
ZYLSubdBoolean ZYLSubd3DPath::AllBarsAreInternalBoundary() const {
  return _internalBoundaryCount == _bars.GetCount() ? ZYLSubdTrue : ZYLSubdFalse;
}

// --- the composite shell of the bars

ZYLSubdCompositeShell* ZYLSubd3DPath::GetCompositeShell() {
  if (_composite) return _composite;
  // A build that fails half-way leaves no shell behind, and the next call
  // starts again.
  std::unique_ptr<ZYLSubdCompositeShell, ZYLSubd3DPathDiscarder> composite(new ZYLSubdCompositeShell);
  for (int32_t i = 0; i < _bars.GetCount(); ++i) composite->Build3DBarComponent(_bars[i]);
  _composite = composite.release();
  return _composite;
}

ZYLSubdCompositeShell* ZYLSubd3DPath::ReleaseCompositeShell() {
  ZYLSubdCompositeShell* composite = GetCompositeShell();
  _composite = nullptr;
  return composite;
}

ZYLSubdPosition ZYLSubd3DPath::CalculatePositionOfPoint(ZYLMathPoint& point) {
  return GetCompositeShell()->MathematicalCalculatePosition(point);
}

ZYLSubdPosition ZYLSubd3DPath::CalculatePositionOfBar(ZYLSubd3DBar* bar) {
  if (!bar) ZYLSubd3DPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLMathPoint middle;
  bar->EvaluateGeometricalMiddle(middle);
  return CalculatePositionOfPoint(middle);
}

ZYLSubdPosition ZYLSubd3DPath::CalculatePositionOfPath(ZYLSubd3DPath* other) {
  if (!other) ZYLSubd3DPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  for (int32_t i = 0; i < other->_bars.GetCount(); ++i) {
    position = CalculatePositionOfBar(other->_bars[i]);
    if (position == ZYLSubdPosIn || position == ZYLSubdPosOut) break;
  }
  return position;
}

ZYLSubdPosition ZYLSubd3DPath::CalculatePosition(ZYLSubd3DBar* bar, int flag) {
  if (flag != ZYLSubdTrue) ZYLSubd3DPathRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  return CalculatePositionOfBar(bar);
}

ZYLSubdBoolean ZYLSubd3DPath::CalculateOrientation() { return GetCompositeShell()->CalculateOrientation(); }

int64_t ZYLSubd3DPath::EvaluateComplexity() { return GetCompositeShell()->EvaluateComplexity(); }

// --- export and destruction of the bars

void ZYLSubd3DPath::Export3DBarFaces(ZYLCXShell* shell) {
  if (!shell) ZYLSubd3DPathRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _bars.GetCount(); ++i) shell->Export3DBarFaces(_bars[i]);
}

void ZYLSubd3DPath::Destroy3DBars() {
  // Every bar goes, each once, whatever fails on the way: the first failure
  // is the caller's, the later ones are discarded.
  std::exception_ptr first;
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubd3DBar* const bar = _bars[i];
    if (!bar) continue;
    try {
      bar->Destroy();
    } catch (ZYLErrorException& e) {
      if (!first)
        first = std::current_exception();
      else if (ZYLError* error = e.Take())
        error->Flush();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
    delete bar;
  }
  _bars.Flush();
  _externalCount = _internalCount = _internalBoundaryCount = 0;
  if (first) std::rethrow_exception(first);
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubd3DPath, 20)
