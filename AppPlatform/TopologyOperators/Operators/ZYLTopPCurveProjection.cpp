#include "ZYLTopPCurveProjection.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLMathTransformation1D.h"
#include "ZYLPCurve.h"
#include "ZYLSurface.h"
#include "ZYLTopOpErrors.h"

namespace {

struct ProjectionRemove {
  void operator()(ZYLGeoOperator* op) const {
    if (op) op->Remove();
  }
};

// The image of the stretch; no curve when it is not one p-curve over the
// whole stretch.
ZYLTopPCurveImage Project(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1, ZYLSurface* iSurface,
                          const ZYLSurLimits& iLimits, const char* iName) {
  if (!iFactory || !iCurve || !iSurface) ZYLTopOpBadInput(iName, "no curve or surface to project");
  if (!(std::fabs(iT1 - iT0) > 0)) ZYLTopOpBadInput(iName, "a stretch of curve without length");
  std::unique_ptr<ZYLProjectionCrvSur, ProjectionRemove> op(
      CreateProjection(iFactory, iCurve, ZYLCrvLimits(std::min(iT0, iT1), std::max(iT0, iT1)), iSurface, iLimits, 1));
  op->Run();
  ZYLTopPCurveImage image;
  if (op->GetNumberOfCurves() != 1) return image;
  op->BeginningCurve();
  op->NextCurve();
  if (op->GetPartialIndicator() != 0) return image;
  image.curve = op->GetCurve();
  ZYLMathTransformation1D map;
  op->GetParamTransformation(map);
  image.start = map * iT0;
  image.end = map * iT1;
  image.distance = op->GetMaxOrthogonalDistance();
  return image;
}

}  // namespace

ZYLTopPCurveImage ZYLTopProjectPCurve(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1,
                                      ZYLSurface* iSurface, const ZYLSurLimits& iLimits, const char* iName) {
  const ZYLTopPCurveImage image = Project(iFactory, iCurve, iT0, iT1, iSurface, iLimits, iName);
  if (!image.curve || image.distance > iFactory->GetResolution())
    ZYLTopOpBadInput(iName, "a curve that does not lie on its surface");
  return image;
}

ZYLTopPCurveImage ZYLTopFootPCurve(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1,
                                   ZYLSurface* iSurface, const ZYLSurLimits& iLimits, const char* iName) {
  return Project(iFactory, iCurve, iT0, iT1, iSurface, iLimits, iName);
}
