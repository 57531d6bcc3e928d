#include "ZYLPointOnEdgeCurve.h"

#include "ZYLCloneManager.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

int ZYLPointOnEdgeCurve::GetParamOnCurve(const ZYLCurve* curve, ZYLCrvParam& param) const {
  return _curve ? _curve->GetParamOnCurve(_param, curve, param) : 0;
}

ZYLMathPoint ZYLPointOnEdgeCurve::GetMathPoint() const {
  if (!_curve) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PointOnEdgeCurveGetPoint");
  return _curve->Eval(_param);
}

void ZYLPointOnEdgeCurve::Set(ZYLEdgeCurve* curve, const ZYLCrvParam& param) {
  CheckModifiable("PointOnEdgeCurveSet");
  if (!curve) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PointOnEdgeCurveSet");
  if (curve != _curve) {
    curve->AddReference(this);
    ZYLEdgeCurve* former = _curve;
    _curve = curve;
    if (former) former->RemoveReference(this);
  }
  _param = param;
}

void ZYLPointOnEdgeCurve::SetParam(const ZYLCrvParam& param) {
  CheckModifiable("PointOnEdgeCurveSetParam");
  _param = param;
}

void ZYLPointOnEdgeCurve::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_curve));
  stream.WriteDouble(_param.GetParam());
}

void ZYLPointOnEdgeCurve::UnStream(ZYLKRNStream& stream) {
  uint32_t count = 0;
  ZYLKRNObject* object = nullptr;
  double t = 0;
  if (stream.ReadLinkedObjectsCount(count) != S_OK || count < 1 || stream.ReadObject(object) != S_OK ||
      stream.SkipRemainingLinkedObjectsToRead() != S_OK || stream.ReadDouble(t) != S_OK) {
    stream.SetCorrupted();
    return;
  }
  ZYLEdgeCurve* curve = dynamic_cast<ZYLEdgeCurve*>(object);
  if (!curve || curve->IsDeleted()) {
    stream.SetCorrupted();
    return;
  }
  Set(curve, ZYLCrvParam(t));
}

ZYLKRNObject* ZYLPointOnEdgeCurve::Clone(ZYLCloneManager& manager) const {
  ZYLPointOnEdgeCurve* copy =
      manager.GetTargetFactory()->CreatePointOnEdgeCurve(manager.ReadImageAs(_curve), _param);
  manager.CopyStates(*this, *copy);
  return copy;
}
