/*
 * Reads and writes an axis feature's origin, direction and reversal flag straight from its
 * attributes, so nothing is cached between calls. GetDirection works out the vector on each call
 * by trying the stored value as a profile, a straight geometry, a plane and last a vector
 * sub-feature. Both setters read and give up the old value through Disown before they overwrite
 * the attribute, then reset the flag. The move extension goes through the axis interface and turns
 * only axes that have no reference.
 */
#include "ZYLPrtAxis1.h"

#include <memory>
#include <vector>

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIMfGeom.h"
#include "ZYLIMfFedge.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// Both classes extend the same late type, so one axis feature answers all three interfaces, and
// each extension reaches its feature through GetImpl.
ZYLImplementClass(ZYLPrtAxis1, ZYLBaseUnknown, ZYLDataExtension, "Axis1", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtAxis1, ZYLPrtAxis1);
ZYLBindInterface(ZYLIDescendants, ZYLPrtAxis1);
ZYLImplementClass(ZYLPrtAxis1Move, ZYLBaseUnknown, ZYLDataExtension, "Axis1", "SolidShapingFeature");
ZYLBindInterface(ZYLIMove, ZYLPrtAxis1Move);

namespace {

// The type of the sub-feature holding a fixed vector.
constexpr const char* AxisDirectionType = "Direction";

// Whether an edge curve is straight: one of its components is a line, or
// a p-line on a plane.
bool AxisIsStraight(const ZYLEdgeCurve& iCurve) {
  // Components are numbered from 1 and the first straight one settles the answer. A p-line counts
  // only on a plane, because a straight line in the parameters of a curved surface, such as a
  // cylinder, can be a helix in space.
  for (int i = 1; i <= iCurve.GetNumberOfCurves(); ++i) {
    ZYLCurve* component = iCurve.GetCurve(i);
    if (dynamic_cast<ZYLLine*>(component)) return true;
    if (auto* pline = dynamic_cast<ZYLPLine*>(component))
      if (dynamic_cast<ZYLPlane*>(pline->GetSurface())) return true;
  }
  return false;
}

// The direction of a straight geometry along its parameter: a line's, or
// the tangent of a straight edge curve; false for any other geometry.
bool AxisLineDirection(ZYLGeometry* iGeometry, ZYLMathVector& oDirection) {
  if (auto* line = dynamic_cast<ZYLLine*>(iGeometry)) {
    oDirection = line->GetDirection();
    return true;
  }
  auto* curve = dynamic_cast<ZYLEdgeCurve*>(iGeometry);
  if (!curve || !AxisIsStraight(*curve)) return false;
  // The low limit is as good as any other point, since the curve is known to be straight here. A
  // null tangent is refused below because it cannot be normalised.
  const ZYLMathVector tangent = curve->EvalFirstDeriv(ZYLCrvParam(curve->GetLimits().GetLow()));
  if (tangent.Norm() == 0.0) return false;
  oDirection = tangent.GetNormalizedVector();
  return true;
}

ZYLSpecObject* AxisSpecOf(ZYLBaseUnknown* iFeature) {
  ZYLISpecObject_var feature(iFeature);
  return feature ? feature->GetSpecObject() : nullptr;
}

bool AxisIsDirectionFeature(const ZYLISpecObject_var& iValue) {
  return iValue && iValue->IsSubTypeOf(AxisDirectionType);
}

}  // namespace

// Asks the feature's geometry interface first and takes its first object. When that interface is
// absent, fails or gives nothing, the implementation value is used instead. An edge or a face
// found there is replaced by its curve or surface, so that GetDirection can test for lines and
// planes. The result is null when nothing fits.
ZYLGeometry* ZYLPrtGeometryOf(const ZYLISpecObject_var& iElement) {
  if (!iElement) return nullptr;
  if (ZYLIMfGeom_var geometry = ZYLIMfGeom_var(iElement.Get())) {
    std::vector<ZYLGeometry*> objects;
    if (SUCCEEDED(geometry->GetGeometry(objects)) && !objects.empty()) return objects.front();
  }
  // The list is owned here and freed on return; its entries are numbered from 1.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue("ZYLGeometry"));
  ZYLBaseUnknown* first = values && values->Size() > 0 ? (*values)[1].Get() : nullptr;
  if (auto* edge = dynamic_cast<ZYLEdge*>(first)) return edge->GetCurve(nullptr);
  if (auto* face = dynamic_cast<ZYLFace*>(first)) return face->GetSurface(nullptr);
  return dynamic_cast<ZYLGeometry*>(first);
}

