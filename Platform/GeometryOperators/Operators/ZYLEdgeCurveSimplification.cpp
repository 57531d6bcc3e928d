/*
 * Replaces edge curves by simpler ones, in two operators. The first looks through the added curves
 * for one that already holds both entry p-curves and otherwise merges the two over the edge's
 * range, so curves and entries must be given before it runs. The second turns a chain's p-curves
 * into 2D lines and circles, groups neighbours that run on, and builds one curve per group while
 * recording where each input went. In both, Compute fills the results and the getters call
 * RequireRun before reading them.
 */
#include "ZYLEdgeCurveSimplification.h"

#include <algorithm>
#include <cmath>

#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpAnalytic.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSurface.h"

ZYLCGAMEM_DEFINE_POOL(ZYLEdgeCrvSimplify, ZYLGeoOpPoolChunk)
ZYLCGAMEM_DEFINE_POOL(ZYLSimplifEdgeCrvOnSupport, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {

// The value belongs to the given curve alone: the same edge point may have another parameter on
// the other p-curve.
double ParamOf(const ZYLPointOnEdgeCurve* p, const ZYLCurve* curve) {
  ZYLCrvParam t;
  p->GetParamOnCurve(curve, t);
  return t.GetParam();
}

}  // namespace

// --- ZYLEdgeCrvSimplify

ZYLEdgeCrvSimplify::ZYLEdgeCrvSimplify(ZYLGeoFactory* factory, int skill)
    : ZYLGeoOperator(factory, skill, "ZYLEdgeCrvSimplify") {
  // Skill 0 is refused because the curves and entries arrive by later calls, so a run at
  // construction would find none.
  if (skill == 0) ZYLGeoOpBadInput(Name(), "nothing to run on before the entries");
}

void ZYLEdgeCrvSimplify::AddMergedCurve(ZYLEdgeCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  if (!curve) ZYLGeoOpBadInput(Name(), "null curve");
  // Both points or neither: Compute recognises the edge's own curve by its start alone and then
  // reads the end without a test.
  if ((start && start->GetEdgeCurve() != curve) || (end && end->GetEdgeCurve() != curve) || (!start != !end))
    ZYLGeoOpBadInput(Name(), "points");
  _curves.push_back({curve, start, end});
  Invalidate();
}

void ZYLEdgeCrvSimplify::SetEntries(ZYLPCurve* pcurve1, ZYLSurface* surface1, ZYLPCurve* pcurve2, ZYLSurface* surface2) {
  if (!pcurve1 || !pcurve2 || pcurve1->GetSurface() != surface1 || pcurve2->GetSurface() != surface2)
    ZYLGeoOpBadInput(Name(), "entries");
  _pcurve[0] = pcurve1, _pcurve[1] = pcurve2;
  Invalidate();
}

void ZYLEdgeCrvSimplify::Compute() {
  // Cleared first, so that the returns without a result leave a null curve, orientation 0 and null
  // points rather than those of a previous run.
  _result = nullptr, _orientation = 0, _isNew = 0, _poec[0] = _poec[1] = nullptr;
  if (!_pcurve[0]) ZYLGeoOpBadInput(Name(), "no entries");
  const Entry* own = nullptr;
  for (const Entry& e : _curves)
    if (e.start) own = &e;
  if (!own) ZYLGeoOpBadInput(Name(), "no edge curve with its points");
  ZYLGeoFactory& f = *GetFactory();
  // An added curve holding both p-curves.
  for (const Entry& e : _curves) {
    if (!e.curve->GetOrientation(_pcurve[0]) || !e.curve->GetOrientation(_pcurve[1])) continue;
    _result = e.curve;
    if (&e == own) {
      _orientation = 1, _poec[0] = own->start, _poec[1] = own->end;
      return;
    }
    // The edge's ends pass from its own curve to the result through a p-curve that both hold. The
    // result holds both entries, so only the own curve has to be tested.
    const ZYLCurve* common = _pcurve[0];
    if (!own->curve->GetOrientation(common)) common = _pcurve[1];
    if (!own->curve->GetOrientation(common)) ZYLGeoOpNotSupported(Name(), "edge curves without a common curve");
    // Both factors are taken against the common curve, so their product relates the two edge
    // curves: -1 and 1 give -1, -1 and -1 give 1.
    _orientation = own->curve->GetOrientation(common) * e.curve->GetOrientation(common);
    for (int i = 0; i < 2; ++i) {
      ZYLCrvParam t;
      e.curve->GetParamFromCurve(common, ZYLCrvParam(ParamOf(i == 0 ? own->start : own->end, common)), t);
      _poec[i] = f.CreatePointOnEdgeCurve(e.curve, t);
    }
    return;
  }
  // A new merged curve of the two p-curves over the edge's range.
  const int first = own->curve->GetOrientation(_pcurve[0]) ? 0 : (own->curve->GetOrientation(_pcurve[1]) ? 1 : -1);
  if (first < 0) ZYLGeoOpNotSupported(Name(), "edge curve holding neither entry");
  ZYLPCurve* known = _pcurve[first];
  ZYLPCurve* other = _pcurve[1 - first];
  const double a1 = ParamOf(own->start, known), b1 = ParamOf(own->end, known);
  // The range on the other p-curve is not known yet, so each end point is located on it in space;
  // an end that does not lie on it means there is no result.
  double ab2[2];
  for (int i = 0; i < 2; ++i) {
    std::vector<double> ts;
    const ZYLMathPoint p = (i == 0 ? own->start : own->end)->GetMathPoint();
    if (!CurveInclusion(other, p, other->GetLimits(), Resolution(), ts))
      ZYLGeoOpNotSupported(Name(), KindName(other));
    if (ts.empty()) return;
    ab2[i] = ts.front();
  }
  // Matching ends are not enough: a half circle of radius 1 and its diameter share both, yet their
  // middles are 1 apart.
  if (other->Eval(ZYLCrvParam(0.5 * (ab2[0] + ab2[1]))).DistanceTo(known->Eval(ZYLCrvParam(0.5 * (a1 + b1)))) >
      Resolution())
    return;
  _result = f.CreateMergedCurve(known, ZYLCrvParam(a1), ZYLCrvParam(b1), other, ZYLCrvParam(ab2[0]),
                                ZYLCrvParam(ab2[1]), Resolution());
  _isNew = 1;
  _orientation = own->curve->GetOrientation(known);
  _poec[0] = f.CreatePointOnEdgeCurve(_result, ZYLCrvParam(a1));
  _poec[1] = f.CreatePointOnEdgeCurve(_result, ZYLCrvParam(b1));
}

void ZYLEdgeCrvSimplify::GetResult(ZYLEdgeCurve*& curve, int& orientation, int& isNew) const {
  RequireRun();
  curve = _result, orientation = _orientation, isNew = _isNew;
}

void ZYLEdgeCrvSimplify::GetPoecs(ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) const {
  RequireRun();
  start = _poec[0], end = _poec[1];
}

// --- ZYLSimplifEdgeCrvOnSupport

ZYLSimplifEdgeCrvOnSupport::ZYLSimplifEdgeCrvOnSupport(ZYLGeoFactory* factory, int count, ZYLEdgeCurve* const* curves,
                                                       ZYLPCurve* const* pcurves, ZYLPointOnEdgeCurve* const* starts,
                                                       ZYLPointOnEdgeCurve* const* ends, ZYLSurface* surface,
                                                       int skill)
    : ZYLGeoOperator(factory, skill, "ZYLSimplifEdgeCrvOnSupport"), _surface(surface) {
  if (count < 1 || !curves || !pcurves || !starts || !ends || !surface) ZYLGeoOpBadInput(Name(), "empty chain");
  for (int i = 0; i < count; ++i) {
    if (!curves[i] || !pcurves[i] || !starts[i] || !ends[i]) ZYLGeoOpBadInput(Name(), "null entry");
    if (pcurves[i]->GetSurface() != surface) ZYLGeoOpBadInput(Name(), "p-curve of another surface");
    if (starts[i]->GetEdgeCurve() != curves[i] || ends[i]->GetEdgeCurve() != curves[i])
      ZYLGeoOpBadInput(Name(), "points of another edge curve");
    _curves.push_back(curves[i]), _pcurves.push_back(pcurves[i]), _starts.push_back(starts[i]),
        _ends.push_back(ends[i]);
  }
  RunIfSkill0();
}

void ZYLSimplifEdgeCrvOnSupport::Compute() {
  _out.clear();
  const int n = static_cast<int>(_curves.size());
  _index.assign(n, -1);
  // Each edge as a piece of a 2D line or circle run from a to b.
  struct Piece {
    bool analytic;
    Curve2D c;
    double a, b;
  };
  std::vector<Piece> pieces(n);
  for (int i = 0; i < n; ++i) {
    Piece& p = pieces[i];
    p.a = ParamOf(_starts[i], _pcurves[i]), p.b = ParamOf(_ends[i], _pcurves[i]);
    // Only p-lines and p-circles give a 2D form; for the rest c is not usable, which is why runsOn
    // tests analytic before anything else.
    p.analytic = FromPCurve(_pcurves[i], _pcurves[i]->GetLimits(), p.c);
  }
  const ZYLSurParam probe = [&] {
    ZYLSurParam uv;
    _pcurves[0]->EvalParam(ZYLCrvParam(pieces[0].a), uv);
    return uv;
  }();
  // The comparisons below are made in surface parameters, so the 3D resolution is converted once,
  // at the chain's first start point, and used for all pieces.
  const double tol = _surface->ComputeParamTolerance(probe, Resolution());
  // Whether piece j runs on from piece i along one line or circle.
  auto runsOn = [&](int i, int j) {
    const Piece &p = pieces[i], &q = pieces[j];
    if (!p.analytic || !q.analytic || p.c.kind != q.c.kind) return false;
    // The pieces must meet in the parameter plane, not just in space: ends at u = 0 and u = 2 pi
    // of a closed surface do not run on.
    if (p.c.Eval(p.b).DistanceTo(q.c.Eval(q.a)) > tol) return false;
    if (p.c.kind == Curve2D::Line) {
      const ZYLMathVector2D u = p.c.d * (p.b > p.a ? 1.0 : -1.0), v = q.c.d * (q.b > q.a ? 1.0 : -1.0);
      const ZYLMathPoint2D far = q.c.Eval(q.b);
      // Distance of q's far end from p's line: with p from (0, 0) to (1, 0) and q ending at (2,
      // 0.5), drift is 0.5. The sign of u * v then rejects a piece that doubles back.
      const double drift = std::fabs((u / u.Norm()) ^ (far - p.c.Eval(p.a)));
      return (u * v) > 0 && drift <= tol;
    }
    const double sp = (p.b > p.a ? 1.0 : -1.0), sq = (q.b > q.a ? 1.0 : -1.0);
    return p.c.c.DistanceTo(q.c.c) <= tol && std::fabs(p.c.r - q.c.r) <= tol && sp == sq;
  };
  // Groups of consecutive pieces.
  std::vector<std::pair<int, int>> groups;  // first, count
  for (int i = 0; i < n; ++i) {
    if (!groups.empty() && runsOn(i - 1, i))
      ++groups.back().second;
    else
      groups.emplace_back(i, 1);
  }
  const bool closed = _starts[0]->GetMathPoint().DistanceTo(_ends[n - 1]->GetMathPoint()) <= Resolution();
  if (_closure && closed && groups.size() > 1 && runsOn(n - 1, 0)) {
    // The last group joins the first: it starts the chain's first group.
    std::pair<int, int> last = groups.back();
    // Indices wrap from here on: with five pieces grouped as (0, 2), (2, 2), (4, 1), the last
    // joins the first as (4, 3), which covers pieces 4, 0 and 1.
    groups.pop_back();
    groups.front().first = last.first;
    groups.front().second += last.second;
  }
  ZYLGeoFactory& f = *GetFactory();
  for (const auto& [first, size] : groups) {
    const int k = static_cast<int>(_out.size());
    for (int m = 0; m < size; ++m) _index[(first + m) % n] = k;
    if (size == 1) {
      _out.push_back({_curves[first], _pcurves[first], _starts[first], _ends[first]});
      continue;
    }
    const int lastIndex = (first + size - 1) % n;
    const Piece& p0 = pieces[first];
    const Piece& pl = pieces[lastIndex];
    const ZYLMathPoint2D s = p0.c.Eval(p0.a), e = pl.c.Eval(pl.b);
    ZYLPCurve* joined;
    double a, b;
    if (p0.c.kind == Curve2D::Line) {
      joined = f.CreatePLine(_surface, ZYLSurParam(s.GetX(), s.GetY()), ZYLSurParam(e.GetX(), e.GetY()));
      a = joined->GetLimits().GetLow(), b = joined->GetLimits().GetHigh();
    } else {
      // Angles from the first piece's start, running its way.
      const double dir = p0.b > p0.a ? 1.0 : -1.0;
      // Angles are added up rather than read from the last piece, whose parameters may restart:
      // pieces from 3 pi / 2 to 2 pi and from 0 to pi / 2 give a sweep of pi, so b is 5 pi / 2.
      double sweep = 0;
      for (int m = 0; m < size; ++m) {
        const Piece& q = pieces[(first + m) % n];
        sweep += std::fabs(q.b - q.a);
      }
      a = p0.a, b = p0.a + dir * sweep;
      // The margin lets a full turn through when rounding puts the sum just above 2 pi.
      if (sweep > ZYL2PI + 1e-9) ZYLGeoOpNotSupported(Name(), "circle of more than one turn");
      joined = f.CreatePCircle(_surface, ZYLSurParam(p0.c.c.GetX(), p0.c.c.GetY()), p0.c.r,
                               ZYLCrvLimits(std::min(a, b), std::max(a, b)));
    }
    ZYLEdgeCurve* curve = f.CreateSimCurve(joined);
    // The start is at a and the end at b even when b is below a, so the points keep the chain's
    // direction although the limits are in rising order.
    _out.push_back({curve, joined, f.CreatePointOnEdgeCurve(curve, ZYLCrvParam(a)),
                    f.CreatePointOnEdgeCurve(curve, ZYLCrvParam(b))});
  }
}

int ZYLSimplifEdgeCrvOnSupport::GetNumberOfCurves() const {
  RequireRun();
  return static_cast<int>(_out.size());
}

void ZYLSimplifEdgeCrvOnSupport::GetCurve(int k, ZYLEdgeCurve*& curve, ZYLPCurve*& pcurve,
                                          ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) const {
  RequireRun();
  if (k < 0 || k >= static_cast<int>(_out.size())) ZYLGeoOpBadInput(Name(), "index out of range");
  const Output& o = _out[k];
  curve = o.curve, pcurve = o.pcurve, start = o.start, end = o.end;
}

int ZYLSimplifEdgeCrvOnSupport::GetSimplifiedIndex(int input) const {
  RequireRun();
  if (input < 0 || input >= static_cast<int>(_index.size())) ZYLGeoOpBadInput(Name(), "index out of range");
  return _index[input];
}
