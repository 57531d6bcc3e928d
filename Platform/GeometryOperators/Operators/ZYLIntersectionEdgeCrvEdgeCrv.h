// Intersection of two edge curves between two points of each: points and
// common curves.
//
// When both edge curves have a p-curve on one surface, the p-curves are
// intersected there (ZYLIntersectionPCrvPCrv, seams included). Otherwise
// their first components are taken in space (lines, circles, p-lines and
// p-circles of planes, generators of cylinders): coplanar curves are
// intersected in their plane; a line meets a skew line, and a line or
// circle meets a circle of another plane, where they pass within the
// resolution. Other curves raise ZYLGeoOpIntError "NotSupported".
//
// Points give their parameters on both edge curves and points on edge
// curve (rank 1 on the first, 2 on the second), created on request; their
// signature and crossing on each (by rank) are those of the common surface
// (ZYLIntersectionPCrvPCrv) and 5 (unknown) in space. Each common curve is made at Run into a merged
// edge curve of the two edge curves themselves (M, whose orientation of
// the first is 1 and of the second +-1, their relative sense; the edge
// curve itself when both are one edge curve), with its two
// end points (Ma, Mb: GetEdgeCurve; M runs along the first edge curve's
// parameter, Ma before Mb) and the points on each edge curve at its start
// (GetFirstConfusionPoint) and end (GetSecondConfusionPoint); all belong
// to the caller.
//
// Failures: null curves or points, points of other edge curves raise
// ZYLGeoOpInError InvalidInput.
#ifndef ZYLIntersectionEdgeCrvEdgeCrv_h
#define ZYLIntersectionEdgeCrvEdgeCrv_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"

class ZYLCurve;
class ZYLEdgeCurve;
class ZYLPointOnEdgeCurve;

class ZYLIntersectionEdgeCrvEdgeCrv : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLIntersectionEdgeCrvEdgeCrv(ZYLGeoFactory* factory, ZYLEdgeCurve* edge1, ZYLPointOnEdgeCurve* start1,
                                ZYLPointOnEdgeCurve* end1, ZYLEdgeCurve* edge2, ZYLPointOnEdgeCurve* start2,
                                ZYLPointOnEdgeCurve* end2, int skill = 1);

  int GetNumberOfPoints() const;
  void BeginningPoint();
  int NextPoint();
  void GetParams(ZYLCrvParam& onFirst, ZYLCrvParam& onSecond) const;
  // rank 1: on the first edge curve, 2: on the second (created).
  ZYLPointOnEdgeCurve* GetPoint(int rank);
  // rank 1: on the first edge curve, 2: on the second.
  int GetPointSignature(int rank) const;
  int GetPointCrossing(int rank) const;

  int GetNumberOfCurves() const;
  void BeginningCurve();
  int NextCurve();
  void GetEdgeCurve(ZYLEdgeCurve*& merged, ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) const;
  void GetFirstConfusionPoint(ZYLPointOnEdgeCurve*& onFirst, ZYLPointOnEdgeCurve*& onSecond) const;
  void GetSecondConfusionPoint(ZYLPointOnEdgeCurve*& onFirst, ZYLPointOnEdgeCurve*& onSecond) const;

 protected:
  void Compute() override;

 private:
  struct Point {
    double t1, t2;
    int sign[2], crossing[2];
  };
  struct Common {
    ZYLEdgeCurve* merged;
    ZYLPointOnEdgeCurve *start, *end, *first1, *first2, *second1, *second2;
  };
  bool OnCommonSurface();
  bool InSpace();
  // A confusion of component c1 over [a1, b1] with c2 over [a2, b2].
  void AddCommon(ZYLCurve* c1, double a1, double b1, ZYLCurve* c2, double a2, double b2);
  const Point& CurrentPoint() const;
  const Common& CurrentCommon() const;

  ZYLEdgeCurve* _edge[2];
  double _lo[2], _hi[2];
  std::vector<Point> _points;
  std::vector<Common> _commons;
  ZYLGeoOpCursor _point, _common;
};

#endif