ZYLPrtAxis1::ZYLPrtAxis1() { ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::ZYLPrtAxis1"); }
ZYLPrtAxis1::~ZYLPrtAxis1() { ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::~ZYLPrtAxis1"); }

ZYLISpecAttrAccess_var ZYLPrtAxis1::Access() const { return ZYLISpecAttrAccess_var(GetImpl()); }

ZYLISpecObject_var ZYLPrtAxis1::Direction() {
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyAxis1Direction(access.Get()) : nullptr;
  // Testing before reading makes an unset attribute come back as an empty handle, which the
  // callers treat as no direction.
  if (!key || !access->TestAttributeValue(key)) return ZYLISpecObject_var();
  return access->GetSpecObject(key);
}

ZYLMathPoint ZYLPrtAxis1::GetOrigin() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::GetOrigin");
  ZYLISpecAttrAccess_var access = Access();
  if (!access) return ZYLMathPoint(0.0, 0.0, 0.0);
  ZYLISpecAttrAccess* a = access.Get();
  return ZYLMathPoint(a->GetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OX(a)),
                      a->GetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OY(a)),
                      a->GetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OZ(a)));
}

void ZYLPrtAxis1::SetOrigin(const ZYLMathPoint& iOrigin) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::SetOrigin");
  ZYLISpecAttrAccess_var access = Access();
  if (!access) return;
  ZYLISpecAttrAccess* a = access.Get();
  a->SetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OX(a), iOrigin.GetX());
  a->SetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OY(a), iOrigin.GetY());
  a->SetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OZ(a), iOrigin.GetZ());
  // Sent once, after all three coordinates, so that a listener calling GetOrigin finds the whole
  // new point.
  ZYLPrtNotifyModification<ZYLPrtModifyOriginNotification>(GetImpl());
}

ZYLMathVector ZYLPrtAxis1::GetDirection() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::GetDirection");
  const ZYLMathVector none(0.0, 0.0, 0.0);
  ZYLISpecObject_var element = Direction();
  if (!element) return none;
  // Turns the flag into a sign: Rev 0 gives 1 and Rev 1 gives -1. Rev must stay 0 or 1, since
  // another value would also change the length (2 would give -3).
  const double e = 1.0 - 2.0 * GetRev();
  // A profile is asked before any geometry is looked for, because its direction is the normal of
  // its plane.
  if (ZYLIPrtProfile_var profile = ZYLIPrtProfile_var(element.Get())) {
    ZYLMathPlane plane;
    if (FAILED(profile->GetPlane(plane))) return none;
    return ZYLMathVector(plane.GetNormal()) * e;
  }
  ZYLGeometry* geometry = ZYLPrtGeometryOf(element);
  ZYLMathVector along;
  if (AxisLineDirection(geometry, along)) {
    // The edge's own orientation and the flag multiply: an orientation of -1 with Rev 1 gives +1,
    // so the two reversals cancel. Elements that are not such edges count as 1.
    const double o = ZYLIMfFedge_var(element.Get()) ? GetFEdgeOrientation(element) : 1.0;
    return along * (o * e);
  }
  if (auto* plane = dynamic_cast<ZYLPlane*>(geometry)) {
    const double o = ZYLIMfFsur_var(element.Get()) ? GetFSurOrientation(element) : 1.0;
    return (plane->GetFirstDirection() ^ plane->GetSecondDirection()).GetNormalizedVector() * (o * e);
  }
  // The stored coordinates are returned as they are, neither normalised nor multiplied by the sign
  // of Rev. ReverseDirection negates the coordinates themselves, so applying the flag here would
  // turn the vector twice.
  if (AxisIsDirectionFeature(element)) {
    ZYLISpecAttrAccess_var direction(element.Get());
    ZYLISpecAttrAccess* d = direction.Get();
    if (!d) return none;
    return ZYLMathVector(d->GetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDX(d)),
                         d->GetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDY(d)),
                         d->GetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDZ(d)));
  }
  // A curved edge or a non-planar face ends here; callers such as Move recognise the null vector
  // by its zero norm.
  return none;
}

ZYLISpecObject_var ZYLPrtAxis1::GetDirReference() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::GetDirReference");
  ZYLISpecObject_var element = Direction();
  // A fixed vector is reported as no reference; Move and GetMovable rely on this to tell the two
  // kinds of axis apart.
  if (!element || element->GetType() == ZYLUnicodeString(AxisDirectionType)) return ZYLISpecObject_var();
  return element;
}

void ZYLPrtAxis1::Disown(const ZYLISpecObject_var& iOld) {
  // Only B-rep elements and vector sub-features are added as children by the setters, so only
  // these are removed. Other references, such as a line, stay untouched.
  if (iOld && (ZYLIMfBRep_var(iOld.Get()) || AxisIsDirectionFeature(iOld))) RemoveChild(iOld);
}

void ZYLPrtAxis1::SetDirection(const ZYLMathVector& iDirection) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::SetDirection");
  ZYLISpecObject_var axis(GetImpl());
  ZYLSpecObject* object = axis ? axis->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = object ? object->GetFeatContainer() : nullptr;
  // Read from the catalog when the part has not loaded it yet.
  ZYLSpecObject* startUp = container ? ZYLPrtFFindStartUp(container, ZYLUnicodeString(AxisDirectionType)) : nullptr;
  // This exit and the one on missing values come before Disown, so in both cases the old direction
  // is kept.
  if (!startUp) return;
  ZYLISpecObject_var vector(startUp->Instanciate(ZYLUnicodeString(), container));
  ZYLISpecAttrAccess_var values(vector.Get());
  ZYLISpecAttrAccess* v = values.Get();
  if (!v) return;
  v->SetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDX(v), iDirection.GetX());
  v->SetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDY(v), iDirection.GetY());
  v->SetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDZ(v), iDirection.GetZ());
  // Must precede the write below, because Direction() reads the old value from the same attribute.
  Disown(Direction());
  ZYLISpecAttrAccess_var access = Access();
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyAxis1Direction(access.Get()), vector.Get());
  AddChild(vector);
  // The new vector already carries its sense, so a flag left from an earlier reference is cleared.
  SetRev(0);
}

