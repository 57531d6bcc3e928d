// Datum features of the part (late type MfDatum): geometry made outside
// the part's features, kept by persistent tag in the datum's
// "MfDatumGeometry" list (written with the container) and found again in
// the part's geometric container on every question. The part's container
// makes them (ZYLIDatumFactory); the part feature answers the management
// of its current feature (ZYLIPrtManagement).
#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLCell.h"
#include "ZYLGeometry.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIMfGeom.h"
#include "ZYLIMovable.h"
#include "ZYLIProduct.h"
#include "ZYLMathPlane.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLKRNObject.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

namespace {
constexpr const char* kDatumType = "MfDatum";
// The list is found by this attribute name, in saved parts too: under another name a datum's
// stored tags are not found and it answers null.
constexpr const char* kDatumGeometry = "MfDatumGeometry";

// Whether a held object is of the class asked (any object without one).
bool Answers(ZYLBaseUnknown* iObject, const char* iClassName) {
  // Must come first: building a std::string from a null pointer is undefined.
  if (!iClassName) return true;
  const std::string name(iClassName);
  // These two names are tested by C++ type, any other through the metaclass.
  if (name == "ZYLGeometry") return dynamic_cast<ZYLGeometry*>(iObject) != nullptr;
  if (name == "ZYLBody") return dynamic_cast<ZYLBody*>(iObject) != nullptr;
  return iObject->IsAKindOf(iClassName) != 0;
}

// Null for a null feature or one held by another kind of container, so callers test the result.
ZYLPrtCont* ContainerOf(ZYLSpecObject* iFeature) {
  return iFeature ? dynamic_cast<ZYLPrtCont*>(iFeature->GetFeatContainer()) : nullptr;
}

// The absolute placement of a path's last product instance (the identity
// when it holds none).
ZYLMathTransformation PathPlacement(const ZYLPathElement& iPath) {
  ZYLMathTransformation placement;
  // Elements count from 1 and are tried from the leaf upwards. For a path product A, product B,
  // feature F, F is passed over and B's placement is returned; A is asked only if B gives none.
  for (int i = iPath.GetSize(); i >= 1; --i) {
    ZYLBaseUnknown* element = iPath.GetElement(i);
    ZYLIMovable_var movable(element && ZYLIProduct_var(element) ? element : nullptr);
    if (movable && SUCCEEDED(movable->GetAbsPosition(placement))) return placement;
  }
  // A new identity, not the local variable, which a failed GetAbsPosition may have written to.
  return ZYLMathTransformation();
}

// The plane an element stands for: a planar face's (its normal turned by
// the face's orientation on its surface), a feature's plane geometry, or a
// plane itself.
bool PlaneOf(ZYLBaseUnknown* iElement, ZYLMathPlane& oPlane) {
  if (!iElement) return false;
  const ZYLPlane* plane = nullptr;
  short orientation = 1;
  if (auto* face = dynamic_cast<ZYLFace*>(iElement)) {
    // GetSurface also fills the orientation, which stays 1 in the other branches. A face on a
    // curved surface leaves the plane null and is refused below.
    plane = dynamic_cast<const ZYLPlane*>(face->GetSurface(&orientation));
  } else if (ZYLIMfGeom_var geometry(iElement); geometry) {
    std::vector<ZYLGeometry*> found;
    // Only the first geometry counts: a feature whose first one is no plane is refused, even if a
    // plane follows.
    if (SUCCEEDED(geometry->GetGeometry(found)) && !found.empty()) plane = dynamic_cast<const ZYLPlane*>(found.front());
  } else {
    plane = dynamic_cast<const ZYLPlane*>(iElement);
  }
  if (!plane) return false;
  // The normal is first x second, so negating the second direction alone turns it: (1,0,0) and
  // (0,1,0) give (0,0,1), while (1,0,0) and (0,-1,0) give (0,0,-1). Origin and first direction
  // stay.
  const ZYLMathVector second = orientation < 0 ? -plane->GetSecondDirection() : plane->GetSecondDirection();
  oPlane = ZYLMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), second);
  return true;
}
}  // namespace

class ZYLPrtDatum : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // Null means no part container, no geometry factory or no tag attribute; an empty list means
  // that nothing held answers the class. The list is new and the caller deletes it.
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLPrtCont* container = ContainerOf(feature);
    ZYLGeoFactory* factory = container ? container->GetGeometricContainer() : nullptr;
    ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(kDatumGeometry)) : nullptr;
    if (!factory || !key) return nullptr;
    std::unique_ptr<ZYLList<double>> tags(feature->GetListDouble(key));
    auto* values = new ZYLListValZYLBaseUnknown_var;
    for (int i = 1; tags && i <= tags->Size(); ++i) {
      // A tag whose object is no longer found is skipped, so a position in the result need not be
      // the position in the tag list.
      ZYLKRNObject* object = factory->FindObjectFromTag(static_cast<uint32_t>((*tags)[i]));
      ZYLBaseUnknown* geometry = object ? object->GetInterface() : nullptr;
      if (geometry && Answers(geometry, iClassName)) values->Append(ZYLBaseUnknown_var(geometry));
    }
    return values;
  }
  // ZYLIGeometricalElement: a datum keeps no naming scope.
  ZYLMfProcReport* GetScope() { return nullptr; }
  void DeleteScope() {}
  ZYLBody* GetBodyResult() {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(GetImplementationValue("ZYLBody"));
    return values && values->Size() > 0 ? dynamic_cast<ZYLBody*>((*values)[1].Get()) : nullptr;
  }
};
ZYLImplementClass(ZYLPrtDatum, ZYLSpecObjectExt, ZYLDataExtension, kDatumType, "MechModeler");
ZYLBindInterface(ZYLIGeometricalElement, ZYLPrtDatum);

