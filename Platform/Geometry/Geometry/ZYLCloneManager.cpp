/*
 * Copies object graphs on demand and carries curve and surface parameters onto the copies.
 * ReadImage is the center: it answers from the image table or calls MakeImage, whose Clone or move
 * calls may come back to ReadImage for referenced objects. ZYLTransfoManager replaces MakeImage
 * and the parameter map readers; its maps are imposed, recorded by a Clone, or measured by finding
 * transformed points again on the image. Imposed images and maps must be given before the objects
 * concerned are first read, because answers are kept.
 */
#include "ZYLCloneManager.h"

#include <cmath>

#include "ZYLCurve.h"
#include "ZYLGeoTolerance.h"
#include "ZYLSurface.h"

#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"

ZYLCloneManager::ZYLCloneManager(ZYLGeoFactory* target) : ZYLCloneManager(target, ZYLMathTransformation()) {}

ZYLCloneManager::ZYLCloneManager(ZYLGeoFactory* target, const ZYLMathTransformation& transformation)
    : _target(target), _transformation(transformation) {
  // GetTargetContainer uses the target without a test, so a null one is refused here.
  if (!target) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLCloneManager");
}

ZYLCloneManager::~ZYLCloneManager() = default;

ZYLKRNContainer* ZYLCloneManager::GetTargetContainer() const { return _target->GetContainer(); }

void ZYLCloneManager::Add(ZYLKRNObject* object) {
  // The set drops duplicates while the vector keeps the order of addition, which Run and
  // WriteReport follow.
  if (object && _addedSet.insert(object).second) _added.push_back(object);
}

void ZYLCloneManager::Run() {
  // An object already copied because an earlier one references it costs only a lookup here.
  for (ZYLKRNObject* object : _added) ReadImage(object);
}

ZYLKRNObject* ZYLCloneManager::ReadImage(const ZYLKRNObject* object) {
  if (!object) return nullptr;
  // Looked up before the deleted and cycle tests, so an image recorded early, as for an object
  // moving in place, answers a reference back to it.
  auto found = _images.find(object);
  if (found != _images.end()) return found->second;
  if (object->IsDeleted()) ZYLKRNThrow(ZYLKRNError::DeletedObject, "ReadImage");
  // A shared object is answered as itself without being entered in the image table, so FindImage
  // does not know it.
  if (object->GetContainer() == GetTargetContainer() && !_addedSet.count(object) && _transformation.IsIdentity() &&
      SharesUnaddedObjects())
    return const_cast<ZYLKRNObject*>(object);
  // Reaching an object again while its own copy is being made, with no image recorded yet, would
  // recurse without end; it raises instead.
  if (!_inProgress.insert(object).second) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ReadImage: cyclic references");
  ZYLKRNObject* image = nullptr;
  try {
    image = MakeImage(object);
  } catch (...) {
    // Without this, a later request for the same object would be reported as a cycle.
    _inProgress.erase(object);
    throw;
  }
  _inProgress.erase(object);
  if (!image) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ReadImage: object cannot be copied");
  _images[object] = image;
  return image;
}

ZYLKRNObject* ZYLCloneManager::MakeImage(const ZYLKRNObject* object) { return object->Clone(*this); }

// The columns are the images of the coordinate axes: a similarity gives them equal lengths and
// keeps them perpendicular. Lengths are compared squared, so the tolerance follows s2: a scale of
// 2 gives s2 = 4, a tolerance of 4e-9 and the answer 2. A mirror passes with a positive scale, its
// sign being lost in the squares.
double ZYLCloneManager::GetScale() const {
  const ZYLMath3x3Matrix& m = _transformation.GetMatrix();
  const ZYLMathVector c[3] = {m.GetColumn(0), m.GetColumn(1), m.GetColumn(2)};
  const double s2 = c[0].SquareNorm();
  const double tol = 1e-9 * (s2 > 1.0 ? s2 : 1.0);
  if (!(s2 > ZYLEpsg) || std::fabs(c[1].SquareNorm() - s2) > tol || std::fabs(c[2].SquareNorm() - s2) > tol ||
      std::fabs(c[0] * c[1]) > tol || std::fabs(c[0] * c[2]) > tol || std::fabs(c[1] * c[2]) > tol)
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "non-uniform transformation");
  return std::sqrt(s2);
}

void ZYLCloneManager::CopyStates(const ZYLKRNObject& source, ZYLKRNObject& copy) const {
  copy.SetMode(source.IsExplicit());
}

