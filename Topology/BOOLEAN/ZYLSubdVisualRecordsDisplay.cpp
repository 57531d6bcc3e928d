// The visual records drawn in a visual report of an edge, and their dumps.
// Everything is drawn in the report plane's parameters: u along the edge
// from 0 to 100 (read against the edge for sense -1), v the height, above
// the edge's line for side 1 and below it for -1. Each piece of geometry
// takes the record's colour and goes to the report's visual garbage.
#include <cmath>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCircle.h"
#include "ZYLPoint.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeometry.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdVisualRecordsDisplaySource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVisualRecords";

// The visual garbage of the reports.
constexpr short ZYLSubdVisualRecordsGarbage = 4;
// Length of the report's axis.
constexpr double ZYLSubdVisualRecordsAxis = 100.0;
// Radius of the circle of a vertex that limits no confusion, and size of
// the triangle of one that does.
constexpr double ZYLSubdVisualRecordsMark = 0.5;
// Half the diagonal of the cross of a vertex that is no point solution:
// one quarter of the square root of 2.
constexpr double ZYLSubdVisualRecordsCross = 0.3535533905932738;
// Half the height of the tick on the edge's line.
constexpr double ZYLSubdVisualRecordsTick = 0.25;

[[noreturn]] void ZYLSubdVisualRecordsDisplayRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdVisualRecordsDisplaySource, line);
}

// The height of a record at level on side of the line at height.
double ZYLSubdVisualRecordsHeight(double height, int level, int32_t side, int line) {
  if (side != 1 && side != -1) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, line);
  return height + side * level;
}

// The abscissa read in sense.
double ZYLSubdVisualRecordsAbscissa(double abscissa, int32_t sense, int line) {
  if (sense != 1 && sense != -1) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, line);
  return sense == 1 ? abscissa : ZYLSubdVisualRecordsAxis - abscissa;
}

// Colours a piece of debug geometry and hands it to the report's garbage.
void ZYLSubdVisualRecordsKeep(ZYLGeometricObject* geometry, const ZYLSubdColor* colour) {
  if (colour) ZYLKRNDebug::PutColor(geometry, colour->GetRed(), colour->GetGreen(), colour->GetBlue());
  GetVisuGarbage(ZYLSubdVisualRecordsGarbage)->Add(geometry);
}

void ZYLSubdVisualRecordsLine(ZYLPlane* plane, const ZYLSurParam& from, const ZYLSurParam& to,
                              const ZYLSubdColor* colour) {
  ZYLSubdVisualRecordsKeep(GetFactory()->CreatePLine(plane, from, to), colour);
}

void ZYLSubdVisualRecordsPoint(ZYLPlane* plane, const ZYLSurParam& at, const ZYLSubdColor* colour) {
  ZYLSubdVisualRecordsKeep(GetFactory()->CreateCartesianPoint(plane->EvalPoint(at)), colour);
}

uint32_t ZYLSubdVisualRecordsTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

}  // namespace

void ZYLSubdVisualIV::Display(ZYLSubdEdge*, ZYLPlane* plane, ZYLLine*, double height, int32_t side, int32_t sense) {
  if (!plane || !vertex) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, __LINE__);
  const double u = ZYLSubdVisualRecordsAbscissa(abscissa, sense, __LINE__);
  const double v = ZYLSubdVisualRecordsHeight(height, level, side, __LINE__);
  ZYLSurParam at(u, v);
  // 1-2. A circle, then a point or a cross, for a vertex that limits no
  // confusion; a point in a triangle for one that does.
  if (vertex->LimitsConfusion() == ZYLSubdFalse) {
    ZYLCircle* circle = GetFactory()->CreateCircle(
        plane->EvalPoint(at), plane->GetFirstDirection(), plane->GetSecondDirection(), ZYLSubdVisualRecordsMark,
        ZYLCrvLimits(ZYLCrvParam(0), ZYLCrvParam(2 * M_PI)));
    ZYLSubdVisualRecordsKeep(circle, colour);
    if (vertex->IsPointSolution() == ZYLSubdTrue) {
      ZYLSubdVisualRecordsPoint(plane, at, colour);
    } else {
      const double s = ZYLSubdVisualRecordsCross;
      ZYLSubdVisualRecordsLine(plane, ZYLSurParam(u - s, v + s), ZYLSurParam(u + s, v - s), colour);
      ZYLSubdVisualRecordsLine(plane, ZYLSurParam(u + s, v + s), ZYLSurParam(u - s, v - s), colour);
    }
    Dump("VisuDisplay IV : ");
  } else {
    ZYLSubdVisualRecordsPoint(plane, at, colour);
    VisualizeLimitsConfusion(plane, at, ZYLSubdVisualRecordsMark, side);
  }
  // 3. The edges of its bounding vertices that carry no confusion.
  for (ZYLSubdBoundingVertex* bounding : {vertex->GetLeft(), vertex->GetRight()}) {
    ZYLSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge || edge->GetConfusedEdge()) continue;
    if (colour)
      edge->VisuEdgeGeometry(colour->GetRed(), colour->GetGreen(), colour->GetBlue());
    else
      edge->VisuEdgeGeometry(0, 0, 0);
  }
  // 4. A tick on the edge's line, and its point.
  ZYLSubdVisualRecordsLine(plane, ZYLSurParam(u, height + ZYLSubdVisualRecordsTick),
                           ZYLSurParam(u, height - ZYLSubdVisualRecordsTick), colour);
  ZYLSubdVisualRecordsPoint(plane, ZYLSurParam(u, height), colour);
}

