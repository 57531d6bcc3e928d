#include "ZYLTopPrism.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <cmath>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsForms.h"
#include "ZYLNurbsSurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSkinOperator.h"
#include "ZYLTabulatedCylinder.h"
#include "ZYLTopArcChain.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopConvexShadow.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopRimShadow.h"
#include "ZYLTopSurfaceSolid.h"
#include "ZYLBooleanOperations.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* PrismName = "ZYLTopPrism";
// An open wire closes this share of the rectangle's size (plus one) past
// the limiting body's box.
constexpr double PrismClosureMargin = 0.1;

// A plane of the tool with its orthonormal frame, and the p-lines on it.
struct PrismSide {
  ZYLPlane* plane;
  ZYLMathPoint origin;
  ZYLMathVector u, v;
  ZYLSurParam At(const ZYLMathPoint& p) const { return ZYLSurParam((p - origin) * u, (p - origin) * v); }
};

PrismSide MakePrismSide(ZYLGeoFactory* factory, const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v) {
  return {factory->CreatePlane(origin, u, v), origin, u, v};
}

// Adds the use of the edge from a to b (its start and end vertices) on the
// face of side.
void PrismUse(ZYLGeoFactory* factory, ZYLTopBrepBuilder& builder, int edge, int face, short orientation, const PrismSide& side,
         const ZYLMathPoint& a, const ZYLMathPoint& b) {
  ZYLPLine* line = factory->CreatePLine(side.plane, side.At(a), side.At(b));
  builder.AddUse(edge, {face, orientation, line, line->GetLimits().GetLow(), line->GetLimits().GetHigh()});
}

ZYLMathVector PrismUnit(const ZYLMathVector& v) { return v / v.Norm(); }
// A face's parameters spanning a whole turn, or a sphere's latitudes, to
// this.
constexpr double PrismAngleTolerance = 1e-9;
// The points along each parameter at which a face is asked whether it
// faces the direction.
constexpr int PrismFacingSamples = 8;
// A point of a surface whose speed along one parameter is below this share
// of the other's stands at a pole: its normal is not read there.
constexpr double PrismPoleShare = 1e-6;
// An outline that is neither straight nor circular is followed by arcs
// within this share of the resolution.
constexpr double PrismOutlineShare = 0.5;

// Whether the surface is swept along the unit direction, so that seen
// along it the surface is a curve and casts no shadow of its own: a
// cylinder along it, a curve moved along it, or a NURBS whose poles of
// each row along one parameter lie on one line along it within the
// outline's share of the resolution, its weights a row's times a
// column's (each such row of poles then gives the points of one
// parameter a line along it: a converted prism's side).
bool PrismSweptAlong(ZYLSurface* iSurface, const ZYLMathVector& iDirection, double iResolution) {
  if (auto* cylinder = dynamic_cast<ZYLCylinder*>(iSurface))
    return (PrismUnit(cylinder->GetAxis()) ^ iDirection).Norm() < iResolution;
  if (auto* tabulated = dynamic_cast<ZYLTabulatedCylinder*>(iSurface))
    return (tabulated->GetDirection() ^ iDirection).Norm() < iResolution;
  auto* nurbs = dynamic_cast<ZYLNurbsSurface*>(iSurface);
  if (!nurbs) return false;
  const int32_t nu = nurbs->GetNumberOfControlPointsU(), nv = nurbs->GetNumberOfControlPointsV();
  const double tolerance = iResolution * PrismOutlineShare;
  // Rows along v (each at one u pole index) when iAlongV, else along u.
  const auto rowsAlong = [&](bool iAlongV) {
    const int32_t rows = iAlongV ? nu : nv, length = iAlongV ? nv : nu;
    const auto pole = [&](int32_t iRow, int32_t iAt) {
      return iAlongV ? nurbs->GetControlPoint(iRow, iAt) : nurbs->GetControlPoint(iAt, iRow);
    };
    const auto weight = [&](int32_t iRow, int32_t iAt) {
      return iAlongV ? nurbs->GetWeight(iRow, iAt) : nurbs->GetWeight(iAt, iRow);
    };
    for (int32_t row = 1; row <= rows; ++row) {
      const ZYLMathPoint first = pole(row, 1);
      for (int32_t at = 2; at <= length; ++at) {
        const ZYLMathVector w = pole(row, at) - first;
        if ((w - iDirection * (w * iDirection)).Norm() > tolerance) return false;
        const double product = weight(row, at) * weight(1, 1), crossed = weight(row, 1) * weight(1, at);
        if (std::fabs(product - crossed) > 1e-12 * std::max(product, crossed)) return false;
      }
    }
    return true;
  };
  return nu >= 2 && nv >= 2 && (rowsAlong(true) || rowsAlong(false));
}

// Twice the contour's vector area (its normal the way it turns).
ZYLMathVector PrismArea(const ZYLTopProfile::Contour& contour) {
  const std::vector<ZYLMathPoint> points = ZYLTopProfile::Polyline(contour);
  ZYLMathVector sum(0, 0, 0);
  for (size_t k = 1; k + 1 < points.size(); ++k) sum = sum + ((points[k] - points[0]) ^ (points[k + 1] - points[0]));
  return sum;
}

// The contour (in a plane across the unit iNormal) does not cross
// itself: no two pieces of its polyline that do not follow each other
// cross.
bool PrismSimple(const ZYLTopProfile::Contour& iContour, const ZYLMathVector& iNormal) {
  const std::vector<ZYLMathPoint> points = ZYLTopProfile::Polyline(iContour);
  const size_t n = points.size();
  if (n < 3) return false;
  const auto turn = [&](const ZYLMathPoint& a, const ZYLMathPoint& b, const ZYLMathPoint& c) {
    return ((b - a) ^ (c - a)) * iNormal;
  };
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the last piece ends where the first starts
      const ZYLMathPoint &a = points[i], &b = points[(i + 1) % n], &c = points[j], &e = points[(j + 1) % n];
      const double t1 = turn(a, b, c), t2 = turn(a, b, e), t3 = turn(c, e, a), t4 = turn(c, e, b);
      if (t1 * t2 < 0 && t3 * t4 < 0) return false;
    }
  return true;
}

// A piece's region (its outer contour) as a shadow of the unit normal,
// turned to run anticlockwise about it, added to ioShadows; false where
// the contour crosses itself.
bool PrismAddPiece(ZYLTopProfile::Region&& iRegion, const ZYLMathVector& iNormal,
                   std::vector<ZYLTopProfile>& ioShadows) {
  ZYLTopProfile::Contour& contour = iRegion.outer;
  if (contour.size() < 2 || !PrismSimple(contour, iNormal)) return false;
  if (PrismArea(contour) * iNormal < 0) ZYLTopProfile::Reverse(contour);
  ZYLTopProfile piece;
  piece.normal = iNormal;
  piece.regions.push_back(std::move(iRegion));
  ioShadows.push_back(std::move(piece));
  return true;
}

// The nearest distance from the point to the contour's piece from the
// corner (its curve sampled, then narrowed to the best sample's
// neighbours).
double PrismDistanceToPiece(const ZYLTopProfile::Corner& iCorner, const ZYLMathPoint& iNext, const ZYLMathPoint& iPoint,
                            double* oAt = nullptr) {
  if (!iCorner.arc.is) {
    const ZYLMathVector chord = iNext - iCorner.point;
    const double t = std::clamp(((iPoint - iCorner.point) * chord) / (chord * chord), 0.0, 1.0);
    return (iCorner.point + chord * t - iPoint).Norm();
  }
  const double sweep = iCorner.arc.sweep;
  const auto off = [&](double iT) { return (ZYLTopProfile::ArcPoint(iCorner, iT) - iPoint).Norm(); };
  constexpr int samples = 32;
  int best = 0;
  for (int i = 1; i <= samples; ++i)
    if (off(sweep * i / samples) < off(sweep * best / samples)) best = i;
  double low = sweep * std::max(0, best - 1) / samples, high = sweep * std::min(samples, best + 1) / samples;
  for (int step = 0; step < 60; ++step) {
    const double a = low + (high - low) / 3, b = high - (high - low) / 3;
    (off(a) < off(b) ? high : low) = off(a) < off(b) ? b : a;
  }
  if (oAt) *oAt = (low + high) / 2;
  return off((low + high) / 2);
}

// Splits the contour's curve other than a line from corner iAt at the
// point within the resolution of its inside (a circle's arc in two arcs,
// another curve in its exact form's two segments); false (untouched) for
// a point off it or at its ends.
bool PrismSplitAt(ZYLTopProfile::Contour& ioContour, size_t iAt, const ZYLMathPoint& iPoint, double iResolution) {
  ZYLTopProfile::Corner& corner = ioContour[iAt];
  const ZYLMathPoint next = ioContour[(iAt + 1) % ioContour.size()].point;
  if (!corner.arc.is || (iPoint - corner.point).Norm() <= iResolution || (iPoint - next).Norm() <= iResolution)
    return false;
  double at = 0;
  if (PrismDistanceToPiece(corner, next, iPoint, &at) > iResolution) return false;
  if (!(corner.arc.free || corner.arc.elliptic)) {
    if (!(at > 0 && at < corner.arc.sweep)) return false;
    ZYLTopProfile::Corner after;
    after.point = ZYLTopProfile::ArcPoint(corner, at);
    after.arc = corner.arc;
    after.arc.sweep = corner.arc.sweep - at;
    corner.arc.sweep = at;
    corner.edge = nullptr;
    ioContour.insert(ioContour.begin() + static_cast<long>(iAt) + 1, after);
    return true;
  }
  const std::shared_ptr<const ZYLNurbsCurveForm> form = ZYLTopProfile::FormOf(corner);
  const double split = form->First() + at;
  if (!(split > form->First() && split < form->Last())) return false;
  ZYLTopProfile::Corner after;
  after.point = ZYLNurbsKernel::Eval(*form, split);
  after.arc.is = true;
  after.arc.free = std::make_shared<const ZYLNurbsCurveForm>(ZYLNurbsKernel::Segment(*form, split, form->Last()));
  after.arc.sweep = form->Last() - split;
  ZYLTopProfile::Arc before;
  before.is = true;
  before.free = std::make_shared<const ZYLNurbsCurveForm>(ZYLNurbsKernel::Segment(*form, form->First(), split));
  before.sweep = split - form->First();
  corner.arc = before;
  corner.edge = nullptr;
  ioContour.insert(ioContour.begin() + static_cast<long>(iAt) + 1, after);
  return true;
}

bool PrismGlueSplit(ZYLTopProfile::Contour& ioOuter, const ZYLTopProfile::Contour& iPiece, const ZYLMathVector& iNormal,
                    double iResolution);

// Glues the region of iPiece (a contour in the same plane, anticlockwise
// about the same normal) to ioOuter where the two run along one curve
// other than a line the opposite ways: ioOuter then bounds both (their
// columns would meet on walls tabulated from two forms of that curve, or
// on one elliptic wall the union need not join; its curves split first
// where the piece's end on them).
// False (ioOuter untouched) where they share no such curve or the glued
// contour would cross itself.
bool PrismGlue(ZYLTopProfile::Contour& ioOuter, const ZYLTopProfile::Contour& iPiece, const ZYLMathVector& iNormal,
               double iResolution) {
  // The outline's curves split where the piece's curves end on them.
  ZYLTopProfile::Contour outer = ioOuter;
  for (size_t j = 0; j < iPiece.size(); ++j) {
    if (!iPiece[j].arc.is) continue;
    for (const ZYLMathPoint& end : {iPiece[j].point, iPiece[(j + 1) % iPiece.size()].point})
      for (size_t i = 0; i < outer.size(); ++i)
        if (PrismSplitAt(outer, i, end, iResolution)) break;
  }
  if (!PrismGlueSplit(outer, iPiece, iNormal, iResolution)) return false;
  ioOuter = std::move(outer);
  return true;
}

// PrismGlue once the outline's curves end where the piece's do.
bool PrismGlueSplit(ZYLTopProfile::Contour& ioOuter, const ZYLTopProfile::Contour& iPiece, const ZYLMathVector& iNormal,
                    double iResolution) {
  const size_t n = ioOuter.size(), m = iPiece.size();
  for (size_t i = 0; i < n; ++i) {
    const ZYLTopProfile::Corner& a = ioOuter[i];
    const ZYLMathPoint& aNext = ioOuter[(i + 1) % n].point;
    if (!a.arc.is) continue;
    for (size_t j = 0; j < m; ++j) {
      const ZYLTopProfile::Corner& b = iPiece[j];
      const ZYLMathPoint& bNext = iPiece[(j + 1) % m].point;
      if (!b.arc.is || (b.point - aNext).Norm() > iResolution || (bNext - a.point).Norm() > iResolution) continue;
      bool along = true;
      for (const double share : {0.25, 0.5, 0.75})
        along = along && PrismDistanceToPiece(b, bNext, ZYLTopProfile::ArcPoint(a, a.arc.sweep * share)) <= iResolution;
      if (!along) continue;
      // ioOuter up to the shared curve's start, the piece from there round
      // to the corner before its end, ioOuter on from that end.
      ZYLTopProfile::Contour glued(ioOuter.begin(), ioOuter.begin() + static_cast<long>(i));
      for (size_t k = 1; k < m; ++k) glued.push_back(iPiece[(j + k) % m]);
      glued.insert(glued.end(), ioOuter.begin() + static_cast<long>(i) + 1, ioOuter.end());
      // Not where they share more (the glued contour running back on
      // itself) or cross.
      for (size_t k = 0; k < glued.size(); ++k)
        if ((glued[k].point - glued[(k + 2) % glued.size()].point).Norm() <= iResolution) return false;
      if (!PrismSimple(glued, iNormal) || PrismArea(glued) * iNormal <= 0) return false;
      ioOuter = std::move(glued);
      return true;
    }
  }
  return false;
}

void PrismRemove(ZYLGeoFactory* factory, ZYLBody* body) {
  if (auto* object = body ? dynamic_cast<ZYLKRNObject*>(body->GetImpl()) : nullptr; object && !object->IsDeleted())
    factory->Remove(object);
}

}  // namespace

ZYLTopPrism::ZYLTopPrism(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathVector& iDirection, double iSecond,
                         double iFirst, ZYLKRNJournalList* iJournal)
    : ZYLTopExtrude(iFactory, iProfile, iJournal, PrismName), _direction(iDirection), _lengths{iSecond, iFirst} {
  if (!(iDirection.Norm() > 0) || !std::isfinite(iDirection.Norm())) ZYLTopOpBadInput(PrismName, "a null direction");
  if (!std::isfinite(iSecond) || !std::isfinite(iFirst)) ZYLTopOpBadInput(PrismName, "a length that is no number");
  _direction = PrismUnit(iDirection);
}

void ZYLTopPrism::SetLimit(int iIndex, int iCode, int /*iFlag*/, double iOffset, ZYLGeometry* iGeometry,
                           ZYLBody* iBody, int iPropagation, int iHasOffset) {
  Limit limit;
  limit.code = iCode, limit.offset = iOffset, limit.geometry = iGeometry, limit.body = iBody;
  limit.propagation = iPropagation, limit.hasOffset = iHasOffset;
  StoreLimit(iIndex, limit);
}

void ZYLTopPrism::SetLimit(int iIndex, int iCode, int iFlag, double iOffset, const ZYLListPtrZYLGeometry& iCells,
                           ZYLBody* iBody, int iPropagation, int iHasOffset) {
  SetLimit(iIndex, iCode, iFlag, iOffset, nullptr, iBody, iPropagation, iHasOffset);
  _limits[iIndex ? 1 : 0].cells = iCells;
}

