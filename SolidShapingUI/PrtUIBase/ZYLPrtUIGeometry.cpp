/*
 * Gives float copies, a face's mid-parameter point, and the plane or line behind an element. The
 * last two try the element itself first, then its feature's geometry, and answer null when neither
 * fits.
 */
#include "ZYLPrtUIGeometry.h"

#include "ZYLCell.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLPrtAxis1.h"
#include "ZYLSurface.h"

ZYLMathPointf ZYLPrtFloats(const ZYLMathPoint& iPoint) {
  return ZYLMathPointf(static_cast<float>(iPoint.GetX()), static_cast<float>(iPoint.GetY()),
                       static_cast<float>(iPoint.GetZ()));
}

ZYLMathVectorf ZYLPrtFloats(const ZYLMathVector& iVector) {
  return ZYLMathVectorf(static_cast<float>(iVector.GetX()), static_cast<float>(iVector.GetY()),
                        static_cast<float>(iVector.GetZ()));
}

int ZYLPrtFaceMiddle(ZYLFace* iFace, ZYLSurParam& oParam, ZYLMathPoint& oPoint) {
  ZYLSurface* surface = iFace ? iFace->GetSurface(nullptr) : nullptr;
  const ZYLSurLimits* box = iFace ? iFace->Get2DBoundingBox() : nullptr;
  // On 0 both outputs are left as they were.
  if (!surface || !box) return 0;
  // The 0.5s are fractions of the box: limits 2 to 6 give parameter 4. The point may lie in a hole
  // of the face.
  oParam.SetParam(0.5, 0.5, *box);
  oPoint = surface->EvalPoint(oParam);
  return 1;
}

ZYLPlane* ZYLPrtPlaneOf(ZYLBaseUnknown* iElement) {
  if (!iElement) return nullptr;
  if (auto* plane = dynamic_cast<ZYLPlane*>(iElement)) return plane;
  ZYLISpecObject_var feature(iElement);
  return feature ? dynamic_cast<ZYLPlane*>(ZYLPrtGeometryOf(feature)) : nullptr;
}

ZYLLine* ZYLPrtLineOf(ZYLBaseUnknown* iElement) {
  if (!iElement) return nullptr;
  if (auto* line = dynamic_cast<ZYLLine*>(iElement)) return line;
  ZYLISpecObject_var feature(iElement);
  return feature ? dynamic_cast<ZYLLine*>(ZYLPrtGeometryOf(feature)) : nullptr;
}