// A datum's geometry for the questions of planes (ZYLIMfGeom).
class ZYLPrtDatumGeom : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Appends to the caller's vector without clearing it. PlaneOf arrives here when a path's leaf is
  // a datum, and the values come from ZYLPrtDatum through the feature itself.
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    ZYLISpecObject_var datum(GetImpl(0));
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(datum ? datum->GetImplementationValue("ZYLGeometry")
                                                               : nullptr);
    if (!values || values->Size() == 0) return E_FAIL;
    for (int i = 1; i <= values->Size(); ++i)
      if (auto* geometry = dynamic_cast<ZYLGeometry*>((*values)[i].Get())) oGeometry.push_back(geometry);
    return S_OK;
  }
};
ZYLImplementClass(ZYLPrtDatumGeom, ZYLBaseUnknown, ZYLDataExtension, kDatumType, "MechModeler");
ZYLBindInterface(ZYLIMfGeom, ZYLPrtDatumGeom);

ZYLISpecObject_var ZYLPrtCont::CreateDatumFromPaths(ZYLPathElement* iContext, ZYLPathElement* iElement) {
  ZYLGeoFactory* factory = GetGeometricContainer();
  ZYLMathPlane plane;
  // PlaneOf comes last and fills the plane; a refusal here leaves nothing new in the factory.
  if (!iContext || !iElement || !factory || !GetPart() || !PlaneOf(iElement->GetLeaf(), plane))
    return ZYLISpecObject_var();
  // Read from right to left: the plane goes from its own product to absolute space, then into the
  // context's. With pure shifts along x, element product at 100 and context at 30, an origin at x
  // = 0 goes to 100, then 70.
  const ZYLMathPlane seen = PathPlacement(*iContext).Inverse() * PathPlacement(*iElement) * plane;
  // The datum needs a plane of this part's own factory, since CreateDatum refuses objects that
  // this factory does not find by tag.
  ZYLPlane* copy = factory->CreatePlane(seen.GetOrigin(), seen.GetFirstDirection(), seen.GetSecondDirection());
  if (!copy) return ZYLISpecObject_var();
  ZYLListValZYLBaseUnknown_var values;
  values.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(copy)));
  ZYLISpecObject_var datum = CreateDatum(&values);
  // Without a datum nothing would refer to the copy, so it is taken out of the factory again.
  if (!datum) factory->Remove(static_cast<ZYLBaseUnknown*>(copy));
  return datum;
}

ZYLISpecObject_var ZYLPrtCont::CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry) {
  return CreateDatum(iGeometry, ZYLUnicodeString());
}

ZYLISpecObject_var ZYLPrtCont::CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry, const ZYLUnicodeString& iName) {
  ZYLGeoFactory* factory = GetGeometricContainer();
  ZYLSpecObject* part = GetPart();
  if (!iGeometry || iGeometry->Size() == 0 || !factory || !part) return ZYLISpecObject_var();
  ZYLList<double> tags;
  // The whole input is checked before any feature is made, so one refused object means no datum at
  // all.
  for (int i = 1; i <= iGeometry->Size(); ++i) {
    ZYLKRNObject* object = (*iGeometry)[i] ? ZYLKRNObject::FromInterface((*iGeometry)[i].Get()) : nullptr;
    // Finding the tag is not enough: another factory's object may carry the same number, so the
    // object found must be this very one.
    if (!object || factory->FindObjectFromTag(object->GetPersistentTag()) != object) return ZYLISpecObject_var();
    // A double holds every 32-bit whole number exactly, so the cast back on reading gives the same
    // tag.
    tags.Append(static_cast<double>(object->GetPersistentTag()));
  }
  // The first datum makes the startup and declares its list; later ones find it by name.
  ZYLSpecObject* startUp = LocateStartUp(ZYLUnicodeString(kDatumType));
  if (!startUp) {
    startUp = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(kDatumType), ZYLUnicodeString(kDatumType), this, nullptr);
    if (!startUp) return ZYLISpecObject_var();
    startUp->AddAttribute(ZYLUnicodeString(kDatumGeometry), tk_list, tk_real);
  }
  const bool named = iName.GetLengthInChar() > 0;
  ZYLSpecObject* datum = named ? startUp->Instanciate(iName) : startUp->Instanciate();
  if (!datum) return ZYLISpecObject_var();
  // The tags are set before the datum joins the part's children, so whoever meets it there finds
  // its geometry.
  datum->SetListDouble(datum->GetAttrKeyPtr(ZYLUnicodeString(kDatumGeometry)), tags);
  if (named) datum->SetDisplayName(iName);
  ZYLMfAppendNewDescendant(part, datum);
  return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(datum));
}
