/*
 * Keeps fix-together groups as features whose products sit in a list attribute, and serves them at
 * three levels. A factory on the feature container instantiates a group from a start-up, an
 * extension on the group feature edits and reads its list, and a collection on the
 * assembly-geometry object filters the connected objects down to groups. The three classes declare
 * no data members: each call goes back to the feature, the container or the discipline, so there
 * is no cached state to keep in step.
 */
#include "ZYLIBloc.h"

#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLISpecObject.h"
#include "ZYLMOFixTogethers.h"
#include "ZYLMOMechanical.h"
#include "ZYLMetaClass.h"
#include "ZYLMOPlug.h"
#include "ZYLProduct.h"
#include "ZYLProductServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecValRoot.h"

#include <string>

ZYLDefineInterface(ZYLIBloc, {0x6a21c3f0, 0x2d44, 0x4b8e, {0x91, 0x0c, 0x3e, 0x57, 0x70, 0x1a, 0x42, 0x01}});
ZYLDefineInterface(ZYLIBlocFactory, {0x6a21c3f0, 0x2d44, 0x4b8e, {0x91, 0x0c, 0x3e, 0x57, 0x70, 0x1a, 0x42, 0x02}});

namespace {

constexpr const char* kProductsAttribute = "Products";

// The product feature an occurrence stands for: a product, or a scripting
// object whose implementation is one.
ZYLSpecObject* OccurrenceFeature(ZYLBaseUnknown* iOccurrence) {
  if (!iOccurrence) return nullptr;
  ZYLIProduct_var product(iOccurrence);
  // The direct query comes first; the object is unwrapped through its base object only when that
  // query finds no product.
  if (!product) {
    ZYLIBaseAccess_var access(iOccurrence);
    if (access) product = ZYLIProduct_var(access->GetBaseObject());
  }
  ZYLProduct* extension = ZYLProduct::Of(product.Get());
  return extension ? extension->GetSpecObject() : nullptr;
}

}  // namespace

// A fix-together group (extension of its feature).
class ZYLMmBloc : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  HRESULT AddProduct(ZYLBaseUnknown* iOccurrence) {
    ZYLSpecObject* self = GetSpecObject();
    ZYLSpecObject* product = OccurrenceFeature(iOccurrence);
    // These checks come before the list is touched, so a refused occurrence leaves the group
    // unchanged.
    if (!self || !product || product->GetFeatContainer() != self->GetFeatContainer()) return E_INVALIDARG;
    const int size = self->GetListSize(kProductsAttribute);
    // The comparison is between features, not the pointers passed in, so a product added once
    // directly and once through its scripting object is still recognised as a duplicate.
    for (int i = 1; i <= size; ++i)
      if (self->GetSpecObject(kProductsAttribute, i) == product) return S_FALSE;
    self->SetSpecObject(kProductsAttribute, product);
    return S_OK;
  }
  int GetProductCount() {
    ZYLSpecObject* self = GetSpecObject();
    return self ? self->GetListSize(kProductsAttribute) : 0;
  }
  ZYLIProduct* GetProduct(int iIndex) {
    ZYLSpecObject* self = GetSpecObject();
    if (!self || iIndex < 1 || iIndex > self->GetListSize(kProductsAttribute)) return nullptr;
    ZYLIProduct_var product(self->GetSpecObject(kProductsAttribute, iIndex));
    if (!product) return nullptr;
    // The local handler releases its reference on return, so this extra one is what the caller
    // receives.
    product->AddRef();
    return product.Get();
  }
};
ZYLImplementClass(ZYLMmBloc, ZYLSpecObjectExt, ZYLDataExtension, ZYLBlocLateType, "MechModeler");
ZYLBindInterface(ZYLIBloc, ZYLMmBloc);

