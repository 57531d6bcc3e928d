/*
 * Measures and compares the extents of subdivision cells, as rectangles in a surface's parameters
 * and as ranges between two points of an edge curve. Ownership runs in a chain: a range box
 * deletes its UV box, which deletes its 3D box, while surfaces and support points are only
 * referred to. The 3D box is computed when first asked for and dropped when the rectangle changes,
 * so a pointer to it must not be kept across such a change. The overlap of two edge ranges is
 * worked out on a common pcurve, then expressed as points on the edge curve of each range.
 * Tolerances come from the factory's resolution.
 */
#include "ZYLSubdBoundingBox.h"

#include <cmath>

#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSubdBoundingBoxSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingBox";
}

ZYLSubdBoundingBox::ZYLSubdBoundingBox(const ZYLSubdBoundingBox&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdBoundingBoxSource, 20);
}
ZYLSubdBoundingBox& ZYLSubdBoundingBox::operator=(const ZYLSubdBoundingBox&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdBoundingBoxSource, 23);
}
// These base versions are reached only for a kind that does not override them, such as GetS on a
// UV box. The raise does not return, which is why no value follows it.
ZYLSubdBoundingBoxS* ZYLSubdBoundingBox::GetS() { ZYLSubdInternalRaise(ZYLSubdErrVirtualMethodCallIllegal, kSubdBoundingBoxSource, 26); }
ZYLSubdBoundingBoxUV* ZYLSubdBoundingBox::GetUV() { ZYLSubdInternalRaise(ZYLSubdErrVirtualMethodCallIllegal, kSubdBoundingBoxSource, 27); }
ZYLSubdBoundingBoxXYZ* ZYLSubdBoundingBox::GetXYZ() {
  ZYLSubdInternalRaise(ZYLSubdErrVirtualMethodCallIllegal, kSubdBoundingBoxSource, 29);
}

ZYLSubdBoundingBoxUV::~ZYLSubdBoundingBoxUV() {
  delete _xyz;
  _xyz = nullptr;
  _surface = nullptr;
}

ZYLSubdBoundingBoxXYZ* ZYLSubdBoundingBoxUV::GetXYZ() {
  if (!_xyz && _surface) {
    ZYLMathBox box;
    _surface->GetBoxOnLimits(_limits, box);
    // The flag is read only here, so SetInflate has to come before the first GetXYZ to have an
    // effect on the box.
    if (_inflate) box.Inflate(0.1);
    _xyz = new ZYLSubdBoundingBoxXYZ(box);
  }
  return _xyz;
}

void ZYLSubdBoundingBoxUV::SetXYZ(ZYLSubdBoundingBoxXYZ* box) {
  // Without this test, setting the box already held would delete it and keep a dangling pointer.
  if (box == _xyz) return;
  delete _xyz;
  _xyz = box;
}

void ZYLSubdBoundingBoxUV::VisuBox(int index, ZYLSubdBoolean corners, int, int, int) {
  if (_limits.IsEmpty() || !_surface) return;
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(static_cast<short>(index));
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  double lu, hu, lv, hv;
  _limits.GetExtremities(lu, hu, lv, hv);
  const ZYLSurParam low(lu, lv), high(hu, hv), lowHigh(lu, hv), highLow(hu, lv);
  constexpr double kMarkerSize = 0.5;
  // The activation must be undone on both ways out, hence the catch that deactivates and rethrows.
  ZYLKRNDebug::ActivateImplicitEvents();
  try {
    if (corners == ZYLSubdTrue)
      for (const ZYLSurParam* corner : {&low, &high}) {
        // A small square on the plane through the corner normal to X.
        const ZYLMathPoint at = _surface->EvalPoint(*corner);
        ZYLSurLimits square;
        square.AddInside(ZYLSurParam(-kMarkerSize / 2, -kMarkerSize / 2));
        square.AddInside(ZYLSurParam(kMarkerSize / 2, kMarkerSize / 2));
        garbage->Add(factory->CreatePlane(at, ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1), square));
      }
    const ZYLSurParam* sides[4][2] = {{&low, &highLow}, {&highLow, &high}, {&high, &lowHigh}, {&lowHigh, &low}};
    for (const auto& side : sides) {
      const double du = side[1]->GetParamU() - side[0]->GetParamU(), dv = side[1]->GetParamV() - side[0]->GetParamV();
      // A rectangle flat in U or V has sides of no length; they are skipped rather than made into
      // degenerate lines.
      if (std::sqrt(du * du + dv * dv) > resolution) garbage->Add(factory->CreatePLine(_surface, *side[0], *side[1]));
    }
  } catch (...) {
    ZYLKRNDebug::DesactivateImplicitEvents();
    throw;
  }
  ZYLKRNDebug::DesactivateImplicitEvents();
}

