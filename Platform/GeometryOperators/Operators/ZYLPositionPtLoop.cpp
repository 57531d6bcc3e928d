#include "ZYLPositionPtLoop.h"

#include <algorithm>
#include <cmath>

#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"

ZYLCGAMEM_DEFINE_POOL(ZYLPositionPtLoop, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kPositionPtLoopName = "ZYLPositionPtLoop";
constexpr double kMaxArcPiece = ZYLPIBY2;
// Another kind of p-curve: samples per knot span (or over the whole curve
// when it has no knots), the tangent's largest turn between samples and
// the halvings that may refine them, the span's bulge beyond its chord
// (a part of its chord's length: a span turning less than 0.5 rad stays
// within 0.27 of it), and the steps of the root finders.
constexpr int kSamplesPerKnotSpan = 4;
constexpr int kSamplesOfACurve = 32;
constexpr double kMaxSpanTurn = 0.25;
constexpr int kMaxSpanHalvings = 12;
constexpr double kSpanBulge = 0.3;
constexpr int kMaxRootSteps = 200;
constexpr int kMaxNewtonSteps = 20;

bool PositionPtLoopFinite(const ZYLSurParam& p) { return std::isfinite(p.GetParamU()) && std::isfinite(p.GetParamV()); }

// Winding contribution of the edge a -> b around p (crossings of the
// horizontal half-line to the right of p), p lying on the side of the
// edge's line that side's sign gives.
int EdgeWinding(const ZYLMathPoint2D& a, const ZYLMathPoint2D& b, const ZYLMathPoint2D& p, double side) {
  if (a.GetY() <= p.GetY()) {
    if (b.GetY() > p.GetY() && side > 0) return 1;
  } else if (b.GetY() <= p.GetY() && side < 0) {
    return -1;
  }
  return 0;
}
int EdgeWinding(const ZYLMathPoint2D& a, const ZYLMathPoint2D& b, const ZYLMathPoint2D& p) {
  return EdgeWinding(a, b, p, (b - a) ^ (p - a));
}

// The angle between two tangents; 0 where either vanishes (it then turns
// nothing that sampling could see).
double TangentTurn(const ZYLPCrvDerivs& x, const ZYLPCrvDerivs& y) {
  const ZYLMathVector2D a(x.du, x.dv), b(y.du, y.dv);
  if (a.SquareNorm() == 0 || b.SquareNorm() == 0) return 0;
  return std::fabs(std::atan2(a ^ b, a * b));
}

struct PositionPtLoopSample {
  double t;
  ZYLPCrvDerivs d;
};
}  // namespace

