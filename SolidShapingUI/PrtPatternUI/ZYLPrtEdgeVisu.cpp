/*
 * Turns an edge into a polyline for display by evaluating its curve between the parameters of its
 * two vertices.
 */
#include "ZYLPrtEdgeVisu.h"

#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPrtEdgeVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLCXEdge", "SolidShapingUI");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLPrtEdgeVisu);

ZYLPrtEdgeVisu::ZYLPrtEdgeVisu() = default;
ZYLPrtEdgeVisu::~ZYLPrtEdgeVisu() = default;

ZYLRep* ZYLPrtEdgeVisu::BuildRep() {
  // The extension sits on the kernel's cell; its edge is the cell's
  // interface.
  auto* cell = dynamic_cast<ZYLCXCell*>(GetImpl(0));
  auto* edge = cell ? dynamic_cast<ZYLEdge*>(cell->GetCellInterface()) : nullptr;
  short orientation = 1;
  ZYLEdgeCurve* curve = edge ? edge->GetCurve(&orientation) : nullptr;
  // Without a cell, an edge or a curve there is nothing to draw, and the caller gets null.
  if (!curve) return nullptr;
  ZYLCrvParam start, end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  const double t0 = start.GetParam(), t1 = end.GetParam();
  // A line needs its two ends only; another curve gets 24 segments, hence 25 points.
  const int segments = dynamic_cast<ZYLLine*>(curve) ? 1 : kSamples;
  std::vector<ZYLMathPointf> points;
  points.reserve(segments + 1);
  for (int k = 0; k <= segments; ++k) {
    ZYLCrvDerivs derivatives;
    // The double product comes before the division, so k / segments is not cut to an integer: k =
    // 12 of 24 gives the middle parameter.
    curve->EvalUpTo(t0 + (t1 - t0) * k / segments, 0, derivatives);
    const ZYLMathPoint& p = derivatives.P;
    points.emplace_back(float(p.GetX()), float(p.GetY()), float(p.GetZ()));
  }
  return new ZYL3DLineRep(points);
}
