/*
 * Implements the hole's shape, parameter and type interfaces on the feature's stored attributes.
 * Getters read attributes or the parameters they hold; setters write them, and several then send a
 * modification notification. Work that depends on the type goes through BuildTypeExt to a
 * behaviour object cached in _behavior, while building is delegated to _shape. Face names survive
 * a redrawn profile in steps: MarkProfileReports matches new curves to old ones,
 * ApplyProfileReports carries over the ranks held by _shape, and FaceOfProfileCurve turns a rank
 * into a face. BuildProfile stamps type and extent on the profile after drawing, for the next
 * redraw to compare with.
 */
#include "ZYLPrtHoleExt.h"

#include <string>

#include "ZYL3DWFFactory.h"
#include "ZYLExecLog.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLIGenDrwThreadable.h"
#include "ZYLIMfGeom.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIOrientation.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIRevol.h"
#include "ZYLIShape.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPlane.h"
#include "ZYLPrtFHole.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLPrtHole.h"
#include "ZYLPrtHoleBehaviors.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"

namespace {

const char* const HoleExtSource = "SolidShapingFeature\\PRTHOLE.m\\src\\ZYLPrtHoleExt";
const char* const AttrType = "Type";
const char* const AttrTypeObject = "TypeObject";
const char* const AttrAnchorType = "AnchorType";
const char* const AttrBottomType = "BottomType";
const char* const AttrThreadType = "ThreadType";
const char* const AttrThreadDepth = "ThreadDepth";
const char* const AttrDiameter = "Diameter";
const char* const AttrStartLimit = "StartLimit";
const char* const AttrSketch = "Sketch";
const char* const AttrSupport = "Support";
const char* const AttrRefPlane = "RefPlane";
const char* const AttrDirection = "Direction";
const char* const AttrRev = "Rev";
const char* const AttrProfile = "Profile";
const char* const AttrProfileHoleType = "HoleType";
const char* const AttrProfileLimitType = "HoleLimitType";
const char* const BackupAttribute = "BackupType";
constexpr int HoleSimple = 0;
constexpr int HoleTapered = 1;
constexpr int HoleCounterBored = 2;
constexpr int HoleCounterSunk = 3;
constexpr int HoleCounterDrilled = 4;
// The stored type is read modulo this value, so 12 counts as 2, a counterbored hole.
constexpr int HoleTypes = 10;
constexpr int HoleRemoval = 3;
constexpr int ShapeBuild = 0;
constexpr int ShapePreview = 1;
constexpr int ExtentBlind = 0;
constexpr int ExtentUpToNext = 1;
constexpr int ExtentUpToLast = 2;
constexpr int ExtentUpToPlane = 3;
constexpr int ExtentUpToSurface = 4;
constexpr int ExtentThruNext = 5;
constexpr int Threaded = 1;
constexpr int Unthreaded = 0;
constexpr double HalfTurn = 180.0;

// Returns the first geometry of the element that is a T, or null when the element is null, has no
// geometry interface, fails to give its geometry or holds no T.
template <class T>
T* GeometryOf(const ZYLISpecObject_var& iElement) {
  std::vector<ZYLGeometry*> geometry;
  ZYLIMfGeom_var geom = iElement ? ZYLIMfGeom_var(iElement.Get()) : ZYLIMfGeom_var();
  if (!geom || geom->GetGeometry(geometry) != S_OK) return nullptr;
  for (ZYLGeometry* each : geometry)
    if (auto* wanted = dynamic_cast<T*>(each)) return wanted;
  return nullptr;
}

// Collects the surfaces under an element in the order its geometry is listed, taking the carrier
// surface of each face. An empty result stands for a null element and for a failure alike, so
// callers test for empty only.
std::vector<ZYLSurface*> SurfacesOf(const ZYLISpecObject_var& iElement) {
  std::vector<ZYLSurface*> surfaces;
  std::vector<ZYLGeometry*> geometry;
  ZYLIMfGeom_var geom = iElement ? ZYLIMfGeom_var(iElement.Get()) : ZYLIMfGeom_var();
  if (!geom || geom->GetGeometry(geometry) != S_OK) return surfaces;
  for (ZYLGeometry* each : geometry) {
    if (auto* surface = dynamic_cast<ZYLSurface*>(each)) surfaces.push_back(surface);
    else if (auto* face = dynamic_cast<ZYLFace*>(each))
      if (ZYLSurface* carrier = face->GetSurface(nullptr)) surfaces.push_back(carrier);
  }
  return surfaces;
}

void RemoveComponent(ZYLSpecObject* iHole, const ZYLISpecObject_var& iChild) {
  if (!iChild) return;
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iHole));
  if (descendants) descendants->RemoveChild(iChild);
}

// The sketch's edition, closed on every way out.
class SketchEdition {
 public:
  // The edition is opened at once through the handle, so the sketch must not be null.
  explicit SketchEdition(const ZYLISketch_var& iSketch) : _sketch(iSketch) { _sketch->OpenEdition(); }
  ~SketchEdition() {
    try {
      // Callers also close the edition themselves on the normal path; this test keeps it from
      // being closed twice. An exception must not leave a destructor, least of all while another
      // one is under way, so it is swallowed here.
      if (_sketch->IsInEdition()) _sketch->CloseEdition();
    } catch (...) {
      // The error under way is the caller's.
    }
  }
  SketchEdition(const SketchEdition&) = delete;
  SketchEdition& operator=(const SketchEdition&) = delete;

 private:
  ZYLISketch_var _sketch;
};

// A per-type interface applies to the hole of that type ("Type" modulo 10).
template <int Type>
int HoleOfType(ZYLBaseUnknown* iObject, const IID*) {
  ZYLSpecObject* hole = ZYLPrtHoleSpec(iObject);
  // A hole whose type was never set reads as 0 and so answers as a simple one. Since one stored
  // type has one remainder, at most one of the five per-type interfaces applies at a time.
  return hole && ZYLPrtHoleInteger(hole, AttrType, 0) % HoleTypes == Type ? 1 : 0;
}

}  // namespace