void ZYLTopPrism::Describe(ZYLTopBrepBuilder& oBuilder) {
  _whole = _column = nullptr;
  _withinJournal.reset();
  _surfaceSolids.clear();
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const ZYLMathVector d = _direction;
  std::vector<std::pair<ZYLMathPoint, ZYLMathPoint>> wire;
  ZYLTopProfile profile = ClosedProfile(resolution, wire);
  if (std::fabs(d * profile.normal) < resolution) ZYLTopOpBadInput(PrismName, "a direction in the profile's plane");
  if (d * profile.normal < 0) profile.Flip();
  const ZYLMathVector n = profile.normal;
  _centre = profile.Centre();
  // Lengths along d: the first limit forwards, the second backwards.
  const auto drawn = [&](int index) { return _limits[index].set && _limits[index].code == 0 ? _limits[index].offset : _lengths[index]; };
  ZYLSurface* met[2] = {nullptr, nullptr};
  double high = LimitDistance(_limits[1], _centre, d, drawn(1), &met[1]);
  double low = -LimitDistance(_limits[0], _centre, d * -1.0, drawn(0), &met[0]);
  // Two lengths may give the extent backwards (0 and -L: from -L to 0).
  const auto length = [&](int index) { return !_limits[index].set || _limits[index].code == 0; };
  if (high < low && length(0) && length(1)) std::swap(high, low);
  if (high - low < resolution) ZYLTopOpBadInput(PrismName, "a prism whose ends meet");
  // An end on a plane across the direction but not normal to it: the tool
  // goes on past the plane, which then cuts it (Bound).
  _regionFaces.clear();
  for (const ZYLTopProfile::Region& region : profile.regions)
    if (region.face) _regionFaces.push_back(region.face);
  for (int index = 0; index < 2; ++index) {
    _cuts[index] = Cut();
    auto* plane = dynamic_cast<ZYLPlane*>(met[index]);
    if (!plane) continue;
    const ZYLMathVector normal = PrismUnit(plane->GetFirstDirection() ^ plane->GetSecondDirection());
    if ((normal ^ d).Norm() <= resolution) continue;
    const ZYLMathVector along = index ? d : d * -1.0;
    const double cosine = along * normal;
    // The plane moved by the offset along its normal, beyond it.
    const ZYLMathPoint origin =
        plane->EvalPointAt(0, 0) + normal * (_limits[index].offset * (cosine > 0 ? 1.0 : -1.0));
    double nearest = std::numeric_limits<double>::infinity(), farthest = -nearest;
    for (const ZYLTopProfile::Region& region : profile.regions) {
      std::vector<const ZYLTopProfile::Contour*> contours{&region.outer};
      for (const auto& hole : region.holes) contours.push_back(&hole);
      for (const ZYLTopProfile::Contour* contour : contours)
        for (const ZYLMathPoint& p : ZYLTopProfile::Polyline(*contour)) {
          const double t = ((origin - p) * normal) / cosine;
          nearest = std::min(nearest, t), farthest = std::max(farthest, t);
        }
    }
    const double past = farthest + (farthest - nearest) + 1;
    if (index)
      high = std::max(high, past);
    else
      low = std::min(low, -past);
    _cuts[index] = {origin, cosine > 0 ? normal * -1.0 : normal, true};
  }
  // An end up to the next or the last face of the limiting body where that
  // face is curved (and no offset moves it): the tool goes on past the
  // body, which then trims it (Bound); where it cannot, the end stays flat
  // where the ray from the centre meets the face.
  for (int index = 0; index < 2; ++index) {
    _trims[index] = Trim();
    const Limit& limit = _limits[index];
    if (!met[index] || dynamic_cast<ZYLPlane*>(met[index]) || limit.offset != 0) continue;
    if (limit.code < 2) continue;
    ZYLBody* body = limit.body ? limit.body : LimitingBody();
    const ZYLMathVector along = index ? d : d * -1.0;
    double beyond = 0;
    ZYLTopProfile::EdgePoints(body, [&](const ZYLMathPoint& iPoint) { beyond = std::max(beyond, (iPoint - _centre) * along); });
    const double flat = index ? high : -low;
    const double past = std::max(beyond, flat) + 0.1 * (std::max(beyond, flat) + (index ? -low : high)) + 1;
    _trims[index] = {body, flat, past, limit.code};
    if (index)
      high = past;
    else
      low = -past;
  }
  // An end up to a cylinder, a cone, a sphere or a torus (code 1), or up to the
  // next or last face met on one moved by an offset: the tool goes on past
  // the surface, and the solid the surface bounds (moved by the offset
  // beyond where the ray meets it) trims it as a limiting body's next
  // (last) face would; where it cannot, the end stays flat where the ray
  // from the centre meets the surface.
  for (int index = 0; index < 2; ++index) {
    const Limit& limit = _limits[index];
    const bool moved = limit.code == 2 || limit.code == 3;  // a face met, moved by its offset
    if (!met[index] || dynamic_cast<ZYLPlane*>(met[index]) || _trims[index].body) continue;
    if (!(limit.code == 1 || (moved && limit.offset != 0))) continue;
    const ZYLMathVector along = index ? d : d * -1.0;
    const double flat = index ? high : -low;
    ZYLMathBox reach;
    double size = 0;
    for (const ZYLTopProfile::Region& region : profile.regions)
      for (const ZYLMathPoint& p : ZYLTopProfile::Polyline(region.outer))
        size = std::max(size, (p - _centre).Norm());
    for (const ZYLTopProfile::Region& region : profile.regions)
      for (const ZYLMathPoint& p : ZYLTopProfile::Polyline(region.outer)) {
        reach.AddInside(p);
        reach.AddInside(p + along * (std::max(flat, 0.0) + 4 * size + 1));
      }
    ZYLBody* solid = ZYLTopSurfaceSolid(factory, met[index], limit.offset, _centre + along * flat, along, reach);
    if (!solid) continue;
    _surfaceSolids.push_back(solid);
    double beyond = 0;
    ZYLTopProfile::EdgePoints(solid, [&](const ZYLMathPoint& iPoint) { beyond = std::max(beyond, (iPoint - _centre) * along); });
    const double past = std::max(beyond, flat) + 0.1 * (std::max(beyond, flat) + (index ? -low : high)) + 1;
    _trims[index] = {solid, flat, past, moved ? limit.code : 2};
    if (index)
      high = past;
    else
      low = -past;
  }
  _profileInside.clear();
  for (const ZYLTopProfile::Region& region : profile.regions) {
    // A point inside the region: beside its outline's first piece, on its
    // left (the outline runs anticlockwise about the normal).
    const std::vector<ZYLMathPoint> outline = ZYLTopProfile::Polyline(region.outer);
    const ZYLMathVector piece = outline[1] - outline[0];
    const double step = std::max(10 * resolution, 1e-3 * piece.Norm());
    _profileInside.push_back(outline[0] + piece * 0.5 + PrismUnit(profile.normal ^ piece) * step);
  }
  // Beside each straight edge of an open wire, halfway along it and
  // between the ends, on either side: the matter side's point lies in the
  // piece of the tool the wire bounds.
  ClearBesideWire();
  for (const auto& [p, q] : wire) {
    const ZYLMathVector along = q - p;
    const double length = along.Norm();
    if (length <= resolution) continue;
    const ZYLMathVector across = PrismUnit(n ^ along) * std::max(10 * resolution, 1e-3 * length);
    const ZYLMathPoint middle = p + along * 0.5 + d * ((low + high) * 0.5);
    AddBesideWire(middle + across);
    AddBesideWire(middle - across);
  }

  _span[0] = low, _span[1] = high;
  _openWire = !wire.empty();
  DescribeSolids(oBuilder, profile, low, high, true);
}

void ZYLTopPrism::DescribeSolids(ZYLTopBrepBuilder& oBuilder, const ZYLTopProfile& profile, double low, double high,
                                 bool iNote) {
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const ZYLMathVector d = _direction;
  const ZYLMathVector n = profile.normal;
  const ZYLMathVector toLow = d * low, toHigh = d * high;
  const auto note = [&](Made iKind, int iIndex, ZYLCell* iFrom, int iNumber = 0) {
    if (iNote) Note(iKind, iIndex, iFrom, iNumber);
  };
  for (size_t r = 0; r < profile.regions.size(); ++r) {
    const ZYLTopProfile::Region& region = profile.regions[r];
    const int solid = static_cast<int>(r);
    const std::vector<ZYLMathPoint> outline = ZYLTopProfile::Polyline(region.outer);
    const ZYLMathVector u = PrismUnit(outline[1] - outline[0]);
    const PrismSide top = MakePrismSide(factory, region.outer[0].point + toHigh, u, n ^ u);
    const PrismSide bottom = MakePrismSide(factory, region.outer[0].point + toLow, u, (n ^ u) * -1.0);
    const int topFace = oBuilder.AddFace(top.plane, solid);
    const int bottomFace = oBuilder.AddFace(bottom.plane, solid);
    note(Made::Face, topFace, region.face, ZYLTopExtrudeEndNumber);
    note(Made::Face, bottomFace, region.face, ZYLTopExtrudeStartNumber);
    std::vector<const ZYLTopProfile::Contour*> contours{&region.outer};
    for (const auto& hole : region.holes) contours.push_back(&hole);
    for (const ZYLTopProfile::Contour* contour : contours) {
      const int count = static_cast<int>(contour->size());
      std::vector<int> lowV, highV, lowE, highE, rise;
      for (const auto& corner : *contour) {
        lowV.push_back(oBuilder.AddVertex(corner.point + toLow));
        highV.push_back(oBuilder.AddVertex(corner.point + toHigh));
        note(Made::Vertex, lowV.back(), corner.vertex);
        note(Made::Vertex, highV.back(), corner.vertex);
        rise.push_back(oBuilder.AddEdge(lowV.back(), highV.back()));
        note(Made::Edge, rise.back(), corner.vertex);
      }
      for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        lowE.push_back(oBuilder.AddEdge(lowV[k], lowV[next]));
        highE.push_back(oBuilder.AddEdge(highV[k], highV[next]));
        note(Made::Edge, lowE.back(), (*contour)[k].edge);
        note(Made::Edge, highE.back(), (*contour)[k].edge);
      }
      std::vector<std::pair<int, short>> topLoop, bottomLoop;
      for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        const ZYLMathPoint& p = (*contour)[k].point;
        const ZYLMathPoint& q = (*contour)[next].point;
        const ZYLTopProfile::Arc& arc = (*contour)[k].arc;
        int face = -1;
        if (!arc.is) {
          const ZYLMathVector along = PrismUnit(q - p);
          const PrismSide side = MakePrismSide(factory, p + toLow, along, PrismUnit(d - along * (d * along)));
          face = oBuilder.AddFace(side.plane, solid);
          PrismUse(factory, oBuilder, lowE[k], face, 1, side, p + toLow, q + toLow);
          PrismUse(factory, oBuilder, rise[next], face, 1, side, q + toLow, q + toHigh);
          PrismUse(factory, oBuilder, highE[k], face, -1, side, p + toHigh, q + toHigh);
          PrismUse(factory, oBuilder, rise[k], face, -1, side, p + toLow, p + toHigh);
          PrismUse(factory, oBuilder, highE[k], topFace, 1, top, p + toHigh, q + toHigh);
          PrismUse(factory, oBuilder, lowE[k], bottomFace, -1, bottom, p + toLow, q + toLow);
        } else if (const std::shared_ptr<const ZYLNurbsCurveForm> form = ZYLTopProfile::FormOf((*contour)[k])) {
          // A curve neither straight nor circular moved along d: the
          // surface tabulated from its exact form along d (u the form's
          // parameter, running the way the contour does; v the length
          // along d), its normal out of the material as for an arc's.
          const double height = high - low;
          const double u0 = form->First(), u1 = form->Last();
          std::vector<ZYLMathPoint> poles;
          for (const ZYLMathPoint& pole : form->poles) poles.push_back(pole + toLow);
          ZYLNurbsCurve* directrix = factory->CreateNurbsCurve(form->knots, poles, form->weights, ZYLCrvLimits(u0, u1));
          ZYLSurface* surface = factory->CreateTabulatedCylinder(directrix, d, 0, height);
          face = oBuilder.AddFace(surface, solid);
          const auto line = [&](int edge, short orientation, double a0, double b0, double a1, double b1) {
            ZYLPLine* pline = factory->CreatePLine(surface, ZYLSurParam(a0, b0), ZYLSurParam(a1, b1));
            oBuilder.AddUse(edge, {face, orientation, pline, pline->GetLimits().GetLow(), pline->GetLimits().GetHigh()});
          };
          const auto across = [&](int edge, short orientation, double v) {
            // Along u at v, its parameter u itself (as the end planes' curves').
            ZYLPLine* pline = factory->CreatePLine(surface, ZYLSurParam(0, v), 1, 0, ZYLCrvLimits(u0, u1));
            oBuilder.AddUse(edge, {face, orientation, pline, u0, u1});
          };
          across(lowE[k], 1, 0);
          line(rise[next], 1, u1, 0, u1, height);
          across(highE[k], -1, height);
          line(rise[k], -1, u0, 0, u0, height);
          // On the end planes, the form with its poles in their parameters
          // (a plane's parameters are affine: the same points at the same
          // parameters).
          const auto onPlane = [&](int edge, int endFace, short orientation, const PrismSide& plane,
                                   const ZYLMathVector& shift) {
            std::vector<ZYLMathPoint2D> flat;
            for (const ZYLMathPoint& pole : form->poles) {
              const ZYLSurParam at = plane.At(pole + shift);
              flat.emplace_back(at.GetParamU(), at.GetParamV());
            }
            ZYLPNurbs* pnurbs = factory->CreatePNurbs(plane.plane, form->knots, flat, form->weights, ZYLCrvLimits(u0, u1));
            oBuilder.AddUse(edge, {endFace, orientation, pnurbs, u0, u1});
          };
          onPlane(highE[k], topFace, 1, top, toHigh);
          onPlane(lowE[k], bottomFace, -1, bottom, toLow);
        } else {
          // A cylinder along d whose angle runs the way the arc does; its
          // normal out of the material (inwards about a concave arc). Along
          // a direction off the arc's axis, the arc moved along d (an
          // elliptic cylinder): u the arc's angle, v the length along d.
          const double sense = arc.axis * d > 0 ? 1.0 : -1.0;
          const ZYLMathVector x = PrismUnit(p - arc.centre);
          const double height = high - low;
          ZYLSurface* cylinder = nullptr;
          if ((arc.axis ^ d).Norm() > resolution / std::max(1.0, arc.radius)) {
            ZYLCircle* directrix = factory->CreateCircle(arc.centre + toLow, x, PrismUnit(arc.axis) ^ x, arc.radius,
                                                         ZYLCrvLimits(0, arc.sweep));
            cylinder = factory->CreateTabulatedCylinder(directrix, d, 0, height);
          } else {
            cylinder = factory->CreateCylinder(arc.centre + toLow, d, x, (d ^ x) * sense, arc.radius,
                                               ZYLSurLimits(0, 0, arc.sweep, height));
          }
          face = oBuilder.AddFace(cylinder, solid);
          const auto line = [&](int edge, short orientation, double u0, double v0, double u1, double v1) {
            ZYLPLine* pline = factory->CreatePLine(cylinder, ZYLSurParam(u0, v0), ZYLSurParam(u1, v1));
            oBuilder.AddUse(edge, {face, orientation, pline, pline->GetLimits().GetLow(), pline->GetLimits().GetHigh()});
          };
          line(lowE[k], 1, 0, 0, arc.sweep, 0);
          line(rise[next], 1, arc.sweep, 0, arc.sweep, height);
          line(highE[k], -1, 0, height, arc.sweep, height);
          line(rise[k], -1, 0, 0, 0, height);
          // On the end planes, circles about the arc's centre.
          const auto circle = [&](int edge, int endFace, short orientation, const PrismSide& plane,
                                  const ZYLMathVector& shift) {
            const ZYLSurParam centre = plane.At(arc.centre + shift);
            const ZYLSurParam start = plane.At(p + shift);
            const double t0 = std::atan2(start.GetParamV() - centre.GetParamV(), start.GetParamU() - centre.GetParamU());
            const double t1 = t0 + arc.sweep * (arc.axis * (plane.u ^ plane.v) > 0 ? 1.0 : -1.0);
            ZYLPCircle* pcircle = factory->CreatePCircle(plane.plane, centre, arc.radius,
                                                         ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)));
            oBuilder.AddUse(edge, {endFace, orientation, pcircle, t0, t1});
          };
          circle(highE[k], topFace, 1, top, toHigh);
          circle(lowE[k], bottomFace, -1, bottom, toLow);
        }
        note(Made::Face, face, (*contour)[k].edge, 1);
        oBuilder.AddLoop(face, {{lowE[k], 1}, {rise[next], 1}, {highE[k], -1}, {rise[k], -1}});
        topLoop.push_back({highE[k], 1});
        bottomLoop.push_back({lowE[k], -1});
      }
      oBuilder.AddLoop(topFace, std::move(topLoop));
      std::reverse(bottomLoop.begin(), bottomLoop.end());
      oBuilder.AddLoop(bottomFace, std::move(bottomLoop));
    }
  }
}

