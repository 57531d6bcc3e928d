/*
 * Evaluates lines and circles drawn in a surface's parameter plane and carries them into space.
 * The base class asks the derived class for (u, v) and its derivatives at t, asks the surface for
 * its partial derivatives there, and joins the two by the chain rule; boxes likewise go from a (u,
 * v) box to the surface's box over it. Streams hold the surface first, then the numbers of the
 * curve, then the limits, and reading must follow that order. Cloning moves the (u, v) data by the
 * surface's parameter map, if the clone manager has one.
 */
#include "ZYLPCurve.h"

#include <cmath>

#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLPCurveImage.h"
#include "ZYLSurface.h"

// ---------------------------------------------------------------- ZYLPCurve

void ZYLPCurve::SetSurface(ZYLSurface* surface) {
  CheckModifiable("PCurveSetSurface");
  if (!surface) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PCurveSetSurface");
  ZYLReplaceReference(this, _surface, surface);
}

void ZYLPCurve::EvalParam(const ZYLCrvParam& param, ZYLSurParam& surParam) const {
  ZYLPCrvDerivs d;
  EvalParamAt(param.GetParam(), d);
  surParam.SetParams(d.u, d.v);
}

void ZYLPCurve::EvalFirstDerivParam(const ZYLCrvParam& param, double& du, double& dv) const {
  ZYLPCrvDerivs d;
  EvalParamAt(param.GetParam(), d);
  du = d.du, dv = d.dv;
}

void ZYLPCurve::EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const {
  if (!_surface) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PCurveEval");
  ZYLPCrvDerivs p;
  EvalParamAt(t, p);
  ZYLSurDerivs s;
  _surface->EvalUpTo(p.u, p.v, iOrder, s);
  const double a = p.du, b = p.dv;
  d.P = s.P;
  if (iOrder < ZYLEvalFirstOrder) return;
  d.D1 = s.Du * a + s.Dv * b;
  if (iOrder < ZYLEvalSecondOrder) return;
  // The last two terms carry the bending of the p-curve itself. For a p-line with du = 1 and dv =
  // 2 they vanish, and D2 = Duu + 4 Duv + 4 Dvv.
  d.D2 = s.Duu * (a * a) + s.Duv * (2 * a * b) + s.Dvv * (b * b) + s.Du * p.d2u + s.Dv * p.d2v;
  if (iOrder < ZYLEvalThirdOrder) return;
  // For the same p-line this is Duuu + 6 Duuv + 12 Duvv + 8 Dvvv.
  d.D3 = s.Duuu * (a * a * a) + s.Duuv * (3 * a * a * b) + s.Duvv * (3 * a * b * b) + s.Dvvv * (b * b * b) +
         s.Duu * (3 * a * p.d2u) + s.Duv * (3 * (a * p.d2v + p.d2u * b)) + s.Dvv * (3 * b * p.d2v) + s.Du * p.d3u +
         s.Dv * p.d3v;
}

// The surface is boxed over the whole (u, v) rectangle, so the result can be much larger than the
// curve: a diagonal p-line from (0, 0) to (1, 1) gets the box of the full unit square.
void ZYLPCurve::GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (!_surface || limits.IsEmpty()) return;
  ZYLMathBox2D uv;
  GetParamBoxOnLimits(limits, uv);
  const ZYLMathPoint2D low = uv.GetLow(), high = uv.GetHigh();
  _surface->GetBoxOnLimits(ZYLSurLimits(low.GetX(), low.GetY(), high.GetX(), high.GetY()), box);
}

void ZYLPCurve::StreamSurface(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_surface));
}

// Goes through SetSurface, so the check that the object may be modified applies here too. A linked
// object that is not a surface leaves the reference as it was.
void ZYLPCurve::UnStreamSurface(ZYLKRNStream& stream) {
  ZYLSurface* surface = dynamic_cast<ZYLSurface*>(ZYLReadFirstLinkedObject(stream));
  if (!surface) return stream.SetCorrupted();
  SetSurface(surface);
}

// ----------------------------------------------------------------- ZYLPLine

void ZYLPLine::Set(double u0, double v0, double du, double dv) {
  CheckModifiable("PLineSet");
  // The squared length is compared, and a NaN component fails the test as well.
  if (!(du * du + dv * dv > ZYLEpsg)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PLineSet");
  _u0 = u0, _v0 = v0, _du = du, _dv = dv;
}

void ZYLPLine::EvalParamAt(double t, ZYLPCrvDerivs& d) const {
  // The reset zeroes the second and third derivatives, which EvalUpTo reads and the lines below do
  // not set.
  d = ZYLPCrvDerivs();
  d.u = _u0 + t * _du;
  d.v = _v0 + t * _dv;
  d.du = _du;
  d.dv = _dv;
}

void ZYLPLine::GetParamBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox2D& box) const {
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  // u and v are linear in t, so the two ends bound them. From (0, 5) along (1, -2) with t from 0
  // to 2, the ends (0, 5) and (2, 1) give u from 0 to 2 and v from 1 to 5.
  for (double t : {limits.GetLow(), limits.GetHigh()}) box.AddInside(ZYLMathPoint2D(_u0 + t * _du, _v0 + t * _dv));
}

void ZYLPLine::Stream(ZYLKRNStream& stream) const {
  StreamSurface(stream);
  const double values[4] = {_u0, _v0, _du, _dv};
  stream.WriteDouble(values, 4);
  StreamLimits(stream);
}

