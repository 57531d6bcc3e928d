/*
 * Follows a planar curve by lines and arcs through recursive halving. ZYLTopArcChain normalises
 * the normal and starts ArcChainFit::Piece on the whole interval; Piece tries a line, then an arc
 * through the ends and middle, and splits in two when both fail. A corner is appended only when a
 * fit succeeds, so the contour grows in curve order.
 */
#include "ZYLTopArcChain.h"

#include <algorithm>
#include <cmath>

#include "ZYLMathConstants.h"
#include "ZYLTopOpErrors.h"

namespace {

// Samples inside a piece checked against its arc or chord.
constexpr int ArcChainSamples = 16;
// The most a piece may turn.
constexpr double ArcChainMostTurn = ZYLPIBY2;

struct ArcChainFit {
  const std::function<ZYLMathPoint(double)>& curve;
  ZYLMathVector normal;
  double tolerance;
  const char* name;
  ZYLTopProfile::Contour& contour;

  // The piece [a, b] as a line: every sample within the tolerance of the
  // chord.
  bool Line(double a, double b, const ZYLMathPoint& pa, const ZYLMathPoint& pb) const {
    const ZYLMathVector chord = pb - pa;
    const double length = chord.Norm();
    // A piece whose ends coincide has no chord, and three such points give no circle either, so it
    // is halved.
    if (!(length > 0)) return false;
    for (int k = 1; k < ArcChainSamples; ++k) {
      const ZYLMathVector w = curve(a + (b - a) * k / ArcChainSamples) - pa;
      // Distance of the sample from the chord's line: for a chord (4,0,0) and w (1,3,0) the cross
      // product is 12 long, and 12 / 4 = 3.
      if ((w ^ chord).Norm() / length > tolerance) return false;
      // Refuses samples that project beyond the ends, where the curve doubles back.
      const double along = (w * chord) / (length * length);
      if (along < 0 || along > 1) return false;
    }
    contour.push_back({pa, nullptr, nullptr, {}});
    return true;
  }

  // The piece as the arc through its ends and middle: every sample within
  // the tolerance of the circle, and on the arc's side of the chord.
  bool Arc(double a, double b, const ZYLMathPoint& pa, const ZYLMathPoint& pm, const ZYLMathPoint& pb) const {
    ZYLMathPoint centre;
    double radius = 0;
    if (!ZYLTopCircleThrough(pa, pm, pb, centre, radius)) return false;
    // The axis is flipped if needed so that start, middle and end turn anticlockwise about it.
    const ZYLMathVector axis = ((pm - pa) ^ (pb - pm)) * normal > 0 ? normal : normal * -1.0;
    const ZYLMathVector from = pa - centre, to = pb - centre;
    double sweep = std::atan2((from ^ to) * axis, from * to);
    if (sweep <= 0) sweep += ZYL2PI;
    if (sweep > ArcChainMostTurn) return false;
    for (int k = 1; k < ArcChainSamples; ++k) {
      const ZYLMathVector w = curve(a + (b - a) * k / ArcChainSamples) - centre;
      if (std::fabs(w.Norm() - radius) > tolerance) return false;
      double at = std::atan2((from ^ w) * axis, from * w);
      if (at < 0) at += ZYL2PI;
      // A sample just behind the start gets an angle near a full turn and is refused here.
      if (at > sweep) return false;
    }
    ZYLTopProfile::Corner corner;
    corner.point = pa;
    corner.arc.is = true, corner.arc.centre = centre, corner.arc.radius = radius;
    corner.arc.axis = axis, corner.arc.sweep = sweep;
    contour.push_back(corner);
    return true;
  }

  void Piece(double a, double b, int depth) const {
    const ZYLMathPoint pa = curve(a), pb = curve(b), pm = curve((a + b) / 2);
    if (Line(a, b, pa, pb) || Arc(a, b, pa, pm, pb)) return;
    if (depth >= ZYLTopArcChainDepth)
      ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, name, "an outline not followed by arcs within the tolerance",
                       __FILE__, __LINE__);
    // The first half goes before the second, which keeps the corners in order.
    Piece(a, (a + b) / 2, depth + 1);
    Piece((a + b) / 2, b, depth + 1);
  }
};

}  // namespace

void ZYLTopArcChain(const std::function<ZYLMathPoint(double)>& iCurve, double iFrom, double iTo,
                    const ZYLMathVector& iNormal, double iTolerance, const char* iName,
                    ZYLTopProfile::Contour& ioContour) {
  const ZYLMathVector normal = iNormal / iNormal.Norm();
  const ArcChainFit fit{iCurve, normal, iTolerance, iName, ioContour};
  fit.Piece(iFrom, iTo, 0);
}

bool ZYLTopCircleThrough(const ZYLMathPoint& iA, const ZYLMathPoint& iB, const ZYLMathPoint& iC,
                         ZYLMathPoint& oCentre, double& oRadius) {
  const ZYLMathVector ab = iB - iA, ac = iC - iA, n = ab ^ ac;
  const double scale = std::max(ab * ab, ac * ac);
  // The cross product grows with length squared, as scale does, so the test does not depend on
  // size.
  if (!(n.Norm() > 1e-12 * scale)) return false;
  // For (0,0), (2,0), (0,2): n is 4 along z, the sum is (32,32), divided by 32 it gives the centre
  // (1,1).
  oCentre = iA + ((n ^ ab) * (ac * ac) + (ac ^ n) * (ab * ab)) * (1 / (2 * (n * n)));
  oRadius = (iA - oCentre).Norm();
  return true;
}