void ZYLPrtAxis1::SetDirection(ZYLISpecObject_var iReference) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::SetDirection");
  ZYLISpecAttrAccess_var access = Access();
  if (!iReference || !access) return;
  // Passing the current B-rep reference again removes it as a child here and adds it back below.
  Disown(Direction());
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyAxis1Direction(access.Get()), iReference.Get());
  SetRev(0);
  if (ZYLIMfBRep_var(iReference.Get())) AddChild(iReference);
  ZYLPrtNotifyModification<ZYLPrtModifyDirectionNotification>(GetImpl());
}

int ZYLPrtAxis1::IsReversed() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::IsReversed");
  return GetRev();
}

int ZYLPrtAxis1::GetRev() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::GetRev");
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyAxis1Rev(access.Get()) : nullptr;
  // A missing key reads as 0, the reference's own sense.
  return key ? access->GetInteger(key) : 0;
}

// Writes the flag without a notification; ReverseDirection sends its own after calling this.
void ZYLPrtAxis1::SetRev(int iRev) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::SetRev");
  ZYLISpecAttrAccess_var access = Access();
  if (ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyAxis1Rev(access.Get()) : nullptr)
    access->SetInteger(key, iRev);
}

void ZYLPrtAxis1::ReverseDirection() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1::ReverseDirection");
  SetRev(1 - GetRev());
  // For a reference, flipping Rev is enough. A fixed vector ignores Rev, so it is replaced by its
  // opposite: with (0,0,1) stored, Rev becomes 1, GetDirection still gives (0,0,1), and
  // SetDirection stores (0,0,-1) and puts Rev back to 0.
  if (AxisIsDirectionFeature(Direction())) SetDirection(-GetDirection());
  ZYLPrtNotifyModification<ZYLPrtModifyRevNotification>(GetImpl());
}

// The axis keeps no child list itself: these four methods hand its specification object to the
// shared descendant services.
void ZYLPrtAxis1::AddChild(const ZYLISpecObject_var& iChild) { ZYLMfInsertDescendant(AxisSpecOf(GetImpl()), iChild, 0); }

void ZYLPrtAxis1::InsertChild(const ZYLISpecObject_var& iChild, int iPosition) {
  ZYLMfInsertDescendant(AxisSpecOf(GetImpl()), iChild, iPosition);
}

void ZYLPrtAxis1::ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) {
  ZYLMfListDescendants(AxisSpecOf(GetImpl()), iInterfaceName, oChildren);
}

int ZYLPrtAxis1::RemoveChild(const ZYLISpecObject_var& iChild) { return ZYLMfRemoveDescendant(AxisSpecOf(GetImpl()), iChild); }

ZYLPrtAxis1Move::ZYLPrtAxis1Move() { ZYLPrtTrace().TraPutLN("ZYLPrtAxis1Move::ZYLPrtAxis1Move"); }
ZYLPrtAxis1Move::~ZYLPrtAxis1Move() { ZYLPrtTrace().TraPutLN("ZYLPrtAxis1Move::~ZYLPrtAxis1Move"); }

void ZYLPrtAxis1Move::Move(const ZYLMathTransformation& iTransformation) {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1Move::Move");
  ZYLIPrtAxis1_var axis(GetImpl());
  if (!axis || axis->GetDirReference()) return;
  const ZYLMathVector direction = axis->GetDirection();
  if (direction.Norm() == 0.0) return;  // no direction to turn
  // Normalised before and after, since a transformation with scaling changes lengths. A stored
  // (0,0,5) therefore comes out of an identity move as (0,0,1).
  ZYLMathVector moved = iTransformation * direction.GetNormalizedVector();
  if (moved.Norm() == 0.0) return;
  axis->SetDirection(moved.GetNormalizedVector());
}

ZYLListValZYLBaseUnknown_var* ZYLPrtAxis1Move::GetMovable() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAxis1Move::GetMovable");
  // The list holds exactly one entry on return. No pointer to it is kept here, so the caller must
  // delete it.
  auto* movable = new ZYLListValZYLBaseUnknown_var;
  ZYLIPrtAxis1_var axis(GetImpl());
  ZYLISpecObject_var reference = axis ? axis->GetDirReference() : ZYLISpecObject_var();
  if (reference && !ZYLIPrtProfile_var(reference.Get()))
    movable->Append(ZYLBaseUnknown_var(reference.Get()));
  else
    movable->Append(ZYLBaseUnknown_var(GetImpl()));
  return movable;
}
