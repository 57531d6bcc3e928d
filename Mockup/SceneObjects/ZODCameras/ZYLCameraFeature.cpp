/*
 * Keeps a camera's viewpoint in feature attributes and derives eye, sight, zenith and target from
 * the stored placement. ZYLCameraFeature reads and writes that placement by querying itself for
 * ZYLIMovable, which ZYLCameraBase answers from "matrix", so a placement setter that is accepted
 * also notifies. Focus, view angle, zoom, type and visualisation mode bypass the placement and go
 * straight to their attributes. The services at the end find or make a document's startup
 * container and instantiate new cameras from its first camera member.
 */
#include "ZYLCameraFeature.h"

#include "ZYLCameraTools.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

#include <algorithm>
#include <cmath>

// ZYLCameraFeature and ZYLCameraBase extend the same late type, so a query on one reaches the
// interfaces of the other. Placement and WritePlacement rely on this to get ZYLIMovable from a
// ZYLCameraFeature.
ZYLImplementClass(ZYLCameraFeature, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLICamera, ZYLCameraFeature);
ZYLBindInterface(ZYLI3DCamera, ZYLCameraFeature);
ZYLBindInterface(ZYLIFeatCamera, ZYLCameraFeature);
ZYLImplementClass(ZYLCameraBase, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLIMovable, ZYLCameraBase);
ZYLImplementClass(ZYLCameraEventsCAMERA_MOVEDEvt, ZYLNotification, ZYLImplementation, "ZYLNull",
                  "ObjectSceneManagement");
ZYLImplementClass(ZYLCameraEventsCAMERA_EDITEDEvt, ZYLNotification, ZYLImplementation, "ZYLNull",
                  "ObjectSceneManagement");

namespace {

// These names are the lookup keys of the attributes. A name that matches no attribute raises no
// error: reads fall back to their defaults and writes are dropped.
constexpr const char* kCameraFeatureMatrix = "matrix";
constexpr const char* kCameraFeatureType = "type";
constexpr const char* kCameraFeatureViewAngle = "viewAngle";
constexpr const char* kCameraFeatureFocus = "focus";
constexpr const char* kCameraFeatureZoom = "zoom";
constexpr const char* kCameraFeatureVisuMode = "VisuMode";
constexpr int kCameraFeatureCoefficients = 12;
// Answered by GetType for a feature without "type".
constexpr int kCameraFeatureNoType = 2;

// An empty handler stands both for an object that is no feature and for a missing attribute, so
// callers need a single test.
ZYLISpecAttribute_var CameraFeatureAttribute(ZYLBaseUnknown* iCamera, const char* iName) {
  ZYLISpecObject_var feature(iCamera);
  if (!feature) return ZYLISpecAttribute_var();
  return ZYLISpecAttribute_var(feature->GetAttribute(iName), ZYLAdopt);
}

double CameraFeatureReadDouble(ZYLBaseUnknown* iCamera, const char* iName) {
  ZYLISpecAttribute_var attribute = CameraFeatureAttribute(iCamera, iName);
  // Index 0 addresses a single value, whereas the elements of the "matrix" list are numbered from
  // 1.
  return attribute ? attribute->GetDouble(0) : 0.0;
}

void CameraFeatureWriteDouble(ZYLBaseUnknown* iCamera, const char* iName, double iValue) {
  if (ZYLISpecAttribute_var attribute = CameraFeatureAttribute(iCamera, iName)) attribute->SetDouble(iValue, 0);
}

// The unit vector along iVector; false for a zero (or not finite) vector.
bool CameraFeatureUnit(const ZYLMathVector& iVector, ZYLMathVector& oUnit) {
  const double square = iVector.SquareNorm();
  // The comparison is negated so that a NaN square, which fails every comparison, is refused as
  // well; isfinite then catches an infinite one. The threshold applies to the squared length, and
  // oUnit keeps its former value on refusal.
  if (!(square > ZYLEpsg) || !std::isfinite(square)) return false;
  oUnit = iVector / std::sqrt(square);
  return true;
}

// The frame of a placement: right (c1), up (c2) and sight (-c3), each
// normalised; false when one of them is zero.
struct CameraFeatureFrame {
  ZYLMathVector _right, _up, _sight;
};
bool CameraFeatureFrameOf(const ZYLMathTransformation& iPlacement, CameraFeatureFrame& oFrame) {
  const ZYLMath3x3Matrix& m = iPlacement.GetMatrix();
  // The chain stops at the first failure, so oFrame may be partly filled when the answer is false
  // and must then be ignored. Normalising removes scale but does not make the columns
  // perpendicular.
  return CameraFeatureUnit(m.GetColumn(0), oFrame._right) && CameraFeatureUnit(m.GetColumn(1), oFrame._up) &&
         CameraFeatureUnit(-m.GetColumn(2), oFrame._sight);
}

ZYLMathTransformation CameraFeatureMake(const ZYLMathVector& iRight, const ZYLMathVector& iUp,
                                        const ZYLMathVector& iSight, const ZYLMathVector& iTranslation) {
  // The third column points backwards, hence the minus sign, which mirrors the one in
  // CameraFeatureFrameOf. Right (1,0,0), up (0,1,0) and sight (0,0,-1) give the identity matrix.
  return ZYLMathTransformation(ZYLMath3x3Matrix(iRight, iUp, -iSight), iTranslation);
}

// The frame turned to look along iSight with iUp kept as close as possible:
// right = sight x up, up = right x sight; false when a vector is zero.
bool CameraFeatureAim(const ZYLMathVector& iSight, const ZYLMathVector& iUp, ZYLMathVector& oRight,
                      ZYLMathVector& oUp) {
  // The operator ^ is the cross product. Sight (1,0,0) with up (0,1,0) gives right (0,0,1), then
  // up (0,1,0) again; an oblique up (1,1,0) gives the same right and is straightened to (0,1,0).
  return CameraFeatureUnit(iSight ^ iUp, oRight) && CameraFeatureUnit(oRight ^ iSight, oUp);
}

}  // namespace