ZYLBody* ZYLTopPrism::CutBy(ZYLBody* iTool, ZYLKRNJournalList& ioReport, int iIndex) {
  ZYLGeoFactory* factory = GetFactory();
  const Cut& cut = _cuts[iIndex];
  // The cutting plane, its normal towards the profile's side: the split
  // keeps that side.
  const ZYLMathVector n = cut.towards;
  const ZYLMathVector u = PrismUnit(std::fabs(n.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ n : ZYLMathVector(0, 1, 0) ^ n);
  ZYLPlane* plane = factory->CreatePlane(cut.origin, u, n ^ u);
  ZYLSkinOperator square(factory, plane, ZYLDynSplitOperator::PlaneSquare(plane, ZYLTopProfile::EdgeBox(iTool)));
  square.Run();
  ZYLBody* skin = square.GetResult();
  ZYLKRNJournalList step;
  ZYLBody* kept = nullptr;
  {
    ZYLTopologicalOperator op(factory, &step, nullptr);
    kept = op.SplitBySkin(iTool, skin, 1);
  }
  PrismRemove(factory, skin);
  if (!kept || kept->GetNbDomains() == 0) ZYLTopOpBadInput(PrismName, "a limiting plane that leaves nothing of the prism");
  ZYLListPtrZYLGeometry from;
  for (ZYLCell* face : _regionFaces) from.Append(face);
  Carry(ioReport, step, kept, from, iIndex ? ZYLTopExtrudeEndNumber : ZYLTopExtrudeStartNumber);
  if (kept != iTool) PrismRemove(factory, iTool);
  return kept;
}

ZYLBody* ZYLTopPrism::TrimBy(ZYLBody* iTool, ZYLKRNJournalList& ioReport, int iIndex) {
  ZYLGeoFactory* factory = GetFactory();
  const Trim& trim = _trims[iIndex];
  const ZYLMathVector along = iIndex ? _direction : _direction * -1.0;
  // Points over the profile just inside the tool past the profile (or its
  // start, when the profile lies beyond it) and just inside its end past
  // the body, along the limit's way.
  const double start = iIndex ? -_span[0] : _span[1];
  const double depth = std::max(10 * GetFactory()->GetResolution(), 1e-3 * (trim.past + start));
  const double base = std::min(start, 0.0);
  std::vector<ZYLMathPoint> nearPoints, farPoints;
  for (const ZYLMathPoint& p : _profileInside) {
    nearPoints.push_back(p - along * (base - depth));
    farPoints.push_back(p + along * (trim.past - depth));
  }
  ZYLKRNJournalList step;
  ZYLBody* result = nullptr;
  {
    const ZYLSubdOnly3DScope only3D;
    const ZYLSimplifyCurvesScope curves;
    ZYLTopologicalOperator op(factory, &step, nullptr);
    ZYLListPtrZYLCell onlyTool, onlyBody, common;
    result = op.CutBodies(iTool, trim.body, onlyTool, onlyBody, common);
    if (!result) return nullptr;
    const auto holds = [&](ZYLCell* iVolume, const std::vector<ZYLMathPoint>& iPoints) {
      auto* volume = dynamic_cast<ZYLVolume*>(iVolume);
      return volume && std::any_of(iPoints.begin(), iPoints.end(), [&](const ZYLMathPoint& iPoint) {
               return op.CalculatePosition(volume, iPoint) == -1;
             });
    };
    // Up to the next face: the pieces of the tool holding the start; up
    // to the last: all but the pieces outside the body past it; through
    // the first piece: those holding the start and, of the body's, the one
    // the ray from the centre leaves last (just before its exit). A piece
    // holding both ends reaches past the body beside it: no face ends it.
    const std::vector<ZYLMathPoint> exit{_centre + along * (trim.flat - depth)};
    bool passes = false;
    for (int i = 1; i <= onlyTool.Size(); ++i) {
      const bool nearPiece = holds(onlyTool[i], nearPoints), farPiece = holds(onlyTool[i], farPoints);
      passes = passes || (nearPiece && farPiece);
      if (trim.code == 3 ? farPiece : !nearPiece) op.ToggleSelection(onlyTool[i]);
    }
    for (int i = 1; i <= common.Size(); ++i) {
      const bool kept = trim.code == 3 || holds(common[i], nearPoints) || (trim.code == 4 && holds(common[i], exit));
      if (!kept) op.ToggleSelection(common[i]);
    }
    for (int i = 1; i <= onlyBody.Size(); ++i) op.ToggleSelection(onlyBody[i]);
    // The trim also clears what the cut left on the operands.
    op.BuildTrimmedBody(result);
    if (passes) {
      PrismRemove(factory, result);
      return nullptr;
    }
  }
  if (result->GetNbDomains() == 0) {
    PrismRemove(factory, result);
    return nullptr;
  }
  ZYLListPtrZYLGeometry from;
  for (ZYLCell* face : _regionFaces) from.Append(face);
  Carry(ioReport, step, result, from, iIndex ? ZYLTopExtrudeEndNumber : ZYLTopExtrudeStartNumber);
  PrismRemove(factory, iTool);
  return result;
}

ZYLBody* ZYLTopPrism::Bound(ZYLBody* iTool, ZYLKRNJournalList& ioReport) {
  for (int index : {1, 0})
    if (_cuts[index].is) iTool = CutBy(iTool, ioReport, index);
  for (int index : {1, 0}) {
    if (!_trims[index].body) continue;
    ZYLBody* trimmed = nullptr;
    try {
      ZYLTopResultScope attempt(GetFactory());
      trimmed = TrimBy(iTool, ioReport, index);
      attempt.Dismiss();
    } catch (ZYLErrorException& e) {
      // The booleans could not trim it: the flat end below.
      if (ZYLError* error = e.Take()) error->Flush();
      trimmed = nullptr;
    }
    if (trimmed) {
      iTool = trimmed;
      continue;
    }
    // Flat where the ray from the centre meets the face.
    const ZYLMathVector along = index ? _direction : _direction * -1.0;
    _cuts[index] = {_centre + along * _trims[index].flat, along * -1.0, true};
    iTool = CutBy(iTool, ioReport, index);
  }
  // The solids of the surfaces the ends were up to go.
  for (ZYLBody* solid : _surfaceSolids) PrismRemove(GetFactory(), solid);
  _surfaceSolids.clear();
  if (!_openWire || !LimitingBody() || GetBooleanType() != 1) return iTool;
  // The open wire on the solid's boundary or off it (the solid on one side
  // of the wire's plane): a pad closing on the solid's outline. A wire
  // whose plane cuts the solid (a rib between its walls) keeps the whole
  // tool, its pieces beside the wire chosen when combined.
  const double resolution = GetFactory()->GetResolution();
  double below = 0, above = 0;
  ZYLTopProfile::EdgePoints(LimitingBody(), [&](const ZYLMathPoint& iPoint) {
    const double at = (iPoint - _centre) * _direction;
    below = std::min(below, at), above = std::max(above, at);
  });
  if (below < -resolution && above > resolution) return iTool;
  ClearBesideWire();
  return Within(iTool, ioReport);
}

int ZYLTopPrism::CylinderShadow(ZYLCXFace* iFace, ZYLCylinder* iCylinder, int iSense, ZYLTopProfile& oShadow,
                                std::vector<Circle>& ioEnds) const {
  const double resolution = GetFactory()->GetResolution();
  oShadow = ZYLTopProfile();
  oShadow.normal = _direction;
  const ZYLMathVector axis = iCylinder->GetAxis();
  const ZYLSurLimits* box = iFace->Get2DBoundingBox();
  if (!box) return -1;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  box->GetExtremities(u0, u1, v0, v1);
  if (std::fabs(PrismUnit(axis) * _direction) > resolution) {
    // Slanted: a whole turn over the whole rectangle of its parameters
    // casts the hull of its end circles.
    const double rectangle = (u1 - u0) * (v1 - v0);
    if (u1 - u0 < ZYL2PI - PrismAngleTolerance) return -1;
    if (std::fabs(std::fabs(iFace->CalcArea()) - rectangle) > 1e-9 * rectangle) {
      // Between two planes that cut it: the hull of their ellipses.
      Ellipse cuts[2];
      if (!PlaneCuts(iFace, cuts) || !EllipsesHull(cuts, oShadow)) return -1;
      for (const Ellipse& cut : cuts) ioEnds.push_back({cut.centre, cut.greatest});
      return 1;
    }
    const ZYLMathVector along = PrismUnit(axis);
    const Circle ends[2] = {{iCylinder->GetOrigin() + along * (v0 * axis.Norm()), iCylinder->GetRadius()},
                            {iCylinder->GetOrigin() + along * (v1 * axis.Norm()), iCylinder->GetRadius()}};
    if (!FrustumShadow(along, ends, oShadow)) return -1;
    ioEnds.insert(ioEnds.end(), ends, ends + 2);
    return 1;
  }
  const double r = iCylinder->GetRadius();
  // Across the axis and the direction: the shadow's width is the span of
  // the arc's points along e; the face faces the direction where its
  // normal does somewhere on the arc.
  const ZYLMathVector x = PrismUnit(iCylinder->GetAxisX()), y = PrismUnit(iCylinder->GetAxisY());
  const ZYLMathVector e = PrismUnit(axis ^ _direction);
  const auto extremes = [&](const ZYLMathVector& w, double& oLow, double& oHigh) {
    // r cos(t - phi) over [u0, u1]: its ends and the turns within.
    const double a = x * w, b = y * w, phi = std::atan2(b, a), amplitude = std::hypot(a, b);
    oLow = ZYLGeoInfinite, oHigh = -ZYLGeoInfinite;
    std::vector<double> at{u0, u1};
    for (double t = phi - 4 * ZYLPI; t <= u1 + ZYLPI; t += ZYLPI)
      if (t > u0 && t < u1) at.push_back(t);
    for (const double t : at) {
      const double value = amplitude * std::cos(t - phi);
      oLow = std::min(oLow, value), oHigh = std::max(oHigh, value);
    }
  };
  double facingLow = 0, facingHigh = 0;
  extremes(_direction * static_cast<double>(iSense), facingLow, facingHigh);
  if (facingHigh <= resolution) return 0;  // turned away: no shadow of its own
  // Its face is the whole rectangle of its parameters (circles across the
  // axis at both ends: the area of its loops in the parameters is the
  // box's), else its shadow is not that rectangle.
  // Else its loops on the rectangle's sides and holes through it along the
  // direction: loops seen along it as circles; a circle is a hole of the
  // shadow where each of the face's sheets over its centre holds one.
  const ZYLMathPoint origin = iCylinder->GetOrigin();
  ZYLTopProfile::Region region;
  const double rectangle = (u1 - u0) * (v1 - v0);
  if (std::fabs(std::fabs(iFace->CalcArea()) - rectangle) > 1e-9 * rectangle &&
      !ThroughHoles(iFace, iCylinder, u0, u1, v0, v1, region.holes))
    return -1;
  double low = 0, high = 0;
  extremes(e, low, high);
  low *= r, high *= r;
  // Anticlockwise about the direction: along the axis, then along e.
  const ZYLMathVector along = axis * (1 / axis.Norm());
  const double sense = ((along ^ e) * _direction) > 0 ? 1.0 : -1.0;
  const double h0 = v0 * axis.Norm(), h1 = v1 * axis.Norm();
  const double s0 = sense > 0 ? low : high, s1 = sense > 0 ? high : low;
  for (const auto& [h, w] : std::vector<std::pair<double, double>>{{h0, s0}, {h1, s0}, {h1, s1}, {h0, s1}}) {
    ZYLMathPoint p = origin + along * h + e * w;
    p = p - _direction * ((p - origin) * _direction);
    region.outer.push_back({p, nullptr, nullptr, {}});
  }
  oShadow.regions.push_back(std::move(region));
  return 1;
}

int ZYLTopPrism::RevolutionShadow(ZYLCXFace* iFace, ZYLElementarySurface* iSurface, int iSense, Ring& oShadow,
                                  std::vector<ZYLTopProfile>& oAcross, std::vector<Circle>& ioEnds) const {
  oAcross.clear();
  const double resolution = GetFactory()->GetResolution();
  const ZYLSurLimits* box = iFace->Get2DBoundingBox();
  if (!box) return -1;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  box->GetExtremities(u0, u1, v0, v1);
  if (u1 - u0 < ZYL2PI - PrismAngleTolerance) {
    // Part of a turn of a cone slanted to or across the direction: its
    // pieces between the generators of its outline (none facing it:
    // turned away).
    if (dynamic_cast<ZYLCone*>(iSurface)) {
      if (!PartTurnShadow(iFace, iSurface, iSurface->GetOrigin(), PrismUnit(iSurface->GetAxis()), iSurface->GetAxisX(),
                          iSurface->GetAxisY(), iSense, u0, u1, v0, v1, oAcross))
        return -1;
      return oAcross.empty() ? 0 : 2;
    }
    // Part of a turn of a torus slanted to the direction, whole about its
    // tube: its band with its end disks' ellipses.
    auto* torus = dynamic_cast<ZYLTorus*>(iSurface);
    if (!torus || !PartTorusShadow(iFace, torus, u0, u1, v0, v1, oAcross, ioEnds)) return -1;
    return 2;
  }
  // The face the whole rectangle of a turn: its edges all on the
  // rectangle's sides, the seam's meridian (or the axis, at a pole) and
  // the circles at v0 and v1 (a sphere's loops need not close in the
  // parameters, so their area says nothing).
  const ZYLMathVector axis = PrismUnit(iSurface->GetAxis());
  const ZYLMathPoint origin = iSurface->GetOrigin();
  const auto radial = [&](const ZYLMathPoint& iPoint, double& oHeight) {
    const ZYLMathVector r = iPoint - origin;
    oHeight = r * axis;
    return r - axis * oHeight;
  };
  const ZYLMathVector seam = PrismUnit(iSurface->GetAxisX() * std::cos(u0) + iSurface->GetAxisY() * std::sin(u0));
  auto* cone = dynamic_cast<ZYLCone*>(iSurface);
  double heights[2] = {0, 0}, radii[2] = {0, 0};
  for (int k = 0; k < 2; ++k) radii[k] = radial(iSurface->EvalPointAt(u0, k ? v1 : v0), heights[k]).Norm();
  bool rectangle = true;
  for (const std::vector<ZYLMathPoint>& loop : ZYLTopProfile::FaceLoopPoints(iFace->GetCellInterface()))
    for (const ZYLMathPoint& point : loop) {
      double height = 0;
      const ZYLMathVector w = radial(point, height);
      const double rho = w.Norm();
      bool on = (w - seam * rho).Norm() <= resolution;
      for (int k = 0; k < 2 && !on; ++k)
        on = std::fabs(height - heights[k]) <= resolution && std::fabs(rho - radii[k]) <= resolution;
      rectangle = rectangle && on;
    }
  if (!rectangle) {
    // A whole turn of a cone slanted to the direction between two planes
    // that cut it: the hull of their ellipses.
    Ellipse cuts[2];
    ZYLTopProfile hull;
    if (!cone || (axis ^ _direction).Norm() <= resolution || std::fabs(axis * _direction) <= resolution ||
        !PlaneCuts(iFace, cuts) || !EllipsesHull(cuts, hull))
      return -1;
    oAcross.push_back(std::move(hull));
    for (const Ellipse& cut : cuts) ioEnds.push_back({cut.centre, cut.greatest});
    return 2;
  }
  auto* sphere = dynamic_cast<ZYLSphere*>(iSurface);
  const bool wholeSphere = sphere && v0 <= -ZYLPIBY2 + PrismAngleTolerance && v1 >= ZYLPIBY2 - PrismAngleTolerance;
  const bool across = std::fabs(axis * _direction) <= resolution && !wholeSphere;
  if ((axis ^ _direction).Norm() > resolution && !wholeSphere && !across) {
    // Slanted: a whole torus casts the band its tube sweeps about its
    // centre circle's ellipse (TorusShadow).
    if (auto* torus = dynamic_cast<ZYLTorus*>(iSurface)) {
      if (v1 - v0 < ZYL2PI - PrismAngleTolerance) return -1;
      oAcross.push_back(TorusShadow(torus));
      return 2;
    }
    // A cone's frustum casts the hull of its ends (a face through the
    // apex is pinched there, and so is its shadow: not one solid column).
    if (!cone) return -1;
    const ZYLMathVector mid = iSurface->EvalPointAt(u0, (v0 + v1) / 2) - origin;
    if ((mid - axis * (mid * axis)).Norm() < std::min(radii[0], radii[1]) - resolution) return -1;  // the apex within
    const Circle ends[2] = {{origin + axis * heights[0], radii[0]}, {origin + axis * heights[1], radii[1]}};
    ZYLTopProfile hull;
    if (!FrustumShadow(axis, ends, hull)) return -1;
    oAcross.push_back(std::move(hull));
    for (const Circle& end : ends)
      if (end.radius > resolution) ioEnds.push_back(end);
    return 2;
  }
  // Facing the direction somewhere: the outward normal (Du ^ Dv, turned
  // by the face's sense) along it at a point of a grid of the rectangle.
  bool facing = false;
  for (int i = 0; i <= PrismFacingSamples && !facing; ++i)
    for (int j = 0; j <= PrismFacingSamples && !facing; ++j) {
      ZYLMathVector du, dv;
      iSurface->EvalFirstDerivAt(u0 + (u1 - u0) * i / PrismFacingSamples, v0 + (v1 - v0) * j / PrismFacingSamples, du,
                                 dv);
      const ZYLMathVector n = du ^ dv;
      const double length = n.Norm();
      facing = length > resolution && (n * _direction) * iSense > resolution * length;
    }
  if (!facing) return 0;  // turned away: no shadow of its own
  if (across) {
    ZYLTopProfile one;
    if (!AcrossShadow(iSurface, v0, v1, one)) return -1;
    oAcross.push_back(std::move(one));
    return 2;
  }
  // The face's distances from the axis over [v0, v1]: at its ends, at the
  // profile's turns (a sphere's equator, a torus's inner and outer
  // circles) and at a cone's apex.
  std::vector<double> at{v0, v1};
  if (cone) {
    at.push_back(-cone->GetRadius() / (iSurface->GetAxis().Norm() * std::tan(cone->GetHalfAngle())));
  } else {
    for (double t = std::ceil(v0 / ZYLPI) * ZYLPI; t < v1; t += ZYLPI) at.push_back(t);
  }
  double low = ZYLGeoInfinite, high = 0;
  for (const double v : at) {
    if (v < v0 || v > v1) continue;
    const ZYLMathVector r = iSurface->EvalPointAt(u0, v) - origin;
    const double rho = (r - axis * (r * axis)).Norm();
    low = std::min(low, rho), high = std::max(high, rho);
  }
  if (wholeSphere) low = 0, high = sphere->GetRadius();
  if (high <= resolution) return 0;
  oShadow = {origin - _direction * ((origin - _centre) * _direction), low, high};
  return 1;
}

bool ZYLTopPrism::FrustumShadow(const ZYLMathVector& iAxis, const Circle iEnds[2], ZYLTopProfile& oShadow) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector& d = _direction;
  const ZYLMathVector& a = iAxis;
  // The column along d of the frustum's outline is that of the hull of its
  // end circles moved along d into one plane across the axis (through the
  // first end): two circles there, joined by their common tangents.
  const ZYLMathPoint c0 = iEnds[0].centre;
  const ZYLMathPoint c1 = iEnds[1].centre - d * (((iEnds[1].centre - c0) * a) / (d * a));
  const double r0 = iEnds[0].radius, r1 = iEnds[1].radius, length = (c1 - c0).Norm();
  ZYLMathVector ex = length > resolution ? (c1 - c0) / length : PrismUnit(a ^ d);
  const ZYLMathVector ey = a ^ ex;
  const auto point = [&](const ZYLMathPoint& iCentre, double iRadius, double iAngle) {
    ZYLTopProfile::Corner corner;
    corner.point = iCentre + (ex * std::cos(iAngle) + ey * std::sin(iAngle)) * iRadius;
    return corner;
  };
  const auto arc = [&](const ZYLMathPoint& iCentre, double iRadius, double iAngle, double iSweep) {
    ZYLTopProfile::Corner corner = point(iCentre, iRadius, iAngle);
    corner.arc.is = true, corner.arc.centre = iCentre, corner.arc.radius = iRadius;
    corner.arc.axis = a, corner.arc.sweep = iSweep;
    return corner;
  };
  ZYLTopProfile::Region region;
  if (length + std::min(r0, r1) <= std::max(r0, r1) + resolution) {
    region.outer.push_back(r0 >= r1 ? arc(c0, r0, 0, ZYL2PI) : arc(c1, r1, 0, ZYL2PI));
  } else {
    // The tangents touch both circles at the angles -+ alpha from ex; the
    // second circle's arc between them faces away from the first, the
    // first's the other way.
    const double alpha = std::acos((r0 - r1) / length);
    region.outer.push_back(point(c0, r0, -alpha));
    region.outer.push_back(r1 > resolution ? arc(c1, r1, -alpha, 2 * alpha) : point(c1, 0, 0));
    if (r1 > resolution) region.outer.push_back(point(c1, r1, alpha));
    if (r0 > resolution) region.outer.push_back(arc(c0, r0, alpha, ZYL2PI - 2 * alpha));
  }
  oShadow = ZYLTopProfile();
  oShadow.normal = a;
  oShadow.regions.push_back(std::move(region));
  // Its normal along d, as the columns are made.
  if (a * d < 0) oShadow.Flip();
  return true;
}

