/*
 * Evaluates, bounds, streams and clones a straight line kept as an origin and a direction. The
 * direction's length scales the parameter, so Set and UnStream both turn away one too short to
 * use. UnStream reads back what Stream writes, in the same order.
 */
#include "ZYLLine.h"

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

void ZYLLine::Set(const ZYLMathPoint& origin, const ZYLMathVector& direction) {
  CheckModifiable("LineSet");
  // The limit applies to the squared length.
  if (direction.SquareNorm() <= ZYLEpsg) ZYLKRNThrow(ZYLKRNError::InvalidInput, "LineSet");
  _origin = origin;
  _direction = direction;
}

void ZYLLine::EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const {
  d.P = _origin + _direction * t;
  if (iOrder < ZYLEvalFirstOrder) return;
  d.D1 = _direction;
  if (iOrder < ZYLEvalSecondOrder) return;
  d.D2 = ZYLMathVector();
  if (iOrder < ZYLEvalThirdOrder) return;
  d.D3 = ZYLMathVector();
}

void ZYLLine::GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  // The line is linear in t, so its two end points bound the piece between them.
  box.AddInside(_origin + _direction * limits.GetLow());
  box.AddInside(_origin + _direction * limits.GetHigh());
}

void ZYLLine::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WritePoint(_origin);
  stream.WriteVector(_direction);
  StreamLimits(stream);
}

void ZYLLine::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  stream.ReadPoint(_origin);
  stream.ReadVector(_direction);
  UnStreamLimits(stream);
  // Written as a negated test so that a NaN length is marked corrupted too.
  if (!(_direction.SquareNorm() > ZYLEpsg)) stream.SetCorrupted();
}

ZYLKRNObject* ZYLLine::Clone(ZYLCloneManager& manager) const {
  ZYLLine* copy = manager.GetTargetFactory()->CreateLine(manager.Apply(_origin), manager.Apply(_direction), GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}
