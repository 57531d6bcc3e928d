/*
 * Keeps the component curves of an edge and converts parameters between them and the edge curve.
 * All component lists are installed by SetComponents, which checks them and moves the references;
 * Set on both concrete classes and UnStream end there. Find gives the affine map to a curve,
 * direct or nested, and the orientation, parameter and sharpness queries rest on it. Evaluation
 * and boxes use the first component alone, because the edge curve shares its parameter. Cloning
 * rebuilds the copy from the images of the components and records how its parameter changed.
 */
#include "ZYLEdgeCurve.h"

#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

ZYLCurve* ZYLEdgeCurve::GetCurve(int i) const {
  if (i < 1 || i > GetNumberOfCurves()) return nullptr;
  return _components[i - 1].curve;
}

// Searches the direct components first and goes into nested edge curves only when none matches. a
// and b are written only on success.
bool ZYLEdgeCurve::Find(const ZYLCurve* curve, double& a, double& b) const {
  if (!curve) return false;
  for (const Component& c : _components)
    if (c.curve == curve) {
      a = c.a, b = c.b;
      return true;
    }
  // Within a component edge curve: t_inner = c.a t + c.b, t_curve = ia t_inner + ib.
  for (const Component& c : _components) {
    const auto* inner = dynamic_cast<const ZYLEdgeCurve*>(c.curve);
    double ia = 0, ib = 0;
    if (inner && inner->Find(curve, ia, ib)) {
      // Substitutes one map into the other. With t_inner = 2t + 1 and t_curve = 3 t_inner + 4, the
      // result is a = 6 and b = 3 * 1 + 4 = 7.
      a = ia * c.a, b = ia * c.b + ib;
      return true;
    }
  }
  return false;
}

short ZYLEdgeCurve::GetOrientation(const ZYLCurve* curve) const {
  double a = 0, b = 0;
  if (!Find(curve, a, b)) return 0;
  // For a nested curve a is a product of slopes, so two reversals give 1 again.
  return a > 0 ? 1 : -1;
}

int ZYLEdgeCurve::GetParamOnCurve(const ZYLCrvParam& edgeParam, const ZYLCurve* curve,
                                  ZYLCrvParam& curveParam) const {
  double a = 0, b = 0;
  if (!Find(curve, a, b)) return 0;
  curveParam.SetParam(a * edgeParam.GetParam() + b);
  return 1;
}

int ZYLEdgeCurve::GetParamFromCurve(const ZYLCurve* curve, const ZYLCrvParam& curveParam,
                                    ZYLCrvParam& edgeParam) const {
  double a = 0, b = 0;
  if (!Find(curve, a, b)) return 0;
  // Inverts t_curve = a t + b: with a = 2 and b = 1, curve parameter 7 gives edge parameter 3.
  // SetComponents refuses a slope of 0, which this division relies on.
  edgeParam.SetParam((curveParam.GetParam() - b) / a);
  return 1;
}

void ZYLEdgeCurve::EvalUpTo(double t, int iOrder, ZYLCrvDerivs& d) const {
  if (_components.empty()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "EdgeCurveEval");
  // t goes through unchanged because the first component maps with a = 1 and b = 0.
  _components.front().curve->EvalUpTo(t, iOrder, d);
}

void ZYLEdgeCurve::GetBoxOnLimits(const ZYLCrvLimits& limits, ZYLMathBox& box) const {
  box.SetToEmpty();
  if (_components.empty()) return;
  _components.front().curve->GetBoxOnLimits(limits, box);
}

void ZYLEdgeCurve::SetComponents(const std::vector<Component>& components, double tolerance, bool nested) {
  // The whole list is checked before any reference is taken, so a refusal leaves the former
  // components in place.
  for (const Component& c : components)
    if (!c.curve || c.curve == this || (!nested && dynamic_cast<const ZYLEdgeCurve*>(c.curve)) || c.a == 0.0 ||
        !std::isfinite(c.a) || !std::isfinite(c.b))
      ZYLKRNThrow(ZYLKRNError::InvalidInput, "EdgeCurveSet");
  // New references are taken before the former ones are dropped; a curve present in both lists
  // thus stays referenced by this edge curve throughout.
  for (const Component& c : components) c.curve->AddReference(this);
  std::vector<Component> former = std::move(_components);
  _components = components;
  _tolerance = tolerance;
  for (const Component& c : former) c.curve->RemoveReference(this);
}