ZYLTopProfile ZYLTopPrism::TorusShadow(ZYLTorus* iTorus) const {
  const double resolution = GetFactory()->GetResolution();
  const double tolerance = resolution * PrismOutlineShare;
  const ZYLMathVector& d = _direction;
  // Seen along d the centre circle is the ellipse o + e1 A cos t + e2 B
  // sin t (anticlockwise about d); the tube's spheres about it are disks of
  // the small radius, whose union is bounded by the curves at that
  // distance from the ellipse along its normal.
  const ZYLMathVector axis = PrismUnit(iTorus->GetAxis());
  const ZYLMathVector e1 = PrismUnit(axis ^ d), e2 = d ^ e1;
  const double big = iTorus->GetMajorRadius(), small = iTorus->GetMinorRadius();
  const double semiMajor = big, semiMinor = big * std::fabs(axis * d);
  const ZYLMathPoint o = iTorus->GetOrigin() - d * ((iTorus->GetOrigin() - _centre) * d);
  const auto offset = [&](double iT, double iBy) {
    const double c = std::cos(iT), s = std::sin(iT);
    return o + e1 * (semiMajor * c) + e2 * (semiMinor * s) +
           PrismUnit(e1 * (semiMinor * c) + e2 * (semiMajor * s)) * iBy;
  };
  ZYLTopProfile shadow;
  shadow.normal = d;
  ZYLTopProfile::Region region;
  ZYLTopArcChain([&](double iT) { return offset(iT, small); }, 0, ZYL2PI, d, tolerance, PrismName, region.outer);
  // A hole where the ellipse's inside holds points farther than the small
  // radius from it (its centre is the minor semi-axis away). Where the
  // radius passes the ellipse's least radius of curvature (B^2 / A, at the
  // major axis's ends), the inner curve loops over itself there: its two
  // arches meet on the major axis, at t* (cos^2 t* = A^2 (1 - r^2 / B^2) /
  // (A^2 - B^2)) and its mirrors.
  if (semiMinor - small > resolution) {
    ZYLTopProfile::Contour hole;
    const auto inner = [&](double iT) { return offset(iT, -small); };
    if (small * semiMajor <= semiMinor * semiMinor) {
      ZYLTopArcChain(inner, ZYL2PI, 0, d, tolerance, PrismName, hole);
    } else {
      const double a2 = semiMajor * semiMajor, b2 = semiMinor * semiMinor;
      const double cos2 = std::clamp(a2 * (1 - small * small / b2) / (a2 - b2), 0.0, 1.0);
      const double meet = std::acos(std::sqrt(cos2));
      ZYLTopArcChain(inner, ZYL2PI - meet, ZYLPI + meet, d, tolerance, PrismName, hole);
      ZYLTopArcChain(inner, ZYLPI - meet, meet, d, tolerance, PrismName, hole);
    }
    region.holes.push_back(std::move(hole));
  }
  shadow.regions.push_back(std::move(region));
  return shadow;
}

bool ZYLTopPrism::PartTorusShadow(ZYLCXFace* iFace, ZYLTorus* iTorus, double iU0, double iU1, double iV0, double iV1,
                                  std::vector<ZYLTopProfile>& oShadows, std::vector<Circle>& ioEnds) const {
  const double resolution = GetFactory()->GetResolution();
  const double tolerance = resolution * PrismOutlineShare;
  const ZYLMathVector& d = _direction;
  const ZYLMathVector axis = PrismUnit(iTorus->GetAxis());
  const double big = iTorus->GetMajorRadius(), small = iTorus->GetMinorRadius();
  // Slanted (neither along nor across), whole about the tube; seen along d
  // the centre circle is an ellipse whose least radius of curvature,
  // big (axis . d)^2, passes the small radius, so the curves the small
  // radius away inside it are smooth and each point between them lies on
  // one disk's greatest semi-axis.
  const double slant = std::fabs(axis * d);
  if ((axis ^ d).Norm() <= resolution || slant <= resolution || iV1 - iV0 < ZYL2PI - PrismAngleTolerance ||
      !(small < big) || small + resolution >= big * slant * slant)
    return false;
  const ZYLMathPoint origin = iTorus->GetOrigin();
  const ZYLMathVector x = PrismUnit(iTorus->GetAxisX()), y = PrismUnit(iTorus->GetAxisY());
  const auto centreAt = [&](double iU) { return origin + (x * std::cos(iU) + y * std::sin(iU)) * big; };
  const auto tangentAt = [&](double iU) { return y * std::cos(iU) - x * std::sin(iU); };
  // The tube's circles at the ends, and the face's edges on them or on
  // its seam about the axis (the rectangle of its parameters).
  for (const double u : {iU0, iU1})
    for (const double v : {iV0, iV0 + ZYLPI / 2})
      if (std::fabs((iTorus->EvalPointAt(u, v) - centreAt(u)).Norm() - small) > resolution) return false;
  for (const std::vector<ZYLMathPoint>& loop : ZYLTopProfile::FaceLoopPoints(iFace->GetCellInterface()))
    for (const ZYLMathPoint& point : loop) {
      const ZYLMathVector r = point - origin;
      const ZYLMathVector radial = r - axis * (r * axis);
      const double u = std::atan2(radial * y, radial * x);
      bool on = false;
      for (const double end : {iU0, iU1}) {
        const double turn = std::remainder(u - end, ZYL2PI);
        on = on || std::fabs(turn) * radial.Norm() <= resolution;
      }
      on = on || (point - iTorus->EvalPointAt(iU0 + std::remainder(u - iU0, ZYL2PI), iV0)).Norm() <= resolution ||
           (point - iTorus->EvalPointAt(iU1 + std::remainder(u - iU1, ZYL2PI), iV0)).Norm() <= resolution;
      if (!on) return false;
    }
  // Seen along d on the plane through the profile's centre: the tube is
  // the union of its disks across the centre circle, each seen as an
  // ellipse about the circle's point whose greatest semi-axis, the small
  // radius, lies along the circle's normal m there (m = t ^ d) and whose
  // other follows the circle. Their union is the band between the curves
  // the small radius away on both sides, closed by the end disks' halves
  // beyond it.
  const auto seen = [&](const ZYLMathPoint& iPoint) { return iPoint - d * ((iPoint - _centre) * d); };
  const auto normalAt = [&](double iU) { return PrismUnit(tangentAt(iU) ^ d); };
  const auto side = [&](double iU, double iBy) { return seen(centreAt(iU)) + normalAt(iU) * iBy; };
  // The end disk at iU seen along d, from the side +small (at 0) round
  // its half beyond the band (iAhead: the way the circle runs past it).
  const auto endAt = [&](double iU, double iAhead) {
    const ZYLMathVector m = normalAt(iU);
    const ZYLMathVector k = tangentAt(iU) ^ m;
    ZYLMathVector across = (k - d * (k * d)) * small;
    if (across * tangentAt(iU) * iAhead < 0) across = across * -1.0;
    const ZYLMathPoint centre = seen(centreAt(iU));
    return [=](double iT) { return centre + m * (small * std::cos(iT)) + across * std::sin(iT); };
  };
  // The band over [iFrom, iTo], closed at each end by the end disk's half
  // (iCapFrom, iCapTo) or else by the greatest semi-axis there; false
  // where its outline crosses itself.
  const auto piece = [&](double iFrom, double iTo, bool iCapFrom, bool iCapTo, ZYLTopProfile& oPiece) {
    ZYLTopProfile::Region region;
    ZYLTopProfile::Contour& contour = region.outer;
    const auto straight = [&](const ZYLMathPoint& iPoint) {
      ZYLTopProfile::Corner corner;
      corner.point = iPoint;
      contour.push_back(corner);
    };
    ZYLTopArcChain([&](double iU) { return side(iU, small); }, iFrom, iTo, d, tolerance, PrismName, contour);
    if (iCapTo) {
      ZYLTopArcChain(endAt(iTo, 1), 0, ZYLPI, d, tolerance, PrismName, contour);
    } else {
      straight(side(iTo, small));
    }
    ZYLTopArcChain([&](double iU) { return side(iU, -small); }, iTo, iFrom, d, tolerance, PrismName, contour);
    if (iCapFrom) {
      ZYLTopArcChain(endAt(iFrom, -1), ZYLPI, 0, d, tolerance, PrismName, contour);
    } else {
      straight(side(iFrom, -small));
    }
    if (!PrismSimple(contour, d)) return false;
    if (PrismArea(contour) * d < 0) ZYLTopProfile::Reverse(contour);
    oPiece = ZYLTopProfile();
    oPiece.normal = d;
    oPiece.regions.push_back(std::move(region));
    return true;
  };
  // Where the whole band's outline crosses itself (its ends' halves meet
  // the band elsewhere or each other), its halves, each closed at the
  // middle, whose union it is.
  ZYLTopProfile whole;
  if (piece(iU0, iU1, true, true, whole)) {
    oShadows.push_back(std::move(whole));
  } else {
    const double middle = (iU0 + iU1) / 2;
    ZYLTopProfile halves[2];
    if (!piece(iU0, middle, true, false, halves[0]) || !piece(middle, iU1, false, true, halves[1])) return false;
    for (ZYLTopProfile& half : halves) oShadows.push_back(std::move(half));
  }
  // The end disks, which the band holds.
  for (const double u : {iU0, iU1}) ioEnds.push_back({centreAt(u), small});
  return true;
}

bool ZYLTopPrism::PartTurnShadow(ZYLCXFace* iFace, ZYLSurface* iSurface, const ZYLMathPoint& iOrigin,
                                 const ZYLMathVector& iAxis, const ZYLMathVector& iX, const ZYLMathVector& iY,
                                 int iSense, double iU0, double iU1, double iV0, double iV1,
                                 std::vector<ZYLTopProfile>& oShadows) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector& d = _direction;
  const ZYLMathVector& a = iAxis;
  const double slant = a * d;
  if ((a ^ d).Norm() <= resolution) return false;
  if (!(iU1 - iU0 > PrismAngleTolerance) || iU1 - iU0 >= ZYL2PI - PrismAngleTolerance) return false;
  // Across the direction the end circles are seen edge on: each piece's
  // region is the quadrilateral of its generators' ends seen along it.
  const bool across = std::fabs(slant) <= resolution;
  const auto radial = [&](const ZYLMathPoint& iPoint, double& oHeight) {
    const ZYLMathVector r = iPoint - iOrigin;
    oHeight = r * a;
    return r - a * oHeight;
  };
  // The circles at both ends (a point at an apex).
  double heights[2] = {0, 0}, radii[2] = {0, 0};
  ZYLMathPoint centres[2];
  for (int k = 0; k < 2; ++k) {
    radii[k] = radial(iSurface->EvalPointAt(iU0, k ? iV1 : iV0), heights[k]).Norm();
    centres[k] = iOrigin + a * heights[k];
  }
  if (std::fabs(heights[1] - heights[0]) <= resolution) return false;
  // The face's edges on the rectangle's sides: on the end circles, or on
  // the generators at iU0 and iU1 (along their radial ways, not the
  // opposite ones).
  const double vMid = (iV0 + iV1) / 2;
  ZYLMathVector ways[2];
  for (int k = 0; k < 2; ++k) {
    double height = 0;
    ways[k] = radial(iSurface->EvalPointAt(k ? iU1 : iU0, vMid), height);
    if (ways[k].Norm() <= resolution) return false;
    ways[k] = PrismUnit(ways[k]);
  }
  // Or, where the face is cut aslant, on planes that cut it (not across
  // the axis): each such edge with its plane; which circles bound it.
  std::vector<PlaneEdge> planes;
  bool circles[2] = {false, false};
  for (const std::vector<ZYLMathPoint>& edge : ZYLTopProfile::FaceEdgePoints(iFace->GetCellInterface())) {
    bool all = true;
    for (const ZYLMathPoint& point : edge) {
      double height = 0;
      const ZYLMathVector w = radial(point, height);
      bool on = false;
      for (int k = 0; k < 2 && !on; ++k)
        on = std::fabs(height - heights[k]) <= resolution && std::fabs(w.Norm() - radii[k]) <= resolution;
      for (const ZYLMathVector& way : ways)
        on = on || (w * way >= -resolution && (w - way * (w * way)).Norm() <= resolution);
      all = all && on;
    }
    if (all) {
      // Along a circle (not only its ends): that circle bounds the face.
      for (int k = 0; k < 2; ++k) {
        double height = 0;
        const ZYLMathVector w = radial(edge[edge.size() / 2], height);
        circles[k] = circles[k] || (radii[k] > resolution && std::fabs(height - heights[k]) <= resolution &&
                                    std::fabs(w.Norm() - radii[k]) <= resolution);
      }
      continue;
    }
    if (edge.size() < 3) return false;
    const ZYLMathPoint& p = edge.front();
    const ZYLMathVector n = (edge[edge.size() / 3] - p) ^ (edge[2 * edge.size() / 3] - p);
    if (n.Norm() <= resolution * resolution) return false;
    const ZYLMathVector unit = PrismUnit(n);
    if ((unit ^ a).Norm() <= PrismAngleTolerance ||
        !std::all_of(edge.begin(), edge.end(),
                     [&](const ZYLMathPoint& iPoint) { return std::fabs((iPoint - p) * unit) <= resolution; }))
      return false;
    planes.push_back({p, unit, edge});
  }
  // Whether the outward normal faces the direction at an angle: along a
  // generator of a cylinder or a cone the normal keeps its way, so this is
  // p cos u + q sin u + r over the turn, its roots the outline's
  // generators.
  const auto facing = [&](double iU) {
    ZYLMathVector du, dv;
    iSurface->EvalFirstDerivAt(iU, vMid, du, dv);
    const ZYLMathVector n = du ^ dv;
    const double length = n.Norm();
    return length > 0 ? (n * d) * iSense / length : 0.0;
  };
  const double f0 = facing(0), f1 = facing(ZYLPIBY2), f2 = facing(ZYLPI);
  const double r = (f0 + f2) / 2, p = (f0 - f2) / 2, q = f1 - r;
  const double amplitude = std::hypot(p, q), phi = std::atan2(q, p);
  std::vector<double> cuts{iU0, iU1};
  if (amplitude > std::fabs(r)) {
    const double turn = std::acos(-r / amplitude);
    for (const double t : {phi + turn, phi - turn})
      for (double u = t - 4 * ZYL2PI; u < iU1; u += ZYL2PI)
        if (u > iU0 + PrismAngleTolerance && u < iU1 - PrismAngleTolerance) cuts.push_back(u);
  }
  std::sort(cuts.begin(), cuts.end());
  if (!planes.empty()) {
    std::vector<bool> faces;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) faces.push_back(facing((cuts[i] + cuts[i + 1]) / 2) > PrismAngleTolerance);
    return CutTurnShadow(iSurface, iOrigin, a, iV0, iV1, planes, circles, cuts, faces, oShadows);
  }
  const ZYLMathVector normal = across ? d : slant > 0 ? a : a * -1.0;
  const ZYLMathVector turning = PrismUnit(iX ^ iY);  // the way the angle turns about the axis
  // Moved along the direction into the plane across the axis through the
  // first circle (across it, into the plane across the direction there).
  const auto moved = [&](const ZYLMathPoint& iPoint) {
    return iPoint - d * (across ? (iPoint - centres[0]) * d : ((iPoint - centres[0]) * a) / slant);
  };
  const ZYLMathPoint farCentre = moved(centres[1]);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double ua = cuts[i], ub = cuts[i + 1];
    if (facing((ua + ub) / 2) <= PrismAngleTolerance) continue;  // turned away, or along the direction
    const ZYLMathPoint near[2] = {moved(iSurface->EvalPointAt(ua, iV0)), moved(iSurface->EvalPointAt(ub, iV0))};
    const ZYLMathPoint far[2] = {moved(iSurface->EvalPointAt(ua, iV1)), moved(iSurface->EvalPointAt(ub, iV1))};
    // A piece narrower than the resolution at both ends lies along the
    // generator its neighbour shares.
    if ((near[1] - near[0]).Norm() <= resolution && (far[1] - far[0]).Norm() <= resolution) continue;
    ZYLTopProfile::Region region;
    ZYLTopProfile::Contour& contour = region.outer;
    const auto corner = [&](const ZYLMathPoint& iPoint, const ZYLMathPoint* iCentre, double iRadius,
                            const ZYLMathVector& iTurning) {
      ZYLTopProfile::Corner one;
      one.point = iPoint;
      if (iCentre && !across) {
        one.arc.is = true, one.arc.centre = *iCentre, one.arc.radius = iRadius;
        one.arc.axis = iTurning, one.arc.sweep = ub - ua;
      }
      if (contour.empty() || (contour.back().point - iPoint).Norm() > resolution) contour.push_back(one);
    };
    // The near circle's arc (or its apex), the far generator, the far
    // circle's arc back (or its apex), the near generator.
    if (radii[0] > resolution) {
      corner(near[0], &centres[0], radii[0], turning);
      corner(near[1], nullptr, 0, turning);
    } else {
      corner(centres[0], nullptr, 0, turning);
    }
    if (radii[1] > resolution) {
      corner(far[1], &farCentre, radii[1], turning * -1.0);
      corner(far[0], nullptr, 0, turning);
    } else {
      corner(farCentre, nullptr, 0, turning);
    }
    if ((contour.front().point - contour.back().point).Norm() <= resolution) contour.pop_back();
    if (across && (contour.size() < 3 || std::fabs(PrismArea(contour) * normal) <= resolution * resolution))
      continue;  // seen edge on: nothing of its own
    if (!PrismAddPiece(std::move(region), normal, oShadows)) return false;
  }
  return true;
}