ZYLImplementClass(ZYLPrtHoleExt, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtHoleExt);
ZYLBindInterface(ZYLINewHole, ZYLPrtHoleExt);
ZYLBindInterface(ZYLIHole, ZYLPrtHoleExt);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtHoleExt);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtHoleExt);
ZYLBindInterface(ZYLIGenDrwThreadable, ZYLPrtHoleExt);
ZYLBindInterfaceIf(ZYLISimpleHole, ZYLPrtHoleExt, &HoleOfType<HoleSimple>);
ZYLBindInterfaceIf(ZYLITaperedHole, ZYLPrtHoleExt, &HoleOfType<HoleTapered>);
ZYLBindInterfaceIf(ZYLICounterBoredHole, ZYLPrtHoleExt, &HoleOfType<HoleCounterBored>);
ZYLBindInterfaceIf(ZYLICounterSunkHole, ZYLPrtHoleExt, &HoleOfType<HoleCounterSunk>);
ZYLBindInterfaceIf(ZYLICounterDrilledHole, ZYLPrtHoleExt, &HoleOfType<HoleCounterDrilled>);

ZYLPrtHoleExt::ZYLPrtHoleExt() {
  Trace("ZYLPrtHoleExt");
  // The shape object is made with the extension, whereas the behaviour waits for BuildTypeExt
  // because it depends on the type.
  _shape = std::make_unique<ZYLPrtHole>(this);
}

ZYLPrtHoleExt::~ZYLPrtHoleExt() {
  Trace("~ZYLPrtHoleExt");
  // Both helpers were made with a pointer to this extension, so they are released while it still
  // exists, the behaviour before the shape.
  _behavior.reset();
  _shape.reset();
}

void ZYLPrtHoleExt::Trace(const char* iOperation) const {
  ZYLPrtHoleTraceLine((std::string("ZYLPrtHoleExt::") + iOperation).c_str());
}

ZYLBaseUnknown* ZYLPrtHoleExt::Object() const { return GetImpl(); }
ZYLSpecObject* ZYLPrtHoleExt::Spec() const { return ZYLPrtHoleSpec(GetImpl()); }

int ZYLPrtHoleExt::Build() {
  Trace("Build");
  return _shape->Build(HoleRemoval);
}

int ZYLPrtHoleExt::BuildShape() {
  Trace("BuildShape");
  return _shape->BuildShape(HoleRemoval, ShapeBuild);
}

int ZYLPrtHoleExt::Upgrade() {
  Trace("Upgrade");
  _shape->Upgrade();
  return 0;
}

int ZYLPrtHoleExt::BuildPreviewShape() {
  Trace("BuildPreviewShape");
  // Logging is switched off for the duration of the preview and must be switched on again on both
  // ways out, or later builds would run without it. The exception itself goes on to the caller.
  ZYLIExecLogEnv::LogForbidden();
  int status = 0;
  try {
    status = _shape->BuildShape(HoleRemoval, ShapePreview);
  } catch (...) {
    ZYLIExecLogEnv::LogAuthorized();
    throw;
  }
  ZYLIExecLogEnv::LogAuthorized();
  return status;
}

// --- getters

int ZYLPrtHoleExt::GetType() { return ZYLPrtHoleInteger(Spec(), AttrType, 0) % HoleTypes; }
int ZYLPrtHoleExt::GetAnchorType() { return ZYLPrtHoleInteger(Spec(), AttrAnchorType, 0); }
int ZYLPrtHoleExt::GetBottomType() { return ZYLPrtHoleInteger(Spec(), AttrBottomType, 0); }
int ZYLPrtHoleExt::GetThreadType() { return ZYLPrtHoleInteger(Spec(), AttrThreadType, 0); }

void ZYLPrtHoleExt::GetDiameter(ZYLICkeParm_var& oParm) {
  // The attribute holds a parameter object, not a number. A hole without one gives a null handle,
  // which the overload for a value passes on to ZYLPrtHoleStored.
  ZYLISpecObject_var held = ZYLPrtHoleFeature(Spec(), AttrDiameter);
  oParm = held ? ZYLICkeParm_var(held.Get()) : ZYLICkeParm_var();
}

void ZYLPrtHoleExt::GetDiameter(double& oValue) {
  ZYLICkeParm_var parm;
  GetDiameter(parm);
  oValue = ZYLPrtHoleStored(parm);
}

void ZYLPrtHoleExt::SetDiameter(double iValue) {
  Trace("SetDiameter");
  ZYLICkeParm_var parm;
  GetDiameter(parm);
  // The value is written into the existing parameter, which stays the same object for whoever
  // refers to it; no notification is sent from here.
  ZYLPrtHoleStore(parm, iValue);
}

void ZYLPrtHoleExt::GetStartLimit(ZYLISpecObject_var& oLimit) { oLimit = ZYLPrtHoleFeature(Spec(), AttrStartLimit); }
void ZYLPrtHoleExt::GetDirection(ZYLISpecObject_var& oElement) {
  oElement = ZYLPrtHoleFeature(Spec(), AttrDirection);
}

void ZYLPrtHoleExt::GetNonPlanarData(ZYLISpecObject_var& oSupport, ZYLISpecObject_var& oPlane) {
  oSupport = ZYLPrtHoleFeature(Spec(), AttrSupport);
  // The reference plane has a meaning only together with a support; without one oPlane is left as
  // the caller passed it.
  if (oSupport) oPlane = ZYLPrtHoleFeature(Spec(), AttrRefPlane);
}

void ZYLPrtHoleExt::SetNonPlanarData(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iPlane) {
  Trace("SetNonPlanarData");
  ZYLSpecObject* hole = Spec();
  if (!hole) return;
  // Both attributes follow one rule: a given element is stored, a null one clears the attribute.
  // Passing two nulls therefore turns the hole back into one without a support.
  for (const auto& [name, value] : {std::pair{AttrSupport, &iSupport}, std::pair{AttrRefPlane, &iPlane}}) {
    if (*value)
      hole->SetSpecObject(name, ZYLPrtFFeature(*value));
    else if (hole->TestAttributeValue(name))
      hole->UnsetAttributeValue(name);
  }
  // A boundary element that belongs to nobody yet is put under the hole; one that already has a
  // father stays where it is.
  if (iSupport && ZYLIMfBRep_var(iSupport.Get()) && !iSupport->GetFather())
    ZYLPrtFAddDescendant(hole, ZYLPrtFFeature(iSupport));
}

// --- origin and direction

