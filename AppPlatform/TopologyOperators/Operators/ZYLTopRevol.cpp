#include "ZYLTopRevol.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCell.h"
#include "ZYLCylinder.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopSurfaceSolid.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsForms.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"

namespace {

constexpr const char* RevolName = "ZYLTopRevol";
constexpr double RevolTurn = 2 * ZYLPI;
constexpr double RevolDegree = ZYLPI / 180;
// The straight piece added at a free end on an arc before it is carried on
// to its limit.
constexpr double RevolEndPiece = 1;
// Below this gap (radians) two angles are one, and a sweep this close to a
// turn is a whole turn.
constexpr double RevolAngleTolerance = 1e-12;
// A free end's arc crossing its limit: the arc sampled this often from
// the end for the change of side, then the crossing halved this often.
constexpr int RevolCutSamples = 64;
constexpr int RevolCutHalvings = 60;

// A profile corner in the half-plane of the axis: r from the axis, h along it.
struct RevolCorner {
  double r, h;
};

// The surface of one profile edge's face: a plane across the axis, or a
// cylinder or cone about it, its second direction turned by sense so that
// its normal points out of the solid; its parameters at (r, h, angle).
struct RevolFace {
  ZYLSurface* surface = nullptr;
  bool planar = false;
  bool tube = false;  // a sphere or torus: its second parameter the arc's angle
  double sense = 1;
  double base = 0;  // a lateral face's height origin
  double angles[2] = {0, 0};  // a tube's arc angles at the edge's two ends
  // A NURBS of revolution: u the turn's rational parameter (the angle at
  // its ends), v the edge's form's, v0 at the edge's first end, v1 at its
  // second.
  bool nurbs = false;
  double v0 = 0, v1 = 0;
  ZYLSurParam At(double r, double h, double angle) const {
    return planar ? ZYLSurParam(r * std::cos(angle), sense * r * std::sin(angle)) : ZYLSurParam(sense * angle, h - base);
  }
  // At the edge's first (0) or second (1) end, turned by angle.
  ZYLSurParam AtEnd(int end, const RevolCorner& c, double angle) const {
    if (nurbs) return ZYLSurParam(angle, end ? v1 : v0);
    return tube ? ZYLSurParam(sense * angle, angles[end]) : At(c.r, c.h, angle);
  }
};

void RevolRemove(ZYLGeoFactory* factory, ZYLBody* body) {
  if (auto* object = body ? dynamic_cast<ZYLKRNObject*>(body->GetImpl()) : nullptr; object && !object->IsDeleted())
    factory->Remove(object);
}

ZYLTopBrepBuilder::Use RevolLine(ZYLGeoFactory* factory, ZYLSurface* surface, int face, short side,
                                 const ZYLSurParam& a, const ZYLSurParam& b) {
  ZYLPLine* line = factory->CreatePLine(surface, a, b);
  return {face, side, line, line->GetLimits().GetLow(), line->GetLimits().GetHigh()};
}

// Where the arc from corner iBent to the next (a circle's, or a free one)
// crosses iSide's zero nearest its end (iAtEnd) or its start; with iCut
// the arc ends there: that corner's point moves there, without vertex, a
// circle's sweep shrinks, a free form keeps its piece. An arc that does
// not cross leaves the limit behind the free end's edge: an input error.
ZYLMathPoint RevolArcCrossing(ZYLTopProfile::Contour& ioOpen, size_t iBent, bool iAtEnd,
                              const std::function<double(const ZYLMathPoint&)>& iSide, bool iCut, double iResolution) {
  ZYLTopProfile::Corner& corner = ioOpen[iBent];
  ZYLTopProfile::Corner& next = ioOpen[iBent + 1];
  const ZYLNurbsCurveForm form = ZYLTopProfile::EdgeForm(corner, next.point);
  const auto side = [&](double t) { return iSide(ZYLNurbsKernel::Eval(form, t)); };
  // Walked from the free end to the first change of side, then halved.
  const double first = form.First(), last = form.Last();
  const double from = iAtEnd ? last : first, to = iAtEnd ? first : last;
  double inner = from, outer = from;
  const bool tipSide = side(from) > 0;
  bool found = false;
  for (int k = 1; k <= RevolCutSamples && !found; ++k) {
    outer = inner;
    inner = from + (to - from) * k / RevolCutSamples;
    found = (side(inner) > 0) != tipSide;
  }
  if (!found) ZYLTopOpBadInput(RevolName, "a limit behind the free end's edge");
  for (int i = 0; i < RevolCutHalvings; ++i) {
    const double middle = (inner + outer) / 2;
    ((side(middle) > 0) != tipSide ? inner : outer) = middle;
  }
  const double t = (inner + outer) / 2;
  const ZYLMathPoint crossing = ZYLNurbsKernel::Eval(form, t);
  if ((iAtEnd ? corner.point : next.point).DistanceTo(crossing) < iResolution)
    ZYLTopOpBadInput(RevolName, "a limit behind the free end's edge");
  if (!iCut) return crossing;
  ZYLTopProfile::Arc& arc = corner.arc;
  if (arc.free) {
    arc.free = std::make_shared<const ZYLNurbsCurveForm>(
        ZYLNurbsKernel::Segment(*arc.free, iAtEnd ? first : t, iAtEnd ? t : last));
    arc.sweep = arc.free->Last() - arc.free->First();
  } else {
    // The crossing's angle from the arc's start about its axis.
    const ZYLMathVector x = corner.point - arc.centre, w = crossing - arc.centre;
    double angle = std::atan2((x ^ w) * arc.axis, x * w);
    if (angle < 0) angle += RevolTurn;
    arc.sweep = iAtEnd ? angle : arc.sweep - angle;
  }
  ZYLTopProfile::Corner& moved = iAtEnd ? next : corner;
  moved.point = crossing;
  moved.vertex = nullptr;
  return crossing;
}

}  // namespace

