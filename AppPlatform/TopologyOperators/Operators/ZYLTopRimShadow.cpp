#include "ZYLTopRimShadow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLPositionPtFaceOperator.h"
#include "ZYLTopArcChain.h"
#include "ZYLTopRayCrossing.h"
#include "ZYLTopResultScope.h"

namespace {

// Samples along each edge and along each silhouette's range.
constexpr int RimEdgeSamples = 64;
// Halvings finding where a face turns away along an edge.
constexpr int RimHalvings = 60;
// Test points lie this many resolutions beside a contour.
constexpr double RimBeside = 20;
// Samples along each rim piece, seen, where pieces are asked whether they
// cross; Newton steps refining a crossing.
constexpr int RimCrossSamples = 128;
constexpr int RimNewtonSteps = 12;
// A face whose unit outward normal is this near across the direction
// faces neither way there (a plane seen edge on lies on its edges' shadow);
// a torus whose unit axis is is not taken.
constexpr double RimEdgeOn = 1e-9;

ZYLMathVector RimUnit(const ZYLMathVector& v) { return v / v.Norm(); }

// A face as the rim reads it: its surface and its outward sense.
struct RimFace {
  ZYLCXFace* face = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLTorus* torus = nullptr;
  double sense = 1;
  double u0 = 0, v0 = 0;  // the face's parameters start there
  // A torus's frame.
  ZYLMathPoint origin;
  ZYLMathVector x, y, axis;
  double big = 0, small = 0;

