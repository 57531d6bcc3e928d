// Measures and local analysis (a family of small operators).
//
// ZYLMassProperties1D: the length of a curve between two parameters
//   (GetLengthFromParams, signed like t1 - t0) and over its limits
//   (GetLength). Exact for lines, circles and p-lines of planes; other
//   curves are integrated (|C'| by adaptive Gauss-Legendre quadrature) to
//   within resolution/10.
// ZYLLocalAnalysis2D: at a parameter of a surface, the fundamental forms
//   (first E, F, G; second L, M, N against the unit normal Du ^ Dv), the
//   normal, and the normal curvature along a direction given in the
//   parameter plane (du, dv) or in space (a tangent vector): II / I, signed
//   against the normal (a cylinder of radius r with its normal outwards
//   gives -1/r around it and 0 along it). A singular point (zero normal)
//   raises ZYLGeoOpIntError "NotSupported".
// ZYLSurfaceClosure: whether a surface closes on itself along u
//   (SetIsoparType(1), the default: the iso-curves at the low and high u
//   coincide) or along v (2), checked at nine places within the
//   resolution over the limits.
//
// Failures: null objects, non-finite parameters or directions, a zero
// direction, and an iso-parameter type other than 1 or 2 raise
// ZYLGeoOpInError InvalidInput.
#ifndef ZYLGeoAnalysis_h
#define ZYLGeoAnalysis_h

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLSurface;

class ZYLMassProperties1D : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLMassProperties1D(ZYLGeoFactory* factory, ZYLCurve* curve, int skill = 0);
  double GetLengthFromParams(const ZYLCrvParam& t0, const ZYLCrvParam& t1) const;
  double GetLength() const;

 protected:
  void Compute() override;

 private:
  ZYLCurve* _curve;
  double _length = 0;
};

class ZYLLocalAnalysis2D : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLLocalAnalysis2D(ZYLGeoFactory* factory, ZYLSurface* surface, const ZYLSurParam& param, int skill = 0);
  void SetParam(const ZYLSurParam& param);
  void GetFirstFundamentalForm(double& e, double& f, double& g) const;
  void GetSecondFundamentalForm(double& l, double& m, double& n) const;
  ZYLMathVector GetNormal() const;
  double GetCurvatureAlongDirection(double du, double dv) const;
  double GetCurvatureAlongDirection(const ZYLMathVector& direction) const;

 protected:
  void Compute() override;

 private:
  ZYLSurface* _surface;
  ZYLSurParam _param;
  ZYLMathVector _du, _dv, _normal;
  double _e = 0, _f = 0, _g = 0, _l = 0, _m = 0, _n = 0;
};

class ZYLSurfaceClosure : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSurfaceClosure(ZYLGeoFactory* factory, ZYLSurface* surface, int skill = 1);
  void SetIsoparType(int type);
  int IsClosedG0() const;

 protected:
  void Compute() override;

 private:
  ZYLSurface* _surface;
  int _type = 1;
  bool _closed = false;
};

#endif
