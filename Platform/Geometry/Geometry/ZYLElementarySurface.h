// Surfaces of revolution of a simple profile about an axis: cones, spheres
// and tori. Each is
//   P(u, v) = origin + rho(v) (cos(u) X + sin(u) Y) + zeta(v) Z
// with X and Y unit and orthogonal to Z, u in radians, and the profile
// (rho, zeta) of its class:
//   ZYLCone:   rho = r + v |Z| tan(a), zeta = v (v is the height along Z
//              in units of Z's length; r the radius at v = 0, a the
//              half-angle, 0 < |a| < pi/2; the apex is where rho is 0);
//   ZYLSphere: rho = r cos(v), zeta = r sin(v) (Z unit; v the latitude);
//   ZYLTorus:  rho = R + r cos(v), zeta = r sin(v) (Z unit; R the major,
//              r the minor radius).
// Evaluation is exact to the third derivatives. The normal Du ^ Dv points
// outwards when (X, Y, Z) is direct; it is zero at a cone's apex and at a
// sphere's poles. Boxes contain the surface over the limits. Closure: along
// u when the u limits span one turn; a torus also along v.
//
// Set takes the frame as for ZYLCylinder (x and y are made orthonormal
// about the axis, y keeping its side); a zero axis, an x along the axis or
// radii not above the resolution are refused (ZYLKRNError InvalidInput);
// refused when frozen.
#ifndef ZYLElementarySurface_h
#define ZYLElementarySurface_h

#include "ZYLGeoTypes.h"
#include "ZYLSurface.h"

class ZYLElementarySurface : public ZYLSurface {
 public:
  const ZYLMathPoint& GetOrigin() const { return _origin; }
  const ZYLMathVector& GetAxisX() const { return _x; }
  const ZYLMathVector& GetAxisY() const { return _y; }
  const ZYLMathVector& GetAxis() const { return _z; }

  void EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const override;
  int IsClosedU() const override;
  void GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const override;
  // One turn in u; v unbounded (a cone), the latitudes (a sphere), one
  // turn (a torus).
  void GetMaxLimits(ZYLSurLimits& limits) const override {
    double low = -ZYLGeoInfinite, high = ZYLGeoInfinite;
    GetMaxProfileRange(low, high);
    limits = ZYLSurLimits(0.0, low, ZYL2PI, high);
  }
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;

 protected:
  // rho and zeta at v with their first three derivatives (index = order).
  struct Profile {
    double rho[4];
    double zeta[4];
  };
  virtual void EvalProfile(double v, Profile& p) const = 0;
  // The ranges of rho and zeta for v in [lv, hv].
  virtual void GetProfileRanges(double lv, double hv, double& rhoLow, double& rhoHigh, double& zetaLow,
                                double& zetaHigh) const = 0;
  // The whole range of v of the class's profile (left unbounded by the
  // cone).
  virtual void GetMaxProfileRange(double& /*low*/, double& /*high*/) const {}
  // The class's own numbers in the stream, and their check on reading.
  virtual void StreamShape(ZYLKRNStream& stream) const = 0;
  virtual void UnStreamShape(ZYLKRNStream& stream) = 0;
  virtual bool IsShapeValid() const = 0;
  // Checks and sets the frame (unitAxis: Z is made unit); raises naming
  // operation.
  void SetFrame(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x, const ZYLMathVector& y,
                bool unitAxis, const char* operation);
  // Both cos/sin profiles: rho = center + radius cos v, zeta = radius sin v.
  static void EvalCircleProfile(double center, double radius, double v, Profile& p);
  static void GetCircleProfileRanges(double center, double radius, double lv, double hv, double& rhoLow,
                                     double& rhoHigh, double& zetaLow, double& zetaHigh);

 private:
  ZYLMathPoint _origin;
  ZYLMathVector _x{1, 0, 0};
  ZYLMathVector _y{0, 1, 0};
  ZYLMathVector _z{0, 0, 1};
};

class ZYLCone : public ZYLElementarySurface {
 public:
  int32_t GetType() const override { return ZYLGeoTypeCone; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Cone; }
  double GetRadius() const { return _radius; }
  double GetHalfAngle() const { return _halfAngle; }
  // The radius may be 0 (apex at the origin); it must not be negative.
  void Set(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x, const ZYLMathVector& y,
           double radius, double halfAngle);
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 protected:
  void EvalProfile(double v, Profile& p) const override;
  void GetProfileRanges(double lv, double hv, double& rhoLow, double& rhoHigh, double& zetaLow,
                        double& zetaHigh) const override;
  void StreamShape(ZYLKRNStream& stream) const override;
  void UnStreamShape(ZYLKRNStream& stream) override;
  bool IsShapeValid() const override;

 private:
  double _radius = 1.0;
  double _halfAngle = ZYLPI / 4;
};

class ZYLSphere : public ZYLElementarySurface {
 protected:
  void GetMaxProfileRange(double& low, double& high) const override { low = -ZYLPIBY2, high = ZYLPIBY2; }

 public:
 public:
  int32_t GetType() const override { return ZYLGeoTypeSphere; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Sphere; }
  const ZYLMathPoint& GetCenter() const { return GetOrigin(); }
  double GetRadius() const { return _radius; }
  void Set(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x, const ZYLMathVector& y,
           double radius);
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 protected:
  void EvalProfile(double v, Profile& p) const override;
  void GetProfileRanges(double lv, double hv, double& rhoLow, double& rhoHigh, double& zetaLow,
                        double& zetaHigh) const override;
  void StreamShape(ZYLKRNStream& stream) const override;
  void UnStreamShape(ZYLKRNStream& stream) override;
  bool IsShapeValid() const override;

 private:
  double _radius = 1.0;
};

class ZYLTorus : public ZYLElementarySurface {
 protected:
  void GetMaxProfileRange(double& low, double& high) const override { low = 0.0, high = ZYL2PI; }

 public:
 public:
  int32_t GetType() const override { return ZYLGeoTypeTorus; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::Torus; }
  const ZYLMathPoint& GetCenter() const { return GetOrigin(); }
  double GetMajorRadius() const { return _major; }
  double GetMinorRadius() const { return _minor; }
  void Set(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x, const ZYLMathVector& y,
           double majorRadius, double minorRadius);
  int IsClosedV() const override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 protected:
  void EvalProfile(double v, Profile& p) const override;
  void GetProfileRanges(double lv, double hv, double& rhoLow, double& rhoHigh, double& zetaLow,
                        double& zetaHigh) const override;
  void StreamShape(ZYLKRNStream& stream) const override;
  void UnStreamShape(ZYLKRNStream& stream) override;
  bool IsShapeValid() const override;

 private:
  double _major = 2.0;
  double _minor = 1.0;
};

#endif
