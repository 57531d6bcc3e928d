// Affine transformation of space (see ZYLMathTransformationT.h for the
// common operations). Angles are radians.
#ifndef ZYLMathTransformation_h
#define ZYLMathTransformation_h

#include "ZYLMathBox.h"
#include "ZYLMathConstants.h"
#include "ZYLMathTransformationT.h"

class ZYLMathLine;
class ZYLMathPlane;
class ZYLMathAxis;

class ZYLMathTransformation : public ZYLMathTransformationT<3, ZYLMathTransformation> {
  using Base = ZYLMathTransformationT<3, ZYLMathTransformation>;

 public:
  using Base::Base;
  using Base::operator*;
  ZYLMathTransformation() = default;
  // Scaling by factor about centre.
  ZYLMathTransformation(double factor, const ZYLMathPoint& centre);
  // Rotation by angle about axis, counterclockwise when seen from the
  // head of the axis direction.
  ZYLMathTransformation(const ZYLMathLine& axis, double angle);
  // The 12 coefficients: the matrix row by row, then the translation.
  explicit ZYLMathTransformation(const double* coefs) { SetCoef(coefs); }

  ZYLMathLine operator*(const ZYLMathLine& line) const;
  ZYLMathPlane operator*(const ZYLMathPlane& plane) const;
  ZYLMathAxis operator*(const ZYLMathAxis& axis) const;
  // The smallest box holding the image of the box's eight corners.
  ZYLMathBox operator*(const ZYLMathBox& box) const;

  // True when the transformation is a rotation about a line (the identity
  // being the rotation by 0 about the z axis through the origin): the matrix
  // is orthonormal with determinant +1 within tol per coefficient of M'M - I,
  // and the translation has no component along the axis (within tol times
  // the translation's length, at least tol). Fills axis and angle in [0, pi];
  // answers false with angle 0 otherwise.
  bool IsRotation(ZYLMathLine& axis, double& angle, double tol = ZYLEpsg) const;
};

#endif
