/*
 * Does for surfaces what the NURBS curve code does for curves: two knot vectors, a grid of poles
 * and optional weights are kept beside an Open CASCADE surface built from them. The poles lie in
 * one flat list with the V index running fastest, and building and lookup rely on that order.
 * Points and derivatives come from the library surface, while boxes and closure tests work on a
 * copy cut to the limits. Set and UnStream replace the stored data together, after the library
 * surface has been made.
 */
#include "ZYLNurbsSurface.h"

#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>
#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoOccBridge.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

struct ZYLNurbsSurface::Impl {
  Handle(Geom_BSplineSurface) surface;
};

namespace {
ZYLMathPoint NurbsSurfaceFromOcc(const gp_Pnt& p) { return ZYLMathPoint(p.X(), p.Y(), p.Z()); }
ZYLMathVector NurbsSurfaceFromOcc(const gp_Vec& v) { return ZYLMathVector(v.X(), v.Y(), v.Z()); }

size_t PoleCount(const ZYLKnotVector& u, const ZYLKnotVector& v) {
  // Widened before multiplying: 50000 by 50000 poles is 2.5 billion, past what a 32-bit int holds.
  return static_cast<size_t>(u.GetNumberOfControlPoints()) * static_cast<size_t>(v.GetNumberOfControlPoints());
}

Handle(Geom_BSplineSurface) MakeSurface(const ZYLKnotVector& ku, const ZYLKnotVector& kv,
                                        const std::vector<ZYLMathPoint>& poles, const std::vector<double>& weights) {
  try {
    const int nu = ku.GetNumberOfControlPoints(), nv = kv.GetNumberOfControlPoints();
    TColgp_Array2OfPnt p(1, nu, 1, nv);
    TColStd_Array2OfReal w(1, nu, 1, nv);
    for (int i = 1; i <= nu; ++i)
      for (int j = 1; j <= nv; ++j) {
        // V runs fastest: with nv = 4, pole (2, 3) is at 1 * 4 + 2 = 6. GetControlPoint and
        // GetWeight use the same formula, so a change here must be made there too.
        const size_t k = static_cast<size_t>(i - 1) * static_cast<size_t>(nv) + static_cast<size_t>(j - 1);
        p.SetValue(i, j, gp_Pnt(poles[k].GetX(), poles[k].GetY(), poles[k].GetZ()));
        w.SetValue(i, j, weights.empty() ? 1.0 : weights[k]);
      }
    // The four arrays refer to the knot vectors' own memory, which has to stay alive until the
    // surface has copied it.
    const TColStd_Array1OfReal uk(ku.GetKnots().front(), 1, ku.GetNumberOfKnots());
    const TColStd_Array1OfReal vk(kv.GetKnots().front(), 1, kv.GetNumberOfKnots());
    const TColStd_Array1OfInteger um(ku.GetMultiplicities().front(), 1, ku.GetNumberOfKnots());
    const TColStd_Array1OfInteger vm(kv.GetMultiplicities().front(), 1, kv.GetNumberOfKnots());
    const bool pu = ku.IsPeriodic() != 0, pv = kv.IsPeriodic() != 0;
    if (weights.empty()) return new Geom_BSplineSurface(p, uk, vk, um, vm, ku.GetDegree(), kv.GetDegree(), pu, pv);
    return new Geom_BSplineSurface(p, w, uk, vk, um, vm, ku.GetDegree(), kv.GetDegree(), pu, pv);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

bool IsShort(double low, double high) {
  // Scaled by the size of the parameters: [0, 1] has a threshold of 1e-8 and [1000, 1001] one of
  // about 2e-5. The negated test makes a NaN width count as short.
  return !(high - low > 1e-8 * std::max(1.0, std::fabs(low) + std::fabs(high)));
}

// The limits clipped to range; false when nothing is left.
bool Clip(const ZYLSurLimits& limits, const ZYLSurLimits& range, double& lu, double& hu, double& lv, double& hv) {
  if (limits.IsEmpty() || range.IsEmpty()) return false;
  double rlu, rhu, rlv, rhv;
  limits.GetExtremities(lu, hu, lv, hv);
  range.GetExtremities(rlu, rhu, rlv, rhv);
  // Limits of u [-1, 0.5] and v [0, 2] on the unit square become u [0, 0.5] and v [0, 1]. Both
  // directions must overlap, though either may shrink to a single value.
  lu = std::max(lu, rlu), hu = std::min(hu, rhu), lv = std::max(lv, rlv), hv = std::min(hv, rhv);
  return lu <= hu && lv <= hv;
}

// The piece of surface within the limits (the whole surface when a side is
// too short to cut); null when the limits leave nothing.
Handle(Geom_BSplineSurface) Piece(const Handle(Geom_BSplineSurface)& surface, const ZYLSurLimits& limits,
                                  const ZYLSurLimits& range) {
  double lu, hu, lv, hv;
  if (!Clip(limits, range, lu, hu, lv, hv)) return nullptr;
  try {
    Handle(Geom_BSplineSurface) piece = Handle(Geom_BSplineSurface)::DownCast(surface->Copy());
    // Segment changes its object, hence the copy. One short side leaves both directions uncut, so
    // a box made from the result still holds the wanted part but may be much larger.
    if (!IsShort(lu, hu) && !IsShort(lv, hv)) piece->Segment(lu, hu, lv, hv);
    return piece;
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsSurfacePiece");
  }
}
}  // namespace

ZYLNurbsSurface::ZYLNurbsSurface() = default;
ZYLNurbsSurface::~ZYLNurbsSurface() = default;

void ZYLNurbsSurface::Set(const ZYLKnotVector& knotsU, const ZYLKnotVector& knotsV,
                          const std::vector<ZYLMathPoint>& poles, const std::vector<double>& weights) {
  CheckModifiable("NurbsSurfaceSet");
  if (!knotsU.IsValid() || !knotsV.IsValid() || !ZYLArePolesValid(poles, weights, PoleCount(knotsU, knotsV)))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsSurfaceSet");
  auto impl = std::make_shared<Impl>();
  impl->surface = MakeSurface(knotsU, knotsV, poles, weights);
  if (impl->surface.IsNull()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsSurfaceSet");
  _knotsU = knotsU;
  _knotsV = knotsV;
  _poles = poles;
  _weights = weights;
  _impl = impl;
}

ZYLMathPoint ZYLNurbsSurface::GetControlPoint(int32_t i, int32_t j) const {
  const int32_t nu = GetNumberOfControlPointsU(), nv = GetNumberOfControlPointsV();
  // Both indices need their own test: with nv = 4, j = 5 would otherwise read the first pole of
  // the next row.
  if (i < 1 || i > nu || j < 1 || j > nv || _poles.empty()) return ZYLMathPoint();
  return _poles[static_cast<size_t>(i - 1) * static_cast<size_t>(nv) + static_cast<size_t>(j - 1)];
}

double ZYLNurbsSurface::GetWeight(int32_t i, int32_t j) const {
  const int32_t nu = GetNumberOfControlPointsU(), nv = GetNumberOfControlPointsV();
  if (i < 1 || i > nu || j < 1 || j > nv || _poles.empty()) return 0.0;
  return _weights.empty() ? 1.0 : _weights[static_cast<size_t>(i - 1) * static_cast<size_t>(nv) + static_cast<size_t>(j - 1)];
}

ZYLSurLimits ZYLNurbsSurface::GetParamRange() const {
  double lu, hu, lv, hv;
  _knotsU.GetParamRange(lu, hu);
  _knotsV.GetParamRange(lv, hv);
  // The constructor takes the low corner and then the high one, unlike GetExtremities, which gives
  // low and high for u and then for v.
  return ZYLSurLimits(lu, lv, hu, hv);
}

ZYLMathPoint ZYLNurbsSurface::EvalPointAt(double u, double v) const {
  if (!_impl || !std::isfinite(u) || !std::isfinite(v)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsSurfaceEval");
  gp_Pnt p;
  try {
    ZYLOccIntoPeriods(*_impl->surface, u, v);
    _impl->surface->D0(u, v, p);
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsSurfaceEval");
  }
  return NurbsSurfaceFromOcc(p);
}

void ZYLNurbsSurface::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  if (!_impl || !std::isfinite(u) || !std::isfinite(v)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsSurfaceEval");
  gp_Pnt p;
  gp_Vec du, dv, duu, dvv, duv, duuu, dvvv, duuv, duvv;
  try {
    const Geom_BSplineSurface& surface = *_impl->surface;
    ZYLOccIntoPeriods(surface, u, v);
    // The library returns the pure derivatives before the mixed ones, so the argument order
    // differs from the order of the copies below.
    if (iOrder <= ZYLEvalPointOnly) surface.D0(u, v, p);
    else if (iOrder == ZYLEvalFirstOrder) surface.D1(u, v, p, du, dv);
    else if (iOrder == ZYLEvalSecondOrder) surface.D2(u, v, p, du, dv, duu, dvv, duv);
    else surface.D3(u, v, p, du, dv, duu, dvv, duv, duuu, dvvv, duuv, duvv);
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "NurbsSurfaceEval");
  }
  d.P = NurbsSurfaceFromOcc(p);
  if (iOrder < ZYLEvalFirstOrder) return;
  d.Du = NurbsSurfaceFromOcc(du), d.Dv = NurbsSurfaceFromOcc(dv);
  if (iOrder < ZYLEvalSecondOrder) return;
  d.Duu = NurbsSurfaceFromOcc(duu), d.Duv = NurbsSurfaceFromOcc(duv), d.Dvv = NurbsSurfaceFromOcc(dvv);
  if (iOrder < ZYLEvalThirdOrder) return;
  d.Duuu = NurbsSurfaceFromOcc(duuu), d.Duuv = NurbsSurfaceFromOcc(duuv), d.Duvv = NurbsSurfaceFromOcc(duvv), d.Dvvv = NurbsSurfaceFromOcc(dvvv);
}

// Tells whether the part within the limits closes on itself, by comparing the poles of its first
// and last rows across the chosen direction. With 5 by 3 poles along U, Pole(1, k) is compared
// with Pole(5, k) for k from 1 to 3, and the first mismatch answers 0.
int ZYLNurbsSurface::IsClosedAlong(bool alongU) const {
  if (!_impl) return 0;
  Handle(Geom_BSplineSurface) piece = Piece(_impl->surface, GetLimits(), GetParamRange());
  if (piece.IsNull()) return 0;
  const int n = alongU ? piece->NbUPoles() : piece->NbVPoles();
  const int m = alongU ? piece->NbVPoles() : piece->NbUPoles();
  for (int k = 1; k <= m; ++k) {
    const int i0 = alongU ? 1 : k, j0 = alongU ? k : 1;
    const int i1 = alongU ? n : k, j1 = alongU ? k : n;
    if (piece->Pole(i0, j0).Distance(piece->Pole(i1, j1)) > ZYLGeoResolution) return 0;
    const double w0 = piece->Weight(i0, j0), w1 = piece->Weight(i1, j1);
    // Equal positions are not enough: different weights on the two edges could make them different
    // curves. The tolerance is relative to the larger weight.
    if (std::fabs(w0 - w1) > ZYLSqrtEpsg * std::max(w0, w1)) return 0;
  }
  return 1;
}

int ZYLNurbsSurface::IsClosedU() const { return IsClosedAlong(true); }
int ZYLNurbsSurface::IsClosedV() const { return IsClosedAlong(false); }

void ZYLNurbsSurface::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (!_impl) return;
  Handle(Geom_BSplineSurface) piece = Piece(_impl->surface, limits, GetParamRange());
  if (piece.IsNull()) return;
  // Positive weights keep the surface within the hull of its poles, so these suffice without
  // sampling.
  for (int i = 1; i <= piece->NbUPoles(); ++i)
    for (int j = 1; j <= piece->NbVPoles(); ++j) box.AddInside(NurbsSurfaceFromOcc(piece->Pole(i, j)));
}

void ZYLNurbsSurface::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  _knotsU.Stream(stream);
  _knotsV.Stream(stream);
  ZYLStreamPoles(stream, _poles, _weights);
  StreamLimits(stream);
}

void ZYLNurbsSurface::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  ZYLKnotVector ku, kv;
  std::vector<ZYLMathPoint> poles;
  std::vector<double> weights;
  // Both knot vectors are needed before the poles, as their sizes set the pole count.
  if (!ku.UnStream(stream) || !kv.UnStream(stream) || !ZYLUnStreamPoles(stream, poles, weights, PoleCount(ku, kv)))
    return;
  UnStreamLimits(stream);
  auto impl = std::make_shared<Impl>();
  impl->surface = MakeSurface(ku, kv, poles, weights);
  if (impl->surface.IsNull()) return stream.SetCorrupted();
  _knotsU = ku, _knotsV = kv, _poles = poles, _weights = weights, _impl = impl;
}

ZYLKRNObject* ZYLNurbsSurface::Clone(ZYLCloneManager& manager) const {
  std::vector<ZYLMathPoint> poles;
  poles.reserve(_poles.size());
  for (const ZYLMathPoint& p : _poles) poles.push_back(manager.Apply(p));
  ZYLNurbsSurface* copy =
      manager.GetTargetFactory()->CreateNurbsSurface(_knotsU, _knotsV, poles, _weights, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

// Shares the library surface instead of copying it, so a caller that wants to cut or change it
// needs its own copy, as Piece makes; null when not set.
Handle(Geom_BSplineSurface) ZYLGeoOccAccess::Surface(const ZYLNurbsSurface& surface) {
  return surface._impl ? surface._impl->surface : nullptr;
}
