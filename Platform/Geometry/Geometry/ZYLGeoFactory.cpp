/*
 * Creates geometric objects inside one container, and saves and loads that container through a
 * stream or a file. A creation checks that the objects it refers to belong to the container,
 * builds the new one under a unique_ptr, and hands it to Adopt, which passes ownership to the
 * container. The root factory keeps a second factory on the same container for implicit creation
 * and passes changes of resolution and model size on to it. Errors raised while saving or loading
 * become HRESULT codes, except in ZYLReadKRNContainer, which throws.
 */
#include "ZYLGeoFactory.h"
#include "ZYLPCurve3D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "ZYLCircle.h"
#include "ZYLCloudOfPoints.h"
#include "ZYLOffsetSurface.h"
#include "ZYLProceduralSurface.h"
#include "ZYLRevolutionSurface.h"
#include "ZYLRuledSurface.h"
#include "ZYLSplineCurve.h"
#include "ZYLSweepSurface.h"
#include "ZYLTabulatedCylinder.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLError.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"
#include "ZYLLine.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"

namespace {
// Saving writes kFileMagic; reading accepts both tags, and with this one the model size falls back
// to ZYLGeoModelSize.
constexpr uint32_t kFileMagicNoSize = 0x4F45475Au;  // "ZGEO": no model size
constexpr uint32_t kFileMagic = 0x3245475Au;        // "ZGE2": with the model size
// One creator shared by all factories of the process, atomic because it may be exchanged while
// another thread reads it. It is null until SetBodyCreator is called.
std::atomic<ZYLBodyCreator> gBodyCreator{nullptr};

// The address of a constructor cannot be taken, so each type gets a plain function that the table
// below can hold.
template <class T>
ZYLKRNObject* Make() {
  return new T;
}

// Constructors of every geometric type, registered at load.
const bool gRegistered = [] {
  // This runs during static initialisation, whose order across source files the language leaves
  // open, so the call must come before the current definition is used.
  ZYLKRNVersionDefinition::MakeSureInitDone();
  ZYLKRNVersionDefinition* current = ZYLKRNVersionDefinition::GetCurrentDefinition();
  // A geometric type without a row here gets no constructor from this library, so a new type needs
  // a row as well as its Create method.
  const struct {
    int32_t type;
    ZYLKRNConstructor make;
  } table[] = {
      {ZYLGeoTypeCartesianPoint, &Make<ZYLCartesianPoint>},
      {ZYLGeoTypeMacroPoint, &Make<ZYLMacroPoint>},
      {ZYLGeoTypePointOnEdgeCurve, &Make<ZYLPointOnEdgeCurve>},
      {ZYLGeoTypeLine, &Make<ZYLLine>},
      {ZYLGeoTypeCircle, &Make<ZYLCircle>},
      {ZYLGeoTypePLine, &Make<ZYLPLine>},
      {ZYLGeoTypePCircle, &Make<ZYLPCircle>},
      {ZYLGeoTypeSimCurve, &Make<ZYLSimCurve>},
      {ZYLGeoTypeMergedCurve, &Make<ZYLMergedCurve>},
      {ZYLGeoTypePlane, &Make<ZYLPlane>},
      {ZYLGeoTypeCylinder, &Make<ZYLCylinder>},
      {ZYLGeoTypePointOnCurve, &Make<ZYLPointOnCurve>},
      {ZYLGeoTypePointOnSurface, &Make<ZYLPointOnSurface>},
      {ZYLGeoTypeEllipse, &Make<ZYLEllipse>},
      {ZYLGeoTypeNurbsCurve, &Make<ZYLNurbsCurve>},
      {ZYLGeoTypePNurbs, &Make<ZYLPNurbs>},
      {ZYLGeoTypeCone, &Make<ZYLCone>},
      {ZYLGeoTypeSphere, &Make<ZYLSphere>},
      {ZYLGeoTypeTorus, &Make<ZYLTorus>},
      {ZYLGeoTypeNurbsSurface, &Make<ZYLNurbsSurface>},
      {ZYLGeoTypeCloudOfPoints, &Make<ZYLCloudOfPoints>},
      {ZYLGeoTypeSplineCurve, &Make<ZYLSplineCurve>},
      {ZYLGeoTypeRevolutionSurface, &Make<ZYLRevolutionSurface>},
      {ZYLGeoTypeTabulatedCylinder, &Make<ZYLTabulatedCylinder>},
      {ZYLGeoTypeRuledSurface, &Make<ZYLRuledSurface>},
      {ZYLGeoTypeOffsetSurface, &Make<ZYLOffsetSurface>},
      {ZYLGeoTypeSweepSurface, &Make<ZYLSweepSurface>},
      {ZYLGeoTypeProceduralSurface, &Make<ZYLProceduralSurface>},
  };
  for (const auto& entry : table) current->RegisterConstructor(entry.type, entry.make);
  return true;
}();

// Runs fn and turns a raised ZYLError into E_FAIL.
template <class F>
HRESULT Guarded(F&& fn) {
  // Only a ZYLErrorException becomes E_FAIL; another exception, such as std::bad_alloc, passes on
  // to the caller.
  try {
    fn();
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Take()) error->Flush();
    return E_FAIL;
  }
  return S_OK;
}
}  // namespace

