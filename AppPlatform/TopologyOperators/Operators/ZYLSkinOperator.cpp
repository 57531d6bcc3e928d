/*
 * Builds a sheet body on one surface, over a parameter rectangle or inside loops of p-curves. The
 * constructors and AddInternalLoop check and store input; Run then picks a route. Stored loops go
 * to RunLoops, a rectangle on a plane is assembled cell by cell in Run, and one on another surface
 * goes to RunClosedRectangle when a side is a pole or meets its opposite, else to RunLoops through
 * a temporary loop. An empty _loops marks the rectangle form, so it must be empty again after such
 * a run. Each route works in a result scope and keeps the body only once it is complete.
 */
#include "ZYLSkinOperator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* SkinName = "ZYLSkinOperator";

}  // namespace

// The limits are read only from a surface that is not null, so a null one reaches the check in the
// constructor delegated to instead of being dereferenced here.
ZYLSkinOperator::ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLKRNJournalList* iJournal)
    : ZYLSkinOperator(iFactory, iSurface, iSurface ? iSurface->GetLimits() : ZYLSurLimits(), iJournal) {}

// Member initialisers run before the checks in the body, which is why the tolerance tests the
// factory for null itself.
ZYLSkinOperator::ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLSurLimits& iLimits,
                                 ZYLKRNJournalList* iJournal)
    : ZYLGeoToTopOperator(iFactory, nullptr, ZYLBodyFreezeOff, iJournal), _surface(iSurface), _limits(iLimits),
      _tolerance(iFactory ? iFactory->GetResolution() : ZYLGeoResolution) {
  if (!iFactory) ZYLTopOpBadInput(SkinName, "no factory");
  if (!iSurface) ZYLTopOpBadInput(SkinName, "no surface");
  double lu = 0, hu = 0, lv = 0, hv = 0;
  iLimits.GetExtremities(lu, hu, lv, hv);
  // NaN and infinities fail isfinite; finite values at or beyond ZYLGeoInfinite also count as
  // unbounded.
  for (const double x : {lu, hu, lv, hv})
    if (!std::isfinite(x) || std::fabs(x) >= ZYLGeoInfinite) ZYLTopOpBadInput(SkinName, "unbounded limits");
  // Both ranges must strictly increase: u from 2 to 2 is refused, as it would bound no area.
  if (!(lu < hu && lv < hv)) ZYLTopOpBadInput(SkinName, "empty limits");
}

ZYLSkinOperator::ZYLSkinOperator(ZYLGeoFactory* iFactory, int iCount, ZYLPCurve* const* iPCurves,
                                 const ZYLCrvLimits* iLimits, ZYLBody* iBody, ZYLBodyFreezeMode iFreezeMode,
                                 ZYLKRNJournalList* iJournal)
    : ZYLGeoToTopOperator(iFactory, iBody, iFreezeMode, iJournal), _surface(nullptr),
      _tolerance(iFactory ? iFactory->GetResolution() : ZYLGeoResolution) {
  if (!iFactory) ZYLTopOpBadInput(SkinName, "no factory");
  if (iBody) ZYLTopOpBadInput(SkinName, "a target body");
  // TakeLoop refuses a count below 1, so front().front() exists on the next line. The first
  // p-curve decides the surface, and the others are compared with it by pointer: an equal but
  // separate surface object is refused.
  _loops.push_back(TakeLoop(iCount, iPCurves, iLimits));
  _surface = _loops.front().front().pcurve->GetSurface();
  if (!_surface) ZYLTopOpBadInput(SkinName, "a p-curve without surface");
  for (const Piece& piece : _loops.front())
    if (piece.pcurve->GetSurface() != _surface) ZYLTopOpBadInput(SkinName, "p-curves on two surfaces");
}

// Copies the caller's arrays into pieces, so the arrays need not outlive the call, while the
// p-curves stay referenced by pointer. The test that all pieces lie on one surface is left to the
// callers.
ZYLSkinOperator::Loop ZYLSkinOperator::TakeLoop(int iCount, ZYLPCurve* const* iPCurves,
                                                const ZYLCrvLimits* iLimits) const {
  if (iCount < 1 || !iPCurves) ZYLTopOpBadInput(SkinName, "no p-curve");
  Loop loop;
  for (int i = 0; i < iCount; ++i) {
    ZYLPCurve* pcurve = iPCurves[i];
    if (!pcurve) ZYLTopOpBadInput(SkinName, "a null p-curve");
    const ZYLCrvLimits limits = iLimits ? iLimits[i] : pcurve->GetLimits();
    if (limits.IsEmpty() || !std::isfinite(limits.GetLow()) || !std::isfinite(limits.GetHigh()))
      ZYLTopOpBadInput(SkinName, "a p-curve without bounded limits");
    loop.push_back({pcurve, limits});
  }
  return loop;
}

