#include "ZYLTopSurfaceSolid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

namespace {

// The solid of revolution of a profile face in the plane of the axis.
ZYLBody* Revolved(ZYLGeoFactory* iFactory, ZYLBody* iFace, const ZYLMathPoint& iOrigin, const ZYLMathVector& iX,
                  const ZYLMathVector& iY, const ZYLMathVector& iAxis) {
  std::unique_ptr<ZYLTopRevol> revolution(
      ZYLTopCreateRevol(iFactory, iFace, ZYLMathAxis(iOrigin, iX * (1 / iX.Norm()), iY * (1 / iY.Norm()), iAxis), 0, 360));
  revolution->Run();
  ZYLBody* solid = revolution->GetResult();
  iFactory->Remove(dynamic_cast<ZYLKRNObject*>(iFace->GetImpl()));
  return solid;
}

// A cone's nappe over the heights of the box's corners (the split's span,
// ZYLDynSplitOperator::SurfaceSpan), its radius at each height moved by
// the offset along the normal (offset / cos of the half angle across the
// axis), cut at the moved apex: the trapezium or triangle from the axis to
// the cone turned about the axis.
ZYLBody* ConeSolid(ZYLGeoFactory* iFactory, ZYLCone* iCone, double iOffset, const ZYLMathPoint& iAt,
                   const ZYLMathVector& iAlong, const ZYLMathBox& iBox) {
  const double resolution = iFactory->GetResolution();
  const ZYLMathPoint origin = iCone->GetOrigin();
  const ZYLMathVector z = iCone->GetAxis(), unitZ = z * (1 / z.Norm());
  const ZYLMathVector off = iAt - origin, outward = off - unitZ * (off * unitZ);
  const double cosine = std::cos(iCone->GetHalfAngle());
  if (std::fabs(cosine) <= resolution) return nullptr;
  const double slope = std::tan(iCone->GetHalfAngle());
  // Larger where the ray leaves the solid: along the surface's outward
  // normal (away from the axis, against the axis as the nappe widens).
  const ZYLMathVector normal =
      (outward.Norm() > resolution ? outward * (1 / outward.Norm()) : ZYLMathVector(0, 0, 0)) - unitZ * slope;
  const double base = iCone->GetRadius() + (normal * iAlong > 0 ? iOffset : -iOffset) / std::fabs(cosine);
  double lu = 0, hu = 0, lv = 0, hv = 0;
  ZYLDynSplitOperator::SurfaceSpan(iCone, iBox).GetExtremities(lu, hu, lv, hv);
  double low = lv * z.Norm(), high = hv * z.Norm();
  // The moved nappe: the side of its apex holding the reference circle.
  if (std::fabs(slope) > resolution) {
    const double apex = -base / slope;
    if (base + slope * low < 0) low = std::max(low, apex);
    if (base + slope * high < 0) high = std::min(high, apex);
  }
  const auto radius = [&](double h) { return std::max(0.0, base + slope * h); };
  if (!(high - low > resolution) || std::max(radius(low), radius(high)) <= resolution) return nullptr;
  const ZYLMathVector x = iCone->GetAxisX() * (1 / iCone->GetAxisX().Norm());
  ZYLPlane* plane = iFactory->CreatePlane(origin, x, unitZ);
  const ZYLSurParam corners[4] = {ZYLSurParam(0, low), ZYLSurParam(radius(low), low), ZYLSurParam(radius(high), high),
                                  ZYLSurParam(0, high)};
  std::vector<ZYLPCurve*> pieces;
  for (int k = 0; k < 4; ++k) {
    const ZYLSurParam& from = corners[k];
    const ZYLSurParam& to = corners[(k + 1) % 4];
    if (std::hypot(to.GetParamU() - from.GetParamU(), to.GetParamV() - from.GetParamV()) > resolution)
      pieces.push_back(iFactory->CreatePLine(plane, from, to));
  }
  ZYLSkinOperator profile(iFactory, static_cast<int>(pieces.size()), pieces.data(), nullptr, nullptr, ZYLBodyFreezeOff);
  profile.Run();
  return Revolved(iFactory, profile.GetResult(), origin, iCone->GetAxisX(), iCone->GetAxisY(), unitZ);
}

}  // namespace

ZYLBody* ZYLTopSurfaceSolid(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, double iOffset, const ZYLMathPoint& iAt,
                            const ZYLMathVector& iAlong, const ZYLMathBox& iBox) {
  ZYLMathPoint origin;
  ZYLMathVector x, y, z;
  auto* cylinder = dynamic_cast<ZYLCylinder*>(iSurface);
  auto* sphere = dynamic_cast<ZYLSphere*>(iSurface);
  auto* torus = dynamic_cast<ZYLTorus*>(iSurface);
  auto* cone = dynamic_cast<ZYLCone*>(iSurface);
  if (cone) return ConeSolid(iFactory, cone, iOffset, iAt, iAlong, iBox);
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
  return Revolved(iFactory, profile->GetResult(), origin, x, y, unitZ);
}