bool ZYLTopPrism::CutTurnShadow(ZYLSurface* iSurface, const ZYLMathPoint& iOrigin, const ZYLMathVector& iAxis,
                                double iV0, double iV1, const std::vector<PlaneEdge>& iEdges, const bool iCircles[2],
                                const std::vector<double>& iCuts, const std::vector<bool>& iFaces,
                                std::vector<ZYLTopProfile>& oShadows) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector& d = _direction;
  const ZYLMathVector& a = iAxis;
  const auto height = [&](const ZYLMathPoint& iPoint) { return (iPoint - iOrigin) * a; };
  // The circles at both ends of the rectangle (a point at an apex), and
  // the unit ways at angles 0 and a quarter turn.
  double heights[2] = {0, 0}, radii[2] = {0, 0};
  ZYLMathPoint centres[2];
  for (int k = 0; k < 2; ++k) {
    const ZYLMathPoint p = iSurface->EvalPointAt(0, k ? iV1 : iV0);
    heights[k] = height(p);
    centres[k] = iOrigin + a * heights[k];
    radii[k] = (p - centres[k]).Norm();
  }
  const int reference = radii[1] > radii[0] ? 1 : 0;
  const ZYLMathVector x = PrismUnit(iSurface->EvalPointAt(0, reference ? iV1 : iV0) - centres[reference]);
  const ZYLMathVector y = PrismUnit(iSurface->EvalPointAt(ZYLPIBY2, reference ? iV1 : iV0) - centres[reference]);
  if (std::fabs(x * y) > PrismAngleTolerance) return false;
  const bool cone = std::fabs(radii[1] - radii[0]) > resolution;
  const ZYLMathPoint apex = cone ? centres[0] + (centres[1] - centres[0]) * (radii[0] / (radii[0] - radii[1])) : iOrigin;
  const double u0 = iCuts.front(), u1 = iCuts.back();
  // Angles closer than the resolution along the reference circle are one.
  const double gap = resolution / radii[reference];
  // The planes bounding each end (a point, its unit normal away from the
  // other end), each over the angles [from, to]: the planes cutting the
  // face there, else the plane across the axis through its circle.
  const double rise = heights[1] > heights[0] ? 1.0 : -1.0;
  struct End {
    ZYLMathPoint point;
    ZYLMathVector normal;
    bool cut = false;
    double from = 0, to = 0;
  };
  std::vector<End> bounds[2];
  for (const PlaneEdge& edge : iEdges) {
    double mean = 0, from = 0, to = 0;
    for (size_t i = 0; i < edge.points.size(); ++i) {
      const ZYLMathVector w = edge.points[i] - iOrigin;
      double u = std::atan2(w * y, w * x);
      while (u < u0 - gap) u += ZYL2PI;
      while (u >= u0 - gap + ZYL2PI) u -= ZYL2PI;
      from = i ? std::min(from, u) : u, to = i ? std::max(to, u) : u;
      mean += height(edge.points[i]) / edge.points.size();
    }
    if (to > u1 + gap) return false;
    const int k = std::fabs(mean - heights[1]) < std::fabs(mean - heights[0]) ? 1 : 0;
    const ZYLMathVector& n = edge.normal;
    bounds[k].push_back({edge.point, n * (a * n * (k ? rise : -rise) > 0 ? 1.0 : -1.0), true, from, to});
  }
  // The angles no plane bounds: the circle's (or an apex); each end
  // covered once.
  for (int k = 0; k < 2; ++k) {
    std::vector<End>& end = bounds[k];
    std::sort(end.begin(), end.end(), [](const End& iA, const End& iB) { return iA.from < iB.from; });
    std::vector<End> covered;
    double at = u0;
    const auto rest = [&](double iTo) {
      if (iTo - at <= gap) return true;
      if (!iCircles[k] && !(cone && radii[k] <= resolution)) return false;
      covered.push_back({centres[k], a * (k ? rise : -rise), false, at, iTo});
      return true;
    };
    for (End& one : end) {
      if (one.from < at - gap || !rest(one.from)) return false;
      one.from = at;
      covered.push_back(one);
      at = one.to;
    }
    if (!rest(u1)) return false;
    covered.back().to = u1;
    end = std::move(covered);
  }
  const auto boundAt = [&](int iK, double iU) -> const End& {
    for (const End& one : bounds[iK])
      if (iU <= one.to) return one;
    return bounds[iK].back();
  };
  // A point of the reference circle carried along its generator onto an
  // end's plane (along the axis, or from a cone's apex: oScale its ratio
  // from the apex); false where the generator does not meet it ahead.
  const auto onEnd = [&](const End& iEnd, const ZYLMathPoint& iPoint, ZYLMathPoint& oPoint, double& oScale) {
    const ZYLMathVector way = cone ? iPoint - apex : a;
    const ZYLMathPoint from = cone ? apex : iPoint;
    const double along = way * iEnd.normal;
    if (std::fabs(along) <= PrismAngleTolerance) return false;
    oScale = ((iEnd.point - from) * iEnd.normal) / along;
    if (cone && !(oScale > 0)) return false;
    oPoint = from + way * oScale;
    return true;
  };
  const auto apexAt = [&](int iK, const End& iEnd) { return cone && !iEnd.cut && radii[iK] <= resolution; };
  const auto pointAt = [&](int iK, const End& iEnd, double iU, ZYLMathPoint& oPoint) {
    if (apexAt(iK, iEnd)) {
      oPoint = apex;
      return true;
    }
    double scale = 0;
    return onEnd(iEnd, centres[reference] + (x * std::cos(iU) + y * std::sin(iU)) * radii[reference], oPoint, scale);
  };
  // The face between its two ends: along each generator, the end at iV0
  // before the one at iV1.
  constexpr int samples = 4 * PrismFacingSamples;
  for (int i = 0; i <= samples; ++i) {
    const double u = u0 + (u1 - u0) * i / samples;
    ZYLMathPoint low, high;
    if (!pointAt(0, boundAt(0, u), u, low) || !pointAt(1, boundAt(1, u), u, high)) return false;
    const double apart = (height(high) - height(low)) * rise;
    if (apart < -resolution || ((i > 0 && i < samples) && apart <= resolution)) return false;
  }
  // Whether an end's plane holds a planar face turned along the direction
  // (whose column meets this one along that end's curve, on one surface).
  const auto cast = [&](const End& iEnd) {
    return std::any_of(_castPlanes.begin(), _castPlanes.end(), [&](const auto& iPlane) {
      return (iPlane.second ^ iEnd.normal).Norm() <= PrismAngleTolerance * 1e3 &&
             std::fabs((iPlane.first - iEnd.point) * iPlane.second) <= resolution;
    });
  };
  const auto samePlane = [&](const End& iA, const End& iB) {
    return (iA.normal ^ iB.normal).Norm() <= PrismAngleTolerance * 1e3 && iA.normal * iB.normal > 0 &&
           std::fabs((iA.point - iB.point) * iA.normal) <= resolution;
  };
  const ZYLMathVector turning = PrismUnit(x ^ y);
  for (size_t i = 0; i + 1 < iCuts.size(); ++i) {
    if (!iFaces[i]) continue;  // turned away, or along the direction
    // The piece parted where an end passes to another plane.
    std::vector<double> parts{iCuts[i]};
    std::vector<double> breaks;
    for (const std::vector<End>& end : bounds)
      for (const End& one : end)
        if (one.to > iCuts[i] + gap && one.to < iCuts[i + 1] - gap) breaks.push_back(one.to);
    std::sort(breaks.begin(), breaks.end());
    for (const double at : breaks)
      if (at > parts.back() + gap) parts.push_back(at);
    parts.push_back(iCuts[i + 1]);
    // Each part's shadow plane: the end's plane a planar face turned along
    // the direction holds, else the one that faces it most.
    std::vector<End> planes;
    for (size_t j = 0; j + 1 < parts.size(); ++j) {
      const double middle = (parts[j] + parts[j + 1]) / 2;
      const End& e0 = boundAt(0, middle);
      const End& e1 = boundAt(1, middle);
      planes.push_back(cast(e0) != cast(e1) ? (cast(e1) ? e1 : e0) : e1.normal * d > e0.normal * d ? e1 : e0);
    }
    for (size_t j = 0; j + 1 < parts.size();) {
      // Neighbouring parts in one plane: one region.
      size_t last = j + 1;
      while (last + 1 < parts.size() && samePlane(planes[last], planes[j])) ++last;
      const End& plane = planes[j];
      const double facing = plane.normal * d;
      if (std::fabs(facing) <= PrismAngleTolerance) return false;
      const ZYLMathVector normal = plane.normal * (facing > 0 ? 1.0 : -1.0);
      // Moved along the direction into that plane.
      const auto moved = [&](const ZYLMathPoint& iPoint) {
        return iPoint - d * (((iPoint - plane.point) * plane.normal) / facing);
      };
      // End k's curve over [iA, iB] moved into the shadow's plane: the
      // reference circle's arc (its exact rational form) carried onto the
      // end's plane (affinely along the axis; from a cone's apex, its
      // weights divided by each pole's ratio), then along the direction.
      const auto form = [&](const End& iEnd, double iA, double iB, ZYLNurbsCurveForm& oForm) {
        std::vector<std::pair<double, double>> unit;
        ZYLNurbsKernel::UnitArc(iA, iB, oForm.knots, unit, oForm.weights);
        oForm.poles.clear();
        for (size_t p = 0; p < unit.size(); ++p) {
          ZYLMathPoint on;
          double scale = 0;
          if (!onEnd(iEnd, centres[reference] + (x * unit[p].first + y * unit[p].second) * radii[reference], on,
                     scale))
            return false;
          if (cone) oForm.weights[p] /= scale;
          oForm.poles.push_back(moved(on));
        }
        return true;
      };
      ZYLTopProfile::Region region;
      ZYLTopProfile::Contour& contour = region.outer;
      // A corner at a point the last one holds gives it its arc.
      const auto corner = [&](const ZYLMathPoint& iPoint, const ZYLTopProfile::Arc& iArc) {
        if (!contour.empty() && (contour.back().point - iPoint).Norm() <= resolution) {
          if (!contour.back().arc.is) contour.back().arc = iArc;
          return;
        }
        ZYLTopProfile::Corner one;
        one.point = iPoint;
        one.arc = iArc;
        contour.push_back(one);
      };
      // End k's curve over part m (the other way when backwards).
      const auto curve = [&](int iK, size_t iM, bool iBackwards) {
        const double ua = parts[iM], ub = parts[iM + 1];
        const End& end = boundAt(iK, (ua + ub) / 2);
        const ZYLTopProfile::Arc none;
        ZYLMathPoint from, to;
        if (!pointAt(iK, end, iBackwards ? ub : ua, from) || !pointAt(iK, end, iBackwards ? ua : ub, to)) return false;
        if (apexAt(iK, end)) {
          corner(moved(apex), none);
          return true;
        }
        ZYLTopProfile::Arc arc;
        arc.is = true;
        if (!end.cut && !plane.cut) {  // a circle's arc moved into a plane across the axis: a circle
          arc.centre = moved(centres[iK]), arc.radius = radii[iK];
          arc.axis = iBackwards ? turning * -1.0 : turning, arc.sweep = ub - ua;
        } else {
          ZYLNurbsCurveForm exact;
          if (!form(end, ua, ub, exact)) return false;
          if (iBackwards) exact = ZYLNurbsKernel::Reversed(exact);
          arc.sweep = exact.Last() - exact.First();
          arc.free = std::make_shared<const ZYLNurbsCurveForm>(std::move(exact));
        }
        corner(moved(from), arc);
        corner(moved(to), none);
        return true;
      };
      // The near end's curves, the far generator, the far end's curves
      // back, the near generator.
      for (size_t m = j; m < last; ++m)
        if (!curve(0, m, false)) return false;
      for (size_t m = last; m-- > j;)
        if (!curve(1, m, true)) return false;
      if (contour.size() > 1 && (contour.front().point - contour.back().point).Norm() <= resolution) {
        if (!contour.front().arc.is && contour.back().arc.is) contour.front().arc = contour.back().arc;
        contour.pop_back();
      }
      if (!PrismAddPiece(std::move(region), normal, oShadows)) return false;
      j = last;
    }
  }
  return true;
}

bool ZYLTopPrism::SweptShadow(ZYLCXFace* iFace, ZYLSurface* iSurface, int iSense,
                              std::vector<ZYLTopProfile>& oShadows) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector& d = _direction;
  const ZYLSurLimits* box = iFace->Get2DBoundingBox();
  if (!box) return false;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  box->GetExtremities(u0, u1, v0, v1);
  if (!(u1 > u0) || !(v1 > v0)) return false;
  // The curves at both ends of its segments (the first where they start),
  // exact, over the face's parameters; the sense of the normal against
  // the first curve's tangent ^ the segments' way.
  ZYLNurbsCurveForm ends[2];
  double turned = 1;
  if (auto* tabulated = dynamic_cast<ZYLTabulatedCylinder*>(iSurface)) {
    ZYLNurbsCurveForm base;
    if (!ZYLNurbsKernel::ExactForm(tabulated->GetDirectrix(), ZYLCrvLimits(u0, u1), base)) return false;
    for (int k = 0; k < 2; ++k) {
      ends[k] = base;
      for (ZYLMathPoint& pole : ends[k].poles) pole = pole + tabulated->GetDirection() * (k ? v1 : v0);
    }
  } else if (dynamic_cast<ZYLNurbsSurface*>(iSurface)) {
    ZYLNurbsSurfaceForm whole;
    if (!ZYLNurbsKernel::ExactForm(iSurface, iSurface->GetLimits(), whole)) return false;
    const ZYLNurbsSurfaceForm form = ZYLNurbsKernel::Segment(whole, u0, u1, v0, v1);
    // Its pole rows along v (else along u) each on one line, all along one
    // way, its weights a row's times a column's: each point's segment
    // along v (u) lies on a line along that way.
    for (const bool alongV : {true, false}) {
      const std::vector<ZYLNurbsCurveForm> rows = ZYLNurbsKernel::Lines(form, !alongV);
      const std::vector<ZYLNurbsCurveForm> columns = ZYLNurbsKernel::Lines(form, alongV);
      const ZYLMathVector first = rows.front().poles.back() - rows.front().poles.front();
      if (first.Norm() <= resolution) continue;
      const ZYLMathVector way = PrismUnit(first);
      bool lined = true;
      for (const ZYLNurbsCurveForm& row : rows)
        for (size_t k = 0; k < row.poles.size() && lined; ++k) {
          const ZYLMathVector w = row.poles[k] - row.poles.front();
          const double product = row.Weight(k) * rows.front().Weight(0), crossed = row.Weight(0) * rows.front().Weight(k);
          lined = (w - way * (w * way)).Norm() <= resolution * PrismOutlineShare &&
                  std::fabs(product - crossed) <= 1e-12 * std::max(product, crossed);
        }
      if (!lined) continue;
      ends[0] = columns.front(), ends[1] = columns.back();
      turned = alongV ? 1.0 : -1.0;
      break;
    }
    if (ends[0].poles.empty()) return false;
  } else {
    return false;
  }
  const double t0 = ends[0].First(), t1 = ends[0].Last();
  const auto at = [&](int iK, double iT, ZYLMathVector* oTangent = nullptr) {
    return ZYLNurbsKernel::Eval(ends[iK], iT, oTangent);
  };
  // The segments' way, which must leave the direction.
  const ZYLMathVector reach = at(1, (t0 + t1) / 2) - at(0, (t0 + t1) / 2);
  if (reach.Norm() <= resolution) return false;
  const ZYLMathVector w = PrismUnit(reach);
  if ((w ^ d).Norm() <= resolution) return false;
  // The face the rectangle of its parameters: each point of its loops on
  // one of the end curves or the segments at the ends.
  ZYLTopProfile::Corner sides[4];
  for (int k = 0; k < 2; ++k) {
    sides[k].point = ends[k].poles.front();
    sides[k].arc.is = true;
    sides[k].arc.free = std::make_shared<const ZYLNurbsCurveForm>(ends[k]);
    sides[k].arc.sweep = t1 - t0;
    sides[2 + k].point = at(0, k ? t1 : t0);
  }
  for (const std::vector<ZYLMathPoint>& loop : ZYLTopProfile::FaceLoopPoints(iFace->GetCellInterface()))
    for (const ZYLMathPoint& point : loop) {
      bool on = false;
      for (int k = 0; k < 2 && !on; ++k)
        on = PrismDistanceToPiece(sides[k], ends[k].poles.back(), point) <= resolution ||
             PrismDistanceToPiece(sides[2 + k], at(1, k ? t1 : t0), point) <= resolution;
      if (!on) return false;
    }
  // Its outline's segments: where the tangent plane, tangent ^ way,
  // holds the direction (found on samples, then by bisection).
  const ZYLMathVector across = w ^ d;
  const auto outline = [&](double iT) {
    ZYLMathVector tangent;
    at(0, iT, &tangent);
    return tangent * across;
  };
  std::vector<double> cuts{t0};
  constexpr int samples = 16 * PrismFacingSamples;
  for (int i = 0; i < samples; ++i) {
    double a = t0 + (t1 - t0) * i / samples, b = t0 + (t1 - t0) * (i + 1) / samples;
    if ((outline(a) > 0) == (outline(b) > 0)) continue;
    for (int step = 0; step < 60; ++step) {
      const double m = (a + b) / 2;
      ((outline(m) > 0) == (outline(a) > 0) ? a : b) = m;
    }
    if ((a + b) / 2 - cuts.back() > PrismAngleTolerance * (t1 - t0) && t1 - (a + b) / 2 > PrismAngleTolerance * (t1 - t0))
      cuts.push_back((a + b) / 2);
  }
  cuts.push_back(t1);
  // The shadow's plane: one of a planar face turned along the direction
  // that holds an end curve (their outlines meet along it), else the one
  // across the direction through the first curve's start.
  ZYLMathPoint origin = ends[0].poles.front();
  ZYLMathVector normal = d;
  for (int k = 0; k < 2; ++k)
    for (const std::pair<ZYLMathPoint, ZYLMathVector>& plane : _castPlanes)
      if (std::all_of(ends[k].poles.begin(), ends[k].poles.end(), [&](const ZYLMathPoint& iPole) {
            return std::fabs((iPole - plane.first) * plane.second) <= resolution;
          }))
        origin = plane.first, normal = plane.second;
  const double facing = normal * d;
  const auto moved = [&](const ZYLMathPoint& iPoint) { return iPoint - d * (((iPoint - origin) * normal) / facing); };
  const auto movedForm = [&](ZYLNurbsCurveForm iForm) {
    for (ZYLMathPoint& pole : iForm.poles) pole = moved(pole);
    return iForm;
  };
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double ta = cuts[i], tb = cuts[i + 1], middle = (ta + tb) / 2;
    ZYLMathVector tangent;
    at(0, middle, &tangent);
    const ZYLMathVector n = (tangent ^ w) * turned;
    if (n.Norm() <= 0 || (n * d) * iSense / n.Norm() <= PrismAngleTolerance) continue;  // turned away
    ZYLTopProfile::Region region;
    for (int k = 0; k < 2; ++k) {
      ZYLNurbsCurveForm piece = movedForm(ZYLNurbsKernel::Segment(ends[k], ta, tb));
      if (k) piece = ZYLNurbsKernel::Reversed(piece);
      ZYLTopProfile::Corner curve, segment;
      curve.point = piece.poles.front();
      segment.point = piece.poles.back();
      curve.arc.is = true;
      curve.arc.sweep = piece.Last() - piece.First();
      curve.arc.free = std::make_shared<const ZYLNurbsCurveForm>(std::move(piece));
      region.outer.push_back(curve);
      region.outer.push_back(segment);
    }
    if (!PrismAddPiece(std::move(region), facing > 0 ? normal : normal * -1.0, oShadows)) return false;
  }
  return true;
}