namespace {

// Starts spread over a curve's limits for a point Newton steps did not
// find from the first guess.
constexpr int kSpreadGuesses = 9;
// Unbounded limits are measured on [0, 1].
constexpr double kMeasuredSpan = 1e6;

// The parameter of curve within tolerance of target: Newton steps from
// guess, then from starts spread over the curve's limits (a closed or
// long curve whose parameter runs elsewhere than the guess's); false when
// none comes within tolerance.
bool LocateOnCurve(const ZYLCurve& curve, const ZYLMathPoint& target, double guess, double tolerance, double& t) {
  if (curve.LocateParam(target, guess, tolerance, t)) return true;
  const ZYLCrvLimits& limits = curve.GetLimits();
  if (limits.IsEmpty()) return false;
  const double low = limits.GetLow(), high = limits.GetHigh();
  if (!std::isfinite(low) || !std::isfinite(high) || high - low > kMeasuredSpan) return false;
  // The starts include both ends: limits [0, 4] give 0, 0.5, 1 and so on up to 4.
  for (int g = 0; g < kSpreadGuesses; ++g)
    if (curve.LocateParam(target, low + (high - low) * g / (kSpreadGuesses - 1), tolerance, t)) return true;
  return false;
}

}  // namespace

ZYLCrvParam ZYLCloneManager::MapParam(const ZYLCurve* curve, const ZYLCrvParam& param) {
  if (const ZYLMathTransformation1D* map = ReadTransfoW(curve)) return ZYLCrvParam(*map * param.GetParam());
  if (!curve) return param;
  // Without a map the image may run on other parameters than the curve (a
  // curve replaced by one it lies on, whose parameter is not an affine
  // function of its own): the point is found again on the image. A point
  // that is not there raises rather than landing elsewhere on the image.
  const ZYLCurve* image = ReadImageAs(curve);
  const ZYLMathPoint target = Apply(curve->Eval(param));
  // Trying the same parameter first avoids a search, and on a closed image it keeps the end
  // parameter from turning into the start one, where the point is the same.
  if (image->Eval(param).DistanceTo(target) <= ZYLGeoResolution) return param;
  double t = 0;
  if (!LocateOnCurve(*image, target, param.GetParam(), ZYLGeoResolution, t))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "MapParam: the point is not on the curve's image");
  return ZYLCrvParam(t);
}

ZYLSurParam ZYLCloneManager::MapParam(const ZYLSurface* surface, const ZYLSurParam& param) {
  const ZYLMathTransformation2D* map = ReadTransfoUV(surface);
  // Unlike for curves, the point is not searched for: without a map the parameter is returned as
  // it came.
  if (!map) return param;
  const ZYLMathPoint2D image = *map * ZYLMathPoint2D(param.GetParamU(), param.GetParamV());
  return ZYLSurParam(image.GetX(), image.GetY());
}

const ZYLMathTransformation1D* ZYLCloneManager::ReadTransfoW(const ZYLCurve*) { return nullptr; }

const ZYLMathTransformation2D* ZYLCloneManager::ReadTransfoUV(const ZYLSurface*) { return nullptr; }

void ZYLCloneManager::RecordTransfoW(const ZYLCurve*, const ZYLMathTransformation1D&) {}

// --------------------------------------------------------- ZYLTransfoManager