// ---------------------------------------------------------------------------
// ZYLCameraFeature
// ---------------------------------------------------------------------------

ZYLCameraFeature::ZYLCameraFeature() = default;
ZYLCameraFeature::~ZYLCameraFeature() = default;

void ZYLCameraFeature::CopyFrom(ZYLICamera* iCamera) {
  ZYLI3DCamera_var camera(iCamera);
  if (!camera) return;
  SetName(camera->GetName());
  SetType(camera->GetType());
  // The order matters. SetOrigin turns the camera towards its old target, so the sight and zenith
  // must be set after it. SetTarget comes last because it measures the focus from the eye in place
  // at that moment, and it makes the up vector perpendicular again. Each of these four setters
  // writes the placement separately, so one copy can send several CAMERA_MOVED events.
  SetOrigin(camera->GetOrigin());
  SetDirection(camera->GetDirection());
  SetZenith(camera->GetZenith());
  SetTarget(camera->GetTarget());
  SetViewAngle(camera->GetViewAngle());
  SetZoom(camera->GetZoom());
  ZYLIReframeCamera_var source(iCamera->GetImpl(0));
  // Only a flag of 1 is carried over; with another value this camera's own flag stays as it was.
  if (source && source->GetReframe() == 1) {
    if (ZYLIReframeCamera_var reframe(this); reframe) reframe->SetReframe(1);
  }
}

ZYLUnicodeString& ZYLCameraFeature::GetName() {
  // The method returns a reference, so the text needs storage that outlives the call. Without a
  // feature, the name from the last successful read is returned.
  if (ZYLISpecObject_var feature(this); feature) _name = feature->GetName();
  return _name;
}

void ZYLCameraFeature::SetName(const ZYLUnicodeString& iName) {
  if (ZYLISpecObject_var feature(this); feature) feature->SetName(iName);
}

int ZYLCameraFeature::GetType() {
  ZYLISpecAttribute_var attribute = CameraFeatureAttribute(this, kCameraFeatureType);
  return attribute ? attribute->GetInteger(0) : kCameraFeatureNoType;
}

void ZYLCameraFeature::WriteToStream(void** oBuffer, unsigned long& oSize) {
  if (oBuffer) *oBuffer = nullptr;
  oSize = 0;
}