  ZYLSurface* Surface() const { return plane ? static_cast<ZYLSurface*>(plane) : torus; }
  ZYLMathPoint CentreAt(double iU) const { return origin + (x * std::cos(iU) + y * std::sin(iU)) * big; }
  ZYLMathVector TangentAt(double iU) const { return y * std::cos(iU) - x * std::sin(iU); }
  // The parameters of a point of the surface, taken into the face's
  // period; false off the surface.
  bool Params(const ZYLMathPoint& iPoint, double iResolution, ZYLSurParam& oUV) const {
    if (plane) {
      oUV = plane->Project(iPoint);
      return (plane->EvalPoint(oUV) - iPoint).Norm() <= iResolution;
    }
    const ZYLMathVector r = iPoint - origin;
    const ZYLMathVector radial = r - axis * (r * axis);
    double u = std::atan2(radial * y, radial * x);
    const ZYLMathVector out = RimUnit(x * std::cos(u) + y * std::sin(u));
    const ZYLMathVector w = iPoint - CentreAt(u);
    double v = std::atan2(w * axis, w * out);
    const auto into = [](double iAt, double iStart) {
      const double slack = 1e-9;
      return iAt - std::floor((iAt - iStart + slack) / ZYL2PI) * ZYL2PI;
    };
    u = into(u, u0), v = into(v, v0);
    oUV = ZYLSurParam(u, v);
    return (torus->EvalPointAt(u, v) - iPoint).Norm() <= iResolution;
  }
  // Its outward normal along the direction at a point of it (unit).
  double Facing(const ZYLMathPoint& iPoint, const ZYLMathVector& iDirection, double iResolution) const {
    if (plane) return RimUnit(plane->GetFirstDirection() ^ plane->GetSecondDirection()) * iDirection * sense;
    ZYLSurParam uv;
    Params(iPoint, iResolution, uv);
    ZYLMathVector du, dv;
    torus->EvalFirstDeriv(uv, du, dv);
    return RimUnit(du ^ dv) * iDirection * sense;
  }
};

bool RimHolds(ZYLGeoFactory* iFactory, const RimFace& iFace, const ZYLMathPoint& iPoint, double iResolution) {
  ZYLSurParam uv;
  if (!iFace.Params(iPoint, iResolution, uv)) return false;
  std::unique_ptr<ZYLPositionPtFaceOperator> position(
      ZYLCreatePositionPtFaceOperator(iFactory, uv, dynamic_cast<ZYLFace*>(iFace.face->GetCellInterface())));
  position->Run();
  const short where = position->GetOneResult();
  return where == ZYLTopPositionInside || where == ZYLTopPositionOnBoundary;
}

// A piece of the rim: a curve over [from, to] and its ends.
struct RimPiece {
  std::function<ZYLMathPoint(double)> curve;
  double from = 0, to = 0;
  ZYLMathPoint start, end;
};

// Where a torus face turns away along one of its edges: its angle about
// the axis and its silhouette's side (+-1).
struct RimTurn {
  double u = 0;
  int branch = 1;
};

// The parameter in [iA, iB] where iSide changes, halved down.
double RimHalve(const std::function<bool(double)>& iSide, double iA, double iB) {
  const bool first = iSide(iA);
  for (int step = 0; step < RimHalvings; ++step) {
    const double m = (iA + iB) / 2;
    (iSide(m) == first ? iA : iB) = m;
  }
  return (iA + iB) / 2;
}

// Seen along the direction in the view's frame.
struct RimView {
  ZYLMathVector d, e1, e2;
  ZYLMathPoint origin;
  ZYLMathPoint Seen(const ZYLMathPoint& iPoint) const { return iPoint - d * ((iPoint - origin) * d); }
  double X(const ZYLMathPoint& p) const { return (p - origin) * e1; }
  double Y(const ZYLMathPoint& p) const { return (p - origin) * e2; }
};

// The winding number of a closed polyline about a point, seen along d.
int RimWinding(const RimView& iView, const std::vector<ZYLMathPoint>& iPolyline, const ZYLMathPoint& iPoint) {
  const double px = iView.X(iPoint), py = iView.Y(iPoint);
  int winding = 0;
  const size_t n = iPolyline.size();
  for (size_t i = 0; i < n; ++i) {
    const ZYLMathPoint &a = iPolyline[i], &b = iPolyline[(i + 1) % n];
    const double ax = iView.X(a) - px, ay = iView.Y(a) - py, bx = iView.X(b) - px, by = iView.Y(b) - py;
    const double cross = ax * by - ay * bx;
    if (ay <= 0 && by > 0 && cross > 0) ++winding;
    if (ay > 0 && by <= 0 && cross < 0) --winding;
  }
  return winding;
}

// Whether the segments ab and ce cross, seen along d.
bool RimSegmentsCross(const RimView& iView, const ZYLMathPoint& a, const ZYLMathPoint& b, const ZYLMathPoint& c,
                      const ZYLMathPoint& e) {
  const auto turn = [&](const ZYLMathPoint& p, const ZYLMathPoint& q, const ZYLMathPoint& r) {
    return ((q - p) ^ (r - p)) * iView.d;
  };
  return turn(a, b, c) * turn(a, b, e) < 0 && turn(c, e, a) * turn(c, e, b) < 0;
}

// Whether two closed polylines cross, seen along d (iSame: one polyline,
// its segments that follow each other not asked).
bool RimPolylinesCross(const RimView& iView, const std::vector<ZYLMathPoint>& iA, const std::vector<ZYLMathPoint>& iB,
                       bool iSame) {
  const size_t n = iA.size(), m = iB.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = iSame ? i + 2 : 0; j < m; ++j) {
      if (iSame && i == 0 && j == n - 1) continue;
      if (RimSegmentsCross(iView, iA[i], iA[(i + 1) % n], iB[j], iB[(j + 1) % m])) return true;
    }
  return false;
}

}  // namespace

