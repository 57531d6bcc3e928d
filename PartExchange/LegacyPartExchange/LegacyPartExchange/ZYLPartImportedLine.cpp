/*
 * Builds one bounded line from an imported element and records the outcome in the static mapping.
 * The two ends come from the best data available, are swapped when the element runs against its
 * geometry, and are then cut to the model box by ZYLPartClipToModel. A line with no part inside
 * the box is an ordinary outcome that returns null with a status, whereas unusable data raises an
 * error. A line that is made passes through the creation frame, whose released list is what the
 * caller receives.
 */
#include "ZYLPartImportedLine.h"

#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

#include <algorithm>
#include <cmath>
#include <utility>

ZYLImplementClass(ZYLPartImportedLine, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
// The line made from a bare origin and direction reaches this many model
// sizes each way before it is clipped.
constexpr double kUnboundedReach = 10.0;
constexpr const char* kLineError = "ZYLPartImportedLine.Error.Line";

// The comparison is strict, so a point lying exactly on a face of the box does not count as
// inside.
bool Inside(const ZYLMathPoint& iPoint, double iSize) {
  return std::fabs(iPoint.GetX()) < iSize && std::fabs(iPoint.GetY()) < iSize && std::fabs(iPoint.GetZ()) < iSize;
}

bool Finite(const ZYLMathPoint& iPoint) {
  return std::isfinite(iPoint.GetX()) && std::isfinite(iPoint.GetY()) && std::isfinite(iPoint.GetZ());
}
}  // namespace

int ZYLPartClipToModel(const ZYLMathPoint& iP1, const ZYLMathPoint& iP2, double iSize, ZYLMathPoint& oQ1,
                       ZYLMathPoint& oQ2) {
  oQ1 = iP1;
  oQ2 = iP2;
  const bool in1 = Inside(iP1, iSize), in2 = Inside(iP2, iSize);
  if (in1 && in2) {
    ZYLPartTracePrint(6, " Extremites de Line dans le Model, pas de relimitation \n");
    return 1;
  }
  ZYLPartTracePrint(6, " Relimitation de la Line \n");
  // The segment P1 + t (P2 - P1), t in [0, 1], against the three slabs.
  const ZYLMathVector d = iP2 - iP1;
  // Each axis narrows [tLo, tHi] to the part of the segment between its two faces. With size 100,
  // P1 = (-300, 0, 0) and P2 = (500, 0, 0), the x axis gives 200/800 = 0.25 and 400/800 = 0.5, so
  // Q1 is at x = -100 and Q2 at x = 100.
  double tLo = 0.0, tHi = 1.0;
  for (int k = 0; k < 3; ++k) {
    // A segment parallel to the faces cannot be divided by its near-zero component. Either it lies
    // between them and the axis sets no limit, or the interval is forced empty and stays so, since
    // later axes can only narrow it.
    if (std::fabs(d[k]) < ZYLEpsg) {
      if (std::fabs(iP1[k]) >= iSize) tLo = 1.0, tHi = 0.0;
      continue;
    }
    double a = (-iSize - iP1[k]) / d[k], b = (iSize - iP1[k]) / d[k];
    // A negative component meets the upper face first, which gives the two parameters in reverse
    // order.
    if (a > b) std::swap(a, b);
    tLo = std::max(tLo, a);
    tHi = std::min(tHi, b);
  }
  if (tLo > tHi) {
    ZYLPartTracePrint(6, "Pas d'intersection : droite completement hors du ModelSize !!!\n");
    return 0;
  }
  // Only an end outside the box is recomputed, so an end inside keeps its exact coordinates.
  if (!in1) oQ1 = iP1 + d * tLo;
  if (!in2) oQ2 = iP1 + d * tHi;
  ZYLPartTracePrint(6, "PT1 apres Relimit : [ %f, %f, %f] \n", oQ1.GetX(), oQ1.GetY(), oQ1.GetZ());
  ZYLPartTracePrint(6, "PT2 apres Relimit : [ %f, %f, %f] \n", oQ2.GetX(), oQ2.GetY(), oQ2.GetZ());
  return 1;
}

ZYLPartImportedLine::ZYLPartImportedLine() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedLine");
}