int ZYLTopPrism::FacingShadow(ZYLCXFace* iFace, ZYLSurface* iSurface, int iSense, ZYLTopProfile& oShadow) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector& d = _direction;
  const ZYLSurLimits* box = iFace->Get2DBoundingBox();
  if (!box) return -1;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  box->GetExtremities(u0, u1, v0, v1);
  // Turned along the direction (or away) over the whole box of its
  // parameters, but for points where a parameter stands still (a pole).
  int toward = 0, away = 0, all = 0;
  constexpr int samples = 2 * PrismFacingSamples;
  for (int i = 0; i <= samples; ++i)
    for (int j = 0; j <= samples; ++j) {
      ZYLMathVector du, dv;
      iSurface->EvalFirstDerivAt(u0 + (u1 - u0) * i / samples, v0 + (v1 - v0) * j / samples, du, dv);
      if (std::min(du.Norm(), dv.Norm()) <= PrismPoleShare * std::max(du.Norm(), dv.Norm())) continue;
      const ZYLMathVector n = du ^ dv;
      const double facing = (n * d) * iSense / n.Norm();
      ++all;
      toward += facing > PrismAngleTolerance;
      away += facing < -PrismAngleTolerance;
    }
  if (2 * all < (samples + 1) * (samples + 1)) return -1;
  if (away == all) return 0;
  if (toward != all) return -1;
  ZYLTopProfile::Region read;
  try {
    read = ZYLTopProfile::ReadFace(iFace->GetCellInterface(), resolution, PrismName, true, true);
  } catch (ZYLErrorException& e) {
    // Edges no exact form or cubic follows.
    if (ZYLError* error = e.Take()) error->Flush();
    return -1;
  }
  // Its loops moved along the direction into the plane across it through
  // the profile's centre, their curves by their exact forms.
  const auto moved = [&](const ZYLMathPoint& iPoint) { return iPoint - d * ((iPoint - _centre) * d); };
  std::vector<ZYLTopProfile::Contour> loops{read.outer};
  loops.insert(loops.end(), read.holes.begin(), read.holes.end());
  for (ZYLTopProfile::Contour& loop : loops) {
    ZYLTopProfile::Contour seen;
    for (size_t k = 0; k < loop.size(); ++k) {
      ZYLTopProfile::Corner corner;
      corner.point = moved(loop[k].point);
      if (loop[k].arc.is) {
        ZYLNurbsCurveForm form = ZYLTopProfile::EdgeForm(loop[k], loop[(k + 1) % loop.size()].point);
        for (ZYLMathPoint& pole : form.poles) pole = moved(pole);
        corner.arc.is = true;
        corner.arc.sweep = form.Last() - form.First();
        corner.arc.free = std::make_shared<const ZYLNurbsCurveForm>(std::move(form));
      }
      seen.push_back(corner);
    }
    if (seen.size() < 2 || !PrismSimple(seen, d)) return -1;
    loop = std::move(seen);
  }
  // The outer loop the largest seen so, anticlockwise about the
  // direction; the holes clockwise.
  std::sort(loops.begin(), loops.end(), [&](const ZYLTopProfile::Contour& a, const ZYLTopProfile::Contour& b) {
    return std::fabs(PrismArea(a) * d) > std::fabs(PrismArea(b) * d);
  });
  for (size_t k = 0; k < loops.size(); ++k)
    if ((PrismArea(loops[k]) * d < 0) == (k == 0)) ZYLTopProfile::Reverse(loops[k]);
  ZYLTopProfile::Region region;
  region.outer = std::move(loops.front());
  region.holes.assign(std::make_move_iterator(loops.begin() + 1), std::make_move_iterator(loops.end()));
  oShadow = ZYLTopProfile();
  oShadow.normal = d;
  oShadow.regions.push_back(std::move(region));
  return 1;
}

bool ZYLTopPrism::PlaneCuts(ZYLCXFace* iFace, Ellipse oCuts[2]) const {
  const double resolution = GetFactory()->GetResolution();
  // The planes its edges lie on (each through a point, its unit normal,
  // the edges' points on it); a seam along a generator lies on none.
  struct Cut {
    ZYLMathPoint point;
    ZYLMathVector normal;
    std::vector<ZYLMathPoint> points;
  };
  std::vector<Cut> planes;
  for (const std::vector<ZYLMathPoint>& edge : ZYLTopProfile::FaceEdgePoints(iFace->GetCellInterface())) {
    if (edge.size() < 3) return false;
    const ZYLMathPoint& p = edge.front();
    const ZYLMathVector chord = edge.back() - p;
    if (chord.Norm() > resolution && std::all_of(edge.begin(), edge.end(), [&](const ZYLMathPoint& iPoint) {
          return ((iPoint - p) ^ chord).Norm() <= resolution * chord.Norm();
        }))
      continue;
    const ZYLMathVector n = (edge[edge.size() / 3] - p) ^ (edge[2 * edge.size() / 3] - p);
    if (n.Norm() <= resolution * resolution) return false;
    const ZYLMathVector unit = PrismUnit(n);
    if (!std::all_of(edge.begin(), edge.end(),
                     [&](const ZYLMathPoint& iPoint) { return std::fabs((iPoint - p) * unit) <= resolution; }))
      return false;
    auto known = std::find_if(planes.begin(), planes.end(), [&](const Cut& iPlane) {
      return (iPlane.normal ^ unit).Norm() <= resolution && std::fabs((p - iPlane.point) * iPlane.normal) <= resolution;
    });
    if (known == planes.end()) known = planes.insert(planes.end(), Cut{p, unit, {}});
    known->points.insert(known->points.end(), edge.begin(), edge.end());
  }
  if (planes.size() != 2) return false;
  for (int k = 0; k < 2; ++k)
    if (!FitEllipse(planes[k].points, planes[k].normal, oCuts[k])) return false;
  return true;
}

bool ZYLTopPrism::FitEllipse(const std::vector<ZYLMathPoint>& iPoints, const ZYLMathVector& iNormal,
                             Ellipse& oEllipse) const {
  const double resolution = GetFactory()->GetResolution();
  if (iPoints.size() < 5) return false;
  // In the plane's frame about the points' mean: a x^2 + b xy + c y^2 + d x
  // + e y = 1 by least squares (the normal equations, solved by
  // elimination with the greatest pivot).
  ZYLMathPoint mean(0, 0, 0);
  for (const ZYLMathPoint& p : iPoints) mean = mean + (p - ZYLMathPoint(0, 0, 0)) * (1.0 / iPoints.size());
  const ZYLMathVector e1 = PrismUnit(std::fabs(iNormal.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ iNormal
                                                                     : ZYLMathVector(0, 1, 0) ^ iNormal);
  const ZYLMathVector e2 = iNormal ^ e1;
  double m[5][6] = {};
  for (const ZYLMathPoint& p : iPoints) {
    const double x = (p - mean) * e1, y = (p - mean) * e2;
    const double row[5] = {x * x, x * y, y * y, x, y};
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) m[i][j] += row[i] * row[j];
      m[i][5] += row[i];
    }
  }
  for (int c = 0; c < 5; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 5; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    if (!(std::fabs(m[pivot][c]) > 0)) return false;
    std::swap(m[c], m[pivot]);
    for (int r = 0; r < 5; ++r) {
      if (r == c) continue;
      const double f = m[r][c] / m[c][c];
      for (int j = c; j < 6; ++j) m[r][j] -= f * m[c][j];
    }
  }
  const double a0 = m[0][5] / m[0][0], b0 = m[1][5] / m[1][1], c0 = m[2][5] / m[2][2];
  const double d = m[3][5] / m[3][3], e = m[4][5] / m[4][4];
  // Its centre, and a X^2 + b XY + c Y^2 = k about it.
  const double det = 4 * a0 * c0 - b0 * b0;
  if (!(det > 0)) return false;  // no ellipse
  const double xc = (b0 * e - 2 * c0 * d) / det, yc = (b0 * d - 2 * a0 * e) / det;
  const double k0 = 1 - (a0 * xc * xc + b0 * xc * yc + c0 * yc * yc + d * xc + e * yc);
  if (!(k0 * a0 > 0)) return false;
  // Its quadratic part positive.
  const double sign = a0 > 0 ? 1.0 : -1.0;
  const double a = a0 * sign, b = b0 * sign, c = c0 * sign, k = k0 * sign;
  // Its axes: the eigenvectors of [[a, b/2], [b/2, c]].
  const double mid = (a + c) / 2, spread = std::hypot((a - c) / 2, b / 2);
  const double low = mid - spread, high = mid + spread;  // along the major and the minor axis
  const double angle = 0.5 * std::atan2(b, a - c);      // the axis of the greater eigenvalue
  const ZYLMathVector minorAxis = e1 * std::cos(angle) + e2 * std::sin(angle);
  const ZYLMathVector majorAxis = iNormal ^ minorAxis;
  const double major = std::sqrt(k / low), minor = std::sqrt(k / high);
  oEllipse.centre = mean + e1 * xc + e2 * yc;
  oEllipse.major = majorAxis * major;
  oEllipse.minor = minorAxis * minor;
  oEllipse.greatest = major;
  // Every point on it.
  for (const ZYLMathPoint& p : iPoints) {
    const ZYLMathVector w = p - oEllipse.centre;
    const double u = (w * majorAxis) / major, v = (w * minorAxis) / minor;
    if (std::fabs(std::hypot(u, v) - 1) * minor > resolution) return false;
  }
  return true;
}

bool ZYLTopPrism::EllipsesHull(const Ellipse iEllipses[2], ZYLTopProfile& oShadow) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector& d = _direction;
  const auto flat = [&](const ZYLMathVector& iV) { return iV - d * (iV * d); };
  const ZYLMathVector e1 = PrismUnit(std::fabs(d.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ d : ZYLMathVector(0, 1, 0) ^ d);
  const ZYLMathVector e2 = d ^ e1;
  // Seen along d, on the plane through the centre across it.
  struct Seen {
    ZYLMathPoint centre;
    ZYLMathVector u, v;
  } seen[2];
  for (int k = 0; k < 2; ++k)
    seen[k] = {iEllipses[k].centre - d * ((iEllipses[k].centre - _centre) * d), flat(iEllipses[k].major),
               flat(iEllipses[k].minor)};
  // Each ellipse's farthest point along the direction at angle iPhi in that
  // plane (anticlockwise about d as iPhi grows), and how far it reaches.
  const auto normal = [&](double iPhi) { return e1 * std::cos(iPhi) + e2 * std::sin(iPhi); };
  const auto support = [&](int k, double iPhi) {
    const ZYLMathVector w = normal(iPhi);
    const double t = std::atan2(seen[k].v * w, seen[k].u * w);
    return seen[k].centre + seen[k].u * std::cos(t) + seen[k].v * std::sin(t);
  };
  const auto reach = [&](int k, double iPhi) { return (support(k, iPhi) - _centre) * normal(iPhi); };
  const auto lead = [&](double iPhi) { return reach(0, iPhi) - reach(1, iPhi); };
  // The hull's boundary follows the ellipse that reaches farther, and
  // crosses to the other along a common tangent where they reach alike.
  constexpr int samples = 720;
  std::vector<double> switches;
  for (int i = 0; i < samples; ++i) {
    double a = ZYL2PI * i / samples, b = ZYL2PI * (i + 1) / samples;
    if ((lead(a) > 0) == (lead(b) > 0)) continue;
    for (int step = 0; step < 60; ++step) {
      const double m = (a + b) / 2;
      ((lead(m) > 0) == (lead(a) > 0) ? a : b) = m;
    }
    switches.push_back((a + b) / 2);
  }
  ZYLTopProfile::Region region;
  const double tolerance = resolution * PrismOutlineShare;
  if (switches.empty()) {
    const int k = lead(0) > 0 ? 0 : 1;
    ZYLTopArcChain([&](double iPhi) { return support(k, iPhi); }, 0, ZYL2PI, d, tolerance, PrismName, region.outer);
  } else {
    for (size_t i = 0; i < switches.size(); ++i) {
      const double from = switches[i];
      const double to = i + 1 < switches.size() ? switches[i + 1] : switches.front() + ZYL2PI;
      const int k = lead((from + to) / 2) > 0 ? 0 : 1;
      ZYLTopArcChain([&](double iPhi) { return support(k, iPhi); }, from, to, d, tolerance, PrismName, region.outer);
      if ((support(k, to) - support(1 - k, to)).Norm() > resolution)
        region.outer.push_back({support(k, to), nullptr, nullptr, {}});
    }
  }
  oShadow = ZYLTopProfile();
  oShadow.normal = d;
  oShadow.regions.push_back(std::move(region));
  return true;
}

