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
#include "ZYLGeometry.h"
#include "ZYLIDatumFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

namespace {
constexpr const char* kDatumType = "MfDatum";
constexpr const char* kDatumGeometry = "MfDatumGeometry";

// Whether a held object is of the class asked (any object without one).
bool Answers(ZYLBaseUnknown* iObject, const char* iClassName) {
  if (!iClassName) return true;
  const std::string name(iClassName);
  if (name == "ZYLGeometry") return dynamic_cast<ZYLGeometry*>(iObject) != nullptr;
  if (name == "ZYLBody") return dynamic_cast<ZYLBody*>(iObject) != nullptr;
  return iObject->IsAKindOf(iClassName) != 0;
}

ZYLPrtCont* ContainerOf(ZYLSpecObject* iFeature) {
  return iFeature ? dynamic_cast<ZYLPrtCont*>(iFeature->GetFeatContainer()) : nullptr;
}
}  // namespace

class ZYLPrtDatum : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLPrtCont* container = ContainerOf(feature);
    ZYLGeoFactory* factory = container ? container->GetGeometricContainer() : nullptr;
    ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(kDatumGeometry)) : nullptr;
    if (!factory || !key) return nullptr;
    std::unique_ptr<ZYLList<double>> tags(feature->GetListDouble(key));
    auto* values = new ZYLListValZYLBaseUnknown_var;
    for (int i = 1; tags && i <= tags->Size(); ++i) {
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

ZYLISpecObject_var ZYLPrtCont::CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry) {
  return CreateDatum(iGeometry, ZYLUnicodeString());
}

ZYLISpecObject_var ZYLPrtCont::CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry, const ZYLUnicodeString& iName) {
  ZYLGeoFactory* factory = GetGeometricContainer();
  ZYLSpecObject* part = GetPart();
  if (!iGeometry || iGeometry->Size() == 0 || !factory || !part) return ZYLISpecObject_var();
  ZYLList<double> tags;
  for (int i = 1; i <= iGeometry->Size(); ++i) {
    ZYLKRNObject* object = (*iGeometry)[i] ? ZYLKRNObject::FromInterface((*iGeometry)[i].Get()) : nullptr;
    if (!object || factory->FindObjectFromTag(object->GetPersistentTag()) != object) return ZYLISpecObject_var();
    tags.Append(static_cast<double>(object->GetPersistentTag()));
  }
  ZYLSpecObject* startUp = LocateStartUp(ZYLUnicodeString(kDatumType));
  if (!startUp) {
    startUp = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(kDatumType), ZYLUnicodeString(kDatumType), this, nullptr);
    if (!startUp) return ZYLISpecObject_var();
    startUp->AddAttribute(ZYLUnicodeString(kDatumGeometry), tk_list, tk_real);
  }
  const bool named = iName.GetLengthInChar() > 0;
  ZYLSpecObject* datum = named ? startUp->Instanciate(iName) : startUp->Instanciate();
  if (!datum) return ZYLISpecObject_var();
  datum->SetListDouble(datum->GetAttrKeyPtr(ZYLUnicodeString(kDatumGeometry)), tags);
  if (named) datum->SetDisplayName(iName);
  ZYLMfAppendNewDescendant(part, datum);
  return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(datum));
}
