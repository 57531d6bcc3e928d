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

}  // namespace

ZYLTopPCurveImage ZYLTopProjectPCurve(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1,
                                      ZYLSurface* iSurface, const ZYLSurLimits& iLimits, const char* iName) {
  if (!iFactory || !iCurve || !iSurface) ZYLTopOpBadInput(iName, "no curve or surface to project");
  const double resolution = iFactory->GetResolution();
  if (!(std::fabs(iT1 - iT0) > 0)) ZYLTopOpBadInput(iName, "a stretch of curve without length");
  std::unique_ptr<ZYLProjectionCrvSur, ProjectionRemove> op(
      CreateProjection(iFactory, iCurve, ZYLCrvLimits(std::min(iT0, iT1), std::max(iT0, iT1)), iSurface, iLimits, 1));
  op->Run();
  if (op->GetNumberOfCurves() != 1) ZYLTopOpBadInput(iName, "a curve that does not lie on its surface");
  op->BeginningCurve();
  op->NextCurve();
  if (op->GetPartialIndicator() != 0 || op->GetMaxOrthogonalDistance() > resolution)
    ZYLTopOpBadInput(iName, "a curve that does not lie on its surface");
  ZYLTopPCurveImage image;
  image.curve = op->GetCurve();
  ZYLMathTransformation1D map;
  op->GetParamTransformation(map);
  image.start = map * iT0;
  image.end = map * iT1;
  return image;
}
