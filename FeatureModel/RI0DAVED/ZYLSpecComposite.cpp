/*
 * Keeps an ordered list of child features under one list attribute and offers it through component
 * interfaces. Startups are made by ZYLCreateCompositeSU and CreateStartUp, which adds the
 * attribute; instances come from Instanciate, and composites being read from CreateForLoad. The
 * child methods first get the attribute from GetComponentsKey, then work on the list with
 * positions that start at 1. Each composite owns its properties object, so these are cloned from
 * one composite to another, not shared.
 */
#include "ZYLSpecComposite.h"

#include "ZYLCompositeProperties.h"
#include "ZYLESpecComponent.h"
#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValListExt.h"

ZYLImplementClassNoCreate(ZYLSpecComposite, ZYLSpecObject, ZYLImplementation, "ZYLNull", "FeatureModeler");

namespace {
constexpr const char* kComponents = "_Components_";

// The feature behind a component interface, or null.
ZYLSpecObject* FeatureOf(ZYLIComponent* iChild) {
  return iChild ? dynamic_cast<ZYLSpecObject*>(iChild->GetImpl(0)) : nullptr;
}
}  // namespace

ZYLSpecComposite::ZYLSpecComposite(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                   ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp,
                                   ZYLSpecObject* iReference)
    : ZYLSpecObject(iName, iType, iContainer, iSuperType, iStartUp, iReference) {}

ZYLSpecComposite::ZYLSpecComposite(ZYLFeatContainer* iContainer, int32_t iNumber)
    : ZYLSpecObject(BareFeature{}, ZYLUnicodeString(), iContainer, nullptr, nullptr, nullptr) {
  SetLateMetaObject(MetaObject());
  SetInstanceNumber(iNumber);
  PlugFeature();
  // Gives the composite an empty properties object to own until SetCompositeDatas replaces it.
  _properties = ZYLCompositeProperties::Create(0, "", 0);
}

// The pointer returned carries no reference for the caller, since the constructor's own is
// released here; CreateStartUp and Instanciate do the same.
ZYLSpecComposite* ZYLSpecComposite::CreateForLoad(ZYLFeatContainer* iContainer, int32_t iNumber) {
  auto* composite = new ZYLSpecComposite(iContainer, iNumber);
  composite->Release();  // the container holds it
  return composite;
}

// PhysicalRemove may have run before; it leaves both members null, so nothing is released or
// deleted twice.
ZYLSpecComposite::~ZYLSpecComposite() {
  if (_componentsKey) _componentsKey->Release();
  delete _properties;
}

// Only a composite with neither supertype nor reference derives its type's meta object directly
// from ZYLSpecComposite's.
void ZYLSpecComposite::DeriveMetaObject() {
  if (!GetSuperTypePtr() && !GetReferencePtr())
    DerivMetaObject(GetTypeName().ConvertToChar(), ZYLSpecComposite::MetaObject());
}

ZYLSpecComposite* ZYLSpecComposite::CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                                  ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType) {
  auto* startup = new ZYLSpecComposite(iName, iType, iContainer, iSuperType, nullptr, nullptr);
  startup->Release();  // the container holds it
  startup->DeriveMetaObject();
  // The creation is registered before the components attribute is added, so the transaction knows
  // the startup first.
  if (ZYLSpecTransaction* t = startup->GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(startup));
    t->AppendCreatedObject(startup);
  }
  ZYLSpecAttribute* key = startup->AddAttribute(ZYLUnicodeString(kComponents), tk_list, tk_specobject,
                                                ZYLUnicodeString(), sp_NEUTRAL);
  if (key) {
    // Counted because the startup keeps the pointer; the destructor or PhysicalRemove gives the
    // reference back.
    key->AddRef();
    startup->_componentsKey = key;
  }
  return startup;
}

