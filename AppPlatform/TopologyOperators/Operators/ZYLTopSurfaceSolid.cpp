#include "ZYLTopSurfaceSolid.h"

#include <memory>

#include "ZYLBody.h"
#include "ZYLCylinder.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLMathAxis.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopRevol.h"

ZYLBody* ZYLTopSurfaceSolid(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, double iOffset, const ZYLMathPoint& iAt,
                            const ZYLMathVector& iAlong, const ZYLMathBox& iBox) {
  ZYLMathPoint origin;
  ZYLMathVector x, y, z;
  auto* cylinder = dynamic_cast<ZYLCylinder*>(iSurface);
  auto* sphere = dynamic_cast<ZYLSphere*>(iSurface);
  auto* torus = dynamic_cast<ZYLTorus*>(iSurface);
  if (cylinder)
    origin = cylinder->GetOrigin(), x = cylinder->GetAxisX(), y = cylinder->GetAxisY(), z = cylinder->GetAxis();
  else if (sphere)
    origin = sphere->GetCenter(), x = sphere->GetAxisX(), y = sphere->GetAxisY(), z = sphere->GetAxis();
  else if (torus)
    origin = torus->GetCenter(), x = torus->GetAxisX(), y = torus->GetAxisY(), z = torus->GetAxis();
  else
    return nullptr;
  // The outward direction at the point: from the axis (a cylinder), the
  // centre (a sphere), the tube's circle (a torus).
  const double own = cylinder ? cylinder->GetRadius() : sphere ? sphere->GetRadius() : torus->GetMinorRadius();
  const ZYLMathVector unitAxis = z * (1 / z.Norm());
  const ZYLMathVector off = iAt - origin;
  ZYLMathVector outward = off;
  if (!sphere) {
    const ZYLMathVector radial = off - unitAxis * (off * unitAxis);
    outward = radial;
    if (torus && radial.Norm() > 0) outward = off - radial * (torus->GetMajorRadius() / radial.Norm());
  }
  const double radius = own + (outward * iAlong > 0 ? iOffset : -iOffset);
  if (radius <= iFactory->GetResolution()) return nullptr;
  // The profile in the plane of the axis and x: u along x, v along the axis.
  const ZYLMathVector& unitZ = unitAxis;
  ZYLPlane* plane = iFactory->CreatePlane(origin, x, unitZ);
  std::unique_ptr<ZYLSkinOperator> profile;
  if (cylinder) {
    double lu = 0, hu = 0, lv = 0, hv = 0;
    ZYLDynSplitOperator::SurfaceSpan(iSurface, iBox).GetExtremities(lu, hu, lv, hv);
    profile = std::make_unique<ZYLSkinOperator>(iFactory, plane, ZYLSurLimits(0, lv * z.Norm(), radius, hv * z.Norm()));
  } else {
    const double centre = torus ? torus->GetMajorRadius() : 0;
    ZYLPCurve* pieces[2] = {
        iFactory->CreatePCircle(plane, ZYLSurParam(centre, 0), radius,
                                torus ? ZYLCrvLimits(0, ZYL2PI) : ZYLCrvLimits(-ZYLPIBY2, ZYLPIBY2)),
        sphere ? iFactory->CreatePLine(plane, ZYLSurParam(0, radius), ZYLSurParam(0, -radius)) : nullptr};
    profile = std::make_unique<ZYLSkinOperator>(iFactory, sphere ? 2 : 1, pieces, nullptr, nullptr, ZYLBodyFreezeOff);
  }
  profile->Run();
  ZYLBody* face = profile->GetResult();
  std::unique_ptr<ZYLTopRevol> revolution(
      ZYLTopCreateRevol(iFactory, face, ZYLMathAxis(origin, x * (1 / x.Norm()), y * (1 / y.Norm()), unitZ), 0, 360));
  revolution->Run();
  ZYLBody* solid = revolution->GetResult();
  iFactory->Remove(dynamic_cast<ZYLKRNObject*>(face->GetImpl()));
  return solid;
}