ZYLPositionPtLoop::ZYLPositionPtLoop(ZYLGeoFactory* factory, const ZYLSurParam& point, int count,
                                     ZYLPCurve* const* curves, const ZYLCrvParam* starts, const ZYLCrvParam* ends,
                                     double tolerance, int skill)
    : ZYLGeoOperator(factory, skill, kPositionPtLoopName), _tolerance(tolerance) {
  if (count < 1 || !curves || !starts || !ends) ZYLGeoOpBadInput(kPositionPtLoopName, "empty loop");
  if (!(tolerance > 0.0) || !std::isfinite(tolerance)) ZYLGeoOpBadInput(kPositionPtLoopName, "tolerance");
  if (!PositionPtLoopFinite(point)) ZYLGeoOpBadInput(kPositionPtLoopName, "point");
  _point = ZYLMathPoint2D(point.GetParamU(), point.GetParamV());
  _pieces.reserve(count);
  for (int i = 0; i < count; ++i) {
    const ZYLPCurve* c = curves[i];
    if (!c || c->GetSurface() != curves[0]->GetSurface()) ZYLGeoOpBadInput(kPositionPtLoopName, "curve");
    const double s = starts[i].GetParam(), e = ends[i].GetParam();
    if (!std::isfinite(s) || !std::isfinite(e)) ZYLGeoOpBadInput(kPositionPtLoopName, "parameters");
    Piece piece;
    piece.ulo = piece.vlo = ZYLMathInfinite, piece.uhi = piece.vhi = -ZYLMathInfinite;
    if (!FromPCurve(c, ZYLCrvLimits(std::min(s, e), std::max(s, e)), piece.curve)) {
      AddSpans(c, s, e, piece);
      _pieces.push_back(piece);
      if (piece.ulo <= piece.uhi) {
        _ownBox.AddInside(ZYLSurParam(piece.ulo, piece.vlo));
        _ownBox.AddInside(ZYLSurParam(piece.uhi, piece.vhi));
      }
      continue;
    }
    _pieces.push_back(piece);
    // Chords from the start towards the end; the end is the next start.
    const int n = piece.curve.kind == Curve2D::Line
                      ? 1
                      : std::max(1, static_cast<int>(std::ceil(std::fabs(e - s) / kMaxArcPiece)));
    for (int k = 0; k < n; ++k) {
      const double t0 = s + (e - s) * k / n, t1 = s + (e - s) * (k + 1) / n;
      const ZYLMathPoint2D a = piece.curve.Eval(t0);
      _polygon.push_back(a);
      _edgeSpan.push_back(-1);
      Piece& own = _pieces.back();
      auto grow = [&](const ZYLMathPoint2D& q) {
        own.ulo = std::min(own.ulo, q.GetX() - tolerance), own.uhi = std::max(own.uhi, q.GetX() + tolerance);
        own.vlo = std::min(own.vlo, q.GetY() - tolerance), own.vhi = std::max(own.vhi, q.GetY() + tolerance);
      };
      grow(a), grow(piece.curve.Eval(t1));
      if (piece.curve.kind == Curve2D::Circle) {
        // The chord's box grown by the sagitta holds the arc piece.
        const double sag = piece.curve.r * (1 - std::cos(0.5 * std::fabs(t1 - t0)));
        own.ulo -= sag, own.uhi += sag, own.vlo -= sag, own.vhi += sag;
      }
      // The loop's box holds every piece's box, arcs' bulges included.
      _ownBox.AddInside(ZYLSurParam(own.ulo, own.vlo));
      _ownBox.AddInside(ZYLSurParam(own.uhi, own.vhi));
      if (piece.curve.kind == Curve2D::Circle) {
        const Curve2D& arc = piece.curve;
        _bulges.push_back({arc.c, arc.r * arc.r, a, arc.Eval(t1), (e > s) == (arc.sense > 0) ? 1 : -1});
      }
    }
    // The end too: where the next curve starts elsewhere in the parameter
    // plane (a loop closed at a pole of a sphere, whose point is one in
    // space), the straight step between them closes the polygon; where it
    // starts there, the step has no length and winds nothing.
    _polygon.push_back(piece.curve.Eval(e));
    _edgeSpan.push_back(-1);
  }
  RunIfSkill0();
}

