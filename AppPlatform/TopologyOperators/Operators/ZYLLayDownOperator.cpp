#include "ZYLLayDownOperator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLEllipse.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsForms.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"
#include "ZYLTopFaceLoops.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPCurveProjection.h"
#include "ZYLTopProfile.h"
#include "ZYLTopResultScope.h"
#include "ZYLWireOperator.h"

namespace {

constexpr const char* LayDownName = "ZYLLayDownOperator";
// Points of a piece whose feet must lie in the face it lands on.
constexpr int FootChecks = 5;
// Points where a free curve's shadow is checked for a stop (seen
// edge-on), the share of its fastest speed below which it stops, and the
// cosine below which its way turns back between two of them.
constexpr int FreeShadowChecks = 64;
constexpr double FreeShadowStall = 1e-6;
constexpr double FreeShadowTurn = -0.5;

using Corner = ZYLTopProfile::Corner;

ZYLPlane* PlaneOfFace(ZYLCell* face) {
  auto* cx = dynamic_cast<ZYLCXFace*>(face->GetImpl());
  return cx ? dynamic_cast<ZYLPlane*>(cx->GetSurface(nullptr)) : nullptr;
}

ZYLMathVector UnitNormal(ZYLPlane* plane) {
  const ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
  return n / n.Norm();
}

// The plane every face of the support lies on (its corners within the
// resolution), else null.
ZYLPlane* CommonPlane(const std::vector<std::pair<ZYLCell*, short>>& faces, double resolution) {
  ZYLPlane* plane = nullptr;
  for (const auto& [face, side] : faces) {
    ZYLPlane* own = PlaneOfFace(face);
    if (!own) return nullptr;
    if (!plane) plane = own;
  }
  if (!plane) return nullptr;
  const ZYLMathVector n = UnitNormal(plane);
  const ZYLMathPoint o = plane->EvalPoint(ZYLSurParam(0, 0));
  for (const auto& [face, side] : faces) {
    if ((UnitNormal(PlaneOfFace(face)) ^ n).Norm() > resolution) return nullptr;
    for (const auto& loop : ZYLTopProfile::FaceLoopPoints(face))
      for (const ZYLMathPoint& p : loop)
        if (std::fabs((p - o) * n) > resolution) return nullptr;
  }
  return plane;
}

// The piece from corner `from` to the point `to` projected orthogonally
// onto the plane, exactly: a segment, an arc of a circle when the arc is
// parallel to the plane, else an arc of the ellipse the circle's shadow is
// (its major axis the circle's diameter parallel to the plane, its minor
// one shortened by the cosine between the two planes).
ZYLCurve* OntoPlane(ZYLGeoFactory* factory, ZYLPlane* plane, const Corner& from, const ZYLMathPoint& to,
                    double resolution) {
  const ZYLMathVector n = UnitNormal(plane);
  const ZYLMathPoint o = plane->EvalPoint(ZYLSurParam(0, 0));
  const auto onto = [&](const ZYLMathPoint& p) { return p - n * ((p - o) * n); };
  const ZYLMathPoint a = onto(from.point), b = onto(to);
  if (!from.arc.is) return factory->CreateLine(a, b);
  const ZYLTopProfile::Arc& arc = from.arc;
  if (arc.free) {
    // An affine map keeps a NURBS curve's form: its poles projected, its
    // knots and weights kept.
    ZYLNurbsCurveForm shadow = *arc.free;
    for (ZYLMathPoint& pole : shadow.poles) pole = onto(pole);
    // A curve seen edge-on folds back where its shadow stops: its speed
    // vanishes there, the shadow's way turning over between samples.
    double fastest = 0, slowest = -1;
    bool turnsBack = false;
    ZYLMathVector previous;
    for (int i = 0; i <= FreeShadowChecks; ++i) {
      ZYLMathVector d;
      ZYLNurbsKernel::Eval(shadow, shadow.First() + (shadow.Last() - shadow.First()) * i / FreeShadowChecks, &d);
      fastest = std::max(fastest, d.Norm());
      slowest = slowest < 0 ? d.Norm() : std::min(slowest, d.Norm());
      if (i > 0 && d * previous < FreeShadowTurn * d.Norm() * previous.Norm()) turnsBack = true;
      previous = d;
    }
    if (turnsBack || !(slowest > FreeShadowStall * fastest))
      ZYLTopOpBadInput(LayDownName, "a curve seen edge-on from the support");
    return factory->CreateNurbsCurve(shadow.knots, shadow.poles, shadow.weights,
                                     ZYLCrvLimits(shadow.First(), shadow.Last()));
  }
  const ZYLMathPoint centre = onto(arc.centre);
  const ZYLMathVector start = (from.point - arc.centre) / (from.point - arc.centre).Norm();
  const ZYLMathVector across = arc.axis ^ n;
  if (across.Norm() <= resolution / std::max(1.0, arc.radius)) {
    const ZYLMathVector x = (a - centre) / (a - centre).Norm();
    return factory->CreateCircle(centre, x, arc.axis ^ x, arc.radius, ZYLCrvLimits(0, arc.sweep));
  }
  const double cosine = std::fabs(arc.axis * n);
  if (cosine * arc.radius <= resolution) ZYLTopOpBadInput(LayDownName, "an arc seen edge-on from the support");
  // The circle's frame (d, e): d along both planes, e = axis ^ d; its
  // shadow c + r cos t d + r cos(angle) sin t e', e' the unit shadow of e.
  const ZYLMathVector d = across / across.Norm();
  const ZYLMathVector e = arc.axis ^ d;
  ZYLMathVector shadow = e - n * (e * n);
  shadow = shadow / shadow.Norm();
  const double t0 = std::atan2(start * e, start * d);
  return factory->CreateEllipse(centre, d, shadow, arc.radius, arc.radius * cosine, ZYLCrvLimits(t0, t0 + arc.sweep));
}

// The piece in space over [oStart, oEnd]: [0, its length or sweep], a
// free curve's range.
ZYLCurve* PieceCurve(ZYLGeoFactory* factory, const Corner& from, const ZYLMathPoint& to, double& oStart,
                     double& oEnd) {
  oStart = 0;
  if (!from.arc.is) {
    oEnd = (to - from.point).Norm();
    return factory->CreateLine(from.point, to);
  }
  if (const ZYLNurbsCurveForm* form = from.arc.free.get()) {
    oStart = form->First(), oEnd = form->Last();
    return factory->CreateNurbsCurve(form->knots, form->poles, form->weights, ZYLCrvLimits(oStart, oEnd));
  }
  const ZYLMathVector x = (from.point - from.arc.centre) / (from.point - from.arc.centre).Norm();
  oEnd = from.arc.sweep;
  return factory->CreateCircle(from.arc.centre, x, from.arc.axis ^ x, from.arc.radius, ZYLCrvLimits(0, from.arc.sweep));
}

}  // namespace