// The group factory of a feature container.
class ZYLMmBlocFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLIBloc* CreateBloc() {
    ZYLIFeatPlug_var plug(GetImpl(0));
    ZYLFeatContainer* container = plug ? plug->GetFeatContainer() : nullptr;
    // Products is declared on the start-up as a list of feature pointers, and the group below is
    // instantiated from it. The container is dereferenced only once a start-up has been obtained.
    ZYLSpecObject* startup =
        ZYLPrdEnsureStartUp(container, ZYLBlocLateType, {{kProductsAttribute, tk_list, tk_specobject}});
    if (!startup) return nullptr;
    // Start-ups can be of the group type too and would raise the number, so they are left out.
    // With two groups present, the new one is named "Fix Together.3".
    int groups = 0;
    for (ZYLSpecObject* feature : container->GetInstanceList(1))
      if (feature && !feature->IsAStartUp() && feature->IsAKindOf(ZYLBlocLateType)) ++groups;
    const std::string name = "Fix Together." + std::to_string(groups + 1);
    ZYLIBloc_var group(startup->Instanciate(ZYLUnicodeString(name.c_str()), container));
    if (!group) return nullptr;
    group->AddRef();
    return group.Get();
  }
};
ZYLImplementClass(ZYLMmBlocFactory, ZYLBaseUnknown, ZYLDataExtension, ZYLMOFeatContType, "MechModeler");
ZYLBindInterface(ZYLIBlocFactory, ZYLMmBlocFactory);

// The groups connected to an assembly-geometry object, as a scripting
// collection.
class ZYLMmFixTogethers : public ZYLBaseCollection {
  ZYLDeclareClass;

 public:
  HRESULT get_Name(BSTR* oName) override {
    if (!oName) return E_INVALIDARG;
    return ConvertToBSTR(ZYLUnicodeString("FixTogethers"), oName);
  }
  HRESULT Item(const VARIANT& iIndex, ZYLBaseUnknown** oGroup) {
    if (!oGroup) return E_INVALIDARG;
    *oGroup = nullptr;
    // The index is resolved and the group fetched on this one local list, so the position cannot
    // refer to a different state of the connections.
    const ZYLListValZYLBaseUnknown_var groups = Groups();
    int32_t position = -1;
    const HRESULT found = GetSpecObjectByVariantIndex(groups, iIndex, position);
    // A failed lookup passes its own status on, with the output already null.
    if (found != S_OK) return found;
    ZYLIBloc_var group(groups[position]);
    if (!group) return E_FAIL;
    group->AddRef();
    *oGroup = group.Get();
    return S_OK;
  }

 protected:
  std::vector<ZYLBaseUnknown*> Members() override {
    std::vector<ZYLBaseUnknown*> members;
    const ZYLListValZYLBaseUnknown_var groups = Groups();
    for (int i = 1; i <= groups.Size(); ++i) {
      // The vector holds raw pointers and the local list releases its handlers on return, so each
      // member takes a reference that leaves with the vector.
      groups[i]->AddRef();
      members.push_back(groups[i].Get());
    }
    return members;
  }

 private:
  // The connected objects that are groups, in connection order.
  ZYLListValZYLBaseUnknown_var Groups() {
    ZYLListValZYLBaseUnknown_var groups;
    ZYLIPrdDiscipline_var discipline(GetImpl(0));
    if (!discipline) return groups;
    const ZYLListValZYLBaseUnknown_var connected = discipline->ListConnected();
    // Answering ZYLIBloc is the filter, and positions count groups only: if the second and third
    // connected objects are groups, they become items 1 and 2.
    for (int i = 1; i <= connected.Size(); ++i)
      if (ZYLIBloc_var(connected[i])) groups.Append(connected[i]);
    return groups;
  }
};
ZYLImplementClass(ZYLMmFixTogethers, ZYLBaseCollection, ZYLDataExtension, ASMGEOMETRY, "MechModeler");
ZYLBindScriptInterface(ZYLMOFixTogethers, ZYLMmFixTogethers);
