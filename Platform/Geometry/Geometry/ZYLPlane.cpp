/*
 * Evaluates, inverts, boxes, stores and clones a surface that is linear in its two parameters.
 * Projection divides by a determinant that vanishes when the directions are parallel, so both ways
 * of writing the directions here, Set and UnStream, test their independence.
 */
#include "ZYLPlane.h"

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

namespace {
// Since |u ^ v|^2 = |u|^2 |v|^2 sin^2, the first test bounds the angle whatever the lengths, and
// the other two refuse directions that are too short. A NaN fails the comparisons and is refused
// too.
bool Independent(const ZYLMathVector& u, const ZYLMathVector& v) {
  return (u ^ v).SquareNorm() > ZYLEpsg * u.SquareNorm() * v.SquareNorm() && u.SquareNorm() > ZYLEpsg &&
         v.SquareNorm() > ZYLEpsg;
}
}  // namespace

void ZYLPlane::Set(const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v) {
  CheckModifiable("PlaneSet");
  // Tested before any assignment, so a refused call leaves the plane as it was.
  if (!Independent(u, v)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PlaneSet");
  _origin = origin;
  _u = u;
  _v = v;
}

ZYLSurParam ZYLPlane::Project(const ZYLMathPoint& point) const { return ProjectDirection(point - _origin); }

ZYLSurParam ZYLPlane::ProjectDirection(const ZYLMathVector& w) const {
  // Solve [uu uv; uv vv] (a, b) = (w.u, w.v).
  const double uu = _u * _u, uv = _u * _v, vv = _v * _v;
  // The determinant equals |U ^ V|^2, nonzero for independent directions. With U = (2, 0, 0), V =
  // (0, 1, 0) and w = (4, 3, 0): uu = 4, vv = 1, uv = 0, wu = 8, wv = 3, det = 4, which gives (2,
  // 3).
  const double det = uu * vv - uv * uv;
  const double wu = w * _u, wv = w * _v;
  return ZYLSurParam((wu * vv - wv * uv) / det, (wv * uu - wu * uv) / det);
}

ZYLMathPoint ZYLPlane::EvalPointAt(double u, double v) const { return _origin + _u * u + _v * v; }

void ZYLPlane::EvalFirstDerivAt(double, double, ZYLMathVector& du, ZYLMathVector& dv) const {
  du = _u;
  dv = _v;
}

void ZYLPlane::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  d.P = _origin + _u * u + _v * v;
  // Each early return leaves the higher derivatives in d untouched, so a caller must read only up
  // to the order it asked for.
  if (iOrder < ZYLEvalFirstOrder) return;
  d.Du = _u;
  d.Dv = _v;
  if (iOrder < ZYLEvalSecondOrder) return;
  d.Duu = d.Duv = d.Dvv = ZYLMathVector();
  if (iOrder < ZYLEvalThirdOrder) return;
  d.Duuu = d.Duuv = d.Duvv = d.Dvvv = ZYLMathVector();
}

void ZYLPlane::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  // The map is linear, so its extremes over a rectangle of parameters lie at the four corners.
  // Empty limits leave the box empty.
  for (double u : {lu, hu})
    for (double v : {lv, hv}) box.AddInside(_origin + _u * u + _v * v);
}

void ZYLPlane::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WritePoint(_origin);
  stream.WriteVector(_u);
  stream.WriteVector(_v);
  StreamLimits(stream);
}

void ZYLPlane::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  stream.ReadPoint(_origin);
  stream.ReadVector(_u);
  stream.ReadVector(_v);
  UnStreamLimits(stream);
  // The fields were read directly, without going through Set, so its independence test is repeated
  // here on the stored directions.
  if (!Independent(_u, _v)) stream.SetCorrupted();
}

ZYLKRNObject* ZYLPlane::Clone(ZYLCloneManager& manager) const {
  ZYLPlane* copy = manager.GetTargetFactory()->CreatePlane(manager.Apply(_origin), manager.Apply(_u),
                                                           manager.Apply(_v), GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}
