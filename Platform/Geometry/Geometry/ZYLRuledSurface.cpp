/*
 * Blends two curves into a surface that is linear in v, and boxes, records and copies it. The
 * spans _a1.._b2 are values taken when Set or UnStream runs, so a later change to a curve's limits
 * does not move the mapping between the curves. Both entry points test the spans with IsSpan,
 * which keeps _b1 - _a1 a usable divisor in SecondParam and EvalUpTo.
 */
#include "ZYLRuledSurface.h"

#include <algorithm>
#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoEvalGuard.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

namespace {
// The least length grows with the size of a: at a = 1000 the span must exceed 1000 * ZYLEpsg. A
// reversed span gives a negative length and fails too.
bool IsSpan(double a, double b) { return std::isfinite(a) && std::isfinite(b) && b - a > ZYLEpsg * std::max(1.0, std::fabs(a)); }
}  // namespace

ZYLRuledSurface::~ZYLRuledSurface() = default;

void ZYLRuledSurface::Set(ZYLCurve* first, ZYLCurve* second) {
  CheckModifiable("RuledSurfaceSet");
  if (!first || !second || first == second) ZYLKRNThrow(ZYLKRNError::InvalidInput, "RuledSurfaceSet");
  const ZYLCrvLimits l1 = first->GetLimits(), l2 = second->GetLimits();
  // Both spans are tested before either reference is replaced, so a refused call leaves the old
  // curves and spans together.
  if (!IsSpan(l1.GetLow(), l1.GetHigh()) || !IsSpan(l2.GetLow(), l2.GetHigh()))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "RuledSurfaceSet");
  ZYLReplaceReference(this, _first, first);
  ZYLReplaceReference(this, _second, second);
  _a1 = l1.GetLow(), _b1 = l1.GetHigh(), _a2 = l2.GetLow(), _b2 = l2.GetHigh();
}

void ZYLRuledSurface::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  const ZYLGeoEvalGuard guard("RuledSurfaceEval");
  if (!_first || !_second || !std::isfinite(u) || !std::isfinite(v))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "RuledSurfaceEval");
  ZYLCrvDerivs c1, c2;
  _first->EvalUpTo(u, iOrder, c1);
  // With spans [0, 2] and [10, 16], u = 1 reads the second curve at 10 + 1 * 6 / 2 = 13.
  _second->EvalUpTo(SecondParam(u), iOrder, c2);
  // k is the derivative of SecondParam, 6 / 2 = 3 for those spans. By the chain rule each further
  // u derivative of the second curve takes another factor k: 3, then 9, then 27.
  const double k = (_b2 - _a2) / (_b1 - _a1), w = 1.0 - v;
  d.P = ZYLMathPoint((c1.P - ZYLMathPoint()) * w + (c2.P - ZYLMathPoint()) * v);
  if (iOrder < ZYLEvalFirstOrder) return;
  d.Du = c1.D1 * w + c2.D1 * (k * v);
  d.Dv = c2.P - c1.P;
  if (iOrder < ZYLEvalSecondOrder) return;
  d.Duu = c1.D2 * w + c2.D2 * (k * k * v);
  d.Duv = c2.D1 * k - c1.D1;
  // Nothing is left after two derivatives in v, but the zeros are written out because d may still
  // hold values from an earlier call.
  d.Dvv = ZYLMathVector();
  if (iOrder < ZYLEvalThirdOrder) return;
  d.Duuu = c1.D3 * w + c2.D3 * (k * k * k * v);
  d.Duuv = c2.D2 * (k * k) - c1.D2;
  d.Duvv = ZYLMathVector();
  d.Dvvv = ZYLMathVector();
}

void ZYLRuledSurface::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  const ZYLGeoEvalGuard guard("RuledSurfaceBox");
  box.SetToEmpty();
  if (!_first || !_second || limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  // A point of a ruling is an affine mix (1 - v) p1 + v p2 of its ends,
  // p1 in the first curve's box and p2 in the second's.
  ZYLMathBox b1, b2;
  _first->GetBoxOnLimits(ZYLCrvLimits(lu, hu), b1);
  const double s0 = SecondParam(lu), s1 = SecondParam(hu);
  _second->GetBoxOnLimits(ZYLCrvLimits(std::min(s0, s1), std::max(s0, s1)), b2);
  if (b1.IsEmpty() || b2.IsEmpty()) return;
  // The corners mixed at both ends of the v range: per axis, the extreme
  // of (1 - v) x1 + v x2 lies at an extreme of x1, of x2 and of v.
  for (const double v : {lv, hv})
    for (int corner = 0; corner < 64; ++corner) {
      // Bits 0 to 2 of corner pick low or high of b1 on x, y, z, and bits 3 to 5 do so for b2.
      // Corner 10 (bits 1 and 3) takes b1 high on y, b2 high on x and low elsewhere. Mixed picks
      // matter once v leaves 0..1: at v = 2 the largest value is 2 * high2 - low1.
      auto pick = [](const ZYLMathBox& b, bool high, int axis) { return high ? b.GetHigh()[axis] : b.GetLow()[axis]; };
      double c[3];
      for (int axis = 0; axis < 3; ++axis)
        c[axis] = (1 - v) * pick(b1, (corner >> axis) & 1, axis) + v * pick(b2, (corner >> (axis + 3)) & 1, axis);
      box.AddInside(ZYLMathPoint(c));
    }
}

void ZYLRuledSurface::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(2);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_first));
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_second));
  // The spans go into the record because the curves' own limits may have changed since Set.
  const double spans[4] = {_a1, _b1, _a2, _b2};
  stream.WriteDouble(spans, 4);
  StreamLimits(stream);
}

void ZYLRuledSurface::UnStream(ZYLKRNStream& stream) {
  uint32_t count = 0;
  ZYLKRNObject *first = nullptr, *second = nullptr;
  if (stream.ReadLinkedObjectsCount(count) != S_OK || count != 2 || stream.ReadObject(first) != S_OK ||
      stream.ReadObject(second) != S_OK)
    return stream.SetCorrupted();
  auto* c1 = dynamic_cast<ZYLCurve*>(first);
  auto* c2 = dynamic_cast<ZYLCurve*>(second);
  double spans[4] = {0, 0, 0, 0};
  // A null or wrongly typed object has already become null in the casts, so this test covers both.
  // The members stay untouched until it passes.
  if (!c1 || !c2 || c1 == c2 || c1->IsDeleted() || c2->IsDeleted() || stream.ReadDouble(spans, 4) != S_OK ||
      !IsSpan(spans[0], spans[1]) || !IsSpan(spans[2], spans[3]))
    return stream.SetCorrupted();
  UnStreamLimits(stream);
  ZYLReplaceReference(this, _first, c1);
  ZYLReplaceReference(this, _second, c2);
  _a1 = spans[0], _b1 = spans[1], _a2 = spans[2], _b2 = spans[3];
}

ZYLKRNObject* ZYLRuledSurface::Clone(ZYLCloneManager& manager) const {
  ZYLRuledSurface* copy =
      manager.GetTargetFactory()->CreateRuledSurface(manager.ReadImageAs(_first), manager.ReadImageAs(_second));
  // Overwrites the spans left by the creation, so the copy pairs the parameters of its curves just
  // as the source does.
  copy->_a1 = _a1, copy->_b1 = _b1, copy->_a2 = _a2, copy->_b2 = _b2;
  copy->SetLimits(GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}