void ZYLCameraFeature::ReadFromStream(void*, unsigned long) {}

ZYLMathTransformation ZYLCameraFeature::Placement() {
  ZYLIMovable_var movable(this);
  return movable ? movable->GetPosition(ZYLIMovable_var()) : ZYLMathTransformation();
}

void ZYLCameraFeature::WritePlacement(const ZYLMathTransformation& iPlacement) {
  if (ZYLIMovable_var movable(this); movable) movable->SetPosition(iPlacement, ZYLIMovable_var());
}

ZYLMathPoint ZYLCameraFeature::GetOrigin() { return ZYLMathPoint(Placement().GetVector()); }

ZYLMathDirection ZYLCameraFeature::GetDirection() {
  CameraFeatureFrame frame;
  // The fallback is the sight of an identity placement. It applies as soon as one of the three
  // columns is degenerate, whereas GetZenith tests only its own column.
  if (!CameraFeatureFrameOf(Placement(), frame)) return ZYLMathDirection(0.0, 0.0, -1.0);
  return ZYLMathDirection(frame._sight);
}

ZYLMathDirection ZYLCameraFeature::GetZenith() {
  ZYLMathVector up;
  if (!CameraFeatureUnit(Placement().GetMatrix().GetColumn(1), up)) return ZYLMathDirection(0.0, 1.0, 0.0);
  return ZYLMathDirection(up);
}

ZYLMathPoint ZYLCameraFeature::GetTarget() {
  const ZYLMathTransformation placement = Placement();
  const ZYLMathPoint eye(placement.GetVector());
  CameraFeatureFrame frame;
  if (!CameraFeatureFrameOf(placement, frame)) return eye;
  // With the eye at (0,0,10), sight (0,0,-1) and focus 4, the target is (0,0,6).
  return eye + frame._sight * GetFocus();
}

void ZYLCameraFeature::SetOrigin(const ZYLMathPoint& iOrigin) {
  // The target is derived from the eye, so it must be read before the placement changes. Because
  // the focus is kept, GetTarget may answer another point afterwards: with eye (0,0,0), sight
  // (0,0,-1) and focus 10 the target is (0,0,-10), and moving the eye to (0,0,10) makes it
  // (0,0,0).
  const ZYLMathPoint target = GetTarget();
  CameraFeatureFrame frame;
  ZYLMathVector sight, right, up;
  if (!CameraFeatureFrameOf(Placement(), frame) || !CameraFeatureUnit(target - iOrigin, sight) ||
      !CameraFeatureAim(sight, frame._up, right, up))
    return;
  WritePlacement(CameraFeatureMake(right, up, sight, iOrigin.GetVector()));
}

void ZYLCameraFeature::SetDirection(const ZYLMathDirection& iDirection) {
  const ZYLMathTransformation placement = Placement();
  CameraFeatureFrame frame;
  ZYLMathVector sight, right, up;
  // The tests run from left to right and each fills what the next one needs, so their order is
  // fixed. The translation is passed on unchanged: the camera turns about its eye and the target
  // swings round at the same focus.
  if (!CameraFeatureFrameOf(placement, frame) || !CameraFeatureUnit(iDirection, sight) ||
      !CameraFeatureAim(sight, frame._up, right, up))
    return;
  WritePlacement(CameraFeatureMake(right, up, sight, placement.GetVector()));
}

void ZYLCameraFeature::SetZenith(const ZYLMathDirection& iZenith) {
  const ZYLMathTransformation placement = Placement();
  CameraFeatureFrame frame;
  ZYLMathVector right;
  // Only the right vector is recomputed, so the stored columns can be oblique until a setter using
  // CameraFeatureAim straightens them. With sight (0,0,-1), a zenith along (0,1,1) gives right
  // (1,0,0), and a later SetDirection with the same sight brings up back to (0,1,0).
  if (!CameraFeatureFrameOf(placement, frame) || !CameraFeatureUnit(frame._sight ^ iZenith, right)) return;
  WritePlacement(CameraFeatureMake(right, iZenith, frame._sight, placement.GetVector()));
}

