// The coupling record: the queries by vertex of the pair.
#include "ZYLSubdEdgeCurveSurfaceData.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeCurveSurfaceDataSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdgeCurveSurfaceData";

[[noreturn]] void ZYLSubdEdgeCurveSurfaceDataRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeCurveSurfaceDataSource, line);
}

}  // namespace

// Raises on every call, self-assignment included; the raise is declared noreturn, so no return
// statement is needed.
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

ZYLSubdIntersectionVertex* ZYLSubdEdgeCurveSurfaceData::GetMarried(ZYLSubdIntersectionVertex* vertex) const {
  // The null test matters for a default-constructed record: both its vertices are null, so a null
  // argument would otherwise match _first and be answered with null instead of raising.
  if (vertex && vertex == _first) return _second;
  if (vertex && vertex == _second) return _first;
  ZYLSubdEdgeCurveSurfaceDataRaise(ZYLSubdErrAbort, __LINE__);
}
ZYLPointOnEdgeCurve* ZYLSubdEdgeCurveSurfaceData::GetPOECOnMC(ZYLSubdIntersectionVertex* vertex) const {
  // A record built from two vertices has no points until SetPOEC1OnMC and SetPOEC2OnMC are called,
  // so a vertex of the pair can get null here without a raise.
  if (vertex && vertex == _first) return _firstOnMC;
  if (vertex && vertex == _second) return _secondOnMC;
  ZYLSubdEdgeCurveSurfaceDataRaise(ZYLSubdErrAbort, __LINE__);
}