namespace {

constexpr int kNewtonSteps = 30;
constexpr double kIdentitySnap = 1e-9;

// The same on a surface (Gauss-Newton steps).
bool LocateOnSurface(const ZYLSurface& surface, const ZYLMathPoint& target, double u0, double v0, double tolerance,
                     double& u, double& v) {
  u = u0, v = v0;
  for (int step = 0; step < kNewtonSteps; ++step) {
    ZYLSurDerivs d;
    surface.EvalUpTo(u, v, ZYLEvalFirstOrder, d);
    const ZYLMathVector r = target - d.P;
    // One step solves the 2 by 2 normal equations a du + b dv = ru, b du + c dv = rv, which move
    // the point by the part of r lying in the tangent plane.
    const double a = d.Du * d.Du, b = d.Du * d.Dv, c = d.Dv * d.Dv;
    const double det = a * c - b * b;
    // Parallel or vanishing derivatives, as at a pole, leave the step undefined. The threshold
    // grows with a * c, and the negation refuses NaN as well.
    if (!(std::fabs(det) > ZYLEpsg * (a * c > 1.0 ? a * c : 1.0))) return false;
    const double ru = r * d.Du, rv = r * d.Dv;
    const double du = (c * ru - b * rv) / det, dv = (a * rv - b * ru) / det;
    u += du, v += dv;
    if (std::fabs(du) <= kIdentitySnap * (1.0 + std::fabs(u)) && std::fabs(dv) <= kIdentitySnap * (1.0 + std::fabs(v)))
      break;
  }
  // Small steps may also stop at a point that is merely closest, so the distance to target
  // decides, whether the loop broke off or ran out of steps.
  return std::isfinite(u) && std::isfinite(v) && surface.EvalPointAt(u, v).DistanceTo(target) <= tolerance;
}

void MeasuredRange(double low, double high, bool empty, double& w0, double& w1) {
  // The measures divide by w1 - w0, so an empty or tiny range is replaced by [0, 1], as is one
  // that is infinite or longer than kMeasuredSpan.
  if (empty || !(high - low > ZYLSqrtEpsg) || high - low > kMeasuredSpan || !std::isfinite(low) || !std::isfinite(high))
    w0 = 0.0, w1 = 1.0;
  else
    w0 = low, w1 = high;
}

// The offset's slack grows with the size of the parameters: a span of 9 allows 1e-8.
bool NearIdentity(double a, double b, double span) {
  return std::fabs(a - 1.0) <= kIdentitySnap && std::fabs(b) <= kIdentitySnap * (1.0 + span);
}

}  // namespace

ZYLTransfoManager::~ZYLTransfoManager() = default;

// The base Add is not virtual, so a call through a ZYLCloneManager reference reaches that one and
// cannot impose an image.
void ZYLTransfoManager::Add(ZYLKRNObject* object, ZYLKRNObject* image) {
  if (!object) return;
  if (!image) {
    ZYLCloneManager::Add(object);
    return;
  }
  // An imposed object does not join the added list, so WriteReport does not list it.
  RecordImage(object, image);
  // The image stands in place: it is not copied in turn.
  if (image != object && !FindImage(image)) RecordImage(image, image);
}

void ZYLTransfoManager::SetTransfoUV(const ZYLSurface* surface, const ZYLMathTransformation2D& parameters) {
  // Imposing a second map frees the first, so pointers ComputeUV gave for this surface before then
  // must not be kept.
  if (surface) _surfaceMaps[surface] = std::make_unique<ZYLMathTransformation2D>(parameters);
}

ZYLKRNObject* ZYLTransfoManager::MakeImage(const ZYLKRNObject* object) {
  auto* source = const_cast<ZYLKRNObject*>(object);
  if (_inPlace && object->IsMovedInPlace()) {
    // Recorded before the move, so that objects reached by Move3D that refer back to this one find
    // it rather than raise as a cycle.
    RecordImage(object, source);
    source->Move3D(*this);
    return source;
  }
  // A null answer means the object has no moving copy of its own, and its plain Clone is used.
  ZYLKRNObject* image = source->CloneAndMove3D(*this);
  if (!image) image = object->Clone(*this);
  // A copy made by a move is in its place already: its own image.
  if (_inPlace && image) RecordImage(image, image);
  return image;
}

void ZYLTransfoManager::WriteReport(ZYLKRNJournalList* journal, int type, int flag) {
  if (!journal) return;
  // The list may grow while images are made on demand: walk a copy.
  const std::vector<ZYLKRNObject*> added = GetAdded();
  for (ZYLKRNObject* object : added) {
    // Makes the image if Run has not, so the report does not depend on Run having been called.
    ZYLKRNObject* image = ReadImage(object);
    if (!image || (flag == 1 && image == object)) continue;
    auto* old = dynamic_cast<ZYLGeometry*>(object->GetInterface());
    auto* made = dynamic_cast<ZYLGeometry*>(image->GetInterface());
    if (!old || !made) continue;
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(old);
    news.Append(made);
    journal->Report(type, olds, news);
  }
}

void ZYLTransfoManager::Compute(const ZYLKRNObject* object, ZYLKRNObject*& image) { image = ReadImage(object); }

void ZYLTransfoManager::ComputeW(const ZYLCurve* curve, ZYLCurve*& image, const ZYLMathTransformation1D*& parameters) {
  image = nullptr;
  parameters = nullptr;
  if (!curve) return;
  image = ReadImageAs(curve);
  RetrieveTransfoW(curve, parameters);
}

