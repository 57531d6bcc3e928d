// Whether two surfaces are the same point set over the first one's limits,
// and how their parameters correspond.
//
// When identical, the first 2D transformation carries the first surface's
// parameters to the second's (S2(T1(p)) = S1(p)), the second is its inverse;
// the orientation is 1 when the normals agree and -1 when they are
// opposite (the sign of T1's determinant).
//
// Solved for planes, cylinders, cones, spheres and tori against their own
// kind (the transformation is then affine): for planes and cylinders T1 is
// computed from three points, for the others from their frames; it is
// checked within the resolution at the corners and middle of the limits
// (clamped to the modeler's infinite value). Two spheres are identical
// when the distance of their centres plus the difference of their radii
// is within the resolution; their map is affine only when their poles lie
// on one axis (either way round): the same sphere about another pole
// raises ZYLGeoOpIntError "NotSupported". Two tori are identical when
// their centres and radii agree and their axes lie on one line (either
// way round); two cones when their apexes meet, their axes lie on one line
// and their half-angles open alike (a cone is both its nappes: one whose
// radius grows the other way along a reversed axis is the same). Surfaces
// of two different kinds among these are never identical. A plane and a
// tabulated cylinder (either first): never identical over a circle or an
// ellipse; over a line mapped and checked as two planes; over another
// directrix not identical when a point checked over the limits (the
// plane first: over the cylinder's own limits, on a 5 x 5 grid) leaves the
// plane, else "NotSupported". A tabulated cylinder is never a sphere, a
// torus, a cone or a cylinder whose axis leaves its direction (its rulings
// are segments). Against a cylinder along its direction or another
// tabulated cylinder (either first) the answer is read from points (a 5 x
// 5 grid over the limits and one near (1, 1) of the first, their distance
// to the second): not identical when one leaves it; identical with the
// map read from three points for a cylinder over a circle against the
// cylinder it lies on, or the map along or against the direction for two
// over one directrix, over one circle moved along it, or over NURBS
// curves of one form read either way (knots, weights and poles alike but
// for an offset of the knots and a shift of the poles along the
// direction); identical otherwise raises "NotSupported" (no map
// known). Another surface against a plane (either first) is not identical
// when one of its points checked at the corners and middle of its limits
// (the limits given on the first, its own when the plane is first) leaves
// the plane. Other kinds raise "NotSupported".
//
// Failures: null surfaces raise ZYLGeoOpInError InvalidInput; getters
// before Run raise NotRun; the transformations and orientation of
// surfaces that are not identical raise NoCurrentResult.
#ifndef ZYLIdenticalSurSur_h
#define ZYLIdenticalSurSur_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathTransformation2D.h"

class ZYLSurface;

class ZYLIdenticalSurSur : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // Limits: the first surface's own unless SetLimits is called.
  ZYLIdenticalSurSur(ZYLGeoFactory* factory, ZYLSurface* surface1, ZYLSurface* surface2, int skill = 1);
  void SetLimits(const ZYLSurLimits& limitsOnFirst);

  // 1 identical, 0 not.
  int IsIdentical() const;
  void GetTransformations(ZYLMathTransformation2D& firstToSecond, ZYLMathTransformation2D& secondToFirst) const;
  // rank 1: first to second, 2: second to first.
  const ZYLMathTransformation2D& GetTransfo2D(int rank) const;
  int GetOrientation() const;

 protected:
  void Compute() override;

 private:
  void RequireIdentical() const;
  ZYLSurface* _s1;
  ZYLSurface* _s2;
  ZYLSurLimits _limits;
  bool _identical = false;
  ZYLMathTransformation2D _t12, _t21;
};

// Shared with the surface/surface intersection: the affine map of the
// parameters of s1 onto those of s2 when they are identical over limits
// (answers false otherwise, and for kinds it does not know or a map it
// cannot express: known = false).
bool ZYLGeoOpIdenticalMap(const ZYLSurface* s1, const ZYLSurface* s2, const ZYLSurLimits& limits, double resolution,
                          ZYLMathTransformation2D& t12, bool& known);

#endif