bool ZYLTopPrism::AcrossShadow(ZYLElementarySurface* iSurface, double iV0, double iV1, ZYLTopProfile& oShadow) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector axis = PrismUnit(iSurface->GetAxis()), e = PrismUnit(axis ^ _direction);
  const ZYLMathPoint origin = iSurface->GetOrigin() - _direction * ((iSurface->GetOrigin() - _centre) * _direction);
  // Anticlockwise about the direction: e then the axis, or the other way.
  const double sense = ((e ^ axis) * _direction) > 0 ? 1.0 : -1.0;
  const auto at = [&](double iAlongE, double iAlongAxis) { return origin + e * (iAlongE * sense) + axis * iAlongAxis; };
  oShadow = ZYLTopProfile();
  oShadow.normal = _direction;
  ZYLTopProfile::Region region;
  if (auto* torus = dynamic_cast<ZYLTorus*>(iSurface)) {
    // A whole torus: the disks of its tube about the segment its centre
    // circle is seen as, a rectangle with half circles at both ends.
    if (iV1 - iV0 < ZYL2PI - PrismAngleTolerance) return false;
    const double big = torus->GetMajorRadius(), small = torus->GetMinorRadius();
    const auto end = [&](double iAlongE, double iFrom) {
      ZYLTopProfile::Corner corner;
      corner.point = at(iAlongE, iFrom);
      corner.arc.is = true, corner.arc.centre = at(iAlongE, 0), corner.arc.radius = small;
      corner.arc.axis = _direction, corner.arc.sweep = ZYLPI;
      return corner;
    };
    region.outer.push_back({at(-big, -small), nullptr, nullptr, {}});
    region.outer.push_back(end(big, -small));
    region.outer.push_back({at(big, small), nullptr, nullptr, {}});
    region.outer.push_back(end(-big, small));
  } else if (dynamic_cast<ZYLCone*>(iSurface)) {
    // A cone's frustum: the trapezoid between its end circles seen as
    // segments; none through the apex.
    double heights[2], radii[2];
    for (int k = 0; k < 2; ++k) {
      const ZYLMathVector r = iSurface->EvalPointAt(0, k ? iV1 : iV0) - iSurface->GetOrigin();
      heights[k] = r * axis, radii[k] = (r - axis * heights[k]).Norm();
    }
    if (std::fabs(heights[1] - heights[0]) <= resolution) return false;
    const ZYLMathVector mid = iSurface->EvalPointAt(0, (iV0 + iV1) / 2) - iSurface->GetOrigin();
    if ((mid - axis * (mid * axis)).Norm() < std::min(radii[0], radii[1]) - resolution) return false;  // the apex within
    const int low = heights[0] < heights[1] ? 0 : 1, high = 1 - low;
    for (const auto& [w, h] : std::vector<std::pair<double, double>>{{-radii[low], heights[low]},
                                                                      {radii[low], heights[low]},
                                                                      {radii[high], heights[high]},
                                                                      {-radii[high], heights[high]}})
      if (region.outer.empty() || (at(w, h) - region.outer.back().point).Norm() > resolution)
        region.outer.push_back({at(w, h), nullptr, nullptr, {}});
    if ((region.outer.front().point - region.outer.back().point).Norm() <= resolution) region.outer.pop_back();
    if (region.outer.size() < 3) return false;
  } else {
    return false;
  }
  oShadow.regions.push_back(std::move(region));
  return true;
}

void ZYLTopPrism::DescribeRing(ZYLTopBrepBuilder& oBuilder, const Ring& iRing, double iReach) {
  // Circles about the centre normal to the direction: the outer
  // anticlockwise about it, a hole clockwise.
  const ZYLMathVector e = PrismUnit(std::fabs(_direction.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ _direction
                                                                       : ZYLMathVector(0, 1, 0) ^ _direction);
  const auto circle = [&](double radius, double sense) {
    ZYLTopProfile::Corner corner;
    corner.point = iRing.centre + e * radius;
    corner.arc.is = true, corner.arc.centre = iRing.centre, corner.arc.radius = radius;
    corner.arc.axis = _direction * sense, corner.arc.sweep = ZYL2PI;
    return ZYLTopProfile::Contour{corner};
  };
  ZYLTopProfile shadow;
  shadow.normal = _direction;
  ZYLTopProfile::Region region;
  region.outer = circle(iRing.high, 1);
  if (iRing.low > GetFactory()->GetResolution()) region.holes.push_back(circle(iRing.low, -1));
  shadow.regions.push_back(std::move(region));
  DescribeSolids(oBuilder, shadow, -iReach, iReach, false);
}

bool ZYLTopPrism::SeenAsCircles(ZYLTopProfile::Region& ioRegion) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathVector& d = _direction;
  const auto flat = [&](const ZYLMathVector& iV) { return iV - d * (iV * d); };
  const auto onPlane = [&](const ZYLMathPoint& iP) { return iP - d * ((iP - _centre) * d); };
  std::vector<ZYLTopProfile::Contour*> contours{&ioRegion.outer};
  for (ZYLTopProfile::Contour& hole : ioRegion.holes) contours.push_back(&hole);
  bool any = false;
  for (const ZYLTopProfile::Contour* contour : contours)
    for (const ZYLTopProfile::Corner& corner : *contour) {
      if (!corner.arc.is) continue;
      if (!corner.arc.elliptic) return false;
      const ZYLMathVector major = flat(corner.arc.major), minor = flat(corner.arc.minor);
      if (std::fabs(major.Norm() - minor.Norm()) > resolution || std::fabs(major * minor) > resolution * major.Norm())
        return false;
      any = true;
    }
  if (!any) return false;
  for (ZYLTopProfile::Contour* contour : contours)
    for (ZYLTopProfile::Corner& corner : *contour) {
      corner.point = onPlane(corner.point);
      if (!corner.arc.is) continue;
      ZYLTopProfile::Arc& arc = corner.arc;
      const ZYLMathVector major = flat(arc.major), minor = flat(arc.minor);
      arc.elliptic = false;
      arc.centre = onPlane(arc.centre);
      arc.radius = major.Norm();
      arc.axis = PrismUnit(major ^ minor);
      arc.major = arc.minor = ZYLMathVector();
    }
  return true;
}

bool ZYLTopPrism::RingOf(const ZYLTopProfile::Region& iRegion, Ring& oRing) const {
  const double resolution = GetFactory()->GetResolution();
  const auto circle = [&](const ZYLTopProfile::Contour& iContour) {
    return iContour.size() == 1 && iContour[0].arc.is && !iContour[0].arc.elliptic && !iContour[0].arc.free &&
           iContour[0].arc.sweep >= ZYL2PI - PrismAngleTolerance &&
           (iContour[0].arc.axis ^ _direction).Norm() <= resolution;
  };
  if (!circle(iRegion.outer) || iRegion.holes.size() > 1) return false;
  const ZYLMathPoint c = iRegion.outer[0].arc.centre;
  oRing = {c - _direction * ((c - _centre) * _direction), 0, iRegion.outer[0].arc.radius};
  if (iRegion.holes.empty()) return true;
  const ZYLTopProfile::Contour& hole = iRegion.holes.front();
  if (!circle(hole)) return false;
  const ZYLMathVector off = hole[0].arc.centre - c;
  if ((off - _direction * (off * _direction)).Norm() > resolution) return false;
  oRing.low = hole[0].arc.radius;
  return true;
}

bool ZYLTopPrism::ThroughHoles(ZYLCXFace* iFace, ZYLCylinder* iCylinder, double iU0, double iU1, double iV0, double iV1,
                               std::vector<ZYLTopProfile::Contour>& oHoles) const {
  const double resolution = GetFactory()->GetResolution();
  const ZYLMathPoint origin = iCylinder->GetOrigin();
  const ZYLMathVector axis = PrismUnit(iCylinder->GetAxis());
  const double r = iCylinder->GetRadius(), length = iCylinder->GetAxis().Norm();
  const ZYLMathVector x = PrismUnit(iCylinder->GetAxisX()), y = PrismUnit(iCylinder->GetAxisY());
  const auto onSides = [&](const ZYLMathPoint& iPoint) {
    const ZYLMathVector w = iPoint - origin;
    const double h = w * axis;
    const ZYLMathVector radial = w - axis * h;
    if (std::fabs(h - iV0 * length) <= resolution || std::fabs(h - iV1 * length) <= resolution) return true;
    for (const double u : {iU0, iU1})
      if ((radial - (x * std::cos(u) + y * std::sin(u)) * r).Norm() <= resolution) return true;
    return false;
  };
  // A loop seen along the direction: its points' projections on the plane
  // through the origin normal to it.
  const auto flat = [&](const ZYLMathPoint& iPoint) { return iPoint - _direction * ((iPoint - origin) * _direction); };
  struct Circle {
    ZYLMathPoint centre;
    double radius;
    int loops;
  };
  std::vector<Circle> circles;
  bool bounded = false;
  for (const std::vector<ZYLMathPoint>& loop : ZYLTopProfile::FaceLoopPoints(iFace->GetCellInterface())) {
    if (loop.size() < 3) return false;
    if (std::all_of(loop.begin(), loop.end(), onSides)) {
      bounded = true;
      continue;
    }
    // The circle through three of its points, every point on it.
    const ZYLMathPoint a = flat(loop[0]), b = flat(loop[loop.size() / 3]), c = flat(loop[2 * loop.size() / 3]);
    const ZYLMathVector ab = b - a, ac = c - a, n = ab ^ ac;
    if (n.Norm() <= resolution * resolution) return false;
    const ZYLMathPoint centre =
        a + ((n ^ ab) * (ac * ac) + (ac ^ n) * (ab * ab)) * (1 / (2 * (n * n)));
    const double radius = (a - centre).Norm();
    for (const ZYLMathPoint& point : loop)
      if (std::fabs((flat(point) - centre).Norm() - radius) > resolution) return false;
    auto same = std::find_if(circles.begin(), circles.end(), [&](const Circle& iCircle) {
      return (iCircle.centre - centre).Norm() <= resolution && std::fabs(iCircle.radius - radius) <= resolution;
    });
    if (same == circles.end()) {
      circles.push_back({centre, radius, 1});
    } else {
      ++same->loops;
    }
  }
  if (!bounded) return false;
  const ZYLMathVector e = PrismUnit(axis ^ _direction);
  for (const Circle& circle : circles) {
    // The face's sheets over the centre: the angles in [u0, u1] where the
    // cylinder's point lies at the centre's place along e.
    const double along = (circle.centre - origin) * e, a = (x * e) * r, b = (y * e) * r;
    const double amplitude = std::hypot(a, b), phi = std::atan2(b, a);
    if (std::fabs(along) >= amplitude) return false;
    const double turn = std::acos(along / amplitude);
    int sheets = 0;
    for (const double t : {phi + turn, phi - turn})
      for (double u = t - 4 * ZYLPI; u <= iU1 + resolution; u += ZYL2PI)
        sheets += u >= iU0 - resolution && u <= iU1 + resolution;
    if (sheets != circle.loops) continue;  // a blind hole: the shadow whole there
    ZYLTopProfile::Corner corner;
    corner.point = circle.centre + e * circle.radius;
    corner.arc.is = true, corner.arc.centre = circle.centre, corner.arc.radius = circle.radius;
    corner.arc.axis = _direction * -1.0, corner.arc.sweep = ZYL2PI;
    oHoles.push_back({corner});
  }
  return true;
}

ZYLBody* ZYLTopPrism::Column(double iReach) {
  const char* refusal = nullptr;
  const char* other = nullptr;
  if (ZYLBody* column = FacesColumn(iReach, 1, refusal)) return column;
  if (ZYLBody* column = FacesColumn(iReach, -1, other)) return column;
  return ConvexColumn(iReach, refusal);
}

ZYLBody* ZYLTopPrism::FacesColumn(double iReach, int iSense, const char*& oRefusal) {
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  std::vector<ZYLBody*> columns;
  // The disks and rings about axes along the direction, joined about each
  // axis before they are made (columns meeting along a cylinder are not
  // left to the union).
  std::vector<Ring> rings;
  // The ends of slanted frustums, which their shadows hold, and the planar
  // faces' shadows, made once those are known (a flat end of a frustum
  // would meet the frustum's column along a curved face).
  std::vector<Circle> ends;
  std::vector<ZYLTopProfile> flats;
  std::vector<std::pair<ZYLCell*, ZYLMathVector>> planar;  // turned along the direction, its normal
  // Pieces of parts of a turn cut aslant, glued to the planar faces' shadows
  // they meet along a curve (PrismGlue) before the rest are made.
  std::vector<ZYLTopProfile> pending;
  // A shadow in a plane slanted to the direction reaches as far along it
  // from its points as the others do from the plane across it.
  const auto reachOf = [&](const ZYLTopProfile& iShadow) { return iReach / std::fabs(iShadow.normal * _direction); };
  // A curved face whose shadow is not made alone: a convex body's outline
  // is made at once.
  bool unsupported = false;
  const std::vector<std::pair<ZYLCell*, short>> faces = ZYLTopProfile::FacesOf(LimitingBody(), PrismName);
  _castPlanes.clear();
  for (const auto& [cell, side] : faces) {
    short orientation = 1;
    auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
    auto* plane = face ? dynamic_cast<ZYLPlane*>(face->GetSurface(&orientation)) : nullptr;
    if (!plane) continue;
    const ZYLMathVector n =
        PrismUnit(plane->GetFirstDirection() ^ plane->GetSecondDirection()) * static_cast<double>(orientation * side * iSense);
    if (n * _direction > resolution) _castPlanes.emplace_back(plane->EvalPointAt(0, 0), n);
  }
  for (const auto& [cell, side] : faces) {
    short orientation = 1;
    auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
    ZYLSurface* surface = face ? face->GetSurface(&orientation) : nullptr;
    auto* plane = dynamic_cast<ZYLPlane*>(surface);
    if (!plane) {
      // A surface swept along the direction casts no shadow of its own.
      if (PrismSweptAlong(surface, _direction, resolution)) continue;
      // A curve swept along another way: its pieces between its outline's
      // segments, glued to the planar faces' shadows they meet.
      if (std::vector<ZYLTopProfile> pieces; (dynamic_cast<ZYLNurbsSurface*>(surface) ||
                                              dynamic_cast<ZYLTabulatedCylinder*>(surface)) &&
                                             SweptShadow(face, surface, orientation * side * iSense, pieces)) {
        for (ZYLTopProfile& each : pieces) pending.push_back(std::move(each));
        continue;
      }
      // Another surface (a NURBS, a surface of revolution) turned along
      // the direction everywhere: its loops seen along it; turned away:
      // nothing.
      if (!dynamic_cast<ZYLCylinder*>(surface) && !dynamic_cast<ZYLElementarySurface*>(surface)) {
        ZYLTopProfile seen;
        const int shadow = FacingShadow(face, surface, orientation * side * iSense, seen);
        if (shadow == 0) continue;
        if (shadow == 1) {
          pending.push_back(std::move(seen));
          continue;
        }
      }
      auto* cylinder = dynamic_cast<ZYLCylinder*>(surface);
      // A cylinder across it, its face a rectangle of its parameters: the
      // rectangle its shadow is.
      // A sphere, a cone or a torus about the direction, its face a whole
      // turn: the ring its shadow is.
      ZYLTopProfile one;
      auto* revolution = dynamic_cast<ZYLElementarySurface*>(surface);
      if (revolution) {
        Ring ring;
        std::vector<ZYLTopProfile> across;
        const int shadow = RevolutionShadow(face, revolution, orientation * side * iSense, ring, across, ends);
        if (shadow == 1) rings.push_back(ring);
        bool built = true;
        if (shadow == 2)
          for (const ZYLTopProfile& each : across) {
            ZYLBody* column = ShadowColumn(each, reachOf(each));
            built = built && column;
            if (column) columns.push_back(column);
          }
        if (shadow >= 0 && built) continue;
        if (shadow >= 0) {
          unsupported = true;
          break;
        }
      }
      // Part of a turn of a cylinder slanted to it: its pieces between the
      // generators of its outline.
      const bool slanted = cylinder && std::fabs(PrismUnit(cylinder->GetAxis()) * _direction) > resolution;
      if (const ZYLSurLimits* box = slanted ? face->Get2DBoundingBox() : nullptr) {
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        box->GetExtremities(u0, u1, v0, v1);
        std::vector<ZYLTopProfile> pieces;
        if (PartTurnShadow(face, cylinder, cylinder->GetOrigin(), PrismUnit(cylinder->GetAxis()), cylinder->GetAxisX(),
                           cylinder->GetAxisY(), orientation * side * iSense, u0, u1, v0, v1, pieces)) {
          bool built = true;
          for (ZYLTopProfile& each : pieces) {
            // A piece with a curve waits for the planar faces it may share
            // that curve with.
            const ZYLTopProfile::Contour& outer = each.regions.front().outer;
            if (std::any_of(outer.begin(), outer.end(), [](const auto& iCorner) { return iCorner.arc.is; })) {
              pending.push_back(std::move(each));
              continue;
            }
            ZYLBody* column = ShadowColumn(each, reachOf(each));
            built = built && column;
            if (column) columns.push_back(column);
          }
          if (built) continue;
          unsupported = true;
          break;
        }
      }
      const int shadow = cylinder ? CylinderShadow(face, cylinder, orientation * side * iSense, one, ends) : -1;
      if (shadow == 0) continue;  // turned away
      if (shadow == 1) {
        if (ZYLBody* column = ShadowColumn(one, reachOf(one))) {
          columns.push_back(column);
          continue;
        }
      }
      unsupported = true;
      break;
    }
    // The faces turned along the direction cover the outline once.
    const ZYLMathVector n =
        PrismUnit(plane->GetFirstDirection() ^ plane->GetSecondDirection()) * static_cast<double>(orientation * side * iSense);
    if (n * _direction <= resolution) continue;
    planar.emplace_back(cell, n);
  }
  if (unsupported) {
    for (ZYLBody* each : columns) PrismRemove(factory, each);
    oRefusal = "an open profile added to a solid with a curved face across the direction";
    return nullptr;
  }
  // The planar faces, once the curved ones have given the ends their
  // shadows hold: a face bounded by one such end's ellipse, holes or not
  // (an end of a pipe), casts nothing more.
  for (const auto& [cell, n] : planar) {
    if (!ends.empty()) {
      const std::vector<std::vector<ZYLMathPoint>> loops = ZYLTopProfile::FaceLoopPoints(cell);
      const auto within = [&](const Circle& iEnd) {
        return std::all_of(loops.begin(), loops.end(), [&](const std::vector<ZYLMathPoint>& iLoop) {
          return std::all_of(iLoop.begin(), iLoop.end(), [&](const ZYLMathPoint& iPoint) {
            return (iPoint - iEnd.centre).Norm() <= iEnd.radius + resolution;
          });
        });
      };
      const ZYLMathVector normal = PrismUnit(n);
      const bool held = std::any_of(loops.begin(), loops.end(), [&](const std::vector<ZYLMathPoint>& iLoop) {
        Ellipse bound;
        return FitEllipse(iLoop, normal, bound) && std::any_of(ends.begin(), ends.end(), [&](const Circle& iEnd) {
                 return (iEnd.centre - bound.centre).Norm() <= resolution &&
                        std::fabs(iEnd.radius - bound.greatest) <= resolution && within(iEnd);
               });
      });
      if (held) continue;
    }
    ZYLTopProfile one;
    one.regions.push_back(ZYLTopProfile::ReadFace(cell, resolution, PrismName, true, true));
    one.normal = n;
    ZYLTopProfile::Region& region = one.regions.back();
    region.face = nullptr;
    // Elliptic arcs seen along the direction as circles (cut from
    // cylinders along it), beside straight edges only: the face seen along
    // the direction has the same column, on cylinders.
    if (SeenAsCircles(region)) one.normal = _direction;
    if (Ring ring; RingOf(region, ring)) {
      rings.push_back(ring);
      continue;
    }
    if (PrismArea(region.outer) * n < 0) ZYLTopProfile::Reverse(region.outer);
    for (ZYLTopProfile::Contour& hole : region.holes)
      if (PrismArea(hole) * n > 0) ZYLTopProfile::Reverse(hole);
    for (auto piece = pending.begin(); piece != pending.end();) {
      const bool same = (piece->normal ^ n).Norm() <= PrismAngleTolerance * 1e3 && piece->normal * n > 0 &&
                        std::fabs((piece->regions.front().outer.front().point - region.outer.front().point) * n) <=
                            resolution;
      if (same && PrismGlue(region.outer, piece->regions.front().outer, one.normal, resolution)) {
        piece = pending.erase(piece);
      } else {
        ++piece;
      }
    }
    flats.push_back(std::move(one));
  }
  for (const ZYLTopProfile& each : pending) {
    ZYLBody* column = ShadowColumn(each, reachOf(each));
    if (!column) {
      for (ZYLBody* made : columns) PrismRemove(factory, made);
      oRefusal = "an open profile added to a solid with a curved face across the direction";
    return nullptr;
    }
    columns.push_back(column);
  }
  for (const ZYLTopProfile& one : flats) {
    const ZYLTopProfile::Region& region = one.regions.back();
    const bool end = region.holes.empty() && region.outer.size() == 1 && region.outer[0].arc.is &&
                     std::any_of(ends.begin(), ends.end(), [&](const Circle& iEnd) {
                       return (iEnd.centre - region.outer[0].arc.centre).Norm() <= resolution &&
                              std::fabs(iEnd.radius - region.outer[0].arc.radius) <= resolution;
                     });
    if (end) continue;
    ZYLTopBrepBuilder builder(factory);
    DescribeSolids(builder, one, -iReach, iReach, false);
    columns.push_back(builder.Build());
  }
  std::sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) { return a.low < b.low; });
  std::vector<Ring> joined;
  for (const Ring& ring : rings) {
    const auto same = std::find_if(joined.begin(), joined.end(), [&](const Ring& j) {
      return (j.centre - ring.centre).Norm() <= resolution && ring.low <= j.high + resolution;
    });
    if (same == joined.end()) {
      joined.push_back(ring);
    } else {
      same->high = std::max(same->high, ring.high);
    }
  }
  for (const Ring& ring : joined) {
    ZYLTopBrepBuilder builder(factory);
    DescribeRing(builder, ring, iReach);
    columns.push_back(builder.Build());
  }
  if (columns.empty()) ZYLTopOpBadInput(PrismName, "a limiting body without a face turned along the direction");
  ZYLBody* column = columns.front();
  for (size_t i = 1; i < columns.size(); ++i) {
    ZYLBody* sum = nullptr;
    try {
      ZYLTopologicalOperator op(factory, nullptr, nullptr);
      sum = op.Union(column, columns[i]);
    } catch (ZYLErrorException& e) {
      // Columns the booleans cannot join.
      if (ZYLError* error = e.Take()) error->Flush();
    }
    if (!sum) {
      PrismRemove(factory, column);
      for (size_t j = i; j < columns.size(); ++j) PrismRemove(factory, columns[j]);
      oRefusal = "the solid's outline seen along the direction could not be made";
      return nullptr;
    }
    PrismRemove(factory, column);
    PrismRemove(factory, columns[i]);
    column = sum;
  }
  return column;
}