void ZYLCameraFeature::SetTarget(const ZYLMathPoint& iTarget) {
  const ZYLMathTransformation placement = Placement();
  const ZYLMathPoint eye(placement.GetVector());
  CameraFeatureFrame frame;
  ZYLMathVector sight, right, up;
  if (!CameraFeatureFrameOf(placement, frame) || !CameraFeatureUnit(iTarget - eye, sight) ||
      !CameraFeatureAim(sight, frame._up, right, up))
    return;
  WritePlacement(CameraFeatureMake(right, up, sight, placement.GetVector()));
  // Reached only once the aim has been accepted, so a refused target leaves the focus alone too.
  // From eye (0,0,0), target (3,0,4) stores a focus of 5.
  SetFocus((iTarget - eye).Norm());
}

double ZYLCameraFeature::GetViewAngle() { return CameraFeatureReadDouble(this, kCameraFeatureViewAngle); }
// This setter, like those of zoom, type and focus, dispatches nothing itself, unlike SetVisuMode
// and the placement setters.
void ZYLCameraFeature::SetViewAngle(double iDegrees) {
  CameraFeatureWriteDouble(this, kCameraFeatureViewAngle, iDegrees);
}
double ZYLCameraFeature::GetZoom() { return CameraFeatureReadDouble(this, kCameraFeatureZoom); }
void ZYLCameraFeature::SetZoom(double iZoom) { CameraFeatureWriteDouble(this, kCameraFeatureZoom, iZoom); }

void ZYLCameraFeature::SetType(int iType) {
  if (ZYLISpecAttribute_var attribute = CameraFeatureAttribute(this, kCameraFeatureType))
    attribute->SetInteger(iType, 0);
}

double ZYLCameraFeature::GetFocus() { return CameraFeatureReadDouble(this, kCameraFeatureFocus); }
void ZYLCameraFeature::SetFocus(double iFocus) { CameraFeatureWriteDouble(this, kCameraFeatureFocus, iFocus); }

int ZYLCameraFeature::GetVisuMode() {
  ZYLISpecAttribute_var attribute = CameraFeatureAttribute(this, kCameraFeatureVisuMode);
  return attribute ? attribute->GetInteger(0) : 0;
}

void ZYLCameraFeature::SetVisuMode(int iMode) {
  ZYLISpecAttribute_var attribute = CameraFeatureAttribute(this, kCameraFeatureVisuMode);
  if (!attribute) return;
  // The old value has to be read before the write, as the comparison below decides whether a
  // notification is sent. Setting the same mode again still writes the attribute but stays silent.
  const int previous = attribute->GetInteger(0);
  attribute->SetInteger(iMode, 0);
  if (iMode != previous) ZYLCameraDispatchModify(this);
}

// ---------------------------------------------------------------------------
// ZYLCameraBase
// ---------------------------------------------------------------------------

ZYLCameraBase::ZYLCameraBase() = default;
ZYLCameraBase::~ZYLCameraBase() = default;

ZYLMathTransformation ZYLCameraBase::GetPosition(const ZYLIMovable_var& iReference, ZYLBaseUnknown_var*, int) {
  // Starting from the identity keeps the coefficients usable when the list is missing or short:
  // with nine stored values the matrix is read and the translation stays zero.
  double coefficients[kCameraFeatureCoefficients] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  if (ZYLISpecAttribute_var matrix = CameraFeatureAttribute(this, kCameraFeatureMatrix)) {
    // The clamp keeps a longer list from overrunning the fixed array.
    const int size = std::min(matrix->GetListSize(), kCameraFeatureCoefficients);
    for (int i = 0; i < size; ++i) coefficients[i] = matrix->GetDouble(i + 1);
  }
  const ZYLMathTransformation placement(coefficients);
  if (!iReference) return placement;
  const ZYLMathTransformation reference = iReference->GetPosition(ZYLIMovable_var());
  // A singular reference has no inverse, so the placement is answered as if no reference had been
  // given.
  if (reference.GetDeterminant() == 0.0) return placement;
  // For pure translations, a reference at (10,0,0) and a camera at (12,0,0) give (2,0,0).
  // SetPosition applies the opposite product, turning (2,0,0) back into (12,0,0).
  return reference.Inverse() * placement;
}

