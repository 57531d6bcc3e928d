// The coupling record's queries that are not written yet raise
// ZYLSubdInternalError 0x20011.
#include "ZYLSubdEdgeCurveSurfaceData.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeCurveSurfaceDataSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdgeCurveSurfaceData";

[[noreturn]] void ZYLSubdEdgeCurveSurfaceDataRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeCurveSurfaceDataSource, line);
}

}  // namespace

ZYLSubdEdgeCurveSurfaceData& ZYLSubdEdgeCurveSurfaceData::operator=(const ZYLSubdEdgeCurveSurfaceData&) {
  ZYLSubdEdgeCurveSurfaceDataRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}
ZYLSubdEdgeCurveSurfaceData::~ZYLSubdEdgeCurveSurfaceData() {
  _first = nullptr;
  _second = nullptr;
  _mergedCurve = nullptr;
  _pcurveOnSurface = nullptr;
  _firstOnMC = nullptr;
  _secondOnMC = nullptr;
}

ZYLSubdIntersectionVertex* ZYLSubdEdgeCurveSurfaceData::GetMarried(ZYLSubdIntersectionVertex*) const {
  ZYLSubdEdgeCurveSurfaceDataRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLPointOnEdgeCurve* ZYLSubdEdgeCurveSurfaceData::GetPOECOnMC(ZYLSubdIntersectionVertex*) const {
  ZYLSubdEdgeCurveSurfaceDataRaise(ZYLSubdErrToDo, __LINE__);
}
