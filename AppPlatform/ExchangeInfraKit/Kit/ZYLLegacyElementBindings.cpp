// The bindings of the exchange interfaces to the kit's elements: each
// interface answers on the elements of its kinds only.
#include "ZYLLegacyElement.h"

#include "ZYLDictionary.h"

namespace {
using K = ZYLLegacyKind;
// The cast gives null both for a null pointer and for an object of another class, so each
// condition below tests the result before it reads the kind.
ZYLLegacyElement* ZYLLegacyElementOf(ZYLBaseUnknown* iObject) { return dynamic_cast<ZYLLegacyElement*>(iObject); }
// Each kind instantiates its own function, so a binding can hold the kind in a plain function
// pointer. The interface id goes unread because the kind is already fixed by the template
// argument.
template <ZYLLegacyKind Kind>
int ZYLLegacyIsKind(ZYLBaseUnknown* iObject, const IID*) {
  const ZYLLegacyElement* e = ZYLLegacyElementOf(iObject);
  return e && e->Kind() == Kind ? 1 : 0;
}
int ZYLLegacyIsAny(ZYLBaseUnknown* iObject, const IID*) { return ZYLLegacyElementOf(iObject) ? 1 : 0; }
// This condition spans several kinds, so one element can meet it together with the condition of
// its own kind. The general curve interface and the specific one are then answered by the same
// object.
int ZYLLegacyIsCurve(ZYLBaseUnknown* iObject, const IID*) {
  const ZYLLegacyElement* e = ZYLLegacyElementOf(iObject);
  return e && ZYLLegacyElement::IsCurveKind(e->Kind()) ? 1 : 0;
}
int ZYLLegacyIsSurface(ZYLBaseUnknown* iObject, const IID*) {
  const ZYLLegacyElement* e = ZYLLegacyElementOf(iObject);
  return e && ZYLLegacyElement::IsSurfaceKind(e->Kind()) ? 1 : 0;
}
// Two bindings share this condition, so the kind alone can't settle the answer and the id asked
// for must agree with it: a Group asked for IID_ZYLIExchangeDitto gives 0. Without an id there is
// nothing to compare, and the answer is 0 too.
int ZYLLegacyIsGathering(ZYLBaseUnknown* iObject, const IID* iIID) {
  const ZYLLegacyElement* e = ZYLLegacyElementOf(iObject);
  if (!e || !iIID) return 0;
  return (*iIID == IID_ZYLIExchangeGroup && e->Kind() == K::Group) ||
                 (*iIID == IID_ZYLIExchangeDitto && e->Kind() == K::Ditto)
             ? 1
             : 0;
}

// The interfaces whose list operation shares its name with another's.
template <class T>
class ZYLLegacyCompositeTie : public ZYLTie<ZYLIExchangeCompositeCurve, T> {
 public:
  using ZYLTie<ZYLIExchangeCompositeCurve, T>::ZYLTie;
  // The composite curve's list holds curves while that of groups and dittos holds unknowns. C++
  // can't overload on the return type alone, so the element has two methods with distinct names
  // and each tie picks the one it needs.
  ZYLListValZYLIExchangeCurve_var* GetListOfElements() override { return this->Target()->GetCurveList(); }
};
template <class T>
class ZYLLegacyGroupTie : public ZYLTie<ZYLIExchangeGroup, T> {
 public:
  using ZYLTie<ZYLIExchangeGroup, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* GetListOfElements() override { return this->Target()->GetElementList(); }
};
// A ditto lists its content as a group does and adds the placement, so both calls are forwarded
// here.
template <class T>
class ZYLLegacyDittoTie : public ZYLTie<ZYLIExchangeDitto, T> {
 public:
  using ZYLTie<ZYLIExchangeDitto, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* GetListOfElements() override { return this->Target()->GetElementList(); }
  HRESULT GetTransformation(double r[9], double t[3], double& s) override {
    return this->Target()->GetTransformation(r, t, s);
  }
};
}  // namespace

