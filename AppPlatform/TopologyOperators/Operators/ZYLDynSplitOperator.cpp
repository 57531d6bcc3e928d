#include "ZYLDynSplitOperator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ZYLMathConstants.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathBox.h"
#include "ZYLOffsetSurface.h"
#include "ZYLPlane.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* SplitName = "ZYLDynSplitOperator";
enum SplitType : int { SplitKeepsNormalSide = 1, SplitKeepsOtherSide = 2 };
// The square skin of a plane reaches this far past the body's box.
constexpr double SplitMargin = 1.0;
// u limits that span a turn within this many radians are a whole turn.
constexpr double SplitTurnTolerance = 1e-9;

}  // namespace

ZYLSurface* ZYLDynSplitOperator::ExactOffset(ZYLGeoFactory* factory, ZYLSurface* surface) {
  // Offsets of offsets add up along the one normal.
  double distance = 0;
  ZYLSurface* basis = surface;
  while (auto* offset = dynamic_cast<ZYLOffsetSurface*>(basis))
    distance += offset->GetDistance(), basis = offset->GetBasis();
  if (basis == surface || !basis) return surface;
  // The basis's point at (0, 0) (off a cone's apex, a sphere's poles) and
  // where the offset moves it, along the unit normal Du ^ Dv.
  ZYLMathVector du, dv;
  basis->EvalFirstDerivAt(0, 0, du, dv);
  ZYLMathVector normal = du ^ dv;
  if (!(normal.Norm() > 0)) return surface;
  normal = normal * (1 / normal.Norm());
  const ZYLMathPoint at = basis->EvalPointAt(0, 0);
  const ZYLSurLimits limits = basis->GetLimits();
  const double resolution = factory->GetResolution();
  const auto refuseFolded = [](double radius, double resolution) {
    if (radius <= resolution) ZYLTopOpBadInput(SplitName, "an offset folding its surface through its axis or centre");
  };
  if (auto* plane = dynamic_cast<ZYLPlane*>(basis))
    return factory->CreatePlane(plane->GetOrigin() + normal * distance, plane->GetFirstDirection(),
                                plane->GetSecondDirection(), limits);
  ZYLMathPoint origin;
  ZYLMathVector z;
  if (auto* cylinder = dynamic_cast<ZYLCylinder*>(basis))
    origin = cylinder->GetOrigin(), z = cylinder->GetAxis();
  else if (auto* elementary = dynamic_cast<ZYLElementarySurface*>(basis))
    origin = elementary->GetOrigin(), z = elementary->GetAxis();
  else
    return surface;
  const ZYLMathVector unitZ = z * (1 / z.Norm());
  const ZYLMathVector radial = (at - origin) - unitZ * ((at - origin) * unitZ);
  // The offset's side: along the radius (away from the axis, the centre,
  // the tube's circle) or against it.
  const auto moved = [&](const ZYLMathVector& outward) { return normal * outward >= 0 ? distance : -distance; };
  if (auto* c = dynamic_cast<ZYLCylinder*>(basis)) {
    const double radius = c->GetRadius() + moved(radial);
    refuseFolded(radius, resolution);
    return factory->CreateCylinder(origin, z, c->GetAxisX(), c->GetAxisY(), radius, limits);
  }
  if (auto* s = dynamic_cast<ZYLSphere*>(basis)) {
    const double radius = s->GetRadius() + moved(at - origin);
    refuseFolded(radius, resolution);
    return factory->CreateSphere(origin, z, s->GetAxisX(), s->GetAxisY(), radius, limits);
  }
  if (auto* t = dynamic_cast<ZYLTorus*>(basis)) {
    const ZYLMathVector tube = (at - origin) - radial * (t->GetMajorRadius() / radial.Norm());
    const double radius = t->GetMinorRadius() + moved(tube);
    refuseFolded(radius, resolution);
    return factory->CreateTorus(origin, z, t->GetAxisX(), t->GetAxisY(), t->GetMajorRadius(), radius, limits);
  }
  if (auto* c = dynamic_cast<ZYLCone*>(basis)) {
    // Moved along the normal, the nappe's radius grows by the distance
    // over the cosine of the half angle at every height; where that leaves
    // no radius at the origin, the cone's origin moves up its axis to a
    // height of the first radius (the nappe's apex moves with it).
    const double slope = std::tan(c->GetHalfAngle());
    double radius = c->GetRadius() + moved(radial) / std::cos(c->GetHalfAngle());
    ZYLMathPoint from = origin;
    if (radius <= resolution) {
      if (std::fabs(slope) <= resolution) refuseFolded(radius, resolution);
      from = origin + unitZ * ((c->GetRadius() - radius) / slope);
      radius = c->GetRadius();
    }
    return factory->CreateCone(from, z, c->GetAxisX(), c->GetAxisY(), radius, c->GetHalfAngle(), limits);
  }
  return surface;
}

