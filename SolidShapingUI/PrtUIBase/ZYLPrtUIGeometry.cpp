#include "ZYLPrtUIGeometry.h"

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNObject.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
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
  if (!surface || !box) return 0;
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

ZYLISpecObject_var ZYLPrtPlaneFeatureFace(const ZYLISpecObject_var& iPlaneFeature, bool iPlaneOnly) {
  ZYLIGeometricalElement_var geometrical(iPlaneFeature.Get());
  ZYLBody* body = geometrical ? geometrical->GetBodyResult() : nullptr;
  ZYLListPtrZYLCell faces;
  if (body) body->GetAllCells(faces, 2);
  const ZYLKRNObject* first = faces.Size() > 0 ? ZYLKRNObject::FromInterface(faces[1]) : nullptr;
  if (!first || first->GetInfinite()) return ZYLISpecObject_var();
  ZYLIMfGeometryAccess_var access(iPlaneFeature.Get());
  ZYLListValZYLBaseUnknown_var references;
  if (!access || FAILED(access->GetBReps(references))) return ZYLISpecObject_var();
  for (const ZYLBaseUnknown_var& reference : references) {
    ZYLIRSur_var face(reference.Get());
    if (!face) continue;
    if (iPlaneOnly) {
      ZYLListPtrZYLCell cells;
      face->GetCells(cells);
      auto* cell = cells.Size() > 0 ? dynamic_cast<ZYLFace*>(cells[1]) : nullptr;
      if (!cell || !dynamic_cast<ZYLPlane*>(cell->GetSurface(nullptr))) continue;
    }
    ZYLIFeaturize_var featurize(reference.Get());
    return featurize ? featurize->Featurize(MfNoFeaturization) : ZYLISpecObject_var();
  }
  return ZYLISpecObject_var();
}