void ZYLEdgeCurve::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(_components.size()));
  // The curves go first as linked objects, then the coefficients in the same order. UnStream pairs
  // them by position.
  for (const Component& c : _components) stream.WriteObject(static_cast<const ZYLKRNObject*>(c.curve));
  for (const Component& c : _components) {
    stream.WriteDouble(c.a);
    stream.WriteDouble(c.b);
  }
  stream.WriteDouble(_tolerance);
  StreamLimits(stream);
}

void ZYLEdgeCurve::UnStream(ZYLKRNStream& stream) {
  std::vector<ZYLKRNObject*> objects;
  if (stream.ReadListOfLinkedObjects(objects) != S_OK || objects.empty()) {
    stream.SetCorrupted();
    return;
  }
  std::vector<Component> components;
  for (ZYLKRNObject* o : objects) {
    ZYLCurve* curve = dynamic_cast<ZYLCurve*>(o);
    double a = 0, b = 0;
    stream.ReadDouble(a);
    stream.ReadDouble(b);
    // Nested edge curves are accepted for a merged curve only, as in SetComponents, and never this
    // curve itself. Testing here marks the stream corrupted instead of letting SetComponents
    // throw.
    const bool refused = dynamic_cast<ZYLEdgeCurve*>(curve) && (GetType() != ZYLGeoTypeMergedCurve || curve == this);
    if (!curve || refused || curve->IsDeleted() || a == 0.0 || !std::isfinite(a) || !std::isfinite(b)) {
      stream.SetCorrupted();
      return;
    }
    components.push_back({curve, a, b});
  }
  double tolerance = 0;
  stream.ReadDouble(tolerance);
  UnStreamLimits(stream);
  // No component has been installed or referenced up to here, so a bad stream leaves the former
  // list, although the limits have already been replaced.
  if (stream.IsCorrupted()) return;
  SetComponents(components, tolerance, GetType() == ZYLGeoTypeMergedCurve);
}

void ZYLSimCurve::Set(ZYLCurve* curve, double tolerance) {
  CheckModifiable("SimCurveSet");
  if (!curve) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SimCurveSet");
  SetComponents({{curve, 1.0, 0.0}}, tolerance);
  // The edge curve runs on the component's own parameter, so its limits carry over without
  // conversion.
  SetLimitsUnchecked(curve->GetLimits());
}

namespace {
// An edge curve runs on its first curve's parameter, and so does its copy
// on the first curve's image: the copy's parameter changes as that curve's.
void RecordFirstCurveMap(ZYLCloneManager& manager, const ZYLEdgeCurve& curve) {
  // With no map recorded for the first curve, none is recorded for the edge curve either.
  if (const ZYLMathTransformation1D* map = manager.ReadTransfoW(curve.GetCurve(1)))
    manager.RecordTransfoW(&curve, *map);
}
}  // namespace

ZYLKRNObject* ZYLSimCurve::Clone(ZYLCloneManager& manager) const {
  ZYLSimCurve* copy = manager.GetTargetFactory()->CreateSimCurve(manager.ReadImageAs(GetCurve(1)));
  RecordFirstCurveMap(manager, *this);
  manager.CopyStates(*this, *copy);
  return copy;
}