void ZYLPositionPtLoop::AddSpans(const ZYLPCurve* curve, double s, double e, Piece& piece) {
  piece.general = true;
  const double lo = std::min(s, e), hi = std::max(s, e);
  // The first samples: the knots within the limits, each knot span cut in
  // equal parts.
  std::vector<double> breaks{lo};
  int parts = kSamplesOfACurve;
  if (const auto* nurbs = dynamic_cast<const ZYLPNurbs*>(curve)) {
    for (double k : nurbs->GetKnotVector().GetKnots())
      if (k > lo && k < hi) breaks.push_back(k);
    parts = kSamplesPerKnotSpan;
  }
  breaks.push_back(hi);
  using Sample = PositionPtLoopSample;
  auto eval = [curve](double t) {
    Sample x{t, {}};
    curve->EvalParamAt(t, x.d);
    return x;
  };
  std::vector<Sample> samples;
  // Halves [x, y] while the tangent turns too much between its ends or
  // either end and its middle.
  auto refine = [&](auto& self, const Sample& x, const Sample& y, int depth) -> void {
    const Sample m = eval(0.5 * (x.t + y.t));
    if (depth >= kMaxSpanHalvings || !(m.t > x.t && m.t < y.t) ||
        (TangentTurn(x.d, y.d) <= kMaxSpanTurn && TangentTurn(x.d, m.d) <= kMaxSpanTurn &&
         TangentTurn(m.d, y.d) <= kMaxSpanTurn))
      return;
    self(self, x, m, depth + 1);
    samples.push_back(m);
    self(self, m, y, depth + 1);
  };
  Sample last = eval(lo);
  samples.push_back(last);
  for (size_t k = 0; k + 1 < breaks.size(); ++k) {
    for (int j = 1; j <= parts; ++j) {
      const double t = j == parts ? breaks[k + 1] : breaks[k] + (breaks[k + 1] - breaks[k]) * j / parts;
      if (!(t > last.t)) continue;
      const Sample next = eval(t);
      refine(refine, last, next, 0);
      samples.push_back(next);
      last = next;
    }
  }
  // Cut where v turns back: a root of dv between two samples of opposite
  // signs, by bisection to the last bit.
  std::vector<Sample> cut;
  cut.reserve(samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    if (k > 0 && samples[k - 1].d.dv * samples[k].d.dv < 0) {
      double a = samples[k - 1].t, b = samples[k].t;
      const bool rising = samples[k - 1].d.dv > 0;
      for (int step = 0; step < kMaxRootSteps; ++step) {
        const double m = 0.5 * (a + b);
        if (!(m > a && m < b)) break;
        ZYLPCrvDerivs d;
        curve->EvalParamAt(m, d);
        if ((d.dv > 0) == rising) a = m;
        else b = m;
      }
      const Sample turn = eval(0.5 * (a + b));
      if (turn.t > samples[k - 1].t && turn.t < samples[k].t) cut.push_back(turn);
    }
    cut.push_back(samples[k]);
  }
  if (s > e) std::reverse(cut.begin(), cut.end());
  piece.firstSpan = static_cast<int>(_spans.size());
  for (size_t k = 0; k + 1 < cut.size(); ++k) {
    Span span{curve, cut[k].t, cut[k + 1].t, ZYLMathPoint2D(cut[k].d.u, cut[k].d.v),
              ZYLMathPoint2D(cut[k + 1].d.u, cut[k + 1].d.v), 0, 0, 0, 0};
    const double grow = _tolerance + kSpanBulge * span.a.DistanceTo(span.b);
    span.ulo = std::min(span.a.GetX(), span.b.GetX()) - grow, span.uhi = std::max(span.a.GetX(), span.b.GetX()) + grow;
    span.vlo = std::min(span.a.GetY(), span.b.GetY()) - grow, span.vhi = std::max(span.a.GetY(), span.b.GetY()) + grow;
    piece.ulo = std::min(piece.ulo, span.ulo), piece.uhi = std::max(piece.uhi, span.uhi);
    piece.vlo = std::min(piece.vlo, span.vlo), piece.vhi = std::max(piece.vhi, span.vhi);
    _polygon.push_back(span.a);
    _edgeSpan.push_back(static_cast<int>(_spans.size()));
    _spans.push_back(span);
  }
  piece.endSpan = static_cast<int>(_spans.size());
  const Sample& end = cut.back();
  if (piece.ulo > piece.uhi) {  // a curve of no length: its point
    piece.ulo = end.d.u - _tolerance, piece.uhi = end.d.u + _tolerance;
    piece.vlo = end.d.v - _tolerance, piece.vhi = end.d.v + _tolerance;
  }
  _polygon.push_back(ZYLMathPoint2D(end.d.u, end.d.v));
  _edgeSpan.push_back(-1);
}

int ZYLPositionPtLoop::SpanWinding(const Span& span) const {
  const double pu = _point.GetX(), pv = _point.GetY();
  int dir;
  if (span.a.GetY() <= pv && pv < span.b.GetY()) dir = 1;
  else if (span.b.GetY() <= pv && pv < span.a.GetY()) dir = -1;
  else return 0;
  if (pu >= span.uhi) return 0;
  if (pu < span.ulo) return dir;
  // Where the span meets the half-line's v: regula falsi (Illinois) kept
  // in its bracket, every fourth step a bisection.
  double t0 = span.t0, t1 = span.t1, f0 = span.a.GetY() - pv, f1 = span.b.GetY() - pv;
  double u = f0 == 0 ? span.a.GetX() : span.b.GetX();
  int kept = 0;
  for (int step = 0; f0 != 0 && f1 != 0 && step < kMaxRootSteps; ++step) {
    double t = step % 4 == 3 ? 0.5 * (t0 + t1) : t0 - f0 * (t1 - t0) / (f1 - f0);
    if (!(t > std::min(t0, t1) && t < std::max(t0, t1))) t = 0.5 * (t0 + t1);
    if (!(t > std::min(t0, t1) && t < std::max(t0, t1))) break;
    ZYLPCrvDerivs d;
    span.curve->EvalParamAt(t, d);
    u = d.u;
    const double f = d.v - pv;
    if (f == 0) break;
    if ((f < 0) == (f0 < 0)) {
      t0 = t, f0 = f;
      if (kept == 1) f1 *= 0.5;
      kept = 1;
    } else {
      t1 = t, f1 = f;
      if (kept == -1) f0 *= 0.5;
      kept = -1;
    }
  }
  return u > pu ? dir : 0;
}

