/*
 * Decides whether a curve, or a surface along one parameter, is closed, and keeps the computed
 * verdict on the geometry so that later questions cost a lookup. A question first takes the
 * object's own word when it reports itself closed, then goes through Answer, which reads the
 * stored attribute or runs the computation handed to it. Objects answered by computation are
 * listed, and the destructor walks these lists to delete the attributes before it drops the
 * references.
 */
#include "ZYLSimplifyCloseOperator.h"

#include "ZYLCurve.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNAttribute.h"
#include "ZYLPlane.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSimplifyCloseOperatorSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\SimplifyCloseOperator";

ZYLGeoFactory* ZYLSimplifyCloseOperatorFactory() {
  // Reached when a closure is really computed: a self-reported closure, a plane or a stored answer
  // returns before the factory is asked for.
  if (!IsFactorySet()) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSimplifyCloseOperatorSource, 20);
  return GetFactory();
}

}  // namespace

ZYLSimplifyCloseOperator::~ZYLSimplifyCloseOperator() {
  Forget(_curves, _keyCurves);
  Forget(_surfacesU, _keyU);
  Forget(_surfacesV, _keyV);
}

void ZYLSimplifyCloseOperator::Forget(std::vector<ZYLKRNObject*>& answered, int key) {
  for (ZYLKRNObject* object : answered) {
    // The reference taken with the answer kept the object whole.
    object->DeleteAttribute(key);
    object->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  }
  answered.clear();
}

template <class Compute>
int ZYLSimplifyCloseOperator::Answer(ZYLKRNObject* object, int& key, std::vector<ZYLKRNObject*>& answered,
                                     Compute compute) {
  // Key 0 means not drawn yet, so an operator that computes nothing of a kind takes no key for it.
  if (!key) key = ZYLGiveUniqueAttributeKey();
  int size = 0;
  if (const void* stored = object->GetAttribute(key, size)) return *static_cast<const unsigned char*>(stored);
  const int closed = compute() ? 1 : 0;
  object->PutAttribute(key, closed ? &_true : &_false, 4, 0);
  object->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  answered.push_back(object);
  return closed;
}

int ZYLSimplifyCloseOperator::IsClosed(ZYLCurve* curve) {
  if (!curve) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSimplifyCloseOperatorSource, 55);
  if (curve->IsClosed()) return 1;
  return Answer(curve, _keyCurves, _curves, [curve] {
    const double resolution = ZYLSimplifyCloseOperatorFactory()->GetResolution();
    ZYLCrvParam low, high;
    curve->GetLimits().GetLow(low);
    curve->GetLimits().GetHigh(high);
    // Squares are compared, which saves the root: with a resolution of 0.001, ends 0.0005 apart
    // give 0.00000025 < 0.000001, hence closed. Ends exactly one resolution apart count as open.
    return (curve->Eval(low) - curve->Eval(high)).SquareNorm() < resolution * resolution;
  });
}

int ZYLSimplifyCloseOperator::IsClosedIn(ZYLSurface* surface, int type) {
  if (!surface) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSimplifyCloseOperatorSource, 68);
  if (type == 1 ? surface->IsClosedU() : surface->IsClosedV()) return 1;
  // Leaves before Answer, so a plane gets no attribute and no reference.
  if (dynamic_cast<ZYLPlane*>(surface)) return 0;
  // U and V have separate keys and lists, so one surface can carry both answers.
  return Answer(surface, type == 1 ? _keyU : _keyV, type == 1 ? _surfacesU : _surfacesV, [surface, type] {
    ZYLSurfaceClosure closure(ZYLSimplifyCloseOperatorFactory(), surface);
    closure.SetIsoparType(type);
    closure.Run();
    return closure.IsClosedG0() != 0;
  });
}

int ZYLSimplifyCloseOperator::IsClosedU(ZYLSurface* surface) { return IsClosedIn(surface, 1); }

int ZYLSimplifyCloseOperator::IsClosedV(ZYLSurface* surface) { return IsClosedIn(surface, 2); }
