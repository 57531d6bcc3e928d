/*
 * Copies a list of faces into one open shell of a new body, by one of two ways chosen for the
 * whole list. If IsPlanar holds for each face, Run reads its contours, lays a new plane on it and
 * redraws its edges as p-lines and p-circles; a single face that fails sends the whole list
 * through ZYLTopCopyFacesOnTheirSurfaces. Both ways fill the same builder and the same list of
 * copies paired with their sources, from which the journal is written once the body is built.
 * Failures leave Run as exceptions before the scope is told to keep the body.
 */
#include "ZYLDynShellBodyOperator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPCurve3D.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopFaceCopies.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* ShellBodyName = "ZYLDynShellBodyOperator";

// Whether the edge's curve says it is straight or circular: a line or a
// circle, or a p-line or p-circle of a plane, among its components (those
// of the edge curves a merged curve holds searched too).
bool StraightOrCircular(const ZYLEdgeCurve* curve) {
  // A null curve skips the loop and returns false, so its face is not planar here and the list is
  // copied on its own surfaces.
  for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i) {
    ZYLCurve* component = curve->GetCurve(i);
    if (auto* nested = dynamic_cast<ZYLEdgeCurve*>(component)) {
      if (StraightOrCircular(nested)) return true;
    } else if (auto* pcurve = dynamic_cast<ZYLPCurve*>(component)) {
      // The surface matters: a line in the parameters of a cylinder can be a helix in space, so a
      // p-line or p-circle counts only on a plane.
      if ((dynamic_cast<ZYLPLine*>(pcurve) || dynamic_cast<ZYLPCircle*>(pcurve)) &&
          dynamic_cast<ZYLPlane*>(pcurve->GetSurface()))
        return true;
    } else if (dynamic_cast<ZYLLine*>(component) || dynamic_cast<ZYLCircle*>(component)) {
      return true;
    }
  }
  return false;
}

// A face on a plane bounded by straight edges and circular arcs.
bool IsPlanar(ZYLCell* face) {
  auto* cx = dynamic_cast<ZYLCXFace*>(face->GetImpl());
  if (!cx || !dynamic_cast<ZYLPlane*>(cx->GetSurface(nullptr))) return false;
  const ZYLCXLocatedDomains& domains = cx->GetDomainsOrNone();
  for (int32_t k = 0; k < domains.Size(); ++k)
    if (ZYLCXEdgeDomain* loop = domains[k] ? domains[k]->CastToLoop() : nullptr)
      for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
        ZYLCXCell* cell = loop->GetCell(rank, nullptr);
        ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
        short orientation = 1;
        // Cells of a loop that are no edges are passed over; one edge of another shape is enough
        // to refuse the face.
        if (edge && !StraightOrCircular(edge->GetCurve(&orientation))) return false;
      }
  return true;
}

}  // namespace