void ZYLPrtHoleExt::GetSupportOrientation(const ZYLISpecObject_var& iSupport, const ZYLMathPoint& iPoint,
                                          ZYLMathPoint& oProjected, ZYLMathVector& oNormal) {
  Trace("GetSupportOrientation");
  std::vector<ZYLSurface*> surfaces = SurfacesOf(iSupport);
  // A planar support returns with both outputs untouched. Callers must therefore preset them, as
  // GetOrigin and SetOrigin do with the point itself and the sketch normal h ^ v.
  if (!surfaces.empty() && dynamic_cast<ZYLPlane*>(surfaces.front())) return;
  if (!ZYLIMfFsur_var(iSupport.Get()) && !ZYLIMfGeom_var(iSupport.Get()))
    ZYLPrtHoleRaise<ZYLPrtInputError>(0x20003, "PrtInt3", HoleExtSource, 1773);
  int sign = 1;
  if (ZYLIOrientation_var oriented = ZYLIOrientation_var(iSupport.Get())) {
    try {
      // The orientation decides whether the surface normal is kept or reversed. A failure or a 0
      // counts as 1, since a factor of 0 would wipe out the normal.
      sign = oriented->GetOrientation(ZYLBaseUnknown_var());
    } catch (ZYLErrorException&) {
      ZYLPrtHoleTraceLine("\n-> connexity error dans getorientation");
      sign = 1;
    }
    if (sign == 0) sign = 1;
  }
  ZYLSpecObject* hole = Spec();
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // With no surface to project on, or no factory to do it, the sketch normal stands in and
  // oProjected keeps the caller's value.
  if (surfaces.empty() || !factory) {
    ZYLISketch_var sketch(ZYLPrtHoleFeature(hole, AttrSketch).Get());
    if (!sketch) return;
    ZYLMathPoint origin;
    ZYLMathVector h, v;
    sketch->GetAbsoluteAxisData(origin, h, v);
    oNormal = (h ^ v) * static_cast<double>(sign);
    return;
  }
  ZYLMathVector normal;
  // The normal is the one at the projected point, so on a curved support it changes with iPoint.
  oProjected = ZYLPrtFProjectOnSurfaces(factory, surfaces, iPoint, &normal, nullptr);
  oNormal = normal * static_cast<double>(sign);
}

void ZYLPrtHoleExt::GetOrigin(ZYLMathPoint& oPoint, ZYLMathVector& ioDirection) {
  Trace("GetOrigin");
  ZYLSpecObject* hole = Spec();
  ZYLISketch_var sketch(ZYLPrtHoleFeature(hole, AttrSketch).Get());
  if (!sketch) return;
  std::vector<ZYLI2DPoint*> points = sketch->GetPoints();
  if (points.empty()) {
    // A sketch without point gets one at its origin.
    SketchEdition edition(sketch);
    sketch->GetFactory()->CreatePoint(0.0, 0.0);
    // Closed by hand so that the edition is over before the points are read again; the guard then
    // finds nothing left to close.
    sketch->CloseEdition();
    points = sketch->GetPoints();
  }
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(origin, h, v);
  double u = 0.0, w = 0.0;
  if (!points.empty()) points.front()->GetCoordinates(u, w);
  // The first sketch point gives the position in the sketch's own axes: coordinates (3, 4) lead to
  // origin + 3 h + 4 v. Other points are ignored.
  oPoint = origin + h * u + v * w;

  bool invalid = false, found = false;
  if (ZYLISpecObject_var direction = ZYLPrtHoleFeature(hole, AttrDirection)) {
    // Three cases: a line gives its direction; another boundary element that has geometry is
    // accepted and leaves ioDirection as the caller passed it; anything else is dropped from the
    // hole and reported as invalid.
    if (ZYLMathVector along; ZYLPrtHoleLineDirection(direction, along)) {
      ioDirection = along;
      found = true;
    } else if (ZYLIMfBRep_var(direction.Get())) {
      std::vector<ZYLGeometry*> geometry;
      ZYLIMfGeom_var geom(direction.Get());
      if (!geom || geom->GetGeometry(geometry) != S_OK || geometry.empty()) invalid = true;
      else found = true;
    } else {
      hole->UnsetAttributeValue(AttrDirection);
      invalid = true;
    }
  }
  if (!found) {
    // The default direction is the sketch normal, replaced by the support's normal where the
    // support is not planar.
    ioDirection = h ^ v;
    if (ZYLISpecObject_var support = ZYLPrtHoleFeature(hole, AttrSupport)) {
      ZYLMathPoint projected = oPoint;
      GetSupportOrientation(support, oPoint, projected, ioDirection);
    }
  }
  // Raised only here, after oPoint and a default direction have been filled in; the reversal below
  // has not been applied at that point.
  if (invalid) ZYLPrtHoleRaise<ZYLPrtPrismInputError>(0x20005, "PrtPrismInp5", HoleExtSource, 614);
  // The minus sign makes a Rev of 1, also the default, point against the normal: normal (0, 0, 1)
  // gives (0, 0, -1), and Rev -1 gives (0, 0, 1). The factor applies to a direction taken from a
  // line as well.
  ioDirection = ioDirection * static_cast<double>(-ZYLPrtHoleInteger(hole, AttrRev, 1));
}

void ZYLPrtHoleExt::SetOrigin(const ZYLMathPoint& iPoint) {
  Trace("SetOrigin");
  ZYLSpecObject* hole = Spec();
  ZYLISketch_var sketch(ZYLPrtHoleFeature(hole, AttrSketch).Get());
  if (!sketch) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", HoleExtSource, 1035);
  {
    // The block limits the edition: it is closed by hand on the normal path, by the guard if
    // something below raises, and in both cases before the notification could be sent.
    SketchEdition edition(sketch);
    const std::vector<ZYLI2DPoint*> points = sketch->GetPoints();
    if (points.empty()) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", HoleExtSource, 1035);
    ZYLMathPoint origin;
    ZYLMathVector h, v;
    sketch->GetAbsoluteAxisData(origin, h, v);
    // With a support the whole sketch moves: its plane becomes the tangent plane at the projected
    // point and the sketch point goes to (0, 0). Without one the sketch stays and only its point
    // moves.
    if (ZYLISpecObject_var support = ZYLPrtHoleFeature(hole, AttrSupport)) {
      ZYLMathPoint projected = iPoint;
      // Preset because GetSupportOrientation leaves both values alone for a planar support.
      ZYLMathVector normal = h ^ v;
      GetSupportOrientation(support, iPoint, projected, normal);
      const ZYLMathPlane plane(projected, normal);
      ZYLMathDirection first, second;
      plane.GetDirections(first, second);
      sketch->MoveToAxisData(projected, first, second);
      // The reference plane that goes with the support follows.
      if (ZYLISpecObject_var reference = ZYLPrtHoleFeature(hole, AttrRefPlane))
        ZYL3DWFSetPlane(reference->GetSpecObject(), ZYLMathPlane(projected, first, second));
      sketch->SetPointCoordinates(points.front(), 0.0, 0.0);
    } else {
      // The dot products keep the part of the offset that lies in the sketch plane and drop the
      // rest: origin (10, 0, 0) with axes X and Y and a wanted point (13, 4, 7) give coordinates
      // (3, 4).
      const ZYLMathVector offset = iPoint - origin;
      sketch->SetPointCoordinates(points.front(), offset * h, offset * v);
    }
    sketch->CloseEdition();
  }
  ZYLPrtNotifyModification<ZYLPrtModifyOriginNotification>(Object());
}

