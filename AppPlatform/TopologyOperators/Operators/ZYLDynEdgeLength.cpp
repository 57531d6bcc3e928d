/*
 * Measures an edge once, at construction, as the length of its curve between the parameters of its
 * two vertices.
 */
#include "ZYLDynEdgeLength.h"

#include <cmath>

#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLTopOpErrors.h"

ZYLDynMassProperties1DOnEdge::ZYLDynMassProperties1DOnEdge(ZYLGeoFactory* iFactory, ZYLEdge* iEdge) {
  constexpr const char* name = "ZYLDynMassProperties1DOnEdge";
  if (!iFactory) ZYLTopOpBadInput(name, "no factory");
  // A null edge and an edge whose implementation is not a ZYLCXEdge both end as null here and are
  // refused alike.
  auto* edge = iEdge ? dynamic_cast<ZYLCXEdge*>(iEdge->GetImpl()) : nullptr;
  if (!edge) ZYLTopOpBadInput(name, "no edge");
  ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
  if (!curve || !edge->GetStartVertex() || !edge->GetEndVertex()) ZYLTopOpBadInput(name, "an edge without curve or vertices");
  ZYLTopOpConverting([&] {
    ZYLCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    ZYLMassProperties1D measure(iFactory, curve, 0);
    // The absolute value keeps the length from going negative when the start parameter is the
    // larger one.
    _length = std::fabs(measure.GetLengthFromParams(start, end));
  });
}

ZYLDynMassProperties1DOnEdge* ZYLDynCreateMassProperties1DOnEdge(ZYLGeoFactory* iFactory, ZYLEdge* iEdge) {
  return new ZYLDynMassProperties1DOnEdge(iFactory, iEdge);
}