ZYLSurface* ZYLDynSplitOperator::SurfaceOver(ZYLGeoFactory* factory, ZYLSurface* surface, const ZYLSurLimits& limits) {
  if (auto* c = dynamic_cast<ZYLCylinder*>(surface))
    return factory->CreateCylinder(c->GetOrigin(), c->GetAxis(), c->GetAxisX(), c->GetAxisY(), c->GetRadius(), limits);
  if (auto* c = dynamic_cast<ZYLCone*>(surface))
    return factory->CreateCone(c->GetOrigin(), c->GetAxis(), c->GetAxisX(), c->GetAxisY(), c->GetRadius(),
                               c->GetHalfAngle(), limits);
  if (auto* s = dynamic_cast<ZYLSphere*>(surface))
    return factory->CreateSphere(s->GetCenter(), s->GetAxis(), s->GetAxisX(), s->GetAxisY(), s->GetRadius(), limits);
  if (auto* t = dynamic_cast<ZYLTorus*>(surface))
    return factory->CreateTorus(t->GetCenter(), t->GetAxis(), t->GetAxisX(), t->GetAxisY(), t->GetMajorRadius(),
                                t->GetMinorRadius(), limits);
  return surface;
}

ZYLSurLimits ZYLDynSplitOperator::PlaneSquare(ZYLPlane* plane, const ZYLMathBox& box) {
  const ZYLMathVector u = plane->GetFirstDirection(), v = plane->GetSecondDirection();
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  const ZYLMathPoint centre((low.GetX() + high.GetX()) / 2, (low.GetY() + high.GetY()) / 2,
                            (low.GetZ() + high.GetZ()) / 2);
  const double half = (high - low).Norm() / 2 + SplitMargin;
  const ZYLSurParam c = plane->Project(centre);
  return ZYLSurLimits(c.GetParamU() - half / u.Norm(), c.GetParamV() - half / v.Norm(), c.GetParamU() + half / u.Norm(),
                      c.GetParamV() + half / v.Norm());
}

ZYLSurLimits ZYLDynSplitOperator::SurfaceSpan(ZYLSurface* iSurface, const ZYLMathBox& iBox) {
  ZYLSurLimits whole;
  iSurface->GetMaxLimits(whole);
  double lu = 0, hu = 0, lv = 0, hv = 0;
  whole.GetExtremities(lu, hu, lv, hv);
  const auto unbounded = [](double x) { return !std::isfinite(x) || std::fabs(x) >= ZYLGeoInfinite; };
  // Along the axis of a cylinder or a cone (v, in units of its axis
  // vector's length): the box's corners' heights and the margin.
  ZYLMathPoint origin;
  ZYLMathVector axis, x, y;
  if (auto* cylinder = dynamic_cast<ZYLCylinder*>(iSurface))
    origin = cylinder->GetOrigin(), axis = cylinder->GetAxis(), x = cylinder->GetAxisX(), y = cylinder->GetAxisY();
  auto* elementary = dynamic_cast<ZYLElementarySurface*>(iSurface);
  if (elementary)
    origin = elementary->GetOrigin(), axis = elementary->GetAxis(), x = elementary->GetAxisX(),
    y = elementary->GetAxisY();
  auto* cone = dynamic_cast<ZYLCone*>(iSurface);
  // A whole turn of two half turns (ZYLSkinOperator.h) starts a quarter
  // turn from the box's centre seen from the axis, a sphere's one face
  // (poles both ways) on the far side: the edges between the halves, the
  // seam, stay off the body where they can.
  if (axis.SquareNorm() > 0 && !unbounded(lu) && !unbounded(hu) && hu - lu >= ZYL2PI - SplitTurnTolerance) {
    const ZYLMathPoint low = iBox.GetLow(), high = iBox.GetHigh();
    const ZYLMathVector toCentre =
        ZYLMathPoint((low.GetX() + high.GetX()) / 2, (low.GetY() + high.GetY()) / 2, (low.GetZ() + high.GetZ()) / 2) -
        origin;
    const double cx = toCentre * x, cy = toCentre * y;
    if (cx * cx + cy * cy > 0) {
      lu = std::atan2(cy, cx) + (dynamic_cast<ZYLSphere*>(iSurface) ? ZYLPI : ZYLPIBY2);
      lu -= ZYL2PI * std::floor(lu / ZYL2PI);  // within the first turn
      hu = lu + ZYL2PI;
    }
  }
  if ((unbounded(lv) || unbounded(hv)) && axis.SquareNorm() > 0) {
    const ZYLMathPoint low = iBox.GetLow(), high = iBox.GetHigh();
    double from = ZYLGeoInfinite, to = -ZYLGeoInfinite;
    for (int k = 0; k < 8; ++k) {
      const ZYLMathPoint corner(k & 1 ? high.GetX() : low.GetX(), k & 2 ? high.GetY() : low.GetY(),
                                k & 4 ? high.GetZ() : low.GetZ());
      const double v = (corner - origin) * axis / axis.SquareNorm();
      from = std::min(from, v), to = std::max(to, v);
    }
    const double margin = SplitMargin / axis.Norm();
    lv = from - margin, hv = to + margin;
    if (cone) {
      // One nappe: the side of the apex holding the reference circle.
      const double apex = -cone->GetRadius() / (axis.Norm() * std::tan(cone->GetHalfAngle()));
      if (apex > 0) hv = std::min(hv, apex);
      else lv = std::max(lv, apex);
      if (!(lv < hv)) ZYLTopOpBadInput(SplitName, "a cone's nappe that misses the body");
    }
  }
  if (unbounded(lu) || unbounded(hu) || unbounded(lv) || unbounded(hv)) {
    // Another surface reaches as far as its own limits: a cutting element
    // must be bounded (a tabulated cylinder, a revolution or a ruled
    // surface over an endless curve is not).
    iSurface->GetLimits().GetExtremities(lu, hu, lv, hv);
    for (const double x : {lu, hu, lv, hv})
      if (unbounded(x)) ZYLTopOpBadInput(SplitName, "a cutting surface without bounds");
  }
  return ZYLSurLimits(lu, lv, hu, hv);
}