ZYLSubdBoolean ZYLSubdBoundingBoxUV::Contains(const ZYLSurParam& param, double tolerance) const {
  return _limits.IsInside(param, tolerance) ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdBoundingBoxUV::IsIntersectedBy(const ZYLSubdBoundingBoxUV& other) const {
  if (_limits.IsEmpty() || other._limits.IsEmpty()) return ZYLSubdFalse;
  // With a resolution of 0.001 the tolerance is 0.01: a rectangle ending at U = 1 meets one
  // starting at 1.005, but not one starting at 1.02.
  const double tolerance = 10.0 * GetFactory()->GetResolution();
  double lu1, hu1, lv1, hv1, lu2, hu2, lv2, hv2;
  _limits.GetExtremities(lu1, hu1, lv1, hv1);
  other._limits.GetExtremities(lu2, hu2, lv2, hv2);
  const bool apart = lu1 > hu2 + tolerance || lu2 > hu1 + tolerance || lv1 > hv2 + tolerance || lv2 > hv1 + tolerance;
  return apart ? ZYLSubdFalse : ZYLSubdTrue;
}

void ZYLSubdBoundingBoxUV::Increase(double delta) {
  // An empty rectangle stays empty (growing it would make it infinite).
  if (_limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  // Both corners are computed from the extremities read before the first AddInside, so the second
  // is not affected by the growth. U from 0 to 1 with delta 0.1 becomes -0.1 to 1.1.
  _limits.GetExtremities(lu, hu, lv, hv);
  _limits.AddInside(ZYLSurParam(lu - delta, lv - delta));
  _limits.AddInside(ZYLSurParam(hu + delta, hv + delta));
  delete _xyz;
  _xyz = nullptr;
}

ZYLSubdBoundingBoxS::~ZYLSubdBoundingBoxS() {
  delete _uv;
  _uv = nullptr;
  _smin = _smax = nullptr;
}

namespace {

double ParamOn(ZYLPointOnEdgeCurve* point, ZYLPCurve* pcurve, int line) {
  ZYLCrvParam param;
  // The caller gives a different line for each support point, so the raise tells which one failed.
  if (!point || !point->GetParamOnCurve(pcurve, param)) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdBoundingBoxSource, line);
  return param.GetParam();
}

// The point of edge curve of `on` at parameter of pcurve.
ZYLPointOnEdgeCurve* NewPointAt(ZYLPointOnEdgeCurve* on, ZYLPCurve* pcurve, double param, int line) {
  // The pcurve and the edge curve have their own parameters, so param is converted before the
  // point is created.
  ZYLEdgeCurve* curve = on->GetEdgeCurve();
  ZYLCrvParam edgeParam;
  if (!curve || !curve->GetParamFromCurve(pcurve, ZYLCrvParam(param), edgeParam))
    ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdBoundingBoxSource, line);
  return GetFactory()->CreatePointOnEdgeCurve(curve, edgeParam);
}

}  // namespace

