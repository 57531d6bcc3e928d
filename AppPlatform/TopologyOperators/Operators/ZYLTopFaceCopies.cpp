#include "ZYLTopFaceCopies.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPCurve3D.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"

namespace {

// Plane directions this close to orthonormal carry p-circles.
constexpr double FaceCopyFrameTolerance = 1e-9;

// The p-curve on a plane of an edge that carries none there: its line, or
// its circle lying in the plane (whose directions are orthonormal), from
// the edge's start vertex (oAtStart) to its end (oAtEnd); null for another
// curve.
ZYLPCurve* OnPlane(ZYLGeoFactory* factory, ZYLPlane* plane, ZYLCXEdge* edge, double& oAtStart, double& oAtEnd) {
  short orientation = 1;
  ZYLEdgeCurve* edgeCurve = edge->GetCurve(&orientation);
  ZYLCurve* curve = edgeCurve && edgeCurve->GetNumberOfCurves() == 1 ? edgeCurve->GetCurve(1) : nullptr;
  ZYLMathPoint from, to;
  edge->GetStartVertex()->EstimateCenter(from);
  edge->GetEndVertex()->EstimateCenter(to);
  if (dynamic_cast<ZYLLine*>(curve)) {
    ZYLPLine* line = factory->CreatePLine(plane, plane->Project(from), plane->Project(to));
    oAtStart = line->GetLimits().GetLow(), oAtEnd = line->GetLimits().GetHigh();
    return line;
  }
  auto* circle = dynamic_cast<ZYLCircle*>(curve);
  if (!circle) return nullptr;
  const ZYLMathVector u = plane->GetFirstDirection(), v = plane->GetSecondDirection();
  const ZYLMathVector n = u ^ v;
  if (std::fabs(u.Norm() - 1) > FaceCopyFrameTolerance || std::fabs(v.Norm() - 1) > FaceCopyFrameTolerance ||
      std::fabs(u * v) > FaceCopyFrameTolerance ||
      ((circle->GetAxisX() ^ circle->GetAxisY()) ^ n).Norm() > FaceCopyFrameTolerance)
    return nullptr;
  const ZYLSurParam centre = plane->Project(circle->GetCenter());
  if (plane->EvalPoint(centre).DistanceTo(circle->GetCenter()) > factory->GetResolution()) return nullptr;
  const auto angle = [&](const ZYLMathPoint& p) {
    const ZYLSurParam q = plane->Project(p);
    return std::atan2(q.GetParamV() - centre.GetParamV(), q.GetParamU() - centre.GetParamU());
  };
  // A point along the edge tells the way round from its start to its end:
  // its middle, a quarter of the way along a whole circle.
  ZYLCrvParam e0, e1;
  edge->GetVerticesParamsOnEdgeCurve(&e0, &e1);
  const bool closed = edge->GetStartVertex() == edge->GetEndVertex();
  const double share = closed ? 0.25 : 0.5;
  const double a0 = angle(from);
  const double along = angle(edgeCurve->Eval(ZYLCrvParam(e0.GetParam() + (e1.GetParam() - e0.GetParam()) * share)));
  const auto turn = [](double a) { return a - ZYL2PI * std::floor(a / ZYL2PI); };  // within [0, 2 pi)
  const double anticlockwiseSweep = closed ? ZYL2PI : turn(angle(to) - a0);
  const bool anticlockwise = closed ? turn(along - a0) < ZYLPI : turn(along - a0) < anticlockwiseSweep;
  const double sweep = closed || anticlockwise ? anticlockwiseSweep : ZYL2PI - anticlockwiseSweep;
  oAtStart = a0, oAtEnd = anticlockwise ? a0 + sweep : a0 - sweep;
  return factory->CreatePCircle(plane, centre, circle->GetRadius(),
                                ZYLCrvLimits(std::min(oAtStart, oAtEnd), std::max(oAtStart, oAtEnd)));
}

}  // namespace