void ZYLTransfoManager::RetrieveTransfoW(const ZYLCurve* curve, const ZYLMathTransformation1D*& parameters) {
  parameters = nullptr;
  if (!curve) return;
  auto found = _curveMaps.find(curve);
  // An entry holding null counts as found: it says that no map exists, and the measure is not
  // repeated.
  if (found != _curveMaps.end()) {
    parameters = found->second.get();
    return;
  }
  // Making the image may run a Clone that calls RecordTransfoW, hence the second lookup before
  // measuring.
  const ZYLCurve* image = ReadImageAs(curve);
  // The copy may have told its map while it was made.
  found = _curveMaps.find(curve);
  if (found != _curveMaps.end()) {
    parameters = found->second.get();
    return;
  }
  parameters = MeasureW(curve, image);
}

void ZYLTransfoManager::RecordTransfoW(const ZYLCurve* curve, const ZYLMathTransformation1D& parameters) {
  if (!curve) return;
  std::unique_ptr<ZYLMathTransformation1D>& slot = _curveMaps[curve];
  // The first map stands, which keeps pointers already handed out valid; only a missing or null
  // entry is filled.
  if (slot) return;
  slot = std::make_unique<ZYLMathTransformation1D>(parameters);
}

void ZYLTransfoManager::ComputeUV(const ZYLSurface* surface, ZYLSurface*& image,
                                  const ZYLMathTransformation2D*& parameters) {
  image = nullptr;
  parameters = nullptr;
  if (!surface) return;
  // The image is made even when a map was imposed, since the caller receives both.
  image = ReadImageAs(surface);
  auto found = _surfaceMaps.find(surface);
  parameters = found != _surfaceMaps.end() ? found->second.get() : MeasureUV(surface, image);
}

const ZYLMathTransformation1D* ZYLTransfoManager::MeasureW(const ZYLCurve* curve, const ZYLCurve* image) {
  // This creates a null entry at once, so each early return below leaves "no map" as the
  // remembered answer. References into a std::map survive later insertions.
  std::unique_ptr<ZYLMathTransformation1D>& slot = _curveMaps[curve];
  const ZYLCrvLimits& limits = curve->GetLimits();
  double w0 = 0, w1 = 1;
  MeasuredRange(limits.GetLow(), limits.GetHigh(), limits.IsEmpty(), w0, w1);
  const double tolerance = ZYLGeoResolution;
  double t0 = 0, t1 = 0;
  ZYLCrvDerivs d0, d1, dm;
  curve->EvalUpTo(w0, ZYLEvalPointOnly, d0);
  curve->EvalUpTo(w1, ZYLEvalPointOnly, d1);
  // The far end is looked for first where the image runs on as the curve
  // does from the near one (a closed image meets it there on the same turn).
  if (!LocateOnCurve(*image, Apply(d0.P), w0, tolerance, t0) ||
      !LocateOnCurve(*image, Apply(d1.P), t0 + (w1 - w0), tolerance, t1))
    return nullptr;
  // Solves a w0 + b = t0 and a w1 + b = t1. If [0, 2] is found at 5 and 1, then a = -2 and b = 5:
  // the image runs backwards, and w = 1 falls at 3.
  double a = (t1 - t0) / (w1 - w0), b = t0 - a * w0;
  // Rounded before the check below, so the map that is tested is the one that is kept.
  if (NearIdentity(a, b, std::fabs(w0) + std::fabs(w1))) a = 1.0, b = 0.0;
  // Two ends fit an affine map whatever lies between, so the middle point tells. An image running
  // as the square of w on [0, 1] gives a = 1 and b = 0, yet has the middle point at 0.25, not 0.5.
  const double wm = 0.5 * (w0 + w1);
  curve->EvalUpTo(wm, ZYLEvalPointOnly, d0);
  image->EvalUpTo(a * wm + b, ZYLEvalPointOnly, dm);
  // A zero factor means both ends were found at one parameter, which cannot map a range.
  if (!(a != 0.0) || !(dm.P.DistanceTo(Apply(d0.P)) <= tolerance)) return nullptr;
  slot = std::make_unique<ZYLMathTransformation1D>(a, b);
  return slot.get();
}

