// The creation functions of the geometric operators. Each makes the
// operator (from its class's pool) on the factory with the skill given (0
// runs at once, 1 waits for Run) and hands it to the caller, who removes
// it (Remove, delete, or the Remove... function of its kind); Create... and
// ZYLDynCreate... of one operator are the same computation. They raise what
// the operators' constructors raise.
//
// The debug checks of the platform (ZYLCheckCurve, ZYLCheckListPCurves)
// check nothing here: they answer 0 (no fault found).
#ifndef ZYLGeoOpCreate_h
#define ZYLGeoOpCreate_h

#include <vector>

#include "ZYLCornerPCrvPCrv.h"
#include "ZYLCurveConfusion.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLEdgeCurveSimplification.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLInclusion.h"
#include "ZYLIntersectionCrvCircle.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLIntersectionEdgeCrvEdgeCrv.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLEdgeCurveQuality.h"
#include "ZYLOrientationLoop.h"
#include "ZYLPositionPtLoop.h"
#include "ZYLProjectionPtCrv.h"
#include "ZYLSurfaceToCanonic.h"

// --- intersections
inline ZYLIntersectionPCrvPCrv* CreateIntersection(ZYLGeoFactory* f, ZYLPCurve* c1, const ZYLCrvLimits& l1,
                                                   ZYLPCurve* c2, const ZYLCrvLimits& l2, int skill = 1) {
  return new ZYLIntersectionPCrvPCrv(f, c1, l1, c2, l2, skill);
}
// The same without the platform's debug checks (there are none here).
inline ZYLIntersectionPCrvPCrv* CreateIntersectionNoCheck(ZYLGeoFactory* f, ZYLPCurve* c1, const ZYLCrvLimits& l1,
                                                          ZYLPCurve* c2, const ZYLCrvLimits& l2, int skill = 1) {
  return new ZYLIntersectionPCrvPCrv(f, c1, l1, c2, l2, skill);
}
inline ZYLIntersectionSurSur* CreateIntersection(ZYLGeoFactory* f, ZYLSurface* s1, const ZYLSurLimits& l1,
                                                 ZYLSurface* s2, const ZYLSurLimits& l2, int skill = 1) {
  return new ZYLIntersectionSurSur(f, s1, l1, s2, l2, skill);
}
inline ZYLIntersectionCrvSur* CreateIntersection(ZYLGeoFactory* f, ZYLCurve* curve, ZYLSurface* surface,
                                                 int skill = 1) {
  return new ZYLIntersectionCrvSur(f, curve, surface, skill);
}
inline ZYLIntersectionEdgeCrvEdgeCrv* CreateIntersection(ZYLGeoFactory* f, ZYLEdgeCurve* e1, ZYLPointOnEdgeCurve* s1,
                                                         ZYLPointOnEdgeCurve* t1, ZYLEdgeCurve* e2,
                                                         ZYLPointOnEdgeCurve* s2, ZYLPointOnEdgeCurve* t2,
                                                         int skill = 1) {
  return new ZYLIntersectionEdgeCrvEdgeCrv(f, e1, s1, t1, e2, s2, t2, skill);
}
// The points where a curve meets a circle (ZYLIntersectionCrvCircle.h).
inline ZYLIntersectionCrvCircle* ZYLDynCreateIntersection(ZYLGeoFactory* f, ZYLCurve* curve, ZYLCircle* circle,
                                                          int skill = 0) {
  return new ZYLIntersectionCrvCircle(f, curve, circle, skill);
}
inline ZYLIdenticalSurSur* CreateIdentical(ZYLGeoFactory* f, ZYLSurface* s1, ZYLSurface* s2, int skill = 1) {
  return new ZYLIdenticalSurSur(f, s1, s2, skill);
}