ZYLDynShellBodyOperator::ZYLDynShellBodyOperator(ZYLGeoFactory* iFactory, const std::vector<ZYLCell*>& iFaces,
                                                 ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _faces(iFaces) {
  if (!iFactory) ZYLTopOpBadInput(ShellBodyName, "no factory");
  // A null anywhere in the list is refused as an empty list is, so Run can use each face without a
  // check.
  if (_faces.empty() || std::find(_faces.begin(), _faces.end(), nullptr) != _faces.end())
    ZYLTopOpBadInput(ShellBodyName, "no face");
}

// The result is cleared first, so that after a failed run the body of an earlier one is not taken
// for its result. The return value is 0 whenever Run returns at all.
int ZYLDynShellBodyOperator::Run() {
  SetResult(nullptr);
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    const double resolution = factory->GetResolution();
    ZYLTopResultScope scope(factory);
    ZYLTopBrepBuilder builder(factory);
    // Both maps are keyed by the source's cells and outlive the loop over the faces, which is what
    // makes neighbours share copies. Cells are matched by identity, not position: two distinct
    // edges lying on each other get two copies.
    std::map<ZYLCell*, int> vertexOf;
    std::map<ZYLCell*, std::pair<int, ZYLCell*>> edgeOf;  // the copy and the vertex it starts from
    std::vector<std::pair<int, ZYLCell*>> made;
    // The choice is made for the whole list because the surface copy is not given the maps above:
    // a planar copy beside it could not find the edges they share.
    if (!std::all_of(_faces.begin(), _faces.end(), IsPlanar)) {
      const std::vector<int> copies = ZYLTopCopyFacesOnTheirSurfaces(factory, builder, _faces, ShellBodyName);
      for (size_t k = 0; k < copies.size(); ++k) made.push_back({copies[k], _faces[k]});
    }
    // When the faces were copied on their surfaces, made is filled and this loop runs over an
    // empty list.
    for (ZYLCell* source : made.empty() ? _faces : std::vector<ZYLCell*>()) {
      ZYLTopProfile::Region region = ZYLTopProfile::ReadFace(source, resolution, ShellBodyName);
      short orientation = 1;
      auto* plane = dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(source->GetImpl())->GetSurface(&orientation));
      // Every face is a plane here (IsPlanar); the check guards the cast.
      if (!plane) ZYLTopOpBadInput(ShellBodyName, "a face without surface");
      // The plane's directions need not be of length 1, so their product is normed; the
      // orientation then turns n to the face's side.
      ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
      n = n * (orientation / n.Norm());
      // Outer loop anticlockwise about the face's normal, holes clockwise.
      const auto area = [](const ZYLTopProfile::Contour& c) {
        const std::vector<ZYLMathPoint> points = ZYLTopProfile::Polyline(c);
        ZYLMathVector sum(0, 0, 0);
        // A fan of triangles from the first point gives twice the contour's area as a vector along
        // its turning axis. A unit square run anticlockwise about z adds 1 and 1, so the sum is
        // (0, 0, 2). Only its sign against n is used, and a contour that is not convex still comes
        // out right, since triangles outside it cancel.
        for (size_t k = 1; k + 1 < points.size(); ++k) sum = sum + ((points[k] - points[0]) ^ (points[k + 1] - points[0]));
        return sum;
      };
      if (area(region.outer) * n < 0) ZYLTopProfile::Reverse(region.outer);
      for (auto& hole : region.holes)
        if (area(hole) * n > 0) ZYLTopProfile::Reverse(hole);
      // Read after the reversal, so that u follows the first chord of the loop as it will be used.
      // With v = n ^ u, u ^ v is n again: the new plane's own normal is the face's, whichever way
      // the source was oriented.
      const std::vector<ZYLMathPoint> outline = ZYLTopProfile::Polyline(region.outer);
      const ZYLMathPoint origin = outline[0];
      ZYLMathVector u = outline[1] - origin;
      u = u / u.Norm();
      const ZYLMathVector v = n ^ u;
      ZYLPlane* copy = factory->CreatePlane(origin, u, v);
      // Since u and v are of length 1 and square to each other, parameters are lengths, and an
      // arc's radius goes into its p-circle unchanged.
      const auto at = [&](const ZYLMathPoint& p) { return ZYLSurParam((p - origin) * u, (p - origin) * v); };
      const int face = builder.AddFace(copy);
      made.push_back({face, source});
      std::vector<const ZYLTopProfile::Contour*> loops{&region.outer};
      for (const auto& hole : region.holes) loops.push_back(&hole);
      for (const auto* loop : loops) {
        std::vector<std::pair<int, short>> uses;
        for (size_t k = 0; k < loop->size(); ++k) {
          const auto& from = (*loop)[k];
          // The last segment closes on the first corner; in a loop of one segment, from and to are
          // the same entry.
          const auto& to = (*loop)[(k + 1) % loop->size()];
          for (const auto* corner : {&from, &to})
            if (auto [it, added] = vertexOf.try_emplace(corner->vertex, 0); added) it->second = builder.AddVertex(corner->point);
          // The p-curve in the loop's way: its parameters at from and to.
          ZYLPCurve* pcurve = nullptr;
          double t0 = 0, t1 = 0;
          if (!from.arc.is) {
            ZYLPLine* line = factory->CreatePLine(copy, at(from.point), at(to.point));
            pcurve = line, t0 = line->GetLimits().GetLow(), t1 = line->GetLimits().GetHigh();
          } else {
            // The start angle comes from the corner, and the sweep is negated when the arc's axis
            // points against n. An arc starting at pi/2 with a sweep of pi/2 against n has t0 =
            // pi/2 and t1 = 0. The limits must still be given low to high, here 0 to pi/2, while
            // t0 and t1 keep the loop's direction.
            const ZYLSurParam c = at(from.arc.centre), p = at(from.point);
            t0 = std::atan2(p.GetParamV() - c.GetParamV(), p.GetParamU() - c.GetParamU());
            t1 = t0 + (from.arc.axis * n > 0 ? from.arc.sweep : -from.arc.sweep);
            pcurve = factory->CreatePCircle(copy, c, from.arc.radius, ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)));
          }
          // An edge met first makes its copy, run the way its p-curve's
          // parameter grows; met again, it is used as it runs.
          auto [it, added] = edgeOf.try_emplace(from.edge, std::pair<int, ZYLCell*>(0, nullptr));
          if (added) {
            const bool growing = t0 <= t1;
            // The start vertex is stored with the copy, as later uses need it to tell which way
            // the edge runs.
            it->second = {growing ? builder.AddEdge(vertexOf[from.vertex], vertexOf[to.vertex])
                                  : builder.AddEdge(vertexOf[to.vertex], vertexOf[from.vertex]),
                          growing ? from.vertex : to.vertex};
          }
          // An edge with two vertices runs along this use if both start at the same vertex; one
          // closed on a single vertex cannot be told that way, so the parameter's growth decides.
          const bool along = from.vertex != to.vertex ? it->second.second == from.vertex : t0 <= t1;
          const short side = along ? 1 : -1;
          // The parameters are given in the edge's direction, not the loop's. The arc above, from
          // P to Q with t0 = pi/2 and t1 = 0, makes an edge from Q to P; its use has side -1 and
          // the parameters 0 and pi/2.
          builder.AddUse(it->second.first, {face, side, pcurve, along ? t0 : t1, along ? t1 : t0});
          uses.push_back({it->second.first, side});
        }
        builder.AddLoop(face, std::move(uses));
      }
    }
    ZYLBody* body = builder.Build(true);
    if (ZYLKRNJournalList* journal = GetJournal())
      for (const auto& [face, source] : made) {
        ZYLListPtrZYLGeometry sources;
        sources.Append(source);
        journal->ReportCreation(sources, builder.GetFace(face));
      }
    // Kept only after the journal is written: an exception from any earlier step leaves the scope
    // to discard what was made.
    scope.Keep(body);
    SetResult(body);
  });
  return 0;
}

ZYLDynShellBodyOperator* ZYLDynCreateShellBody(ZYLGeoFactory* iFactory, const std::vector<ZYLCell*>& iFaces,
                                               ZYLKRNJournalList* iJournal) {
  return new ZYLDynShellBodyOperator(iFactory, iFaces, iJournal);
}
