// Debug output of the subdivision edge: the one-line dump of its span and
// the arrow heads of the visual reports. Nothing here changes the
// subdivision; the geometry drawn goes to the visual garbage, which removes
// it from the engine's factory when flushed.
#include <cmath>

#include "ZYLCXCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// The visual garbage the arrows of a report go to.
constexpr short ZYLSubdEdgeDumpReportGarbage = 4;
// The arrow head's tip lies this many sizes ahead of its position.
constexpr double ZYLSubdEdgeDumpTipLength = 2.0;

// The 3D point of point shown for an edge on support: on a p-curve, the
// p-curve's at the point's parameter on it; else (or when the point does
// not reach that p-curve) the point's own.
ZYLMathPoint ZYLSubdEdgeDumpPoint(ZYLCurve* support, ZYLPointOnEdgeCurve* point) {
  ZYLCrvParam onSupport;
  if (support && support->IsATypeOf(ZYLGeoCode::PCurve) && point->GetParamOnCurve(support, onSupport))
    return support->Eval(onSupport);
  return point->GetMathPoint();
}

}  // namespace

void ZYLSubdEdge::SubdDumpEdge(const char* title, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second) {
  if (!first || !second) Raise(ZYLSubdErrAbort, 2080);
  const ZYLMathPoint start = ZYLSubdEdgeDumpPoint(GetSupportCurve(), first);
  const ZYLMathPoint end = ZYLSubdEdgeDumpPoint(GetSupportCurve(), second);
  const unsigned int tag = _class ? _class->GetPersistentTag() : 0u;
  ZYLKRNOutput::GetStandardOutput() << (title ? title : "") << " [" << tag << "]  => StartPC = " << start
                                    << ", EndPC = " << end << ", Distance = " << start.DistanceTo(end) << "\n";
}

void ZYLSubdEdge::SubdDumpEdge(const char* title) {
  ZYLSubdBoundingVertex* start = GetStartVertex();
  ZYLSubdBoundingVertex* end = GetEndVertex();
  if (!start || !end) Raise(ZYLSubdErrAbort, 2078);
  SubdDumpEdge(title, start->ReturnPOEC(), end->ReturnPOEC());
}

void ZYLSubdEdge::VisualizeArrow(ZYLPlane* plane, ZYLSurParam& position, double size, ZYLSubdBoolean direction) {
  if (!plane || !(size > 0.0) || !std::isfinite(size)) Raise(ZYLSubdErrAbort, 2112);
  if (direction != ZYLSubdTrue && direction != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 2112);
  // The head points along +u for 1 and along -u for -1.
  const double sense = direction == ZYLSubdTrue ? 1.0 : -1.0;
  const double u = position.GetParamU(), v = position.GetParamV();
  const ZYLSurParam a(u - sense * size, v + size);
  const ZYLSurParam b(u - sense * size, v - size);
  const ZYLSurParam c(u + sense * ZYLSubdEdgeDumpTipLength * size, v);
  ZYLGeoFactory* factory = GetFactory();
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(ZYLSubdEdgeDumpReportGarbage);
  const ZYLSurParam* const lines[][2] = {{&a, &c}, {&c, &b}, {&b, &position}, {&position, &a}};
  for (const auto& line : lines) garbage->Add(factory->CreatePLine(plane, *line[0], *line[1]));
}
