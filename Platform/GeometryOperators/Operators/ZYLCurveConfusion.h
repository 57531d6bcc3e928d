// Confusions of curves (a family of operators on one closed-form test:
// two lines, or two circles, are the same curve within the tolerance, and
// then t2 = k t1 + m carries the parameters of one onto the other).
// Curves are lines, circles, p-lines and p-circles of planes, generators
// of cylinders, or edge curves through such a component. Two curves
// otherwise with a p-line each on one surface are compared in that
// surface's parameter plane (a periodic surface's turn taken where the
// starts meet); so are two with another p-curve each on one surface (a
// p-nurbs), through the general slice's common parts (ZYLGeoOpGeneral.h);
// others raise ZYLGeoOpIntError "NotSupported" on Run.
//
// ZYLConfusionPropagationCrvCrv: from a start point on each edge curve,
//   run towards an extremity on each along a curve of it: whether the two
//   stay confused, and where the confusion ends on each edge curve. They
//   are confused when they are the same curve and their start points
//   coincide; the zone then runs from the starts as far as both go the
//   same way (it is empty when they run apart at once or a start is its
//   extremity). The zone ends at the nearer extremity.
//   GetConfusionEndOnCurve(edge): the end of the zone on that edge curve
//   (one of the two), read along it. GetConfusionProjectionEndOnCurve
//   (edge): the other edge curve's end of the zone projected onto that
//   edge curve (the foot of the perpendicular). Both answer the given
//   point itself when the end falls on it within the tolerance: the start
//   point for an empty zone, the extremity when the zone reaches it; else
//   a point on the edge curve created at Run (the caller's); null when not
//   confused. An edge curve that is neither of the two raises InvalidInput.
//   FillParamMapping gives a set (dimension 2) that receives the couples of
//   edge-curve parameters at the zone's start and end: at once when the
//   propagation has run, else at Run. Its inputs cannot change, so running
//   it again computes nothing new (the ends stay the same points).
//   CreateConfusionPropagation runs it at once unless given skill 1.
// ZYLEdgeCurveComputation: the merged edge curve of two curves over the
//   two given parameter ranges (the first range runs onto the second in
//   order), made when the curves are the same curve and the ranges' ends
//   match within the tolerance; otherwise no result (null).
// ZYLCouplingEdgeCrvSur: whether an edge curve lies, between its two
//   points, on a surface; when it does, the merged curve of the edge curve
//   and its p-curve on the surface, the points on that merged
//   curve matching given points of the edge curve (GetCorrespondingPOEC)
//   and the output point (the first input point when it lies on the
//   coupled part). Two input points at one place (within the resolution)
//   on the surface are coupled as well, without merged curve: the edge
//   curve meets the surface there and both stand for that meeting; the
//   output point is then the confusion point, else the first point. So
//   are two points apart between which the edge curve grazes the surface
//   (never leaves it by more than the resolution), unless one of them is
//   at an end of the edge curve lying on the surface and the other is
//   not: that end meets the surface too, and they stand for two meetings.
//
// Failures: null inputs, points of other edge curves, non-finite
// parameters and a tolerance not above 0 raise ZYLGeoOpInError
// InvalidInput.
#ifndef ZYLCurveConfusion_h
#define ZYLCurveConfusion_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"

class ZYLCurve;
class ZYLEdgeCurve;
class ZYLMathSetOfPointsND;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSurface;

