// The contours of a face cut: what both kinds share.
#include "ZYLSubdContour.h"

#include <memory>

#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdPath.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdContourSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdContour";

[[noreturn]] void ZYLSubdContourRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdContourSource, line); }

// The margin round a path's box, in parameter tolerances at its corner: a
// point outside its loop's box by more than one tolerance is out of the
// loop; the margin keeps a wide safety over that.
constexpr double ZYLSubdContourBoxMargin = 100.0;

// Adds the parameter-plane box of edge to limits; false when it has none.
bool ZYLSubdContourAddEdgeBox(ZYLSubdEdge* edge, ZYLSurLimits& limits, bool& first, const ZYLSurface*& surface) {
  if (!edge) return false;
  ZYLSubdBoundingBox* box = edge->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
  if (!uv || uv->IsEmpty() == ZYLSubdTrue) return false;
  ZYLSurParam low, high;
  uv->GetGeometricBox()->GetLow(low);
  uv->GetGeometricBox()->GetHigh(high);
  if (first) limits = ZYLSurLimits(low.GetParamU(), low.GetParamV(), low.GetParamU(), low.GetParamV());
  first = false;
  limits.AddInside(low);
  limits.AddInside(high);
  if (!surface) surface = uv->GetSurface();
  return true;
}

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

const ZYLSurLimits* ZYLSubdContour::GetParamBox() {
  if (_boxState == 0) {
    _boxState = -1;
    if (!_path || _containsAll == ZYLSubdTrue || !::IsFactorySet()) return nullptr;
    ZYLSurLimits limits;
    bool first = true;
    const ZYLSurface* surface = nullptr;
    ZYLSubdArrayBarP* bars = _path->GetBars();
    for (int32_t i = 0; i < bars->GetCount(); ++i) {
      ZYLSubdBar* bar = (*bars)[i];
      if (!bar) return nullptr;
      if (ZYLSubdEdge* single = bar->GetSingleEdge()) {
        if (!ZYLSubdContourAddEdgeBox(single, limits, first, surface)) return nullptr;
        continue;
      }
      const ZYLSubdArrayEdgeP* edges = bar->GetEdges();
      if (!edges || edges->GetCount() == 0) return nullptr;
      for (int32_t k = 0; k < edges->GetCount(); ++k)
        if (!ZYLSubdContourAddEdgeBox((*edges)[k], limits, first, surface)) return nullptr;
    }
    if (first || !surface) return nullptr;
    ZYLSurParam low;
    limits.GetLow(low);
    const double margin =
        ZYLSubdContourBoxMargin * surface->ComputeParamTolerance(low, ::GetFactory()->GetResolution());
    double lowU = 0, highU = 0, lowV = 0, highV = 0;
    limits.GetExtremities(lowU, highU, lowV, highV);
    _box = ZYLSurLimits(lowU - margin, lowV - margin, highU + margin, highV + margin);
    _boxState = 1;
  }
  return _boxState == 1 ? &_box : nullptr;
}

bool ZYLSubdContour::LieApart(ZYLSubdContour* first, ZYLSubdContour* second) {
  if (!first || !second || first->_containsAll == ZYLSubdTrue || second->_containsAll == ZYLSubdTrue) return false;
  const ZYLSurLimits* a = first->GetParamBox();
  const ZYLSurLimits* b = a ? second->GetParamBox() : nullptr;
  if (!b) return false;
  double aLowU = 0, aHighU = 0, aLowV = 0, aHighV = 0, bLowU = 0, bHighU = 0, bLowV = 0, bHighV = 0;
  a->GetExtremities(aLowU, aHighU, aLowV, aHighV);
  b->GetExtremities(bLowU, bHighU, bLowV, bHighV);
  return aHighU < bLowU || bHighU < aLowU || aHighV < bLowV || bHighV < aLowV;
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
