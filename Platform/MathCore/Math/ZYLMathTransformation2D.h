// Affine transformation of the plane (see ZYLMathTransformationT.h).
#ifndef ZYLMathTransformation2D_h
#define ZYLMathTransformation2D_h

#include "ZYLMathBox.h"
#include "ZYLMathTransformationT.h"

class ZYLMathTransformation2D : public ZYLMathTransformationT<2, ZYLMathTransformation2D> {
  using Base = ZYLMathTransformationT<2, ZYLMathTransformation2D>;

 public:
  using Base::Base;
  using Base::operator*;
  ZYLMathTransformation2D() = default;
  // The 6 coefficients: the matrix row by row, then the translation.
  explicit ZYLMathTransformation2D(const double* coefs) { SetCoef(coefs); }

  // The smallest box holding the image of the box's four corners.
  ZYLMathBox2D operator*(const ZYLMathBox2D& box) const {
    ZYLMathBox2D image;
    if (box.IsEmpty()) return image;
    const ZYLMathPoint2D lo = box.GetLow(), hi = box.GetHigh();
    for (int corner = 0; corner < 4; ++corner)
      image.AddInside(*this * ZYLMathPoint2D((corner & 1) ? hi.GetX() : lo.GetX(), (corner & 2) ? hi.GetY() : lo.GetY()));
    return image;
  }
};

#endif