ZYLDynSplitOperator::ZYLDynSplitOperator(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iType,
                                         ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody), _type(iType) {
  if (!iFactory) ZYLTopOpBadInput(SplitName, "no factory");
  if (!iBody || !dynamic_cast<ZYLCXBody*>(iBody->GetImpl())) ZYLTopOpBadInput(SplitName, "no body");
  // Only the two sides are defined.
  if (iType != SplitKeepsNormalSide && iType != SplitKeepsOtherSide)
    ZYLTopOpBadInput(SplitName, "a split type other than 1 and 2");
}

void ZYLDynSplitOperator::SetCuttingElement(ZYLPlane* iPlane) { _plane = iPlane, _skin = nullptr, _surface = nullptr; }

void ZYLDynSplitOperator::SetCuttingElement(ZYLBody* iSkin) { _skin = iSkin, _plane = nullptr, _surface = nullptr; }

void ZYLDynSplitOperator::SetCuttingElement(ZYLSurface* iSurface) {
  if (auto* plane = dynamic_cast<ZYLPlane*>(iSurface)) return SetCuttingElement(plane);
  _surface = iSurface, _plane = nullptr, _skin = nullptr;
}

int ZYLDynSplitOperator::Run() {
  SetResult(nullptr);
  if (!_plane && !_skin && !_surface) ZYLTopOpBadInput(SplitName, "no cutting element");
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    ZYLBody* skin = _skin;
    const ZYLMathBox box = dynamic_cast<ZYLCXBody*>(_body->GetImpl())->GetBoundingBox();
    // An offset of a plane or a quadric is that surface's kind moved.
    ZYLPlane* plane = _plane;
    ZYLSurface* surface = _surface ? ExactOffset(factory, _surface) : nullptr;
    if (auto* flat = dynamic_cast<ZYLPlane*>(surface)) plane = flat, surface = nullptr;
    if (plane) {
      ZYLSkinOperator square(factory, plane, PlaneSquare(plane, box));
      square.Run();
      skin = square.GetResult();
    } else if (surface) {
      const ZYLSurLimits limits = SurfaceSpan(surface, box);
      ZYLSkinOperator span(factory, SurfaceOver(factory, surface, limits), limits);
      span.Run();
      skin = span.GetResult();
    }
    ZYLBody* result = nullptr;
    ZYLBody* copy = nullptr;
    {
      ZYLTopologicalOperator op(factory, GetJournal(), nullptr);
      copy = op.CloneBody(_body);
      if (!copy) ZYLTopOpBadInput(SplitName, "a body that cannot be copied");
      result = op.SplitBySkin(copy, skin, _type == SplitKeepsNormalSide ? 1 : -1);
    }
    // Without a result the scope discards everything made. With one, the
    // copy and the square skin leave the factory, but only what the result
    // does not reach: its faces and edges hold their surfaces and p-lines.
    if (!result) return;
    scope.DropUnreached(result);
    scope.Keep(result);
    SetResult(result);
  });
  return 0;
}

ZYLDynSplitOperator* ZYLDynCreateSplit(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iType,
                                       ZYLKRNJournalList* iJournal) {
  return new ZYLDynSplitOperator(iFactory, iBody, iType, iJournal);
}