std::vector<int> ZYLTopCopyFacesOnTheirSurfaces(ZYLGeoFactory* factory, ZYLTopBrepBuilder& builder,
                                                const std::vector<ZYLCell*>& faces, const char* name) {
  std::map<ZYLPCurve*, ZYLPCurve*> copyOf;
  std::map<ZYLCXVertex*, int> vertexOf;
  std::map<ZYLCXEdge*, int> edgeOf;
  const auto vertex = [&](ZYLCXVertex* source) {
    auto [it, added] = vertexOf.try_emplace(source, 0);
    if (added) {
      ZYLMathPoint point;
      source->EstimateCenter(point);
      it->second = builder.AddVertex(point);
    }
    return it->second;
  };
  std::vector<int> made;
  for (ZYLCell* source : faces) {
    auto* cx = dynamic_cast<ZYLCXFace*>(source->GetImpl());
    if (!cx) ZYLTopOpBadInput(name, "a face that is no topological face");
    short sense = 1;
    ZYLSurface* surface = cx->GetSurface(&sense);
    if (!surface) ZYLTopOpBadInput(name, "a face without surface");
    const int face = builder.AddFace(surface, 0, 0, sense == -1 ? -1 : 1);
    made.push_back(face);
    std::vector<std::pair<short, std::vector<std::pair<int, short>>>> loops;
    const ZYLCXLocatedDomains& domains = cx->GetDomainsOrNone();
    for (int32_t k = 0; k < domains.Size(); ++k) {
      ZYLCXEdgeDomain* loop = domains[k] ? domains[k]->CastToLoop() : nullptr;
      if (!loop) continue;
      std::vector<std::pair<int, short>> uses;
      for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
        short side = 0;
        ZYLCXCell* cell = loop->GetCell(rank, &side);
        ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
        if (!edge || (side != 1 && side != -1)) ZYLTopOpBadInput(name, "a loop use that is no edge");
        short orientation = 2;
        ZYLCrvParam low, high;
        ZYLPCurve* pcurve = edge->GetGeometryOnFace(cx, side, &orientation, &low, &high);
        // The parameters at the edge's start and end vertices.
        double start = low.GetParam(), end = high.GetParam();
        // A use without p-curve on a plane: the edge's line or circle
        // there, the copy's own.
        ZYLPCurve* made = nullptr;
        if (!pcurve)
          if (auto* plane = dynamic_cast<ZYLPlane*>(surface)) made = OnPlane(factory, plane, edge, start, end);
        if (!pcurve && !made)
          ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, name, "an edge use without p-curve", __FILE__,
                           __LINE__);
        if (made) {
          // Run from start to end already.
        } else if (edge->GetStartVertex() != edge->GetEndVertex()) {
          ZYLMathPoint from;
          edge->GetStartVertex()->EstimateCenter(from);
          if (pcurve->Eval(ZYLCrvParam(start)).DistanceTo(from) > pcurve->Eval(ZYLCrvParam(end)).DistanceTo(from))
            std::swap(start, end);
        } else if ((orientation == 1) != (start < end)) {
          std::swap(start, end);
        }
        auto [it, added] = edgeOf.try_emplace(edge, 0);
        if (added) it->second = builder.AddEdge(vertex(edge->GetStartVertex()), vertex(edge->GetEndVertex()));
        // The copy's own p-curve: the source's stays with its edge, which
        // may be frozen.
        ZYLPCurve* copy = made;
        if (!copy) {
          ZYLPCurve*& copied = copyOf[pcurve];
          if (!copied) copied = ZYLCreatePCurveToExport(pcurve, surface, factory);
          copy = copied;
        }
        builder.AddUse(it->second, {face, side, copy, start, end});
        uses.emplace_back(it->second, side);
      }
      loops.emplace_back(loop->GetLocation(), std::move(uses));
    }
    // The outer loop first.
    std::stable_sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& loop : loops) builder.AddLoop(face, std::move(loop.second));
  }
  return made;
}