void ZYLSkinOperator::SetTolerance(double iTolerance) {
  // Written as a negated comparison so that NaN is refused together with zero and negative values.
  if (!(iTolerance > 0) || !std::isfinite(iTolerance)) ZYLTopOpBadInput(SkinName, "tolerance");
  // Used only in RunLoops, to join the ends of p-curves. The pole and meeting tests of the
  // rectangle form use the factory's resolution instead.
  _tolerance = iTolerance;
}

void ZYLSkinOperator::AddInternalLoop(int iCount, ZYLPCurve* const* iPCurves, const ZYLCrvLimits* iLimits) {
  // The outer loop is the first entry of _loops and everything after it is a hole, so a hole needs
  // that first entry to be there.
  if (_loops.empty()) ZYLTopOpBadInput(SkinName, "a hole in a rectangle");
  // The new loop is checked in full before it is stored; a refused hole leaves the operator's
  // loops unchanged.
  Loop loop = TakeLoop(iCount, iPCurves, iLimits);
  for (const Piece& piece : loop)
    if (piece.pcurve->GetSurface() != _surface) ZYLTopOpBadInput(SkinName, "p-curves on two surfaces");
  _loops.push_back(std::move(loop));
}

namespace {
// Twice the signed area in (u, v) of a loop whose pieces run forward or
// not: positive anticlockwise.
double SkinLoopArea(const std::vector<std::pair<ZYLPCurve*, ZYLCrvLimits>>& pieces, const std::vector<bool>& forward) {
  // Each piece is replaced by 32 chords. That is enough here because RunLoops uses only the sign
  // of the sum.
  constexpr int kSteps = 32;
  double area = 0;
  bool started = false;
  ZYLSurParam first, previous;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const ZYLCrvLimits& l = pieces[i].second;
    for (int k = 0; k <= kSteps; ++k) {
      const double r = static_cast<double>(k) / kSteps;
      // A piece that runs backward is sampled from its high limit to its low one, so that the
      // samples follow the loop without jumps.
      const double t = forward[i] ? l.GetLow() + r * (l.GetHigh() - l.GetLow()) : l.GetHigh() - r * (l.GetHigh() - l.GetLow());
      ZYLSurParam uv;
      pieces[i].first->EvalParam(ZYLCrvParam(t), uv);
      // Each chord adds the cross product of its two ends. The square (0,0), (1,0), (1,1), (0,1)
      // adds 0 + 1 + 1 and a closing 0, giving 2, twice its area; walked the other way it gives
      // -2.
      if (started)
        area += previous.GetParamU() * uv.GetParamV() - uv.GetParamU() * previous.GetParamV();
      else
        first = uv, started = true;
      previous = uv;
    }
  }
  // The last chord, from the final sample back to the first, closes the polygon.
  area += previous.GetParamU() * first.GetParamV() - first.GetParamU() * previous.GetParamV();
  return area;
}
}  // namespace