bool ZYLTopRimShadow(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathVector& iDirection,
                     const ZYLMathPoint& iOrigin, double iResolution, double iTolerance, const char* iName,
                     ZYLTopProfile& oShadow) {
  // The operators' scratch goes with it.
  const ZYLTopResultScope scratch(iFactory);
  const ZYLMathVector& d = iDirection;
  RimView view;
  view.d = d, view.origin = iOrigin;
  view.e1 = RimUnit(std::fabs(d.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ d : ZYLMathVector(0, 1, 0) ^ d);
  view.e2 = d ^ view.e1;

  // The faces, and the faces along each edge.
  std::vector<RimFace> faces;
  std::map<ZYLCXEdge*, std::vector<size_t>> edgeFaces;
  for (const auto& [cell, side] : ZYLTopProfile::FacesOf(iBody, iName)) {
    RimFace one;
    short orientation = 1;
    one.face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
    ZYLSurface* surface = one.face ? one.face->GetSurface(&orientation) : nullptr;
    one.sense = orientation * side;
    one.plane = dynamic_cast<ZYLPlane*>(surface);
    one.torus = dynamic_cast<ZYLTorus*>(surface);
    if (!one.plane && !one.torus) return false;
    if (one.torus) {
      const ZYLSurLimits* box = one.face->Get2DBoundingBox();
      if (!box) return false;
      double u1 = 0, v1 = 0;
      box->GetExtremities(one.u0, u1, one.v0, v1);
      one.origin = one.torus->GetOrigin();
      one.axis = RimUnit(one.torus->GetAxis());
      one.x = RimUnit(one.torus->GetAxisX()), one.y = RimUnit(one.torus->GetAxisY());
      one.big = one.torus->GetMajorRadius(), one.small = one.torus->GetMinorRadius();
      if (std::fabs(one.axis * d) <= RimEdgeOn || !(one.small < one.big)) return false;
    }
    for (ZYLCXEdge* edge : ZYLTopProfile::FaceEdges(cell)) {
      std::vector<size_t>& along = edgeFaces[edge];
      if (std::find(along.begin(), along.end(), faces.size()) == along.end()) along.push_back(faces.size());
    }
    faces.push_back(one);
  }
  if (faces.empty() || edgeFaces.empty()) return false;

  std::vector<RimPiece> pieces;
  std::vector<std::vector<RimTurn>> turns(faces.size());
  for (const auto& [edge, along] : edgeFaces) {
    ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
    if (!curve) return false;
    if (along.size() == 1) continue;  // a seam
    if (along.size() != 2) return false;
    ZYLCrvParam c0, c1;
    edge->GetVerticesParamsOnEdgeCurve(&c0, &c1);
    const double t0 = c0.GetParam(), t1 = c1.GetParam();
    const auto at = [curve](double iT) { return curve->Eval(ZYLCrvParam(iT)); };
    const auto towards = [&](size_t iFace, double iT) {
      return faces[iFace].Facing(at(iT), d, iResolution) > RimEdgeOn;
    };
    // Where either face turns away along it.
    std::vector<double> changes{t0, t1};
    for (const size_t k : along) {
      const auto side = [&](double iT) { return towards(k, iT); };
      for (int i = 0; i < RimEdgeSamples; ++i) {
        const double a = t0 + (t1 - t0) * i / RimEdgeSamples, b = t0 + (t1 - t0) * (i + 1) / RimEdgeSamples;
        if (side(a) == side(b)) continue;
        const double t = RimHalve(side, a, b);
        changes.push_back(t);
        const RimFace& face = faces[k];
        if (!face.torus) continue;
        const ZYLMathPoint p = at(t);
        ZYLSurParam uv;
        face.Params(p, iResolution, uv);
        const double u = uv.GetParamU();
        const ZYLMathVector m = RimUnit(face.TangentAt(u) ^ d);
        turns[k].push_back({u, (p - face.CentreAt(u)) * m > 0 ? 1 : -1});
      }
    }
    std::sort(changes.begin(), changes.end());
    if (t1 < t0) std::reverse(changes.begin(), changes.end());
    for (size_t i = 0; i + 1 < changes.size(); ++i) {
      const double a = changes[i], b = changes[i + 1], middle = (a + b) / 2;
      if (towards(along[0], middle) == towards(along[1], middle)) continue;
      pieces.push_back({at, a, b, at(a), at(b)});
    }
  }
  // The tori's silhouettes within their faces, between the points where
  // the faces turn away along their edges.
  for (size_t k = 0; k < faces.size(); ++k) {
    const RimFace& face = faces[k];
    if (!face.torus) continue;
    const ZYLSurLimits* box = face.face->Get2DBoundingBox();
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    box->GetExtremities(u0, u1, v0, v1);
    const bool whole = u1 - u0 >= ZYL2PI - 1e-9;
    for (const int branch : {1, -1}) {
      const auto silhouette = [&face, branch, d](double iU) {
        return face.CentreAt(iU) + RimUnit(face.TangentAt(iU) ^ d) * (face.small * branch);
      };
      std::vector<double> ends;
      for (const RimTurn& turn : turns[k])
        if (turn.branch == branch) ends.push_back(turn.u);
      std::sort(ends.begin(), ends.end());
      std::vector<std::pair<double, double>> runs;
      for (size_t i = 0; i + 1 < ends.size(); ++i) runs.emplace_back(ends[i], ends[i + 1]);
      if (whole && !ends.empty()) runs.emplace_back(ends.back(), ends.front() + ZYL2PI);
      if (whole && ends.empty()) runs.emplace_back(u0, u0 + ZYL2PI);
      for (const auto& [a, b] : runs) {
        if (b - a <= 1e-12) continue;
        if (!RimHolds(iFactory, face, silhouette((a + b) / 2), iResolution)) continue;
        pieces.push_back({silhouette, a, b, silhouette(a), silhouette(b)});
      }
    }
  }
  // A piece shorter than the resolution (where a face turns away at a
  // vertex, numbers part the turns) joins its neighbours' ends.
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                              [&](const RimPiece& iPiece) {
                                const ZYLMathPoint middle = iPiece.curve((iPiece.from + iPiece.to) / 2);
                                return (iPiece.start - iPiece.end).Norm() <= iResolution &&
                                       (middle - iPiece.start).Norm() <= iResolution;
                              }),
               pieces.end());
  if (pieces.empty()) return false;

  // Whether a line along d through the point meets the body.
  const ZYLMathBox box = ZYLTopProfile::EdgeBox(iBody);
  const auto covered = [&](const ZYLMathPoint& iPoint) {
    const double reach = (box.GetHigh() - box.GetLow()).Norm() + (box.GetLow() - iPoint).Norm() + 1;
    const ZYLMathPoint from = iPoint - d * reach;
    for (const RimFace& face : faces) {
      if (face.plane) {
        const ZYLMathVector n = RimUnit(face.plane->GetFirstDirection() ^ face.plane->GetSecondDirection());
        if (std::fabs(n * d) <= RimEdgeOn) continue;  // seen edge on: its edges' faces cover it
        const double t = ((face.plane->EvalPointAt(0, 0) - from) * n) / (d * n);
        if (RimHolds(iFactory, face, from + d * t, iResolution)) return true;
        continue;
      }
      for (const double t : ZYLTopRayCrossings(iFactory, face.torus, from, d, 2 * reach))
        if (RimHolds(iFactory, face, from + d * t, iResolution)) return true;
    }
    return false;
  };
  // Seen along d, the pieces parted where they cross each other (or
  // themselves): each part bounds the shadow where a line beside it misses
  // the body on one side only, turned to have the shadow on its left.
  const auto seenOf = [&](const RimPiece& iPiece, double iT) { return view.Seen(iPiece.curve(iT)); };
  std::vector<std::vector<double>> samples(pieces.size()), cuts(pieces.size());
  std::vector<std::vector<ZYLMathPoint>> seenSamples(pieces.size());
  for (size_t k = 0; k < pieces.size(); ++k) {
    for (int i = 0; i <= RimCrossSamples; ++i) {
      samples[k].push_back(pieces[k].from + (pieces[k].to - pieces[k].from) * i / RimCrossSamples);
      seenSamples[k].push_back(seenOf(pieces[k], samples[k].back()));
    }
    cuts[k] = {pieces[k].from, pieces[k].to};
  }
  const auto nearEnd = [&](size_t k, const ZYLMathPoint& iPoint) {
    return (iPoint - view.Seen(pieces[k].start)).Norm() <= 2 * iResolution ||
           (iPoint - view.Seen(pieces[k].end)).Norm() <= 2 * iResolution;
  };
  // Each piece's box seen in the view, so that pieces apart are not asked.
  struct Box {
    double x0, x1, y0, y1;
  };
  std::vector<Box> boxes;
  for (const std::vector<ZYLMathPoint>& points : seenSamples) {
    Box one{ZYLGeoInfinite, -ZYLGeoInfinite, ZYLGeoInfinite, -ZYLGeoInfinite};
    for (const ZYLMathPoint& p : points) {
      one.x0 = std::min(one.x0, view.X(p)), one.x1 = std::max(one.x1, view.X(p));
      one.y0 = std::min(one.y0, view.Y(p)), one.y1 = std::max(one.y1, view.Y(p));
    }
    boxes.push_back(one);
  }
  const auto apart = [&](size_t a, size_t b) {
    return boxes[a].x1 < boxes[b].x0 || boxes[b].x1 < boxes[a].x0 || boxes[a].y1 < boxes[b].y0 ||
           boxes[b].y1 < boxes[a].y0;
  };
  for (size_t a = 0; a < pieces.size(); ++a)
    for (size_t b = a; b < pieces.size(); ++b)
      for (int i = 0; i < RimCrossSamples && !apart(a, b); ++i)
        for (int j = a == b ? i + 2 : 0; j < RimCrossSamples; ++j) {
          const ZYLMathPoint &p0 = seenSamples[a][i], &p1 = seenSamples[a][i + 1];
          const ZYLMathPoint &q0 = seenSamples[b][j], &q1 = seenSamples[b][j + 1];
          if (!RimSegmentsCross(view, p0, p1, q0, q1)) continue;
          // Where along each segment, then refined on the curves.
          const double t1 = ((q0 - p0) ^ (q1 - q0)) * d, t2 = ((p1 - p0) ^ (q1 - q0)) * d;
          const double alpha = t1 / t2, beta = (((q0 - p0) ^ (p1 - p0)) * d) / t2;
          double s = samples[a][i] + (samples[a][i + 1] - samples[a][i]) * alpha;
          double t = samples[b][j] + (samples[b][j + 1] - samples[b][j]) * beta;
          const double hs = (samples[a][i + 1] - samples[a][i]) * 1e-4, ht = (samples[b][j + 1] - samples[b][j]) * 1e-4;
          for (int step = 0; step < RimNewtonSteps; ++step) {
            const ZYLMathVector f = seenOf(pieces[a], s) - seenOf(pieces[b], t);
            const ZYLMathVector fs = (seenOf(pieces[a], s + hs) - seenOf(pieces[a], s - hs)) / (2 * hs);
            const ZYLMathVector ft = (seenOf(pieces[b], t - ht) - seenOf(pieces[b], t + ht)) / (2 * ht);
            const double fx = f * view.e1, fy = f * view.e2;
            const double ax = fs * view.e1, ay = fs * view.e2, bx = ft * view.e1, by = ft * view.e2;
            const double det = ax * by - ay * bx;
            if (std::fabs(det) < 1e-300) break;
            s -= (fx * by - fy * bx) / det, t -= (ax * fy - ay * fx) / det;
          }
          if ((seenOf(pieces[a], s) - seenOf(pieces[b], t)).Norm() > iTolerance) {
            s = samples[a][i] + (samples[a][i + 1] - samples[a][i]) * alpha;
            t = samples[b][j] + (samples[b][j + 1] - samples[b][j]) * beta;
          }
          const ZYLMathPoint at = seenOf(pieces[a], s);
          if (nearEnd(a, at) || nearEnd(b, at)) continue;  // where pieces follow each other
          cuts[a].push_back(s), cuts[b].push_back(t);
        }
  struct Part {
    size_t piece;
    double from, to;  // the way the shadow lies on its left
    ZYLMathPoint start, end;  // seen
  };
  std::vector<Part> parts;
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::vector<double>& at = cuts[k];
    std::sort(at.begin(), at.end());
    if (pieces[k].to < pieces[k].from) std::reverse(at.begin(), at.end());
    for (size_t i = 0; i + 1 < at.size(); ++i) {
      const double a = at[i], b = at[i + 1];
      if ((seenOf(pieces[k], a) - seenOf(pieces[k], b)).Norm() <= iResolution &&
          (seenOf(pieces[k], (a + b) / 2) - seenOf(pieces[k], a)).Norm() <= iResolution)
        continue;
      const double middle = (a + b) / 2, h = (b - a) * 1e-3;
      const ZYLMathVector tangent = seenOf(pieces[k], middle + h) - seenOf(pieces[k], middle - h);
      if (tangent.Norm() <= 0) return false;
      const ZYLMathVector left = RimUnit(d ^ tangent) * (RimBeside * iResolution);
      const ZYLMathPoint m = seenOf(pieces[k], middle);
      const bool onLeft = covered(m + left), onRight = covered(m - left);
      if (onLeft == onRight) continue;  // hidden under the shadow, or a rim seen edge on
      const double from = onLeft ? a : b, to = onLeft ? b : a;
      parts.push_back({k, from, to, seenOf(pieces[k], from), seenOf(pieces[k], to)});
    }
  }
  if (parts.empty()) return false;

  // The parts chained end to start into closed contours.
  struct Loop {
    ZYLTopProfile::Contour contour;
    std::vector<ZYLMathPoint> polyline;
    double area = 0;  // along d
  };
  std::vector<Loop> loops;
  std::vector<bool> used(parts.size(), false);
  const double near = 2 * iResolution;
  for (size_t first = 0; first < parts.size(); ++first) {
    if (used[first]) continue;
    std::vector<size_t> chain{first};
    used[first] = true;
    ZYLMathPoint end = parts[first].end;
    while ((end - parts[first].start).Norm() > near) {
      size_t next = parts.size();
      int found = 0;
      for (size_t j = 0; j < parts.size(); ++j)
        if (!used[j] && (parts[j].start - end).Norm() <= near) next = j, ++found;
      if (found != 1) return false;
      used[next] = true;
      chain.push_back(next);
      end = parts[next].end;
    }
    Loop loop;
    for (const size_t index : chain) {
      const Part& part = parts[index];
      ZYLTopProfile::Contour piece;
      ZYLTopArcChain([&](double iT) { return seenOf(pieces[part.piece], iT); }, part.from, part.to, d, iTolerance,
                     iName, piece);
      for (const ZYLTopProfile::Corner& corner : piece) {
        if (!loop.contour.empty() && (loop.contour.back().point - corner.point).Norm() <= iResolution)
          loop.contour.pop_back();
        loop.contour.push_back(corner);
      }
    }
    while (loop.contour.size() > 1 && (loop.contour.back().point - loop.contour.front().point).Norm() <= iResolution)
      loop.contour.pop_back();
    loop.polyline = ZYLTopProfile::Polyline(loop.contour);
    if (loop.polyline.size() < 3) return false;
    loop.area = ZYLTopProfile::Area(loop.contour) * d;
    loops.push_back(std::move(loop));
  }
  for (size_t i = 0; i < loops.size(); ++i)
    for (size_t j = i; j < loops.size(); ++j)
      if (RimPolylinesCross(view, loops[i].polyline, loops[j].polyline, i == j)) return false;
  // Anticlockwise about d an outer contour, else a hole of the smallest
  // outer one about it.
  std::vector<const Loop*> outers, holes;
  for (const Loop& loop : loops) (loop.area > 0 ? outers : holes).push_back(&loop);
  if (outers.empty()) return false;
  std::sort(outers.begin(), outers.end(), [](const Loop* a, const Loop* b) { return a->area < b->area; });
  oShadow = ZYLTopProfile();
  oShadow.normal = d;
  for (const Loop* outer : outers) {
    ZYLTopProfile::Region region;
    region.outer = outer->contour;
    oShadow.regions.push_back(std::move(region));
  }
  for (const Loop* hole : holes) {
    size_t k = 0;
    while (k < outers.size() && RimWinding(view, outers[k]->polyline, hole->polyline.front()) == 0) ++k;
    if (k == outers.size()) return false;
    oShadow.regions[k].holes.push_back(hole->contour);
  }
  return true;
}
