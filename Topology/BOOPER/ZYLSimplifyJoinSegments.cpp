// The join of segments of one intersection curve (ZYLSimplifyJoinSegments.h).
//
// The chain is walked from one of its end edges; each segment runs from its
// entry vertex to its exit vertex, forward or against its parameter. The
// joined curve takes the first segment's direction and parameter: a segment
// run forward keeps its parameter shifted, one run against it is reversed
// (t -> low + high - t) first. At each joint the segments must end there (at
// the end of their ranges), meet within a tenth of the resolution and run
// on in one direction.
#include "ZYLSimplifyJoinSegments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyTools.h"
#include "ZYLSurface.h"

using ZYLSimplifyTools::CX;
using ZYLSimplifyTools::Use;
using ZYLSimplifyTools::VertexParam;

namespace {

// How far from the joined segments the joined curve may lie, against the
// resolution.
constexpr double kJoinReach = 0.1;
// The largest angle between the segments' tangents at a joint (radians): an
// intersection curve runs on smoothly there, a corner is a true vertex.
constexpr double kJoinAngle = 1e-2;
// How far from the end of its range, against the range's span, a segment's
// parameter at a joint may be.
constexpr double kJoinSlack = 1e-6;
// Samples of each segment at which the joined curve is checked.
constexpr int kJoinSamples = 33;
// Samples of the stretch by which a segment stops short of its range's
// end at a joint.
constexpr int kJoinShortSamples = 8;

// A clamped, non-rational B-spline in the plane of a surface's
// parameters: flat knots (degree + 1 at each end) and poles.
struct Spline {
  int degree = 0;
  std::vector<double> knots;
  std::vector<ZYLMathPoint2D> poles;
};

bool ToSpline(const ZYLPNurbs* nurbs, Spline& spline) {
  const ZYLKnotVector& vector = nurbs->GetKnotVector();
  if (nurbs->IsRational() || vector.IsPeriodic() || vector.GetNumberOfKnots() < 2) return false;
  spline.degree = vector.GetDegree();
  spline.knots.clear();
  const std::vector<double>& knots = vector.GetKnots();
  const std::vector<int32_t>& multiplicities = vector.GetMultiplicities();
  if (knots.size() != multiplicities.size() || multiplicities.front() != spline.degree + 1 ||
      multiplicities.back() != spline.degree + 1)
    return false;
  for (size_t i = 0; i < knots.size(); ++i) spline.knots.insert(spline.knots.end(), multiplicities[i], knots[i]);
  spline.poles = nurbs->GetControlPoints();
  return spline.knots.size() == spline.poles.size() + spline.degree + 1;
}

// t -> low + high - t.
void ReverseSpline(Spline& spline) {
  const double sum = spline.knots.front() + spline.knots.back();
  std::reverse(spline.knots.begin(), spline.knots.end());
  for (double& knot : spline.knots) knot = sum - knot;
  std::reverse(spline.poles.begin(), spline.poles.end());
}

// next after spline, shifted to start where spline ends; the common pole
// the middle of the two ends.
void AppendSpline(Spline& spline, const Spline& next) {
  const double shift = spline.knots.back() - next.knots.front();
  const int p = spline.degree;
  spline.knots.pop_back();
  for (size_t i = static_cast<size_t>(p) + 1; i < next.knots.size(); ++i) spline.knots.push_back(next.knots[i] + shift);
  ZYLMathPoint2D& joint = spline.poles.back();
  joint = ZYLMathPoint2D(0.5 * (joint.GetX() + next.poles.front().GetX()),
                         0.5 * (joint.GetY() + next.poles.front().GetY()));
  spline.poles.insert(spline.poles.end(), next.poles.begin() + 1, next.poles.end());
}

ZYLPNurbs* MakeNurbs(ZYLGeoFactory* factory, ZYLSurface* surface, const Spline& spline) {
  std::vector<double> knots;
  std::vector<int32_t> multiplicities;
  for (double knot : spline.knots) {
    if (!knots.empty() && knot == knots.back()) {
      ++multiplicities.back();
    } else {
      knots.push_back(knot);
      multiplicities.push_back(1);
    }
  }
  return factory->CreatePNurbs(surface, ZYLKnotVector(spline.degree, knots, multiplicities), spline.poles, {},
                               ZYLCrvLimits(spline.knots.front(), spline.knots.back()));
}

// One segment of the chain.
struct Segment {
  ZYLCXEdge* edge = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPNurbs* pcurve[2] = {};  // on the first segment's surfaces, in order
  double entry = 0, exit = 0;   // parameters at the entry and exit vertices
  bool forward = true;
  double scale = 1;             // of its parameter on the joined curve's
  ZYLMathTransformation1D map;  // onto the joined curve
};

// The two faces an edge bounds, each once.
bool TwoFacesOf(ZYLCXEdge* edge, ZYLBody* body, ZYLCell* faces[2], short sides[2]) {
  std::vector<Use> uses;
  ZYLSimplifyTools::BoundedCells(edge->GetCellInterface(), body, uses);
  if (uses.size() != 2 || uses[0].cell == uses[1].cell) return false;
  for (int i = 0; i < 2; ++i) faces[i] = uses[i].cell, sides[i] = uses[i].side;
  return true;
}

// Whether the edge curve runs on pcurve's own parameter (a component, or
// one of a component edge curve's, mapped by the identity).
bool OnOwnParameter(const ZYLEdgeCurve* curve, const ZYLPNurbs* pcurve) {
  const ZYLCrvLimits& limits = curve->GetLimits();
  if (limits.IsEmpty()) return false;
  for (double t : {limits.GetLow(), limits.GetHigh()}) {
    ZYLCrvParam on;
    if (!curve->GetParamOnCurve(ZYLCrvParam(t), pcurve, on) ||
        std::fabs(on.GetParam() - t) > 1e-12 * (1 + std::fabs(t)))
      return false;
  }
  return true;
}

// The segment of edge from entry to exit: its curve, its p-nurbs on faces
// (faces[0] null: the edge's own two faces, written there), its vertices'
// parameters. False when the edge is no such segment.
bool ReadSegment(ZYLBody* body, ZYLCXEdge* edge, ZYLCXVertex* entry, ZYLCXVertex* exit, ZYLCell* faces[2],
               Segment& segment) {
  if (!edge || !entry || !exit || entry == exit) return false;
  segment.edge = edge;
  segment.curve = dynamic_cast<ZYLEdgeCurve*>(edge->GetGeometry(nullptr));
  if (!segment.curve) return false;
  if (!VertexParam(entry, edge, segment.entry) || !VertexParam(exit, edge, segment.exit)) return false;
  segment.forward = segment.exit > segment.entry;
  ZYLCell* own[2] = {};
  short sides[2] = {};
  if (!TwoFacesOf(edge, body, own, sides)) return false;
  if (!faces[0]) {
    std::copy(own, own + 2, faces);
  } else if (!((own[0] == faces[0] && own[1] == faces[1]) || (own[0] == faces[1] && own[1] == faces[0]))) {
    return false;
  }
  for (int f = 0; f < 2; ++f) {
    const short side = own[0] == faces[f] ? sides[0] : sides[1];
    auto* pcurve = dynamic_cast<ZYLPNurbs*>(edge->GetGeometryOnCell(CX(faces[f]), side, nullptr));
    if (!pcurve || !OnOwnParameter(segment.curve, pcurve)) return false;
    segment.pcurve[f] = pcurve;
  }
  return segment.pcurve[0] != segment.pcurve[1] && segment.pcurve[0]->GetSurface() != segment.pcurve[1]->GetSurface();
}

// The chain in order from one end: each segment with its vertices'
// parameters; false when cls is no open chain of such segments.
bool WalkChain(ZYLBody* body, ZYLCellTagHashTable& cls, const ZYLCellTagHashTable* joining, std::vector<Segment>& segments) {
  ZYLCXEdge* ends[2] = {};
  if (!joining || ZYLSimplifyTools::ChainEnds(cls, joining, ends) != 2) return false;
  ZYLCXEdge* edge = ends[0];
  if (!edge->GetStartVertex() || !edge->GetEndVertex()) return false;
  ZYLCXVertex* entry = joining->Locate(edge->GetStartVertex()->GetCellInterface()) ? edge->GetEndVertex()
                                                                                     : edge->GetStartVertex();
  ZYLCell* faces[2] = {};
  while (edge && segments.size() < static_cast<size_t>(cls.Size())) {
    ZYLCXVertex* exit = edge->GetStartVertex() == entry ? edge->GetEndVertex() : edge->GetStartVertex();
    Segment segment;
    if (!ReadSegment(body, edge, entry, exit, faces, segment)) return false;
    segments.push_back(segment);
    if (!joining->Locate(exit->GetCellInterface())) break;
    // The other edge at the joint, in the chain.
    std::vector<Use> uses;
    ZYLSimplifyTools::BoundedCells(exit->GetCellInterface(), body, uses);
    ZYLCXEdge* next = nullptr;
    for (const Use& use : uses) {
      auto* other = dynamic_cast<ZYLCXEdge*>(CX(use.cell));
      if (other && other != edge && cls.Locate(use.cell)) next = other;
    }
    if (uses.size() != 2 || !next) return false;
    entry = exit;
    edge = next;
  }
  if (segments.size() != static_cast<size_t>(cls.Size()) || segments.back().edge != ends[1]) return false;
  // Edges one after the other on one curve, running on through their
  // joint on its parameter, are one segment of it (the edges on either
  // side of a closed curve's origin).
  std::vector<Segment> runs;
  for (const Segment& segment : segments) {
    if (!runs.empty()) {
      Segment& run = runs.back();
      const double scale = 1 + std::fabs(run.exit);
      if (segment.curve == run.curve && segment.pcurve[0] == run.pcurve[0] && segment.pcurve[1] == run.pcurve[1] &&
          std::fabs(segment.entry - run.exit) <= kJoinSlack * scale &&
          (segment.exit > segment.entry) == (run.exit > run.entry)) {
        run.exit = segment.exit;
        continue;
      }
    }
    runs.push_back(segment);
  }
  segments.swap(runs);
  // A segment's curve takes one image on one map: two segments on one
  // curve (the two ends of a chain going round a closed curve) would both
  // land where the first one does. (A p-nurbs two segments hold is
  // harmless: the merge reads the chain's vertices on the edge curve.)
  for (size_t i = 0; i < segments.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (segments[k].curve == segments[i].curve) return false;
  return true;
}

// Whether a segment's parameter at a joint is the end of its range there:
// on the end, or short of it by a stretch that stays within reach of the
// end's point on both surfaces (a joint where the curve touches the face
// that cut it, at a rim or a tangent, is found on the curve a little way
// short of its end).
bool AtRangeEnd(const Segment& segment, double param, bool high, double reach) {
  const ZYLCrvLimits range = segment.pcurve[0]->GetParamRange();
  const double span = range.GetHigh() - range.GetLow();
  if (!(span > 0)) return false;
  const ZYLCrvLimits other = segment.pcurve[1]->GetParamRange();
  if (std::fabs(other.GetLow() - range.GetLow()) > kJoinSlack * span ||
      std::fabs(other.GetHigh() - range.GetHigh()) > kJoinSlack * span)
    return false;
  const double end = high ? range.GetHigh() : range.GetLow();
  if (std::fabs(param - end) <= kJoinSlack * span) return true;
  if ((high ? end - param : param - end) < 0) return false;
  for (const ZYLPNurbs* pcurve : segment.pcurve) {
    ZYLSurParam at;
    pcurve->EvalParam(ZYLCrvParam(end), at);
    const ZYLMathPoint endPoint = pcurve->GetSurface()->EvalPoint(at);
    for (int k = 0; k < kJoinShortSamples; ++k) {
      pcurve->EvalParam(ZYLCrvParam(param + (end - param) * k / kJoinShortSamples), at);
      if (pcurve->GetSurface()->EvalPoint(at).DistanceTo(endPoint) > reach) return false;
    }
  }
  return true;
}

// The unit tangent of a segment in the chain's direction at t.
ZYLMathVector HeadingOf(const Segment& segment, double t) {
  const ZYLMathVector d = segment.pcurve[0]->EvalFirstDeriv(ZYLCrvParam(t));
  return (segment.forward ? d : -d).GetNormalizedVector();
}

// Whether segment b runs on from segment a at their joint: both end there, run
// on in one direction, and meet on each face's surface within reach (not a
// period apart in its parameters).
bool JointFits(const Segment& a, const Segment& b, double reach) {
  if (!AtRangeEnd(a, a.exit, a.forward, reach) || !AtRangeEnd(b, b.entry, !b.forward, reach)) return false;
  if (HeadingOf(a, a.exit) * HeadingOf(b, b.entry) < std::cos(kJoinAngle)) return false;
  for (int f = 0; f < 2; ++f) {
    ZYLSurface* surface = a.pcurve[f]->GetSurface();
    if (b.pcurve[f]->GetSurface() != surface) return false;
    ZYLSurParam p, q;
    a.pcurve[f]->EvalParam(ZYLCrvParam(a.exit), p);
    b.pcurve[f]->EvalParam(ZYLCrvParam(b.entry), q);
    const ZYLMathPoint middle =
        surface->EvalPoint(ZYLSurParam(0.5 * (p.GetParamU() + q.GetParamU()), 0.5 * (p.GetParamV() + q.GetParamV())));
    if (middle.DistanceTo(surface->EvalPoint(p)) > reach || middle.DistanceTo(surface->EvalPoint(q)) > reach)
      return false;
  }
  return true;
}

}  // namespace

void ZYLSimplifyJoinedSegments::Discard(ZYLGeoFactory* factory) {
  for (auto at = made.rbegin(); at != made.rend(); ++at) factory->Remove(*at);
  made.clear();
  images.clear();
}

bool ZYLSimplifyJoinSegments(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable& cls,
                           const ZYLCellTagHashTable* joining, ZYLSimplifyJoinedSegments& joined) {
  joined.images.clear();
  joined.made.clear();
  if (!factory || !body || cls.Size() < 2) return false;
  std::vector<Segment> segments;
  if (!WalkChain(body, cls, joining, segments) || segments.size() < 2) return false;
  const double reach = kJoinReach * factory->GetResolution();

  // Each joint: the segments end there and run on in one direction.
  // The chain is read in the first segment's direction (walked from the
  // other end when that segment runs against it).
  if (segments.front().exit < segments.front().entry) {
    std::reverse(segments.begin(), segments.end());
    for (Segment& segment : segments) std::swap(segment.entry, segment.exit);
  }
  for (Segment& segment : segments) segment.forward = segment.exit > segment.entry;
  for (size_t i = 0; i + 1 < segments.size(); ++i)
    if (!JointFits(segments[i], segments[i + 1], reach)) return false;

  // Each segment's parameter is scaled so that the joined curve's speed runs
  // on at each joint as its direction does: the segments' own parameters
  // may run at very different speeds (a short segment over as long a range
  // as a long one), and a joined parameter leaping in speed makes a poor
  // curve to integrate or step along.
  segments.front().scale = 1;
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    const double out = segments[i].pcurve[0]->EvalFirstDeriv(ZYLCrvParam(segments[i].exit)).Norm();
    const double in = segments[i + 1].pcurve[0]->EvalFirstDeriv(ZYLCrvParam(segments[i + 1].entry)).Norm();
    if (!(out > 0) || !(in > 0) || !std::isfinite(out / in)) return false;
    segments[i + 1].scale = segments[i].scale * in / out;
  }