void ZYLPrtHoleExt::SetDirection(const ZYLISpecObject_var& iElement) {
  Trace("SetDirection");
  ZYLSpecObject* hole = Spec();
  if (!hole) return;
  // The new direction is tested before anything changes: a refused one
  // leaves the hole as it was.
  if (iElement) {
    ZYLMathVector along;
    if (!ZYLPrtHoleLineDirection(iElement, along))
      ZYLPrtHoleRaise<ZYLPrtInputError>(0x20003, "PrtInt3", HoleExtSource, 1187);
    // The hole itself judges whether it can be drilled along this direction, which needs the
    // line's vector read just above.
    ZYLIPrtHole_var prtHole(Object());
    if (prtHole) prtHole->CheckDirection(ZYLMathDirection(along), 1);
  }
  ZYLISpecObject_var current = ZYLPrtHoleFeature(hole, AttrDirection);
  // A former boundary element was put under the hole for this use, so it leaves with it. The
  // comparison keeps an element that is set again from being removed and then stored.
  if (current && ZYLIMfBRep_var(current.Get()) && current.Get() != iElement.Get()) RemoveComponent(hole, current);
  if (!iElement) {
    if (hole->TestAttributeValue(AttrDirection)) hole->UnsetAttributeValue(AttrDirection);
    // Without an element the hole goes back to the sketch normal, and a reversal chosen for the
    // old direction is cancelled with it.
    hole->SetInteger(AttrRev, 1);
  } else {
    hole->SetSpecObject(AttrDirection, ZYLPrtFFeature(iElement));
    if (ZYLIMfBRep_var(iElement.Get()) && !iElement->GetFather()) ZYLPrtFAddDescendant(hole, ZYLPrtFFeature(iElement));
  }
  ZYLPrtNotifyModification<ZYLPrtModifyDirectionNotification>(Object());
}

void ZYLPrtHoleExt::ReverseDirection() {
  Trace("ReverseDirection");
  ZYLSpecObject* hole = Spec();
  if (!hole) return;
  // Only the sign is stored; GetOrigin applies it when the direction is read. An unset attribute
  // counts as 1 and becomes -1.
  hole->SetInteger(AttrRev, -ZYLPrtHoleInteger(hole, AttrRev, 1));
  ZYLPrtNotifyModification<ZYLPrtModifyRevNotification>(Object());
}

// --- type, anchor, bottom, thread

void ZYLPrtHoleExt::SetType(int iType) {
  Trace("SetType");
  ZYLSpecObject* hole = Spec();
  if (!hole) return;
  // Setting the present type again does nothing, not even a notification. A type that was never
  // stored goes through, even when the wanted type equals the default of 0.
  if (hole->TestAttributeValue(AttrType) && hole->GetInteger(AttrType) % HoleTypes == iType) return;
  // Sent while the old type, its object and its parameters are still in place, so that listeners
  // can read them.
  ZYLPrtNotifyModification<ZYLPrtModifyTypeBeforeNotification>(Object());
  // The former type object goes with its checks and parameters: no other
  // feature holds it, and kept it would be saved with the part, its
  // checks still active.
  if (const ZYLISpecObject_var former = ZYLPrtHoleFeature(hole, AttrTypeObject)) {
    // The object is detached from the hole and its attribute cleared before it is destroyed, so
    // the hole never refers to a removed feature.
    RemoveComponent(hole, former);
    if (hole->TestAttributeValue(AttrTypeObject)) hole->UnsetAttributeValue(AttrTypeObject);
    if (ZYLIDescendants_var children = ZYLIDescendants_var(former.Get())) {
      ZYLListVal<ZYLISpecObject_var> checks;
      // The checks are listed completely before the first one is removed, as the loop changes the
      // children it would otherwise walk through. The list counts from 1.
      children->ListChildren("ZYLICkeRelation", checks);
      for (int i = 1; i <= checks.Size(); ++i) {
        children->RemoveChild(checks[i]);
        if (LifeCycleObject_var life = LifeCycleObject_var(checks[i].Get())) life->remove(1);
      }
    }
    if (LifeCycleObject_var life = LifeCycleObject_var(former.Get())) life->remove(1);
  }
  ZYLISpecObject_var made;
  // A simple hole has no type object; ZYLPrtIsASimpleHole relies on exactly that.
  if (iType != HoleSimple) {
    ZYLIPrtFactory_var factory(hole->GetFeatContainer()->GetImpl(0));
    if (factory) made = factory->CreateHoleType(iType);
  }
  if (!made) {
    if (hole->TestAttributeValue(AttrTypeObject)) hole->UnsetAttributeValue(AttrTypeObject);
  } else {
    hole->SetSpecObject(AttrTypeObject, ZYLPrtFFeature(made));
    ZYLPrtFAddDescendant(hole, ZYLPrtFFeature(made));
  }
  // Written once the type object is in place. From here on GetType, the per-type interfaces and
  // BuildTypeExt follow the new type.
  hole->SetInteger(AttrType, iType);
  // A tapered hole carries no thread, so an existing one is switched off together with its depth
  // parameter.
  if (iType == HoleTapered) SetThreadType(Unthreaded);
  ZYLPrtNotifyModification<ZYLPrtModifyTypeNotification>(Object());
  // Comes last because the behaviour is chosen from the stored type, and only a type with an
  // object of its own has parameters to check.
  if (made) CheckParameters();
}