void ZYLPLine::UnStream(ZYLKRNStream& stream) {
  UnStreamSurface(stream);
  double values[4] = {0, 0, 0, 0};
  stream.ReadDouble(values, 4);
  _u0 = values[0], _v0 = values[1], _du = values[2], _dv = values[3];
  UnStreamLimits(stream);
  if (!(_du * _du + _dv * _dv > ZYLEpsg)) stream.SetCorrupted();
}

ZYLKRNObject* ZYLPLine::Clone(ZYLCloneManager& manager) const {
  ZYLSurface* surface = manager.ReadImageAs(GetSurface());
  // On the image's parameters: the origin and the direction go through the
  // surface's parameter transformation, the line's parameter stays.
  double du = _du, dv = _dv;
  if (const ZYLMathTransformation2D* map = manager.ReadTransfoUV(GetSurface())) {
    // The direction is not rescaled to unit length, which lets the limits pass unchanged. Under u
    // -> 2u, origin (1, 0) and direction (1, 0) both become (2, 0), and t = 1 gives (4, 0), the
    // image of (2, 0).
    const ZYLMathVector2D direction = *map * ZYLMathVector2D(_du, _dv);
    du = direction.GetX(), dv = direction.GetY();
  }
  const ZYLSurParam origin = manager.MapParam(GetSurface(), ZYLSurParam(_u0, _v0));
  ZYLPLine* copy = manager.GetTargetFactory()->CreatePLine(surface, origin, du, dv, GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}

// --------------------------------------------------------------- ZYLPCircle

void ZYLPCircle::Set(double cu, double cv, double radius) {
  CheckModifiable("PCircleSet");
  if (!(radius > 0.0)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "PCircleSet");
  _cu = cu, _cv = cv, _radius = radius;
}

// The eight values are all written, so d needs no reset. With center (1, 1) and radius 2, t = 0
// gives the point (3, 1) and the derivatives (0, 2), (-2, 0) and (0, -2).
void ZYLPCircle::EvalParamAt(double t, ZYLPCrvDerivs& d) const {
  const double c = std::cos(t) * _radius, s = std::sin(t) * _radius;
  d.u = _cu + c;
  d.v = _cv + s;
  d.du = -s;
  d.dv = c;
  d.d2u = -c;
  d.d2v = -s;
  d.d3u = s;
  d.d3v = -c;
}

int ZYLPCircle::CheckLimits(const ZYLCrvLimits& limits) const { return ZYLCheckAngularLimits(limits); }

void ZYLPCircle::GetParamBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox2D& box) const {
  box.SetToEmpty();
  if (limits.IsEmpty()) return;
  ZYLMathBox box3;
  // The 3D arc helper is used in the plane z = 0. The ends of an arc do not bound it: from 0 to pi
  // on a unit circle at the origin both ends have v = 0, yet v reaches 1.
  ZYLAddArcToBox(ZYLMathPoint(_cu, _cv, 0), ZYLMathVector(_radius, 0, 0), ZYLMathVector(0, _radius, 0),
                 limits.GetLow(), limits.GetHigh(), box3);
  const ZYLMathPoint low = box3.GetLow(), high = box3.GetHigh();
  box.AddInside(ZYLMathPoint2D(low.GetX(), low.GetY()));
  box.AddInside(ZYLMathPoint2D(high.GetX(), high.GetY()));
}

void ZYLPCircle::Stream(ZYLKRNStream& stream) const {
  StreamSurface(stream);
  const double values[3] = {_cu, _cv, _radius};
  stream.WriteDouble(values, 3);
  StreamLimits(stream);
}

void ZYLPCircle::UnStream(ZYLKRNStream& stream) {
  UnStreamSurface(stream);
  double values[3] = {0, 0, 0};
  stream.ReadDouble(values, 3);
  _cu = values[0], _cv = values[1], _radius = values[2];
  UnStreamLimits(stream);
  if (!(_radius > 0.0)) stream.SetCorrupted();
}

ZYLKRNObject* ZYLPCircle::Clone(ZYLCloneManager& manager) const {
  ZYLSurface* surface = manager.ReadImageAs(GetSurface());
  // A circle of the parameters stays a circle through a rotation or a
  // mirror and a uniform scaling of the parameters: its angle turns with
  // the rotation (t -> t + c), or runs back through the mirror (t -> c - t,
  // the copy's sense reversed). The manager is told that change of the
  // curve's parameter: measured on the copy, the turns of a circle cannot
  // be told apart. Other maps are refused.
  ZYLPCurve* copy = nullptr;
  if (const ZYLMathTransformation2D* map = manager.ReadTransfoUV(GetSurface())) {
    ZYLMathTransformation1D angle;
    // A nonzero code or a missing copy refuses the clone before the manager is told of any change
    // of parameter.
    if (ZYLCreatePCurveImage(manager.GetTargetFactory(), this, surface, *map, copy, angle) != 0 || !copy)
      ZYLKRNThrow(ZYLKRNError::InvalidInput, "PCircleClone: parameter map not a similarity");
    manager.RecordTransfoW(this, angle);
  } else {
    copy = manager.GetTargetFactory()->CreatePCircle(
        surface, manager.MapParam(GetSurface(), ZYLSurParam(_cu, _cv)), _radius, GetLimits());
  }
  manager.CopyStates(*this, *copy);
  return copy;
}