double ZYLPositionPtLoop::SpanNearest(const Span& span, double& t) const {
  // Newton on (c(t) - p) . c'(t) = 0 from the chord's nearest point, kept
  // within the span; the ends compete.
  const double tlo = std::min(span.t0, span.t1), thi = std::max(span.t0, span.t1);
  const ZYLMathVector2D chord = span.b - span.a;
  const double len2 = chord.SquareNorm();
  const double along = len2 > 0 ? std::clamp(((_point - span.a) * chord) / len2, 0.0, 1.0) : 0.0;
  double x = span.t0 + (span.t1 - span.t0) * along;
  ZYLPCrvDerivs d;
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    span.curve->EvalParamAt(x, d);
    const double ru = d.u - _point.GetX(), rv = d.v - _point.GetY();
    const double f = ru * d.du + rv * d.dv, df = d.du * d.du + d.dv * d.dv + ru * d.d2u + rv * d.d2v;
    if (!(df > 0)) break;
    const double next = std::clamp(x - f / df, tlo, thi);
    if (next == x) break;
    x = next;
  }
  span.curve->EvalParamAt(x, d);
  double best = _point.DistanceTo(ZYLMathPoint2D(d.u, d.v));
  t = x;
  const double da = _point.DistanceTo(span.a), db = _point.DistanceTo(span.b);
  if (da < best) best = da, t = span.t0;
  if (db < best) best = db, t = span.t1;
  return best;
}

void ZYLPositionPtLoop::SetSurParam(const ZYLSurParam& point) {
  if (!PositionPtLoopFinite(point)) ZYLGeoOpBadInput(kPositionPtLoopName, "point");
  _point = ZYLMathPoint2D(point.GetParamU(), point.GetParamV());
  Invalidate();
}

void ZYLPositionPtLoop::SetBoxUV(const ZYLSurLimits& box) {
  _box = box;
  _hasBox = !box.IsEmpty();
  Invalidate();
}

void ZYLPositionPtLoop::Compute() {
  _frontierIndex = -1;
  const ZYLSurParam p(_point.GetX(), _point.GetY());
  if ((_hasBox && !_box.IsInside(p, _tolerance)) || !_ownBox.IsInside(p, _tolerance)) {
    _position = -1;
    return;
  }
  const double pu = _point.GetX(), pv = _point.GetY();
  for (size_t i = 0; i < _pieces.size(); ++i) {
    const Piece& piece = _pieces[i];
    if (pu < piece.ulo || pu > piece.uhi || pv < piece.vlo || pv > piece.vhi) continue;
    if (piece.general) {
      for (int k = piece.firstSpan; k < piece.endSpan; ++k) {
        const Span& span = _spans[static_cast<size_t>(k)];
        if (pu < span.ulo || pu > span.uhi || pv < span.vlo || pv > span.vhi) continue;
        double t;
        if (SpanNearest(span, t) <= _tolerance) {
          _position = 0;
          _frontierIndex = static_cast<int>(i);
          _frontierParam = t;
          return;
        }
      }
      continue;
    }
    if (piece.curve.kind == Curve2D::Circle &&
        std::fabs(_point.DistanceTo(piece.curve.c) - piece.curve.r) > _tolerance)
      continue;
    double t;
    if (Nearest2D(piece.curve, _point, t) <= _tolerance) {
      _position = 0;
      _frontierIndex = static_cast<int>(i);
      _frontierParam = t;
      return;
    }
  }
  int winding = 0;
  const size_t n = _polygon.size();
  for (size_t i = 0; i < n; ++i)
    winding += _edgeSpan[i] >= 0 ? SpanWinding(_spans[static_cast<size_t>(_edgeSpan[i])])
                                 : EdgeWinding(_polygon[i], _polygon[(i + 1) % n], _point);
  for (const Bulge& b : _bulges) {
    if (_point.SquareDistanceTo(b.center) >= b.radius2) continue;
    // Beyond the chord, away from the center.
    const double sp = (b.b - b.a) ^ (_point - b.a), sc = (b.b - b.a) ^ (b.center - b.a);
    if (sp == 0) {
      // On the chord itself, which neither the polygon's edge nor the
      // bulge counted: it winds as a point just off it on the center's
      // side, where the bulge holds nothing.
      winding += EdgeWinding(b.a, b.b, _point, sc);
    } else if ((sp > 0) != (sc > 0)) {
      winding += b.sign;
    }
  }
  _position = winding != 0 ? 1 : -1;
}

int ZYLPositionPtLoop::GetPosition() const {
  RequireRun();
  return _position;
}

void ZYLPositionPtLoop::GetPositionOnFrontier(int& index, ZYLCrvParam& param) const {
  RequireRun();
  if (_frontierIndex < 0) ZYLGeoOpRaiseIn(ZYLGeoOpInError::NoCurrentResult, kPositionPtLoopName, "frontier", __FILE__, __LINE__);
  index = _frontierIndex;
  param.SetParam(_frontierParam);
}
