// Intersection of two surfaces within their parameter limits: isolated
// points, curves and confusion zones.
//
// Each curve comes with a p-curve on each surface (p-lines and p-circles
// here) run along the same parameter, their merged edge curve (checked by
// its construction within the resolution), a sign and a crossing on each
// surface (ZYLGeoOperator.h), and the indices of its start and end among
// the curves' extremities (GetStartingPointsIndex: 0-based; equal for a
// closed curve). A curve is cut where it leaves either surface's limits.
// A line whose piece inside both limits (and the box) is no longer than
// the resolution is no curve: the surfaces meet there at one isolated
// point, the middle of the piece (a face touching the other's plane at a
// corner within the resolution).
//
// Solved in closed form:
//   plane/plane: a line, none when parallel;
//   plane/cylinder, axis parallel to the plane: none, one tangent line
//     (crossing 2 or 3) or two lines; axis along the normal: one closed
//     circle (a p-circle on the plane, whose parameters must be
//     orthogonal and of one length, and a p-line v = constant on the
//     cylinder), run counter-clockwise in the plane's parameters so that
//     both p-curves follow it;
//   cylinder/cylinder with parallel axes: none, one tangent line or two
//     lines;
//   cone/cone with parallel axes and one opening whose circles of every
//     height touch (the axes as far apart as the radii differ): the common
//     generator through both apexes, tangent (a p-line u = constant on
//     each); other pairs of cones take the general slice;
//   plane/tabulated cylinder over a circle parallel to the plane: the
//     circle moved along the direction to the plane (a p-circle on the
//     plane, a p-line v = the length moved on the cylinder);
//   plane/tabulated cylinder over a circle or an ellipse, the direction
//     in the plane: none, one tangent generator or two generators (p-lines
//     u = the directrix's angle there on the cylinder);
//   plane/sphere, the sphere's axis along the plane's normal: none or one
//     closed circle, a parallel of the sphere (a p-circle on the plane,
//     whose parameters must be orthogonal and of one length, and a p-line
//     v = its latitude on the sphere), run as for the cylinder; a plane
//     touching the sphere, or of other parameters, takes the general
//     slice;
//   plane/cone, the plane across the axis: one closed circle, a parallel
//     (a p-line v = its height on the cone), as for the sphere; the plane
//     through the apex: the generators it holds (p-lines u = constant on
//     the cone, both nappes), two, or one tangent line where it touches;
//     other planes cut conics, found along the cone's u (its generators
//     meet the plane at a height v(u) in closed form) where v(u) and the
//     point on the plane lie within both limits, their p-curves fitted as
//     the general slice's; a parallel of no radius takes the general
//     slice;
//   plane/torus, the plane across the axis: none, two parallels, or the
//     circle of centres' radius where it touches the top or the bottom
//     (tangent); the plane through the axis: the two meridians (a p-circle
//     on the plane, a p-line u = constant on the torus, run from the seam
//     of its v limits); other planes take the general slice;
//   coincident planes: one confusion zone, the overlap of the two limits,
//     bounded by merged edge curves in counter-clockwise order on the first
//     surface (orientation 1), the zone's orientation on the second being
//     the agreement of the normals.
// Other pairs of planes, cylinders, cones, spheres, tori, NURBS surfaces
// and offsets of them go through the general slice (ZYLGeoOpGeneral.h): p-nurbs on
// both surfaces along one parameter, checked against the 3D curve, with
// signs 1/-1 and crossing 1 where the normals part, 5 and 5 where the
// surfaces are tangent; isolated points with both parameters. When that
// fails, or for coincident cylinders and nearly coincident planes, the
// operator raises ZYLGeoOpIntError "NotSupported".
//
// SetBox bounds the results in space besides the limits (the overlap of
// the two faces' boxes): closed-form curves are cut where they leave the
// box grown by the resolution, curves of the general slice are kept whole
// when they meet it and dropped (their p-curves removed) otherwise,
// isolated points outside it are dropped, and a confusion zone of two
// planes is cut by it. An empty box leaves no result; without SetBox only
// the limits bound. SetOption is kept: every option computes points,
// curves and zones alike.
//
// Failures: null surfaces, empty or non-finite limits raise ZYLGeoOpInError
// InvalidInput; getters before Run raise NotRun, and without a current
// result NoCurrentResult.
#ifndef ZYLIntersectionSurSur_h
#define ZYLIntersectionSurSur_h

#include <vector>

#include "ZYLGeoOpAnalytic.h"
#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathBox.h"
#include "ZYLMathVector.h"