ZYLBody* ZYLTopPrism::ConvexColumn(double iReach, const char* iRefusal) {
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  ZYLTopProfile shadow;
  // Else, of a body of planes and tori, the outline its rim casts.
  if (!ZYLTopConvexShadow(factory, LimitingBody(), _direction, _centre, resolution, resolution * PrismOutlineShare,
                          PrismName, shadow) &&
      !ZYLTopRimShadow(factory, LimitingBody(), _direction, _centre, resolution, resolution * PrismOutlineShare,
                       PrismName, shadow))
    ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, PrismName, iRefusal, __FILE__, __LINE__);
  ZYLBody* column = ShadowColumn(shadow, iReach);
  if (!column) ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, PrismName, iRefusal, __FILE__, __LINE__);
  return column;
}

ZYLBody* ZYLTopPrism::ShadowColumn(const ZYLTopProfile& iShadow, double iReach) {
  try {
    ZYLTopBrepBuilder builder(GetFactory());
    DescribeSolids(builder, iShadow, -iReach, iReach, false);
    return builder.Build();
  } catch (ZYLErrorException& e) {
    // An outline the column's faces cannot be made of.
    if (ZYLError* error = e.Take()) error->Flush();
  }
  return nullptr;
}

ZYLBody* ZYLTopPrism::Within(ZYLBody* iTool, ZYLKRNJournalList& ioReport) {
  ZYLGeoFactory* factory = GetFactory();
  const ZYLMathBox box = ZYLTopProfile::EdgeBox(LimitingBody());
  const double reach = (box.GetHigh() - box.GetLow()).Norm() + (box.GetLow() - _centre).Norm() + std::fabs(_span[0]) +
                       std::fabs(_span[1]) + 1;
  ZYLBody* column = Column(reach);
  auto step = std::make_unique<ZYLKRNJournalList>();
  ZYLBody* within = nullptr;
  bool cut = true;
  try {
    ZYLTopologicalOperator op(factory, step.get(), nullptr);
    within = op.Inter(iTool, column);
  } catch (ZYLErrorException& e) {
    // The booleans could not cut the tool by the outline.
    if (ZYLError* error = e.Take()) error->Flush();
    cut = false;
  }
  if (!cut)
    ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, PrismName,
                     "the tool could not be cut by the solid's outline seen along the direction", __FILE__, __LINE__);
  if (!within || within->GetNbDomains() == 0)
    ZYLTopOpBadInput(PrismName, "an open profile whose matter side misses the solid's outline");
  Carry(ioReport, *step, within, {}, 1);
  if (GetBothMode()) {
    // Kept for the combination.
    _whole = iTool, _column = column, _withinJournal = std::move(step);
    return within;
  }
  PrismRemove(factory, iTool);
  PrismRemove(factory, column);
  return within;
}

bool ZYLTopPrism::CombineOwn(ZYLBody* iTool) {
  if (!_whole) return false;
  ZYLGeoFactory* factory = GetFactory();
  ZYLBody* whole = std::exchange(_whole, nullptr);
  ZYLBody* column = std::exchange(_column, nullptr);
  const std::unique_ptr<ZYLKRNJournalList> within = std::move(_withinJournal);
  ZYLTopResultScope scope(factory);
  ZYLKRNJournalList sum, trim;
  ZYLBody* result = nullptr;
  {
    // The body's union with the trimmed tool is the union with the whole
    // tool cut by the outline, which holds the body.
    ZYLTopologicalOperator add(factory, &sum, nullptr);
    ZYLBody* united = add.Union(LimitingBody(), whole);
    if (!united)
      ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, PrismName, "the combination with the body gave nothing",
                       __FILE__, __LINE__);
    ZYLTopologicalOperator cut(factory, &trim, nullptr);
    result = cut.Inter(united, column);
    if (!result || result->GetNbDomains() == 0)
      ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, PrismName, "the combination with the body gave nothing",
                       __FILE__, __LINE__);
    PrismRemove(factory, united);
  }
  // The journal from the trimmed tool's cells: each first to the cells of
  // the whole tool and the column it came from, then through the union
  // and the cut.
  auto journal = std::make_unique<ZYLKRNJournalList>();
  for (int dimension = 0; dimension <= 2; ++dimension) {
    ZYLListPtrZYLCell cells;
    iTool->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i) {
      ZYLListPtrZYLGeometry firsts;
      within->FindFirsts(cells[i], firsts);
      if (firsts.Size() == 1 && firsts[1] == cells[i]) continue;
      ZYLListPtrZYLGeometry from;
      from.Append(cells[i]);
      journal->Report(ZYLKRNJournalItem::Modification, from, firsts);
    }
  }
  sum.Duplicate(journal.get());
  trim.Duplicate(journal.get());
  PrismRemove(factory, whole);
  PrismRemove(factory, column);
  scope.Keep(result);
  SetCombination(result, std::move(journal));
  return true;
}

ZYLTopProfile ZYLTopPrism::ClosedProfile(double iResolution,
                                         std::vector<std::pair<ZYLMathPoint, ZYLMathPoint>>& oWire) const {
  oWire.clear();
  ZYLTopProfile::Contour open = ZYLTopProfile::ReadOpenWire(Profile(), iResolution, PrismName, true);
  if (open.empty()) return ZYLTopProfile::Read(Profile(), iResolution, PrismName, true);
  // The straight edges, and about each arc's middle a short chord along it
  // (points beside them lie on either side of the wire).
  for (size_t i = 0; i + 1 < open.size(); ++i) {
    if (!open[i].arc.is) {
      oWire.emplace_back(open[i].point, open[i + 1].point);
      continue;
    }
    const ZYLNurbsCurveForm form = ZYLTopProfile::EdgeForm(open[i], open[i + 1].point);
    ZYLMathVector tangent;
    const ZYLMathPoint middle = ZYLNurbsKernel::Eval(form, (form.First() + form.Last()) / 2, &tangent);
    const double chord = std::max(10 * iResolution, 1e-3 * open[i].point.DistanceTo(open[i + 1].point));
    if (tangent.Norm() > 0) tangent = tangent * (chord / 2 / tangent.Norm());
    oWire.emplace_back(middle - tangent, middle + tangent);
  }
  // An open wire closes beyond the limiting body's box on its matter side:
  // its end pieces carried on along themselves (an end on an arc along its
  // tangent) out of a rectangle around the box and the wire seen along the
  // direction, then around the rectangle, in the wire's plane.
  if (!LimitingBody()) ZYLTopOpRaiseIn(ZYLTopOpInError::OpenWire, PrismName, "", __FILE__, __LINE__);
  const ZYLMathVector n = _direction;
  const ZYLMathPoint origin = open.front().point;
  // The wire's plane: through its polyline, or for a straight wire the one
  // holding it across the direction.
  const std::vector<ZYLMathPoint> polyline = ZYLTopProfile::Polyline(open);
  ZYLMathVector m(0, 0, 0);
  for (size_t i = 1; i + 1 < polyline.size(); ++i) m = m + ((polyline[i] - origin) ^ (polyline[i + 1] - origin));
  double extent = 0;
  for (const ZYLMathPoint& p : polyline) extent = std::max(extent, p.DistanceTo(origin));
  if (m.Norm() <= iResolution * extent) {
    const ZYLMathVector l = PrismUnit(polyline.back() - origin);
    m = n - l * (l * n);
  }
  if (m.Norm() <= 0 || std::fabs(PrismUnit(m) * n) <= iResolution / std::max(1.0, extent))
    ZYLTopOpBadInput(PrismName, "an open wire whose plane holds the direction");
  m = PrismUnit(m) * (m * n > 0 ? 1.0 : -1.0);
  for (const ZYLMathPoint& p : polyline)
    if (std::fabs((p - origin) * m) > iResolution) ZYLTopOpBadInput(PrismName, "a profile off one plane");
  // An end on an arc (or another curve): a straight piece along its
  // tangent, carried on below as a straight end is.
  for (const bool atEnd : {false, true}) {
    const size_t bent = atEnd ? open.size() - 2 : 0;
    if (!open[bent].arc.is) continue;
    const ZYLNurbsCurveForm form = ZYLTopProfile::EdgeForm(open[bent], open[bent + 1].point);
    ZYLMathVector tangent;
    ZYLNurbsKernel::Eval(form, atEnd ? form.Last() : form.First(), &tangent);
    if (!(tangent.Norm() > 0)) ZYLTopOpBadInput(PrismName, "an open wire ending on a curve without tangent");
    tangent = PrismUnit(tangent) * (atEnd ? 1.0 : -1.0);
    const double length = std::max(1.0, extent);
    const ZYLTopProfile::Corner piece{(atEnd ? open.back().point : open.front().point) + tangent * length, nullptr,
                                      nullptr, {}};
    if (atEnd) open.push_back(piece);
    else open.insert(open.begin(), piece);
  }
  const ZYLMathVector u = PrismUnit(std::fabs(n.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) ^ n : ZYLMathVector(0, 1, 0) ^ n);
  const ZYLMathVector v = n ^ u;
  const auto at = [&](const ZYLMathPoint& p) { return std::pair((p - origin) * u, (p - origin) * v); };
  // Back from (u, v) along the direction onto the wire's plane.
  const auto lift = [&](double x, double y) {
    const ZYLMathVector w = u * x + v * y;
    return origin + w - n * ((w * m) / (n * m));
  };
  double lu = 0, hu = 0, lv = 0, hv = 0;
  bool first = true;
  const auto add = [&](const ZYLMathPoint& p) {
    const auto [x, y] = at(p);
    lu = first ? x : std::min(lu, x), hu = first ? x : std::max(hu, x);
    lv = first ? y : std::min(lv, y), hv = first ? y : std::max(hv, y);
    first = false;
  };
  const ZYLMathBox box = ZYLTopProfile::EdgeBox(LimitingBody());
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  for (int i = 0; i < 8; ++i)
    add(ZYLMathPoint(i & 1 ? high.GetX() : low.GetX(), i & 2 ? high.GetY() : low.GetY(), i & 4 ? high.GetZ() : low.GetZ()));
  for (const ZYLMathPoint& p : ZYLTopProfile::Polyline(open)) add(p);
  const double margin = std::max(hu - lu, hv - lv) * PrismClosureMargin + 1;
  lu -= margin, hu += margin, lv -= margin, hv += margin;
  // Where a ray from p along w leaves the rectangle, and that place's
  // position along its boundary, anticlockwise from its low corner.
  const auto leave = [&](std::pair<double, double> p, std::pair<double, double> w, double& along) {
    double t = std::numeric_limits<double>::infinity();
    if (w.first > 0) t = std::min(t, (hu - p.first) / w.first);
    if (w.first < 0) t = std::min(t, (lu - p.first) / w.first);
    if (w.second > 0) t = std::min(t, (hv - p.second) / w.second);
    if (w.second < 0) t = std::min(t, (lv - p.second) / w.second);
    const double x = p.first + w.first * t, y = p.second + w.second * t;
    const double W = hu - lu, H = hv - lv;
    if (std::fabs(y - lv) < 1e-12 * (W + H)) along = (x - lu) / W;
    else if (std::fabs(x - hu) < 1e-12 * (W + H)) along = 1 + (y - lv) / H;
    else if (std::fabs(y - hv) < 1e-12 * (W + H)) along = 2 + (hu - x) / W;
    else along = 3 + (hv - y) / H;
    return lift(x, y);
  };
  const auto direction = [&](const ZYLMathPoint& a, const ZYLMathPoint& b) {
    const auto [x, y] = at(b);
    const auto [x0, y0] = at(a);
    const double l = std::hypot(x - x0, y - y0);
    return std::pair((x - x0) / l, (y - y0) / l);
  };
  const size_t k = open.size();
  double sStart = 0, sEnd = 0;
  const auto [bx, by] = direction(open[1].point, open[0].point);
  const ZYLMathPoint startOut = leave(at(open[0].point), {bx, by}, sStart);
  const ZYLMathPoint endOut = leave(at(open[k - 1].point), direction(open[k - 2].point, open[k - 1].point), sEnd);
  ZYLTopProfile::Contour closed;
  closed.push_back({startOut, nullptr, open[0].edge, {}});
  for (size_t i = 1; i + 1 < k; ++i) closed.push_back(open[i]);
  closed.push_back({endOut, nullptr, nullptr, {}});
  // Round the rectangle from the end to the start: anticlockwise keeps the
  // matter on the wire's left.
  const double corners[4][2] = {{lu, lv}, {hu, lv}, {hu, hv}, {lu, hv}};
  const bool left = GetMatterSide() != 0;
  double s = sEnd;
  for (int step = 0; step < 4; ++step) {
    const double next = left ? std::floor(s) + 1 : std::ceil(s) - 1;
    const double target = left ? (sStart > s ? sStart : sStart + 4) : (sStart < s ? sStart : sStart - 4);
    if (left ? next >= target : next <= target) break;
    const int c = ((static_cast<int>(next) % 4) + 4) % 4;
    closed.push_back({lift(corners[c][0], corners[c][1]), nullptr, nullptr, {}});
    s = next;
  }
  ZYLTopProfile profile;
  profile.regions.push_back({std::move(closed), {}, nullptr});
  profile.normal = left ? m : m * -1.0;
  return profile;
}

ZYLTopPrism* ZYLTopCreatePrism(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathVector& iDirection,
                               double iSecond, double iFirst, ZYLKRNJournalList* iJournal) {
  return new ZYLTopPrism(iFactory, iProfile, iDirection, iSecond, iFirst, iJournal);
}
