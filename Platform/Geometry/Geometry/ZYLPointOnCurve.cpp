/*
 * Keeps a point as a curve plus a parameter and computes its position on demand, so nothing is
 * cached. Set and UnStream both submit the curve to the virtual AcceptsCurve, which lets a derived
 * kind narrow what it takes without rewriting either.
 */
#include "ZYLPointOnCurve.h"

#include "ZYLCloneManager.h"
#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

ZYLMathPoint ZYLPointOnCurve::GetMathPoint() const {
  if (!_curve) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PointOnCurveGetPoint");
  return _curve->Eval(_param);
}

void ZYLPointOnCurve::Set(ZYLCurve* curve, const ZYLCrvParam& param) {
  CheckModifiable("PointOnCurveSet");
  // Checked before the reference is replaced, so a refused curve leaves the former curve and
  // parameter in place.
  if (!AcceptsCurve(curve)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PointOnCurveSet");
  ZYLReplaceReference(this, _curve, curve);
  _param = param;
}

void ZYLPointOnCurve::SetParam(const ZYLCrvParam& param) {
  CheckModifiable("PointOnCurveSetParam");
  _param = param;
}

void ZYLPointOnCurve::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_curve));
  stream.WriteDouble(_param.GetParam());
}

void ZYLPointOnCurve::UnStream(ZYLKRNStream& stream) {
  ZYLCurve* curve = dynamic_cast<ZYLCurve*>(ZYLReadFirstLinkedObject(stream));
  double t = 0;
  // A linked object of another class becomes null in the cast and is refused here, before the
  // parameter is read.
  if (!AcceptsCurve(curve) || stream.ReadDouble(t) != S_OK) return stream.SetCorrupted();
  Set(curve, ZYLCrvParam(t));
}

ZYLKRNObject* ZYLPointOnCurve::Clone(ZYLCloneManager& manager) const {
  ZYLPointOnCurve* copy =
      manager.GetTargetFactory()->CreatePointOnCurve(manager.ReadImageAs(_curve), manager.MapParam(_curve, _param));
  manager.CopyStates(*this, *copy);
  return copy;
}
