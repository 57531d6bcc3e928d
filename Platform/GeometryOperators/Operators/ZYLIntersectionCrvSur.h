// Curves against surfaces (a family of operators on one closed-form
// kernel): crossing points and the parts of a curve lying in a surface.
//
// Solved: a line or circle against a plane, a line against a cylinder or
// a cone, a circle coaxial with a cylinder, a cone or a torus (apart from
// it); the curve may also be a p-line or p-circle of a plane, a p-line of a
// cylinder along its axis, a generator or a parallel of a cone, a parallel
// or a meridian of a torus (it is then seen in space along its own
// parameter). A curve lying in a plane or a cylinder gives its parts
// within the surface's limits instead of points: one part per stretch of
// the curve, a stretch that crosses the seam of a periodic surface's
// limits staying one part (its p-curve runs on past the seam). Other pairs
// go through the general slice (ZYLGeoOpGeneral.h): crossing points only,
// each checked; for ZYLIntersectionCrvSur also other curves of space
// (ellipses, NURBS curves).
// What neither solves raises ZYLGeoOpIntError "NotSupported" on Run. The
// signature of a crossing point is 1 when the curve runs along the
// surface's normal (T . N > 0), -1 against it, 0 for a tangency.
//
// ZYLIntersectionCrvSur: points (curve parameter, surface parameter,
//   signature) and the parameter intervals lying in the surface. One
//   operator serves several questions: SetSurface and SetCurve change the
//   surface (its limits become the surface's) or the curve (its limits the
//   curve's); SetLimits and SetCurveLimits restrict them; Run again.
// ZYLCrossingInterEdgeCrvSur: an edge curve between two of its points on
//   edge curve against a surface within limits. Points give a point on the
//   edge curve (created on request), their surface parameter and
//   signature (against the edge curve's direction). Each confusion is made
//   into a p-curve on the surface, a merged edge curve of the edge curve
//   itself and that p-curve (along the edge curve's parameter, so the
//   orientation in it of the edge curve is 1, of the edge curve's own
//   curves theirs in it, of the p-curve +-1), two points on that merged
//   curve at its ends (the start at the lower parameter) and two points on
//   the initial edge curve at the same places (GetRelatedInit); these are
//   created at Run and belong to the caller. SetAllConfusions is kept
//   (every confusion is given).
// ZYLProjectionCrvSur: the orthogonal projection of a curve between limits
//   on a surface within limits, as p-curves: the curve's own parts when it
//   lies in the surface; a line on a plane; a circle on a plane parallel to
//   it; any other pair (the surface's limits finite, or those of a plane,
//   or of a surface straight along its one unbounded parameter such as a
//   cylinder's or a cone's axis, cut down around the curve's box;
//   "NotSupported" for other unbounded surfaces) marched along the
//   curve (ZYLProjectionMarch.h), one p-curve per stretch of the curve
//   whose points have an orthogonal foot inside the surface's limits, on
//   the curve's own parameter. Each result tells the stretch of the curve
//   it covers (GetCoveredLimits), whether that is only a part of the
//   curve's limits (GetPartialIndicator) and the largest distance between
//   the curve and its p-curve (GetMaxOrthogonalDistance).
//   GetParamTransformation maps the source's parameter onto the current
//   p-curve's. SetInitialPoints gives the foot of a curve parameter to
//   start from; SetTolerance the 3D tolerance to which a marched p-curve
//   follows the feet (the resolution by default, never below it).
//
// Failures: null objects, empty or non-finite limits raise ZYLGeoOpInError
// InvalidInput; getters before Run NotRun, without a current result
// NoCurrentResult.
#ifndef ZYLIntersectionCrvSur_h
#define ZYLIntersectionCrvSur_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathTransformation1D.h"

class ZYLCurve;
class ZYLEdgeCurve;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSurface;

// One crossing point and one lying part, in the curve's parameter.
struct ZYLGeoOpCrvSurHit {
  double t;
  ZYLSurParam uv;
  int signature;
};

class ZYLIntersectionCrvSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLIntersectionCrvSur(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLSurface* surface, int skill = 1);
  void SetSurface(ZYLSurface* surface);
  void SetCurve(ZYLCurve* curve);
  void SetLimits(const ZYLSurLimits& limits);
  void SetCurveLimits(const ZYLCrvLimits& limits);

  int GetNumberOfPoints() const;
  void BeginningPoint();
  int NextPoint();
  void GetParams(ZYLCrvParam& onCurve, ZYLSurParam& onSurface) const;
  int GetPointSignature() const;

  int GetNumberOfCurves() const;
  void BeginningCurve();
  int NextCurve();
  void GetCurveParams(ZYLCrvParam& start, ZYLCrvParam& end) const;

 protected:
  void Compute() override;

 private:
  ZYLCurve* _curve;
  ZYLSurface* _surface;
  ZYLSurLimits _limits;
  ZYLCrvLimits _curveLimits;
  std::vector<ZYLGeoOpCrvSurHit> _hits;
  std::vector<std::pair<double, double>> _parts;
  ZYLGeoOpCursor _point, _part;
};

class ZYLCrossingInterEdgeCrvSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCrossingInterEdgeCrvSur(ZYLGeoFactory* factory, ZYLEdgeCurve* edge, ZYLPointOnEdgeCurve* start,
                             ZYLPointOnEdgeCurve* end, ZYLSurface* surface, const ZYLSurLimits& limits,
                             int skill = 1);
  void SetAllConfusions(int all) { _all = all; }

  int GetNumberOfPoints() const;
  void BeginningPoint();
  int NextPoint();
  ZYLPointOnEdgeCurve* GetPointOnEdgeCurve();
  void GetEdgeParam(ZYLCrvParam& param) const;
  void GetSurParam(ZYLSurParam& param) const;
  int GetSignature() const;

  int GetNumberOfCurves() const;
  void BeginningCurve();
  int NextCurve();
  void GetEdgeCurve(ZYLEdgeCurve*& merged, ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) const;
  ZYLPCurve* GetPCurve() const;
  void GetRelatedInit(ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) const;

 protected:
  void Compute() override;

 private:
  struct Confusion {
    ZYLEdgeCurve* merged;
    ZYLPCurve* pcurve;
    ZYLPointOnEdgeCurve *start, *end, *initStart, *initEnd;
  };
  const ZYLGeoOpCrvSurHit& CurrentPoint() const;
  const Confusion& CurrentCurve() const;
  // The crossings of an edge curve none of whose components has a closed
  // form, found on the component given by the general slice; false (none
  // kept) where the general slice does not take that component.
  bool GeneralComponentCrossings(ZYLCurve* component);
  ZYLEdgeCurve* _edge;
  double _t0, _t1;
  ZYLSurface* _surface;
  ZYLSurLimits _limits;
  int _all = 0;
  std::vector<ZYLGeoOpCrvSurHit> _hits;  // in the edge curve's parameter
  std::vector<Confusion> _confusions;
  ZYLGeoOpCursor _point, _curve;
};

class ZYLProjectionCrvSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLProjectionCrvSur(ZYLGeoFactory* factory, ZYLCurve* curve, const ZYLCrvLimits& limits, ZYLSurface* surface,
                      const ZYLSurLimits& surLimits, int skill = 1);
  void SetInitialPoints(const ZYLSurParam& onSurface, const ZYLCrvParam& onCurve);
  void SetTolerance(double tolerance);
  int GetNumberOfCurves() const;
  void BeginningCurve();
  int NextCurve();
  ZYLPCurve* GetCurve() const;
  void GetParamTransformation(ZYLMathTransformation1D& sourceToImage) const;
  void GetCoveredLimits(ZYLCrvLimits& covered) const;
  // 1 when the current result covers less than the curve's limits.
  int GetPartialIndicator() const;
  double GetMaxOrthogonalDistance() const;

 protected:
  void Compute() override;

 private:
  struct Image {
    ZYLPCurve* pcurve;
    ZYLMathTransformation1D map;
    ZYLCrvLimits covered;
    double maxDistance;
  };
  bool ComputeClosedForm();
  void ComputeMarched();
  bool _hasInitial = false;
  ZYLSurParam _initialUV;
  double _initialT = 0;
  double _tolerance = 0;
  const Image& Current() const;
  ZYLCurve* _curve;
  ZYLCrvLimits _limits;
  ZYLSurface* _surface;
  ZYLSurLimits _surLimits;
  std::vector<Image> _images;
  ZYLGeoOpCursor _current;
};

#endif
