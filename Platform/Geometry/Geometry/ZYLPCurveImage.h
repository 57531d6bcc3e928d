// The image of a p-curve on another surface through a 2D transformation of
// parameters: where two surfaces are identical, the p-curve of one is
// carried onto the other through the map T of their parameters (a point of
// parameter p on the source surface is the point T(p) on the target).
//
// ZYLCreatePCurveImage makes, in the factory, a p-curve of the same kind on
// target whose points are T of the source's, and gives the parameter
// transformation t' = a t + b from the source's parameters to the image's;
// the image's limits are those of the source carried. It answers 0 on
// success; otherwise nothing is created, image is null and it answers
//   1 when T cannot carry the kind: a p-circle stays a circle only under a
//     similarity (T's matrix a rotation or reflection times a scale);
//   2 for a kind it does not know.
// p-lines and p-nurbs (affine maps keep them) keep their parameters; a
// p-circle's angle turns by T's rotation (t' = t + angle) or is reflected
// (t' = angle - t).
//
// Failures: a null p-curve or target, or a singular T raise ZYLKRNError
// InvalidInput.
#ifndef ZYLPCurveImage_h
#define ZYLPCurveImage_h

#include "ZYLMathTransformation1D.h"
#include "ZYLMathTransformation2D.h"

class ZYLGeoFactory;
class ZYLPCurve;
class ZYLSurface;

int ZYLCreatePCurveImage(ZYLGeoFactory* factory, const ZYLPCurve* pcurve, ZYLSurface* target,
                         const ZYLMathTransformation2D& transformation, ZYLPCurve*& image,
                         ZYLMathTransformation1D& paramTransformation);

#endif