  // The joined p-nurbs on each surface, and each segment's map onto them.
  Spline splines[2];
  for (int f = 0; f < 2; ++f)
    for (size_t i = 0; i < segments.size(); ++i) {
      Spline spline;
      if (!ToSpline(segments[i].pcurve[f], spline) || (i > 0 && spline.degree != splines[f].degree)) return false;
      const double low = spline.knots.front(), high = spline.knots.back();
      if (!segments[i].forward) ReverseSpline(spline);
      const double start = i == 0 ? low : splines[f].knots.back();
      const double a = segments[i].scale;
      for (double& knot : spline.knots) knot = start + a * (knot - low);
      // forward: t -> start + a (t - low); reversed: t -> start + a (high - t).
      segments[i].map = segments[i].forward ? ZYLMathTransformation1D(a, start - a * low)
                                        : ZYLMathTransformation1D(-a, start + a * high);
      if (i == 0) {
        splines[f] = spline;
        continue;
      }
      AppendSpline(splines[f], spline);
    }

  double tolerance = factory->GetResolution();
  for (const Segment& segment : segments) tolerance = std::max(tolerance, segment.curve->GetTolerance());
  ZYLPNurbs* made[2] = {};
  for (int f = 0; f < 2; ++f) {
    made[f] = MakeNurbs(factory, segments.front().pcurve[f]->GetSurface(), splines[f]);
    joined.made.push_back(made[f]);
  }
  const ZYLCrvParam low(splines[0].knots.front()), high(splines[0].knots.back());
  ZYLEdgeCurve* curve = nullptr;
  try {
    curve = factory->CreateMergedCurve(made[0], low, high, made[1], low, high, tolerance);
  } catch (...) {
    joined.Discard(factory);
    return false;
  }
  joined.made.push_back(curve);

