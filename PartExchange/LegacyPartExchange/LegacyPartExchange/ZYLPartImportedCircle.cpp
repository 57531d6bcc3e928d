/*
 * Builds one circle or arc, or two half circles, from an exchange circle element. The element's
 * limits are first reduced to a start and end angle in a plane frame (u, v), taken from its
 * parameters if it has them and otherwise from its end points; with neither, the circle is whole.
 * The angles are then adjusted for an opposed element and put in increasing order before the
 * factory is called. The outcome is recorded in the static mapping, and a refusal recorded there
 * gives a null result instead of an error to the caller.
 */
#include "ZYLPartImportedCircle.h"

#include "ZYLCircle.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

#include <cmath>
#include <utility>

ZYLImplementClass(ZYLPartImportedCircle, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
// The message key passed with each refusal of the element in this code.
constexpr const char* kCircleError = "ZYLPartImportedCircle.Error.Circle";
constexpr uint32_t kCircleRefusal = ZYLPartPlatformRefusal;
// Arcs of circles this small whose ends are apart are degenerate.
constexpr double kSmallRadius = 0.01;
constexpr double kAngularShare = 0.01;

// The angle of a point about the centre in the plane (U, V), in [0, 2 pi);
// 0 when the point lies on the axis.
bool ProjectAngle(const ZYLMathPoint& iCenter, const ZYLMathVector& iU, const ZYLMathVector& iV,
                  const ZYLMathPoint& iPoint, double& oAngle) {
  // The part of the offset along the normal plays no role, so a point off the plane gets the angle
  // of its projection. A point straight down the V axis gives -pi/2 from atan2 and comes out as 3
  // pi/2.
  const ZYLMathVector w = iPoint - iCenter;
  const double x = w * iU, y = w * iV;
  // atan2 would answer 0 here without a sign that the direction is undefined. On false oAngle is
  // not written, so the caller's starting value stands.
  if (x == 0.0 && y == 0.0) return false;
  oAngle = std::atan2(y, x);
  if (oAngle < 0.0) oAngle += ZYL2PI;
  return true;
}
}  // namespace

ZYLPartImportedCircle::ZYLPartImportedCircle() { ZYLPartTracePrint(1, "default CONSTRUCTOR ZYLPartImportedCircle"); }