class ZYLEdgeCurve;
class ZYLPCurve;
class ZYLSurface;
struct ZYLGeoOpGeneralCurve;

class ZYLIntersectionSurSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLIntersectionSurSur(ZYLGeoFactory* factory, ZYLSurface* surface1, const ZYLSurLimits& limits1,
                        ZYLSurface* surface2, const ZYLSurLimits& limits2, int skill = 1);
  void SetLimits(const ZYLSurLimits& limits1, const ZYLSurLimits& limits2);
  void SetBox(const ZYLMathBox& box) {
    _box = box, _hasBox = true;
    Invalidate();
  }
  void SetOption(int option) { _option = option; }
  int GetOption() const { return _option; }

  // --- isolated points
  int GetNumberOfPoints() const;
  void BeginningPoint();
  int NextPoint();
  void GetPointParams(ZYLSurParam& onFirst, ZYLSurParam& onSecond) const;

  // --- curves
  int GetNumberOfCurves() const;
  void BeginningCurve();
  int NextCurve();
  // The p-curve on surface (one of the two), or by rank 1 or 2.
  ZYLPCurve* GetPCurve(const ZYLSurface* surface) const;
  ZYLPCurve* GetPCurve(int rank) const;
  ZYLEdgeCurve* GetEdgeCurve() const;
  int GetSign(const ZYLSurface* surface) const;
  int GetCrossing(const ZYLSurface* surface) const;
  void GetStartingPointsIndex(int& start, int& end) const;

  // --- confusion zones
  int GetNumberOfConfusions() const;
  void BeginningConfusion();
  int NextConfusion();
  // The edge curves around the current zone, the orientation (1 or -1) of
  // each in the zone's boundary, and the zone's orientation on each
  // surface.
  void GetSurfaceBoundaries(std::vector<ZYLEdgeCurve*>& curves, std::vector<int>& orientations,
                            int& orientationOnFirst, int& orientationOnSecond) const;
  // The same, and the boundary's curves on each surface (the p-curves of
  // the edge curves, in the same order).
  void GetSurfaceBoundaries(std::vector<ZYLEdgeCurve*>& curves, std::vector<int>& orientations,
                            int& orientationOnFirst, int& orientationOnSecond, std::vector<ZYLPCurve*>& onFirst,
                            std::vector<ZYLPCurve*>& onSecond) const;

  using Curve3D = ZYLGeoOpAnalytic::Curve3D;

 protected:
  void Compute() override;

 private:
  struct Curve {
    ZYLPCurve* pcurve[2];
    ZYLEdgeCurve* edge;
    int sign[2], crossing[2];
    int start, end;
  };
  struct Zone {
    std::vector<ZYLEdgeCurve*> curves;
    std::vector<int> orientations;
    std::vector<ZYLPCurve*> pcurves[2];
    int orientation[2];
  };
  void PlanePlane();
  bool PlaneCylinder(const ZYLSurface* plane, const ZYLSurface* cylinder);
  bool CylinderCylinder();
  bool ConeCone();
  bool PlaneSphere(const ZYLSurface* plane, const ZYLSurface* sphere);
  bool PlaneCone(const ZYLSurface* plane, const ZYLSurface* cone);
  bool PlaneTorus(const ZYLSurface* plane, const ZYLSurface* torus);
  bool PlaneTabulated(const ZYLSurface* plane, const ZYLSurface* tabulated);
  bool PlaneAlongTabulated(const ZYLSurface* plane, const class ZYLTabulatedCylinder* tabulated);
  bool PlaneAcrossTabulatedForm(const ZYLSurface* plane, const class ZYLTabulatedCylinder* tabulated);
  bool PlaneConic(const ZYLSurface* plane, const ZYLSurface* cone);
  void General();
  void AddFitted(std::vector<ZYLGeoOpGeneralCurve>& found);
  void CoincidentPlanes();
  void AddCurve(const Curve3D& curve);
  int Rank(const ZYLSurface* surface) const;
  int PointIndex(const ZYLMathPoint& p);
  const Curve& CurrentCurve() const;
  const Zone& CurrentZone() const;

  ZYLSurface* _s[2];
  ZYLSurLimits _limits[2];
  ZYLMathBox _box;
  bool _hasBox = false;
  int _option = 0;
  std::vector<Curve> _curves;
  std::vector<Zone> _zones;
  std::vector<ZYLMathPoint> _extremities;
  std::vector<std::pair<ZYLSurParam, ZYLSurParam>> _points;
  ZYLGeoOpCursor _curve, _zone, _point;
};

#endif