ZYLSpecObject* ZYLSpecComposite::Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                             int iDocToSave) {
  SynchronizeStructure();
  ZYLFeatContainer* container = iContainer ? iContainer : GetFeatContainer();
  // The new composite has this one as its reference and shares its startup, which is how
  // GetComponentsKey finds the key for an instance that has none of its own.
  auto* instance =
      new ZYLSpecComposite(ZYLUnicodeString(), ZYLUnicodeString(), container, nullptr, GetStartUpPtr(), this);
  instance->Release();  // the container holds it
  if (!iName.IsEmpty()) instance->SetName(iName);
  // A clone, because both composites delete the properties they hold.
  if (_properties) instance->SetCompositeDatas(_properties->Clone());
  InitInstance(instance, iContainer, iDocToSave, 0);
  return instance;
}

void ZYLSpecComposite::PhysicalRemove(int iFlag) {
  if (_componentsKey) {
    _componentsKey->Release();
    _componentsKey = nullptr;
  }
  delete _properties;
  _properties = nullptr;
  ZYLSpecObject::PhysicalRemove(iFlag);
}

// Takes ownership of iProperties and deletes what was held before; null just clears it. Passing
// the object already held does nothing, which keeps it from being deleted while still in use.
void ZYLSpecComposite::SetCompositeDatas(ZYLCompositeProperties* iProperties) {
  if (iProperties == _properties) return;
  delete _properties;
  _properties = iProperties;
}

// Looks in three places: this composite's own key, its startup's, then the attribute by name. The
// result is borrowed, so callers do not release it.
ZYLSpecAttribute* ZYLSpecComposite::GetComponentsKey() const {
  if (_componentsKey) return _componentsKey;
  // A startup read back from a stream finds its key by name.
  if (auto* startup = dynamic_cast<ZYLSpecComposite*>(GetStartUpPtr());
      startup && startup != this && startup->_componentsKey)
    return startup->_componentsKey;
  return GetAttrKeyPtr(ZYLUnicodeString(kComponents));
}

// Answers 0 on success and 1 when iChild is not a feature or the key is not found. InsertChildAt
// uses the same codes.
int ZYLSpecComposite::AppendChild(ZYLIComponent* iChild) {
  ZYLSpecObject* child = FeatureOf(iChild);
  ZYLSpecAttribute* key = GetComponentsKey();
  if (!child || !key) return 1;
  SetSpecObject(key, child, 0);
  return 0;
}

void ZYLSpecComposite::SetCurrentPosition(int iPosition) {
  ZYLSpecAttribute* key = GetComponentsKey();
  if (!key) return;
  auto* list = dynamic_cast<ZYLSpecValListExt*>(GetOwnValRoot(key));
  if (!list) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, " ERROR SetCurrentPosition non instancie sur %s/%s\n", GetTypeName().ConvertToChar(),
                  key->GetName().ConvertToChar());
    return;
  }
  // Registered before the index moves, so the record keeps the list as it was.
  if (ZYLSpecTransaction* t = GetCurrentTransaction()) t->Register(new ZYLSpecModChgVal(this, key, list));
  list->SetCurrentPositionIndex(iPosition);
}

int ZYLSpecComposite::InsertChildAt(ZYLIComponent* iChild, int iPosition) {
  ZYLSpecObject* child = FeatureOf(iChild);
  ZYLSpecAttribute* key = GetComponentsKey();
  if (!child || !key) return 1;
  // A composite without children gets its list by the first append.
  if (GetListSize(key) == 0) return AppendChild(iChild);
  // InsertBeforeCurrent takes no position: it uses the list's current one, which must therefore be
  // set first.
  SetCurrentPosition(iPosition);
  return InsertBeforeCurrent(key, child) ? 0 : 1;
}

// Answers 0 when there is no such feature or key; real positions start at 1.
int ZYLSpecComposite::GetChildPosition(ZYLIComponent* iChild) {
  ZYLSpecObject* child = FeatureOf(iChild);
  ZYLSpecAttribute* key = GetComponentsKey();
  return child && key ? GetPosition(key, child) : 0;
}

int ZYLSpecComposite::GetNumberOfChildren() {
  ZYLSpecAttribute* key = GetComponentsKey();
  return key ? GetListSize(key) : 0;
}