void ZYLPrtHoleExt::SetAnchorType(int iAnchor) {
  Trace("SetAnchorType");
  ZYLSpecObject* hole = Spec();
  // An unchanged anchor returns without a notification, while an attribute that was never set is
  // written even if the value equals the default.
  if (!hole || (hole->TestAttributeValue(AttrAnchorType) && hole->GetInteger(AttrAnchorType) == iAnchor)) return;
  hole->SetInteger(AttrAnchorType, iAnchor);
  ZYLPrtNotifyModification<ZYLPrtModifyAnchorTypeNotification>(Object());
}

void ZYLPrtHoleExt::SetBottomType(int iBottom) {
  Trace("SetBottomType");
  ZYLSpecObject* hole = Spec();
  if (!hole || (hole->TestAttributeValue(AttrBottomType) && hole->GetInteger(AttrBottomType) == iBottom)) return;
  hole->SetInteger(AttrBottomType, iBottom);
  // The bottom angle is used by a V bottom only.
  ZYLICkeParm_var angle;
  if (ZYLIHoleLimit_var limit = ZYLIHoleLimit_var(ZYLPrtHoleFeature(hole, AttrStartLimit).Get()))
    limit->GetBottomAngleParm(angle);
  // The activity is touched only when it differs from what the bottom needs; a bottom type other
  // than 0 and 1 leaves the angle as it is.
  if (angle && iBottom == 0 && angle->GetActivity() == ZYLCke::True) angle->SetActivity(ZYLCke::False);
  if (angle && iBottom == 1 && angle->GetActivity() == ZYLCke::False) angle->SetActivity(ZYLCke::True);
  ZYLPrtNotifyModification<ZYLPrtModifyBottomTypeNotification>(Object());
}

void ZYLPrtHoleExt::SetThreadType(int iThread) {
  Trace("SetThreadType");
  ZYLSpecObject* hole = Spec();
  if (!hole) return;
  const int current = ZYLPrtHoleInteger(hole, AttrThreadType, Threaded);
  const bool tapered = GetType() == HoleTapered;
  // Done before the test for an unchanged value, so that a hole already marked as threaded still
  // receives its thread attribute.
  if (ZYLPrtHoleThreadOn() && iThread == Threaded && !tapered)
    if (ZYLIPrtHole_var prtHole = ZYLIPrtHole_var(Object())) prtHole->AddThreadAttribute();
  if (iThread == current) return;
  // Taking the thread off is possible for each type, putting one on is refused for a tapered hole.
  if (iThread == Unthreaded || !tapered) {
    hole->SetInteger(AttrThreadType, iThread);
    // The thread depth is used by a threaded hole only.
    ZYLISpecObject_var literal = ZYLPrtHoleFeature(hole, AttrThreadDepth);
    ZYLICkeParm_var depth = literal ? ZYLICkeParm_var(literal.Get()) : ZYLICkeParm_var();
    if (depth && iThread == Threaded && depth->GetActivity() == ZYLCke::False) depth->SetActivity(ZYLCke::True);
    if (depth && iThread == Unthreaded && depth->GetActivity() == ZYLCke::True) depth->SetActivity(ZYLCke::False);
  }
  if (ZYLIRedrawEvent_var redraw = ZYLIRedrawEvent_var(Object())) redraw->Redraw();
  ZYLPrtNotifyModification<ZYLPrtModifyThreadingNotification>(Object());
}

// --- the bottom limit

void ZYLPrtHoleExt::SetLimit(int iExtentType, const ZYLISpecObject_var& iElement) {
  Trace("SetLimit");
  ZYLIHoleLimit_var limit(ZYLPrtHoleFeature(Spec(), AttrStartLimit).Get());
  if (!limit) return;
  switch (iExtentType) {
    case ExtentBlind:
    case ExtentUpToNext:
    case ExtentUpToLast:
    case ExtentThruNext:
      // These extents need no element, so iElement is not looked at.
      limit->SetExtentType(iExtentType);
      break;
    case ExtentUpToPlane: {
      // The element must yield a plane, and the hole must accept it, before the limit is written;
      // a refused plane leaves the former limit in force.
      auto* plane = GeometryOf<ZYLPlane>(iElement);
      if (!plane) ZYLPrtHoleRaise<ZYLPrtInputError>(0x20001, "PrtLimitInp1", HoleExtSource, 995);
      if (ZYLIPrtHole_var prtHole = ZYLIPrtHole_var(Object()))
        prtHole->CheckLimitPlane(ZYLMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection()));
      limit->SetExtentType(iExtentType);
      limit->SetInit(iElement);
      break;
    }
    case ExtentUpToSurface:
      limit->SetExtentType(iExtentType);
      limit->SetInit(iElement);
      break;
    default:
      break;
  }
  // The comparison between the hole's depth and its head makes sense only where the depth defines
  // the end, so it is switched on for a blind hole and off for the other extents.
  ActivateDepthCheck(iExtentType == ExtentBlind ? 1 : 0);
}

// --- all at once

void ZYLPrtHoleExt::GetParameters(int& oType, int& oBottom, int& oThread, int& oAnchor, ZYLICkeParm_var& oDiameter,
                                  ZYLICkeParm_var& oDepth, ZYLICkeParm_var& oBottomAngle,
                                  ZYLICkeParm_var& oHeadDiameter, ZYLICkeParm_var& oHeadDepth,
                                  ZYLICkeParm_var& oAngle, ZYLICkeParm_var& oThreadDepth) {
  Trace("GetParameters");
  oType = GetType();
  oBottom = GetBottomType();
  oThread = GetThreadType();
  oAnchor = GetAnchorType();
  GetDiameter(oDiameter);
  // Without a limit feature the depth and bottom angle handles stay as the caller passed them.
  if (ZYLIHoleLimit_var limit = ZYLIHoleLimit_var(ZYLPrtHoleFeature(Spec(), AttrStartLimit).Get())) {
    oDepth = limit->GetOffsetParm();
    limit->GetBottomAngleParm(oBottomAngle);
  }
  ZYLBaseUnknown* object = Object();
  // At most one of these interfaces answers, the one bound to the present type. Handles the type
  // has no use for are not reset: a countersunk hole leaves oHeadDiameter alone, so the caller
  // should pass null handles.
  if (ZYLITaperedHole_var tapered = ZYLITaperedHole_var(object)) {
    tapered->GetAngle(oAngle);
  } else if (ZYLICounterBoredHole_var bored = ZYLICounterBoredHole_var(object)) {
    bored->GetCBDiameter(oHeadDiameter);
    bored->GetCBDepth(oHeadDepth);
  } else if (ZYLICounterDrilledHole_var drilled = ZYLICounterDrilledHole_var(object)) {
    drilled->GetCDDiameter(oHeadDiameter);
    drilled->GetCDDepth(oHeadDepth);
    drilled->GetCDAngle(oAngle);
  } else if (ZYLICounterSunkHole_var sunk = ZYLICounterSunkHole_var(object)) {
    sunk->GetCSDepth(oHeadDepth);
    sunk->GetCSAngle(oAngle);
  }
  ZYLISpecObject_var threadDepth = ZYLPrtHoleFeature(Spec(), AttrThreadDepth);
  oThreadDepth = threadDepth ? ZYLICkeParm_var(threadDepth.Get()) : ZYLICkeParm_var();
}