// The zone runs from the later start to the earlier end, which supposes that smin precedes smax
// along pcurve. For ranges 0..10 and 4..12 on different edge curves, the zone is 4..10: start1 is
// a new point at 4, end1 is this range's smax, start2 is other's smin and end2 is a new point at
// 10.
void ZYLSubdBoundingBoxS::CalculateConfusionZone(ZYLSubdBoundingBoxS* other, ZYLPCurve* pcurve,
                                                 ZYLPointOnEdgeCurve** start1, ZYLPointOnEdgeCurve** end1,
                                                 ZYLPointOnEdgeCurve** start2, ZYLPointOnEdgeCurve** end2,
                                                 ZYLSubdLocationOnSupport* loc1, ZYLSubdLocationOnSupport* loc2,
                                                 ZYLSubdLocationOnSupport* loc3, ZYLSubdLocationOnSupport* loc4) {
  if (!other || !pcurve || !start1 || !end1 || !start2 || !end2 || !loc1 || !loc2 || !loc3 || !loc4)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdBoundingBoxSource, 150);
  const double tol = GetFactory()->GetResolution();
  ZYLPointOnEdgeCurve* const a0 = _smin;
  ZYLPointOnEdgeCurve* const a1 = _smax;
  ZYLPointOnEdgeCurve* const b0 = other->_smin;
  ZYLPointOnEdgeCurve* const b1 = other->_smax;
  const double pa0 = ParamOn(a0, pcurve, 160), pb0 = ParamOn(b0, pcurve, 161);
  const double pa1 = ParamOn(a1, pcurve, 162), pb1 = ParamOn(b1, pcurve, 163);
  const bool sameCurve = a0->GetEdgeCurve() == b0->GetEdgeCurve();

  // The later of the two starts.
  ZYLPointOnEdgeCurve* start = nullptr;
  double pStart = 0;
  // Starts within the resolution count as one, and both ranges are marked at their own extremity,
  // so no new point is made beside an existing one.
  if (std::fabs(pa0 - pb0) < tol) {
    start = a0, pStart = pa0;
    *loc1 = ZYLSubdLocationStart, *loc3 = ZYLSubdLocationStart;
  } else if (pa0 < pb0) {
    start = b0, pStart = pb0;
    *loc3 = ZYLSubdLocationStart;
  } else {
    start = a0, pStart = pa0;
    *loc1 = ZYLSubdLocationStart;
  }
  // The earlier of the two ends.
  ZYLPointOnEdgeCurve* end = nullptr;
  double pEnd = 0;
  if (std::fabs(pa1 - pb1) < tol) {
    end = a1, pEnd = pa1;
    *loc2 = ZYLSubdLocationEnd, *loc4 = ZYLSubdLocationEnd;
  } else if (pa1 < pb1) {
    end = a1, pEnd = pa1;
    *loc2 = ZYLSubdLocationEnd;
  } else {
    end = b1, pEnd = pb1;
    *loc4 = ZYLSubdLocationEnd;
  }

  // Tested before the disjoint case, so that ranges separated by less than the resolution still
  // give a point.
  if (std::fabs(pEnd - pStart) < tol) {
    // One point.
    *end1 = *end2 = nullptr;
    // The point is the start of one range and the end of the other. For 0..10 and 10..20, start is
    // b0, so start1 is a1 with loc1 at the end, and start2 is b0 with loc3 at the start.
    if (start == a0 || start == b1) {
      *loc1 = ZYLSubdLocationStart, *loc3 = ZYLSubdLocationEnd;
      *start1 = sameCurve ? start : a0;
      *start2 = sameCurve ? start : b1;
    } else if (start == a1 || start == b0) {
      *loc1 = ZYLSubdLocationEnd, *loc3 = ZYLSubdLocationStart;
      *start1 = sameCurve ? start : a1;
      *start2 = sameCurve ? start : b0;
    }
    return;
  }
  // The locations set above are left as they are, so a caller must recognise disjoint ranges by
  // the null points.
  if (pEnd < pStart) {
    *start1 = *end1 = *start2 = *end2 = nullptr;
    return;
  }
  // A location still at its initial value means that the zone stops short of that extremity; this
  // works only if the caller initialised all four.
  for (ZYLSubdLocationOnSupport* loc : {loc1, loc2, loc3, loc4})
    if (*loc == ZYLSubdLocationNoGeometry) *loc = ZYLSubdLocationInside;
  // On a shared edge curve one point serves both ranges, so nothing is created.
  if (sameCurve) {
    *start1 = *start2 = start;
    *end1 = *end2 = end;
    return;
  }
  const auto choose = [&](ZYLSubdLocationOnSupport loc, ZYLSubdLocationOnSupport extremity, ZYLPointOnEdgeCurve* own,
                          ZYLPointOnEdgeCurve* curveOf, double param, int line) -> ZYLPointOnEdgeCurve* {
    // An existing extremity is reused where the zone reaches it; any location other than that or
    // inside raises.
    if (loc == extremity) return own;
    if (loc == ZYLSubdLocationInside) return NewPointAt(curveOf, pcurve, param, line);
    ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdBoundingBoxSource, line);
  };
  *start1 = choose(*loc1, ZYLSubdLocationStart, a0, a0, pStart, 230);
  *end1 = choose(*loc2, ZYLSubdLocationEnd, a1, a0, pEnd, 231);
  *start2 = choose(*loc3, ZYLSubdLocationStart, b0, b0, pStart, 232);
  *end2 = choose(*loc4, ZYLSubdLocationEnd, b1, b0, pEnd, 233);
}

void ZYLSubdBoundingBoxS::SetUV(ZYLSubdBoundingBoxUV* uv) {
  // As in SetXYZ, setting the same box again must not delete it.
  if (uv == _uv) return;
  delete _uv;
  _uv = uv;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingBoxS, 300)
ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingBoxUV, 300)
ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingBoxXYZ, 100)

void ZYLSubdBoundingBoxUV::SetGeometricBox(const ZYLSurLimits& limits) {
  // The cached 3D box belongs to the old rectangle, even one given through SetXYZ, so it goes and
  // the next GetXYZ computes another.
  _limits = limits;
  delete _xyz;
  _xyz = nullptr;
}