ZYLLayDownOperator::ZYLLayDownOperator(ZYLGeoFactory* iFactory, ZYLBody* iWire, ZYLBody* iSupport,
                                       ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _wire(iWire), _support(iSupport) {
  if (!iFactory) ZYLTopOpBadInput(LayDownName, "no factory");
  for (ZYLBody* body : {iWire, iSupport})
    if (!body || !dynamic_cast<ZYLCXBody*>(body->GetImpl())) ZYLTopOpBadInput(LayDownName, "no body");
}

int ZYLLayDownOperator::Run() {
  SetResult(nullptr);
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    const double resolution = factory->GetResolution();
    const std::vector<std::pair<ZYLCell*, short>> faces = ZYLTopProfile::FacesOf(_support, LayDownName);
    if (faces.empty()) ZYLTopOpBadInput(LayDownName, "a support without face");
    // The wire's corners, open or closed.
    ZYLTopProfile::Contour corners = ZYLTopProfile::ReadOpenWire(_wire, resolution, LayDownName, true);
    const bool closed = corners.empty();
    if (closed) {
      const ZYLTopProfile profile = ZYLTopProfile::Read(_wire, resolution, LayDownName, true);
      if (profile.regions.size() != 1 || !profile.regions.front().holes.empty())
        ZYLTopOpBadInput(LayDownName, "a wire body of more than one wire");
      corners = profile.regions.front().outer;
    }
    ZYLTopResultScope scope(factory);
    ZYLPlane* common = CommonPlane(faces, resolution);
    std::vector<ZYLTopFaceLoops> loops;
    if (!common)
      for (const auto& [face, side] : faces) loops.emplace_back(factory, dynamic_cast<ZYLCXFace*>(face->GetImpl()), LayDownName);
    std::vector<ZYLCurve*> curves;
    const size_t pieces = closed ? corners.size() : corners.size() - 1;
    for (size_t k = 0; k < pieces; ++k) {
      const Corner& from = corners[k];
      const ZYLMathPoint& to = corners[(k + 1) % corners.size()].point;
      if (common) {
        curves.push_back(OntoPlane(factory, common, from, to, resolution));
        continue;
      }
      // Onto the face of the support nearest to the piece among those
      // that take the whole piece's feet.
      double start = 0, end = 0;
      ZYLCurve* piece = PieceCurve(factory, from, to, start, end);
      size_t best = faces.size();
      ZYLTopPCurveImage image;
      for (size_t j = 0; j < faces.size(); ++j) {
        ZYLSurface* surface = loops[j].GetSurface();
        const ZYLTopPCurveImage candidate =
            ZYLTopFootPCurve(factory, piece, start, end, surface, ZYLTopWidenedLimits(surface->GetLimits()), LayDownName);
        if (!candidate.curve || (best < faces.size() && candidate.distance >= image.distance)) continue;
        bool inside = true;
        for (int i = 0; i < FootChecks && inside; ++i) {
          ZYLSurParam uv;
          candidate.curve->EvalParam(
              ZYLCrvParam(candidate.start + (candidate.end - candidate.start) * i / (FootChecks - 1)), uv);
          inside = loops[j].Holds(uv, surface->ComputeParamTolerance(uv, resolution));
        }
        if (inside) best = j, image = candidate;
      }
      if (best == faces.size()) ZYLTopOpBadInput(LayDownName, "a wire piece that lands on no one face of the support");
      ZYLPlane* plane = PlaneOfFace(faces[best].first);
      curves.push_back(plane ? OntoPlane(factory, plane, from, to, resolution) : image.curve);
    }
    ZYLWireOperator wire(factory, curves, GetJournal());
    wire.SetForceClosure(closed ? 1 : 0);
    wire.Run();
    scope.DropUnreached(wire.GetResult());
    scope.Keep(wire.GetResult());
    SetResult(wire.GetResult());
  });
  return 0;
}