void ZYLPrtHoleExt::GetValues(int& oType, int& oBottom, int& oThread, int& oAnchor, double& oDiameter,
                              double& oDepth, double& oBottomAngle, double& oHeadDiameter, double& oHeadDepth,
                              double& oAngle, double& oThreadDepth) {
  Trace("GetValues");
  // Angles are stored in degrees and handed out in radians, unlike the parameters from
  // GetParameters: 120 comes out as 2.094.
  const double toRadians = ZYLPrtHolePi() / HalfTurn;
  oType = GetType();
  oBottom = GetBottomType();
  oThread = GetThreadType();
  oAnchor = GetAnchorType();
  GetDiameter(oDiameter);
  if (ZYLIHoleLimit_var limit = ZYLIHoleLimit_var(ZYLPrtHoleFeature(Spec(), AttrStartLimit).Get())) {
    oDepth = limit->GetOffset();
    double angle = 0.0;
    limit->GetBottomAngle(angle);
    oBottomAngle = angle * toRadians;
  }
  ZYLBaseUnknown* object = Object();
  // Remembered for the two types whose anchor can lie at the bottom of the head; the countersunk
  // type does not take part.
  double headDepth = 0.0;
  bool anchored = false;
  if (ZYLITaperedHole_var tapered = ZYLITaperedHole_var(object)) {
    tapered->GetAngle(oAngle);
    oAngle *= toRadians;
  } else if (ZYLICounterBoredHole_var bored = ZYLICounterBoredHole_var(object)) {
    bored->GetCBDiameter(oHeadDiameter);
    bored->GetCBDepth(oHeadDepth);
    headDepth = oHeadDepth;
    anchored = true;
  } else if (ZYLICounterDrilledHole_var drilled = ZYLICounterDrilledHole_var(object)) {
    drilled->GetCDDiameter(oHeadDiameter);
    drilled->GetCDDepth(oHeadDepth);
    drilled->GetCDAngle(oAngle);
    oAngle *= toRadians;
    headDepth = oHeadDepth;
    anchored = true;
  } else if (ZYLICounterSunkHole_var sunk = ZYLICounterSunkHole_var(object)) {
    sunk->GetCSDepth(oHeadDepth);
    sunk->GetCSAngle(oAngle);
    oAngle *= toRadians;
  }
  // With anchor 1 the stored depth starts at the bottom of the head, so the head is added to give
  // the depth from the top: 20 with a head of 5 gives 25. GetParameters hands out the parameter
  // without this sum.
  if (anchored && oAnchor == 1) oDepth += headDepth;
  ZYLISpecObject_var threadDepth = ZYLPrtHoleFeature(Spec(), AttrThreadDepth);
  oThreadDepth = ZYLPrtHoleStored(threadDepth ? ZYLICkeParm_var(threadDepth.Get()) : ZYLICkeParm_var());
}

// --- the behaviour object

ZYLPrtHoleTypeBehavior* ZYLPrtHoleExt::BuildTypeExt() {
  // The behaviour is kept until the type changes and is then replaced. The returned pointer
  // belongs to _behavior, so it should not be held across a call to SetType.
  const int type = GetType();
  // A type outside 0-4 has no behaviour: nothing is drawn or forwarded.
  if (type < HoleSimple || type > HoleCounterDrilled) return nullptr;
  if (!_behavior || _behavior->Type() != type) _behavior = ZYLPrtMakeHoleBehavior(type, this);
  return _behavior.get();
}

void ZYLPrtHoleExt::BuildProfile(ZYLISpecObject_var& oProfile) {
  Trace("BuildProfile");
  // Cleared first, so a type without behaviour or a failed drawing gives a null profile.
  oProfile = NULL_var;
  ZYLPrtHoleTypeBehavior* behavior = BuildTypeExt();
  if (!behavior) return;
  behavior->BuildProfile(oProfile);
  ZYLSpecObject* profile = oProfile ? ZYLPrtFFeature(oProfile) : nullptr;
  if (!profile) return;
  ZYLIHoleLimit_var limit(ZYLPrtHoleFeature(Spec(), AttrStartLimit).Get());
  const int extent = limit ? limit->GetExtentType() : ExtentBlind;
  // These two stamps tell MarkProfileReports what the profile was last drawn for. They must be
  // written after the behaviour has drawn, or the old type and extent would be lost before they
  // could be compared.
  for (const auto& [name, value] : {std::pair{AttrProfileHoleType, GetType()}, std::pair{AttrProfileLimitType, extent}}) {
    // A profile not stamped before lacks the attribute, and SetInteger needs it to exist.
    if (!profile->GetAttrKeyPtr(ZYLUnicodeString(name))) profile->AddAttribute(ZYLUnicodeString(name), tk_integer);
    profile->SetInteger(name, value);
  }
  ZYLSpecObject* limitFeature = ZYLPrtFFeature(ZYLPrtHoleFeature(Spec(), AttrStartLimit));
  // The backup attribute is taken off the limit once a profile has been drawn; a hole whose
  // drawing failed above keeps it.
  if (ZYLSpecAttribute* backup = limitFeature ? limitFeature->GetAttrKeyPtr(ZYLUnicodeString(BackupAttribute)) : nullptr)
    limitFeature->RemoveAttribute(backup);
}

