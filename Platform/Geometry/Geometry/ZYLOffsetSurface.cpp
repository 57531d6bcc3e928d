/*
 * Evaluates a surface displaced along the unit normal of a basis surface, by differentiating the
 * normalized cross product of the basis's partial derivatives. Limits, closure and boxes are asked
 * of the basis, so its parameters serve here unchanged. The basis and the signed distance are the
 * state these methods share, written by Set and UnStream. Without a basis, evaluation raises an
 * error, while the closure methods answer 0 and the box stays empty.
 */
#include "ZYLOffsetSurface.h"

#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoEvalGuard.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

ZYLOffsetSurface::~ZYLOffsetSurface() = default;

void ZYLOffsetSurface::Set(ZYLSurface* basis, double distance) {
  CheckModifiable("OffsetSurfaceSet");
  // The distance may be negative or zero; infinities and NaN are refused before the reference or
  // the distance changes.
  if (!basis || basis == this || !std::isfinite(distance)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "OffsetSurfaceSet");
  ZYLReplaceReference(this, _basis, basis);
  _distance = distance;
}

void ZYLOffsetSurface::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  const ZYLGeoEvalGuard guard("OffsetSurfaceEval");
  if (!_basis) ZYLKRNThrow(ZYLKRNError::InvalidInput, "OffsetSurfaceEval");
  ZYLSurDerivs s;
  // One order more than asked, since the normal is itself built from first derivatives: the point
  // needs the basis's first, the second derivatives need its third.
  _basis->EvalUpTo(u, v, std::min(iOrder + 1, static_cast<int>(ZYLEvalThirdOrder)), s);
  // n = Su ^ Sv and its derivatives; N = n / L with L = |n|.
  const ZYLMathVector n = s.Du ^ s.Dv;
  const double L = n.Norm();
  // The negated comparison refuses a NaN length along with a tiny one, before the division by L.
  if (!(L > ZYLEpsg)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "OffsetSurfaceEval: no normal");
  const ZYLMathVector N = n / L;
  d.P = s.P + N * _distance;
  if (iOrder < ZYLEvalFirstOrder) return;
  const ZYLMathVector nu = (s.Duu ^ s.Dv) + (s.Du ^ s.Duv), nv = (s.Duv ^ s.Dv) + (s.Du ^ s.Dvv);
  // From L * L = n . n, the derivative of the length is N . n_a; the quotient rule on n / L then
  // gives Nu and Nv.
  const double Lu = N * nu, Lv = N * nv;
  const ZYLMathVector Nu = (nu - N * Lu) / L, Nv = (nv - N * Lv) / L;
  d.Du = s.Du + Nu * _distance;
  d.Dv = s.Dv + Nv * _distance;
  if (iOrder < ZYLEvalSecondOrder) return;
  const ZYLMathVector nuu = (s.Duuu ^ s.Dv) + (s.Duu ^ s.Duv) * 2.0 + (s.Du ^ s.Duuv);
  const ZYLMathVector nuv = (s.Duuv ^ s.Dv) + (s.Duu ^ s.Dvv) + (s.Du ^ s.Duvv);
  const ZYLMathVector nvv = (s.Duvv ^ s.Dv) + (s.Duv ^ s.Dvv) * 2.0 + (s.Du ^ s.Dvvv);
  // N_ab = (n_ab - N_b L_a - N_a L_b - N L_ab) / L, with L_ab = N_b . n_a + N . n_ab.
  auto second = [&](const ZYLMathVector& nab, const ZYLMathVector& na, const ZYLMathVector& Na, double La,
                    const ZYLMathVector& Nb, double Lb) {
    const double Lab = Nb * na + N * nab;
    return (nab - Nb * La - Na * Lb - N * Lab) / L;
  };
  d.Duu = s.Duu + second(nuu, nu, Nu, Lu, Nu, Lu) * _distance;
  d.Duv = s.Duv + second(nuv, nu, Nu, Lu, Nv, Lv) * _distance;
  d.Dvv = s.Dvv + second(nvv, nv, Nv, Lv, Nv, Lv) * _distance;
  if (iOrder < ZYLEvalThirdOrder) return;
  d.Duuu = s.Duuu, d.Duuv = s.Duuv, d.Duvv = s.Duvv, d.Dvvv = s.Dvvv;
}

void ZYLOffsetSurface::GetMaxLimits(ZYLSurLimits& limits) const {
  const ZYLGeoEvalGuard guard("OffsetSurfaceLimits");
  if (_basis) _basis->GetMaxLimits(limits);
  else ZYLSurface::GetMaxLimits(limits);
}

int ZYLOffsetSurface::IsClosedU() const {
  const ZYLGeoEvalGuard guard("OffsetSurfaceClosure");
  return _basis ? _basis->IsClosedU() : 0;
}

int ZYLOffsetSurface::IsClosedV() const {
  const ZYLGeoEvalGuard guard("OffsetSurfaceClosure");
  return _basis ? _basis->IsClosedV() : 0;
}

void ZYLOffsetSurface::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  const ZYLGeoEvalGuard guard("OffsetSurfaceBox");
  box.SetToEmpty();
  if (!_basis) return;
  _basis->GetBoxOnLimits(limits, box);
  if (box.IsEmpty()) return;
  // A unit normal moves a coordinate by at most |distance| either way, so the box grows on both
  // sides whatever the sign: x from 0 to 1 at distance -2 becomes -2 to 3.
  const double reach = std::fabs(_distance);
  const ZYLMathVector grow(reach, reach, reach);
  box.AddInside(box.GetLow() - grow);
  box.AddInside(box.GetHigh() + grow);
}

void ZYLOffsetSurface::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_basis));
  stream.WriteDouble(_distance);
  StreamLimits(stream);
}

void ZYLOffsetSurface::UnStream(ZYLKRNStream& stream) {
  auto* basis = dynamic_cast<ZYLSurface*>(ZYLReadFirstLinkedObject(stream));
  double distance = 0;
  // The values read so far sit in locals, so a stream rejected here leaves the basis and the
  // distance as they were.
  if (!basis || basis == this || stream.ReadDouble(distance) != S_OK || !std::isfinite(distance))
    return stream.SetCorrupted();
  UnStreamLimits(stream);
  ZYLReplaceReference(this, _basis, basis);
  _distance = distance;
}

ZYLKRNObject* ZYLOffsetSurface::Clone(ZYLCloneManager& manager) const {
  // The image of the basis's normal is the image's normal up to the
  // orientation change, which the distance's sign takes over.
  const ZYLMathVector ex = manager.Apply(ZYLMathVector(1, 0, 0)), ey = manager.Apply(ZYLMathVector(0, 1, 0)),
                      ez = manager.Apply(ZYLMathVector(0, 0, 1));
  // Determinant of the images of the axes: the mirror z -> -z gives -1, so a distance of 2 becomes
  // -2 in the copy; a rotation gives 1 and keeps it.
  const double det = (ex ^ ey) * ez;
  if (!(std::fabs(std::fabs(det) - 1.0) < ZYLSqrtEpsg) || !(std::fabs(ex.Norm() - 1.0) < ZYLSqrtEpsg) ||
      !(std::fabs(ey.Norm() - 1.0) < ZYLSqrtEpsg))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "OffsetSurfaceClone");
  ZYLOffsetSurface* copy =
      manager.GetTargetFactory()->CreateOffsetSurface(_distance * (det < 0 ? -1.0 : 1.0), manager.ReadImageAs(_basis));
  copy->SetLimits(GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}