ZYLPartImportedCircle::~ZYLPartImportedCircle() { ZYLPartTracePrint(1, "DESTRUCTOR ZYLPartImportedCircle"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedCircle::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                          ZYLPartInterface* iPart) {
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    ZYLPartCreationFrame frame(factory);
    ZYLPartTraceName(iElement, 4, "Circle to create in Part %s \n");
    ZYLIExchangeCircle_var circle(iElement.Get());
    ZYLIExchangeCurve_var curve(iElement.Get());
    double c[3] = {0, 0, 0}, n[3] = {0, 0, 0}, radius = 0.0;
    if (!circle || circle->GetCircleData(c, n, radius) != S_OK) ZYLPartRefuse(iElement, kCircleError);
    const ZYLMathPoint center(c);
    ZYLMathVector normal(n);
    // Written as a negated comparison so that a NaN norm is refused along with a zero one.
    if (!(normal.Norm() > 0.0)) ZYLPartRefuse(iElement, kCircleError);
    if (!(radius > 0.0) || !std::isfinite(radius)) {
      // The factory refuses such a radius as it refuses one within its
      // resolution: recorded as refused, no curve.
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      return nullptr;
    }
    const double resolution = factory->GetResolution();
    ZYLPartTracePrint(6, "RADIUS = %f\n", radius);
    // The angle that spans one resolution on the circle, capped at 0.01. With a resolution of
    // 0.001, a radius of 10 gives 0.0001, while a radius of 0.05 would give 0.02 and gets the cap.
    const double angular = resolution <= radius * kAngularShare ? resolution / radius : kAngularShare;
    ZYLPartTracePrint(6, "ResolutionAngle = %g\n", angular);
    // Must come before the axes are computed: all angles below are measured about the turned
    // normal.
    if (IsOpposedToGeometry()) {
      normal = -normal;
      ZYLPartTracePrint(6, "Circle has been inverted\n");
    }
    ZYLMathVector u, v;
    PlaneAxes(normal, u, v);
    double start = 0.0, end = 0.0;
    int full = 0, byParameters = 0, degenerate = 0;
    double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
    if (curve && curve->GetParamExtents(start, end) == S_OK) {
      byParameters = 1;
      ZYLPartTracePrint(6, "Relimitation du cercle par parametres\n");
      // The parameters count from the element's own zero point, so u is aimed at that point in
      // place of the axis from PlaneAxes.
      const double zero = 0.0;
      double p0[3] = {0, 0, 0};
      if (circle->GetPointAtParam(1, &zero, p0) != S_OK) return nullptr;
      const ZYLMathVector radial = ZYLMathPoint(p0) - center;
      // Removes any part along the normal, so that u lies in the plane. Nothing left means the
      // point is on the axis and gives no direction.
      const ZYLMathVector inPlane = radial - normal.GetNormalizedVector() * (radial * normal.GetNormalizedVector());
      if (!(inPlane.Norm() > 0.0)) ZYLPartRefuse(iElement, kCircleError);
      u = inPlane.GetNormalizedVector();
      // v follows from the possibly negated normal, which makes the element's angle t appear as -t
      // in this frame when it is opposed.
      v = (normal.GetNormalizedVector() ^ u).GetNormalizedVector();
    } else if (curve && curve->GetEndPoints(s, e) == S_OK) {
      ZYLPartTracePrint(6, "Relimitation du cercle par points\n");
      const ZYLMathPoint ps(s), pe(e);
      const bool okS = ProjectAngle(center, u, v, ps, start);
      const bool okE = ProjectAngle(center, u, v, pe, end);
      ZYLPartTracePrint(6, "MCircleProjectStartPointStartParam = %f, MCircleProjectEndPointEndParam = %f\n",
                        okS ? 1.0 : 0.0, okE ? 1.0 : 0.0);
      ZYLPartTracePrint(6, "StartParam = %f, EndParam = %f\n", start, end);
      if (okS && okE) {
        const double distance = ps.DistanceTo(pe);
        ZYLPartTracePrint(6, "StartDistanceToEnd = %f\n", distance);
        // End points that coincide within the resolution mean a full turn, not an empty arc.
        if (distance < resolution) {
          start = 0.0;
          end = ZYL2PI;
          ZYLPartTracePrint(6, "On prend tout le cercle : StartParam = %f, EndParam = %f\n", start, end);
          full = 1;
        } else if (radius <= kSmallRadius) {
          // Only noted here; the refusal is recorded further down, where the arc would be made.
          degenerate = 1;
        }
      } else if (okS) {
        // When one end lies on the axis it has no angle, and the arc runs to the end of the turn,
        // or from its beginning.
        end = ZYL2PI;
      } else if (okE) {
        start = 0.0;
      }
      // Catches ends that are just too far apart to coincide but still span a turn within the
      // angular tolerance.
      if (std::fabs(start) < angular && std::fabs(end - ZYL2PI) < angular) full = 1;
    } else {
      // Equal angles lead to the whole circle below.
      start = end = 0.0;
    }
    ZYLCircle* last = nullptr;
    if (!full && start != end) {
      if (IsOpposedToGeometry()) {
        ZYLPartTracePrint(6, "IsOpposedToGeometry()\n");
        if (byParameters) {
          // The parameters are angles about the element's own normal:
          // about the negated one they are their opposites (swapping them
          // alone would make the other arc of the circle).
          const double low = -end, high = -start;
          // Shifts both angles by the same number of turns, so the start falls in the first turn
          // and the span is kept. An arc from 0.5 to 1.5 becomes -1.5 to -0.5, then about 4.78 to
          // 5.78.
          const double turns = std::floor(low / ZYL2PI);
          start = low - turns * ZYL2PI;
          end = high - turns * ZYL2PI;
        } else {
          // Angles from end points were already measured about the turned normal, so only the
          // direction of travel is left to reverse.
          std::swap(start, end);
        }
        ZYLPartTracePrint(6, "StartParam = %f, EndParam = %f\n", start, end);
      }
      // A start within the tolerance of a full turn is the same point as 0. Without this, a start
      // at 2 pi and an end at 1 would be carried on to 2 pi + 1.
      if (std::fabs(start - ZYL2PI) < angular) {
        start = 0.0;
        ZYLPartTracePrint(6, "StartParam = %f, EndParam = %f\n", start, end);
      }
      // A whole turn reversed ends where it starts once the start is
      // wrapped to 0: it is a turn again, not an empty arc.
      if (start >= end) {
        // The limits must increase. A start of 5 and an end of 1 becomes 5 to about 7.28, the arc
        // that passes through angle 0.
        ZYLPartTracePrint(6, "Ajout ZYL2PI : on veut StartParam > EndParam\n");
        end += ZYL2PI;
        ZYLPartTracePrint(6, "StartParam = %f, EndParam = %f\n", start, end);
      }
      if (degenerate) {
        ZYLPartTracePrint(6, "<E> Segment de cercle de taille degeneree\n");
        StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
        return nullptr;
      }
      ZYLPartTracePrint(6, "Creation d'un arc de cercle (cercle relimite)\n");
      last = factory->CreateCircle(center, u, v, radius, ZYLCrvLimits(start, end));
      if (last) {
        frame.Append(last);
        StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(last), ZYLPartStatusCreated);
      }
    } else {
      // A closed circle is made as two arcs if asked for. Both are returned in the list, but the
      // mapping records the second one only.
      if (IsSplitIfClosed()) {
        ZYLPartTracePrint(6, "Creation de deux demi-cercles\n");
        frame.Append(factory->CreateCircle(center, u, v, radius, ZYLCrvLimits(0.0, ZYLPI)));
        last = factory->CreateCircle(center, u, v, radius, ZYLCrvLimits(ZYLPI, ZYL2PI));
      } else {
        last = factory->CreateCircle(center, u, v, radius, ZYLCrvLimits(0.0, ZYL2PI));
      }
      frame.Append(last);
      if (last) StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(last), ZYLPartStatusCreated);
    }
    ZYLPartTraceName(iElement, 6, "Circle to create in Part: %s\n");
    // Covers both the arc and the whole circle, as either leaves last null when the factory gives
    // nothing.
    if (!last) {
      ZYLPartTracePrint(6, "<E> KRN Circle not created\n");
      ZYLPartRefuse(iElement, kCircleError);
    }
    ZYLPartTracePrint(6, "Create Circle in Part:\n");
    ZYLPartTracePrint(6, "Center: X = %lf, Y = %lf, Z = %lf\n", center.GetX(), center.GetY(), center.GetZ());
    ZYLPartTracePrint(6, "Radius = %lf\n", radius);
    if (byParameters) ZYLPartTracePrint(6, "StartParam = %lf, EndParam = %lf \n", start, end);
    // From here to the return the limits and end points are used for the trace alone.
    const ZYLCrvLimits& limits = last->GetLimits();
    if (!limits.IsEmpty()) {
      const ZYLMathPoint low = last->Eval(ZYLCrvParam(limits.GetLow())), high = last->Eval(ZYLCrvParam(limits.GetHigh()));
      ZYLPartTracePrint(6, "Arete circulaire : %f %f %f --> %f %f %f\n", low.GetX(), low.GetY(), low.GetZ(),
                        high.GetX(), high.GetY(), high.GetZ());
    }
    return frame.Release();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(6, "<E> Exception capturee dansZYLPartImportedCircle::CreateInSolidShaping\n");
    // A refusal is an accepted outcome: the error is flushed, the element recorded as refused and
    // null returned. Any other error goes on to the caller. The frame is already destroyed when
    // this runs, since it belongs to the try block.
    if (error->GetId() == kCircleRefusal || ZYLPartIsFactoryRefusal(error)) {
      error->Flush();
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      return nullptr;
    }
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