class ZYLConfusionPropagationCrvCrv : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLConfusionPropagationCrvCrv(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* start1, ZYLPointOnEdgeCurve* end1,
                                ZYLCurve* curve1, ZYLPointOnEdgeCurve* start2, ZYLPointOnEdgeCurve* end2,
                                ZYLCurve* curve2, double tolerance, int skill = 1);
  // The set is the caller's; it must live until Run (when not run yet).
  void FillParamMapping(ZYLMathSetOfPointsND& mapping);
  int GetConfusion() const;
  ZYLPointOnEdgeCurve* GetConfusionEndOnCurve(const ZYLEdgeCurve* edge) const;
  ZYLPointOnEdgeCurve* GetConfusionProjectionEndOnCurve(const ZYLEdgeCurve* edge) const;

 protected:
  void Compute() override;

 private:
  // The rank (0 or 1) of the start point on edge; InvalidInput otherwise.
  int RankOf(const ZYLEdgeCurve* edge) const;

  ZYLPointOnEdgeCurve* _start[2];
  ZYLPointOnEdgeCurve* _end[2];
  ZYLCurve* _curve[2];
  double _tolerance;
  // Appends the zone's couples to the set waiting for them.
  void FillMapping();
  // Two p-lines in the parameter plane of one surface (curves that are no
  // line or circle of space): one line gives the zone as for two curves of
  // space, measured in the plane with the surface's parameter tolerance;
  // crossing lines (one point in common), parallel lines apart and starts
  // apart are not confused.
  void ComputeOnPLines(class ZYLPLine* first, class ZYLPLine* second);
  // Two p-curves of one surface otherwise (p-nurbs among them): their
  // common part through both starts, found in the parameter plane by the
  // general slice; none there, or starts apart, is no confusion.
  void ComputeOnPCurves(ZYLPCurve* first, ZYLPCurve* second);

  ZYLMathSetOfPointsND* _mapping = nullptr;
  bool _computed = false;
  double _couples[2][2] = {{0, 0}, {0, 0}};  // (start, end) x (first, second)
  bool _confused = false;
  ZYLPointOnEdgeCurve* _zoneEnd[2] = {nullptr, nullptr};
  ZYLPointOnEdgeCurve* _projectedEnd[2] = {nullptr, nullptr};
};

class ZYLEdgeCurveComputation : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLEdgeCurveComputation(ZYLGeoFactory* factory, ZYLCurve* curve1, ZYLCurve* curve2, int skill = 1);
  void SetParameters(const ZYLCrvParam& start1, const ZYLCrvParam& end1, const ZYLCrvParam& start2,
                     const ZYLCrvParam& end2);
  void SetTolerance(double tolerance);
  ZYLEdgeCurve* GetResult() const;

 protected:
  void Compute() override;

 private:
  ZYLCurve* _curve[2];
  double _s[2] = {0, 0}, _e[2] = {0, 0};
  bool _hasParameters = false;
  double _tolerance;
  ZYLEdgeCurve* _result = nullptr;
};

class ZYLCouplingEdgeCrvSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCouplingEdgeCrvSur(ZYLGeoFactory* factory, ZYLEdgeCurve* edge, ZYLPointOnEdgeCurve* start,
                        ZYLPointOnEdgeCurve* end, ZYLPCurve* pcurve1, ZYLPCurve* pcurve2, ZYLSurface* surface,
                        int skill = 1);
  // The points of the vertices to couple (the second triple may be null).
  void SetInputData(ZYLPointOnEdgeCurve* q1, ZYLPCurve* r1, ZYLPointOnEdgeCurve* p1, ZYLPointOnEdgeCurve* q2 = nullptr,
                    ZYLPCurve* r2 = nullptr, ZYLPointOnEdgeCurve* p2 = nullptr);
  void SetConfusionPoint(ZYLPointOnEdgeCurve* point) { _confusionPoint = point; }
  int GetCoupling() const;
  // Null when there is no coupling.
  void GetMergedCurve(ZYLEdgeCurve*& merged, ZYLPCurve*& onSurface) const;
  // The point of the merged curve at the place of point (null when none).
  ZYLPointOnEdgeCurve* GetCorrespondingPOEC(ZYLPointOnEdgeCurve* point);
  ZYLPointOnEdgeCurve* GetOutputPOEC() const;

 protected:
  void Compute() override;

 private:
  ZYLEdgeCurve* _edge;
  ZYLPointOnEdgeCurve* _start;
  ZYLPointOnEdgeCurve* _end;
  ZYLSurface* _surface;
  // The points of the edge curve between _q1 and _q2, both ends
  // included, that must lie on the surface for the two to stand for one
  // grazing meeting.
  static constexpr int kGrazingSamples = 4;
  // Both points on the edge curve, and the curve between them within the
  // resolution of the surface at every sample.
  bool GrazingMeeting() const;
  ZYLPointOnEdgeCurve* _q1 = nullptr;
  ZYLPointOnEdgeCurve* _q2 = nullptr;
  ZYLPointOnEdgeCurve* _confusionPoint = nullptr;
  bool _coupled = false;
  ZYLEdgeCurve* _merged = nullptr;
  ZYLPCurve* _onSurface = nullptr;
  ZYLPointOnEdgeCurve* _output = nullptr;
};

#endif