// With three children, positions 1 to 3 are valid, while 0 and 4 give null. The interface comes
// from QueryInterface with a reference that the caller must release.
ZYLIComponent* ZYLSpecComposite::GetChildAt(int iPosition) {
  ZYLSpecAttribute* key = GetComponentsKey();
  if (!key || iPosition < 1 || iPosition > GetListSize(key)) return nullptr;
  ZYLSpecObject* child = GetSpecObject(key, iPosition);
  if (!child) return nullptr;
  void* out = nullptr;
  return SUCCEEDED(child->QueryInterface(IID_ZYLIComponent, &out)) ? static_cast<ZYLIComponent*>(out) : nullptr;
}

HRESULT ZYLSpecComposite::RemoveChildAt(int iPosition) {
  // Adopts the reference from GetChildAt, which keeps the child usable after it has left the list.
  ZYLIComponent_var child(GetChildAt(iPosition), ZYLAdopt);
  if (!child) return E_FAIL;
  RemovePosition(GetComponentsKey(), iPosition);
  // The child also records its fathers, so this composite is taken off there once the list no
  // longer holds the child.
  auto* fathers = dynamic_cast<ZYLESpecComponent*>(child->GetImpl(1));
  ZYLIComposite_var self(this);
  if (fathers && self) fathers->UnregisterFather(self);
  return S_OK;
}

// Null, not an empty list, when there are no children; otherwise the caller owns the list, and
// each entry carries the reference GetChildAt took. Children that do not answer ZYLIComponent are
// skipped, so indexes can differ from positions: if the second of three is skipped, the third is
// entry 2.
ZYLListPtrZYLIComponent* ZYLSpecComposite::GetDirectChildren() {
  const int count = GetNumberOfChildren();
  if (count <= 0) return nullptr;
  auto* children = new ZYLListPtrZYLIComponent;
  for (int i = 1; i <= count; ++i)
    if (ZYLIComponent* child = GetChildAt(i)) children->Append(child);
  return children;
}

// All checks on the container, type and supertype come before CreateStartUp, so a call they refuse
// creates nothing and leaves *oPtr null.
HRESULT ZYLCreateCompositeSU(const ZYLCompositeProperties* iProperties, const ZYLUnicodeString& iName,
                             const ZYLUnicodeString& iType, const ZYLUnicodeString& iSuperType,
                             ZYLFeatContainer* iContainer, const IID& iIID, void** oPtr) {
  if (oPtr) *oPtr = nullptr;
  if (!iContainer || !oPtr) return E_FAIL;
  // A type name the container's type factory already gives to a feature
  // type is not taken by a composite.
  if (ZYLSpecTypeFactory* factory = ZYLSpecTypeFactory::Of(iContainer); factory && factory->LocateType(iType)) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "#ZYLCreateCompositeSU# WARNING: specified type (%s) is already used by an abstract Type...\n",
                  iType.ConvertToChar());
    return E_FAIL;
  }
  ZYLSpecObject* super = nullptr;
  // An empty supertype name is allowed and makes a startup without supertype.
  if (!iSuperType.IsEmpty()) {
    super = iContainer->LocateStartUp(iSuperType);
    if (!super) {
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPrint(1, "#ZYLCreateCompositeSU# WARNING: specified supertype (%s) has no startup associated !!\n",
                    iSuperType.ConvertToChar());
      return E_FAIL;
    }
    if (!super->IsAKindOf(ZYLSpecComposite::ClassName())) {
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPrint(1,
                    "#ZYLCreateCompositeSU# WARNING : specified supertype (%s) does not derive from "
                    "ZYLSpecComposite !!\n",
                    iSuperType.ConvertToChar());
      return E_FAIL;
    }
  }
  ZYLSpecComposite* composite = ZYLSpecComposite::CreateStartUp(iName, iType, iContainer, super);
  // Cloned, so the caller keeps its own object. Without iProperties the startup has none, and
  // Instanciate then passes none on.
  if (iProperties) composite->SetCompositeDatas(iProperties->Clone());
  return composite->QueryInterface(iIID, oPtr);
}