ZYLPartImportedLine::~ZYLPartImportedLine() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedLine"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedLine::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                        ZYLPartInterface* iPart) {
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    ZYLPartCreationFrame frame(factory);
    ZYLIExchangeCurve_var curve(iElement.Get());
    ZYLIExchangeLine_var line(iElement.Get());
    const double size = factory->GetModelSize();
    double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
    ZYLMathPoint start, end;
    // End points take precedence; the origin and direction are read only when these cannot be had.
    if (curve && curve->GetEndPoints(s, e) == S_OK) {
      start = ZYLMathPoint(s);
      end = ZYLMathPoint(e);
    } else {
      double t0 = 0.0, t1 = 0.0;
      const bool extents = curve && curve->GetParamExtents(t0, t1) == S_OK;
      double o[3] = {0, 0, 0}, d[3] = {0, 0, 0};
      if (!line || line->GetLineData(o, d) != S_OK) ZYLPartRefuse(iElement, kLineError);
      const ZYLMathPoint origin(o);
      const ZYLMathVector direction(d);
      const double norm = direction.Norm();
      // The negated test also catches NaN, and the finite test an infinite norm, before the
      // division below.
      if (!(norm > 0.0) || !std::isfinite(norm)) ZYLPartRefuse(iElement, kLineError);
      const ZYLMathVector unit = direction / norm;
      if (extents) {
        // With a unit direction the extents count as lengths: origin (0, 0, 0), direction (0, 0,
        // 2) and extents 0 to 5 end at z = 5, not 10.
        start = origin + unit * t0;
        end = origin + unit * t1;
      } else {
        const double reach = kUnboundedReach * size;
        start = origin - unit * reach;
        end = origin + unit * reach;
      }
    }
    // Swapping before the clipping lets Q1 and Q2 follow the reversed sense without further care.
    if (IsOpposedToGeometry()) {
      std::swap(start, end);
      ZYLPartTracePrint(6, "Line has been inverted\n");
    }
    ZYLPartTracePrint(2, "Create Line in Part:\n");
    ZYLPartTraceName(iElement, 4, "Line to create in Part:%s\n");
    ZYLPartTracePrint(6, "StartPoint :X=%f,Y=%f,Z=%f\n", start.GetX(), start.GetY(), start.GetZ());
    ZYLPartTracePrint(6, "EndPoint   :X=%f,Y=%f,Z=%f\n", end.GetX(), end.GetY(), end.GetZ());
    // Must precede the clipping, whose comparisons and divisions give no usable answer for NaN or
    // infinite coordinates.
    if (!Finite(start) || !Finite(end)) ZYLPartRefuse(iElement, kLineError);
    ZYLMathPoint q1, q2;
    const int meets = ZYLPartClipToModel(start, end, size, q1, q2);
    const double far = kUnboundedReach * size;
    const auto beyond = [far](const ZYLMathPoint& p) {
      return std::fabs(p.GetX()) > far || std::fabs(p.GetY()) > far || std::fabs(p.GetZ()) > far;
    };
    // A point is inside when each coordinate is below the model size: a
    // line that only touches the box (an edge, a corner, along a face) has
    // no point inside.
    const ZYLMathPoint middle((q1.GetX() + q2.GetX()) / 2, (q1.GetY() + q2.GetY()) / 2, (q1.GetZ() + q2.GetZ()) / 2);
    const auto inside = [size](const ZYLMathPoint& p) {
      return std::fabs(p.GetX()) < size && std::fabs(p.GetY()) < size && std::fabs(p.GetZ()) < size;
    };
    // The clip alone does not settle it. With size 100, the segment from (0, 200, 0) to (200, 0,
    // 0) meets the box at t = 0.5 only, so Q1, Q2 and the middle are all (100, 100, 0), which is
    // not inside, and the line is recorded as outside.
    if (!meets || beyond(q1) || beyond(q2) || !inside(middle)) {
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusOutside);
      return nullptr;
    }
    // Tested after the clipping, so it covers both a segment short from the start and one of which
    // only a sliver is left in the box.
    if (q1.DistanceTo(q2) <= factory->GetResolution()) ZYLPartRefuse(iElement, kLineError);
    ZYLLine* made = factory->CreateLine(q1, q2);
    if (!made) ZYLPartRefuse(iElement, kLineError);
    frame.Append(made);
    StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(made), ZYLPartStatusCreated);
    return frame.Release();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedLine::CreateInSolidShaping !!!\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
