// Where a point of the surface's parameters, an edge or a loop lies against
// a subdivision face, asked of the face's loops; and a point inside the
// face beside one of its edges.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ZYLCXDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFacePositionsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";

// Being noreturn lets the callers use a checked pointer straight after the check, so whatever this
// calls has to leave by a raise and not come back.
[[noreturn]] void ZYLSubdFacePositionsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFacePositionsSource, line);
}

// The parameter on pcurve of vertex's point on edge curve.
double ZYLSubdFacePositionsParam(ZYLSubdBoundingVertex* vertex, const ZYLPCurve* pcurve, int line) {
  // A null vertex, a support point of another kind and a point with no parameter on pcurve all end
  // in the same raise, so a caller never gets an unset parameter.
  auto* point = vertex ? dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint()) : nullptr;
  ZYLCrvParam param;
  if (!point || !point->GetParamOnCurve(pcurve, param)) ZYLSubdFacePositionsRaise(ZYLSubdErrAbort, line);
  return param.GetParam();
}

// The ratios an edge is tried at, after the middle and its two ends.
constexpr int ZYLSubdFacePositionsSamples = 10;
// The ratios run 0.05, 0.15 and so on up to 0.95, which repeats neither the middle nor the ends.
constexpr double ZYLSubdFacePositionsFirstSample = 0.05;
constexpr double ZYLSubdFacePositionsSampleStep = 0.1;

}  // namespace

// The point is in the face only if each loop asked says so; the first other answer ends the walk
// and is returned. edge and param go to each loop in turn, so they hold whatever the last one
// asked left there.
ZYLSubdPosition ZYLSubdFace::MathematicalCalculatePosition(const ZYLSurParam& point, ZYLSubdBoundingEdge*& edge,
                                                           ZYLCrvParam& param) {
  ZYLCXLoop* skipped = GetParameters()->GetLoopNotToIntersect();
  // Without this flag a face with no loop to ask would fall through the walk and report every
  // point as in.
  bool asked = false;
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    _domains.Access(i, domain, location);
    ZYLCXLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop == skipped) continue;
    auto position = static_cast<ZYLSubdPosition>(loop->MathematicalCalculatePosition(point, edge, param));
    // Location -1 reverses the loop's answer before it is judged, and 1 keeps it as it is.
    if (location == -1) position = ZYLSubdInvertPosition(position);
    else if (location != 1) ZYLSubdFacePositionsRaise(ZYLSubdErrInvalidLocation, 74);
    asked = true;
    switch (position) {
      case ZYLSubdPosIn:
        break;
      case ZYLSubdPosOut:
      case ZYLSubdPosUnknown:
      case ZYLSubdPosBoundary:
        return position;
      default:
        ZYLSubdFacePositionsRaise(ZYLSubdErrInvalidPosition, 84);
    }
  }
  if (!asked) ZYLSubdFacePositionsRaise(ZYLSubdErrAbort, 87);
  return ZYLSubdPosIn;
}

// One sample point answers for the whole edge, which holds only if the edge does not cross the
// face's boundary. Boundary and unknown decide nothing and lead to the next ratio. The caller gets
// in or out, or a raise.
ZYLSubdPosition ZYLSubdFace::MathematicalCalculatePosition(ZYLSubdEdge* edge) {
  if (!edge) ZYLSubdFacePositionsRaise(ZYLSubdErrAbort, 92);
  ZYLSubdPosition last = ZYLSubdPosUnset;
  // last is kept even when the try fails, because the code after the samples reads it.
  auto tryAt = [&](double ratio) {
    ZYLSurParam uv;
    edge->EvaluateGeometricalMiddle(ratio, uv);
    ZYLSubdBoundingEdge* met = nullptr;
    ZYLCrvParam param;
    last = MathematicalCalculatePosition(uv, met, param);
    return last == ZYLSubdPosIn || last == ZYLSubdPosOut;
  };
  if (tryAt(0.5)) return last;
  // An end whose vertex has an inter is not tried; the inner samples must decide instead.
  if (!edge->GetStartVertex()->GetInter() && tryAt(0.0)) return last;
  if (!edge->GetEndVertex()->GetInter() && tryAt(1.0)) return last;
  for (int i = 0; i < ZYLSubdFacePositionsSamples; ++i)
    if (tryAt(ZYLSubdFacePositionsFirstSample + ZYLSubdFacePositionsSampleStep * i)) return last;
  // last is here the answer at ratio 0.95 alone, not a summary of all the tries.
  if (last == ZYLSubdPosBoundary) {
    // An intersection edge along the boundary that shrinks to one point
    // lies outside the face.
    auto* inter = dynamic_cast<ZYLSubdIntersectionEdge*>(edge);
    if (inter && inter->WillBeDegenerated() == ZYLSubdTrue) return ZYLSubdPosOut;
    const std::string open(50, '<'), close(50, '>');
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    out << open.c_str() << "\n";
    out << "Erreur : une confusion Edge/Edge n'a pas ete detectee\n";
    out << "         lors de la relimitation d'une coupante par une face .\n";
    out << close.c_str() << "\n";
  }
  ZYLSubdFacePositionsRaise(ZYLSubdErrInvalidPosition, 118);
}

// The first edge found in or out decides for the whole loop. A null or empty loop gives unknown,
// and if no edge decides, the last edge's position is returned.
ZYLSubdPosition ZYLSubdFace::MathematicalCalculatePosition(ZYLCXLoop* loop) {
  ZYLSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
  if (!first) return ZYLSubdPosUnknown;
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  ZYLSubdBoundingEdge* use = first;
  do {
    position = MathematicalCalculatePosition(use);
    if (position == ZYLSubdPosIn || position == ZYLSubdPosOut) return position;
    use = use->GetNextInEdgeDomain();
  } while (use && use != first);
  return position;
}