ZYLTopRevol::ZYLTopRevol(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathAxis& iAxis, double iStart,
                         double iEnd, ZYLKRNJournalList* iJournal)
    : ZYLTopExtrude(iFactory, iProfile, iJournal, RevolName), _axis(iAxis), _start(iStart), _end(iEnd) {
  if (!std::isfinite(iStart) || !std::isfinite(iEnd)) ZYLTopOpBadInput(RevolName, "an angle that is no number");
}

void ZYLTopRevol::SetLimit(int iIndex, int iCode, double iOffset, ZYLGeometry* iGeometry, ZYLBody* iBody,
                           int iPropagation, int /*iLast*/) {
  Limit limit;
  limit.code = iCode, limit.offset = iOffset, limit.geometry = iGeometry, limit.body = iBody;
  limit.propagation = iPropagation;
  StoreLimit(iIndex, limit);
}

void ZYLTopRevol::Describe(ZYLTopBrepBuilder& oBuilder) {
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const ZYLMathPoint origin = _axis.GetOrigin();
  const ZYLMathVector axis = _axis.GetThirdDirection();
  ZYLTopProfile profile;
  for (ZYLBody* solid : _surfaceSolids) RevolRemove(factory, solid);
  _surfaceSolids.clear();
  _freeTrims[0] = _freeTrims[1] = FreeTrim();
  ZYLTopProfile::Contour open = ZYLTopProfile::ReadOpenWire(Profile(), resolution, RevolName, true);
  if (open.empty()) {
    profile = ZYLTopProfile::Read(Profile(), resolution, RevolName, true);
  } else {
    // Each free end with an up-to limit (0 the wire's start, 1 its end) is
    // carried on along its edge, or drawn back, to the limit.
    // The middle of the wire's first edge as drawn.
    const ZYLMathPoint middle(ZYLMathVector((open[0].point.GetVector() + open[1].point.GetVector()) * 0.5));
    for (int index = 0; index < 2; ++index) {
      const Limit& limit = _limits[index];
      if (!limit.set || limit.code == 0) continue;
      // A curved limit behind the end of an arc: the surface met and where
      // the arc crosses it.
      ZYLSurface* behind = nullptr;
      ZYLMathPoint behindCrossing;
      std::function<double(const ZYLMathPoint&)> behindSide;
      size_t behindArc = 0;
      if (const size_t bent = index ? open.size() - 2 : 0; open[bent].arc.is) {
        // An end on an arc (or another curve) is carried on along its end
        // tangent: a straight piece of unit length added there, then
        // carried on or drawn back to the limit as a straight end is.
        const ZYLNurbsCurveForm form = ZYLTopProfile::EdgeForm(open[bent], open[bent + 1].point);
        ZYLMathVector tangent;
        ZYLNurbsKernel::Eval(form, index ? form.Last() : form.First(), &tangent);
        if (!(tangent.Norm() > 0)) ZYLTopOpBadInput(RevolName, "a free end on a curve without tangent");
        tangent = tangent / tangent.Norm() * (index ? 1.0 : -1.0);
        const ZYLMathPoint tip = index ? open.back().point : open.front().point;
        ZYLSurface* met = nullptr;
        if (const double ahead = LimitDistance(limit, tip, tangent, 0, &met); ahead < -resolution) {
          const ZYLMathPoint on = tip + tangent * ahead;
          if (auto* plane = dynamic_cast<ZYLPlane*>(met)) {
            // Behind the arc's end, a plane (moved by the offset): the arc
            // ends where it crosses it nearest that end, as a straight end
            // is drawn back.
            const ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
            RevolArcCrossing(open, bent, index == 1, [&](const ZYLMathPoint& p) { return (p - on) * n; }, true,
                             resolution);
            continue;
          }
          // A curved surface moved back by the offset across the arc: the
          // end carried on along its tangent past it and the tool trimmed
          // by the solid it bounds, as for a surface ahead, from where the
          // arc crosses it (the side of a point: its distance from the
          // surface along the normal, against that of the moved crossing
          // on the tangent).
          const auto distanceFrom = [factory, met](const ZYLMathPoint& p) {
            std::unique_ptr<ZYLDistanceMinPtSur> nearest(new ZYLDistanceMinPtSur(factory, p, met));
            ZYLSurParam uv;
            nearest->GetParam(uv);
            ZYLMathVector du, dv;
            met->EvalFirstDeriv(uv, du, dv);
            const ZYLMathVector normal = du ^ dv;
            return (p - met->EvalPoint(uv)) * normal / normal.Norm();
          };
          const double moved = distanceFrom(on);
          behindSide = [distanceFrom, moved](const ZYLMathPoint& p) { return distanceFrom(p) - moved; };
          behindCrossing = RevolArcCrossing(open, bent, index == 1, behindSide, false, resolution);
          behind = met;
          behindArc = index ? bent : bent + 1;
        }
        const ZYLTopProfile::Corner piece{tip + tangent * RevolEndPiece, nullptr, nullptr, {}};
        if (index) {
          open.push_back(piece);
        } else {
          open.insert(open.begin(), piece);
          open.front().edge = nullptr;
        }
      }
      const size_t end = index ? open.size() - 1 : 0, inner = index ? open.size() - 2 : 1;
      ZYLMathVector along = open[end].point - open[inner].point;
      const double length = along.Norm();
      along = along / length;
      ZYLSurface* met = behind;
      const double distance = behind ? 0 : LimitDistance(limit, open[end].point, along, 0, &met);
      if (!behind && distance <= resolution - length) ZYLTopOpBadInput(RevolName, "a limit behind the free end's edge");
      // Up to a curved surface (a cylinder, a sphere, a torus) or a curved
      // next face met: the end carried on past it, the tool then trimmed by
      // the solid it bounds or the limiting body (Bound).
      const bool curved = met && !dynamic_cast<ZYLPlane*>(met) && (behind || distance > resolution);
      // Up to the next or last face met moved by an offset: the solid its
      // surface bounds, moved, in place of the body.
      const bool moved = (limit.code == 2 || limit.code == 3) && limit.offset != 0;
      const bool byBody = limit.code >= 2 && limit.code <= 4 && limit.offset == 0;
      if (curved && (limit.code == 1 || moved || byBody || behind)) {
        const ZYLMathPoint crossing = behind ? behindCrossing : open[end].point + along * distance;
        double reach = 0;
        for (const auto& corner : open) reach = std::max(reach, corner.point.DistanceTo(crossing));
        ZYLBody* by = nullptr;
        const double past = 2 * reach + 1;
        if (!byBody) {
          // The box of the tool turned a whole turn about the axis.
          ZYLMathVector e1 = std::fabs(axis.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ axis : ZYLMathVector(0, 1, 0) ^ axis;
          e1 = e1 * (1 / e1.Norm());
          const ZYLMathVector e2 = axis ^ e1;
          ZYLMathBox box;
          for (const auto& corner : open)
            for (const ZYLMathPoint& p : {corner.point, corner.point + along * (distance + past)}) {
              const ZYLMathPoint foot = origin + axis * ((p - origin) * axis);
              const double r = (p - foot).Norm();
              for (const double su : {-1.0, 1.0})
                for (const double sv : {-1.0, 1.0}) box.AddInside(foot + e1 * (su * r) + e2 * (sv * r));
            }
          by = ZYLTopSurfaceSolid(factory, met, limit.offset, crossing, along, box);
          if (by) _surfaceSolids.push_back(by);
        } else {
          by = limit.body ? limit.body : LimitingBody();
        }
        if (by) {
          // A point of the profile between its first edge and the axis: in
          // the tool on the profile's side.
          const ZYLMathPoint foot = origin + axis * ((middle - origin) * axis);
          // Points just inside the tool off the end's edge, towards the
          // axis: short of the crossing (in the piece of material the edge
          // leaves there) and short of the end carried past.
          const double depth = std::max(10 * resolution, 1e-3 * past);
          const auto within = [&](const ZYLMathPoint& p) {
            ZYLMathVector in = origin + axis * ((p - origin) * axis) - p;
            in = in - along * (in * along);
            return in.Norm() > depth ? p + in * (depth / in.Norm()) : p;
          };
          _freeTrims[index] = {by,
                               crossing,
                               along,
                               ZYLMathPoint(ZYLMathVector((middle.GetVector() + foot.GetVector()) * 0.5)),
                               limit.code == 1 ? 2 : limit.code,
                               within(crossing - along * depth),
                               within(crossing + along * (past - depth))};
          open[end].point = (behind ? open[end].point : crossing) + along * past, open[end].vertex = nullptr;
          continue;
        }
      }
      if (behind) {
        // No solid bounds the surface: the arc, its piece taken off
        // again, ends where it crosses the surface.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(end));
        RevolArcCrossing(open, index ? behindArc : 0, index == 1, behindSide, true, resolution);
        continue;
      }
      if (std::fabs(distance) > resolution) open[end].point = open[end].point + along * distance, open[end].vertex = nullptr;
    }
    // An open wire closes through the axis: from its end straight across
    // to the axis, along the axis, and back across to its start.
    const auto foot = [&](const ZYLMathPoint& p) { return origin + axis * ((p - origin) * axis); };
    // An end edge already across the axis is carried on to it.
    const auto across = [&](const ZYLMathPoint& from, const ZYLMathPoint& to) {
      return std::fabs((to - from) * axis) <= resolution;
    };
    if (open.size() > 2 && !open.front().arc.is && across(open[0].point, open[1].point))
      open.front().point = foot(open.front().point), open.front().vertex = nullptr;
    if (open.size() > 2 && !open[open.size() - 2].arc.is && across(open[open.size() - 2].point, open.back().point))
      open.back().point = foot(open.back().point), open.back().vertex = nullptr;
    ZYLTopProfile::Contour closed(open.begin(), open.end());
    const ZYLMathPoint endFoot = foot(open.back().point), startFoot = foot(open.front().point);
    if ((endFoot - open.back().point).Norm() > resolution) closed.push_back({endFoot, nullptr, nullptr, {}});
    if ((startFoot - open.front().point).Norm() > resolution && (startFoot - endFoot).Norm() > resolution)
      closed.push_back({startFoot, nullptr, nullptr, {}});
    if (closed.size() < 3) ZYLTopOpBadInput(RevolName, "an open wire that closes on nothing");
    const ZYLMathVector area = (closed[1].point - closed[0].point) ^ (closed[2].point - closed[0].point);
    profile.regions.push_back({std::move(closed), {}, nullptr});
    profile.normal = area.Norm() > 0 ? area / area.Norm() : ZYLMathVector(0, 0, 1);
  }
  const auto radial = [&](const ZYLMathPoint& p) { return (p - origin) - axis * ((p - origin) * axis); };
  // The half-plane of the profile: towards its corner farthest from the axis.
  ZYLMathVector x0;
  double farthest = 0;
  for (const auto& region : profile.regions)
    for (const ZYLMathPoint& point : ZYLTopProfile::Polyline(region.outer))
      if (const ZYLMathVector r = radial(point); r.Norm() > farthest) farthest = r.Norm(), x0 = r;
  if (farthest < resolution) ZYLTopOpBadInput(RevolName, "a profile on the axis");
  x0 = x0 / farthest;
  const ZYLMathVector y0 = axis ^ x0;
  // An arc's centre's distance from the axis, negative across it.
  const auto centreSide = [&](const ZYLTopProfile::Arc& iArc) { return radial(iArc.centre) * x0; };
  const auto at = [&](const ZYLMathPoint& p) {
    const ZYLMathVector r = radial(p);
    if (std::fabs(r * y0) > resolution) ZYLTopOpBadInput(RevolName, "a profile whose plane does not hold the axis");
    if (r * x0 < -resolution) ZYLTopOpBadInput(RevolName, "a profile on both sides of the axis");
    const double distance = r * x0;
    return RevolCorner{distance < resolution ? 0.0 : distance, (p - origin) * axis};
  };
  // Contours anticlockwise in (r, h): an edge's outside on its right.
  {
    const std::vector<ZYLMathPoint> outer = ZYLTopProfile::Polyline(profile.regions.front().outer);
    double area = 0;
    for (size_t k = 0; k < outer.size(); ++k) {
      const RevolCorner p = at(outer[k]), q = at(outer[(k + 1) % outer.size()]);
      area += p.r * q.h - q.r * p.h;
    }
    if (area < 0) profile.Flip();
  }
  double a = std::min(_start, _end) * RevolDegree, b = std::max(_start, _end) * RevolDegree;
  if (b - a < RevolAngleTolerance) ZYLTopOpBadInput(RevolName, "equal start and end angles");
  const bool full = b - a >= RevolTurn - RevolAngleTolerance;
  if (full) b = a + RevolTurn;
  const auto direction = [&](double angle) { return x0 * std::cos(angle) + y0 * std::sin(angle); };
  const auto point = [&](const RevolCorner& c, double angle) { return origin + axis * c.h + direction(angle) * c.r; };
  // The turn as a rational arc of the unit circle (its parameter the angle
  // at the spans' ends), for contours with edges neither straight nor
  // circular: all their lateral faces are then NURBS of revolution over
  // it, so that the circles at their corners run alike on both faces.
  ZYLKnotVector turnKnots;
  std::vector<std::pair<double, double>> turnPoles;
  std::vector<double> turnWeights;
  ZYLNurbsKernel::UnitArc(a, b, turnKnots, turnPoles, turnWeights);
  for (FreeTrim& trim : _freeTrims)
    if (trim.body) {
      const RevolCorner c = at(trim.inside);
      trim.inside = point(c, (a + b) / 2);
    }

  for (size_t regionIndex = 0; regionIndex < profile.regions.size(); ++regionIndex) {
    const ZYLTopProfile::Region& region = profile.regions[regionIndex];
    const int solid = static_cast<int>(regionIndex);
    ZYLPlane* startPlane = nullptr;
    ZYLPlane* endPlane = nullptr;
    int startFace = -1, endFace = -1;
    if (!full) {
      startPlane = factory->CreatePlane(origin, direction(a), axis);
      endPlane = factory->CreatePlane(origin, direction(b), axis * -1.0);
      startFace = oBuilder.AddFace(startPlane, solid);
      endFace = oBuilder.AddFace(endPlane, solid);
      Note(Made::Face, startFace, region.face, ZYLTopExtrudeStartNumber);
      Note(Made::Face, endFace, region.face, ZYLTopExtrudeEndNumber);
    }
    std::vector<const ZYLTopProfile::Contour*> contours{&region.outer};
    for (const auto& hole : region.holes) contours.push_back(&hole);
    for (size_t contourIndex = 0; contourIndex < contours.size(); ++contourIndex) {
      const ZYLTopProfile::Contour* contour = contours[contourIndex];
      // A hole turned a whole turn bounds a cavity of its own.
      const int shell = full ? static_cast<int>(contourIndex) : 0;
      const int n = static_cast<int>(contour->size());
      // An arc of a circle about a centre off the axis that reaches it
      // turns into a part of a spindle (or horn) torus: of its outer part
      // about a centre on the profile's side, of its inner part (a lemon)
      // about one across the axis. No torus of ours: a NURBS of
      // revolution like the free curves'.
      const auto reaches = [&](const ZYLTopProfile::Corner& iCorner) {
        const ZYLTopProfile::Arc& arc = iCorner.arc;
        if (!arc.is || arc.free || arc.elliptic) return false;
        const double off = std::fabs(centreSide(arc));
        return off >= resolution && off < arc.radius + resolution;
      };
      const bool rational = std::any_of(contour->begin(), contour->end(), [&](const ZYLTopProfile::Corner& iCorner) {
        return iCorner.arc.free != nullptr || reaches(iCorner);
      });
      std::vector<RevolCorner> c;
      for (const auto& corner : *contour) c.push_back(at(corner.point));
      // Vertices at the start and end angles (one on the axis; one at the
      // seam for a whole turn, none on the axis then), arcs between them.
      std::vector<int> vs(n, -1), ve(n, -1), arc(n, -1);
      // The edge from corner j turns into a sphere, a torus or a cone with
      // an apex: a face that may close on a pole.
      const auto closesOnPole = [&](int j) {
        const RevolCorner &p = c[j], &q = c[(j + 1) % n];
        // (A contour's NURBS faces keep their poles, its planes none.)
        if (rational) return (*contour)[j].arc.is || std::fabs(q.h - p.h) > resolution;
        return (*contour)[j].arc.is || (std::fabs(q.h - p.h) > resolution && std::fabs(q.r - p.r) > resolution);
      };
      for (int k = 0; k < n; ++k) {
        const bool onAxis = c[k].r == 0;
        // On the axis a whole turn keeps the poles of spheres and the apexes
        // of cones only.
        if (onAxis && full && !closesOnPole(k) && !closesOnPole((k + n - 1) % n)) continue;
        vs[k] = oBuilder.AddVertex(point(c[k], a));
        Note(Made::Vertex, vs[k], (*contour)[k].vertex);
        ve[k] = vs[k];
        if (onAxis) continue;
        if (!full) {
          ve[k] = oBuilder.AddVertex(point(c[k], b));
          Note(Made::Vertex, ve[k], (*contour)[k].vertex);
        }
        arc[k] = oBuilder.AddEdge(vs[k], ve[k]);
        Note(Made::Edge, arc[k], (*contour)[k].vertex);
      }
      std::vector<std::pair<int, short>> startLoop, endLoop;
      for (int k = 0; k < n; ++k) {
        const int m = (k + 1) % n;
        const RevolCorner& p = c[k];
        const RevolCorner& q = c[m];
        ZYLCell* source = (*contour)[k].edge;
        const double dr = q.r - p.r, dh = q.h - p.h;
        const ZYLTopProfile::Arc& bend = (*contour)[k].arc;
        if (p.r == 0 && q.r == 0 && !bend.is) {
          if (full) continue;
          const int edge = oBuilder.AddEdge(vs[k], vs[m]);
          Note(Made::Edge, edge, source);
          oBuilder.AddUse(edge, RevolLine(factory, startPlane, startFace, 1, ZYLSurParam(p.r, p.h), ZYLSurParam(q.r, q.h)));
          oBuilder.AddUse(edge, RevolLine(factory, endPlane, endFace, -1, ZYLSurParam(p.r, -p.h), ZYLSurParam(q.r, -q.h)));
          startLoop.push_back({edge, 1});
          endLoop.push_back({edge, -1});
          continue;
        }
        RevolFace face;
        // The edge's trace on the profile planes (start and end).
        // The edge's form with its poles as (distance from the axis, height).
        ZYLNurbsCurveForm form;
        std::vector<std::pair<double, double>> rh;
        // A contour's straight edge across the axis stays a plane.
        const bool turned = rational && (bend.is || std::fabs(dh) > resolution);
        if (turned) {
          form = ZYLTopProfile::EdgeForm((*contour)[k], (*contour)[m].point);
          for (const ZYLMathPoint& pole : form.poles) rh.emplace_back((pole - origin) * x0, (pole - origin) * axis);
        }
        const auto profileUse = [&](ZYLPlane* plane, int planeFace, short side, double sign) {
          if (face.nurbs) {
            std::vector<ZYLMathPoint2D> flat;
            for (const auto& [r, h] : rh) flat.emplace_back(r, sign * h);
            ZYLPNurbs* pnurbs = factory->CreatePNurbs(plane, form.knots, flat, form.weights, ZYLCrvLimits(face.v0, face.v1));
            return ZYLTopBrepBuilder::Use{planeFace, side, pnurbs, face.v0, face.v1};
          }
          if (!bend.is)
            return RevolLine(factory, plane, planeFace, side, ZYLSurParam(p.r, sign * p.h), ZYLSurParam(q.r, sign * q.h));
          const RevolCorner centre = at(bend.centre);
          const double t0 = sign * face.angles[0], t1 = sign * face.angles[1];
          ZYLPCircle* circle = factory->CreatePCircle(plane, ZYLSurParam(centre.r, sign * centre.h), bend.radius,
                                                      ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)));
          return ZYLTopBrepBuilder::Use{planeFace, side, circle, t0, t1};
        };
        if (reaches((*contour)[k])) {
          // Such an arc meets the axis at its ends if at all (a profile
          // point across the axis is refused above); one touching it
          // between them (a horn torus's circle tangent to the axis there)
          // would pinch the solid to a point: not a manifold.
          if ((bend.axis ^ y0).Norm() > resolution / std::max(1.0, bend.radius))
            ZYLTopOpBadInput(RevolName, "an arc off the profile's plane");
          const ZYLMathPoint start = (*contour)[k].point;
          const ZYLMathPoint nearest = bend.centre - x0 * bend.radius;
          const ZYLMathVector from = start - bend.centre, to = nearest - bend.centre;
          double turn = std::atan2((bend.axis ^ from) * to, from * to);
          if (turn < 0) turn += RevolTurn;
          if (std::fabs(centreSide(bend) - bend.radius) <= resolution && turn * bend.radius > resolution &&
              (bend.sweep - turn) * bend.radius > resolution)
            ZYLTopOpBadInput(RevolName, "an arc touching the axis between its ends");
        }
        if (turned) {
          // The form turned: pole (i, j) the edge's pole j turned to the
          // turn's pole i, weighted by both; u the turn, v the form.
          face.nurbs = true;
          face.v0 = form.First(), face.v1 = form.Last();
          std::vector<ZYLMathPoint> poles;
          std::vector<double> weights;
          for (size_t i = 0; i < turnPoles.size(); ++i)
            for (size_t j = 0; j < rh.size(); ++j) {
              const auto [r, h] = rh[j];
              poles.push_back(origin + (x0 * turnPoles[i].first + y0 * turnPoles[i].second) * r + axis * h);
              weights.push_back(turnWeights[i] * form.Weight(j));
            }
          face.surface = factory->CreateNurbsSurface(turnKnots, form.knots, poles, weights);
        } else if (bend.is) {
          // A sphere (centre on the axis) or a torus about it, its tube
          // angle the arc's, turned so its normal leaves the material.
          if ((bend.axis ^ y0).Norm() > resolution / std::max(1.0, bend.radius))
            ZYLTopOpBadInput(RevolName, "an arc off the profile's plane");
          const RevolCorner centre = at(bend.centre);
          const bool anticlockwise = bend.axis * (x0 ^ axis) > 0;
          face.tube = true;
          face.sense = anticlockwise ? 1 : -1;
          face.angles[0] = std::atan2(p.h - centre.h, p.r - centre.r);
          face.angles[1] = face.angles[0] + (anticlockwise ? bend.sweep : -bend.sweep);
          const double u0 = std::min(face.sense * a, face.sense * b), u1 = std::max(face.sense * a, face.sense * b);
          const ZYLSurLimits limits(u0, std::min(face.angles[0], face.angles[1]), u1,
                                    std::max(face.angles[0], face.angles[1]));
          const ZYLMathPoint base = origin + axis * centre.h;
          face.surface = centre.r == 0
                             ? static_cast<ZYLSurface*>(
                                   factory->CreateSphere(base, axis, x0, y0 * face.sense, bend.radius, limits))
                             : factory->CreateTorus(base, axis, x0, y0 * face.sense, centre.r, bend.radius, limits);
        } else if (std::fabs(dh) <= resolution) {
          face.planar = true;
          face.sense = dr > 0 ? -1 : 1;
          face.surface = factory->CreatePlane(origin + axis * p.h, x0, y0 * face.sense);
        } else {
          // A cylinder, or a cone (its apex on the axis where p or q is).
          face.sense = dh > 0 ? 1 : -1;
          face.base = p.h;
          const double u0 = std::min(face.sense * a, face.sense * b), u1 = std::max(face.sense * a, face.sense * b);
          const ZYLSurLimits limits(u0, std::min(0.0, dh), u1, std::max(0.0, dh));
          const ZYLMathPoint base = origin + axis * p.h;
          face.surface = std::fabs(dr) <= resolution
                             ? static_cast<ZYLSurface*>(factory->CreateCylinder(base, axis, x0, y0 * face.sense, p.r, limits))
                             : factory->CreateCone(base, axis, x0, y0 * face.sense, p.r, std::atan(dr / dh), limits);
        }
        const int f = oBuilder.AddFace(face.surface, solid, shell);
        Note(Made::Face, f, source, 1);
        // Arcs: on a lateral face a line of constant height, on a plane a
        // circle about the axis.
        const auto arcUse = [&](int corner, short side, int end) {
          const RevolCorner& at = c[corner];
          if (face.planar && rational) {
            // The turn's arc at that radius (its poles in the plane's
            // parameters), as the contour's NURBS faces run it.
            std::vector<ZYLMathPoint2D> flat;
            for (const auto& [x, y] : turnPoles) flat.emplace_back(at.r * x, face.sense * at.r * y);
            ZYLPNurbs* pnurbs = factory->CreatePNurbs(face.surface, turnKnots, flat, turnWeights, ZYLCrvLimits(a, b));
            oBuilder.AddUse(arc[corner], {f, side, pnurbs, a, b});
          } else if (face.planar) {
            const double t0 = face.sense * a, t1 = face.sense * b;
            ZYLPCircle* circle = factory->CreatePCircle(face.surface, ZYLSurParam(0, 0), at.r,
                                                        ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)));
            oBuilder.AddUse(arc[corner], {f, side, circle, t0, t1});
          } else {
            oBuilder.AddUse(arc[corner], RevolLine(factory, face.surface, f, side, face.AtEnd(end, at, a),
                                                   face.AtEnd(end, at, b)));
          }
        };
        if (full && face.planar) {
          // Circles only: the larger outer, each anticlockwise about the
          // face's normal (the axis turned by sense).
          std::vector<std::pair<int, double>> rings;
          if (p.r > 0) rings.push_back({k, p.r});
          if (q.r > 0) rings.push_back({m, q.r});
          std::sort(rings.begin(), rings.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
          for (size_t i = 0; i < rings.size(); ++i) {
            const short side = static_cast<short>(face.sense * (i == 0 ? 1 : -1));
            arcUse(rings[i].first, side, 0);
            oBuilder.AddLoop(f, {{arc[rings[i].first], side}});
          }
          continue;
        }
        int startEdge = -1, endEdge = -1;
        if (full) {
          startEdge = endEdge = oBuilder.AddEdge(vs[k], vs[m]);
          Note(Made::Edge, startEdge, source);
        } else {
          startEdge = oBuilder.AddEdge(vs[k], vs[m]);
          endEdge = oBuilder.AddEdge(ve[k], ve[m]);
          Note(Made::Edge, startEdge, source);
          Note(Made::Edge, endEdge, source);
          oBuilder.AddUse(startEdge, profileUse(startPlane, startFace, 1, 1.0));
          oBuilder.AddUse(endEdge, profileUse(endPlane, endFace, -1, -1.0));
          startLoop.push_back({startEdge, 1});
          endLoop.push_back({endEdge, -1});
        }
        // The face's loop: along the arc at p, the edge at the end angle,
        // back along the arc at q, the edge at the start angle.
        std::vector<std::pair<int, short>> loop;
        if (arc[k] >= 0) {
          arcUse(k, 1, 0);
          loop.push_back({arc[k], 1});
        }
        oBuilder.AddUse(endEdge, RevolLine(factory, face.surface, f, 1, face.AtEnd(0, p, b), face.AtEnd(1, q, b)));
        loop.push_back({endEdge, 1});
        if (arc[m] >= 0) {
          arcUse(m, -1, 1);
          loop.push_back({arc[m], -1});
        }
        oBuilder.AddUse(startEdge, RevolLine(factory, face.surface, f, -1, face.AtEnd(0, p, a), face.AtEnd(1, q, a)));
        loop.push_back({startEdge, -1});
        oBuilder.AddLoop(f, std::move(loop));
      }
      if (!full) {
        oBuilder.AddLoop(startFace, std::move(startLoop));
        std::reverse(endLoop.begin(), endLoop.end());
        oBuilder.AddLoop(endFace, std::move(endLoop));
      }
    }
  }
}

