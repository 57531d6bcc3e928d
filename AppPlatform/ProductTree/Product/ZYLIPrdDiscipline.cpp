/*
 * Ties features and other objects to a product in two ways. Connections live on an
 * assembly-geometry feature in the product's own container, so they are part of the document's
 * data, while publications sit in a plain vector of a data extension. ZYLPrdGetDiscipline searches
 * the container for the geometry feature naming the product and, on request, instantiates one from
 * a startup that ZYLPrdEnsureStartUp finds or makes. It then writes the product into the new
 * feature, and Connect relies on that value to refuse calls made with another product.
 */
#include "ZYLIPrdDiscipline.h"

#include "ZYLFeatContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLProduct.h"
#include "ZYLProductServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecValRoot.h"

#include <string>
#include <utility>

ZYLDefineInterface(ZYLIPrdDiscipline, {0x51c0e7a6, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x50}});
ZYLDefineInterface(ZYLIPrdObjectPublisher,
                   {0x51c0e7a6, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x51}});

namespace {

constexpr const char* kProductAttribute = "Product";
constexpr const char* kConnectedAttribute = "Connected";
constexpr const char* kConnectedNamesAttribute = "ConnectedNames";

// Tries the feature behind a data extension first, then the implementation object itself, and at
// last the ZYLISpecObject interface. Null when none of the three applies. The pointer carries no
// reference for the caller.
ZYLSpecObject* FeatureOf(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  if (auto* extension = dynamic_cast<ZYLSpecObjectExt*>(iObject->GetImpl(1))) return extension->GetSpecObject();
  if (auto* feature = dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0))) return feature;
  ZYLISpecObject_var spec(iObject);
  return spec ? spec->GetSpecObject() : nullptr;
}

ZYLSpecObject* ProductFeatureOf(ZYLIProduct* iProduct) {
  ZYLProduct* product = ZYLProduct::Of(iProduct);
  return product ? product->GetSpecObject() : nullptr;
}

// The two lists run in parallel: Connect writes an object and its name in the same call, so a
// change that writes one list must write the other too.
ZYLSpecObject* GeometryStartUp(ZYLFeatContainer* iContainer) {
  return ZYLPrdEnsureStartUp(iContainer, ASMGEOMETRY,
                             {{kProductAttribute, tk_specobject, tk_list},
                              {kConnectedAttribute, tk_list, tk_component},
                              {kConnectedNamesAttribute, tk_list, tk_string}});
}

}  // namespace

// The attributes are added just when the startup is created here. A startup found in the container
// is answered as it stands, and iAttributes is then ignored. The pointer returned carries no added
// reference.
ZYLSpecObject* ZYLPrdEnsureStartUp(ZYLFeatContainer* iContainer, const char* iLateType,
                                   const std::vector<ZYLPrdStartUpAttribute>& iAttributes) {
  if (!iContainer || !iLateType) return nullptr;
  const ZYLUnicodeString type(iLateType);
  // FindStartUp and CreateStartUp hand over a counted reference, which ZYLAdopt takes without
  // counting it again.
  ZYLISpecObject_var found(FindStartUp("ZYLISpecObject", ZYLUnicodeString(), type, iContainer), ZYLAdopt);
  if (!found) {
    found = ZYLISpecObject_var(CreateStartUp(type, type, "ZYLISpecObject", iContainer), ZYLAdopt);
    ZYLSpecObject* startup = found ? found->GetSpecObject() : nullptr;
    if (startup)
      for (const ZYLPrdStartUpAttribute& a : iAttributes)
        startup->AddAttribute(ZYLUnicodeString(a.name), a.type, a.listType);
  }
  return found ? found->GetSpecObject() : nullptr;
}