// Casts a line in parameter space from the edge towards its material side, cuts it with the edges
// of the face's loops, and takes the point halfway to the nearest hit. False means no usable
// tangent, no hit, or a halfway point not in the face; in that last case uv has already been
// written.
ZYLSubdBoolean ZYLSubdFace::CalculatePointInside(ZYLSubdBoundingEdge* edge, double ratio, ZYLSurParam& uv) {
  ZYLPCurve* pcurve = edge ? edge->RetrievePCurve() : nullptr;
  if (!pcurve || !_surface) ZYLSubdFacePositionsRaise(ZYLSubdErrAbort, 135);
  ZYLCrvParam t;
  edge->EvaluateGeometricalMiddle(ratio, t);
  ZYLSurParam at;
  pcurve->EvalParam(t, at);
  double du = 0, dv = 0;
  pcurve->EvalFirstDerivParam(t, du, dv);
  const ZYLMathPoint origin = _surface->EvalPoint(at);
  double length = std::hypot(du, dv);
  // A vanishing tangent gives no side to turn to, and length is a divisor below.
  if (length < ZYLEpsg) return ZYLSubdFalse;
  // The negative length turns the ray round: for tangent (1, 0) it runs towards +v, and with the
  // sign changed towards -v.
  if (edge->RetrieveOriVsMaterial() == ZYLSubdFalse) length = -length;

  ZYLSubdBoundingBox* box = CalculateBoxOnSupport();
  ZYLSubdBoundingBoxUV* uvBox = box ? box->GetUV() : nullptr;
  if (!uvBox) ZYLSubdFacePositionsRaise(ZYLSubdErrAbort, 148);
  double lu, hu, lv, hv;
  uvBox->GetGeometricBox()->GetExtremities(lu, hu, lv, hv);
  // Makes the ray as long as the box's width plus height, so it leaves the box from any point
  // within it. For a 4 by 2 box and tangent (3, 0), reach is 2 and the offset is (0, 6).
  const double reach = ((hu - lu) + (hv - lv)) / length;
  const ZYLSurParam far(at.GetParamU() - dv * reach, at.GetParamV() + du * reach);
  if (_domains.Size() == 0) ZYLSubdFacePositionsRaise(ZYLSubdErrAbort, 153);

  ZYLGeoFactory* factory = ::GetFactory();
  const double resolution = factory->GetResolution();
  // The line is the factory's until the scope ends, on every path.
  struct Line {
    ZYLGeoFactory* factory;
    ZYLPLine* line;
    ~Line() { factory->Remove(static_cast<ZYLKRNObject*>(line)); }
  } ray{factory, factory->CreatePLine(_surface, at, far)};
  const ZYLCrvLimits& rayLimits = ray.line->GetLimits();
  double best = std::numeric_limits<double>::infinity();
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    // Loops of either location stop the ray, and the loop the point test skips is not left out
    // here.
    ZYLCXLoop* loop = _domains[i] ? _domains[i]->CastToLoop() : nullptr;
    ZYLSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
    for (ZYLSubdBoundingEdge* use = first; use;) {
      ZYLPCurve* other = use->RetrievePCurve();
      if (!other) ZYLSubdFacePositionsRaise(ZYLSubdErrAbort, 169);
      // The edge may run against its curve, so a can exceed b; the limits below are put in rising
      // order.
      const double a = ZYLSubdFacePositionsParam(use->GetStartVertex(), other, 170);
      const double b = ZYLSubdFacePositionsParam(use->GetEndVertex(), other, 171);
      ZYLIntersectionPCrvPCrv cut(factory, ray.line, rayLimits, other, ZYLCrvLimits(std::min(a, b), std::max(a, b)), 0);
      for (cut.BeginningPoint(); cut.NextPoint();) {
        ZYLCrvParam onRay, onEdge;
        cut.GetPointParams(onRay, onEdge);
        // A hit within the resolution of the ray's start is that start,
        // unless the ray went on between them: on a closed surface it
        // meets the other use of the seam it started on at the same point.
        const ZYLMathPoint hit = ray.line->Eval(onRay);
        const ZYLMathPoint between = ray.line->Eval(ZYLCrvParam((rayLimits.GetLow() + onRay.GetParam()) / 2));
        // Both distances are measured in space from origin, not in surface parameters, and
        // compared squared.
        const double square = resolution * resolution;
        if (hit.SquareDistanceTo(origin) > square || between.SquareDistanceTo(origin) > square)
          best = std::min(best, onRay.GetParam());
      }
      use = use->GetNextInEdgeDomain();
      if (use == first) break;
    }
  }
  if (best == std::numeric_limits<double>::infinity()) return ZYLSubdFalse;
  // No counted hit lies before best, so the halfway point is clear of the edges cut: with a low
  // limit of 0 and best at 0.4 it is taken at 0.2.
  ray.line->EvalParam(ZYLCrvParam((rayLimits.GetLow() + best) / 2), uv);
  ZYLSubdBoundingEdge* met = nullptr;
  ZYLCrvParam param;
  // The nearest hit does not prove which side the ray started on, so the point test has the last
  // word; boundary and unknown count as false.
  return MathematicalCalculatePosition(uv, met, param) == ZYLSubdPosIn ? ZYLSubdTrue : ZYLSubdFalse;
}