  // The check: the joined curve lies within reach of each segment over the
  // segment's whole curve (an edge beyond the chain on it goes onto the
  // joined curve too), on both surfaces.
  for (const Segment& segment : segments) {
    const ZYLCrvLimits range = segment.pcurve[0]->GetParamRange();
    for (int k = 0; k < kJoinSamples; ++k) {
      const double t = range.GetLow() + (range.GetHigh() - range.GetLow()) * k / (kJoinSamples - 1);
      const ZYLCrvParam on(segment.map * t);
      for (int f = 0; f < 2; ++f)
        if (made[f]->Eval(on).DistanceTo(segment.pcurve[f]->Eval(ZYLCrvParam(t))) > reach) {
          joined.Discard(factory);
          return false;
        }
    }
  }
  for (const Segment& segment : segments) {
    joined.images.push_back({segment.curve, curve, segment.map});
    for (int f = 0; f < 2; ++f) joined.images.push_back({segment.pcurve[f], made[f], segment.map});
  }
  return true;
}

bool ZYLSimplifySegmentsRunOn(ZYLGeoFactory* factory, ZYLBody* body, ZYLCell* vertexCell, ZYLCell* a, ZYLCell* b) {
  auto* vertex = dynamic_cast<ZYLCXVertex*>(CX(vertexCell));
  auto* first = dynamic_cast<ZYLCXEdge*>(CX(a));
  auto* second = dynamic_cast<ZYLCXEdge*>(CX(b));
  if (!factory || !body || !vertex || !first || !second || first == second) return false;
  const auto other = [vertex](ZYLCXEdge* edge) {
    return edge->GetStartVertex() == vertex ? edge->GetEndVertex() : edge->GetStartVertex();
  };
  ZYLCell* faces[2] = {};
  Segment segments[2];
  if (!ReadSegment(body, first, other(first), vertex, faces, segments[0]) ||
      !ReadSegment(body, second, vertex, other(second), faces, segments[1]))
    return false;
  return JointFits(segments[0], segments[1], kJoinReach * factory->GetResolution());
}