int ZYLSkinOperator::RunLoops(const std::function<void()>& iMakeLoops) {
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    if (iMakeLoops) iMakeLoops();
    ZYLTopBrepBuilder builder(factory);
    const int face = builder.AddFace(_surface);
    bool outer = true;
    for (const Loop& loop : _loops) {
      const size_t n = loop.size();
      std::vector<ZYLMathPoint> lows, highs;
      std::vector<std::pair<ZYLPCurve*, ZYLCrvLimits>> pieces;
      for (const Piece& piece : loop) {
        // The ends are compared as points in space, not in (u, v), so the tolerance is a length.
        lows.push_back(piece.pcurve->Eval(ZYLCrvParam(piece.limits.GetLow())));
        highs.push_back(piece.pcurve->Eval(ZYLCrvParam(piece.limits.GetHigh())));
        pieces.emplace_back(piece.pcurve, piece.limits);
      }
      const auto near = [&](const ZYLMathPoint& a, const ZYLMathPoint& b) { return a.DistanceTo(b) <= _tolerance; };
      // Which way each piece runs: the first the way that meets the second.
      std::vector<bool> forward(n, true);
      // The first piece is reversed only when its high end touches neither end of the second. When
      // both its ends touch the second, as in a loop of two pieces, it stays forward.
      if (n > 1 && !near(highs[0], lows[1]) && !near(highs[0], highs[1])) forward[0] = false;
      // The free end of the chain so far; each further piece must have one end here. The low end
      // is tried first, so a piece with both ends within tolerance of it runs forward.
      ZYLMathPoint at = forward[0] ? highs[0] : lows[0];
      for (size_t i = 1; i < n; ++i) {
        if (near(lows[i], at)) forward[i] = true;
        else if (near(highs[i], at)) forward[i] = false;
        else ZYLTopOpBadInput(SkinName, "a loop whose p-curves do not meet");
        at = forward[i] ? highs[i] : lows[i];
      }
      // The chain must come back to where the first piece started. For a loop of one piece this
      // asks that the p-curve's own two ends coincide.
      if (!near(at, forward[0] ? lows[0] : highs[0])) ZYLTopOpBadInput(SkinName, "a loop that does not close");
      // Vertex k is where piece k starts in the loop's direction.
      std::vector<int> vertices;
      for (size_t i = 0; i < n; ++i) vertices.push_back(builder.AddVertex(forward[i] ? lows[i] : highs[i]));
      std::vector<std::pair<int, short>> uses;
      for (size_t i = 0; i < n; ++i) {
        // The index wraps, so the last piece ends at vertex 0 and the loop closes on a shared
        // vertex. With a single piece both indices are 0.
        const int here = vertices[i], next = vertices[(i + 1) % n];
        // An edge runs from the low to the high end of its p-curve whichever way the loop goes;
        // the side carries the loop's direction. If piece 0 runs backward, its edge goes from
        // vertex 1 to vertex 0 with side -1, and start and end below stay low and high.
        const int edge = forward[i] ? builder.AddEdge(here, next) : builder.AddEdge(next, here);
        ZYLTopBrepBuilder::Use use;
        use.face = face, use.side = forward[i] ? 1 : -1, use.pcurve = pieces[i].first;
        use.start = pieces[i].second.GetLow(), use.end = pieces[i].second.GetHigh();
        builder.AddUse(edge, use);
        uses.emplace_back(edge, use.side);
      }
      // The outer loop anticlockwise in (u, v), the holes clockwise.
      const double area = SkinLoopArea(pieces, forward);
      // Turning a loop round takes both steps: the order is reversed and each sign flipped.
      // (e0,1), (e1,1), (e2,-1) becomes (e2,1), (e1,-1), (e0,-1). Doing only one of them would
      // give uses that no longer follow head to tail.
      if ((outer && area < 0) || (!outer && area > 0)) {
        std::reverse(uses.begin(), uses.end());
        for (auto& use : uses) use.second = static_cast<short>(-use.second);
      }
      builder.AddLoop(face, uses);
      outer = false;
    }
    // Open mode accepts the border edges, which have a single use here.
    ZYLBody* body = builder.Build(true);
    ReportCreation(_surface, builder.GetFace(face));
    // The body is kept only after building and journalling have succeeded, so a failure earlier
    // leaves no result set.
    scope.Keep(body);
    SetResult(body);
  });
  return 0;
}