ZYLBody* ZYLTopRevol::Bound(ZYLBody* iTool, ZYLKRNJournalList& ioReport) {
  ZYLGeoFactory* factory = GetFactory();
  for (int index : {1, 0}) {
    const FreeTrim& trim = _freeTrims[index];
    if (!trim.body) continue;
    // The pieces of the tool outside the solid or body that hold the
    // profile's side: those past the surface and within it go.
    ZYLBody* trimmed = nullptr;
    try {
      ZYLTopResultScope attempt(factory);
      ZYLKRNJournalList step;
      {
        const ZYLSubdOnly3DScope only3D;
        const ZYLSimplifyCurvesScope curves;
        ZYLTopologicalOperator op(factory, &step, nullptr);
        ZYLListPtrZYLCell onlyTool, onlyBody, common;
        trimmed = op.CutBodies(iTool, trim.body, onlyTool, onlyBody, common);
        if (trimmed) {
          const auto holds = [&](ZYLCell* iVolume, const ZYLMathPoint& iPoint) {
            auto* volume = dynamic_cast<ZYLVolume*>(iVolume);
            return volume && op.CalculatePosition(volume, iPoint) == -1;
          };
          // Up to the next face: the tool's piece holding the profile's
          // side; up to the last: all but the tool's piece past the body;
          // through the first piece: the profile's side and the piece of
          // the body the end's edge leaves at the crossing.
          int kept = 0;
          for (int i = 1; i <= onlyTool.Size(); ++i) {
            const bool nearPiece = holds(onlyTool[i], trim.inside);
            const bool keep = trim.code == 3 ? !holds(onlyTool[i], trim.far) : nearPiece;
            if (nearPiece) ++kept;
            if (!keep) op.ToggleSelection(onlyTool[i]);
          }
          for (int i = 1; i <= common.Size(); ++i) {
            // A profile inside the body: its side is a common piece.
            const bool nearPiece = trim.code != 2 && holds(common[i], trim.inside);
            const bool keep = trim.code == 3 || nearPiece || (trim.code == 4 && holds(common[i], trim.exit));
            if (nearPiece) ++kept;
            if (!keep) op.ToggleSelection(common[i]);
          }
          for (int i = 1; i <= onlyBody.Size(); ++i) op.ToggleSelection(onlyBody[i]);
          op.BuildTrimmedBody(trimmed);
          // The piece kept ends about the crossing: one reaching on past it
          // (a cut that missed the surface) is no trim.
          double reach = -ZYLGeoInfinite, past = 0;
          ZYLTopProfile::EdgePoints(iTool, [&](const ZYLMathPoint& p) { past = std::max(past, (p - trim.crossing) * trim.along); });
          if (trimmed->GetNbDomains() > 0)
            ZYLTopProfile::EdgePoints(trimmed, [&](const ZYLMathPoint& p) { reach = std::max(reach, (p - trim.crossing) * trim.along); });
          if (kept != 1 || trimmed->GetNbDomains() == 0 || reach > past / 2) {
            RevolRemove(factory, trimmed);
            trimmed = nullptr;
          }
        }
      }
      if (trimmed) {
        Carry(ioReport, step, trimmed, ZYLListPtrZYLGeometry(), 0);
        RevolRemove(factory, iTool);
        attempt.Dismiss();
      }
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
      trimmed = nullptr;
    }
    if (trimmed) {
      iTool = trimmed;
      continue;
    }
    // Flat where the free end's edge crosses the surface: the plane across
    // the axis there, the profile's side kept.
    ZYLMathVector n = AxisDirection();
    n = n * (1 / n.Norm());
    if ((trim.inside - trim.crossing) * n < 0) n = n * -1.0;
    const ZYLMathVector u = std::fabs(n.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ n : ZYLMathVector(0, 1, 0) ^ n;
    ZYLPlane* plane = factory->CreatePlane(trim.crossing, u * (1 / u.Norm()), n ^ (u * (1 / u.Norm())));
    ZYLSkinOperator square(factory, plane, ZYLDynSplitOperator::PlaneSquare(plane, ZYLTopProfile::EdgeBox(iTool)));
    square.Run();
    ZYLKRNJournalList step;
    ZYLBody* kept = nullptr;
    {
      ZYLTopologicalOperator op(factory, &step, nullptr);
      kept = op.SplitBySkin(iTool, square.GetResult(), 1);
    }
    RevolRemove(factory, square.GetResult());
    if (!kept || kept->GetNbDomains() == 0) ZYLTopOpBadInput(RevolName, "a limit that leaves nothing of the revolution");
    Carry(ioReport, step, kept, ZYLListPtrZYLGeometry(), 0);
    if (kept != iTool) RevolRemove(factory, iTool);
    iTool = kept;
  }
  for (ZYLBody* solid : _surfaceSolids) RevolRemove(factory, solid);
  _surfaceSolids.clear();
  return iTool;
}

ZYLTopRevol* ZYLTopCreateRevol(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathAxis& iAxis, double iStart,
                               double iEnd, ZYLKRNJournalList* iJournal) {
  return new ZYLTopRevol(iFactory, iProfile, iAxis, iStart, iEnd, iJournal);
}