namespace {
// An object of this factory's container that is not deleted.
void CheckOwn(const ZYLKRNObject* object, const ZYLKRNContainer* container, const char* what) {
  // The null test has to come first, as the two others read the object. While the factory has no
  // container, an object without one passes here, and RequireContainer refuses the creation later.
  if (!object || object->GetContainer() != container || object->IsDeleted())
    ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
}
}  // namespace

// The container may be null, to be given later by InitRootContainer. Any non-zero explicitCreation
// is kept as 1, the mode Adopt gives to what it adds.
ZYLGeoFactory::ZYLGeoFactory(ZYLKRNContainer* container, int explicitCreation, double resolution)
    : _container(container), _explicit(explicitCreation ? 1 : 0), _resolution(resolution) {
  (void)gRegistered;
  if (!(resolution > 0.0) || !std::isfinite(resolution)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLGeoFactory");
  // Recorded only after the check: a constructor that throws runs no destructor, so a record made
  // earlier would never be forgotten.
  ZYLRecordGeoFactory(this);
}

// Operations that need the container get it here, so that a factory still without one raises an
// error under the operation's name instead of using a null pointer.
ZYLKRNContainer* ZYLGeoFactory::RequireContainer(const char* operation) const {
  if (!_container) ZYLKRNThrow(ZYLKRNError::InvalidInput, operation);
  return _container;
}

ZYLGeoFactory::~ZYLGeoFactory() { ZYLForgetGeoFactory(this); }

// The last step of nearly all creations: gives the object the factory's mode and moves it into the
// container. The pointer returned is not the caller's to delete.
template <class T>
T* ZYLGeoFactory::Adopt(std::unique_ptr<T> object) {
  ZYLKRNContainer* container = RequireContainer("Create");
  object->SetMode(_explicit);
  // Release comes after Add, so that if Add throws the unique_ptr still owns the object and frees
  // it.
  container->Add(object.get());
  return object.release();
}

namespace {

// The shapes of every creation: an object set from the arguments, then given
// its limits (empty limits: its whole parameter range, for the B-splines),
// then put on its surface (p-curves). The container adopts the result.
template <class T, class... Args>
std::unique_ptr<T> MakeSet(Args&&... args) {
  // Set may refuse the arguments by throwing; the unique_ptr then frees the object before a
  // container has seen it.
  auto object = std::make_unique<T>();
  object->Set(std::forward<Args>(args)...);
  return object;
}

template <class T, class Limits>
std::unique_ptr<T> Bounded(std::unique_ptr<T> object, const Limits& limits) {
  object->SetLimits(limits, 1);
  return object;
}

// Empty limits mean the whole range here, whereas Bounded passes them on as they are. The range is
// asked of the object itself, so Set must have run before.
template <class T, class Limits>
std::unique_ptr<T> BoundedOrWhole(std::unique_ptr<T> object, const Limits& limits) {
  object->SetLimits(limits.IsEmpty() ? object->GetParamRange() : limits, 1);
  return object;
}

template <class T>
std::unique_ptr<T> OnSurface(std::unique_ptr<T> object, ZYLSurface* surface) {
  object->SetSurface(surface);
  return object;
}

}  // namespace

ZYLCartesianPoint* ZYLGeoFactory::CreateCartesianPoint(const ZYLMathPoint& point) {
  auto p = std::make_unique<ZYLCartesianPoint>();
  p->SetMathPoint(point);
  return Adopt(std::move(p));
}

ZYLMacroPoint* ZYLGeoFactory::CreateMacroPoint() { return Adopt(std::make_unique<ZYLMacroPoint>()); }

ZYLPointOnEdgeCurve* ZYLGeoFactory::CreatePointOnEdgeCurve(ZYLEdgeCurve* curve, const ZYLCrvParam& param) {
  CheckOwn(curve, _container, "CreatePointOnEdgeCurve");
  return Adopt(MakeSet<ZYLPointOnEdgeCurve>(curve, param));
}

// Finds the parameter on the edge curve from the first couple that can be mapped to it, then
// requires the other mapped couples to give the same point. Couples with a null curve, or one the
// edge curve cannot map, are skipped rather than refused; if none can be mapped the creation is
// refused.
ZYLPointOnEdgeCurve* ZYLGeoFactory::CreatePointOnEdgeCurve(ZYLEdgeCurve* curve,
                                                          const std::vector<ZYLCurveParamCouple>& couples) {
  constexpr const char* what = "CreatePointOnEdgeCurve";
  CheckOwn(curve, _container, what);
  // The larger of the two applies: an edge curve of tolerance 0 with a resolution of 0.001 is
  // checked to 0.001.
  const double tolerance = std::max(curve->GetTolerance(), _resolution);
  bool placed = false;
  ZYLCrvParam at;
  ZYLMathPoint atPoint;
  for (const ZYLCurveParamCouple& couple : couples) {
    ZYLCrvParam onCurve;
    if (!couple.curve || !curve->GetParamFromCurve(couple.curve, couple.param, onCurve)) continue;
    if (!placed) {
      // The first mapped couple alone decides the parameter kept, so the order of the couples
      // matters when they differ within tolerance. The reference point is taken on the edge curve,
      // so this couple is checked against it as well.
      at = onCurve;
      atPoint = curve->Eval(at);
      placed = true;
    }
    // Every couple held must name the same point in space.
    if (!(couple.curve->Eval(couple.param).DistanceTo(atPoint) <= tolerance)) ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
  }
  if (!placed) ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
  return CreatePointOnEdgeCurve(curve, at);
}

ZYLPointOnCurve* ZYLGeoFactory::CreatePointOnCurve(ZYLCurve* curve, const ZYLCrvParam& param) {
  CheckOwn(curve, _container, "CreatePointOnCurve");
  return Adopt(MakeSet<ZYLPointOnCurve>(curve, param));
}

ZYLPointOnSurface* ZYLGeoFactory::CreatePointOnSurface(ZYLSurface* surface, const ZYLSurParam& param) {
  CheckOwn(surface, _container, "CreatePointOnSurface");
  return Adopt(MakeSet<ZYLPointOnSurface>(surface, param));
}

ZYLCloudOfPoints* ZYLGeoFactory::CreateCloudOfPoints(const std::vector<ZYLMathPoint>& points, double tolerance) {
  return Adopt(MakeSet<ZYLCloudOfPoints>(points, tolerance));
}

ZYLCloudOfPoints* ZYLGeoFactory::CreateCloudOfPoints(const std::vector<const ZYLMathSetOfPoints*>& sets,
                                                     double tolerance) {
  // The sets are flattened in their order, and an empty one adds nothing. A null set is refused
  // before an object is created.
  std::vector<ZYLMathPoint> points;
  for (const ZYLMathSetOfPoints* set : sets) {
    if (!set) ZYLKRNThrow(ZYLKRNError::InvalidInput, "CreateCloudOfPoints");
    for (int i = 0; i < set->Size(); ++i) points.push_back(set->Get(i));
  }
  return CreateCloudOfPoints(points, tolerance);
}

ZYLSplineCurve* ZYLGeoFactory::CreateSplineCurve(const std::vector<ZYLMathPoint>& points, int closed,
                                                 const ZYLCrvLimits& limits) {
  return Adopt(BoundedOrWhole(MakeSet<ZYLSplineCurve>(points, closed), limits));
}

ZYLRevolutionSurface* ZYLGeoFactory::CreateRevolutionSurface(ZYLCurve* profile, const ZYLMathPoint& axisOrigin,
                                                             const ZYLMathVector& axisDirection, double a0, double a1) {
  CheckOwn(profile, _container, "CreateRevolutionSurface");
  // u follows the profile over its present limits and v is the angle. ZYLSurLimits takes low u,
  // low v, high u, high v: a profile on [2, 5] turned from 0 to pi gives (2, 0, 5, pi).
  const ZYLCrvLimits& u = profile->GetLimits();
  return Adopt(Bounded(MakeSet<ZYLRevolutionSurface>(profile, axisOrigin, axisDirection),
                       ZYLSurLimits(u.GetLow(), a0, u.GetHigh(), a1)));
}

ZYLTabulatedCylinder* ZYLGeoFactory::CreateTabulatedCylinder(ZYLCurve* directrix, const ZYLMathVector& direction,
                                                             double b, double e) {
  CheckOwn(directrix, _container, "CreateTabulatedCylinder");
  // u follows the directrix and v runs from b to e: a directrix on [0, 10] with b = -1 and e = 4
  // gives (0, -1, 10, 4).
  const ZYLCrvLimits& u = directrix->GetLimits();
  return Adopt(Bounded(MakeSet<ZYLTabulatedCylinder>(directrix, direction), ZYLSurLimits(u.GetLow(), b, u.GetHigh(), e)));
}

ZYLRuledSurface* ZYLGeoFactory::CreateRuledSurface(ZYLCurve* first, ZYLCurve* second) {
  for (ZYLCurve* c : {first, second}) CheckOwn(c, _container, "CreateRuledSurface");
  // The first curve alone gives the u range, whatever the limits of the second; v goes from 0 to 1
  // between them.
  const ZYLCrvLimits& u = first->GetLimits();
  return Adopt(Bounded(MakeSet<ZYLRuledSurface>(first, second), ZYLSurLimits(u.GetLow(), 0.0, u.GetHigh(), 1.0)));
}

ZYLOffsetSurface* ZYLGeoFactory::CreateOffsetSurface(double distance, ZYLSurface* basis) {
  CheckOwn(basis, _container, "CreateOffsetSurface");
  // The offset surface starts with the limits its basis has at this moment, so both cover the same
  // (u, v) domain.
  return Adopt(Bounded(MakeSet<ZYLOffsetSurface>(basis, distance), basis->GetLimits()));
}

// Computes a B-spline form of the sweep, puts it in the container as an object of its own, and
// lets the overload below build the sweep surface on it.
ZYLSweepSurface* ZYLGeoFactory::CreateSweepSurface(ZYLCurve* profile, ZYLCurve* spine) {
  for (ZYLCurve* c : {profile, spine}) CheckOwn(c, _container, "CreateSweepSurface");
  ZYLKnotVector ku, kv;
  std::vector<ZYLMathPoint> poles;
  std::vector<double> weights;
  ZYLComputeSweepForm(*profile, *spine, _resolution, ku, kv, poles, weights);
  auto form = BoundedOrWhole(MakeSet<ZYLNurbsSurface>(ku, kv, poles, weights), ZYLSurLimits());
  // The form is a by-product the caller did not ask for, so it gets mode 0 even from an explicit
  // factory. Adopt would give it the factory's own mode, which is why it is added by hand.
  form->SetMode(0);
  // The form must be in the container before the overload is called, because its CheckOwn refuses
  // an object of another container or of none.
  RequireContainer("CreateSweepSurface")->Add(form.get());
  ZYLNurbsSurface* held = form.release();
  try {
    return CreateSweepSurface(profile, spine, held);
  } catch (...) {
    // The container owns the form by now, so no unique_ptr can undo the step: without this removal
    // a refused sweep would leave an unused form behind.
    _container->Remove(held, ZYLIKRNContainer::ZYLRemoveDependancies);
    throw;
  }
}

ZYLSweepSurface* ZYLGeoFactory::CreateSweepSurface(ZYLCurve* profile, ZYLCurve* spine, ZYLNurbsSurface* form) {
  for (ZYLCurve* c : {profile, spine}) CheckOwn(c, _container, "CreateSweepSurface");
  CheckOwn(form, _container, "CreateSweepSurface");
  // The sweep surface takes its limits from the form, so a point valid on one is within the limits
  // of the other.
  return Adopt(Bounded(MakeSet<ZYLSweepSurface>(profile, spine, form), form->GetLimits()));
}

ZYLProceduralSurface* ZYLGeoFactory::CreateProceduralSurface(const char* lateType, const ZYLKnotVector& knotsU,
                                                             const ZYLKnotVector& knotsV,
                                                             const std::vector<ZYLMathPoint>& poles,
                                                             const std::vector<double>& weights,
                                                             const ZYLSurLimits& limits) {
  auto surface = BoundedOrWhole(MakeSet<ZYLProceduralSurface>(knotsU, knotsV, poles, weights), limits);
  // Set while the surface is still outside the container, so that a throw here leaves nothing to
  // remove.
  surface->SetLateType(lateType);
  return Adopt(std::move(surface));
}

ZYLLine* ZYLGeoFactory::CreateLine(const ZYLMathPoint& origin, const ZYLMathVector& direction,
                                   const ZYLCrvLimits& limits) {
  return Adopt(Bounded(MakeSet<ZYLLine>(origin, direction), limits));
}

ZYLLine* ZYLGeoFactory::CreateLine(const ZYLMathPoint& start, const ZYLMathPoint& end) {
  const ZYLMathVector d = end - start;
  const double length = d.Norm();
  // Points no farther apart than the resolution give no reliable direction. The negated test
  // refuses NaN coordinates too.
  if (!(length > _resolution)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "CreateLine");
  // The direction is made unit and the limits span the length: from (0, 0, 0) to (3, 4, 0) the
  // direction is (0.6, 0.8, 0) and the limits are [0, 5].
  return CreateLine(start, d / length, ZYLCrvLimits(0.0, length));
}

ZYLCircle* ZYLGeoFactory::CreateCircle(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y,
                                       double radius, const ZYLCrvLimits& limits) {
  return Adopt(Bounded(MakeSet<ZYLCircle>(center, x, y, radius), limits));
}

ZYLEllipse* ZYLGeoFactory::CreateEllipse(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y,
                                         double majorRadius, double minorRadius, const ZYLCrvLimits& limits) {
  return Adopt(Bounded(MakeSet<ZYLEllipse>(center, x, y, majorRadius, minorRadius), limits));
}

ZYLNurbsCurve* ZYLGeoFactory::CreateNurbsCurve(const ZYLKnotVector& knots, const std::vector<ZYLMathPoint>& poles,
                                               const std::vector<double>& weights, const ZYLCrvLimits& limits) {
  return Adopt(BoundedOrWhole(MakeSet<ZYLNurbsCurve>(knots, poles, weights), limits));
}

ZYLPLine* ZYLGeoFactory::CreatePLine(ZYLSurface* surface, const ZYLSurParam& origin, double du, double dv,
                                     const ZYLCrvLimits& limits) {
  CheckOwn(surface, _container, "CreatePLine");
  // Origin and direction are in the surface's parameters, not in space.
  auto line = MakeSet<ZYLPLine>(origin.GetParamU(), origin.GetParamV(), du, dv);
  return Adopt(OnSurface(Bounded(std::move(line), limits), surface));
}

ZYLPLine* ZYLGeoFactory::CreatePLine(ZYLSurface* surface, const ZYLSurParam& start, const ZYLSurParam& end) {
  const double du = end.GetParamU() - start.GetParamU(), dv = end.GetParamV() - start.GetParamV();
  const double length = std::hypot(du, dv);
  // The resolution is a distance in space and cannot judge a distance between parameters, so the
  // test is against 0. From (1, 2) to (4, 6) the length is 5, the direction (0.6, 0.8) and the
  // limits [0, 5].
  if (!(length > 0.0)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "CreatePLine");
  return CreatePLine(surface, start, du / length, dv / length, ZYLCrvLimits(0.0, length));
}

ZYLPCircle* ZYLGeoFactory::CreatePCircle(ZYLSurface* surface, const ZYLSurParam& center, double radius,
                                         const ZYLCrvLimits& limits) {
  CheckOwn(surface, _container, "CreatePCircle");
  // The radius too is measured in the surface's parameters, so the curve is a circle in (u, v) and
  // in general not in space.
  auto circle = MakeSet<ZYLPCircle>(center.GetParamU(), center.GetParamV(), radius);
  return Adopt(OnSurface(Bounded(std::move(circle), limits), surface));
}

ZYLPNurbs* ZYLGeoFactory::CreatePNurbs(ZYLSurface* surface, const ZYLKnotVector& knots,
                                       const std::vector<ZYLMathPoint2D>& poles, const std::vector<double>& weights,
                                       const ZYLCrvLimits& limits) {
  CheckOwn(surface, _container, "CreatePNurbs");
  return Adopt(OnSurface(BoundedOrWhole(MakeSet<ZYLPNurbs>(knots, poles, weights), limits), surface));
}

ZYLPlane* ZYLGeoFactory::CreatePlane(const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v,
                                     const ZYLSurLimits& limits) {
  return Adopt(Bounded(MakeSet<ZYLPlane>(origin, u, v), limits));
}

ZYLCylinder* ZYLGeoFactory::CreateCylinder(const ZYLMathPoint& origin, const ZYLMathVector& axis,
                                           const ZYLMathVector& x, double radius, const ZYLSurLimits& limits) {
  return Adopt(Bounded(MakeSet<ZYLCylinder>(origin, axis, x, radius), limits));
}

// Unlike the overload above, this one takes y, whose side is kept: the frame may then be
// left-handed, which the axis and x alone do not tell.
ZYLCylinder* ZYLGeoFactory::CreateCylinder(const ZYLMathPoint& origin, const ZYLMathVector& axis,
                                           const ZYLMathVector& x, const ZYLMathVector& y, double radius,
                                           const ZYLSurLimits& limits) {
  return Adopt(Bounded(MakeSet<ZYLCylinder>(origin, axis, x, y, radius), limits));
}

ZYLCone* ZYLGeoFactory::CreateCone(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x,
                                   const ZYLMathVector& y, double radius, double halfAngle,
                                   const ZYLSurLimits& limits) {
  // The length of the axis counts, as the v limits are in units of it: with radius 2, half-angle
  // pi/4 and an axis of length 3, v from 0 to 1 widens the cone from radius 2 to 5.
  return Adopt(Bounded(MakeSet<ZYLCone>(origin, axis, x, y, radius, halfAngle), limits));
}

ZYLSphere* ZYLGeoFactory::CreateSphere(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x,
                                       const ZYLMathVector& y, double radius, const ZYLSurLimits& limits) {
  // Empty limits are not widened to the whole sphere here. A caller who wants all of it passes u
  // over one turn and v from -pi/2 to pi/2.
  return Adopt(Bounded(MakeSet<ZYLSphere>(center, axis, x, y, radius), limits));
}

ZYLTorus* ZYLGeoFactory::CreateTorus(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x,
                                     const ZYLMathVector& y, double majorRadius, double minorRadius,
                                     const ZYLSurLimits& limits) {
  return Adopt(Bounded(MakeSet<ZYLTorus>(center, axis, x, y, majorRadius, minorRadius), limits));
}

ZYLNurbsSurface* ZYLGeoFactory::CreateNurbsSurface(const ZYLKnotVector& knotsU, const ZYLKnotVector& knotsV,
                                                   const std::vector<ZYLMathPoint>& poles,
                                                   const std::vector<double>& weights, const ZYLSurLimits& limits) {
  return Adopt(BoundedOrWhole(MakeSet<ZYLNurbsSurface>(knotsU, knotsV, poles, weights), limits));
}

ZYLSimCurve* ZYLGeoFactory::CreateSimCurve(ZYLCurve* curve) {
  CheckOwn(curve, _container, "CreateSimCurve");
  // There is no tolerance argument: the factory's resolution is what Set receives.
  return Adopt(MakeSet<ZYLSimCurve>(curve, _resolution));
}

ZYLMergedCurve* ZYLGeoFactory::CreateMergedCurve(ZYLCurve* curve1, const ZYLCrvParam& s1, const ZYLCrvParam& e1,
                                                 ZYLCurve* curve2, const ZYLCrvParam& s2, const ZYLCrvParam& e2,
                                                 double tolerance) {
  for (ZYLCurve* c : {curve1, curve2}) CheckOwn(c, _container, "CreateMergedCurve");
  return Adopt(
      MakeSet<ZYLMergedCurve>(curve1, s1, e1, curve2, s2, e2, tolerance, _resolution));
}

// Merges the stretch a1 to a2 of one edge curve with the stretch between b1 and b2 of another.
// Each mapping point pairs a parameter on the first curve with one on the second. The mapping's
// two end points give a straight line that tells which b answers to a1; the ends, then the mapping
// points inside the span, are checked in space against the tolerance.
ZYLMergedCurve* ZYLGeoFactory::CreateMergedCurve(ZYLPointOnEdgeCurve* a1, ZYLPointOnEdgeCurve* a2,
                                                 ZYLPointOnEdgeCurve* b1, ZYLPointOnEdgeCurve* b2,
                                                 const ZYLMathSetOfPointsND* mapping, double tolerance) {
  constexpr const char* what = "CreateMergedCurve";
  for (ZYLPointOnEdgeCurve* point : {a1, a2, b1, b2}) CheckOwn(point, _container, what);
  ZYLEdgeCurve* c1 = a1->GetEdgeCurve();
  ZYLEdgeCurve* c2 = b1->GetEdgeCurve();
  // a1 and a2 must share one edge curve, b1 and b2 a second one; a curve cannot be merged with
  // itself.
  if (!c1 || !c2 || c1 == c2 || a2->GetEdgeCurve() != c1 || b2->GetEdgeCurve() != c2)
    ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
  // Two points are the least that define a slope.
  if (!mapping || mapping->GetDimension() != 2 || mapping->GetNumberOfPoints() < 2 || !(tolerance >= _resolution))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
  const int last = mapping->GetNumberOfPoints() - 1;
  const double x0 = mapping->GetCoord(0, 0), y0 = mapping->GetCoord(0, 1);
  const double xn = mapping->GetCoord(last, 0), yn = mapping->GetCoord(last, 1);
  const double s1 = a1->GetParam().GetParam(), e1 = a2->GetParam().GetParam();
  // Both differences are divisors below: xn - x0 in the slope, e1 - s1 in the affine map.
  if (xn == x0 || s1 == e1) ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
  // Which of b1 and b2 is the image of a1: the one nearer, on C2, to the
  // mapping's image of a1 (and so of a2).
  const double slope = (yn - y0) / (xn - x0);
  // A mapping from (0, 10) to (4, 2) has slope -2, so s1 = 1 and e1 = 3 have the images 8 and 4.
  const double imageS1 = y0 + slope * (s1 - x0), imageE1 = y0 + slope * (e1 - x0);
  const double t1 = b1->GetParam().GetParam(), t2 = b2->GetParam().GetParam();
  // The pairing with the smaller total gap wins, and a tie keeps b1 with a1. With images 8 and 4,
  // b1 at 4 and b2 at 8, the crossed sum is 0 against 8, so s2 = 8 and e2 = 4: the second curve is
  // run backwards.
  const bool crossed = std::abs(imageS1 - t2) + std::abs(imageE1 - t1) < std::abs(imageS1 - t1) + std::abs(imageE1 - t2);
  const double s2 = crossed ? t2 : t1, e2 = crossed ? t1 : t2;
  // The gaps are measured between points on the second curve, not between parameters, because the
  // tolerance is a length.
  if (!(c2->Eval(ZYLCrvParam(imageS1)).DistanceTo(c2->Eval(ZYLCrvParam(s2))) <= tolerance) ||
      !(c2->Eval(ZYLCrvParam(imageE1)).DistanceTo(c2->Eval(ZYLCrvParam(e2))) <= tolerance))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
  // The merged curve keeps an affine map: the mapping within the span must
  // not bend away from it.
  const double low = std::min(s1, e1), high = std::max(s1, e1);
  for (int i = 0; i <= last; ++i) {
    const double x = mapping->GetCoord(i, 0);
    // Mapping points beyond the two end points do not concern the merged stretch. Low and high are
    // needed since s1 may be greater than e1.
    if (x < low || x > high) continue;
    // Continuing the example, x = 2 gives 8 + (2 - 1) * (4 - 8) / (3 - 1) = 6; a mapping value
    // other than 6 passes if its point lies within tolerance of the point at 6.
    const double affine = s2 + (x - s1) * (e2 - s2) / (e1 - s1);
    if (!(c2->Eval(ZYLCrvParam(mapping->GetCoord(i, 1))).DistanceTo(c2->Eval(ZYLCrvParam(affine))) <= tolerance))
      ZYLKRNThrow(ZYLKRNError::InvalidInput, what);
  }
  return CreateMergedCurve(c1, ZYLCrvParam(s1), ZYLCrvParam(e1), c2, ZYLCrvParam(s2), ZYLCrvParam(e2), tolerance);
}

void ZYLGeoFactory::Remove(ZYLKRNObject* object, int removingDependancies) {
  RequireContainer("Remove")->Remove(object, removingDependancies);
}

void ZYLGeoFactory::Remove(ZYLBaseUnknown* object, int removingDependancies) {
  RequireContainer("Remove")->Remove(ZYLKRNObject::FromInterface(object), removingDependancies);
}

ZYLBody* ZYLGeoFactory::CreateBody() {
  // Loaded once into a local, so that the pointer tested is the one called even if another thread
  // exchanges it in between.
  ZYLBodyCreator creator = gBodyCreator.load();
  if (!creator) ZYLKRNThrow(ZYLKRNError::InvalidInput, "CreateBody: no topology library installed");
  return creator(*this);
}

// Returns the former creator, so that a caller can put it back. Setting null makes CreateBody
// raise again.
ZYLBodyCreator ZYLGeoFactory::SetBodyCreator(ZYLBodyCreator creator) { return gBodyCreator.exchange(creator); }

// ------------------------------------------------------------ root factory

namespace {
// A new root container, once the resolution is known to be valid (so that
// nothing is left behind when it is not).
ZYLKRNContainer* NewRootContainer(double resolution) {
  if (!(resolution > 0.0) || !std::isfinite(resolution)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLGeoFactoryKRN");
  return new ZYLKRNContainer;
}
}  // namespace

// The base is built first, so its container already exists when _root and _implicit ask for it.
// _root is filled here but not in the constructor below, whose container comes from the caller.
ZYLGeoFactoryKRN::ZYLGeoFactoryKRN(double resolution)
    : ZYLGeoFactory(NewRootContainer(resolution), 1, resolution), _root(GetContainer()), _implicit(GetContainer(), 0, resolution) {}

ZYLGeoFactoryKRN::ZYLGeoFactoryKRN(ZYLKRNContainer* root, int explicitCreation, double resolution)
    : ZYLGeoFactory(root, explicitCreation, resolution), _implicit(root, 0, resolution) {}

ZYLGeoFactoryKRN::~ZYLGeoFactoryKRN() = default;

// Gives a container to a factory made without one. It works once: with a container already held,
// or a null root, it returns 0 and changes nothing.
int ZYLGeoFactoryKRN::InitRootContainer(ZYLKRNContainer* root) {
  if (GetContainer() || !root) return 0;
  SetContainer(root);
  _implicit.SetContainer(root);
  // The constructor recorded this factory while it had no container, so it is recorded again now
  // that it has one.
  ZYLRecordGeoFactory(this);
  return 1;
}

void ZYLGeoFactoryKRN::SetModelSize(double size) {
  if (!std::isfinite(size) || !(size > GetResolution())) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SetModelSize");
  SetModelSizeValue(size);
  // The implicit factory keeps its own copy of the value, so both must change together;
  // SetResolution does the same.
  _implicit.SetModelSizeValue(size);
}

void ZYLGeoFactoryKRN::SetResolution(double resolution) {
  if (!(resolution > 0.0) || !std::isfinite(resolution)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SetResolution");
  SetResolutionValue(resolution);
  _implicit.SetResolutionValue(resolution);
}

ZYLGeoFactoryKRN* ZYLCreateKRNContainer(double resolution) { return new ZYLGeoFactoryKRN(resolution); }

// A null factory is accepted, as delete ignores it.
void KRNCloseRootContainer(ZYLGeoFactoryKRN* factory) { delete factory; }

HRESULT ZYLSaveKRNContainer(ZYLGeoFactory* factory, ZYLKRNStream& stream) {
  if (!factory) return E_INVALIDARG;
  return Guarded([&] {
    // Everything goes to a local stream first, so that an error during Save leaves the caller's
    // stream as it was. The header order of tag, resolution and model size must match
    // ZYLReadKRNContainer.
    ZYLKRNStream out;
    out.WriteULong(kFileMagic);
    out.WriteDouble(factory->GetResolution());
    out.WriteDouble(factory->GetModelSize());
    factory->GetContainer()->Save(out);
    stream.Append(out);
  });
}

HRESULT ZYLSaveKRNContainer(ZYLGeoFactory* factory, const char* path) {
  if (!factory || !path) return E_INVALIDARG;
  ZYLKRNStream out;
  // The content is complete in memory before the file is opened, because opening truncates it: a
  // failure here leaves an existing file untouched.
  if (ZYLSaveKRNContainer(factory, out) != S_OK) return E_FAIL;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return E_FAIL;
  file.write(reinterpret_cast<const char*>(out.GetData()), static_cast<std::streamsize>(out.GetSize()));
  // Closing flushes the buffered bytes, and a failure then sets the stream's state, so the result
  // is tested after it; an earlier test could miss a full disk.
  file.close();
  return file ? S_OK : E_FAIL;
}

HRESULT ZYLLoadKRNContainer(ZYLKRNStream& stream, ZYLGeoFactoryKRN*& factory) {
  factory = nullptr;
  ZYLGeoFactoryKRN* made = nullptr;
  const HRESULT hr = Guarded([&] {
    std::unique_ptr<ZYLGeoFactoryKRN> loaded(new ZYLGeoFactoryKRN());
    ZYLReadKRNContainer(stream, *loaded);
    // Released only once the whole stream is read; if reading throws, the unique_ptr deletes the
    // half-filled factory and the caller's pointer stays null.
    made = loaded.release();
  });
  if (hr == S_OK) factory = made;
  return hr;
}

void ZYLReadKRNContainer(ZYLKRNStream& stream, ZYLGeoFactoryKRN& factory) {
  uint32_t magic = 0;
  double resolution = 0, modelSize = ZYLGeoModelSize;
  // The tests run from left to right and do the reading as they go, so their order is the order of
  // the header. The model size is read only after kFileMagic. All this precedes the first change
  // to the factory, so a bad header leaves it as it was.
  if (stream.ReadULong(magic) != S_OK || (magic != kFileMagic && magic != kFileMagicNoSize) ||
      stream.ReadDouble(resolution) != S_OK || !(resolution > 0.0) || !std::isfinite(resolution) ||
      (magic == kFileMagic && stream.ReadDouble(modelSize) != S_OK) || !std::isfinite(modelSize) ||
      !(modelSize > resolution))
    ZYLKRNThrow(ZYLKRNError::BadStream, "header");
  ZYLKRNContainer* container = factory.GetContainer();
  // Only an empty container is filled, so that loaded objects never mix with ones already there.
  if (!container || container->GetObjectCount() != 0) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLReadKRNContainer");
  // The resolution goes first, because SetModelSize compares with the one held: a size of 0.0005
  // with a resolution of 0.0001 would be refused while the factory still held 0.001.
  factory.SetResolution(resolution);
  factory.SetModelSize(modelSize);
  container->Load(stream);
}

HRESULT ZYLLoadKRNContainer(const char* path, ZYLGeoFactoryKRN*& factory) {
  factory = nullptr;
  if (!path) return E_INVALIDARG;
  std::ifstream file(path, std::ios::binary);
  if (!file) return E_FAIL;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return E_FAIL;
  ZYLKRNStream stream(bytes.data(), bytes.size());
  return ZYLLoadKRNContainer(stream, factory);
}
