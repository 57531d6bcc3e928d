#include "ZYLPositionPtLoop.h"

#include <algorithm>
#include <cmath>

#include "ZYLPCurve.h"

ZYLCGAMEM_DEFINE_POOL(ZYLPositionPtLoop, ZYLGeoOpPoolChunk)

using namespace ZYLGeoOpAnalytic;

namespace {
constexpr const char* kPositionPtLoopName = "ZYLPositionPtLoop";
constexpr double kMaxArcPiece = ZYLPIBY2;

bool PositionPtLoopFinite(const ZYLSurParam& p) { return std::isfinite(p.GetParamU()) && std::isfinite(p.GetParamV()); }

// Winding contribution of the edge a -> b around p (crossings of the
// horizontal half-line to the right of p).
int EdgeWinding(const ZYLMathPoint2D& a, const ZYLMathPoint2D& b, const ZYLMathPoint2D& p) {
  const double side = (b - a) ^ (p - a);
  if (a.GetY() <= p.GetY()) {
    if (b.GetY() > p.GetY() && side > 0) return 1;
  } else if (b.GetY() <= p.GetY() && side < 0) {
    return -1;
  }
  return 0;
}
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
    if (!FromPCurve(c, ZYLCrvLimits(std::min(s, e), std::max(s, e)), piece.curve)) {
      _supported = false;
      _unsupportedKind = KindName(c);
      continue;
    }
    piece.ulo = piece.vlo = ZYLMathInfinite, piece.uhi = piece.vhi = -ZYLMathInfinite;
    _pieces.push_back(piece);
    // Chords from the start towards the end; the end is the next start.
    const int n = piece.curve.kind == Curve2D::Line
                      ? 1
                      : std::max(1, static_cast<int>(std::ceil(std::fabs(e - s) / kMaxArcPiece)));
    for (int k = 0; k < n; ++k) {
      const double t0 = s + (e - s) * k / n, t1 = s + (e - s) * (k + 1) / n;
      const ZYLMathPoint2D a = piece.curve.Eval(t0);
      _polygon.push_back(a);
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
  }
  RunIfSkill0();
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
  if (!_supported) ZYLGeoOpNotSupported(kPositionPtLoopName, _unsupportedKind);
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
  for (size_t i = 0; i < n; ++i) winding += EdgeWinding(_polygon[i], _polygon[(i + 1) % n], _point);
  for (const Bulge& b : _bulges) {
    if (_point.SquareDistanceTo(b.center) >= b.radius2) continue;
    // Beyond the chord, away from the center.
    const double sp = (b.b - b.a) ^ (_point - b.a), sc = (b.b - b.a) ^ (b.center - b.a);
    if ((sp > 0) != (sc > 0) && sp != 0) winding += b.sign;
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