void ZYLPrtHoleExt::CheckParameters() {
  Trace("CheckParameters");
  const int type = GetType();
  // Only the three types with a head have dimensions to weigh against the bore; the other types
  // return before a behaviour is made.
  if (type != HoleCounterBored && type != HoleCounterSunk && type != HoleCounterDrilled) return;
  if (ZYLPrtHoleTypeBehavior* behavior = BuildTypeExt()) behavior->CheckParameters();
}

void ZYLPrtHoleExt::ActivateDepthCheck(int iOn) {
  Trace("ActivateDepthCheck");
  const int type = GetType();
  // The same three types as in CheckParameters. SetLimit calls this for each type, so the test
  // here is what makes that harmless for simple and tapered holes.
  if (type != HoleCounterBored && type != HoleCounterSunk && type != HoleCounterDrilled) return;
  if (ZYLPrtHoleTypeBehavior* behavior = BuildTypeExt()) behavior->ActivateDepthCheck(iOn);
}

// Each use defines one method that traces its name and passes the argument to the behaviour of the
// present type. The argument may be an output despite its name. Without a behaviour nothing
// happens and an output keeps its former value, so callers should preset it.
#define ZYL_HOLE_FORWARD(Name, Arg)          \
  void ZYLPrtHoleExt::Name(Arg iValue) {     \
    Trace(#Name);                            \
    if (ZYLPrtHoleTypeBehavior* b = BuildTypeExt()) b->Name(iValue); \
  }
ZYL_HOLE_FORWARD(GetAngle, double&)
ZYL_HOLE_FORWARD(GetAngle, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(SetAngle, double)
ZYL_HOLE_FORWARD(GetCBDiameter, double&)
ZYL_HOLE_FORWARD(GetCBDiameter, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(GetCBDepth, double&)
ZYL_HOLE_FORWARD(GetCBDepth, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(SetCBDiameter, double)
ZYL_HOLE_FORWARD(SetCBDepth, double)
ZYL_HOLE_FORWARD(GetCSAngle, double&)
ZYL_HOLE_FORWARD(GetCSAngle, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(GetCSDepth, double&)
ZYL_HOLE_FORWARD(GetCSDepth, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(SetCSAngle, double)
ZYL_HOLE_FORWARD(SetCSDepth, double)
ZYL_HOLE_FORWARD(GetCDDiameter, double&)
ZYL_HOLE_FORWARD(GetCDDiameter, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(GetCDAngle, double&)
ZYL_HOLE_FORWARD(GetCDAngle, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(GetCDDepth, double&)
ZYL_HOLE_FORWARD(GetCDDepth, ZYLICkeParm_var&)
ZYL_HOLE_FORWARD(SetCDDiameter, double)
ZYL_HOLE_FORWARD(SetCDAngle, double)
ZYL_HOLE_FORWARD(SetCDDepth, double)
#undef ZYL_HOLE_FORWARD

// --- the profile builders' services

void ZYLPrtHoleExt::ListProfileCurves(std::vector<ZYLI2DCurve*>& oCurves) {
  // Cleared before the profile is looked for, so a hole without one gives an empty list rather
  // than old entries.
  oCurves.clear();
  ZYLISketch_var sketch(ZYLPrtHoleFeature(Spec(), AttrProfile).Get());
  if (!sketch) return;
  // The order of this list is what identifies a curve: records, ranks and face lookups are
  // positions in it.
  for (ZYLI2DCurve* curve : sketch->GetCurves())
    if (!curve->IsConstruction()) oCurves.push_back(curve);
}

void ZYLPrtHoleExt::DeleteGeometries(const std::vector<ZYLI2DCurve*>& iCurves) {
  ZYLISketch_var sketch(ZYLPrtHoleFeature(Spec(), AttrProfile).Get());
  if (!sketch) return;
  // The curves leave the sketch here, so the pointers should not be used afterwards.
  // MarkProfileReports may count the old curves, hence it has to run before they are deleted.
  for (ZYLI2DCurve* curve : iCurves) sketch->RemoveCurve(curve);
}

namespace {
// The family of a type for the names: simple and tapered, countersunk,
// counterbored and counterdrilled.
int NameFamily(int iType) {
  if (iType == HoleCounterSunk) return 1;
  if (iType == HoleCounterBored || iType == HoleCounterDrilled) return 2;
  return 0;
}
}  // namespace

void ZYLPrtHoleExt::MarkProfileReports(int iNewCurves, std::vector<int>& oRecords, std::vector<int>& oFlags) {
  // Each new curve starts without a predecessor: record -1 and flag 0. Whatever is not taken over
  // below stays that way and gets no former rank.
  oRecords.assign(iNewCurves, -1);
  oFlags.assign(iNewCurves, 0);
  ZYLSpecObject* profile = ZYLPrtFFeature(ZYLPrtHoleFeature(Spec(), AttrProfile));
  ZYLIHoleLimit_var limit(ZYLPrtHoleFeature(Spec(), AttrStartLimit).Get());
  const int type = GetType(), extent = limit ? limit->GetExtentType() : ExtentBlind;
  // A profile without stamps counts as drawn for the present type and extent, which leads to the
  // one-to-one case.
  const int oldType = ZYLPrtHoleInteger(profile, AttrProfileHoleType, type);
  const int oldExtent = ZYLPrtHoleInteger(profile, AttrProfileLimitType, extent);
  const bool blind = extent == ExtentBlind, wasBlind = oldExtent == ExtentBlind;
  const auto take = [&](int iCurve, int iRecord) {
    // Callers may pass positions off either end, such as k - 1 for the first curve; these are
    // dropped and the curve keeps its -1.
    if (iCurve < 0 || iCurve >= iNewCurves || iRecord < 0) return;
    oRecords[iCurve] = iRecord;
    oFlags[iCurve] = 1;
  };
  // Same type: a hole that is no longer blind lost its bottom, the first
  // curve, so each curve takes over the one after it; one that becomes
  // blind gained it, so each curve after the bottom takes over the one
  // before it.
  if (type == oldType) {
    // With two new curves after the bottom was lost, curve 0 takes record 1 and curve 1 takes
    // record 2. With three after it was gained, curve 0 is new and curves 1 and 2 take records 0
    // and 1.
    for (int k = 0; k < iNewCurves; ++k) {
      if (blind == wasBlind) take(k, k);
      else if (!blind) take(k, k + 1);
      else take(k, k - 1);
    }
    return;
  }
  // Another type, blindness changed: only the last curve (the top when it
  // is closed) keeps a name, the old chain's last curve's. The old type's
  // family gives its index (1, 2, 3 for simple or tapered, countersunk,
  // counterbored or counterdrilled without bottom; one more with it): read
  // from the old profile, which also holds for an open top.
  if (blind != wasBlind) {
    std::vector<ZYLI2DCurve*> old;
    // Reads the profile as it stands, so it must still hold the old curves and none of the new
    // ones. With four old and three new curves, new curve 2 takes record 3.
    ListProfileCurves(old);
    take(iNewCurves - 1, static_cast<int>(old.size()) - 1);
    return;
  }
  // Types of one family share the layout of their profile, for example counterbored and
  // counterdrilled, so each curve takes over its namesake.
  if (NameFamily(type) == NameFamily(oldType)) {
    for (int k = 0; k < iNewCurves; ++k) take(k, k);
    return;
  }
  // Between different families only the first curve corresponds.
  take(0, 0);
}

void ZYLPrtHoleExt::ApplyProfileReports(const std::vector<int>& iRecords, const std::vector<int>& iFlags) {
  // A copy of the ranks from the last build, read before SetCurveIdentities replaces them at the
  // end.
  const std::vector<int> old = _shape->GetCurveFaceRanks();
  std::vector<int> ranks(iRecords.size(), 0);
  // Old ranks 1, 2, 3 with records 1, 2 give new ranks 2, 3. A curve without a flag, or with a
  // record beyond the old ranks, keeps 0, which FaceOfProfileCurve treats as having no face.
  for (size_t k = 0; k < iRecords.size() && k < iFlags.size(); ++k)
    if (iFlags[k] && iRecords[k] >= 0 && static_cast<size_t>(iRecords[k]) < old.size()) ranks[k] = old[iRecords[k]];
  _shape->SetCurveIdentities(std::move(ranks));
}

HRESULT ZYLPrtHoleExt::GiveThread(ZYLFace** oFace, ZYLBaseUnknown*) {
  Trace("GiveThread");
  // Set to null before the other tests, so the caller never reads an old face after a failure.
  if (oFace) *oFace = nullptr;
  if (!oFace || GetThreadType() != 1) return E_FAIL;
  try {
    ZYLISpecObject_var limit;
    GetStartLimit(limit);
    ZYLIPrtSimpleLimit_var simple(limit.Get());
    const int extent = simple ? simple->GetExtentType() : 0;
    // The thread sits on the wall of the bore, the second profile curve when a bottom comes first
    // and the first one otherwise. A cell that is not a face counts as a failure.
    auto* face = dynamic_cast<ZYLFace*>(FaceOfProfileCurve(extent == 0 ? 2 : 1));
    if (!face) return E_FAIL;
    *oFace = face;
    return S_OK;
  } catch (ZYLErrorException&) {
    // Errors end here as a plain failure code, so the caller sees the same result as for a hole
    // without a thread face.
    return E_FAIL;
  }
}

ZYLCell* ZYLPrtHoleExt::FaceOfProfileCurve(int iCurve, ZYLBaseUnknown* iContainer) const {
  const std::vector<int> ranks = _shape->GetCurveFaceRanks();
  // iCurve counts from 1 while the ranks are stored from 0. A curve out of range gets rank 0 and
  // so leads to null, just like a curve without identity.
  const int rank = iCurve >= 1 && iCurve <= static_cast<int>(ranks.size()) ? ranks[iCurve - 1] : 0;
  ZYLSpecObject* hole = Spec();
  if (rank < 1 || !hole) return nullptr;
  // A container given by the caller takes precedence; a null one means the container the hole
  // belongs to.
  ZYLIPrtContainer_var part(iContainer ? iContainer : static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()));
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  if (!history) return nullptr;
  ZYLMfBRepName name;
  name.label = "Face";
  name.feature = ZYLISpecObject_var(hole)->GetName().ConvertToChar();
  // The name describes the face by its origin, the profile curve of that rank in this hole, and
  // not by its place in the solid. Later features can change the solid without changing what is
  // asked for.
  name.key = MfKeyExtrudedFrom;
  name.rank = rank;
  name.holder = name.feature;
  try {
    const std::vector<ZYLCell*> cells = ZYLBRepDecode(ZYLMfPrintable(name), *history);
    // If the face was split, decoding can give several cells; the first one stands for all of
    // them.
    return cells.empty() ? nullptr : cells.front();
  } catch (ZYLErrorException&) {
    // A name that can no longer be decoded is an expected case here and is reported as no face.
    return nullptr;
  }
}

// --- the type predicates

namespace {
// Asks the type object which interface it supports instead of reading the stored number. A null
// hole or one without a type object gives 0.
template <class Itf>
int TypeObjectAnswers(const ZYLISpecObject_var& iHole) {
  ZYLISpecObject_var type = ZYLPrtHoleFeature(iHole ? ZYLPrtFFeature(iHole) : nullptr, AttrTypeObject);
  return type && Itf(type.Get()) ? 1 : 0;
}
}  // namespace

int ZYLPrtIsASimpleHole(const ZYLISpecObject_var& iHole) {
  // Simple means that no type object is present, the state SetType leaves for that type; a null
  // hole is not counted as simple.
  return iHole && !ZYLPrtHoleFeature(ZYLPrtFFeature(iHole), AttrTypeObject) ? 1 : 0;
}
int ZYLPrtIsATaperedHole(const ZYLISpecObject_var& iHole) {
  return TypeObjectAnswers<ZYLIPrtHoleTaperedType_var>(iHole);
}
int ZYLPrtIsACounterBoredHole(const ZYLISpecObject_var& iHole) {
  return TypeObjectAnswers<ZYLIPrtHoleCBType_var>(iHole);
}
int ZYLPrtIsACounterSunkHole(const ZYLISpecObject_var& iHole) {
  return TypeObjectAnswers<ZYLIPrtHoleCSType_var>(iHole);
}
int ZYLPrtIsACounterDrilledHole(const ZYLISpecObject_var& iHole) {
  return TypeObjectAnswers<ZYLIPrtHoleCDType_var>(iHole);
}