const ZYLMathTransformation2D* ZYLTransfoManager::MeasureUV(const ZYLSurface* surface, const ZYLSurface* image) {
  std::unique_ptr<ZYLMathTransformation2D>& slot = _surfaceMaps[surface];
  const ZYLSurLimits& limits = surface->GetLimits();
  double lu = 0, hu = 0, lv = 0, hv = 0;
  // Empty limits are not asked for their extremities; the zeros stay and MeasuredRange answers [0,
  // 1].
  if (!limits.IsEmpty()) limits.GetExtremities(lu, hu, lv, hv);
  double u0, u1, v0, v1;
  MeasuredRange(lu, hu, limits.IsEmpty(), u0, u1);
  MeasuredRange(lv, hv, limits.IsEmpty(), v0, v1);
  const double tolerance = ZYLGeoResolution;
  // The images of (u0, v0), (u1, v0) and (u0, v1).
  const double su[3] = {u0, u1, u0}, sv[3] = {v0, v0, v1};
  double iu[3], iv[3];
  for (int k = 0; k < 3; ++k)
    if (!LocateOnSurface(*image, Apply(surface->EvalPointAt(su[k], sv[k])), su[k], sv[k], tolerance, iu[k], iv[k]))
      return nullptr;
  // The map is u' = m0 u + m1 v + m4 and v' = m2 u + m3 v + m5. On [0, 2] x [0, 1], corners found
  // at (1, 0), (1, 2) and (0, 0) give m0 = 0, m1 = -1, m2 = 1, m3 = 0, then m4 = 1 and m5 = 0: a
  // quarter turn.
  double m[6] = {(iu[1] - iu[0]) / (u1 - u0), (iu[2] - iu[0]) / (v1 - v0), (iv[1] - iv[0]) / (u1 - u0),
                 (iv[2] - iv[0]) / (v1 - v0), 0.0, 0.0};
  m[4] = iu[0] - m[0] * u0 - m[1] * v0;
  m[5] = iv[0] - m[2] * u0 - m[3] * v0;
  const double span = std::fabs(u0) + std::fabs(u1) + std::fabs(v0) + std::fabs(v1);
  // Snaps to the identity only when all six coefficients agree; the offsets get slack in
  // proportion to the parameters' size.
  if (std::fabs(m[0] - 1.0) <= kIdentitySnap && std::fabs(m[3] - 1.0) <= kIdentitySnap &&
      std::fabs(m[1]) <= kIdentitySnap && std::fabs(m[2]) <= kIdentitySnap &&
      std::fabs(m[4]) <= kIdentitySnap * (1.0 + span) && std::fabs(m[5]) <= kIdentitySnap * (1.0 + span))
    m[0] = m[3] = 1.0, m[1] = m[2] = m[4] = m[5] = 0.0;
  ZYLMathTransformation2D map(m);
  // A zero determinant would flatten the (u, v) plane onto a line or a point, so it is no
  // reparametrisation.
  if (!(map.GetDeterminant() != 0.0)) return nullptr;
  // The fourth corner took no part in the fit, so it shows whether the image is truly affine in
  // (u, v).
  const ZYLMathPoint2D corner = map * ZYLMathPoint2D(u1, v1);
  if (!(image->EvalPointAt(corner.GetX(), corner.GetY()).DistanceTo(Apply(surface->EvalPointAt(u1, v1))) <= tolerance))
    return nullptr;
  slot = std::make_unique<ZYLMathTransformation2D>(map);
  return slot.get();
}

const ZYLMathTransformation1D* ZYLTransfoManager::ReadTransfoW(const ZYLCurve* curve) {
  const ZYLMathTransformation1D* parameters = nullptr;
  // Goes through the virtual RetrieveTransfoW, so a manager that overrides it also changes what
  // MapParam uses.
  RetrieveTransfoW(curve, parameters);
  return parameters;
}

const ZYLMathTransformation2D* ZYLTransfoManager::ReadTransfoUV(const ZYLSurface* surface) {
  ZYLSurface* image = nullptr;
  const ZYLMathTransformation2D* parameters = nullptr;
  ComputeUV(surface, image, parameters);
  return parameters;
}

int ZYLTransfoManager::GetSign(const ZYLMathTransformation1D& parameters) {
  const double a = parameters.GetDeterminant();
  // The comparisons are exact, with no tolerance; -1 means the image's parameter runs against the
  // source's.
  return a > 0.0 ? 1 : (a < 0.0 ? -1 : 0);
}

int ZYLTransfoManager::GetSign(const ZYLMathTransformation2D& parameters) {
  const double d = parameters.GetDeterminant();
  return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
}