// Corners come in the order (low u, low v), (high u, low v), (high u, high v), (low u, high v),
// and side k runs from corner k to the next. Sides 0 and 2 are thus the low and high v boundaries,
// 1 and 3 the high and low u ones; iPole and iMeets are indexed by side.
int ZYLSkinOperator::RunClosedRectangle(const ZYLSurParam* iCorners, const bool* iPole, const bool* iMeets) {
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    const double tolerance = factory->GetResolution();
    ZYLTopBrepBuilder builder(factory);
    // A whole turn in u between two boundaries is two half-turn faces: the
    // booleans cut such a skin across a seam badly (a sphere's, from pole
    // to pole, they cut).
    std::vector<std::array<ZYLSurParam, 4>> rectangles;
    const double lu = iCorners[0].GetParamU(), hu = iCorners[1].GetParamU();
    const double lv = iCorners[0].GetParamV(), hv = iCorners[2].GetParamV();
    // Side 1 meeting side 3 means that u makes a whole turn. With u from 0 to 6 the split falls at
    // 3, giving faces over 0 to 3 and 3 to 6; when both v boundaries are poles the rectangle stays
    // whole.
    if (iMeets[1] && !(iPole[0] && iPole[2])) {
      const double mu = (lu + hu) / 2;
      rectangles.push_back({ZYLSurParam(lu, lv), ZYLSurParam(mu, lv), ZYLSurParam(mu, hv), ZYLSurParam(lu, hv)});
      rectangles.push_back({ZYLSurParam(mu, lv), ZYLSurParam(hu, lv), ZYLSurParam(hu, hv), ZYLSurParam(mu, hv)});
    } else {
      rectangles.push_back({iCorners[0], iCorners[1], iCorners[2], iCorners[3]});
    }
    // Cells are shared where they meet in space: vertices at one point,
    // edges through the same three points (one edge used each way).
    const auto vertexAt = [&](const ZYLMathPoint& point) {
      // A plain search is enough, as two rectangles have at most eight corners.
      for (int k = 0; k < builder.GetNumberOfVertices(); ++k)
        if (builder.GetPoint(k).DistanceTo(point) <= tolerance) return k;
      return builder.AddVertex(point);
    };
    struct Made {
      int edge;
      ZYLMathPoint from, middle, to;
    };
    std::vector<Made> edges;
    for (const auto& corners : rectangles) {
      const int face = builder.AddFace(_surface);
      std::vector<std::pair<int, short>> uses;
      for (int k = 0; k < 4; ++k) {
        const ZYLSurParam &a = corners[static_cast<size_t>(k)], &b = corners[static_cast<size_t>((k + 1) % 4)];
        const ZYLMathPoint from = _surface->EvalPoint(a), to = _surface->EvalPoint(b);
        // The middle tells apart edges with the same ends. On a cylinder cut in two halves, both
        // bottom arcs join the same two points, and only their middles differ.
        const ZYLMathPoint middle = _surface->EvalPointAt((a.GetParamU() + b.GetParamU()) / 2,
                                                         (a.GetParamV() + b.GetParamV()) / 2);
        // A side at a pole bounds nothing.
        if (from.DistanceTo(to) <= tolerance && from.DistanceTo(middle) <= tolerance) continue;
        ZYLPLine* line = factory->CreatePLine(_surface, a, b);
        const double low = line->GetLimits().GetLow(), high = line->GetLimits().GetHigh();
        // Only a reversed match counts. All rectangles are walked anticlockwise in (u, v), so the
        // cut at mu runs from low v to high v in the first face and from high v to low v in the
        // second.
        const auto same = [&](const Made& m) {
          return m.middle.DistanceTo(middle) <= tolerance && m.from.DistanceTo(to) <= tolerance &&
                 m.to.DistanceTo(from) <= tolerance;
        };
        auto twin = std::find_if(edges.begin(), edges.end(), same);
        if (twin != edges.end()) {
          // Met again the other way: from the edge's end to its start.
          builder.AddUse(twin->edge, {face, -1, line, high, low});
          uses.emplace_back(twin->edge, -1);
          continue;
        }
        // When a side closes on itself both searches find one vertex, and the edge starts and ends
        // there.
        const int edge = builder.AddEdge(vertexAt(from), vertexAt(to));
        edges.push_back({edge, from, middle, to});
        builder.AddUse(edge, {face, 1, line, low, high});
        uses.emplace_back(edge, 1);
      }
      builder.AddLoop(face, uses);
    }
    ZYLBody* body = builder.Build(true);
    for (int face = 0; face < builder.GetNumberOfFaces(); ++face) ReportCreation(_surface, builder.GetFace(face));
    scope.Keep(body);
    SetResult(body);
  });
  return 0;
}

