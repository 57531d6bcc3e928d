// Intersection of two p-curves of one surface within their limits: points
// with their parameters, signature and crossing (ZYLGeoOperator.h), and
// confusions with their start and end on both curves and the parameter
// mapping t2 = a t1 + b.
//
// Solved in closed form for p-lines and p-circles (any pair). On a surface
// periodic along u or v (cylinders, surfaces of revolution, tori) the
// second curve is also met shifted by whole periods, so a crossing beyond
// the seam is found once within each curve's range. Pairs with a p-nurbs go
// through the general slice (ZYLGeoOpGeneral.h): crossing points, each
// checked, tangent ones with crossing 5 (unknown side), and common parts,
// each checked along its length (their mapping t2 = a t1 + b is the chord
// of the two ends; the set form of GetParamMapping gives the checked
// samples). A common part that fails its check, or another kind of
// p-curve, raises ZYLGeoOpIntError "NotSupported".
//
// Results are walked with Beginning.../Next...: Next answers 1 and makes
// the next result current, 0 at the end. Points come by increasing
// parameter on the first curve, confusions likewise.
//
// SetNoTangentialExtremitySolution(1) leaves out tangent points at an end
// of either curve (segments touching end to end, a tangency at a limit);
// other tangent points stay. Given points instead, it leaves out the
// tangent points within the tolerance of either (points already known to
// be solutions), and those from which either curve runs to an end at one
// without leaving the tolerance of the other (one touch). Both hold on the
// closed-form and the general paths. The general path, whose fitted curves
// may cross again within such a touch, also leaves out the crossings so
// joined to a known solution, and a common part from a known solution to a
// point inside both curves (a common part running to an end stays).
//
// A point's signature and crossing are given for each curve
// (GetPointSignature(rank), GetPointCrossing(rank)): rank 1 on the first
// curve as ZYLGeoOperator.h writes them, rank 2 on the second (1 and 2
// exchanged; the crossing tells how the first passes the second).
//
// Points on edge curve: GetPointOnEdgeCurve(edge, rank) and
// GetConfusionStartPoint/EndPoint(edge, rank) create, on an edge curve
// holding curve rank (1 or 2), the point at the current result; the
// caller owns it.
//
// Failures: null curves, curves of different surfaces, empty or non-finite
// limits raise ZYLGeoOpInError InvalidInput; getters before Run raise
// NotRun, and without a current result NoCurrentResult.
#ifndef ZYLIntersectionPCrvPCrv_h
#define ZYLIntersectionPCrvPCrv_h

#include "ZYLGeoOpAnalytic.h"
#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathTransformation1D.h"

#include <vector>

class ZYLEdgeCurve;
class ZYLMathSetOfPointsND;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;

class ZYLIntersectionPCrvPCrv final : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLIntersectionPCrvPCrv(ZYLGeoFactory* factory, ZYLPCurve* curve1, const ZYLCrvLimits& limits1,
                          ZYLPCurve* curve2, const ZYLCrvLimits& limits2, int skill = 1);

  void SetNoTangentialExtremitySolution(int on = 1) { _noTangentialExtremity = on != 0; }
  void SetNoTangentialExtremitySolution(ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second, double tolerance);
  void SetLimits(const ZYLCrvLimits& limits1, const ZYLCrvLimits& limits2);

  // --- points
  int GetNumberOfPoints() const;
  void BeginningPoint();
  int NextPoint();
  void GetPointParams(ZYLCrvParam& t1, ZYLCrvParam& t2) const;
  // The parameter of the point on the surface (from the first curve).
  void GetPointSurParam(ZYLSurParam& uv) const;
  // rank 1: on the first curve, 2: on the second (InvalidInput otherwise).
  int GetPointSignature(int rank) const;
  int GetPointCrossing(int rank) const;
  ZYLPointOnEdgeCurve* GetPointOnEdgeCurve(ZYLEdgeCurve* edge, int rank) const;

  // --- confusions
  int GetNumberOfConfusions() const;
  void BeginningConfusion();
  int NextConfusion();
  void GetConfusionStart(ZYLCrvParam& t1, ZYLCrvParam& t2) const;
  void GetConfusionEnd(ZYLCrvParam& t1, ZYLCrvParam& t2) const;
  ZYLPointOnEdgeCurve* GetConfusionStartPoint(ZYLEdgeCurve* edge, int rank) const;
  ZYLPointOnEdgeCurve* GetConfusionEndPoint(ZYLEdgeCurve* edge, int rank) const;
  // 3 same direction, 4 opposite.
  int GetConfusionSignature() const;
  // t2 = a t1 + b over the current confusion.
  void GetParamMapping(ZYLMathTransformation1D& mapping) const;
  // Appends the couples (t1, t2) at the confusion's start and end (and,
  // for a common part of the general path, its checked samples between) to
  // a set of dimension 2.
  void GetParamMapping(ZYLMathSetOfPointsND& mapping) const;
  // The same couples in a new set of dimension 2, the caller's (the
  // confused edges keep and delete it).
  ZYLMathSetOfPointsND* GetParamMapping() const;

 protected:
  void Compute() override;

 private:
  void General();
  // Compute's work. The hot path's functions are the library's own (not
  // exported), so that they are called directly, or inlined.
  [[gnu::visibility("hidden")]] void ComputeResults();
  // A contact met twice at the same parameter points of both curves is
  // one: a closed curve, whose ends are one point, meets the other at the
  // end of a common part and again from its other end (two circles of a
  // plane). The later answer goes. Ends a period apart on a periodic
  // surface are two places of the parameters, and both stay.
  [[gnu::visibility("hidden")]] void KeepOneContactPerPoint(double tol);
  // Two p-lines in closed form, with the same answers as the analytic
  // kernel; false (nothing done) for other curves or when the second line
  // is met at several seam shifts.
  [[gnu::visibility("hidden")]] bool LinePair();
  struct LineData;
  // What LinePair leaves undecided by the squares alone.
  [[gnu::visibility("hidden"), gnu::noinline]] bool LinePairNear(const LineData& lines);
  const ZYLGeoOpAnalytic::Hit2D& CurrentPoint() const;
  const ZYLGeoOpAnalytic::Overlap2D& CurrentConfusion() const;
  ZYLPointOnEdgeCurve* PointOn(ZYLEdgeCurve* edge, int rank, double t1, double t2) const;

  ZYLPCurve* _curve1;
  ZYLPCurve* _curve2;
  ZYLCrvLimits _limits1, _limits2;
  bool _noTangentialExtremity = false;
  std::vector<ZYLMathPoint> _knownSolutions;
  double _knownTolerance = 0;
  ZYLGeoOpAnalytic::Result2D _result;
  // Per confusion of the general path, its checked couples; empty on the
  // closed-form path.
  std::vector<std::vector<std::pair<double, double>>> _samples;
  ZYLGeoOpCursor _point, _confusion;
};

#endif