void ZYLMergedCurve::Set(ZYLCurve* curve1, const ZYLCrvParam& s1, const ZYLCrvParam& e1, ZYLCurve* curve2,
                         const ZYLCrvParam& s2, const ZYLCrvParam& e2, double tolerance, double resolution) {
  CheckModifiable("MergedCurveSet");
  // The spans are signed: a couple that runs towards lower parameters gives a negative one, and a
  // zero span could not define a map.
  const double d1 = e1.GetParam() - s1.GetParam(), d2 = e2.GetParam() - s2.GetParam();
  if (!curve1 || !curve2 || curve1 == curve2 || d1 == 0.0 || d2 == 0.0 ||
      !(tolerance >= resolution))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "MergedCurveSet");
  // The couples and the quarter points between them must meet (a closed
  // curve meets itself at both ends whatever the sense).
  for (double ratio : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    ZYLCrvParam p1, p2;
    p1.SetParam(ratio, s1, e1);
    p2.SetParam(ratio, s2, e2);
    if (!(curve1->Eval(p1).DistanceTo(curve2->Eval(p2)) <= tolerance))
      ZYLKRNThrow(ZYLKRNError::InvalidInput, "MergedCurveSet");
  }
  // The map sends s1 to s2 and e1 to e2. For couples (1, 3) and (10, 4), a = -6 / 2 = -3 and b =
  // 10 + 3 = 13, so 1 gives 10 and 3 gives 4.
  const double a = d2 / d1;
  SetComponents({{curve1, 1.0, 0.0}, {curve2, a, s2.GetParam() - a * s1.GetParam()}}, tolerance, true);
  // The couple on curve 1 may run downwards, so it is sorted. The relative sense of the two curves
  // is not lost, since it lies in the sign of a.
  SetLimitsUnchecked(ZYLCrvLimits(std::min(s1.GetParam(), e1.GetParam()), std::max(s1.GetParam(), e1.GetParam())));
}

ZYLKRNObject* ZYLMergedCurve::Clone(ZYLCloneManager& manager) const {
  const Component& c2 = GetComponents()[1];
  const ZYLCrvLimits& l = GetLimits();
  // The couples on the images' parameters: an image may run on other
  // parameters than its source (a p-circle turned with its surface's).
  const ZYLCrvParam s1 = manager.MapParam(GetCurve(1), ZYLCrvParam(l.GetLow()));
  const ZYLCrvParam e1 = manager.MapParam(GetCurve(1), ZYLCrvParam(l.GetHigh()));
  // The couple on curve 2 is not stored, so it is recomputed from the limits through the map, on
  // the source's parameters, before being mapped to the image's.
  const ZYLCrvParam s2 = manager.MapParam(GetCurve(2), ZYLCrvParam(c2.a * l.GetLow() + c2.b));
  const ZYLCrvParam e2 = manager.MapParam(GetCurve(2), ZYLCrvParam(c2.a * l.GetHigh() + c2.b));
  ZYLMergedCurve* copy = manager.GetTargetFactory()->CreateMergedCurve(
      manager.ReadImageAs(GetCurve(1)), s1, e1, manager.ReadImageAs(GetCurve(2)), s2, e2,
      GetTolerance() * manager.GetScale());
  RecordFirstCurveMap(manager, *this);
  manager.CopyStates(*this, *copy);
  return copy;
}

int ZYLEdgeCurve::SetSharpness(const ZYLCurve* first, const ZYLCurve* second, short continuity, short convexity) {
  // GetOrientation answers 0 for a curve that Find does not reach, so components of nested edge
  // curves are accepted too.
  if (!first || !second || !GetOrientation(first) || !GetOrientation(second)) return 0;
  // The pair is ordered: (first, second) and (second, first) are separate records.
  for (Sharpness& record : _sharpness)
    if (record.first == first && record.second == second) {
      record.continuity = continuity;
      record.convexity = convexity;
      return 1;
    }
  _sharpness.push_back({first, second, continuity, convexity});
  return 1;
}

int ZYLEdgeCurve::GetSharpness(const ZYLCurve* first, const ZYLCurve* second, short& continuity,
                               short& convexity) const {
  for (const Sharpness& record : _sharpness)
    if (record.first == first && record.second == second) {
      continuity = record.continuity;
      convexity = record.convexity;
      return 1;
    }
  return 0;
}