// One class stands for every kind, so each binding carries a condition; without it a Point would
// also answer ZYLIExchangeCircle, and its methods would be called on values laid out for another
// kind.
ZYLBindInterfaceIf(ZYLIExchangeProperty, ZYLLegacyElement, ZYLLegacyIsAny);
ZYLBindInterfaceIf(ZYLIExchangeCurve, ZYLLegacyElement, ZYLLegacyIsCurve);
ZYLBindInterfaceIf(ZYLIExchangeSurface, ZYLLegacyElement, ZYLLegacyIsSurface);
// From here on the interface and the kind in the condition must be paired by hand. A wrong pair
// would still compile, since every condition has the same signature.
ZYLBindInterfaceIf(ZYLIExchangePoint, ZYLLegacyElement, ZYLLegacyIsKind<K::Point>);
ZYLBindInterfaceIf(ZYLIExchangeLine, ZYLLegacyElement, ZYLLegacyIsKind<K::Line>);
ZYLBindInterfaceIf(ZYLIExchangeCircle, ZYLLegacyElement, ZYLLegacyIsKind<K::Circle>);
ZYLBindInterfaceIf(ZYLIExchangeEllipse, ZYLLegacyElement, ZYLLegacyIsKind<K::Ellipse>);
ZYLBindInterfaceIf(ZYLIExchangeParabola, ZYLLegacyElement, ZYLLegacyIsKind<K::Parabola>);
ZYLBindInterfaceIf(ZYLIExchangeHyperbola, ZYLLegacyElement, ZYLLegacyIsKind<K::Hyperbola>);
ZYLBindInterfaceIf(ZYLIExchangeBSplineCurve, ZYLLegacyElement, ZYLLegacyIsKind<K::BSplineCurve>);
ZYLBindInterfaceIf(ZYLIExchangePolyLine, ZYLLegacyElement, ZYLLegacyIsKind<K::PolyLine>);
ZYLBindInterfaceIf(ZYLIExchangeOffsetCurve, ZYLLegacyElement, ZYLLegacyIsKind<K::OffsetCurve>);
ZYLBindInterfaceIf(ZYLIExchangePlane, ZYLLegacyElement, ZYLLegacyIsKind<K::Plane>);
ZYLBindInterfaceIf(ZYLIExchangeCylinder, ZYLLegacyElement, ZYLLegacyIsKind<K::Cylinder>);
ZYLBindInterfaceIf(ZYLIExchangeCone, ZYLLegacyElement, ZYLLegacyIsKind<K::Cone>);
ZYLBindInterfaceIf(ZYLIExchangeSphere, ZYLLegacyElement, ZYLLegacyIsKind<K::Sphere>);
ZYLBindInterfaceIf(ZYLIExchangeTorus, ZYLLegacyElement, ZYLLegacyIsKind<K::Torus>);
// The curve and surface B-spline interfaces both use GetBSplineInfo and GetBSplineData on the
// element; the parameter lists tell the overloads apart.
ZYLBindInterfaceIf(ZYLIExchangeBSplineSurface, ZYLLegacyElement, ZYLLegacyIsKind<K::BSplineSurface>);
ZYLBindInterfaceIf(ZYLIExchangeSurfaceOfRevolution, ZYLLegacyElement, ZYLLegacyIsKind<K::SurfaceOfRevolution>);
ZYLBindInterfaceIf(ZYLIExchangeTabulatedCylinder, ZYLLegacyElement, ZYLLegacyIsKind<K::TabulatedCylinder>);
ZYLBindInterfaceIf(ZYLIExchangeRuledSurface, ZYLLegacyElement, ZYLLegacyIsKind<K::RuledSurface>);
ZYLBindInterfaceIf(ZYLIExchangeOffsetSurface, ZYLLegacyElement, ZYLLegacyIsKind<K::OffsetSurface>);
ZYLBindInterfaceIf(ZYLIExchangeVertex, ZYLLegacyElement, ZYLLegacyIsKind<K::Vertex>);
ZYLBindInterfaceIf(ZYLIExchangeEdge, ZYLLegacyElement, ZYLLegacyIsKind<K::Edge>);
ZYLBindInterfaceIf(ZYLIExchangeEdgeUse, ZYLLegacyElement, ZYLLegacyIsKind<K::EdgeUse>);
ZYLBindInterfaceIf(ZYLIExchangeLoop, ZYLLegacyElement, ZYLLegacyIsKind<K::Loop>);
ZYLBindInterfaceIf(ZYLIExchangeFace, ZYLLegacyElement, ZYLLegacyIsKind<K::Face>);
ZYLBindInterfaceIf(ZYLIExchangeShell, ZYLLegacyElement, ZYLLegacyIsKind<K::Shell>);
ZYLBindInterfaceIf(ZYLIExchangeVolume, ZYLLegacyElement, ZYLLegacyIsKind<K::Volume>);
// This is the one binding here whose interface isn't named after its kind: Body answers
// ZYLIExchangeSurfaceBody.
ZYLBindInterfaceIf(ZYLIExchangeSurfaceBody, ZYLLegacyElement, ZYLLegacyIsKind<K::Body>);

// The three interfaces with a tie of their own get a creation function each, as ZYLBindInterfaceIf
// takes only interface, class and condition and has no place for a tie. ZYLMakeTie receives the
// tie as a template, which is why the ties above are templates on the target class.
ZYLBaseUnknown* CreateTIEZYLIExchangeCompositeCurveZYLLegacyElement(ZYLBaseUnknown* iTarget) {
  return ZYLMakeTie<ZYLLegacyCompositeTie, ZYLLegacyElement>(iTarget);
}
ZYLBaseUnknown* CreateTIEZYLIExchangeGroupZYLLegacyElement(ZYLBaseUnknown* iTarget) {
  return ZYLMakeTie<ZYLLegacyGroupTie, ZYLLegacyElement>(iTarget);
}
ZYLBaseUnknown* CreateTIEZYLIExchangeDittoZYLLegacyElement(ZYLBaseUnknown* iTarget) {
  return ZYLMakeTie<ZYLLegacyDittoTie, ZYLLegacyElement>(iTarget);
}
// The constructor of this static object runs during static initialisation and hands over the
// names, the creation function and the condition. The names are plain strings that the compiler
// can't check, so renaming the interface or the class means changing them as well.
static ZYLFillDictionary zylBinding_ZYLIExchangeCompositeCurve_ZYLLegacyElement(
    "ZYLIExchangeCompositeCurve", "ZYLLegacyElement", &CreateTIEZYLIExchangeCompositeCurveZYLLegacyElement,
    &ZYLLegacyIsKind<K::CompositeCurve>);
// Group and Ditto pass the same condition, which tells them apart by the interface id it receives.
static ZYLFillDictionary zylBinding_ZYLIExchangeGroup_ZYLLegacyElement(
    "ZYLIExchangeGroup", "ZYLLegacyElement", &CreateTIEZYLIExchangeGroupZYLLegacyElement, &ZYLLegacyIsGathering);
static ZYLFillDictionary zylBinding_ZYLIExchangeDitto_ZYLLegacyElement(
    "ZYLIExchangeDitto", "ZYLLegacyElement", &CreateTIEZYLIExchangeDittoZYLLegacyElement, &ZYLLegacyIsGathering);