// --- inclusions, confusions, distances
inline ZYLInclusionPtCrv* CreateInclusion(ZYLGeoFactory* f, const ZYLMathPoint& point, ZYLEdgeCurve* edge,
                                          ZYLCurve* curve, double tolerance, int mode = 0, int skill = 1) {
  return new ZYLInclusionPtCrv(f, point, curve, edge, tolerance, mode, skill);
}
inline ZYLInclusionPtCrv* CreateInclusion(ZYLGeoFactory* f, const ZYLMathPoint& point, ZYLCurve* curve,
                                          double tolerance, int skill = 1) {
  return new ZYLInclusionPtCrv(f, point, curve, nullptr, tolerance, 0, skill);
}
inline ZYLInclusionPtPCrv* CreateInclusion(ZYLGeoFactory* f, const ZYLSurParam& point, ZYLPCurve* curve,
                                           double tolerance, int skill = 1) {
  return new ZYLInclusionPtPCrv(f, point, curve, tolerance, skill);
}
inline ZYLInclusionPtSur* CreateInclusion(ZYLGeoFactory* f, const ZYLMathPoint& point, ZYLSurface* surface,
                                          double tolerance, int mode = 1, int skill = 1) {
  return new ZYLInclusionPtSur(f, point, surface, tolerance, mode, skill);
}
inline ZYLConfusionPtOnCrvPtOnCrv* CreateConfusion(ZYLGeoFactory* f, ZYLPoint* first, ZYLPoint* second,
                                                   ZYLCurve* curve, double tolerance, int skill = 0) {
  return new ZYLConfusionPtOnCrvPtOnCrv(f, first, second, curve, tolerance, skill);
}
inline ZYLConfusionPtOnCrvPtOnCrv* CreateConfusion(ZYLGeoFactory* f, const ZYLSurParam& first,
                                                   const ZYLSurParam& second, ZYLSurface* surface, double tolerance,
                                                   int skill = 0) {
  return new ZYLConfusionPtOnCrvPtOnCrv(f, first, second, surface, tolerance, skill);
}
inline ZYLDistanceMinPtCrv* ZYLDynCreateDistanceMin(ZYLGeoFactory* f, const ZYLMathPoint& point, ZYLCurve* curve,
                                                    int skill = 0) {
  return new ZYLDistanceMinPtCrv(f, point, curve, skill);
}
// The same operator under the exchange's name.
inline ZYLDistanceMinPtCrv* CreateDistanceMin(ZYLGeoFactory* f, const ZYLMathPoint& point, ZYLCurve* curve,
                                              int skill = 0) {
  return ZYLDynCreateDistanceMin(f, point, curve, skill);
}
inline ZYLDistanceMinPtSur* ZYLDynCreateDistanceMin(ZYLGeoFactory* f, const ZYLMathPoint& point, ZYLSurface* surface,
                                                    int skill = 0) {
  return new ZYLDistanceMinPtSur(f, point, surface, skill);
}
inline ZYLCornerPCrvPCrv* ZYLDynCreateCornerPCrvPCrv(ZYLGeoFactory* f, ZYLPCurve* first, ZYLPCurve* second,
                                                     const ZYLMathPoint& reference, double radius, int skill = 0) {
  return new ZYLCornerPCrvPCrv(f, first, second, reference, radius, skill);
}
inline ZYLConfusionPropagationCrvCrv* CreateConfusionPropagation(ZYLGeoFactory* f, ZYLPointOnEdgeCurve* start1,
                                                                 ZYLPointOnEdgeCurve* end1, ZYLCurve* curve1,
                                                                 ZYLPointOnEdgeCurve* start2,
                                                                 ZYLPointOnEdgeCurve* end2, ZYLCurve* curve2,
                                                                 double tolerance, int skill = 0) {
  return new ZYLConfusionPropagationCrvCrv(f, start1, end1, curve1, start2, end2, curve2, tolerance, skill);
}
// Removes a propagation made by CreateConfusionPropagation; null is
// ignored.
inline void RemoveConfusionPropagation(ZYLConfusionPropagationCrvCrv* propagation) { delete propagation; }
inline ZYLEdgeCurveComputation* CreateEdgeCurveComputation(ZYLGeoFactory* f, ZYLCurve* c1, ZYLCurve* c2,
                                                           int skill = 1) {
  return new ZYLEdgeCurveComputation(f, c1, c2, skill);
}

// --- projections
inline ZYLProjectionCrvSur* CreateProjection(ZYLGeoFactory* f, ZYLCurve* curve, const ZYLCrvLimits& limits,
                                             ZYLSurface* surface, const ZYLSurLimits& surLimits, int skill = 1) {
  return new ZYLProjectionCrvSur(f, curve, limits, surface, surLimits, skill);
}

// The orthogonal projections of a point on a curve (direction: null).
inline ZYLProjectionPtCrv* CreateProjection(ZYLGeoFactory* f, ZYLPoint* point, ZYLCurve* curve,
                                            const ZYLMathVector* direction = nullptr, int skill = 0) {
  return new ZYLProjectionPtCrv(f, point, curve, direction, skill);
}

// The projection of a point on a surface: its one solution is the
// surface's nearest point (the distance operator's parameters, point and
// normal); a caller compares that point with the point to know whether
// the point lies on the surface.
inline ZYLDistanceMinPtSur* ZYLDynCreateProjection(ZYLGeoFactory* f, const ZYLMathPoint& point, ZYLSurface* surface,
                                                   int skill = 0) {
  return new ZYLDistanceMinPtSur(f, point, surface, skill);
}
// The projections of a point on a curve (CreateProjection's).
inline ZYLProjectionPtCrv* ZYLDynCreateProjection(ZYLGeoFactory* f, ZYLPoint* point, ZYLCurve* curve,
                                                  const ZYLMathVector* direction = nullptr, int skill = 0) {
  return new ZYLProjectionPtCrv(f, point, curve, direction, skill);
}

// --- measures
inline ZYLMassProperties1D* ZYLDynCreateMassProperties1D(ZYLGeoFactory* f, ZYLCurve* curve, int skill = 0) {
  return new ZYLMassProperties1D(f, curve, skill);
}
inline ZYLLocalAnalysis2D* ZYLDynCreateLocalAnalysis2D(ZYLGeoFactory* f, ZYLSurface* s, const ZYLSurParam& p,
                                                       int skill = 0) {
  return new ZYLLocalAnalysis2D(f, s, p, skill);
}

// --- debug checks: no-ops
inline int ZYLCheckCurve(const ZYLCurve*) { return 0; }
inline int ZYLCheckListPCurves(const std::vector<ZYLPCurve*>&, const std::vector<ZYLPCurve*>&) { return 0; }

#endif