// The assembly-geometry object of a product feature: its connected objects.
class ZYLPrdAsmGeometry : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // Runs its tests before the first write, so a refused call leaves both lists as they were. A
  // feature connected once has a father from then on, which makes a second Connect of the same
  // feature answer null. Products are refused by late type.
  ZYLBaseUnknown* Connect(ZYLBaseUnknown* iObject, ZYLIProduct* iProduct, const ZYLUnicodeString& iName) {
    ZYLSpecObject* self = GetSpecObject();
    ZYLSpecObject* object = FeatureOf(iObject);
    if (!self || !object || object == self || object->GetFeatContainer() != self->GetFeatContainer() ||
        object->GetFatherObject() || object->IsAKindOf(ZYLProductLateType))
      return nullptr;
    ZYLSpecObject* product = ProductFeatureOf(iProduct);
    // The product must be the very feature that ZYLPrdGetDiscipline stored here when it made this
    // object.
    if (!product || self->GetSpecObject(kProductAttribute) != product) return nullptr;
    self->SetSpecObject(kConnectedAttribute, object);
    self->SetString(kConnectedNamesAttribute, iName);
    object->AddRef();
    return object;
  }
  ZYLListValZYLBaseUnknown_var ListConnected() {
    ZYLListValZYLBaseUnknown_var connected;
    ZYLSpecObject* self = GetSpecObject();
    const int size = self ? self->GetListSize(kConnectedAttribute) : 0;
    // List positions start at 1. A position without a feature is skipped, so the result can be
    // shorter than the attribute's list.
    for (int i = 1; i <= size; ++i)
      if (ZYLSpecObject* object = self->GetSpecObject(kConnectedAttribute, i))
        connected.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(object)));
    return connected;
  }
};
ZYLImplementClass(ZYLPrdAsmGeometry, ZYLSpecObjectExt, ZYLDataExtension, ASMGEOMETRY, "ProductTree");
ZYLBindInterface(ZYLIPrdDiscipline, ZYLPrdAsmGeometry);

// The null test comes first because building a std::string from a null pointer is undefined; the
// name is then compared by content, not by address.
ZYLBaseUnknown* ZYLPrdGetDiscipline(ZYLIProduct* iProduct, const char* iDiscipline, int iCreate) {
  if (!iDiscipline || std::string(iDiscipline) != ASMGEOMETRY) return nullptr;
  ZYLSpecObject* product = ProductFeatureOf(iProduct);
  ZYLFeatContainer* container = product ? product->GetFeatContainer() : nullptr;
  if (!container) return nullptr;
  // One container can hold the geometry of several products, so the stored product decides the
  // match. The startup is of the same late type and has to be skipped.
  for (ZYLSpecObject* feature : container->GetInstanceList(1))
    if (feature && !feature->IsAStartUp() && feature->IsAKindOf(ASMGEOMETRY) && feature->GetSpecObject(kProductAttribute) == product) {
      feature->AddRef();
      return feature;
    }
  if (iCreate != 1) return nullptr;
  ZYLSpecObject* startup = GeometryStartUp(container);
  if (!startup) return nullptr;
  ZYLSpecObject* geometry = startup->Instanciate(ZYLUnicodeString("Assembly Geometry"), container);
  if (!geometry) return nullptr;
  // Without this link a later lookup would miss the feature and make another one, and Connect
  // would refuse the product.
  geometry->SetSpecObject(kProductAttribute, product);
  geometry->AddRef();
  return geometry;
}

// The objects published on a product, by name.
class ZYLPrdPublications : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Publishing under a known name swaps the object in place, so the name keeps its rank: after A,
  // B and A again, the names are still listed as A, B.
  int Publish(const ZYLUnicodeString& iName, ZYLBaseUnknown* iObject) {
    if (iName.GetLengthInChar() == 0 || !iObject) return 1;
    for (auto& [name, object] : _published)
      if (name == iName) {
        object = iObject;
        return 0;
      }
    _published.emplace_back(iName, ZYLBaseUnknown_var(iObject));
    return 0;
  }
  ZYLBaseUnknown* GetPublished(const ZYLUnicodeString& iName) {
    for (auto& [name, object] : _published)
      if (name == iName) {
        // Needs no null test, since Publish refuses null objects. The reference added here belongs
        // to the caller.
        object->AddRef();
        return object.Get();
      }
    return nullptr;
  }
  std::vector<ZYLUnicodeString> ListPublicationNames() {
    std::vector<ZYLUnicodeString> names;
    for (const auto& entry : _published) names.push_back(entry.first);
    return names;
  }

 private:
  // Names are unique and in order of first publishing; lookups are linear.
  std::vector<std::pair<ZYLUnicodeString, ZYLBaseUnknown_var>> _published;
};
ZYLImplementClass(ZYLPrdPublications, ZYLBaseUnknown, ZYLDataExtension, ZYLProductLateType, "ProductTree");
ZYLBindInterface(ZYLIPrdObjectPublisher, ZYLPrdPublications);
