/*
 * Implements a surface made by extruding a directrix curve along a unit direction, with evaluation
 * left to an Open CASCADE extrusion evaluator. Set and UnStream both store the directrix and
 * direction first and then call Build, which makes the evaluator from them. Evaluation needs that
 * evaluator, while limits, closure and boxes are worked out from the directrix and the direction
 * alone.
 */
#include "ZYLTabulatedCylinder.h"

#include <GeomEvaluator_SurfaceOfExtrusion.hxx>
#include <Standard_Failure.hxx>

#include <cmath>

#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoEvalGuard.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOccBridge.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

struct ZYLTabulatedCylinder::Impl {
  Handle(GeomEvaluator_SurfaceOfExtrusion) evaluator;
};

ZYLTabulatedCylinder::ZYLTabulatedCylinder() = default;
ZYLTabulatedCylinder::~ZYLTabulatedCylinder() = default;

// Reads _directrix and _direction, so call it after both are stored, and again whenever either is
// replaced. The new evaluator is put in place only once it has been constructed.
void ZYLTabulatedCylinder::Build() {
  auto impl = std::make_shared<Impl>();
  try {
    impl->evaluator = new GeomEvaluator_SurfaceOfExtrusion(new ZYLOccCurveAdaptor(_directrix), gp_Dir(ZYLToOcc(_direction)));
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "TabulatedCylinderSet");
  }
  _impl = impl;
}

void ZYLTabulatedCylinder::Set(ZYLCurve* directrix, const ZYLMathVector& direction) {
  CheckModifiable("TabulatedCylinderSet");
  const double norm = direction.Norm();
  // Written as !(norm > x) so that a NaN norm is refused too; the isfinite test then catches an
  // infinite one.
  if (!directrix || !(norm > ZYLSqrtEpsg) || !std::isfinite(norm))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "TabulatedCylinderSet");
  ZYLReplaceReference(this, _directrix, directrix);
  // Dividing by the norm makes v a true length: (1, 0, 1) is stored as about (0.707, 0, 0.707).
  _direction = direction / norm;
  Build();
}

// The callers in the header test for empty limits first and return 0 then.
double ZYLTabulatedCylinder::LimitV(bool high) const {
  double lu, hu, lv, hv;
  GetLimits().GetExtremities(lu, hu, lv, hv);
  return high ? hv : lv;
}

void ZYLTabulatedCylinder::GetMaxLimits(ZYLSurLimits& limits) const {
  const ZYLCrvLimits u = _directrix ? _directrix->GetLimits() : ZYLCrvLimits();
  limits = ZYLSurLimits(u.GetLow(), -ZYLGeoInfinite, u.GetHigh(), ZYLGeoInfinite);
}

int ZYLTabulatedCylinder::IsClosedU() const {
  const ZYLSurLimits& l = GetLimits();
  if (l.IsEmpty() || !_directrix) return 0;
  const int kind = _directrix->GetType();
  // Other curve kinds report open even if their ends meet.
  if (kind != ZYLGeoTypeCircle && kind != ZYLGeoTypeEllipse) return 0;
  double lu, hu, lv, hv;
  l.GetExtremities(lu, hu, lv, hv);
  return ZYLSpansOneTurn(lu, hu);
}

void ZYLTabulatedCylinder::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  const ZYLGeoEvalGuard guard("TabulatedCylinderEval");
  if (!_impl) ZYLKRNThrow(ZYLKRNError::InvalidInput, "TabulatedCylinderEval");
  ZYLOccEvalSurface(*_impl->evaluator, u, v, false, iOrder, d);
}

void ZYLTabulatedCylinder::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  const ZYLGeoEvalGuard guard("TabulatedCylinderBox");
  box.SetToEmpty();
  if (!_directrix || limits.IsEmpty()) return;
  double lu, hu, lv, hv;
  limits.GetExtremities(lu, hu, lv, hv);
  ZYLMathBox directrix;
  _directrix->GetBoxOnLimits(ZYLCrvLimits(lu, hu), directrix);
  if (directrix.IsEmpty()) return;
  // Moving the directrix box to both v ends is enough, as positions in between lie between those
  // two boxes. With direction z, a directrix box from z 0 to 1 and v from -1 to 2, the result
  // spans z -1 to 3.
  for (const double v : {lv, hv}) {
    box.AddInside(directrix.GetLow() + _direction * v);
    box.AddInside(directrix.GetHigh() + _direction * v);
  }
}

void ZYLTabulatedCylinder::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_directrix));
  double values[3];
  _direction.GetCoord(values);
  stream.WriteDouble(values, 3);
  StreamLimits(stream);
}

void ZYLTabulatedCylinder::UnStream(ZYLKRNStream& stream) {
  auto* directrix = dynamic_cast<ZYLCurve*>(ZYLReadFirstLinkedObject(stream));
  double values[3] = {0, 0, 0};
  if (!directrix || stream.ReadDouble(values, 3) != S_OK) return stream.SetCorrupted();
  UnStreamLimits(stream);
  const ZYLMathVector direction(values);
  // The direction is checked and not normalized again, since another division could change its
  // last bits and a later save would then differ from the file. A NaN norm fails this test as
  // well.
  if (!(std::fabs(direction.Norm() - 1.0) < ZYLSqrtEpsg)) return stream.SetCorrupted();
  ZYLReplaceReference(this, _directrix, directrix);
  _direction = direction;
  Build();
}

ZYLKRNObject* ZYLTabulatedCylinder::Clone(ZYLCloneManager& manager) const {
  const ZYLMathVector direction = manager.Apply(_direction);
  // v is a length, so the mapped direction must still be unit: a uniform scaling by 2 gives norm 2
  // and is refused.
  if (!(std::fabs(direction.Norm() - 1.0) < ZYLSqrtEpsg)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "TabulatedCylinderClone");
  double lu, hu, lv, hv;
  GetLimits().GetExtremities(lu, hu, lv, hv);
  ZYLTabulatedCylinder* copy =
      manager.GetTargetFactory()->CreateTabulatedCylinder(manager.ReadImageAs(_directrix), direction, lv, hv);
  // Creation was given only the v range; this also carries over the u range.
  copy->SetLimits(GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}