void ZYLSubdVisualIV::VisualizeLimitsConfusion(ZYLPlane* plane, ZYLSurParam& parameter, double size, int32_t side) {
  if (!plane) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, __LINE__);
  if (side != 1 && side != -1) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, __LINE__);
  const double u = parameter.GetParamU(), v = parameter.GetParamV();
  const double r = size * std::sqrt(3.0) / 2.0;
  const ZYLSurParam corners[3] = {ZYLSurParam(u - r, v + side * size / 2), ZYLSurParam(u + r, v + side * size / 2),
                                  ZYLSurParam(u, v - side * size)};
  for (int k = 0; k < 3; ++k) ZYLSubdVisualRecordsLine(plane, corners[k], corners[(k + 1) % 3], colour);
}

void ZYLSubdVisualIV::Dump(const char* text) {
  if (!vertex) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, __LINE__);
  vertex->DumpIntervalLimit(text);
}

void ZYLSubdVisualCE::Display(ZYLSubdEdge* edge, ZYLPlane* plane, ZYLLine* line, double height, int32_t side,
                              int32_t sense) {
  if (!plane || !confusedEdge || !start || !end) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, __LINE__);
  const double u1 = ZYLSubdVisualRecordsAbscissa(start->abscissa, sense, __LINE__);
  const double u2 = ZYLSubdVisualRecordsAbscissa(end->abscissa, sense, __LINE__);
  const double v = ZYLSubdVisualRecordsHeight(height, level, side, __LINE__);
  // 1. A point in the middle of a confusion with a limiting intersection
  // edge.
  ZYLSubdEdge* partner = confusedEdge->GetConfusedEdge();
  if (partner && partner->IsIE() == ZYLSubdTrue &&
      static_cast<ZYLSubdIntersectionEdge*>(partner)->LimitsConfusion() == ZYLSubdTrue)
    ZYLSubdVisualRecordsPoint(plane, ZYLSurParam((u1 + u2) / 2, v), colour);
  // 2-4.
  Dump(edge);
  ZYLSubdVisualRecordsLine(plane, ZYLSurParam(u1, v), ZYLSurParam(u2, v), colour);
  start->Display(edge, plane, line, height, side, sense);
  end->Display(edge, plane, line, height, side, sense);
}

void ZYLSubdVisualCE::Dump(ZYLSubdEdge* edge) {
  if (!confusedEdge || !edge || !start || !end || !start->vertex || !end->vertex)
    ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, __LINE__);
  // The length along edge's support between the two limits.
  const auto pointOf = [edge](ZYLSubdIntersectionVertex* vertex) {
    ZYLPointOnEdgeCurve* point = nullptr;
    auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
    if (bounding && bounding->RetrieveEdgeDomain()) {
      ZYLSubdBoundingEdge* found = nullptr;
      ZYLSubdLocationOnSupport location = ZYLSubdLocationNoGeometry;
      vertex->RetrieveAdequatReference(bounding, nullptr, &found, &point, &location);
    } else {
      point = vertex->RetrievePOEC();
    }
    return point;
  };
  ZYLPointOnEdgeCurve* first = pointOf(start->vertex);
  ZYLPointOnEdgeCurve* second = pointOf(end->vertex);
  ZYLCurve* support = edge->GetSupportCurve();
  ZYLCrvParam t0, t1;
  if (!first || !second || !support) ZYLSubdVisualRecordsDisplayRaise(ZYLSubdErrAbort, __LINE__);
  // A point on an edge curve that does not hold the support: the limit's
  // own parameter on edge.
  if (!first->GetParamOnCurve(support, t0)) start->vertex->RetrieveParamOnEdge(edge, t0);
  if (!second->GetParamOnCurve(support, t1)) end->vertex->RetrieveParamOnEdge(edge, t1);
  ZYLMassProperties1D measure(GetFactory(), support);
  measure.Run();
  const double length = measure.GetLengthFromParams(t0, t1);

  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "VisuDisplay CE : " << static_cast<const void*>(confusedEdge) << "["
      << ZYLSubdVisualRecordsTag(confusedEdge->GetClass()) << "] full dans : " << static_cast<const void*>(edge);
  if (confusedEdge->GetRedondancyReference() == ZYLSubdTrue) out << " - REF ";
  out << " - L=" << length;
  ZYLSubdEdge* partner = confusedEdge->GetConfusedEdge();
  if (partner && partner->IsIE() == ZYLSubdTrue) {
    out << " - IE :" << static_cast<const void*>(partner) << "[" << ZYLSubdVisualRecordsTag(partner->GetClass())
        << "] -";
    static_cast<ZYLSubdIntersectionEdge*>(partner)->DumpSigns();
  }
  out << "\n";
  start->Dump(" ->  Start IV  : ");
  end->Dump(" ->  End   IV  : ");
  out << "\n";
}