HRESULT ZYLCameraBase::SetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                                   ZYLBaseUnknown_var*, int) {
  const ZYLMathTransformation placement =
      iReference ? iReference->GetPosition(ZYLIMovable_var()) * iPosition : iPosition;
  double coefficients[kCameraFeatureCoefficients];
  placement.GetCoef(coefficients);
  if (ZYLISpecAttribute_var matrix = CameraFeatureAttribute(this, kCameraFeatureMatrix))
    for (int i = 0; i < kCameraFeatureCoefficients; ++i) matrix->SetDouble(coefficients[i], i + 1);
  // Notifications follow the complete write, so a listener that reads the position back does not
  // meet a half-written matrix.
  ZYLCameraDispatchModify(this);
  ZYLICamera_var camera(this);
  ZYLCameraSendFrameEvent(ZYLCameraEvents::CAMERA_MOVED(), camera.Get());
  return S_OK;
}

// ---------------------------------------------------------------------------
// ZYLCameraEvents
// ---------------------------------------------------------------------------

ZYLCameraEvents::ZYLCameraEvents() = default;
ZYLCameraEvents::ZYLCameraEvents(const ZYLCameraEvents& iOther) = default;
ZYLCameraEvents& ZYLCameraEvents::operator=(const ZYLCameraEvents&) = default;
ZYLCameraEvents::~ZYLCameraEvents() = default;
const char* ZYLCameraEvents::CAMERA_MOVED() { return ZYLCameraEventsCAMERA_MOVEDEvt::MetaObject()->IsA(); }
const char* ZYLCameraEvents::CAMERA_EDITED() { return ZYLCameraEventsCAMERA_EDITEDEvt::MetaObject()->IsA(); }

// ---------------------------------------------------------------------------
// Services
// ---------------------------------------------------------------------------

ZYLFeatContainer* ZYLCameraFeatContainerOf(ZYLBaseUnknown* iContainer) {
  ZYLIFeatPlug_var plug(iContainer);
  return plug ? plug->GetFeatContainer() : nullptr;
}

ZYLIContainer_var GetCameraStartupContainer(ZYLDocument* iDocument) {
  if (!iDocument) return ZYLIContainer_var();
  ZYLIContainer_var compound(iDocument->GetCompoundContainer().Get());
  if (!compound) return ZYLIContainer_var();
  ZYLIContainer_var found;
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(compound.Get(), "ZYLIContainer")) {
    ZYLBaseUnknown* impl = member ? member->GetImpl(0) : nullptr;
    if (impl && impl->IsAKindOf(ZYLCameraStartupContainerType)) found = member.Get();
  }
  if (found) return found;
  // From here on the call may change the document, since a container is created when none was
  // found. Later calls then find that container among the members instead of making another.
  ZYLIFactoryOfContainers_var factory(compound.Get());
  if (!factory) return ZYLIContainer_var();
  return ZYLIContainer_var(
      factory->CreateContainer(ZYLCameraStartupContainerType, "ZYLIContainer", ZYLCameraFeatContKind), ZYLAdopt);
}

ZYLICamera_var CreateExternalCamera(const ZYLIContainer_var& iContainer, const ZYLUnicodeString& iName,
                                    ZYLDocument* iDocument) {
  ZYLFeatContainer* target = ZYLCameraFeatContainerOf(iContainer.Get());
  ZYLIContainer_var startups = GetCameraStartupContainer(iDocument);
  if (!target || !startups) return ZYLICamera_var();
  const std::vector<ZYLBaseUnknown_var> members = ZYLCameraListMembers(startups.Get(), "ZYLIFeatCamera");
  // The first listed camera serves as the startup, whatever its name. The empty test is needed
  // because front() on an empty vector is undefined; a null startup leads to an empty result
  // instead.
  ZYLISpecObject_var startup(members.empty() ? nullptr : members.front().Get());
  ZYLSpecObject* feature = startup ? startup->GetSpecObject() : nullptr;
  if (!feature) return ZYLICamera_var();
  return ZYLICamera_var(feature->Instanciate(iName, target));
}