int ZYLSkinOperator::Run() {
  // Clears the result of an earlier run, so that a failing run does not leave an old body behind.
  SetResult(nullptr);
  if (!_loops.empty()) return RunLoops();
  auto* plane = dynamic_cast<ZYLPlane*>(_surface);
  ZYLGeoFactory* factory = GetFactory();
  if (!plane) {
    // Another surface: the loop of the four p-lines bounding the rectangle
    // of its parameters. A side that shrinks to a point (a pole) bounds
    // nothing; two sides that meet along their length (a surface closed on
    // itself across them) are the two uses of one seam edge.
    double lu = 0, hu = 0, lv = 0, hv = 0;
    _limits.GetExtremities(lu, hu, lv, hv);
    const ZYLSurParam corners[4] = {{lu, lv}, {hu, lv}, {hu, hv}, {lu, hv}};
    // The point at fraction r along a side, with r from 0 at its first corner to 1 at the next.
    const auto along = [&](int side, double r) {
      const ZYLSurParam &a = corners[side], &b = corners[(side + 1) % 4];
      return _surface->EvalPointAt(a.GetParamU() + (b.GetParamU() - a.GetParamU()) * r,
                                   a.GetParamV() + (b.GetParamV() - a.GetParamV()) * r);
    };
    const double tolerance = factory->GetResolution();
    bool pole[4], meets[4];
    for (int side = 0; side < 4; ++side) {
      pole[side] = meets[side] = true;
      for (const double r : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        pole[side] = pole[side] && along(side, r).DistanceTo(along(side, 0)) <= tolerance;
        // Opposite sides run in opposite directions, hence 1 - r. With v from 0 to 4, side 1 at
        // 0.25 and side 3 at 0.75 are both at v = 1.
        meets[side] = meets[side] && along(side, r).DistanceTo(along((side + 2) % 4, 1 - r)) <= tolerance;
      }
    }
    // Two opposite poles alone are accepted, as on a whole sphere. They are refused when a
    // neighbouring side is a pole as well, or when the two poles are the same point.
    for (int side = 0; side < 4; ++side)
      if (pole[side] && pole[(side + 2) % 4] && (pole[(side + 1) % 4] || meets[side]))
        ZYLTopOpBadInput(SkinName, "a rectangle without area");
    if (std::find(pole, pole + 4, true) != pole + 4 || std::find(meets, meets + 4, true) != meets + 4)
      return RunClosedRectangle(corners, pole, meets);
    // The p-lines are made within the run's scope, and the loop goes with
    // the run.
    struct Drop {
      // The destructor clears the temporary loop on return and on an exception alike. Otherwise
      // the next Run would find _loops filled and take the loop form with p-lines of an earlier
      // run.
      std::vector<Loop>& loops;
      ~Drop() { loops.clear(); }
    } drop{_loops};
    return RunLoops([&] {
      ZYLPCurve* lines[4];
      for (int side = 0; side < 4; ++side)
        lines[side] = factory->CreatePLine(_surface, corners[side], corners[(side + 1) % 4]);
      // The four lines go from corner to corner anticlockwise, so RunLoops finds each running
      // forward. Null limits mean each p-line's own.
      _loops.push_back(TakeLoop(4, lines, nullptr));
    });
  }
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    double lu = 0, hu = 0, lv = 0, hv = 0;
    _limits.GetExtremities(lu, hu, lv, hv);
    // Anticlockwise order in (u, v) is what lets every edge below bound the face with orientation
    // 1.
    const ZYLSurParam corners[4] = {{lu, lv}, {hu, lv}, {hu, hv}, {lu, hv}};
    ZYLBody* body = factory->CreateBody();
    ZYLFace* face = body->CreateFace();
    dynamic_cast<ZYLCXFace*>(face->GetImpl())->SetSurface(plane, 1);
    ZYLLoop* loop = body->CreateLoop(1);
    ZYLCXVertex* vertices[4];
    // All vertices exist before the first edge, since edge i needs vertex i + 1 and the last edge
    // returns to vertex 0.
    for (int i = 0; i < 4; ++i) {
      vertices[i] = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
      vertices[i]->SetPoint(factory->CreateCartesianPoint(plane->EvalPoint(corners[i])), 1);
    }
    for (int i = 0; i < 4; ++i) {
      ZYLPLine* line = factory->CreatePLine(plane, corners[i], corners[(i + 1) % 4]);
      // Each edge bounds a single face, so its curve rests on one p-line alone.
      ZYLSimCurve* curve = factory->CreateSimCurve(line);
      auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
      edge->SetStartVertex(vertices[i]);
      edge->SetEndVertex(vertices[(i + 1) % 4]);
      edge->SetCurve(curve, 1);
      // The points are given in the order of the start and end vertices, at the low and high ends
      // of the line.
      edge->SetVerticesPointsOnEdgeCurve(
          factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(line->GetLimits().GetLow())),
          factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(line->GetLimits().GetHigh())));
      face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
    }
    // Called once all four edges have been added to the loop.
    dynamic_cast<ZYLCXLoop*>(loop->GetImpl())->Done();
    ZYLShell* shell = body->CreateShell(1);
    dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
    body->AddDomain(shell);
    ReportCreation(_surface, face);
    scope.Keep(body);
    SetResult(body);
  });
  return 0;
}
